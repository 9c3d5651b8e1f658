/*
 * Copies the seven options in and out of the settings and tests margins against a page size.
 */
#include "print/print_settings.h"

PrintOptions PrintSettings::options() const
{
    // The values are positional and must follow the field order of PrintOptions.
    return PrintOptions{columnHeaders,     rowHeaders, gridLines, border,
                        onlyCellsWithData, colour,     shadows};
}

void PrintSettings::setOptions(const PrintOptions &o)
{
    columnHeaders = o.columnHeaders;
    rowHeaders = o.rowHeaders;
    border = o.border;
    colour = o.colour;
    gridLines = o.gridLines;
    shadows = o.shadows;
    onlyCellsWithData = o.onlyCellsWithData;
}

bool leavesPrintableArea(const PrintMargins &m, int pageWidthTwips, int pageHeightTwips)
{
    if (m.top < 0 || m.bottom < 0 || m.left < 0 || m.right < 0)
        return false;
    // Half an inch each way is the least a page keeps for the grid.
    constexpr qint64 least = 720;
    // Widened to 64 bits so large margins cannot overflow; exactly 720 twips left over still pass.
    return qint64(pageWidthTwips) - m.left - m.right >= least &&
           qint64(pageHeightTwips) - m.top - m.bottom >= least;
}
