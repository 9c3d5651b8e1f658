/*
 * Builds the two grids of the cost list windows for three kinds of list: a head grid with the
 * number of rows and a default percentage, and a row grid with the entries themselves. The kind
 * selects the fields of the configuration and the limits from family. Both grids work on the
 * configuration directly: the head grid stores the count through setCount, and rowGrid reads it
 * through count when it is built. A changed count therefore shows only once the row grid is built
 * again.
 */
#include "windows/c207/cost_lists.h"

#include "calcconfig/calc_config.h"
#include "grid/editor_cells.h"
#include "grid/grid_conventions.h"
#include "grid/window_look.h"
#include "store/dialog_texts.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace CostLists {

namespace {

// Shared by both grids, so that amounts in the head and in the rows are formatted alike.
NumberSeparators separatorsOf(const CalcConfig &calc)
{
    return GridConventions::separators(calc.SpezielleVorgabenGrids == 1, calc.Dezimaltrennung,
                                       calc.Tausendertrennung);
}

// A bold locked label of the head grid.
EditorCell headLabel(const QString &caption)
{
    EditorCell cell = EditorCells::label(caption);
    cell.bold = true;
    return cell;
}

// The head grid keeps the room of its header and two rows at the grid's font.
int headHeightTwips(int schriftgroesse)
{
    // Three rows plus 60 twips for the rest: size 2 gives 1260, size 1 gives 1095, and every other
    // size 960.
    const int rowTwips = schriftgroesse == 2 ? 400 : schriftgroesse == 1 ? 345 : 300;
    return 3 * rowTwips + 60;
}

// Amounts and percentages: 2 decimals, thousands marked.
template<typename Field> EditorCell amount(Field &field)
{
    return EditorCells::number(field, CellType::number(2, true));
}

} // namespace

// The one place for each list's limits. The maximum found here bounds the count cell, setCount,
// clampCount and the loops over the configuration's arrays, so it must not exceed the entries
// those arrays hold.
Family family(Kind kind)
{
    switch (kind) {
    case Kind::Special:
        return {u"C207"_s, 10, 6, 50, false};
    case Kind::Development:
        return {u"C208"_s, 15, 7, 150, true};
    case Kind::Tool:
        break;
    }
    return {u"C209"_s, 15, 9, 150, false};
}

int count(const CalcConfig &calc, Kind kind)
{
    switch (kind) {
    case Kind::Special:
        return calc.SonderkostenAnzahl;
    case Kind::Development:
        // This count is kept as a floating-point number and is rounded for use, halves away from
        // zero: 2.5 counts as 3 rows. The stored value is not changed by reading it.
        return int(std::lround(calc.EntwicklungskostenAnzahl));
    case Kind::Tool:
        break;
    }
    return calc.WerkzeugkostenAnzahl;
}

// Rounds and limits before it stores: -3 becomes 0, and a number above the maximum becomes the
// maximum.
void setCount(CalcConfig &calc, Kind kind, double typed)
{
    // The clamp comes before the conversion to int, so a huge number cannot overflow it. A NaN or
    // an infinity has no usable integer value and is stored as 0.
    const int held = std::isfinite(typed)
                         ? int(std::clamp(std::round(typed), 0.0, double(family(kind).maximum)))
                         : 0;
    switch (kind) {
    case Kind::Special:
        calc.SonderkostenAnzahl = qint16(held);
        return;
    case Kind::Development:
        calc.EntwicklungskostenAnzahl = held;
        return;
    case Kind::Tool:
        calc.WerkzeugkostenAnzahl = qint16(held);
        return;
    }
}

void clampCount(CalcConfig &calc, Kind kind)
{
    // Only a count out of range changes: a count of 2.5 in the file stays.
    const double held =
        kind == Kind::Development ? calc.EntwicklungskostenAnzahl : double(count(calc, kind));
    // Compares the unrounded development count. For -0.4, count would give 0 and look valid; the
    // raw value is below 0 and is replaced by 0.
    if (held < 0 || held > family(kind).maximum)
        setCount(calc, kind, held);
}

// Two locked labels with one value each: the count in the first row, the percentage in the second.
// The cells keep references to calc, which must outlive the grid.
EditorGrid headGrid(Kind kind, CalcConfig &calc, const WindowLook &, const DialogTexts &texts,
                    int schriftgroesse)
{
    using namespace EditorCells;
    const Family f = family(kind);
    EditorGrid g;
    g.name = u"grid2"_s;
    EditorColumn column;
    // Taken during the edit, not at the save, because the number of rows in the other grid depends
    // on the count.
    column.commit = CommitWhen::OnEdit;
    g.columns = {column, column};
    g.helpPerRow = false;
    g.shareMarginTwips = f.shareMarginTwips;
    g.columnShares = {0.8, 0.2};
    g.heightTwips = headHeightTwips(schriftgroesse);
    g.numberSeparators = separatorsOf(calc);

    EditorCell countCell;
    // A count beyond the list's rows is refused with the range, not cut to it.
    countCell.type = CellType::number(0).forWholeField(0, f.maximum);
    // Reads through count, so a development count of 2.5 in the file is shown as 3 while the
    // file's value stays until the cell is written.
    countCell.read = [&calc, kind] { return QVariant(double(count(calc, kind))); };
    countCell.write = [&calc, kind](const QVariant &v) { setCount(calc, kind, v.toDouble()); };
    countCell.whenEmptied = 0; // an emptied count is 0
    const QString range = u" (0-"_s + QString::number(f.maximum) + u')';
    g.rows.append({{headLabel(texts.text(u"FTConfig"_s, 19) + range), countCell}});

    EditorCell percent;
    // Only the bound field depends on the kind; the label and the handling of an emptied cell are
    // the same for all three.
    switch (kind) {
    case Kind::Special:
        percent = amount(calc.SonderkostenProzentVorgabe);
        break;
    case Kind::Development:
        percent = amount(calc.EntwicklungskostenProzentVorschlag);
        break;
    case Kind::Tool:
        percent = amount(calc.WerkzeugkostenProzentVorschlag);
        break;
    }
    percent.whenEmptied = 0;
    g.rows.append({{headLabel(texts.text(u"C00"_s, 25) + u" [%]"_s), percent}});
    return g;
}

// Makes one row for each entry in use. Entries beyond the count get no cell, so this grid neither
// shows nor changes them.
EditorGrid rowGrid(Kind kind, CalcConfig &calc, const DialogTexts &texts)
{
    using namespace EditorCells;
    const auto ft = [&texts](int entry) { return texts.text(u"FTConfig"_s, entry); };
    EditorGrid g;
    g.name = u"grid1"_s;
    g.helpPerRow = false;
    g.shareMarginTwips = 900;
    g.numberSeparators = separatorsOf(calc);

    // Each cell is taken when it is left, and every row in use again at the save.
    const auto column = [](const QString &header) {
        EditorColumn c;
        c.header = header;
        c.commit = CommitWhen::OnLeaveAndAtSave;
        return c;
    };
    // Bounded again here, because the grid may be built from a count that was not clamped before.
    // A count of -1 gives no rows, and one above the maximum stops there, which keeps the index
    // within the entries.
    const int rows = qBound(0, count(calc, kind), family(kind).maximum);
    switch (kind) {
    case Kind::Special:
        // The currency in the header is read once, while the grid is built. It is the display unit
        // that the save of C201 sets from the currency unit.
        g.columns = {column(ft(14)), column(ft(13) + u"  ["_s + calc.WaehrungsAnzeige + u']'),
                     column(ft(13) + u" base(Div.)"_s),
                     column(texts.text(u"C00"_s, 26) + u" [%]"_s)};
        // One share for each column, together 1; adding a column means dividing them anew.
        g.columnShares = {0.3, 0.25, 0.25, 0.2};
        for (int i = 1; i <= rows; ++i) {
            g.rows.append(
                {{text(calc.SonderkostenText[i]), amount(calc.SonderkostenBetrag[i]),
                  amount(calc.SonderkostenBasis[i]), amount(calc.SonderkostenProzent[i])}});
        }
        break;
    case Kind::Development:
        // Development costs are percentages only, so this list has no currency column and no base.
        g.columns = {column(ft(14)), column(ft(13) + u" [%]"_s)};
        g.columnShares = {0.8, 0.2};
        for (int i = 1; i <= rows; ++i) {
            g.rows.append({{text(calc.EntwicklungskostenText[i]),
                            amount(calc.EntwicklungskostenProzent[i])}});
        }
        break;
    case Kind::Tool:
        // The tool list holds texts alone, so its single column takes the full width.
        g.columns = {column(ft(14))};
        g.columnShares = {1.0};
        for (int i = 1; i <= rows; ++i)
            g.rows.append({{text(calc.WerkzeugkostenText[i])}});
        break;
    }
    return g;
}

} // namespace CostLists
