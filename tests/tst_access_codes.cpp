/*
 * Tests how the access code list checks a typed password and how it is stored in its file. The
 * file tests build a list, write or damage the file below a fresh TempRoot, read it back with
 * ReadAccessCodes and compare entries, result flags and bytes. A ScriptedMessagePort collects the
 * messages, so a test can also require that none was shown.
 */
#include "store/access_codes.h"
#include "store/cp1252_codec.h"
#include "store/installation_settings.h"
#include "store/scramble_text.h"
#include "support/scripted_message_port.h"
#include "support/temp_root.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString CodeFile = QStringLiteral("VQ_INIT/vareno_01.cfg");

// Settings from which ReadAccessCodes fills a list when it has to create the file; the creation
// tests look for these values afterwards.
InstallationSettings installation()
{
    InstallationSettings s;
    s.ConfigurationPassword = QStringLiteral("abcd1234");
    s.ServiceCode = QStringLiteral("servicex");
    s.DecoySuffix = QStringLiteral("kqzvw");
    return s;
}

// A list in which the entries differ, so that a swapped or shifted entry shows up in a comparison.
// Entries count from 1: the loop fills "d1", "d2" and so on, then the two real codes replace the
// decoys in their slots. The sharp s in the password checks that a character outside ASCII
// survives the Windows-1252 file.
AccessCodeList sampleList()
{
    AccessCodeList list;
    for (int i = 1; i <= AccessCodeList::Size; ++i)
        list.entries[std::size_t(i)] = QStringLiteral("d") + QString::number(i);
    list.ConfigurationPassword() = QStringLiteral("Pa\u00DFwort");
    list.ServiceCode() = QStringLiteral("servicex");
    return list;
}

// Builds the bytes expected for one stored entry: the type bytes 08 00, a two-byte length with the
// low byte first, then the scrambled text. The high length byte is fixed at 0, so this works only
// for texts below 256 bytes. A one-character text gives 4 + 1 = 5 bytes.
QByteArray codeItem(const QString &plain)
{
    const QByteArray text = Cp1252::encode(ScrambleText(plain, 2, 3));
    QByteArray item = QByteArray::fromHex("0800");
    item += char(text.size());
    item += char(0);
    return item + text;
}

} // namespace

// Each file test makes its own TempRoot, list and port, so the tests do not depend on their order.
// Qt Test runs loginCheck once for each row that loginCheck_data adds.
class TestAccessCodes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loginCheck_data();
    void loginCheck();
    void missingFileIsCreated();
    void emptyFileIsCreatedAnew();
    void leaveMissingWritesNothing();
    void writeReadRoundTrip();
    void byteLayout();
    void shorterCodesOverLongerFileKeepTrailingBytes();
    void truncatedFile();
    void unknownItemType();
    void creationThatCannotBeWritten();
};

// The rows pin two rules: typed text must equal one of the two codes exactly, including case and
// length, and empty text is refused even where a stored code is empty too. An empty code does not
// disable the other one.
void TestAccessCodes::loginCheck_data()
{
    QTest::addColumn<QString>("password70");
    QTest::addColumn<QString>("code50");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    const QString pw = QStringLiteral("abcd1234");
    const QString sc = QStringLiteral("servicex");
    QTest::newRow("configuration password") << pw << sc << pw << true;
    QTest::newRow("service code") << pw << sc << sc << true;
    QTest::newRow("other letter case") << pw << sc << QStringLiteral("ABCD1234") << false;
    QTest::newRow("service code upper case") << pw << sc << QStringLiteral("SERVICEX") << false;
    QTest::newRow("prefix") << pw << sc << QStringLiteral("abcd") << false;
    QTest::newRow("trailing blank") << pw << sc << QStringLiteral("abcd1234 ") << false;
    QTest::newRow("wrong") << pw << sc << QStringLiteral("wrong") << false;
    QTest::newRow("empty typed") << pw << sc << QString() << false;
    QTest::newRow("empty password entry, empty typed") << QString() << sc << QString() << false;
    QTest::newRow("both entries empty, empty typed")
        << QString() << QString() << QString() << false;
    QTest::newRow("empty password entry, service code") << QString() << sc << sc << true;
    QTest::newRow("empty service code, password") << pw << QString() << pw << true;
}

void TestAccessCodes::loginCheck()
{
    QFETCH(QString, password70);
    QFETCH(QString, code50);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    AccessCodeList list;
    list.entries[70] = password70;
    list.entries[50] = code50;
    list.entries[1] = typed; // a decoy equal to the typed text opens nothing
    QCOMPARE(list.acceptsPassword(typed), accepted);
}

// With the folder present but no file, reading creates the file silently and fills the list from
// the settings. A second read must then find that file and leave it unchanged.
void TestAccessCodes::missingFileIsCreated()
{
    TempRoot root;
    root.mkdir(QStringLiteral("VQ_INIT"));
    AccessCodeList list;
    ScriptedMessagePort port;
    const AccessCodeReadResult result =
        ReadAccessCodes(list, root.dataPath(), installation(), port);
    QCOMPARE(result.outcome, AccessCodeReadResult::Outcome::Created);
    QVERIFY(result.created.ok);
    QVERIFY(result.complete);
    QCOMPARE(port.log.size(), 0);
    QCOMPARE(list.ConfigurationPassword(), QStringLiteral("abcd1234"));
    QCOMPARE(list.ServiceCode(), QStringLiteral("servicex"));
    // A decoy is a number of one to three digits without a leading zero, followed by the suffix
    // from installation().
    const QRegularExpression decoy(QStringLiteral("^([1-9][0-9]{0,2})kqzvw$"));
    for (int i = 1; i <= AccessCodeList::Size; ++i) {
        if (i == 50 || i == 70)
            continue;
        QVERIFY2(decoy.match(list.entries[std::size_t(i)]).hasMatch(),
                 qPrintable(list.entries[std::size_t(i)]));
    }
    QVERIFY(list.acceptsPassword(QStringLiteral("abcd1234")));
    QVERIFY(list.acceptsPassword(QStringLiteral("servicex")));

    const QByteArray file = root.readBytes(CodeFile);
    // The codes must not stand in the file as plain text.
    QVERIFY(!file.contains("abcd1234"));
    QVERIFY(!file.contains("servicex"));
    AccessCodeList next;
    // Outcome Read, not Created, shows that the entries of the new list come from the file.
    QCOMPARE(ReadAccessCodes(next, root.dataPath(), installation(), port).outcome,
             AccessCodeReadResult::Outcome::Read);
    QCOMPARE(next.entries, list.entries);
    QCOMPARE(root.readBytes(CodeFile), file);
}

// A file of zero length is handled like a missing one; writeBytes also makes the folder here.
void TestAccessCodes::emptyFileIsCreatedAnew()
{
    TempRoot root;
    root.writeBytes(CodeFile, QByteArray());
    AccessCodeList list;
    ScriptedMessagePort port;
    const AccessCodeReadResult result =
        ReadAccessCodes(list, root.dataPath(), installation(), port);
    QCOMPARE(result.outcome, AccessCodeReadResult::Outcome::Created);
    QVERIFY(list.acceptsPassword(QStringLiteral("abcd1234")));
    QVERIFY(!root.readBytes(CodeFile).isEmpty());
}

void TestAccessCodes::leaveMissingWritesNothing()
{
    TempRoot root;
    root.mkdir(QStringLiteral("VQ_INIT"));
    AccessCodeList list;
    ScriptedMessagePort port;
    const AccessCodeReadResult result = ReadAccessCodes(list, root.dataPath(), installation(), port,
                                                        MissingAccessCodeFile::LeaveMissing);
    QCOMPARE(result.outcome, AccessCodeReadResult::Outcome::NotFound);
    QVERIFY(!QFile::exists(root.file(CodeFile)));
    // The entries stay empty after NotFound, and an empty typed text must still not match them.
    QVERIFY(!list.acceptsPassword(QString()));
}

void TestAccessCodes::writeReadRoundTrip()
{
    TempRoot root;
    root.mkdir(QStringLiteral("VQ_INIT"));
    const AccessCodeList written = sampleList();
    ScriptedMessagePort port;
    QVERIFY(WriteAccessCodes(written, root.dataPath(), port).ok);
    AccessCodeList read;
    const AccessCodeReadResult result =
        ReadAccessCodes(read, root.dataPath(), installation(), port);
    QCOMPARE(result.outcome, AccessCodeReadResult::Outcome::Read);
    QCOMPARE(port.log.size(), 0);
    QCOMPARE(read.entries, written.entries);
    QVERIFY(read.acceptsPassword(QStringLiteral("Pa\u00DFwort")));
    // Differs from the stored password only in the case of its first letter.
    QVERIFY(!read.acceptsPassword(QStringLiteral("pa\u00DFwort")));
}

// Pins the exact bytes, so that a change of the format cannot pass just because writer and reader
// changed together.
void TestAccessCodes::byteLayout()
{
    TempRoot root;
    root.mkdir(QStringLiteral("VQ_INIT"));
    AccessCodeList list;
    list.entries[1] = QStringLiteral("x");
    list.entries[70] = QStringLiteral("abcd1234");
    ScriptedMessagePort port;
    WriteAccessCodes(list, root.dataPath(), port);
    const QByteArray file = root.readBytes(CodeFile);
    // entry 1: 5 bytes; entries 2 … 69: 4 bytes each (empty texts); entry 70 at 5 + 68 * 4.
    QCOMPARE(file.size(), 5 + 98 * 4 + 12);
    QCOMPARE(file.mid(0, 5), codeItem(QStringLiteral("x")));
    // Entry 2 starts right after the 5 bytes of entry 1; an empty text is stored as its header
    // alone, with length 0.
    QCOMPARE(file.mid(5, 4), QByteArray::fromHex("08000000"));
    // Entry 70 starts at 5 + 68 * 4 = 277 and takes 4 + 8 = 12 bytes.
    QCOMPARE(file.mid(277, 12), codeItem(QStringLiteral("abcd1234")));
}

// Writing replaces bytes from the start of the file without shortening it. The last entry shrinks
// here, so the tail of the longer version stays behind it, and reading must ignore that tail.
void TestAccessCodes::shorterCodesOverLongerFileKeepTrailingBytes()
{
    TempRoot root;
    root.mkdir(QStringLiteral("VQ_INIT"));
    ScriptedMessagePort port;
    AccessCodeList list = sampleList();
    list.entries[100] = QStringLiteral("a long last entry");
    WriteAccessCodes(list, root.dataPath(), port);
    const QByteArray longFile = root.readBytes(CodeFile);
    list.entries[100] = QStringLiteral("z");
    WriteAccessCodes(list, root.dataPath(), port);
    const QByteArray file = root.readBytes(CodeFile);
    QCOMPARE(file.size(), longFile.size());
    AccessCodeList read;
    ReadAccessCodes(read, root.dataPath(), installation(), port);
    QCOMPARE(read.entries[100], QStringLiteral("z"));
    QCOMPARE(port.log.size(), 0);
}

// Reading a file that ends early keeps the entries before the cut, reports one message and leaves
// later entries as they were.
void TestAccessCodes::truncatedFile()
{
    TempRoot root;
    root.mkdir(QStringLiteral("VQ_INIT"));
    ScriptedMessagePort port;
    WriteAccessCodes(sampleList(), root.dataPath(), port);
    // Entries "d1" to "d9" take 6 bytes each, 54 in all; "d10" would end at byte 61, so the cut
    // falls inside its text.
    const QByteArray cut = root.readBytes(CodeFile).left(60); // a few decoys, no codes
    root.writeBytes(CodeFile, cut);

    AccessCodeList read;
    // Set beforehand to show that reading does not clear entries it never reaches.
    read.entries[70] = QStringLiteral("held");
    const AccessCodeReadResult result =
        ReadAccessCodes(read, root.dataPath(), installation(), port);
    QCOMPARE(result.outcome, AccessCodeReadResult::Outcome::Read);
    QVERIFY(!result.complete);
    QCOMPARE(port.log.size(), 1);
    QCOMPARE(port.log.at(0).text, QStringLiteral(" 62 : VARENO-Error unknown"));
    QCOMPARE(port.log.at(0).title, QStringLiteral("VARENO-Error"));
    QCOMPARE(read.entries[1], QStringLiteral("d1"));
    QCOMPARE(read.entries[70], QStringLiteral("held"));
    QCOMPARE(root.readBytes(CodeFile), cut); // not rewritten
}

void TestAccessCodes::unknownItemType()
{
    TempRoot root;
    // One valid item, then bytes that give the second item the type 7F 7F instead of 08 00.
    const QByteArray garbage = codeItem(QStringLiteral("d1")) + QByteArray(500, '\x7f');
    root.writeBytes(CodeFile, garbage);
    AccessCodeList read;
    ScriptedMessagePort port;
    const AccessCodeReadResult result =
        ReadAccessCodes(read, root.dataPath(), installation(), port);
    QVERIFY(result.damaged);
    QCOMPARE(port.log.size(), 1);
    QCOMPARE(port.log.at(0).text, QStringLiteral(" 458 : VARENO-Error unknown"));
    QCOMPARE(read.entries[1], QStringLiteral("d1"));
    QVERIFY(!read.acceptsPassword(QString()));
    // A damaged file is left as found, not replaced by a newly created one.
    QCOMPARE(root.readBytes(CodeFile), garbage);
}

// Without its folder the file cannot be written. The outcome is still Created, because the list
// was filled in memory; created.ok tells separately that saving failed.
void TestAccessCodes::creationThatCannotBeWritten()
{
    TempRoot root; // no VQ_INIT folder
    AccessCodeList list;
    ScriptedMessagePort port;
    const AccessCodeReadResult result =
        ReadAccessCodes(list, root.dataPath(), installation(), port);
    QCOMPARE(result.outcome, AccessCodeReadResult::Outcome::Created);
    QVERIFY(!result.created.ok);
    QCOMPARE(port.log.size(), 1);
    QCOMPARE(port.log.at(0).title, QStringLiteral("VARENO-Error"));
    QVERIFY(
        port.log.at(0).text.startsWith(QStringLiteral(" 75 : CFG-File could not be written: ")));
    // The codes held in memory still open this session.
    QVERIFY(list.acceptsPassword(QStringLiteral("abcd1234")));
    QVERIFY(!QFile::exists(root.file(CodeFile)));
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestAccessCodes)
#include "tst_access_codes.moc"
