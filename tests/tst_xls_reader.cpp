// The workbook reader program's own reader of Excel 97 workbooks: the same
// records as FreeXL gives for every test workbook, the cells and strings
// FreeXL does not read, and damaged files refused with their reason.
#include "import/workbook_reader_process.h"
#include "support/temp_root.h"

#include <QDirIterator>
#include <QProcess>
#include <QTest>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Multi-byte numbers in both file formats are stored low byte first, so 0x0809 becomes the bytes
// 09 08. Bits above the lowest 16 are dropped without notice, so callers must keep values and
// lengths below 65536.
QByteArray le16(unsigned value)
{
    QByteArray b(2, '\0');
    b[0] = char(value & 0xFF);
    b[1] = char((value >> 8) & 0xFF);
    return b;
}
QByteArray le32(quint32 value)
{
    return le16(value & 0xFFFF) + le16(value >> 16);
}
// The double is copied as raw bits and written through le32, low half first. The bytes are
// therefore little-endian whatever the byte order of the machine that runs the test.
QByteArray f64(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return le32(quint32(bits)) + le32(quint32(bits >> 32));
}
// A record is its type, the length of its data and the data. The length field has two bytes and
// nothing is split here, so a text that has to run over several records must be cut by the caller,
// who adds the 0x003C records.
QByteArray rec(unsigned type, const QByteArray &data = {})
{
    return le16(type) + le16(unsigned(data.size())) + data;
}
// The six bytes with which every cell record except the multi-cell 0x00BD starts. The default
// format index 15 is the last of the sixteen plain formats that xfs() puts first, so a cell
// without an explicit index shows a plain value and no date.
QByteArray cell(unsigned row, unsigned column, unsigned xf = 15)
{
    return le16(row) + le16(column) + le16(xf);
}
// The characters of a text, one byte each or two.
QByteArray chars(const QString &text, bool wide)
{
    // The wide form writes UTF-16 units, so a character outside the basic plane takes two of them.
    // The narrow form keeps only the low byte and is right only for texts up to U+00FF: ä survives
    // as E4, € would not.
    QByteArray b;
    for (const QChar c : text) {
        if (wide)
            b += le16(c.unicode());
        else
            b += char(c.unicode() & 0xFF);
    }
    return b;
}
// A string with a two-byte length and its option byte.
QByteArray xlString(const QString &text, bool wide = false)
{
    // The length counts UTF-16 units, not bytes, and the lowest bit of the option byte says
    // whether each unit takes two bytes.
    return le16(unsigned(text.size())) + char(wide ? 1 : 0) + chars(text, wide);
}
// An RK value of an integer.
quint32 rkInteger(int value)
{
    // The upper 30 bits hold the signed number and the lower two are flags: 0x02 marks an integer,
    // 0x01 a value to be divided by 100. So -25 becomes 0xFFFFFF9E, and rkInteger(345) | 0x01
    // reads as 3.45.
    return (quint32(value) << 2) | 0x02;
}

// A workbook stream: the globals (BOF, the records given, one sheet, the
// strings, EOF) and the sheet (BOF, DIMENSION unless left out, the cells, EOF).
struct Workbook
{
    QByteArray globals; // XF, FORMAT, DATEMODE ... records
    QByteArray strings; // SST and CONTINUE records
    QByteArray cells;   // the sheet's records after its DIMENSION
    // One more than the last row index, as columns is for columns: 3 covers the rows 0 to 2. It is
    // not derived from the cells, so a test that adds cells must raise it or the cells lie outside
    // the sheet.
    quint32 rows = 1;   // of the DIMENSION record
    unsigned columns = 1;
    bool dimension = true;
    QString sheetName = u"Blatt1"_s;
    // 0x0600 or 0x0500. It changes only the layout of the sheet name and of DIMENSION; globals,
    // strings and cells are taken as they are, so the test must build them in the form of that
    // version.
    unsigned version = 0x0600;

    // Builds the stream front to back. The sheet record has to name the byte offset of the sheet's
    // BOF, which depends on everything before it, so the size of the globals is worked out before
    // they are put together.
    QByteArray stream() const
    {
        // Type 0x0005 in the BOF marks the globals, 0x0010 further down a worksheet. With its
        // header the record is 20 bytes long.
        const QByteArray bof = rec(0x0809, le16(version) + le16(0x0005) + QByteArray(12, '\0'));
        QByteArray name = char(sheetName.size()) + QByteArray(1, '\0') + chars(sheetName, false);
        // The older version has no option byte between the length and the characters of the name.
        if (version == 0x0500)
            name = char(sheetName.size()) + chars(sheetName, false);
        QByteArray head = bof + globals;
        // Filler, so that the stream is no small one for the mini stream.
        const qsizetype rest = head.size() + 4 + 6 + name.size() + strings.size() + 4;
        // Document declares 4096 as the limit below which a stream belongs in the mini stream, and
        // it builds no mini stream. With rest at 59 the filler carries 4141 bytes behind a 4-byte
        // header, so the sheet then starts at 4204. The readers have to skip the unknown type
        // 0x7777.
        if (rest < 4200)
            head += rec(0x7777, QByteArray(4200 - rest, '\0'));
        // Worked out again because the filler has moved everything behind it. The terms are the
        // sheet record's header (4), its offset and flags (6), the name, the strings and the
        // closing EOF record (4). Any record added between head and the sheet must be counted here
        // and in rest.
        const qsizetype offset = head.size() + 4 + 6 + name.size() + strings.size() + 4;
        QByteArray stream =
            head + rec(0x0085, le32(quint32(offset)) + le16(0) + name) + strings + rec(0x000A);
        // This BOF must begin exactly at offset, or the sheet is not found.
        stream += rec(0x0809, le16(version) + le16(0x0010) + QByteArray(12, '\0'));
        // The older version stores the row bounds in two bytes each, the newer one in four; the
        // column bounds have two in both.
        if (dimension && version == 0x0500)
            stream +=
                rec(0x0200, le16(0) + le16(unsigned(rows)) + le16(0) + le16(columns) + le16(0));
        else if (dimension)
            stream += rec(0x0200, le32(0) + le32(rows) + le16(0) + le16(columns) + le16(0));
        return stream + cells + rec(0x000A);
    }
};

// A compound document of 512-byte sectors: the FAT in sector 0, the
// directory in sector 1, the stream from sector 2 on.
struct Document
{
    QByteArray stream;
    QString streamName = u"Workbook"_s;
    quint32 streamSize = 0xFFFFFFFF; // the directory's size; all: the stream's
    quint32 loopAt = 0;              // a FAT entry of the stream that points back, 0: none

    // Lays out the header, one FAT sector, one directory sector and the stream padded to whole
    // sectors. A single FAT sector has 128 entries, two of them taken, so the stream may have at
    // most 126 sectors or 64512 bytes; a longer one would push the directory out of sector 1.
    QByteArray bytes() const
    {
        const int sectors = int((stream.size() + 511) / 512);
        QByteArray header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        // The order fixes the offsets that refused_data() patches: the sector shift 9 (512 bytes)
        // lies at byte 30 and the first directory sector at byte 48. The last number, at byte 76,
        // is the first entry of the list of FAT sectors and names sector 0.
        header += QByteArray(16, '\0') + le16(0x3E) + le16(3) + le16(0xFFFE) + le16(9) + le16(6) +
                  QByteArray(6, '\0') + le32(0) + le32(1) + le32(1) + le32(0) + le32(4096) +
                  le32(0xFFFFFFFE) + le32(0) + le32(0xFFFFFFFE) + le32(0) + le32(0);
        // The unused entries of the list of FAT sectors are marked free, which also fills the
        // header to 512 bytes.
        while (header.size() < 512)
            header += le32(0xFFFFFFFF);
        // Entry 0 marks the FAT's own sector, and entry 1 ends the directory's chain after one
        // sector.
        QByteArray fat = le32(0xFFFFFFFD) + le32(0xFFFFFFFE);
        for (int i = 0; i < sectors; ++i) {
            // Sector i of the stream is sector i + 2 of the file, so its successor is i + 3. The
            // last one gets the end-of-chain mark.
            quint32 next = i + 1 < sectors ? quint32(i + 3) : 0xFFFFFFFE;
            // Points back to the first sector of the stream, so that following the chain never
            // reaches an end.
            if (loopAt && quint32(i) == loopAt)
                next = 2;
            fat += le32(next);
        }
        while (fat.size() < 512)
            fat += le32(0xFFFFFFFF);
        // A directory entry is always 128 bytes, so four fill the sector. The name field has 64
        // bytes with its closing zero, which limits names to 31 characters.
        const auto entry = [](const QString &name, char type, quint32 child, quint32 start,
                              quint32 size) {
            QByteArray e = chars(name, true);
            e += QByteArray(64 - e.size(), '\0');
            // The length of the name is in bytes and includes the closing zero: "Workbook" gives
            // 18.
            e += le16(unsigned(name.size() + 1) * 2);
            e += type;
            e += char(1);
            e += le32(0xFFFFFFFF) + le32(0xFFFFFFFF) + le32(child);
            e += QByteArray(16 + 4 + 16, '\0');
            e += le32(start) + le32(size) + le32(0);
            return e;
        };
        // The root is entry 0 and its child is entry 1, the stream. The root's start is an
        // end-of-chain mark because there is no mini stream.
        QByteArray directory =
            entry(u"Root Entry"_s, 5, 1, 0xFFFFFFFE, 0) +
            entry(streamName, 2, 0xFFFFFFFF, 2,
                  streamSize == 0xFFFFFFFF ? quint32(stream.size()) : streamSize);
        // Empty entries of type 0 fill the sector, since the stream must start on the next sector
        // boundary.
        while (directory.size() < 512)
            directory += entry(QString(), 0, 0xFFFFFFFF, 0, 0);
        QByteArray data = stream;
        // The padding makes the last sector whole. It is not part of the stream, whose true size
        // stands in the directory.
        data += QByteArray(sectors * 512 - stream.size(), '\0');
        return header + fat + directory + data;
    }
};

// The records of the reader's output, one a line: "T abc", "R", "Z read 0".
QStringList records(const QByteArray &output)
{
    // Each record is a tag letter, the payload's length in decimal, a colon, the payload and one
    // closing byte. Going by the length lets a payload hold colons or line breaks.
    QStringList lines;
    qsizetype at = 0;
    while (at < output.size()) {
        const char tag = output.at(at);
        const qsizetype colon = output.indexOf(':', at);
        if (colon < 0)
            return lines << u"malformed"_s;
        // The length counts UTF-8 bytes, not characters: "Länge" has 6. That is why the payload is
        // cut from the bytes first and decoded afterwards.
        const int length = output.mid(at + 1, colon - at - 1).toInt();
        const QByteArray payload = output.mid(colon + 1, length);
        lines << (payload.isEmpty() ? QString(QChar(tag))
                                    : QChar(tag) + u" "_s + QString::fromUtf8(payload));
        // Steps over the payload and the one byte that closes the record.
        at = colon + 1 + length + 1;
    }
    return lines;
}

// What one run of the reader left behind. If crashed is set after a timeout, exitCode and output
// keep their defaults, so look at crashed first.
struct Run
{
    bool crashed = false;
    int exitCode = 0;
    QByteArray output;
};

// Runs the reader as a process of its own, so that a crash or a hang ends that process and not the
// test. With library set, the option before the path makes the same program read through FreeXL.
Run runReader(const QString &path, int columns, int stopFrom, bool library = false)
{
    QProcess process;
    QStringList arguments;
    if (library)
        arguments << u"--freexl"_s;
    arguments << path << QString::number(columns) << QString::number(stopFrom);
    process.start(WorkbookReaderProcess::defaultProgram(), arguments);
    Run run;
    // A program that cannot be started also ends up here, not only one that takes longer than a
    // minute; both count as crashed. The second wait lets the killed process end before the
    // QProcess is destroyed.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.crashed = true;
        return run;
    }
    run.crashed = process.exitStatus() != QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.output = process.readAllStandardOutput();
    return run;
}

// The lines of the output after the header, for a workbook in a file.
QStringList readBack(const QByteArray &file, int columns, int stopFrom = -1, bool library = false)
{
    TempRoot root;
    const QString path = root.file(u"book.xls"_s);
    root.writeBytes(u"book.xls"_s, file);
    const Run run = runReader(path, columns, stopFrom, library);
    // The failure is returned as a line of its own, so that it shows up in the comparison of the
    // caller instead of an empty list.
    if (run.crashed || run.exitCode != 0)
        return {u"reader ended badly"_s};
    QStringList lines = records(run.output);
    // The header is dropped only if it is exactly this one. A changed header stays in the list and
    // makes the comparison fail.
    if (!lines.isEmpty() && lines.first() == u"F ftconfig-xlsread 1"_s)
        lines.removeFirst();
    return lines;
}

QByteArray workbookFile(const Workbook &book)
{
    // The other members of Document keep their defaults, which gives an undamaged file. Tests that
    // need damage in the container build the Document themselves.
    return Document{book.stream()}.bytes();
}

// Cell formats 0-15 of no number format, then the ones given (16 on).
QByteArray xfs(const QList<unsigned> &formats)
{
    QByteArray bytes;
    // A format's index is its position among these records. The sixteen fillers make xfs({14,
    // 164}) put format 14 at index 16 and format 164 at index 17, the numbers given to cell().
    for (int i = 0; i < 16; ++i)
        bytes += rec(0x00E0, le16(0) + le16(0) + QByteArray(16, '\0'));
    for (const unsigned format : formats)
        bytes += rec(0x00E0, le16(0) + le16(format) + QByteArray(16, '\0'));
    return bytes;
}
// Gives a number format its code. The text is written with one byte per character, so the code may
// hold ü but no €.
QByteArray format(unsigned id, const QString &code)
{
    return rec(0x041E, le16(id) + xlString(code));
}
QByteArray sst(const QList<QString> &texts)
{
    // The table starts with two counts, the uses in all and the different strings. Both get the
    // number of texts here, however often the cells use them.
    QByteArray data = le32(quint32(texts.size())) + le32(quint32(texts.size()));
    // Pure ASCII is stored with one byte per character, other texts with two. A text with ä is the
    // exception, so that "Länge" tests a compressed character above 7F; such a text must not also
    // hold characters beyond U+00FF.
    for (const QString &t : texts)
        data += xlString(t, t.toLatin1() != t.toUtf8() && !t.contains(u'ä'));
    return rec(0x00FC, data);
}

} // namespace

class TestXlsReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameAsFreeXlForTheTestWorkbooks();
    void sameAsFreeXl_data();
    void sameAsFreeXl();
    void valuesFreeXlDoesNotRead_data();
    void valuesFreeXlDoesNotRead();
    void refused_data();
    void refused();
    void olderVersionsGoToFreeXl();
};

// Every workbook under tests/data (.xls in any case), read with several
// column counts and stopping rows: our reader gives byte for byte what FreeXL gave. Where
// FreeXL crashes (or, sanitized, is stopped), ours refuses the file and ends normally.
void TestXlsReader::sameAsFreeXlForTheTestWorkbooks()
{
    QStringList files;
    QDirIterator it(QStringLiteral(FT_TEST_DATA_DIR), {u"*.xls"_s}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // Guards against a wrong or empty data directory, where the loops would pass without testing
    // anything.
    QVERIFY(files.size() >= 3);
    int compared = 0;
    for (const QString &file : std::as_const(files)) {
        for (const int columns : {1, 12, 27, 256}) {
            // Four column counts and four stopping rows make 16 combinations per file, each with
            // two processes.
            for (const int stopFrom : {-1, 0, 1, 3}) {
                const Run freexl = runReader(file, columns, stopFrom, true);
                const Run ours = runReader(file, columns, stopFrom);
                const QString what =
                    u"%1, %2 columns, stop from %3"_s.arg(file).arg(columns).arg(stopFrom);
                // This holds for damaged workbooks too: a refusal is a status in the output, not
                // an exit code.
                QVERIFY2(!ours.crashed && ours.exitCode == 0, qPrintable(what));
                // A sanitized build ends FreeXL's faults with an exit code, not a signal.
                if (freexl.crashed || freexl.exitCode != 0) {
                    const QStringList lines = records(ours.output);
                    QVERIFY2(!lines.isEmpty() && lines.last().startsWith(u"Z not-a-workbook"_s),
                             qPrintable(what + u": "_s + lines.join(u'|')));
                    // Such a run has nothing to compare and is not counted.
                    continue;
                }
                // The raw bytes are compared, header and lengths included; they are split into
                // records only for the message.
                if (ours.output != freexl.output)
                    QFAIL(qPrintable(what + u":\nours:   "_s + records(ours.output).join(u'|') +
                                     u"\nFreeXL: "_s + records(freexl.output).join(u'|')));
                ++compared;
            }
        }
    }
    // Without this the test would also pass if FreeXL failed on every file.
    QVERIFY(compared > 0);
}

// Made workbooks of what both read: the same records.
void TestXlsReader::sameAsFreeXl_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QStringList>("expected");

    Workbook values;
    // The formats get the indices 16 to 22 in this order. The last one, 167, has an S and other
    // letters in quoted text, which must not make 1234.5 a time.
    values.globals = xfs({14, 164, 165, 166, 22, 20, 167}) + format(164, u"dd.mm.yyyy"_s) +
                     format(165, u"hh:mm"_s) + format(166, u"yyyy-mm-dd hh:mm:ss"_s) +
                     format(167, u"#,##0.00 \"Stück\""_s);
    // No cell uses "Länge". It lies between the two others so that the reader must step over a
    // compressed string correctly to find index 2.
    values.strings = sst({u"K100"_s, u"Länge"_s, u"Grüße €"_s});
    values.rows = 3;
    values.columns = 10;
    // Serial 45352 is 2024-03-01. A pure date format drops the .75 and a pure time format the
    // whole day of 1.25. 36526.999999 rounds up to 86400 seconds and stays on its day as 24:00:00.
    // Serial 60 gives 1900-02-29, and 73110, 59 days after 2100-01-01, gives 2100-02-29, because
    // every fourth year counts as a leap year.
    values.cells =
        rec(0x00FD, cell(0, 0) + le32(0)) + rec(0x00FD, cell(0, 1) + le32(2)) +
        rec(0x0203, cell(0, 2) + f64(3.45)) + rec(0x027E, cell(0, 3) + le32(rkInteger(-25))) +
        rec(0x027E, cell(0, 4) + le32(rkInteger(345) | 0x01)) +
        rec(0x00BD, le16(0) + le16(5) + le16(15) + le32(rkInteger(7)) + le16(15) +
                        le32(rkInteger(8)) + le16(7)) +
        rec(0x0205, cell(0, 8) + char(1) + char(0)) +
        rec(0x0205, cell(0, 9) + char(0x2A) + char(1)) +
        // Dates: built-in, custom, time, date-time, numbers of them.
        rec(0x027E, cell(1, 0, 16) + le32(rkInteger(45352))) +
        rec(0x0203, cell(1, 1, 17) + f64(45352.75)) +
        rec(0x0203, cell(1, 2, 18) + f64(0.5208333333)) +
        rec(0x0203, cell(1, 3, 19) + f64(45352.5)) +
        rec(0x0203, cell(1, 4, 20) + f64(36526.999999)) + rec(0x0203, cell(1, 5, 21) + f64(1.25)) +
        rec(0x0203, cell(1, 6, 22) + f64(1234.5)) +
        rec(0x027E, cell(1, 7, 17) + le32(rkInteger(60))) +
        rec(0x027E, cell(1, 8, 17) + le32(rkInteger(61))) +
        rec(0x027E, cell(1, 9, 17) + le32(rkInteger(73110))) +
        rec(0x0204, cell(2, 1) + xlString(u"Etikett"_s)) + rec(0x0201, cell(2, 2));
    // Eleven columns are asked for while DIMENSION names ten, so each row ends with one more empty
    // cell.
    QTest::newRow("values and dates") << workbookFile(values) << 11
                                      << QStringList{u"S Blatt1"_s,
                                                     u"R"_s,
                                                     u"T K100"_s,
                                                     u"T Grüße €"_s,
                                                     u"N 3.45"_s,
                                                     u"I -25"_s,
                                                     u"N 3.45"_s,
                                                     u"I 7"_s,
                                                     u"I 8"_s,
                                                     u"E"_s,
                                                     u"I 1"_s,
                                                     u"I 1"_s,
                                                     u"E"_s,
                                                     u"R"_s,
                                                     u"D 2024-03-01"_s,
                                                     u"D 2024-03-01"_s,
                                                     u"T 12:30:00"_s,
                                                     u"D 2024-03-01 12:00:00"_s,
                                                     u"D 2000-01-01 24:00:00"_s,
                                                     u"T 06:00:00"_s,
                                                     u"N 1234.5"_s,
                                                     u"D 1900-02-29"_s,
                                                     u"D 1900-03-01"_s,
                                                     u"D 2100-02-29"_s,
                                                     u"E"_s,
                                                     u"R"_s,
                                                     u"E"_s,
                                                     u"T Etikett"_s,
                                                     u"E"_s,
                                                     u"E"_s,
                                                     u"E"_s,
                                                     u"E"_s,
                                                     u"E"_s,
                                                     u"E"_s,
                                                     u"E"_s,
                                                     u"E"_s,
                                                     u"E"_s,
                                                     u"Z read 0"_s};

    Workbook mode1904;
    // The record 0x0022 with 1 makes serial 0 the 1904-01-01. The two systems lie 1462 days apart,
    // so 43890 here is the same day as 45352 in the other test.
    mode1904.globals = xfs({14}) + rec(0x0022, le16(1));
    mode1904.columns = 2;
    mode1904.cells = rec(0x027E, cell(0, 0, 16) + le32(rkInteger(1))) +
                     rec(0x0203, cell(0, 1, 16) + f64(43890.0));
    QTest::newRow("1904 date system")
        << workbookFile(mode1904) << 2
        << QStringList{u"S Blatt1"_s, u"R"_s, u"D 1904-01-02"_s, u"D 2024-03-01"_s, u"Z read 0"_s};

    Workbook noDimension;
    noDimension.dimension = false;
    noDimension.strings = sst({u"A"_s});
    // The only cell is in row 2, column 1. Without DIMENSION it alone sets the extent, and the two
    // rows before it come out empty.
    noDimension.cells = rec(0x00FD, cell(2, 1) + le32(0));
    QTest::newRow("no DIMENSION: up to the last cell")
        << workbookFile(noDimension) << 2
        << QStringList{u"S Blatt1"_s, u"R"_s, u"E"_s, u"E"_s,   u"R"_s,       u"E"_s,
                       u"E"_s,        u"R"_s, u"E"_s, u"T A"_s, u"Z read 0"_s};

    Workbook outside;
    outside.rows = 2;
    outside.columns = 2;
    // Two rows are declared, 0 and 1, and the cell is in row 2. The whole sheet fails, and no row
    // is given, not even the ones inside the bounds.
    outside.cells = rec(0x027E, cell(2, 0) + le32(rkInteger(1)));
    QTest::newRow("a cell below the DIMENSION")
        << workbookFile(outside) << 2 << QStringList{u"S Blatt1"_s, u"Z read-failed 9106"_s};
}

void TestXlsReader::sameAsFreeXl()
{
    QFETCH(QByteArray, file);
    QFETCH(int, columns);
    QFETCH(QStringList, expected);
    const QStringList ours = readBack(file, columns);
    QCOMPARE(ours, expected);
    // FreeXL gives the same, but its own codes.
    QStringList freexl = readBack(file, columns, -1, true);
    // Only the status has to agree when reading fails, so FreeXL's number is replaced: "Z
    // read-failed" is kept and 9106 added. A new failing row with another code of our own would
    // need this line changed.
    if (!freexl.isEmpty() && !expected.isEmpty() && expected.last() != u"Z read 0"_s)
        freexl.last() = freexl.last().section(u' ', 0, 1) + u" 9106"_s;
    QCOMPARE(freexl, expected);
}

// Made workbooks of what only our reader reads whole: shared strings over
// several CONTINUE records, rich text and phonetic runs split by them, the
// cached results of formulas, cells out of order, charts inside the sheet.
void TestXlsReader::valuesFreeXlDoesNotRead_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QStringList>("expected");

    // A wide text of 5000 units over three records: the first breaks inside
    // a pair of its characters' bytes only between characters, the second
    // goes on compressed, the third wide again; then a rich text whose runs
    // and phonetic bytes reach into the next record.
    const QString first = QString(u"€"_s).repeated(2500) + QString(u"x"_s).repeated(1500) +
                          QString(u"\U0001F600"_s).repeated(500);
    // The text has 2500 + 1500 + 2 * 500 = 5000 units, as each emoji takes two. This record holds
    // the two counts, the string's head and the first 2500 units.
    QByteArray part1 = le32(3) + le32(3) + le16(5000) + char(1) + chars(first.left(2500), true);
    // A record that continues in the middle of the characters starts with a new option byte, which
    // may change the width. Here it is 0, one byte for each of the 1500 x.
    QByteArray part2 = char(0) + chars(first.mid(2500, 1500), false);
    QByteArray part3 = char(1) + chars(first.mid(4000), true);
    // Option 0x0C announces both extras, so the run count (2) and the size of the phonetic data
    // (6) stand before the characters.
    part3 += le16(3) + char(0x0C) + le16(2) + le32(6) + "abc";  // rich, phonetic
    // No option byte here, because "abc" was already complete. The reader must skip 2 * 4 + 6 = 14
    // bytes to reach the next string, "ok".
    QByteArray part4 = le32(0) + le32(0) + QByteArray(6, 'P') + // runs and phonetic bytes
                       le16(2) + char(0) + "ok";
    Workbook strings;
    strings.strings =
        rec(0x00FC, part1) + rec(0x003C, part2) + rec(0x003C, part3) + rec(0x003C, part4);
    strings.rows = 3;
    strings.cells = rec(0x00FD, cell(0, 0) + le32(0)) + rec(0x00FD, cell(1, 0) + le32(1)) +
                    rec(0x00FD, cell(2, 0) + le32(2));
    QTest::newRow("strings over several records")
        << workbookFile(strings) << 1
        << QStringList{u"S Blatt1"_s, u"R"_s, u"T "_s + first, u"R"_s,
                       u"T abc"_s,    u"R"_s, u"T ok"_s,       u"Z read 0"_s};

    Workbook formulas;
    formulas.globals = xfs({14});
    formulas.rows = 2;
    formulas.columns = 6;
    // The formula's own code, which follows the cached result. The expected values all come from
    // the result and none from this constant.
    const QByteArray tokens = le16(0) + le32(0) + le16(3) + QByteArray("\x1E\x01\x00", 3);
    // The result has eight bytes. If the last two are FF FF, which no ordinary number has there,
    // it is no double: the first byte then gives the kind, 0 text, 1 boolean, 2 error and 3 empty,
    // and the third the value, such as 0x07 for #DIV/0!.
    const auto formula = [&](unsigned column, unsigned xf, const QByteArray &result) {
        return rec(0x0006, cell(0, column, xf) + result + tokens);
    };
    const QString longText = QString(u"ä"_s).repeated(9000);
    // A text result stands in the record 0x0207 right after its formula. The 9000 characters go on
    // in a 0x003C record with its own option byte, 8000 narrow and then 1000 wide. The date format
    // applies to cached results as well, so the second cell is a date.
    formulas.cells =
        formula(0, 15, f64(2.5)) + formula(1, 16, f64(45352.0)) +
        formula(2, 15, QByteArray(1, '\0') + QByteArray(5, '\0') + QByteArray("\xFF\xFF", 2)) +
        rec(0x0207, le16(9000) + char(0) + chars(longText.left(8000), false)) +
        rec(0x003C, char(1) + chars(longText.mid(8000), true)) +
        formula(3, 15,
                QByteArray(1, '\x01') + QByteArray(1, '\0') + char(1) + QByteArray(3, '\0') +
                    QByteArray("\xFF\xFF", 2)) +
        formula(4, 15,
                QByteArray(1, '\x02') + QByteArray(1, '\0') + char(0x07) + QByteArray(3, '\0') +
                    QByteArray("\xFF\xFF", 2)) +
        formula(5, 15, QByteArray(1, '\x03') + QByteArray(5, '\0') + QByteArray("\xFF\xFF", 2)) +
        rec(0x00D6, cell(1, 0) + xlString(u"reich"_s) + le16(1) + le32(0));
    QTest::newRow("formula results and rich strings") << workbookFile(formulas) << 6
                                                      << QStringList{u"S Blatt1"_s,
                                                                     u"R"_s,
                                                                     u"N 2.5"_s,
                                                                     u"D 2024-03-01"_s,
                                                                     u"T "_s + longText,
                                                                     u"I 1"_s,
                                                                     u"T #DIV/0!"_s,
                                                                     u"E"_s,
                                                                     u"R"_s,
                                                                     u"T reich"_s,
                                                                     u"E"_s,
                                                                     u"E"_s,
                                                                     u"E"_s,
                                                                     u"E"_s,
                                                                     u"E"_s,
                                                                     u"Z read 0"_s};

    Workbook unordered;
    unordered.rows = 2;
    unordered.columns = 2;
    // The later record for row 0, column 1 wins, so 3 replaces 2. The chart's EOF closes only the
    // chart: its 99 must not reach the sheet, while the 5 behind it must.
    unordered.cells = rec(0x027E, cell(1, 1) + le32(rkInteger(4))) +
                      rec(0x027E, cell(0, 1) + le32(rkInteger(2))) +
                      rec(0x027E, cell(0, 0) + le32(rkInteger(1))) +
                      rec(0x027E, cell(0, 1) + le32(rkInteger(3))) +
                      // A chart inside the sheet, with cells of its own.
                      rec(0x0809, le16(0x0600) + le16(0x0020) + QByteArray(12, '\0')) +
                      rec(0x027E, cell(1, 0) + le32(rkInteger(99))) + rec(0x000A) +
                      rec(0x027E, cell(1, 0) + le32(rkInteger(5)));
    QTest::newRow("cells out of order, one twice, a chart")
        << workbookFile(unordered) << 2
        << QStringList{u"S Blatt1"_s, u"R"_s,   u"I 1"_s, u"I 3"_s,
                       u"R"_s,        u"I 5"_s, u"I 4"_s, u"Z read 0"_s};
}

void TestXlsReader::valuesFreeXlDoesNotRead()
{
    QFETCH(QByteArray, file);
    QFETCH(int, columns);
    QFETCH(QStringList, expected);
    const QStringList ours = readBack(file, columns);
    // The lists are compared by hand because some texts have thousands of characters; the message
    // names the first differing record and shows 60 characters of each side. Past the end of the
    // shorter list value() gives an empty string.
    if (ours != expected) {
        for (qsizetype i = 0; i < std::max(ours.size(), expected.size()); ++i) {
            const QString a = ours.value(i).left(60);
            const QString b = expected.value(i).left(60);
            if (a != b || ours.value(i) != expected.value(i))
                QFAIL(qPrintable(u"record %1: %2 instead of %3"_s.arg(i).arg(a, b)));
        }
    }
}

// Damaged files are refused with the status and the reason; none crashes
// or hangs the reader.
void TestXlsReader::refused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("end");

    Workbook book;
    book.strings = sst({u"K1"_s});
    book.rows = 3;
    for (unsigned r = 0; r < 3; ++r)
        book.cells += rec(0x00FD, cell(r, 0) + le32(0));
    // The rows below start from this stream or from book and damage one thing each. Checking first
    // that the undamaged file reads well shows that a refusal comes from the damage.
    const QByteArray stream = book.stream();
    QVERIFY(stream.size() > 4096);
    const QByteArray good = Document{stream}.bytes();
    QCOMPARE(readBack(good, 1).last(), u"Z read 0"_s);

    Document loop{stream};
    // The stream is longer than 4096 bytes, so it has at least nine sectors and sector 5 lies
    // inside the chain.
    loop.loopAt = 5;
    QTest::newRow("a chain that loops") << loop.bytes() << u"Z not-a-workbook 9101"_s;
    QByteArray beyond = good;
    // The FAT starts at byte 512 behind the header, and each entry has 4 bytes, so this is the
    // entry of sector 3.
    beyond.replace(512 + 4 * 3, 4, le32(4000)); // the stream's second sector
    QTest::newRow("a sector beyond the file") << beyond << u"Z not-a-workbook 9101"_s;
    QByteArray directory = good;
    directory.replace(48, 4, le32(7777));
    QTest::newRow("the directory beyond the file") << directory << u"Z not-a-workbook 9101"_s;
    Document large{stream};
    // The padding of the last sector adds at most 511 bytes to what the chain holds, so 5000 more
    // cannot be covered by it.
    large.streamSize = quint32(stream.size() + 5000);
    QTest::newRow("a stream larger than its chain") << large.bytes() << u"Z not-a-workbook 9101"_s;
    QByteArray shift = good;
    shift.replace(30, 2, le16(10));
    QTest::newRow("an unknown sector size") << shift << u"Z not-a-workbook 9101"_s;
    // Takes away the last sectors, which the FAT still lists.
    QTest::newRow("cut off") << good.left(good.size() - 1500) << u"Z not-a-workbook 9101"_s;
    QTest::newRow("only the header") << good.left(512) << u"Z not-a-workbook 9101"_s;
    Document other{stream};
    other.streamName = u"Tabelle"_s;
    QTest::newRow("no workbook stream") << other.bytes() << u"Z not-a-workbook 9102"_s;

    QByteArray length = stream;
    // The stream ends with the last cell, 4 + 10 bytes, and the EOF record of 4. Two bytes into
    // the cell's record is its length. 900 reaches past the stream and past the padding of its
    // last sector as well.
    length.replace(length.size() - 4 - 14 + 2, 2, le16(900)); // the last cell's length
    QTest::newRow("a record beyond the stream")
        << Document{length}.bytes() << u"Z not-a-workbook 9103"_s;
    Workbook encrypted = book;
    encrypted.globals = rec(0x002F, le16(1) + QByteArray(52, '\0'));
    QTest::newRow("a password") << workbookFile(encrypted) << u"Z not-a-workbook 9104"_s;
    Workbook lone = book;
    // One wide unit 0xD800, the first half of a pair with no second half, which is no valid text.
    lone.strings = rec(0x00FC, le32(1) + le32(1) + le16(1) + char(1) + le16(0xD800));
    QTest::newRow("half a surrogate pair") << workbookFile(lone) << u"Z not-a-workbook 9103"_s;
    Workbook cut = book;
    // The head promises ten characters, the record holds three and no CONTINUE follows.
    cut.strings = rec(0x00FC, le32(1) + le32(1) + le16(10) + char(0) + "abc");
    QTest::newRow("a string beyond its records") << workbookFile(cut) << u"Z not-a-workbook 9103"_s;
    QByteArray version = stream;
    // The data of the first BOF starts at byte 4 with the version. Only the globals are changed;
    // the sheet's BOF keeps 0x0600.
    version.replace(4, 2, le16(0x0700));
    QTest::newRow("an unknown version") << Document{version}.bytes() << u"Z not-a-workbook 9103"_s;

    Workbook index = book;
    // The table has one string, so 0 is the only valid index.
    index.cells = rec(0x00FD, cell(0, 0) + le32(1));
    QTest::newRow("a string the table lacks") << workbookFile(index) << u"Z read-failed 9106"_s;
    Workbook noTable = book;
    noTable.strings.clear();
    QTest::newRow("a string and no table") << workbookFile(noTable) << u"Z read-failed 9106"_s;
    QByteArray offset = stream;
    // The first bytes 85 00 must be those of the sheet record. That holds because only the BOF and
    // the filler of zeros come before it; its offset field follows the 4-byte header. Offset 3
    // then points into the first BOF record.
    const qsizetype sheet = stream.indexOf(QByteArray("\x85\x00", 2));
    offset.replace(sheet + 4, 4, le32(3));
    QTest::newRow("a sheet offset into a record")
        << Document{offset}.bytes() << u"Z read-failed 9105"_s;
    Workbook dimension = book;
    // A sheet of this format has at most 65536 rows.
    dimension.rows = 70000;
    QTest::newRow("more rows than a sheet has")
        << workbookFile(dimension) << u"Z read-failed 9105"_s;
}

void TestXlsReader::refused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, end);
    // The exit code has to be 0 here as well, since readBack() replaces the lines of a run that
    // ended badly.
    const QStringList lines = readBack(file, 3, 0);
    QVERIFY2(!lines.isEmpty(), "no output");
    QCOMPARE(lines.last(), end);
    // Rows come only with the status read.
    QVERIFY2(!lines.contains(u"R"_s), qPrintable(lines.join(u'|')));
}

// A BIFF5 workbook ("Book" stream) is read by FreeXL as before, decided by
// its content.
void TestXlsReader::olderVersionsGoToFreeXl()
{
    Workbook book;
    book.version = 0x0500;
    // Sets code page 1252 for the texts, which this version stores as single bytes.
    book.globals = rec(0x0042, le16(1252));
    book.columns = 2;
    // The label has a two-byte length and then its characters, without the option byte that
    // xlString() would write.
    book.cells =
        rec(0x0204, cell(0, 0) + le16(4) + "K100") + rec(0x027E, cell(0, 1) + le32(rkInteger(12)));
    Document document{book.stream()};
    document.streamName = u"Book"_s;
    const QStringList ours = readBack(document.bytes(), 2);
    // Agreement alone would also hold if both runs failed in the same way, so the next line fixes
    // the values too.
    QCOMPARE(ours, readBack(document.bytes(), 2, -1, true));
    QCOMPARE(ours, (QStringList{u"S Blatt1"_s, u"R"_s, u"T K100"_s, u"I 12"_s, u"Z read 0"_s}));
}

// Starts the tests with a QCoreApplication and no GUI, which is enough to run QProcess.
QTEST_GUILESS_MAIN(TestXlsReader)
#include "tst_xls_reader.moc"
