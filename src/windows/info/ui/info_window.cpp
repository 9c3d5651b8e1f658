/*
 * Registers the information and hotline windows with their menu entries. Both ask for the menus to
 * be locked before they open, which pairs with the close handlers of InfoPr and Hotline that
 * unlock them.
 */
#include "windows/info/ui/info_windows.h"

#include "kit/window_descriptor.h"

using namespace Qt::StringLiterals;
using EditorChain::Target;

QList<WindowDescriptor> ftWindows_info()
{
    return {
        {.code = u"InfoPr"_s,
         .open = [](QMdiArea *area, WindowContext &context, int) -> QWidget * {
             return InfoPr::open(area, context);
         },
         .menuEntries = {{u"MInfoProg"_s}},
         .locksMenusFirst = true},
        {.code = u"hotline"_s,
         .open = [](QMdiArea *area, WindowContext &context, int) -> QWidget * {
             return Hotline::open(area, context);
         },
         .menuEntries = {{u"mHotline"_s}},
         .locksMenusFirst = true},
    };
}
