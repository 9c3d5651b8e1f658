/*
 * Saves the settings records held in a WindowContext to the stores named by the flags, one after
 * the other, and sums up the outcome in one bool. A failed store does not stop those after it, and
 * nothing already written is rolled back, so false can mean that some of the stores are new and
 * others old.
 */
#include "kit/editor_stores.h"

#include "calcconfig/calc_config_write_report.h"
#include "calcconfig/config_state.h"
#include "calcconfig/write_calc_config.h"
#include "grid/window_look.h"
#include "kit/window_context.h"
#include "store/access_codes.h"
#include "store/data_paths.h"
#include "store/folder_config.h"
#include "store/settings_write_report.h"
#include "store/table_layout_file.h"
#include "store/user_settings_file.h"
#include "store/user_store.h"

bool WriteEditorStores(WindowContext &context, EditorStores stores)
{
    ConfigState &config = context.config;
    const DataPaths &program = context.paths;
    const DialogTexts &texts = context.texts;
    MessagePort &port = context.messages;
    bool ok = true;
    // Writers that return their result are told here; the account files'
    // writers tell their own.
    const auto told = [&](const WriteResult &result) {
        reportSettingsWrite(result, texts, port);
        return result.ok;
    };
    if (stores.testFlag(EditorStore::CalcConfig)) {
        const CalcConfigWriteResult result = WriteCalcConfig(config.calc, program.FirmFolder);
        reportCalcConfigWrite(result, texts, port);
        // The write stands to the left of && here and below. Turned round, an earlier failure
        // would skip the later writes.
        ok = result.ok() && ok;
    }
    if (stores.testFlag(EditorStore::UserStore))
        ok = WriteUserStore(context.users, program.DataPath, port).ok && ok;
    if (stores.testFlag(EditorStore::UserSettings))
        ok = told(SaveUserSettings(config.user, config.folder, config.layout, program.DataPath,
                                   LoggedOnUserName())) &&
             ok;
    if (stores.testFlag(EditorStore::TableLayout))
        ok = told(WriteTableLayout(config.layout, program.DataPath)) && ok;
    if (stores.testFlag(EditorStore::FolderConfig))
        ok = told(WriteFolderConfig(program.DataPath, config.folder)) && ok;
    if (stores.testFlag(EditorStore::AccessCodes))
        ok = WriteAccessCodes(context.codes, program.DataPath, port).ok && ok;
    // Also true when no flag was set, as nothing failed.
    return ok;
}
