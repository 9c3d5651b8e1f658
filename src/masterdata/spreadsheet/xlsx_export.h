#pragma once

#include "masterdata/spreadsheet/workbook_export.h"
#include "store/write_target.h"

#include <QList>
#include <QString>

class QAbstractItemModel;

// Writes a grid model as an Office Open XML workbook (.xlsx) with one sheet,
// with libxlsxwriter in its constant-memory mode (a row at a time, so that a
// table of a million rows needs no more memory than one of ten): the column
// headings bold in the first row, which stays in view (frozen), then one row
// per model row. Cells take the model's SpreadsheetRole::Value, else its edit
// role: numbers are number cells (in the column's decimals where the model
// tells them), yes/no values boolean cells, the texts of a date column
// (SpreadsheetRole::Dates) date cells with a date format, other texts text
// cells; empty cells stay empty. What a cell cannot keep is named as for the
// .xls export (WorkbookExport::Altered).
namespace XlsxExport {

// What a sheet of the format holds.
inline constexpr int MaxRows = 1048576;
inline constexpr int MaxColumns = 16384;
inline constexpr int MaxTextLength = 32767;
inline constexpr int MaxSheetName = 31;

// The sheet name as the format allows it: at most 31 characters, none of
// []:*?/\ (each becomes '_').
QString sheetName(const QString &wanted);

// Writes the workbook into a folder of its own beside the native path (the
// library's work files and the workbook), then copies it to a temporary file
// beside the path and renames it (through a WriteTarget::SaveFile: links as
// told); a failed or refused export leaves any previous file as it was. A
// model beyond MaxRows rows (heading included) or MaxColumns columns writes
// nothing. columnWidths in characters; empty ones are fitted to the texts.
WorkbookExport::Result write(QAbstractItemModel &model, const QString &nativePath,
                             WriteTarget::Links links, const QString &sheetName,
                             const QList<double> &columnWidths = {});

} // namespace XlsxExport
