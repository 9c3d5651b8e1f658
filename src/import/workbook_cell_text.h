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

// A date cell as the workbook library gives it, "YYYY-MM-DD" with
// " HH:MM:SS" after it for a date-time: the date as above, a time other than
// midnight kept after it. Text that is no such date stays as it is.
QString dateFromIso(const QString &isoText);

} // namespace WorkbookCellText
