/*
 * Registers the three cost list windows with the window chain, which runs C204, C207, C208, C209,
 * C210. Each entry ties a code to its editor class, menu entry, print source and neighbours.
 */
#include "windows/c207/ui/cost_list_editor.h"

#include "editors/settings_editor.h"
#include "kit/window_descriptor.h"
#include "windows/c207/c207_print.h"

using namespace Qt::StringLiterals;
using EditorChain::Target;

QList<WindowDescriptor> ftWindows_c207()
{
    // Neighbours are named from both sides: C208 is next of C207 and back of C209, so a changed
    // order means changing both entries.
    return {
        {.code = u"C207"_s,
         .open = EditorOpener<C207_Sonderkosten>,
         .menuEntries = {{u"MDetail6"_s}},
         .printSources = {&CostLists::SpecialCostsPrint},
         .back = Target{u"C204"_s},
         .next = Target{u"C208"_s}},
        {.code = u"C208"_s,
         .open = EditorOpener<C208_Entwicklung>,
         .menuEntries = {{u"MDetail7"_s}},
         .printSources = {&CostLists::DevelopmentPrint},
         .back = Target{u"C207"_s},
         .next = Target{u"C209"_s}},
        {.code = u"C209"_s,
         .open = EditorOpener<C209_WerkzeugKosten>,
         .menuEntries = {{u"MDetail9"_s}},
         .printSources = {&CostLists::ToolCostsPrint},
         .back = Target{u"C208"_s},
         .next = Target{u"C210"_s}},
    };
}
