/*
 * Runs the reader program, has its output tested and turns the outcome into a status, log lines
 * and rows. open() does all the work that can fail; WorkbookSheetRows::next() then only takes rows
 * from the accepted bytes, up to the count open() settled. readFirstSheet() drains the same object
 * into a list for callers that want the sheet whole.
 */
#include "import/workbook_sheet.h"

#include "import/workbook_reader_format.h"
#include "import/workbook_reader_output.h"

#include <utility>

namespace {

// Codes outside the list are shown as bare numbers, so 26 becomes "error 26".
QString libraryError(int code)
{
    namespace F = WorkbookReaderFormat;
    switch (code) {
    case F::XlsxNoWorkbookPart:
        return QStringLiteral("a zip archive without a workbook part");
    case F::XlsxDamagedArchive:
        return QStringLiteral("the zip archive or one of its parts cannot be unpacked");
    case F::XlsxDamagedXml:
        return QStringLiteral("a part of the workbook is damaged");
    case F::XlsxNoSheet:
        return QStringLiteral("the workbook's first sheet is missing");
    case F::XlsxTooLarge:
        return QStringLiteral("a part unpacks beyond the reader's limits");
    case F::XlsDamagedContainer:
        return QStringLiteral("the compound document's header, tables or chains are damaged");
    case F::XlsNoWorkbookStream:
        return QStringLiteral("the compound document holds no workbook stream");
    case F::XlsDamagedRecords:
        return QStringLiteral("the workbook's records are damaged");
    case F::XlsEncrypted:
        return QStringLiteral("the workbook is protected by a password");
    case F::XlsDamagedSheet:
        return QStringLiteral("the records of the first sheet are damaged");
    case F::XlsCellOutside:
        return QStringLiteral("a cell lies outside the sheet or names a text the workbook "
                              "does not hold");
    case F::XlsTooLarge:
        return QStringLiteral("the file or its rows are beyond the reader's limits");
    default:
        return QStringLiteral("error %1").arg(code);
    }
}

} // namespace

// The order of the tests matters: process, output format, row widths, and only then the status the
// reader reported. On every path but the last the count stays 0, so next() gives no row.
WorkbookSheetRows WorkbookSheetRows::open(const QString &nativePath, int columns, int stopFrom,
                                          const WorkbookReaderLaunch &launch)
{
    WorkbookSheetRows rows;
    WorkbookSheet &sheet = rows.sheet;
    sheet.log.append(QStringLiteral("File: ") + nativePath);

    WorkbookReaderProcess::Outcome run = WorkbookReaderProcess::run(
        launch, {nativePath, QString::number(columns), QString::number(stopFrom)});
    // The output is tested whole before a row of it is taken; of the rows
    // only their widths and where the list ends are kept meanwhile.
    WorkbookReaderOutput output;
    // Only the first deviating width is kept, for the message; -1 means that all rows fit so far.
    qsizetype wrongWidth = -1; // the cells of the first row that has not `columns` of them
    qsizetype passed = 0;
    qsizetype end = -1; // the first row from stopFrom on whose first cell is empty
    if (run.ok)
        output =
            WorkbookReaderOutput::check(run.output, [&](qsizetype cells, const QString &first) {
                if (wrongWidth < 0 && cells != columns)
                    wrongWidth = cells;
                // With stopFrom 2 and the first cells "a", "", "b", "" the row 1 is passed over
                // because it lies before stopFrom, and row 3 sets the end, which leaves three
                // rows. A later empty cell does not move the end.
                if (end < 0 && stopFrom >= 0 && passed >= stopFrom && first.isEmpty())
                    end = passed;
                ++passed;
            });
    // Moves rows out, so the caller must return the result at once and touch neither rows nor
    // sheet again. The log and status are written first because sheet refers into rows.
    const auto refuse = [&rows, &sheet](const QString &problem) {
        sheet.log.append(QStringLiteral("Not a readable Excel workbook (") + problem +
                         QLatin1Char(')'));
        sheet.status = WorkbookSheet::Status::NotAWorkbook;
        return std::move(rows);
    };
    // Must come first: after a failed run output was never filled, and the next test would report
    // a refusal without a reason.
    if (!run.ok)
        return refuse(run.problem);
    if (!output.valid)
        return refuse(QStringLiteral("the workbook reader's output was refused: ") +
                      output.problem);
    // This covers every row of the output, also those behind the end of the list.
    if (wrongWidth >= 0)
        return refuse(QStringLiteral("the workbook reader gave a row of %1 cells, not %2")
                          .arg(wrongWidth)
                          .arg(columns));

    // A zip bomb is refused, not unpacked.
    if (output.status == WorkbookSheet::Status::TooLarge) {
        sheet.log.append(QStringLiteral("Refused: ") + libraryError(output.libraryCode));
        sheet.status = WorkbookSheet::Status::TooLarge;
        return rows;
    }

    // Step 1: is it a readable workbook?
    if (output.status == WorkbookSheet::Status::NotAWorkbook)
        return refuse(libraryError(output.libraryCode));

    // Step 2: list the sheets.
    if (output.status == WorkbookSheet::Status::NoInformation) {
        sheet.log.append(QStringLiteral("The sheets of the workbook cannot be listed"));
        sheet.status = WorkbookSheet::Status::NoInformation;
        return rows;
    }
    // Taken before ReadFailed is handled, so the names and their log lines are there even if the
    // sheet itself could not be read.
    sheet.sheetNames = output.sheetNames;
    sheet.log.append(QStringLiteral("Sheets: ") + QString::number(sheet.sheetNames.size()));
    for (qsizetype i = 0; i < sheet.sheetNames.size(); ++i)
        sheet.log.append(QStringLiteral("Sheet %1: %2").arg(i + 1).arg(sheet.sheetNames.at(i)));

    // Step 3: read sheet 0.
    if (output.status == WorkbookSheet::Status::ReadFailed) {
        sheet.log.append(QStringLiteral("Sheet 1 cannot be read (") +
                         libraryError(output.libraryCode) + QLatin1Char(')'));
        sheet.status = WorkbookSheet::Status::ReadFailed;
        return rows;
    }
    // Without an empty first cell at or after stopFrom, all rows passed count.
    rows.m_count = end < 0 ? passed : end;
    // The bytes can be moved away here because check() has finished with them and the sheet names
    // are strings of their own.
    rows.m_rows = WorkbookReaderRows(std::move(run.output));
    sheet.log.append(QStringLiteral("Rows read from sheet 1: ") + QString::number(rows.m_count));
    sheet.status = WorkbookSheet::Status::Read;
    return rows;
}

bool WorkbookSheetRows::next(QStringList &cells)
{
    // The count is tested first because the bytes may hold more rows behind the end of the list;
    // when it stops the reading, cells is left as it was.
    if (m_taken >= m_count || !m_rows.next(cells))
        return false;
    ++m_taken;
    return true;
}

namespace WorkbookSheetReader {

WorkbookSheet readFirstSheet(const QString &nativePath, int columns, int stopFrom,
                             const WorkbookReaderLaunch &launch)
{
    WorkbookSheetRows rows = WorkbookSheetRows::open(nativePath, columns, stopFrom, launch);
    // Takes only the public sheet out of rows; the count and the reading position are members of
    // their own and serve the loop below.
    WorkbookSheet sheet = std::move(rows.sheet);
    sheet.rows.reserve(rows.count());
    QStringList cells;
    while (rows.next(cells))
        sheet.rows.append(std::exchange(cells, {}));
    return sheet;
}

} // namespace WorkbookSheetReader
