/*
 * Describes the C101 printout, a portrait page 10600 twips wide, and registers it for printing.
 */
#include "windows/c101/c101_print.h"

#include "grid/print_entry.h"

using namespace Qt::StringLiterals;

const PrintSources::Source C101::PrintSource{.key = u"BaugruppenDB"_s,
                                             .jobName = u"VARENO_C101_Config_structural_units"_s,
                                             .form = PrintSources::HeaderForm::B,
                                             .dateForm = PrintSources::DateForm::System,
                                             .orientation = PageOrientation::Portrait,
                                             .printWidthTwips = 10600};

QList<PrintEntry> ftPrints_c101()
{
    // The entry carries the source alone, without a build function such as C200 registers for its
    // own grid.
    return {{&C101::PrintSource}};
}
