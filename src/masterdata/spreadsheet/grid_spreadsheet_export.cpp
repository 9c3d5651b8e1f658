/*
 * Exports a grid to a workbook and reports the outcome in a log beside it and in a message through
 * the port. A caller first builds a Target, which fixes the format, the paths and the sheet name,
 * and hands it to run(). That measures the model, refuses a grid beyond the format's limits, makes
 * the folder, then writes the workbook and after it the log, since the log records the Result of
 * the write. The same Result picks the wording of the closing message and goes back to the caller.
 */
#include "masterdata/spreadsheet/grid_spreadsheet_export.h"

#include "masterdata/spreadsheet/biff8_workbook.h"
#include "masterdata/spreadsheet/xlsx_export.h"
#include "store/dialog_texts.h"
#include "store/legacy_path.h"
#include "store/message_port.h"
#include "store/message_texts.h"
#include "store/write_target.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace GridSpreadsheetExport {

// Returns the error of the log's own write, empty on success; the export's Result is read and not
// changed by it.
QString writeLog(const Target &t, const WorkbookExport::Result &r)
{
    QString text = QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s) + u"\r\n"_s +
                   u"File: "_s + t.file + u"\r\nSheet: "_s + t.sheet + u"\r\n"_s;
    if (r.ok())
        text += u"Written: %1 rows, %2 columns\r\n"_s.arg(r.rows).arg(r.columns);
    else
        text += u"Failed: "_s + r.error + u"\r\n"_s;
    // A failed export may have noted cells before it stopped. They are left out, because the
    // workbook they describe was not put in place.
    if (r.ok() && !r.altered.isEmpty()) {
        text += u"Not kept as they are: %1 cells\r\n"_s.arg(r.altered.size());
        for (const WorkbookExport::Altered &a : r.altered)
            text += a.describe() + u"\r\n"_s;
    }
    // Through the checked writer: a log that cannot be written keeps the old one.
    return WriteTarget::writeFile(t.log, text.toUtf8(), WriteTarget::Links::Refuse);
}

// Each line starts with its own line break, so run() can append the result, empty or not, straight
// after the log line.
QString alteredLines(const WorkbookExport::Result &r, const DialogTexts &texts, int most)
{
    if (r.altered.isEmpty())
        return {};
    QString lines = u"\n"_s + MessageTexts::text(texts, MessageTexts::ExportCellsNotKept);
    // With 25 cells and most = 20, twenty are named and a last line counts the other 5; with 20
    // cells or fewer that last line is dropped.
    const qsizetype shown = qMin<qsizetype>(r.altered.size(), most);
    for (qsizetype i = 0; i < shown; ++i) {
        const WorkbookExport::Altered &a = r.altered.at(i);
        lines += u"\n"_s + (a.kind == WorkbookExport::Altered::Kind::Cut
                                ? MessageTexts::text(texts, MessageTexts::ExportCellCut)
                                      .arg(a.key, a.field)
                                      .arg(a.length)
                                      .arg(a.kept)
                                : MessageTexts::text(texts, MessageTexts::ExportCellAsText)
                                      .arg(a.key, a.field, a.text));
    }
    if (shown < r.altered.size())
        lines +=
            u"\n"_s +
            MessageTexts::text(texts, MessageTexts::ExportCellsMore).arg(r.altered.size() - shown);
    return lines;
}

// Puts the names together and creates nothing; the folder is made later, in run().
Target target(const QString &firmFolder, const QString &name, Format format)
{
    Target t;
    t.format = format;
    const QString folder = firmFolder + u"\\export"_s;
    t.folder = LegacyPath::resolve(folder);
    t.file = LegacyPath::resolve(folder + u"\\"_s + name +
                                 (format == Format::Xlsx ? u".xlsx"_s : u".xls"_s));
    t.log = LegacyPath::resolve(folder + u"\\"_s + QLatin1String(LogFileName));
    t.sheet = format == Format::Xlsx ? XlsxExport::sheetName(name) : Biff8Workbook::sheetName(name);
    return t;
}

WorkbookExport::Result write(QAbstractItemModel &model, const Target &target,
                             WriteTarget::Links links, const QList<double> &columnWidths)
{
    if (target.format == Format::Xlsx)
        return XlsxExport::write(model, target.file, links, target.sheet, columnWidths);
    return WorkbookExport::write(model, target.file, links, target.sheet, columnWidths);
}

WorkbookExport::Result run(QAbstractItemModel &model, const Target &target,
                           const DialogTexts &texts, MessagePort &port,
                           const QList<double> &columnWidths)
{
    const QString title = QLatin1String(MessageTitle);
    // The count includes the heading row, so a model of 65,536 rows measures 65,537 and is too
    // large for Xls.
    const WorkbookExport::Result size = WorkbookExport::measure(model);
    const bool xlsx = target.format == Format::Xlsx;
    if (size.rows > (xlsx ? XlsxExport::MaxRows : Biff8Workbook::MaxRows) ||
        size.columns > (xlsx ? XlsxExport::MaxColumns : Biff8Workbook::MaxColumns)) {
        // This return comes before mkpath, so neither the folder nor the log is touched. The
        // Result carries the measured size and the status, while its error text stays empty.
        WorkbookExport::Result r = size;
        r.status = WorkbookExport::Result::Status::TooLarge;
        port.tell(MessageTexts::text(texts, MessageTexts::ExportTooLarge)
                      .arg(size.rows)
                      .arg(size.columns),
                  title, MessagePort::Icon::Exclamation);
        return r;
    }
    WorkbookExport::Result r;
    QString logError;
    // mkpath also succeeds when the folder is already there. When it fails, r keeps its default
    // status Failed and neither the workbook nor the log is tried.
    if (!QDir().mkpath(target.folder)) {
        r.error = u"cannot create the folder %1"_s.arg(target.folder);
    } else {
        r = write(model, target, WriteTarget::Links::Refuse, columnWidths);
        logError = writeLog(target, r);
    }
    const QString logLine =
        logError.isEmpty()
            ? texts.text(u"A01"_s, 49) + u": "_s + QDir::toNativeSeparators(target.log)
            : MessageTexts::text(texts, MessageTexts::LogNotWritten) + u"\n"_s + logError;
    // A success gets the information icon only if no cell was altered and the log was written;
    // otherwise the exclamation mark draws the user to the extra lines.
    if (r.ok())
        port.tell(texts.text(u"A01"_s, 47) + u"\n"_s + texts.text(u"A01"_s, 48) + u": "_s +
                      QDir::toNativeSeparators(target.file) + u"\n"_s + logLine +
                      alteredLines(r, texts, MostCellsNamed),
                  title,
                  r.altered.isEmpty() && logError.isEmpty() ? MessagePort::Icon::Information
                                                            : MessagePort::Icon::Exclamation);
    else
        port.tell(texts.text(u"A01"_s, 50) + u"\n"_s + logLine +
                      (r.error.isEmpty() ? QString() : u"\n"_s + r.error),
                  title, MessagePort::Icon::Information);
    return r;
}

} // namespace GridSpreadsheetExport
