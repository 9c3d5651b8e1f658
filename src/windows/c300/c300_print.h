#pragma once

#include "print/print_sources.h"

namespace C300 {
// A master table; the job name adds the table's name.
extern const PrintSources::Source PrintSource;
} // namespace C300
