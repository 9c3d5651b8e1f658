/*
 * Runs the command-line tool on temporary data roots and checks what dumping users, dumping access
 * codes and creating the account template print, return and leave on disk. The input is written
 * with the store's own functions, placed as raw bytes or made by the tool itself; then runCli
 * starts the tool and its standard output is parsed as JSON. Every test builds its own TempRoot,
 * so no test depends on the files of another. The store counts from 1 and the JSON arrays from 0,
 * which shifts the indexes between the two halves of a test.
 */
#include "store/access_codes.h"
#include "store/user_store.h"
#include "support/cli_run.h"
#include "support/scripted_message_port.h"
#include "support/temp_root.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// The root path has to stay at index 1, because failures() overwrites that element to point the
// tool at a missing folder. Further options can be appended to the returned list.
QStringList dump(const TempRoot &root, const QString &what)
{
    return {QStringLiteral("--data-root"), root.path(), QStringLiteral("dump"), what};
}

} // namespace

class TestCliDumpAccounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void users();
    void usersFromTemplateWritesNothing();
    void accessCodesMasked();
    void accessCodesShown();
    void initAccountTemplate();
    // QtTest calls this first and then runs failures() once per row, so the columns here and the
    // QFETCH lines there must agree in name and type.
    void failures_data();
    void failures();
};

void TestCliDumpAccounts::users()
{
    TempRoot root;
    root.mkdir(QStringLiteral("VQ_INIT"));
    UserStore store;
    store.UserCount = 2;
    // The umlaut shows that a letter outside ASCII survives both the store file and the UTF-8
    // JSON.
    store.accounts[1].UserName = QStringLiteral("M\u00FCller");
    store.accounts[2].UserName = QStringLiteral("Meier");
    // Account 2, folder 3 in the store is looked for below at accounts[1].FolderAccess[2].
    store.accounts[2].FolderAccess[3] = VariantItem::integer(2);
    store.BenutzerverwaltungAktiv = VariantItem::integer(1);
    store.SkontoOptionen[4] = 1;
    ScriptedMessagePort port;
    QVERIFY(WriteUserStore(store, root.dataPath(), port).ok);

    const CliRun run = runCli(dump(root, QStringLiteral("users")));
    QCOMPARE(run.exitCode, 0);
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(json.value(QStringLiteral("UserCount")).toInt(), 2);
    const QJsonArray accounts = json.value(QStringLiteral("accounts")).toArray();
    QCOMPARE(accounts.size(), 2);
    QCOMPARE(accounts.at(0).toObject().value(QStringLiteral("UserName")).toString(),
             QStringLiteral("M\u00FCller"));
    const QJsonArray access =
        accounts.at(1).toObject().value(QStringLiteral("FolderAccess")).toArray();
    // One level was set for this account, yet all ten positions come out, so the position alone
    // tells the folder. Unset levels print as null, which keeps them apart from a stored 0.
    QCOMPARE(access.size(), 10);
    QCOMPARE(access.at(2).toInt(), 2);
    QVERIFY(access.at(0).isNull()); // never set
    QCOMPARE(json.value(QStringLiteral("BenutzerverwaltungAktiv")).toInt(), 1);
    QCOMPARE(json.value(QStringLiteral("SkontoOptionen")).toArray().at(3).toInt(), 1);
    QCOMPARE(json.value(QStringLiteral("fromTemplate")).toBool(), false);
}

void TestCliDumpAccounts::usersFromTemplateWritesNothing()
{
    TempRoot root;
    QByteArray bytes;
    // The template is put together by hand: 1000 levels of 2 bytes, 300 texts of 4 bytes and a
    // tail of 4 + 2 + 4 + 2 = 12 bytes, 3212 bytes in all. The 1000 levels fit 100 accounts with
    // 10 folders each.
    for (int i = 0; i < 1000; ++i)
        bytes += QByteArray::fromHex("0000"); // levels never set
    for (int i = 0; i < 300; ++i)
        bytes += QByteArray::fromHex("08000000"); // empty texts
    bytes += QByteArray::fromHex("08000000"
                                 "0000"
                                 "00000000"
                                 "0000");
    root.writeBytes(QStringLiteral("VQ_INIT/vareno_00.cfg"), bytes);
    // The root holds vareno_00.cfg but no vareno_10.cfg, so the dump has to fall back to the
    // template.
    const CliRun run = runCli(dump(root, QStringLiteral("users")));
    QCOMPARE(run.exitCode, 0);
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    // The texts in the template are all empty, so the count of 100 does not depend on accounts
    // having a name.
    QCOMPARE(json.value(QStringLiteral("UserCount")).toInt(), 100);
    QCOMPARE(json.value(QStringLiteral("fromTemplate")).toBool(), true);
    // Falling back to the template must not create the user file as a side effect.
    QVERIFY(!QFile::exists(root.file(QStringLiteral("VQ_INIT/vareno_10.cfg"))));
}

void TestCliDumpAccounts::accessCodesMasked()
{
    TempRoot root;
    root.mkdir(QStringLiteral("VQ_INIT"));
    AccessCodeList list;
    // Entry 70 is printed twice, as ConfigurationPassword and at index 69 of the list, so masking
    // has to cover both places.
    list.entries[70] = QStringLiteral("abcd1234");
    list.entries[50] = QStringLiteral("servicex");
    list.entries[1] = QStringLiteral("17qzkvx");
    ScriptedMessagePort port;
    QVERIFY(WriteAccessCodes(list, root.dataPath(), port).ok);

    const CliRun run = runCli(dump(root, QStringLiteral("access-codes")));
    QCOMPARE(run.exitCode, 0);
    // Searching the raw output finds a code under any key, not just under the two parsed below.
    QVERIFY(!run.out.contains("abcd1234"));
    QVERIFY(!run.out.contains("servicex"));
    QVERIFY(!run.out.contains("17qzkvx"));
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(json.value(QStringLiteral("ConfigurationPassword")).toString(),
             QStringLiteral("********"));
    const QJsonArray entries = json.value(QStringLiteral("AccessCodeList")).toArray();
    QCOMPARE(entries.size(), 100);
    // The code behind this mask has seven characters and the mask has eight, so the output does
    // not give the length away.
    QCOMPARE(entries.at(0).toString(), QStringLiteral("********"));
    QCOMPARE(entries.at(1).toString(), QString()); // an empty code shows as empty
}

void TestCliDumpAccounts::accessCodesShown()
{
    TempRoot root;
    root.mkdir(QStringLiteral("VQ_INIT"));
    AccessCodeList list;
    list.entries[70] = QStringLiteral("abcd1234");
    ScriptedMessagePort port;
    WriteAccessCodes(list, root.dataPath(), port);
    // Without the extra option the same command masks the codes, as accessCodesMasked() shows.
    const CliRun run =
        runCli(dump(root, QStringLiteral("access-codes")) << QStringLiteral("--show-secrets"));
    QCOMPARE(run.exitCode, 0);
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(json.value(QStringLiteral("ConfigurationPassword")).toString(),
             QStringLiteral("abcd1234"));
    QCOMPARE(json.value(QStringLiteral("AccessCodeList")).toArray().at(69).toString(),
             QStringLiteral("abcd1234"));
}

void TestCliDumpAccounts::initAccountTemplate()
{
    TempRoot root;
    QStringList init{QStringLiteral("--data-root"), root.path(), QStringLiteral("init"),
                     QStringLiteral("account-template")};
    const CliRun first = runCli(init);
    QCOMPARE(first.exitCode, 0);
    // Kept so that the file can be compared byte for byte after the second run.
    const QByteArray written = root.readBytes(QStringLiteral("VQ_INIT/vareno_00.cfg"));
    QVERIFY(!written.isEmpty());

    // No user file exists in this root, so the dump reads the template that was just written.
    const CliRun dumped = runCli(dump(root, QStringLiteral("users")));
    QCOMPARE(dumped.exitCode, 0);
    const QJsonObject json = QJsonDocument::fromJson(dumped.out).object();
    QCOMPARE(json.value(QStringLiteral("accounts"))
                 .toArray()
                 .at(0)
                 .toObject()
                 .value(QStringLiteral("UserName"))
                 .toString(),
             QStringLiteral("admin"));

    const CliRun second = runCli(init); // never replaces a template
    QVERIFY(second.exitCode != 0);
    QCOMPARE(second.err.count('\n'), 1);
    QCOMPARE(root.readBytes(QStringLiteral("VQ_INIT/vareno_00.cfg")), written);
}

void TestCliDumpAccounts::failures_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("file"); // placed below the root, "" for none
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("missingRoot");
    QTest::newRow("users: data root missing") << "users"
                                              << "" << QByteArray() << true;
    QTest::newRow("codes: data root missing") << "access-codes"
                                              << "" << QByteArray() << true;
    QTest::newRow("users: no files") << "users"
                                     << "" << QByteArray() << false;
    QTest::newRow("codes: no file") << "access-codes"
                                    << "" << QByteArray() << false;
    // From here on the file exists but cannot be read as a store, which must end in an error and
    // not in an empty list.
    QTest::newRow("users: truncated")
        << "users"
        << "VQ_INIT/vareno_10.cfg" << QByteArray::fromHex("080001") << false;
    QTest::newRow("users: garbage")
        << "users"
        << "VQ_INIT/vareno_10.cfg" << QByteArray("garbage garbage garbage") << false;
    QTest::newRow("codes: garbage")
        << "access-codes"
        << "VQ_INIT/vareno_01.cfg" << QByteArray("garbage garbage garbage") << false;
}

void TestCliDumpAccounts::failures()
{
    QFETCH(QString, what);
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(bool, missingRoot);
    TempRoot root;
    // The folder is made for all rows, so the rows without a file fail on the missing file and not
    // on a missing VQ_INIT.
    root.mkdir(QStringLiteral("VQ_INIT"));
    if (!file.isEmpty())
        root.writeBytes(file, content);
    QStringList args = dump(root, what);
    if (missingRoot)
        args[1] = root.path() + QStringLiteral("/nowhere");
    const CliRun run = runCli(args);
    QVERIFY(run.exitCode != 0);
    QVERIFY(run.out.isEmpty());
    // One line break means one line of message, also for damaged input.
    QCOMPARE(run.err.count('\n'), 1);
    // A failed read must leave the damaged file as it was.
    if (!file.isEmpty())
        QCOMPARE(root.readBytes(file), content);
    // The tool must not create a data root that does not exist.
    QVERIFY(!QFile::exists(root.path() + QStringLiteral("/nowhere")));
}

// Supplies a main function with a QCoreApplication, so the test needs no display. The moc file is
// included below because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCliDumpAccounts)
#include "tst_cli_dump_accounts.moc"
