#pragma once

#include <QList>
#include <QString>

class QAbstractItemModel;

// Writes a grid model as an Excel 97 workbook with one sheet: the column
// headings in the first row, then one row per model row. Cells take the
// model's SpreadsheetRole::Value, else its edit role: numbers stay numbers
// (in the column's decimals where the model tells them), yes/no values
// become TRUE/FALSE, texts go in as they are, empty cells stay empty.
namespace WorkbookExport {

struct Result
{
    enum class Status { Written, TooLarge, Failed };
    Status status = Status::Failed;
    QString error; // why it failed
    int rows = 0;  // sheet rows, the heading row included
    int columns = 0;

    bool ok() const { return status == Status::Written; }
};

// The sheet rows and columns the model needs, all rows fetched.
Result measure(QAbstractItemModel &model);

// Writes the workbook to a temporary file beside the native path and renames
// it; a failed or refused export leaves any previous file as it was. A model
// beyond 65,536 rows (heading included) or 256 columns writes nothing.
// columnWidths in characters; empty ones are fitted to the texts.
Result write(QAbstractItemModel &model, const QString &nativePath, const QString &sheetName,
             const QList<double> &columnWidths = {});

} // namespace WorkbookExport
