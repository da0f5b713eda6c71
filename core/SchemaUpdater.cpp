#include "core/SchemaUpdater.h"

#include "core/DbError.h"
#include "core/PlainSecrets.h"
#include "core/history/History.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kSchemaDir = QStringLiteral(":/schema");
const QString kUpdatesDir = QStringLiteral(":/schema/updates");
const QString kScratchFile = QStringLiteral("50_scratch.sql");

// The server's "access denied" family: table, database, column, global and routine rights.
const QStringList kDenied = {QStringLiteral("1044"), QStringLiteral("1142"), QStringLiteral("1143"),
                             QStringLiteral("1227"), QStringLiteral("1370")};

QString readScript(const QString &path)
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

// "/*M! ... */" statements are MariaDB's alone (a MySQL server reads them as an empty
// statement): they are not sent to another server.
bool mariaDbOnly(const QString &statement)
{
    return statement.startsWith(QStringLiteral("/*M!"));
}

bool serverIsMariaDb(QSqlDatabase db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT VERSION()")) && q.next() && History::serverKeepsHistory(q.value(0).toString());
}

void runStatements(QSqlDatabase db, const QString &path)
{
    const bool mariaDb = serverIsMariaDb(db);
    for (const QString &statement : SchemaUpdater::splitScript(readScript(path))) {
        if (mariaDbOnly(statement) && !mariaDb)
            continue;
        try {
            run(db, statement, QFileInfo(path).fileName());
        } catch (const DbError &e) {
            // A step run again after it broke off finds the tables it versioned so already.
            if (e.nativeCode() != QLatin1String("4135"))
                throw;
        }
    }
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

QString scalarText(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0).toString() : QString();
}

// The account the server matched the login to (its grants are what count), as user@host.
QString account(QSqlDatabase db)
{
    const QString current = scalarText(db, QStringLiteral("SELECT CURRENT_USER()"));
    return current.isEmpty() ? db.userName() : current;
}

// user@host as a GRANT statement names it: 'user'@'host'.
QString grantee(const QString &userAtHost)
{
    const int at = userAtHost.lastIndexOf(QLatin1Char('@'));
    auto quoted = [](QString s) { return QLatin1Char('\'') + s.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); };
    return at < 0 ? quoted(userAtHost) : quoted(userAtHost.left(at)) + QLatin1Char('@') + quoted(userAtHost.mid(at + 1));
}

// What the database holds, in the words of the refusal.
QString stateOf(QSqlDatabase db, int stored, int latest)
{
    const QString name = db.databaseName();
    if (stored > 0)
        return QStringLiteral("Database \"%1\" memakai skema TARVIK versi %2, program ini memerlukan versi %3.")
            .arg(name).arg(stored).arg(latest);
    const int tables = scalarText(db, QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                                     "WHERE table_schema = DATABASE()")).toInt();
    if (tables == 0)
        return QStringLiteral("Database \"%1\" masih kosong: tabel TARVIK belum dibuat.").arg(name);
    return QStringLiteral("Database \"%1\" berisi tabel, tetapi tidak mencatat versi skema TARVIK "
                          "(tabel schema_version).").arg(name);
}

QString rightsRefusal(QSqlDatabase db, int stored, int latest, const QString &why)
{
    const QString task = stored > 0 ? QStringLiteral("memperbarui skemanya ke versi %1").arg(latest)
                                    : QStringLiteral("memasang skemanya");
    return QStringLiteral("%1\nAkun database %2 tidak berhak membuat atau mengubah tabel (%3).\n\n"
                          "Administrator database perlu %4 sekali, dengan akun yang berhak; sesudah itu TARVIK "
                          "dapat dipakai dengan akun ini. Perintahnya:\n    %5")
        .arg(stateOf(db, stored, latest), account(db), why, task, SchemaUpdater::installCommand());
}

// A database-level grant names its database as a LIKE pattern: "%" and "_" are wildcards,
// "\_" a plain underscore.
bool databaseMatches(const QString &pattern, const QString &name)
{
    QString rx;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\\') && i + 1 < pattern.size())
            rx += QRegularExpression::escape(QString(pattern.at(++i)));
        else if (c == QLatin1Char('%'))
            rx += QStringLiteral(".*");
        else if (c == QLatin1Char('_'))
            rx += QLatin1Char('.');
        else
            rx += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(rx), QRegularExpression::CaseInsensitiveOption)
        .match(name)
        .hasMatch();
}

QString unquoted(const QString &identifier)
{
    if (identifier.size() >= 2 && identifier.startsWith(QLatin1Char('`')) && identifier.endsWith(QLatin1Char('`')))
        return identifier.mid(1, identifier.size() - 2).replace(QStringLiteral("``"), QStringLiteral("`"));
    return identifier;
}

// "SELECT, INSERT, CREATE TEMPORARY TABLES": the table-wide rights; a right given on some
// columns only ("SELECT (nama)") gives no table.
QStringList rightsOf(const QString &list)
{
    QStringList rights;
    QString current;
    int depth = 0;
    for (const QChar c : list + QLatin1Char(',')) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        if (c == QLatin1Char(',') && depth == 0) {
            const QString right = current.simplified().toUpper();
            if (!right.isEmpty() && !right.contains(QLatin1Char('(')))
                rights << right;
            current.clear();
        } else {
            current += c;
        }
    }
    return rights;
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

// Steps whose work SQL cannot do run after their script, in its transaction.
void runCodeOf(QSqlDatabase db, int version)
{
    constexpr int kPlainSecretsStep = 9;
    if (version == kPlainSecretsStep && updatesDir() == kUpdatesDir) {
        PlainSecrets::hashCurrent(db);
        PlainSecrets::purgeHistory(db);
    }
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

void apply(QSqlDatabase db, int latest, const SchemaAdoption::Setup &adoption)
{
    SchemaLock lock(db);
    // An upgrade of an old database that broke off is undone (or finished) first.
    SchemaAdoption::recover(db);
    const int stored = SchemaUpdater::storedVersion(db);   // again: another workstation may have done it
    if (stored == latest)
        return;
    // A table keeping its history may be altered only so (its versions stay as they are).
    if (serverIsMariaDb(db))
        run(db, QStringLiteral("SET SESSION system_versioning_alter_history = KEEP"), QStringLiteral("versioning"));

    if (stored == 0) {
        // A fresh database (or one from before versioning): the full current schema, which
        // records its own version; the newest one is recorded as well (the same number,
        // unless a test brings updates of its own).
        const auto build = [&] {
            if (adoption.progress)
                adoption.progress(QStringLiteral("Memasang skema TARVIK versi %1...").arg(latest));
            for (const QString &path : SchemaUpdater::baseScripts())
                runStatements(db, path);
            run(db, QStringLiteral("INSERT IGNORE INTO schema_version VALUES (%1, NOW())").arg(latest),
                QStringLiteral("schema_version"));
        };
        // The old program's tables (or this program's in another shape) are brought over
        // first, each as a fresh install makes it.
        if (SchemaAdoption::needed(db))
            SchemaAdoption::adopt(db, adoption, build);
        else
            build();
        return;
    }

    for (const QString &path : updateScripts()) {
        const int version = versionOf(QFileInfo(path).fileName());
        if (version <= stored)
            continue;
        if (adoption.progress)
            adoption.progress(QStringLiteral("Memperbarui skema ke versi %1...").arg(version));
        // Data changes of one step commit together with its version row; DDL commits on
        // its own in MariaDB, so steps keep DDL idempotent (IF [NOT] EXISTS).
        db.transaction();
        try {
            runStatements(db, path);
            runCodeOf(db, version);
            run(db, QStringLiteral("INSERT INTO schema_version VALUES (%1, NOW())").arg(version), path);
        } catch (...) {
            db.rollback();
            throw;
        }
        db.commit();
    }
}

}

namespace SchemaUpdater {

QStringList splitScript(const QString &script)
{
    static const QRegularExpression delimiterLine(QStringLiteral("^DELIMITER\\s+(\\S+)$"),
                                                  QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString current;
    QString delimiter = QStringLiteral(";");
    const auto finish = [&] {
        if (!current.trimmed().isEmpty())
            statements << current.trimmed();
        current.clear();
    };
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QStringLiteral("--")))
            continue;
        if (const auto m = delimiterLine.match(line); m.hasMatch()) {
            finish();
            delimiter = m.captured(1);
            continue;
        }
        current += raw + QLatin1Char('\n');
        if (line.endsWith(delimiter)) {
            current = current.trimmed();
            current.chop(delimiter.size());
            finish();
        }
    }
    finish();
    return statements;
}

QStringList baseScripts()
{
    return scriptsIn(kSchemaDir);
}

QString scriptText(const QString &path)
{
    return readScript(path);
}

void runScript(QSqlDatabase db, const QString &path)
{
    runStatements(db, path);
}

bool isMariaDb(QSqlDatabase db)
{
    return serverIsMariaDb(db);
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

const QStringList &schemaRights()
{
    static const QStringList rights = {QStringLiteral("CREATE"), QStringLiteral("ALTER"), QStringLiteral("INDEX"),
                                       QStringLiteral("DROP"),   QStringLiteral("TRIGGER"), QStringLiteral("SELECT"), QStringLiteral("INSERT"),
                                       QStringLiteral("UPDATE"), QStringLiteral("DELETE")};
    return rights;
}

QString installCommand()
{
    return QStringLiteral("tarvik --install-schema --config admin.ini   "
                          "(admin.ini: seperti koneksi.ini, dengan akun administrator database)");
}

QStringList missingRights(const QStringList &grants, const QString &database, const QStringList &rights)
{
    // GRANT <rights> ON [TABLE] <database>.<table> TO ...; routines, proxies and roles
    // granted ("GRANT `role` TO ...") give no rights on tables.
    static const QRegularExpression grant(
        QStringLiteral("^GRANT\\s+(.+?)\\s+ON\\s+(?:(TABLE|FUNCTION|PROCEDURE|PACKAGE\\s+BODY|PACKAGE)\\s+)?"
                       "(`(?:[^`]|``)*`|\\*|[^\\s.`]+)\\.(`(?:[^`]|``)*`|\\*|[^\\s`]+)\\s+TO\\s"),
        QRegularExpression::CaseInsensitiveOption);
    QSet<QString> held;
    for (const QString &line : grants) {
        const auto m = grant.match(line.trimmed());
        if (!m.hasMatch() || (!m.captured(2).isEmpty() && m.captured(2).compare(QLatin1String("TABLE"), Qt::CaseInsensitive)))
            continue;
        const QString db = m.captured(3);
        if (m.captured(4) != QLatin1String("*"))
            continue;   // one table's rights create no table
        if (db != QLatin1String("*") && !databaseMatches(unquoted(db), database))
            continue;
        for (const QString &right : rightsOf(m.captured(1))) {
            if (right == QLatin1String("ALL") || right == QLatin1String("ALL PRIVILEGES"))
                return {};
            held.insert(right);
        }
    }
    QStringList missing;
    for (const QString &right : rights)
        if (!held.contains(right.toUpper()))
            missing << right;
    return missing;
}

std::optional<QStringList> missingRights(QSqlDatabase db, const QString &database, const QStringList &rights)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SHOW GRANTS")))
        return std::nullopt;
    QStringList grants;
    while (q.next())
        grants << q.value(0).toString();
    return missingRights(grants, database, rights);
}

QString cannotCreateDatabase(QSqlDatabase db, const QString &database)
{
    const auto missing = missingRights(db, database, {QStringLiteral("CREATE")});
    if (!missing || missing->isEmpty())
        return {};
    return QStringLiteral("Database \"%1\" belum ada di server, dan akun database %2 tidak berhak membuatnya "
                          "(tidak punya hak CREATE).\n\nAdministrator database perlu membuat database dan memasang "
                          "skemanya sekali, dengan akun yang berhak; sesudah itu TARVIK dapat dipakai dengan akun "
                          "ini. Perintahnya:\n    %3")
        .arg(database, account(db), installCommand());
}

int ensure(QSqlDatabase db, const SchemaAdoption::Setup &adoption)
{
    const int latest = latestVersion();
    const int found = storedVersion(db);
    if (found == latest)
        return found;
    if (found > latest)
        throw DbError(QStringLiteral("Database memakai skema versi %1, program ini baru mengenal versi %2. "
                                     "Perbarui program.").arg(found).arg(latest));
    // Ask before trying: an everyday account would fail at its first CREATE.
    if (const auto missing = missingRights(db, db.databaseName(), schemaRights()); missing && !missing->isEmpty())
        throw DbError(rightsRefusal(db, found, latest,
                                    QStringLiteral("tidak punya hak %1").arg(missing->join(QStringLiteral(", ")))));
    try {
        apply(db, latest, adoption);
    } catch (const DbError &e) {
        // Grants the question above could not see through (another server's roles).
        if (kDenied.contains(e.nativeCode()))
            throw DbError(rightsRefusal(db, found, latest, e.text().section(QLatin1Char('\n'), 0, 0)), e.nativeCode());
        throw;
    }
    return found;
}

void createScratchTables(QSqlDatabase db)
{
    static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+IF\\s+NOT\\s+EXISTS\\s+"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (QString statement : splitScript(readScript(scratchScript()))) {
        statement.replace(head, QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS "));
        try {
            run(db, statement, kScratchFile);
        } catch (const DbError &e) {
            if (!kDenied.contains(e.nativeCode()))
                throw;
            const QString user = account(db);
            throw DbError(QStringLiteral("Akun database %1 tidak berhak membuat tabel sementara di database \"%2\" "
                                         "(hak CREATE TEMPORARY TABLES), yang dipakai setiap workstation.\n\n"
                                         "Administrator database perlu memberikan:\n    GRANT SELECT, INSERT, UPDATE, "
                                         "DELETE, CREATE TEMPORARY TABLES ON `%3`.* TO %4;")
                              .arg(user, db.databaseName(), QString(db.databaseName()).replace(QLatin1Char('`'), QStringLiteral("``")),
                                   grantee(user)),
                          e.nativeCode());
        }
    }
}

}
