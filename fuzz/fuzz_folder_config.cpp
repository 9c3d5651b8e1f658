// The folder configuration VQ_INIT\folder.cfg.
#include "fuzz_data_root.h"

#include "store/folder_config.h"
#include "store/folder_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = FuzzDataRoot::file(QStringLiteral("VQ_INIT\\folder.cfg"));
    FuzzDataRoot::write(path, data, size);
    // New settings for each input, so that values read from one cannot affect the next; only the
    // path is kept.
    FolderSettings settings;
    ReadFolderConfig(FuzzDataRoot::dataPath(), settings);
    return 0;
}
