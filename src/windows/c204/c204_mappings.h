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
inline constexpr int MachineValue3Row = 14;   // the last of the machine block
inline constexpr int FirstMouldingRow = 15;   // the five moulding values
inline constexpr int FirstAdditionalRow = 20; // the two additional costs, three rows each
inline constexpr int FirstSwitchRow = 26;

// The editor's one grid: a label and a value per row.
inline constexpr int SettingsGrid = 0;
inline constexpr int LabelColumn = 1;
inline constexpr int ValueColumn = 2;

// The utilisation as it is stored: below 0 becomes 1, above 100 becomes 100.
double storedUtilisation(double value);

// The help page of a grid row (1 … 31).
QString helpPage(int row);

EditorGrid grid(CalcConfig &calc, const DialogTexts &texts);

} // namespace C204
