/*
 * Looks up an index in one fixed table; outside 0 to 13 it yields a default entry, an empty text
 * or 0.
 */
#include "print/preview_zoom.h"

#include <array>

namespace PreviewZoom {

namespace {
using enum Mode;
// The position is the index, so HundredPercent, WholePage and layoutEntry() depend on this order.
constexpr std::array<Entry, Count> Entries{{
    {Percent, 200},
    {Percent, 150},
    {Percent, 100},
    {Percent, 75},
    {Percent, 50},
    {Percent, 25},
    {Percent, 10},
    {PageWidth},
    {PageHeight},
    {WholePage},
    {SeveralPages, 100, 2, 1},
    {SeveralPages, 100, 3, 1},
    {SeveralPages, 100, 2, 2},
    {SeveralPages, 100, 3, 2},
}};
} // namespace

bool isValid(int index)
{
    return index >= 0 && index < Count;
}

Entry entry(int index)
{
    return isValid(index) ? Entries.at(std::size_t(index)) : Entry{};
}

int layoutEntry(int index)
{
    // Index 7 gives layout/86 and index 13 layout/92; 0 tells text() to print the percentage.
    return index >= 7 && index < Count ? 86 + (index - 7) : 0;
}

QString text(int index, const QString &layoutText)
{
    if (!isValid(index))
        return {};
    if (layoutEntry(index) > 0)
        return layoutText;
    return QString::number(entry(index).percent) + QLatin1Char('%');
}

} // namespace PreviewZoom
