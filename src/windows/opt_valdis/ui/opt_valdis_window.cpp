/*
 * Registers the option window with its menu entry; it sets no locksMenusFirst, and the window's
 * closeEvent unlocks nothing.
 */
#include "windows/opt_valdis/ui/opt_valdis.h"

#include "kit/window_descriptor.h"

using namespace Qt::StringLiterals;
using EditorChain::Target;

QList<WindowDescriptor> ftWindows_opt_valdis()
{
    return {
        {.code = u"Opt_Valdis"_s,
         .open = [](QMdiArea *area, WindowContext &context, int) -> QWidget * {
             return Opt_Valdis::open(area, context);
         },
         .menuEntries = {{u"MOptionenValdis"_s}}},
    };
}
