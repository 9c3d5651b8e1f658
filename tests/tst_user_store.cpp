/*
 * Checks the binary file of user accounts and the template it is first created from. Expected
 * bytes are built by hand from small item helpers, so the format is pinned independently of the
 * writer, while other tests write a sample store and read it back. Reads often go into a store
 * prefilled with marker values, which shows exactly which fields a damaged or short file still
 * reached. The account file starts with a count that determines its layout; the template has no
 * count and holds 100 accounts. Arrays are used from index 1, with slot 0 as a filler.
 */
#include "store/binary_item_writer.h"
#include "store/cp1252_codec.h"
#include "store/scramble_text.h"
#include "store/user_store.h"
#include "support/scripted_message_port.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTest>

#include <unistd.h>

namespace {

// Both names are relative to the temporary root. A read tries the account file first and turns to
// the template when that file is missing.
const QString AccountFile = QStringLiteral("VQ_INIT/vareno_10.cfg");
const QString TemplateFile = QStringLiteral("VQ_INIT/vareno_00.cfg");

QByteArray hex(const char *h)
{
    return QByteArray::fromHex(h);
}

// A stored text item: type 8, length, the scrambled text.
QByteArray textItem(const QString &plain, int from, int to)
{
    // The text is scrambled before it is encoded, so the length below counts the bytes that are
    // really stored.
    const QByteArray text = Cp1252::encode(ScrambleText(plain, from, to));
    QByteArray item = hex("0800");
    // The length takes two bytes, low byte first. "Bob" gives 08 00 03 00 and then three scrambled
    // bytes, seven in all.
    item += char(text.size() & 0xff);
    item += char(text.size() >> 8);
    return item + text;
}
// User count, account texts and user names are scrambled with the arguments 0 and 1, the
// installation text with 2 and 3. The two pairs accept different characters, as
// textOutsideItsAlphabetLosesCharacters shows.
QByteArray accountText(const QString &plain)
{
    return textItem(plain, 0, 1);
}
QByteArray codeText(const QString &plain)
{
    return textItem(plain, 2, 3);
}

// A template written item by item the way the calculation program's setup
// ships it: 100 accounts, no count, no SkontoOptionen.
QByteArray templateBytes()
{
    // All access levels come before the first text: 100 accounts with 10 folders each, account by
    // account.
    BinaryItemWriter w;
    for (int i = 1; i <= 100; ++i)
        for (int k = 1; k <= 10; ++k)
            w.writeVariant(i == 100 ? VariantItem::empty()
                                    : VariantItem::integer(qint16((i + k) % 4)));
    QByteArray bytes = w.bytes();
    // The three texts of one account stand together, so the order is text 1, text 2 and name for
    // account 1, then the same for account 2.
    for (int i = 1; i <= 100; ++i) {
        bytes += accountText(QStringLiteral("T1-") + QString::number(i));
        bytes += accountText(QStringLiteral("T2 ") + QString::number(i));
        bytes += accountText(QStringLiteral("user") + QString::number(i));
    }
    bytes += codeText(QStringLiteral("Muster & S\u00F6hne"));
    bytes += hex("0000");     // reserved
    // Two bare 16-bit numbers without a type in front, unlike the item on the next line, where 02
    // 00 is the type and 01 00 the value.
    bytes += hex("01000000"); // AccountOption 1, 0
    bytes += hex("02000100"); // BenutzerverwaltungAktiv 1
    return bytes;
}

// Builds a store whose values depend on the account and folder number, so a shifted read shows up.
// The count must not exceed the number of account slots.
UserStore sampleStore(int count)
{
    UserStore store;
    store.UserCount = qint16(count);
    for (int i = 1; i <= count; ++i) {
        UserAccount &a = store.accounts[std::size_t(i)];
        a.AccountText1 = QStringLiteral("Abteilung ") + QString::number(i);
        a.AccountText2 = QStringLiteral("K\u00FCrzel-") + QString::number(i);
        a.UserName = QStringLiteral("M\u00FCller ") + QString::number(i);
        // Gives levels from 0 to 3 in a pattern: account 3, folder 3 has 9 % 4 = 1.
        for (int k = 1; k <= 10; ++k)
            a.FolderAccess[std::size_t(k)] = VariantItem::integer(qint16((i * k) % 4));
    }
    store.InstallationText = QStringLiteral("\u00D6lwerke (Nord), Halle 2");
    // The leading 0 fills the unused slot; the options themselves are 1 and 0.
    store.AccountOption = {0, 1, 0};
    store.BenutzerverwaltungAktiv = VariantItem::integer(1);
    store.SkontoOptionen = {0, 1, 0, 1, 1, 0};
    return store;
}

// A store whose every value differs from what the tests write.
UserStore sentinelStore()
{
    // A field that still holds its marker after a read was not reached. The markers 7 and 9 are
    // also values the sample stores do not use for the same fields.
    UserStore store;
    store.UserCount = 7;
    for (int i = 1; i <= UserStore::MaxAccounts; ++i) {
        store.accounts[std::size_t(i)].UserName = QStringLiteral("sentinel");
        store.accounts[std::size_t(i)].FolderAccess.fill(VariantItem::integer(9));
    }
    store.InstallationText = QStringLiteral("sentinel");
    store.AccountOption = {9, 9, 9};
    store.BenutzerverwaltungAktiv = VariantItem::integer(9);
    store.SkontoOptionen.fill(9);
    return store;
}

QByteArray json(const UserStore &store)
{
    // Comparing two stores as JSON text covers their dumped fields in one check, and a failure
    // shows the contents.
    return QJsonDocument(userStoreToJson(store)).toJson(QJsonDocument::Compact);
}

} // namespace

// The slots run in the order of declaration, each with its own temporary root and message port.
// The number of entries in the port's log is part of many checks, as some faults must be reported
// once and others not at all.
class TestUserStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void byteLayoutAtFixedOffsets();
    void writeReadRoundTrip();
    void userCountZeroIsWrittenAsOne();
    void levelNeverSetStaysEmpty();
    void textOutsideItsAlphabetLosesCharacters();
    void fewerAccountsOverLongerFileKeepTrailingBytes();
    void truncatedFile_data();
    void truncatedFile();
    void unknownItemTypeIsReportedOnce();
    void badUserCount_data();
    void badUserCount();
    void missingAccountFileIsCreatedFromTemplate();
    void readTemplateOnlyWritesNothing();
    void missingTemplateEndsProgram();
    void dataRootThatDoesNotExist();
    void unreadableAccountFileEndsProgram();
    void failedWriteIsReportedAndKeepsOldFile();
    void filesAreFoundInAnyLetterCase();
    void accountTemplateForANewDataRoot();
};

// Writes one account with short texts and compares the file piece by piece, so a change of the
// format shows at its exact offset. The pieces add up to 88 bytes, which leaves no room for
// anything unexpected.
void TestUserStore::byteLayoutAtFixedOffsets()
{
    TempRoot root;
    root.mkdir(QStringLiteral("VQ_INIT"));
    UserStore store;
    store.UserCount = 1;
    UserAccount &a = store.accounts[1];
    a.AccountText1 = QStringLiteral("A");
    a.UserName = QStringLiteral("Bob");
    a.FolderAccess[1] = VariantItem::integer(3);
    // Folder 2 is skipped on purpose and stays empty, to be compared with the level 0 of folder 3.
    for (int k = 3; k <= 10; ++k)
        a.FolderAccess[std::size_t(k)] = VariantItem::integer(0);
    store.InstallationText = QStringLiteral("Firma");
    store.AccountOption = {0, 1, 0};
    store.BenutzerverwaltungAktiv = VariantItem::integer(1);
    store.SkontoOptionen = {0, 1, 0, 1, 0, 1};
    ScriptedMessagePort port;
    QVERIFY(WriteUserStore(store, root.dataPath(), port).ok);
    QCOMPARE(port.log.size(), 0);

    const QByteArray file = root.readBytes(AccountFile);
    QCOMPARE(file.size(), 88);
    QCOMPARE(file.mid(0, 5), accountText(QStringLiteral("1")));    // 1 UserCount
    // A level takes four bytes, type 2 and the value, but an empty one takes two. The ten levels
    // therefore need 4 + 2 + 8 * 4 = 38 bytes, and the texts start at 5 + 38 = 43.
    QCOMPARE(file.mid(5, 4), hex("02000300"));                     // 2 level 3
    QCOMPARE(file.mid(9, 2), hex("0000"));                         //   never set
    QCOMPARE(file.mid(11, 4), hex("02000000"));                    //   level 0
    QCOMPARE(file.mid(43, 5), accountText(QStringLiteral("A")));   // 3 AccountText1
    // An empty text is still stored as an item, with length 0.
    QCOMPARE(file.mid(48, 4), hex("08000000"));                    //   AccountText2 ""
    QCOMPARE(file.mid(52, 7), accountText(QStringLiteral("Bob"))); //   UserName
    QCOMPARE(file.mid(59, 9), codeText(QStringLiteral("Firma")));  // 4 InstallationText
    QCOMPARE(file.mid(68, 2), hex("0000"));                        // 5 reserved
    QCOMPARE(file.mid(70, 4), hex("01000000"));                    // 6 AccountOption
    QCOMPARE(file.mid(74, 4), hex("02000100"));                    // 7 Benutzerverwaltung
    // Five 16-bit numbers without a type; slot 0 of the array is not written.
    QCOMPARE(file.mid(78, 10), hex("01000000010000000100"));       // 8 SkontoOptionen
    QVERIFY(!file.contains("Bob"));                                // not in the clear
}

// Writes three accounts and reads them into a new store. Umlauts, blanks and punctuation are
// included because the texts pass through both the scrambling and the code page.
void TestUserStore::writeReadRoundTrip()
{
    TempRoot root;
    root.mkdir(QStringLiteral("VQ_INIT"));
    UserStore written = sampleStore(3);
    ScriptedMessagePort port;
    QVERIFY(WriteUserStore(written, root.dataPath(), port).ok);

    UserStore read;
    const UserStoreReadResult result = ReadUserStore(read, root.dataPath(), port);
    QCOMPARE(result.outcome, UserStoreReadResult::Outcome::ReadAccountFile);
    QVERIFY(result.complete);
    QVERIFY(!result.damaged);
    QCOMPARE(port.log.size(), 0);
    // The few checks below repeat single values so that an error shared by both dumps would still
    // be noticed.
    QCOMPARE(json(read), json(written));
    QCOMPARE(read.accounts[2].UserName, QStringLiteral("M\u00FCller 2"));
    QCOMPARE(read.accounts[3].folderAccessLevel(3), qint16(1));
    QVERIFY(read.userAdministrationActive());
}

// A store without accounts cannot be saved as such: the writer raises the count to 1.
void TestUserStore::userCountZeroIsWrittenAsOne()
{
    TempRoot root;
    root.mkdir(QStringLiteral("VQ_INIT"));
    UserStore store;
    ScriptedMessagePort port;
    QVERIFY(WriteUserStore(store, root.dataPath(), port).ok);
    // The correction is made in the caller's store, not just in the file, so memory and file agree
    // afterwards.
    QCOMPARE(store.UserCount, qint16(1));
    QCOMPARE(root.readBytes(AccountFile).left(5), accountText(QStringLiteral("1")));
    UserStore read;
    ReadUserStore(read, root.dataPath(), port);
    QCOMPARE(read.UserCount, qint16(1));
}

// An empty level has to come back as empty although folderAccessLevel answers 0 for it, the same
// as for a real 0.
void TestUserStore::levelNeverSetStaysEmpty()
{
    TempRoot root;
    root.mkdir(QStringLiteral("VQ_INIT"));
    UserStore store = sampleStore(1);
    store.accounts[1].FolderAccess[4] = VariantItem::empty();
    ScriptedMessagePort port;
    WriteUserStore(store, root.dataPath(), port);
    // The markers make sure the emptiness was read from the file: before the read, folder 4 holds
    // 9.
    UserStore read = sentinelStore();
    ReadUserStore(read, root.dataPath(), port);
    QVERIFY(read.accounts[1].FolderAccess[4].isEmpty());
    QCOMPARE(read.accounts[1].folderAccessLevel(4), qint16(0));
    QCOMPARE(read.accounts[1].folderAccessLevel(3), qint16(3));
}

// Characters the scrambling does not know are dropped, not replaced, so the text becomes shorter.
// Which ones are lost depends on the kind of text.
void TestUserStore::textOutsideItsAlphabetLosesCharacters()
{
    TempRoot root;
    root.mkdir(QStringLiteral("VQ_INIT"));
    UserStore store = sampleStore(1);
    store.accounts[1].UserName = QStringLiteral("\u00C4nne!"); // capital umlaut: code alphabet only
    store.InstallationText = QStringLiteral("\u00C4nne! \u20AC"); // euro sign: in neither
    ScriptedMessagePort port;
    WriteUserStore(store, root.dataPath(), port);
    UserStore read;
    ReadUserStore(read, root.dataPath(), port);
    // From "Änne!" the name loses the capital umlaut and the exclamation mark. The installation
    // text keeps its umlaut and the blank and loses "!" and the euro sign.
    QCOMPARE(read.accounts[1].UserName, QStringLiteral("nne"));
    QCOMPARE(read.InstallationText, QStringLiteral("\u00C4nne "));
}

// The writer overlays the start of an existing file and does not shorten it. A read must therefore
// stop after the items that belong to the count and ignore the remains of the longer file.
void TestUserStore::fewerAccountsOverLongerFileKeepTrailingBytes()
{
    TempRoot root;
    root.mkdir(QStringLiteral("VQ_INIT"));
    ScriptedMessagePort port;
    UserStore five = sampleStore(5);
    WriteUserStore(five, root.dataPath(), port);
    const QByteArray longFile = root.readBytes(AccountFile);

    UserStore three = sampleStore(3);
    // Options that differ from those of the five-account store, so values picked up from the old
    // tail would be noticed.
    three.SkontoOptionen = {0, 0, 1, 1, 0, 0};
    three.AccountOption = {0, 0, 0};
    WriteUserStore(three, root.dataPath(), port);
    const QByteArray overlaid = root.readBytes(AccountFile);
    QCOMPARE(overlaid.size(), longFile.size());

    TempRoot fresh; // the same three accounts written to a new file

    fresh.mkdir(QStringLiteral("VQ_INIT"));
    WriteUserStore(three, fresh.dataPath(), port);
    const QByteArray threeOnly = fresh.readBytes(AccountFile);
    // The file is compared in two halves: the front equals a new file with three accounts, the
    // rest equals the old file from that offset on.
    QCOMPARE(overlaid.left(threeOnly.size()), threeOnly);
    QCOMPARE(overlaid.mid(threeOnly.size()), longFile.mid(threeOnly.size()));

    UserStore read = sentinelStore();
    ReadUserStore(read, root.dataPath(), port);
    QCOMPARE(port.log.size(), 0);
    QCOMPARE(read.UserCount, qint16(3));
    QCOMPARE(read.accounts[3].UserName, QStringLiteral("M\u00FCller 3"));
    // Account 4 was in the longer file, yet it is not read, because the count at the start now
    // says 3.
    QCOMPARE(read.accounts[4].UserName, QStringLiteral("sentinel"));
    for (int j = 1; j <= 5; ++j)
        QCOMPARE(read.SkontoOptionen[std::size_t(j)], three.SkontoOptionen[std::size_t(j)]);
    QCOMPARE(read.AccountOption[1], qint16(0));
}

// Rows are ordered by how much is missing. The file ends with ten bytes of SkontoOptionen, four of
// BenutzerverwaltungAktiv, four of AccountOption and two reserved ones, so the cuts can be counted
// from the end.
void TestUserStore::truncatedFile_data()
{
    QTest::addColumn<int>("cutFromEnd"); // bytes removed from the end; -1: file emptied
    QTest::addColumn<int>("userCount");
    QTest::addColumn<QString>("userName2");
    QTest::addColumn<QString>("installationText");
    QTest::addColumn<int>("benutzerverwaltung");
    QTest::addColumn<int>("skonto5");
    const QString name = QStringLiteral("M\u00FCller 2");
    const QString text = QStringLiteral("\u00D6lwerke (Nord), Halle 2");
    const QString sentinel = QStringLiteral("sentinel");
    QTest::newRow("empty file") << -1 << 7 << sentinel << sentinel << 9 << 9;
    // Half of the fifth option is left, which is not enough: the field keeps its marker 9.
    QTest::newRow("last byte") << 1 << 2 << name << text << 1 << 9;
    QTest::newRow("all SkontoOptionen") << 10 << 2 << name << text << 1 << 9;
    // 10 + 2 bytes: the type of the item is still there but its value is gone, so it is not taken
    // over.
    QTest::newRow("inside BenutzerverwaltungAktiv") << 12 << 2 << name << text << 9 << 9;
    // 10 + 4 + 4 + 2 = 20 bytes follow the text, so a cut of 21 removes its last character. An
    // incomplete text is discarded as a whole.
    QTest::newRow("inside InstallationText") << 21 << 2 << name << sentinel << 9 << 9;
}

// A short file is no error for the caller: the outcome is still ReadAccountFile, complete turns
// false, and fields beyond the end keep what they held before.
void TestUserStore::truncatedFile()
{
    QFETCH(int, cutFromEnd);
    QFETCH(int, userCount);
    QFETCH(QString, userName2);
    QFETCH(QString, installationText);
    QFETCH(int, benutzerverwaltung);
    QFETCH(int, skonto5);

    TempRoot root;
    root.mkdir(QStringLiteral("VQ_INIT"));
    ScriptedMessagePort port;
    UserStore written = sampleStore(2);
    WriteUserStore(written, root.dataPath(), port);
    QByteArray bytes = root.readBytes(AccountFile);
    // A row with -1 removes the whole content but leaves the file in place, so this is not the
    // missing-file case that leads to the template.
    bytes.chop(cutFromEnd < 0 ? bytes.size() : cutFromEnd);
    root.writeBytes(AccountFile, bytes);

    UserStore read = sentinelStore();
    const UserStoreReadResult result = ReadUserStore(read, root.dataPath(), port);
    QCOMPARE(result.outcome, UserStoreReadResult::Outcome::ReadAccountFile);
    QVERIFY(!result.complete);
    QCOMPARE(port.log.size(), 0); // steps past the end are skipped without a message
    QCOMPARE(int(read.UserCount), userCount);
    QCOMPARE(read.accounts[2].UserName, userName2);
    QCOMPARE(read.InstallationText, installationText);
    // Here too 9 means the item was not reached, while the written value is 1.
    QCOMPARE(int(read.BenutzerverwaltungAktiv.toSmallInt()), benutzerverwaltung);
    QCOMPARE(int(read.SkontoOptionen[5]), skonto5);
    QCOMPARE(root.readBytes(AccountFile), bytes); // nothing rewritten
}

// An item whose type is unknown has no known length, so nothing behind it can be located. The read
// gives up there with one message and keeps what it has read so far.
void TestUserStore::unknownItemTypeIsReportedOnce()
{
    TempRoot root;
    // A valid count and one valid level come first, then 200 equal bytes that do not form a known
    // type.
    QByteArray bytes = accountText(QStringLiteral("2")) + hex("02000100") + QByteArray(200, 'Z');
    root.writeBytes(AccountFile, bytes);
    UserStore read = sentinelStore();
    ScriptedMessagePort port;
    const UserStoreReadResult result = ReadUserStore(read, root.dataPath(), port);
    QCOMPARE(result.outcome, UserStoreReadResult::Outcome::ReadAccountFile);
    QVERIFY(result.damaged);
    // Many more items would have been due, so a single entry shows that the read does not go on
    // and report again.
    QCOMPARE(port.log.size(), 1);
    QCOMPARE(port.log.at(0).text, QStringLiteral(" 458 : VARENO-Error unknown"));
    QCOMPARE(port.log.at(0).title, QStringLiteral("VARENO-Error"));
    QCOMPARE(read.UserCount, qint16(2));
    QCOMPARE(read.accounts[1].folderAccessLevel(1), qint16(1));
    QCOMPARE(read.accounts[1].folderAccessLevel(2), qint16(9)); // not read
    QCOMPARE(read.accounts[1].UserName, QStringLiteral("sentinel"));
    QCOMPARE(root.readBytes(AccountFile), bytes);
}

// Two kinds of bad count with different messages: text that is not a number, and a number outside
// the 100 account slots.
void TestUserStore::badUserCount_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("letters") << accountText(QStringLiteral("abc"))
                             << QStringLiteral(" 13 : VARENO-Error unknown");
    QTest::newRow("empty text") << accountText(QString())
                                << QStringLiteral(" 13 : VARENO-Error unknown");
    QTest::newRow("above 100") << accountText(QStringLiteral("150"))
                               << QStringLiteral(" 9 : VARENO-Error unknown");
    // The minus sign survives the scrambling; if it were dropped, this row would be read as a
    // valid count of 1.
    QTest::newRow("negative") << accountText(QStringLiteral("-1"))
                              << QStringLiteral(" 9 : VARENO-Error unknown");
    // A correct text header with length 4, followed by bytes that were not produced by the
    // scrambling. The total length is given because the header contains zero bytes.
    QTest::newRow("garbage") << QByteArray("\x08\x00\x04\x00\xff\xfe\xfd\xfc garbage", 16)
                             << QStringLiteral(" 13 : VARENO-Error unknown");
}

void TestUserStore::badUserCount()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    TempRoot root;
    // Three well-formed levels follow the count. If the read went on in spite of the bad count,
    // the first would replace the marker 9 of account 1 with 1.
    root.writeBytes(AccountFile, bytes + hex("020001000200020002000200"));
    UserStore read = sentinelStore();
    ScriptedMessagePort port;
    const UserStoreReadResult result = ReadUserStore(read, root.dataPath(), port);
    QVERIFY(result.damaged);
    QCOMPARE(port.log.size(), 1);
    QCOMPARE(port.log.at(0).text, message);
    // The layout depends on the count: nothing after it is read.
    QCOMPARE(read.UserCount, qint16(7));
    QCOMPARE(read.accounts[1].folderAccessLevel(1), qint16(9));
}

// First start with a new data root: the read falls back on the template, takes its accounts into
// the store and writes them out as the account file.
void TestUserStore::missingAccountFileIsCreatedFromTemplate()
{
    TempRoot root;
    root.writeBytes(TemplateFile, templateBytes());
    UserStore store;
    store.SkontoOptionen[1] = 1; // kept: the template has none
    ScriptedMessagePort port;
    const UserStoreReadResult result = ReadUserStore(store, root.dataPath(), port);
    QCOMPARE(result.outcome, UserStoreReadResult::Outcome::ReadTemplate);
    QVERIFY(result.complete);
    QVERIFY(result.created.ok);
    QCOMPARE(port.log.size(), 0);
    // The template stores no count, so this number comes from its fixed size of 100 accounts.
    QCOMPARE(store.UserCount, qint16(100));
    QCOMPARE(store.accounts[42].UserName, QStringLiteral("user42"));
    QCOMPARE(store.accounts[42].AccountText2, QStringLiteral("T2 42"));
    QCOMPARE(store.accounts[42].folderAccessLevel(3), qint16((42 + 3) % 4));
    QVERIFY(store.accounts[100].FolderAccess[10].isEmpty());
    QCOMPARE(store.InstallationText, QStringLiteral("Muster & S\u00F6hne"));
    QCOMPARE(store.AccountOption[1], qint16(1));
    QVERIFY(store.userAdministrationActive());
    // The template ends before these options, so the value set in memory beforehand stays and is
    // written to the new account file.
    QCOMPARE(store.SkontoOptionen[1], qint16(1));
    QVERIFY(QFile::exists(root.file(AccountFile)));

    // The next start reads the account file back with the same accounts.
    UserStore next;
    const UserStoreReadResult again = ReadUserStore(next, root.dataPath(), port);
    QCOMPARE(again.outcome, UserStoreReadResult::Outcome::ReadAccountFile);
    // The second store began without the option set above, so equal dumps prove that it reached
    // the file.
    QCOMPARE(json(next), json(store));
    QCOMPARE(root.readBytes(TemplateFile), templateBytes()); // the template is never written
}

// The caller can ask for the template's contents without creating anything. The accounts are in
// memory as usual, but the next read would find the account file still missing.
void TestUserStore::readTemplateOnlyWritesNothing()
{
    TempRoot root;
    root.writeBytes(TemplateFile, templateBytes());
    UserStore store;
    ScriptedMessagePort port;
    const UserStoreReadResult result =
        ReadUserStore(store, root.dataPath(), port, MissingAccountFile::ReadTemplateOnly);
    QCOMPARE(result.outcome, UserStoreReadResult::Outcome::ReadTemplate);
    QCOMPARE(store.UserCount, qint16(100));
    QVERIFY(!QFile::exists(root.file(AccountFile)));
}

// With neither file there is nothing to log in against, so the caller is told to end the program.
// The store keeps its values and the folder stays empty.
void TestUserStore::missingTemplateEndsProgram()
{
    TempRoot root;
    root.mkdir(QStringLiteral("VQ_INIT"));
    UserStore store = sentinelStore();
    ScriptedMessagePort port;
    const UserStoreReadResult result = ReadUserStore(store, root.dataPath(), port);
    QCOMPARE(result.outcome, UserStoreReadResult::Outcome::EndProgram);
    QCOMPARE(port.log.size(), 1);
    QCOMPARE(port.log.at(0).text, QStringLiteral("Benutzerverwaltung nicht korrekt!"));
    QCOMPARE(port.log.at(0).title, QStringLiteral("VARENO: Hinweis "));
    // The entry is a plain notice; the user is not asked anything.
    QVERIFY(!port.log.at(0).question);
    QVERIFY(QDir(root.file(QStringLiteral("VQ_INIT"))).isEmpty());
    QCOMPARE(store.UserCount, qint16(7));
}

// A wrong data path ends the same way as a missing template and must not bring the folder into
// being.
void TestUserStore::dataRootThatDoesNotExist()
{
    TempRoot root;
    // Ends in a backslash because the code under test appends its folder and file names directly
    // to the data path.
    const QString missingRoot = root.path() + QStringLiteral("/nowhere\\");
    UserStore store;
    ScriptedMessagePort port;
    const UserStoreReadResult result = ReadUserStore(store, missingRoot, port);
    QCOMPARE(result.outcome, UserStoreReadResult::Outcome::EndProgram);
    QCOMPARE(port.log.size(), 1);
    QVERIFY(!QFile::exists(root.file(QStringLiteral("nowhere"))));
}

// A file that exists but cannot be opened is not treated as missing: a fallback to the template
// would replace real accounts with default ones.
void TestUserStore::unreadableAccountFileEndsProgram()
{
    // File permissions do not stop the superuser, so the read would succeed and the test would
    // prove nothing.
    if (geteuid() == 0)
        QSKIP("the superuser reads every file");
    TempRoot root;
    root.writeBytes(AccountFile, accountText(QStringLiteral("1")));
    QFile::setPermissions(root.file(AccountFile), QFile::Permissions());
    UserStore store;
    ScriptedMessagePort port;
    const UserStoreReadResult result = ReadUserStore(store, root.dataPath(), port);
    // Restored before the comparisons, because a failed one leaves the function at once.
    QFile::setPermissions(root.file(AccountFile), QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(result.outcome, UserStoreReadResult::Outcome::EndProgram);
    QCOMPARE(port.log.size(), 1);
    QCOMPARE(
        port.log.at(0).text,
        QStringLiteral(" 75 : Program configuration was not successful - CFG-Files are missing"));
    QCOMPARE(port.log.at(0).title, QStringLiteral("VARENO-Error"));
}

// Goes through three obstacles in one root: a missing folder, a read-only file, and a folder in
// the file's place. In each case the write returns a failure and what stood there before remains.
void TestUserStore::failedWriteIsReportedAndKeepsOldFile()
{
    TempRoot root; // no VQ_INIT folder: the account file cannot be created
    UserStore store = sampleStore(2);
    ScriptedMessagePort port;
    const WriteResult result = WriteUserStore(store, root.dataPath(), port);
    QVERIFY(!result.ok);
    QCOMPARE(port.log.size(), 1);
    QCOMPARE(port.log.at(0).title, QStringLiteral("VARENO-Error"));
    QVERIFY2(
        port.log.at(0).text.startsWith(QStringLiteral(" 75 : CFG-File could not be written: ")),
        qPrintable(port.log.at(0).text));
    QVERIFY(!QFile::exists(root.file(AccountFile)));

    // A read-only account file stays as it was.
    root.writeBytes(AccountFile, QByteArray("old bytes"));
    QFile::setPermissions(root.file(AccountFile), QFile::ReadOwner);
    const WriteResult readOnly = WriteUserStore(store, root.dataPath(), port);
    QFile::setPermissions(root.file(AccountFile), QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(!readOnly.ok);
    // One more entry than before, so the second failure was reported once as well.
    QCOMPARE(port.log.size(), 2);
    QCOMPARE(root.readBytes(AccountFile), QByteArray("old bytes"));
    // The name has to be free before a folder can be created under it.
    QFile::remove(root.file(AccountFile));

    // An account file where a folder stands cannot be replaced either; the folder stays.
    root.mkdir(AccountFile);
    QVERIFY(!WriteUserStore(store, root.dataPath(), port).ok);
    QVERIFY(QFileInfo(root.file(AccountFile)).isDir());
}

// The data folder may have been copied from a system that ignores letter case. The lower-case
// folder has to be used for writing, and the file still has to be found after its name changes to
// capitals.
void TestUserStore::filesAreFoundInAnyLetterCase()
{
    TempRoot root;
    ScriptedMessagePort port;
    root.mkdir(QStringLiteral("vq_init"));
    UserStore written = sampleStore(2);
    QVERIFY(WriteUserStore(written, root.dataPath(), port).ok);
    // The file went into the existing folder instead of a second one spelled VQ_INIT.
    QVERIFY(QFile::exists(root.file(QStringLiteral("vq_init/vareno_10.cfg"))));
    QFile::rename(root.file(QStringLiteral("vq_init/vareno_10.cfg")),
                  root.file(QStringLiteral("vq_init/VARENO_10.CFG")));
    UserStore read;
    QCOMPARE(ReadUserStore(read, root.dataPath(), port).outcome,
             UserStoreReadResult::Outcome::ReadAccountFile);
    QCOMPARE(json(read), json(written));
}

// Covers three things in turn: the template writer produces the hand-built bytes, it refuses to
// overwrite, and the default template works with an ordinary read.
void TestUserStore::accountTemplateForANewDataRoot()
{
    TempRoot root;
    root.mkdir(QStringLiteral("VQ_INIT"));
    // The same accounts as the hand-made template give the same bytes.
    UserStore store;
    // UserCount is not set here, yet 100 accounts are expected in the file: the template writer
    // does not go by the count.
    for (int i = 1; i <= 100; ++i) {
        UserAccount &a = store.accounts[std::size_t(i)];
        for (int k = 1; k <= 10; ++k)
            a.FolderAccess[std::size_t(k)] =
                i == 100 ? VariantItem::empty() : VariantItem::integer(qint16((i + k) % 4));
        a.AccountText1 = QStringLiteral("T1-") + QString::number(i);
        a.AccountText2 = QStringLiteral("T2 ") + QString::number(i);
        a.UserName = QStringLiteral("user") + QString::number(i);
    }
    store.InstallationText = QStringLiteral("Muster & S\u00F6hne");
    store.AccountOption = {0, 1, 0};
    store.BenutzerverwaltungAktiv = VariantItem::integer(1);
    QVERIFY(WriteAccountTemplate(store, root.dataPath()).ok);
    QCOMPARE(root.readBytes(TemplateFile), templateBytes());

    // An existing template is never replaced.
    const WriteResult again = WriteAccountTemplate(defaultTemplateStore(), root.dataPath());
    QVERIFY(!again.ok);
    QCOMPARE(root.readBytes(TemplateFile), templateBytes());

    // The default template starts a new installation with one administrator.
    TempRoot fresh;
    fresh.mkdir(QStringLiteral("VQ_INIT"));
    QVERIFY(WriteAccountTemplate(defaultTemplateStore(), fresh.dataPath()).ok);
    UserStore read;
    ScriptedMessagePort port;
    // The fresh root has no account file, so the read must take the template that was just
    // written.
    QCOMPARE(ReadUserStore(read, fresh.dataPath(), port).outcome,
             UserStoreReadResult::Outcome::ReadTemplate);
    QCOMPARE(port.log.size(), 0);
    QCOMPARE(read.UserCount, qint16(100));
    QCOMPARE(read.accounts[1].UserName, QStringLiteral("admin"));
    // Level 3 is the highest the tests use. Checking folder 10 shows that the first account's
    // rights extend to the last folder.
    QCOMPARE(read.accounts[1].folderAccessLevel(10), qint16(3));
    // A new installation starts with user administration switched off, although an administrator
    // account is already there.
    QVERIFY(!read.userAdministrationActive());
}

// Runs without a graphical interface; messages go to the scripted port, so no dialog is opened.
// The moc include has to stay, because the test class is declared in this source file.
QTEST_GUILESS_MAIN(TestUserStore)
#include "tst_user_store.moc"
