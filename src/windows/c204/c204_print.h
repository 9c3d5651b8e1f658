#pragma once

#include "print/print_sources.h"

namespace C204 {
// The machine selection grid prints from its window only.
extern const PrintSources::Source PrintSource;
} // namespace C204
