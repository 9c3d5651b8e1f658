#include "windows/c100/c100_print.h"

#include "grid/print_entry.h"

using namespace Qt::StringLiterals;

const PrintSources::Source C100::PrintSource{.key = u"AuftragsDB"_s,
                                             .jobName = u"VARENO_C100_Config_project_data"_s,
                                             .form = PrintSources::HeaderForm::B,
                                             .dateForm = PrintSources::DateForm::System,
                                             .orientation = PageOrientation::Portrait,
                                             .printWidthTwips = 10600};

QList<PrintEntry> ftPrints_c100()
{
    return {{&C100::PrintSource}};
}
