#pragma once

#include <QColor>
#include <QtGlobal>

#include <optional>

// The base background colour of windows and locked cells, &H00FFC0C0&.
inline constexpr quint32 BaseColourValue = 0x00FFC0C0;

// The section colour when colours are on, &H0080C0FF&; also the section
// colour before the table layout file is read.
inline constexpr quint32 SectionColourOn = 0x0080C0FF;

// The section colour Hintergrundfarbe gives: 1 gives &H0080C0FF&, 0 the base
// colour; any other value gives none (the colour stays as it was).
std::optional<QColor> SectionColourOf(int hintergrundfarbe, const QColor &baseColor);
