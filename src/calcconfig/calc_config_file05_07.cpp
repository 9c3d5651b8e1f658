/*
 * Lists, line by line, what configuration files 05 and 07 hold, and picks the layout of any file
 * of the set by its number. An entry is either fixed text or a setting's name with a pointer to
 * its field in the given CalcConfig. The order of the entries is the order of the lines in the
 * file, so adding, dropping or moving one shifts whatever follows it. Since a layout holds
 * pointers and no values, the CalcConfig must outlive it.
 */
#include "calcconfig/calc_config_layouts.h"
#include "calcconfig/calc_layout_lines.h"

using namespace Qt::StringLiterals;
using namespace CalcLayoutLines;
using LineLayout::comment;

namespace CalcConfigLayouts {

// "\firmdata\ZUNTAR20_CFG_05.cfg": 35 lines; texts are taken raw.
LineLayout::Layout file05(CalcConfig &c)
{
    // Must stay a reference: the addresses taken from it leave the function inside the layout, and
    // those of a local copy would dangle.
    ImportDefinition &d = c.import;
    LineLayout::Layout l;
    l << comment(u"---------------- VARENO®/ZUNTAR-FT - part calculation - basic configuration 5"_s)
      << comment(u"Version 24_11_2006"_s)
      << comment(u"---------------- SchnittstellenDefinition  -----------"_s)
      << comment(u"---------------- DatenFormat  -----------"_s)
      << rawText(u"DatenFormat"_s, &d.DatenFormat)
      << comment(u"---------------- Zuordnung  -----------"_s);
    // Counts from 1, so Zuordnung[0] has no line in the file.
    for (int k = 1; k <= 6; ++k)
        l << rawText(u"Zuordnung"_s, &d.Zuordnung[k], k);
    l << comment(u"---------------- Fixed Width: Col. borders ----"_s);
    // Pairs 1..9 only; pair 10 is held in memory alone. Dumped as [start, end].
    for (int f = 1; f <= 9; ++f)
        l << quoted(u"FixedWidthColBorders"_s, &d.FixedWidthColBorders[f].Start, f, 1)
          << quoted(u"FixedWidthColBorders"_s, &d.FixedWidthColBorders[f].End, f, 2);
    l << comment(u"---------------- SchnittstellenDefinition_Ende  -----------"_s)
      << comment(u"---------------- Sondereinstellung  -----------"_s)
      << rawText(u"Sondereinstellung"_s, &d.Sondereinstellung)
      << comment(u"---------------- Dateiende  -----------"_s);
    return l;
}

// "\firmdata\ZUNTAR20_CFG_07.cfg": 22 lines.
LineLayout::Layout file07(CalcConfig &c)
{
    LineLayout::Layout l;
    l << comment(
             u"---------------- VARENO®/ZUNTAR-FT - Formteilkalkulation - Grundkonfiguration 7"_s)
      << comment(u"Version 24_11_2006"_s)
      << comment(u"---------------- Sonderoption für Tavira (sonst immer = 0 !) -----------"_s)
      << quoted(u"SonderoptionTavira"_s, &c.SonderoptionTavira)
      << comment(u"-------- Variantenverwaltung: Vorgabe: Dialogtext für Selektion"_s);
    for (int k = 1; k <= 3; ++k)
        l << rawText(u"VariantenDialogtext"_s, &c.VariantenDialogtext[k], k);
    l << comment(u"-------- Variantenverwaltung: Vorgabe: 3 Sonderfelder"_s);
    for (int k = 1; k <= 3; ++k)
        l << rawText(u"VariantenSonderfeld"_s, &c.VariantenSonderfeld[k], k);
    l << comment(u"-------- Datum der letzten Neurechnung selektierter Datensätze -----------"_s)
      << rawText(u"DatumLetzteNeurechnung"_s, &c.DatumLetzteNeurechnung)
      << comment(u"---------------- Sonderoption (sonst immer = 0 !) -----------"_s)
      << comment(u"\"0\""_s) // always "0", whatever the file held
      << comment(u"---------------- Varianten: Vorgabe der Beschreibung (1-4)"_s);
    for (int k = 1; k <= 4; ++k)
        l << rawText(u"VariantenBeschreibung"_s, &c.VariantenBeschreibung[k], k);
    l << comment(u"----------------------- File END ------------------"_s);
    return l;
}

LineLayout::Layout forFile(int number, CalcConfig &c)
{
    switch (number) {
    case 1:
        return file01(c);
    case 2:
        return file02(c);
    case 3:
        return file03(c);
    // Sized by the label counts c holds at this moment, which suits writing; a reading through
    // this layout would use the counts from before the file was read.
    case 4:
        return file04(c);
    case 5:
        return file05(c);
    case 7:
        return file07(c);
    default:
        // A number without a file, such as 6, gives a layout without lines and no error.
        return {};
    }
}

} // namespace CalcConfigLayouts
