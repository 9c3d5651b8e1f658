// The .xlsx side of the workbook reader program: the archive as it comes, read
// with libzip and the XML reader into the reader's output, which the import's
// parser must then take. The limits are small so that a fuzzed zip bomb is
// met within the run's memory.
#include "import/reader/xlsx_reader.h"
#include "import/workbook_reader_format.h"
#include "import/workbook_reader_output.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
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
