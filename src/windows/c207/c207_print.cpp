/*
 * Defines the print sources of the three cost lists and lists them together for printing.
 */
#include "windows/c207/c207_print.h"

#include "grid/print_entry.h"

using namespace Qt::StringLiterals;

namespace CostLists {
namespace {
// The three sources differ in their key alone, so a change to job name, header, date or
// orientation here applies to all of them.
PrintSources::Source costList(const QString &key)
{
    return {.key = key,
            .jobName = u"VARENO®-Software"_s,
            .form = PrintSources::HeaderForm::A,
            .dateForm = PrintSources::DateForm::Fixed,
            .orientation = PageOrientation::Portrait};
}
} // namespace

const PrintSources::Source SpecialCostsPrint = costList(u"Sonderkosten"_s);
const PrintSources::Source DevelopmentPrint = costList(u"Entwicklung"_s);
const PrintSources::Source ToolCostsPrint = costList(u"Werkzeug"_s);
} // namespace CostLists

QList<PrintEntry> ftPrints_c207()
{
    return {{&CostLists::SpecialCostsPrint},
            {&CostLists::DevelopmentPrint},
            {&CostLists::ToolCostsPrint}};
}
