#pragma once

#include "print/print_sources.h"

namespace C202 {
// The base data grid prints from its window only.
extern const PrintSources::Source PrintSource;
} // namespace C202
