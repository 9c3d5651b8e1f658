// The fixed-width article list read in memory. The first 100 bytes are the
// ten column borders of the import definition, as in fuzz_fixed_width_list.
#include "import/fixed_width_list.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
constexpr size_t BorderBytes = sizeof(double) + sizeof(qint16);
constexpr size_t HeaderBytes = 10 * BorderBytes;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < HeaderBytes)
        return 0;
    ImportDefinition definition;
    for (size_t i = 0; i < 10; ++i) {
        FixedWidthColBorder &border = definition.FixedWidthColBorders[i + 1];
        std::memcpy(&border.Start, data + i * BorderBytes, sizeof(double));
        std::memcpy(&border.End, data + i * BorderBytes + sizeof(double), sizeof(qint16));
    }
    FixedWidthList::readBytes(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data) + HeaderBytes,
                                qsizetype(size - HeaderBytes)),
        definition);
    return 0;
}
