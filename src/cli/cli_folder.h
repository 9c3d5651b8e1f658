#pragma once

#include "shell/program_state.h"

#include <QString>

struct CliContext;
class DialogTexts;

// The program state of a command-line run with data folder N active
// ("--folder N": 1 = VQ_SAMPLES, 2 … 11 = VQ_FIRM01 … VQ_FIRM10).
// Empty message when the folder number is usable, else why not.
QString cliFolderState(const CliContext &context, ProgramState &state);

// The texts the basic configuration reader asks and tells with when a file
// of the set is missing; the command line reads no dialog texts. The title of
// its question is the command's name.
DialogTexts cliConfigReaderTexts(const QString &command);
