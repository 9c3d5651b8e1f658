#pragma once

#include "masterdata/database_schema.h"
#include "masterdata/db_error.h"

#include <QString>
#include <QStringList>

struct DataPaths;

// Creates the databases of a data folder from the schema.
namespace DatabaseSetup {

// The column definition of a field in CREATE TABLE.
QString columnDefinition(const Field &field);
QString createTableSql(const TableSchema &table);
QString createKeyIndexSql(const TableSchema &table);

// Creates the database file when missing and every table of that database
// that is missing, each with an index on its key field. Existing tables and
// records are never touched. created lists the tables made.
DbError createDatabase(const QString &legacyPath, DatabaseKind kind,
                       QStringList *created = nullptr);

// The three databases of the active data folder.
DbError createFolderDatabases(const DataPaths &paths, QStringList *created = nullptr);

} // namespace DatabaseSetup
