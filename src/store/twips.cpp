/*
 * Converts between twips and pixels and finds the resolution to use.
 */
#include "store/twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace Twips {

qreal logicalDpi()
{
    // Without a QGuiApplication, as in a console program, no screen is asked for and 96 applies.
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    if (!screen || screen->logicalDotsPerInch() <= 0)
        return 96.0;
    return screen->logicalDotsPerInch();
}

int toPixels(int twips, qreal dpi)
{
    // At 96 dpi, 15 twips make one pixel; 8 twips (0.53) round to 1.
    return int(std::lround(qreal(twips) * dpi / PerInch));
}

int fromPixels(int pixels, qreal dpi)
{
    // Keeps the division below from a zero divisor.
    if (dpi <= 0)
        return 0;
    return int(std::lround(qreal(pixels) * PerInch / dpi));
}

} // namespace Twips
