#pragma once

#include "core/Query.h"
#include "gui/FormWindow.h"

#include <QStringList>
#include <functional>

class QAbstractButton;
class QComboBox;
class ReportForm;

// One input of a report dialog: a list always in use, a radio button (one of the dialog's
// radio buttons at a time) or a check box, each with its list of entries, if any.
struct ReportFilter
{
    enum class Kind { List, Radio, Check };
    ReportFilter(Kind kind = Kind::List, const QString &caption = {}, const QString &name = {},
                 const QStringList &entries = {}, const QString &note = {})
        : kind(kind), caption(caption), name(name), entries(entries), note(note)
    {
    }
    Kind kind = Kind::List;
    QString caption;         // the list's label, or the button's text
    QString name;            // object name of the button ("rb…"/"chk…") and list ("cmb…" + name)
    QStringList entries;     // empty: a button without a list
    QString note;            // a remark beside a button without a list
};

// What the user chose when pressing "Preview": per filter (in the setup's order) whether
// it is on (a List always is) and its entry.
struct ReportChoice
{
    QList<bool> on;
    QStringList entries;
    bool isOn(int filter) const { return on.value(filter); }
    QString entry(int filter) const { return entries.value(filter); }
};

// What makes one report dialog: its inputs, the statement they build, the filter line they
// print and the form that previews the rows.
struct ReportDialogSetup
{
    QString name;
    QString caption;
    QList<ReportFilter> filters;
    // The statement for the choice, parameters bound; throws Refusal when the choice is
    // not enough to build one.
    std::function<void(Query &, const ReportChoice &)> statement;
    std::function<QString(const ReportChoice &)> filterText;
    std::function<ReportForm *()> form;
    QString filterName;      // the form's text the filter line is set into
};

// A report dialog: its filters one per row, "Preview" and "Close". Opening clears every
// radio button and check box, puts every list on its first entry and closes the lists of
// the buttons; a button chosen opens its list (back on the first entry) and closes the
// lists of the radio buttons not chosen.
class ReportDialog : public FormWindow
{
    Q_OBJECT
public:
    ReportDialog(ReportDialogSetup setup, QWidget *parent = nullptr);

    const ReportDialogSetup &setup() const { return m_setup; }
    ReportChoice choice() const;
    // The rows of the current choice, as "Preview" reads them.
    void openRows(Query &rows) const;

protected:
    void activate() override;

private:
    void buttonToggled(int filter, bool on);
    void preview();

    ReportDialogSetup m_setup;
    QList<QAbstractButton *> m_buttons;   // null for a List
    QList<QComboBox *> m_lists;           // null for a button without entries
};
