#pragma once

#include "kit/window_context.h"

struct ProgramState;

// What the shell's own steps and windows (start screen, login, start menu)
// work on: the windows' context and the whole program state behind it.
struct ShellContext : WindowContext
{
    ProgramState &program;
};
