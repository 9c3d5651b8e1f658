#pragma once

#include "store/data_paths.h"

#include <QString>

struct CliContext;
class DialogTexts;

// The data paths of a command-line run with data folder N active
// ("--folder N": 1 = VQ_SAMPLES, 2 … 11 = VQ_FIRM01 … VQ_FIRM10).
// Empty message when the folder number is usable, else why not.
QString cliFolderPaths(const CliContext &context, DataPaths &paths);

// The texts the basic configuration reader asks and tells with when a file
// of the set is missing; the command line reads no dialog texts. The title of
// its question is the command's name.
DialogTexts cliConfigReaderTexts(const QString &command);
