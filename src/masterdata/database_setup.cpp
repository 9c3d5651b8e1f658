#include "masterdata/database_setup.h"

#include "masterdata/database_connection.h"
#include "store/data_paths.h"
#include "store/legacy_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace DatabaseSetup {

QString columnDefinition(const Field &field)
{
    const QString name = quotedIdentifier(field.name);
    switch (field.type) {
    case FieldType::Text:
        return name + u" VARCHAR(%1)"_s.arg(field.size);
    case FieldType::Memo:
        return name + u" TEXT"_s;
    case FieldType::Single:
        return name + u" REAL"_s;
    case FieldType::Integer:
        return name + u" INTEGER"_s;
    case FieldType::YesNo:
        return name + u" SMALLINT NOT NULL DEFAULT 0"_s;
    case FieldType::Date:
        return name + u" DATE"_s;
    case FieldType::Counter:
        // The engine's own record number: unique, assigned on insert, in storage order.
        return name + u" INTEGER PRIMARY KEY AUTOINCREMENT"_s;
    }
    return name;
}

QString createTableSql(const TableSchema &table)
{
    QStringList columns;
    for (const Field &f : table.fields)
        columns.append(columnDefinition(f));
    return u"CREATE TABLE "_s + quotedIdentifier(table.name) + u" ("_s + columns.join(u", "_s) +
           u")"_s;
}

QString createKeyIndexSql(const TableSchema &table)
{
    return u"CREATE INDEX "_s + quotedIdentifier(u"ix_"_s + table.name + u"_"_s + table.keyField) +
           u" ON "_s + quotedIdentifier(table.name) + u" ("_s + quotedIdentifier(table.keyField) +
           u")"_s;
}

namespace {

// The tables of the database, made in one transaction on a connection that
// is closed again when this returns.
DbError createTables(const QString &legacyPath, DatabaseKind kind, QStringList *created)
{
    std::unique_ptr<DatabaseConnection> db = DatabaseConnection::create(legacyPath);
    if (!db->isOpen())
        return db->error();
    if (DbError e = db->begin(); !e.ok())
        return e;
    QStringList made;
    for (const TableSchema *t : DatabaseSchema::tablesOf(kind)) {
        QSqlRecord existing;
        if (db->tableRecord(t->name, existing).ok())
            continue;
        if (DbError e = db->exec(createTableSql(*t)); !e.ok())
            return e; // the connection rolls back
        if (DbError e = db->exec(createKeyIndexSql(*t)); !e.ok())
            return e;
        made.append(t->name);
    }
    // Writes the file header also when the database holds no table.
    if (DbError e = db->exec(u"PRAGMA user_version = 1"_s); !e.ok())
        return e;
    if (DbError e = db->commit(); !e.ok())
        return e;
    if (created)
        *created += made;
    return {};
}

} // namespace

DbError createDatabase(const QString &legacyPath, DatabaseKind kind, QStringList *created)
{
    if (legacyPath.isEmpty())
        return DbError::make(DbError::Code::MissingDatabase,
                             u"no path set for the %1"_s.arg(DatabaseConnection::kindName(kind)));
    const QString native = LegacyPath::resolve(legacyPath);
    if (!QFileInfo(native).absoluteDir().exists())
        return DbError::make(DbError::Code::MissingDatabase,
                             u"folder of the database not found: %1"_s.arg(native));

    const QString journal = native + u"-journal"_s;
    const bool existed = QFileInfo::exists(native);
    const bool journalExisted = QFileInfo::exists(journal);
    const DbError e = createTables(legacyPath, kind, created);
    // A database file made here and not finished (a full disk) would pass for
    // an empty database later: remove it, and its journal, but nothing that
    // was there before.
    if (!e.ok() && !existed) {
        QFile::remove(native);
        if (!journalExisted)
            QFile::remove(journal);
    }
    return e;
}

DbError createFolderDatabases(const DataPaths &paths, QStringList *created)
{
    for (DatabaseKind kind : {DatabaseKind::Master, DatabaseKind::Project, DatabaseKind::Document})
        if (DbError e =
                createDatabase(DatabaseConnection::databasePath(paths, kind), kind, created);
            !e.ok())
            return e;
    return {};
}

} // namespace DatabaseSetup
