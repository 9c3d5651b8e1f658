#pragma once

// Reads a workbook back through FreeXL, for the tests of the workbook writer
// only (tests whose name holds "_xls" link the library).
#include <freexl.h>

#include <QList>
#include <QString>
#include <QVariant>

struct FreeXlSheet
{
    int status = -1; // FREEXL_OK when the workbook was read
    QString sheetName;
    unsigned int sheets = 0;
    unsigned int rows = 0;
    unsigned short columns = 0;
    // rows x columns; invalid for an empty cell, qlonglong, double or QString.
    QList<QList<QVariant>> cells;

    static FreeXlSheet read(const QString &path)
    {
        FreeXlSheet s;
        const void *handle = nullptr;
        s.status = freexl_open(path.toLocal8Bit().constData(), &handle);
        if (s.status != FREEXL_OK)
            return s;
        freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &s.sheets);
        const char *name = nullptr;
        if (freexl_get_worksheet_name(handle, 0, &name) == FREEXL_OK && name)
            s.sheetName = QString::fromUtf8(name);
        freexl_select_active_worksheet(handle, 0);
        freexl_worksheet_dimensions(handle, &s.rows, &s.columns);
        for (unsigned int r = 0; r < s.rows; ++r) {
            QList<QVariant> row;
            for (unsigned short c = 0; c < s.columns; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK) {
                    row.append(QVariant(QStringLiteral("<unreadable>")));
                    continue;
                }
                switch (v.type) {
                case FREEXL_CELL_INT:
                    row.append(QVariant(qlonglong(v.value.int_value)));
                    break;
                case FREEXL_CELL_DOUBLE:
                    row.append(QVariant(v.value.double_value));
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    row.append(QVariant(QString::fromUtf8(v.value.text_value)));
                    break;
                default:
                    row.append(QVariant());
                    break;
                }
            }
            s.cells.append(row);
        }
        freexl_close(handle);
        return s;
    }
};
