#pragma once

#include "kit/window_host.h"
#include "masterdata/folder_databases.h"
#include "print/print_job.h"
#include "shell/shell_context.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>

class QAction;
class QDialog;
class QMdiArea;
class QMdiSubWindow;

// The main window: a maximised frame whose child windows open in its
// workspace, with the menu bar that leads to every editor. It is the host of
// all windows: they open one another by code through it.
class StartForm : public QMainWindow, public WindowHost
{
    Q_OBJECT
public:
    // Opens the window of a code in the workspace with an argument and gives
    // the window (the widget inside its sub-window); null when none opened.
    using WindowOpener = std::function<QWidget *(QMdiArea *workspace, int argument)>;

    // The process-wide records every window works on; the main window hands
    // them to its windows in one context, with itself as their host.
    StartForm(ProgramState &program, ConfigState &config, DialogTexts &texts, UserStore &users,
              AccessCodeList &codes, MessagePort &messages, QWidget *parent = nullptr);
    // The file saves of the program's folder are journalled while the
    // program state lives (CompleteLogin installs it); it ends with this window.
    ~StartForm() override;

    ShellContext &context() { return m_context; }
    QMdiArea *workspace() const { return m_workspace; }

    // The windows this program has, by code. The main window knows none of
    // them itself; the window catalogue registers them.
    void setWindow(const QString &code, const WindowOpener &opener);
    // The open window of a code; null when it is not open.
    QWidget *window(const QString &code) const;

    // The menu entry (or top menu) of that name; null for an unknown name.
    QAction *menuEntry(const QString &name) const;
    // Binds a command to a menu entry and enables it. Entries without a
    // command stay in the menu, greyed.
    void setCommand(const QString &name, const std::function<void()> &command);
    // Runs the command of an entry, if it has one.
    void runCommand(const QString &name);
    bool hasCommand(const QString &name) const;
    bool menusLocked() const;

    // WindowHost
    bool canOpen(const QString &code) const override;
    void openWindow(const QString &code, int argument = 0) override;
    void closeWindow(const QString &code) override;
    void lockMenus(bool locked) override;
    void setMenuCaptions() override;
    void refreshCaption() override;
    void activateFolder() override;
    bool canPrint() const override;
    void print(const PrintSource &source) override;
    void showHelp(const QString &address) override;
    QString requestedHelpPage() const override { return m_helpPage; }
    void closeProgram() override;
    void endProgram() override;

    // Ends the program; the application quits unless another handler is set
    // (tests record it).
    std::function<void()> onEndProgram;
    // Drives the print preview instead of showing it modally (tests).
    std::function<void(QDialog &)> previewShown;
    const PrintJob &printJob() const { return m_printJob; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString openMenuLetters() const;
    void windowMnemonicsAfterMenus();
    void buildMenus();

    FolderDatabases m_databases;
    PrintJob m_printJob;
    ShellContext m_context;
    QMdiArea *m_workspace = nullptr;
    QHash<QString, QAction *> m_entries;
    QHash<QString, std::function<void()>> m_commands;
    QHash<QString, WindowOpener> m_openers;
    QHash<QString, QPointer<QWidget>> m_open;
    bool m_mnemonicsPending = false;
    bool m_ending = false;
    QString m_helpPage; // while showHelp opens the browser window
};
