#pragma once

#include <QString>
#include <functional>

class Config;

// Fetching a new program file from the address the deployment names in koneksi.ini:
//   [update]
//   url=https://...        (https; http only to this machine, for tests)
//   sha256=<hex digest of the file>
//   target=<where it goes> (default: "tarvik" in the user's download folder)
// The file is written to <target>.part and takes the target's place only when the server
// answered 200 with a body within the size cap and its SHA-256 matches; it is made
// executable but never run. A packaged program is updated by its package, so the default
// target is never the installed program itself.
namespace ProgramUpdate {

struct Source
{
    QString url;
    QString sha256;
    QString target;
    qint64 maxBytes = 512LL * 1024 * 1024;
    int timeoutSeconds = 600;   // the whole transfer
};

struct Result
{
    bool ok = false;
    QString reason;   // why not, in the user's words
    QString path;     // the file written
};

Source configured(const Config &config);
QString defaultTarget();

// Blocking: run it away from the window's thread. `progress` hears (bytes so far, bytes in
// all or 0 when unknown); returning false from it stops the transfer.
Result fetch(const Source &source, const std::function<bool(qint64 done, qint64 total)> &progress = {});

}
