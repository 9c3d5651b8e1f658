#pragma once

#include "grid/window_look.h"
#include "store/data_paths.h"

#include <QColor>
#include <QString>

#include <array>

// Run-time state of the process that is not a stored setting.
//
// The data part (paths of the data root, the active folder and the language)
// is DataPaths, which the core layers take; what the windows show of it is
// WindowLook. The windows are handed these two parts alone (WindowContext);
// the rest is the shell's.
struct ProgramState : DataPaths, WindowLook
{
    QString ProgramMode = QStringLiteral("Config"); // the calculation program runs as "main"
    QString TitlePrefix;
    QString ActiveFormName; // "StartMenue" while the start menu is open
    bool StopRequested = false;
    std::array<QString, 4> LoadTimes{}; // [1..3] used, seconds formatted "0.00"
    // Clock (seconds since midnight) when the last start-up load step ended;
    // the login measures the dialog text step, LoadTimes[3], from it.
    double LoadStepStart = 0.0;
    QString MainWindowCaption;
};
