#pragma once

#include "grid/editor_grid.h"

#include <QString>

struct CalcConfig;
struct WindowLook;
class DialogTexts;

// The three editors of extra cost items, one build: special costs (C207),
// development costs (C208) and tool costs (C209). Each has a head grid with
// the number of rows in use and a percentage default, and a row grid with
// that many entries. Entries above the count keep their values.
namespace CostLists {

enum class Kind { Special, Development, Tool };

// What tells the three apart.
struct Family
{
    QString code;             // "C207"
    int maximum = 0;          // highest count: 10 or 15
    int dialogPage = 0;       // IndividualDialog entry of the caption
    int shareMarginTwips = 0; // of the head grid
    bool showsClampedCount;   // C208 shows the corrected count at once
};
Family family(Kind kind);

// The head grid above the row grid; its rows, the label and the value.
inline constexpr int HeadGrid = 0;
inline constexpr int RowGrid = 1;
inline constexpr int CountRow = 1;
inline constexpr int PercentRow = 2;
inline constexpr int LabelColumn = 1;
inline constexpr int ValueColumn = 2;

// The count as held, and the count set within 0 ... maximum.
int count(const CalcConfig &calc, Kind kind);
void setCount(CalcConfig &calc, Kind kind, double typed);
// Holds the count in its range (before the row grid is built and the save).
void clampCount(CalcConfig &calc, Kind kind);

// Settings and numbers shown with the separators of the grids (the
// configured ones while SpezielleVorgabenGrids is 1).
EditorGrid headGrid(Kind kind, CalcConfig &calc, const WindowLook &look, const DialogTexts &texts,
                    int schriftgroesse);
// As many rows as the count says, with the family's columns.
EditorGrid rowGrid(Kind kind, CalcConfig &calc, const DialogTexts &texts);

} // namespace CostLists
