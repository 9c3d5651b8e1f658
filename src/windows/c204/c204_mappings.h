#pragma once

#include "grid/editor_grid.h"

struct CalcConfig;
class DialogTexts;

// The machine selection editor C204 as data: wage classes, overhead and
// set-up defaults, the first machine block, five moulding values, two
// additional costs and six switches of file 03, in one grid of 31 rows taken
// when the editor is left.
namespace C204 {

inline constexpr int RowCount = 31;
inline constexpr int UtilisationRow = 10;
inline constexpr int MachineValue3Row = 14;
inline constexpr int FirstSwitchRow = 26;

// The utilisation as it is stored: below 0 becomes 1, above 100 becomes 100.
double storedUtilisation(double value);

// The help page of a grid row (1 … 31).
QString helpPage(int row);

EditorGrid grid(CalcConfig &calc, const DialogTexts &texts);

} // namespace C204
