/*
 * Registers the C210 editor in the window chain, with C209 behind it and C300, opened with the
 * value 1, ahead.
 */
#include "windows/c210/ui/c210_skonto_2.h"

#include "editors/settings_editor.h"
#include "kit/window_descriptor.h"

using namespace Qt::StringLiterals;
using EditorChain::Target;

QList<WindowDescriptor> ftWindows_c210()
{
    return {
        {.code = u"C210"_s,
         .open = EditorOpener<C210_Skonto_2>,
         .menuEntries = {{u"MDetail10"_s}},
         .back = Target{u"C209"_s},
         .next = Target{u"C300"_s, 1}},
    };
}
