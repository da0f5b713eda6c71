#pragma once

#include "gui/FormWindow.h"

#include <QStringList>
#include <functional>

class DateField;
class FQRRepPersembahan;
class QCheckBox;
class QComboBox;

// The offering report window of one kind of service: a period (" Tanggal Ibadah "), a
// filter check box with its list, "Preview" and "Close". One window, described by a Kind;
// the five kinds below only name theirs and their report form.
class FRepPersembahan : public FormWindow
{
    Q_OBJECT
public:
    struct Kind
    {
        QString objectName;
        QString caption;
        QString filterCaption;     // the check box
        QStringList entries;       // its list
        QStringList statement;     // SQL lines, the two dates bound as t1 and t2
        QString filterLine;        // added when ticked, the chosen entry bound as `parameter`
        QString parameter;
        QString ordering;          // the last line
        QString filterText;        // header text when ticked: followed by the entry
        QString allText;           // header text when unticked
        std::function<FQRRepPersembahan *()> form;
    };

    // the object names of the inputs
    static inline const QString kFrom = QStringLiteral("tgl1");
    static inline const QString kTo = QStringLiteral("tgl2");
    static inline const QString kFilterBox = QStringLiteral("chkFilter");
    static inline const QString kFilterList = QStringLiteral("cmbFilter");

    const Kind &kind() const { return m_kind; }

protected:
    FRepPersembahan(const Kind &kind, QWidget *parent);
    void activate() override;

private:
    void filterToggled(bool on);
    void preview();

    Kind m_kind;
    DateField *m_from;
    DateField *m_to;
    QCheckBox *m_filter;
    QComboBox *m_entries;
};

class FRepPersembahanIbadahMinggu : public FRepPersembahan
{
    Q_OBJECT
public:
    explicit FRepPersembahanIbadahMinggu(QWidget *parent = nullptr);
};

class FRepPersembahanIbadahSektor : public FRepPersembahan
{
    Q_OBJECT
public:
    explicit FRepPersembahanIbadahSektor(QWidget *parent = nullptr);
};

class FRepPersembahanIbadahPelkat : public FRepPersembahan
{
    Q_OBJECT
public:
    explicit FRepPersembahanIbadahPelkat(QWidget *parent = nullptr);
};

class FRepPersembahanIbadahSyukur : public FRepPersembahan
{
    Q_OBJECT
public:
    explicit FRepPersembahanIbadahSyukur(QWidget *parent = nullptr);
};

class FRepPersembahanIbadahHariRayaGerejawi : public FRepPersembahan
{
    Q_OBJECT
public:
    explicit FRepPersembahanIbadahHariRayaGerejawi(QWidget *parent = nullptr);
};
