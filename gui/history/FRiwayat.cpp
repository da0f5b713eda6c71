/*
 * Shows the noted versions of one record. showRecord loads them through History::versions into the
 * upper table, and moving the current row there calls showVersion, which fills the two tabs with
 * that version's changes and its full record. Column names are shown as the labels of the opening
 * window's fields, gathered once by open; a column with no label is shown by its own name.
 */
#include "gui/history/FRiwayat.h"

#include "core/DataModule.h"
#include "gui/Action.h"
#include "gui/MessageBox.h"

#include <QPushButton>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A read-only table that selects one whole row, with one column per header.
QTableWidget *table(const QString &name, const QStringList &headers, QWidget *parent)
{
    auto *t = new QTableWidget(0, int(headers.size()), parent);
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(headers);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// The window's fields by column (their object name): their label, with the column beside a
// label several fields share ("Tanggal").
QHash<QString, QString> labelsOf(const QWidget *window)
{
    // Only the first field seen with a given object name is kept, and fields lacking either name
    // are skipped.
    QHash<QString, QString> labels;
    QHash<QString, int> uses;
    for (const QWidget *field : window->findChildren<QWidget *>())
        if (!field->objectName().isEmpty() && !field->accessibleName().isEmpty() && !labels.contains(field->objectName())) {
            labels.insert(field->objectName(), field->accessibleName());
            ++uses[field->accessibleName()];
        }
    // A label used by several columns gets its column added. For example, accessible name
    // "Tanggal" on "tgl" and "tgl_kembali" becomes "Tanggal (tgl)" and "Tanggal (tgl_kembali)".
    for (auto it = labels.begin(); it != labels.end(); ++it)
        if (uses.value(it.value()) > 1)
            it.value() = QStringLiteral("%1 (%2)").arg(it.value(), it.key());
    return labels;
}

void fill(QTableWidget *t, const QList<QStringList> &rows)
{
    // setRowCount drops rows left over from an earlier fill, so an empty list empties the table.
    t->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            auto *item = new QTableWidgetItem(rows[r][c]);
            item->setToolTip(rows[r][c]);   // a long list of columns is cut in its cell
            t->setItem(r, c, item);
        }
    t->resizeColumnsToContents();
}

}

FRiwayat::FRiwayat(History::Subject subject, const QString &noun, QWidget *parent)
    : FormWindow(parent), m_subject(std::move(subject)), m_number(new QLineEdit(this)), m_note(new QLabel(this)),
      m_list(table(QStringLiteral("versi"), {QStringLiteral("Waktu"), QStringLiteral("Pengguna"), QStringLiteral("Aksi"),
                                            QStringLiteral("Kolom yang berubah")}, this)),
      m_tabs(new QTabWidget(this)),
      m_changes(table(QStringLiteral("perubahan"), {QStringLiteral("Kolom"), QStringLiteral("Sebelum"), QStringLiteral("Sesudah")}, this)),
      m_record(table(QStringLiteral("data"), {QStringLiteral("Kolom"), QStringLiteral("Isi")}, this))
{
    setObjectName(QStringLiteral("FRiwayat"));
    setWindowTitle(QStringLiteral("Riwayat Data ") + noun);
    resize(820, 600);
    m_number->setObjectName(QStringLiteral("nomor"));
    m_note->setObjectName(QStringLiteral("keterangan"));

    auto *layout = new QVBoxLayout(this);
    auto *find = new QHBoxLayout;
    find->addWidget(new QLabel(QStringLiteral("Nomor"), this));
    find->addWidget(m_number, 1);
    auto *show = button(QStringLiteral("Tampilkan"));
    find->addWidget(show);
    layout->addLayout(find);
    layout->addWidget(m_note);
    layout->addWidget(m_list, 1);
    m_tabs->addTab(m_changes, QStringLiteral("Perubahan"));
    m_tabs->addTab(m_record, QStringLiteral("Data"));
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttonRow({{QStringLiteral("Close"), [this] { close(); }}}));

    // Typed numbers are trimmed before the lookup.
    connect(show, &QPushButton::clicked, this, [this] { Action::run([this] { showRecord(m_number->text().trimmed()); }); });
    // Enter in the number field acts as the Tampilkan button.
    connect(m_number, &QLineEdit::returnPressed, show, &QPushButton::click);
    // The first argument is the new current row; -1 for none, which showVersion treats as out of
    // range and clears the tabs.
    connect(m_list, &QTableWidget::currentCellChanged, this, [this](int row) { showVersion(row); });
}

void FRiwayat::open(QWidget *parent, const History::Subject &subject, const QString &noun, const QString &key)
{
    // When History::kept is false, only the notice is shown and no window opens.
    if (!History::kept(DM())) {
        MessageBox::information(History::kNotKeptNotice);
        return;
    }
    auto *window = new FRiwayat(subject, noun, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Labels come from the parent's fields; without a parent every column shows its raw name.
    if (parent)
        window->m_labels = labelsOf(parent);
    const QString number = key.trimmed();
    // For a key such as "[Auto]" the window opens with an empty list and the typing hint.
    window->showRecord(number.startsWith(QLatin1Char('[')) ? QString() : number);   // "[Auto]": not stored yet
    window->showModal();
}

void FRiwayat::showRecord(const QString &key)
{
    m_number->setText(key);
    // An empty key runs no history query.
    m_versions = key.isEmpty() ? QList<History::Version>() : History::versions(DM(), m_subject, key);
    QList<QStringList> rows;
    for (const History::Version &v : m_versions) {
        QStringList fields;
        for (const History::FieldChange &c : v.changes)
            fields << labelOf(c.field);
        rows << QStringList{v.when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), v.user, History::actionText(v.action),
                            fields.join(QStringLiteral(", "))};
    }
    fill(m_list, rows);
    m_note->setText(key.isEmpty() ? QStringLiteral("Ketik nomor data, lalu Tampilkan.")
                    : m_versions.isEmpty() ? kNothingNoted
                                           : QStringLiteral("%1 perubahan tercatat, terbaru di atas.").arg(m_versions.size()));
    // With no versions the tabs are cleared directly; otherwise selecting the first row shows the
    // newest version.
    if (m_versions.isEmpty())
        showVersion(-1);
    else
        m_list->setCurrentCell(0, 0);
}

void FRiwayat::showVersion(int row)
{
    QList<QStringList> changes, record;
    // An out-of-range row leaves both tabs empty and the second tab's caption as it was.
    if (row >= 0 && row < m_versions.size()) {
        const History::Version &v = m_versions.at(row);
        for (const History::FieldChange &c : v.changes)
            changes << QStringList{labelOf(c.field), c.before, c.after};
        for (const auto &[column, value] : v.record)
            record << QStringList{labelOf(column), value};
        m_tabs->setTabText(1, v.action == History::Action::Deleted     ? QStringLiteral("Data sebelum dihapus")
                              : v.action == History::Action::TakenOver ? QStringLiteral("Data awal dari database lama")
                                                                       : QStringLiteral("Data sesudah perubahan ini"));
    }
    fill(m_changes, changes);
    fill(m_record, record);
}

QString FRiwayat::labelOf(const QString &field) const
{
    // Falls back to the column name itself when no field carries it.
    return m_labels.value(field, field);
}
