#pragma once

#include <QString>

class QAbstractItemModel;

// What an editor hands to printing: the grid to print and how the job is
// named. The print key names the source; the preview finds the grid by it.
struct PrintSource
{
    QString printKey; // "C200_FTConfig_CFG"
    QString jobName;  // "VARENO_C200_Main_Config"
    QString title;    // the title line of the page header
    const QAbstractItemModel *grid = nullptr;

    bool isValid() const { return grid && !printKey.isEmpty(); }
};
