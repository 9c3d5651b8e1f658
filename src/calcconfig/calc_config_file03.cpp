/*
 * Describes the 456 lines of file 03 as one list for reading and writing, with values tied to the
 * configuration by address. Two helpers append the blocks that occur twice: the four lines of a
 * machine and the three-line classes of production and rework. Everything else is listed in file
 * order, which is the format itself: many values follow each other without a comment line between
 * them, so only their position tells them apart. The configuration must outlive the layout.
 */
#include "calcconfig/calc_config_layouts.h"
#include "calcconfig/calc_layout_lines.h"

using namespace Qt::StringLiterals;
using namespace CalcLayoutLines;
using LineLayout::comment;

namespace CalcConfigLayouts {

namespace {

// Kept once because file03 needs the same comment line in two places. It is set up at program
// start, so file03 must not be called while static objects of other source files are being
// initialised.
const QString ProductionTimeComment =
    u"-------- Flag für Eingabe der Fertigungszeit in Sekunden=0 oder Stück/Monat=1 oder "
    u"Stk/Stunde =2  ----------"_s;

// The set-up and moulding block of machine m (four lines).
void machineBlock(LineLayout::Layout &l, CalcConfig &c, int m)
{
    // The wage class is a raw text between quoted numbers. The index m goes along with each name,
    // as both machines use the same names.
    l << quoted(u"MaschineWert1"_s, &c.MaschineWert1[m], m)
      << rawText(u"MaschineLohnklasse"_s, &c.MaschineLohnklasse[m], m)
      << quoted(u"MaschineWert2"_s, &c.MaschineWert2[m], m)
      << quoted(u"MaschineWert3"_s, &c.MaschineWert3[m], m);
}

// Production and rework classes: name, number, and a number kept as its text.
template<std::size_t N>
void classBlock(LineLayout::Layout &l, const QString &prefix, std::array<QString, N> &text,
                std::array<double, N> &value, std::array<QString, N> &valueText)
{
    // The number of classes comes from the array size: N = 41 gives k = 1 to 40. Since all three
    // arrays share N, arrays of different sizes do not compile, and the loop cannot run past the
    // end of one of them. The prefix gives the names, for example "Fertigung" becomes
    // "FertigungKlasseText".
    for (int k = 1; k < int(N); ++k)
        l << bareText(prefix + u"KlasseText"_s, &text[k], k)
          << quoted(prefix + u"KlasseWert"_s, &value[k], k)
          << quoted(prefix + u"KlasseWertText"_s, &valueText[k], k);
}

} // namespace

// "\firmdata\ZUNTAR20_CFG_03.cfg": 456 lines.
LineLayout::Layout file03(CalcConfig &c)
{
    LineLayout::Layout l;
    l << comment(
             u"----------------VARENO® / ZUNTAR-FT - part calculation - basic configuration 3 "_s)
      << comment(u"-- Version 07_12_2017 --"_s)
      << comment(u"---------------- Materialkosten: Vorgaben"_s)
      << quoted(u"MaterialkostenVorgabe1"_s, &c.MaterialkostenVorgabe1)
      << quoted(u"MaterialkostenVorgabe2"_s, &c.MaterialkostenVorgabe2)
      << comment(
             u"---------------- Flag für GK-Kaufteile/Zusatzmaterialien 1=Individuell -----------"_s)
      << quoted(u"GKKaufteileIndividuell"_s, &c.GKKaufteileIndividuell)
      << comment(u"---------------- Maschine 1: Rüsten & Spritzen: Lohnklassen und Vorgaben"_s);
    machineBlock(l, c, 1);
    for (int k = 1; k <= 3; ++k)
        l << rawText(u"Lohnklasse"_s, &c.Lohnklasse[k], k)
          << quoted(u"LohnklasseWert"_s, &c.LohnklasseWert[k], k);
    for (int k = 1; k <= 5; ++k)
        l << bareNumber(u"SpritzenWert"_s, &c.SpritzenWert[k], k);
    l << quoted(u"RuestenVorgabe"_s, &c.RuestenVorgabe)
      << quoted(u"GemeinkostenVorgabe"_s, &c.GemeinkostenVorgabe)
      << comment(u"-------- Einstellung: Tabelle Spritzgiessmaschinen3 einblenden[ein=1]"_s)
      << bareNumber(u"TabelleSpritzgiessmaschinen3"_s, &c.TabelleSpritzgiessmaschinen3)
      << comment(u"----------------Flag für Sperren = 0 und Freigabe = 1 des "
                 u"Maschinenstundensatzes -----------"_s)
      << bareNumber(u"FreigabeMaschinenstundensatz"_s, &c.FreigabeMaschinenstundensatz)
      << comment(u"---------------- Fertigung: Maschinen- und Lohnklassen"_s)
      << quoted(u"FertigungWert1"_s, &c.FertigungWert1)
      << quoted(u"FertigungWert2"_s, &c.FertigungWert2);
    classBlock(l, u"Fertigung"_s, c.FertigungKlasseText, c.FertigungKlasseWert,
               c.FertigungKlasseWertText);
    l << comment(ProductionTimeComment)
      << quoted(u"EingabeFertigungszeit"_s, &c.EingabeFertigungszeit)
      << comment(u"-------- Bei Fertigung in Stk/Monat: Stunden/Tag  ----------"_s)
      << quoted(u"StundenProTag"_s, &c.StundenProTag)
      << comment(u"-------- Bei Fertigung in Stk/Monat: Tage/Monat  ----------"_s)
      << quoted(u"TageProMonat"_s, &c.TageProMonat)
      << comment(u"---------------- Nacharbeit: Maschinen- und Lohnklassen"_s)
      << quoted(u"NacharbeitWert1"_s, &c.NacharbeitWert1)
      << quoted(u"NacharbeitWert2"_s, &c.NacharbeitWert2);
    classBlock(l, u"Nacharbeit"_s, c.NacharbeitKlasseText, c.NacharbeitKlasseWert,
               c.NacharbeitKlasseWertText);
    l << comment(u"---------------- Sonderkosten: Maschinen- und Lohnklassen"_s)
      << quoted(u"SonderkostenAnzahl"_s, &c.SonderkostenAnzahl)
      << quoted(u"SonderkostenProzentVorgabe"_s, &c.SonderkostenProzentVorgabe);
    for (int s = 1; s <= 10; ++s)
        l << bareText(u"SonderkostenText"_s, &c.SonderkostenText[s], s)
          << quoted(u"SonderkostenBetrag"_s, &c.SonderkostenBetrag[s], s)
          << quoted(u"SonderkostenBasis"_s, &c.SonderkostenBasis[s], s)
          << quoted(u"SonderkostenProzent"_s, &c.SonderkostenProzent[s], s);
    l << comment(u"---------------- Entwicklungskosten: Text und Prozentvorschlag"_s)
      << quoted(u"EntwicklungskostenAnzahl"_s, &c.EntwicklungskostenAnzahl)
      << quoted(u"EntwicklungskostenProzentVorschlag"_s, &c.EntwicklungskostenProzentVorschlag);
    for (int e = 1; e <= 15; ++e)
        l << bareText(u"EntwicklungskostenText"_s, &c.EntwicklungskostenText[e], e)
          << quoted(u"EntwicklungskostenProzent"_s, &c.EntwicklungskostenProzent[e], e);
    l << comment(u"---------------- Versandkosten: Text und Prozentvorschlag"_s)
      << quoted(u"VersandkostenAnzahl"_s, &c.VersandkostenAnzahl)
      << quoted(u"VersandkostenProzentVorschlag"_s, &c.VersandkostenProzentVorschlag);
    for (int k = 1; k <= 15; ++k)
        l << bareText(u"VersandkostenText"_s, &c.VersandkostenText[k], k);
    l << comment(u"---------------- Werkzeugkosten: Text und Prozentvorschlag"_s)
      << quoted(u"WerkzeugkostenAnzahl"_s, &c.WerkzeugkostenAnzahl)
      << quoted(u"WerkzeugkostenProzentVorschlag"_s, &c.WerkzeugkostenProzentVorschlag);
    for (int k = 1; k <= 15; ++k)
        l << bareText(u"WerkzeugkostenText"_s, &c.WerkzeugkostenText[k], k);
    l << comment(u"---------------- Vorgabe, Skonto, Provision, Gewinn/DB, Allg. Zuschlag"_s)
      << quoted(u"VorgabeSkonto"_s, &c.VorgabeSkonto)
      << quoted(u"VorgabeProvision"_s, &c.VorgabeProvision)
      << quoted(u"VorgabeGewinnDB"_s, &c.VorgabeGewinnDB)
      << quoted(u"VorgabeAllgZuschlag"_s, &c.VorgabeAllgZuschlag);
    for (int i = 3; i <= 6; ++i)
        for (int j = 2; j <= 5; ++j)
            l << quoted(u"VorgabeMatrix"_s, &c.VorgabeMatrix[j][i], j, i);
    for (int k = 1; k <= 8; ++k)
        l << quoted(u"ZuschlagAktiv"_s, &c.ZuschlagAktiv[k], k);
    l << bareText(u"GewinnDBArt"_s, &c.GewinnDBArt);
    for (int k = 1; k <= 4; ++k)
        l << bareText(u"ZuschlagText"_s, &c.ZuschlagText[k], k);
    l << quoted(u"OptionDBin100"_s, &c.OptionDBin100)
      << comment(u"---------------- Vorgabe, ProduktionsStunden / -Tage"_s)
      << quoted(u"ProduktionsStunden"_s, &c.ProduktionsStunden)
      << quoted(u"ProduktionsTage"_s, &c.ProduktionsTage)
      << quoted(u"ProduktionsVorgabeAktiv"_s, &c.ProduktionsVorgabeAktiv)
      << comment(ProductionTimeComment)
      // The second EingabeFertigungszeit: read without the check of the first; this one wins.
      << quoted(u"EingabeFertigungszeit"_s, &c.EingabeFertigungszeit)
      << comment(u"-------- Flag für Rüstkosten (0=alt, 1=neu = Pauschal)"_s)
      << quoted(u"Ruestkosten"_s, &c.Ruestkosten)
      << comment(u"-------- Flag für Prozenteingabe bei Wartungskosten (0=Absolut/Stunde, 1=%auf "
                 u"Invest  ----------"_s)
      << quoted(u"Wartungskosten"_s, &c.Wartungskosten)
      << comment(u"---------------- Maschine 2: Rüsten & Spritzen: Lohnklassen und Vorgaben"_s);
    machineBlock(l, c, 2);
    l << comment(u"---------------- Special: plant component  (1=on)"_s)
      << quoted(u"SpecialPlantComponent"_s, &c.SpecialPlantComponent)
      << comment(u"---------------- Special: KTV-Link  (1=on)"_s)
      << quoted(u"SpecialKTVLink"_s, &c.SpecialKTVLink)
      // The profit row text of the surcharge editor, although it stands below the KTV comment.
      << rawText(u"GewinnDBText"_s, &c.GewinnDBText)
      << comment(u"---------------- Rüsten: Personenanteil in Minuten  (1=on)"_s)
      << quoted(u"RuestenPersonenanteil"_s, &c.RuestenPersonenanteil)
      << comment(u"---------------- Rüsten: Aktivierung von Zusatzkosten (Material)  (1=on)"_s)
      << quoted(u"RuestenZusatzkosten"_s, &c.RuestenZusatzkosten)
      << comment(u"---------------- Rüsten: vorgabewerte für Zusatzkosten (Material)"_s);
    for (int z = 1; z <= 4; ++z)
        l << rawText(u"ZusatzkostenText"_s, &c.ZusatzkostenText[z], z)
          << quoted(u"ZusatzkostenWert1"_s, &c.ZusatzkostenWert1[z], z)
          << quoted(u"ZusatzkostenWert2"_s, &c.ZusatzkostenWert2[z], z);
    l << comment(u"---------------- Spritzgiessen: Gemeinkostenvorgabe für Personalanteil"_s)
      << quoted(u"GemeinkostenPersonalanteil"_s, &c.GemeinkostenPersonalanteil)
      << comment(u"---------------- Spritzgiessen: Vorgabe für Maschinenauslastung in Prozent "
                 u"(1-100)"_s)
      << quoted(u"Maschinenauslastung"_s, &c.Maschinenauslastung[1], 1)
      << quoted(u"Maschinenauslastung"_s, &c.Maschinenauslastung[2], 2)
      << comment(u"----------------------- File END ------------------"_s);
    return l;
}

} // namespace CalcConfigLayouts
