#include "windows/c100/c100_mappings.h"

#include "calcconfig/calc_config.h"
#include "grid/editor_cells.h"
#include "grid/grid_conventions.h"
#include "grid/window_look.h"
#include "store/dialog_texts.h"
#include "store/vb_colour.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace C100 {

namespace {

bool isOptional(int row)
{
    return row >= FirstOptional && row <= LastOptional;
}

} // namespace

const QStringList &fieldNames()
{
    static const QStringList names{u"Angebotsnummer"_s,
                                   u"LfdNr"_s,
                                   u"Datum_E"_s,
                                   u"Datum_A"_s,
                                   u"K1"_s,
                                   u"K2"_s,
                                   u"Index"_s,
                                   u"Baugruppe_Nr"_s,
                                   u"Baugruppe_Bez"_s,
                                   u"Formteil_Nr"_s,
                                   u"Formteil_Bez"_s,
                                   u"Werkzeug_Nr"_s,
                                   u"Werkzeug_Bez"_s,
                                   u"Bearbeiter_1"_s,
                                   u"Bearbeiter_2"_s,
                                   u"Bearbeiter_Aussendienst"_s,
                                   u"Kunde_Nr"_s,
                                   u"Kunde_Name"_s,
                                   u"Ansprechpartner"_s,
                                   u"Kommissionsnummer"_s,
                                   u"Bestellnummer"_s,
                                   u"Klassifikation_1"_s,
                                   u"Klassifikation_2"_s,
                                   u"Klassifikation_3"_s,
                                   u"Klassifikation_4"_s,
                                   u"Klassifikation_5"_s,
                                   u"Beschreibung"_s,
                                   u"Bildname"_s};
    return names;
}

bool positionsEdited(const CalcConfig &calc)
{
    return calc.IndividuelleReihenfolgeBegleitdaten == 1;
}

bool toggleOrderMode(CalcConfig &calc)
{
    if (calc.IndividuelleReihenfolgeBegleitdaten != 0 &&
        calc.IndividuelleReihenfolgeBegleitdaten != 1)
        return false;
    calc.IndividuelleReihenfolgeBegleitdaten =
        calc.IndividuelleReihenfolgeBegleitdaten == 0 ? 1 : 0;
    return true;
}

void applyDefaultTexts(CalcConfig &calc, const DialogTexts &texts)
{
    for (int i = 1; i <= FieldCount; ++i) {
        const DialogTexts::TextPair pair = texts.orderDataDefault(i);
        calc.KalkulationsverwaltungText1[i] = pair.first;
        calc.KalkulationsverwaltungText2[i] = pair.second;
    }
}

EditorGrid grid(CalcConfig &calc, const State &state, const WindowLook &look,
                const DialogTexts &texts)
{
    using namespace EditorCells;
    const QColor base = look.BaseColor;
    const QColor grey = VbColour::toColor(GridConventions::Grey);
    const QColor white = VbColour::toColor(GridConventions::White);
    auto t = [&texts](int entry) { return texts.text(u"C100"_s, entry); };

    EditorGrid g;
    g.helpPerRow = false;
    g.shareMarginTwips = 900;
    g.columnShares = {0.2, 0.4, 0.2, 0.1, 0.1};

    EditorColumn names;
    names.header = t(4);

    // The texts are taken when a cell is left, and all of them at the save.
    EditorColumn text1;
    text1.header = t(5);
    text1.type = CellType::text();
    text1.commit = CommitWhen::OnLeaveAndAtSave;
    text1.read = [&calc](int row) { return QVariant(calc.KalkulationsverwaltungText1[row]); };
    text1.write = [&calc](int row, const QVariant &v) {
        calc.KalkulationsverwaltungText1[row] = v.toString();
    };
    EditorColumn text2 = text1;
    text2.header = t(6);
    text2.read = [&calc](int row) { return QVariant(calc.KalkulationsverwaltungText2[row]); };
    text2.write = [&calc](int row, const QVariant &v) {
        calc.KalkulationsverwaltungText2[row] = v.toString();
    };

    // Active: only at the save; editable while the positions are not.
    EditorColumn active;
    active.header = t(7);
    active.commit = CommitWhen::AtSave;
    active.lockedWhen = [&calc](int row) { return positionsEdited(calc) || !isOptional(row); };
    active.colour = [&calc, &state, base, grey](int, const QVariant &) {
        return state.modeChanged && positionsEdited(calc) ? grey : base;
    };

    // Print position: taken as soon as it is entered (the cell is left then).
    EditorColumn position;
    position.header = t(13);
    // A position beyond what the field holds is refused with the range.
    position.type = CellType::integer().forWholeField(std::numeric_limits<qint32>::min(),
                                                      std::numeric_limits<qint32>::max());
    position.commit = CommitWhen::OnEdit;
    position.read = [&calc](int row) {
        return QVariant(qlonglong(calc.ReihenfolgeBegleitdaten[row]));
    };
    position.write = [&calc](int row, const QVariant &v) {
        calc.ReihenfolgeBegleitdaten[row] = qint32(v.toLongLong());
    };
    position.lockedWhen = [&calc](int) { return !positionsEdited(calc); };
    position.colour = [&calc, white, grey](int, const QVariant &) {
        return positionsEdited(calc) ? white : grey;
    };
    g.columns = {names, text1, text2, active, position};

    for (int i = 1; i <= FieldCount; ++i) {
        EditorCell box;
        if (isOptional(i)) {
            box.type = CellType::checkBox();
            box.read = [&calc, i] {
                return QVariant(calc.KalkulationsverwaltungFlag[i] == 1 &&
                                        calc.KalkulationsverwaltungAktiv[i] == 1
                                    ? 1
                                    : 0);
            };
            box.write = [&calc, i](const QVariant &v) {
                calc.KalkulationsverwaltungAktiv[i] = qint16(v.toInt() != 0 ? 1 : 0);
            };
        } else {
            box = fixed(QString());
        }
        g.rows.append(
            {{label(fieldNames().at(i - 1)), EditorCell{}, EditorCell{}, box, EditorCell{}}});
    }
    return g;
}

} // namespace C100
