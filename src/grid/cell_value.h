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

// Why a typed text is no value of its cell.
enum class Refusal {
    None,
    NotANumber,    // not a whole number in the cell's form ("1e5", "12.5" where ',' is decimal)
    OutOfRange,    // a number beyond what the field takes
    TooManyDigits, // more significant digits than the field keeps
    Fraction,      // a fraction where the field keeps whole numbers
};

struct Reading
{
    std::optional<QVariant> value; // empty when refused
    Refusal refusal = Refusal::None;
};

// The one way a typed text becomes a cell's value. Number and integer cells
// read the whole text (blanks around it aside) in the cell's form or refuse
// it: nothing is dropped, clamped, cut or rounded on the way. An empty text
// gives an empty number or integer; "-0" gives 0.
Reading read(const CellType &type, const QString &text);

// The value of read(); empty when the text is refused (the cell then keeps
// its value).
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
