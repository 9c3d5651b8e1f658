#include "calcconfig/calc_config_files.h"
#include "calcconfig/calc_config_json.h"
#include "calcconfig/calc_config_write_report.h"
#include "calcconfig/config_state.h"
#include "calcconfig/read_calc_config.h"
#include "calcconfig/write_calc_config.h"
#include "store/dialog_texts.h"
#include "store/message_texts.h"
#include "support/calc_config_fixture.h"
#include "support/calc_config_sample.h"
#include "support/scripted_message_port.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Only the calc part is filled with sample values. Every call gives a new state, so a test can
// spoil single values without touching another test.
std::unique_ptr<ConfigState> sampleState()
{
    auto state = std::make_unique<ConfigState>();
    fillSampleCalcConfig(state->calc);
    return state;
}

// The write as a window does it: the result, then what it tells.
CalcConfigWriteResult writeAndReport(CalcConfig &calc, const QString &firmFolder, MessagePort &port,
                                     FileSetWriter::Fault fault = {})
{
    // WriteCalcConfig takes calc by non-const reference, because it also corrects values in
    // memory. The report runs after success too, so a test can prove that a clean write says
    // nothing.
    const CalcConfigWriteResult result = WriteCalcConfig(calc, firmFolder, fault);
    reportCalcConfigWrite(result, DialogTexts(), port);
    return result;
}

} // namespace

// Every slot has its own fixture and state, so a slot can also be run alone.
class TestCalcConfigWrite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void substitutionsInFileAndState();
    void emptyAndUnsetValues();
    void file07Line16IsAlwaysZero();
    void numbersIgnoreTheLocale();
    void labelCountsAreKeptWithinTheTables();
    void missingFolderFailsEveryFileOnce();
    void readOnlyFileReplacesNone();
    void failedReplacementNamesNewAndOld();
    void charactersOutsideTheCodePageAreReported();
};

void TestCalcConfigWrite::substitutionsInFileAndState()
{
    CalcConfigFixture fx;
    auto state = sampleState();
    // A reference, not a copy: the checks below must see what the write put back into the state.
    CalcConfig &c = state->calc;
    // Five of these six values are ones the write replaces: 0 becomes 100, 7 becomes 15, "Start"
    // becomes "-", and the flags 0 and -1 both become 1. The 50 goes out as it is.
    c.Kalkulationsbasis = 0;
    c.VersandkostenAnzahl = 7;
    c.IndividualDialog[0] = u"Start"_s;
    c.KalkulationsverwaltungFlag[3] = 0;
    c.BaugruppenverwaltungFlag[19] = -1;
    c.MaxVariantennummer = 50;
    ScriptedMessagePort port;
    QVERIFY(writeAndReport(state->calc, fx.paths().FirmFolder, port).ok());

    QCOMPARE(fx.lines(1).at(5), u"\"100\""_s);
    QCOMPARE(c.Kalkulationsbasis, 100.0);
    QCOMPARE(fx.lines(1).at(27), u"50"_s);
    QCOMPARE(fx.lines(3).at(343), u"\"15\""_s);
    QCOMPARE(c.VersandkostenAnzahl, 15.0);
    QCOMPARE(fx.lines(4).at(3), u"-"_s);
    QCOMPARE(c.IndividualDialog[0], u"-"_s);
    QCOMPARE(fx.lines(2).at(4 + 4 * 2 - 1), u"\"1\""_s);
    QCOMPARE(fx.lines(2).at(119 + 4 * 18 - 1), u"\"1\""_s);
    QCOMPARE(c.KalkulationsverwaltungFlag[3], 1.0);
    QCOMPARE(c.BaugruppenverwaltungFlag[19], 1.0);
    // Substitutions are made silently; none of them may raise a message.
    QCOMPARE(port.log.size(), 0);
}

void TestCalcConfigWrite::emptyAndUnsetValues()
{
    CalcConfigFixture fx;
    auto state = std::make_unique<ConfigState>(); // nothing set
    ScriptedMessagePort port;
    QVERIFY(writeAndReport(state->calc, fx.paths().FirmFolder, port).ok());
    const QStringList one = fx.lines(1);
    // Values are found by their line number, so an empty or unset value must still take up its
    // line. One line dropped would shift all that follow.
    QCOMPARE(one.size(), 94);
    QCOMPARE(one.at(7), QString());   // empty bare text
    QCOMPARE(one.at(21), u"\"\""_s);  // empty quoted text
    QCOMPARE(one.at(17), u"\"0\""_s); // number never set
    QCOMPARE(one.at(27), u"0"_s);
    QCOMPARE(fx.lines(2).size(), 224);
    QCOMPARE(fx.lines(3).size(), 456);
    QCOMPARE(fx.lines(4).size(), 84); // every count 0: one title line per table
    QCOMPARE(fx.lines(5).size(), 35);
    QCOMPARE(fx.lines(7).size(), 22);
}

void TestCalcConfigWrite::file07Line16IsAlwaysZero()
{
    CalcConfigFixture fx;
    // setLine counts from 1, so this is the same line as at(15) below.
    fx.setLine(7, 16, u"\"5\""_s);
    auto state = std::make_unique<ConfigState>();
    ScriptedMessagePort port;
    // The "5" has to pass through the reader first; otherwise the check would only show that an
    // unset value is written as 0.
    ReadCalcConfig(state->calc, fx.paths(), CalcConfigFixture::questionTexts(), port);
    QVERIFY(writeAndReport(state->calc, fx.paths().FirmFolder, port).ok());
    QCOMPARE(fx.lines(7).at(15), u"\"0\""_s);
    QCOMPARE(readFileBytes(fx.path(7)), readFileBytes(CalcConfigFixture::goldenPath(7)));
}

void TestCalcConfigWrite::numbersIgnoreTheLocale()
{
    // A default-constructed QLocale is a copy of the current default, kept here so that it can be
    // set again.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    CalcConfigFixture fx;
    auto state = sampleState();
    state->calc.FertigungKlasseWert[1] = 12.5;
    state->calc.WaehrungsFaktor[1] = -0.5f;
    ScriptedMessagePort port;
    QVERIFY(writeAndReport(state->calc, fx.paths().FirmFolder, port).ok());
    QCOMPARE(fx.lines(3).at(33), u"\"12.5\""_s);
    // A fraction is written without the zero before the point: -0.5 becomes -.5. With the German
    // default a locale-aware conversion would give a comma instead.
    QCOMPARE(fx.lines(1).at(38), u"\"-.5\""_s);
    auto back = std::make_unique<ConfigState>();
    ReadCalcConfig(back->calc, fx.paths(), CalcConfigFixture::questionTexts(), port);
    // Put back only after the read, so that reading is tested under the German default as well.
    QLocale::setDefault(before);
    QCOMPARE(back->calc.FertigungKlasseWert[1], 12.5);
    QCOMPARE(back->calc.WaehrungsFaktor[1], -0.5f);
}

void TestCalcConfigWrite::labelCountsAreKeptWithinTheTables()
{
    CalcConfigFixture fx;
    auto state = sampleState();
    // One count below the allowed range and one above it: -2 is raised to 0, and 400 is cut to
    // MaxLabels, both in the state and in the file.
    state->calc.TableFieldLabelCount[1] = -2;
    state->calc.TableFieldLabelCount[3] = 400;
    ScriptedMessagePort port;
    QVERIFY(writeAndReport(state->calc, fx.paths().FirmFolder, port).ok());
    QCOMPARE(state->calc.TableFieldLabelCount[1], qint16(0));
    QCOMPARE(state->calc.TableFieldLabelCount[3], qint16(CalcLabels::MaxLabels));
    const QStringList lines = fx.lines(4);
    // With a count of 0 no label line is written: the heading of table 2 follows directly after
    // the title of table 1.
    QCOMPARE(lines.at(20), u"\"0\""_s);
    QCOMPARE(lines.at(21), u"Tabelle 1"_s);
    QCOMPARE(lines.at(22), u"--2-------------- Tabelle 2 -----------"_s);

    auto back = std::make_unique<ConfigState>();
    ReadCalcConfig(back->calc, fx.paths(), CalcConfigFixture::questionTexts(), port);
    QCOMPARE(back->calc.TableFieldLabelCount[3], qint16(CalcLabels::MaxLabels));
    // Table 14 comes after both corrected tables. Its label is found only if the written counts
    // match the number of label lines that follow them.
    QCOMPARE(back->calc.TableFieldLabels[3][5], u"Feld 3.5"_s);
    QCOMPARE(back->calc.TableFieldLabels[14][16], u"Feld 14.16"_s);
}

void TestCalcConfigWrite::missingFolderFailsEveryFileOnce()
{
    CalcConfigFixture fx;
    QDir(fx.root().file(u"VQ_FIRM01/firmdata"_s)).removeRecursively();
    auto state = sampleState();
    // The state as JSON, so that one comparison covers the whole configuration.
    const QJsonObject before = calcConfigToJson(state->calc);
    ScriptedMessagePort port;
    const CalcConfigWriteResult result = writeAndReport(state->calc, fx.paths().FirmFolder, port);
    // Each of the six files fails on its own, yet the user gets one message that lists them.
    QCOMPARE(result.failedFiles.size(), 6);
    QCOMPARE(port.messages(), 1);
    QCOMPARE(port.questions(), 0);
    for (const QString &name : {u"ZUNTAR20_CFG_01.cfg"_s, u"ZUNTAR20_CFG_07.cfg"_s})
        QVERIFY2(port.log.at(0).text.contains(name), qPrintable(port.log.at(0).text));
    QCOMPARE(calcConfigToJson(state->calc), before);
    QVERIFY(!QDir(fx.root().file(u"VQ_FIRM01/firmdata"_s)).exists()); // not created
}

void TestCalcConfigWrite::readOnlyFileReplacesNone()
{
    CalcConfigFixture fx;
    QList<QByteArray> before;
    // Kept in the order of Numbers, so index 2 is file 03 and index 5 is file 07.
    for (const int n : CalcConfigFiles::Numbers)
        before.append(readFileBytes(fx.path(n)));
    QFile::setPermissions(fx.path(3), QFileDevice::ReadOwner);
    auto state = sampleState();
    // Changed values make sure that a file written by mistake would differ from the bytes kept
    // above.
    state->calc.WaehrungsEinheit = u"USD"_s;
    state->calc.MaterialkostenVorgabe1 = 99;
    state->calc.VariantenBeschreibung[1] = u"neu"_s;
    ScriptedMessagePort port;
    const CalcConfigWriteResult result = writeAndReport(state->calc, fx.paths().FirmFolder, port);
    // Made writable again before the first check, because a failed check leaves the function at
    // once.
    QFile::setPermissions(fx.path(3), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QCOMPARE(result.failedFiles.size(), 1);
    QVERIFY(result.failedFiles.at(0).endsWith(u"ZUNTAR20_CFG_03.cfg"_s));
    QVERIFY(result.replacedFiles.isEmpty());
    // The kept files include the one that failed, so failedFiles and keptFiles overlap.
    QCOMPARE(result.keptFiles.size(), 6);
    QCOMPARE(port.messages(), 1);
    QCOMPARE(port.log.at(0).title, u"VARENO-Error"_s);
    const QString &text = port.log.at(0).text;
    QVERIFY2(text.startsWith(MessageTexts::builtIn(MessageTexts::CalcConfigNotWritten, u".GER"_s)),
             qPrintable(text));
    QVERIFY(text.contains(u"ZUNTAR20_CFG_03.cfg"_s));
    QVERIFY(!text.contains(u"ZUNTAR20_CFG_01.cfg"_s));
    qsizetype i = 0;
    for (const int n : CalcConfigFiles::Numbers) // every file as it was
        QCOMPARE(readFileBytes(fx.path(n)), before.at(i++));
    // Still six files: no temporary file may stay behind in the folder.
    QCOMPARE(QDir(fx.root().file(u"VQ_FIRM01/firmdata"_s)).entryList(QDir::Files).size(), 6);
    QCOMPARE(state->calc.MaterialkostenVorgabe1, 99.0);
}

// The fault position counts from 0, so 2 hits the third file, which is number 03. Files already
// replaced stay new, and the write does not go on to the files after the failed one.
void TestCalcConfigWrite::failedReplacementNamesNewAndOld()
{
    CalcConfigFixture fx;
    QList<QByteArray> before;
    for (const int n : CalcConfigFiles::Numbers)
        before.append(readFileBytes(fx.path(n)));
    auto state = sampleState();
    state->calc.WaehrungsEinheit = u"USD"_s;
    state->calc.VariantenBeschreibung[1] = u"neu"_s;
    ScriptedMessagePort port;
    // Files 01 and 02 are replaced; replacing file 03 fails.
    const CalcConfigWriteResult result = writeAndReport(state->calc, fx.paths().FirmFolder, port,
                                                        {FileSetWriter::Fault::Step::Replace, 2});

    QCOMPARE(result.failedFiles, QStringList{fx.path(3)});
    QCOMPARE(result.replacedFiles, QStringList({fx.path(1), fx.path(2)}));
    QCOMPARE(result.keptFiles, QStringList({fx.path(3), fx.path(4), fx.path(5), fx.path(7)}));
    QCOMPARE(fx.lines(1).at(7), u"USD"_s);
    QCOMPARE(readFileBytes(fx.path(3)), before.at(2));
    QCOMPARE(readFileBytes(fx.path(7)), before.at(5));

    QCOMPARE(port.messages(), 1);
    // The new files come first, then the heading for the old ones. Only the failed file carries
    // its error in brackets; files 04, 05 and 07 were merely not reached. No line break follows
    // the last name.
    const QString expected =
        MessageTexts::builtIn(MessageTexts::CalcConfigPartlyReplaced, u".GER"_s) + u"\n"_s +
        fx.path(1) + u"\n"_s + fx.path(2) + u"\n"_s +
        MessageTexts::builtIn(MessageTexts::CalcConfigPreviousKept, u".GER"_s) + u"\n"_s +
        fx.path(3) + u" ("_s + result.errors.at(0) + u")\n"_s + fx.path(4) + u"\n"_s + fx.path(5) +
        u"\n"_s + fx.path(7);
    QCOMPARE(port.log.at(0).text, expected);
}

void TestCalcConfigWrite::charactersOutsideTheCodePageAreReported()
{
    CalcConfigFixture fx;
    auto state = sampleState();
    state->calc.WaehrungsEinheit = u"\u5143"_s; // a currency sign Windows-1252 lacks
    ScriptedMessagePort port;
    const CalcConfigWriteResult result = writeAndReport(state->calc, fx.paths().FirmFolder, port);

    // A lost character does not make the write fail. The file gets "?", and the message names the
    // character, which can no longer be read from the file.
    QVERIFY(result.ok());
    QCOMPARE(fx.lines(1).at(7), u"?"_s);
    QCOMPARE(port.messages(), 1);
    QCOMPARE(port.log.at(0).title, u"VARENO-Hinweis"_s);
    QVERIFY(port.log.at(0).text.contains(u"\u5143"_s));
}

// Supplies a main without a GUI. The .moc include after it is needed because the Q_OBJECT class is
// declared in a source file.
QTEST_GUILESS_MAIN(TestCalcConfigWrite)
#include "tst_calc_config_write.moc"
