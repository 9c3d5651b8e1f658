// The workbook writer of the export, read back: the input becomes the cells
// of a sheet (texts of any characters, numbers, yes/no values), the writer
// writes them, and FreeXL (the library of our workbook reader) must read every
// cell back as written. Texts stay within one string-table record's bytes,
// the most FreeXL 1.0.6 reads whole; the tests read longer ones through xlrd.
#include "masterdata/spreadsheet/biff8_workbook.h"

#include <freexl.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Cell
{
    int row;
    int column;
    QVariant value;
};

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Cells separated by 0xFF bytes: the first byte of a cell tells its kind
    // and place, the rest is its text (UTF-8) or the bytes of its number.
    QList<Cell> cells;
    const QByteArray all = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    int row = 0;
    for (const QByteArray &part : all.split('\xFF')) {
        if (part.isEmpty() || cells.size() >= 200)
            continue;
        const uint8_t head = uint8_t(part.at(0));
        const int column = head & 0x07;
        row += (head >> 3) & 0x03;
        const QByteArray rest = part.mid(1);
        QVariant value;
        switch (head >> 5) {
        case 0: {
            // A text repeated up to a record's bytes, as long ones are.
            // FreeXL hands texts over as C strings: a NUL would end them.
            QString text = QString::fromUtf8(rest).replace(QChar(u'\0'), QChar(u' '));
            if (text.isEmpty())
                continue;
            const int repeat = 1 + (head & 0x18);
            text = text.repeated(repeat).left(4000);
            if (text.at(text.size() - 1).isHighSurrogate())
                text.chop(1);
            value = text;
            break;
        }
        case 1: {
            double d = 0;
            std::memcpy(&d, rest.leftJustified(8, '\0').constData(), 8);
            if (!std::isfinite(d))
                continue;
            value = d;
            break;
        }
        case 2:
            value = bool(head & 1);
            break;
        default: {
            QString text = QString::fromUtf8(rest).replace(QChar(u'\0'), QChar(u' '));
            if (text.isEmpty())
                continue;
            value = text;
            break;
        }
        }
        cells.append({row, column, value});
    }
    if (cells.isEmpty())
        return 0;

    Biff8Workbook book(QStringLiteral("Blatt"));
    if (!book.open())
        std::abort();
    const int number = book.numberFormat(-1);
    const int text = book.textFormat(false);
    QList<Cell> written;
    for (const Cell &c : cells) {
        bool done = false;
        if (c.value.typeId() == QMetaType::Bool)
            done = book.addBoolean(c.row, c.column, c.value.toBool(), 15);
        else if (c.value.typeId() == QMetaType::Double)
            done = book.addNumber(c.row, c.column, c.value.toDouble(), number);
        else
            done = book.addText(c.row, c.column, c.value.toString(), text);
        if (!done)
            std::abort();
        // A later cell at the same place replaces an earlier one.
        for (qsizetype i = 0; i < written.size(); ++i)
            if (written.at(i).row == c.row && written.at(i).column == c.column)
                written.removeAt(i--);
        written.append(c);
    }
    const QString path = folder().filePath(QStringLiteral("back.xls"));
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || !book.save(out))
            std::abort();
    }
    const void *handle = nullptr;
    if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK)
        std::abort();
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK)
        std::abort();
    for (const Cell &c : written) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(handle, unsigned(c.row), static_cast<unsigned short>(c.column),
                                  &v) != FREEXL_OK)
            std::abort();
        if (c.value.typeId() == QMetaType::Bool) {
            if (v.type != FREEXL_CELL_INT || v.value.int_value != (c.value.toBool() ? 1 : 0))
                std::abort();
        } else if (c.value.typeId() == QMetaType::Double) {
            const double got = v.type == FREEXL_CELL_INT ? double(v.value.int_value)
                               : v.type == FREEXL_CELL_DOUBLE ? v.value.double_value
                                                              : NAN;
            if (!(got == c.value.toDouble()))
                std::abort();
        } else {
            if ((v.type != FREEXL_CELL_SST_TEXT && v.type != FREEXL_CELL_TEXT) ||
                QString::fromUtf8(v.value.text_value) != c.value.toString()) {
                std::fprintf(stderr, "cell %d,%d: type %d, %lld units written, read \"%.80s\"\n",
                             c.row, c.column, int(v.type),
                             qlonglong(c.value.toString().size()),
                             v.type == FREEXL_CELL_SST_TEXT || v.type == FREEXL_CELL_TEXT
                                 ? v.value.text_value
                                 : "");
                std::abort();
            }
        }
    }
    freexl_close(handle);
    return 0;
}
