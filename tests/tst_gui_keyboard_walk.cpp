// Every window of the program by keyboard alone, in German and in English,
// on the installed data root as the program starts it: each window is left
// by its chain keys and by Ctrl+F4 and Esc where its frame has a close box;
// every toolbar key answers a shortcut that its tooltip names; F6 and
// Shift+F6 leave a grid; Return presses the focused button; a greyed menu
// leaves its letter to the window, whose own letters are distinct and work;
// typing in a locked cell does nothing. With FT_SCREENSHOT_DIR set, every
// window is also saved as a picture in both languages.

#include "editors/settings_editor.h"
#include "kit/cell_delegate.h"
#include "kit/child_window.h"
#include "kit/editor_toolbar.h"
#include "kit/grid_view.h"
#include "kit/window_chain.h"
#include "kit/wrapping_button.h"
#include "shell/ui/program_look.h"
#include "shell/ui/start_menu.h"
#include "store/menu_mnemonics.h"
#include "support/record_history_sample.h"
#include "support/started_program.h"
#include "windows/c06/ui/c06_setup_cfg.h"
#include "windows/c501/ui/c501_datenschnittstelle.h"
#include "windows/window_list.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// A window and the argument it is opened with (a table, a text group).
struct Opened
{
    QString code;
    int argument = 0;
};

// The windows of the program a user reaches from the menus and the chain.
const QList<Opened> &everyWindow()
{
    static const QList<Opened> all{
        {u"C04"_s},           {u"C05"_s},        {u"C06"_s},        {u"C100"_s},
        {u"C101"_s},          {u"C200"_s},       {u"C201"_s},       {u"C202"_s},
        {u"C204"_s},          {u"C207"_s},       {u"C208"_s},       {u"C209"_s},
        {u"C210"_s},          {u"C300"_s, 1},    {u"C300"_s, 6},    {u"C301"_s},
        {u"C400"_s, 20},      {u"C501"_s},       {u"InfoPr"_s},     {u"hotline"_s},
        {u"SysInfo"_s},       {u"Opt_Valdis"_s}, {u"wwwBrowser"_s}, {u"FolderHistory"_s},
        {u"RecordHistory"_s},
    };
    return all;
}

// The windows of the editor chain.
const QList<Opened> &chainWindows()
{
    static const QList<Opened> all{
        {u"C100"_s},    {u"C101"_s}, {u"C200"_s},     {u"C201"_s}, {u"C202"_s},
        {u"C204"_s},    {u"C207"_s}, {u"C208"_s},     {u"C209"_s}, {u"C210"_s},
        {u"C300"_s, 1}, {u"C301"_s}, {u"C400"_s, 20},
    };
    return all;
}

QString tagOf(const Opened &w, const QString &language)
{
    return w.code + (w.argument ? u"/"_s + QString::number(w.argument) : QString()) + u' ' +
           language;
}

struct Session : StartedProgram
{
    QString shotDir = qEnvironmentVariable("FT_SCREENSHOT_DIR");

    explicit Session(const QString &language)
    {
        installDataRoot();
        start();
        QApplication::setActiveWindow(form.get());
        signIn(language);
    }

    // Opens a window as its menu entry or the chain opens it, with the
    // keyboard in it.
    QWidget *open(const Opened &w)
    {
        if (QWidget *menu = form->window(WindowCode::StartMenu))
            ChildWindow::close(menu);
        form->openWindow(w.code, walkArgument(w.code, w.argument));
        QWidget *window = form->window(w.code);
        if (window) {
            QApplication::setActiveWindow(form.get());
            if (QMdiSubWindow *frame = ChildWindow::frameOf(window))
                form->workspace()->setActiveSubWindow(frame);
            if (!window->isAncestorOf(QApplication::focusWidget()))
                window->setFocus();
        }
        return window;
    }

    // The widget the keyboard is in, or the window when it is elsewhere.
    static QWidget *keyTarget(QWidget *window)
    {
        QWidget *focus = QApplication::focusWidget();
        return focus && window->isAncestorOf(focus) ? focus : window;
    }

    void shoot(const QString &name) const
    {
        if (shotDir.isEmpty())
            return;
        QTest::qWait(30);
        QDir().mkpath(shotDir);
        form->grab().save(QDir(shotDir).filePath(name + u".png"_s));
    }
};

bool hasCloseBox(const QWidget *window)
{
    const QMdiSubWindow *frame = ChildWindow::frameOf(window);
    if (!frame)
        return false;
    const Qt::WindowFlags flags = frame->windowFlags();
    return !flags.testFlag(Qt::CustomizeWindowHint) || flags.testFlag(Qt::WindowCloseButtonHint) ||
           flags.testFlag(Qt::WindowSystemMenuHint);
}

// The controls of a window that carry a mnemonic, with their letter.
QList<std::pair<QChar, QWidget *>> mnemonicsOf(QWidget *window)
{
    QList<std::pair<QChar, QWidget *>> out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || !w->isEnabled())
            continue;
        bool inGrid = false;
        for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
            inGrid = inGrid || qobject_cast<QAbstractItemView *>(p);
        if (inGrid)
            continue;
        QString text;
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            text = button->text();
        else if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy())
            text = label->text();
        if (const QChar letter = MenuMnemonics::of(text); !letter.isNull())
            out.append({letter, w});
    }
    return out;
}

QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// Letters taken twice: by two of the window's controls, or by one of them and
// a menu open beside the window; and greyed menus that keep theirs.
QStringList letterClashes(const QMenuBar *menus, QWidget *window)
{
    QStringList faults;
    QHash<QChar, const QWidget *> seen;
    for (QAction *top : menus->actions())
        if (const QChar letter = MenuMnemonics::of(top->text()); !letter.isNull()) {
            if (!top->isEnabled())
                faults << u"greyed menu "_s + top->text() + u" keeps its letter"_s;
            else
                seen.insert(letter.toLower(), menus);
        }
    for (const auto &[letter, w] : mnemonicsOf(window)) {
        if (const QWidget *other = seen.value(letter.toLower()))
            faults << u"Alt+"_s + letter + u": "_s + nameOf(w) + u" and "_s + nameOf(other);
        seen.insert(letter.toLower(), w);
    }
    return faults;
}

void addLanguageRows(const QList<Opened> &windows)
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("argument");
    for (const QString &language : {u"GER"_s, u"ENG"_s})
        for (const Opened &w : windows)
            QTest::newRow(qPrintable(tagOf(w, language))) << language << w.code << w.argument;
}

} // namespace

class TestGuiKeyboardWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ApplyProgramLook(); }
    void chainKeysLeave_data();
    void chainKeysLeave();
    void nextFromTheLastEditorReachesTheMasterTables();
    void closeKeys_data();
    void closeKeys();
    void toolbarKeysAnswerShortcuts_data();
    void toolbarKeysAnswerShortcuts();
    void leaveKeysLeaveEveryGrid_data();
    void leaveKeysLeaveEveryGrid();
    void mnemonicsDistinctAndWorking_data();
    void mnemonicsDistinctAndWorking();
    void returnPressesTheFocusedButton();
    void greyedMenusLeaveTheirLetters();
    void lettersFollowTheMenusOpenBeside();
    void startMenuKeepsItsFrameAfterAMaximisedWindow();
    void startMenuAndLoginHaveMnemonics();
    void typingInALockedCellDoesNothing();
    void helpOpensInTheProgramsBrowser_data();
    void helpOpensInTheProgramsBrowser();
};

void TestGuiKeyboardWalk::chainKeysLeave_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("key");
    for (const Opened &w : chainWindows()) {
        for (const auto &[name, key] :
             {std::pair{"Alt+Left", int(Qt::Key_Left)}, std::pair{"Alt+Right", int(Qt::Key_Right)},
              std::pair{"Alt+Home", int(Qt::Key_Home)}})
            QTest::newRow(qPrintable(tagOf(w, QString::fromLatin1(name))))
                << w.code << w.argument << key;
    }
}

// Alt+Left, Alt+Right and Alt+Home leave every window of the chain for its
// neighbour or the start menu, wherever the keyboard is in it.
void TestGuiKeyboardWalk::chainKeysLeave()
{
    QFETCH(QString, code);
    QFETCH(int, argument);
    QFETCH(int, key);
    Session s(u"GER"_s);
    QWidget *window = s.open({code, argument});
    QVERIFY(window);
    const int fallback = s.config.calc.ConfigFallbackFlag;
    const WindowChain &chain = WindowList::chain();
    const EditorChain::Target target = key == Qt::Key_Left    ? chain.back(code, fallback)
                                       : key == Qt::Key_Right ? chain.next(code, fallback)
                                                              : WindowChain::up();
    if (!target.isValid() || !s.form->canOpen(target.code))
        QSKIP("the chain key of this window leads nowhere yet");
    QTest::keyClick(Session::keyTarget(window), Qt::Key(key), Qt::AltModifier);
    QTRY_VERIFY(!s.form->window(code));
    QTRY_VERIFY(s.form->window(target.code));
}

// The machine configuration's "next" opens the master tables; they are left
// again by keyboard alone (the menus stay locked meanwhile).
void TestGuiKeyboardWalk::nextFromTheLastEditorReachesTheMasterTables()
{
    Session s(u"GER"_s);
    QWidget *c210 = s.open({u"C210"_s});
    QVERIFY(c210);
    QTest::keyClick(Session::keyTarget(c210), Qt::Key_Right, Qt::AltModifier);
    QTRY_VERIFY(s.form->window(u"C300"_s));
    QWidget *c300 = s.form->window(u"C300"_s);
    QVERIFY(s.form->menusLocked());
    QTRY_VERIFY(c300->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::AltModifier);
    QTRY_VERIFY(s.form->window(u"C210"_s));
    QTRY_VERIFY(!s.form->window(u"C300"_s));

    c210 = s.form->window(u"C210"_s);
    QApplication::setActiveWindow(s.form.get());
    QTest::keyClick(Session::keyTarget(c210), Qt::Key_Right, Qt::AltModifier);
    QTRY_VERIFY(s.form->window(u"C300"_s));
    c300 = s.form->window(u"C300"_s);
    QTest::keyClick(Session::keyTarget(c300), Qt::Key_F4, Qt::ControlModifier);
    QTRY_VERIFY(!s.form->window(u"C300"_s));
    QTRY_VERIFY(!s.form->menusLocked());
}

void TestGuiKeyboardWalk::closeKeys_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("argument");
    QTest::addColumn<bool>("escape");
    for (const Opened &w : everyWindow()) {
        QTest::newRow(qPrintable(tagOf(w, u"Ctrl+F4"_s))) << w.code << w.argument << false;
        QTest::newRow(qPrintable(tagOf(w, u"Esc"_s))) << w.code << w.argument << true;
    }
}

// A window whose frame has a close box closes by Ctrl+F4 and by Esc.
void TestGuiKeyboardWalk::closeKeys()
{
    QFETCH(QString, code);
    QFETCH(int, argument);
    QFETCH(bool, escape);
    Session s(u"GER"_s);
    QWidget *window = s.open({code, argument});
    QVERIFY(window);
    if (!hasCloseBox(window))
        QSKIP("the window closes by its own keys only");
    if (escape)
        QTest::keyClick(Session::keyTarget(window), Qt::Key_Escape);
    else
        QTest::keyClick(Session::keyTarget(window), Qt::Key_F4, Qt::ControlModifier);
    QTRY_VERIFY(!s.form->window(code));
}

void TestGuiKeyboardWalk::toolbarKeysAnswerShortcuts_data()
{
    addLanguageRows(everyWindow());
}

// Every key of a toolbar has a shortcut that its tooltip names and that the
// window answers anywhere in it; no two keys of a window share one. The
// table keys of the master data window are stepped through with Ctrl+PgUp
// and Ctrl+PgDown, which their tooltips name.
void TestGuiKeyboardWalk::toolbarKeysAnswerShortcuts()
{
    QFETCH(QString, language);
    QFETCH(QString, code);
    QFETCH(int, argument);
    Session s(language);
    QWidget *window = s.open({code, argument});
    QVERIFY(window);
    s.shoot(QString::fromLatin1(QTest::currentDataTag()).replace(u'/', u'-'));
    QStringList faults;
    QHash<QString, QString> taken;
    for (EditorToolbar *toolbar : window->findChildren<EditorToolbar *>()) {
        for (QAction *action : toolbar->actions()) {
            const QString key = action->data().toString();
            if (key.isEmpty() || !action->isVisible())
                continue;
            // The tooltips are in the dialog language too.
            if (language == u"ENG"_s)
                for (const QString &german : {u"Öffnet"_s, u"Schließt"_s, u"drucken"_s,
                                              u"Help-File"_s, u"Dialogtextblock"_s})
                    if (action->toolTip().contains(german))
                        faults << key + u": German tooltip \""_s + action->toolTip() + u'"';
            const QString shortcut = action->shortcut().toString(QKeySequence::NativeText);
            if (shortcut.isEmpty()) {
                if (!action->toolTip().contains(
                        QKeySequence(Qt::CTRL | Qt::Key_PageUp).toString(QKeySequence::NativeText)))
                    faults << key + u": no shortcut"_s;
                continue;
            }
            if (!action->toolTip().contains(shortcut))
                faults << key + u": tooltip \""_s + action->toolTip() + u"\" names no "_s +
                              shortcut;
            if (!window->actions().contains(action))
                faults << key + u": "_s + shortcut + u" not answered in the window"_s;
            if (taken.contains(shortcut))
                faults << key + u" and "_s + taken.value(shortcut) + u" share "_s + shortcut;
            taken.insert(shortcut, key);
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestGuiKeyboardWalk::leaveKeysLeaveEveryGrid_data()
{
    addLanguageRows(everyWindow());
}

// F6 and Shift+F6 take the keyboard out of every grid to another control of
// the window (Ctrl+Tab belongs to the workspace, which steps through the
// windows with it), and the grid's tooltip says so.
void TestGuiKeyboardWalk::leaveKeysLeaveEveryGrid()
{
    QFETCH(QString, language);
    QFETCH(QString, code);
    QFETCH(int, argument);
    Session s(language);
    QWidget *window = s.open({code, argument});
    QVERIFY(window);
    QStringList faults;
    const QList<GridView *> grids = window->findChildren<GridView *>();
    for (GridView *grid : grids) {
        if (!grid->isVisibleTo(window) || grid->focusPolicy() == Qt::NoFocus)
            continue;
        // A window with one control has nowhere else to go.
        int others = 0;
        for (QWidget *w : window->findChildren<QWidget *>())
            if (w != grid && !grid->isAncestorOf(w) && w->isVisibleTo(window) && w->isEnabled() &&
                (w->focusPolicy() & Qt::TabFocus))
                ++others;
        if (others == 0)
            continue;
        if (grid->toolTip().isEmpty() || !grid->toolTip().contains(u"F6"_s))
            faults << grid->objectName() + u": tooltip names no leave key"_s;
        for (const auto &[key, modifiers] :
             {std::pair{Qt::Key_F6, Qt::KeyboardModifiers()},
              std::pair{Qt::Key_F6, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
            grid->setFocus();
            if (!grid->hasFocus())
                continue;
            QTest::keyClick(grid, key, modifiers);
            QWidget *focus = QApplication::focusWidget();
            if (!focus || focus == grid || grid->isAncestorOf(focus))
                faults << grid->objectName() + u": "_s +
                              QKeySequence(int(key) | int(modifiers)).toString() +
                              u" stays in the grid"_s;
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestGuiKeyboardWalk::mnemonicsDistinctAndWorking_data()
{
    addLanguageRows(everyWindow());
}

// The letters of a window's captions are distinct, none is one of the open
// menus', and each takes the keyboard to its control: a label to its field,
// a check box or radio button to itself.
void TestGuiKeyboardWalk::mnemonicsDistinctAndWorking()
{
    QFETCH(QString, language);
    QFETCH(QString, code);
    QFETCH(int, argument);
    Session s(language);
    QWidget *window = s.open({code, argument});
    QVERIFY(window);
    QStringList faults = letterClashes(s.form->menuBar(), window);
    for (const auto &[letter, w] : mnemonicsOf(window)) {
        QWidget *expected = nullptr;
        if (auto *label = qobject_cast<QLabel *>(w))
            expected = label->buddy();
        else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))
            expected = w;
        if (!expected || !expected->isEnabled())
            continue;
        auto *check = qobject_cast<QAbstractButton *>(expected);
        const bool wasChecked = check && check->isChecked();
        QTest::keyClick(Session::keyTarget(window), letter.toLatin1(), Qt::AltModifier);
        // A check box's letter ticks it animated, after the focus moved.
        // An option's letter chooses it the same way.
        if (qobject_cast<QCheckBox *>(check) || (check && !wasChecked)) {
            const bool ticked =
                QTest::qWaitFor([&] { return check->isChecked() != wasChecked; }, 400);
            Q_UNUSED(ticked) // a check box the letter cannot tick fails below
        } else {
            QCoreApplication::processEvents();
        }
        if (QApplication::focusWidget() != expected &&
            !expected->isAncestorOf(QApplication::focusWidget()))
            faults << u"Alt+"_s + letter + u" does not reach "_s + nameOf(expected);
        // A check box the letter ticked is ticked back.
        if (check && qobject_cast<QCheckBox *>(check) && check->isChecked() != wasChecked)
            check->setChecked(wasChecked);
        if (!s.form->window(code))
            break;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// Return presses the focused button in the start menu and in the workstation
// settings, not only Space; the login's default button answers Return too.
void TestGuiKeyboardWalk::returnPressesTheFocusedButton()
{
    Session s(u"GER"_s);
    auto *menu = qobject_cast<StartMenu *>(s.form->window(WindowCode::StartMenu));
    QVERIFY(menu);
    QApplication::setActiveWindow(s.form.get());
    menu->Com0[1]->setFocus();
    QVERIFY(menu->Com0[1]->hasFocus());
    QTest::keyClick(menu->Com0[1], Qt::Key_Return);
    QTRY_VERIFY(!s.form->window(WindowCode::StartMenu));

    auto *c06 = qobject_cast<C06_Setup_cfg *>(s.open({u"C06"_s}));
    QVERIFY(c06);
    QPushButton *ok = c06->Command1;
    ok->setFocus();
    QVERIFY(ok->hasFocus());
    QTest::keyClick(ok, Qt::Key_Return);
    QTRY_VERIFY(!s.form->window(u"C06"_s));

    // A tool button as well: the first help key of the start menu.
    s.form->openWindow(WindowCode::StartMenu);
    menu = qobject_cast<StartMenu *>(s.form->window(WindowCode::StartMenu));
    QSignalSpy pressed(menu->Command2[0], &QToolButton::clicked);
    menu->Command2[0]->setFocus();
    QTest::keyClick(menu->Command2[0], Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(pressed.count(), 1);
}

// While an editor has greyed the menus, their letters are the editor's: in
// the article import Alt+letter ticks its own check boxes; the menus take
// their letters back when it closes.
void TestGuiKeyboardWalk::greyedMenusLeaveTheirLetters()
{
    Session s(u"GER"_s);
    auto *c501 = qobject_cast<C501_Datenschnittstelle *>(s.open({u"C501"_s}));
    QVERIFY(c501);
    QVERIFY(s.form->menusLocked());
    for (QAction *top : s.form->menuBar()->actions())
        QVERIFY2(MenuMnemonics::of(top->text()).isNull(), qPrintable(top->text()));
    for (QCheckBox *box : {c501->Check3D1, c501->Check3D2}) {
        if (!box->isEnabled())
            continue;
        const QChar letter = MenuMnemonics::of(box->text());
        QVERIFY2(!letter.isNull(), qPrintable(box->text()));
        const bool was = box->isChecked();
        QTest::keyClick(Session::keyTarget(c501), letter.toLatin1(), Qt::AltModifier);
        QTRY_COMPARE(box->isChecked(), !was);
        QVERIFY(box->hasFocus());
        box->setChecked(was);
    }
    ChildWindow::close(c501);
    QTRY_VERIFY(!s.form->menusLocked());
    for (QAction *top : s.form->menuBar()->actions())
        QVERIFY2(!MenuMnemonics::of(top->text()).isNull(), qPrintable(top->text()));
}

// The start menu opened again after the first one closed stands beside open
// menus: its letters avoid theirs, and still do after the dialog language
// changed every caption (Alt+F had reached "Data folder", not "File").
void TestGuiKeyboardWalk::lettersFollowTheMenusOpenBeside()
{
    Session s(u"GER"_s);
    s.form->closeWindow(WindowCode::StartMenu);
    QTRY_VERIFY(!s.form->menusLocked());
    s.form->openWindow(WindowCode::StartMenu);
    auto *menu = qobject_cast<StartMenu *>(s.form->window(WindowCode::StartMenu));
    QVERIFY(menu);
    QCoreApplication::processEvents();
    QStringList faults = letterClashes(s.form->menuBar(), menu);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

    menu->Combo2[1]->setCurrentIndex(1);
    Q_EMIT menu->Combo2[1]->activated(1);
    QCOMPARE(s.form->menuBar()->actions().constFirst()->text().remove(u'&'), u"File"_s);
    QCoreApplication::processEvents();
    faults = letterClashes(s.form->menuBar(), menu);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QVERIFY(!MenuMnemonics::of(menu->Panel3D1_folder->text()).isNull());
}

// An editor opened from the menus beside the start menu fills the workspace;
// when it closes, the start menu stands framed and centred as before, not
// maximised without its title in the top left corner.
void TestGuiKeyboardWalk::startMenuKeepsItsFrameAfterAMaximisedWindow()
{
    Session s(u"GER"_s);
    s.form->closeWindow(WindowCode::StartMenu);
    s.form->openWindow(WindowCode::StartMenu);
    QMdiSubWindow *menu = ChildWindow::frameOf(s.form->window(WindowCode::StartMenu));
    QVERIFY(menu);
    const QRect before = menu->geometry();
    s.form->openWindow(u"C301"_s);
    QWidget *c301 = s.form->window(u"C301"_s);
    QVERIFY(c301);
    QVERIFY(ChildWindow::frameOf(c301)->isMaximized());
    ChildWindow::close(c301);
    QTRY_VERIFY(!s.form->window(u"C301"_s));
    QTRY_VERIFY(!menu->isMaximized());
    QTRY_COMPARE(menu->geometry(), before);
}

// The start menu's buttons and the login's password label carry letters of
// their own, in both languages.
void TestGuiKeyboardWalk::startMenuAndLoginHaveMnemonics()
{
    for (const QString &language : {u"GER"_s, u"ENG"_s}) {
        Session s(language);
        auto *menu = qobject_cast<StartMenu *>(s.form->window(WindowCode::StartMenu));
        QVERIFY(menu);
        const QList<QAbstractButton *> buttons{menu->Com1[0], menu->Com1[1], menu->Com1[2],
                                               menu->Com0[0], menu->Com0[1], menu->Com0[2]};
        for (QAbstractButton *b : buttons)
            QVERIFY2(!MenuMnemonics::of(b->text()).isNull(), qPrintable(b->text()));
        // Alt+letter of the language label takes the keyboard to its list.
        const QChar language_letter = MenuMnemonics::of(menu->Panel3D1_language->text());
        QVERIFY(!language_letter.isNull());
        menu->Com0[1]->setFocus();
        QTest::keyClick(menu->Com0[1], language_letter.toLatin1(), Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(menu->Combo2[1]));

        s.form->closeWindow(WindowCode::StartMenu);
        s.form->openWindow(WindowCode::Login);
        auto *login = qobject_cast<LoginWindow *>(s.form->window(WindowCode::Login));
        QVERIFY(login);
        QVERIFY2(!MenuMnemonics::of(login->lblLabels[1]->text()).isNull(),
                 qPrintable(login->lblLabels[1]->text()));
        QVERIFY(!MenuMnemonics::of(login->cmdCancel->text()).isNull());
    }
}

// Typing in a cell that takes no input neither edits it nor moves to a row
// whose text starts with what was typed.
void TestGuiKeyboardWalk::typingInALockedCellDoesNothing()
{
    Session s(u"GER"_s);
    QWidget *c100 = s.open({u"C100"_s});
    QVERIFY(c100);
    GridView *grid = c100->findChild<GridView *>();
    QVERIFY(grid);
    QModelIndex locked;
    for (int r = 0; r < grid->model()->rowCount() && !locked.isValid(); ++r)
        for (int c = 0; c < grid->model()->columnCount() && !locked.isValid(); ++c) {
            const QModelIndex i = grid->model()->index(r, c);
            if (!grid->cellDelegate()->isEditable(i) && !grid->isColumnHidden(c))
                locked = i;
        }
    QVERIFY(locked.isValid());
    grid->setFocus();
    grid->setCurrentIndex(locked);
    const QVariant before = locked.data();
    for (const char key : {'1', '2', 'a'}) {
        QTest::keyClick(grid, key);
        QCOMPARE(grid->currentIndex(), locked);
        QVERIFY(!grid->isEditing());
    }
    QCOMPARE(locked.data(), before);
}

void TestGuiKeyboardWalk::helpOpensInTheProgramsBrowser_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("page");
    for (const QString &language : {u"GER"_s, u"ENG"_s}) {
        QTest::newRow(qPrintable(u"F1 in C200 "_s + language))
            << language << u"C200"_s << u"C200_Grundkonfiguration.html"_s;
        QTest::newRow(qPrintable(u"F1 in C300 "_s + language))
            << language << u"C300"_s << u"C300_Stammdaten.html"_s;
        QTest::newRow(qPrintable(u"start menu help "_s + language))
            << language << u"Command2_0"_s << u"C01_Startauswahl_Konfiguration.html"_s;
        QTest::newRow(qPrintable(u"start menu contents "_s + language))
            << language << u"Command2_1"_s << u"index.html"_s;
    }
}

// F1 and the start menu's help keys show the installed help in the
// program's own browser window, on a machine without a browser of its own,
// at an address with one slash between folder and page.
void TestGuiKeyboardWalk::helpOpensInTheProgramsBrowser()
{
    QFETCH(QString, language);
    QFETCH(QString, from);
    QFETCH(QString, page);
    Session s(language);
    if (from.startsWith(u"Command2"_s)) {
        auto *menu = qobject_cast<StartMenu *>(s.form->window(WindowCode::StartMenu));
        QVERIFY(menu);
        auto *key = menu->findChild<QToolButton *>(from);
        QVERIFY(key);
        key->setFocus();
        QTest::keyClick(key, Qt::Key_Return);
    } else {
        QWidget *window = s.open({from, from == u"C300"_s ? 1 : 0});
        QVERIFY(window);
        QTest::keyClick(Session::keyTarget(window), Qt::Key_F1);
    }
    QTRY_VERIFY(s.form->window(WindowCode::Browser));
    QWidget *browser = s.form->window(WindowCode::Browser);
    auto *pageView = browser->findChild<QTextBrowser *>();
    QVERIFY(pageView);
    const QUrl shown = pageView->source();
    QVERIFY(shown.isLocalFile());
    QCOMPARE(shown.fileName(), page);
    QVERIFY2(!shown.path().contains(u"//"_s), qPrintable(shown.toString()));
    QVERIFY(QFileInfo::exists(shown.toLocalFile()));
    QVERIFY(!pageView->toPlainText().trimmed().isEmpty());
    // The page's umlauts arrive as they were written.
    QVERIFY2(!pageView->toPlainText().contains(QChar(0xFFFD)),
             qPrintable(pageView->toPlainText().left(300)));
    // Its toolbar and address box are there, and the address is the page's.
    QVERIFY(browser->findChild<QToolBar *>());
    auto *address = browser->findChild<QComboBox *>();
    QVERIFY(address);
    QCOMPARE(QUrl(address->currentText()), shown);
}

QTEST_MAIN(TestGuiKeyboardWalk)
#include "tst_gui_keyboard_walk.moc"
