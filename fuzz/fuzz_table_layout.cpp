// The table layout file VQ_INIT\USER\config.cfi.
#include "fuzz_data_root.h"

#include "store/table_layout_file.h"
#include "store/table_layout_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Static, so the path is worked out for the first input only and each later input overwrites
    // the same file.
    static const QString path = FuzzDataRoot::file(QStringLiteral("VQ_INIT\\USER\\config.cfi"));
    FuzzDataRoot::write(path, data, size);
    TableLayoutSettings layout;
    ReadTableLayout(layout, FuzzDataRoot::dataPath());
    return 0;
}
