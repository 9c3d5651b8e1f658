/*
 * Checks the bytes that BinaryItemWriter produces and BinaryItemReader takes apart, then how
 * writeFromStart changes a file on disk. A variant item starts with a two-byte type code, low byte
 * first, and the code decides what follows; a bare integer has no code. The reading tests also fix
 * what happens to the caller's variable when an item cannot be read. Tests that touch the disk
 * build their own TempRoot, so no state passes from one test to another.
 */
#include "store/binary_item_reader.h"
#include "store/binary_item_writer.h"
#include "support/temp_root.h"

#include <QFile>
#include <QTest>

// Lets QVariant carry a VariantItem, which is how the addColumn and QFETCH calls below move items
// from the data rows into the tests.
Q_DECLARE_METATYPE(VariantItem)

class TestBinaryItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void variantBytes_data();
    void variantBytes();
    void integerItem();
    void shortItemIsPastEnd_data();
    void shortItemIsPastEnd();
    void unknownTypeCode();
    void smallInt_data();
    void smallInt();
    void writeFromStartKeepsBytesPastTheNewEnd();
    void writeFromStartCreatesAndShortFilesGrow();
    void writeFromStartRefusesReadOnlyFile();
    void writeFromStartIntoMissingFolderFails();
};

// Rows pair an item with its exact bytes. 70000 is 0x00011170, so a Long is 0300 followed by
// 70110100.
void TestBinaryItems::variantBytes_data()
{
    QTest::addColumn<VariantItem>("item");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << VariantItem::empty() << QByteArray::fromHex("0000");
    QTest::newRow("integer 3") << VariantItem::integer(3) << QByteArray::fromHex("02000300");
    QTest::newRow("integer -2") << VariantItem::integer(-2) << QByteArray::fromHex("0200feff");
    QTest::newRow("long") << VariantItem{VariantItem::Type::Long, 70000, {}}
                          << QByteArray::fromHex("030070110100");
    QTest::newRow("single") << VariantItem{VariantItem::Type::Single, 1.5, {}}
                            << QByteArray::fromHex("04000000c03f");
    QTest::newRow("double") << VariantItem{VariantItem::Type::Double, -2.25, {}}
                            << QByteArray::fromHex("050000000000000002c0");
    // True is stored as -1, so both value bytes are ff, not 0100.
    QTest::newRow("flag true") << VariantItem{VariantItem::Type::Flag, -1, {}}
                               << QByteArray::fromHex("0b00ffff");
    // The length 0300 counts characters, and the text takes one byte for each: the umlaut is the
    // single byte fc, not a two-byte UTF-8 sequence.
    QTest::newRow("text") << VariantItem::fromText(QStringLiteral("M\u00FCh"))
                          << QByteArray::fromHex("080003004dfc68");
    QTest::newRow("empty text") << VariantItem::fromText(QString())
                                << QByteArray::fromHex("08000000");
}

// Goes both ways from the same row, so writer and reader cannot drift apart together without
// missing the fixed bytes.
void TestBinaryItems::variantBytes()
{
    QFETCH(VariantItem, item);
    QFETCH(QByteArray, bytes);
    BinaryItemWriter writer;
    writer.writeVariant(item);
    QCOMPARE(writer.bytes().toHex(), bytes.toHex());

    BinaryItemReader reader(bytes);
    VariantItem back;
    QCOMPARE(reader.readVariant(back), BinaryItemReader::Status::Ok);
    QCOMPARE(back, item);
    // Proves that the reader used up the whole item; a leftover byte would shift whatever is read
    // next.
    QVERIFY(reader.atEnd());
}

// Integers without a type code take two bytes, so two of them fill four bytes and a third read is
// past the end.
void TestBinaryItems::integerItem()
{
    BinaryItemWriter writer;
    writer.writeInteger(1);
    writer.writeInteger(-1);
    QCOMPARE(writer.bytes().toHex(), QByteArray("0100ffff"));
    BinaryItemReader reader(writer.bytes());
    qint16 a = 0, b = 0;
    QCOMPARE(reader.readInteger(a), BinaryItemReader::Status::Ok);
    QCOMPARE(reader.readInteger(b), BinaryItemReader::Status::Ok);
    QCOMPARE(a, qint16(1));
    QCOMPARE(b, qint16(-1));
    QCOMPARE(reader.readInteger(a), BinaryItemReader::Status::PastEnd);
    // The failed read must leave the 1 from the first read in place.
    QCOMPARE(a, qint16(1));
}

// Items cut off at different points. In the fifth row the length says 5 but just 3 bytes follow;
// in the last, a Double has 3 of its 8 value bytes.
void TestBinaryItems::shortItemIsPastEnd_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("half a type code") << QByteArray::fromHex("02");
    QTest::newRow("integer without value") << QByteArray::fromHex("0200");
    QTest::newRow("text without length") << QByteArray::fromHex("0800");
    QTest::newRow("text shorter than its length") << QByteArray::fromHex("08000500414243");
    QTest::newRow("double cut") << QByteArray::fromHex("0500000000");
}

void TestBinaryItems::shortItemIsPastEnd()
{
    QFETCH(QByteArray, bytes);
    BinaryItemReader reader(bytes);
    VariantItem value = VariantItem::integer(9);
    QCOMPARE(reader.readVariant(value), BinaryItemReader::Status::PastEnd);
    QCOMPARE(value, VariantItem::integer(9)); // unchanged
    // A cut item uses up what is left, so a loop that reads until atEnd stops, and a repeated read
    // reports PastEnd again.
    QVERIFY(reader.atEnd());
    QCOMPARE(reader.readVariant(value), BinaryItemReader::Status::PastEnd);
}

// The first two bytes, 41 42, form the code 0x4241, which is no known type. This is reported apart
// from PastEnd although more bytes follow, and the target keeps its 9.
void TestBinaryItems::unknownTypeCode()
{
    BinaryItemReader reader(QByteArray::fromHex("4142434445"));
    VariantItem value = VariantItem::integer(9);
    QCOMPARE(reader.readVariant(value), BinaryItemReader::Status::UnknownType);
    QCOMPARE(value, VariantItem::integer(9));
}

// Halves go to the even neighbour, so 2.5 and 1.5 both give 2. 70000 does not fit 16 bits and
// gives 0 instead of wrapping round to 4464.
void TestBinaryItems::smallInt_data()
{
    QTest::addColumn<VariantItem>("item");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty") << VariantItem::empty() << 0;
    QTest::newRow("integer") << VariantItem::integer(3) << 3;
    QTest::newRow("double half to even") << VariantItem{VariantItem::Type::Double, 2.5, {}} << 2;
    QTest::newRow("single 1.5") << VariantItem{VariantItem::Type::Single, 1.5, {}} << 2;
    QTest::newRow("long out of range") << VariantItem{VariantItem::Type::Long, 70000, {}} << 0;
    QTest::newRow("text number") << VariantItem::fromText(QStringLiteral(" 2 ")) << 2;
    QTest::newRow("text garbage") << VariantItem::fromText(QStringLiteral("R")) << 0;
}

void TestBinaryItems::smallInt()
{
    QFETCH(VariantItem, item);
    QFETCH(int, expected);
    QCOMPARE(int(item.toSmallInt()), expected);
}

// Writing 3 bytes over 10 replaces the first 3 and does not truncate. The path says F.BIN while
// the file is f.bin, so the existing file must be found regardless of case.
void TestBinaryItems::writeFromStartKeepsBytesPastTheNewEnd()
{
    TempRoot root;
    root.writeBytes(QStringLiteral("f.bin"), QByteArray("0123456789"));
    const WriteResult result =
        BinaryItemWriter::writeFromStart(root.dataPath() + QStringLiteral("F.BIN"), "abc");
    QVERIFY(result.ok);
    QCOMPARE(root.readBytes(QStringLiteral("f.bin")), QByteArray("abc3456789"));
}

// The second write is longer than the file, so it grows from 2 to 4 bytes.
void TestBinaryItems::writeFromStartCreatesAndShortFilesGrow()
{
    TempRoot root;
    QVERIFY(BinaryItemWriter::writeFromStart(root.dataPath() + QStringLiteral("n.bin"), "xy").ok);
    QCOMPARE(root.readBytes(QStringLiteral("n.bin")), QByteArray("xy"));
    QVERIFY(BinaryItemWriter::writeFromStart(root.dataPath() + QStringLiteral("n.bin"), "abcd").ok);
    QCOMPARE(root.readBytes(QStringLiteral("n.bin")), QByteArray("abcd"));
}

void TestBinaryItems::writeFromStartRefusesReadOnlyFile()
{
    TempRoot root;
    root.writeBytes(QStringLiteral("ro.bin"), QByteArray("old"));
    QFile::setPermissions(root.file(QStringLiteral("ro.bin")), QFile::ReadOwner);
    const WriteResult result =
        BinaryItemWriter::writeFromStart(root.dataPath() + QStringLiteral("ro.bin"), "new!");
    // Write permission comes back before the checks, because a failing QVERIFY leaves the function
    // at once and would skip this step.
    QFile::setPermissions(root.file(QStringLiteral("ro.bin")),
                          QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(root.readBytes(QStringLiteral("ro.bin")), QByteArray("old"));
}

// The path uses a backslash as separator, while the check below uses a slash for the same place. A
// missing folder is an error and no file may appear there.
void TestBinaryItems::writeFromStartIntoMissingFolderFails()
{
    TempRoot root;
    const WriteResult result =
        BinaryItemWriter::writeFromStart(root.dataPath() + QStringLiteral("missing\\x.bin"), "abc");
    QVERIFY(!result.ok);
    QVERIFY(!QFile::exists(root.file(QStringLiteral("missing/x.bin"))));
}

// Runs on QCoreApplication, so no display is needed. The moc file is included because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(TestBinaryItems)
#include "tst_binary_items.moc"
