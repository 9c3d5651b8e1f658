#pragma once

#include "grid/editor_grid.h"

#include <QString>
#include <QStringList>

struct CalcConfig;
class DialogTexts;

// The two grids of the import definition in the import window: the
// record-type prefixes ("grid1") and the column borders of the fixed-width
// list ("grid3"), bound to the definition of the basic configuration.
namespace ImportDefinitionGrids {

// The window's grids in the order it declares them; column 1 of each is the label.
inline constexpr int PrefixGrid = 0;
inline constexpr int BorderGrid = 1;
inline constexpr int LabelColumn = 1;

// Six rows: three plastics prefixes, colours, packaging, additional parts.
inline constexpr int PrefixCount = 6;
inline constexpr int PrefixColumn = 2;
EditorGrid prefixGrid(CalcConfig &config, const DialogTexts &texts);

// Ten rows, fields 1 to 10 of a list line: start and end position. An
// emptied cell stands for 0, which gives the field no borders.
inline constexpr int FieldCount = 10;
inline constexpr int StartColumn = 2;
inline constexpr int EndColumn = 3;
EditorGrid borderGrid(CalcConfig &config, const DialogTexts &texts);

// The names of fields 1 to 10 (the border grid's row labels, which also head
// the preview's columns).
QStringList fieldTitles(const DialogTexts &texts);

// What the window says about fields whose borders are missing, zero or
// reversed; empty when every field has borders.
QString withoutBordersText(const CalcConfig &config, const DialogTexts &texts);

} // namespace ImportDefinitionGrids
