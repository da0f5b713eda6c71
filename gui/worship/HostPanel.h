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

// The household a house service is held at, as one kind of service records it.
struct HostColumns
{
    QStringList kinds;     // "Tuan Rumah": "Pendeta", "Jemaat" ...
    QString kind;          // the column of the kind; empty: not stored, read from the number on loading
    QString number;        // the host's number: tuan_rumah, nij
    QString name = QStringLiteral("nama_tuan_rumah");
    QString memberKind = QStringLiteral("Jemaat");   // the kind picked through the member picker
    QString fixedKind;     // a host named by the kind alone ("Presbiter"): nobody to pick
    bool kindClears = false;   // choosing a kind empties the number and name
};

// "Tuan Rumah": the kind of host (a list), the host's number with "..." (the picker of
// that kind: an officer's, or the member picker handed in), and the name. The inputs are
// made here and placed by the form.
class HostPanel : public QObject
{
    Q_OBJECT
public:
    using MemberPick = std::function<void(QLineEdit *number, QLineEdit *name)>;

    HostPanel(const HostColumns &columns, FieldMap &fields, MemberPick pickMember, QWidget *parent);

    QComboBox *kindList() const { return m_kind; }
    QLineEdit *number() const { return m_number; }
    QPushButton *pickButton() const { return m_pick; }
    QLineEdit *name() const { return m_name; }

    // Where the focus goes once a fixed host filled both fields.
    void setNext(QWidget *next) { m_next = next; }

    // The first kind, "..." enabled (the fields are reset with the form's).
    void reset();
    // After a stored record showed: a kind not stored is read from the number (a pastor's
    // starts with "NIP", anything else is taken for a member's).
    void recordShown();

private:
    void kindChosen();
    void pick();

    HostColumns m_columns;
    MemberPick m_pickMember;
    QComboBox *m_kind;
    QLineEdit *m_number;
    QPushButton *m_pick;
    QLineEdit *m_name;
    QWidget *m_next = nullptr;
};
