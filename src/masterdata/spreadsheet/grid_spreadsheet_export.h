#pragma once

#include "masterdata/spreadsheet/workbook_export.h"

#include <QList>
#include <QString>

class DialogTexts;
class MessagePort;
class QAbstractItemModel;

// The export key of a grid window: the grid goes into the folder "export" of
// the firm folder as an Excel 97 workbook, with a log beside it, and the user
// is told how it went (A01/47 … A01/50, title "ZUNTAR-Hinweis").
namespace GridSpreadsheetExport {

inline constexpr auto LogFileName = "excel.log";
inline constexpr auto MessageTitle = "ZUNTAR-Hinweis";

// The workbook format of an export: Excel 97 (the default) or Office Open XML.
enum class Format { Xls, Xlsx };

struct Target
{
    Format format = Format::Xls;
    QString folder; // native path of the export folder
    QString file;   // native path of the workbook
    QString log;    // native path of the log
    QString sheet;  // as the format allows it (at most 31 characters)
};

// The workbook "<FirmFolder>\export\<name>.xls" (or ".xlsx") and its sheet
// "<name>" (cut to what the format allows; the file keeps the whole name).
Target target(const QString &firmFolder, const QString &name, Format format = Format::Xls);

// Writes the workbook of the target's format (WorkbookExport, XlsxExport).
WorkbookExport::Result write(QAbstractItemModel &model, const Target &target,
                             WriteTarget::Links links, const QList<double> &columnWidths = {});

// Writes the log of an export: when, the file, the sheet, how it ended and
// every cell not kept as it is. A log that cannot be written costs the export
// nothing and keeps the previous log; the error naming it, empty when written.
QString writeLog(const Target &target, const WorkbookExport::Result &result);

// The closing message names at most this many cells not kept as they are;
// the log names all of them.
inline constexpr int MostCellsNamed = 20;

// The lines of the closing message that name the cells not kept as they are
// (a heading, then at most `most` cells and how many more); empty when none.
QString alteredLines(const WorkbookExport::Result &result, const DialogTexts &texts, int most);

// Creates the export folder when missing, writes the workbook and the log and
// tells the outcome. A grid too large for the format is refused with a message
// and writes nothing. columnWidths in characters (empty: fitted to the texts).
WorkbookExport::Result run(QAbstractItemModel &model, const Target &target,
                           const DialogTexts &texts, MessagePort &port,
                           const QList<double> &columnWidths = {});

} // namespace GridSpreadsheetExport
