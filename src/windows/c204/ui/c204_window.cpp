/*
 * Registers C204 between C202 and C207, with its menu entry and the print source that its editor
 * also names in the options.
 */
#include "windows/c204/ui/c204_maschinenauswahl.h"

#include "editors/settings_editor.h"
#include "kit/window_descriptor.h"
#include "windows/c204/c204_print.h"

using namespace Qt::StringLiterals;
using EditorChain::Target;

QList<WindowDescriptor> ftWindows_c204()
{
    return {
        {.code = u"C204"_s,
         .open = EditorOpener<C204_Maschinenauswahl>,
         .menuEntries = {{u"MDetail3"_s}},
         .printSources = {&C204::PrintSource},
         .back = Target{u"C202"_s},
         .next = Target{u"C207"_s}},
    };
}
