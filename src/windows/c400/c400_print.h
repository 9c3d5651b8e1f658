#pragma once

#include "print/print_sources.h"

namespace ConfigTextsGrid {
extern const PrintSources::Source PrintSource;
// The width the dialog text editor opens with, which the printed columns share.
constexpr int EditorWidthTwips = 10500;
} // namespace ConfigTextsGrid
