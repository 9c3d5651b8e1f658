#pragma once

#include "print/print_sources.h"

namespace C101 {
// The assembly data grid prints from its window only.
extern const PrintSources::Source PrintSource;
} // namespace C101
