/*
 * Describes C301 in one descriptor: how to open it, its menu entry, its print sources and its
 * neighbours C300 and C400.
 */
#include "windows/c301/ui/c301_maschinenkosten.h"

#include "kit/window_descriptor.h"
#include "windows/c301/c301_print.h"

using namespace Qt::StringLiterals;
using EditorChain::Target;

QList<WindowDescriptor> ftWindows_c301()
{
    return {
        {.code = u"C301"_s,
         .open = [](QMdiArea *area, WindowContext &context, int) -> QWidget * {
             // Created without a parent; openIn then shows it as a sub-window of the area.
             auto *window = new C301_Maschinenkosten(context);
             window->openIn(area);
             return window;
         },
         .menuEntries = {{u"Maschinenstundensatz"_s}},
         .printSources = {&MachineCostSheet::ListPrint, &MachineCostSheet::DetailPrint},
         .back = Target{u"C300"_s, 1},
         .next = Target{u"C400"_s, 20}},
    };
}
