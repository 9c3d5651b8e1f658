#pragma once

#include "editors/framework/editor_chain.h"

#include <functional>

struct ConfigState;
struct ProgramState;
class DialogTexts;
class MessagePort;

// What an open settings editor works on and how it reaches the rest of the
// program. The main window owns it for as long as editors are open.
struct EditorContext
{
    ConfigState *config = nullptr;
    ProgramState *program = nullptr;
    const DialogTexts *texts = nullptr;
    MessagePort *port = nullptr;

    // Opens a target of the editor chain (an editor, the start menu, ...).
    // Unset: the chain keys only close the editor.
    std::function<void(const EditorChain::Target &)> navigate;
    // Locks (true) or unlocks the main window's menus while an editor is open.
    std::function<void(bool)> lockMenus;
    // Whether a target of the editor chain has a window to open. A chain key
    // whose target has none is greyed. Unset: every target has one.
    std::function<bool(const EditorChain::Target &)> canOpen;
};
