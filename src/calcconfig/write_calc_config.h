#pragma once

#include <QString>
#include <QStringList>

struct CalcConfig;

// What WriteCalcConfig wrote and could not write.
struct CalcConfigWriteResult
{
    QStringList failedFiles; // native paths
    QStringList errors;      // one reason per failed file
    QString unencodable;     // characters stored as '?', over all files

    bool ok() const { return failedFiles.isEmpty(); }
};

// Writes files 01, 02, 03, 04, 05 and 07 of the data folder firmFolder (the
// active one's FirmFolder) from calc, after applying the writer's
// substitutions to calc. A file that cannot be written keeps its previous
// content; the others are still written and calc stays as it is. The caller
// shows the result (reportCalcConfigWrite).
CalcConfigWriteResult WriteCalcConfig(CalcConfig &calc, const QString &firmFolder);

// The writer's substitutions alone (also applied by WriteCalcConfig).
void applyCalcConfigWriteSubstitutions(CalcConfig &c);
