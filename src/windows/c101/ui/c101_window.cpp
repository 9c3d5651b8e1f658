/*
 * Registers C101 between C100 and C200 in the editor chain. Its neighbours name it by the same
 * code in their own back and next targets, so these must change together.
 */
#include "windows/c101/ui/c101_baugruppenverwaltung_cfg.h"

#include "editors/settings_editor.h"
#include "kit/window_descriptor.h"
#include "windows/c101/c101_print.h"

using namespace Qt::StringLiterals;
using EditorChain::Target;

QList<WindowDescriptor> ftWindows_c101()
{
    return {
        {.code = u"C101"_s,
         .open = EditorOpener<C101_Baugruppenverwaltung_CFG>,
         .menuEntries = {{u"MBaugruppe"_s}},
         .printSources = {&C101::PrintSource},
         .back = Target{u"C100"_s},
         .next = Target{u"C200"_s},
         // Left out while its files could not be read.
         .leftOutOnFallback = true},
    };
}
