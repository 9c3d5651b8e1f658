/*
 * Turns kMenuTree into the menu bar and keeps actions, commands, window openers and open windows
 * in hashes keyed by name or code, through which windows are opened, printed and closed. Entries
 * start greyed and top menus locked; setCommand enables an entry, and choosing it runs through
 * runCommand. openWindow brings an open window to the front and otherwise calls the opener
 * registered for its code. New menu captions or locks reassign the menu letters at once and queue
 * a pass over the open windows. Closing asks AskShutdown first, unless endProgram has already run.
 */
#include "shell/ui/start_form.h"

#include "calcconfig/config_state.h"
#include "grid/print_source.h"
#include "kit/button_keys.h"
#include "kit/child_window.h"
#include "kit/grid_accessible.h"
#include "kit/grid_names.h"
#include "kit/grid_view.h"
#include "kit/preview_main.h"
#include "kit/window_mnemonics.h"
#include "shell/folder_activation.h"
#include "shell/menu_captions.h"
#include "shell/program_state.h"
#include "shell/shutdown_question.h"
#include "shell/ui/menu_bar_mnemonics.h"
#include "shell/ui/menu_tree.h"
#include "shell/ui/qt_translations.h"
#include "store/file_set_writer.h"
#include "store/menu_mnemonics.h"
#include "store/message_texts.h"
#include "store/open_or_run.h"
#include "store/twips.h"
#include "store/vb_colour.h"
#include "windows/print_catalogue.h"
#include "windows/window_list.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>

// m_databases is declared before m_context in the class, so it is constructed by the time the
// context receives it. Swapping the two members would hand over an object that does not exist yet.
StartForm::StartForm(ProgramState &program, ConfigState &config, DialogTexts &texts,
                     UserStore &users, AccessCodeList &codes, MessagePort &messages,
                     QWidget *parent)
    : QMainWindow(parent)
    , m_databases(program)
    , m_context{{program, program, config, texts, users, codes, m_databases, messages, *this,
                 WindowList::chain()},
                program}
{
    setObjectName(QStringLiteral("StartForm"));
    ButtonKeys::install();
    GridAccessible::install();
    m_workspace = new QMdiArea(this);
    m_workspace->setBackground(VbColour::toColor(0x00404040));
    setCentralWidget(m_workspace);
    // The menus must exist before anything else touches them: lockMenus uses the action of every
    // top menu without a null check, and setCommand silently drops a command whose entry is not
    // found.
    buildMenus();
    lockMenus(true);
    refreshCaption();

    setCommand(QStringLiteral("MStart"), [this] { openWindow(WindowCode::StartMenu); });
    setCommand(QStringLiteral("MEnde"), [this] { close(); });
}

StartForm::~StartForm()
{
    // The journal is set through a static call, so it would stay installed after this window is
    // gone if it were not replaced by an empty one here.
    FileSetWriter::setJournal({});
}

void StartForm::buildMenus()
{
    // The top menu that following rows go into. Entries and separators use it unchecked, so the
    // table has to begin with a TopMenu row: in TopMenu, Entry, Separator, TopMenu the middle two
    // belong to the first menu.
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
            // Only the name is captured. The command is looked up when the entry is chosen, so it
            // can be bound or replaced later without a new connection.
            connect(action, &QAction::triggered, this, [this, name] { runCommand(name); });
            break;
        }
        action->setObjectName(name);
        // Top menus are stored by their menuAction, so menuEntry, captions and enabling work alike
        // for menus and entries. A name used twice would keep only the later action.
        m_entries.insert(name, action);
    }
    AssignMenuMnemonics(menuBar());
}

void StartForm::setMenuCaptions()
{
    const QList<MenuCaption> captions =
        MenuCaptions(m_context.texts, m_context.config.calc, &m_context.config);
    for (const MenuCaption &c : captions) {
        if (QAction *action = menuEntry(c.menu))
            action->setText(c.caption);
    }
    AssignMenuMnemonics(menuBar());
    windowMnemonicsAfterMenus();
    // Every change of the dialog language passes here.
    QtTranslations::follow(m_context.config.folder.Dialogsprache);
}

void StartForm::lockMenus(bool locked)
{
    // Each name from TopMenuNames has to be in kMenuTree, since the result of menuEntry is used
    // directly.
    for (const QString &name : TopMenuNames())
        menuEntry(name)->setEnabled(!locked);
    AssignMenuMnemonics(menuBar());
    windowMnemonicsAfterMenus();
}

QString StartForm::openMenuLetters() const
{
    // The letters of the menus open beside the windows stay theirs.
    QString letters;
    // A disabled menu gives up its letter: while all top menus are locked the result is empty and
    // the windows are assigned without any reserved letter.
    for (QAction *top : menuBar()->actions()) {
        if (const QChar letter = MenuMnemonics::of(top->text());
            top->isEnabled() && !letter.isNull())
            letters += letter;
    }
    return letters;
}

void StartForm::windowMnemonicsAfterMenus()
{
    // Menus opened up or relabelled: the open windows give up the letters
    // the menus now take. Once the window that caused it has set its own
    // captions (a change of language relabels the start menu after the
    // menus).
    if (m_mnemonicsPending)
        return;
    // Several changes before the event loop runs again share one pass. It reads the letters when
    // it runs, so the last state of the menus counts.
    m_mnemonicsPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_mnemonicsPending = false;
            const QString letters = openMenuLetters();
            // m_open keeps the codes of windows that have since been deleted; their QPointer is
            // null then.
            for (const QPointer<QWidget> &open : std::as_const(m_open))
                if (open)
                    WindowMnemonics::assign(open, letters);
        },
        Qt::QueuedConnection);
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
    // An entry marked neverEnabled gets no command at all, so it stays greyed and hasCommand
    // reports false for it.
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

void StartForm::activateFolder()
{
    ActivateFolder(m_context.program, m_context.config.folder);
}

void StartForm::setWindow(const QString &code, const WindowOpener &opener)
{
    m_openers.insert(code, opener);
}

QWidget *StartForm::window(const QString &code) const
{
    // A recorded widget may have been closed without being deleted yet, so isOpen decides and not
    // the mere entry in m_open.
    QWidget *open = m_open.value(code);
    return ChildWindow::isOpen(open) ? open : nullptr;
}

bool StartForm::canOpen(const QString &code) const
{
    return bool(m_openers.value(code));
}

void StartForm::openWindow(const QString &code, int argument)
{
    // For a window that is already open the argument is not used; the window is only activated.
    if (QWidget *open = window(code)) {
        if (QMdiSubWindow *child = ChildWindow::frameOf(open))
            m_workspace->setActiveSubWindow(child);
        return;
    }
    // A copy, so the function stays valid even if the opener registers windows and thereby changes
    // the hash.
    const WindowOpener opener = m_openers.value(code);
    if (!opener)
        return;
    if (QWidget *opened = opener(m_workspace, argument)) {
        m_open.insert(code, opened);
        ChildWindow::bindCloseKeys(opened);
        WindowMnemonics::assign(opened, openMenuLetters());
        // How the keyboard leaves a grid, in its tooltip and for the
        // assistive technology.
        const QString leave = MessageTexts::text(m_context.texts, MessageTexts::GridLeaveKeys);
        for (GridView *grid : opened->findChildren<GridView *>()) {
            grid->setToolTip(leave);
            grid->setAccessibleDescription(leave);
        }
        GridNames::name(opened);
    }
}

void StartForm::showHelp(const QString &address)
{
    // The installed help in the program's own browser, which needs no
    // browser of the desktop; a web address goes to the desktop's browser.
    const QUrl url = OpenOrRunUrl(address);
    if (!url.isLocalFile() || !canOpen(WindowCode::Browser)) {
        OpenOrRun(address);
        return;
    }
    // An open browser has to go first, because openWindow would merely activate it and never call
    // the opener for the new page. The page can be read through requestedHelpPage only while
    // openWindow runs; clearing it keeps a later opening of the browser from finding it.
    closeWindow(WindowCode::Browser);
    m_helpPage = url.toString();
    openWindow(WindowCode::Browser);
    m_helpPage.clear();
}

void StartForm::closeWindow(const QString &code)
{
    if (QWidget *open = window(code))
        ChildWindow::close(open);
}

bool StartForm::canPrint() const
{
    return true;
}

void StartForm::print(const PrintSource &source)
{
    if (!source.isValid())
        return;
    // The job the preview, the print dialog and the page setup share; the
    // zoom starts at 50 % at every print key.
    m_printJob.sourceKey = source.printKey;
    m_printJob.margins = source.settings->margins;
    m_printJob.orientation = source.settings->orientation;
    m_printJob.zoomIndex = PrintJob::DefaultZoomIndex;
    // The user list and the order and assembly data editors print from a
    // window in normal state at the top left, maximised again afterwards.
    QMdiSubWindow *resized = nullptr;
    const auto declared = PrintSources::find(source.printKey);
    // Zero, for an undeclared source too, means the window is not resized. A width above zero
    // therefore implies that declared may be dereferenced below.
    const int width = declared ? declared->printWidthTwips : 0;
    if (width > 0 && m_workspace->activeSubWindow()) {
        resized = m_workspace->activeSubWindow();
        resized->showNormal();
        // Read after showNormal, so a kept height is that of the normal window and not of the
        // maximised one.
        const int height =
            declared->printKeepsHeight ? resized->height() : m_workspace->viewport()->height();
        resized->setGeometry(0, 0, Twips::toPixels(width), height);
    }
    {
        // The block ends the preview before the window is maximised again and the directory is set
        // back.
        Preview_Main preview(m_context.texts, m_context.messages, m_printJob, *source.grid,
                             *source.settings, this);
        const QRect area = m_workspace->geometry();
        preview.placeIn(QRect(mapToGlobal(area.topLeft()), area.size()));
        if (previewShown)
            previewShown(preview);
        else
            preview.exec();
    }
    if (resized)
        resized->showMaximized();
    // Relative file names resolve against the start directory again.
    if (!m_context.program.StartDirectory.isEmpty())
        QDir::setCurrent(m_context.program.StartDirectory);
}

void StartForm::closeProgram()
{
    close();
}

void StartForm::endProgram()
{
    // Set before anything else, so that a close event arriving while the program ends is accepted
    // without a second question.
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
    // The STOP button of the start screen closes that screen before it asks to close the program.
    // If the question is then declined, the screen has to be opened anew.
    event->ignore();
    if (m_context.program.StopRequested)
        openWindow(WindowCode::StartScreen);
}

void StartForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // With child as the timer's context, the centring is dropped if the start menu is destroyed
    // first.
    if (QMdiSubWindow *child = ChildWindow::frameOf(window(WindowCode::StartMenu))) {
        // The workspace takes its new size after this event.
        QTimer::singleShot(0, child, [child] { ChildWindow::centre(child); });
    }
}
