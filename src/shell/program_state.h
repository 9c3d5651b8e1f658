#pragma once

#include <QColor>
#include <QString>

#include <array>

// Run-time state of the process that is not a stored setting. Paths are kept
// in the shared Windows form (backslashes); file access resolves them through
// LegacyPath.
struct ProgramState
{
    QString ProgramMode = QStringLiteral("Config");
    QString DataPath; // data root with a trailing backslash, or empty
    QString StartDirectory;
    QString HelpBaseAddress;
    QString VersionText = QStringLiteral("CFG 2.99.10");
    QString TitlePrefix;
    QColor BaseColor = QColor(0xC0, 0xC0, 0xFF);
    QString ActiveFormName;
    bool StopRequested = false;
    std::array<QString, 4> LoadTimes{}; // [1..3] used

    // The active data folder.
    QString FirmFolder;
    QString DialogFolder;
    QString MasterDatabasePath;
    QString ProjectDatabasePath;
    QString DocumentDatabasePath;
    QString MainWindowCaption;
};
