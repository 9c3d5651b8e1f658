#pragma once

#include "store/line_layout.h"
#include "store/write_result.h"

#include <QByteArray>
#include <QString>

struct TableLayoutSettings;

// The table layout and view settings file of all users of this program:
// DataPath + "VQ_INIT\USER\config.cfi", 1022 lines.
QString TableLayoutPath(const QString &dataPath);

// The 1022 lines as one table driving the reader, the writer and the dump.
LineLayout::Layout tableLayoutLayout(TableLayoutSettings &layout);

// Reads the file below the data root into the settings, gives the bulk update
// values that read as 0 their defaults and forces the colour switch on and the
// edit mode to 2. A missing file (or folder) changes nothing: false then. The
// shell derives the colour scheme after a read (SetColourScheme).
bool ReadTableLayout(TableLayoutSettings &layout, const QString &dataPath);
// The same over the file's bytes.
void ReadTableLayoutBytes(TableLayoutSettings &layout, const QByteArray &bytes);

// Applies what the reader does after the lines: C310 defaults, Hintergrundfarbe 1,
// TabellenEditierMode 2.
void applyTableLayoutRules(TableLayoutSettings &layout);

// Writes the file below the data root from the settings. A failed write
// leaves the old file whole.
WriteResult WriteTableLayout(const TableLayoutSettings &layout, const QString &dataPath);
// The bytes WriteTableLayout writes, for a writer that must put them in place
// later (after a database commit).
QByteArray TableLayoutBytes(const TableLayoutSettings &layout);
