#pragma once

#include <QtGlobal>

// Window geometry of the layouts is given in twips, 1440 to the inch. This is
// the one place where twips become pixels of the screen and back, at the
// screen's logical resolution (what the desktop's font scaling sets).
namespace Twips {

inline constexpr int PerInch = 1440;

// Logical dots per inch of the primary screen; 96 when there is no screen.
qreal logicalDpi();

int toPixels(int twips, qreal dpi);
int fromPixels(int pixels, qreal dpi);

inline int toPixels(int twips)
{
    return toPixels(twips, logicalDpi());
}
inline int fromPixels(int pixels)
{
    return fromPixels(pixels, logicalDpi());
}

} // namespace Twips
