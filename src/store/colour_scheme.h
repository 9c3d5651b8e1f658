#pragma once

#include <QtGlobal>

struct ConfigState;
struct ProgramState;

// The section colour when colours are on, &H0080C0FF&.
inline constexpr quint32 SectionColourOn = 0x0080C0FF;

// Derives SectionColor from Hintergrundfarbe: 1 gives &H0080C0FF&, 0 the base
// colour; any other value leaves it unchanged.
void SetColourScheme(const ConfigState &config, ProgramState &program);
