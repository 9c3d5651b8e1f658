/*
 * Turns the basic configuration into a grid of 25 label and value rows and holds the rules for its
 * values. prepareForEditing() has to run before grid(), because the index rows expect stored
 * values already within their range. The cells then read and write CalcConfig by reference, and
 * applyClosingLimits() brings the variant maximum into range before the save. The sample number is
 * derived anew from its three parts on each read; its colour is not part of the grid and is set by
 * whoever shows or prints it.
 */
#include "windows/c200/c200_mappings.h"

#include "calcconfig/config_state.h"
#include "grid/editor_cells.h"
#include "grid/grid_conventions.h"
#include "grid/window_look.h"
#include "store/data_paths.h"
#include "store/dialog_texts.h"
#include "store/legacy_path.h"
#include "store/message_texts.h"
#include "store/vb_colour.h"

#include <QtMath>

using namespace Qt::StringLiterals;

namespace C200 {

namespace {

// An invalid value becomes -1, which matches no list index: greenForZero() then gives red and
// greenForNonZero() green.
int indexOf(const QVariant &value)
{
    return value.isValid() ? value.toInt() : -1;
}

// Green while the index is 0, red otherwise (most two-state rows).
QColor greenForZero(const QVariant &value)
{
    return indexOf(value) == 0 ? green() : red();
}

// Green while the value is not 0 (GKKaufteileIndividuell).
QColor greenForNonZero(const QVariant &value)
{
    return indexOf(value) != 0 ? green() : red();
}

} // namespace

QColor green()
{
    return VbColour::toColor(GridConventions::Green);
}

QColor red()
{
    return VbColour::toColor(GridConventions::Red);
}

QColor black()
{
    return VbColour::toColor(GridConventions::Black);
}

// Changes the configuration itself, not just its display, so the adjusted values are what a later
// save writes. The printout calls it as well and shows the same values as the editor.
void prepareForEditing(ConfigState &config, const DataPaths &paths)
{
    CalcConfig &c = config.calc;
    if (c.FlagGewicht == 0)
        c.FlagGewicht = 1;
    // Row 9 turns the stored 1 to 3 into the list index 0 to 2, so a value outside would have no
    // item: 0 becomes 1 and 7 becomes 3.
    c.AutomatischeVergabeAngebotsnummer =
        qint16(qBound(1, int(c.AutomatischeVergabeAngebotsnummer), 3));
    // Row 14 is locked and lists "Ja" first, so the 0 set here always shows there as a green "Ja".
    c.VariantenAutolisten = 0;
    if (c.MaxVariantennummer > 999)
        c.MaxVariantennummer = 999;
    checkKtvLink(c, paths.FirmFolder);
}

QString ktvMarkerFile(const QString &firmFolder)
{
    return firmFolder + u"\\KTV_INIT\\KTV_CALC_Default_Walzplattieren.dat"_s;
}

void checkKtvLink(CalcConfig &calc, const QString &firmFolder)
{
    // An empty folder gives 0 without a file lookup; otherwise the path would start at "\KTV_INIT"
    // and point outside the data folder. The flag is set both ways, so a 1 from an earlier run
    // goes back to 0 once the marker file is gone.
    calc.SpecialKTVLink =
        !firmFolder.isEmpty() && LegacyPath::fileExists(ktvMarkerFile(firmFolder)) ? 1 : 0;
}

QString sampleQuotationNumber(const CalcConfig &calc)
{
    // Only blanks around each part are dropped, those inside stay: " AB ", "1 2" and "X" give "AB1
    // 2X".
    return calc.AngebotsNummerTeil[1].trimmed() + calc.AngebotsNummerTeil[2].trimmed() +
           calc.AngebotsNummerTeil[3].trimmed();
}

SampleCell sampleCell(const CalcConfig &calc)
{
    const QString s = sampleQuotationNumber(calc);
    // The length is tested before the marks are added: 25 characters stay black and plain, while
    // 26 turn red and are shown as 32 characters with the marks.
    if (s.size() < SampleLengthLimit)
        return {s, black()};
    return {u"!! "_s + s + u" !!"_s, red()};
}

PartLengths partLengths(const CalcConfig &calc)
{
    PartLengths lengths{};
    // Counts the parts as stored, blanks included, unlike the sample, which trims them.
    for (int k = 1; k <= 3; ++k)
        lengths[k] = int(calc.AngebotsNummerTeil[k].size());
    return lengths;
}

// Catches what the editing left behind: 0 or a negative maximum becomes 1, and 1000 or more
// becomes 999.
void applyClosingLimits(CalcConfig &calc)
{
    if (calc.MaxVariantennummer <= 0)
        calc.MaxVariantennummer = 1;
    else if (calc.MaxVariantennummer >= 1000)
        calc.MaxVariantennummer = 999;
}

// The rows are appended strictly in order, since the row constants, the sample colour and the
// label loop at the end address them by position. The cells keep references into config.calc, so
// config must outlive the grid.
EditorGrid grid(ConfigState &config, const WindowLook &look, const DialogTexts &texts)
{
    using namespace EditorCells;
    CalcConfig &c = config.calc;
    const QColor section = look.SectionColor;
    auto t = [&texts](int entry) { return texts.text(u"C200"_s, entry); };
    // The two-state rows offer "Nein" (index 0) and "Ja" (index 1): their
    // labels ask for the state the value 1 stands for.
    const QString no = t(16);
    const QString yes = t(15);
    const QStringList twoState{no, yes};

    // A label in the section colour.
    auto sectionLabel = [&](const QString &caption) {
        EditorCell cell = label(caption);
        cell.background = section;
        return cell;
    };
    // A two-state row, green in the normal state.
    auto twoStateCell = [&](auto &field, std::function<QColor(const QVariant &)> colour) {
        // The field is taken by reference and handed on to indexList(), so the cell works on the
        // configuration value and not on a copy.
        EditorCell cell = indexList(field, twoState);
        cell.colour = std::move(colour);
        return cell;
    };

    EditorGrid grid;
    grid.columns = {EditorColumn{}, EditorColumn{}};
    // Headings that assistive technology reads out with each cell.
    grid.columns[0].header = MessageTexts::text(texts, MessageTexts::SettingColumn);
    grid.columns[1].header = MessageTexts::text(texts, MessageTexts::ValueColumn);
    grid.shareMarginTwips = 900;
    grid.columnShares = {0.7, 0.3};
    grid.maxWidthTwips = 10400;
    QList<EditorRow> &list = grid.rows;
    list.reserve(RowCount);

    // 1
    list.append(EditorRows::labelled(t(1) + u" ["_s + c.WaehrungsEinheit + u"]/x "_s + t(17),
                                     integer(c.Kalkulationsbasis), u"ft_C200-01.rtf"_s));
    // 2: the weight unit, FlagGewicht 1 = kg
    list.append(EditorRows::labelled(t(2), indexList(c.FlagGewicht, {u"[kg]"_s, u"[g]"_s}, 1),
                                     u"ft_C200-02.rtf"_s));
    // 3
    list.append(EditorRows::heading(texts.text(u"ftdial_1"_s, 10), section));
    // 4, 5, 6
    for (int k = 1; k <= 3; ++k) {
        EditorCell part = text(c.AngebotsNummerTeil[k]);
        // Replaces the plain write so that parts are stored trimmed. k is captured by value
        // because the loop variable is gone by the time the cell is written.
        part.write = [&c, k](const QVariant &v) {
            c.AngebotsNummerTeil[k] = v.toString().trimmed();
        };
        list.append(
            EditorRow{{sectionLabel(t(6) + u": "_s + QString::number(k) + u". "_s + t(7)), part},
                      u"ft_C200-04.rtf"_s});
    }
    { // 7: the sample; the window gives it its colour
        EditorRow row = EditorRows::heading(t(6) + u", "_s + t(9), section);
        // The row is built as a heading, and its value cell then gets a read function, so each
        // refresh computes the sample from the current parts.
        row.cells[ValueColumn - 1].read = [&c] { return QVariant(sampleCell(c).text); };
        for (EditorCell &cell : row.cells)
            cell.fontSize = 8;
        list.append(row);
    }
    { // 8
        QStringList items;
        for (int k = 1; k <= 3; ++k)
            items.append(QString::number(k) + u". "_s + t(7));
        EditorCell order = indexList(c.FlagAngebotsnummer, items, 1);
        // The stored value counts from 1, the list from 0, so 2 shows as index 1. A stored 0 or 9
        // is shown as the first or last item without being changed in the configuration.
        order.read = [&c] { return QVariant(qBound(0, int(c.FlagAngebotsnummer) - 1, 2)); };
        list.append(EditorRow{{sectionLabel(t(6) + u": "_s + t(8)), order}, u"ft_C200-08.rtf"_s});
    }
    { // 9
        EditorCell mode =
            indexList(c.AutomatischeVergabeAngebotsnummer,
                      {MessageTexts::text(texts, MessageTexts::NumberingAutomatic),
                       MessageTexts::text(texts, MessageTexts::NumberingManual),
                       MessageTexts::text(texts, MessageTexts::NumberingSemiAutomatic)},
                      1);
        // The list starts at the stored value 1, so automatic numbering has index 0 and is green;
        // manual and semi-automatic are red.
        mode.colour = greenForZero;
        list.append(EditorRow{{sectionLabel(t(10)), mode}, u"ft_C200-09.rtf"_s});
    }
    list.append(EditorRows::labelled(t(12), twoStateCell(c.FreigabeDatenbanktabellen, greenForZero),
                                     u"ft_C200-10.rtf"_s));
    list.append(EditorRows::labelled(
        t(13), twoStateCell(c.FreigabeDatenaktualisierung, greenForZero), u"ft_C200-11.rtf"_s));
    list.append(EditorRows::labelled(t(14), twoStateCell(c.Eurokonvertierung, greenForZero),
                                     u"ft_C200-12.rtf"_s));
    // 13: heading, all cells locked
    list.append(EditorRows::heading(t(18), section));
    { // 14: shown locked, items in the other order
        // With "Ja" at index 0, the shared greenForZero() marks "Ja" as the normal state here,
        // whereas in the other rows using it "Nein" is green.
        EditorCell autolists = indexList(c.VariantenAutolisten, {yes, no});
        autolists.colour = greenForZero;
        autolists.locked = true;
        list.append(EditorRow{{sectionLabel(t(19) + u"?"_s), autolists}, u"ft_C200-14.rtf"_s});
    }
    { // 15
        EditorCell maximum = number(c.MaxVariantennummer, 0);
        // Limits the display to 999, while the write side stays as number() made it. Larger input
        // is cut in the configuration by applyClosingLimits().
        maximum.read = [&c] { return QVariant(double(qMin<qint16>(c.MaxVariantennummer, 999))); };
        list.append(EditorRow{{sectionLabel(t(20) + u" (1-999)"_s), maximum}, u"ft_C200-15.rtf"_s});
    }
    list.append(EditorRows::labelled(t(21), number(c.ProduktionsStunden, 2), u"ft_C200-16.rtf"_s));
    list.append(EditorRows::labelled(t(22), number(c.ProduktionsTage, 2), u"ft_C200-17.rtf"_s));
    list.append(EditorRows::labelled(t(23) + u" [%]"_s, number(c.MaterialkostenVorgabe1, 2),
                                     u"ft_C200-18.rtf"_s));
    list.append(EditorRows::labelled(t(24) + u" [%]"_s, number(c.MaterialkostenVorgabe2, 2),
                                     u"ft_C200-19.rtf"_s));
    // The one two-state row with the colours turned round: "Ja" is green and "Nein" is red.
    list.append(EditorRows::labelled(t(25) + u"?"_s,
                                     twoStateCell(c.GKKaufteileIndividuell, greenForNonZero),
                                     u"ft_C200-20.rtf"_s));
    list.append(EditorRows::labelled(
        t(26), indexList(c.EingabeFertigungszeit, {t(27), t(28), t(29), t(30)}),
        u"ft_C200-21.rtf"_s));
    list.append(EditorRows::labelled(t(31), number(c.StundenProTag, 2), u"ft_C200-22.rtf"_s));
    list.append(EditorRows::labelled(t(32), number(c.TageProMonat, 2), u"ft_C200-23.rtf"_s));
    list.append(EditorRows::labelled(t(33), twoStateCell(c.SpecialPlantComponent, greenForZero),
                                     u"ft_C200-24.rtf"_s));
    { // 25: from the KTV check, never changed by the user
        EditorCell ktv = twoStateCell(c.SpecialKTVLink, greenForZero);
        ktv.locked = true;
        // The lock stops typing, and the missing write function keeps the cell from storing
        // anything, so checkKtvLink() alone decides the value.
        ktv.write = nullptr;
        list.append(EditorRows::labelled(MessageTexts::text(texts, MessageTexts::KtvLinkLabel), ktv,
                                         u"ft_C200-25.rtf"_s));
    }
    // The labels of the lower rows are cut at 100 characters.
    for (int r = 18; r <= RowCount; ++r)
        list[r - 1].cells[LabelColumn - 1].type = CellType::text(100);
    return grid;
}

QString printTitle(const DialogTexts &texts)
{
    return u"Setup: C200 "_s + texts.text(u"FTConfig"_s, 9);
}

} // namespace C200
