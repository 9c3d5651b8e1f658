/*
 * Covers the path of legacy text files from the disk and back: code page 1252 encoding, splitting
 * into lines, taking the first item of a line, writing, and finding files by paths with
 * backslashes and differing case. The tests of writing and paths work in a temporary root, where
 * files are set up and read back with forward slashes while the code under test gets backslash
 * paths. A failed write has to report an error and leave the old content untouched.
 */
#include "store/cp1252_codec.h"
#include "store/legacy_path.h"
#include "store/legacy_text_file.h"
#include "support/small_disk.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestLegacyTextFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codecRoundTrip_data();
    void codecRoundTrip();
    void unencodableCharacters();
    void splitLines_data();
    void splitLines();
    void firstItem_data();
    void firstItem();
    void readerPastEnd();
    void writeIsCp1252WithCrLf();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void pathResolvesCaseInsensitively();
    void pathKeepsGivenSpellingForNewParts();
};

void TestLegacyTextFile::codecRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << "abc, 123" << QByteArray("abc, 123");
    // The literal is in two parts because a hex escape takes in all hex digits that follow; the e
    // after \xdf would otherwise become part of it.
    QTest::newRow("umlauts") << "Größe für Öl"
                             << QByteArray("Gr\xf6\xdf"
                                           "e f\xfcr \xd6l");
    QTest::newRow("registered sign") << "VARENO®" << QByteArray("VARENO\xae");
    // These characters lie in the range 0x80 to 0x9F, where code page 1252 differs from Latin-1,
    // so a plain Latin-1 conversion would fail here.
    QTest::newRow("euro and quotes") << "€ „x“ –" << QByteArray("\x80 \x84x\x93 \x96");
}

void TestLegacyTextFile::codecRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Cp1252::encode(text), bytes);
    QCOMPARE(Cp1252::decode(bytes), text);
    QVERIFY(Cp1252::canEncode(text));
}

void TestLegacyTextFile::unencodableCharacters()
{
    QString missing;
    // Each character without a code becomes a question mark, which keeps the length, while the
    // list of missing ones names a repeated character once, in order of appearance.
    const QByteArray bytes = Cp1252::encode(QStringLiteral("a\u4e2db\u4e2dc\u0391"), &missing);
    QCOMPARE(bytes, QByteArray("a?b?c?"));
    QCOMPARE(missing, QStringLiteral("\u4e2d\u0391"));
    QVERIFY(!Cp1252::canEncode(QStringLiteral("\u0391")));

    // Undefined bytes survive a read and write unchanged.
    const QByteArray undefined("\x81\x8d\x8f\x90\x9d", 5);
    QCOMPARE(Cp1252::encode(Cp1252::decode(undefined)), undefined);
}

void TestLegacyTextFile::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // A final line end closes the last line and does not open another, so this gives two lines,
    // the same as the row without a final line end.
    QTest::newRow("crlf") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("lf only") << "a\nb\n" << QStringList{"a", "b"};
    QTest::newRow("no final line end") << "a\r\nb" << QStringList{"a", "b"};
    QTest::newRow("empty lines kept") << "a\r\n\r\nb\r\n" << QStringList{"a", "", "b"};
    QTest::newRow("empty file") << "" << QStringList{};
    // One line end alone is one empty line, whereas an empty text has no lines at all.
    QTest::newRow("one empty line") << "\r\n" << QStringList{""};
    // A carriage return is dropped only as part of a line end; elsewhere it stays in the line.
    QTest::newRow("lone cr is content") << "a\rb\r\n" << QStringList{"a\rb"};
}

void TestLegacyTextFile::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(LegacyTextReader::splitLines(text), lines);
}

void TestLegacyTextFile::firstItem_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("item");
    QTest::newRow("quoted number") << "\"100\""
                                   << "100";
    QTest::newRow("quoted keeps commas") << "\"a,b\",c"
                                         << "a,b";
    // Without quotes the comma separates items, so a number written with a decimal comma loses its
    // fraction.
    QTest::newRow("bare stops at comma") << "1,5"
                                         << "1";
    QTest::newRow("blanks trimmed") << "  42  "
                                    << "42";
    // When the closing quote is missing, the item runs to the end of the line.
    QTest::newRow("unclosed quote") << "\"abc"
                                    << "abc";
    QTest::newRow("empty quoted") << "\"\""
                                  << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestLegacyTextFile::firstItem()
{
    QFETCH(QString, line);
    QFETCH(QString, item);
    QCOMPARE(LegacyTextReader::firstItem(line), item);
}

void TestLegacyTextFile::readerPastEnd()
{
    LegacyTextReader reader(QStringList{QStringLiteral("\"1\"")});
    QCOMPARE(reader.readItem().value_or(QString()), QStringLiteral("1"));
    QVERIFY(reader.atEnd());
    // Reading past the end gives no value, which differs from an empty line or an empty item.
    QVERIFY(!reader.readLine().has_value());
    QVERIFY(!reader.readItem().has_value());

    LegacyTextReader missing;
    QVERIFY(!missing.open(QStringLiteral("/nonexistent/dir\\file.cfg")));
    // A reader whose open failed is already at its end, so a loop that runs until atEnd does not
    // start.
    QVERIFY(missing.atEnd());
}

void TestLegacyTextFile::writeIsCp1252WithCrLf()
{
    TempRoot root;
    // The three lines cover an encodable text, an empty line and a character without a code. The
    // last does not make the write fail: ok stays true and the character is reported in
    // unencodable.
    const WriteResult result = LegacyTextWriter::writeLines(
        root.dataPath() + QStringLiteral("out.cfg"),
        {QStringLiteral("Größe"), QString(), QStringLiteral("\u4e2d")});
    QVERIFY(result.ok);
    QCOMPARE(result.unencodable, QStringLiteral("\u4e2d"));
    QCOMPARE(root.readBytes(QStringLiteral("out.cfg")), QByteArray("Gr\xf6\xdf"
                                                                   "e\r\n\r\n?\r\n"));
}

void TestLegacyTextFile::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<bool>("readOnlyFile");
    QTest::addColumn<bool>("missingFolder");
    QTest::newRow("read-only file") << true << false;
    QTest::newRow("missing folder") << false << true;
}

void TestLegacyTextFile::failedWriteKeepsOldFile()
{
    QFETCH(bool, readOnlyFile);
    QFETCH(bool, missingFolder);
    TempRoot root;
    root.writeBytes(QStringLiteral("firmdata/a.cfg"), "old\r\n");
    if (readOnlyFile)
        QFile::setPermissions(root.file(QStringLiteral("firmdata/a.cfg")), QFileDevice::ReadOwner);
    // The missing folder is not created by the write, which fails instead; a.cfg in firmdata is
    // then not the target and must merely stay as it is.
    const QString target = missingFolder ? root.dataPath() + QStringLiteral("nofolder\\a.cfg")
                                         : root.dataPath() + QStringLiteral("firmdata\\a.cfg");
    const WriteResult result = LegacyTextWriter::writeLines(target, {QStringLiteral("new")});
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(root.readBytes(QStringLiteral("firmdata/a.cfg")), QByteArray("old\r\n"));
    // Takes back the permission change of the read-only row before the temporary root is
    // destroyed.
    QFile::setPermissions(root.file(QStringLiteral("firmdata/a.cfg")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestLegacyTextFile::fullDiskKeepsOldFile_data()
{
    QTest::addColumn<int>("size");
    // The size decides where the full disk is noticed: 3000 bytes can wait in the write buffer
    // until the flush, 40000 go to the disk during the write itself. Both errors have to be
    // reported.
    QTest::newRow("small file, written at the flush") << 3000;
    QTest::newRow("large file, written at once") << 40000;
}

void TestLegacyTextFile::fullDiskKeepsOldFile()
{
    QFETCH(int, size);
    TempRoot root;
    root.writeBytes(QStringLiteral("firmdata/a.cfg"), "old\r\n");
    // Declared after root and therefore destroyed before it, so the disk is gone when the
    // temporary folder is cleaned up.
    SmallDisk disk(root.file(QStringLiteral("firmdata")));
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.skipReason()));
    // The space must be used up before the write, or the write would succeed and the test would
    // show nothing.
    QVERIFY(disk.fill());
    const WriteResult result = LegacyTextWriter::writeBytes(
        root.dataPath() + QStringLiteral("firmdata\\a.cfg"), QByteArray(size, 'x'));
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(root.readBytes(QStringLiteral("firmdata/a.cfg")), QByteArray("old\r\n"));
    // Hidden files are listed too, so a partly written temporary file left behind would show up as
    // a third name.
    QCOMPARE(QDir(root.file(QStringLiteral("firmdata"))).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("a.cfg"), QStringLiteral("zz_filler")}));
}

void TestLegacyTextFile::pathResolvesCaseInsensitively()
{
    TempRoot root;
    root.writeBytes(QStringLiteral("VQ_MATDAT/ARTLIST.TXT"), "x");
    root.writeBytes(QStringLiteral("VQ_INIT/DIALOG/GER/C00.GER"), "y");
    // The result takes the spelling found on disk, not the one asked for, and the backslashes
    // become slashes.
    QCOMPARE(LegacyPath::resolve(root.dataPath() + QStringLiteral("VQ_matdat\\artlist.txt")),
             root.file(QStringLiteral("VQ_MATDAT/ARTLIST.TXT")));
    // A separator at the end of the path is kept, so file names can still be appended to the
    // result.
    QCOMPARE(LegacyPath::resolve(root.dataPath() + QStringLiteral("vq_init\\dialog\\GER\\")),
             root.file(QStringLiteral("VQ_INIT/DIALOG/GER/")));
    QVERIFY(
        LegacyPath::fileExists(root.dataPath() + QStringLiteral("vq_init\\Dialog\\ger\\c00.GER")));
    QVERIFY(LegacyPath::dirExists(root.dataPath() + QStringLiteral("Vq_Init")));
    // In the form with a base folder, a leading backslash does not mean the root of the drive; the
    // path is looked up below the base.
    QCOMPARE(LegacyPath::resolve(root.path(), QStringLiteral("\\vq_matdat\\ARTLIST.txt")),
             root.file(QStringLiteral("VQ_MATDAT/ARTLIST.TXT")));
}

void TestLegacyTextFile::pathKeepsGivenSpellingForNewParts()
{
    TempRoot root;
    root.mkdir(QStringLiteral("VQ_FIRM01"));
    // Only VQ_FIRM01 exists, so it takes its spelling from the disk; from the first part not
    // found, the given spelling stays.
    const QString resolved = LegacyPath::resolve(
        root.dataPath() + QStringLiteral("vq_firm01\\firmdata\\ZUNTAR20_CFG_01.cfg"));
    QCOMPARE(resolved, root.file(QStringLiteral("VQ_FIRM01/firmdata/ZUNTAR20_CFG_01.cfg")));
    // The new folder must land in the existing VQ_FIRM01 and not in a second folder spelled
    // vq_firm01, which the next check confirms.
    QVERIFY(LegacyPath::makePath(root.dataPath() + QStringLiteral("vq_firm01\\firmdata")));
    QVERIFY(QFileInfo(root.file(QStringLiteral("VQ_FIRM01/firmdata"))).isDir());
}

QTEST_GUILESS_MAIN(TestLegacyTextFile)
#include "tst_legacy_text_file.moc"
