#pragma once

#include "core/Config.h"

#include <QHash>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class DataModule;
class QTemporaryFile;

// Database backups made with the server's own dump tool and proven by loading them back.
//
// The tools (mariadb-dump and the mariadb client, or what koneksi.ini names) run through
// QProcess with an argument list, never a shell, so no path or password is ever parsed as
// a command. The password goes into a private temporary defaults file, not onto the
// command line where any local user could read it.
namespace Backup {

class DumpFeed;

// The dump tool: koneksi.ini `[programs] dump`, else mariadb-dump, else mysqldump.
QString dumpProgram();
// The client that loads a dump: `[programs] client`, else mariadb, else mysql.
QString clientProgram();

// The line mariadb-dump and mysqldump end a complete dump with.
bool endsComplete(const QString &path);

// Rows per table that the INSERT statements of a dump hold, and the tables it creates
// (with no rows when it inserts none). False with `error` when the file cannot be read.
bool countDumpRows(const QString &path, QHash<QString, qint64> *rows, QString *error);

// Users other than those of this connection holding a login (see Login::sessionLock).
QStringList othersLoggedIn(DataModule &dm);
// Why a restore may not run now (others would work on, then lose, their data); empty
// when it may.
QString restoreRefusal(DataModule &dm);
// Where a restore keeps the state it replaces: the user's data folder, named by the moment.
QString safetyCopyPath();

struct Outcome
{
    bool ok = false;
    QString error;        // the tool's own words, or what was wrong with the result
    bool verified = false;
    int tables = 0;
    qint64 rows = 0;
    QString verifyText;   // "terverifikasi: N tabel, M baris", or why it was not verified
    QString safetyCopy;   // restore: the backup made of the state it replaced
};

// One backup, verify or restore at a time, run asynchronously: the caller's window stays
// responsive and hears of each stage and of the end.
class Job : public QObject
{
    Q_OBJECT
public:
    // `account`: the connection in use (host/port or socket, user, password, database).
    // `liveCounts`: compare the dump's rows with the live tables as well; only where no
    // other workstation may change them during the dump (the private server).
    explicit Job(const DbSettings &account, bool liveCounts, QObject *parent = nullptr);
    ~Job() override;

    // Dumps into `target` (through `target`.part, which replaces it only when complete);
    // `verify`: then proves the dump by loading it into a scratch database.
    void backup(const QString &target, bool verify);
    void verify(const QString &dump);
    // Loads `dump` into the database in use with `admin` (an account that may drop and
    // create tables), after saving the current state to `safetyCopy`.
    void restore(const QString &dump, const QString &safetyCopy, const DbSettings &admin);

    bool isRunning() const { return m_running; }
    // Stops the running tool; the job ends as failed.
    void cancel();

    // Runs the job's event loop until it ends (tests and command-line use).
    Outcome wait();

signals:
    void stage(const QString &text);
    void processStarted(qint64 pid);
    void finished(const Backup::Outcome &outcome);

private:
    using Next = std::function<void(const QByteArray &out)>;
    struct Step
    {
        QString program;
        QStringList args;
        QString input;   // a file fed to the tool's standard input
        std::shared_ptr<DumpFeed> feed;   // or the parts of a dump, fed as the tool reads
    };
    void dumpTo(const QString &target, const DbSettings &account, const std::function<void()> &then);
    void verifyDump(const QString &dump);
    void loadInto(const QString &database, const QString &dump, const DbSettings &account, const Next &then,
                  const std::function<void(const QString &)> &failed = {});
    // Loads `dump` into the scratch database in the quick form, its tables shared among
    // parallel loads; `then` with the rows per table the loads passed on.
    void loadQuick(const QString &scratch, const QString &dump,
                   const std::function<void(const QHash<QString, qint64> &)> &then);
    void compare(const QString &scratch, const QHash<QString, qint64> &expected);
    void dropScratch(QString scratch, const std::function<void()> &then);
    void sql(const DbSettings &account, const QString &database, const QString &statement, const Next &then);
    // Runs the tool; `then` with its output when it exits 0, else `failed` (or fail()) with
    // its error text.
    void run(const Step &step, const Next &then, const std::function<void(const QString &)> &failed = {});
    QStringList connectionArgs(const DbSettings &account);
    void fail(const QString &error);
    void done();

    DbSettings m_account;
    bool m_liveCounts;
    bool m_running = false;
    Outcome m_outcome;
    QList<QProcess *> m_processes;   // the tools running
    std::vector<std::unique_ptr<QTemporaryFile>> m_defaults;   // until the job ends
    QString m_part;      // the dump being written
    QString m_scratch;   // the scratch database while it exists
};

}

Q_DECLARE_METATYPE(Backup::Outcome)
