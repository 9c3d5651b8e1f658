#pragma once

#include <array>

class QFont;
class QIcon;
class QImage;

// The font of the windows: the old windows were laid out in twips for an
// 8 point sans serif, so every window uses Arial (or its metric twin) at
// that size unless it sets its own.
QFont ProgramFont();
// The program's picture in window captions and the task bar, in these sizes.
QIcon ProgramIcon();
inline constexpr std::array<int, 5> kProgramIconSizes{16, 24, 32, 48, 64};
// Draws the picture in one size: white bold letters on a rounded square. The
// build draws every size once and the program shows those pixels, so a start
// pays for neither the painting nor the fonts it needs.
QImage DrawProgramIcon(int size);
// Sets the font and the picture for the whole application, and keeps the
// menu bar in the main window instead of a desktop-wide one; before the main
// window is built.
void ApplyProgramLook();
