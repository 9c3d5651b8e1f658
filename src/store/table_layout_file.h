#pragma once

#include "store/line_layout.h"
#include "store/write_result.h"

#include <QString>

struct ConfigState;
struct ProgramState;
class MessagePort;

// The table layout and view settings file of all users of this program:
// DataPath + "VQ_INIT\USER\config.cfi", 1022 lines.
QString TableLayoutPath(const QString &dataPath);

// The 1022 lines as one table driving the reader, the writer and the dump.
LineLayout::Layout tableLayoutLayout(ConfigState &config);

// Reads the file into the state, gives the bulk update values that read as 0
// their defaults, forces the colour switch on and the edit mode to 2, and
// derives the colour scheme. A missing file (or folder) changes nothing and
// derives no colour: false then.
bool ReadTableLayout(ConfigState &config, ProgramState &program);

// Applies what the reader does after the lines: C310 defaults, Hintergrundfarbe 1,
// the colour scheme, TabellenEditierMode 2.
void applyTableLayoutRules(ConfigState &config, ProgramState &program);

// Writes the file from the state. A failed write is told to the user and
// leaves the old file whole.
WriteResult WriteTableLayout(const ConfigState &config, const ProgramState &program,
                             MessagePort &port);
