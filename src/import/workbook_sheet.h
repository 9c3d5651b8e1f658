#pragma once

#include "import/workbook_reader_process.h"
#include "import/workbook_reader_rows.h"

#include <QList>
#include <QString>
#include <QStringList>

// The first sheet of an Excel 97 workbook (.xls) or an Office Open XML
// workbook (.xlsx; which one is decided by the file's content) as rows of cell texts, read
// in the three steps the import reports on: test the file, list its sheets,
// read sheet 0. The reading runs in the reader program (see
// workbook_reader_process.h).
struct WorkbookSheet
{
    enum class Status {
        Read,          // the sheet was read
        NotAWorkbook,  // the file is missing, locked or no readable workbook, or the
                       // reader crashed, ran out of time or wrote what we refuse
        NoInformation, // the workbook's sheets could not be listed
        ReadFailed,    // sheet 0 could not be read
        TooLarge,      // a part of an .xlsx workbook unpacks beyond the reader's limits
    };

    Status status = Status::NotAWorkbook;
    QStringList sheetNames;
    QList<QStringList> rows; // every row holds exactly the requested columns
    QStringList log;         // what the reading did, for the reader's log file
};

// The first sheet as readFirstSheet() reads it, its rows handed out one at a
// time: the reader's output is taken and tested whole, as compact as the
// reader wrote it, and a row becomes texts only when it is taken. So a long
// sheet is never held as texts and as import records at once.
class WorkbookSheetRows
{
public:
    // Runs the reader on the workbook at the native path; see readFirstSheet().
    static WorkbookSheetRows open(const QString &nativePath, int columns, int stopFrom,
                                  const WorkbookReaderLaunch &launch = {});

    // Status, sheet names and log; its rows stay empty.
    WorkbookSheet sheet;

    // The rows read (with the status Read), those not taken yet included.
    qsizetype count() const { return m_count; }
    // The cells of the next row, exactly the requested columns; false after the last.
    bool next(QStringList &cells);

private:
    WorkbookReaderRows m_rows;
    qsizetype m_count = 0;
    qsizetype m_taken = 0;
};

namespace WorkbookSheetReader {

// Reads columns 1..columns of the first sheet of the workbook at the native
// path. Reading stops before the first row at or after stopFrom (0-based)
// whose first cell is empty; pass -1 to read every row. Numbers become their
// shortest text, dates dates.
WorkbookSheet readFirstSheet(const QString &nativePath, int columns, int stopFrom,
                             const WorkbookReaderLaunch &launch = {});

} // namespace WorkbookSheetReader
