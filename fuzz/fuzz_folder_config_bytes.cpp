// The folder configuration's bytes, read in memory by the file reading's own
// parser (fuzz_folder_config reads them from the file).
#include "store/folder_config.h"
#include "store/folder_settings.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FolderSettings settings;
    ReadFolderConfigBytes(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)), settings);
    return 0;
}
