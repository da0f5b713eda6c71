#include "core/shell/Backup.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/shell/Login.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cstdio>

namespace Backup {

namespace {

const QByteArray kCompleted = "-- Dump completed";

QString configuredOr(const QString &key, const QStringList &names)
{
    const QString configured = Config::current().value(key);
    if (!configured.isEmpty())
        return configured;
    for (const QString &name : names) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return names.first();
}

// A value as an option file reads it: quoted, backslash and quote escaped.
QByteArray optionValue(const QString &value)
{
    QByteArray v = value.toUtf8();
    v.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + v + '"';
}

QString quotedName(const QString &name)
{
    return QLatin1Char('`') + QString(name).replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
}

// The table name at `pos` (just after its opening backquote) up to its closing one.
QString nameAt(const QByteArray &line, int *pos)
{
    QByteArray name;
    int i = *pos;
    while (i < line.size()) {
        if (line.at(i) == '`') {
            if (i + 1 < line.size() && line.at(i + 1) == '`') {
                name += '`';
                i += 2;
                continue;
            }
            break;
        }
        name += line.at(i++);
    }
    *pos = i + 1;
    return QString::fromUtf8(name).toLower();
}

// Counts the tuples of an INSERT statement's VALUES list, which may run over many lines:
// parentheses at the outermost level, outside quoted strings (the dump escapes quotes and
// backslashes inside them). The statement ends at a semicolon outside them.
struct TupleCounter
{
    qint64 tuples = 0;
    int depth = 0;
    char quote = 0;
    bool escaped = false;

    // False when the statement ended in `text`.
    bool feed(const QByteArray &text, qsizetype from = 0)
    {
        for (qsizetype i = from; i < text.size(); ++i) {
            const char c = text.at(i);
            if (quote) {
                if (escaped)
                    escaped = false;
                else if (c == '\\')
                    escaped = true;
                else if (c == quote)
                    quote = 0;
                continue;
            }
            if (c == '\'' || c == '"')
                quote = c;
            else if (c == '(' && depth++ == 0)
                ++tuples;
            else if (c == ')')
                --depth;
            else if (c == ';' && depth == 0)
                return false;
        }
        return true;
    }
};

QHash<QString, qint64> parseCounts(const QByteArray &out)
{
    QHash<QString, qint64> counts;
    for (const QByteArray &line : out.split('\n')) {
        const QList<QByteArray> cells = line.split('\t');
        if (cells.size() == 2)
            counts.insert(QString::fromUtf8(cells.at(0)).toLower(), cells.at(1).toLongLong());
    }
    return counts;
}

QStringList parseNames(const QByteArray &out)
{
    QStringList names;
    for (const QByteArray &line : out.split('\n'))
        if (!line.isEmpty())
            names << QString::fromUtf8(line).toLower();
    return names;
}

const QString kTablesOfDatabase = QStringLiteral(
    "SELECT table_name FROM information_schema.tables WHERE table_schema=DATABASE() AND table_type='BASE TABLE'");

QString countStatement(const QStringList &tables)
{
    QStringList parts;
    for (const QString &t : tables)
        parts << QStringLiteral("SELECT '%1', COUNT(*) FROM %2").arg(QString(t).replace(QLatin1Char('\''), QStringLiteral("''")), quotedName(t));
    return parts.join(QStringLiteral(" UNION ALL "));
}

}

QString dumpProgram()
{
    return configuredOr(QStringLiteral("programs/dump"), {QStringLiteral("mariadb-dump"), QStringLiteral("mysqldump")});
}

QString clientProgram()
{
    return configuredOr(QStringLiteral("programs/client"), {QStringLiteral("mariadb"), QStringLiteral("mysql")});
}

bool endsComplete(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    // The completion line is the last one ("-- Dump completed on <date>" or without a date).
    const qint64 tail = qMin<qint64>(file.size(), 256);
    file.seek(file.size() - tail);
    QList<QByteArray> lines = file.read(tail).trimmed().split('\n');
    return !lines.isEmpty() && lines.last().trimmed().startsWith(kCompleted);
}

// The dump as the verification loads it: the same tables, rows and unique keys, without
// the plain indexes and in MyISAM, which the server fills about three times as fast as
// InnoDB with every index. Whether each row loads, and how many, is what is checked.
bool writeLoadCopy(const QString &path, QFileDevice *copy, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    static const QByteArray create = "CREATE TABLE `";
    static const QByteArray plainKey = "  KEY `";
    QList<QByteArray> table;   // the lines of the CREATE TABLE statement being read
    bool ok = true;
    while (!file.atEnd() && ok) {
        QByteArray line = file.readLine();
        if (table.isEmpty() && !line.startsWith(create)) {
            ok = copy->write(line) == line.size();
            continue;
        }
        if (line.startsWith(plainKey))
            continue;
        if (!line.startsWith(')')) {
            table << line;
            continue;
        }
        QByteArray &last = table.last();   // the comma before the dropped keys goes too
        if (last.endsWith(",\n"))
            last.remove(last.size() - 2, 1);
        line.replace(") ENGINE=InnoDB", ") ENGINE=MyISAM");
        table << line;
        for (const QByteArray &l : std::as_const(table))
            ok = ok && copy->write(l) == l.size();
        table.clear();
    }
    if (!ok)
        *error = copy->errorString();
    return ok && copy->flush();
}

bool countDumpRows(const QString &path, QHash<QString, qint64> *rows, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    rows->clear();
    static const QByteArray create = "CREATE TABLE `";
    static const QByteArray insert = "INSERT INTO `";
    QString inserting;   // the table whose INSERT statement continues on the next line
    TupleCounter counter;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (!inserting.isEmpty()) {
            const bool goesOn = counter.feed(line);
            if (!goesOn) {
                (*rows)[inserting] += counter.tuples;
                inserting.clear();
            }
            continue;
        }
        if (line.startsWith(create)) {
            int pos = create.size();
            const QString table = nameAt(line, &pos);
            if (!rows->contains(table))
                rows->insert(table, 0);
        } else if (line.startsWith(insert)) {
            int pos = insert.size();
            const QString table = nameAt(line, &pos);
            const qsizetype values = line.indexOf(" VALUES", pos);
            if (values < 0)
                continue;
            counter = {};
            if (counter.feed(line, values + 7))
                inserting = table;
            else
                (*rows)[table] += counter.tuples;
        }
    }
    return true;
}

QStringList othersLoggedIn(DataModule &dm)
{
    QStringList users;
    QSqlQuery q = dm.execute(QStringLiteral("select username from user order by username"));
    while (q.next())
        users << q.value(0).toString();
    QStringList others;
    for (const QString &user : users) {
        const QString lock = Login::sessionLock(user);
        QSqlQuery held = dm.execute(QStringLiteral("SELECT IS_USED_LOCK(:n), CONNECTION_ID()"),
                                    {{QStringLiteral(":n"), dm.serverLockName(lock)}});
        if (held.next() && !held.value(0).isNull() && held.value(0).toLongLong() != held.value(1).toLongLong())
            others << user;
    }
    return others;
}

QString restoreRefusal(DataModule &dm)
{
    const QStringList others = othersLoggedIn(dm);
    if (others.isEmpty())
        return {};
    return QStringLiteral("Restore ditolak: pengguna lain sedang login (%1). Minta mereka keluar dari TARVIK dulu.")
        .arg(others.join(QStringLiteral(", ")));
}

QString safetyCopyPath()
{
    const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("backup"));
    return QDir(folder).filePath(QStringLiteral("SebelumRestore%1.sql").arg(Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
}

Job::Job(const DbSettings &account, bool liveCounts, QObject *parent)
    : QObject(parent), m_account(account), m_liveCounts(liveCounts)
{
    qRegisterMetaType<Backup::Outcome>();
}

Job::~Job()
{
    if (m_process) {
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

QStringList Job::connectionArgs(const DbSettings &account)
{
    // The defaults file must come first: the tools read it only there.
    auto file = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("tarvik-client-XXXXXX.cnf")));
    QStringList args;
    if (file->open()) {
        file->setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        file->write("[client]\nuser=" + optionValue(account.user) + "\npassword=" + optionValue(account.password) + "\n");
        file->flush();
        args << QStringLiteral("--defaults-extra-file=") + file->fileName();
    }
    if (!account.socket.isEmpty())
        args << QStringLiteral("--socket=") + account.socket;
    if (!account.host.isEmpty())
        args << QStringLiteral("--host=") + account.host << QStringLiteral("--port=%1").arg(account.port)
             << QStringLiteral("--protocol=TCP");
    args << QStringLiteral("--default-character-set=utf8mb4");
    m_defaults.push_back(std::move(file));
    return args;
}

void Job::backup(const QString &target, bool verify)
{
    m_running = true;
    m_outcome = {};
    dumpTo(target, m_account, [this, target, verify] {
        if (verify)
            verifyDump(target);
        else
            done();
    });
}

void Job::verify(const QString &dump)
{
    m_running = true;
    m_outcome = {};
    m_outcome.ok = true;
    verifyDump(dump);
}

void Job::restore(const QString &dump, const QString &safetyCopy, const DbSettings &admin)
{
    m_running = true;
    m_outcome = {};
    if (!endsComplete(dump)) {
        fail(QStringLiteral("%1 bukan backup yang lengkap (baris \"-- Dump completed\" tidak ada).").arg(dump));
        return;
    }
    QDir().mkpath(QFileInfo(safetyCopy).absolutePath());
    dumpTo(safetyCopy, m_account, [this, dump, safetyCopy, admin] {
        m_outcome.safetyCopy = safetyCopy;
        emit stage(QStringLiteral("Memulihkan database..."));
        loadInto(m_account.name, dump, admin, [this](const QByteArray &) { done(); },
                 [this, safetyCopy, admin](const QString &error) {
                     // A dump that breaks off halfway would leave half the tables replaced:
                     // put the state from before back.
                     loadInto(m_account.name, safetyCopy, admin,
                              [this, error, safetyCopy](const QByteArray &) {
                                  fail(QStringLiteral("%1\nDatabase dikembalikan ke keadaan sebelum restore.").arg(error));
                              },
                              [this, error, safetyCopy](const QString &again) {
                                  fail(QStringLiteral("%1\nKeadaan sebelum restore tidak dapat dikembalikan (%2); "
                                                      "pulihkan dari %3.").arg(error, again, safetyCopy));
                              });
                 });
    });
}

void Job::dumpTo(const QString &target, const DbSettings &account, const std::function<void()> &then)
{
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir()) {
        fail(QStringLiteral("Direktori Lokasi Backup tidak ditemukan"));
        return;
    }
    emit stage(QStringLiteral("Membuat backup..."));
    const QString part = target + QStringLiteral(".part");
    QStringList args = connectionArgs(account);
    args << QStringLiteral("--single-transaction") << QStringLiteral("--routines") << QStringLiteral("--triggers")
         << QStringLiteral("--result-file=") + part << account.name;
    m_part = part;
    run({dumpProgram(), args, {}}, [this, target, part, then](const QByteArray &) {
        if (!endsComplete(part)) {
            fail(QStringLiteral("Hasil dump tidak lengkap (baris \"-- Dump completed\" tidak ada)."));
            return;
        }
        // rename(2) replaces the older backup in one step: there is never no backup there.
        if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0) {
            fail(QStringLiteral("%1 tidak dapat ditulis.").arg(target));
            return;
        }
        m_part.clear();
        m_outcome.ok = true;
        then();
    });
}

void Job::verifyDump(const QString &dump)
{
    emit stage(QStringLiteral("Memverifikasi backup..."));
    if (!endsComplete(dump)) {
        fail(QStringLiteral("Backup tidak lengkap: baris \"-- Dump completed\" tidak ada."));
        return;
    }
    QHash<QString, qint64> expected;
    QString error;
    if (!countDumpRows(dump, &expected, &error)) {
        fail(error);
        return;
    }
    m_loadCopy = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("tarvik-verify-XXXXXX.sql")));
    if (!m_loadCopy->open() || !writeLoadCopy(dump, m_loadCopy.get(), &error)) {
        fail(QStringLiteral("Salinan untuk verifikasi tidak dapat ditulis: %1").arg(error.isEmpty() ? m_loadCopy->errorString() : error));
        return;
    }
    const QString scratch = QStringLiteral("tarvik_verify_%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    Step create{clientProgram(), connectionArgs(m_account), {}};
    create.args << QStringLiteral("-e") << QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4").arg(quotedName(scratch));
    run(create,
        [this, scratch, expected](const QByteArray &) {
            m_scratch = scratch;
            loadInto(scratch, m_loadCopy->fileName(), m_account,
                     [this, scratch, expected](const QByteArray &) { compare(scratch, expected); });
        },
        [this](const QString &error) {
            // A shared server's account may not create databases: a made backup stands, unverified.
            if (!m_outcome.ok) {
                fail(error);
                return;
            }
            m_outcome.verifyText = QStringLiteral("tidak diverifikasi: %1").arg(error);
            done();
        });
}

void Job::loadInto(const QString &database, const QString &dump, const DbSettings &account, const Next &then,
                   const std::function<void(const QString &)> &failed)
{
    QStringList args = connectionArgs(account);
    args << database;
    run({clientProgram(), args, dump}, then, failed);
}

void Job::compare(const QString &scratch, const QHash<QString, qint64> &expected)
{
    sql(m_account, m_account.name, kTablesOfDatabase, [this, scratch, expected](const QByteArray &liveOut) {
        const QStringList schema = parseNames(liveOut);
        sql(m_account, scratch, kTablesOfDatabase, [this, scratch, expected, schema](const QByteArray &scratchOut) {
            const QStringList loaded = parseNames(scratchOut);
            for (const QString &t : schema)
                if (!loaded.contains(t)) {
                    fail(QStringLiteral("Tabel %1 tidak ada dalam backup.").arg(t));
                    return;
                }
            sql(m_account, scratch, countStatement(loaded), [this, scratch, expected, schema, loaded](const QByteArray &countOut) {
                const QHash<QString, qint64> counts = parseCounts(countOut);
                qint64 rows = 0;
                for (const QString &t : loaded) {
                    if (counts.value(t, -1) != expected.value(t)) {
                        fail(QStringLiteral("Tabel %1: %2 baris termuat, backup berisi %3.")
                                 .arg(t).arg(counts.value(t, -1)).arg(expected.value(t)));
                        return;
                    }
                    rows += counts.value(t);
                }
                const auto finish = [this, loaded, rows] {
                    m_outcome.verified = true;
                    m_outcome.tables = int(loaded.size());
                    m_outcome.rows = rows;
                    m_outcome.verifyText = QStringLiteral("terverifikasi: %1 tabel, %2 baris").arg(loaded.size()).arg(rows);
                    done();
                };
                if (!m_liveCounts) {
                    finish();
                    return;
                }
                sql(m_account, m_account.name, countStatement(schema), [this, expected, finish](const QByteArray &liveOut) {
                    const QHash<QString, qint64> live = parseCounts(liveOut);
                    for (auto it = live.cbegin(); it != live.cend(); ++it)
                        if (it.value() != expected.value(it.key())) {
                            fail(QStringLiteral("Tabel %1: %2 baris di database, backup berisi %3.")
                                     .arg(it.key()).arg(it.value()).arg(expected.value(it.key())));
                            return;
                        }
                    finish();
                });
            });
        });
    });
}

void Job::sql(const DbSettings &account, const QString &database, const QString &statement, const Next &then)
{
    Step step{clientProgram(), connectionArgs(account), {}};
    step.args << QStringLiteral("--batch") << QStringLiteral("--skip-column-names") << QStringLiteral("-e") << statement << database;
    run(step, then);
}

void Job::run(const Step &step, const Next &then, const std::function<void(const QString &)> &failed)
{
    const auto stop = [this, failed](const QString &error) {
        if (failed)
            failed(error);
        else
            fail(error);
    };
    auto *process = new QProcess(this);
    m_process = process;
    if (!step.input.isEmpty())
        process->setStandardInputFile(step.input);
    connect(process, &QProcess::started, this, [this, process] { emit processStarted(process->processId()); });
    connect(process, &QProcess::errorOccurred, this, [this, process, step, stop](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        m_process = nullptr;
        stop(QStringLiteral("%1 tidak dapat dijalankan: %2").arg(step.program, process->errorString()));
    });
    connect(process, &QProcess::finished, this, [this, process, then, stop](int code, QProcess::ExitStatus status) {
        process->deleteLater();
        m_process = nullptr;
        const QByteArray out = process->readAllStandardOutput();
        const QString err = QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
        if (status != QProcess::NormalExit)
            stop(err.isEmpty() ? QStringLiteral("Proses dihentikan.") : err);
        else if (code != 0)
            stop(err.isEmpty() ? QStringLiteral("Proses berakhir dengan kode %1.").arg(code) : err);
        else
            then(out);
    });
    process->start(step.program, step.args);
}

void Job::cancel()
{
    if (m_process)
        m_process->kill();
}

void Job::fail(const QString &error)
{
    // A failed dump leaves neither its part file nor a target it would have made.
    if (!m_part.isEmpty())
        QFile::remove(m_part);
    m_part.clear();
    m_outcome.ok = false;
    m_outcome.verified = false;
    m_outcome.error = error;
    dropScratch(m_scratch, [this] { done(); });
}

void Job::dropScratch(QString scratch, const std::function<void()> &then)
{
    if (scratch.isEmpty()) {
        then();
        return;
    }
    m_scratch.clear();
    Step drop{clientProgram(), connectionArgs(m_account), {}};
    drop.args << QStringLiteral("-e") << QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quotedName(scratch));
    auto *process = new QProcess(this);
    m_process = process;
    connect(process, &QProcess::finished, this, [this, process, then] {
        process->deleteLater();
        m_process = nullptr;
        then();
    });
    connect(process, &QProcess::errorOccurred, this, [this, process, then](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        m_process = nullptr;
        then();
    });
    process->start(drop.program, drop.args);
}

void Job::done()
{
    if (!m_scratch.isEmpty()) {
        dropScratch(m_scratch, [this] { done(); });
        return;
    }
    m_running = false;
    m_defaults.clear();
    m_loadCopy.reset();
    emit finished(m_outcome);
}

Outcome Job::wait()
{
    Outcome result;
    if (!m_running)
        return m_outcome;
    QEventLoop loop;
    connect(this, &Job::finished, &loop, [&](const Outcome &o) {
        result = o;
        loop.quit();
    });
    loop.exec();
    return result;
}

}
