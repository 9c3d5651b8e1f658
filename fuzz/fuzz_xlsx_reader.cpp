// The .xlsx side of the workbook reader program: the archive as it comes, read
// with libzip and the XML reader into the reader's output, which the import's
// parser must then take. The limits are small so that a fuzzed zip bomb is
// met within the run's memory.
//
// An input that is no zip archive becomes one part of a small workbook (its
// first byte chooses which: the sheet, the shared strings, the styles, the
// workbook or its relationships), stored uncompressed, so that the fuzzer
// reaches the XML readers without first having to make checksums match.
#include "import/reader/xlsx_reader.h"
#include "import/workbook_reader_format.h"
#include "import/workbook_reader_output.h"

#include <QByteArray>

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const char *const Entries[][2] = {
    {"xl/worksheets/sheet1.xml",
     "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
     "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"1\"><v>45000</v></c>"
     "</row></sheetData></worksheet>"},
    {"xl/sharedStrings.xml",
     "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>K1</t></si>"
     "</sst>"},
    {"xl/styles.xml",
     "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><numFmts>"
     "<numFmt numFmtId=\"164\" formatCode=\"dd.mm.yyyy\"/></numFmts><cellXfs><xf numFmtId=\"0\"/>"
     "<xf numFmtId=\"164\"/></cellXfs></styleSheet>"},
    {"xl/workbook.xml",
     "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
     "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
     "<sheet name=\"A\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
    {"xl/_rels/workbook.xml.rels",
     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
     "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
     "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
     "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
     "Target=\"sharedStrings.xml\"/><Relationship Id=\"rId3\" Type=\"http://schemas."
     "openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
     "</Relationships>"},
};
constexpr std::size_t EntryCount = sizeof Entries / sizeof Entries[0];

void put16(std::string &out, unsigned value)
{
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}
void put32(std::string &out, unsigned long value)
{
    put16(out, unsigned(value & 0xFFFF));
    put16(out, unsigned((value >> 16) & 0xFFFF));
}

// A zip archive of the parts, each stored as it is.
std::string storedArchive(const std::string (&contents)[EntryCount])
{
    std::string archive;
    std::string directory;
    for (std::size_t i = 0; i < EntryCount; ++i) {
        const std::string name = Entries[i][0];
        const std::string &content = contents[i];
        const unsigned long crc =
            crc32(0, reinterpret_cast<const Bytef *>(content.data()), uInt(content.size()));
        const unsigned long offset = archive.size();
        put32(archive, 0x04034b50);
        put16(archive, 10);
        put16(archive, 0);
        put16(archive, 0); // stored
        put32(archive, 0);
        put32(archive, crc);
        put32(archive, content.size());
        put32(archive, content.size());
        put16(archive, unsigned(name.size()));
        put16(archive, 0);
        archive += name;
        archive += content;
        put32(directory, 0x02014b50);
        put16(directory, 20);
        put16(directory, 10);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, 0);
        put32(directory, crc);
        put32(directory, content.size());
        put32(directory, content.size());
        put16(directory, unsigned(name.size()));
        put32(directory, 0); // extra and comment lengths
        put32(directory, 0); // disk, internal attributes
        put32(directory, 0); // external attributes
        put32(directory, offset);
        directory += name;
    }
    const unsigned long start = archive.size();
    archive += directory;
    put32(archive, 0x06054b50);
    put32(archive, 0);
    put16(archive, unsigned(EntryCount));
    put16(archive, unsigned(EntryCount));
    put32(archive, directory.size());
    put32(archive, start);
    put16(archive, 0);
    return archive;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string made;
    if (size > 0 && !XlsxReader::looksLikeZip(reinterpret_cast<const char *>(data), size)) {
        std::string contents[EntryCount];
        for (std::size_t i = 0; i < EntryCount; ++i)
            contents[i] = Entries[i][1];
        contents[data[0] % EntryCount].assign(reinterpret_cast<const char *>(data) + 1, size - 1);
        made = storedArchive(contents);
        data = reinterpret_cast<const uint8_t *>(made.data());
        size = made.size();
    }
    XlsxReader::Limits limits;
    limits.sheetPart = 4 << 20;
    limits.sharedStringsPart = 1 << 20;
    limits.otherPart = 1 << 20;
    limits.output = 8 << 20;
    for (const int stopFrom : {0, -1}) {
        std::string bytes;
        {
            WorkbookReader::Output out(&bytes);
            out.record(WorkbookReaderFormat::Header, WorkbookReaderFormat::Version);
            XlsxReader::readBytes(reinterpret_cast<const char *>(data), size, 27, stopFrom, out,
                                  limits);
        }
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
