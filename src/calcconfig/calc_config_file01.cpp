/*
 * Describes files 01 and 02 line by line, as lists that serve both reading and writing. Each entry
 * is either a comment line with fixed text or a value line tied to a field of the configuration by
 * its address. The order of the entries is the order of the lines in the file, so an entry added,
 * dropped or moved shifts the ones behind it and existing files no longer fit. The configuration
 * must outlive the layout returned.
 */
#include "calcconfig/calc_config_layouts.h"
#include "calcconfig/calc_layout_lines.h"

using namespace Qt::StringLiterals;
using namespace CalcLayoutLines;
using LineLayout::comment;

namespace CalcConfigLayouts {

// "\firmdata\ZUNTAR20_CFG_01.cfg": 94 lines; the closing line is never read.
LineLayout::Layout file01(CalcConfig &c)
{
    LineLayout::Layout l;
    // These ten lines come before the first loop. The comment lines count as lines of the file
    // just like the values do, so their number matters as much as their text.
    l << comment(u"---------------- VARENO®/ZUNTAR-FT - part calculation - basic configuration 1"_s)
      << comment(u"Version 19_11_2017"_s) << comment(u"---------------- TMP"_s) << comment(u"-"_s)
      << comment(u"---------------- Kalkulationsbasis (z.B. EUR/100Teile)"_s)
      << quoted(u"Kalkulationsbasis"_s, &c.Kalkulationsbasis)
      << comment(u"---------------- WaehrungsEinheit (z.B. EUR)"_s)
      << bareText(u"WaehrungsEinheit"_s, &c.WaehrungsEinheit)
      << comment(
             u"---------------- Fertigungskosten nach statischer Tabelle (=0) oder flexibel aus DB (=1)"_s)
      // Read and ignored: the setting is always 1 after reading.
      << LineLayout::value(u"FertigungskostenFlexibel"_s, &c.FertigungskostenFlexibel,
                           LineLayout::Write::Quoted, LineLayout::Read::Skip);
    for (int k = 1; k <= 3; ++k)
        l << comment(u"---------------- AngebotsNummer: Teil  "_s + QString::number(k))
          << bareText(u"AngebotsNummerTeil"_s, &c.AngebotsNummerTeil[k], k);
    l << comment(u"---------------- Flag für Angebotsnummer"_s)
      << quoted(u"FlagAngebotsnummer"_s, &c.FlagAngebotsnummer)
      << comment(u"---------------- Flag für Gewicht (1=[kg], 2=[g]  -----------"_s)
      << quoted(u"FlagGewicht"_s, &c.FlagGewicht)
      << comment(u"---------------- Flag für Lokales Laufwerk  -----------"_s)
      << LineLayout::value(u"LokalesLaufwerk"_s, &c.LokalesLaufwerk, LineLayout::Write::Quoted,
                           LineLayout::Read::Item)
      << comment(
             u"---------------- Flag automatische Vergabe der Angebotsnummer (1=ja / 2=manuel / "
             u"3=halbautomatisch)  -----------"_s)
      << quoted(u"AutomatischeVergabeAngebotsnummer"_s, &c.AutomatischeVergabeAngebotsnummer)
      << comment(u"-------- Einstellung: Variantenverwaltung autolisten=1"_s)
      << quoted(u"VariantenAutolisten"_s, &c.VariantenAutolisten)
      << comment(u"-------- Einstellung: Maximale Variantennummer zum Listen"_s)
      << bareNumber(u"MaxVariantennummer"_s, &c.MaxVariantennummer)
      << comment(u"---------------- Flag für Sperren =0 und Freigabe =1 der Datenbanktabellen im "
                 u"Hauptprogramm -----------"_s)
      << quoted(u"FreigabeDatenbanktabellen"_s, &c.FreigabeDatenbanktabellen)
      << comment(u"---------------- Flag für Sperren =0 und Freigabe =1 der Datenaktualisierung im "
                 u"Hauptprogramm -----------"_s)
      << quoted(u"FreigabeDatenaktualisierung"_s, &c.FreigabeDatenaktualisierung)
      << comment(u"---------------- Laendereinstellungen : Dezimaltrennung -----------"_s)
      << bareText(u"Dezimaltrennung"_s, &c.Dezimaltrennung)
      << comment(u"---------------- Laendereinstellungen : 1000er-Trennung -----------"_s)
      << bareText(u"Tausendertrennung"_s, &c.Tausendertrennung);
    for (int k = 1; k <= 10; ++k)
        l << comment(
                 u"---------------- Laendereinstellungen : Ist-Waehrung, Faktor, Ziel-Waehrung  "_s +
                 QString::number(k) + u" (10) -----------"_s)
          << bareText(u"IstWaehrung"_s, &c.IstWaehrung[k], k)
          << quoted(u"WaehrungsFaktor"_s, &c.WaehrungsFaktor[k], k)
          << bareText(u"ZielWaehrung"_s, &c.ZielWaehrung[k], k);
    l << comment(u"---------------- TabellenLayout lesen/speichern (ein=1)-----------"_s)
      << quoted(u"TabellenLayoutSpeichern"_s, &c.TabellenLayoutSpeichern)
      << comment(u"---------------- Spezielle Vorgaben für Grids (ein=1)-----------"_s)
      << quoted(u"SpezielleVorgabenGrids"_s, &c.SpezielleVorgabenGrids)
      << comment(u"---------------- Gibt Eurokonvertierung frei (ein=1) -----------"_s)
      << quoted(u"Eurokonvertierung"_s, &c.Eurokonvertierung) << comment(u"---------------- tmp"_s);
    // Ten placeholder lines, 84 to 93. They tie up no field but have to stay, because the length
    // of the file counts them.
    for (int k = 0; k < 10; ++k)
        l << comment(u"-"_s);
    // Entered as a fixed line with NotRead, so it is written on saving while a file that ends
    // before it can still be read. Files 02 and 03 close with an ordinary comment line instead.
    l << LineLayout::fixed(u"----------------------- File END ------------------"_s,
                           LineLayout::Read::NotRead);
    return l;
}

// "\firmdata\ZUNTAR20_CFG_02.cfg": 224 lines. The order data block writes
// flag, text 1, text 2, active; the assembly data block text 1, text 2, flag, active.
LineLayout::Layout file02(CalcConfig &c)
{
    LineLayout::Layout l;
    l << comment(u"---------------- VARENO®/ZUNTAR-FT - part calculation - basic configuration 2"_s)
      << comment(u"Version 24_11_2006"_s)
      << comment(u"---------------- Flags + Texte für Kalkulationsverwaltung"_s);
    for (int i = 1; i <= 28; ++i)
        l << quoted(u"KalkulationsverwaltungFlag"_s, &c.KalkulationsverwaltungFlag[i], i)
          << bareText(u"KalkulationsverwaltungText1"_s, &c.KalkulationsverwaltungText1[i], i)
          << bareText(u"KalkulationsverwaltungText2"_s, &c.KalkulationsverwaltungText2[i], i)
          << quoted(u"KalkulationsverwaltungAktiv"_s, &c.KalkulationsverwaltungAktiv[i], i);
    l << comment(u"-------- Flags + Texte für Baugruppenverwaltung (1-19) -----------"_s);
    for (int j = 1; j <= 19; ++j)
        l << bareText(u"BaugruppenverwaltungText1"_s, &c.BaugruppenverwaltungText1[j], j)
          << bareText(u"BaugruppenverwaltungText2"_s, &c.BaugruppenverwaltungText2[j], j)
          << quoted(u"BaugruppenverwaltungFlag"_s, &c.BaugruppenverwaltungFlag[j], j)
          << quoted(u"BaugruppenverwaltungAktiv"_s, &c.BaugruppenverwaltungAktiv[j], j);
    l << comment(u"-------- Reihenfolge für Ausdruck der Auftragsbegleitdaten -----------"_s);
    // Read as items: a line without a number keeps the entry.
    for (int i = 1; i <= 28; ++i)
        l << LineLayout::value(u"ReihenfolgeBegleitdaten"_s, &c.ReihenfolgeBegleitdaten[i],
                               LineLayout::Write::BareNumber, LineLayout::Read::Item, i);
    l << comment(u"-------- Flag für individuelle Reihenfolge der Begleitdaten -----------"_s)
      << LineLayout::value(u"IndividuelleReihenfolgeBegleitdaten"_s,
                           &c.IndividuelleReihenfolgeBegleitdaten, LineLayout::Write::BareNumber,
                           LineLayout::Read::Item)
      << comment(u"----------------------- File END ------------------"_s);
    return l;
}

} // namespace CalcConfigLayouts
