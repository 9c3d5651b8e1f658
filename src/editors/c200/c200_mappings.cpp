/*
 * Describes the C200 settings table as a list of rows, each tying a label, a cell type and a help
 * page to one field of the calculation configuration. The read and write functions of a row work
 * directly on the ConfigState passed to rows(), so that object must outlive the list. Stored
 * values often differ from combo box indexes, and the rows convert between them. prepareForEditing
 * and applyClosingLimits bring fields into range outside the rows, which do not enforce each limit
 * themselves. The sample quotation number is computed apart from the rows, from the three parts
 * they edit.
 */
#include "editors/c200/c200_mappings.h"

#include "calcconfig/config_state.h"
#include "editors/framework/grid_conventions.h"
#include "shell/program_state.h"
#include "store/dialog_texts.h"
#include "store/legacy_path.h"
#include "store/vb_colour.h"

#include <QtMath>

using namespace Qt::StringLiterals;

namespace C200 {

namespace {

// An invalid value becomes -1, which is no item of a combo box, so it is not mistaken for the
// first item. Writers that store index + 1 raise it to 0 first.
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

// Rounds halves away from zero and limits before the cast, since converting a double outside the
// qint16 range is undefined: 2.5 gives 3, 70000 gives 32767.
qint16 toInt16(double value)
{
    return qint16(qBound(-32768.0, std::round(value), 32767.0));
}

double numberOf(const QVariant &value)
{
    return value.toDouble();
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

void prepareForEditing(ConfigState &config, const ProgramState &program)
{
    CalcConfig &c = config.calc;
    // The unit is stored as index + 1, so 1 is [kg] and 2 is [g]. Row 2 shows an unset 0 as [kg]
    // as well; storing 1 makes the field agree with the display.
    if (c.FlagGewicht == 0)
        c.FlagGewicht = 1;
    // Row 9 subtracts 1 without a limit of its own, so the field must be 1 to 3 to hit one of its
    // three items. A stored 0 becomes 1, a 7 becomes 3.
    c.AutomatischeVergabeAngebotsnummer =
        qint16(qBound(1, int(c.AutomatischeVergabeAngebotsnummer), 3));
    // Row 14 is locked for the user, so the setting is put to 0 here whatever was stored.
    c.VariantenAutolisten = 0;
    if (c.MaxVariantennummer > 999)
        c.MaxVariantennummer = 999;
    checkKtvLink(c, program.FirmFolder);
}

QString ktvMarkerFile(const QString &firmFolder)
{
    return firmFolder + u"\\KTV_INIT\\KTV_CALC_Default_Walzplattieren.dat"_s;
}

// The flag follows the marker file alone, and a stored value is overwritten. An empty firm folder
// gives 0 without a lookup; otherwise the path would start at \KTV_INIT, outside a firm folder.
void checkKtvLink(CalcConfig &calc, const QString &firmFolder)
{
    calc.SpecialKTVLink =
        !firmFolder.isEmpty() && LegacyPath::fileExists(ktvMarkerFile(firmFolder)) ? 1 : 0;
}

QString sampleQuotationNumber(const CalcConfig &calc)
{
    return calc.AngebotsNummerTeil[1].trimmed() + calc.AngebotsNummerTeil[2].trimmed() +
           calc.AngebotsNummerTeil[3].trimmed();
}

// A sample that reaches SampleLengthLimit already counts as too long; the longest accepted one is
// a character shorter. The marks are added after the test and do not count towards the length.
SampleCell sampleCell(const CalcConfig &calc)
{
    const QString s = sampleQuotationNumber(calc);
    if (s.size() < SampleLengthLimit)
        return {s, black()};
    return {u"!! "_s + s + u" !!"_s, red()};
}

// Entries 1 to 3 are used, like the parts themselves, and entry 0 stays 0. Lengths are taken
// untrimmed, unlike in the sample: a stored "A " counts 2 here and adds one character there.
PartLengths partLengths(const CalcConfig &calc)
{
    PartLengths lengths{};
    for (int k = 1; k <= 3; ++k)
        lengths[k] = int(calc.AngebotsNummerTeil[k].size());
    return lengths;
}

// Enforces 1 to 999 for the field behind row 15, whose write function accepts any qint16: 0 or -5
// becomes 1, 5000 becomes 999.
void applyClosingLimits(CalcConfig &calc)
{
    if (calc.MaxVariantennummer <= 0)
        calc.MaxVariantennummer = 1;
    else if (calc.MaxVariantennummer >= 1000)
        calc.MaxVariantennummer = 999;
}

QList<EditorRow> rows(ConfigState &config, const ProgramState &program, const DialogTexts &texts)
{
    CalcConfig &c = config.calc;
    const QColor section = program.SectionColor;
    auto t = [&texts](int entry) { return texts.text(u"C200"_s, entry); };
    const QString released = t(16); // the normal state of the two-state rows
    const QString locked = t(15);
    // The released text comes first, so index 0 means released and 1 locked wherever this type is
    // used unchanged.
    const CellType twoState = CellType::comboBox(QStringList{released, locked});
    const CellType number2 = CellType::number(2);

    // A number row bound to a field of any arithmetic type.
    auto numberRow = [&](const QString &label, auto &field, const QString &page) {
        EditorRow row;
        row.label = label;
        row.type = number2;
        row.helpPage = page;
        // The reference leads to the configuration field, not to a local, so it stays valid after
        // rows() returns for as long as config lives.
        row.read = [&field] { return QVariant(double(field)); };
        row.write = [&field](const QVariant &v) {
            // The cast takes the type of the field; an integer field drops the decimals, so 7.9
            // would be stored as 7.
            field = static_cast<std::remove_reference_t<decltype(field)>>(numberOf(v));
        };
        return row;
    };
    // A two-state combo row whose setting is the item index.
    auto indexRow = [&](const QString &label, auto &field, const QString &page,
                        std::function<QColor(const QVariant &)> colour) {
        EditorRow row;
        row.label = label;
        row.type = twoState;
        row.helpPage = page;
        row.read = [&field] { return QVariant(int(field)); };
        row.write = [&field](const QVariant &v) {
            field = static_cast<std::remove_reference_t<decltype(field)>>(indexOf(v));
        };
        row.colour = std::move(colour);
        return row;
    };
    // A heading has no read or write function and a locked value cell. Row 7 starts from one as
    // well, since its content is not a setting.
    auto heading = [&](const QString &label) {
        EditorRow row;
        row.label = label;
        row.labelBackground = section;
        row.valueBackground = section;
        row.valueLocked = true;
        return row;
    };

    QList<EditorRow> list;
    list.reserve(RowCount);

    { // 1
        EditorRow row;
        row.label = t(1) + u" ["_s + c.WaehrungsEinheit + u"]/x "_s + t(17);
        row.type = CellType::integer();
        row.helpPage = u"ft_C200-01.rtf"_s;
        // Only the display is rounded: 99.6 shows as 100, and the field keeps its decimals until
        // the cell is written.
        row.read = [&c] { return QVariant(qlonglong(std::llround(c.Kalkulationsbasis))); };
        row.write = [&c](const QVariant &v) { c.Kalkulationsbasis = double(v.toLongLong()); };
        list.append(row);
    }
    { // 2
        EditorRow row;
        row.label = t(2);
        row.type = CellType::comboBox(QStringList{u"[kg]"_s, u"[g]"_s});
        row.helpPage = u"ft_C200-02.rtf"_s;
        row.read = [&c] { return QVariant(qMax(0, c.FlagGewicht - 1)); };
        row.write = [&c](const QVariant &v) { c.FlagGewicht = qint16(qMax(0, indexOf(v)) + 1); };
        list.append(row);
    }
    list.append(heading(texts.text(u"ftdial_1"_s, 10))); // 3
    for (int k = 1; k <= 3; ++k) {                       // 4, 5, 6
        EditorRow row;
        row.label = t(6) + u": "_s + QString::number(k) + u". "_s + t(7);
        row.labelBackground = section;
        row.type = CellType::text();
        row.helpPage = u"ft_C200-04.rtf"_s;
        // k is captured by value because the loop variable is gone when the functions run.
        row.read = [&c, k] { return QVariant(c.AngebotsNummerTeil[k]); };
        row.write = [&c, k](const QVariant &v) {
            c.AngebotsNummerTeil[k] = v.toString().trimmed();
        };
        list.append(row);
    }
    { // 7: the sample; the window fills in text and colour
        EditorRow row = heading(t(6) + u", "_s + t(9));
        row.fontSize = 8;
        list.append(row);
    }
    { // 8
        EditorRow row;
        row.label = t(6) + u": "_s + t(8);
        row.labelBackground = section;
        QString items;
        for (int k = 1; k <= 3; ++k)
            items += QString::number(k) + u". "_s + t(7) + u'\t';
        items.chop(1); // no empty fourth item
        row.type = CellType::comboBox(items);
        row.helpPage = u"ft_C200-08.rtf"_s;
        // Stored 1 to 3 becomes index 0 to 2. Values outside show the nearest item, 0 the first
        // and 5 the third, without changing the field.
        row.read = [&c] { return QVariant(qBound(0, int(c.FlagAngebotsnummer) - 1, 2)); };
        row.write = [&c](const QVariant &v) { c.FlagAngebotsnummer = qMax(0, indexOf(v)) + 1; };
        list.append(row);
    }
    { // 9
        EditorRow row;
        row.label = t(10);
        row.labelBackground = section;
        row.type =
            CellType::comboBox(QStringList{u"automatisch"_s, u"manuell"_s, u"halbautomatisch"_s});
        row.helpPage = u"ft_C200-09.rtf"_s;
        row.read = [&c] { return QVariant(int(c.AutomatischeVergabeAngebotsnummer) - 1); };
        row.write = [&c](const QVariant &v) {
            c.AutomatischeVergabeAngebotsnummer = qint16(qMax(0, indexOf(v)) + 1);
        };
        row.colour = greenForZero;
        list.append(row);
    }
    list.append(indexRow(t(12), c.FreigabeDatenbanktabellen, u"ft_C200-10.rtf"_s, greenForZero));
    list.append(indexRow(t(13), c.FreigabeDatenaktualisierung, u"ft_C200-11.rtf"_s, greenForZero));
    list.append(indexRow(t(14), c.Eurokonvertierung, u"ft_C200-12.rtf"_s, greenForZero));
    { // 13: heading, all cells locked
        list.append(heading(t(18)));
    }
    { // 14: shown locked, items in the other order
        EditorRow row =
            indexRow(t(19) + u"?"_s, c.VariantenAutolisten, u"ft_C200-14.rtf"_s, greenForZero);
        // Replaces the item order set by indexRow, so 0 now reads as locked. The colour function
        // is unchanged, and green therefore marks the locked state in this row.
        row.type = CellType::comboBox(QStringList{locked, released});
        row.labelBackground = section;
        row.valueLocked = true;
        list.append(row);
    }
    { // 15
        EditorRow row;
        row.label = t(20) + u" (1-999)"_s;
        row.labelBackground = section;
        row.type = CellType::number(0);
        row.helpPage = u"ft_C200-15.rtf"_s;
        // The display stops at 999 even when more was entered: 5000 is stored as 5000 and shown as
        // 999 until applyClosingLimits cuts the field itself.
        row.read = [&c] { return QVariant(double(qMin<qint16>(c.MaxVariantennummer, 999))); };
        row.write = [&c](const QVariant &v) { c.MaxVariantennummer = toInt16(numberOf(v)); };
        list.append(row);
    }
    list.append(numberRow(t(21), c.ProduktionsStunden, u"ft_C200-16.rtf"_s));
    list.append(numberRow(t(22), c.ProduktionsTage, u"ft_C200-17.rtf"_s));
    list.append(numberRow(t(23) + u" [%]"_s, c.MaterialkostenVorgabe1, u"ft_C200-18.rtf"_s));
    list.append(numberRow(t(24) + u" [%]"_s, c.MaterialkostenVorgabe2, u"ft_C200-19.rtf"_s));
    // The colours are reversed in this row: index 0 is red, index 1 green.
    list.append(
        indexRow(t(25) + u"?"_s, c.GKKaufteileIndividuell, u"ft_C200-20.rtf"_s, greenForNonZero));
    { // 21
        EditorRow row;
        row.label = t(26);
        row.type = CellType::comboBox(QStringList{t(27), t(28), t(29), t(30)});
        row.helpPage = u"ft_C200-21.rtf"_s;
        row.read = [&c] { return QVariant(int(c.EingabeFertigungszeit)); };
        // Stored as the plain index 0 to 3, without the shift by one used in rows 2, 8 and 9.
        row.write = [&c](const QVariant &v) { c.EingabeFertigungszeit = qint16(indexOf(v)); };
        list.append(row);
    }
    list.append(numberRow(t(31), c.StundenProTag, u"ft_C200-22.rtf"_s));
    list.append(numberRow(t(32), c.TageProMonat, u"ft_C200-23.rtf"_s));
    list.append(indexRow(t(33), c.SpecialPlantComponent, u"ft_C200-24.rtf"_s, greenForZero));
    { // 25: from the KTV check, never changed by the user
        EditorRow row = indexRow(u"Sonderfall: KTV-Schnittstelle"_s, c.SpecialKTVLink,
                                 u"ft_C200-25.rtf"_s, greenForZero);
        row.valueLocked = true;
        // indexRow has supplied a write function; removing it leaves checkKtvLink as the source of
        // this flag.
        row.write = nullptr;
        list.append(row);
    }
    // r counts rows from 1, so the entries are 17 to 24. The loop needs all 25 rows in place, and
    // its numbers must move with any row inserted above them.
    for (int r = 18; r <= 25; ++r)
        list[r - 1].labelMaxLength = 100;
    return list;
}

} // namespace C200
