// The table layout file's bytes, read in memory by the file reading's own
// parser (fuzz_table_layout reads them from the file).
#include "store/table_layout_file.h"
#include "store/table_layout_settings.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TableLayoutSettings layout;
    ReadTableLayoutBytes(
        layout, QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
