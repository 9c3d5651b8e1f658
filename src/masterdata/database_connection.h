#pragma once

#include "masterdata/database_schema.h"
#include "masterdata/db_error.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>

#include <memory>

struct DataPaths;

// One connection to one firm database. Every operation opens its own
// connection under a unique name and removes it when the object goes, so
// operations never share state. Queries handed out by prepared() belong to the
// connection and are destroyed with it.
class DatabaseConnection
{
public:
    enum class Access { ReadOnly, ReadWrite };

    // The legacy path of a database of the active data folder.
    static QString databasePath(const DataPaths &paths, DatabaseKind kind);
    static QString kindName(DatabaseKind kind);

    // Opens an existing database (of the active data folder, or by its legacy
    // path); error() tells why when it could not.
    DatabaseConnection(const DataPaths &paths, DatabaseKind kind, Access access);
    DatabaseConnection(const QString &legacyPath, Access access);
    ~DatabaseConnection();

    DatabaseConnection(const DatabaseConnection &) = delete;
    DatabaseConnection &operator=(const DatabaseConnection &) = delete;

    // Creates the database file when it does not exist (the folder must exist).
    static std::unique_ptr<DatabaseConnection> create(const QString &legacyPath);

    bool isOpen() const { return m_error.ok(); }
    const DbError &error() const { return m_error; }
    QString nativePath() const { return m_nativePath; }
    QSqlDatabase &database() { return m_db; }

    // The fields the table has in the database; MissingTable when it has none.
    DbError tableRecord(const QString &table, QSqlRecord &record);
    DbError requireTable(const QString &table);
    DbError requireField(const QString &table, const QString &field);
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
    DbError commit();
    DbError rollback();
    DbError savepoint(const QString &name);
    DbError releaseSavepoint(const QString &name);
    DbError rollbackToSavepoint(const QString &name);
    bool inTransaction() const { return m_inTransaction; }

    // The hidden column that orders records in storage order and names one
    // record for updates.
    static QString rowIdColumn();

    // Turns an engine error into a clear one; context says what was tried.
    DbError errorFrom(const QSqlError &sqlError, const QString &context) const;

private:
    DatabaseConnection() = default;
    void open(const QString &nativePath, Access access, bool mayCreate);

    QString m_name;
    QString m_nativePath;
    QSqlDatabase m_db;
    DbError m_error;
    bool m_inTransaction = false;
    QHash<QString, QSqlRecord> m_records;       // by lower-case table name
    QHash<QString, QSet<QString>> m_fieldNames; // lower-case, by the same key
    // Tables and fields already found, spelled as asked: a repeated check
    // costs two look-ups and no lower-casing.
    QHash<QString, QSet<QString>> m_found;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_statements; // by SQL text
};
