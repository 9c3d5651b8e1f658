// A user's settings file's bytes, read in memory by the file reading's own
// parser (fuzz_user_settings reads them from the file).
#include "store/folder_settings.h"
#include "store/table_layout_settings.h"
#include "store/user_settings.h"
#include "store/user_settings_file.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    UserSettings user;
    FolderSettings folder;
    TableLayoutSettings layout;
    ReadUserSettingsBytes(
        user, folder, layout,
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
