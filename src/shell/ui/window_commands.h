#pragma once

struct EditorContext;
class StartForm;

// Binds the menu entries and the editor chain's targets to the windows that
// exist. The editor context must live as long as the main window.
void BindWindowCommands(StartForm &form, EditorContext &editors);
