#pragma once

#include "masterdata/database_schema.h"
#include "masterdata/database_server.h"
#include "masterdata/db_error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Where one database of a data folder lies: a SQLite file, or a schema on a
// PostgreSQL server.
struct DatabasePlace
{
    DatabaseKind kind = DatabaseKind::Master;
    QString legacyPath;                   // the SQLite file when no server is named
    std::optional<DatabaseServer> server; // the server, whose schema holds the database

    static DatabasePlace file(DatabaseKind kind, const QString &legacyPath);
    static DatabasePlace onServer(DatabaseKind kind, const DatabaseServer &server);
    // The file as it lies on disk, or the server and schema.
    QString displayName() const;
};

// Copies databases between SQLite files and a PostgreSQL server, in either
// direction: every table of the schema with all its rows, its record numbers
// (row ids) and the key index the schema declares.
//
// - Tables and fields of the source beyond the schema are not copied; the
//   copy refuses to run while there are any, unless told to leave them out.
// - A target whose tables hold a record is replaced only when told so;
//   tables of the target beyond the schema are kept as they are.
// - Every database is written in one transaction, on a file into a new file
//   beside it that replaces it only at the end. Each table's rows are
//   compared with the source's by count and checksum (TableChecksum) before
//   anything is kept: a failure or a difference leaves every target as it was.
namespace DatabaseCopy {

struct Options
{
    bool force = false;      // replace targets whose tables hold records
    bool schemaOnly = false; // copy without the source's tables and fields beyond the schema
    // A stop made to happen, for tests: the copy ends as if the program were
    // killed after this many of the new files were put in place (-1: never).
    int stopAfterRenames = -1;
    // Likewise after this many commits on the server (-1: never).
    int stopAfterCommits = -1;
};

struct TableResult
{
    QString table;
    bool inSource = true; // false: the source lacks the table, the target gets it empty
    qint64 sourceRows = 0;
    qint64 targetRows = 0;
    QByteArray sourceChecksum; // hex SHA-256 of the rows
    QByteArray targetChecksum;

    bool same() const { return sourceRows == targetRows && sourceChecksum == targetChecksum; }
};

struct DatabaseResult
{
    DatabaseKind kind = DatabaseKind::Master;
    QString source;
    QString target;
    QList<TableResult> tables;
    // Tables ("Table") and fields ("Table.Field") of the source beyond the
    // schema, which are not copied.
    QStringList leftOut;
};

// Why a copy did not start although it could have.
enum class Refusal {
    None,
    BeyondSchema,       // the source holds tables or fields beyond the schema
    TargetHoldsRecords, // a target table holds a record
};

struct Result
{
    QList<DatabaseResult> databases;
    DbError error; // why nothing was kept
    Refusal refusal = Refusal::None;
    bool kept = false; // the targets hold the copy
    // Some targets were kept when putting a later one in place failed (a
    // lost connection, a file that could not be renamed); error names them.
    bool partlyKept = false;
    // Files a copy that was stopped while putting its new files in place had
    // left to do, put in place by this run before anything else.
    QStringList completed;

    bool ok() const { return kept && error.ok(); }
};

struct Pair
{
    DatabasePlace source;
    DatabasePlace target;
};

// Copies each source into its target; the targets are kept together, only
// when every one was written and checked.
Result copy(const QList<Pair> &databases, const Options &options);

} // namespace DatabaseCopy
