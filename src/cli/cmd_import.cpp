// import: the article import of one data folder, or its test run (--test).
#include "calcconfig/calc_config.h"
#include "calcconfig/read_calc_config.h"
#include "cli/cli_command.h"
#include "cli/cli_folder.h"
#include "cli/console_message_port.h"
#include "import/import_run.h"
#include "store/data_paths.h"
#include "store/dialog_texts.h"
#include "store/legacy_path.h"
#include "store/progress.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

// Fields are counted from 1, so slot 0 of record.field is passed over. With count 3 the result
// holds field[1], field[2] and field[3], and each JSON index is one lower than its field number.
QJsonArray fieldsOf(const ImportRecord &record, int count)
{
    QJsonArray fields;
    for (int i = 1; i <= count; ++i)
        fields.append(record.field[std::size_t(i)]);
    return fields;
}

// An empty list gives an empty array, so the key in the result stays present.
QJsonArray fieldNumbers(const QList<int> &fields)
{
    QJsonArray numbers;
    for (const int field : fields)
        numbers.append(field);
    return numbers;
}

// Reads the source through ImportRun::readSource and prints it without reaching ImportRun::run.
// The format in definition must already be checked by the caller.
int testRun(CliContext &context, const DataPaths &paths, const ImportDefinition &definition,
            bool extraFields, MessagePort &port)
{
    // The read flag separates an unreadable list from one without records: the latter prints an
    // empty "rows" array and returns 0.
    const ArticleListRows list = ImportRun::readSource(paths, definition, extraFields, port);
    if (!list.read)
        return context.fail(u"article list not read: "_s + LegacyPath::resolve(list.path));
    // The column count follows the same flag that was given to readSource, so the output has the
    // width the records were read with.
    const int columns = extraFields ? ImportRecord::FieldCount : ImportRecord::BaseFieldCount;
    QJsonArray rows;
    for (const ImportRecord &record : list.records)
        rows.append(
            QJsonObject{{u"line"_s, record.lineNumber}, {u"fields"_s, fieldsOf(record, columns)}});
    QJsonObject json{{u"format"_s, definition.DatenFormat},
                     {u"source"_s, LegacyPath::resolve(list.path)},
                     {u"rows"_s, rows}};
    // A reader of the JSON must expect "header" to be absent in a run without the extra fields.
    if (extraFields)
        json.insert(u"header"_s, QJsonArray::fromStringList(list.header));
    context.printJson(QJsonDocument(json));
    return 0;
}

// Settles paths, configuration, format and options in that order, then branches into the test run
// or the real import. Both branches get the same checked definition.
int importArticles(CliContext &context)
{
    DataPaths paths;
    if (const QString problem = cliFolderPaths(context, paths); !problem.isEmpty())
        return context.fail(problem);
    // Has to be set before paths is handed to ReadCalcConfig and the import below.
    paths.StartDirectory = QDir::currentPath();

    // Questions cannot be put to anyone here, so each is answered No and shown with that answer on
    // the error stream.
    ConsoleMessagePort port(context.err, MessagePort::Answer::No);
    CalcConfig calc;
    ReadCalcConfig(calc, paths, cliConfigReaderTexts(u"import"_s), port);
    // A reference into calc, not a copy: the default format set below must reach ImportRun::run,
    // which receives calc.
    ImportDefinition &definition = calc.import;
    // The import window takes an empty format as the workbook.
    if (definition.DatenFormat.isEmpty())
        definition.DatenFormat = u"EXCEL"_s;
    // The comparison is case-sensitive, so "excel" is refused. The check stands before the source
    // or the database is touched.
    if (definition.DatenFormat != u"EXCEL"_s && definition.DatenFormat != u"FixedWidth"_s)
        return context.fail(
            u"unknown import format \"%1\" (EXCEL or FixedWidth)"_s.arg(definition.DatenFormat));

    ImportOptions options;
    options.removeSortCharacter = context.args.has(u"--remove-sort-character"_s);
    // The flag records that the option was given; the value alone could not tell, because it falls
    // back to the default of ImportOptions.
    options.costBasisOverride = context.args.all().contains(u"--cost-basis"_s);
    options.costBasis = context.args.value(u"--cost-basis"_s, options.costBasis);
    // The long workbook belongs to the workbook format only.
    options.extraFields =
        context.args.has(u"--extra-fields"_s) && definition.DatenFormat == u"EXCEL"_s;

    // Comes after the options because the test run needs extraFields already limited to the
    // workbook format.
    if (context.args.has(u"--test"_s))
        return testRun(context, paths, definition, options.extraFields, port);

    // The result is printed before it is judged, so the counts and skipped rows are shown for a
    // failed import too.
    const ImportRunResult result = ImportRun::run(paths, calc, options, port, Progress::none());
    QJsonArray skipped;
    for (const ImportRunResult::SkippedRow &s : result.skipped)
        skipped.append(
            QJsonObject{{u"line"_s, s.line}, {u"key"_s, s.key}, {u"reason"_s, s.reason}});
    context.printJson(QJsonDocument(QJsonObject{
        {u"format"_s, result.format},
        {u"source"_s, LegacyPath::resolve(result.sourcePath)},
        {u"sourceRead"_s, result.sourceRead},
        {u"fieldsWithoutBorders"_s, fieldNumbers(result.fieldsWithoutBorders)},
        {u"database"_s, LegacyPath::resolve(result.databasePath)},
        {u"rowsRead"_s, result.rowsRead},
        {u"updated"_s, result.updated},
        {u"added"_s, result.added},
        {u"skipped"_s, skipped},
        {u"databaseError"_s, result.databaseError},
        {u"lostRows"_s, result.lostRows},
        {u"report"_s, result.reportPath},
    }));
    // Checked first, since an unread source is the cause to name ahead of database or report
    // trouble.
    if (!result.sourceRead)
        return context.fail(u"article list not read: "_s + LegacyPath::resolve(result.sourcePath));
    // Kept as text instead of failing at once, so that a database failure can be reported together
    // with it.
    const QString reportProblem = result.reportError.isEmpty()
                                      ? QString()
                                      : u"import report not written: "_s + result.reportError;
    // With 3 lost rows, database error X and report error Y the message reads "import failed, 3
    // rows not imported: X; import report not written: Y".
    if (result.databaseFailed())
        return context.fail(u"import failed, %1 rows not imported: %2"_s.arg(result.lostRows)
                                .arg(result.databaseError) +
                            (reportProblem.isEmpty() ? QString() : u"; "_s + reportProblem));
    if (!reportProblem.isEmpty())
        return context.fail(reportProblem);
    return 0;
}

// No code calls importArticles by name: main finds it through this entry in
// CliRegistration::commands().
const CliRegistration reg{
    {{u"import"_s},
     u"--folder N [--test] [--extra-fields] [--remove-sort-character] [--cost-basis VALUE]"_s,
     u"import the article list of data folder N into its master database (file 05 defines "
     u"format, prefixes and column borders); --test only reads the list and prints its rows"_s,
     &importArticles}};

} // namespace
