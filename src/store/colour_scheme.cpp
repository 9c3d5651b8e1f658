/*
 * Turns the setting into an optional colour; callers must handle the empty result for values other
 * than 0 and 1.
 */
#include "store/colour_scheme.h"

#include "store/vb_colour.h"

std::optional<QColor> SectionColourOf(int hintergrundfarbe, const QColor &baseColor)
{
    switch (hintergrundfarbe) {
    case 0:
        return baseColor;
    case 1:
        return VbColour::toColor(SectionColourOn);
    default:
        return std::nullopt;
    }
}
