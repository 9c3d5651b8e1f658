#include "import/workbook_sheet.h"

#include "import/workbook_cell_text.h"

#include <QFile>
#include <QFileInfo>

#include <freexl.h>

namespace {

// Closes a FreeXL handle on every path out (FreeXL wants a close even after
// a failed open).
class FreeXlHandle
{
public:
    FreeXlHandle() = default;
    FreeXlHandle(const FreeXlHandle &) = delete;
    FreeXlHandle &operator=(const FreeXlHandle &) = delete;
    ~FreeXlHandle()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    const void **out() { return &m_handle; }
    const void *get() const { return m_handle; }

private:
    const void *m_handle = nullptr;
};

QString dateText(const char *isoText)
{
    // FreeXL gives dates as "YYYY-MM-DD" and date-times with " HH:MM:SS" after it.
    const QString text = QString::fromUtf8(isoText);
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (!date.isValid())
        return text;
    const QString rest = text.mid(10).trimmed();
    const QString shown = WorkbookCellText::date(date);
    return rest.isEmpty() || rest == QLatin1String("00:00:00")
               ? shown
               : QString(shown + QLatin1Char(' ') + rest);
}

QString cellText(const FreeXL_CellValue &cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return WorkbookCellText::number(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
        return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        return cell.value.text_value ? dateText(cell.value.text_value) : QString();
    default:
        return {};
    }
}

QString freeXlError(int code)
{
    return QStringLiteral("error %1").arg(code);
}

} // namespace

namespace WorkbookSheetReader {

WorkbookSheet readFirstSheet(const QString &nativePath, int columns, int stopFrom)
{
    WorkbookSheet sheet;
    sheet.log.append(QStringLiteral("File: ") + nativePath);
    const QByteArray path = QFile::encodeName(nativePath);

    // Step 1: is it a readable workbook?
    {
        FreeXlHandle info;
        const int opened = QFileInfo(nativePath).isFile()
                               ? freexl_open_info(path.constData(), info.out())
                               : FREEXL_FILE_NOT_FOUND;
        unsigned int biff = 0;
        if (opened != FREEXL_OK ||
            freexl_get_info(info.get(), FREEXL_BIFF_VERSION, &biff) != FREEXL_OK ||
            biff == FREEXL_UNKNOWN) {
            sheet.log.append(QStringLiteral("Not a readable Excel workbook (") +
                             freeXlError(opened) + QLatin1Char(')'));
            sheet.status = WorkbookSheet::Status::NotAWorkbook;
            return sheet;
        }

        // Step 2: list the sheets.
        unsigned int count = 0;
        bool listed = freexl_get_info(info.get(), FREEXL_BIFF_SHEET_COUNT, &count) == FREEXL_OK &&
                      count > 0 && count != FREEXL_UNKNOWN;
        for (unsigned int i = 0; listed && i < count && i < 0xFFFF; ++i) {
            const char *name = nullptr;
            listed = freexl_get_worksheet_name(info.get(), static_cast<unsigned short>(i), &name) ==
                     FREEXL_OK;
            if (listed)
                sheet.sheetNames.append(name ? QString::fromUtf8(name) : QString());
        }
        if (!listed) {
            sheet.log.append(QStringLiteral("The sheets of the workbook cannot be listed"));
            sheet.status = WorkbookSheet::Status::NoInformation;
            return sheet;
        }
        sheet.log.append(QStringLiteral("Sheets: ") + QString::number(sheet.sheetNames.size()));
        for (qsizetype i = 0; i < sheet.sheetNames.size(); ++i)
            sheet.log.append(QStringLiteral("Sheet %1: %2").arg(i + 1).arg(sheet.sheetNames.at(i)));
    }

    // Step 3: read sheet 0.
    FreeXlHandle book;
    const int opened = freexl_open(path.constData(), book.out());
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (opened != FREEXL_OK || freexl_select_active_worksheet(book.get(), 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(book.get(), &rowCount, &columnCount) != FREEXL_OK) {
        sheet.log.append(QStringLiteral("Sheet 1 cannot be read (") + freeXlError(opened) +
                         QLatin1Char(')'));
        sheet.status = WorkbookSheet::Status::ReadFailed;
        return sheet;
    }
    for (unsigned int r = 0; r < rowCount; ++r) {
        QStringList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            if (c < columnCount &&
                freexl_get_cell_value(book.get(), r, static_cast<unsigned short>(c), &cell) ==
                    FREEXL_OK)
                row.append(cellText(cell));
            else
                row.append(QString());
        }
        if (stopFrom >= 0 && int(r) >= stopFrom && row.constFirst().isEmpty())
            break;
        sheet.rows.append(row);
    }
    sheet.log.append(QStringLiteral("Rows read from sheet 1: ") +
                     QString::number(sheet.rows.size()));
    sheet.status = WorkbookSheet::Status::Read;
    return sheet;
}

} // namespace WorkbookSheetReader
