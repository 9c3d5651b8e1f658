/*
 * Formats the magnitude first, then groups the whole part, joins the fraction and takes the sign
 * last, from the rounded digits.
 */
#include "store/number_text.h"

#include <algorithm>
#include <cmath>

QString NumberText(double value, int decimals, QChar decimalChar, QChar thousandsChar)
{
    if (!std::isfinite(value))
        return QString();
    QString digits = QString::number(std::fabs(value), 'f', qBound(0, decimals, 15));
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    if (!thousandsChar.isNull()) {
        // From the right, so positions still to come stay valid: "1234567" is split at 4, then at
        // 1; "123" not at all.
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, thousandsChar);
    }
    QString out = whole;
    if (!fraction.isEmpty())
        out += decimalChar + fraction;
    // -0.004 at two decimals shows "0.00", so it gets no minus.
    const bool allZero = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) {
        return c == QLatin1Char('0') || c == QLatin1Char('.');
    });
    if (value < 0 && !allZero)
        out.prepend(QLatin1Char('-'));
    return out;
}
