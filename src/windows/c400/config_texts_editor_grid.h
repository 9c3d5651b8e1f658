#pragma once

#include "grid/editor_grid.h"

class DialogTexts;
struct ConfigState;

namespace ConfigTextGroups {

// The editor's grid of a text group: the language defaults, locked, beside
// the texts in use, bound to their settings and taken in when the editor
// saves or steps to another group. A number that is no group gives a grid without rows.
EditorGrid editorGrid(ConfigState &config, const DialogTexts &texts, int group);

} // namespace ConfigTextGroups
