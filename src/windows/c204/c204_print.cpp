/*
 * Defines the print source of the C204 grid and lists it for printing.
 */
#include "windows/c204/c204_print.h"

#include "grid/print_entry.h"

using namespace Qt::StringLiterals;

const PrintSources::Source C204::PrintSource{.key = u"Maschinenauswahl"_s,
                                             .jobName = u"VARENO_Config_injection_molding"_s,
                                             .form = PrintSources::HeaderForm::B,
                                             .dateForm = PrintSources::DateForm::System,
                                             .orientation = PageOrientation::Portrait};

// Hands out the address of the object above, the same one the editor's options and the window
// descriptor use.
QList<PrintEntry> ftPrints_c204()
{
    return {{&C204::PrintSource}};
}
