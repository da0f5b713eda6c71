#pragma once

#include "core/BackgroundReader.h"
#include "core/Query.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class DataModule;

// Keeps a logged-in session's connection alive and its session locks in hand, without ever
// holding the window on a server that stopped answering.
//
// Every few seconds a side connection asks the server who holds the session's locks. When the
// program's own connection holds them no more (the link broke, the server restarted) or has
// been idle for a minute, a quick statement is sent on it: a broken one reconnects and takes
// its locks again, and an idle one stays well inside the server's idle limit. That statement
// is sent only after the side read came back quickly; a slow or failed one means the server
// is in trouble, and the window's own next statement finds out soon enough.
class SessionKeeper : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCheckMs = 5000;
    static constexpr qint64 kIdleTouchMs = 60000;
    static constexpr qint64 kQuickMs = 1000;

    explicit SessionKeeper(DataModule &dm, QObject *parent = nullptr);

    void start();
    void stop();
    bool isRunning() const { return m_timer.isActive(); }
    // One check, waiting for the side read (tests).
    void checkNow();

private:
    void prepare();   // the side read, on m_query
    void checked(const BackgroundReader::Outcome &outcome);

    DataModule &m_dm;
    BackgroundReader m_reader;
    Query m_query;   // holds the side read's statement; the reader runs it
    QTimer m_timer;
    QElapsedTimer m_sinceTouch;
    bool m_waiting = false;
};
