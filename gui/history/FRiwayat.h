#pragma once

#include "core/history/History.h"
#include "gui/FormWindow.h"

class QLabel;
class QLineEdit;
class QTableWidget;
class QTabWidget;

// A record's history: each noted change, newest first (when, who, what), the fields it
// changed from their old value to the new one, and the record as it was after it (before
// it, for a deletion). Any number may be typed, a deleted record's too.
class FRiwayat : public FormWindow
{
    Q_OBJECT
public:
    FRiwayat(History::Subject subject, const QString &noun, QWidget *parent = nullptr);

    // The window over `parent`, showing the record numbered `key` (none for a record not
    // stored yet). Columns are named as `parent` labels its fields (a field's object name is
    // its column). On a server that keeps no history it says so instead.
    static void open(QWidget *parent, const History::Subject &subject, const QString &noun, const QString &key);

    void showRecord(const QString &key);

    static inline const QString kNothingNoted = QStringLiteral("Belum ada perubahan yang tercatat untuk nomor ini.");

private:
    void showVersion(int row);
    QString labelOf(const QString &field) const;

    History::Subject m_subject;
    QHash<QString, QString> m_labels;   // column: its field's label
    QList<History::Version> m_versions;
    QLineEdit *m_number;
    QLabel *m_note;
    QTableWidget *m_list;
    QTabWidget *m_tabs;
    QTableWidget *m_changes;
    QTableWidget *m_record;
};
