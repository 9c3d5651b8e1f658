#pragma once

#include "masterdata/database_schema.h"

#include <QChar>
#include <QString>
#include <QVariant>

#include <optional>

// Text written into a field is converted to the field's type the way the
// firm database always did: numbers in the invariant form ("1234.5") or with
// the configured decimal separator ("1234,5"); anything else is refused.
namespace FieldValue {

struct Conversion
{
    QVariant value; // the value to store; valid only when error is empty
    QString error;  // why the text was refused

    bool ok() const { return error.isEmpty(); }
};

// Converts the text for the field. A Counter field refuses every write.
Conversion fromText(const Field &field, const QString &text, QChar decimalSeparator);

// A number in the invariant form or with the decimal separator, rounded to
// single precision; empty when the text is neither or out of range.
std::optional<float> parseSingle(const QString &text, QChar decimalSeparator);

// The value in single precision; empty when it is not finite or lies beyond
// the largest single-precision number (a plain conversion is undefined then).
std::optional<float> toSingleChecked(double value);

// The stored form of a single-precision number.
inline QVariant fromSingle(float value)
{
    return QVariant(double(value));
}

// A stored number read as single precision; null and non-numbers read as 0.
// A number beyond single precision reads as infinity of its sign: callers
// that calculate use storedSingle() to tell it apart.
float toSingle(const QVariant &stored);
// The same, empty when the stored number lies beyond single precision.
std::optional<float> storedSingle(const QVariant &stored);
// A stored yes/no value: any non-zero number is yes.
bool toYesNo(const QVariant &stored);

} // namespace FieldValue
