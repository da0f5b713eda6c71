#include "app/QuitOnSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_signal = 0;

// Only async-signal-safe calls here: the event loop does the rest.
void onSignal(int signal)
{
    if (g_signal != 0)
        ::_exit(128 + g_signal);
    g_signal = signal;
    ::alarm(QuitOnSignals::kGraceSeconds);
    const char byte = 1;
    [[maybe_unused]] auto written = ::write(g_pipe[1], &byte, 1);
}

void onGraceOver(int)
{
    ::_exit(128 + g_signal);
}

}

namespace QuitOnSignals {

void install()
{
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char bytes[16];
        while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
        }
        // exit(), not quit(): quit() ends the main loop only once it runs and the windows
        // agree to close, and leaves a message box's or a dialog's own loop running.
        // exit() ends every loop now running, and one started later returns at once.
        QCoreApplication::exit(exitCode());
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    ::sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
    action.sa_handler = onGraceOver;
    ::sigaction(SIGALRM, &action, nullptr);
}

bool requested()
{
    return g_signal != 0;
}

int exitCode()
{
    return 128 + g_signal;
}

}
