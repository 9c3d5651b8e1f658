#pragma once

#include "print/print_settings.h"

#include <QList>
#include <QString>

class QAbstractItemModel;
struct ConfigState;
struct EditorGrid;
struct WindowLook;
namespace PrintSources {
struct Source;
}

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

// The print settings a grid of that print source gets when it is built: the
// defaults, job name and a header with the title, the version, the user's
// firm header lines and the time now (PrintClock). jobNameSuffix follows the
// job name (the master-data sources add their table).
PrintSettings settingsFor(const PrintSources::Source &source, const QString &title,
                          const ConfigState &config, const WindowLook &look,
                          const QString &jobNameSuffix = {});

// Column widths as a window shows a grid at its opening width: shares of the
// grid's width less its margin.
QList<int> shareWidths(const EditorGrid &grid, int windowWidthTwips);

} // namespace EditorPrint
