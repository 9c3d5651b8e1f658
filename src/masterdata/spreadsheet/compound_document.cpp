/*
 * Writes a compound document that holds a single stream, put together from several devices.
 * write() adds up the size first, as the allocation tables and the header depend on it, and then
 * lays the sectors out in one forward pass without seeking in the output. A stream below the
 * cutoff goes into the mini stream with its own small table, a larger one into ordinary sectors.
 * Output carries the first failure along, so that the steps after it do nothing and the result is
 * checked once at the end.
 */
#include "masterdata/spreadsheet/compound_document.h"

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

// Special values of the allocation table. An entry otherwise holds the number of the next sector
// in its chain.
constexpr quint32 FreeSector = 0xFFFFFFFF;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FatSector = 0xFFFFFFFD;
constexpr quint32 DifatSector = 0xFFFFFFFC;
constexpr quint32 NoStream = 0xFFFFFFFF;
constexpr int EntriesPerSector = CompoundDocument::SectorSize / 4;
// As many sector numbers as fit between offset 0x4C and the end of the header: 76 + 4 * 109 = 512.
constexpr int HeaderDifatEntries = 109;

void put16(QByteArray &b, int offset, quint16 v)
{
    qToLittleEndian(v, b.data() + offset);
}

void put32(QByteArray &b, int offset, quint32 v)
{
    qToLittleEndian(v, b.data() + offset);
}

// Rounds up: 513 bytes need two sectors of 512, and 0 bytes need none.
qint64 sectorsFor(qint64 bytes, qint64 sectorSize)
{
    return (bytes + sectorSize - 1) / sectorSize;
}

QByteArray directoryEntry(const QString &name, quint8 type, quint32 child, quint32 start,
                          quint32 size)
{
    QByteArray e(128, '\0');
    // The name field has 64 bytes: 31 characters and a closing zero.
    const QString n = name.left(31);
    for (qsizetype i = 0; i < n.size(); ++i)
        put16(e, int(2 * i), n.at(i).unicode());
    // The length is in bytes and includes the closing zero: "Workbook" gives 18.
    put16(e, 64, quint16(2 * (n.size() + 1)));
    e[66] = char(type);
    e[67] = 1; // black
    put32(e, 68, NoStream);
    put32(e, 72, NoStream);
    put32(e, 76, child);
    put32(e, 116, start);
    put32(e, 120, size);
    return e;
}

// Fills up the directory: four entries of 128 bytes make exactly one sector, which is why write()
// reserves one for it.
QByteArray unusedEntry()
{
    QByteArray e(128, '\0');
    put32(e, 68, NoStream);
    put32(e, 72, NoStream);
    put32(e, 76, NoStream);
    return e;
}

class Output
{
public:
    explicit Output(QIODevice &out)
        : m_out(out)
    {
    }
    bool write(const QByteArray &bytes)
    {
        if (!m_ok)
            return false;
        if (m_out.write(bytes) != bytes.size()) {
            m_ok = false;
            m_error = m_out.errorString();
        }
        return m_ok;
    }
    // Copies the parts in order and pads the last sector; the bytes copied.
    bool copy(const QList<QIODevice *> &parts, qint64 expected, qint64 padTo)
    {
        // The header and the sector numbers rest on the size measured beforehand, so a part that
        // has grown or shrunk since then must end in an error.
        qint64 copied = 0;
        QByteArray chunk;
        for (QIODevice *part : parts) {
            while (m_ok && !part->atEnd()) {
                chunk = part->read(1 << 16);
                if (chunk.isEmpty()) {
                    // An empty read before the end is a read error, not the end of the part.
                    if (part->bytesAvailable() > 0 || !part->atEnd()) {
                        m_ok = false;
                        m_error = part->errorString();
                    }
                    break;
                }
                copied += chunk.size();
                write(chunk);
            }
        }
        if (m_ok && copied != expected) {
            m_ok = false;
            m_error = u"the stream changed while it was written"_s;
        }
        // The sector after the data must start on a sector boundary.
        if (m_ok && padTo > copied)
            write(QByteArray(int(padTo - copied), '\0'));
        return m_ok;
    }
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }

private:
    QIODevice &m_out;
    bool m_ok = true;
    QString m_error;
};

QByteArray header(quint32 fatSectors, quint32 firstDirectory, quint32 firstMiniFat,
                  quint32 miniFatSectors, quint32 firstDifat, quint32 difatSectors,
                  const QList<quint32> &fatIds)
{
    QByteArray h(CompoundDocument::SectorSize, '\0');
    static const char signature[] = {'\xD0', '\xCF', '\x11', '\xE0',
                                     '\xA1', '\xB1', '\x1A', '\xE1'};
    for (int i = 0; i < 8; ++i)
        h[i] = signature[i];
    put16(h, 0x18, 0x003E);
    put16(h, 0x1A, 0x0003);
    put16(h, 0x1C, 0xFFFE);
    // Sector sizes as powers of two: 2^9 = 512 here and 2^6 = 64 for mini sectors on the next
    // line. They must agree with SectorSize and MiniSectorSize.
    put16(h, 0x1E, 9);
    put16(h, 0x20, 6);
    put32(h, 0x2C, fatSectors);
    put32(h, 0x30, firstDirectory);
    put32(h, 0x38, quint32(CompoundDocument::MiniStreamCutoff));
    put32(h, 0x3C, firstMiniFat);
    put32(h, 0x40, miniFatSectors);
    put32(h, 0x44, firstDifat);
    put32(h, 0x48, difatSectors);
    // Only the first 109 table sectors are listed here; write() puts the others into DIFAT
    // sectors.
    for (int i = 0; i < HeaderDifatEntries; ++i)
        put32(h, 0x4C + 4 * i, i < fatIds.size() ? fatIds.at(i) : FreeSector);
    return h;
}

// Sectors of table entries, each entry 4 bytes, the rest free.
QList<QByteArray> tableSectors(const QList<quint32> &entries, qint64 sectors)
{
    QList<QByteArray> out;
    for (qint64 s = 0; s < sectors; ++s) {
        // Four bytes of 0xFF are FreeSector, so entries past the end of the list are already
        // marked free.
        QByteArray sector(CompoundDocument::SectorSize, '\xFF');
        for (int i = 0; i < EntriesPerSector; ++i) {
            const qint64 at = s * EntriesPerSector + i;
            if (at < entries.size())
                put32(sector, 4 * i, entries.at(at));
        }
        out.append(sector);
    }
    return out;
}

} // namespace

namespace CompoundDocument {

bool write(QIODevice &out, const QString &streamName, const QList<QIODevice *> &parts,
           QString *error)
{
    qint64 size = 0;
    // Each part counts from its current position to its end, so the caller must have placed it.
    // size() must be the true length, which a sequential device does not give.
    for (QIODevice *p : parts)
        size += p->size() - p->pos();
    if (size >= (qint64(1) << 31)) {
        if (error)
            *error = u"stream too large for the workbook format"_s;
        return false;
    }
    Output o(out);
    QByteArray directory;

    if (size < MiniStreamCutoff) {
        // Mini stream, mini allocation table, directory, allocation table.
        const qint64 miniSectors = sectorsFor(size, MiniSectorSize);
        // Sectors are numbered from 0 after the header. A stream of 1,000 bytes takes 16 mini
        // sectors, or 1,024 bytes, in sectors 0 and 1; the mini table is then sector 2, the
        // directory 3 and the allocation table 4.
        const qint64 miniStreamSize = miniSectors * MiniSectorSize;
        const qint64 streamSectors = sectorsFor(miniStreamSize, SectorSize);
        const quint32 miniFat = quint32(streamSectors);
        const quint32 dir = miniFat + 1;
        const quint32 fat = dir + 1;
        QList<quint32> fatEntries;
        for (qint64 s = 0; s < streamSectors; ++s)
            fatEntries.append(s + 1 < streamSectors ? quint32(s + 1) : EndOfChain);
        fatEntries.append(EndOfChain); // mini allocation table
        fatEntries.append(EndOfChain); // directory
        fatEntries.append(FatSector);
        QList<quint32> miniEntries;
        for (qint64 s = 0; s < miniSectors; ++s)
            miniEntries.append(s + 1 < miniSectors ? quint32(s + 1) : EndOfChain);

        // The root entry holds the chain of the mini stream, in ordinary sectors; the stream's own
        // entry counts in mini sectors within it. Child 1 is the stream's place in the directory.
        // An empty stream has no chain at all.
        directory += directoryEntry(u"Root Entry"_s, 5, 1, miniSectors ? 0 : EndOfChain,
                                    quint32(miniStreamSize));
        directory +=
            directoryEntry(streamName, 2, NoStream, miniSectors ? 0 : EndOfChain, quint32(size));
        directory += unusedEntry();
        directory += unusedEntry();

        o.write(header(1, dir, miniFat, 1, EndOfChain, 0, {fat}));
        o.copy(parts, size, streamSectors * SectorSize);
        o.write(tableSectors(miniEntries, 1).constFirst());
        o.write(directory);
        o.write(tableSectors(fatEntries, 1).constFirst());
    } else {
        // Stream sectors, directory, allocation table, its continuation (DIFAT).
        const qint64 data = sectorsFor(size, SectorSize);
        qint64 fatCount = 1;
        qint64 difatCount = 0;
        // The allocation table also has entries for its own sectors and those of the DIFAT, so the
        // counts are worked out again until they settle. For 127 data sectors one table sector
        // makes 129 in all, which needs two; with two the total is 130, and two are still enough.
        for (;;) {
            const qint64 total = data + 1 + fatCount + difatCount;
            const qint64 needFat = sectorsFor(total, EntriesPerSector);
            const qint64 needDifat =
                needFat > HeaderDifatEntries
                    ? sectorsFor(needFat - HeaderDifatEntries, EntriesPerSector - 1)
                    : 0;
            if (needFat == fatCount && needDifat == difatCount)
                break;
            fatCount = needFat;
            difatCount = needDifat;
        }
        const quint32 dir = quint32(data);
        const quint32 firstFat = dir + 1;
        const quint32 firstDifat = quint32(firstFat + fatCount);
        // Entries are appended in the order the sectors stand in the file: data, directory, table,
        // DIFAT. Changing one order means changing the other.
        QList<quint32> fatEntries;
        fatEntries.reserve(data + 1 + fatCount + difatCount);
        for (qint64 s = 0; s < data; ++s)
            fatEntries.append(s + 1 < data ? quint32(s + 1) : EndOfChain);
        fatEntries.append(EndOfChain); // directory
        QList<quint32> fatIds;
        for (qint64 f = 0; f < fatCount; ++f) {
            fatEntries.append(FatSector);
            fatIds.append(quint32(firstFat + f));
        }
        for (qint64 d = 0; d < difatCount; ++d)
            fatEntries.append(DifatSector);

        // No mini stream here, so the root entry has neither a chain nor a size.
        directory += directoryEntry(u"Root Entry"_s, 5, 1, EndOfChain, 0);
        directory += directoryEntry(streamName, 2, NoStream, 0, quint32(size));
        directory += unusedEntry();
        directory += unusedEntry();

        o.write(header(quint32(fatCount), dir, EndOfChain, 0, difatCount ? firstDifat : EndOfChain,
                       quint32(difatCount), fatIds));
        o.copy(parts, size, data * SectorSize);
        o.write(directory);
        for (const QByteArray &s : tableSectors(fatEntries, fatCount))
            o.write(s);
        for (qint64 d = 0; d < difatCount; ++d) {
            QByteArray sector(SectorSize, '\xFF');
            for (int i = 0; i < EntriesPerSector - 1; ++i) {
                // Goes on where the header's list ends: the first DIFAT sector starts with number
                // 109, the second with 236.
                const qint64 at = HeaderDifatEntries + d * (EntriesPerSector - 1) + i;
                if (at < fatIds.size())
                    put32(sector, 4 * i, fatIds.at(at));
            }
            put32(sector, SectorSize - 4,
                  d + 1 < difatCount ? quint32(firstDifat + d + 1) : EndOfChain);
            o.write(sector);
        }
    }
    if (!o.ok() && error)
        *error = o.error();
    return o.ok();
}

} // namespace CompoundDocument
