/*
 * Turns the surcharge settings into three grids and keeps the margin mode consistent across them.
 * The mode is stored as text in GewinnDBArt; modeOf reads it, and headings, margin text and the
 * fifth switch are derived from it. Cells that depend on the mode or on an option look it up each
 * time they are read, so a refresh is enough after applyMode. The read and write functions keep
 * references to the settings and texts, which must outlive the grids.
 */
#include "windows/c210/c210_mappings.h"

#include "calcconfig/calc_config.h"
#include "grid/editor_cells.h"
#include "grid/grid_conventions.h"
#include "store/dialog_texts.h"
#include "store/user_store.h"

using namespace Qt::StringLiterals;

namespace C210 {

namespace {

QString e210(const DialogTexts &texts, int entry)
{
    return texts.text(u"E210"_s, entry);
}

QString ftConfig4(const DialogTexts &texts, int entry)
{
    return texts.text(u"FTConfig4"_s, entry);
}

bool specialOption(const CalcConfig &calc)
{
    return calc.OptionDBin100 == 1;
}

// True for row 4 alone, and only with flexible production costs. The row then stays in the grid,
// unlabelled, cleared and locked, so the numbers of the rows after it do not shift.
bool flexibleRow(const CalcConfig &calc, int row)
{
    return row == FlexibleSurchargeRow && calc.FertigungskostenFlexibel == 1;
}

EditorColumn labelColumn(const QString &header)
{
    EditorColumn c;
    c.header = header;
    return c;
}

EditorColumn valueColumn(const QString &header)
{
    EditorColumn c;
    c.header = header;
    // Typed values wait in the grid until the editor commits them, so a save has to commit before
    // it calls takeAtSave.
    c.commit = CommitWhen::AtSave;
    return c;
}

} // namespace

// The comparison is exact, including case: "gewinn" gives None, not Gewinn. The texts must match
// those gewinnDBArt writes, or a chosen mode would not be recognised again.
Mode modeOf(const QString &gewinnDBArt)
{
    if (gewinnDBArt == u"DB")
        return Mode::DB;
    if (gewinnDBArt == u"Gewinn")
        return Mode::Gewinn;
    if (gewinnDBArt == u"Individual")
        return Mode::Individual;
    return Mode::None;
}

QString gewinnDBArt(Mode mode)
{
    switch (mode) {
    case Mode::DB:
        return u"DB"_s;
    case Mode::Gewinn:
        return u"Gewinn"_s;
    case Mode::Individual:
        return u"Individual"_s;
    case Mode::None:
        break;
    }
    return {};
}

QString modeName(Mode mode, const DialogTexts &texts)
{
    switch (mode) {
    case Mode::DB:
        return e210(texts, 1);
    case Mode::Gewinn:
        return e210(texts, 2);
    case Mode::Individual:
        return texts.text(u"C210"_s, 1);
    case Mode::None:
        break;
    }
    return {};
}

QString marginText(Mode mode, const CalcConfig &calc, const DialogTexts &texts)
{
    if (mode == Mode::DB)
        return e210(texts, 10);
    if (mode == Mode::Gewinn)
        return e210(texts, 11);
    // Individual and None have no text of their own and keep the stored one.
    return calc.ZuschlagText[1];
}

QString surchargeHeading(Mode mode, const DialogTexts &texts)
{
    const QString name = modeName(mode, texts);
    // Without a mode name the heading stands alone, with no trailing space.
    return name.isEmpty() ? ftConfig4(texts, 9) : ftConfig4(texts, 9) + u' ' + name;
}

void applyMode(Mode mode, CalcConfig &calc, UserStore &users, const DialogTexts &texts)
{
    // DB and Gewinn set all three values together. Individual only writes its own mode text again,
    // and None falls through, so an unknown stored text survives the opening of the editor.
    if (mode == Mode::DB || mode == Mode::Gewinn) {
        calc.GewinnDBArt = gewinnDBArt(mode);
        calc.GewinnDBText = marginText(mode, calc, texts);
        users.SkontoOptionen[ModeSwitch] = mode == Mode::Gewinn ? 1 : 0;
    } else if (mode == Mode::Individual) {
        calc.GewinnDBArt = gewinnDBArt(mode);
    }
}

void takeAtSave(CalcConfig &calc, const DialogTexts &texts)
{
    // For Individual and None this is ZuschlagText[1] itself, so the assignment below leaves it as
    // it was and only GewinnDBText follows. For DB and Gewinn the mode's text replaces the stored
    // one.
    const QString margin = marginText(modeOf(calc.GewinnDBArt), calc, texts);
    calc.ZuschlagText[1] = margin;
    calc.GewinnDBText = margin;
    if (!specialOption(calc) && calc.FertigungskostenFlexibel == 1)
        calc.ZuschlagAktiv[FlexibleSurchargeRow] = 0;
}

EditorGrid surchargeGrid(CalcConfig &calc, const DialogTexts &texts)
{
    EditorGrid g;
    g.name = u"grid1"_s;
    g.columns = {labelColumn(surchargeHeading(modeOf(calc.GewinnDBArt), texts)),
                 valueColumn(ftConfig4(texts, 16))};
    g.helpPerRow = false;
    g.shareMarginTwips = 600;
    g.columnShares = {0.7, 0.3};
    for (int row = 1; row <= SurchargeCount; ++row) {
        EditorCell box = EditorCells::checkBox(calc.ZuschlagAktiv[row]);
        // The original functions are copied before they are replaced. The new ones call the
        // copies; calling box.read or box.write instead would lead back into themselves.
        const auto shown = box.read;
        const auto stored = box.write;
        // The special option is tested first, so with both options on row 4 shows as set, not as
        // cleared.
        box.read = [&calc, row, shown] {
            if (specialOption(calc))
                return QVariant(1);
            return flexibleRow(calc, row) ? QVariant(0) : shown();
        };
        // The locked boxes show 1 under the special option; dropping the write keeps that 1 from
        // replacing the stored surcharges at a commit.
        box.write = [&calc, stored](const QVariant &v) {
            if (!specialOption(calc))
                stored(v);
        };
        box.lockedWhen = [&calc, row] { return specialOption(calc) || flexibleRow(calc, row); };
        // Captions are shifted by one: row 1 takes IndividualDialog entry 2, row 8 takes entry 9.
        const QString label = flexibleRow(calc, row) ? QString() : calc.IndividualDialog[row + 1];
        g.rows.append(EditorRows::labelled(label, box));
    }
    return g;
}

EditorGrid defaultsGrid(CalcConfig &calc, const DialogTexts &texts)
{
    EditorGrid g;
    g.name = u"grid2"_s;
    g.columns = {labelColumn(ftConfig4(texts, 10)), valueColumn(ftConfig4(texts, 15)),
                 valueColumn(ftConfig4(texts, 17) + u" [%]"_s)};
    g.helpPerRow = false;
    g.shareMarginTwips = 600;
    g.columnShares = {0.55, 0.3, 0.15};
    g.numberSeparators = GridConventions::separators(calc.SpezielleVorgabenGrids == 1,
                                                     calc.Dezimaltrennung, calc.Tausendertrennung);
    // Row 1 names the margin in the mode; its text follows the mode too.
    EditorCell modeLabel = EditorCells::label(QString());
    // Read from the settings at every refresh instead of being fixed here, so the row follows a
    // mode chosen while the grid is open.
    modeLabel.read = [&calc, &texts] {
        return QVariant(modeName(modeOf(calc.GewinnDBArt), texts));
    };
    EditorCell margin = EditorCells::fixed(QString());
    margin.type = CellType::text();
    margin.read = [&calc, &texts] {
        return QVariant(marginText(modeOf(calc.GewinnDBArt), calc, texts));
    };
    const QList<EditorCell> labels{modeLabel, EditorCells::label(ftConfig4(texts, 13)),
                                   EditorCells::label(ftConfig4(texts, 14)),
                                   EditorCells::label(ftConfig4(texts, 18))};
    // Labels and defaults are matched by position, row 1 to entry 0. Both lists need
    // DefaultsRowCount entries, since at() does not accept an index past the end.
    const QList<EditorCell> defaults{EditorCells::number(calc.VorgabeGewinnDB, 2),
                                     EditorCells::number(calc.VorgabeProvision, 2),
                                     EditorCells::number(calc.VorgabeSkonto, 2),
                                     EditorCells::number(calc.VorgabeAllgZuschlag, 2)};
    for (int row = 1; row <= DefaultsRowCount; ++row) {
        const EditorCell text =
            row == MarginRow ? margin : EditorCells::text(calc.ZuschlagText[row]);
        g.rows.append(EditorRow{{labels.at(row - 1), text, defaults.at(row - 1)}, QString()});
    }
    return g;
}

EditorGrid switchesGrid(UserStore &users, const DialogTexts &texts)
{
    const auto t = [&texts](int entry) { return texts.text(u"C210"_s, entry); };
    EditorGrid g;
    g.name = u"grid3"_s;
    g.columns = {labelColumn(t(3)), valueColumn(t(4))};
    g.helpPerRow = false;
    g.shareMarginTwips = 600;
    g.columnShares = {0.7, 0.3};
    const QStringList labels{t(5), t(6), u"E180: "_s + t(7), u"E180: "_s + t(8), t(9)};
    for (int k = 1; k <= SwitchCount; ++k) {
        EditorCell box = EditorCells::checkBox(users.SkontoOptionen[std::size_t(k)]);
        // Switch 5 is set by applyMode alone (1 for Gewinn, 0 for DB); an entry by hand could
        // contradict the mode.
        box.locked = k == ModeSwitch;
        g.rows.append(EditorRows::labelled(labels.at(k - 1), box));
    }
    return g;
}

} // namespace C210
