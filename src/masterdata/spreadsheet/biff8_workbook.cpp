/*
 * Writes a one-sheet workbook in the BIFF8 record format without holding its cells in memory.
 * Cells go as finished records to one temporary file, and distinct texts to another as the shared
 * string table, which text cells refer to by index. Formats, column widths and the sheet's extent
 * stay in memory until save(), which works out the offsets and joins all parts into one stream of
 * a compound document. open() must succeed before a cell is added; a write that fails while cells
 * are added clears m_ok, which stops later cells and save().
 */
#include "masterdata/spreadsheet/biff8_workbook.h"

#include "masterdata/spreadsheet/compound_document.h"

#include <QBuffer>
#include <QtEndian>

#include <cmath>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Record types of the workbook stream.
enum : quint16 {
    RecBof = 0x0809,
    RecEof = 0x000A,
    RecCodepage = 0x0042,
    RecWindow1 = 0x003D,
    RecFont = 0x0031,
    RecFormat = 0x041E,
    RecXf = 0x00E0,
    RecStyle = 0x0293,
    RecBoundSheet = 0x0085,
    RecSst = 0x00FC,
    RecContinue = 0x003C,
    RecExtSst = 0x00FF,
    RecColInfo = 0x007D,
    RecDimensions = 0x0200,
    RecNumber = 0x0203,
    RecRk = 0x027E,
    RecLabelSst = 0x00FD,
    RecBoolErr = 0x0205,
    RecWindow2 = 0x023E,
};

constexpr int MaxRecordData = 8224;
constexpr int DefaultXfCount = 16; // 15 style formats and the default cell format
constexpr int FirstCustomFormat = 164;
constexpr int BoldFont = 5; // font index 4 does not exist in the format

// Builds record data field by field in little-endian order, whatever the host's own order is.
class Bytes
{
public:
    Bytes &u8(quint8 v)
    {
        b.append(char(v));
        return *this;
    }
    Bytes &u16(quint16 v)
    {
        char c[2];
        qToLittleEndian(v, c);
        b.append(c, 2);
        return *this;
    }
    Bytes &u32(quint32 v)
    {
        char c[4];
        qToLittleEndian(v, c);
        b.append(c, 4);
        return *this;
    }
    Bytes &f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        char c[8];
        qToLittleEndian(bits, c);
        b.append(c, 8);
        return *this;
    }
    Bytes &zeros(int n)
    {
        b.append(QByteArray(n, '\0'));
        return *this;
    }
    QByteArray b;
};

bool fitsLatin1(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

// With wide false the high byte of a character is dropped, so the caller must have checked the
// text with fitsLatin1() first.
void appendChars(Bytes &out, QStringView s, bool wide)
{
    for (const QChar c : s) {
        if (wide)
            out.u16(c.unicode());
        else
            out.u8(quint8(c.unicode()));
    }
}

// The length field has 16 bits and nothing is split here, so data must stay within MaxRecordData.
// The string table can outgrow that and gets its headers in addString() and save().
QByteArray record(quint16 type, const QByteArray &data)
{
    Bytes r;
    r.u16(type).u16(quint16(data.size()));
    r.b.append(data);
    return r.b;
}

// A short string: one byte of length, flags, characters.
void appendShortString(Bytes &out, const QString &s)
{
    // The length counts UTF-16 units in one byte, so 256 of them would be written as 0; the texts
    // passed here are the font name and the shortened sheet name.
    const bool wide = !fitsLatin1(s);
    out.u8(quint8(s.size())).u8(wide ? 1 : 0);
    appendChars(out, s, wide);
}

void appendString(Bytes &out, const QString &s)
{
    const bool wide = !fitsLatin1(s);
    out.u16(quint16(s.size())).u8(wide ? 1 : 0);
    appendChars(out, s, wide);
}

QByteArray bof(quint16 kind)
{
    Bytes d;
    d.u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0).u32(0x06);
    return record(RecBof, d.b);
}

QByteArray xfRecord(int font, int format, bool style, bool wrap)
{
    Bytes d;
    d.u16(quint16(font)).u16(quint16(format));
    d.u16(style ? 0xFFF5 : 0x0001);
    d.u8(0x20 | (wrap ? 0x08 : 0x00)); // bottom aligned, wrapped where asked
    d.u8(0).u8(0);
    d.u8(style ? 0xF4 : (font || format || wrap ? 0x1C : 0x00));
    d.u32(0).u32(0);
    d.u16(0x20C0); // automatic pattern colours
    return record(RecXf, d.b);
}

QByteArray fontRecord(bool bold)
{
    Bytes d;
    d.u16(200).u16(0).u16(0x7FFF).u16(bold ? 700 : 400).u16(0).u8(0).u8(0).u8(0).u8(0);
    appendShortString(d, u"Arial"_s);
    return record(RecFont, d.b);
}

// The RK form of a number, when it has one: a 30-bit integer, one of those
// divided by 100, or a double whose lower 34 bits are zero.
std::optional<quint32> rkValue(double v)
{
    // Thirty signed bits hold -2^29 to 2^29 - 1, so the shift by two loses nothing but copies of
    // the sign bit. 5 becomes 5 << 2 | 2 = 22.
    constexpr double limit = 536870912.0; // 2^29
    if (v >= -limit && v < limit && std::floor(v) == v)
        return quint32(qint32(v)) << 2 | 0x02;
    // 1.25 gives 125, stored as 125 << 2 | 3 = 503. Dividing back catches a product that was
    // rounded to a whole number: a reader does the same division and must arrive at v exactly.
    const double hundred = v * 100.0;
    if (hundred >= -limit && hundred < limit && std::floor(hundred) == hundred &&
        double(qint32(hundred)) / 100.0 == v)
        return quint32(qint32(hundred)) << 2 | 0x03;
    // The two low bits stay 0, which marks this form. 536870912, just past the integer limit, has
    // the bits 0x41C0000000000000 and is stored as 0x41C00000.
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    if ((bits & 0x3FFFFFFFFull) == 0)
        return quint32(bits >> 32) & 0xFFFFFFFC;
    return std::nullopt;
}

QString formatCode(int decimals)
{
    return decimals <= 0 ? u"0"_s : u"0."_s + QString(decimals, u'0');
}

} // namespace

// Characters a sheet name may not hold become underscores: "2024/05" turns into "2024_05". The
// blank test comes last, so that a name left blank by the cut gets the fallback too.
QString Biff8Workbook::sheetName(const QString &wanted)
{
    QString name = wanted;
    for (QChar &c : name)
        if (QStringView(u":\\/?*[]").contains(c))
            c = u'_';
    name = name.left(MaxSheetNameLength);
    if (name.trimmed().isEmpty())
        name = u"Sheet1"_s;
    return name;
}

Biff8Workbook::Biff8Workbook(const QString &name)
    : m_sheetName(sheetName(name))
{
}

Biff8Workbook::~Biff8Workbook() = default;

bool Biff8Workbook::open()
{
    m_cells = std::make_unique<QTemporaryFile>();
    m_sst = std::make_unique<QTemporaryFile>();
    if (!m_cells->open() || !m_sst->open()) {
        m_error = m_cells->isOpen() ? m_sst->errorString() : m_cells->errorString();
        m_ok = false;
        return false;
    }
    m_ok = true;
    return true;
}

// Returns the index a cell record carries: the position in m_xfs after the 16 default formats, so
// the first one added is 16. An equal format is reused. Entries must keep their places, since
// cells already written hold these indexes.
int Biff8Workbook::xfFor(const Xf &xf)
{
    for (qsizetype i = 0; i < m_xfs.size(); ++i) {
        const Xf &k = m_xfs.at(i);
        if (k.font == xf.font && k.format == xf.format && k.wrap == xf.wrap)
            return DefaultXfCount + int(i);
    }
    m_xfs.append(xf);
    return DefaultXfCount + int(m_xfs.size()) - 1;
}

// Returns the index of a cell format, not of a number format. A negative count means General, 0
// and 2 use built-in formats, and other counts get one of their own from 164 up: asking first for
// 3 decimals makes 164, then for 4 makes 165. A count of 20 is treated as 15.
int Biff8Workbook::numberFormat(int decimals)
{
    int format = 0; // General
    if (decimals == 0) {
        format = 1;
    } else if (decimals == 2) {
        format = 2;
    } else if (decimals > 0) {
        decimals = qMin(decimals, 15);
        auto it = m_customFormats.constFind(decimals);
        if (it == m_customFormats.constEnd())
            it = m_customFormats.insert(decimals, FirstCustomFormat + int(m_customFormats.size()));
        format = *it;
    }
    return xfFor({0, format, false});
}

int Biff8Workbook::textFormat(bool wrap)
{
    // 15 is the default cell format, which globals() writes right after the 15 style formats.
    return wrap ? xfFor({0, 0, true}) : 15;
}

int Biff8Workbook::headingFormat()
{
    return xfFor({BoldFont, 0, false});
}

// A width of -1 marks a column that was not set, and sheetHead() passes over it. Widths are read
// at save(), so they may be set before or after the cells.
void Biff8Workbook::setColumnWidth(int column, double characters)
{
    if (column < 0 || column >= MaxColumns)
        return;
    if (m_widths.size() <= column)
        m_widths.resize(column + 1, -1.0);
    m_widths[column] = characters;
}

// A failed write may leave half a record in the file, so later cells are refused and m_error keeps
// the first cause.
bool Biff8Workbook::writeCell(const QByteArray &bytes)
{
    if (!m_ok)
        return false;
    if (m_cells->write(bytes) != bytes.size()) {
        m_ok = false;
        m_error = m_cells->errorString();
    }
    return m_ok;
}

namespace {

bool inSheet(int row, int column)
{
    return row >= 0 && row < Biff8Workbook::MaxRows && column >= 0 &&
           column < Biff8Workbook::MaxColumns;
}

} // namespace

// A position outside the sheet, a NaN or an infinity returns false without clearing m_ok, so other
// cells can still be added. m_rows and m_columns grow to one past the last cell used, for the
// DIMENSIONS record. Records are kept in call order; nothing sorts them later.
bool Biff8Workbook::addNumber(int row, int column, double value, int format)
{
    if (!inSheet(row, column) || !std::isfinite(value))
        return false;
    m_rows = qMax(m_rows, row + 1);
    m_columns = qMax(m_columns, column + 1);
    Bytes d;
    d.u16(quint16(row)).u16(quint16(column)).u16(quint16(format));
    if (const auto rk = rkValue(value)) {
        d.u32(*rk);
        return writeCell(record(RecRk, d.b));
    }
    d.f64(value);
    return writeCell(record(RecNumber, d.b));
}

bool Biff8Workbook::addBoolean(int row, int column, bool value, int format)
{
    if (!inSheet(row, column))
        return false;
    m_rows = qMax(m_rows, row + 1);
    m_columns = qMax(m_columns, column + 1);
    Bytes d;
    d.u16(quint16(row)).u16(quint16(column)).u16(quint16(format));
    d.u8(value ? 1 : 0).u8(0);
    return writeCell(record(RecBoolErr, d.b));
}

bool Biff8Workbook::addText(int row, int column, const QString &text, int format)
{
    if (!inSheet(row, column))
        return false;
    quint32 index = 0;
    // The text is stored before the extent grows, so a failure here leaves the sheet's size as it
    // was.
    if (!addString(cellText(text), index))
        return false;
    m_rows = qMax(m_rows, row + 1);
    m_columns = qMax(m_columns, column + 1);
    Bytes d;
    d.u16(quint16(row)).u16(quint16(column)).u16(quint16(format)).u32(index);
    return writeCell(record(RecLabelSst, d.b));
}

QString Biff8Workbook::cellText(const QString &text)
{
    if (text.size() <= MaxTextLength)
        return text;
    // A character beyond the Basic Multilingual Plane is never cut in half.
    const bool pairCut = text.at(MaxTextLength - 1).isHighSurrogate();
    return text.left(pairCut ? MaxTextLength - 1 : MaxTextLength);
}

// The SST is written as a run of record data split into records of at most
// 8,224 bytes: the SST record, then CONTINUE records. A string's length and
// flags never stand apart from its first character; a string cut by a
// record boundary goes on in the next record after a flags byte of its own,
// and only between characters: a surrogate pair stays in one record.
void Biff8Workbook::sstWrite(const QByteArray &bytes)
{
    // Room is not checked here: the caller must flush the record before it would pass
    // MaxRecordData.
    m_pending.append(bytes);
    m_recordFill += int(bytes.size());
}

bool Biff8Workbook::addString(const QString &text, quint32 &index)
{
    // The total counts repeated texts too, while m_strings counts the distinct ones; save() writes
    // both numbers.
    ++m_stringTotal;
    if (auto it = m_strings.constFind(text); it != m_strings.constEnd()) {
        index = *it;
        return m_ok;
    }
    index = quint32(m_strings.size());
    m_strings.insert(text, index);

    const auto flushRecord = [this](bool first) {
        // Header of the record just filled: type and length, then its data.
        Bytes h;
        h.u16(first ? RecSst : RecContinue).u16(quint16(m_pending.size()));
        if (m_ok &&
            (m_sst->write(h.b) != h.b.size() || m_sst->write(m_pending) != m_pending.size())) {
            m_ok = false;
            m_error = m_sst->errorString();
        }
        // The size is taken before m_pending is cleared. m_recordStart then is the offset in the
        // string file where the next record's header will stand.
        m_sstBytes += 4 + m_pending.size();
        m_pending.clear();
        m_recordFill = 0;
        m_recordStart = m_sstBytes;
    };
    if (m_sstBytes == 0 && m_pending.isEmpty()) {
        m_pending.reserve(MaxRecordData);
        Bytes counts;
        counts.u32(0).u32(0); // filled in when the workbook is saved
        sstWrite(counts.b);
    }

    const bool wide = !fitsLatin1(text);
    const int charSize = wide ? 2 : 1;
    const int firstSize = !text.isEmpty() && text.front().isHighSurrogate() ? 4 : charSize;
    // With 8,218 bytes filled, a two-byte character needs 3 + 2 more and fits at 8,223; a
    // surrogate pair needs 3 + 4, would reach 8,225 and starts a new record.
    if (m_recordFill + 3 + firstSize > MaxRecordData)
        flushRecord(m_sstBytes == 0);
    // This follows the flush, so that it notes where the string really begins: its offset in the
    // string file and its offset in the record, header included. For the first string both are 4 +
    // 8 = 12, after the header and the counts.
    if (index % m_bucketSize == 0)
        m_buckets.append({m_recordStart + 4 + m_recordFill, 4 + m_recordFill});
    Bytes head;
    head.u16(quint16(text.size())).u8(wide ? 1 : 0);
    sstWrite(head.b);
    qsizetype done = 0;
    while (done < text.size()) {
        const int room = (MaxRecordData - m_recordFill) / charSize;
        qsizetype n = qMin<qsizetype>(room, text.size() - done);
        if (n > 0 && done + n < text.size() && text.at(done + n - 1).isHighSurrogate())
            --n; // the pair goes whole into the next record
        // No whole character fits any more. The new record holds just its flags byte, which leaves
        // 8,223 bytes, so the next turn of the loop makes progress.
        if (n <= 0) {
            flushRecord(m_sstBytes == 0);
            Bytes flags;
            flags.u8(wide ? 1 : 0);
            sstWrite(flags.b);
            continue;
        }
        Bytes chars;
        appendChars(chars, QStringView(text).mid(done, n), wide);
        sstWrite(chars.b);
        done += n;
    }
    return m_ok;
}

QByteArray Biff8Workbook::globals(qint64 sheetOffset) const
{
    QByteArray g;
    g += bof(0x0005);
    {
        Bytes d;
        d.u16(1200); // texts are UTF-16
        g += record(RecCodepage, d.b);
    }
    {
        Bytes d;
        d.u16(0).u16(0).u16(0x4000).u16(0x2000).u16(0x0038).u16(0).u16(0).u16(1).u16(600);
        g += record(RecWindow1, d.b);
    }
    for (int i = 0; i < 4; ++i)
        g += fontRecord(false);
    g += fontRecord(true); // index 5
    for (auto it = m_customFormats.cbegin(); it != m_customFormats.cend(); ++it) {
        Bytes d;
        d.u16(quint16(*it));
        appendString(d, formatCode(it.key()));
        g += record(RecFormat, d.b);
    }
    // A format's place here is the index the cells carry: the style formats are 0 to 14, the
    // default cell format 15, and m_xfs follows from 16 in the order xfFor() gave them out.
    for (int i = 0; i < 15; ++i)
        g += xfRecord(0, 0, true, false);
    g += xfRecord(0, 0, false, false);
    for (const Xf &xf : m_xfs)
        g += xfRecord(xf.font, xf.format, false, xf.wrap);
    {
        Bytes d;
        d.u16(0x8000).u8(0).u8(0xFF); // the built-in style "Normal" on format 0
        g += record(RecStyle, d.b);
    }
    {
        Bytes d;
        d.u32(quint32(sheetOffset)).u8(0).u8(0);
        appendShortString(d, m_sheetName);
        g += record(RecBoundSheet, d.b);
    }
    return g;
}

QByteArray Biff8Workbook::sheetHead() const
{
    QByteArray s;
    s += bof(0x0010);
    for (qsizetype c = 0; c < m_widths.size(); ++c) {
        if (m_widths.at(c) < 0)
            continue;
        Bytes d;
        // The unit is 1/256 of a character, so 12.5 gives 3,200. The cap of 255 characters, 65,280
        // units, keeps the value within 16 bits.
        const int units = qBound(0, int(std::lround(m_widths.at(c) * 256.0)), 255 * 256);
        d.u16(quint16(c)).u16(quint16(c)).u16(quint16(units)).u16(15).u16(0).u16(0);
        s += record(RecColInfo, d.b);
    }
    Bytes d;
    d.u32(0).u32(quint32(m_rows)).u16(0).u16(quint16(m_columns)).u16(0);
    s += record(RecDimensions, d.b);
    return s;
}

// The order of steps matters: the last string record must be out before m_sstBytes is the table's
// final length, and the offsets of buckets and sheet are worked out from that length and from the
// size of the globals.
bool Biff8Workbook::save(QIODevice &out)
{
    if (!m_ok)
        return false;
    // An SST record is written even for a sheet without texts.
    if (m_sstBytes == 0 && m_pending.isEmpty()) {
        Bytes counts;
        counts.u32(0).u32(0);
        sstWrite(counts.b);
    }
    if (!m_pending.isEmpty()) {
        Bytes h;
        h.u16(m_sstBytes == 0 ? RecSst : RecContinue).u16(quint16(m_pending.size()));
        if (m_sst->write(h.b) != h.b.size() || m_sst->write(m_pending) != m_pending.size()) {
            m_error = m_sst->errorString();
            return false;
        }
        m_sstBytes += 4 + m_pending.size();
        m_pending.clear();
        m_recordFill = 0;
    }
    // The counts at the start of the SST data.
    Bytes counts;
    counts.u32(m_stringTotal).u32(quint32(m_strings.size()));
    // The counts lie behind the four header bytes of the first record, where zeros were written to
    // hold their place.
    if (!m_sst->seek(4) || m_sst->write(counts.b) != counts.b.size()) {
        m_error = m_sst->errorString();
        return false;
    }

    // The bucket index of the strings (EXTSST), then the end of the globals.
    const QByteArray head = globals(0);
    const qint64 sstStart = head.size();
    // Buckets of eight strings; a long table takes every k-th, so that the
    // index stays within one record.
    const qsizetype step = qMax<qsizetype>(1, (m_buckets.size() + 999) / 1000);
    Bytes ext;
    // 2,500 buckets give a step of 3 and 834 entries. At most 1,000 entries of 8 bytes and this
    // 2-byte size make 8,002 bytes, within one record. The size is multiplied by the step because
    // an entry then stands for that many more strings.
    ext.u16(quint16(m_bucketSize * step));
    for (qsizetype i = 0; i < m_buckets.size(); i += step)
        ext.u32(quint32(sstStart + m_buckets.at(i).first))
            .u16(quint16(m_buckets.at(i).second))
            .u16(0);
    const QByteArray tail = record(RecExtSst, ext.b) + record(RecEof, {});
    // The sheet begins behind the globals, the strings and this tail; sheetHead() is joined to the
    // tail later and is not counted.
    const qint64 sheetOffset = sstStart + m_sstBytes + tail.size();
    // The sheet's position is in the globals; its length does not change with it.
    const QByteArray globalsBytes = globals(sheetOffset);

    Bytes w2;
    w2.u16(0x06B6).u16(0).u16(0).u16(64).u16(0).u16(0).u16(0).u32(0);
    const QByteArray sheetTail = record(RecWindow2, w2.b) + record(RecEof, {});

    // Writing the counts left the string file at byte 12, and the cell file stands at its end;
    // both are rewound to be read from the start.
    if (!m_cells->flush() || !m_sst->flush() || !m_sst->seek(0) || !m_cells->seek(0)) {
        m_error = m_cells->errorString();
        return false;
    }
    QByteArray globalsPart = globalsBytes;
    QByteArray tailPart = tail + sheetHead();
    QByteArray endPart = sheetTail;
    // The buffers read from the byte arrays above, which must outlive the write. The list below is
    // the stream order on which the offsets rest: globals, strings, tail with sheet head, cells,
    // closing records.
    QBuffer b1(&globalsPart), b2(&tailPart), b3(&endPart);
    b1.open(QIODevice::ReadOnly);
    b2.open(QIODevice::ReadOnly);
    b3.open(QIODevice::ReadOnly);
    if (!CompoundDocument::write(out, u"Workbook"_s, {&b1, m_sst.get(), &b2, m_cells.get(), &b3},
                                 &m_error))
        return false;
    return true;
}
