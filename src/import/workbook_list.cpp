/*
 * Turns the article list workbook into import records, either one at a time through Reader or
 * collected into a list by read(), which is a loop over the same Reader. A successful open() has
 * to come first: it picks the file, has the sheet read, reports a failure through the port and
 * takes off the header row. After that, next() converts one sheet row per call, and the sheet, the
 * column count and the row number carry the state between calls.
 */
#include "import/workbook_list.h"

#include "import/article_list_files.h"
#include "import/workbook_sheet.h"
#include "store/legacy_path.h"
#include "store/legacy_text_file.h"
#include "store/message_port.h"

#include <QDateTime>
#include <QDir>

namespace {

// Takes the lines by value, so the time stamp put in front stays out of the caller's list. An
// empty start directory means the current one.
void writeLog(const QString &startDirectory, QStringList lines)
{
    lines.prepend(QDateTime::currentDateTime().toString(Qt::ISODate));
    const QString base = startDirectory.isEmpty() ? QDir::currentPath() : startDirectory;
    const QString log = ArticleListFiles::below(base, ArticleListFiles::workbookLog());
    // The log is a help, never a reason to fail the reading.
    if (LegacyPath::makePath(ArticleListFiles::below(base, QStringLiteral("VQ_matdat"))))
        LegacyTextWriter::writeLines(log, lines);
}

} // namespace

namespace WorkbookList {

ArticleListRows read(const QString &dataPath, bool extraFields, const QString &startDirectory,
                     MessagePort &port, const WorkbookReaderLaunch &launch)
{
    ArticleListRows list;
    Reader reader;
    list.read = reader.open(dataPath, extraFields, startDirectory, port, launch);
    // Set before the failure check, so the caller learns which list was tried even when it was not
    // read.
    list.path = reader.path();
    if (!list.read)
        return list;
    list.header = reader.header();
    list.records.reserve(reader.recordCount());
    ImportRecord record;
    // The moved-from record can be reused because next() assigns the line number, the source and
    // fields 1 to FieldCount anew.
    while (reader.next(record))
        list.records.append(std::move(record));
    return list;
}

bool Reader::open(const QString &dataPath, bool extraFields, const QString &startDirectory,
                  MessagePort &port, const WorkbookReaderLaunch &launch)
{
    m_path = ArticleListFiles::below(dataPath, extraFields ? ArticleListFiles::longWorkbook()
                                                           : ArticleListFiles::shortWorkbook());
    // Without the .xls list, one saved under the name of today's format is
    // taken. Which reader reads it is decided by its content, not its name.
    if (!LegacyPath::fileExists(m_path) && LegacyPath::fileExists(m_path + QLatin1Char('x')))
        m_path += QLatin1Char('x');
    m_columns = extraFields ? ImportRecord::FieldCount : ImportRecord::BaseFieldCount;
    const int firstDataRow = extraFields ? 1 : 0; // 0-based

    // Only the opening gets the resolved path; m_path keeps the legacy form that path() returns.
    m_sheet = WorkbookSheetRows::open(LegacyPath::resolve(m_path), m_columns, firstDataRow, launch);
    const WorkbookSheet &sheet = m_sheet.sheet;
    switch (sheet.status) {
    case WorkbookSheet::Status::NotAWorkbook:
        // The one failure that leaves the log untouched.
        port.tell(QStringLiteral("File is not an Excel file or is locked and cannot be imported."),
                  QStringLiteral("Invalid File Type or Locked"), MessagePort::Icon::None);
        return false;
    case WorkbookSheet::Status::NoInformation:
        writeLog(startDirectory, sheet.log);
        port.tell(QStringLiteral("Cannot return information for Excel file."),
                  QStringLiteral("Result"), MessagePort::Icon::None);
        return false;
    case WorkbookSheet::Status::ReadFailed:
        writeLog(startDirectory, sheet.log);
        port.tell(QStringLiteral("Import did not succeed."), QStringLiteral("Result"),
                  MessagePort::Icon::None);
        return false;
    case WorkbookSheet::Status::TooLarge:
        writeLog(startDirectory, sheet.log);
        port.tell(QStringLiteral("The workbook unpacks to more than the import reads (a damaged "
                                 "or hostile file) and is not imported."),
                  QStringLiteral("Invalid File Type or Locked"), MessagePort::Icon::None);
        return false;
    case WorkbookSheet::Status::Read:
        break;
    }
    writeLog(startDirectory, sheet.log);

    m_records = m_sheet.count();
    // The header arrives as an ordinary row and is counted as one, so it must be taken here,
    // before the first next(): 101 rows give 100 records. An empty sheet yields no header and the
    // count stays 0.
    if (extraFields && m_sheet.next(m_header))
        --m_records;
    m_rowNumber = firstDataRow;
    return true;
}

bool Reader::next(ImportRecord &record)
{
    if (!m_sheet.next(m_cells))
        return false;
    record.lineNumber = ++m_rowNumber;
    // Fields count from 1, cells from 0. Fields beyond m_columns are emptied, so a reused record
    // keeps nothing from the row before.
    for (int c = 1; c <= ImportRecord::FieldCount; ++c)
        record.field[std::size_t(c)] = c <= m_columns ? m_cells.at(c - 1) : QString();
    record.source = record.field[1];
    return true;
}

} // namespace WorkbookList
