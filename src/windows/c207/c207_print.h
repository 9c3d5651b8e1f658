#pragma once

#include "print/print_sources.h"

namespace CostLists {
// The three cost lists print from their windows only.
extern const PrintSources::Source SpecialCostsPrint; // C207
extern const PrintSources::Source DevelopmentPrint;  // C208
extern const PrintSources::Source ToolCostsPrint;    // C209
} // namespace CostLists
