#pragma once

#include <QDate>
#include <QString>

// The text a workbook cell shows in the sheet, as the article import reads it.
namespace WorkbookCellText {

// The shortest text that reads back as the same double, with a point as the
// decimal separator: 3.45, not 3.4500000000000002. Plain digits for the
// magnitudes a sheet shows without an exponent, otherwise "1.5E+20".
QString number(double value);

// A date cell, and the date the import sets where the list has none.
QString date(const QDate &date);

} // namespace WorkbookCellText
