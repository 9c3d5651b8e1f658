#pragma once

#include "grid/cell_type.h"
#include "grid/editor_grid.h"

#include <QString>

struct CalcConfig;
struct WindowLook;
class DialogTexts;

// The country settings editor C201 as data: the currency unit, the two
// separators and whether the grids use them, the first six entries of the
// currency conversion table. The window (C201_Laendereinstellungen) keeps the
// state below and shows what these give.
namespace C201 {

inline constexpr int RowCount = 11;
inline constexpr int CurrencyRow = 1;
inline constexpr int SwitchRow = 2; // the check box: the grids use the separators below
inline constexpr int DecimalRow = 3;
inline constexpr int ThousandsRow = 4;
inline constexpr int TableHeadingRow = 5;
inline constexpr int FirstEntryRow = 6; // currency entry 1, fixed
inline constexpr int EntriesShown = 6;  // entries 7 to 10 keep their values unseen

// The editor's one grid. Rows 1 to 4 hold a label and the values; the
// currency table below them converts from one currency to another.
inline constexpr int SettingsGrid = 0;
inline constexpr int LabelColumn = 1;
inline constexpr int SeparatorColumn = 2; // the check box and the two separators
inline constexpr int UnitColumn = 3;      // the currency unit
inline constexpr int SampleColumn = 3;
inline constexpr int FromCurrencyColumn = 1;
inline constexpr int FactorColumn = 2;
inline constexpr int ToCurrencyColumn = 3;

// The sample of the number form (row 3, column 3): as the grid is set up, and
// once the user has changed a separator or the check box.
inline constexpr double SampleAtSetUp = 123456.12;
inline constexpr double SampleAfterChange = 123456.78;

// What the editor holds between the check box and the save.
struct State
{
    bool useSeparators = false; // the check box
    double sample = SampleAtSetUp;
};

// The first currency entry is fixed: "DM", 0.51129, "EUR".
void fixFirstEntry(CalcConfig &calc);

// The separators the grid shows as it is set up: the configured ones while
// SpezielleVorgabenGrids is 1 (where they are not empty), else the user's.
NumberSeparators separatorsAtSetUp(const CalcConfig &calc);
// After the check box is cleared: "," and ".".
NumberSeparators separatorsUnchecked();
// After the check box is ticked or a separator typed: the first characters of
// the settings where they are not empty, else the grid's current ones.
NumberSeparators separatorsTyped(const NumberSeparators &current, const QString &dezimaltrennung,
                                 const QString &tausendertrennung);

// Whether the two separators would be the same character (a number could not
// be read back); only while the grids use them.
bool separatorsAlike(const QString &dezimaltrennung, const QString &tausendertrennung);

// The save's rules beyond the cells: SpezielleVorgabenGrids from the check
// box, "," and "." while it is cleared, WaehrungsAnzeige = WaehrungsEinheit.
void applySaveRules(CalcConfig &calc, bool useSeparators);

// The grid of the 11 rows, bound to calc and to the editor's state.
EditorGrid grid(CalcConfig &calc, const State &state, const WindowLook &look,
                const DialogTexts &texts);

} // namespace C201
