#pragma once

class QAbstractButton;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Sub-windows of the main window's workspace.
namespace ChildWindow {

// Places a window in the workspace as a fixed-size child window without
// control box, centred. The child is deleted when it closes.
QMdiSubWindow *addFixed(QMdiArea *workspace, QWidget *window);
// Centres a child window in the workspace.
void centre(QMdiSubWindow *child);
// The sub-window around a window; null when it has none.
QMdiSubWindow *frameOf(const QWidget *window);
// Closes the window through its sub-window (or itself without one).
void close(QWidget *window);
// Enter and Return anywhere in the window press the button, as in a dialog
// (a child window is no dialog, so a default button alone does not react).
void setDefaultButton(QWidget *window, QAbstractButton *button);
// Ctrl+F4 and Esc close a window whose frame has a close box, as the box
// does; Esc only where no control of the window took the key for itself
// (an open cell editor, a list that is dropped down).
void bindCloseKeys(QWidget *window);
// Whether the window is open: one that was closed waits for its deletion.
bool isOpen(const QWidget *window);

} // namespace ChildWindow
