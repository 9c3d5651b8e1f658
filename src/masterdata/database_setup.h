#pragma once

#include "masterdata/database_connection.h"
#include "masterdata/database_schema.h"
#include "masterdata/db_error.h"

#include <QString>
#include <QStringList>

struct DataPaths;

// Creates the databases of a data folder from the schema.
namespace DatabaseSetup {

using Backend = DatabaseConnection::Backend;

// The column definition of a field in CREATE TABLE, in the backend's dialect:
//
//   field      SQLite                          PostgreSQL
//   Text       VARCHAR(size)                   varchar(size)
//   Memo       TEXT                            text
//   Single     REAL (a double)                 double precision
//   Integer    INTEGER                         integer
//   YesNo      SMALLINT NOT NULL DEFAULT 0     smallint NOT NULL DEFAULT 0
//   Date       DATE (ISO text)                 varchar(19) (the same ISO text)
//   Counter    INTEGER PRIMARY KEY AUTOINCREMENT   bigint, always the row id
//
// A single-precision number is stored as the double it converts to exactly,
// as SQLite stores it, so that it reads back bit for bit (the server's real
// would print it rounded to the text the driver reads). A date keeps its
// text form ("yyyy-MM-dd", with " hh:mm:ss" when it has a time), which a
// date type would cut and a timestamp lengthen; the text sorts as the date.
// On the server every table starts with the hidden row id column that
// stands in for SQLite's rowid.
QString columnDefinition(const Field &field, Backend backend = Backend::Sqlite);
QString createTableSql(const TableSchema &table, Backend backend = Backend::Sqlite);
QString createKeyIndexSql(const TableSchema &table);

// Creates the database file when missing (on a server, its schema) and every
// table of that database that is missing, each with an index on its key
// field. Existing tables and records are never touched. created lists the
// tables made.
DbError createDatabase(const QString &legacyPath, DatabaseKind kind,
                       QStringList *created = nullptr);
// The same in the SQLite file at the path, whatever its folder names (a
// file being made beside the folder's databases).
DbError createDatabaseFile(const QString &legacyPath, DatabaseKind kind,
                           QStringList *created = nullptr);
DbError createDatabase(const DatabaseServer &server, DatabaseKind kind,
                       QStringList *created = nullptr);

// The three databases of the active data folder.
DbError createFolderDatabases(const DataPaths &paths, QStringList *created = nullptr);

} // namespace DatabaseSetup
