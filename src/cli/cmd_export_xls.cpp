// export-xls: a master table of a data folder as an Excel 97 workbook;
// export: the same as an Office Open XML workbook, or in the format the
// extension of --out names.
#include "cli/cli_command.h"
#include "cli/cli_master_data.h"
#include "masterdata/master_table_model.h"
#include "masterdata/spreadsheet/grid_spreadsheet_export.h"
#include "masterdata/spreadsheet/workbook_export.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

using Format = GridSpreadsheetExport::Format;

// Does the work of both commands: finds the table by its slot, opens the folder, loads the model,
// writes the workbook, then the log, and prints the JSON last. Each step needs what the one before
// it set up, and a failure ends the run with a message and no JSON.
int exportTable(CliContext &context, Format format)
{
    // A missing or non-numeric --slot leaves ok false and skips the lookup, so it ends in the same
    // message as a number that belongs to no table.
    bool ok = false;
    const int slot = context.args.value(u"--slot"_s).toInt(&ok);
    const TableSchema *table = ok ? DatabaseSchema::tableBySlot(slot) : nullptr;
    if (!table)
        return context.fail(u"--slot must be one of 1 … 10, 12 … 15"_s);
    CliMasterData data;
    if (const QString problem = data.openFolder(context); !problem.isEmpty())
        return context.fail(problem);

    MasterTableModel model;
    // The headings come from the labels in the folder's own configuration, so openFolder has to
    // run before this.
    const QStringList labels = MasterTableModel::labelsFor(data.config.calc, table->labelTable);
    if (const DbError e = model.open(data.paths, slot, labels, data.decimalSeparator); !e.ok())
        return context.fail(e.message);

    const QString name = u"Stammdaten_"_s + table->name;
    GridSpreadsheetExport::Target target =
        GridSpreadsheetExport::target(data.paths.FirmFolder, name, format);
    const QString out = context.args.value(u"--out"_s);
    // A file named with --out gets no log, and its folder is not created; only the default export
    // folder is made when absent.
    if (!out.isEmpty()) {
        target.file = QFileInfo(out).absoluteFilePath();
        target.log.clear();
    } else if (!QDir().mkpath(target.folder)) {
        return context.fail(u"cannot create the folder "_s + target.folder);
    }
    // A path named with --out may be a link to a regular file (its file is
    // replaced); the export folder's files are never written through a link.
    target.file = QDir::toNativeSeparators(target.file);
    const WorkbookExport::Result r = GridSpreadsheetExport::write(
        model, target, out.isEmpty() ? WriteTarget::Links::Refuse : WriteTarget::Links::Follow);
    QString logError;
    // Written before the result is judged, so a failed export reaches the log too. A log that
    // cannot be written is only a warning and does not change the exit status.
    if (!target.log.isEmpty())
        logError = GridSpreadsheetExport::writeLog(target, r);
    if (!logError.isEmpty())
        context.err << "the log was not written: " << logError << Qt::endl;
    // Tested before the general failure to give an oversized table its own message.
    if (r.status == WorkbookExport::Result::Status::TooLarge)
        return context.fail(u"table too large for the workbook format: "_s + r.error);
    if (!r.ok())
        return context.fail(u"export failed: "_s + r.error);
    QJsonArray altered;
    // Cells that could not be kept as they are do not fail the export; each goes to the JSON and
    // to standard error.
    for (const WorkbookExport::Altered &a : r.altered) {
        altered.append(a.toJson());
        context.err << "not kept as it is: " << a.describe() << Qt::endl;
    }
    QJsonObject result{{u"table"_s, table->name},  {u"file"_s, target.file},
                       {u"sheet"_s, target.sheet}, {u"rows"_s, r.rows},
                       {u"columns"_s, r.columns},  {u"notKept"_s, altered}};
    if (!target.log.isEmpty())
        result.insert(u"log"_s, target.log);
    if (!logError.isEmpty())
        result.insert(u"logError"_s, logError);
    context.printJson(QJsonDocument(result));
    return 0;
}

// The format is fixed here; the extension of --out is not looked at.
int exportXls(CliContext &context)
{
    return exportTable(context, Format::Xls);
}

// The format follows the extension of --out; without --out, .xlsx.
int exportByExtension(CliContext &context)
{
    const QString out = context.args.value(u"--out"_s);
    // Lower-cased, so "LIST.XLSX" counts as .xlsx. A name without an extension gives an empty
    // suffix and is refused below.
    const QString suffix = QFileInfo(out).suffix().toLower();
    if (out.isEmpty() || suffix == u"xlsx")
        return exportTable(context, Format::Xlsx);
    if (suffix == u"xls")
        return exportTable(context, Format::Xls);
    return context.fail(u"--out must end in .xlsx (Office Open XML) or .xls (Excel 97): "_s + out);
}

// Constructing this object at program start registers the command. The usage text also feeds the
// help, the manual page and the completion script, so a new option has to be named in it.
const CliRegistration exportAnyReg{
    {{u"export"_s},
     u"--folder N --slot S [--out FILE.xlsx|FILE.xls]"_s,
     u"write a master table as a workbook in the format of the extension of --out: .xlsx "
     u"(Office Open XML, up to 1,048,576 rows; numbers, dates and yes/no as typed cells, the "
     u"heading row bold and frozen) or .xls (as export-xls); without --out .xlsx in the "
     u"folder's export folder, with its log; JSON as export-xls"_s,
     &exportByExtension}};

const CliRegistration exportReg{
    {{u"export-xls"_s},
     u"--folder N --slot S [--out FILE]"_s,
     u"write a master table as an Excel 97 workbook (default: the folder's export folder, "
     u"with its log); JSON: file, sheet, rows, columns, notKept (cells cut or written as text: "
     u"key, field, kind)"_s,
     &exportXls}};

} // namespace
