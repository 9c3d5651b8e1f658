#pragma once

#include "print/print_sources.h"

namespace C100 {
// The order data grid prints from its window only.
extern const PrintSources::Source PrintSource;
} // namespace C100
