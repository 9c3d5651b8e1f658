#pragma once

#include <Qt>

// Roles a grid model may answer to export its cells as they are stored rather
// than as they are shown. A model that answers none of them is exported from
// its edit role (numbers stay numbers) and its display role.
namespace SpreadsheetRole {
enum : int {
    // data(): the cell's value (double, integer, bool or text; invalid = empty).
    Value = Qt::UserRole + 300,
    // headerData(column, Horizontal): decimals of the column's numbers.
    Decimals,
    // headerData(column, Horizontal): true when the column's texts wrap.
    WrapText,
    // headerData(row, Vertical): the key of the row's record, to name a cell.
    RecordKey,
    // headerData(column, Horizontal): the field the column shows.
    FieldName,
    // headerData(column, Horizontal): true when the column's texts are ISO
    // dates ("yyyy-MM-dd", optionally " hh:mm:ss"), which a workbook format
    // with date cells keeps as dates.
    Dates,
};
} // namespace SpreadsheetRole
