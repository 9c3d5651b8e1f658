/*
 * Fills a configuration with fixed values, one block per file, many of them computed from the loop
 * counter so that a swapped or shifted entry shows up in a comparison. Some entries are then
 * overwritten with special cases, so those assignments have to stay behind their loops. Arrays
 * counted from 1 get an empty or zero element 0 where they are listed in full. Counts and the
 * lists they belong to are set separately and do not always agree.
 */
#include "support/calc_config_sample.h"

#include "calcconfig/calc_config.h"

using namespace Qt::StringLiterals;

namespace {

QString n(int k)
{
    return QString::number(k);
}

} // namespace

void fillSampleCalcConfig(CalcConfig &c)
{
    // file 01
    c.Kalkulationsbasis = 1000;
    c.WaehrungsEinheit = u"CHF"_s;
    c.FertigungskostenFlexibel = 1;
    // The comma in "A,B" belongs to one element, so a reader that splits at every comma would get
    // the parts wrong.
    c.AngebotsNummerTeil = {QString(), u"AN"_s, u"A,B"_s, u"2026"_s};
    c.FlagAngebotsnummer = 3;
    c.FlagGewicht = 2;
    c.LokalesLaufwerk = u"C"_s;
    c.AutomatischeVergabeAngebotsnummer = 3;
    c.VariantenAutolisten = 1;
    c.MaxVariantennummer = 50;
    c.FreigabeDatenbanktabellen = 1;
    c.FreigabeDatenaktualisierung = 0;
    c.Dezimaltrennung = u","_s;
    c.Tausendertrennung = u"."_s;
    for (int k = 1; k <= 10; ++k) {
        // Entry 10 has both currency names empty but still a factor, 10 * 1.25 = 12.5.
        c.IstWaehrung[k] = k == 10 ? QString() : u"EUR"_s;
        // 1.95583 has no exact binary form and survives a round trip only when enough digits are
        // written; 0.5 and the multiples of 1.25 (3.75 for k = 3) are exact.
        c.WaehrungsFaktor[k] = k == 1 ? 1.95583f : k == 2 ? 0.5f : float(k) * 1.25f;
        c.ZielWaehrung[k] = k == 10 ? QString() : u"W"_s + n(k);
    }
    c.TabellenLayoutSpeichern = 1;
    c.SpezielleVorgabenGrids = 1;
    c.Eurokonvertierung = 1;

    // file 02
    for (int i = 1; i <= 28; ++i) {
        c.KalkulationsverwaltungFlag[i] = 1;
        c.KalkulationsverwaltungText1[i] = u"Feld "_s + n(i);
        // Every third text is empty (3, 6, … 27), so empty and filled texts alternate within the
        // list.
        c.KalkulationsverwaltungText2[i] = i % 3 == 0 ? QString() : u"Hinweis, Nr. "_s + n(i);
        c.KalkulationsverwaltungAktiv[i] = qint16(i % 2);
        // The order runs backwards, 28 for entry 1 down to 1 for entry 28, so each position occurs
        // exactly once.
        c.ReihenfolgeBegleitdaten[i] = 29 - i;
    }
    // Replaces "Feld 5" from the loop; moved above the loop it would be lost.
    c.KalkulationsverwaltungText1[5] = u"Größe \"außen\" mm"_s;
    for (int j = 1; j <= 19; ++j) {
        c.BaugruppenverwaltungText1[j] = u"Baugruppe "_s + n(j);
        c.BaugruppenverwaltungText2[j] = j == 7 ? QString() : u"Text "_s + n(j);
        c.BaugruppenverwaltungFlag[j] = 1;
        // Even entries are on here (1 gives 0, 2 gives 1), the reverse of
        // KalkulationsverwaltungAktiv, where the odd ones are on.
        c.BaugruppenverwaltungAktiv[j] = qint16((j + 1) % 2);
    }
    c.IndividuelleReihenfolgeBegleitdaten = 1;

    // file 03
    c.MaterialkostenVorgabe1 = 12.5;
    c.MaterialkostenVorgabe2 = -0.5f;
    c.GKKaufteileIndividuell = 1;
    c.MaschineWert1 = {0, 0.5, 2.75};
    c.MaschineLohnklasse = {QString(), u"LK 1"_s, u"\"LK 2\""_s};
    c.MaschineWert2 = {0, 1.5f, -2.25f};
    c.MaschineWert3 = {0, 100000, -7};
    c.Lohnklasse = {QString(), u"Einrichter"_s, u"Bediener"_s, QString()};
    c.LohnklasseWert = {0, 45.5, 32, 0};
    c.SpritzenWert = {0, 1, 2.5, -3, 0.125, 1000000};
    c.RuestenVorgabe = 0.75f;
    c.GemeinkostenVorgabe = 120;
    c.TabelleSpritzgiessmaschinen3 = 1;
    c.FreigabeMaschinenstundensatz = 1;
    c.FertigungWert1 = 40;
    c.FertigungWert2 = 2.5;
    for (int k = 1; k <= 40; ++k) {
        c.FertigungKlasseText[k] = k == 40 ? QString() : u"Fertigung "_s + n(k);
        c.FertigungKlasseWert[k] = k * 0.5;
        // The text does not follow the number beside it: entry 4 has the value 2 and the text
        // "40". Entry 3 has a fraction without a leading zero, which must stay a text to come back
        // as ".25".
        c.FertigungKlasseWertText[k] = k == 3 ? u".25"_s : n(k * 10);
    }
    c.EingabeFertigungszeit = 2;
    c.StundenProTag = 7.5;
    c.TageProMonat = 21.5f;
    c.NacharbeitWert1 = 35;
    c.NacharbeitWert2 = -1;
    for (int k = 1; k <= 35; ++k) {
        c.NacharbeitKlasseText[k] = u"Nacharbeit "_s + n(k);
        c.NacharbeitKlasseWert[k] = 100 + k;
        // The same case with a sign: "-.5" stands beside the value 102.
        c.NacharbeitKlasseWertText[k] = k == 2 ? u"-.5"_s : n(k);
    }
    c.SonderkostenAnzahl = 4;
    c.SonderkostenProzentVorgabe = 5;
    for (int s = 1; s <= 10; ++s) {
        // Texts stop at SonderkostenAnzahl = 4, but the numbers go on to entry 10: entry 5 has no
        // text and the amount 500.25.
        c.SonderkostenText[s] = s > 4 ? QString() : u"Sonder, "_s + n(s);
        c.SonderkostenBetrag[s] = s * 100 + 0.25;
        c.SonderkostenBasis[s] = float(s);
        c.SonderkostenProzent[s] = s * 0.125;
    }
    c.EntwicklungskostenAnzahl = 3;
    c.EntwicklungskostenProzentVorschlag = 2.5;
    // All 15 texts are filled although EntwicklungskostenAnzahl is 3, so entries beyond the count
    // hold values too.
    for (int e = 1; e <= 15; ++e) {
        c.EntwicklungskostenText[e] = u"Entwicklung "_s + n(e);
        c.EntwicklungskostenProzent[e] = e;
    }
    c.VersandkostenAnzahl = 15;
    c.VersandkostenProzentVorschlag = 1.5;
    for (int k = 1; k <= 15; ++k)
        c.VersandkostenText[k] = u"Versand "_s + n(k);
    c.WerkzeugkostenAnzahl = 2;
    c.WerkzeugkostenProzentVorschlag = 10;
    // Here the texts end with the count: two are filled, the other 13 empty.
    for (int k = 1; k <= 15; ++k)
        c.WerkzeugkostenText[k] = k > 2 ? QString() : u"Werkzeug "_s + n(k);
    c.VorgabeSkonto = 2;
    c.VorgabeProvision = 3.5;
    c.VorgabeGewinnDB = 15.5f;
    c.VorgabeAllgZuschlag = 0.1f;
    // Row and column can be read off the value: [2][3] holds 23 and [5][6] holds 56. Cells outside
    // rows 2 to 5 and columns 3 to 6 are not touched.
    for (int j = 2; j <= 5; ++j)
        for (int i = 3; i <= 6; ++i)
            c.VorgabeMatrix[j][i] = qint16(j * 10 + i);
    for (int k = 1; k <= 8; ++k)
        c.ZuschlagAktiv[k] = k % 2;
    c.GewinnDBArt = u"DB"_s;
    c.ZuschlagText = {QString(), u"Zuschlag 1"_s, u"Zuschlag 2"_s, QString(), u"Zuschlag 4"_s};
    c.OptionDBin100 = 1;
    c.ProduktionsStunden = 16;
    c.ProduktionsTage = 220;
    c.ProduktionsVorgabeAktiv = 1;
    c.Ruestkosten = 1;
    c.Wartungskosten = 1;
    c.SpecialPlantComponent = 1;
    c.SpecialKTVLink = 0;
    c.GewinnDBText = u"Gewinn/DB"_s;
    c.RuestenPersonenanteil = 1;
    c.RuestenZusatzkosten = 1;
    for (int z = 1; z <= 4; ++z) {
        c.ZusatzkostenText[z] = u"Zusatz "_s + n(z);
        c.ZusatzkostenWert1[z] = z * 1.5;
        c.ZusatzkostenWert2[z] = float(z) * 0.25f;
    }
    c.GemeinkostenPersonalanteil = 80;
    c.Maschinenauslastung = {0, 85, 92.5f};

    // file 04
    c.IndividualDialog[0] = u"-"_s;
    for (int k = 1; k <= 15; ++k)
        c.IndividualDialog[k] = u"Dialog "_s + n(k);
    // Makes a gap in the middle of the list; it has to follow the loop, which writes "Dialog 9"
    // here.
    c.IndividualDialog[9] = QString();
    for (int t = 1; t <= CalcLabels::MasterTableCount; ++t) {
        // Block lengths differ from table to table: table 1 gets 3 labels, table 3 gets 5, and
        // table 2 none. Element 0 holds the table's title and is not counted, so table 2 still has
        // one.
        const int count = t == 2 ? 0 : t + 2;
        c.TableFieldLabelCount[t] = qint16(count);
        c.TableFieldLabels[t][0] = u"Tabelle "_s + n(t);
        for (int i = 1; i <= count; ++i)
            c.TableFieldLabels[t][i] = u"Feld "_s + n(t) + u'.' + n(i);
    }
    // Table 4 counts 6 labels; an empty one among them must not end or shorten the block.
    c.TableFieldLabels[4][2] = QString();
    // These counts replace the t + 2 rule, which gives 17, 18 and 24 for tables 15, 16 and 22.
    // Only the counts change; the label texts stay as the loop left them.
    c.TableFieldLabelCount[15] = 30;
    c.TableFieldLabelCount[16] = 20;
    c.TableFieldLabelCount[22] = 3;
    // Cleared first, so that entries other than the three set below do not keep what the caller's
    // object held.
    c.ErgebnisText = {};
    c.ErgebnisText[1] = u"Ergebnis 1"_s;
    c.ErgebnisText[2] = u"Stückpreis, netto"_s;
    c.ErgebnisText[3] = u"Ergebnis 3"_s;

    // file 05
    c.import.DatenFormat = u"FixedWidth"_s;
    c.import.Zuordnung = {QString(), u"K"_s, u"\"L\""_s, u"M"_s, u"F"_s, u"V"_s, QString()};
    // Each pair is the first and last column of a field ten wide: 1 to 10, 11 to 20, up to 81 to
    // 90, without gap or overlap.
    for (int f = 1; f <= 9; ++f)
        c.import.FixedWidthColBorders[f] = {double(f * 10 - 9), qint16(f * 10)};
    c.import.Sondereinstellung = u"-"_s;

    // file 07
    c.SonderoptionTavira = 0;
    c.VariantenDialogtext = {QString(), u"Variante"_s, u"Farbe, Größe"_s, QString()};
    c.VariantenSonderfeld = {QString(), u"S1"_s, u"S2"_s, u"S3"_s};
    c.DatumLetzteNeurechnung = u"16.12.2026"_s;
    c.VariantenBeschreibung = {QString(), u"B1"_s, u"B2"_s, u"B3"_s, u"B4"_s};
}
