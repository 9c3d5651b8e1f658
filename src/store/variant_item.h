#pragma once

#include <QString>
#include <QtGlobal>

// One value of the binary account files as the calculation program stores it:
// a 2-byte type code and the value. Values are kept with their type so that a
// file read and written again keeps every item as it was.
struct VariantItem
{
    // Type codes as stored.
    enum class Type : quint16 {
        Empty = 0,   // no value bytes
        Integer = 2, // 16-bit integer
        Long = 3,    // 32-bit integer
        Single = 4,  // 4-byte float
        Double = 5,  // 8-byte float
        Text = 8,    // 2-byte length + Windows-1252 bytes
        Flag = 11,   // 2 bytes, 0 = false, -1 = true
    };

    Type type = Type::Empty;
    double number = 0; // Integer, Long, Single, Double, Flag
    QString text;      // Text

    static VariantItem empty() { return {}; }
    static VariantItem integer(qint16 value) { return {Type::Integer, double(value), {}}; }
    static VariantItem fromText(const QString &value) { return {Type::Text, 0, value}; }

    static bool isKnownType(quint16 code);

    bool isEmpty() const { return type == Type::Empty; }
    // The value as a small integer: empty reads as 0, numbers round half to
    // even, a text holding a number gives that number; anything else and
    // values outside the 16-bit range give 0.
    qint16 toSmallInt() const;

    friend bool operator==(const VariantItem &, const VariantItem &) = default;
};
