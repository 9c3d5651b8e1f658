// The Excel 97 side of the workbook reader program: the file as it comes,
// read from memory through the compound document into the reader's output,
// which the import's parser must then take.
//
// An input that is no compound document becomes the workbook stream of one
// (its first byte chooses whether it goes into the mini stream or into
// sectors of its own), so that the fuzzer reaches the records without first
// having to build the container's tables. The output limit is small, so that
// a sheet of 65,536 empty rows is met quickly (as too large).
#include "import/reader/biff_reader.h"
#include "import/workbook_reader_format.h"
#include "import/workbook_reader_output.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void put16(std::string &out, unsigned value)
{
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}
void put32(std::string &out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

constexpr std::uint32_t Free = 0xFFFFFFFF;
constexpr std::uint32_t End = 0xFFFFFFFE;
constexpr std::uint32_t FatSector = 0xFFFFFFFD;

std::string entry(const char *name, char type, std::uint32_t child, std::uint32_t start,
                  std::uint32_t size)
{
    std::string e;
    std::size_t length = 0;
    for (; name[length]; ++length)
        put16(e, static_cast<unsigned char>(name[length]));
    e.resize(64, '\0');
    put16(e, unsigned(length ? (length + 1) * 2 : 0));
    e += type;
    e += char(1);
    put32(e, Free);
    put32(e, Free);
    put32(e, child);
    e.append(36, '\0');
    put32(e, start);
    put32(e, size);
    put32(e, 0);
    return e;
}

// A compound document of 512-byte sectors around the stream: the FAT
// (sectors 0 and 1), the directory (2), the mini FAT (3), then the data:
// the stream itself, or the mini stream that holds it.
std::string document(const std::string &stream, bool mini)
{
    std::string data = stream;
    if (mini)
        data.resize((data.size() + 63) / 64 * 64, '\0');
    const std::size_t dataSectors = (data.size() + 511) / 512;
    std::vector<std::uint32_t> fat(256, Free);
    fat[0] = FatSector;
    fat[1] = FatSector;
    fat[2] = End;
    fat[3] = End;
    for (std::size_t i = 0; i < dataSectors && 4 + i < fat.size(); ++i)
        fat[4 + i] = i + 1 < dataSectors ? std::uint32_t(5 + i) : End;
    std::string header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(16, '\0');
    put16(header, 0x3E);
    put16(header, 3);
    put16(header, 0xFFFE);
    put16(header, 9);
    put16(header, 6);
    header.append(6, '\0');
    put32(header, 0);
    put32(header, 2); // FAT sectors
    put32(header, 2); // directory
    put32(header, 0);
    put32(header, 4096); // mini stream cutoff
    put32(header, 3);    // mini FAT
    put32(header, 1);
    put32(header, End); // DIFAT
    put32(header, 0);
    put32(header, 0);
    put32(header, 1);
    while (header.size() < 512)
        put32(header, Free);
    std::string bytes = header;
    for (const std::uint32_t f : fat)
        put32(bytes, f);
    std::string directory;
    if (mini) {
        directory = entry("Root Entry", 5, 1, 4, std::uint32_t(data.size())) +
                    entry("Workbook", 2, Free, 0, std::uint32_t(stream.size()));
    } else {
        directory = entry("Root Entry", 5, 1, End, 0) +
                    entry("Workbook", 2, Free, 4, std::uint32_t(stream.size()));
    }
    directory.resize(512, '\0');
    bytes += directory;
    std::string miniFat;
    const std::size_t miniSectors = mini ? data.size() / 64 : 0;
    for (std::size_t i = 0; i < 128; ++i)
        put32(miniFat, i < miniSectors ? (i + 1 < miniSectors ? std::uint32_t(i + 1) : End) : Free);
    bytes += miniFat;
    data.resize(dataSectors * 512, '\0');
    return bytes + data;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string made;
    std::string_view file(reinterpret_cast<const char *>(data), size);
    static constexpr char Signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (size > 0 && file.substr(0, 8) != std::string_view(Signature, 8)) {
        // At most 126 sectors of data: the FAT above has room for no more.
        const std::string stream(file.substr(1, 126 * 512));
        made = document(stream, data[0] % 2 == 0 && stream.size() < 4096);
        file = made;
    }
    BiffReader::Limits limits;
    limits.output = 1 << 20;
    for (const int stopFrom : {0, -1}) {
        std::string bytes;
        bool read = false;
        {
            WorkbookReader::Output out(&bytes);
            out.record(WorkbookReaderFormat::Header, WorkbookReaderFormat::Version);
            read = BiffReader::read(file, 27, stopFrom, out, limits);
        }
        if (!read)
            continue; // left to FreeXL
        // What the reader writes, the import reads.
        const WorkbookReaderOutput output =
            WorkbookReaderOutput::parse(QByteArray::fromStdString(bytes));
        if (!output.valid)
            std::abort();
        for (const QStringList &row : output.rows)
            if (row.size() != 27)
                std::abort();
    }
    return 0;
}
