/*
 * Declares the browser window under the code wwwBrowser, without a menu entry; its open function
 * ignores the number passed.
 */
#include "windows/webhelp/ui/www_browser.h"

#include "kit/window_descriptor.h"

using namespace Qt::StringLiterals;
using EditorChain::Target;

QList<WindowDescriptor> ftWindows_webhelp()
{
    return {
        {.code = u"wwwBrowser"_s,
         .open = [](QMdiArea *area, WindowContext &context, int) -> QWidget * {
             return WwwBrowser::open(area, context);
         }},
    };
}
