#pragma once

#include "gui/FormWindow.h"
#include "gui/QueryGrid.h"

#include <QStringList>
#include <functional>
#include <optional>

class Query;
class QLabel;
class QLineEdit;
class QPushButton;

// The flag a caller's "..." button raises just before it opens a pick dialog, telling
// the dialog which field asked. Closing any pick dialog lowers every marker.
class PickMarker
{
public:
    PickMarker();
    ~PickMarker();
    PickMarker(const PickMarker &) = delete;
    PickMarker &operator=(const PickMarker &) = delete;

    void set() { m_set = true; }
    void clear() { m_set = false; }
    bool isSet() const { return m_set; }

    static void clearAll();

private:
    bool m_set = false;
};

// One caller of a pick dialog: when it applies, the statement the search runs and what
// "Pilih" writes into the caller.
struct PickMode
{
    int order = 0;                                 // modes are tried in ascending order
    std::function<bool()> applies;                 // e.g. caller visible and its marker set
    QStringList statement;                         // select lines, before the dialog's own
    std::function<void(Query &)> bind;             // the mode's fixed parameters, if any
    std::function<void(const Query &row)> fill;    // "Pilih" on a row (the slot's current row)
    // "Pilih" on an empty list: returns whether the dialog closes. Unset: the press is ignored.
    std::function<bool()> fillEmpty;
};

// The modes of one pick dialog. Callers add theirs when they are created, whatever the
// order of creation; a mode leaves with its owner.
class PickModeList
{
public:
    void add(QObject *owner, PickMode mode);
    QList<PickMode> ordered() const;

private:
    QList<QPair<QObject *, PickMode>> m_modes;
};

// Base of the dialogs that pick a record by typing part of a name: title bar, grid,
// search field, "Pilih" and "Close". The caller is recognised through the modes; the
// search runs on every change of the text and again on every showing.
class PickDialog : public FormWindow
{
    Q_OBJECT
public:
    PickDialog(const QString &name, const QString &title, Query &query, const QList<QueryGrid::Column> &columns,
               PickModeList &modes, QWidget *parent = nullptr);

    // The caller's placeholder ("[Ketik Nama Jemaat Disini]"); typing replaces it.
    void setSearchText(const QString &text);
    QLineEdit *searchField() const { return m_search; }

    // Lists at most `rows` records (0: all), with a hint to type more when there are more:
    // a list is for choosing, and typing narrows it faster than scrolling.
    void setRowLimit(int rows) { m_rowLimit = rows; }
    QueryGrid *grid() const { return m_grid; }

    // The first mode that applies now, or null.
    std::optional<PickMode> currentMode() const;

protected:
    void activate() override;
    void hideEvent(QHideEvent *event) override;

    // Binds the typed text (and what every statement of the dialog needs).
    virtual void bindSearch(Query &query, const QString &text) const = 0;
    // Lines after the mode's statement (e.g. the order).
    virtual QStringList closingLines() const { return {}; }

private:
    void search();
    void pick();

    Query &m_query;
    PickModeList &m_modes;
    QList<QueryGrid::Column> m_columns;
    QueryGrid *m_grid;
    QLineEdit *m_search;
    QPushButton *m_pick;
    QPushButton *m_close;
    QLabel *m_more;
    int m_rowLimit = 0;
};
