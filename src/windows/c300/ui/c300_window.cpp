/*
 * Describes the master data window for the rest of the program in one descriptor: its window code,
 * a callback that creates the window on a table slot and opens it in the given area, the menu
 * names with their slots, its print source, and the windows before and after it.
 */
#include "windows/c300/ui/c300_stammdateneingabe.h"

#include "kit/window_descriptor.h"
#include "windows/c300/c300_print.h"

using namespace Qt::StringLiterals;
using EditorChain::Target;

QList<WindowDescriptor> ftWindows_c300()
{
    return {
        {.code = u"C300"_s,
         .open = [](QMdiArea *area, WindowContext &context, int slot) -> QWidget * {
             // The slot becomes the constructor argument, so each number below must be one that
             // showTable() takes, which leaves out 11.
             auto *window = new C300_StammdatenEingabe(context, slot);
             window->openIn(area);
             return window;
         },
         .menuEntries =
             {// The master data entries open C300 on their table slot.
              {u"Verwaltung_Angebote"_s, 14},
              {u"Verwaltung_Baugruppen"_s, 15},
              {u"MaschinenGrundDaten"_s, 1},
              {u"MaschenErweiterteDaten1"_s, 2},
              {u"MaschenErweiterteDaten2"_s, 3},
              {u"Peripherie"_s, 4},
              {u"ZuordnungSpritzgießmaschinen"_s, 5},
              {u"Kunststoffe"_s, 6},
              {u"Masterbatch"_s, 7},
              // The two names are crossed in the menu (see the menu tree).
              {u"Verpackungskosten"_s, 8},
              {u"Zusatzteile"_s, 9},
              {u"Fertigungskosten"_s, 10},
              {u"Fertigung_Maschinen"_s, 12},
              {u"Fertigung_Personal"_s, 13}},
         .printSources = {&C300::PrintSource},
         .back = Target{u"C210"_s},
         .next = Target{u"C301"_s}},
    };
}
