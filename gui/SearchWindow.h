#pragma once

#include "core/Query.h"
#include "gui/FormWindow.h"
#include "gui/QueryGrid.h"

#include <QStringList>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// One way of narrowing a search window's list: a radio button, the inputs beside it and
// the lines it adds to the statement.
struct SearchCriterion
{
    QString caption;       // the radio button's text, e.g. "Nama Pendeta"
    QString statusName;    // the status bar: Pencarian Berdasarkan : "<statusName>"
    QList<QWidget *> inputs;                 // made by the caller; the window owns them
    std::function<void(Query &)> filter;     // the lines and parameters "Cari" adds
    QString objectName;    // the radio button's; empty: "criterion<index>"
};

// What makes one search window: its statement, grid, criteria, and what a double click
// and "Hapus" do with the current row.
struct SearchSetup
{
    QString name;                         // object name
    QString caption;
    QStringList select;                   // the lines every statement starts with
    QStringList opening;                  // added on opening and "Reset" only (an order)
    QList<QueryGrid::Column> columns;
    QList<SearchCriterion> criteria;
    // A check box under the criteria with a text of its own ("Filter Nama Barang"): ticked,
    // it narrows whichever criterion is chosen by `lines`, `parameter` bound to the typed
    // text found anywhere. The text is writable only while the box is ticked.
    struct Narrowing
    {
        QString caption;      // and the check box's object name
        QStringList lines;
        QString parameter;
        QString fieldName;    // the text's object name
    };
    std::optional<Narrowing> narrowing;
    QStringList closing;                  // after a chosen criterion's lines and the narrowing (an order)
    // "Hapus": the question, the columns that name the record below it, the rule.
    QString deleteQuestion = QStringLiteral("Apakah anda yakin record yang dipilih ini mau dihapus?");
    QStringList recordColumns;
    std::function<void(const Query &row)> remove;
    bool relistOnEmptyRemove = true;      // "Hapus" with no row listed lists every row again; else nothing
    // Double click (or Enter) on a row: hands the row over; the window then closes.
    std::function<void(const Query &row)> choose;
    // A pop-up menu on the list with this one entry ("Pilih"), acting as the double click.
    QString chooseMenu;
    // Asked first (a PIN): false hands nothing over and keeps the window open.
    std::function<bool(const Query &row)> mayChoose;
    // Buttons between "Reset" and "Close" ("Preview"), each acting on the current row;
    // with no row listed they do nothing.
    struct RowButton
    {
        QString caption;   // and object name
        std::function<void(const Query &row)> run;
    };
    QList<RowButton> rowButtons;
    bool relistOnChoosing = false;        // choosing a criterion lists every row again
    bool navigator = false;               // first/prior/next/last/refresh under the list
    std::function<QString()> summary;     // a second status panel, read at each reset
};

// A search window: " Filter Pencarian " with one radio button per criterion and its inputs,
// "Cari", "Hapus", "Reset", the setup's row buttons and "Close", the list over the window's own statement, and a
// status bar naming the chosen criterion. Opening and "Reset" clear the criteria (none
// chosen, every input reset and disabled) and list every row; choosing a criterion opens
// its inputs only; "Cari" with none chosen lists every row.
class SearchWindow : public FormWindow
{
    Q_OBJECT
public:
    SearchWindow(SearchSetup setup, QWidget *parent = nullptr);

    const Query &rows() const { return m_rows; }
    QueryGrid *grid() const { return m_grid; }

    void resetWindow();
    void chooseCriterion(int index);
    void search();

    // The two common criteria: a text (upper case) found anywhere in a column, its
    // parameter bound to the typed text between "%"s; and a list's chosen entry. `lines`
    // are what the criterion adds to the statement.
    static SearchCriterion nameCriterion(const QString &caption, const QStringList &lines, const QString &parameter,
                                         const QString &fieldName = QStringLiteral("name"));
    static SearchCriterion listCriterion(const QString &caption, const QStringList &entries, const QStringList &lines,
                                         const QString &parameter, const QString &listName = QStringLiteral("list"));
    // A range of days, both ends included: `caption` [date] "To" [date] (the fields "tgl1"
    // and "tgl2"), bound to :t1 and :t2 of `lines`, e.g. "where tgl>=:t1 and tgl<=:t2".
    static SearchCriterion dateRangeCriterion(const QString &caption, const QStringList &lines);
    // A list input resets to the entry in this property of it (e.g. the current period);
    // without one, to its first entry.
    static constexpr const char *kResetEntry = "resetEntry";

protected:
    void activate() override;

private:
    void resetInputs();
    void setNarrowing(bool on);
    void listAll();
    void remove();
    void chooseRow();

    SearchSetup m_setup;
    Query m_rows;
    QList<QRadioButton *> m_buttons;
    QCheckBox *m_narrow = nullptr;
    QLineEdit *m_narrowText = nullptr;
    QueryGrid *m_grid;
    QLabel *m_status;
    QLabel *m_summary = nullptr;
};
