#include "windows/c06/ui/c06_setup_cfg.h"

#include "kit/window_descriptor.h"

using namespace Qt::StringLiterals;
using EditorChain::Target;

QList<WindowDescriptor> ftWindows_c06()
{
    return {
        {.code = u"C06"_s,
         .open = [](QMdiArea *area, WindowContext &context, int) -> QWidget * {
             return C06_Setup_cfg::open(area, context);
         }},
    };
}
