/*
 * Opens one connection to a SQLite file or to a schema on a PostgreSQL server and evens out the
 * differences between the two. The constructors and create() choose the backend and leave a
 * failure in m_error, which later calls hand back while the connection is not open. Table records,
 * field names and prepared statements are cached per connection, and engine errors become DbError
 * codes, of which Locked makes beginWrite() try again. RunLock uses such a connection to keep long
 * runs on the same server schema apart.
 */
#include "masterdata/database_connection.h"

#include "masterdata/pg_statement.h"
#include "masterdata/sqlite_statement.h"
#include "store/data_paths.h"
#include "store/legacy_path.h"
#include "store/progress.h"
#include "store/write_target.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlError>
#include <QThread>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {

// Qt registers connections by name for the whole process, and a second one of the same name would
// replace the first. The atomic counter keeps names apart across threads too: ft_db_1, ft_db_2 and
// so on.
QString uniqueConnectionName()
{
    static std::atomic<quint64> counter{0};
    return u"ft_db_%1"_s.arg(++counter);
}

// Result code of the engine as reported, extended codes included.
int nativeCode(const QSqlError &e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? code : -1;
}

// Primary result code of the engine (extended codes carry it in the low byte).
int primaryCode(const QSqlError &e)
{
    // A broken unique constraint arrives as 2067, and 2067 & 0xff is 19, the plain constraint
    // code. The missing code -1 is kept apart, because masking it would give 255.
    const int code = nativeCode(e);
    return code < 0 ? -1 : (code & 0xff);
}

// A read-only connection found a journal left by a writer that stopped in the
// middle of a change: only a connection that may write can roll it back.
constexpr int readOnlyRollbackCode = 8 | (3 << 8);

// Reading the schema table makes SQLite look at the file's header and at a journal left beside it.
// The table is there even in an empty database, so a new file passes.
const QString probeSql = u"SELECT count(*) FROM sqlite_master"_s;

// Whether the database file (or a new one) may be written: the file and its
// folder. A file without any write permission counts as read-only also for a
// user who could override it, like the read-only flag of a shared file.
bool mayWrite(const QFileInfo &info)
{
    // The folder counts as well, because SQLite makes its journal file beside the database. For a
    // file that does not exist yet, the folder alone decides.
    const QFileInfo dir(info.absolutePath());
    const bool noWriteBits =
        info.exists() &&
        !(info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    return !(info.exists() && !info.isWritable()) && !noWriteBits && dir.isWritable();
}

// Opens the file once for writing, which rolls the unfinished change back.
bool rollBackHotJournal(const QString &nativePath)
{
    if (!mayWrite(QFileInfo(nativePath)))
        return false;
    const QString name = uniqueConnectionName();
    bool done = false;
    {
        // The inner block ends the query and this handle before removeDatabase(), which needs a
        // connection nobody uses any more.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(nativePath);
        db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=2000"_s);
        if (db.open()) {
            QSqlQuery probe(db);
            // The read is what triggers the rollback; open() alone would leave the journal where
            // it is.
            done = probe.exec(probeSql);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return done;
}

} // namespace

QString DatabaseConnection::databasePath(const DataPaths &paths, DatabaseKind kind)
{
    switch (kind) {
    case DatabaseKind::Master:
        return paths.MasterDatabasePath;
    case DatabaseKind::Project:
        return paths.ProjectDatabasePath;
    case DatabaseKind::Document:
        return paths.DocumentDatabasePath;
    }
    return {};
}

QString DatabaseConnection::kindName(DatabaseKind kind)
{
    switch (kind) {
    case DatabaseKind::Master:
        return u"MasterDatabase"_s;
    case DatabaseKind::Project:
        return u"ProjectDatabase"_s;
    case DatabaseKind::Document:
        return u"DocumentDatabase"_s;
    }
    return {};
}

DatabaseConnection::DatabaseConnection(const DataPaths &paths, DatabaseKind kind, Access access)
{
    m_kind = kind;
    QString configError;
    // The folder's server settings are asked before its files, so a folder kept on a server does
    // not open a database file that also lies there.
    if (const auto server = DatabaseServer::ofFolder(paths.FirmFolder, configError)) {
        openServer(*server, kind, access, false);
        return;
    }
    // An error text means there are settings but they cannot be used. Going on to the file would
    // open another database than the one the folder names.
    if (!configError.isEmpty()) {
        m_error = DbError::make(DbError::Code::Failed, configError);
        return;
    }
    const QString legacy = databasePath(paths, kind);
    if (legacy.isEmpty()) {
        m_error = DbError::make(DbError::Code::MissingDatabase,
                                u"no path set for the %1"_s.arg(kindName(kind)));
        return;
    }
    open(LegacyPath::resolve(legacy), access, false);
}

DatabaseConnection::DatabaseConnection(const QString &legacyPath, DatabaseKind kind, Access access)
{
    m_kind = kind;
    QString configError;
    if (const auto server = serverOfDatabase(legacyPath, configError)) {
        openServer(*server, kind, access, false);
        return;
    }
    if (!configError.isEmpty()) {
        m_error = DbError::make(DbError::Code::Failed, configError);
        return;
    }
    open(LegacyPath::resolve(legacyPath), access, false);
}

// Opens the path as a file without asking for server settings, unlike the constructor that also
// takes a kind.
DatabaseConnection::DatabaseConnection(const QString &legacyPath, Access access)
{
    open(LegacyPath::resolve(legacyPath), access, false);
}

// The object comes back after a failure too, with the reason in its error, so the caller has to
// check it before use.
std::unique_ptr<DatabaseConnection> DatabaseConnection::create(const QString &legacyPath)
{
    std::unique_ptr<DatabaseConnection> c(new DatabaseConnection);
    c->open(LegacyPath::resolve(legacyPath), Access::ReadWrite, true);
    return c;
}

DatabaseConnection::DatabaseConnection(const DatabaseServer &server, DatabaseKind kind,
                                       Access access)
{
    openServer(server, kind, access, false);
}

std::unique_ptr<DatabaseConnection> DatabaseConnection::create(const QString &legacyPath,
                                                               DatabaseKind kind)
{
    std::unique_ptr<DatabaseConnection> c(new DatabaseConnection);
    c->m_kind = kind;
    QString configError;
    if (const auto server = serverOfDatabase(legacyPath, configError))
        c->openServer(*server, kind, Access::ReadWrite, true);
    else if (!configError.isEmpty())
        c->m_error = DbError::make(DbError::Code::Failed, configError);
    else
        c->open(LegacyPath::resolve(legacyPath), Access::ReadWrite, true);
    return c;
}

std::unique_ptr<DatabaseConnection> DatabaseConnection::create(const DatabaseServer &server,
                                                               DatabaseKind kind)
{
    std::unique_ptr<DatabaseConnection> c(new DatabaseConnection);
    c->openServer(server, kind, Access::ReadWrite, true);
    return c;
}

std::optional<DatabaseServer> DatabaseConnection::serverOfDatabase(const QString &legacyPath,
                                                                   QString &error)
{
    // Callers tell three results apart: a server, no server with an empty error (use the file),
    // and no server with an error text (give up).
    error.clear();
    // Either kind of separator may come last: D:\firm\master.db gives the folder D:\firm. A bare
    // file name (-1) or a file directly below the root (0) has no folder to ask.
    const qsizetype cut = std::max(legacyPath.lastIndexOf(u'\\'), legacyPath.lastIndexOf(u'/'));
    if (cut <= 0)
        return std::nullopt;
    return DatabaseServer::ofFolder(legacyPath.left(cut), error);
}

void DatabaseConnection::openServer(const DatabaseServer &server, DatabaseKind kind, Access access,
                                    bool mayCreate)
{
    m_backend = Backend::Postgres;
    m_server = server;
    m_kind = kind;
    m_nativePath = server.displayName(kind);
    // Set before the driver is tested, because the destructor takes a name as the sign that a
    // connection was registered and has to be removed.
    m_name = uniqueConnectionName();
    m_db = QSqlDatabase::addDatabase(u"QPSQL"_s, m_name);
    if (!m_db.isValid()) {
        m_error = DbError::make(DbError::Code::Failed,
                                u"the PostgreSQL driver of Qt is not installed (Debian package "
                                u"libqt6sql6-psql); cannot open %1"_s.arg(m_nativePath));
        return;
    }
    // Host, user and password are handed over only when given; for those left out the PostgreSQL
    // client library falls back on its own defaults.
    if (!server.host.isEmpty())
        m_db.setHostName(server.host);
    m_db.setPort(server.port);
    m_db.setDatabaseName(server.database);
    if (!server.user.isEmpty())
        m_db.setUserName(server.user);
    if (const QString password = server.rememberedPassword(); !password.isEmpty())
        m_db.setPassword(password);
    // Qt takes the options as one text parted by semicolons and uses them when opening, so they
    // have to be complete before open(). The timeout is in seconds.
    m_db.setConnectOptions(
        u"connect_timeout=10;application_name=ftconfig"_s +
        (server.sslmode.isEmpty() ? QString() : u";sslmode="_s + server.sslmode));
    if (!m_db.open()) {
        m_error = DbError::make(DbError::Code::Failed,
                                u"cannot connect to the database server %1: %2"_s.arg(
                                    m_nativePath, m_db.lastError().text().trimmed()));
        return;
    }
    const QString schema = server.schemaOf(kind);
    QSqlQuery q(m_db);
    // The catalogue is asked because the server accepts a search_path naming a schema that does
    // not exist; the mistake would otherwise show as a missing table later on.
    q.prepare(u"SELECT 1 FROM pg_namespace WHERE nspname = ?"_s);
    q.addBindValue(schema);
    if (!q.exec()) {
        m_error = serverError(q.lastError(), u"cannot read database %1"_s.arg(m_nativePath));
        return;
    }
    const bool exists = q.next();
    q.finish();
    if (!exists && !mayCreate) {
        m_error = DbError::make(DbError::Code::MissingDatabase,
                                u"database not found: %1"_s.arg(m_nativePath));
        return;
    }
    QStringList setup;
    // IF NOT EXISTS covers another workstation that made the schema after the query above.
    if (!exists)
        setup.append(u"CREATE SCHEMA IF NOT EXISTS "_s + quotedIdentifier(schema));
    // Only the folder's schema: a table of another schema is never found.
    setup.append(u"SET search_path TO "_s + quotedIdentifier(schema));
    // A write waits for another workstation's transaction on the same
    // records, as a SQLite write waits for the file lock, but not for ever.
    setup.append(u"SET lock_timeout = '30s'"_s);
    // From here on the server itself refuses writes in this session's transactions, with state
    // 25006, which serverError() reports as ReadOnly.
    if (access == Access::ReadOnly)
        setup.append(u"SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"_s);
    for (const QString &sql : std::as_const(setup)) {
        if (!q.exec(sql)) {
            m_error = serverError(q.lastError(), u"cannot open database %1"_s.arg(m_nativePath));
            return;
        }
    }
}

void DatabaseConnection::open(const QString &nativePath, Access access, bool mayCreate)
{
    m_nativePath = nativePath;
    const QFileInfo info(nativePath);
    // Tested before opening, because SQLite makes an empty file when a missing path is opened for
    // writing.
    if (!mayCreate && !info.isFile()) {
        m_error = DbError::make(DbError::Code::MissingDatabase,
                                u"database not found: %1"_s.arg(nativePath));
        return;
    }
    // A database made here is a file of the data root: never through a link,
    // never in place of a device, FIFO or folder.
    if (mayCreate) {
        // A target that is merely read-only passes here and is reported by the write test below,
        // with the same message as for a file that exists.
        if (const WriteTarget::Checked target =
                WriteTarget::check(nativePath, WriteTarget::Links::Refuse);
            !target.ok() && !target.readOnly) {
            m_error = DbError::make(DbError::Code::ReadOnly, target.error());
            return;
        }
    }
    // SQLite opens a write-protected file for reading without complaint, so the refusal would
    // otherwise come at the first write, perhaps in the middle of a run.
    if (access == Access::ReadWrite && !mayWrite(info)) {
        m_error =
            DbError::make(DbError::Code::ReadOnly, u"database is read-only: %1"_s.arg(nativePath));
        return;
    }

    m_name = uniqueConnectionName();
    m_db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
    m_db.setDatabaseName(nativePath);
    // In milliseconds: a statement that meets a lock tries again for two seconds before it reports
    // busy. beginWrite() sets the same value again when it is done, so the two belong together.
    QString options = u"QSQLITE_BUSY_TIMEOUT=2000"_s;
    if (access == Access::ReadOnly)
        options += u";QSQLITE_OPEN_READONLY"_s;
    m_db.setConnectOptions(options);
    if (!m_db.open()) {
        m_error = errorFrom(m_db.lastError(), u"cannot open database %1"_s.arg(nativePath));
        return;
    }
    // Opening is lazy: a file that is no database shows itself at the first read.
    QSqlQuery probe(m_db);
    if (probe.exec(probeSql))
        return;
    // The extended code is compared (8 | 3 << 8 is 776), since its low byte 8 is shared by other
    // read-only failures that a rollback would not cure. After the rollback the same probe runs
    // again on this connection.
    if (access == Access::ReadOnly && nativeCode(probe.lastError()) == readOnlyRollbackCode) {
        // A program stopped during a change: roll it back, then read.
        if (rollBackHotJournal(nativePath) && probe.exec(probeSql))
            return;
        m_error = DbError::make(
            DbError::Code::ReadOnly,
            u"database %1 holds an unfinished change of a program that stopped (journal "
            u"%1-journal); it can only be rolled back with write access to the file and its "
            u"folder"_s.arg(nativePath));
        return;
    }
    m_error = errorFrom(probe.lastError(), u"cannot read database %1"_s.arg(nativePath));
}

DatabaseConnection::~DatabaseConnection()
{
    // A transaction nobody committed is given up, so a caller that returns early on an error
    // leaves nothing half written.
    if (m_inTransaction)
        rollback();
    // The cached queries refer to the connection, and so does m_db. Both must let go before
    // removeDatabase(); Qt otherwise warns that the connection is still in use and its queries
    // stop working.
    m_statements.clear();
    if (m_name.isEmpty())
        return;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

// In SQLite this is the built-in name of the row number; on the server it is a column of that
// name, which tableRecord() leaves out of its records.
QString DatabaseConnection::rowIdColumn()
{
    return u"rowid"_s;
}

std::unique_ptr<PreparedStatement> DatabaseConnection::newStatement()
{
    if (m_backend == Backend::Postgres)
        return std::make_unique<PgStatement>(*this);
    return std::make_unique<SqliteStatement>(*this);
}

// To be appended to an INSERT whose new row id insertedRowId() is to read. It is empty for SQLite,
// where the driver knows the id by itself.
QString DatabaseConnection::returningRowId() const
{
    return m_backend == Backend::Postgres ? u" RETURNING "_s + rowIdColumn() : QString();
}

// On the server the INSERT must have ended in returningRowId() and its result must be unread,
// since next() uses up the one row; call this once per insert. Without a row the answer is -1.
qint64 DatabaseConnection::insertedRowId(QSqlQuery &query) const
{
    if (m_backend == Backend::Postgres)
        return query.next() ? query.value(0).toLongLong() : -1;
    return query.lastInsertId().toLongLong();
}

// A plain = is not true when either side is null. These forms count two nulls as equal, so a bound
// null finds the rows whose field is null.
QString DatabaseConnection::sameValue(const QString &quotedColumn) const
{
    return m_backend == Backend::Postgres ? quotedColumn + u" IS NOT DISTINCT FROM ?"_s
                                          : quotedColumn + u" IS ?"_s;
}

QString DatabaseConnection::nullsOrder(bool descending) const
{
    // SQLite sorts nulls as the smallest values; the server as the largest.
    if (m_backend != Backend::Postgres)
        return {};
    // Follows SQLite's order: ascending puts the nulls, as the smallest values, first; descending
    // puts them last.
    return descending ? u" NULLS LAST"_s : u" NULLS FIRST"_s;
}

// Takes one bound value, the pattern, in which the caller marks a literal %, _ or backslash with a
// backslash. ILIKE works on text alone, hence the cast; SQLite's LIKE converts numbers itself and
// ignores case for ASCII letters only.
QString DatabaseConnection::likeCondition(const QString &quotedColumn) const
{
    if (m_backend == Backend::Postgres)
        return u"CAST("_s + quotedColumn + u" AS TEXT) ILIKE ? ESCAPE '\\'"_s;
    return quotedColumn + u" LIKE ? ESCAPE '\\'"_s;
}

QString DatabaseConnection::numberLikeCondition(const QString &quotedColumn, int decimals) const
{
    // The number as the grid shows it: rounded to its decimals, with the
    // decimal character bound first (0.649999976 with 2 decimals is "0,65").
    const int n = qBound(0, decimals, 15);
    // Both forms bind two values, the decimal character and then the pattern. With n = 2 the
    // SQLite format '%.%1f' becomes '%.2f'; arg() works on its own literal, so a percent sign in
    // the column name stays untouched. On the server a null stays null through ROUND and CAST and
    // matches nothing, which needs no extra test.
    if (m_backend == Backend::Postgres)
        return u"REPLACE(CAST(ROUND(CAST("_s + quotedColumn +
               u" AS NUMERIC), %1) AS TEXT), '.', ?) ILIKE ? ESCAPE '\\'"_s.arg(n);
    // printf gives "0.00" for a null, which shows as an empty cell.
    return u"("_s + quotedColumn + u" IS NOT NULL AND REPLACE(printf('%.%1f', "_s.arg(n) +
           quotedColumn + u"), '.', ?) LIKE ? ESCAPE '\\')"_s;
}

// Lists tables without views on both backends. An empty list can also mean that the connection is
// closed or, on the server, that the query failed.
QStringList DatabaseConnection::tableNames()
{
    if (!isOpen())
        return {};
    if (m_backend != Backend::Postgres)
        return m_db.tables(QSql::Tables);
    QStringList names;
    QSqlQuery q(m_db);
    if (q.exec(u"SELECT tablename FROM pg_tables WHERE schemaname = current_schema() "
               u"ORDER BY tablename"_s))
        while (q.next())
            names.append(q.value(0).toString());
    return names;
}

// SQLSTATE classes and codes of the server.
DbError DatabaseConnection::serverError(const QSqlError &sqlError, const QString &context) const
{
    const QString detail = sqlError.text().trimmed();
    const QString message = detail.isEmpty() ? context : QString(context + u": "_s + detail);
    const QString state = sqlError.nativeErrorCode();
    // Deadlock, lock timeout (after the 30 seconds set in openServer()) and serialization failure:
    // conflicts with another transaction that may be gone at the next try.
    if (state == u"40P01"_s || state == u"55P03"_s || state == u"40001"_s)
        return DbError::make(DbError::Code::Locked,
                             u"database is locked by another program: %1"_s.arg(m_nativePath));
    // A write in a read-only transaction, or a right the user lacks on the server.
    if (state == u"25006"_s || state == u"42501"_s)
        return DbError::make(DbError::Code::ReadOnly,
                             u"database is read-only: %1"_s.arg(m_nativePath));
    // Values the server refused; P0001: a trigger of the firm's refused the row.
    if (state.startsWith(u"22"_s) || state.startsWith(u"23"_s) || state == u"P0001"_s)
        return DbError::make(DbError::Code::Refused, message);
    if (state == u"42P01"_s)
        return DbError::make(DbError::Code::MissingTable, message);
    if (state == u"42703"_s)
        return DbError::make(DbError::Code::MissingField, message);
    if (state == u"3F000"_s)
        return DbError::make(DbError::Code::MissingDatabase,
                             u"database not found: %1"_s.arg(m_nativePath));
    // Tested after the specific states, so that an error with a known code keeps its own meaning.
    if (state.startsWith(u"08"_s) || sqlError.type() == QSqlError::ConnectionError)
        return DbError::make(
            DbError::Code::Failed,
            u"connection to the database server lost: %1: %2"_s.arg(m_nativePath, detail));
    return DbError::make(DbError::Code::Failed, message);
}

DbError DatabaseConnection::errorFrom(const QSqlError &sqlError, const QString &context) const
{
    if (m_backend == Backend::Postgres)
        return serverError(sqlError, context);
    const QString detail = sqlError.text().trimmed();
    const QString message = detail.isEmpty() ? context : QString(context + u": "_s + detail);
    // The low byte decides, so extended variants fall in with their main code: 261, busy during
    // recovery, is 256 + 5 and counts as busy.
    switch (primaryCode(sqlError)) {
    case 5: // busy
    case 6: // locked
        return DbError::make(DbError::Code::Locked,
                             u"database is locked by another program: %1"_s.arg(m_nativePath));
    case 8: // read-only
        return DbError::make(DbError::Code::ReadOnly,
                             u"database is read-only: %1"_s.arg(m_nativePath));
    case 18: // too big
    case 19: // constraint
    case 20: // type mismatch
        // The engine refused the values of this one statement.
        return DbError::make(DbError::Code::Refused, message);
    case 26: // not a database
        return DbError::make(DbError::Code::NotADatabase,
                             u"not a database: %1"_s.arg(m_nativePath));
    default:
        break;
    }
    // SQLite reports a missing table and a missing column with the same general error code, so the
    // wording has to decide. "has no column" is how it puts an unknown field in an INSERT.
    const QString lower = detail.toLower();
    if (lower.contains(u"no such table"_s))
        return DbError::make(DbError::Code::MissingTable, message);
    if (lower.contains(u"no such column"_s) || lower.contains(u"has no column"_s))
        return DbError::make(DbError::Code::MissingField, message);
    return DbError::make(DbError::Code::Failed, message);
}

DbError DatabaseConnection::tableRecord(const QString &table, QSqlRecord &record)
{
    if (!isOpen())
        return m_error;
    // The cache ignores case and holds only tables that were found: a table made later is found at
    // the next call, but a column added to a table already cached is not seen on this connection.
    const QString key = table.toLower();
    auto it = m_records.constFind(key);
    if (it == m_records.constEnd()) {
        QSqlRecord r;
        if (m_backend == Backend::Postgres) {
            // Names are kept as written; the schema's spelling finds the
            // table whatever the case asked. The row id column stays hidden.
            const TableSchema *known = DatabaseSchema::table(table);
            r = m_db.record(quotedIdentifier(known ? known->name : table));
            r.remove(r.indexOf(rowIdColumn()));
        } else {
            r = m_db.record(table);
        }
        // Qt's record() gives no error for an unknown table, just a record without fields.
        if (r.isEmpty())
            return DbError::make(DbError::Code::MissingTable,
                                 u"table %1 not found in %2"_s.arg(table, m_nativePath));
        it = m_records.insert(key, r);
        // Maps the lower-case name to the spelling in the database, for columnName() and
        // requireField(). It is filled together with m_records, so a successful tableRecord()
        // means the names are there too.
        QHash<QString, QString> names;
        for (int i = 0; i < r.count(); ++i)
            names.insert(r.fieldName(i).toLower(), r.fieldName(i));
        m_fieldNames.insert(key, names);
    }
    record = *it;
    return {};
}

DbError DatabaseConnection::requireTable(const QString &table)
{
    if (isOpen() && m_found.contains(table))
        return {};
    QSqlRecord r;
    if (DbError e = tableRecord(table, r); !e.ok())
        return e;
    // The subscript creates an empty set of fields, and its presence alone marks the table as
    // found. The key is the spelling asked for, so another spelling goes through tableRecord()
    // once more.
    m_found[table];
    return {};
}

// Quoted names are case-sensitive on the server, so the field is given in the database's spelling
// there; SQLite ignores case even in quotes. An unknown field comes back as given, and the
// statement that uses it then reports the error.
QString DatabaseConnection::columnName(const QString &table, const QString &field)
{
    if (m_backend != Backend::Postgres)
        return field;
    QSqlRecord r;
    if (!tableRecord(table, r).ok())
        return field;
    return m_fieldNames.value(table.toLower()).value(field.toLower(), field);
}

DbError DatabaseConnection::requireField(const QString &table, const QString &field)
{
    if (isOpen()) {
        const auto known = m_found.constFind(table);
        // Quick way for a field already found under exactly this spelling. Misses are not
        // remembered, so they go through the full look-up each time.
        if (known != m_found.constEnd() && known->contains(field))
            return {};
    }
    QSqlRecord r;
    if (DbError e = tableRecord(table, r); !e.ok())
        return e;
    // Field names compare case-insensitively, as the database resolves them.
    if (m_fieldNames.value(table.toLower()).contains(field.toLower())) {
        m_found[table].insert(field);
        return {};
    }
    return DbError::make(DbError::Code::MissingField,
                         u"field %1 not found in table %2"_s.arg(field, table));
}

// The query stays owned by the cache: the caller must not delete it nor use it after the
// connection is gone. The same SQL text yields the same query object, so running it again discards
// rows still being read from it. On failure the result is null and the error is set.
QSqlQuery *DatabaseConnection::prepared(const QString &sql, DbError &error)
{
    if (!isOpen()) {
        error = m_error;
        return nullptr;
    }
    auto it = m_statements.constFind(sql);
    if (it != m_statements.constEnd()) {
        error = {};
        return it->get();
    }
    auto query = std::make_shared<QSqlQuery>(m_db);
    // Results are read once from first to last; a forward-only query hands
    // the rows over without keeping a copy of every row read.
    query->setForwardOnly(true);
    if (!query->prepare(sql)) {
        error = errorFrom(query->lastError(), u"cannot prepare statement"_s);
        return nullptr;
    }
    m_statements.insert(sql, query);
    error = {};
    return query.get();
}

DbError DatabaseConnection::exec(const QString &sql)
{
    if (!isOpen())
        return m_error;
    QSqlQuery q(m_db);
    if (!q.exec(sql))
        return errorFrom(q.lastError(), u"statement failed"_s);
    return {};
}

DbError DatabaseConnection::begin()
{
    if (!isOpen())
        return m_error;
    // On SQLite this takes no lock yet; the write lock comes with the first change, which may then
    // fail as locked. beginWrite() takes it at the start.
    if (!m_db.transaction())
        return errorFrom(m_db.lastError(), u"cannot start a transaction"_s);
    m_inTransaction = true;
    return {};
}

namespace {

// The text a progress shows while a run waits for another one.
QString waitingText(int limit)
{
    return u"waiting for another workstation writing to these tables (at most %1 s)"_s.arg(limit);
}

// Uses the code of a lock met in a single statement, so callers handle both alike; only the text
// tells how long the wait was.
DbError busyFor(const QString &where, int seconds)
{
    return DbError::make(DbError::Code::Locked,
                         u"database is locked: %1 was in use by another workstation or "
                         u"program (an import, a transfer or a bulk update) for %2 seconds; "
                         u"nothing was changed, please try again later"_s.arg(where)
                             .arg(seconds));
}

// A cancelled wait has no code of its own: it comes back as Locked too.
DbError cancelledWaiting(const QString &where)
{
    return DbError::make(DbError::Code::Locked,
                         u"stopped while waiting for %1; nothing was changed"_s.arg(where));
}

} // namespace

int DatabaseConnection::writeWaitSeconds()
{
    // Read once per process, so a later change of the variable has no effect. "120" gives 120
    // seconds; text that is no number, zero or a negative value gives WriteWaitSeconds.
    static const int seconds = [] {
        bool ok = false;
        const int given = qEnvironmentVariableIntValue("FT_WRITE_WAIT_SECONDS", &ok);
        return ok && given > 0 ? given : WriteWaitSeconds;
    }();
    return seconds;
}

DbError DatabaseConnection::beginWrite(Progress &progress, int waitSeconds)
{
    if (!isOpen())
        return m_error;
    // The server locks rows rather than the whole database, so there is nothing to wait for here;
    // runs that must not overlap take a RunLock.
    if (m_backend == Backend::Postgres)
        return begin();
    QElapsedTimer waited;
    waited.start();
    const qint64 limit = qint64(waitSeconds) * 1000;
    // Short tries, so that the wait shows; the connection's own busy timeout
    // again afterwards.
    exec(u"PRAGMA busy_timeout = 200"_s);
    // The guard puts the timeout back on each way out of the loop: success, error, time over and
    // cancel.
    const auto restore = qScopeGuard([this] { exec(u"PRAGMA busy_timeout = 2000"_s); });
    for (;;) {
        QSqlQuery q(m_db);
        // IMMEDIATE takes the write lock now, so the wait for other writers happens here, before
        // the run has changed anything.
        if (q.exec(u"BEGIN IMMEDIATE"_s)) {
            m_inTransaction = true;
            return {};
        }
        const DbError e = errorFrom(q.lastError(), u"cannot start a transaction"_s);
        // Waiting helps against a lock alone; other errors go back at once.
        if (e.code != DbError::Code::Locked)
            return e;
        // Tested after the attempt, so a wait of 0 seconds still tries once. A round takes about a
        // quarter of a second, 200 ms in SQLite and 50 ms asleep, which is also how soon a cancel
        // is noticed.
        if (waited.elapsed() >= limit)
            return busyFor(m_nativePath, waitSeconds);
        // The last try may end past the limit; the smaller value keeps the progress from going
        // beyond its total.
        progress.step(qMin(waited.elapsed(), limit), limit, waitingText(waitSeconds));
        if (progress.cancelled())
            return cancelledWaiting(m_nativePath);
        QThread::msleep(50);
    }
}

DbError DatabaseConnection::commit()
{
    if (!isOpen())
        return m_error;
    // Finished statements must not keep read locks open across the commit.
    for (const auto &q : std::as_const(m_statements))
        q->finish();
    // After a failed commit m_inTransaction stays set, so the caller can try again or roll back,
    // and the destructor rolls back if neither is done.
    if (!m_db.commit())
        return errorFrom(m_db.lastError(), u"cannot commit"_s);
    m_inTransaction = false;
    return {};
}

DbError DatabaseConnection::rollback()
{
    if (!isOpen())
        return m_error;
    for (const auto &q : std::as_const(m_statements))
        q->finish();
    // Cleared before the attempt: if the rollback fails, the destructor does not repeat it.
    m_inTransaction = false;
    if (!m_db.rollback())
        return errorFrom(m_db.lastError(), u"cannot roll back"_s);
    return {};
}

// Meant for use inside a transaction: the server refuses a savepoint outside one, and SQLite would
// start a transaction that m_inTransaction knows nothing of.
DbError DatabaseConnection::savepoint(const QString &name)
{
    return exec(u"SAVEPOINT "_s + quotedIdentifier(name));
}

DbError DatabaseConnection::releaseSavepoint(const QString &name)
{
    return exec(u"RELEASE SAVEPOINT "_s + quotedIdentifier(name));
}

DbError DatabaseConnection::rollbackToSavepoint(const QString &name)
{
    if (DbError e = exec(u"ROLLBACK TO SAVEPOINT "_s + quotedIdentifier(name)); !e.ok())
        return e;
    // Rolling back to a savepoint leaves it in place. Releasing it keeps savepoints of the same
    // name from piling up when a loop sets one per record.
    return releaseSavepoint(name);
}

RunLock::RunLock(DatabaseConnection &db, Progress &progress, int waitSeconds)
    : m_db(db)
{
    // For a SQLite file no lock is taken and no error set; there beginWrite() holds off other
    // writers.
    if (!db.isOpen() || !db.isServer())
        return;
    // One key per schema: the program's own class of advisory locks and the
    // schema's name.
    const QString sql = u"SELECT pg_try_advisory_lock(18004, hashtext(current_schema()))"_s;
    QElapsedTimer waited;
    waited.start();
    const qint64 limit = qint64(waitSeconds) * 1000;
    for (;;) {
        QSqlQuery q(db.database());
        if (!q.exec(sql) || !q.next()) {
            m_error = db.errorFrom(q.lastError(), u"cannot lock the tables for the run"_s);
            return;
        }
        // False means another session holds the lock; the call does not wait by itself, so the
        // loop can show progress and notice a cancel.
        if (q.value(0).toBool()) {
            m_held = true;
            return;
        }
        if (waited.elapsed() >= limit) {
            m_error = busyFor(db.nativePath(), waitSeconds);
            return;
        }
        progress.step(qMin(waited.elapsed(), limit), limit, waitingText(waitSeconds));
        if (progress.cancelled()) {
            m_error = cancelledWaiting(db.nativePath());
            return;
        }
        QThread::msleep(100);
    }
}

RunLock::~RunLock()
{
    if (!m_held)
        return;
    // Must run on the session that took the lock, with the same key, so the connection has to
    // outlive this object and keep its search_path. The result is not looked at: if the connection
    // is lost, the server drops the lock with the session.
    QSqlQuery q(m_db.database());
    q.exec(u"SELECT pg_advisory_unlock(18004, hashtext(current_schema()))"_s);
}
