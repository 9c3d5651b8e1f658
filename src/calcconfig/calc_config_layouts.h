#pragma once

#include "calcconfig/calc_config.h"
#include "store/line_layout.h"

// The line layouts of the calculation base configuration files. Each layout
// points into the given CalcConfig, so one table serves the reader, the writer
// and the dump. File 04's blocks depend on the label counts held when the
// layout is built; its reader therefore builds it piece by piece.
namespace CalcConfigLayouts {

LineLayout::Layout file01(CalcConfig &c);
LineLayout::Layout file02(CalcConfig &c);
LineLayout::Layout file03(CalcConfig &c);
LineLayout::Layout file04(CalcConfig &c);
LineLayout::Layout file05(CalcConfig &c);
LineLayout::Layout file07(CalcConfig &c);

// The layout of a file by its number (1, 2, 3, 4, 5 or 7).
LineLayout::Layout forFile(int number, CalcConfig &c);

// Line 154 of file 03: the first EingabeFertigungszeit, checked when read.
constexpr int File03FirstEingabeFertigungszeitLine = 154;

// The pieces of file 04, in file order: head (title lines and IndividualDialog),
// for each table its count part (comment and count line) and label part, the
// result block's count part and text part, the added-times block.
namespace File04 {
LineLayout::Layout head(CalcConfig &c);
LineLayout::Layout tableCount(CalcConfig &c, int table);
LineLayout::Layout tableLabels(CalcConfig &c, int table);
LineLayout::Layout resultCount(CalcConfig &c);
LineLayout::Layout resultTexts(CalcConfig &c);
LineLayout::Layout addedTimes();
// The tables in file order: 1..10, then (after the result block) 11..14.
constexpr int TablesBeforeResults = 10;
// The label count of a table cut to what the table holds (0 for a negative count).
int labelCount(const CalcConfig &c, int table);
} // namespace File04

} // namespace CalcConfigLayouts
