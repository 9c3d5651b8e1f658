/*
 * Registers C201 with its opener, its menu entry and its neighbours: back leads to C200 and next
 * to C202.
 */
#include "windows/c201/ui/c201_laendereinstellungen.h"

#include "editors/settings_editor.h"
#include "kit/window_descriptor.h"

using namespace Qt::StringLiterals;
using EditorChain::Target;

QList<WindowDescriptor> ftWindows_c201()
{
    return {
        {.code = u"C201"_s,
         .open = EditorOpener<C201_Laendereinstellungen>,
         .menuEntries = {{u"laender"_s}},
         .back = Target{u"C200"_s},
         .next = Target{u"C202"_s}},
    };
}
