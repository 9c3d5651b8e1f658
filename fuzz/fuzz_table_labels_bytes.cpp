// The table label file's bytes read in memory, and the labels in use the
// configuration takes from them, as in fuzz_table_labels.
#include "calcconfig/calc_config.h"
#include "calcconfig/calc_table_labels.h"
#include "store/table_labels.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TableLabelDefaults defaults;
    const TableLabelsRead read = ReadTableLabelDefaultsBytes(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)), defaults);
    // Taking the labels over only assigns, whatever the configuration held
    // before, so one configuration serves every input (making a new one costs
    // many times the reading).
    static CalcConfig &calc = *new CalcConfig;
    ApplyTableLabels(defaults, read, calc);
    TableLabelsToJson(defaults);
    return 0;
}
