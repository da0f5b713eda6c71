#include "core/SchemaUpdater.h"

#include "core/DbError.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kSchemaDir = QStringLiteral(":/schema");
const QString kUpdatesDir = QStringLiteral(":/schema/updates");
const QString kScratchFile = QStringLiteral("50_scratch.sql");

QString readResource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Skrip skema %1 tidak ditemukan.").arg(path));
    return QString::fromUtf8(f.readAll());
}

void run(QSqlDatabase db, const QString &sql, const QString &where)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbError(QStringLiteral("Skema database (%1) gagal: %2\n%3")
                          .arg(where, q.lastError().databaseText(), sql.left(200)),
                      q.lastError().nativeErrorCode());
}

void runScript(QSqlDatabase db, const QString &path)
{
    for (const QString &statement : SchemaUpdater::splitScript(readResource(path)))
        run(db, statement, QFileInfo(path).fileName());
}

int versionOf(const QString &fileName)
{
    return fileName.section(QLatin1Char('_'), 0, 0).toInt();
}

// The .sql resources of one folder, in name order.
QStringList scriptsIn(const QString &dir)
{
    QStringList paths;
    const QStringList names = QDir(dir).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &name : names)
        paths << dir + QLatin1Char('/') + name;
    return paths;
}

QString &updatesDir()
{
    static QString dir = kUpdatesDir;
    return dir;
}

QStringList updateScripts()
{
    return scriptsIn(updatesDir());
}

// Two workstations starting on a fresh shared database at once must not both build it.
struct SchemaLock
{
    explicit SchemaLock(QSqlDatabase db) : m_db(db)
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT GET_LOCK(CONCAT('tarvik.schema.', DATABASE()), 60)"));
        m_held = q.next() && q.value(0).toInt() == 1;
    }
    ~SchemaLock()
    {
        if (m_held)
            QSqlQuery(m_db).exec(QStringLiteral("SELECT RELEASE_LOCK(CONCAT('tarvik.schema.', DATABASE()))"));
    }
    QSqlDatabase m_db;
    bool m_held = false;
};

}

namespace SchemaUpdater {

QStringList splitScript(const QString &script)
{
    QStringList statements;
    QString current;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QStringLiteral("--")))
            continue;
        current += raw + QLatin1Char('\n');
        if (line.endsWith(QLatin1Char(';'))) {
            QString s = current.trimmed();
            s.chop(1);
            if (!s.trimmed().isEmpty())
                statements << s;
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

QStringList baseScripts()
{
    return scriptsIn(kSchemaDir);
}

void setUpdatesDir(const QString &dir)
{
    updatesDir() = dir.isEmpty() ? kUpdatesDir : dir;
}

QString scratchScript()
{
    return kSchemaDir + QLatin1Char('/') + kScratchFile;
}

int latestVersion()
{
    int latest = 1;
    for (const QString &path : updateScripts())
        latest = qMax(latest, versionOf(QFileInfo(path).fileName()));
    return latest;
}

int storedVersion(QSqlDatabase db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT MAX(version) FROM schema_version")) || !q.next())
        return 0;
    return q.value(0).toInt();
}

void ensure(QSqlDatabase db)
{
    const int latest = latestVersion();
    if (storedVersion(db) == latest)
        return;

    SchemaLock lock(db);
    const int stored = storedVersion(db);   // again: another workstation may have done it
    if (stored == latest)
        return;
    if (stored > latest)
        throw DbError(QStringLiteral("Database memakai skema versi %1, program ini baru mengenal versi %2. "
                                     "Perbarui program.").arg(stored).arg(latest));

    if (stored == 0) {
        // A fresh database (or one from before versioning): the full current schema.
        for (const QString &path : baseScripts())
            runScript(db, path);
        run(db, QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INT NOT NULL PRIMARY KEY, "
                               "applied_at DATETIME NOT NULL) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"),
            QStringLiteral("schema_version"));
        run(db, QStringLiteral("INSERT IGNORE INTO schema_version VALUES (%1, NOW())").arg(latest),
            QStringLiteral("schema_version"));
        return;
    }

    for (const QString &path : updateScripts()) {
        const int version = versionOf(QFileInfo(path).fileName());
        if (version <= stored)
            continue;
        // Data changes of one step commit together with its version row; DDL commits on
        // its own in MariaDB, so steps keep DDL idempotent (IF [NOT] EXISTS).
        db.transaction();
        try {
            runScript(db, path);
            run(db, QStringLiteral("INSERT INTO schema_version VALUES (%1, NOW())").arg(version), path);
        } catch (...) {
            db.rollback();
            throw;
        }
        db.commit();
    }
}

void createScratchTables(QSqlDatabase db)
{
    static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+IF\\s+NOT\\s+EXISTS\\s+"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (QString statement : splitScript(readResource(scratchScript()))) {
        statement.replace(head, QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS "));
        run(db, statement, kScratchFile);
    }
}

}
