/*
 * Turns colour texts into 32-bit numbers and back; what format writes, parse reads to the same
 * value.
 */
#include "store/vb_colour.h"

namespace VbColour {

std::optional<quint32> parse(QStringView text)
{
    QStringView t = text.trimmed();
    bool ok = false;
    qulonglong value = 0;
    if (t.startsWith(u"&H", Qt::CaseInsensitive)) {
        t = t.mid(2);
        if (t.endsWith(u'&'))
            t.chop(1);
        // Counts the digits left without prefix and suffix: "&HFF&" leaves "FF" and gives 255,
        // while nine digits are refused even with leading zeros.
        if (t.isEmpty() || t.size() > 8)
            return std::nullopt;
        value = t.toULongLong(&ok, 16);
    } else {
        value = t.toULongLong(&ok, 10);
    }
    if (!ok || value > 0xFFFFFFFFull)
        return std::nullopt;
    return quint32(value);
}

QString format(quint32 bgr)
{
    return QStringLiteral("&H%1&").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace VbColour
