#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Workbooks are read by the program ftconfig-xlsread in a process of its own:
// a damaged workbook may crash or stall the workbook library, and neither may
// take the program with it.

// A reader that has not finished by then is stopped; the article lists read
// in well under a second.
inline constexpr int WorkbookReadTimeLimitMs = 20000;
// More output than this is refused: it bounds the memory a reader can make us
// spend. A full .xls sheet of 65536 rows and 27 columns of article data stays
// far below; an .xlsx sheet may hold 1,048,576 rows, so the limit is the
// reader's own output limit (xlsx_reader.h).
inline constexpr qint64 WorkbookReadOutputLimit = qint64(256) * 1024 * 1024;

// Which reader to run, and its limits.
struct WorkbookReaderLaunch
{
    QString program; // empty: WorkbookReaderProcess::defaultProgram()
    int timeLimitMs = WorkbookReadTimeLimitMs;
    qint64 outputLimit = WorkbookReadOutputLimit;
};

namespace WorkbookReaderProcess {

// The reader next to the running program, else the one the build made.
QString defaultProgram();

struct Outcome
{
    bool ok = false;   // the reader ran and ended normally with exit code 0
    QByteArray output; // its standard output (up to the limit)
    QString problem;   // why not ok
};

// Runs the reader with the arguments and collects its standard output. A
// reader that crashes, ends with an exit code other than 0, runs out of time
// or writes more than the limit gives no output.
Outcome run(const WorkbookReaderLaunch &launch, const QStringList &arguments);

} // namespace WorkbookReaderProcess
