#include "calcconfig/config_state.h"
#include "shell/program_state.h"
#include "shell/startup_defaults.h"
#include "shell/startup_loader.h"
#include "shell/startup_sequence.h"
#include "shell/startup_store_steps.h"
#include "store/access_codes.h"
#include "store/folder_settings.h"
#include "store/path_file.h"
#include "store/user_store.h"
#include "support/scripted_message_port.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {

QStringList folderConfigLines(const QString &language)
{
    QStringList lines{QStringLiteral("---"), QStringLiteral("---"), language,
                      QStringLiteral("---")};
    // The number is padded to two digits in the label but not in the text: i = 2 gives "folder 02:
    // F2", from which the reader is expected to keep F2.
    for (int i = 1; i <= 10; ++i)
        lines.append(QStringLiteral("folder %1: F%2").arg(i, 2, 10, QLatin1Char('0')).arg(i));
    lines.append(QStringLiteral("---"));
    for (int i = 1; i <= 10; ++i)
        lines.append(QStringLiteral("\"1\""));
    lines.append(QStringLiteral("---------------- END -----------"));
    return lines;
}

// Makes a directory the working directory for the lifetime of the guard.
class CurrentDirGuard
{
public:
    explicit CurrentDirGuard(const QString &dir)
        : m_old(QDir::currentPath())
    {
        QDir::setCurrent(dir);
    }
    // The working directory belongs to the whole process, so tests that follow would see the
    // change without this restore.
    ~CurrentDirGuard() { QDir::setCurrent(m_old); }

private:
    QString m_old;
};

// A clock that returns the given readings one after the other.
StartupLoader::Clock scriptedClock(QList<double> readings)
{
    // The clock can be copied as a function object; the shared list makes all copies take from one
    // queue. When the readings run out it returns 0.0, so a test must supply one for each call
    // whose value it checks.
    auto shared = std::make_shared<QList<double>>(std::move(readings));
    return [shared] { return shared->isEmpty() ? 0.0 : shared->takeFirst(); };
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dataPathFromLine_data();
    void dataPathFromLine();
    void pathFileGood_data();
    void pathFileGood();
    void pathFileFails_data();
    void pathFileFails();
    void pathFileIsAFolder();
    void mainWindowLoad();
    void mainWindowLoadFailureKeepsDataPath();
    void noDataRootReadsFromWorkingDirectory();
    void startScreenLoad_data();
    void startScreenLoad();
    void startLanguage_data();
    void startLanguage();
    void currencyDefaults_data();
    void currencyDefaults();
    void startupDefaultsOnConfigState();

    void loaderStepsAndProgressTexts();
    void loaderStopsWhenAStepEndsTheProgram_data();
    void loaderStopsWhenAStepEndsTheProgram();
    void loaderKeepsExistingUserDataSaveFolder();
    void loaderReportsUncreatableUserDataSaveFolder();
    void boundStepsReadTheStores();
    void boundStepsEndWithoutAccountFiles();
    void loadTimeFormat_data();
    void loadTimeFormat();
};

void TestStartup::dataPathFromLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    // A dash or nothing but blanks stands for no data path, and the result is then empty, without
    // a backslash.
    QTest::newRow("dash") << "-"
                          << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("one blank") << " "
                               << "";
    QTest::newRow("blanks only") << "   "
                                 << "";
    QTest::newRow("windows path") << "C:\\VARENO"
                                  << "C:\\VARENO\\";
    // Forward slashes stay as they are; the backslash is still appended as the end of the path.
    QTest::newRow("unix path") << "/srv/vareno"
                               << "/srv/vareno\\";
    QTest::newRow("relative") << "daten"
                              << "daten\\";
    QTest::newRow("already ends in backslash") << "C:\\VARENO\\"
                                               << "C:\\VARENO\\";
    // The dash counts as a mark when it is the whole line, not at the start of a name.
    QTest::newRow("dash inside a name") << "-daten"
                                        << "-daten\\";
}

void TestStartup::dataPathFromLine()
{
    QFETCH(QString, line);
    QTEST(DataPathFromLine(line), "expected");
}

void TestStartup::pathFileGood_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    // The first line is skipped whatever it says; the path comes from the second.
    QTest::newRow("crlf") << "VARENO-Path.cfg" << QByteArray("Datenpfad\r\n/srv/vq\r\n")
                          << "/srv/vq\\";
    QTest::newRow("lf, no final line end")
        << "VARENO-Path.cfg" << QByteArray("Datenpfad\n/srv/vq") << "/srv/vq\\";
    QTest::newRow("more lines") << "VARENO-Path.cfg" << QByteArray("a\r\nD:\\VQ\r\nrest\r\n")
                                << "D:\\VQ\\";
    // No data path is a valid answer: ok is true and dataPath empty, in contrast to the rows of
    // pathFileFails.
    QTest::newRow("dash") << "VARENO-Path.cfg" << QByteArray("a\r\n-\r\n") << "";
    QTest::newRow("empty second line") << "VARENO-Path.cfg" << QByteArray("a\r\n\r\n") << "";
    // Byte E4 is ä in Windows-1252 and would be invalid as UTF-8 here, so the file must be decoded
    // by that code page.
    QTest::newRow("windows-1252") << "VARENO-Path.cfg" << QByteArray("a\r\n/srv/D\xE4ten\r\n")
                                  << "/srv/Däten\\";
    // The name is found without regard to case, even where the file system tells cases apart.
    QTest::newRow("name in other case") << "vareno-path.CFG" << QByteArray("a\r\n/x\r\n") << "/x\\";
}

void TestStartup::pathFileGood()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    TempRoot dir;
    dir.writeBytes(fileName, bytes);
    const PathFileResult result = ReadPathFile(dir.path());
    QVERIFY(result.ok);
    QTEST(result.dataPath, "expected");
    QVERIFY(result.message.isEmpty());
}

void TestStartup::pathFileFails_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("missing") << false << QByteArray();
    QTest::newRow("empty") << true << QByteArray();
    // A path in the first line does not count. The second line has to exist, even if it is empty
    // as in pathFileGood.
    QTest::newRow("one line") << true << QByteArray("/srv/vq\r\n");
    QTest::newRow("one line without line end") << true << QByteArray("/srv/vq");
}

void TestStartup::pathFileIsAFolder()
{
    TempRoot dir;
    // A folder of that name exists, so the failure is one of reading, and the message has to say
    // so.
    dir.mkdir(QStringLiteral("VARENO-Path.cfg"));
    const PathFileResult result = ReadPathFile(dir.path());
    QVERIFY(!result.ok);
    QVERIFY2(result.message.contains(QStringLiteral("cannot be read")), qPrintable(result.message));
}

void TestStartup::pathFileFails()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, bytes);
    TempRoot dir;
    if (present)
        dir.writeBytes(QStringLiteral("VARENO-Path.cfg"), bytes);
    const PathFileResult result = ReadPathFile(dir.path());
    QVERIFY(!result.ok);
    QVERIFY(result.dataPath.isEmpty());
    QCOMPARE(QFileInfo(result.file).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    QVERIFY2(result.message.contains(dir.path() + QStringLiteral("/VARENO-Path.cfg")),
             qPrintable(result.message));
}

void TestStartup::mainWindowLoad()
{
    TempRoot dir;
    dir.writeBytes(QStringLiteral("VARENO-Path.cfg"), "x\r\n/srv/vq\r\n");
    ProgramState state;
    // Emptied here, as Toolbarsize30 is set to 0 below, so that the values checked later have to
    // come from the load.
    state.ProgramMode.clear();
    ConfigState config;
    config.user.Toolbarsize30 = 0;
    QVERIFY(LoadMainWindowState(state, config, dir.path()).ok);
    QCOMPARE(state.DataPath, QStringLiteral("/srv/vq\\"));
    QCOMPARE(state.ProgramMode, QStringLiteral("Config"));
    QCOMPARE(state.MainWindowCaption, QStringLiteral("VARENO®/ZUNTAR-FT | Global Config"));
    QVERIFY(state.HelpBaseAddress.endsWith(QLatin1Char('/')));
    // A toolbar size of 0 is replaced by 1.
    QCOMPARE(config.user.Toolbarsize30, qint16(1));
}

void TestStartup::mainWindowLoadFailureKeepsDataPath()
{
    TempRoot dir;
    ProgramState state;
    // A path from before must survive a failed load, unlike PathFileResult::dataPath, which
    // pathFileFails expects to be empty.
    state.DataPath = QStringLiteral("old\\");
    ConfigState config;
    const PathFileResult result = LoadMainWindowState(state, config, dir.path());
    QVERIFY(!result.ok);
    QVERIFY(result.message.contains(QStringLiteral("VARENO-Path.cfg")));
    QCOMPARE(state.DataPath, QStringLiteral("old\\"));
}

void TestStartup::noDataRootReadsFromWorkingDirectory()
{
    // Line 2 "-": DataPath is empty and "VQ_INIT\folder.cfg" is found in the working directory.
    TempRoot dir;
    dir.writeBytes(QStringLiteral("VARENO-Path.cfg"), "x\r\n-\r\n");
    dir.writeLines(QStringLiteral("VQ_INIT/folder.cfg"), folderConfigLines(QStringLiteral(".ENG")));
    // Declared after dir, so it is destroyed first and the process has left the folder before
    // TempRoot goes.
    const CurrentDirGuard guard(dir.path());
    ProgramState state;
    ConfigState config;
    FolderSettings &folder = config.folder;
    QVERIFY(LoadMainWindowState(state, config, QDir::currentPath()).ok);
    QCOMPARE(state.DataPath, QString());
    QCOMPARE(LoadStartScreenState(state, folder), FolderConfigReadStatus::Complete);
    QCOMPARE(folder.Dialogsprache, QStringLiteral(".ENG"));
    QCOMPARE(folder.FolderDescription[2], QStringLiteral("F2"));
}

void TestStartup::startScreenLoad_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");
    QTest::newRow("english") << true << ".ENG"
                             << ".ENG";
    QTest::newRow("german") << true << ".GER"
                            << ".GER";
    // An empty language line gives the same German default as a missing file, though the read
    // status differs: Complete here, Missing there.
    QTest::newRow("empty language line") << true << ""
                                         << ".GER";
    QTest::newRow("no file") << false << ""
                             << ".GER";
}

void TestStartup::startScreenLoad()
{
    QFETCH(bool, present);
    QFETCH(QString, language);
    TempRoot root;
    if (present)
        root.writeLines(QStringLiteral("VQ_INIT/folder.cfg"), folderConfigLines(language));
    ProgramState state;
    state.DataPath = root.dataPath();
    // Version and colour start with other values than those expected, so the checks fail if the
    // load does not set them.
    state.VersionText.clear();
    state.BaseColor = Qt::black;
    FolderSettings folder;
    const FolderConfigReadStatus status = LoadStartScreenState(state, folder);
    QCOMPARE(status, present ? FolderConfigReadStatus::Complete : FolderConfigReadStatus::Missing);
    QTEST(folder.Dialogsprache, "expected");
    QCOMPARE(state.VersionText, QStringLiteral("CFG 2.99.10"));
    QCOMPARE(state.BaseColor, QColor(0xC0, 0xC0, 0xFF));
    QCOMPARE(VersionLine(state.VersionText), QStringLiteral("Vers.: CFG 2.99.10\r\n10.11.2022"));
    // Index 1 belongs to folder 01: its line "1" is read with the quotes removed, and without a
    // file the flag is 0.
    QCOMPARE(folder.FolderActivation[1], qint16(present ? 1 : 0));
}

void TestStartup::startLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("english");
    QTest::newRow("GER") << ".GER" << false;
    QTest::newRow("ENG") << ".ENG" << true;
    // An unknown code is taken as German, and turning the result back gives .GER, not .FRA.
    QTest::newRow("unknown shows German") << ".FRA" << false;
}

void TestStartup::startLanguage()
{
    QFETCH(QString, language);
    QFETCH(bool, english);
    const StartLanguage pressed = StartLanguageOf(language);
    QCOMPARE(pressed == StartLanguage::English, english);
    QCOMPARE(DialogspracheOf(pressed), english ? QStringLiteral(".ENG") : QStringLiteral(".GER"));
}

void TestStartup::currencyDefaults_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("thousands");
    QTest::addColumn<QString>("expectedCurrency");
    QTest::addColumn<QString>("expectedDecimal");
    QTest::addColumn<QString>("expectedThousands");
    QTest::newRow("all empty") << ""
                               << ""
                               << ""
                               << "EUR"
                               << ","
                               << ".";
    QTest::newRow("all set") << "CHF"
                             << "."
                             << "'"
                             << "CHF"
                             << "."
                             << "'";
    QTest::newRow("only currency set") << "USD"
                                       << ""
                                       << ""
                                       << "USD"
                                       << ","
                                       << ".";
    // A single blank counts as a value and is kept; the defaults replace empty strings alone.
    QTest::newRow("blank is not empty") << " "
                                        << " "
                                        << " "
                                        << " "
                                        << " "
                                        << " ";
}

void TestStartup::currencyDefaults()
{
    QFETCH(QString, currency);
    QFETCH(QString, decimal);
    QFETCH(QString, thousands);
    // The three strings are changed in place, so the fetched values themselves hold the result.
    ApplyCurrencyDefaults(currency, decimal, thousands);
    QTEST(currency, "expectedCurrency");
    QTEST(decimal, "expectedDecimal");
    QTEST(thousands, "expectedThousands");
}

void TestStartup::startupDefaultsOnConfigState()
{
    ConfigState config;
    config.calc.WaehrungsEinheit = QStringLiteral("CHF");
    config.layout.Schriftgroesse = 0;
    ApplyStartupDefaults(config);
    QCOMPARE(config.layout.Schriftgroesse, qint16(2));
    QCOMPARE(config.calc.WaehrungsEinheit, QStringLiteral("CHF"));
    QCOMPARE(config.calc.Dezimaltrennung, QStringLiteral(","));
    QCOMPARE(config.calc.Tausendertrennung, QStringLiteral("."));
}

void TestStartup::loaderStepsAndProgressTexts()
{
    TempRoot root;
    ProgramState state;
    state.DataPath = root.dataPath();
    FolderSettings folder;
    // Starts as German so that the run with StartLanguage::English visibly overwrites it.
    folder.Dialogsprache = QStringLiteral(".GER");
    ScriptedMessagePort port;
    QStringList events;

    // The loader works on the test's own objects, which is why state and folder can be checked
    // after the run.
    StartupLoader loader{.state = state, .folder = folder, .messages = port};
    // One reading at the start and one after each of the two reads: 36000.25 - 36000.0 = 0.25 and
    // 36001.5 - 36000.25 = 1.25 seconds.
    loader.clock = scriptedClock({36000.0, 36000.25, 36001.5});
    loader.currentDirectory = [] { return QStringLiteral("/home/vq/work"); };
    loader.showProgress = [&](const QString &text) {
        events.append(QStringLiteral("show:") + text);
    };
    loader.applySettingDefaults = [&] {
        // The folder has to exist before the defaults are applied. A failed QVERIFY leaves just
        // the lambda, so the "defaults" event would then be missing from the comparison below as
        // well.
        QVERIFY(QFileInfo(root.file(QStringLiteral("VQ_USERDATASAVE"))).isDir());
        events.append(QStringLiteral("defaults"));
    };
    loader.readUserStore = [&] {
        events.append(QStringLiteral("users"));
        return true;
    };
    loader.readAccessCodes = [&] {
        events.append(QStringLiteral("codes"));
        return true;
    };

    QCOMPARE(loader.run(StartLanguage::English), StartupLoader::Result::Completed);
    // Each text repeats the finished steps with their times and ends with the step about to start,
    // so the display can be replaced as a whole. The show event comes before the read it
    // announces.
    const QStringList expected{
        QStringLiteral("defaults"),
        QStringLiteral("show:read: user ...."),
        QStringLiteral("users"),
        QStringLiteral("show:0.25 ok: read: user\r\nread: config settings ...."),
        QStringLiteral("codes"),
        QStringLiteral("show:0.25 ok: read: user\r\n1.25 ok: read: config settings\r\n"
                       "read: dialog text ...."),
    };
    QCOMPARE(events, expected);
    QCOMPARE(state.StartDirectory, QStringLiteral("/home/vq/work"));
    QCOMPARE(folder.Dialogsprache, QStringLiteral(".ENG"));
    QCOMPARE(state.LoadTimes[1], QStringLiteral("0.25"));
    QCOMPARE(state.LoadTimes[2], QStringLiteral("1.25"));
    QVERIFY(QFileInfo(root.file(QStringLiteral("VQ_USERDATASAVE"))).isDir());
    QCOMPARE(port.log.size(), 0);

    // The login measures the dialog texts from where the start button stopped.
    QCOMPARE(StartupLoader::finishDialogStep(state, 36002.0),
             QStringLiteral("0.25 ok: read: user\r\n1.25 ok: read: config settings\r\n"
                            "0.50 ok: read: dialog"));
    // The last reading of the run, 36001.5, is kept in state: 36002.0 - 36001.5 = 0.50.
    QCOMPARE(state.LoadTimes[3], QStringLiteral("0.50"));
}

void TestStartup::loaderStopsWhenAStepEndsTheProgram_data()
{
    QTest::addColumn<bool>("usersOk");
    QTest::addColumn<int>("progressTexts");
    QTest::addColumn<int>("codeReads");
    // With the user store failing, one progress text is shown and the access codes are not
    // touched; with the codes failing, both steps have been announced.
    QTest::newRow("user store") << false << 1 << 0;
    QTest::newRow("access codes") << true << 2 << 1;
}

void TestStartup::loaderStopsWhenAStepEndsTheProgram()
{
    QFETCH(bool, usersOk);
    TempRoot root;
    ProgramState state;
    state.DataPath = root.dataPath();
    FolderSettings folder;
    ScriptedMessagePort port;
    int shown = 0;
    int codeReads = 0;
    StartupLoader loader{.state = state, .folder = folder, .messages = port};
    loader.clock = scriptedClock({1.0, 2.0, 3.0});
    loader.showProgress = [&](const QString &) { ++shown; };
    loader.readUserStore = [&] { return usersOk; };
    loader.readAccessCodes = [&] {
        ++codeReads;
        return false;
    };
    QCOMPARE(loader.run(StartLanguage::German), StartupLoader::Result::Stopped);
    QTEST(shown, "progressTexts");
    QTEST(codeReads, "codeReads");
}

void TestStartup::loaderKeepsExistingUserDataSaveFolder()
{
    TempRoot root;
    // The same name in lower case, with a file in it to show that the folder is left alone.
    root.mkdir(QStringLiteral("vq_userdatasave"));
    root.writeBytes(QStringLiteral("vq_userdatasave/keep.txt"), "data");
    ProgramState state;
    state.DataPath = root.dataPath();
    FolderSettings folder;
    ScriptedMessagePort port;
    // No step, clock or display is set here; the run has to complete without them.
    StartupLoader loader{.state = state, .folder = folder, .messages = port};
    QCOMPARE(loader.run(StartLanguage::German), StartupLoader::Result::Completed);
    // The folder was found by a match that ignores case, so no second one in capitals may appear
    // beside it.
    QVERIFY(!QFileInfo::exists(root.file(QStringLiteral("VQ_USERDATASAVE"))));
    QCOMPARE(root.readBytes(QStringLiteral("vq_userdatasave/keep.txt")), QByteArray("data"));
    QCOMPARE(folder.Dialogsprache, QStringLiteral(".GER"));
    QCOMPARE(port.log.size(), 0);
}

void TestStartup::loaderReportsUncreatableUserDataSaveFolder()
{
    // A file in the way: the folder cannot be created; the user is told and loading goes on.
    TempRoot root;
    root.writeBytes(QStringLiteral("VQ_USERDATASAVE"), "not a folder");
    ProgramState state;
    state.DataPath = root.dataPath();
    FolderSettings folder;
    ScriptedMessagePort port;
    bool usersRead = false;
    StartupLoader loader{.state = state, .folder = folder, .messages = port};
    loader.readUserStore = [&] {
        usersRead = true;
        return true;
    };
    QCOMPARE(loader.run(StartLanguage::German), StartupLoader::Result::Completed);
    QVERIFY(usersRead);
    QCOMPARE(port.log.size(), 1);
    QVERIFY(!port.log.first().question);
    QCOMPARE(port.log.first().title, QStringLiteral("VARENO-Error"));
    QVERIFY(port.log.first().text.contains(QStringLiteral("VQ_USERDATASAVE")));
    // The file in the way is neither removed nor overwritten.
    QCOMPARE(root.readBytes(QStringLiteral("VQ_USERDATASAVE")), QByteArray("not a folder"));
}

void TestStartup::boundStepsReadTheStores()
{
    TempRoot root;
    root.mkdir(QStringLiteral("VQ_INIT"));
    ScriptedMessagePort port;
    UserStore written;
    written.UserCount = 3;
    QVERIFY(WriteUserStore(written, root.dataPath(), port).ok);

    ProgramState state;
    state.DataPath = root.dataPath();
    ConfigState config;
    UserStore users;
    AccessCodeList codes;
    StartupLoader loader{.state = state, .folder = config.folder, .messages = port};
    // The bound steps fill config, users and codes during run, so these objects have to outlive
    // that call.
    BindStartupSteps(loader, config, users, codes);
    QCOMPARE(loader.run(StartLanguage::German), StartupLoader::Result::Completed);
    QCOMPARE(users.UserCount, qint16(3));
    QVERIFY(QFileInfo(root.file(QStringLiteral("VQ_INIT/vareno_01.cfg"))).isFile());
    QVERIFY(!codes.ConfigurationPassword().isEmpty());
    QCOMPARE(config.calc.WaehrungsEinheit, QStringLiteral("EUR"));
    QCOMPARE(config.layout.Schriftgroesse, qint16(2));
    QCOMPARE(config.folder.Dialogsprache, QStringLiteral(".GER"));
    QCOMPARE(port.log.size(), 0);
}

void TestStartup::boundStepsEndWithoutAccountFiles()
{
    // Neither the account file nor its template: the user is told and the program ends.
    TempRoot root;
    root.mkdir(QStringLiteral("VQ_INIT"));
    ProgramState state;
    state.DataPath = root.dataPath();
    ConfigState config;
    UserStore users;
    AccessCodeList codes;
    ScriptedMessagePort port;
    QStringList shown;
    StartupLoader loader{.state = state, .folder = config.folder, .messages = port};
    // Set before BindStartupSteps and still called afterwards: the binding must leave the display
    // function in place.
    loader.showProgress = [&](const QString &text) { shown.append(text); };
    BindStartupSteps(loader, config, users, codes);
    QCOMPARE(loader.run(StartLanguage::English), StartupLoader::Result::Stopped);
    // One text alone: the run ended in the user step, before the settings were announced.
    QCOMPARE(shown, QStringList{QStringLiteral("read: user ....")});
    QCOMPARE(port.log.size(), 1);
    QCOMPARE(port.log.first().text, QStringLiteral("Benutzerverwaltung nicht korrekt!"));
    // boundStepsReadTheStores finds this file after a complete run; a run stopped at the user step
    // must not leave it behind.
    QVERIFY(!QFileInfo::exists(root.file(QStringLiteral("VQ_INIT/vareno_01.cfg"))));
}

void TestStartup::loadTimeFormat_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 100.0 << 100.0 << "0.00";
    QTest::newRow("below a hundredth") << 100.0 << 100.004 << "0.00";
    QTest::newRow("seconds") << 10.0 << 13.5 << "3.50";
    // The clock starts again at midnight, so a later reading can be smaller: 0.25 - 86399.5 +
    // 86400 = 0.75.
    QTest::newRow("over midnight") << 86399.5 << 0.25 << "0.75";
}

void TestStartup::loadTimeFormat()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QTEST(StartupLoader::loadTime(from, to), "expected");
}

// QColor needs no GUI application, so the core one started here is enough even for the BaseColor
// check.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
