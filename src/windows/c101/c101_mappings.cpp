/*
 * Builds the C101 grid from cells bound straight to CalcConfig and copies the default texts into
 * the same arrays. A field's number, 1 to 19, is at once its grid row, its array index and the
 * number of its default pair, so element 0 of the arrays is not touched here. The texts are read
 * and written by functions on the column, the active flags by functions on the single cell.
 */
#include "windows/c101/c101_mappings.h"

#include "calcconfig/calc_config.h"
#include "grid/editor_cells.h"
#include "grid/window_look.h"
#include "store/dialog_texts.h"

using namespace Qt::StringLiterals;

namespace C101 {

// The position counts: grid() labels row j with entry j - 1, so the list must keep FieldCount
// entries in the order of the configuration arrays.
const QStringList &fieldNames()
{
    static const QStringList names{u"Baugruppe_Nr"_s,     u"Datum_Definition"_s,
                                   u"BGR_Bezeichnung"_s,  u"BGR_Preisnummer"_s,
                                   u"BGR_Gruppe"_s,       u"BGR_Artikel"_s,
                                   u"Bestellnummer"_s,    u"Bearbeiter_1"_s,
                                   u"Bearbeiter_2"_s,     u"Bearbeiter_Aussendienst"_s,
                                   u"Kunde_Nr"_s,         u"Kunde_Name"_s,
                                   u"Ansprechpartner"_s,  u"Klassifikation_1"_s,
                                   u"Klassifikation_2"_s, u"Klassifikation_3"_s,
                                   u"Klassifikation_4"_s, u"Klassifikation_5"_s,
                                   u"Dateiname"_s};
    return names;
}

void applyDefaultTexts(CalcConfig &calc, const DialogTexts &texts)
{
    for (int j = 1; j <= FieldCount; ++j) {
        const DialogTexts::TextPair pair = texts.assemblyDataDefault(j);
        calc.BaugruppenverwaltungText2[j] = pair.first;
        calc.BaugruppenverwaltungText1[j] = pair.second;
    }
}

EditorGrid grid(CalcConfig &calc, const WindowLook &look, const DialogTexts &texts)
{
    using namespace EditorCells;
    auto t = [&texts](int entry) { return texts.text(u"C101"_s, entry); };

    EditorGrid g;
    g.helpPerRow = false;
    g.shareMarginTwips = 900;
    g.columnShares = {0.2, 0.4, 0.2, 0.1};

    EditorColumn names;
    names.header = t(3);
    // The texts are taken when a cell is left, and all of them at the save.
    EditorColumn text2;
    text2.header = t(4);
    text2.type = CellType::text();
    text2.commit = CommitWhen::OnLeaveAndAtSave;
    // calc is captured by reference here and in the functions below, so it has to outlive the
    // grid.
    text2.read = [&calc](int row) { return QVariant(calc.BaugruppenverwaltungText2[row]); };
    text2.write = [&calc](int row, const QVariant &v) {
        calc.BaugruppenverwaltungText2[row] = v.toString();
    };
    // The copy brings the cell type and the commit moment along; read and write must be replaced,
    // or column 3 would edit the second text.
    EditorColumn text1 = text2;
    text1.header = t(5);
    text1.read = [&calc](int row) { return QVariant(calc.BaugruppenverwaltungText1[row]); };
    text1.write = [&calc](int row, const QVariant &v) {
        calc.BaugruppenverwaltungText1[row] = v.toString();
    };
    EditorColumn active;
    active.header = t(6);
    active.commit = CommitWhen::AtSave;
    g.columns = {names, text2, text1, active};

    for (int j = 1; j <= FieldCount; ++j) {
        EditorCell box;
        if (j <= LastSwitchable) {
            box.type = CellType::checkBox();
            box.read = [&calc, j] {
                // Just a stored 1 shows as ticked, so 2 or -1 appears unticked, while a write
                // turns any nonzero input into 1.
                return QVariant(calc.BaugruppenverwaltungAktiv[j] == 1 ? 1 : 0);
            };
            box.write = [&calc, j](const QVariant &v) {
                calc.BaugruppenverwaltungAktiv[j] = qint16(v.toInt() != 0 ? 1 : 0);
            };
        } else {
            // Field 19 lies beyond LastSwitchable and gets a fixed blank cell in place of a check
            // box.
            box = fixed(QString());
        }
        box.background = look.BaseColor;
        g.rows.append({{label(fieldNames().at(j - 1)), EditorCell{}, EditorCell{}, box}});
    }
    return g;
}

} // namespace C101
