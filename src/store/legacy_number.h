#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Numbers in the shared text files use one invariant form, whatever the
// user's locale: point as decimal separator, no thousands separator, no zero
// before the point of a fraction (".5"), integers without a point.
namespace LegacyNumber {

// Text of a double precision value, at most 15 significant digits.
QString formatDouble(double value);
// Text of a single precision value, at most 7 significant digits.
QString formatSingle(float value);
QString formatInteger(qint64 value);

// The longest leading number of the text (leading blanks skipped, optional
// sign, point as decimal separator, optional exponent); the rest is ignored.
// Empty when the text does not begin with a number.
std::optional<double> parseLeading(const QString &text);

// Where a reader wants "no number reads as 0".
inline double parseLeadingOrZero(const QString &text)
{
    return parseLeading(text).value_or(0.0);
}

// Rounds half to even and checks the range of the target type; empty when the
// value does not fit (the caller then keeps the setting unchanged).
std::optional<qint16> toInt16(double value);
std::optional<qint32> toInt32(double value);

} // namespace LegacyNumber
