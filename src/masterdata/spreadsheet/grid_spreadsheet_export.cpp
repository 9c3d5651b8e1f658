/*
 * Exports a grid into the export folder of the firm folder and reports the outcome to the user in
 * one message. target() works out the paths and the sheet name; run() then measures the model,
 * creates the folder, hands the grid to WorkbookExport::write and records the result through
 * writeLog(). The functions share no state beyond the Target and the Result passed between them.
 */
#include "masterdata/spreadsheet/grid_spreadsheet_export.h"

#include "masterdata/spreadsheet/biff8_workbook.h"
#include "store/dialog_texts.h"
#include "store/legacy_path.h"
#include "store/message_port.h"
#include "store/message_texts.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace GridSpreadsheetExport {

// QSaveFile replaces the log as a whole on commit, so it tells of the latest export only.
void writeLog(const Target &t, const WorkbookExport::Result &r)
{
    QSaveFile log(t.log);
    if (!log.open(QIODevice::WriteOnly))
        return;
    QString text = QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s) + u"\r\n"_s +
                   u"File: "_s + t.file + u"\r\nSheet: "_s + t.sheet + u"\r\n"_s;
    if (r.ok())
        text += u"Written: %1 rows, %2 columns\r\n"_s.arg(r.rows).arg(r.columns);
    else
        text += u"Failed: "_s + r.error + u"\r\n"_s;
    if (log.write(text.toUtf8()) < 0 || !log.commit())
        log.cancelWriting();
}

// For the name "Kunden" the workbook is <firmFolder>\export\Kunden.xls before LegacyPath::resolve.
// The log's name does not depend on the grid, so all exports of a firm folder share one log.
Target target(const QString &firmFolder, const QString &name)
{
    Target t;
    const QString folder = firmFolder + u"\\export"_s;
    t.folder = LegacyPath::resolve(folder);
    t.file = LegacyPath::resolve(folder + u"\\"_s + name + u".xls"_s);
    t.log = LegacyPath::resolve(folder + u"\\"_s + QLatin1String(LogFileName));
    t.sheet = Biff8Workbook::sheetName(name);
    return t;
}

WorkbookExport::Result run(QAbstractItemModel &model, const Target &target,
                           const DialogTexts &texts, MessagePort &port,
                           const QList<double> &columnWidths)
{
    const QString title = QLatin1String(MessageTitle);
    const WorkbookExport::Result size = WorkbookExport::measure(model);
    // The heading row counts as well, so a model of 65,536 rows measures 65,537 and is refused
    // here, before the folder, the workbook or the log is touched.
    if (size.rows > Biff8Workbook::MaxRows || size.columns > Biff8Workbook::MaxColumns) {
        WorkbookExport::Result r = size;
        r.status = WorkbookExport::Result::Status::TooLarge;
        port.tell(MessageTexts::text(texts, MessageTexts::ExportTooLarge)
                      .arg(size.rows)
                      .arg(size.columns),
                  title, MessagePort::Icon::Exclamation);
        return r;
    }
    // Starts out as Failed, so a folder that cannot be created needs only its reason.
    WorkbookExport::Result r;
    if (!QDir().mkpath(target.folder)) {
        r.error = u"cannot create the folder %1"_s.arg(target.folder);
    } else {
        r = WorkbookExport::write(model, target.file, target.sheet, columnWidths);
        writeLog(target, r);
    }
    const QString logLine =
        texts.text(u"A01"_s, 49) + u": "_s + QDir::toNativeSeparators(target.log);
    if (r.ok())
        port.tell(texts.text(u"A01"_s, 47) + u"\n"_s + texts.text(u"A01"_s, 48) + u": "_s +
                      QDir::toNativeSeparators(target.file) + u"\n"_s + logLine,
                  title, MessagePort::Icon::Information);
    else
        port.tell(texts.text(u"A01"_s, 50) + u"\n"_s + logLine +
                      (r.error.isEmpty() ? QString() : u"\n"_s + r.error),
                  title, MessagePort::Icon::Information);
    return r;
}

} // namespace GridSpreadsheetExport
