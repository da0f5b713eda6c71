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

    // Binds the typed text (and what every statement of the dialog needs).
    virtual void bindSearch(Query &query, const QString &text) const = 0;
    // Lines after the mode's statement (e.g. the order).
    virtual QStringList closingLines() const { return {}; }

private:
    void search();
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
