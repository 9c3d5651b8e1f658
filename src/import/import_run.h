#pragma once

#include "import/article_list_rows.h"
#include "import/import_options.h"
#include "import/workbook_reader_process.h"

#include <QList>
#include <QString>

struct CalcConfig;
struct ImportDefinition;
struct DataPaths;
class DatabaseConnection;
class DialogTexts;
class MessagePort;
class Progress;

// What one import run did, row by row where a row was not written.
struct ImportRunResult
{
    struct SkippedRow
    {
        int line = 0; // line of the text file or row of the sheet
        QString key;
        QString reason;
    };

    bool formatKnown = false; // "FixedWidth" or "EXCEL"
    QString format;
    QString sourcePath; // legacy path of the article list
    bool sourceRead = false;
    ListProblem sourceProblem = ListProblem::None; // why a fixed-width list was not read
    // Fields of a fixed-width list whose column borders are missing, zero or
    // reversed (ascending): nothing is read from them and nothing written
    // from them, so the records keep those values.
    QList<int> fieldsWithoutBorders;
    QString databasePath;
    // Why the database could not be used or failed during the run, empty when
    // it did not fail. The run ends there: the rows it lost are among skipped
    // with that reason and counted in lostRows. Rows refused for their values
    // are skipped too but are no failure of the run.
    QString databaseError;
    int lostRows = 0;
    int rowsRead = 0;
    int rowsDone = 0;       // rows handled before the run ended
    bool cancelled = false; // stopped by the user after rowsDone rows
    int updated = 0;
    int added = 0;
    QList<SkippedRow> skipped;
    QString reportPath;  // native path of the report written
    QString reportError; // why the report could not be written

    bool databaseFailed() const { return !databaseError.isEmpty(); }
};

namespace ImportRun {

// Reads the article list the definition names (the test run): the fixed-width
// file or the workbook, short or long. Writes nothing but the workbook log.
ArticleListRows readSource(const DataPaths &paths, const ImportDefinition &definition,
                           bool extraFields, MessagePort &port);

// The import run: reads the list and writes every row into the master
// database of the active folder, then writes the import report beside the
// list. Rows refused for their values are skipped silently; the result and
// the report list them. A database failure ends the run and is a failure of
// it: databaseError, and the report, say so. A list that cannot be read
// leaves the database untouched.
// The workbook is read by the reader program the launch names.
ImportRunResult run(const DataPaths &paths, const CalcConfig &config, const ImportOptions &options,
                    MessagePort &port, Progress &progress, const WorkbookReaderLaunch &launch = {});
// The same for a workbook list read already (what the window previews), so
// that the workbook is not read twice.
ImportRunResult runWorkbookRows(const DataPaths &paths, const CalcConfig &config,
                                const ImportOptions &options, ArticleListRows list,
                                Progress &progress);

// Writes rows already read into an open database: one transaction for the
// run, committed in batches, a savepoint per row. Counts into result.
// A statement or commit the database fails (not the row's values) ends the
// run; the rows written before it stay when their commit succeeds.
// Progress about every hundredth of the rows; a cancel commits the rows
// written so far and ends the run, the rows after them are not touched.
void importRows(DatabaseConnection &db, const QList<ImportRecord> &rows,
                const ImportDefinition &definition, const ImportOptions &options,
                QChar decimalSeparator, ImportRunResult &result, Progress &progress);

// The text of the import report.
QStringList reportLines(const ImportRunResult &result, const DialogTexts *texts = nullptr);

// What the window says about a fixed-width list that was not read; empty
// when there is no problem.
QString listProblemText(ListProblem problem, const QString &legacyPath, const DialogTexts &texts);

// What the window says after a cancelled run (how far it came); empty for a
// run that was not cancelled.
QString cancelledText(const ImportRunResult &result, const DialogTexts &texts);

} // namespace ImportRun
