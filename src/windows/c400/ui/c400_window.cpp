/*
 * Describes the dialog text editor to the program's window list: how C400 is opened, which menu
 * entries lead to it, what it prints, its menu command and its neighbours C301 and C501 in the
 * chain. The number beside a menu entry is a text group and does not always follow the entry's
 * name: MDialog11 stands for group 10, MDialog12 for group 12. Group 11 has no entry here, but
 * stepping from 10 or 12 reaches it.
 */
#include "windows/c400/ui/c400_configtexte.h"

#include "kit/window_descriptor.h"
#include "windows/c400/c400_print.h"
#include "windows/c400/ui/exchange_all_texts.h"

using namespace Qt::StringLiterals;
using EditorChain::Target;

QList<WindowDescriptor> ftWindows_c400()
{
    return {
        {.code = u"C400"_s,
         .open = [](QMdiArea *area, WindowContext &context, int group) -> QWidget * {
             auto *window = new C400_ConfigTexte(context, group);
             window->openIn(area);
             return window;
         },
         .menuEntries =
             {// The dialog text entries open C400 on their text group.
              {u"MDialog1"_s, 20},
              {u"MDialog2"_s, 1},
              {u"MDialog3"_s, 2},
              {u"MDialog4"_s, 3},
              {u"MDialog5"_s, 4},
              {u"MDialog6"_s, 5},
              {u"MDialog7"_s, 6},
              {u"MDialog8"_s, 7},
              {u"MDialog9"_s, 8},
              {u"MDialog10"_s, 9},
              {u"MDialog11"_s, 10},
              {u"MDialog12"_s, 12},
              {u"MDialog13"_s, 13},
              {u"MDialog14"_s, 14},
              {u"MResult"_s, 22}},
         .printSources = {&ConfigTextsGrid::PrintSource},
         .commands = {{u"MChangeAllDialog"_s, ExchangeAllTexts}},
         .back = Target{u"C301"_s},
         .next = Target{u"C501"_s}},
    };
}
