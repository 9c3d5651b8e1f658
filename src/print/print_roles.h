#pragma once

#include <Qt>

// Roles a model may answer for printing beyond Qt's own; a model that does
// not is printed from its display texts, fonts, colours and alignment.
namespace PrintRole {
enum : int {
    // data(): 0 or 1 for a check box cell (Qt::CheckStateRole is read too).
    CheckBoxRole = Qt::UserRole + 200,
    // headerData(column, Horizontal): the texts of every header row, top
    // first (QStringList), and how many columns each header cell spans
    // (QVariantList of int: 1, more at the start of a join, 0 under a join).
    HeaderRowTextsRole,
    HeaderRowSpansRole,
    // headerData(row, Vertical): the largest font size in points of the row's
    // cells, so that a large grid is laid out without reading every cell's font.
    RowPointSizeRole,
};
} // namespace PrintRole
