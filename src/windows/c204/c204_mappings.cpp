/*
 * Turns the machine selection settings into one grid of 31 labelled rows. The cells are first
 * collected in a list whose order alone decides the row, then a second loop pairs each with its
 * label and help page. Some cells replace the standard read or write, so that texts are trimmed,
 * numbers rounded to single precision and the utilisation kept in range.
 */
#include "windows/c204/c204_mappings.h"

#include "calcconfig/calc_config.h"
#include "grid/editor_cells.h"
#include "grid/grid_conventions.h"
#include "store/dialog_texts.h"

using namespace Qt::StringLiterals;

namespace C204 {

namespace {

// A value stored in single precision, as the file holds it: seven
// significant digits.
double singlePrecision(double value)
{
    // Goes through text to drop the digits a float cannot hold: 1234.5678 becomes "1234.568" and
    // is stored as 1234.568. Widening the float directly would leave a tail such as 0.10000000149
    // for 0.1.
    return QString::number(double(float(value)), 'g', 7).toDouble();
}

// Keeps the standard number cell's type and reading and replaces only the write. The cell refers
// to the field, so the configuration must outlive the grid.
template<typename Field> EditorCell singleNumber(Field &field, int decimals)
{
    EditorCell cell = EditorCells::number(field, decimals);
    cell.write = [&field](const QVariant &v) { field = Field(singlePrecision(v.toDouble())); };
    return cell;
}

// A text shown trimmed; trimmed: taken trimmed too, else as typed.
EditorCell trimmedText(QString &field, bool trimmed)
{
    EditorCell cell = EditorCells::text(field);
    // Trims only what is shown; the stored text changes when write runs.
    cell.read = [&field] { return QVariant(field.trimmed()); };
    cell.write = [&field, trimmed](const QVariant &v) {
        field = trimmed ? v.toString().trimmed() : v.toString();
    };
    return cell;
}

} // namespace

// Examples: -5 gives 1, 0 stays 0, 150 gives 100. The cell's own range already refuses such input,
// but this rule holds for whatever value reaches the write.
double storedUtilisation(double value)
{
    if (value < 0)
        return 1;
    return value > 100 ? 100 : value;
}

// The highest range is tested first, because a switch row is also beyond FirstAdditionalRow. Row
// 27 gives ft_C204-27.rtf, rows 20 to 25 share page 20, and the rows before them share page 01.
QString helpPage(int row)
{
    if (row >= FirstSwitchRow)
        return u"ft_C204-%1.rtf"_s.arg(row);
    return row >= FirstAdditionalRow ? u"ft_C204-20.rtf"_s : u"ft_C204-01.rtf"_s;
}

EditorGrid grid(CalcConfig &c, const DialogTexts &texts)
{
    const auto t = [&texts](int entry) { return texts.text(u"C204"_s, entry); };
    EditorGrid g;
    EditorColumn labels;
    labels.header = texts.text(u"FTConfig"_s, 14);
    EditorColumn values;
    values.header = t(16);
    values.commit = CommitWhen::AtSave; // every value is taken when the editor is left
    g.columns = {labels, values};
    g.shareMarginTwips = 900;
    g.columnShares = {0.8, 0.2};
    g.numberSeparators = GridConventions::separators(c.SpezielleVorgabenGrids == 1,
                                                     c.Dezimaltrennung, c.Tausendertrennung);

    // Appending order is row order: nine wage and default cells, the utilisation as row 10, four
    // more machine cells up to row 14, five moulding values, six additional cost cells and six
    // switches. A cell added or moved here shifts all later rows against the row constants, the
    // labels and the help pages.
    QList<EditorCell> cells;
    for (int k = 1; k <= 3; ++k)
        cells << trimmedText(c.Lohnklasse[k], true);
    for (int k = 1; k <= 3; ++k)
        cells << singleNumber(c.LohnklasseWert[k], 2);
    cells << singleNumber(c.GemeinkostenVorgabe, 2) << singleNumber(c.GemeinkostenPersonalanteil, 2)
          << singleNumber(c.RuestenVorgabe, 1);
    EditorCell utilisation = EditorCells::number(c.Maschinenauslastung[1], 0);
    // A utilisation beyond 0 … 100 percent is refused with the range.
    utilisation.type->minimum = 0;
    utilisation.type->maximum = 100;
    utilisation.write = [&c](const QVariant &v) {
        c.Maschinenauslastung[1] = float(storedUtilisation(v.toDouble()));
    };
    cells << utilisation << EditorCells::number(c.MaschineWert1[1], 0)
          << trimmedText(c.MaschineLohnklasse[1], false)
          << EditorCells::number(c.MaschineWert2[1], 0)
          << EditorCells::number(c.MaschineWert3[1], 0);
    for (int k = 1; k <= 5; ++k)
        cells << EditorCells::number(c.SpritzenWert[k], 0);
    for (int k = 1; k <= 2; ++k)
        cells << trimmedText(c.ZusatzkostenText[k], true)
              << EditorCells::number(c.ZusatzkostenWert1[k], 2)
              << EditorCells::number(c.ZusatzkostenWert2[k], 2);
    cells << EditorCells::checkBox(c.RuestenZusatzkosten)
          << EditorCells::checkBox(c.RuestenPersonenanteil) << EditorCells::checkBox(c.Ruestkosten)
          << EditorCells::checkBox(c.ProduktionsVorgabeAktiv)
          << EditorCells::checkBox(c.FreigabeMaschinenstundensatz)
          << EditorCells::checkBox(c.TabelleSpritzgiessmaschinen3);

    // Rows 1 to 14 use the text entry of their own number. The five moulding rows share entry 15
    // and are numbered 1 to 5. Entry 16 is the column header, so row 20 goes on with entry 17, and
    // the offset of 3 holds up to row 31 with entry 28.
    for (int row = 1; row <= RowCount; ++row) {
        QString label;
        if (row < FirstMouldingRow)
            label = t(row);
        else if (row < FirstAdditionalRow)
            label = t(15) + u' ' + QString::number(row - FirstMouldingRow + 1);
        else if (row < FirstSwitchRow)
            label = t(row - 3);
        else
            label = t(row - 3) + u" [x]"_s;
        g.rows.append(EditorRows::labelled(label, cells.at(row - 1), helpPage(row)));
    }
    return g;
}

} // namespace C204
