#pragma once

#include "grid/editor_grid.h"

#include <QColor>
#include <QStringList>

struct CalcConfig;
struct WindowLook;
class DialogTexts;

// The order data definition editor C100 as data: the 28 fields of an order
// record with their two texts, whether the optional fields 7 to 26 are
// active, and their print positions. Which of the columns 4 (active) and 5
// (print position) is editable follows the order mode.
namespace C100 {

inline constexpr int FieldCount = 28;
inline constexpr int FirstOptional = 7;
inline constexpr int LastOptional = 26;

// The editor's one grid, a row per field.
inline constexpr int FieldGrid = 0;
inline constexpr int NameColumn = 1;
inline constexpr int Text1Column = 2;
inline constexpr int Text2Column = 3;
inline constexpr int ActiveColumn = 4;
inline constexpr int PositionColumn = 5;

// The field names of rows 1 to 28.
const QStringList &fieldNames();

// What the editor holds besides the settings: whether the order mode was
// changed since the window opened (until then column 4 shows the base colour
// in both modes).
struct State
{
    bool modeChanged = false;
};

// IndividuelleReihenfolgeBegleitdaten 1: the print positions are edited.
bool positionsEdited(const CalcConfig &calc);
// The "sort" key: 0 becomes 1 and 1 becomes 0; gives false (nothing
// changed) for any other value.
bool toggleOrderMode(CalcConfig &calc);

// The "default" key: the default text pairs of the dialog texts.
void applyDefaultTexts(CalcConfig &calc, const DialogTexts &texts);

EditorGrid grid(CalcConfig &calc, const State &state, const WindowLook &look,
                const DialogTexts &texts);

} // namespace C100
