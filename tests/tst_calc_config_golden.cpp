/*
 * Compares the calculation settings files with a stored golden set, in both directions. The sample
 * settings are written and must match the golden bytes; the golden files are read and must give
 * the sample settings; and reading followed by writing must reproduce them exactly. A last test
 * covers the settings that ReadCalcConfig works out itself after reading. Tests lay the files out
 * in a TempRoot under VQ_FIRM01/firmdata, which is where the FirmFolder from programFor leads.
 */
#include "calcconfig/calc_config_files.h"
#include "calcconfig/calc_config_json.h"
#include "calcconfig/config_state.h"
#include "calcconfig/read_calc_config.h"
#include "calcconfig/write_calc_config.h"
#include "store/data_paths.h"
#include "store/dialog_texts.h"
#include "support/calc_config_sample.h"
#include "support/scripted_message_port.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// FT_TEST_DATA_DIR has to be defined as a string literal by the build, since it is joined to the
// rest at compile time.
const QString GoldenDir = QStringLiteral(FT_TEST_DATA_DIR "/calcconfig/golden");

// The folder name is appended to DataPath without a separator, so DataPath has to end in one
// already.
DataPaths programFor(const TempRoot &root)
{
    DataPaths program;
    program.DataPath = root.dataPath();
    program.FirmFolder = program.DataPath + u"VQ_FIRM01"_s;
    return program;
}

// Takes the part after the last backslash of the relative path, so the same name serves both the
// temporary folder and the golden folder.
QString fileName(int number)
{
    return CalcConfigFiles::relativePath(number).section(u'\\', -1);
}

// The settings held by the files, without those derived after reading.
QJsonObject fileSettings(const CalcConfig &c)
{
    QJsonObject json = calcConfigToJson(c);
    for (const QString &key : {u"WaehrungsAnzeige"_s, u"ZusatzDialogName"_s, u"ZusatzDialogText"_s,
                               u"InitFolderPath"_s, u"ConfigFallbackFlag"_s})
        json.remove(key);
    return json;
}

} // namespace

// Holds no members: tests share nothing but the golden files, which writesTheGoldenFiles can
// replace on request.
class TestCalcConfigGolden : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesTheGoldenFiles_data();
    void writesTheGoldenFiles();
    void readsTheGoldenFilesBackToTheSameState();
    void readThenWriteIsByteForByte();
    void derivedSettingsAfterReading();
};

// One row per file number, named 01, 02 and so on, so a mismatch points to its file.
void TestCalcConfigGolden::writesTheGoldenFiles_data()
{
    QTest::addColumn<int>("number");
    for (const int number : CalcConfigFiles::Numbers)
        QTest::addRow("%02d", number) << number;
}

// The whole set is written for every row, but just the file of that row is compared.
void TestCalcConfigGolden::writesTheGoldenFiles()
{
    QFETCH(int, number);
    TempRoot root;
    // The firmdata folder is created up front, before the writer is called.
    root.mkdir(u"VQ_FIRM01/firmdata"_s);
    auto state = std::make_unique<ConfigState>();
    fillSampleCalcConfig(state->calc);
    ScriptedMessagePort port;
    QVERIFY(WriteCalcConfig(state->calc, programFor(root).FirmFolder).ok());
    QCOMPARE(port.log.size(), 0);

    const QByteArray written = root.readBytes(u"VQ_FIRM01/firmdata/"_s + fileName(number));
    // With this variable set, the golden file is replaced before the comparison, which then sees
    // the bytes of this very run. Such a run renews the expected data and says nothing about a
    // change in format.
    if (qEnvironmentVariableIsSet("FT_WRITE_GOLDEN")) {
        QDir().mkpath(GoldenDir);
        // The file object ends with this block, which flushes and closes it before the golden file
        // is read again below.
        QFile out(GoldenDir + u'/' + fileName(number));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(written);
    }
    QCOMPARE(written, readFileBytes(GoldenDir + u'/' + fileName(number)));
}

void TestCalcConfigGolden::readsTheGoldenFilesBackToTheSameState()
{
    TempRoot root;
    for (const int number : CalcConfigFiles::Numbers)
        root.writeBytes(u"VQ_FIRM01/firmdata/"_s + fileName(number),
                        readFileBytes(GoldenDir + u'/' + fileName(number)));
    auto expected = std::make_unique<ConfigState>();
    fillSampleCalcConfig(expected->calc);

    auto state = std::make_unique<ConfigState>();
    ScriptedMessagePort port;
    ReadCalcConfig(state->calc, programFor(root), DialogTexts(), port);
    // A complete set of files must be read without asking the user anything.
    QCOMPARE(port.log.size(), 0);
    QCOMPARE(state->calc.ConfigFallbackFlag, qint16(0));
    QCOMPARE(fileSettings(state->calc), fileSettings(expected->calc));
    // Spot checks that do not go through the dump.
    QCOMPARE(state->calc.KalkulationsverwaltungText1[5], u"Größe \"außen\" mm"_s);
    QCOMPARE(state->calc.MaschineLohnklasse[2], u"\"LK 2\""_s);
    QCOMPARE(state->calc.WaehrungsFaktor[1], 1.95583f);
    // A table can have no labels and still have a title: the title sits at index 0, the labels
    // start at 1.
    QCOMPARE(state->calc.TableFieldLabelCount[2], qint16(0));
    QCOMPARE(state->calc.TableFieldLabels[2][0], u"Tabelle 2"_s);
    QCOMPARE(state->calc.TableFieldLabels[14][16], u"Feld 14.16"_s);
    QCOMPARE(state->calc.import.FixedWidthColBorders[9].End, qint16(90));
}

// Catches losses that a comparison of settings would miss, such as changed quotes, blanks or
// number spelling. Source and target are separate folders, so the writer cannot pass by leaving
// the old files in place.
void TestCalcConfigGolden::readThenWriteIsByteForByte()
{
    TempRoot source;
    for (const int number : CalcConfigFiles::Numbers)
        source.writeBytes(u"VQ_FIRM01/firmdata/"_s + fileName(number),
                          readFileBytes(GoldenDir + u'/' + fileName(number)));
    auto state = std::make_unique<ConfigState>();
    ScriptedMessagePort port;
    ReadCalcConfig(state->calc, programFor(source), DialogTexts(), port);

    TempRoot target;
    target.mkdir(u"VQ_FIRM01/firmdata"_s);
    QVERIFY(WriteCalcConfig(state->calc, programFor(target).FirmFolder).ok());
    for (const int number : CalcConfigFiles::Numbers)
        QCOMPARE(target.readBytes(u"VQ_FIRM01/firmdata/"_s + fileName(number)),
                 source.readBytes(u"VQ_FIRM01/firmdata/"_s + fileName(number)));
}

void TestCalcConfigGolden::derivedSettingsAfterReading()
{
    TempRoot root;
    for (const int number : CalcConfigFiles::Numbers)
        root.writeBytes(u"VQ_FIRM01/firmdata/"_s + fileName(number),
                        readFileBytes(GoldenDir + u'/' + fileName(number)));
    auto state = std::make_unique<ConfigState>();
    ScriptedMessagePort port;
    const DataPaths program = programFor(root);
    ReadCalcConfig(state->calc, program, DialogTexts(), port);
    const CalcConfig &c = state->calc;
    QCOMPARE(c.WaehrungsAnzeige, u"CHF"_s);
    // Names and texts alternate in the numbering: name i is Dialog 10 + 2i and text i is the one
    // after it, so i = 2 gives 14 and 15.
    QCOMPARE(c.ZusatzDialogName[1], u"Dialog 12"_s);
    QCOMPARE(c.ZusatzDialogText[1], u"Dialog 13"_s);
    QCOMPARE(c.ZusatzDialogName[2], u"Dialog 14"_s);
    QCOMPARE(c.ZusatzDialogText[2], u"Dialog 15"_s);
    QCOMPARE(c.InitFolderPath, program.DataPath + u"VQ_init\\"_s);
    // These two counts are set by the reader to fixed values.
    QCOMPARE(c.TableFieldLabelCount[15], qint16(30));
    QCOMPARE(c.TableFieldLabelCount[16], qint16(20));
}

QTEST_GUILESS_MAIN(TestCalcConfigGolden)
#include "tst_calc_config_golden.moc"
