#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>

struct ShellContext;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

// The main window: a maximised frame whose child windows open in its
// workspace, with the menu bar that leads to every editor.
class StartForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit StartForm(ShellContext &context, QWidget *parent = nullptr);

    ShellContext &context() const { return m_context; }
    QMdiArea *workspace() const { return m_workspace; }

    // Sets the run-time captions of the menu entries from the dialog texts.
    void SetMenuCaptions();
    // Disable and enable the six top menus.
    void LockMenus();
    void UnlockMenus();
    bool menusLocked() const;

    // The menu entry (or top menu) of that name; null for an unknown name.
    QAction *menuEntry(const QString &name) const;
    // Binds a command to a menu entry and enables it. Entries without a
    // command stay in the menu, greyed.
    void setCommand(const QString &name, const std::function<void()> &command);
    // Runs the command of an entry, if it has one.
    void runCommand(const QString &name);
    bool hasCommand(const QString &name) const;

    // The caption of the active data folder (or the start caption).
    void refreshCaption();

    // Places a window in the workspace as a fixed-size child window without
    // control box, centred. The child is deleted when it closes.
    QMdiSubWindow *addChildWindow(QWidget *window);
    void centreChild(QMdiSubWindow *child) const;

    // The windows of the start-up, in their order.
    void showStartScreen();
    void showLogin();
    void showStartMenu();
    QWidget *startScreen() const;
    QWidget *loginWindow() const;
    QWidget *startMenu() const;

    // Ends the program at once; nothing is saved. The application quits
    // unless another handler is set (tests record it).
    void endProgram();
    std::function<void()> onEndProgram;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildMenus();

    ShellContext &m_context;
    QMdiArea *m_workspace = nullptr;
    QHash<QString, QAction *> m_entries;
    QHash<QString, std::function<void()>> m_commands;
    QPointer<QWidget> m_startScreen;
    QPointer<QWidget> m_login;
    QPointer<QWidget> m_startMenu;
    bool m_ending = false;
};
