#include "windows/c04/ui/c04_benutzerkonten.h"

#include "kit/window_descriptor.h"
#include "windows/c04/c04_print.h"

using namespace Qt::StringLiterals;
using EditorChain::Target;

QList<WindowDescriptor> ftWindows_c04()
{
    return {
        {.code = u"C04"_s,
         .open = [](QMdiArea *area, WindowContext &context, int) -> QWidget * {
             return C04_Benutzerkonten::open(area, context);
         },
         .printSources = {&UserListGrid::PrintSource}},
    };
}
