/*
 * Registers C100 as the head of the editor chain, with its menu entry and print source; back
 * returns to the start menu, next opens C101.
 */
#include "windows/c100/ui/c100_projektverwaltung_cfg.h"

#include "editors/settings_editor.h"
#include "kit/window_descriptor.h"
#include "windows/c100/c100_print.h"

using namespace Qt::StringLiterals;
using EditorChain::Target;

QList<WindowDescriptor> ftWindows_c100()
{
    return {
        {.code = u"C100"_s,
         .open = EditorOpener<C100_Projektverwaltung_CFG>,
         .menuEntries = {{u"MStammdaten"_s}},
         .printSources = {&C100::PrintSource},
         .back = Target{EditorChain::StartMenu},
         .next = Target{u"C101"_s}},
    };
}
