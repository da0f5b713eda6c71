/*
 * Shows a ReportDocument for preview and sends it to a printer or a PDF file. ReportPageView
 * paints one page of a document it does not own, at a scale in pixels per millimetre inside a 12
 * px grey margin. ReportPreview owns the document and a toolbar; showPage keeps the view, the page
 * box and the buttons in step, and applyZoom sets the view's scale, which is measured again on
 * every resize of the scroll area when a fit is chosen. Print and export run the before-output
 * callback first and then use whatever document the preview holds. ReportPrinter::choose shows the
 * print dialog unless a handler was set in its place.
 */
#include "gui/reports/ReportPreview.h"

#include "gui/Action.h"
#include "gui/FileDialog.h"
#include "gui/MessageBox.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <cmath>

namespace {

// When set, it stands in for the print dialog in every preview.
ReportPrinter::Handler g_printHandler;

constexpr double kScreenPxPerMM = 96.0 / 25.4;

// zoom choices: a factor, or a fit (-1 whole page, -2 page width)
const QList<std::pair<QString, double>> kZooms = {
    {QStringLiteral("Satu Halaman"), -1}, {QStringLiteral("Lebar Halaman"), -2}, {QStringLiteral("50%"), 0.5},
    {QStringLiteral("75%"), 0.75},        {QStringLiteral("100%"), 1.0},        {QStringLiteral("150%"), 1.5},
    {QStringLiteral("200%"), 2.0}};

}

// ---- page view

ReportPageView::ReportPageView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReportPageView::setDocument(const ReportDocument *document)
{
    m_document = document;
    // A new document starts at its first page; ReportPreview::setDocument then returns to the page
    // that was shown before.
    m_page = 0;
    resizeToPage();
    update();
}

void ReportPageView::setPage(int index)
{
    // No clamping here: showPage clamps, and paintPage draws nothing for an index outside the
    // document.
    m_page = index;
    update();
}

void ReportPageView::setScale(double pixelsPerMM)
{
    m_scale = pixelsPerMM;
    resizeToPage();
    update();
}

void ReportPageView::resizeToPage()
{
    const QSizeF mm = m_document ? m_document->pageSize() : QSizeF(210, 297);
    const int margin = 12;
    // A4 at 100% gives int(793.7)+24 by int(1122.5)+24, that is 817x1146 px.
    setFixedSize(int(mm.width() * m_scale) + 2 * margin, int(mm.height() * m_scale) + 2 * margin);
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    if (!m_document)
        return;
    const QSizeF mm = m_document->pageSize();
    const QRectF page(12, 12, mm.width() * m_scale, mm.height() * m_scale);
    // The shadow is drawn first, 3 px down and right, and the white page covers all but its edge.
    p.fillRect(page.translated(3, 3), QColor(0x50, 0x50, 0x50));
    p.fillRect(page, Qt::white);
    m_document->paintPage(m_page, p, page);
}

// ---- preview

ReportPreview::ReportPreview(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("preview"));
    auto button = [this](const QString &name, const QString &text, const QString &tip) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setAutoDefault(false);
        // Buttons take focus only by Tab, so a click leaves the focus where it was, and Enter
        // never presses one as the default.
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    m_first = button(QStringLiteral("btnFirst"), QStringLiteral("|<"), QStringLiteral("Halaman Pertama"));
    m_prev = button(QStringLiteral("btnPrev"), QStringLiteral("<"), QStringLiteral("Halaman Sebelumnya"));
    m_next = button(QStringLiteral("btnNext"), QStringLiteral(">"), QStringLiteral("Halaman Berikutnya"));
    m_last = button(QStringLiteral("btnLast"), QStringLiteral(">|"), QStringLiteral("Halaman Terakhir"));
    m_print = button(QStringLiteral("btnPrint"), QStringLiteral("Print"), QStringLiteral("Cetak ke printer"));
    m_export = button(QStringLiteral("btnExportPdf"), QStringLiteral("Export PDF"), QStringLiteral("Simpan sebagai PDF"));
    m_close = button(QStringLiteral("btnClose"), QStringLiteral("Close"), QStringLiteral("Tutup Preview"));

    m_pageBox = new QSpinBox(this);
    m_pageBox->setObjectName(QStringLiteral("spnPage"));
    m_pageBox->setMinimum(1);
    m_pageBox->setMaximum(1);
    // The page changes only on Enter or when focus leaves, so typing "12" does not show page 1
    // first.
    m_pageBox->setKeyboardTracking(false);
    m_pageCount = new QLabel(this);
    m_pageCount->setObjectName(QStringLiteral("lblPages"));
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("cmbZoom"));
    for (const auto &z : kZooms)
        m_zoom->addItem(z.first, z.second);
    // The preview opens fitted to the page width.
    m_zoom->setCurrentIndex(1);

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_first);
    bar->addWidget(m_prev);
    bar->addWidget(new QLabel(QStringLiteral("Hal."), this));
    bar->addWidget(m_pageBox);
    bar->addWidget(m_pageCount);
    bar->addWidget(m_next);
    bar->addWidget(m_last);
    bar->addSpacing(16);
    bar->addWidget(new QLabel(QStringLiteral("Zoom"), this));
    bar->addWidget(m_zoom);
    bar->addStretch();
    bar->addWidget(m_print);
    bar->addWidget(m_export);
    bar->addWidget(m_close);

    m_view = new ReportPageView;
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageScroll"));
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->installEventFilter(this);   // a fit follows the room the pages get

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(m_prev, &QPushButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(currentPage() + 1); });
    connect(m_last, &QPushButton::clicked, this, [this] { showPage(m_document.pageCount() - 1); });
    // The box counts pages from 1, the document from 0.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int value) { showPage(value - 1); });
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this] { applyZoom(); });
    connect(m_print, &QPushButton::clicked, this, Action::guarded(this, &ReportPreview::print));
    connect(m_export, &QPushButton::clicked, this, Action::guarded(this, &ReportPreview::exportPdf));
    connect(m_close, &QPushButton::clicked, this, &ReportPreview::closeRequested);
    updateNavigation();
}

void ReportPreview::setDocument(ReportDocument document)
{
    const int keep = currentPage();
    m_document = std::move(document);
    m_view->setDocument(&m_document);
    // Signals are blocked because lowering the maximum can clamp the value, and its valueChanged
    // would call showPage before the view is ready.
    m_pageBox->blockSignals(true);
    m_pageBox->setMaximum(std::max(1, m_document.pageCount()));
    m_pageBox->blockSignals(false);
    m_pageCount->setText(QStringLiteral("dari %1").arg(m_document.pageCount()));
    applyZoom();
    // Viewing page index 4 of a new document with 3 pages shows index 2; with no pages min gives
    // -1, which showPage clamps to 0.
    showPage(std::min(keep, m_document.pageCount() - 1));
}

int ReportPreview::currentPage() const
{
    return m_view->page();
}

void ReportPreview::showPage(int index)
{
    // With no pages the range is 0 to 0, so the index is always valid for the view.
    index = std::clamp(index, 0, std::max(0, m_document.pageCount() - 1));
    m_view->setPage(index);
    // Blocked so that setting the box does not call showPage a second time.
    m_pageBox->blockSignals(true);
    m_pageBox->setValue(index + 1);
    m_pageBox->blockSignals(false);
    m_scroll->verticalScrollBar()->setValue(0);
    updateNavigation();
}

double ReportPreview::zoom() const
{
    return m_view->scale() / kScreenPxPerMM;
}

// A fit is measured on the room the scroll area gives without scroll bars (its viewport may
// not have its size yet while the window is being shown); a page width that makes the page
// taller than the room keeps the vertical scroll bar's width free, so the bar showing never
// changes the fit.
void ReportPreview::applyZoom()
{
    const double choice = m_zoom->currentData().toDouble();
    const QSizeF mm = m_document.pageSize().isEmpty() ? QSizeF(210, 297) : m_document.pageSize();
    // The view's 12 px margin on each side, plus 4 px so the fitted page does not quite touch the
    // edges.
    const QSize margins(2 * 12 + 4, 2 * 12 + 4);   // the page view's margin around the page, and a little air
    const QSize room = m_scroll->maximumViewportSize() - margins;
    double scale = choice * kScreenPxPerMM;
    if (choice == -1) {
        // The whole page takes the smaller scale: room 800x600 for A4 gives min(3.81, 2.02), so
        // 2.02 px/mm.
        scale = std::min(room.width() / mm.width(), room.height() / mm.height());
    } else if (choice == -2) {
        scale = room.width() / mm.width();
        if (mm.height() * scale > room.height())
            scale = (room.width() - m_scroll->verticalScrollBar()->sizeHint().width()) / mm.width();
    }
    // The scale never drops below 0.5 px/mm, even when the room is tiny or negative.
    m_view->setScale(std::max(0.5, scale));
}

bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    // Only the fits (negative choices) follow the room; a fixed zoom keeps its scale.
    if (watched == m_scroll && event->type() == QEvent::Resize && m_zoom->currentData().toDouble() < 0)
        applyZoom();
    return QWidget::eventFilter(watched, event);
}

void ReportPreview::updateNavigation()
{
    const int page = currentPage(), count = m_document.pageCount();
    m_first->setEnabled(page > 0);
    m_prev->setEnabled(page > 0);
    m_next->setEnabled(page + 1 < count);
    m_last->setEnabled(page + 1 < count);
    // An empty document can be neither printed nor exported.
    m_print->setEnabled(count > 0);
    m_export->setEnabled(count > 0);
}

void ReportPreview::print()
{
    // The callback runs before the document is read, so any document it sets is the one printed.
    if (m_beforeOutput)
        m_beforeOutput();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_document.pageLayout());
    printer.setDocName(m_document.title());
    // The range starts as the whole document; Document::print reads the range back from the
    // printer.
    printer.setFromTo(1, m_document.pageCount());
    if (!ReportPrinter::choose(printer, this))
        return;
    // print fails only when the printer cannot be opened for painting.
    if (!m_document.print(printer))
        MessageBox::error(QStringLiteral("Printer tidak dapat dipakai: ") + printer.printerName());
}

void ReportPreview::exportPdf()
{
    if (m_beforeOutput)
        m_beforeOutput();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString name = m_fileName.isEmpty() ? QStringLiteral("laporan.pdf") : m_fileName;
    QString path = FileDialog::saveFileName(this, QStringLiteral("Export PDF"), QDir(folder).filePath(name),
                                            QStringLiteral("File PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // The check ignores case, so a name ending in ".PDF" keeps its extension.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    QString error;
    if (!m_document.writePdf(path, &error)) {
        MessageBox::error(error);
        return;
    }
    MessageBox::information(QStringLiteral("Laporan berhasil disimpan sebagai PDF:\n")
                            + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        showPage(currentPage() + 1);
        return;
    case Qt::Key_PageUp:
        showPage(currentPage() - 1);
        return;
    case Qt::Key_Home:
        // Only Ctrl+Home and Ctrl+End jump to the first and last page; without Ctrl these keys go
        // to the base handler.
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(0);
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(m_document.pageCount() - 1);
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

namespace ReportPrinter {

bool choose(QPrinter &printer, QWidget *parent)
{
    // A handler's answer decides without any dialog, and it may set up the printer as it likes.
    if (g_printHandler)
        return g_printHandler(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print"));
    // Lets the user choose a page range, which Document::print honours.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    return dialog.exec() == QDialog::Accepted;
}

void setHandler(Handler handler)
{
    g_printHandler = std::move(handler);
}

}
