// What the workbook reader program writes, as the import parses it. The
// reader program itself runs FreeXL in a process of its own and is not part
// of this target.
#include "import/workbook_reader_output.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    WorkbookReaderOutput::parse(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
