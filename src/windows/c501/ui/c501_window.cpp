/*
 * Registers the article import window under the code C501, with its menu entry and its back and
 * next targets in the editor chain.
 */
#include "windows/c501/ui/c501_datenschnittstelle.h"

#include "editors/settings_editor.h"
#include "kit/window_descriptor.h"

using namespace Qt::StringLiterals;
using EditorChain::Target;

QList<WindowDescriptor> ftWindows_c501()
{
    return {
        {.code = u"C501"_s,
         .open = EditorOpener<C501_Datenschnittstelle>,
         .menuEntries = {{u"MDatenSchnittstelle"_s}},
         .back = Target{u"C400"_s, 20},
         .next = Target{EditorChain::OptValdis}},
    };
}
