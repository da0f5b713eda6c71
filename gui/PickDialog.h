#pragma once

#include "core/Query.h"
#include "gui/FormWindow.h"
#include "gui/QueryGrid.h"

#include <QStringList>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// What one caller of a pick dialog asks for: the statement its list runs and what "Pilih"
// writes into the caller. The caller owns it and hands it to PickDialog::pick().
struct PickMode
{
    QStringList statement;                         // select lines, before the dialog's own
    std::function<void(Query &)> bind;             // the mode's fixed parameters, if any
    // "Pilih" (or a double click) on a row, the dialog's current row: returns whether the
    // dialog closes (a validation pick stays open until the right PIN is given).
    std::function<bool(const Query &row)> fill;
    // "Pilih" on an empty list: returns whether the dialog closes. Unset: the press is ignored.
    std::function<bool()> fillEmpty;
    QString placeholder = QStringLiteral("[Ketik Nama Jemaat Disini]");   // typing replaces it
};

// Base of the dialogs that pick a record by typing part of a name: title bar, grid,
// search field, "Pilih" and "Close". The search runs on every change of the text and on
// every showing, for the mode of the current pick only.
class PickDialog : public FormWindow
{
    Q_OBJECT
public:
    PickDialog(const QString &name, const QString &title, const QList<QueryGrid::Column> &columns,
               QWidget *parent = nullptr);

    // Shows the dialog modally for `mode` and returns when it has closed: true when a
    // fill closed it, false after "Close".
    bool pick(const PickMode &mode);

    void setSearchText(const QString &text);
    QLineEdit *searchField() const { return m_search; }

    // Lists at most `rows` records (0: all), with a hint to type more when there are more:
    // a list is for choosing, and typing narrows it faster than scrolling.
    void setRowLimit(int rows) { m_rowLimit = rows; }
    QueryGrid *grid() const { return m_grid; }

protected:
    void activate() override;

    // The rows listed for the typed text: by default the mode's statement, the closing
    // lines and the row limit, with the text bound by bindSearch.
    virtual void list(Query &rows, const PickMode &mode, const QString &text);
    // Binds the typed text (and what every statement of the dialog needs).
    virtual void bindSearch(Query &query, const QString &text) const { Q_UNUSED(query) Q_UNUSED(text) }
    // Lines after the mode's statement (e.g. the order).
    virtual QStringList closingLines() const { return {}; }
    // The row "Pilih" hands to the mode's fill: by default the listed one. Null when there
    // is none to hand over (the dialog stays open).
    virtual const Query *chosenRow(const Query &listed, const PickMode &mode);

    void search();
    int rowLimit() const { return m_rowLimit; }

private:
    void choose();

    Query m_query;
    std::optional<PickMode> m_mode;
    bool m_filled = false;
    QList<QueryGrid::Column> m_columns;
    QueryGrid *m_grid;
    QLineEdit *m_search;
    QPushButton *m_pick;
    QPushButton *m_close;
    QLabel *m_more;
    int m_rowLimit = 0;
};
