#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class FieldMap;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

// Who preached: the kind of preacher (a list), the officer number (filled by the picker of
// that kind, or "Eksternal"), the name, and the preacher's church. For an officer of this
// congregation the name comes from the picker and the church is this church; for an
// external preacher both are typed. The inputs are made here and placed by the form; they
// hold the columns named in OfficiantColumns. A record without the church (the house
// services) names no church column: the panel then has no church field.
struct OfficiantColumns
{
    QString kind = QStringLiteral("pf");
    QString number = QStringLiteral("nip_pf");
    QString name = QStringLiteral("nama_pf");
    QString church = QStringLiteral("nama_gereja");
};

class OfficiantPanel : public QObject
{
    Q_OBJECT
public:
    static inline const QString kExternal = QStringLiteral("Eksternal");

    OfficiantPanel(const QStringList &kinds, FieldMap &fields, QWidget *parent, OfficiantColumns columns = {});

    QComboBox *kindList() const { return m_kind; }
    QLineEdit *number() const { return m_number; }
    QPushButton *pickButton() const { return m_pick; }
    QLineEdit *name() const { return m_name; }
    QLineEdit *church() const { return m_church; }   // none without a church column

    // The first kind, this church's name (read again), nothing picked.
    void reset();
    // "..." for a kind that is no officer's (a PELKAT committee member): the caller's picker.
    void setOtherPick(std::function<void()> pick) { m_otherPick = std::move(pick); }

    // "..." empties the number and name before the picker opens, so that leaving the picker
    // without a pick leaves no preacher behind (the house services).
    void setClearsBeforePick(bool clears) { m_clearsBeforePick = clears; }

    // Opens the picker of an officer of `kind` ("Pendeta", "Vikaris", "Mahasiswa Praktek",
    // "Majelis"); a pick hands the officer's number and name to `fill`. False: the kind has
    // no picker.
    using OfficerFill = std::function<void(const QString &number, const QString &name)>;
    static bool pickOfficer(const QString &kind, const OfficerFill &fill);

private:
    void kindChosen();
    void setExternal(bool external);
    void pick();

    QComboBox *m_kind;
    QLineEdit *m_number;
    QPushButton *m_pick;
    QLineEdit *m_name;
    QLineEdit *m_church = nullptr;
    QString m_churchName;   // this church's, as the reset read it
    std::function<void()> m_otherPick;
    bool m_clearsBeforePick = false;
};
