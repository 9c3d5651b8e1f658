#pragma once

#include "grid/editor_grid.h"
#include "masterdata/machine_cost_inputs.h"
#include "masterdata/machine_hour_rates.h"

#include <QColor>
#include <QList>
#include <QString>

struct CalcConfig;
struct ConfigState;
class DialogTexts;
class TableRecord;

// The calculation grid of the machine cost window (grid5) as data: the
// inputs of one machine cost record on the left, the machine hour rates of
// the five shift models on the right, 25 rows of 8 columns. The window shows
// it and edits its input cells; printing without the window prints the same
// cells.
namespace MachineCostSheet {

inline constexpr int RowCount = 25;
inline constexpr int ColumnCount = 8;
// The names (some of them typed), the record's values, what the rates
// stand for, then one column per shift model.
inline constexpr int LabelColumn = 1;
inline constexpr int ValueColumn = 2;
inline constexpr int CostLabelColumn = 3;
inline constexpr int FirstShiftColumn = 4;
inline constexpr int ShiftCount = 5;
// Column widths: shares of the grid's width less this margin.
inline constexpr int ShareMarginTwips = 500;

// The fixed colours of the grid.
QColor lightYellow(); // locked cells of columns 1 and 2, headings
QColor lightOrange(); // locked cells of columns 3 to 8
QColor white();       // input cells
QColor blue();        // headings and the costs per hour

// What the grid shows: the current record's inputs and their rates.
struct Sheet
{
    MachineCostInputs in;
    MachineHourRates rates;
    int maintenanceMode = 0; // Wartungskosten: 0 amount per hour, 1 % per year
    bool hasRecord = false;
    // Set by the first recalculation; before it the fixed cost labels of
    // column 3 read "Fixkosten 1 /Jahr" and "Fixkosten 2 /Jahr".
    bool calculated = false;

    // Grid5_Daten: the record's fields as the calculation shows them
    // (empty names "-", an empty number 0), followed by the recalculation.
    void load(const TableRecord &record);
    // Grid5_Berechnen.
    void recalculate();
    void clear();
};

// The declaration of grid5 for a maintenance mode, its cells bound to sheet
// (which must outlive the grid). Labels come from the dialog texts C301 and
// the field labels of table 14; with SpezielleVorgabenGrids 1 the numbers use
// Dezimaltrennung and Tausendertrennung.
EditorGrid grid(const Sheet &sheet, const CalcConfig &calc, const DialogTexts &texts);
// The same with the field labels shown in the dialog language where they
// are defaults (TableLabelShown), as the window and its printout show them.
EditorGrid grid(const Sheet &sheet, const ConfigState &config, const DialogTexts &texts);

// The separators the grid's numbers show, as characters: with
// SpezielleVorgabenGrids 1 those of the basic configuration, else the user's.
NumberSeparators shownSeparators(const CalcConfig &calc);

// The caption of the calculation frame: C301/32, " | ", the record's ID.
QString frameCaption(const Sheet &sheet, const DialogTexts &texts);

// The title line and job name suffix of the printout of the grid.
QString printTitle(const DialogTexts &texts);
QString printJobSuffix(const DialogTexts &texts);

} // namespace MachineCostSheet
