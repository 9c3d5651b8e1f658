#include "kit/leave_window.h"

#include "kit/window_host.h"

#include <QWidget>

void leaveWindow(QWidget &editor, WindowHost &host, const EditorChain::Target &target, bool anew)
{
    // The editor is deleted later; the host lives on.
    QWidget *window = editor.parentWidget() ? editor.parentWidget() : &editor;
    if (!window->close() || !target.isValid())
        return;
    if (anew)
        host.closeWindow(target.code);
    host.openWindow(target.code, target.argument);
}
