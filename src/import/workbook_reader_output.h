#pragma once

#include "import/workbook_reader_rows.h"
#include "import/workbook_sheet.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// What the workbook reader program wrote (format in workbook_reader_format.h),
// with its cells already turned into the texts the import reads.
struct WorkbookReaderOutput
{
    bool valid = false; // the output was complete and well-formed
    QString problem;    // why it was refused

    WorkbookSheet::Status status = WorkbookSheet::Status::NotAWorkbook;
    int libraryCode = 0; // the workbook library's result code of the failing step
    QStringList sheetNames;
    QList<QStringList> rows; // parse() only

    // Any bytes give a result; whatever is not exactly the format is refused
    // as a whole (valid false, nothing else set).
    static WorkbookReaderOutput parse(const QByteArray &bytes);

    // Told of each row of the output: its number of cells and the text of
    // its first cell (empty when it has none).
    using RowCheck = std::function<void(qsizetype cells, const QString &first)>;

    // The same test of the whole output as parse(), without making the texts
    // of its rows: rows stays empty, and WorkbookReaderRows makes them when
    // they are wanted. The rows are told to row as they are passed; what it
    // was told counts only when the output is valid.
    static WorkbookReaderOutput check(const QByteArray &bytes, const RowCheck &row = {});
};
