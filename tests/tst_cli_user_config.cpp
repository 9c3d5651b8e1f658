/*
 * Checks the dump command for two settings files, a user's settings and the table layout. The
 * tests write a file with the program's own layouts, partly with values that reading corrects, run
 * the tool on it and compare the JSON with the corrected values. The dump must leave the file as
 * it is, and a failing call must print one line of error and nothing on standard output.
 */
#include "calcconfig/config_state.h"
#include "store/table_layout_file.h"
#include "store/user_settings_layout.h"
#include "support/cli_run.h"
#include "support/temp_root.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

void writeUserFile(const TempRoot &root, const QString &relative)
{
    ConfigState config;
    config.folder.Dialogsprache = QStringLiteral(".ENG");
    config.folder.Firmenordner = 12; // read back as 2
    // Entry 2 is the one expected as AktuelleKopfinfo in the dump, where Firmenordner comes back
    // as 2.
    config.user.Kopfinfo[2] = QStringLiteral("Kopf 2");
    config.user.SammelkalkulationSchriftgroesse = 20; // read back as 12
    root.writeLines(
        relative, LineLayout::write(userSettingsLayout(config.user, config.folder, config.layout)));
}

} // namespace

class TestCliUserConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dumpUserSettings_data();
    void dumpUserSettings();
    void dumpTableLayout();
    void failures_data();
    void failures();
};

void TestCliUserConfig::dumpUserSettings_data()
{
    QTest::addColumn<bool>("absolute");
    QTest::newRow("relative to the data root") << false;
    QTest::newRow("absolute") << true;
}

void TestCliUserConfig::dumpUserSettings()
{
    QFETCH(bool, absolute);
    TempRoot root;
    writeUserFile(root, QStringLiteral("VQ_INIT/USER/Anna.cfi"));
    // The relative form uses backslashes and lower case while the file on disk is
    // VQ_INIT/USER/Anna.cfi, so the tool has to find it regardless of both.
    const QString file = absolute ? root.file(QStringLiteral("VQ_INIT/USER/Anna.cfi"))
                                  : QStringLiteral("vq_init\\user\\anna.cfi");
    const CliRun r = runCli({QStringLiteral("--data-root"), root.path(), QStringLiteral("dump"),
                             QStringLiteral("user-settings"), file});
    QCOMPARE(r.exitCode, 0);
    const QJsonObject json = QJsonDocument::fromJson(r.out).object();
    QCOMPARE(json.value(QStringLiteral("Dialogsprache")).toString(), QStringLiteral(".ENG"));
    QCOMPARE(json.value(QStringLiteral("Firmenordner")).toInt(), 2);
    QCOMPARE(json.value(QStringLiteral("SammelkalkulationSchriftgroesse")).toInt(), 12);
    QCOMPARE(json.value(QStringLiteral("AktuelleKopfinfo")).toString(), QStringLiteral("Kopf 2"));
    QCOMPARE(json.value(QStringLiteral("ProjektDBEingabe")).toArray().size(), 11);
    QCOMPARE(json.value(QStringLiteral("LayoutFlagsErgebnis")).toArray().size(), 40);
    // Dumping never writes.
    QCOMPARE(root.readLines(QStringLiteral("VQ_INIT/USER/Anna.cfi")).at(16),
             QStringLiteral("\"12\""));
}

void TestCliUserConfig::dumpTableLayout()
{
    TempRoot root;
    ConfigState config;
    // The 0 is read back as 1, and the 0 in slot 14 below as 0.09.
    config.layout.Hintergrundfarbe = 0;
    config.layout.TabellenLayoutBreite[16][30] = 4321;
    config.layout.C310Autowerte[14] = 0;
    root.writeLines(QStringLiteral("VQ_INIT/USER/config.cfi"),
                    LineLayout::write(tableLayoutLayout(config.layout)));
    const CliRun r = runCli({QStringLiteral("--data-root"), root.path(), QStringLiteral("dump"),
                             QStringLiteral("table-layout")});
    QCOMPARE(r.exitCode, 0);
    const QJsonObject json = QJsonDocument::fromJson(r.out).object();
    QCOMPARE(json.value(QStringLiteral("Hintergrundfarbe")).toInt(), 1);
    QCOMPARE(json.value(QStringLiteral("SectionColor")).toString(), QStringLiteral("&H0080C0FF&"));
    // The JSON arrays start with element 1 of the program's arrays, so [16][30] is found at 15 and
    // 29, and slot 14 at 13.
    QCOMPARE(json.value(QStringLiteral("TabellenLayoutBreite")).toArray().at(15).toArray().at(29),
             QJsonValue(4321));
    // The comparison is on doubles: a float 0.09 merely widened would be about 0.0900000036 and
    // fail, so the output must carry the short decimal.
    QCOMPARE(json.value(QStringLiteral("C310Autowerte")).toArray().at(13).toDouble(), 0.09);
}

void TestCliUserConfig::failures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("withRoot");
    QTest::newRow("user file missing")
        << QStringList{QStringLiteral("dump"), QStringLiteral("user-settings"),
                       QStringLiteral("VQ_INIT\\USER\\nobody.cfi")}
        << true;
    QTest::newRow("user file not given")
        << QStringList{QStringLiteral("dump"), QStringLiteral("user-settings")} << true;
    QTest::newRow("layout file missing")
        << QStringList{QStringLiteral("dump"), QStringLiteral("table-layout")} << true;
    QTest::newRow("layout without data root")
        << QStringList{QStringLiteral("dump"), QStringLiteral("table-layout")} << false;
}

void TestCliUserConfig::failures()
{
    QFETCH(QStringList, args);
    QFETCH(bool, withRoot);
    TempRoot root;
    // The folder exists, so only the file is missing and a tool that saved defaults could do so;
    // the last check rules that out.
    root.mkdir(QStringLiteral("VQ_INIT/USER"));
    if (withRoot)
        args = QStringList{QStringLiteral("--data-root"), root.path()} + args;
    const CliRun r = runCli(args);
    QVERIFY(r.exitCode > 0);
    QVERIFY(r.out.isEmpty());
    QCOMPARE(r.err.count('\n'), 1);
    QVERIFY(!QFileInfo::exists(root.file(QStringLiteral("VQ_INIT/USER/config.cfi"))));
}

QTEST_GUILESS_MAIN(TestCliUserConfig)
#include "tst_cli_user_config.moc"
