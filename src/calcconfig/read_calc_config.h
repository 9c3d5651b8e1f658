#pragma once

#include <QByteArray>

struct CalcConfig;
struct DataPaths;
class DialogTexts;
class MessagePort;

// What a reading of the basic configuration came to.
struct CalcConfigReadResult
{
    // A file or the folder was missing and the user chose to fall back to
    // data folder 2: the reading stopped there, without the defaults after
    // reading. The caller keeps it in ConfigFallbackFlag and falls back.
    bool fellBack = false;
};

// ReadCalcConfig: reads files 01, 02, 03, 04, 05 and 07 of the active data
// folder (paths.FirmFolder) into calc, then applies the defaults after
// reading (InitFolderPath below paths.DataPath). A missing file or folder asks
// whether to fall back to data folder 2: Yes stops reading (fellBack), No
// passes the file over. Unreadable lines keep their settings; nothing else
// is reported. ConfigFallbackFlag is not touched.
CalcConfigReadResult ReadCalcConfig(CalcConfig &calc, const DataPaths &paths,
                                    const DialogTexts &texts, MessagePort &port);

// Reads one of the files (number 1, 2, 3, 4, 5 or 7) from its bytes into
// calc, as ReadCalcConfig reads it; nothing is asked and no defaults applied.
void ReadCalcConfigFileBytes(int number, const QByteArray &bytes, CalcConfig &calc);

// Reads the field labels, their counts and the result texts of file 04 of the
// active data folder (paths.FirmFolder) again, over the language defaults
// that reading the table label file has put in use, so the next save keeps
// the folder's own labels. The rest of calc is left as it is; nothing is
// asked. False when the file cannot be read (the labels in use are left then).
bool ReadCalcConfigLabels(CalcConfig &calc, const DataPaths &paths);
