#pragma once

#include "print/print_sources.h"

namespace UserListGrid {
extern const PrintSources::Source PrintSource;
// The width the user list opens with, which the printed columns share.
constexpr int WindowWidthTwips = 17000;
} // namespace UserListGrid
