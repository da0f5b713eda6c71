/*
 * Runs handed-over statements on a worker thread. m_inbox lives in m_thread, so each lambda queued
 * to it runs there, one after another, on a DataModule that module() makes on first use and
 * reconfigures when the settings change. read() queues the work and posts the outcome back to this
 * object's thread, where it is dropped if the context object has gone. readNow() and runNow()
 * block the caller until the worker has finished. The destructor destroys the module on the worker
 * thread before it stops that thread.
 */
#include "core/BackgroundReader.h"

#include "core/DataModule.h"

#include <QElapsedTimer>
#include <atomic>
#include <exception>

namespace {

// Compares every connection field; a change in any one of them makes module() reconfigure at the
// next read.
bool sameServer(const DbSettings &a, const DbSettings &b)
{
    return a.host == b.host && a.port == b.port && a.socket == b.socket && a.user == b.user
           && a.password == b.password && a.name == b.name;
}

}

BackgroundReader::BackgroundReader(const QString &name, int timeoutSeconds, QObject *parent)
    : QObject(parent), m_timeoutS(timeoutSeconds), m_inbox(new QObject)
{
    // Shared by all readers, so two readers given the same name still get distinct module names,
    // such as "charts-1" and "charts-2".
    static std::atomic<int> serial{0};
    m_name = QStringLiteral("%1-%2").arg(name).arg(++serial);
    m_thread.setObjectName(m_name);
    // The program's data module exists before the reader's own, which must never become it.
    DataModule::instance();
    m_inbox->moveToThread(&m_thread);
    m_thread.start();
}

BackgroundReader::~BackgroundReader()
{
    // Blocks until the worker thread has destroyed the module, so the connection is dropped on the
    // thread that made it; only then is the thread stopped and the inbox deleted.
    QMetaObject::invokeMethod(m_inbox, [this] { m_module.reset(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_inbox;
}

DataModule &BackgroundReader::module(const DbSettings &settings)
{
    if (!m_module) {
        m_module = std::make_unique<DataModule>(m_name);
        // Set once, when the module is made; a later reconfigure keeps it.
        m_module->setStatementTimeout(m_timeoutS);
    }
    if (!sameServer(m_module->settings(), settings))
        m_module->configure(settings);
    return *m_module;
}

BackgroundReader::Outcome BackgroundReader::run(const DbSettings &settings, const QString &sql,
                                                const QList<QPair<QString, QVariant>> &params)
{
    Outcome outcome;
    QElapsedTimer clock;
    clock.start();
    try {
        Query q(module(settings));
        q.add(sql);
        for (const auto &[name, value] : params)
            q.bind(name, value);
        q.open();
        outcome.rows = q.result();
    } catch (const DbError &e) {
        outcome.error = e.text();
    }
    // Measured around module() as well, so a first read or a settings change counts its connecting
    // time.
    outcome.ms = clock.elapsed();
    return outcome;
}

void BackgroundReader::read(const DbSettings &settings, const Query &statement, QObject *context, Done done)
{
    QPointer<QObject> receiver(context);
    // Copies the text and parameters rather than the Query, so the caller's statement may be
    // destroyed as soon as read() returns.
    QMetaObject::invokeMethod(m_inbox, [this, settings, sql = statement.text(), params = statement.parameters(),
                                        receiver, done = std::move(done)] {
        const Outcome outcome = run(settings, sql, params);
        // Back on this object's thread; the destructor waits for this thread, so `this` is there.
        QMetaObject::invokeMethod(this, [receiver, done, outcome] {
            // The QPointer turns null when the context is destroyed, so `done` never runs against
            // a deleted receiver.
            if (receiver)
                done(outcome);
        });
    });
}

BackgroundReader::Outcome BackgroundReader::readNow(const DbSettings &settings, const Query &statement)
{
    Outcome outcome;
    // The by-reference capture holds only because BlockingQueuedConnection makes the caller wait
    // until the lambda has run; calling this from m_thread itself would deadlock.
    QMetaObject::invokeMethod(
        m_inbox, [&] { outcome = run(settings, statement.text(), statement.parameters()); },
        Qt::BlockingQueuedConnection);
    return outcome;
}

void BackgroundReader::runNow(const DbSettings &settings, const std::function<void(DataModule &)> &work)
{
    std::exception_ptr failure;
    QMetaObject::invokeMethod(
        m_inbox,
        [&] {
            try {
                work(module(settings));
            } catch (...) {
                failure = std::current_exception();   // thrown again on the caller's thread
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure)
        std::rethrow_exception(failure);
}
