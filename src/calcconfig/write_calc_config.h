#pragma once

#include "store/file_set_writer.h"

#include <QString>
#include <QStringList>

struct CalcConfig;

// What WriteCalcConfig wrote and could not write.
struct CalcConfigWriteResult
{
    QStringList failedFiles; // native paths
    QStringList errors;      // one reason per failed file
    QString unencodable;     // characters stored as '?', over all files
    // Set when every file was written but replacing the old ones stopped at a
    // failed file: the files that hold the new content. Empty otherwise.
    QStringList replacedFiles;
    // The files that still hold their previous content: all six when the set
    // failed before replacing, the rest after a failed replacement.
    QStringList keptFiles;

    bool ok() const { return failedFiles.isEmpty(); }
};

// Writes files 01, 02, 03, 04, 05 and 07 of the data folder firmFolder (the
// active one's FirmFolder) from calc, after applying the writer's
// substitutions to calc. The set is written as a whole: when one file cannot
// be written, every file keeps its previous content. calc stays as it is. The
// caller shows the result (reportCalcConfigWrite). fault makes a failure
// happen, for tests.
CalcConfigWriteResult WriteCalcConfig(CalcConfig &calc, const QString &firmFolder,
                                      FileSetWriter::Fault fault = {});

// The writer's substitutions alone (also applied by WriteCalcConfig).
void applyCalcConfigWriteSubstitutions(CalcConfig &c);
