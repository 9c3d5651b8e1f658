#pragma once

#include "masterdata/database_schema.h"
#include "masterdata/database_server.h"
#include "masterdata/db_error.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>

#include <memory>
#include <optional>

struct DataPaths;
class PreparedStatement;

// One connection to one firm database: a SQLite file, or a schema of a
// PostgreSQL database when the data folder names a server (DatabaseServer).
// Every operation opens its own connection under a unique name and removes it
// when the object goes, so operations never share state. Queries handed out
// by prepared() belong to the connection and are destroyed with it.
//
// SQL written for both backends quotes every identifier, binds every value
// and names a record by rowIdColumn(): SQLite's rowid, and on the server a
// hidden identity column of that name that every table has.
class Progress;

class DatabaseConnection
{
public:
    enum class Access { ReadOnly, ReadWrite };
    enum class Backend { Sqlite, Postgres };

    // The legacy path of a database of the active data folder.
    static QString databasePath(const DataPaths &paths, DatabaseKind kind);
    static QString kindName(DatabaseKind kind);

    // Opens an existing database (of the active data folder, or by its legacy
    // path); error() tells why when it could not.
    DatabaseConnection(const DataPaths &paths, DatabaseKind kind, Access access);
    // A database by its legacy path: the server its folder names, else the file.
    DatabaseConnection(const QString &legacyPath, DatabaseKind kind, Access access);
    // The SQLite file at the legacy path, whatever its folder names.
    DatabaseConnection(const QString &legacyPath, Access access);
    // A database of a folder on the server.
    DatabaseConnection(const DatabaseServer &server, DatabaseKind kind, Access access);
    ~DatabaseConnection();

    DatabaseConnection(const DatabaseConnection &) = delete;
    DatabaseConnection &operator=(const DatabaseConnection &) = delete;

    // Creates the database file when it does not exist (the folder must
    // exist); on a server, the database's schema.
    static std::unique_ptr<DatabaseConnection> create(const QString &legacyPath, DatabaseKind kind);
    // The SQLite file, made when missing, whatever its folder names.
    static std::unique_ptr<DatabaseConnection> create(const QString &legacyPath);
    static std::unique_ptr<DatabaseConnection> create(const DatabaseServer &server,
                                                      DatabaseKind kind);

    // The server the folder of a database file names, if any (error set when
    // its connection file cannot be used).
    static std::optional<DatabaseServer> serverOfDatabase(const QString &legacyPath,
                                                          QString &error);

    bool isOpen() const { return m_error.ok(); }
    const DbError &error() const { return m_error; }
    // The file, or for a server how messages name the database.
    QString nativePath() const { return m_nativePath; }
    QSqlDatabase &database() { return m_db; }
    Backend backend() const { return m_backend; }
    bool isServer() const { return m_backend == Backend::Postgres; }
    const std::optional<DatabaseServer> &server() const { return m_server; }
    DatabaseKind kind() const { return m_kind; }

    // A statement prepared once and run many times straight on the engine
    // (the long row-by-row runs); it must go before the connection does.
    std::unique_ptr<PreparedStatement> newStatement();

    // The clause an INSERT ends with to return the new record's row id, and
    // that row id after the statement ran.
    QString returningRowId() const;
    qint64 insertedRowId(QSqlQuery &query) const;
    // A condition that holds when the column holds the value bound at ?,
    // nulls included.
    QString sameValue(const QString &quotedColumn) const;
    // Sorting: nulls first in ascending order on both backends.
    QString nullsOrder(bool descending) const;
    // A condition that the column's value, as text, holds a LIKE pattern
    // (bound at ?, escaped with '\'), letters compared regardless of case.
    QString likeCondition(const QString &quotedColumn) const;
    // The same for a number column, matched against its text as shown with
    // that many decimals; binds the decimal character, then the pattern.
    QString numberLikeCondition(const QString &quotedColumn, int decimals) const;

    // The fields the table has in the database; MissingTable when it has none.
    DbError tableRecord(const QString &table, QSqlRecord &record);
    DbError requireTable(const QString &table);
    DbError requireField(const QString &table, const QString &field);
    // The field as the table spells it (SQLite compares names regardless of
    // case, the server takes a quoted name as written); the name as given
    // when the table lacks it.
    QString columnName(const QString &table, const QString &field);
    void forgetTables()
    {
        m_records.clear();
        m_fieldNames.clear();
        m_found.clear();
    }

    // A prepared statement, made once per connection and SQL text.
    QSqlQuery *prepared(const QString &sql, DbError &error);
    // Runs a statement without parameters.
    DbError exec(const QString &sql);

    DbError begin();
    // Begins a transaction that writes: on SQLite it takes the file's write
    // lock at once (BEGIN IMMEDIATE), waiting while another program holds it
    // (progress tells of the wait) up to waitSeconds, then fails as Locked
    // with a message that says so; a plain begin() would fail at the first
    // write while another program writes.
    DbError beginWrite(Progress &progress, int waitSeconds = writeWaitSeconds());
    // How long a run waits for the tables another workstation writes, as the
    // server's lock_timeout.
    static constexpr int WriteWaitSeconds = 30;
    // WriteWaitSeconds, or the whole seconds FT_WRITE_WAIT_SECONDS gives
    // (a firm whose runs are long may wait longer; the tests wait less).
    static int writeWaitSeconds();
    DbError commit();
    DbError rollback();
    DbError savepoint(const QString &name);
    DbError releaseSavepoint(const QString &name);
    DbError rollbackToSavepoint(const QString &name);
    bool inTransaction() const { return m_inTransaction; }

    // The hidden column that orders records in storage order and names one
    // record for updates; the same name on both backends.
    static QString rowIdColumn();
    // The tables of the database.
    QStringList tableNames();

    // Turns an engine error into a clear one; context says what was tried.
    DbError errorFrom(const QSqlError &sqlError, const QString &context) const;

private:
    DatabaseConnection() = default;
    void open(const QString &nativePath, Access access, bool mayCreate);
    void openServer(const DatabaseServer &server, DatabaseKind kind, Access access, bool mayCreate);
    DbError serverError(const QSqlError &sqlError, const QString &context) const;

    Backend m_backend = Backend::Sqlite;
    std::optional<DatabaseServer> m_server;
    DatabaseKind m_kind = DatabaseKind::Master;
    QString m_name;
    QString m_nativePath;
    QSqlDatabase m_db;
    DbError m_error;
    bool m_inTransaction = false;
    QHash<QString, QSqlRecord> m_records;                 // by lower-case table name
    QHash<QString, QHash<QString, QString>> m_fieldNames; // lower-case to spelled, by the same key
    // Tables and fields already found, spelled as asked: a repeated check
    // costs two look-ups and no lower-casing.
    QHash<QString, QSet<QString>> m_found;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_statements; // by SQL text
};

// Keeps other runs that write many records of one of a folder's databases
// (import, transfer of all records, bulk update) off it while one runs, on
// the server: an advisory lock of the database's schema held by the run's
// connection from the start of the run to its end, over all the batches it
// commits, so that two runs never interleave (two imports of the same keys
// would each add the keys the other has not committed yet). A second run
// waits, telling progress, up to waitSeconds and is then refused with a
// message; the lock goes with the connection should the program stop. On
// SQLite the file's write lock does the same for each transaction
// (DatabaseConnection::beginWrite).
class RunLock
{
public:
    RunLock(DatabaseConnection &db, Progress &progress,
            int waitSeconds = DatabaseConnection::writeWaitSeconds());
    ~RunLock();
    RunLock(const RunLock &) = delete;
    RunLock &operator=(const RunLock &) = delete;

    // Why the lock was not taken; ok when it is held (or not needed).
    const DbError &error() const { return m_error; }

private:
    DatabaseConnection &m_db;
    bool m_held = false;
    DbError m_error;
};
