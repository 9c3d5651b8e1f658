// The fixed-width article list VQ_MATDAT\ARTLIST.TXT. The first 100 bytes are
// the ten column borders of the import definition (a double start and a
// 16-bit end each, in memory order), the rest is the list.
#include "fuzz_data_root.h"

#include "import/fixed_width_list.h"

#include <cstring>

namespace {
constexpr size_t BorderBytes = sizeof(double) + sizeof(qint16);
constexpr size_t HeaderBytes = 10 * BorderBytes;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = FuzzDataRoot::file(QStringLiteral("VQ_MATDAT\\ARTLIST.TXT"));
    if (size < HeaderBytes)
        return 0;
    ImportDefinition definition;
    for (size_t i = 0; i < 10; ++i) {
        FixedWidthColBorder &border = definition.FixedWidthColBorders[i + 1];
        std::memcpy(&border.Start, data + i * BorderBytes, sizeof(double));
        std::memcpy(&border.End, data + i * BorderBytes + sizeof(double), sizeof(qint16));
    }
    FuzzDataRoot::write(path, data + HeaderBytes, size - HeaderBytes);
    FixedWidthList::read(FuzzDataRoot::dataPath(), definition);
    return 0;
}
