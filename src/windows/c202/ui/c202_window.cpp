/*
 * Registers C202 between C201 and C204, with its menu entry and the print source that its editor
 * also names in the options.
 */
#include "windows/c202/ui/c202_grunddaten.h"

#include "editors/settings_editor.h"
#include "kit/window_descriptor.h"
#include "windows/c202/c202_print.h"

using namespace Qt::StringLiterals;
using EditorChain::Target;

QList<WindowDescriptor> ftWindows_c202()
{
    return {
        {.code = u"C202"_s,
         .open = EditorOpener<C202_Grunddaten>,
         .menuEntries = {{u"MDetail1"_s}},
         .printSources = {&C202::PrintSource},
         .back = Target{u"C201"_s},
         .next = Target{u"C204"_s}},
    };
}
