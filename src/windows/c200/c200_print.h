#pragma once

#include "print/print_sources.h"

namespace C200 {
extern const PrintSources::Source PrintSource;
// The width the editor opens with, which the printed columns share.
constexpr int EditorWidthTwips = 10500;
} // namespace C200
