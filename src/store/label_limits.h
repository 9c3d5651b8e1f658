#pragma once

// Label tables of file 04 of the calculation base configuration and of the
// table label file of the dialog folder: 1..14 the master tables, 15 and 16
// the project tables, 22 the result texts.
namespace CalcLabels {
constexpr int TableCount = 23;       // indices 0..22
constexpr int ResultTable = 22;      // the block of ErgebnisText
constexpr int MasterTableCount = 14; // tables 1..14 are stored in file 04
// A label count beyond this is cut to it. A master table has at most 255
// fields (the limit of the database engine), so every field has its label.
constexpr int MaxLabels = 255;
constexpr int MaxResultTexts = 255;
} // namespace CalcLabels
