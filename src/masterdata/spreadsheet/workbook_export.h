#pragma once

#include "store/write_target.h"

#include <QJsonObject>
#include <QList>
#include <QString>

class QAbstractItemModel;

// Writes a grid model as an Excel 97 workbook with one sheet: the column
// headings in the first row, then one row per model row. Cells take the
// model's SpreadsheetRole::Value, else its edit role: numbers stay numbers
// (in the column's decimals where the model tells them), yes/no values
// become TRUE/FALSE, texts go in as they are, empty cells stay empty.
namespace WorkbookExport {

// A cell that could not go into the workbook as it is: a text longer than a
// cell holds (cut to Biff8Workbook::MaxTextLength), or a value that is no
// number where the model gives numbers (a text, an infinity; written as the
// text the grid shows instead of an empty cell).
struct Altered
{
    enum class Kind { Cut, AsText };
    Kind kind = Kind::Cut;
    int row = 0; // model row and column
    int column = 0;
    QString key;    // the record's key (SpreadsheetRole::RecordKey), else "row N"
    QString field;  // the column's field (SpreadsheetRole::FieldName), else its heading
    int length = 0; // characters (UTF-16 units) of the whole text
    int kept = 0;   // of them in the workbook
    QString text;   // AsText: what was written

    // "record K, field F: ..." in English, for logs and the command line.
    QString describe() const;
    QJsonObject toJson() const;
};

struct Result
{
    enum class Status { Written, TooLarge, Failed };
    Status status = Status::Failed;
    QString error; // why it failed
    int rows = 0;  // sheet rows, the heading row included
    int columns = 0;
    QList<Altered> altered; // in row order

    bool ok() const { return status == Status::Written; }
};

// The sheet rows and columns the model needs, all rows fetched.
Result measure(QAbstractItemModel &model);

// Writes the workbook to a temporary file beside the native path and renames
// it (through a WriteTarget::SaveFile: links as told); a failed or refused
// export leaves any previous file as it was. A model beyond 65,536 rows
// (heading included) or 256 columns writes nothing. columnWidths in
// characters; empty ones are fitted to the texts.
Result write(QAbstractItemModel &model, const QString &nativePath, WriteTarget::Links links,
             const QString &sheetName, const QList<double> &columnWidths = {});

} // namespace WorkbookExport
