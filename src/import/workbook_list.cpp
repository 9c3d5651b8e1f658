#include "import/workbook_list.h"

#include "import/article_list_files.h"
#include "import/workbook_sheet.h"
#include "store/legacy_path.h"
#include "store/legacy_text_file.h"
#include "store/message_port.h"

#include <QDateTime>
#include <QDir>

namespace {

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
    list.path = ArticleListFiles::below(dataPath, extraFields ? ArticleListFiles::longWorkbook()
                                                              : ArticleListFiles::shortWorkbook());
    // Without the .xls list, one saved under the name of today's format is
    // taken. Which reader reads it is decided by its content, not its name.
    if (!LegacyPath::fileExists(list.path) && LegacyPath::fileExists(list.path + QLatin1Char('x')))
        list.path += QLatin1Char('x');
    const int columns = extraFields ? ImportRecord::FieldCount : ImportRecord::BaseFieldCount;
    const int firstDataRow = extraFields ? 1 : 0; // 0-based

    WorkbookSheet sheet = WorkbookSheetReader::readFirstSheet(LegacyPath::resolve(list.path),
                                                              columns, firstDataRow, launch);
    switch (sheet.status) {
    case WorkbookSheet::Status::NotAWorkbook:
        port.tell(QStringLiteral("File is not an Excel file or is locked and cannot be imported."),
                  QStringLiteral("Invalid File Type or Locked"), MessagePort::Icon::None);
        return list;
    case WorkbookSheet::Status::NoInformation:
        writeLog(startDirectory, sheet.log);
        port.tell(QStringLiteral("Cannot return information for Excel file."),
                  QStringLiteral("Result"), MessagePort::Icon::None);
        return list;
    case WorkbookSheet::Status::ReadFailed:
        writeLog(startDirectory, sheet.log);
        port.tell(QStringLiteral("Import did not succeed."), QStringLiteral("Result"),
                  MessagePort::Icon::None);
        return list;
    case WorkbookSheet::Status::TooLarge:
        writeLog(startDirectory, sheet.log);
        port.tell(QStringLiteral("The workbook unpacks to more than the import reads (a damaged "
                                 "or hostile file) and is not imported."),
                  QStringLiteral("Invalid File Type or Locked"), MessagePort::Icon::None);
        return list;
    case WorkbookSheet::Status::Read:
        break;
    }
    writeLog(startDirectory, sheet.log);

    list.read = true;
    if (extraFields && !sheet.rows.isEmpty())
        list.header = sheet.rows.takeFirst();
    list.records.reserve(sheet.rows.size());
    int rowNumber = firstDataRow;
    for (const QStringList &row : std::as_const(sheet.rows)) {
        ImportRecord record;
        record.lineNumber = ++rowNumber;
        for (int c = 0; c < columns; ++c)
            record.field[std::size_t(c) + 1] = row.at(c);
        record.source = record.field[1];
        list.records.append(std::move(record));
    }
    return list;
}

} // namespace WorkbookList
