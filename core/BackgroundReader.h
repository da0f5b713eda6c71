#pragma once

#include "core/Config.h"
#include "core/Query.h"

#include <QObject>
#include <QPointer>
#include <QThread>
#include <functional>
#include <memory>

class DataModule;

// Selects that run in a thread and on a connection of their own, so that a server or network
// that does not answer never holds the window: the caller hands a statement over and gets its
// rows back later, on its own thread. For periodic reads (the dashboard's charts); a window's
// own statements stay on DM().
//
// The statements run one after another. The connection is made at the first read and again
// whenever the settings change; it has its own statement timeout, which bounds how long one
// read can hold the ones after it.
class BackgroundReader : public QObject
{
    Q_OBJECT
public:
    struct Outcome
    {
        QueryResult rows;
        QString error;     // empty: the read went through
        qint64 ms = 0;     // how long it took, connecting included
        bool ok() const { return error.isEmpty(); }
    };
    using Done = std::function<void(const Outcome &)>;

    BackgroundReader(const QString &name, int timeoutSeconds, QObject *parent = nullptr);
    ~BackgroundReader() override;   // waits for the read under way: at most the timeout

    // Hands over the text and parameters of `statement` and returns at once. `done` runs on
    // this object's thread once the read is over, unless `context` is gone by then.
    void read(const DbSettings &settings, const Query &statement, QObject *context, Done done);
    // The same, waiting for the outcome (tests, benchmarks).
    Outcome readNow(const DbSettings &settings, const Query &statement);
    // Runs `work` on the reader's connection and waits; what it throws is thrown here
    // (benchmarks: the server's profile of the statements read there).
    void runNow(const DbSettings &settings, const std::function<void(DataModule &)> &work);

private:
    DataModule &module(const DbSettings &settings);   // in the reader's thread only
    Outcome run(const DbSettings &settings, const QString &sql, const QList<QPair<QString, QVariant>> &params);

    QString m_name;
    int m_timeoutS;
    QThread m_thread;
    QObject *m_inbox;                      // lives in m_thread: what is handed over runs there
    std::unique_ptr<DataModule> m_module;  // made, used and destroyed in m_thread
};
