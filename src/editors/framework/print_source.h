#pragma once

#include "print/print_settings.h"

#include <QString>

class QAbstractItemModel;
struct ConfigState;
struct ProgramState;

// What an editor hands to printing: the grid to print and the print settings
// it holds for it. The settings live with the editor, so a page setup's
// margins and orientation stay for its later prints while it is open.
struct PrintSource
{
    QString printKey; // "C200_FTConfig_CFG"
    const QAbstractItemModel *grid = nullptr;
    PrintSettings *settings = nullptr;

    bool isValid() const { return grid && settings && !printKey.isEmpty(); }
};

namespace EditorPrint {

// The print settings a grid of that print key gets when it is built: the
// defaults, job name and a header with the title, the version, the user's
// firm header lines and the time now (PrintClock). An unknown key gives the
// defaults without a header. jobNameSuffix follows the job name (the
// master-data sources add their table).
PrintSettings settingsFor(const QString &printKey, const QString &title, const ConfigState &config,
                          const ProgramState &program, const QString &jobNameSuffix = {});

} // namespace EditorPrint
