/*
 * Checks stored type codes and turns a stored value into a 16-bit integer, with 0 for whatever has
 * no such form.
 */
#include "store/variant_item.h"

#include <cmath>
#include <limits>

bool VariantItem::isKnownType(quint16 code)
{
    switch (Type(code)) {
    case Type::Empty:
    case Type::Integer:
    case Type::Long:
    case Type::Single:
    case Type::Double:
    case Type::Text:
    case Type::Flag:
        return true;
    }
    return false;
}

qint16 VariantItem::toSmallInt() const
{
    double value = 0;
    switch (type) {
    case Type::Empty:
        return 0;
    case Type::Text: {
        bool ok = false;
        value = text.trimmed().toDouble(&ok);
        if (!ok)
            return 0;
        break;
    }
    default:
        value = number;
        break;
    }
    // A text such as "inf" or "nan" parses as a number, so it is stopped here.
    if (!std::isfinite(value))
        return 0;
    value = std::nearbyint(value); // default rounding mode: half to even
    // Tested after rounding and before the cast: 32767.4 becomes 32767 and passes, 32767.5 becomes
    // 32768 and gives 0.
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return 0;
    return qint16(value);
}
