/*
 * Downloads a new program file on a worker thread while the window stays responsive. The worker
 * and the window share a Download through a shared_ptr. The worker writes progress counters and
 * the result; a 100 ms timer reads the counters into the bar, and the thread's finished signal
 * shows the result. busy is true while the window holds a Download, and it blocks a second update
 * and the reset in activate.
 */
#include "gui/shell/FManualUpdate.h"

#include "core/Config.h"
#include "core/shell/ProgramUpdate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>

// What the worker and the window share: the worker writes, the window reads on its timer.
struct FManualUpdate::Download
{
    // The counters and the cancel flag are atomic because the worker thread writes them while the
    // GUI thread reads them.
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
    std::atomic<bool> cancelled{false};
    // Plain data: the worker writes it before its thread finishes, and the GUI thread reads it
    // only in the finished handler.
    ProgramUpdate::Result result;   // read once the worker has finished
};

namespace {
const QString kDone = QStringLiteral("Update Berhasil! Tutup lalu Buka kembali TARVIK");
const QString kFailed = QStringLiteral("Ups...Ada Masalah. Update Gagal!");
}

FManualUpdate::FManualUpdate(QWidget *parent)
    : FormWindow(parent), m_result(new QLabel(this)), m_detail(new QLabel(this)), m_progress(new QProgressBar(this)),
      m_update(new QPushButton(QStringLiteral("Update..."), this)), m_poll(new QTimer(this))
{
    setObjectName(QStringLiteral("FManualUpdate"));
    setWindowTitle(QStringLiteral("Manual TARVIK Update"));
    m_result->setObjectName(QStringLiteral("result"));
    m_detail->setObjectName(QStringLiteral("detail"));
    m_detail->setWordWrap(true);
    m_detail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->hide();
    m_update->setObjectName(QStringLiteral("Update..."));
    connect(m_update, &QPushButton::clicked, this, &FManualUpdate::update);
    m_poll->setInterval(100);
    connect(m_poll, &QTimer::timeout, this, &FManualUpdate::showProgress);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *result = new QHBoxLayout;
    result->addWidget(new QLabel(QStringLiteral("Keterangan :"), this));
    result->addWidget(m_result, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_update);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(result);
    layout->addWidget(m_detail);
    layout->addWidget(m_progress);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(520, 200);
}

FManualUpdate::~FManualUpdate()
{
    // The worker keeps its own shared_ptr to the Download, so setting the flag is safe even though
    // the window goes away first.
    if (m_download)
        m_download->cancelled = true;   // the worker stops at its next progress call
}

void FManualUpdate::activate()
{
    // During a download, reopening the window keeps the running progress and text rather than
    // clearing them.
    if (busy())
        return;
    m_result->clear();
    m_detail->clear();
    m_progress->hide();
}

void FManualUpdate::update()
{
    if (busy())
        return;
    m_update->setEnabled(false);
    m_result->setText(QStringLiteral("Mengunduh..."));
    m_detail->clear();
    // A 0..0 range shows a busy bar until the worker reports a positive total.
    m_progress->setRange(0, 0);
    m_progress->show();

    auto download = std::make_shared<Download>();
    // Storing the pointer is what makes busy true until the finished handler resets it.
    m_download = download;
    // The source is read on the GUI thread and copied into the worker, so the thread never touches
    // the configuration.
    const ProgramUpdate::Source source = ProgramUpdate::configured(Config::current());
    QThread *worker = QThread::create([source, download] {
        download->result = ProgramUpdate::fetch(source, [download](qint64 done, qint64 total) {
            download->done = done;
            download->total = total;
            // Returning false asks fetch to stop; this happens only after the destructor has set
            // cancelled.
            return !download->cancelled;
        });
    });
    // The thread object deletes itself once it has finished, so the window keeps no pointer to it.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    // The finished handler runs on the GUI thread because this is its context, and the connection
    // is dropped if the window is destroyed first.
    connect(worker, &QThread::finished, this, [this] {
        // The result is copied out before the reset, which may free the Download.
        const ProgramUpdate::Result result = m_download->result;
        m_download.reset();
        m_poll->stop();
        m_update->setEnabled(true);
        m_progress->hide();
        m_result->setText(result.ok ? kDone : kFailed);
        m_detail->setText(result.ok ? QStringLiteral("File baru: %1").arg(result.path) : result.reason);
    });
    // Started before the worker, so the first progress reports are polled.
    m_poll->start();
    worker->start();
}

void FManualUpdate::showProgress()
{
    // Nothing is shown until the worker has reported a positive total; until then the busy bar
    // remains.
    if (!m_download || m_download->total <= 0)
        return;
    m_progress->setRange(0, 1000);
    // Scaled to tenths of a percent in 64 bits. Example: done 250000 of total 1000000 gives 250, a
    // quarter of the bar.
    m_progress->setValue(int(m_download->done * 1000 / m_download->total));
}
