#pragma once

#include "grid/editor_grid.h"

struct CalcConfig;
class DialogTexts;

// The base data editor C202 as data: the four default descriptions of
// variants, each of at most 400 characters, taken when the editor is left.
namespace C202 {

inline constexpr int DescriptionCount = 4;
inline constexpr int DescriptionLength = 400;

EditorGrid grid(CalcConfig &calc, const DialogTexts &texts);

} // namespace C202
