#pragma once

#include "kit/window_chain.h"

class QWidget;
class WindowHost;

// Leaves an editor for a chain target: closes the editor's window (its frame
// in the work area when it has one) and has the host open the target; anew
// closes an open target first, so that it is set up again. Nothing is opened
// when the window refuses to close or the target is none.
void leaveWindow(QWidget &editor, WindowHost &host, const EditorChain::Target &target,
                 bool anew = false);
