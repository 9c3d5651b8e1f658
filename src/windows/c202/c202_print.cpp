/*
 * Defines the print source of the C202 grid and lists it for printing.
 */
#include "windows/c202/c202_print.h"

#include "grid/print_entry.h"

using namespace Qt::StringLiterals;

// The header's extern declaration gives this const object external linkage, so the editor and the
// window descriptor point to this one object.
const PrintSources::Source C202::PrintSource{.key = u"Grunddaten"_s,
                                             .jobName =
                                                 u"VARENO®-ZUNTAR-FT_SETUP_Variant_description"_s,
                                             .form = PrintSources::HeaderForm::A,
                                             .dateForm = PrintSources::DateForm::System,
                                             .orientation = PageOrientation::Portrait};

QList<PrintEntry> ftPrints_c202()
{
    return {{&C202::PrintSource}};
}
