/*
 * Holds the calculation sheet of one machine cost record and declares the grid that shows it.
 * Sheet takes the inputs from a record and derives the hour rates from them; Builder lays out the
 * rows, with the record's inputs in the left columns and the cost lines per shift in the right
 * ones. Most cells carry a function that reads the sheet whenever it is asked, so a recalculation
 * shows without building the grid again. The sheet must therefore outlive every grid whose cells
 * are still read. Texts, separators and fixed labels are settled once, while the grid is built.
 */
#include "windows/c301/machine_cost_sheet.h"

#include "calcconfig/calc_config.h"
#include "calcconfig/calc_table_labels.h"
#include "calcconfig/config_state.h"
#include "grid/editor_cells.h"
#include "grid/grid_conventions.h"
#include "masterdata/table_record.h"
#include "store/dialog_texts.h"

#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace MachineCostSheet {

// The colours tell the cells apart: yellow backs labels, headings and unused cells, orange the
// cost labels and their results, white the cells the user edits; blue is the text colour of
// headings and of the cost-per-hour rows.
QColor lightYellow()
{
    return QColor(255, 255, 192);
}
QColor lightOrange()
{
    return QColor(255, 224, 192);
}
QColor white()
{
    return QColor(255, 255, 255);
}
QColor blue()
{
    return QColor(0, 0, 255);
}

// Replaces the inputs and calculates at once, so maintenanceMode has to be right before the call.
// Afterwards both flags are true: the value cells show numbers and the fixed cost labels show
// their entered names.
void Sheet::load(const TableRecord &record)
{
    in = machineCostInputs(record);
    hasRecord = true;
    recalculate();
}

// Derives all rates anew from the inputs as they stand; after a change to in or to maintenanceMode
// the results stay old until this runs.
void Sheet::recalculate()
{
    rates = calculateMachineHourRates(in, maintenanceMode);
    calculated = true;
}

// Empties the sheet in place, so grids that refer to it stay valid: their inputs and results read
// as blank once hasRecord is false. The maintenance mode is kept.
void Sheet::clear()
{
    in = MachineCostInputs{};
    rates = MachineHourRates{};
    hasRecord = false;
    calculated = false;
}

namespace {

// A single-precision input as the cell shows it: its seven significant
// digits (25.14, not 25.139999).
double shown(float value)
{
    // Both conversions use the point as decimal sign whatever the locale, so the way through text
    // changes only the precision.
    return QString::number(double(value), 'g', 7).toDouble();
}

// How the grid is built: texts, separators and the sheet it reads.
class Builder
{
public:
    // The configuration and the texts are needed only while the grid is built, the sheet for as
    // long as its cells are read. Without a ConfigState the field labels come straight from the
    // calculation configuration.
    Builder(const Sheet &sheet, const CalcConfig &calc, const DialogTexts &texts,
            const ConfigState *shown = nullptr)
        : m_sheet(sheet)
        , m_calc(calc)
        , m_texts(texts)
        , m_shown(shown)
    {
        const bool special = calc.SpezielleVorgabenGrids == 1;
        m_separators =
            GridConventions::separators(special, calc.Dezimaltrennung, calc.Tausendertrennung);
        // A null decimal sign means that no own separator is set, and the one of the system locale
        // is used for the numbers inside label texts.
        m_decimal =
            m_separators.decimal.isNull() ? QLocale().decimalPoint().front() : m_separators.decimal;
    }

    QString c301(int entry) const { return m_texts.text(u"C301"_s, entry); }
    QString label(int n) const
    {
        if (m_shown)
            return TableLabelShown(*m_shown, 14, n);
        // A label number outside 0 to MaxLabels gives an empty text instead of reading past the
        // array.
        return n >= 0 && n <= CalcLabels::MaxLabels ? m_calc.TableFieldLabels[14][n] : QString();
    }
    QString perYear() const { return u" /"_s + c301(61); }
    // A field's value as plain number text, as the labels of column 3 hold it.
    static QString plain(float value, QChar decimal)
    {
        // At most seven significant digits and no thousands separators: with a comma as decimal
        // sign, 1250.5 becomes "1250,5".
        QString text = QString::number(double(value), 'g', 7);
        if (decimal != u'.')
            text.replace(u'.', decimal);
        return text;
    }

    // A locked text cell.
    EditorCell fixedText(const QString &text, const QColor &background) const
    {
        EditorCell c;
        c.type = CellType::text();
        c.locked = true;
        c.background = background;
        // The text is copied into the cell, so it stays as it was at building time; a label that
        // depends on an input needs liveText().
        c.read = [text] { return QVariant(text); };
        return c;
    }
    // A locked text cell that follows the sheet.
    EditorCell liveText(std::function<QString()> text, const QColor &background) const
    {
        EditorCell c;
        c.type = CellType::text();
        c.locked = true;
        c.background = background;
        c.read = [text = std::move(text)] { return QVariant(text()); };
        return c;
    }
    // An empty locked cell.
    EditorCell empty(const QColor &background, bool number = true) const
    {
        // No read function is set, so the cell has no value of its own; number decides only the
        // cell type.
        EditorCell c;
        c.type = number ? CellType::number(3, true) : CellType::text();
        c.locked = true;
        c.background = background;
        return c;
    }
    // A locked number (a result) that follows the sheet.
    EditorCell result(std::function<double()> value, const QColor &background) const
    {
        EditorCell c;
        c.type = CellType::number(3, true);
        c.locked = true;
        c.background = background;
        // The cell keeps the address of the sheet, not of the builder, which is gone by the time
        // the cell is read. Without a record it returns an invalid QVariant, so the cell is blank
        // and doesn't show a zero.
        c.read = [sheet = &m_sheet, value = std::move(value)] {
            return sheet->hasRecord ? QVariant(value()) : QVariant();
        };
        return c;
    }
    // An input: a white cell the user edits; the window writes it.
    EditorCell inputNumber(std::function<float()> value, int decimals) const
    {
        EditorCell c;
        c.type = CellType::number(decimals, true).forSingleField();
        c.background = white();
        // The stored float goes through shown() first, so that the user edits 25.14 and not the
        // digits that widening to double adds.
        c.read = [sheet = &m_sheet, value = std::move(value)] {
            return sheet->hasRecord ? QVariant(shown(value())) : QVariant();
        };
        return c;
    }
    EditorCell inputText(std::function<QString()> value, int maxLength) const
    {
        EditorCell c;
        c.type = CellType::text(maxLength);
        c.background = white();
        c.read = [sheet = &m_sheet, value = std::move(value)] {
            return sheet->hasRecord ? QVariant(value()) : QVariant();
        };
        return c;
    }

    // The cells of the shift columns.
    QList<EditorCell> perShift(const std::function<EditorCell(int)> &cell) const
    {
        // Calls cell with the shift index from 0 to ShiftCount - 1, the same index the rate and
        // input arrays use; the shift numbers on screen start at 1.
        QList<EditorCell> cells;
        for (int s = 0; s < ShiftCount; ++s)
            cells.append(cell(s));
        return cells;
    }
    QList<EditorCell> results(const std::function<double(int)> &value,
                              const QColor &background = lightOrange()) const
    {
        // Each cell gets its own copy of value and its shift index, because the function passed in
        // may be a temporary that ends with the call.
        return perShift([&](int s) { return result([value, s] { return value(s); }, background); });
    }
    QList<EditorCell> emptyShifts(const QColor &background) const
    {
        return perShift([&](int) { return empty(background); });
    }

    // Joins the label, the input and the cost label with the cells in rest. Rest should hold one
    // cell per shift, since mark() reaches every column up to ColumnCount.
    EditorRow row(EditorCell c1, EditorCell c2, EditorCell c3, QList<EditorCell> rest) const
    {
        EditorRow r;
        r.cells = {std::move(c1), std::move(c2), std::move(c3)};
        r.cells += rest;
        return r;
    }
    EditorRow heading(const QString &text) const
    {
        EditorCell title = fixedText(text, lightYellow());
        title.foreground = blue();
        title.bold = true;
        EditorRow r;
        r.cells.append(title);
        // Column numbers start at 1, and the title has taken the first. The other columns get
        // empty text cells, so that the heading's colour runs across the whole row.
        for (int c = ValueColumn; c <= ColumnCount; ++c) {
            EditorCell rest = empty(lightYellow(), false);
            rest.foreground = blue();
            r.cells.append(rest);
        }
        return r;
    }
    // Blue cost-per-hour cells; bold for the machine hour rate.
    static void mark(EditorRow &r, bool bold)
    {
        // Columns count from 1 but the cell list from 0, hence c - 1. The row has to be complete
        // before it is marked; the label and input on the left keep their look.
        for (int c = CostLabelColumn; c <= ColumnCount; ++c) {
            r.cells[c - 1].foreground = blue();
            r.cells[c - 1].bold = bold;
        }
    }

    EditorGrid build() const
    {
        // These references lead into the sheet itself, so the cell functions that capture in and r
        // by reference still work after build() has returned, as long as the sheet exists and
        // stays where it is.
        const Sheet &s = m_sheet;
        const MachineCostInputs &in = s.in;
        const MachineHourRates &r = s.rates;
        const QColor yellow = lightYellow();
        const QColor orange = lightOrange();
        const QString currency = m_calc.WaehrungsEinheit;
        const auto zusatzBez = [&](int i) {
            return inputText([&in, i] { return in.Zusatz_Bez[std::size_t(i)]; }, 255);
        };
        const auto zusatzKosten = [&](int i) {
            return inputNumber([&in, i] { return in.Zusatz_Kosten[std::size_t(i)]; }, 2);
        };
        const auto labelCell = [&](const QString &text) { return fixedText(text, yellow); };

        EditorGrid g;
        g.name = u"grid5"_s;
        g.numberSeparators = m_separators;
        g.boldHeader = false;
        g.helpPerRow = false;
        g.shareMarginTwips = ShareMarginTwips;
        // The shares add up to the full width: 0.18 + 0.10 + 0.22 for label, input and cost label,
        // and five times 0.10 for the shifts, make 1.00.
        g.columnShares = {0.18, 0.10, 0.22, 0.10, 0.10, 0.10, 0.10, 0.10};
        for (int c = 1; c <= ColumnCount; ++c) {
            EditorColumn column;
            column.header = QString();
            g.columns.append(column);
        }

        QList<EditorRow> &rows = g.rows;
        rows.append(heading(c301(6)));
        {
            // The column headers are empty, so the shift titles stand in this row as locked cells:
            // the number, a blank and the text, beginning with "1 ".
            QList<EditorCell> shifts;
            for (int n = 1; n <= ShiftCount; ++n)
                shifts.append(fixedText(QString::number(n) + u" "_s + c301(14), orange));
            rows.append(row(labelCell(label(1)), inputText([&in] { return in.Masch_Nr; }, 50),
                            fixedText(u" "_s, orange), shifts));
        }
        rows.append(row(labelCell(label(2)), inputText([&in] { return in.Bezeichnung; }, 255),
                        fixedText(c301(15), orange), emptyShifts(orange)));
        // The cost label quotes the interest rate, which is entered in a row further down, and
        // follows it when it changes: 6.5 with a comma as decimal sign reads "6,5 % " and the text
        // after it. The result ignores the shift index, so all shifts show the same amount.
        rows.append(
            row(labelCell(label(4)), inputNumber([&in] { return in.S_Kraft_KN; }, 0),
                liveText([&in, d = m_decimal, tail = QString(u" % "_s + c301(16) + perYear())]()
                             -> QString { return plain(in.Zinsen, d) + tail; },
                         orange),
                results([&r](int) { return r.Z; })));
        // The shift cells of this row are inputs, not results: each shift has its own value in
        // Kalk_Abschr_J, and an edit has to be followed by recalculate() to reach the rates.
        rows.append(row(labelCell(label(5)), inputNumber([&in] { return in.Grundpreis; }, 2),
                        fixedText(c301(17), orange), perShift([&](int n) {
                            return inputNumber(
                                [&in, n] { return in.Kalk_Abschr_J[std::size_t(n)]; }, 3);
                        })));
        rows.append(row(labelCell(c301(29)), empty(yellow),
                        fixedText(u" ["_s + currency + u"]"_s, orange),
                        results([&r](int n) { return r.A[std::size_t(n)]; })));
        // The depreciation rate is written with one decimal.
        rows.append(
            row(zusatzBez(0), zusatzKosten(0), fixedText(u" [%]"_s, orange),
                results([&r](int n) { return std::round(r.p[std::size_t(n)] * 10.0) / 10.0; })));
        rows.append(row(zusatzBez(1), zusatzKosten(1), fixedText(c301(18) + perYear(), orange),
                        results([&r](int) { return r.R; })));
        // Until the sheet is calculated the label is a general text with the number 1 or 2;
        // afterwards it is the name entered in the record, even when that is empty. The texts are
        // copied in, while s still refers to the sheet.
        const auto fixLabel = [&s, year = perYear(), fix = c301(31)](const QString &name,
                                                                     int n) -> QString {
            if (s.calculated)
                return name + year;
            return fix + u" "_s + QString::number(n) + year;
        };
        // Name and amount come straight from the inputs, not from the rates; both are entered in a
        // row of their own below the rent, and an edit there shows here at the next read.
        rows.append(
            row(zusatzBez(2), zusatzKosten(2),
                liveText(
                    [fixLabel, &in]() -> QString { return fixLabel(in.Fix_Zusatzbezeichnung1, 1); },
                    orange),
                results([&in](int) { return double(in.Fix_Zusatzkosten1); })));
        rows.append(
            row(zusatzBez(3), zusatzKosten(3),
                liveText(
                    [fixLabel, &in]() -> QString { return fixLabel(in.Fix_Zusatzbezeichnung2, 2); },
                    orange),
                results([&in](int) { return double(in.Fix_Zusatzkosten2); })));
        {
            // The value column holds a calculated total here and no input, so the cell is locked
            // and yellow like the label beside it.
            EditorCell total = result([&r] { return double(r.I); }, yellow);
            rows.append(row(labelCell(c301(30)), total, fixedText(c301(19) + perYear(), orange),
                            results([&r](int n) { return double(r.FY[std::size_t(n)]); })));
        }
        // The interest rate entered here also appears in the cost label near the top. The shift
        // cells are inputs as well, one Stunden value per shift.
        rows.append(row(labelCell(label(14) + u" [%]"_s),
                        inputNumber([&in] { return in.Zinsen; }, 2),
                        fixedText(c301(20) + perYear(), orange), perShift([&](int n) {
                            return inputNumber([&in, n] { return in.Stunden[std::size_t(n)]; }, 3);
                        })));
        {
            // Closes the fixed costs with their amount per hour; mark() turns the cost label and
            // the results blue but leaves them in normal weight.
            EditorRow fixedPerHour =
                row(labelCell(label(15) + u" [m²]"_s), inputNumber([&in] { return in.Flaeche; }, 2),
                    fixedText(c301(6) + u" /h"_s, orange),
                    results([&r](int n) { return r.FH[std::size_t(n)]; }));
            mark(fixedPerHour, false);
            rows.append(fixedPerHour);
        }
        // From here to the next heading the rows only take inputs; their right-hand columns stay
        // empty.
        rows.append(row(labelCell(label(16)), inputNumber([&in] { return in.Miete_FE; }, 2),
                        empty(yellow, false), emptyShifts(yellow)));
        rows.append(row(inputText([&in] { return in.Fix_Zusatzbezeichnung1; }, 255),
                        inputNumber([&in] { return in.Fix_Zusatzkosten1; }, 2),
                        empty(yellow, false), emptyShifts(yellow)));
        rows.append(row(inputText([&in] { return in.Fix_Zusatzbezeichnung2; }, 255),
                        inputNumber([&in] { return in.Fix_Zusatzkosten2; }, 2),
                        empty(yellow, false), emptyShifts(yellow)));
        rows.append(heading(c301(7)));
        rows.append(row(labelCell(label(32)),
                        inputNumber([&in] { return in.Stromanschlusswert_KW; }, 2),
                        liveText(
                            [&in, d = m_decimal, power = c301(63)]() -> QString {
                                // The share comes from the input one row below: 60 gives "(60 %)
                                // ", then the power text and ": /h".
                                return u"("_s + plain(in.Stromanteil, d) + u" %"_s + u") "_s +
                                       power + u": "_s + u" /h"_s;
                            },
                            orange),
                        results([&r](int) { return r.E; })));
        rows.append(row(labelCell(label(33)), inputNumber([&in] { return in.Stromanteil; }, 2),
                        fixedText(c301(22) + u" /h"_s, orange),
                        results([&r](int) { return r.W; })));
        rows.append(row(labelCell(label(31) + u" ["_s + currency + u"]"_s),
                        inputNumber([&in] { return in.Strom_KWh; }, 2),
                        fixedText(c301(66) + u" /h "_s, orange),
                        results([&r](int n) { return r.M[std::size_t(n)]; })));
        rows.append(row(
            labelCell(label(35)), inputNumber([&in] { return in.Wasser_KE; }, 2),
            liveText([&in]() -> QString { return in.Var_Zusatzbezeichnung1 + u" /h"_s; }, orange),
            results([&in](int) { return double(in.Var_Zusatzkosten1); })));
        rows.append(row(
            labelCell(label(34)), inputNumber([&in] { return in.Wasser_m3; }, 2),
            liveText([&in]() -> QString { return in.Var_Zusatzbezeichnung2 + u" /h"_s; }, orange),
            results([&in](int) { return double(in.Var_Zusatzkosten2); })));
        {
            // The unit in this label depends on the maintenance mode and is fixed when the grid is
            // built, so after a change of mode recalculate() alone isn't enough: the grid has to
            // be built again to match.
            const QString maintenance =
                s.maintenanceMode == 1
                    ? QString(label(36) + u" (% "_s + c301(68) + u"/"_s + c301(69) + u")"_s)
                    : QString(label(36) + u" /h"_s);
            EditorRow variable =
                row(labelCell(maintenance), inputNumber([&in] { return in.Wartung; }, 2),
                    fixedText(c301(7) + u" /h"_s, orange),
                    results([&r](int n) { return r.VH[std::size_t(n)]; }));
            mark(variable, false);
            rows.append(variable);
        }
        rows.append(row(inputText([&in] { return in.Var_Zusatzbezeichnung1; }, 255),
                        inputNumber([&in] { return in.Var_Zusatzkosten1; }, 2),
                        empty(yellow, false), emptyShifts(yellow)));
        {
            // The last row shares its left side with an ordinary input, while its right side shows
            // the machine hour rate, the only results set in bold, on yellow.
            EditorRow rate =
                row(inputText([&in] { return in.Var_Zusatzbezeichnung2; }, 255),
                    inputNumber([&in] { return in.Var_Zusatzkosten2; }, 2),
                    fixedText(c301(25) + u" /h"_s, yellow),
                    results([&r](int n) { return double(r.KH[std::size_t(n)]); }, yellow));
            mark(rate, true);
            rows.append(rate);
        }
        return g;
    }

private:
    const Sheet &m_sheet;
    const CalcConfig &m_calc;
    const DialogTexts &m_texts;
    // Null when the grid is built from the calculation configuration alone; label() then takes the
    // other source.
    const ConfigState *m_shown;
    NumberSeparators m_separators;
    QChar m_decimal;
};

} // namespace

NumberSeparators shownSeparators(const CalcConfig &calc)
{
    return GridConventions::shownSeparators(calc.SpezielleVorgabenGrids == 1, calc.Dezimaltrennung,
                                            calc.Tausendertrennung);
}

EditorGrid grid(const Sheet &sheet, const CalcConfig &calc, const DialogTexts &texts)
{
    // The builder's cells hold the sheet, not the builder.
    return Builder(sheet, calc, texts).build();
}

// Passes the whole configuration along as well, so the field labels come from TableLabelShown()
// instead of the plain label array.
EditorGrid grid(const Sheet &sheet, const ConfigState &config, const DialogTexts &texts)
{
    return Builder(sheet, config.calc, texts, &config).build();
}

QString frameCaption(const Sheet &sheet, const DialogTexts &texts)
{
    const QString caption = texts.text(u"C301"_s, 32);
    // With a record the caption ends in its ID, as in "… | 17"; without one it stands alone, with
    // no dangling separator.
    return sheet.hasRecord ? caption + u" | "_s + sheet.in.ID : caption;
}

QString printTitle(const DialogTexts &texts)
{
    // Uses the same text as printJobSuffix(), with "Setup: " in front, so the title on the page
    // and the job name change together.
    return u"Setup: "_s + texts.text(u"C301"_s, 1);
}

QString printJobSuffix(const DialogTexts &texts)
{
    return texts.text(u"C301"_s, 1);
}

} // namespace MachineCostSheet
