// The basic configuration files read in memory. The first byte chooses the
// file (01, 02, 03, 04, 05 or 07) the rest is, as in fuzz_calc_config.
#include "calcconfig/calc_config.h"
#include "calcconfig/calc_config_files.h"
#include "calcconfig/read_calc_config.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int number = CalcConfigFiles::Numbers[data[0] % CalcConfigFiles::Numbers.size()];
    CalcConfig calc;
    ReadCalcConfigFileBytes(
        number,
        QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)),
        calc);
    return 0;
}
