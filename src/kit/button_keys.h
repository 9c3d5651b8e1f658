#pragma once

// Return and Enter press the focused push or tool button in every window, as
// Space does; in a child window with a default button (ChildWindow::
// setDefaultButton) the focused button goes first. Installed once for the
// application; further calls do nothing.
namespace ButtonKeys {

void install();

} // namespace ButtonKeys
