/*
 * Finds a named stream in a compound document held in memory and gives its bytes as one continuous
 * view. The free function readStream builds a Container, whose open() checks the header and loads
 * the FAT; only then can the directory be walked and the stream's chain followed. Streams below
 * the header's cutoff size are taken from 64-byte pieces of the root entry's stream, larger ones
 * straight from the file's sectors. The result points either into the caller's file bytes or into
 * the caller's storage string, so both must outlive it and stay unchanged while it is used.
 */
#include "import/reader/compound_document.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace CompoundDocument {

namespace {

constexpr std::uint32_t FreeSector = 0xFFFFFFFF;
constexpr std::uint32_t EndOfChain = 0xFFFFFFFE;
// Numbers above this one are markers, not positions in the file, so they are refused before an
// offset is computed from them.
constexpr std::uint32_t LastRegularSector = 0xFFFFFFFA;
constexpr std::size_t HeaderSize = 512;
constexpr std::size_t HeaderDifatEntries = 109;
constexpr std::size_t DirectoryEntrySize = 128;
constexpr std::size_t MiniSectorSize = 64;

constexpr unsigned char Signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// Little-endian, whatever the host's byte order: the bytes 34 12 give 0x1234. The casts to uint8_t
// keep a byte of 0x80 or more from being sign-extended where char is signed.
std::uint16_t u16(const char *p)
{
    return std::uint16_t(std::uint8_t(p[0]) | std::uint8_t(p[1]) << 8);
}
std::uint32_t u32(const char *p)
{
    return std::uint32_t(u16(p)) | std::uint32_t(u16(p + 2)) << 16;
}

// Holds a view of the file and owns only the FAT. readStream() relies on the sector size, the
// counts and the FAT that a successful open() leaves behind.
class Container
{
public:
    explicit Container(std::string_view file)
        : m_file(file)
    {
    }

    Failure open()
    {
        // After this check every fixed header offset can be read without further tests; the last
        // one used, the 109th FAT sector entry, ends at 76 + 4 * 109 = 512.
        if (!hasSignature(m_file.data(), m_file.size()) || m_file.size() < HeaderSize)
            return Failure::Header;
        const char *h = m_file.data();
        m_major = u16(h + 26);
        const std::uint16_t shift = u16(h + 30);
        // The size is stored as a power of two: 9 gives sectors of 512 bytes, 12 gives 4096.
        if (shift != 9 && shift != 12)
            return Failure::Header;
        m_sectorSize = std::size_t(1) << shift;
        // The header takes the first sector (a whole 4096 bytes in version 4).
        if (m_file.size() <= m_sectorSize)
            return Failure::Header;
        // Rounded up, so that a cut-off last sector counts too: a file of 2000 bytes with sectors
        // of 512 has 1488 bytes after the header, which makes 3 sectors. Whether a sector is whole
        // is checked where it is read.
        m_sectorCount = (m_file.size() - m_sectorSize + m_sectorSize - 1) / m_sectorSize;
        m_directoryStart = u32(h + 48);
        m_miniCutoff = u32(h + 56);
        m_miniFatStart = u32(h + 60);
        return readFat(h);
    }

    Failure readStream(const std::string_view *names, std::size_t nameCount, std::string &storage,
                       std::string_view &stream, std::size_t &found)
    {
        // The directory: a chain of sectors of 128-byte entries.
        std::vector<std::uint32_t> sectors;
        if (!follow(m_fat, m_directoryStart, m_sectorCount, sectors) || sectors.empty())
            return Failure::Directory;
        std::vector<const char *> entries;
        for (const std::uint32_t s : sectors) {
            const char *sector = fullSector(s);
            if (!sector)
                return Failure::Directory;
            for (std::size_t i = 0; i < m_sectorSize / DirectoryEntrySize; ++i)
                entries.push_back(sector + i * DirectoryEntrySize);
        }
        const char *root = entries.front();
        // Type 5 marks the root entry, which must come first; its start and size describe the
        // stream that holds the mini sectors.
        if (root[66] != 5)
            return Failure::Directory;

        const char *wanted = nullptr;
        // The order of the names decides, not that of the directory: a later name is tried only
        // when no entry matches the earlier ones. Type 2 marks a stream, so a storage of the same
        // name is passed over.
        for (std::size_t n = 0; n < nameCount && !wanted; ++n) {
            for (const char *entry : entries) {
                if (entry[66] == 2 && nameIs(entry, names[n])) {
                    wanted = entry;
                    found = n;
                    break;
                }
            }
        }
        if (!wanted)
            return Failure::NoStream;

        std::uint64_t size = 0;
        if (!entrySize(wanted, size))
            return Failure::Stream;
        const std::uint32_t start = u32(wanted + 116);
        // The size alone tells which table the start number belongs to: below the cutoff it
        // indexes the mini FAT, otherwise the FAT.
        if (size < m_miniCutoff)
            return readMiniStream(root, start, size, storage, stream);
        return readRegular(start, size, storage, stream) ? Failure::None : Failure::Stream;
    }

private:
    // The FAT: its sectors are listed by the header's 109 entries and then by
    // the chain of DIFAT sectors, whose last entry names the next one.
    Failure readFat(const char *header)
    {
        std::vector<std::uint32_t> fatSectors;
        // Adds one FAT sector number to the list. Free entries are skipped without failing, since
        // the header's unused slots hold them; the cap at the file's sector count stops a list
        // that repeats sectors from growing without bound.
        const auto take = [&](std::uint32_t s) {
            if (s == FreeSector)
                return true;
            if (s > LastRegularSector || s >= m_sectorCount || fatSectors.size() >= m_sectorCount)
                return false;
            fatSectors.push_back(s);
            return true;
        };
        for (std::size_t i = 0; i < HeaderDifatEntries; ++i)
            if (!take(u32(header + 76 + 4 * i)))
                return Failure::Fat;
        const std::uint32_t difatCount = u32(header + 72);
        std::uint32_t next = u32(header + 68);
        // One entry fewer than fits, because the last is the link: with 512-byte sectors, 127
        // numbers and then the next DIFAT sector at byte 508.
        const std::size_t perSector = m_sectorSize / 4 - 1;
        for (std::uint32_t d = 0; d < difatCount && next != EndOfChain && next != FreeSector; ++d) {
            // More DIFAT sectors than the file has sectors: a loop.
            if (d >= m_sectorCount)
                return Failure::Fat;
            const char *sector = fullSector(next);
            if (!sector)
                return Failure::Fat;
            for (std::size_t i = 0; i < perSector; ++i)
                if (!take(u32(sector + 4 * i)))
                    return Failure::Fat;
            next = u32(sector + 4 * perSector);
        }
        if (fatSectors.empty())
            return Failure::Fat;
        m_fat.reserve(fatSectors.size() * (m_sectorSize / 4));
        // The order of the list matters: the tables are joined end to end, so that m_fat[s] is the
        // sector that follows s in its chain.
        for (const std::uint32_t s : fatSectors) {
            const char *sector = fullSector(s);
            if (!sector)
                return Failure::Fat;
            for (std::size_t i = 0; i < m_sectorSize / 4; ++i)
                m_fat.push_back(u32(sector + 4 * i));
        }
        return Failure::None;
    }

    // A sector that the file holds whole.
    const char *fullSector(std::uint32_t s) const
    {
        if (s > LastRegularSector || s >= m_sectorCount)
            return nullptr;
        // Sector 0 starts after the header's sector, hence the + 1: with 512-byte sectors, sector
        // 2 starts at byte 1536.
        const std::size_t offset = (std::size_t(s) + 1) * m_sectorSize;
        if (offset + m_sectorSize > m_file.size())
            return nullptr;
        return m_file.data() + offset;
    }

    // The sectors of a chain in the table. A chain of more than limit
    // sectors runs beyond the file: false, unless enough is set, which stops
    // it there. False for a sector outside the table and for a chain that
    // comes back to a sector it passed.
    static bool follow(const std::vector<std::uint32_t> &table, std::uint32_t start,
                       std::size_t limit, std::vector<std::uint32_t> &sectors, bool enough = false)
    {
        sectors.clear();
        std::vector<bool> seen;
        std::uint32_t s = start;
        while (s != EndOfChain) {
            // Tested before the next sector is looked at, so with enough set, whatever comes after
            // the needed sectors is neither checked nor able to fail the read.
            if (sectors.size() >= limit)
                return enough;
            if (s >= table.size())
                return false;
            // A sector met twice: the chain loops.
            if (seen.empty())
                seen.resize(table.size());
            // For example, a chain 5, 6, 5 ends here at the second 5, unless the limit was reached
            // first.
            if (seen[s])
                return false;
            seen[s] = true;
            sectors.push_back(s);
            s = table[s];
        }
        return true;
    }

    bool entrySize(const char *entry, std::uint64_t &size) const
    {
        size = u32(entry + 120);
        // Version 3 keeps only the low 32 bits; the high ones may hold anything.
        if (m_major >= 4)
            size |= std::uint64_t(u32(entry + 124)) << 32;
        // No stream can be larger than the file. This also bounds the memory that the readers
        // reserve from the size.
        return size <= m_file.size();
    }

    static bool nameIs(const char *entry, std::string_view name)
    {
        // The length counts bytes of UTF-16 with the closing zero: "Workbook" has 8 characters and
        // is stored as 18, and 18 / 2 - 1 = 8. The limit of 64 keeps the comparison inside the
        // entry's name field.
        const std::uint16_t bytes = u16(entry + 64);
        if (bytes < 2 || bytes > 64 || bytes % 2 != 0 || std::size_t(bytes / 2 - 1) != name.size())
            return false;
        for (std::size_t i = 0; i < name.size(); ++i) {
            const std::uint16_t unit = u16(entry + 2 * i);
            // Folds only A to Z; any other character has to match exactly.
            const auto lower = [](unsigned c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
            if (lower(unit) != lower(static_cast<unsigned char>(name[i])))
                return false;
        }
        return true;
    }

    // A stream of the FAT's sectors; its last sector may end with the file.
    // A stream in consecutive sectors is the file's own bytes; any other is
    // put together in storage.
    bool readRegular(std::uint32_t start, std::uint64_t size, std::string &storage,
                     std::string_view &stream) const
    {
        const std::size_t needed = std::size_t((size + m_sectorSize - 1) / m_sectorSize);
        std::vector<std::uint32_t> sectors;
        if (!follow(m_fat, start, needed, sectors, true) || sectors.size() < needed)
            return false;
        bool consecutive = true;
        std::uint64_t left = size;
        for (std::size_t i = 0; i < sectors.size(); ++i) {
            const std::uint32_t s = sectors[i];
            if (s > LastRegularSector || s >= m_sectorCount)
                return false;
            const std::size_t offset = (std::size_t(s) + 1) * m_sectorSize;
            // A stream of 1100 bytes in 512-byte sectors wants 512, 512 and 76, so the file need
            // hold only 76 bytes of the last sector.
            const std::size_t want = std::size_t(std::min<std::uint64_t>(m_sectorSize, left));
            if (offset + want > m_file.size())
                return false;
            left -= want;
            if (i > 0 && s != sectors[i - 1] + 1)
                consecutive = false;
        }
        // No sectors are needed for a size of 0, whatever the start number says.
        if (sectors.empty()) {
            stream = {};
            return size == 0;
        }
        if (consecutive) {
            stream =
                m_file.substr((std::size_t(sectors.front()) + 1) * m_sectorSize, std::size_t(size));
            return stream.size() == size;
        }
        storage.clear();
        storage.reserve(std::size_t(size));
        for (const std::uint32_t s : sectors) {
            const std::size_t offset = (std::size_t(s) + 1) * m_sectorSize;
            // The length of storage serves as the count of bytes already copied.
            const std::size_t want = std::min<std::size_t>(m_sectorSize, size - storage.size());
            storage.append(m_file.data() + offset, want);
        }
        stream = storage;
        return storage.size() == size;
    }

    Failure readMiniStream(const char *root, std::uint32_t start, std::uint64_t size,
                           std::string &storage, std::string_view &stream) const
    {
        std::uint64_t miniSize = 0;
        if (!entrySize(root, miniSize))
            return Failure::Directory;
        // The mini stream may itself be scattered and is then put together in this local string.
        // The wanted bytes are therefore always copied to the caller's storage, as a view into
        // mini could dangle after the return.
        std::string miniStorage;
        std::string_view mini;
        if (!readRegular(u32(root + 116), miniSize, miniStorage, mini))
            return Failure::Stream;
        // The mini FAT: a chain of the FAT like any stream.
        std::vector<std::uint32_t> sectors;
        if (!follow(m_fat, m_miniFatStart, m_sectorCount, sectors))
            return Failure::Fat;
        std::vector<std::uint32_t> miniFat;
        miniFat.reserve(sectors.size() * (m_sectorSize / 4));
        for (const std::uint32_t s : sectors) {
            const char *sector = fullSector(s);
            if (!sector)
                return Failure::Fat;
            for (std::size_t i = 0; i < m_sectorSize / 4; ++i)
                miniFat.push_back(u32(sector + 4 * i));
        }
        const std::size_t needed = std::size_t((size + MiniSectorSize - 1) / MiniSectorSize);
        if (!follow(miniFat, start, needed, sectors, true) || sectors.size() < needed)
            return Failure::Stream;
        storage.clear();
        storage.reserve(std::size_t(size));
        for (const std::uint32_t s : sectors) {
            // Mini sectors count from the start of the mini stream, with no header before them:
            // number 3 starts at byte 192.
            const std::size_t offset = std::size_t(s) * MiniSectorSize;
            const std::size_t want = std::min<std::size_t>(MiniSectorSize, size - storage.size());
            if (offset + want > mini.size())
                return Failure::Stream;
            storage.append(mini.data() + offset, want);
        }
        stream = storage;
        return storage.size() == size ? Failure::None : Failure::Stream;
    }

    std::string_view m_file;
    std::size_t m_sectorSize = 512;
    std::size_t m_sectorCount = 0;
    std::uint16_t m_major = 3;
    std::uint32_t m_directoryStart = EndOfChain;
    std::uint32_t m_miniCutoff = 4096;
    std::uint32_t m_miniFatStart = EndOfChain;
    // Indexed by sector number; each value is the next sector of the chain or a marker.
    std::vector<std::uint32_t> m_fat;
};

} // namespace

bool hasSignature(const char *bytes, std::size_t size)
{
    return size >= sizeof Signature && std::memcmp(bytes, Signature, sizeof Signature) == 0;
}

// The Container can go when this returns, as the stream never points into it. After a failure
// storage and found may already have been changed, so only Failure::None makes the outputs
// meaningful.
Failure readStream(std::string_view file, const std::string_view *names, std::size_t nameCount,
                   std::string &storage, std::string_view &stream, std::size_t &found)
{
    Container container(file);
    if (const Failure failure = container.open(); failure != Failure::None)
        return failure;
    return container.readStream(names, nameCount, storage, stream, found);
}

} // namespace CompoundDocument
