#pragma once

#include <QString>

struct PrintSource;

// The codes of the windows the main window opens besides the editors, whose
// codes are their dialog codes ("C200").
namespace WindowCode {
inline const QString StartScreen = QStringLiteral("StartScreen");
inline const QString Login = QStringLiteral("Programmanmeldung");
inline const QString StartMenu = QStringLiteral("StartMenue");
inline const QString Browser = QStringLiteral("wwwBrowser"); // the web help
} // namespace WindowCode

// What a window may ask of the main window. Windows never include one
// another: they open the next window by its code through this interface and
// leave the rest to the main window.
class WindowHost
{
public:
    virtual ~WindowHost() = default;

    // Whether a window of that code exists in this program.
    virtual bool canOpen(const QString &code) const = 0;
    // Opens the window of a code (an argument such as a table or a text
    // group where the window takes one); an open one is brought to the front.
    virtual void openWindow(const QString &code, int argument = 0) = 0;
    // Closes the open window of a code as its close box does (so that the
    // next openWindow sets it up anew); nothing when none is open.
    virtual void closeWindow(const QString &code) = 0;

    // Disables (true) or enables the six top menus while an editor is open.
    virtual void lockMenus(bool locked) = 0;
    // Sets the run-time captions of the menus from the dialog texts.
    virtual void setMenuCaptions() = 0;
    // Sets the main window's caption from the active data folder.
    virtual void refreshCaption() = 0;
    // Makes the data folder the folder settings name the active one: its
    // paths, the title prefix and the caption (the window's title follows at
    // the next refreshCaption).
    virtual void activateFolder() = 0;

    // Whether grids can be printed; a print key is hidden until they can.
    virtual bool canPrint() const = 0;
    // Prints a grid through the preview.
    virtual void print(const PrintSource &source) = 0;

    // Shows a page of the web help: a page of the installed help in the
    // program's own browser window, a web address in the desktop's browser.
    virtual void showHelp(const QString &address) = 0;
    // The help page the browser window opens on while showHelp opens it;
    // empty otherwise (the help contents).
    virtual QString requestedHelpPage() const { return {}; }

    // Closes the main window as its close box does: the shutdown question first.
    virtual void closeProgram() = 0;
    // Ends the program at once; nothing is saved.
    virtual void endProgram() = 0;
};
