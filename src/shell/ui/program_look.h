#pragma once

class QFont;
class QIcon;

// The font of the windows: the old windows were laid out in twips for an
// 8 point sans serif, so every window uses Arial (or its metric twin) at
// that size unless it sets its own.
QFont ProgramFont();
// The program's picture in window captions and the task bar.
QIcon ProgramIcon();
// Sets both for the whole application.
void ApplyProgramLook();
