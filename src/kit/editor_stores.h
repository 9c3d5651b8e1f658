#pragma once

#include <QFlags>

struct WindowContext;

// The stores a settings editor writes when it saves. Each editor names its
// own; a save writes those, always, and no other. The dialog text files are
// shared with the calculation program and never written here.
enum class EditorStore {
    CalcConfig = 0x01,   // firmdata\ZUNTAR20_CFG_0n.cfg of the active folder
    UserStore = 0x02,    // VQ_INIT\vareno_10.cfg
    UserSettings = 0x04, // VQ_INIT\USER\<user>.cfi
    TableLayout = 0x08,  // VQ_INIT\USER\config.cfi
    FolderConfig = 0x10, // VQ_INIT\folder.cfg
    AccessCodes = 0x20,  // VQ_INIT\vareno_01.cfg
};
Q_DECLARE_FLAGS(EditorStores, EditorStore)
Q_DECLARE_OPERATORS_FOR_FLAGS(EditorStores)

// Writes the stores from the settings records; each failure is told to the
// user by its writer (the old file stays whole). Gives whether all were written.
bool WriteEditorStores(WindowContext &context, EditorStores stores);
