#pragma once

#include "grid/editor_grid.h"

struct CalcConfig;
struct UserStore;
class DialogTexts;

// The surcharges editor C210 as data: how the margin is added (the mode),
// the eight surcharges, the defaults for margin, commission, cash discount
// and general surcharge with their texts, and five switches kept in the user
// accounts store. Every value is taken when the editor is left.
namespace C210 {

inline constexpr int SurchargeCount = 8;
inline constexpr int FlexibleSurchargeRow = 4; // not offered with flexible production costs
inline constexpr int DefaultsRowCount = 4;
inline constexpr int SwitchCount = 5;
inline constexpr int ModeSwitch = 5; // follows the mode

// The three grids one below the other, and their cells the window shows anew.
inline constexpr int SurchargeGrid = 0;
inline constexpr int DefaultsGrid = 1;
inline constexpr int SwitchesGrid = 2;
inline constexpr int LabelColumn = 1;     // of every grid
inline constexpr int SurchargeColumn = 2; // surcharges: the check box
inline constexpr int MarginRow = 1;       // defaults: the margin, named in the mode
inline constexpr int TextColumn = 2;      // defaults: the text
inline constexpr int DefaultColumn = 3;   // defaults: the percentage
inline constexpr int SwitchColumn = 2;    // switches: the check box

// The modes of GewinnDBArt in the order of the option group; None: a stored
// text that is none of them (no option is selected, nothing is changed).
enum class Mode { DB = 0, Gewinn = 1, Individual = 2, None = -1 };

Mode modeOf(const QString &gewinnDBArt);
QString gewinnDBArt(Mode mode);

// The mode's name (E210/1, E210/2, C210/1; empty for None).
QString modeName(Mode mode, const DialogTexts &texts);
// The margin text of row 1 of the defaults grid: E210/10 in mode "DB",
// E210/11 in mode "Gewinn", else the first surcharge text as stored.
QString marginText(Mode mode, const CalcConfig &calc, const DialogTexts &texts);

// The heading of the surcharges grid's label column in a mode.
QString surchargeHeading(Mode mode, const DialogTexts &texts);

// What choosing a mode sets at once: GewinnDBArt, GewinnDBText and the
// switch that follows the mode (1 for "Gewinn", 0 for "DB").
void applyMode(Mode mode, CalcConfig &calc, UserStore &users, const DialogTexts &texts);

// What the save takes besides the cells: the margin text as first surcharge
// text and GewinnDBText, and surcharge 4 cleared with flexible production
// costs (unless the special option keeps the stored surcharges).
void takeAtSave(CalcConfig &calc, const DialogTexts &texts);

// The three grids. The surcharges show all set and locked while the special
// option "DB in 100" is on; their stored values then stay.
EditorGrid surchargeGrid(CalcConfig &calc, const DialogTexts &texts);
EditorGrid defaultsGrid(CalcConfig &calc, const DialogTexts &texts);
EditorGrid switchesGrid(UserStore &users, const DialogTexts &texts);

} // namespace C210
