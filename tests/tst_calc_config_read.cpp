/*
 * Checks how ReadCalcConfig treats settings files that are damaged, incomplete or absent, line by
 * line and file by file. A test takes a valid set from CalcConfigFixture, changes lines or removes
 * files, and reads it through readSet into a ConfigState. Passing in a state that already holds
 * values shows which settings a failed read keeps and which it resets. ScriptedMessagePort
 * supplies the answers to the questions about missing files and logs them. Line numbers count from
 * 1 as in the files, while the string lists count from 0.
 */
#include "calcconfig/calc_config_json.h"
#include "calcconfig/config_state.h"
#include "calcconfig/read_calc_config.h"
#include "support/calc_config_fixture.h"
#include "support/scripted_message_port.h"

#include <QDir>
#include <QJsonArray>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Reads the fixture's files into the given state, or into a new one if none is given, and hands it
// back. The caller gives up ownership with std::move and takes it again from the return value, so
// the same settings can go through two reads.
std::unique_ptr<ConfigState> readSet(const CalcConfigFixture &fx, ScriptedMessagePort &port,
                                     std::unique_ptr<ConfigState> state = nullptr,
                                     CalcConfigReadResult *result = nullptr)
{
    if (!state)
        state = std::make_unique<ConfigState>();
    const CalcConfigReadResult read =
        ReadCalcConfig(state->calc, fx.paths(), CalcConfigFixture::questionTexts(), port);
    if (result)
        *result = read;
    return state;
}

// For tests that do not look at the questions; the port has no scripted answers and is dropped
// after the read.
std::unique_ptr<ConfigState> readSet(const CalcConfigFixture &fx)
{
    ScriptedMessagePort port;
    return readSet(fx, port);
}

// A setting by its dump name; index -1 for scalars, else the file's index.
QJsonValue setting(const CalcConfig &c, const QString &name, int index)
{
    const QJsonValue v = calcConfigToJson(c).value(name);
    return index < 0 ? v : v.toArray().at(index - 1);
}

} // namespace

// Has no members; a test builds its own fixture, state and port, so the tests can run singly or in
// any order.
class TestCalcConfigRead : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numberLines_data();
    void numberLines();
    void textLines_data();
    void textLines();
    void defaultsForEmptyTexts();
    void flagsAreOneAfterReading();
    void shortFileKeepsTheRest();
    void missingFileEndLineHasNoEffect();
    void missingFileAnsweredNo();
    void missingFolderAsksWithFolderText();
    void missingFileAnsweredYesStops();
    void overheadsAreZeroWhenFile03IsMissing();
    void file03Checks_data();
    void file03Checks();
    void file04CountZero();
    void file04UnreadableCount();
    void file04OutOfRangeCountKeepsOld();
    void file04CountBeyondTableIsCut();
    void projectTableCountsAreFixed();
};

// Each row replaces one line of one file and names the setting it should reach. The rows that keep
// a value expect the one from the unchanged fixture.
void TestCalcConfigRead::numberLines_data()
{
    QTest::addColumn<int>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("expected");

    // The decimal sign is a point, whatever the separators set in the files. The comma ends the
    // number, so 1,5 gives 1, with or without quotes.
    QTest::newRow("decimal comma reads the integer part")
        << 1 << 6 << u"1,5"_s << u"Kalkulationsbasis"_s << -1 << 1.0;
    QTest::newRow("quoted decimal comma")
        << 1 << 39 << u"\"1,95583\""_s << u"WaehrungsFaktor"_s << 1 << 1.0;
    QTest::newRow("fraction without zero")
        << 1 << 6 << u"\".5\""_s << u"Kalkulationsbasis"_s << -1 << 0.5;
    QTest::newRow("negative fraction")
        << 3 << 4 << u"\"-.5\""_s << u"MaterialkostenVorgabe1"_s << -1 << -0.5;
    QTest::newRow("exponent") << 3 << 4 << u"\"2.5E1\""_s << u"MaterialkostenVorgabe1"_s << -1
                              << 25.0;
    QTest::newRow("text where a number belongs reads 0")
        << 1 << 18 << u"drei"_s << u"FlagAngebotsnummer"_s << -1 << 0.0;
    QTest::newRow("empty number line reads 0")
        << 1 << 28 << QString() << u"MaxVariantennummer"_s << -1 << 0.0;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    QTest::newRow("integer rounds half to even (down)")
        << 1 << 20 << u"\"2.5\""_s << u"FlagGewicht"_s << -1 << 2.0;
    QTest::newRow("integer rounds half to even (up)")
        << 1 << 20 << u"\"3.5\""_s << u"FlagGewicht"_s << -1 << 4.0;
    // 70000 is above 32767, the top of a 16-bit integer. Unlike text, which reads as 0, an
    // overflow leaves the setting as it was.
    QTest::newRow("integer out of range keeps the value")
        << 1 << 20 << u"\"70000\""_s << u"FlagGewicht"_s << -1 << 2.0;
    // The limit here is that of a 32-bit integer, 2147483647, so 3000000000 is refused and 100000
    // stays.
    QTest::newRow("long out of range keeps the value")
        << 3 << 12 << u"\"3000000000\""_s << u"MaschineWert3"_s << 1 << 100000.0;
    // Print order lines differ from the ordinary number lines above: text keeps the old entry here
    // and does not turn it into 0.
    QTest::newRow("print order holding text keeps the entry")
        << 2 << 194 << u"erste"_s << u"ReihenfolgeBegleitdaten"_s << 1 << 28.0;
    QTest::newRow("print order item before a comma")
        << 2 << 195 << u"7,8"_s << u"ReihenfolgeBegleitdaten"_s << 2 << 7.0;
    QTest::newRow("individual order holding text keeps it")
        << 2 << 223 << u"ja"_s << u"IndividuelleReihenfolgeBegleitdaten"_s << -1 << 1.0;
    QTest::newRow("bare number line") << 3 << 19 << u"-12.25"_s << u"SpritzenWert"_s << 1 << -12.25;
    // The line still has to be present, since the lines after it are found by their position.
    QTest::newRow("line 10 is ignored, always 1")
        << 1 << 10 << u"\"0\""_s << u"FertigungskostenFlexibel"_s << -1 << 1.0;
    QTest::newRow("column border end")
        << 5 << 15 << u"\"12\""_s << u"FixedWidthColBorders"_s << 1 << 12.0;
}

// Reads twice into the same state: first the unchanged files, then the set with the altered line.
// Without the first read, a row for a kept value would find a fresh state's value instead.
void TestCalcConfigRead::numberLines()
{
    QFETCH(int, file);
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(double, expected);
    CalcConfigFixture fx;
    ScriptedMessagePort port;
    auto state = readSet(fx, port); // the values a failing read keeps
    fx.setLine(file, line, text);
    state = readSet(fx, port, std::move(state));
    QJsonValue v = setting(state->calc, name, index);
    // A column border is dumped as a pair, and these rows check its end at position 1.
    if (v.isArray()) // column borders: [start, end]
        v = v.toArray().at(1);
    QCOMPARE(v.toDouble(), expected);
}

// Covers three ways of reading text: whole lines without their outer quotes, raw lines with quotes
// kept, and single items that end at a comma. Which one applies depends on the setting, not on how
// the line looks.
void TestCalcConfigRead::textLines_data()
{
    QTest::addColumn<int>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");

    QTest::newRow("bare text with commas")
        << 1 << 14 << u"X,Y, Z"_s << u"AngebotsNummerTeil"_s << 2 << u"X,Y, Z"_s;
    // One quote is taken from each end if present, so "A"B" gives A"B.
    QTest::newRow("outer quotes removed, inner kept")
        << 1 << 12 << u"\"A\"B\""_s << u"AngebotsNummerTeil"_s << 1 << u"A\"B"_s;
    QTest::newRow("one leading quote removed")
        << 2 << 5 << u"\"Kunde"_s << u"KalkulationsverwaltungText1"_s << 1 << u"Kunde"_s;
    QTest::newRow("blanks kept") << 2 << 6 << u"  zwei  "_s << u"KalkulationsverwaltungText2"_s << 1
                                 << u"  zwei  "_s;
    QTest::newRow("raw line keeps quotes (file 05)")
        << 5 << 7 << u"\"K\""_s << u"Zuordnung"_s << 1 << u"\"K\""_s;
    QTest::newRow("raw line keeps quotes (file 03)")
        << 3 << 10 << u"\"LK 9\""_s << u"MaschineLohnklasse"_s << 1 << u"\"LK 9\""_s;
    QTest::newRow("raw line keeps quotes (file 07)")
        << 7 << 18 << u"\"B\""_s << u"VariantenBeschreibung"_s << 1 << u"\"B\""_s;
    // Inside quotes the comma belongs to the item, so D,E stays whole and the x after it is
    // dropped.
    QTest::newRow("item text: quoted item")
        << 1 << 22 << u"\"D,E\",x"_s << u"LokalesLaufwerk"_s << -1 << u"D,E"_s;
    QTest::newRow("item text: up to the comma")
        << 1 << 22 << u"E, F"_s << u"LokalesLaufwerk"_s << -1 << u"E"_s;
    // The line is read as a number and turned back into text, which loses the zero before the
    // point and the trailing one: 0.50 becomes .5.
    QTest::newRow("number kept as its text")
        << 3 << 35 << u"\"0.50\""_s << u"FertigungKlasseWertText"_s << 1 << u".5"_s;
    QTest::newRow("number text from a decimal comma")
        << 3 << 35 << u"\"12,5\""_s << u"FertigungKlasseWertText"_s << 1 << u"12"_s;
    // Text reads as the number 0, so the setting holds the text 0 and not an empty one.
    QTest::newRow("number text from a text")
        << 3 << 164 << u"abc"_s << u"NacharbeitKlasseWertText"_s << 1 << u"0"_s;
}

// One read into a new state is enough here, as no row expects an older value to be kept.
void TestCalcConfigRead::textLines()
{
    QFETCH(int, file);
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, expected);
    CalcConfigFixture fx;
    fx.setLine(file, line, text);
    const auto state = readSet(fx);
    QCOMPARE(setting(state->calc, name, index).toString(), expected);
}

// An empty line and a line holding just a pair of quotes both count as empty and get the default.
// The display currency follows the defaulted unit.
void TestCalcConfigRead::defaultsForEmptyTexts()
{
    CalcConfigFixture fx;
    fx.setLine(1, 8, QString());
    fx.setLine(1, 34, QString());
    fx.setLine(1, 36, u"\"\""_s);
    const auto state = readSet(fx);
    QCOMPARE(state->calc.WaehrungsEinheit, u"EUR"_s);
    QCOMPARE(state->calc.WaehrungsAnzeige, u"EUR"_s);
    QCOMPARE(state->calc.Dezimaltrennung, u","_s);
    QCOMPARE(state->calc.Tausendertrennung, u"."_s);
}

// Both 0 and 7 in the files end up as 1, so the stored value of a flag line has no influence.
void TestCalcConfigRead::flagsAreOneAfterReading()
{
    CalcConfigFixture fx;
    QStringList lines = fx.lines(2);
    for (int i = 1; i <= 28; ++i)
        lines[4 + 4 * (i - 1) - 1] = u"\"0\""_s;
    for (int j = 1; j <= 19; ++j)
        lines[119 + 4 * (j - 1) - 1] = u"\"7\""_s;
    fx.setLines(2, lines);
    const auto state = readSet(fx);
    for (int i = 1; i <= 28; ++i)
        QCOMPARE(state->calc.KalkulationsverwaltungFlag[i], 1.0);
    for (int j = 1; j <= 19; ++j)
        QCOMPARE(state->calc.BaugruppenverwaltungFlag[j], 1.0);
    // Shows that the flag lines are still consumed, so the texts between them stay in step.
    QCOMPARE(state->calc.KalkulationsverwaltungText1[28], u"Feld 28"_s);
}

// A file that ends early is no error: settings from the absent lines keep their old values, the
// next files are read as usual and no question is asked.
void TestCalcConfigRead::shortFileKeepsTheRest()
{
    CalcConfigFixture fx;
    fx.setLines(1, fx.lines(1).first(20));
    auto state = std::make_unique<ConfigState>();
    // Given before the read, because their lines lie beyond the 20 that remain.
    state->calc.AutomatischeVergabeAngebotsnummer = 2;
    state->calc.IstWaehrung[3] = u"USD"_s;
    ScriptedMessagePort port;
    state = readSet(fx, port, std::move(state));
    QCOMPARE(state->calc.FlagGewicht, qint16(2));                       // line 20, read
    QCOMPARE(state->calc.AutomatischeVergabeAngebotsnummer, qint16(2)); // line 24, kept
    QCOMPARE(state->calc.IstWaehrung[3], u"USD"_s);
    QCOMPARE(state->calc.Tausendertrennung, u"."_s);                   // default after reading
    QCOMPARE(state->calc.KalkulationsverwaltungText1[1], u"Feld 1"_s); // file 02 read on
    QCOMPARE(port.log.size(), 0);

    // An empty file and a file of garbage bytes: no crash, nothing asked.
    fx.setLines(3, {});
    // Garbage does not count as a missing file, so it raises no question either.
    fx.setLines(4, {u"\x01\x02"_s, u"\"zz"_s});
    const auto other = readSet(fx, port);
    QCOMPARE(port.log.size(), 0);
    // This count does not come from file 04, so it is set even though that file holds garbage.
    QCOMPARE(other->calc.TableFieldLabelCount[15], qint16(30));
}

void TestCalcConfigRead::missingFileEndLineHasNoEffect()
{
    CalcConfigFixture fx;
    const auto full = readSet(fx);
    fx.setLines(1, fx.lines(1).first(93));
    const auto cut = readSet(fx);
    QCOMPARE(calcConfigToJson(cut->calc), calcConfigToJson(full->calc));
}

// No means pass over this file and carry on. Its settings keep their old values, while the later
// files and the defaults after reading still apply.
void TestCalcConfigRead::missingFileAnsweredNo()
{
    CalcConfigFixture fx;
    fx.removeFile(2);
    auto state = std::make_unique<ConfigState>();
    state->calc.KalkulationsverwaltungText1[1] = u"alt"_s;
    ScriptedMessagePort port;
    port.answers = {MessagePort::Answer::No};
    // Starts as true so that the check below proves the reader set it to false.
    CalcConfigReadResult read{.fellBack = true};
    state = readSet(fx, port, std::move(state), &read);

    QCOMPARE(port.questions(), 1);
    QCOMPARE(read.fellBack, false);
    QCOMPARE(port.log.at(0).title, u"Hinweis"_s);
    QCOMPARE(port.log.at(0).text,
             u"Datei fehlt: "_s + fx.paths().FirmFolder + u" Ordner 1 laden?"_s);
    QCOMPARE(state->calc.ConfigFallbackFlag, qint16(0));
    QCOMPARE(state->calc.KalkulationsverwaltungText1[1], u"alt"_s);
    // Reading file 02 would have made this flag 1, so 0 shows that the file was skipped
    // altogether.
    QCOMPARE(state->calc.KalkulationsverwaltungFlag[1], 0.0); // file passed over: nothing set
    QCOMPARE(state->calc.MaterialkostenVorgabe1, 12.5);       // files 03..07 read
    QCOMPARE(state->calc.VariantenBeschreibung[4], u"B4"_s);
    QCOMPARE(state->calc.WaehrungsAnzeige, u"CHF"_s);
}

// With the folder gone, the question uses the folder text instead of the file text, and it is
// still asked once per file. No answers are scripted here, and the port then answers No.
void TestCalcConfigRead::missingFolderAsksWithFolderText()
{
    CalcConfigFixture fx;
    QDir(fx.root().file(u"VQ_FIRM01/firmdata"_s)).removeRecursively();
    ScriptedMessagePort port;
    const auto state = readSet(fx, port);
    QCOMPARE(port.questions(), 6); // every file passed over with No
    QCOMPARE(port.log.at(0).text,
             u"Ordner fehlt: "_s + fx.paths().FirmFolder + u" Ordner 1 laden?"_s);
    QCOMPARE(port.log.at(0).icon, MessagePort::Icon::Question);
    // The defaults are filled in even when no file at all could be read.
    QCOMPARE(state->calc.WaehrungsEinheit, u"EUR"_s);
}

// Yes ends the read at the first missing file. File 05 is missing as well, but is never reached,
// hence a single question.
void TestCalcConfigRead::missingFileAnsweredYesStops()
{
    CalcConfigFixture fx;
    fx.removeFile(2);
    fx.removeFile(5);
    auto state = std::make_unique<ConfigState>();
    // Two old values with different fates: this one belongs to file 03 and survives the stop, the
    // next is cleared before any file is read.
    state->calc.MaterialkostenVorgabe1 = 3;
    state->calc.GemeinkostenVorgabe = 9;
    ScriptedMessagePort port;
    port.answers = {MessagePort::Answer::Yes};
    CalcConfigReadResult read;
    state = readSet(fx, port, std::move(state), &read);
    QCOMPARE(port.questions(), 1);
    QCOMPARE(read.fellBack, true);
    // The caller keeps the answer; the reader leaves the flag alone.
    QCOMPARE(state->calc.ConfigFallbackFlag, qint16(0));
    QCOMPARE(state->calc.WaehrungsEinheit, u"CHF"_s);  // file 01 was read
    QCOMPARE(state->calc.MaterialkostenVorgabe1, 3.0); // file 03 was not
    QCOMPARE(state->calc.GemeinkostenVorgabe, 0.0);    // cleared before file 01
    QCOMPARE(state->calc.WaehrungsAnzeige, QString()); // no defaults after a stop
}

// The two overhead settings are cleared at the start of a read, so passing over file 03 leaves 0
// and not the old 55 and 66.
void TestCalcConfigRead::overheadsAreZeroWhenFile03IsMissing()
{
    CalcConfigFixture fx;
    fx.removeFile(3);
    auto state = std::make_unique<ConfigState>();
    state->calc.GemeinkostenVorgabe = 55;
    state->calc.GemeinkostenPersonalanteil = 66;
    ScriptedMessagePort port;
    state = readSet(fx, port, std::move(state));
    QCOMPARE(port.questions(), 1);
    QCOMPARE(state->calc.GemeinkostenVorgabe, 0.0);
    QCOMPARE(state->calc.GemeinkostenPersonalanteil, 0.0);
}

void TestCalcConfigRead::file03Checks_data()
{
    QTest::addColumn<QString>("line154");
    QTest::addColumn<QString>("line419");
    QTest::addColumn<QString>("line421");
    QTest::addColumn<QString>("line423");
    QTest::addColumn<int>("keepLines"); // 0: the whole file
    QTest::addColumn<int>("eingabe");
    QTest::addColumn<double>("ruest");
    QTest::addColumn<int>("wartung");

    QTest::newRow("second value wins, no check on it")
        << u"\"5\""_s << u"\"2\""_s << u"\"1\""_s << u"\"0\""_s << 0 << 2 << 1.0 << 0;
    QTest::newRow("second value above 3 is kept")
        << u"\"1\""_s << u"\"7\""_s << u"\"1\""_s << u"\"0\""_s << 0 << 7 << 1.0 << 0;
    QTest::newRow("first value above 3 becomes 0 when the file ends before the second")
        << u"\"5\""_s << u"\"2\""_s << u"\"1\""_s << u"\"0\""_s << 418 << 0 << 0.0 << 0;
    // The same excess value 2 is corrected in different directions: Ruestkosten falls back to 0,
    // Wartungskosten is held at 1.
    QTest::newRow("Ruestkosten above 1 becomes 0, Wartungskosten above 1 becomes 1")
        << u"\"2\""_s << u"\"2\""_s << u"\"2\""_s << u"\"2\""_s << 0 << 2 << 0.0 << 1;
    QTest::newRow("Ruestkosten 1 and Wartungskosten 0 stay")
        << u"\"2\""_s << u"\"3\""_s << u"\"1\""_s << u"\"0\""_s << 0 << 3 << 1.0 << 0;
}

void TestCalcConfigRead::file03Checks()
{
    QFETCH(QString, line154);
    QFETCH(QString, line419);
    QFETCH(QString, line421);
    QFETCH(QString, line423);
    QFETCH(int, keepLines);
    QFETCH(int, eingabe);
    QFETCH(double, ruest);
    QFETCH(int, wartung);
    CalcConfigFixture fx;
    QStringList lines = fx.lines(3);
    // List positions are one less than the line numbers in the names.
    lines[153] = line154;
    lines[418] = line419;
    lines[420] = line421;
    lines[422] = line423;
    // The cut comes after the four replacements, which need the full length of the list.
    if (keepLines > 0)
        lines = lines.first(keepLines);
    fx.setLines(3, lines);
    const auto state = readSet(fx);
    QCOMPARE(state->calc.EingabeFertigungszeit, qint16(eingabe));
    QCOMPARE(state->calc.Ruestkosten, ruest);
    QCOMPARE(state->calc.Wartungskosten, qint16(wartung));
}

// Golden file 04: table 1 has 3 labels at lines 22..25 (count at line 21).
void TestCalcConfigRead::file04CountZero()
{
    CalcConfigFixture fx;
    QStringList lines = fx.lines(4);
    lines[20] = u"\"0\""_s;
    lines.remove(22, 3); // labels 1..3 of table 1
    fx.setLines(4, lines);
    const auto state = readSet(fx);
    const CalcConfig &c = state->calc;
    QCOMPARE(c.TableFieldLabelCount[1], qint16(0));
    QCOMPARE(c.TableFieldLabels[1][0], u"Tabelle 1"_s);
    QCOMPARE(c.TableFieldLabelCount[2], qint16(0));
    QCOMPARE(c.TableFieldLabels[2][0], u"Tabelle 2"_s);
    QCOMPARE(c.TableFieldLabels[3][5], u"Feld 3.5"_s);
    QCOMPARE(c.ErgebnisText[2], u"Stückpreis, netto"_s);
    // The last label of a late table proves that the reader stayed in step through the whole file.
    QCOMPARE(c.TableFieldLabels[14][16], u"Feld 14.16"_s);
}

// A count that holds no number reads as 0; the file is then read on from
// wherever that leaves the reader.
void TestCalcConfigRead::file04UnreadableCount()
{
    CalcConfigFixture fx;
    fx.setLine(4, 21, u"drei"_s);
    const auto state = readSet(fx);
    const CalcConfig &c = state->calc;
    QCOMPARE(c.TableFieldLabelCount[1], qint16(0));
    QCOMPARE(c.TableFieldLabels[1][0], u"Tabelle 1"_s);
    // Table 2's comment falls on "Feld 1.1", its count on "Feld 1.2" (0), its title on "Feld 1.3".
    QCOMPARE(c.TableFieldLabelCount[2], qint16(0));
    QCOMPARE(c.TableFieldLabels[2][0], u"Feld 1.3"_s);
}

// 99999 does not fit 16 bits, so the count in memory stays. It also decides how many labels are
// read: the old 3 happens to match the file, which keeps the later tables in step.
void TestCalcConfigRead::file04OutOfRangeCountKeepsOld()
{
    CalcConfigFixture fx;
    fx.setLine(4, 21, u"\"99999\""_s);
    auto state = std::make_unique<ConfigState>();
    state->calc.TableFieldLabelCount[1] = 3;
    ScriptedMessagePort port;
    state = readSet(fx, port, std::move(state));
    QCOMPARE(state->calc.TableFieldLabelCount[1], qint16(3));
    QCOMPARE(state->calc.TableFieldLabels[1][3], u"Feld 1.3"_s);
    QCOMPARE(state->calc.TableFieldLabels[2][0], u"Tabelle 2"_s);
    QCOMPARE(state->calc.TableFieldLabels[14][16], u"Feld 14.16"_s);
}

// The file announces 300 labels but the table ends at MaxLabels, so the count is cut before the
// labels are read.
void TestCalcConfigRead::file04CountBeyondTableIsCut()
{
    CalcConfigFixture fx;
    // Drops everything after the count line, so the generated lines follow it directly: L0 becomes
    // the title and L1 the first label.
    QStringList lines = fx.lines(4).first(21);
    lines[20] = u"\"300\""_s;
    // Gives 301 lines, one title and 300 labels, enough to run past the end of the table.
    for (int i = 0; i <= 300; ++i)
        lines << u"L"_s + QString::number(i);
    fx.setLines(4, lines);
    const auto state = readSet(fx);
    QCOMPARE(state->calc.TableFieldLabelCount[1], qint16(CalcLabels::MaxLabels));
    QCOMPARE(state->calc.TableFieldLabels[1][CalcLabels::MaxLabels], u"L255"_s);
    // The next block starts right after the labels the table holds.
    QCOMPARE(state->calc.TableFieldLabels[2][0], u"L258"_s);
}

// Tables 15 and 16 get 30 and 20 whatever the state held before; the 3 and 4 set here must not
// survive.
void TestCalcConfigRead::projectTableCountsAreFixed()
{
    CalcConfigFixture fx;
    auto state = std::make_unique<ConfigState>();
    state->calc.TableFieldLabelCount[15] = 3;
    state->calc.TableFieldLabelCount[16] = 4;
    ScriptedMessagePort port;
    state = readSet(fx, port, std::move(state));
    QCOMPARE(state->calc.TableFieldLabelCount[15], qint16(30));
    QCOMPARE(state->calc.TableFieldLabelCount[16], qint16(20));
}

// Needs no display, as it runs on QCoreApplication. The moc include has to stay below the class it
// was generated from.
QTEST_GUILESS_MAIN(TestCalcConfigRead)
#include "tst_calc_config_read.moc"
