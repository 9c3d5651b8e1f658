/*
 * Registers C200 between C101 and C201 in the editor chain, with its menu entry and the print
 * source that can also be built without the window.
 */
#include "windows/c200/ui/c200_ftconfig_cfg.h"

#include "editors/settings_editor.h"
#include "kit/window_descriptor.h"
#include "windows/c200/c200_print.h"

using namespace Qt::StringLiterals;
using EditorChain::Target;

QList<WindowDescriptor> ftWindows_c200()
{
    return {
        {.code = u"C200"_s,
         .open = EditorOpener<C200_FTConfig_CFG>,
         .menuEntries = {{u"GrundConfig"_s}},
         .printSources = {&C200::PrintSource},
         .back = Target{u"C101"_s},
         .next = Target{u"C201"_s}},
    };
}
