// The table label file of a language, fttable.GER in the dialog folder, and
// the labels in use the configuration takes from it.
#include "fuzz_data_root.h"

#include "calcconfig/calc_config.h"
#include "calcconfig/calc_table_labels.h"
#include "store/table_labels.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString folder =
        FuzzDataRoot::dataPath() + QStringLiteral("VQ_INIT\\DIALOG\\GER\\");
    static const QString path =
        FuzzDataRoot::file(QStringLiteral("VQ_INIT\\DIALOG\\GER\\fttable.GER"));
    FuzzDataRoot::write(path, data, size);
    TableLabelDefaults defaults;
    const TableLabelsRead read = ReadTableLabelDefaults(folder, QStringLiteral(".GER"), defaults);
    CalcConfig calc;
    ApplyTableLabels(defaults, read, calc);
    TableLabelsToJson(defaults);
    return 0;
}
