#pragma once

#include "store/line_layout.h"
#include "store/write_result.h"

#include <QByteArray>
#include <QString>

struct FolderSettings;

// The folder configuration DataPath + "VQ_INIT\folder.cfg": dialog language,
// descriptions and activation flags of the ten firm folders, 26 lines.

// The file in the shared path form.
QString FolderConfigPath(const QString &dataPath);

// The 26 lines of the file over the given settings; drives reader, writer and dump.
LineLayout::Layout FolderConfigLayout(FolderSettings &settings);

enum class FolderConfigReadStatus {
    Missing, // no file (or not readable): nothing changed
    Short,   // fewer than the 25 lines the reader uses: the rest unchanged
    Complete,
};

// Reads language, descriptions and activation flags; every step that fails
// leaves its setting unchanged and reading goes on.
FolderConfigReadStatus ReadFolderConfig(const QString &dataPath, FolderSettings &settings);
// The same over the file's bytes (never Missing).
FolderConfigReadStatus ReadFolderConfigBytes(const QByteArray &bytes, FolderSettings &settings);

// Creates the file anew from the settings. A failed write leaves the old file
// as it was; the caller reports the result (reportSettingsWrite).
WriteResult WriteFolderConfig(const QString &dataPath, const FolderSettings &settings);
