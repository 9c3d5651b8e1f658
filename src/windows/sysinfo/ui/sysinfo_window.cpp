/*
 * Declares the window under the code SysInfo; its open function ignores the number passed and
 * gathers the information anew each time.
 */
#include "windows/sysinfo/ui/system_info_window.h"

#include "kit/window_descriptor.h"

using namespace Qt::StringLiterals;
using EditorChain::Target;

QList<WindowDescriptor> ftWindows_sysinfo()
{
    return {
        {.code = u"SysInfo"_s,
         .open = [](QMdiArea *area, WindowContext &context, int) -> QWidget * {
             return SystemInfoWindow::open(area, context);
         },
         .menuEntries = {{u"systeminfo"_s}}},
    };
}
