// The installation settings VQ_INIT\installation.cfg.
#include "fuzz_data_root.h"

#include "store/installation_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Static, so the path is built and its folder made once, not for each input.
    static const QString path = FuzzDataRoot::file(QStringLiteral("VQ_INIT\\installation.cfg"));
    FuzzDataRoot::write(path, data, size);
    ReadInstallationSettings(FuzzDataRoot::dataPath());
    return 0;
}
