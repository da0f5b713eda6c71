#pragma once

#include "core/Query.h"
#include "gui/FormWindow.h"
#include "gui/QueryGrid.h"

#include <QStringList>
#include <functional>

class DateField;
class QAbstractButton;
class QComboBox;
class QLineEdit;
class Report;
class ReportForm;

// One input of a report dialog: a list always in use, a radio button (one of the dialog's
// radio buttons at a time) or a check box, each with its list of entries, if any, or
// with a range of days or a text instead.
struct ReportFilter
{
    enum class Kind { List, Radio, Check };
    enum class Input { Entries, Days, Text };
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
    Input input = Input::Entries;   // Days: two dates ("dt" + name + "1"/"2", today); Text: "txt" + name
    QString preselected;     // the entry the list opens on; empty: the first

    ReportFilter &days() { input = Input::Days; return *this; }
    ReportFilter &text() { input = Input::Text; return *this; }
    ReportFilter &preselect(const QString &entry) { preselected = entry; return *this; }
};

// What the user chose when pressing "Preview": per filter (in the setup's order) whether
// it is on (a List always is) and its entry or text, or its days.
struct ReportChoice
{
    QList<bool> on;
    QStringList entries;
    QList<QDate> firstDays, lastDays;
    bool isOn(int filter) const { return on.value(filter); }
    QString entry(int filter) const { return entries.value(filter); }
    QDate from(int filter) const { return firstDays.value(filter); }
    QDate to(int filter) const { return lastDays.value(filter); }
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
    // The form's other texts of the choice (captions, totals), set before each preview.
    std::function<void(Report &, const ReportChoice &)> texts;
    // Buttons between "Preview" and "Close" ("MS-Excel"): each reads the choice into the
    // dialog's rows (those the grid shows) and acts on them.
    struct Action
    {
        QString caption;   // and object name
        std::function<void(Query &rows, const ReportChoice &)> run;
    };
    QList<Action> actions;
    // Set: a grid under the buttons on the rows last read, these columns.
    QList<QueryGrid::Column> grid;
};

// A report dialog: its filters one per row, "Preview", the setup's actions and "Close",
// and the grid if asked. Opening clears every radio button and check box, puts every
// list on its first (or preselected) entry, every date on today, empties every text and
// closes the inputs of the buttons; a button chosen opens its inputs (back as at opening)
// and closes those of the radio buttons not chosen.
class ReportDialog : public FormWindow
{
    Q_OBJECT
public:
    ReportDialog(ReportDialogSetup setup, QWidget *parent = nullptr);

    const ReportDialogSetup &setup() const { return m_setup; }
    ReportChoice choice() const;
    const Query &rows() const { return m_rows; }
    // The rows of the current choice, as "Preview" reads them.
    void openRows(Query &rows) const;

protected:
    void activate() override;

private:
    void buttonToggled(int filter, bool on);
    void resetInputs(int filter);
    QList<QWidget *> inputs(int filter) const;
    void preview();

    ReportDialogSetup m_setup;
    Query m_rows;
    QList<QAbstractButton *> m_buttons;   // null for a List
    QList<QComboBox *> m_lists;           // null for a button without entries
    struct Days
    {
        DateField *first = nullptr, *last = nullptr;
    };
    QList<Days> m_days;
    QList<QLineEdit *> m_texts;
};
