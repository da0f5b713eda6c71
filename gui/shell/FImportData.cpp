/*
 * Imports family cards from an .xlsx workbook into header_kk and then shows the table in a grid.
 * The grid is bound once, in the constructor, to the m_import query. load runs the import with a
 * progress callback that drives the bar, then reopens m_import so the grid shows the table.
 * Choosing detail_kk makes load return at once.
 */
#include "gui/shell/FImportData.h"

#include "core/DataModule.h"
#include "core/registry/FamilyImport.h"
#include "gui/Action.h"
#include "gui/FileDialog.h"
#include "gui/MessageBox.h"
#include "gui/QueryGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

FImportData::FImportData(QWidget *parent)
    : FormWindow(parent), m_table(new QComboBox(this)), m_progress(new QProgressBar(this)), m_import(DM()),
      m_grid(new QueryGrid(this))
{
    setObjectName(QStringLiteral("FImportData"));
    setWindowTitle(QStringLiteral("Import Data From Excel To Database"));
    m_table->setObjectName(QStringLiteral("Table"));
    m_table->addItems({QStringLiteral("header_kk"), QStringLiteral("detail_kk")});
    auto *loadButton = new QPushButton(QStringLiteral("Load Data"), this);
    loadButton->setObjectName(QStringLiteral("Load Data"));
    connect(loadButton, &QPushButton::clicked, this, Action::guarded(this, &FImportData::load));
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->hide();
    m_grid->setObjectName(QStringLiteral("grid"));
    // The grid columns follow the field names that load selects. nama_kk, alamat and
    // tgl_input_daftar get fixed widths, and sekpel is right-aligned.
    m_grid->setQuery(&m_import, {{QStringLiteral("nik"), QStringLiteral("nik")},
                                 {QStringLiteral("nama_kk"), QStringLiteral("nama_kk"), Qt::AlignLeft | Qt::AlignVCenter, 220},
                                 {QStringLiteral("bpk_ibu_sdr"), QStringLiteral("bpk_ibu_sdr")},
                                 {QStringLiteral("alamat"), QStringLiteral("alamat"), Qt::AlignLeft | Qt::AlignVCenter, 200},
                                 {QStringLiteral("tgl_input_daftar"), QStringLiteral("tgl_input_daftar"), Qt::AlignLeft | Qt::AlignVCenter, 130},
                                 {QStringLiteral("sekpel"), QStringLiteral("sekpel"), Qt::AlignRight | Qt::AlignVCenter}});

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Table"), this));
    top->addWidget(m_table);
    top->addWidget(loadButton);
    top->addWidget(m_progress, 1);
    top->addStretch();
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    top->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    resize(900, 520);
}

void FImportData::load()
{
    // Only header_kk has an import, so any other choice does nothing.
    if (m_table->currentText() != QLatin1String("header_kk"))
        return;
    const QString path = FileDialog::openFileName(this, QStringLiteral("Pilih File Excel"),
                                                  QStringLiteral("File Excel (*.xlsx)"));
    if (path.isEmpty())
        return;
    // The bar is reset before it shows, so a second import does not begin from the previous count.
    m_progress->setValue(0);
    m_progress->show();
    int imported = 0;
    try {
        // The wait cursor is scoped to the try block, so it is restored before the bar hides, on
        // success and on failure alike.
        WaitCursor waiting;
        imported = FamilyImport::importFamilies(DM(), path, [this](int done, int total) {
            // The maximum is set on every call because the total is known only to the importer.
            m_progress->setMaximum(total);
            m_progress->setValue(done);
            // Repaints the bar while the import runs, without letting clicks or keys reach the
            // window in the middle of it.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (...) {
        m_progress->hide();
        throw;
    }
    m_progress->hide();
    // Reopening the bound query is what refreshes the grid with the rows just written.
    m_import.clear();
    m_import.add(QStringLiteral("select nik,nama_kk,bpk_ibu_sdr,alamat,tgl_input_daftar,sekpel from header_kk"));
    m_import.open();
    // The count is the number that importFamilies returned.
    MessageBox::information(QStringLiteral("%1 data keluarga berhasil diimpor").arg(imported));
}
