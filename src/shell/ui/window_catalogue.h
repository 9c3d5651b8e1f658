#pragma once

class StartForm;

// Registers with the main window the shell's own windows and every window of
// the window list (how each opens, by its code), and binds the menu entries
// and commands the windows declare. Windows know one another by code only.
void RegisterWindows(StartForm &form);
