#pragma once

// SIGTERM, SIGINT and SIGHUP (desktop logout, kill, Ctrl+C) end the program in whatever
// state it is in: a message box or a modal dialog open included, so that main still logs
// the user out and stops the private server. A second signal, or a program still running
// kGraceSeconds after the first (a statement hanging on a server gone away), ends it at once.
namespace QuitOnSignals {

constexpr unsigned kGraceSeconds = 10;

// Once, after the QApplication is made.
void install();
// A signal came; the event loops have been told to end, and any loop started since ends at once.
bool requested();
// What the program returns after the signal: 128 + its number, as the shell reports it.
int exitCode();

}
