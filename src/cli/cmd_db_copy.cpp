/*
 * Copies the three databases of a data folder to a PostgreSQL server or back from it. The command
 * checks the direction, turns the connection string into a server with a settled schema, and
 * builds a source and target pair for each database before a single copy call gets all of them.
 * Its result is printed as JSON with row counts and checksums for each table, and a failure also
 * becomes a one-line message. When the connection names no schema, the folder supplies one.
 */
#include "cli/cli_command.h"
#include "cli/cli_folder.h"
#include "masterdata/database_connection.h"
#include "masterdata/database_copy.h"
#include "store/legacy_path.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

// The usage text and the error messages spell both option names out again, so a renaming has to
// reach those places too.
const QString toServer = u"--to-postgres"_s;
const QString fromServer = u"--from-postgres"_s;

// The schema of the copy when the connection names none: the one the
// folder's connection file names, else the folder's own name.
QString defaultSchema(const DataPaths &paths, QString &error)
{
    // No value comes back both when the folder has no connection file and when the file cannot be
    // used; only the error text tells them apart. It must therefore be empty on entry, or the
    // fallback to the folder name is skipped.
    if (const auto named = DatabaseServer::ofFolder(paths.FirmFolder, error))
        return named->schema;
    if (!error.isEmpty())
        return {}; // a connection file that cannot be used: its schema is not guessed
    QString folder = paths.FirmFolder;
    // Trailing separators go first, otherwise the part after the last one would be empty.
    while (folder.endsWith(u'\\') || folder.endsWith(u'/'))
        folder.chop(1);
    // For "X:\Data\Firm1\" the chopped text has its last separator at index 7, so the name is
    // "firm1". Without a separator both searches give -1 and the whole text is taken.
    const qsizetype cut = std::max(folder.lastIndexOf(u'\\'), folder.lastIndexOf(u'/'));
    const QString name = folder.mid(cut + 1).toLower();
    // Reached with an empty name when the folder path is empty or holds nothing but separators.
    if (name.isEmpty())
        error = u"the connection names no schema (schema=…)"_s;
    return name;
}

// The server of the connection string, with the schema the copy uses.
std::optional<DatabaseServer> serverOf(const QString &connection, const DataPaths &paths,
                                       QString &error)
{
    auto server = DatabaseServer::fromConnectionString(connection, error);
    if (!server)
        return std::nullopt;
    // A schema named in the connection itself is kept as it is; the fallback and its check apply
    // only to an empty one.
    if (server->schema.isEmpty()) {
        server->schema = defaultSchema(paths, error);
        if (!error.isEmpty())
            return std::nullopt;
        // The name checked as a connection file checks it.
        QString invalid;
        // Only the verdict of parse() is used, its server is dropped. The reason goes into a
        // separate text because it becomes part of the longer message in error.
        if (!DatabaseServer::parse(server->toText(), invalid)) {
            error = u"the connection names no schema and %1 cannot be one (%2); name one with "
                    u"schema=…"_s.arg(server->schema, invalid);
            return std::nullopt;
        }
    }
    return server;
}

// Source and target figures stand side by side so that a difference can be traced to its table.
// The keys "missingInSource" and "leftOut" appear only when they apply, so their absence means
// there is nothing to tell.
QJsonObject databaseJson(const DatabaseCopy::DatabaseResult &d)
{
    QJsonArray tables;
    for (const DatabaseCopy::TableResult &t : d.tables) {
        QJsonObject row{{u"table"_s, t.table},
                        {u"sourceRows"_s, t.sourceRows},
                        {u"targetRows"_s, t.targetRows},
                        {u"sourceChecksum"_s, QString::fromLatin1(t.sourceChecksum)},
                        {u"targetChecksum"_s, QString::fromLatin1(t.targetChecksum)},
                        {u"same"_s, t.same()}};
        if (!t.inSource)
            row.insert(u"missingInSource"_s, true);
        tables.append(row);
    }
    QJsonObject out{{u"database"_s, DatabaseConnection::kindName(d.kind)},
                    {u"source"_s, d.source},
                    {u"target"_s, d.target},
                    {u"tables"_s, tables}};
    if (!d.leftOut.isEmpty())
        out.insert(u"leftOut"_s, QJsonArray::fromStringList(d.leftOut));
    return out;
}

int dbCopy(CliContext &context)
{
    DataPaths paths;
    if (const QString problem = cliFolderPaths(context, paths); !problem.isEmpty())
        return context.fail(problem);
    const bool to = context.args.has(toServer);
    const bool from = context.args.has(fromServer);
    // Equal flags mean that both directions or neither were given. After this test exactly one is
    // set, so the code below asks only for "to".
    if (to == from)
        return context.fail(u"name the direction: --to-postgres CONNECTION or --from-postgres "
                            u"CONNECTION"_s);
    const QString option = to ? toServer : fromServer;
    const QString connection = context.args.value(option);
    // In "--to-postgres --force" the word after the option is another option, not a connection;
    // the prefix test refuses it here instead of letting it be parsed.
    if (connection.isEmpty() || connection.startsWith(u"--"_s))
        return context.fail(option + u" needs a connection string such as \"host=127.0.0.1 "
                                     u"port=5432 dbname=firm user=ft\""_s);
    QString error;
    const auto server = serverOf(connection, paths, error);
    if (!server)
        // The text itself is not repeated: it may hold a password.
        return context.fail(u"the connection string is refused: "_s + error);

    QList<DatabaseCopy::Pair> pairs;
    for (DatabaseKind kind :
         {DatabaseKind::Master, DatabaseKind::Project, DatabaseKind::Document}) {
        const QString path = DatabaseConnection::databasePath(paths, kind);
        // All pairs are complete before the copy starts, so a database without a path ends the
        // command while nothing has been copied.
        if (path.isEmpty())
            return context.fail(u"no path set for the "_s + DatabaseConnection::kindName(kind));
        const DatabasePlace file = DatabasePlace::file(kind, path);
        const DatabasePlace onServer = DatabasePlace::onServer(kind, *server);
        // The source comes first in a pair and the target second; swapping them would reverse the
        // direction of the copy.
        pairs.append(to ? DatabaseCopy::Pair{file, onServer} : DatabaseCopy::Pair{onServer, file});
    }
    const DatabaseCopy::Result result =
        DatabaseCopy::copy(pairs, {.force = context.args.has(u"--force"_s),
                                   .schemaOnly = context.args.has(u"--schema-only"_s)});

    bool anyTable = false;
    QJsonArray databases;
    for (const DatabaseCopy::DatabaseResult &d : result.databases) {
        anyTable = anyTable || !d.tables.isEmpty();
        databases.append(databaseJson(d));
    }
    // A failed copy still prints its JSON when at least one table was reported, with "copied"
    // false and the error text. A failure without any table result leaves only the message.
    if (result.ok() || anyTable) {
        QJsonObject out{{u"direction"_s, to ? u"to-postgres"_s : u"from-postgres"_s},
                        {u"schema"_s, server->schema},
                        {u"copied"_s, result.ok()},
                        {u"databases"_s, databases}};
        if (!result.error.ok())
            out.insert(u"error"_s, result.error.message);
        context.printJson(QJsonDocument(out));
    }
    // The server's messages come in several lines.
    const QString message = QString(result.error.message).replace(u'\n', u"; "_s);
    // Both refusals come before the general failure so that their messages can name the option
    // that lets the copy go ahead.
    if (result.refusal == DatabaseCopy::Refusal::BeyondSchema)
        return context.fail(message +
                            u"; --schema-only copies without them, nothing was written"_s);
    if (result.refusal == DatabaseCopy::Refusal::TargetHoldsRecords)
        return context.fail(message +
                            u"; --force replaces the target's tables, nothing was written"_s);
    // The note that the target is unchanged is added only when no part of the copy was kept.
    if (!result.ok())
        return context.fail(message +
                            (result.partlyKept ? QString() : u"; the target was left as it was"_s));
    return 0;
}

const CliRegistration reg{
    {{u"db"_s, u"copy"_s},
     u"--folder N --to-postgres CONNECTION | --from-postgres CONNECTION [--force] "
     u"[--schema-only]"_s,
     u"copy the three databases of data folder N between its SQLite files and the schemas of a "
     u"PostgreSQL server (CONNECTION: a libpq connection string, schema=… names the schema, "
     u"by default the folder's); per table the rows and a checksum of source and target. "
     u"--force replaces a target that holds records, --schema-only leaves out tables and "
     u"fields beyond the program's"_s,
     &dbCopy}};

} // namespace
