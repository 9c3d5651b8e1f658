#pragma once

#include "grid/cell_type.h"

#include <QString>
#include <QVariant>

#include <optional>

// Values of grid cells and their texts. A cell's value (its edit role) has one
// form per kind: QString for the text kinds and buttons, qlonglong for
// integers, double for numbers (both invalid when the cell is empty), int 0/1
// for check boxes and the int index of the chosen item (-1 none) for combo
// boxes.
namespace CellValue {

// The text a cell shows (numbers with the cell's separators and decimals; the
// item of a combo box; empty for a check box).
QString displayText(const CellType &type, const QVariant &value);

// The text put into the editor: numbers without thousands separators.
QString editText(const CellType &type, const QVariant &value);

// The value of a text typed or set for the cell; empty when the text is not a
// valid value of the kind (the cell then keeps its value). An empty text gives
// an empty number or integer.
std::optional<QVariant> fromText(const CellType &type, const QString &text);

// Any value (a database field, a number given as text) in the form of the kind.
QVariant normalised(const CellType &type, const QVariant &value);

// Numbers with given separators. Thousands separators are inserted every three
// digits when thousandsChar is not null; "-0.00" never appears.
QString formatNumber(double value, int decimals, QChar decimalChar, QChar thousandsChar = {});

// Reads a number written with the given separators. A thousands character
// stands only between groups of three digits before the decimal character
// ("1.234.567,5"); the decimal character (or a '.' or ',' that is not the
// thousands character) starts the fraction. At most maxDecimals fraction
// digits when it is not negative. Empty when the text is anything else, so a
// number typed with the other separator ("12.5" where ',' is the decimal
// character) is refused instead of read as 125.
std::optional<double> parseNumber(QStringView text, QChar decimalChar, QChar thousandsChar,
                                  int maxDecimals = -1);

} // namespace CellValue
