/*
 * Goes through the master, project and document database of one data folder, converts those that
 * still need it and prints one JSON entry for each. A file's kind decides its path: missing files
 * and databases already in the program's own format are only listed, the rest go to the converter.
 * A failed conversion does not stop the loop but turns the exit status to 1. Value problems and
 * failures also go to the error stream as plain lines.
 */
#include "cli/cli_command.h"
#include "cli/cli_folder.h"
#include "masterdata/database_connection.h"
#include "masterdata/jet/jet_conversion.h"
#include "store/legacy_path.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

// The caller merges these keys into an entry that already holds "database", "path" and "status",
// so a new key here must not reuse one of those names: the merge would overwrite it.
QJsonObject reportJson(const JetConversion::Report &report)
{
    QJsonArray tables;
    for (const JetConversion::TableReport &t : report.tables)
        tables.append(QJsonObject{{u"jetName"_s, t.jetName},
                                  {u"name"_s, t.name},
                                  {u"ourTable"_s, t.ourTable},
                                  {u"rows"_s, t.rows},
                                  {u"columns"_s, t.columns}});
    QJsonArray problems;
    for (const JetConversion::ValueProblem &p : report.problems)
        problems.append(QJsonObject{{u"table"_s, p.table},
                                    {u"row"_s, p.row},
                                    {u"column"_s, p.column},
                                    {u"value"_s, p.value},
                                    {u"problem"_s, p.problem}});
    return {{u"original"_s, report.original}, {u"jetVersion"_s, report.jetVersion},
            {u"codePage"_s, report.codePage}, {u"tables"_s, tables},
            {u"rows"_s, report.rows()},       {u"problemCount"_s, report.problemCount},
            {u"problems"_s, problems}};
}

// Converts every database of the folder that holds a Jet file; the others
// are listed as they are.
int dbConvertJet(CliContext &context)
{
    DataPaths state;
    if (const QString problem = cliFolderPaths(context, state); !problem.isEmpty())
        return context.fail(problem);
    QJsonArray databases;
    bool allDone = true;
    for (DatabaseKind kind :
         {DatabaseKind::Master, DatabaseKind::Project, DatabaseKind::Document}) {
        const QString legacy = DatabaseConnection::databasePath(state, kind);
        // Classification and output use the resolved path, while convert() below gets the path as
        // databasePath returned it.
        const QString native = LegacyPath::resolve(legacy);
        QJsonObject entry{{u"database"_s, DatabaseConnection::kindName(kind)}, {u"path"_s, native}};
        const JetConversion::FileKind found = JetConversion::classify(native);
        // Neither case counts as a failure: allDone stays true, so a folder with nothing to
        // convert ends with 0 and a second run is harmless to the exit status.
        if (found == JetConversion::FileKind::Missing ||
            found == JetConversion::FileKind::OurDatabase) {
            entry.insert(u"status"_s,
                         found == JetConversion::FileKind::Missing ? u"missing"_s : u"ours"_s);
            databases.append(entry);
            continue;
        }
        // Every kind other than the two above arrives here, so a file that cannot be converted has
        // to show up as a failed result with its message.
        const JetConversion::Result result = JetConversion::convert(legacy, kind);
        if (result.ok()) {
            entry.insert(u"status"_s, u"converted"_s);
            const QJsonObject report = reportJson(result.report);
            // The report's fields are copied in one by one so that they stand beside "status" in
            // the same object, not in a nested one.
            for (auto it = report.constBegin(); it != report.constEnd(); ++it)
                entry.insert(it.key(), it.value());
            // Problems with single values leave the status at "converted" and the exit status at
            // 0. The column part is dropped when the problem names no column, giving "table T, row
            // 5: ..." instead of "table T, row 5, column C: ...".
            for (const JetConversion::ValueProblem &p : result.report.problems)
                context.err << "ftconfig-cli: " << native << ": table " << p.table << ", row "
                            << p.row << (p.column.isEmpty() ? QString() : u", "_s + p.column)
                            << ": " << p.problem << Qt::endl;
        } else {
            // The loop goes on after a failure: if only the project database fails, the document
            // database is still tried, all three entries are printed and the command returns 1.
            allDone = false;
            entry.insert(u"status"_s, u"failed"_s);
            entry.insert(u"message"_s, result.message);
            // The replacement works on a copy, so the error stream gets "a; b" on one line while
            // the JSON message keeps its line breaks.
            context.err << "ftconfig-cli: " << QString(result.message).replace(u'\n', u"; "_s)
                        << Qt::endl;
        }
        databases.append(entry);
    }
    context.printJson(QJsonDocument(QJsonObject{{u"databases"_s, databases}}));
    return allDone ? 0 : 1;
}

const CliRegistration reg{
    {{u"db"_s, u"convert-jet"_s},
     u"--folder N"_s,
     u"convert the Jet (Access) databases of data folder N into this program's databases; the "
     u"Jet files are kept as <name>.jet-original"_s,
     &dbConvertJet}};

} // namespace
