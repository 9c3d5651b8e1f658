/*
 * Loads the configuration set of a data folder into a CalcConfig, one file after another, each
 * through a layout that points at the fields to fill. Some files are followed by corrections of
 * their values, and the whole set by the values derived from it. File 04 holds counts that size
 * its own blocks, so it is read in pieces, and a separate entry refreshes only its labels.
 * Settings go straight into the caller's object, so a reading that ends early leaves the files
 * read until then in place.
 */
#include "calcconfig/read_calc_config.h"

#include "calcconfig/calc_config_files.h"
#include "calcconfig/calc_config_layouts.h"
#include "store/data_paths.h"
#include "store/dialog_texts.h"
#include "store/legacy_path.h"
#include "store/legacy_text_file.h"
#include "store/message_port.h"

using namespace Qt::StringLiterals;

namespace {

void readFile03(LegacyTextReader &reader, CalcConfig &c)
{
    const LineLayout::Layout layout = CalcConfigLayouts::file03(c);
    constexpr int first = CalcConfigLayouts::File03FirstEingabeFertigungszeitLine;
    LineLayout::read(reader, layout.first(first));
    if (c.EingabeFertigungszeit > 3)
        c.EingabeFertigungszeit = 0;
    LineLayout::read(reader, layout.sliced(first));
    if (c.Ruestkosten > 1)
        c.Ruestkosten = 0;
    // Too large a value becomes 1 here, not 0 as for Ruestkosten.
    if (c.Wartungskosten > 1)
        c.Wartungskosten = 1;
}

// A count read decides the length of the block after it, so file 04 is read
// piece by piece. A count that cannot be read keeps the old one, which then
// decides; a count beyond the table is cut to its size.
void readTableBlock(LegacyTextReader &reader, CalcConfig &c, int table)
{
    using namespace CalcConfigLayouts::File04;
    LineLayout::read(reader, tableCount(c, table));
    // Must be stored before tableLabels builds its layout, which takes its length from this count.
    c.TableFieldLabelCount[table] = qint16(labelCount(c, table));
    LineLayout::read(reader, tableLabels(c, table));
}

void readFile04(LegacyTextReader &reader, CalcConfig &c)
{
    using namespace CalcConfigLayouts::File04;
    LineLayout::read(reader, head(c));
    for (int n = 1; n <= TablesBeforeResults; ++n)
        readTableBlock(reader, c, n);
    LineLayout::read(reader, resultCount(c));
    c.TableFieldLabelCount[CalcLabels::ResultTable] =
        qint16(labelCount(c, CalcLabels::ResultTable));
    LineLayout::read(reader, resultTexts(c));
    LineLayout::read(reader, addedTimes());
    for (int n = TablesBeforeResults + 1; n <= CalcLabels::MasterTableCount; ++n)
        readTableBlock(reader, c, n);
}

void readFile(int number, LegacyTextReader &reader, CalcConfig &c)
{
    switch (number) {
    case 1:
        LineLayout::read(reader, CalcConfigLayouts::file01(c));
        // Set after the reading, so it is 1 whatever the file holds.
        c.FertigungskostenFlexibel = 1;
        break;
    case 2:
        LineLayout::read(reader, CalcConfigLayouts::file02(c));
        // The fill also sets entry 0, which is cleared again, so the flags are 1 from index 1 on.
        c.KalkulationsverwaltungFlag.fill(1);
        c.KalkulationsverwaltungFlag[0] = 0;
        c.BaugruppenverwaltungFlag.fill(1);
        c.BaugruppenverwaltungFlag[0] = 0;
        break;
    case 3:
        readFile03(reader, c);
        break;
    case 4:
        readFile04(reader, c);
        break;
    default:
        LineLayout::read(reader, CalcConfigLayouts::forFile(number, c));
        break;
    }
}

// The project tables have fixed label counts, whatever file 04 holds.
void fixProjectLabelCounts(CalcConfig &c)
{
    c.TableFieldLabelCount[15] = 30;
    c.TableFieldLabelCount[16] = 20;
}

void applyDefaultsAfterReading(CalcConfig &c, const QString &dataPath)
{
    if (c.WaehrungsEinheit.isEmpty())
        c.WaehrungsEinheit = u"EUR"_s;
    if (c.Dezimaltrennung.isEmpty())
        c.Dezimaltrennung = u","_s;
    if (c.Tausendertrennung.isEmpty())
        c.Tausendertrennung = u"."_s;
    // Comes after the default above, so an empty unit is displayed as EUR too.
    c.WaehrungsAnzeige = c.WaehrungsEinheit;
    c.ZusatzDialogName[1] = c.IndividualDialog[12];
    c.ZusatzDialogText[1] = c.IndividualDialog[13];
    c.ZusatzDialogName[2] = c.IndividualDialog[14];
    c.ZusatzDialogText[2] = c.IndividualDialog[15];
    // dataPath has to end in a separator already, as none is added here.
    c.InitFolderPath = dataPath + u"VQ_init\\"_s;
}

} // namespace

CalcConfigReadResult ReadCalcConfig(CalcConfig &calc, const DataPaths &paths,
                                    const DialogTexts &texts, MessagePort &port)
{
    CalcConfig &c = calc;
    c.GemeinkostenVorgabe = 0;
    c.GemeinkostenPersonalanteil = 0;

    for (const int number : CalcConfigFiles::Numbers) {
        if (const auto bytes =
                LegacyTextReader::readWhole(CalcConfigFiles::path(paths.FirmFolder, number))) {
            ReadCalcConfigFileBytes(number, *bytes, c);
        } else {
            const bool folderMissing =
                !LegacyPath::dirExists(CalcConfigFiles::folder(paths.FirmFolder));
            const QString text = texts.text(u"A01"_s, folderMissing ? 62 : 60) + u' ' +
                                 paths.FirmFolder + u' ' + texts.text(u"A01"_s, 61);
            // Yes ends the whole reading at once, before the derived values are set. Any other
            // answer skips this file, keeps the settings it would have filled and goes on with the
            // next number.
            if (port.ask(text, texts.text(u"A01"_s, 53), MessagePort::Icon::Question,
                         MessagePort::Answer::Yes) == MessagePort::Answer::Yes) {
                return {.fellBack = true}; // the caller falls back to data folder 2
            }
        }
        // Done even when file 04 was skipped.
        if (number == 4)
            fixProjectLabelCounts(c);
    }
    applyDefaultsAfterReading(c, paths.DataPath);
    return {};
}

void ReadCalcConfigFileBytes(int number, const QByteArray &bytes, CalcConfig &calc)
{
    LegacyTextReader reader = LegacyTextReader::fromBytes(bytes);
    readFile(number, reader, calc);
}

bool ReadCalcConfigLabels(CalcConfig &calc, const DataPaths &paths)
{
    LegacyTextReader reader;
    if (!reader.open(CalcConfigFiles::path(paths.FirmFolder, 4)))
        return false;
    // File 04 also holds the dialog page names; only the labels are taken.
    CalcConfig read = calc;
    // The copy starts from the current settings, so a count that cannot be read keeps its current
    // value, while the page names in the caller's object stay untouched.
    readFile04(reader, read);
    fixProjectLabelCounts(read);
    calc.TableFieldLabels = read.TableFieldLabels;
    calc.TableFieldLabelCount = read.TableFieldLabelCount;
    calc.ErgebnisText = read.ErgebnisText;
    return true;
}
