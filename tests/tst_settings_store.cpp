/*
 * Looks up values in VQ_INIT/registry.cfg, a tab-separated text file laid out like registry
 * entries, both directly through SettingsStore and through the command line. writeStore puts the
 * same file into a fresh root for each row, so the expectations in the two data tables depend on
 * its lines. A found value comes back as text, also when it is stored as a number; a failed lookup
 * returns false and leaves the output empty. A line that cannot be used must not disturb the
 * lookup of others.
 */
#include "help/settings_store.h"
#include "support/cli_run.h"
#include "support/temp_root.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The longest data the store accepts. writeStore adds one more x for Lang1024, which makes 1024
// and must fail.
const QString LongText = QString(1023, u'x');

void writeStore(const TempRoot &root)
{
    // The first entry ends in CR LF and the others in LF, and the expected values contain neither.
    // The umlaut is written as its two UTF-8 bytes; the second escape ends at the l, which is no
    // hex digit.
    root.writeBytes(u"VQ_INIT/registry.cfg"_s,
                    "# root, key, value name, type, data\n"
                    "\n"
                    "HKEY_LOCAL_MACHINE\tSOFTWARE\\Microsoft\\Shared Tools\\MSINFO\tPATH\ttext\t"
                    "C:\\Programme\\Gemeinsame Dateien\\MSINFO32.EXE\r\n"
                    "HKEY_LOCAL_MACHINE\tSOFTWARE\\Microsoft\\Shared Tools Location\tMSINFO\ttext\t"
                    "C:\\Leer\n"
                    "HKEY_CURRENT_USER\tSoftware\\FT\tZahl\tnumber\t261\n"
                    "HKEY_CURRENT_USER\tSoftware\\FT\tNegativ\tnumber\t-5\n"
                    "HKEY_CURRENT_USER\tSoftware\\FT\tZuGross\tnumber\t4294967296\n"
                    "HKEY_CURRENT_USER\tSoftware\\FT\tKeineZahl\tnumber\t12a\n"
                    "HKEY_CURRENT_USER\tSoftware\\FT\tUmlaut\ttext\tM\xc3\xbcller\n"
                    "HKEY_CURRENT_USER\tSoftware\\FT\tLang1023\ttext\t" +
                        LongText.toLatin1() +
                        "\n"
                        "HKEY_CURRENT_USER\tSoftware\\FT\tLang1024\ttext\t" +
                        LongText.toLatin1() +
                        "x\n"
                        "HKEY_CURRENT_USER\tSoftware\\FT\tUnbekannt\tbinary\t00\n"
                        "kaputt ohne Tabulatoren\n");
}

} // namespace

class TestSettingsStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void getKeyValue_data();
    void getKeyValue();
    void missingStore();
    void commandLine_data();
    void commandLine();
};

void TestSettingsStore::getKeyValue_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("value");
    QTest::newRow("text") << u"HKEY_LOCAL_MACHINE"_s
                          << u"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"_s << u"PATH"_s << true
                          << u"C:\\Programme\\Gemeinsame Dateien\\MSINFO32.EXE"_s;
    // Root, key and value name are each matched without regard to case, while the data keeps its
    // own.
    QTest::newRow("any case") << u"hkey_local_machine"_s
                              << u"software\\microsoft\\shared tools\\msinfo"_s << u"path"_s << true
                              << u"C:\\Programme\\Gemeinsame Dateien\\MSINFO32.EXE"_s;
    QTest::newRow("number 261 as text")
        << u"HKEY_CURRENT_USER"_s << u"Software\\FT"_s << u"Zahl"_s << true << u"261"_s;
    QTest::newRow("negative number")
        << u"HKEY_CURRENT_USER"_s << u"Software\\FT"_s << u"Negativ"_s << true << u"-5"_s;
    // 4294967296 is 2 to the power of 32, one above the largest unsigned 32-bit number.
    QTest::newRow("number beyond 32 bits")
        << u"HKEY_CURRENT_USER"_s << u"Software\\FT"_s << u"ZuGross"_s << false << QString();
    // The whole field has to be a number: 12a is rejected, not read as 12.
    QTest::newRow("no number") << u"HKEY_CURRENT_USER"_s << u"Software\\FT"_s << u"KeineZahl"_s
                               << false << QString();
    QTest::newRow("umlaut") << u"HKEY_CURRENT_USER"_s << u"Software\\FT"_s << u"Umlaut"_s << true
                            << u"Müller"_s;
    QTest::newRow("1023 bytes fit the buffer")
        << u"HKEY_CURRENT_USER"_s << u"Software\\FT"_s << u"Lang1023"_s << true << LongText;
    QTest::newRow("1024 bytes do not")
        << u"HKEY_CURRENT_USER"_s << u"Software\\FT"_s << u"Lang1024"_s << false << QString();
    QTest::newRow("unknown type") << u"HKEY_CURRENT_USER"_s << u"Software\\FT"_s << u"Unbekannt"_s
                                  << false << QString();
    QTest::newRow("value missing")
        << u"HKEY_CURRENT_USER"_s << u"Software\\FT"_s << u"Fehlt"_s << false << QString();
    QTest::newRow("key missing") << u"HKEY_CURRENT_USER"_s << u"Software\\Anders"_s << u"Zahl"_s
                                 << false << QString();
    // The same key and name exist under HKEY_CURRENT_USER, so the root must take part in the
    // match.
    QTest::newRow("other root") << u"HKEY_LOCAL_MACHINE"_s << u"Software\\FT"_s << u"Zahl"_s
                                << false << QString();
}

void TestSettingsStore::getKeyValue()
{
    QFETCH(QString, root);
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(bool, found);
    QFETCH(QString, value);
    TempRoot dataRoot;
    writeStore(dataRoot);
    // A preset text shows that a failed lookup clears the output: the failing rows expect an empty
    // string, not "before".
    QString got = u"before"_s;
    QCOMPARE(SettingsStore::GetKeyValue(dataRoot.dataPath(), root, key, name, got), found);
    QCOMPARE(got, value);
}

void TestSettingsStore::missingStore()
{
    TempRoot dataRoot;
    // The folder is there but the file is not, which counts as an ordinary failed lookup.
    dataRoot.mkdir(u"VQ_INIT"_s);
    QString got = u"before"_s;
    QVERIFY(!SettingsStore::GetKeyValue(dataRoot.dataPath(), u"HKEY_CURRENT_USER"_s,
                                        u"Software\\FT"_s, u"Zahl"_s, got));
    QCOMPARE(got, QString());
}

void TestSettingsStore::commandLine_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("data");
    QTest::newRow("number") << QStringList{u"HKEY_CURRENT_USER"_s, u"Software\\FT"_s, u"Zahl"_s}
                            << 0 << u"261"_s;
    QTest::newRow("missing") << QStringList{u"HKEY_CURRENT_USER"_s, u"Software\\FT"_s, u"X"_s} << 1
                             << QString();
    // Incomplete arguments give the same exit code as a missing value.
    QTest::newRow("too few words") << QStringList{u"HKEY_CURRENT_USER"_s} << 1 << QString();
}

void TestSettingsStore::commandLine()
{
    QFETCH(QStringList, words);
    QFETCH(int, exitCode);
    QFETCH(QString, data);
    TempRoot dataRoot;
    writeStore(dataRoot);
    const CliRun run =
        runCli(QStringList{u"--data-root"_s, dataRoot.path(), u"registry"_s, u"get"_s} + words);
    QCOMPARE(run.exitCode, exitCode);
    // The JSON is read after success alone; a failure has to say something on the error output,
    // whatever the text.
    if (exitCode == 0)
        QCOMPARE(run.json().value(u"data"_s).toString(), data);
    else
        QVERIFY(!run.err.isEmpty());
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settings_store.moc"
