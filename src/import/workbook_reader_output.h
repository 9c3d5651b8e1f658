#pragma once

#include "import/workbook_sheet.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What the workbook reader program wrote (format in workbook_reader_format.h),
// with its cells already turned into the texts the import reads.
struct WorkbookReaderOutput
{
    bool valid = false; // the output was complete and well-formed
    QString problem;    // why it was refused

    WorkbookSheet::Status status = WorkbookSheet::Status::NotAWorkbook;
    int libraryCode = 0; // the workbook library's result code of the failing step
    QStringList sheetNames;
    QList<QStringList> rows;

    // Any bytes give a result; whatever is not exactly the format is refused
    // as a whole (valid false, nothing else set).
    static WorkbookReaderOutput parse(const QByteArray &bytes);
};
