/*
 * Checks how a data root is found through a path file, how that file is written and read, and how
 * problems are reported, first by direct calls and then by running the command line tool. Each
 * test works in a temporary folder held in m_home, with the XDG variables pointing into it, so
 * that the per-user path file and default data root land there and not in the real home. Tests of
 * the tool usually write the path file first, then run the tool from an otherwise empty working
 * directory and judge its exit code and output. The last tests cover the tool's help output and
 * its removal of leftover build folders.
 */
#include "admin/data_root_setup.h"
#include "store/path_file.h"
#include "support/cli_run.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <utime.h>

// Where the program and the tool find their data root when the working
// directory holds no path file, and what they say when it names nothing.
class TestDataRootLookup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void userFolders();
    void pathFileFound_data();
    void pathFileFound();
    void writtenPathFileIsRead();
    void unencodablePathKeepsTheOldFile();
    void problemNamesFileAndFolder();
    void folderState_data();
    void folderState();
    void toolUsesTheUserPathFile();
    void toolStopsOnAMissingDataRoot();
    void manualAndCompletionHoldEveryCommand();
    void staleBuildFoldersAreRemoved();

private:
    // Made anew by init() and dropped by cleanup(), so no test sees files of another; paths taken
    // from it are valid only within one test.
    std::unique_ptr<TempRoot> m_home;
    // The values the two XDG variables had before the test, kept for cleanup().
    QByteArray m_config;
    QByteArray m_data;
};

// Qt Test calls this before each test function and each data row. The old values must be read
// before the variables are overwritten, and m_home must exist before paths are built from it.
void TestDataRootLookup::init()
{
    m_config = qgetenv("XDG_CONFIG_HOME");
    m_data = qgetenv("XDG_DATA_HOME");
    m_home = std::make_unique<TempRoot>();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->file(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home->file(QStringLiteral("data"))));
}

// Runs after failed tests too, so a changed environment does not reach the next one. A variable
// that was not set comes back empty, which the XDG base directory rules treat the same as unset.
void TestDataRootLookup::cleanup()
{
    qputenv("XDG_CONFIG_HOME", m_config);
    qputenv("XDG_DATA_HOME", m_data);
    m_home.reset();
}

void TestDataRootLookup::userFolders()
{
    QCOMPARE(UserPathFileFolder(), m_home->file(QStringLiteral("config/ftconfig")));
    QCOMPARE(DefaultUserDataRoot(), m_home->file(QStringLiteral("data/ftconfig/dataroot")));
    // A relative folder in the variable does not count: the default below home does.
    qputenv("XDG_CONFIG_HOME", "relative/config");
    // homePath() is still the real home, because init() redirects only the two variables; here the
    // path is only compared. cleanup() undoes the relative value.
    QCOMPARE(UserPathFileFolder(), QDir::homePath() + QStringLiteral("/.config/ftconfig"));
}

void TestDataRootLookup::pathFileFound_data()
{
    QTest::addColumn<bool>("inWorkingDir");
    QTest::addColumn<bool>("inUserFolder");
    QTest::addColumn<QString>("expected"); // "work", "user" or ""
    QTest::newRow("neither") << false << false << QString();
    QTest::newRow("user only") << false << true << QStringLiteral("user");
    QTest::newRow("working directory only") << true << false << QStringLiteral("work");
    QTest::newRow("working directory wins") << true << true << QStringLiteral("work");
}

void TestDataRootLookup::pathFileFound()
{
    QFETCH(bool, inWorkingDir);
    QFETCH(bool, inUserFolder);
    QFETCH(QString, expected);
    // The folder is made in every row, so "neither" searches a working directory that exists but
    // has no path file in it.
    m_home->mkdir(QStringLiteral("work"));
    if (inWorkingDir)
        m_home->writeBytes(QStringLiteral("work/VARENO-Path.cfg"), "x\r\n/srv/a\r\n");
    if (inUserFolder)
        m_home->writeBytes(QStringLiteral("config/ftconfig/VARENO-Path.cfg"), "x\r\n/srv/b\r\n");
    const QString work = m_home->file(QStringLiteral("work"));
    // The result is the folder that holds the path file, not the file itself and not the data root
    // named in it; empty means that neither place has one.
    const QString found = FindPathFileFolder(work);
    if (expected.isEmpty())
        QVERIFY(found.isEmpty());
    else
        QCOMPARE(found, expected == QLatin1String("work") ? work : UserPathFileFolder());
}

void TestDataRootLookup::writtenPathFileIsRead()
{
    const QString root = m_home->file(QStringLiteral("data/ftconfig/dataroot"));
    // The folder is made, and a second write replaces the first.
    QVERIFY(WritePathFile(UserPathFileFolder(), QStringLiteral("/elsewhere")).ok);
    const WriteResult written = WritePathFile(UserPathFileFolder(), root);
    QVERIFY2(written.ok, qPrintable(written.error));
    const PathFileResult read = ReadPathFile(UserPathFileFolder());
    QVERIFY(read.ok);
    // The path comes back with a trailing backslash that was not passed in, so callers must not
    // expect the exact string they wrote.
    QCOMPARE(read.dataPath, root + QLatin1Char('\\'));
    // The last line must be closed with a Windows line end, which reading the path back would not
    // prove.
    QVERIFY(readFileBytes(m_home->file(QStringLiteral("config/ftconfig/VARENO-Path.cfg")))
                .endsWith("\r\n"));
}

void TestDataRootLookup::unencodablePathKeepsTheOldFile()
{
    QVERIFY(WritePathFile(UserPathFileFolder(), QStringLiteral("/srv/old")).ok);
    const QString file = m_home->file(QStringLiteral("config/ftconfig/VARENO-Path.cfg"));
    // The raw bytes are kept, not the parsed path, so that a file emptied or half rewritten by the
    // failing call is noticed as well.
    const QByteArray before = readFileBytes(file);
    // Windows-1252 has no Greek: the file could not name this folder.
    const WriteResult written = WritePathFile(UserPathFileFolder(), QStringLiteral("/srv/Ωmega"));
    QVERIFY(!written.ok);
    // The error has to show the character that cannot be stored, so the user can see what to
    // change in the folder name.
    QVERIFY2(written.error.contains(QStringLiteral("Ω")), qPrintable(written.error));
    QCOMPARE(readFileBytes(file), before);
}

void TestDataRootLookup::problemNamesFileAndFolder()
{
    m_home->writeBytes(QStringLiteral("missing/VARENO-Path.cfg"), "x\r\n/srv/not-there\r\n");
    const PathFileResult missing = ReadPathFile(m_home->file(QStringLiteral("missing")));
    // Reading succeeds although the folder does not exist: ok speaks only of the path file, and
    // DataRootProblem() is the separate check of the folder it names.
    QVERIFY(missing.ok);
    const QString problem = DataRootProblem(missing);
    QVERIFY2(problem.contains(missing.file), qPrintable(problem));
    QVERIFY2(problem.contains(QStringLiteral("/srv/not-there")), qPrintable(problem));

    m_home->mkdir(QStringLiteral("root"));
    m_home->writeBytes(QStringLiteral("good/VARENO-Path.cfg"),
                       "x\r\n" + QFile::encodeName(m_home->file(QStringLiteral("root"))) + "\r\n");
    // An empty string means that there is no problem; the second line of the path file names a
    // folder that exists.
    QCOMPARE(DataRootProblem(ReadPathFile(m_home->file(QStringLiteral("good")))), QString());

    // "-" names no data root: the working directory serves, nothing to report.
    m_home->writeBytes(QStringLiteral("none/VARENO-Path.cfg"), "x\r\n-\r\n");
    QCOMPARE(DataRootProblem(ReadPathFile(m_home->file(QStringLiteral("none")))), QString());
}

void TestDataRootLookup::folderState_data()
{
    QTest::addColumn<QString>("make");
    QTest::addColumn<int>("expected");
    QTest::newRow("missing") << QString() << int(DataRootSetup::FolderState::Missing);
    QTest::newRow("empty") << QStringLiteral("dir") << int(DataRootSetup::FolderState::Empty);
    QTest::newRow("data root") << QStringLiteral("root")
                               << int(DataRootSetup::FolderState::DataRoot);
    QTest::newRow("other files") << QStringLiteral("other")
                                 << int(DataRootSetup::FolderState::Other);
    // Directory listings in Qt leave out hidden entries unless asked for them, so a folder with
    // only a dot file could pass for empty.
    QTest::newRow("hidden file only")
        << QStringLiteral("hidden") << int(DataRootSetup::FolderState::Other);
    QTest::newRow("a file") << QStringLiteral("file") << int(DataRootSetup::FolderState::Other);
    // Exists-checks in Qt follow links, so a link to nowhere looks missing to them although its
    // name is taken; it must count as Other.
    QTest::newRow("dangling link")
        << QStringLiteral("link") << int(DataRootSetup::FolderState::Other);
}

void TestDataRootLookup::folderState()
{
    // For "missing" the string is empty and no branch below matches, so the target is never
    // created.
    QFETCH(QString, make);
    QFETCH(int, expected);
    const QString target = m_home->file(QStringLiteral("target"));
    if (make == QLatin1String("dir"))
        m_home->mkdir(QStringLiteral("target"));
    else if (make == QLatin1String("root"))
        m_home->mkdir(QStringLiteral("target/VQ_INIT"));
    else if (make == QLatin1String("other"))
        m_home->writeBytes(QStringLiteral("target/notes.txt"), "mine");
    else if (make == QLatin1String("hidden"))
        m_home->writeBytes(QStringLiteral("target/.keep"), "");
    else if (make == QLatin1String("file"))
        m_home->writeBytes(QStringLiteral("target"), "a file");
    else if (make == QLatin1String("link"))
        QVERIFY(QFile::link(m_home->file(QStringLiteral("nowhere")), target));
    QCOMPARE(int(DataRootSetup::folderState(target)), expected);
}

void TestDataRootLookup::toolUsesTheUserPathFile()
{
    const QString root = m_home->file(QStringLiteral("data/ftconfig/dataroot"));
    // Makes a real data root at the place the path file will name, so that the dump below can only
    // succeed by way of that file.
    const CliRun init = runCli({QStringLiteral("init-dataroot"), root});
    QCOMPARE(init.exitCode, 0);
    QVERIFY(WritePathFile(UserPathFileFolder(), root).ok);
    m_home->mkdir(QStringLiteral("work"));
    // No --data-root, no path file in the working directory: the user's one counts.
    const CliRun dump = runCli({QStringLiteral("dump"), QStringLiteral("folder-config")},
                               m_home->file(QStringLiteral("work")));
    QVERIFY2(dump.exitCode == 0, dump.err.constData());
    QCOMPARE(dump.json().value(QStringLiteral("complete")).toBool(), true);

    // --data-root still wins over the path file.
    const CliRun given =
        runCli({QStringLiteral("--data-root"), m_home->file(QStringLiteral("none")),
                QStringLiteral("dump"), QStringLiteral("folder-config")},
               m_home->file(QStringLiteral("work")));
    // The folder "none" was never created. Had the tool fallen back to the path file, the dump
    // would have succeeded as before; the failure and the name in the message show that the option
    // was used.
    QVERIFY(given.exitCode != 0);
    QVERIFY2(given.err.contains("none"), given.err.constData());
}

void TestDataRootLookup::toolStopsOnAMissingDataRoot()
{
    QVERIFY(WritePathFile(UserPathFileFolder(), m_home->file(QStringLiteral("gone"))).ok);
    m_home->mkdir(QStringLiteral("work"));
    const CliRun run = runCli({QStringLiteral("dump"), QStringLiteral("folder-config")},
                              m_home->file(QStringLiteral("work")));
    // The exact code is part of what is checked, and the message must name both the path file and
    // the missing folder, so the user knows which file to correct.
    QCOMPARE(run.exitCode, 2);
    const QString said = QString::fromUtf8(run.err);
    QVERIFY2(said.contains(UserPathFileFolder() + QStringLiteral("/VARENO-Path.cfg")),
             qPrintable(said));
    QVERIFY2(said.contains(m_home->file(QStringLiteral("gone"))), qPrintable(said));
    // init-dataroot needs no data root of its own: it makes one.
    QCOMPARE(runCli({QStringLiteral("init-dataroot"), m_home->file(QStringLiteral("gone"))},
                    m_home->file(QStringLiteral("work")))
                 .exitCode,
             0);
}

void TestDataRootLookup::manualAndCompletionHoldEveryCommand()
{
    const CliRun help = runCli({QStringLiteral("help")});
    const CliRun man = runCli({QStringLiteral("help"), QStringLiteral("--man")});
    const CliRun completion = runCli({QStringLiteral("help"), QStringLiteral("--bash-completion")});
    QCOMPARE(help.exitCode, 0);
    QCOMPARE(man.exitCode, 0);
    QCOMPARE(completion.exitCode, 0);
    // Manual pages escape hyphens with a backslash, so "\-\-man" has to become "--man" before
    // options can be searched for.
    const QString manText = QString::fromUtf8(man.out).remove(QStringLiteral("\\"));
    const QString bash = QString::fromUtf8(completion.out);
    // Every command line of the help, and every option it names, is in both.
    const QStringList lines = QString::fromUtf8(help.out).split(QLatin1Char('\n'));
    // Counts the lines that were really checked; see the test after the loop.
    int commands = 0;
    for (const QString &line : lines) {
        // A command line is indented by at least two but fewer than six spaces; deeper lines and
        // headings at the margin are passed over.
        if (!line.startsWith(QLatin1String("  ")) || line.startsWith(QLatin1String("      ")))
            continue;
        ++commands;
        const QStringList words = line.trimmed().split(QLatin1Char(' '));
        const QString first = words.first();
        QVERIFY2(manText.contains(first), qPrintable(first));
        QVERIFY2(bash.contains(first), qPrintable(first));
        for (const QString &word : words) {
            // Optional arguments stand in brackets in the help: "[--man]" is searched for as
            // "--man". Words that do not start with two hyphens after this are not options.
            const QString option = QString(word).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
            if (!option.startsWith(QLatin1String("--")))
                continue;
            QVERIFY2(manText.contains(option), qPrintable(line + QStringLiteral(": ") + option));
            QVERIFY2(bash.contains(option), qPrintable(line + QStringLiteral(": ") + option));
        }
    }
    // If the layout of the help changed, the loop might match no line and pass without checking
    // anything; this bound prevents that.
    QVERIFY(commands > 10);
    // The print keys and the folder numbers are offered after their options.
    QVERIFY(bash.contains(QStringLiteral("C200_FTConfig_CFG")));
    QVERIFY(bash.contains(QStringLiteral("'1 2 3 4 5 6 7 8 9 10 11'")));
    QVERIFY(bash.contains(QStringLiteral("'GER ENG'")));
    QVERIFY(bash.contains(QStringLiteral("'portrait landscape'")));

    // The completion is a script bash takes, and completes the second word.
    const QString script = m_home->file(QStringLiteral("completion.bash"));
    m_home->writeBytes(QStringLiteral("completion.bash"), completion.out);
    // Plays the part of the shell at the Tab key. COMP_CWORD counts from 0, so 2 points at "c",
    // the word being completed after "db"; COMP_POINT puts the cursor at the end of the line. The
    // completion function leaves its offers in COMPREPLY, which is printed with spaces between
    // them.
    const QString probe =
        QStringLiteral(
            "source /usr/share/bash-completion/bash_completion; source '%1'; "
            "COMP_WORDS=(ftconfig-cli db c); COMP_CWORD=2; COMP_LINE='ftconfig-cli db c'; "
            "COMP_POINT=${#COMP_LINE}; _ftconfig_cli; echo \"${COMPREPLY[*]}\"")
            .arg(script);
    // The skip comes only here, so the text checks above also run on machines without
    // bash-completion.
    if (!QFile::exists(QStringLiteral("/usr/share/bash-completion/bash_completion")))
        QSKIP("bash-completion is not installed");
    QProcess bashRun;
    bashRun.start(QStringLiteral("bash"), {QStringLiteral("-c"), probe});
    // False after 20 seconds or if bash cannot be started, so a script that hangs fails the test
    // and does not block it.
    QVERIFY(bashRun.waitForFinished(20000));
    const QString offered = QString::fromUtf8(bashRun.readAllStandardOutput()).trimmed();
    // The offers are split into words before the search, so that a longer word containing "copy"
    // does not count.
    QVERIFY2(offered.split(QLatin1Char(' ')).contains(QStringLiteral("copy")), qPrintable(offered));
    QVERIFY2(offered.split(QLatin1Char(' ')).contains(QStringLiteral("create")),
             qPrintable(offered));
}

// A run of init-dataroot that was stopped leaves the folder it built in;
// the next run removes such folders when they are ours and old, and nothing
// else.
void TestDataRootLookup::staleBuildFoldersAreRemoved()
{
    // Builds a folder as a stopped run might leave it, with a half-written file inside. A failed
    // check in here leaves only the lambda, though the test still counts as failed.
    const auto make = [this](const QString &name, bool old) {
        m_home->mkdir(name);
        m_home->writeBytes(name + QStringLiteral("/VQ_INIT/partial.cfg"), "half");
        if (old) {
            // Must come after the files are written, as creating entries in a folder renews its
            // modification time. Only the outer folder is set back; the VQ_INIT inside stays new,
            // so the age has to be taken from the outer one.
            const utimbuf longAgo{1000000000, 1000000000};
            QVERIFY(::utime(QFile::encodeName(m_home->file(name)).constData(), &longAgo) == 0);
        }
    };
    make(QStringLiteral("root.building-AbC123"), true);  // ours, stopped long ago
    make(QStringLiteral("root.building-yOung1"), false); // ours, perhaps still building
    make(QStringLiteral("root.building-toolong"), true); // not a name we give
    make(QStringLiteral("other.building-AbC123"), true); // beside another data root
    m_home->mkdir(QStringLiteral("elsewhere"));
    // The ending "Link01" has six characters like the names to be removed, whereas "toolong" has
    // seven. A link must be left alone, and so must the folder it points to.
    QVERIFY(QFile::link(m_home->file(QStringLiteral("elsewhere")),
                        m_home->file(QStringLiteral("root.building-Link01"))));

    const CliRun run =
        runCli({QStringLiteral("init-dataroot"), m_home->file(QStringLiteral("root"))});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    // The run succeeds and still reports the removed folder on its error output, so that nothing
    // disappears silently.
    QVERIFY2(run.err.contains("root.building-AbC123"), run.err.constData());
    QVERIFY(!QFileInfo::exists(m_home->file(QStringLiteral("root.building-AbC123"))));
    // QFileInfo::exists() follows links, so the entry for Link01 passes only while both the link
    // and its target remain.
    for (const QString &kept :
         {QStringLiteral("root.building-yOung1"), QStringLiteral("root.building-toolong"),
          QStringLiteral("other.building-AbC123"), QStringLiteral("root.building-Link01"),
          QStringLiteral("elsewhere")})
        QVERIFY2(QFileInfo::exists(m_home->file(kept)), qPrintable(kept));
    // Clearing up is only a side task: the same run must also have made the new data root.
    QVERIFY(QFileInfo(m_home->file(QStringLiteral("root/VQ_INIT"))).isDir());
}

// The tests use no windows, so the main without a GUI application serves. The generated file is
// included after it because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestDataRootLookup)
#include "tst_data_root_lookup.moc"
