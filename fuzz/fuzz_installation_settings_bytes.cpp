// The installation settings' bytes, read in memory by the file reading's own
// parser (fuzz_installation_settings reads them from the file).
#include "store/installation_settings.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ReadInstallationSettingsBytes(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
