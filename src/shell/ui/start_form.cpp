#include "shell/ui/start_form.h"

#include "calcconfig/config_state.h"
#include "shell/menu_captions.h"
#include "shell/program_state.h"
#include "shell/shell_context.h"
#include "shell/shutdown_question.h"
#include "shell/ui/login_window.h"
#include "shell/ui/menu_tree.h"
#include "shell/ui/start_menu.h"
#include "shell/ui/start_screen.h"
#include "store/vb_colour.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>

StartForm::StartForm(ShellContext &context, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("StartForm"));
    m_workspace = new QMdiArea(this);
    m_workspace->setBackground(VbColour::toColor(0x00404040));
    setCentralWidget(m_workspace);
    buildMenus();
    LockMenus();
    refreshCaption();

    setCommand(QStringLiteral("MStart"), [this] { showStartMenu(); });
    setCommand(QStringLiteral("MEnde"), [this] { close(); });
}

void StartForm::buildMenus()
{
    QMenu *menu = nullptr;
    for (int i = 0; i < kMenuTreeSize; ++i) {
        const MenuTreeItem &item = kMenuTree[i];
        const QString name = QString::fromUtf8(item.name);
        const QString caption = QString::fromUtf8(item.caption);
        QAction *action = nullptr;
        switch (item.kind) {
        case MenuTreeItem::Kind::TopMenu:
            menu = menuBar()->addMenu(caption);
            menu->setObjectName(name);
            action = menu->menuAction();
            break;
        case MenuTreeItem::Kind::Separator:
            action = menu->addSeparator();
            break;
        case MenuTreeItem::Kind::Entry:
            action = menu->addAction(caption);
            // Greyed until a window is bound to the entry.
            action->setEnabled(false);
            action->setVisible(!item.hidden);
            connect(action, &QAction::triggered, this, [this, name] { runCommand(name); });
            break;
        }
        action->setObjectName(name);
        m_entries.insert(name, action);
    }
}

void StartForm::SetMenuCaptions()
{
    const QList<MenuCaption> captions = MenuCaptions(m_context.texts, m_context.config.calc);
    for (const MenuCaption &c : captions) {
        if (QAction *action = menuEntry(c.menu))
            action->setText(c.caption);
    }
}

void StartForm::LockMenus()
{
    for (const QString &name : TopMenuNames())
        menuEntry(name)->setEnabled(false);
}

void StartForm::UnlockMenus()
{
    for (const QString &name : TopMenuNames())
        menuEntry(name)->setEnabled(true);
}

bool StartForm::menusLocked() const
{
    const QList<QString> names = TopMenuNames();
    return std::none_of(names.begin(), names.end(),
                        [this](const QString &name) { return menuEntry(name)->isEnabled(); });
}

QAction *StartForm::menuEntry(const QString &name) const
{
    return m_entries.value(name);
}

void StartForm::setCommand(const QString &name, const std::function<void()> &command)
{
    QAction *action = menuEntry(name);
    if (!action)
        return;
    for (int i = 0; i < kMenuTreeSize; ++i) {
        if (QString::fromUtf8(kMenuTree[i].name) == name && kMenuTree[i].neverEnabled)
            return;
    }
    m_commands.insert(name, command);
    action->setEnabled(true);
}

void StartForm::runCommand(const QString &name)
{
    const auto it = m_commands.constFind(name);
    if (it != m_commands.constEnd() && *it)
        (*it)();
}

bool StartForm::hasCommand(const QString &name) const
{
    return bool(m_commands.value(name));
}

void StartForm::refreshCaption()
{
    setWindowTitle(m_context.program.MainWindowCaption);
}

QMdiSubWindow *StartForm::addChildWindow(QWidget *window)
{
    QMdiSubWindow *child = m_workspace->addSubWindow(
        window, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->setWindowTitle(window->windowTitle());
    connect(window, &QWidget::windowTitleChanged, child, &QWidget::setWindowTitle);
    child->adjustSize();
    if (window->minimumSize() == window->maximumSize()) {
        // A window of fixed size: the frame fits it, whatever its layout
        // would like. The frame adds a border on three sides and the title.
        const QPoint inner = window->pos();
        child->setFixedSize(window->width() + 2 * inner.x(),
                            window->height() + inner.y() + inner.x());
    } else {
        child->setFixedSize(child->sizeHint());
    }
    centreChild(child);
    child->show();
    return child;
}

void StartForm::centreChild(QMdiSubWindow *child) const
{
    const QSize area = m_workspace->viewport()->size();
    child->move(qMax(0, (area.width() - child->width()) / 2),
                qMax(0, (area.height() - child->height()) / 2));
}

namespace {

// A child window that is open: one that has been closed waits for its deletion.
bool isOpen(const QPointer<QWidget> &window)
{
    return window && window->parentWidget() && !window->parentWidget()->isHidden();
}

} // namespace

void StartForm::showStartScreen()
{
    if (isOpen(m_startScreen))
        return;
    auto *screen = new StartScreen(*this);
    m_startScreen = screen;
    addChildWindow(screen);
}

void StartForm::showLogin()
{
    if (isOpen(m_login))
        return;
    auto *login = new LoginWindow(*this);
    m_login = login;
    addChildWindow(login);
    login->focusPassword();
}

void StartForm::showStartMenu()
{
    if (isOpen(m_startMenu)) {
        if (auto *child = qobject_cast<QMdiSubWindow *>(m_startMenu->parentWidget()))
            m_workspace->setActiveSubWindow(child);
        return;
    }
    auto *menu = new StartMenu(*this);
    m_startMenu = menu;
    addChildWindow(menu);
}

QWidget *StartForm::startScreen() const
{
    return m_startScreen;
}

QWidget *StartForm::loginWindow() const
{
    return m_login;
}

QWidget *StartForm::startMenu() const
{
    return m_startMenu;
}

void StartForm::endProgram()
{
    m_ending = true;
    if (onEndProgram) {
        onEndProgram();
        return;
    }
    QCoreApplication::exit(0);
}

void StartForm::closeEvent(QCloseEvent *event)
{
    if (m_ending) {
        event->accept();
        return;
    }
    if (AskShutdown(m_context.texts, m_context.messages)) {
        event->accept();
        endProgram();
        return;
    }
    event->ignore();
    if (m_context.program.StopRequested)
        showStartScreen();
}

void StartForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (m_context.program.ActiveFormName == QLatin1String("StartMenue") && m_startMenu) {
        if (auto *child = qobject_cast<QMdiSubWindow *>(m_startMenu->parentWidget())) {
            // The workspace takes its new size after this event.
            QTimer::singleShot(0, child, [this, child] { centreChild(child); });
        }
    }
}
