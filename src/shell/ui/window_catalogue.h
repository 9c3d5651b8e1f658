#pragma once

class StartForm;

// The one table of the program's windows: registers with the main window how
// each window opens, by its code, and binds the menu entries to them. This is
// the only place that knows the windows; they know one another by code only.
void RegisterWindows(StartForm &form);
