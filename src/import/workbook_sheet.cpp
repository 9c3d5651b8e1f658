#include "import/workbook_sheet.h"

#include "import/workbook_reader_format.h"
#include "import/workbook_reader_output.h"

namespace {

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

namespace WorkbookSheetReader {

WorkbookSheet readFirstSheet(const QString &nativePath, int columns, int stopFrom,
                             const WorkbookReaderLaunch &launch)
{
    WorkbookSheet sheet;
    sheet.log.append(QStringLiteral("File: ") + nativePath);

    const WorkbookReaderProcess::Outcome run = WorkbookReaderProcess::run(
        launch, {nativePath, QString::number(columns), QString::number(stopFrom)});
    WorkbookReaderOutput output;
    if (run.ok)
        output = WorkbookReaderOutput::parse(run.output);
    const auto refuse = [&sheet](const QString &problem) {
        sheet.log.append(QStringLiteral("Not a readable Excel workbook (") + problem +
                         QLatin1Char(')'));
        sheet.status = WorkbookSheet::Status::NotAWorkbook;
        return sheet;
    };
    if (!run.ok)
        return refuse(run.problem);
    if (!output.valid)
        return refuse(QStringLiteral("the workbook reader's output was refused: ") +
                      output.problem);
    for (const QStringList &row : std::as_const(output.rows))
        if (row.size() != columns)
            return refuse(QStringLiteral("the workbook reader gave a row of %1 cells, not %2")
                              .arg(row.size())
                              .arg(columns));

    // A zip bomb is refused, not unpacked.
    if (output.status == WorkbookSheet::Status::TooLarge) {
        sheet.log.append(QStringLiteral("Refused: ") + libraryError(output.libraryCode));
        sheet.status = WorkbookSheet::Status::TooLarge;
        return sheet;
    }

    // Step 1: is it a readable workbook?
    if (output.status == WorkbookSheet::Status::NotAWorkbook)
        return refuse(libraryError(output.libraryCode));

    // Step 2: list the sheets.
    if (output.status == WorkbookSheet::Status::NoInformation) {
        sheet.log.append(QStringLiteral("The sheets of the workbook cannot be listed"));
        sheet.status = WorkbookSheet::Status::NoInformation;
        return sheet;
    }
    sheet.sheetNames = output.sheetNames;
    sheet.log.append(QStringLiteral("Sheets: ") + QString::number(sheet.sheetNames.size()));
    for (qsizetype i = 0; i < sheet.sheetNames.size(); ++i)
        sheet.log.append(QStringLiteral("Sheet %1: %2").arg(i + 1).arg(sheet.sheetNames.at(i)));

    // Step 3: read sheet 0.
    if (output.status == WorkbookSheet::Status::ReadFailed) {
        sheet.log.append(QStringLiteral("Sheet 1 cannot be read (") +
                         libraryError(output.libraryCode) + QLatin1Char(')'));
        sheet.status = WorkbookSheet::Status::ReadFailed;
        return sheet;
    }
    for (qsizetype r = 0; r < output.rows.size(); ++r) {
        if (stopFrom >= 0 && r >= stopFrom && output.rows.at(r).constFirst().isEmpty())
            break;
        sheet.rows.append(output.rows.at(r));
    }
    sheet.log.append(QStringLiteral("Rows read from sheet 1: ") +
                     QString::number(sheet.rows.size()));
    sheet.status = WorkbookSheet::Status::Read;
    return sheet;
}

} // namespace WorkbookSheetReader
