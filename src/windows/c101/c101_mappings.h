#pragma once

#include "grid/editor_grid.h"

#include <QStringList>

struct CalcConfig;
struct WindowLook;
class DialogTexts;

// The assembly data definition editor C101 as data: the 19 fields of an
// assembly record with their two texts and whether fields 1 to 18 are
// active. Column 2 shows a field's second text, column 3 its first.
namespace C101 {

inline constexpr int FieldCount = 19;
inline constexpr int LastSwitchable = 18;

// The editor's one grid, a row per field; the second text stands before the first.
inline constexpr int FieldGrid = 0;
inline constexpr int NameColumn = 1;
inline constexpr int Text2Column = 2;
inline constexpr int Text1Column = 3;
inline constexpr int ActiveColumn = 4;

const QStringList &fieldNames();

// The "default" key: column 2 (text 2) takes the first line of each
// default pair, column 3 (text 1) the second.
void applyDefaultTexts(CalcConfig &calc, const DialogTexts &texts);

EditorGrid grid(CalcConfig &calc, const WindowLook &look, const DialogTexts &texts);

} // namespace C101
