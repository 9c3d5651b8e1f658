// A user's settings file VQ_INIT\USER\<name>.cfi.
#include "fuzz_data_root.h"

#include "store/folder_settings.h"
#include "store/table_layout_settings.h"
#include "store/user_settings.h"
#include "store/user_settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The reader is given the backslash form under the data path, while the bytes are written
    // through the path from FuzzDataRoot::file. Both must name the same fuzz.cfi, or the input
    // would not be read.
    static const QString legacyPath =
        FuzzDataRoot::dataPath() + QStringLiteral("VQ_INIT\\USER\\fuzz.cfi");
    static const QString path = FuzzDataRoot::file(QStringLiteral("VQ_INIT\\USER\\fuzz.cfi"));
    FuzzDataRoot::write(path, data, size);
    UserSettings user;
    FolderSettings folder;
    TableLayoutSettings layout;
    ReadUserSettingsFile(user, folder, layout, legacyPath);
    return 0;
}
