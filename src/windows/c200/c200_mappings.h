#pragma once

#include "grid/editor_grid.h"

#include <QColor>
#include <QList>
#include <QString>

#include <array>

struct CalcConfig;
struct ConfigState;
struct DataPaths;
struct WindowLook;
class DialogTexts;

// The basic configuration editor C200 as data: its 25 rows, the value
// mappings and colours, the sample quotation number, the KTV check and the
// steps before the window closes. The window (C200_FTConfig_CFG) shows what
// these give.
namespace C200 {

inline constexpr int RowCount = 25;
inline constexpr int FirstPartRow = 4; // the quotation number parts 1 … 3
inline constexpr int LastPartRow = 6;
inline constexpr int SampleRow = 7;
inline constexpr int KtvRow = 25;

// The editor's one grid: a label and a value per row.
inline constexpr int SettingsGrid = 0;
inline constexpr int LabelColumn = 1;
inline constexpr int ValueColumn = 2;
// The sample quotation number is shown in red from this length on.
inline constexpr int SampleLengthLimit = 26;

// Two-state colours: green in the normal state, red otherwise.
QColor green();
QColor red();
QColor black();

// Value adjustments made when the grid is set up: FlagGewicht 0 -> 1,
// AutomatischeVergabeAngebotsnummer into 1..3, VariantenAutolisten 0,
// MaxVariantennummer above 999 -> 999, and the KTV check.
void prepareForEditing(ConfigState &config, const DataPaths &paths);

// "<FirmFolder>\KTV_INIT\KTV_CALC_Default_Walzplattieren.dat"
QString ktvMarkerFile(const QString &firmFolder);
// SpecialKTVLink 1 when the marker file exists in the data folder, else 0.
void checkKtvLink(CalcConfig &calc, const QString &firmFolder);

// The three quotation number parts without surrounding blanks, joined.
QString sampleQuotationNumber(const CalcConfig &calc);
struct SampleCell
{
    QString text;
    QColor foreground;
};
// The sample as row 7 shows it: black below 26 characters, else "!! s !!" in red.
SampleCell sampleCell(const CalcConfig &calc);

// The lengths of the quotation number parts 1..3 (index 0 unused).
using PartLengths = std::array<int, 4>;
PartLengths partLengths(const CalcConfig &calc);

// Steps before WriteCalcConfig: MaxVariantennummer into 1..999.
void applyClosingLimits(CalcConfig &calc);

// The title line of the printout: "Setup: C200 " + FTConfig/9.
QString printTitle(const DialogTexts &texts);

// The grid of the 25 rows (list index row - 1), label and value, bound to
// config.calc.
EditorGrid grid(ConfigState &config, const WindowLook &look, const DialogTexts &texts);

} // namespace C200
