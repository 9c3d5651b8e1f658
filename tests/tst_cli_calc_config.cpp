#include "support/calc_config_fixture.h"
#include "support/cli_run.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

class TestCliCalcConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dumpPrintsEverySetting();
    void rewriteNormalises();
    void rewriteWithoutFolderFails();
    void badArguments_data();
    void badArguments();
};

void TestCliCalcConfig::dumpPrintsEverySetting()
{
    CalcConfigFixture fx;
    const CliRun r = runCli(
        {u"--data-root"_s, fx.root().path(), u"calc-config"_s, u"dump"_s, u"--folder"_s, u"2"_s});
    QCOMPARE(r.exitCode, 0);
    const QJsonObject json = QJsonDocument::fromJson(r.out).object();
    QCOMPARE(json.value(u"WaehrungsEinheit"_s).toString(), u"CHF"_s);
    QCOMPARE(json.value(u"AngebotsNummerTeil"_s).toArray(),
             QJsonArray({u"AN"_s, u"A,B"_s, u"2026"_s}));
    QCOMPARE(json.value(u"IndividualDialog"_s).toArray().at(0).toString(), u"-"_s);
    QCOMPARE(json.value(u"TableFieldLabels"_s).toArray().at(0).toArray(),
             QJsonArray({u"Tabelle 1"_s, u"Feld 1.1"_s, u"Feld 1.2"_s, u"Feld 1.3"_s}));
    QCOMPARE(json.value(u"FixedWidthColBorders"_s).toArray().at(8).toArray(), QJsonArray({81, 90}));
    QCOMPARE(json.value(u"VorgabeMatrix"_s).toArray().at(0).toArray().at(2).toInt(), 23);
    QCOMPARE(json.value(u"TableFieldLabelCount"_s).toArray().at(14).toInt(), 30);
    QCOMPARE(json.value(u"WaehrungsFaktor"_s).toArray().at(0).toDouble(), 1.95583);
    QVERIFY(r.err.isEmpty());
}

void TestCliCalcConfig::rewriteNormalises()
{
    CalcConfigFixture fx;
    fx.setLine(1, 6, u"0"_s);
    fx.setLine(1, 10, u"\"0\""_s);
    fx.setLine(2, 4, u"0"_s);
    const CliRun r = runCli({u"--data-root"_s, fx.root().path(), u"calc-config"_s, u"rewrite"_s,
                             u"--folder"_s, u"2"_s});
    QCOMPARE(r.exitCode, 0);
    QStringList expected = CalcConfigFixture().lines(1);
    expected[5] = u"\"100\""_s;
    QCOMPARE(fx.lines(1), expected);
    QCOMPARE(readFileBytes(fx.path(2)), readFileBytes(CalcConfigFixture::goldenPath(2)));
}

void TestCliCalcConfig::rewriteWithoutFolderFails()
{
    CalcConfigFixture fx;
    const CliRun r = runCli({u"--data-root"_s, fx.root().path(), u"calc-config"_s, u"rewrite"_s,
                             u"--folder"_s, u"5"_s}); // VQ_FIRM04 does not exist
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.err.contains("ZUNTAR20_CFG_01.cfg"));
    QVERIFY(!QFileInfo::exists(fx.root().file(u"VQ_FIRM04"_s)));
}

void TestCliCalcConfig::badArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("folder 0") << QStringList{u"calc-config"_s, u"dump"_s, u"--folder"_s, u"0"_s};
    QTest::newRow("folder 12") << QStringList{u"calc-config"_s, u"dump"_s, u"--folder"_s, u"12"_s};
    QTest::newRow("no folder") << QStringList{u"calc-config"_s, u"rewrite"_s};
}

void TestCliCalcConfig::badArguments()
{
    QFETCH(QStringList, args);
    CalcConfigFixture fx;
    const CliRun r = runCli(QStringList{u"--data-root"_s, fx.root().path()} + args);
    QVERIFY(r.exitCode > 0);
    QVERIFY(!r.err.isEmpty());
    QCOMPARE(readFileBytes(fx.path(1)), readFileBytes(CalcConfigFixture::goldenPath(1)));
}

QTEST_GUILESS_MAIN(TestCliCalcConfig)
#include "tst_cli_calc_config.moc"
