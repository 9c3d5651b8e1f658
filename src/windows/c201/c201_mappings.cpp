#include "windows/c201/c201_mappings.h"

#include "calcconfig/calc_config.h"
#include "grid/editor_cells.h"
#include "grid/grid_conventions.h"
#include "grid/window_look.h"
#include "store/dialog_texts.h"
#include "store/vb_colour.h"

using namespace Qt::StringLiterals;

namespace C201 {

namespace {

// Labels of rows 1 to 4 hold up to 150 characters.
constexpr int LabelLength = 150;

// A locked cell in the base colour, bold where the row is.
EditorCell baseCell(const QString &caption, const QColor &base, bool bold = false)
{
    EditorCell cell = EditorCells::fixed(caption, base);
    cell.bold = bold;
    return cell;
}

} // namespace

void fixFirstEntry(CalcConfig &calc)
{
    calc.IstWaehrung[1] = u"DM"_s;
    calc.ZielWaehrung[1] = u"EUR"_s;
    calc.WaehrungsFaktor[1] = 0.51129f;
}

NumberSeparators separatorsAtSetUp(const CalcConfig &calc)
{
    return GridConventions::separators(calc.SpezielleVorgabenGrids == 1, calc.Dezimaltrennung,
                                       calc.Tausendertrennung);
}

NumberSeparators separatorsUnchecked()
{
    return {u',', u'.'};
}

NumberSeparators separatorsTyped(const NumberSeparators &current, const QString &dezimaltrennung,
                                 const QString &tausendertrennung)
{
    NumberSeparators s = current;
    if (!dezimaltrennung.isEmpty())
        s.decimal = dezimaltrennung.at(0);
    if (!tausendertrennung.isEmpty())
        s.thousands = tausendertrennung.at(0);
    return s;
}

bool separatorsAlike(const QString &dezimaltrennung, const QString &tausendertrennung)
{
    return !dezimaltrennung.isEmpty() && !tausendertrennung.isEmpty() &&
           dezimaltrennung.at(0) == tausendertrennung.at(0);
}

void applySaveRules(CalcConfig &calc, bool useSeparators)
{
    if (useSeparators) {
        calc.SpezielleVorgabenGrids = 1;
    } else {
        calc.SpezielleVorgabenGrids = 0;
        calc.Dezimaltrennung = u","_s;
        calc.Tausendertrennung = u"."_s;
    }
    calc.WaehrungsAnzeige = calc.WaehrungsEinheit;
}

EditorGrid grid(CalcConfig &calc, const State &state, const WindowLook &look,
                const DialogTexts &texts)
{
    using namespace EditorCells;
    const QColor base = look.BaseColor;
    const QColor white = VbColour::toColor(GridConventions::White);
    auto t = [&texts](int entry) { return texts.text(u"C02"_s, entry); };

    EditorGrid g;
    // The currency unit, the currency table and the check box are taken at
    // the save; the separators as they are typed.
    EditorColumn column;
    column.commit = CommitWhen::AtSave;
    g.columns = {column, column, column};
    g.boldHeader = false;
    g.helpPerRow = false;
    g.shareMarginTwips = 250;
    // Wider value columns than the label column needs, so that the note of row 2
    // and the heading of the factors show whole.
    g.columnShares = {0.44, 0.18, 0.38};
    g.numberSeparators = separatorsAtSetUp(calc);

    { // 1: the currency unit
        EditorCell unit = text(calc.WaehrungsEinheit, 3);
        unit.write = [&calc](const QVariant &v) {
            calc.WaehrungsEinheit = v.toString();
            calc.WaehrungsAnzeige = calc.WaehrungsEinheit;
        };
        g.rows.append({{label(t(1), LabelLength), baseCell({}, base), unit}});
    }
    { // 2: whether the grids use the separators below
        EditorCell box;
        box.type = CellType::checkBox();
        box.read = [&state] { return QVariant(state.useSeparators ? 1 : 0); };
        box.write = [&calc](const QVariant &v) { calc.SpezielleVorgabenGrids = v.toInt() ? 1 : 0; };
        g.rows.append({{label(t(2), LabelLength), box, baseCell(t(9), base)}});
    }
    // 3, 4: the separators, editable and white while the box is ticked
    const auto separatorCell = [&](QString &field) {
        EditorCell cell = text(field, 1);
        cell.commit = CommitWhen::OnEdit;
        cell.lockedWhen = [&state] { return !state.useSeparators; };
        cell.colour = [&state, white, base](const QVariant &) {
            return state.useSeparators ? white : base;
        };
        return cell;
    };
    {
        EditorCell sample;
        sample.type = CellType::number(2, true);
        sample.read = [&state] { return QVariant(state.sample); };
        sample.locked = true;
        sample.background = base;
        g.rows.append({{label(t(3), LabelLength), separatorCell(calc.Dezimaltrennung), sample}});
    }
    g.rows.append(
        {{label(t(4), LabelLength), separatorCell(calc.Tausendertrennung), baseCell({}, base)}});
    // 5: the heading of the currency table
    g.rows.append(
        {{baseCell(t(5), base, true), baseCell(t(6), base, true), baseCell(t(7), base, true)}});
    // 6 ... 11: currency entries 1 to 6, the first one fixed
    for (int k = 1; k <= EntriesShown; ++k) {
        EditorRow row{{text(calc.IstWaehrung[k]),
                       number(calc.WaehrungsFaktor[k], CellType::number(6)),
                       text(calc.ZielWaehrung[k])},
                      {}};
        if (k == 1) {
            for (EditorCell &cell : row.cells) {
                cell.locked = true;
                cell.bold = true;
                cell.background = base;
            }
        }
        g.rows.append(row);
    }
    return g;
}

} // namespace C201
