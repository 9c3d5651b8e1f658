#pragma once

#include "print/print_sources.h"

namespace MachineCostSheet {
// The machine cost list and the calculation grid of one record.
extern const PrintSources::Source ListPrint;
extern const PrintSources::Source DetailPrint;
// The calculation grid as a landscape page holds it.
constexpr int DetailWidthTwips = 15500;
} // namespace MachineCostSheet
