// export-xls: a master table of a data folder as an Excel 97 workbook.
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

int exportXls(CliContext &context)
{
    bool ok = false;
    const int slot = context.args.value(u"--slot"_s).toInt(&ok);
    const TableSchema *table = ok ? DatabaseSchema::tableBySlot(slot) : nullptr;
    if (!table)
        return context.fail(u"--slot must be one of 1 … 10, 12 … 15"_s);
    CliMasterData data;
    if (const QString problem = data.openFolder(context); !problem.isEmpty())
        return context.fail(problem);

    MasterTableModel model;
    const QStringList labels = MasterTableModel::labelsFor(data.config.calc, table->labelTable);
    if (const DbError e = model.open(data.paths, slot, labels, data.decimalSeparator); !e.ok())
        return context.fail(e.message);

    const QString name = u"Stammdaten_"_s + table->name;
    GridSpreadsheetExport::Target target =
        GridSpreadsheetExport::target(data.paths.FirmFolder, name);
    const QString out = context.args.value(u"--out"_s);
    if (!out.isEmpty()) {
        target.file = QFileInfo(out).absoluteFilePath();
        target.log.clear();
    } else if (!QDir().mkpath(target.folder)) {
        return context.fail(u"cannot create the folder "_s + target.folder);
    }
    // A path named with --out may be a link to a regular file (its file is
    // replaced); the export folder's files are never written through a link.
    const WorkbookExport::Result r = WorkbookExport::write(
        model, QDir::toNativeSeparators(target.file),
        out.isEmpty() ? WriteTarget::Links::Refuse : WriteTarget::Links::Follow, target.sheet);
    QString logError;
    if (!target.log.isEmpty())
        logError = GridSpreadsheetExport::writeLog(target, r);
    if (!logError.isEmpty())
        context.err << "the log was not written: " << logError << Qt::endl;
    if (r.status == WorkbookExport::Result::Status::TooLarge)
        return context.fail(u"table too large for the workbook format: "_s + r.error);
    if (!r.ok())
        return context.fail(u"export failed: "_s + r.error);
    QJsonArray altered;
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

const CliRegistration exportReg{
    {{u"export-xls"_s},
     u"--folder N --slot S [--out FILE]"_s,
     u"write a master table as an Excel 97 workbook (default: the folder's export folder, "
     u"with its log); JSON: file, sheet, rows, columns, notKept (cells cut or written as text: "
     u"key, field, kind)"_s,
     &exportXls}};

} // namespace
