#pragma once

#include "kit/window_chain.h"

#include <QList>
#include <QString>

class QMdiArea;
class QWidget;
struct WindowContext;
namespace PrintSources {
struct Source;
}

// A menu entry that opens a window, with the argument it opens it on (a
// master table slot, a text group; 0 = none).
struct MenuEntry
{
    QString entry;
    int argument = 0;
};

// Everything the rest of the program knows of a window, declared once in the
// window's own folder: its code, how it opens, the menu entries that lead to
// it, its place in the editor chain and the print keys it prints under. The
// window list, the chain and the print table are built from these.
struct WindowDescriptor
{
    // Opens the window in the workspace on an argument and gives the window
    // (the widget inside its sub-window); null when none opened.
    using Opener = QWidget *(*)(QMdiArea *workspace, WindowContext &context, int argument);

    QString code;
    Opener open = nullptr;
    QList<MenuEntry> menuEntries;
    // The info windows lock the menus before they open; closing unlocks them.
    bool locksMenusFirst = false;
    // The print keys this window prints under (declared beside its grids).
    QList<const PrintSources::Source *> printSources;

    // A menu entry that runs a command of the window's instead of opening it.
    struct Command
    {
        QString entry;
        void (*run)(WindowContext &context) = nullptr;
    };
    QList<Command> commands;

    // Its place in the chain of "back" and "next"; none when both are empty.
    EditorChain::Target back;
    EditorChain::Target next;
    bool leftOutOnFallback = false;
};

// Each window folder gives its windows through one function,
// QList<WindowDescriptor> ftWindows_<folder>(), in ui/<folder>_window.cpp; the
// window list generated of the folders calls them all.
