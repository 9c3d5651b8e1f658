/*
 * Stands in for the main window in tests: a request from a window is noted in a public list or
 * counter and nothing is carried out. The two questions, canOpen and canPrint, are answered from
 * openable and printable, which a test sets beforehand. Each list keeps the order of its own
 * calls, but no order between different kinds of request is kept.
 */
#pragma once

#include "grid/print_source.h"
#include "kit/window_host.h"

#include <QList>
#include <QSet>
#include <QString>

// A host that records what windows ask of the main window; the windows it
// knows are named by code.
class RecordingWindowHost : public WindowHost
{
public:
    struct Opened
    {
        QString code;
        int argument = 0;
        friend bool operator==(const Opened &, const Opened &) = default;
    };

    // Empty at first, so canOpen refuses every code until a test adds some.
    QSet<QString> openable;
    bool printable = false;
    QList<Opened> opened;
    QList<QString> closed;
    QList<bool> menuLocks;
    QList<PrintSource> printed;
    int captionRefreshes = 0;
    int folderActivations = 0;
    int menuCaptionRefreshes = 0;
    int programCloses = 0;
    int programEnds = 0;
    QList<QString> helpShown;

    bool canOpen(const QString &code) const override { return openable.contains(code); }
    void openWindow(const QString &code, int argument = 0) override
    {
        // Does not consult openable, so a code that canOpen refuses is recorded as well.
        opened.append({code, argument});
    }
    void closeWindow(const QString &code) override { closed.append(code); }
    void lockMenus(bool locked) override { menuLocks.append(locked); }
    void setMenuCaptions() override { ++menuCaptionRefreshes; }
    void refreshCaption() override { ++captionRefreshes; }
    void activateFolder() override { ++folderActivations; }
    bool canPrint() const override { return printable; }
    void print(const PrintSource &source) override { printed.append(source); }
    void showHelp(const QString &address) override { helpShown.append(address); }
    void closeProgram() override { ++programCloses; }
    void endProgram() override { ++programEnds; }
};
