/*
 * Tests the end after cutting the start, so a lone quote becomes empty.
 */
#include "store/strip_quotes.h"

QString StripQuotes(const QString &text)
{
    QString out = text;
    if (out.startsWith(QLatin1Char('"')))
        out.remove(0, 1);
    if (out.endsWith(QLatin1Char('"')))
        out.chop(1);
    return out;
}
