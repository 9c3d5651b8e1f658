// Walks the windows a user meets from the start screen to the basic
// configuration on the installed data root, in German and in English, and
// checks that no caption, label or button cuts its text off. With
// FT_SCREENSHOT_DIR set, every step is also saved as a picture to look at.

#include "admin/data_root_setup.h"
#include "editors/framework/editor_context.h"
#include "shell/program_state.h"
#include "shell/shell_context.h"
#include "shell/startup_sequence.h"
#include "shell/ui/login_window.h"
#include "shell/ui/program_look.h"
#include "shell/ui/start_form.h"
#include "shell/ui/start_menu.h"
#include "shell/ui/start_screen.h"
#include "shell/ui/window_commands.h"
#include "store/access_codes.h"
#include "store/config_state.h"
#include "store/dialog_texts.h"
#include "store/installation_settings.h"
#include "store/user_store.h"
#include "support/scripted_message_port.h"
#include "support/temp_root.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Names a fault so that it can be found in the window: a label Label3 of class QLabel that shows
// Name comes out as QLabel Label3 "Name".
QString describe(const QWidget *w, const QString &text)
{
    return QString(QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() +
                   u" \"" + text + u'"');
}

// Texts that do not fit the widget that shows them.
QStringList clippedTexts(const QWidget *root)
{
    QStringList found;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        // isVisibleTo asks whether the label would show if root did, so labels on a hidden page
        // are passed over. A label that carries a picture draws no text that could be cut.
        if (!label->isVisibleTo(root) || label->text().isEmpty() || !label->pixmap().isNull())
            continue;
        const QRect room = label->contentsRect();
        // Wrapped text fits its width by breaking into more lines, so it is too long only when the
        // height needed at the present width exceeds the height the label has.
        if (label->wordWrap()) {
            if (label->heightForWidth(label->width()) > label->height())
                found << describe(label, label->text());
            continue;
        }
        // Measured inside the contents rectangle, that is without frame and margins, and with the
        // label's own alignment. Line breaks in the text count, so the height is compared as well
        // as the width.
        const QRect need =
            label->fontMetrics().boundingRect(room, int(label->alignment()), label->text());
        if (need.width() > room.width() || need.height() > room.height())
            found << describe(label, label->text());
    }
    for (const QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(root) || button->text().isEmpty())
            continue;
        QString text = button->text();
        // The ampersand only marks the shortcut letter and is not drawn, so it must not add to the
        // width.
        text.remove(u'&');
        int need = 0;
        for (const QString &line : text.split(u'\n'))
            need = std::max(need, button->fontMetrics().horizontalAdvance(line));
        // Room for the frame, and for the box of a check box or option.
        int frame = 8;
        // A caption of 100 pixels thus needs a push button at least 108 wide, but a check box or
        // option at least 128 wide.
        if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button))
            frame += 20;
        if (need + frame > button->width())
            found << describe(button, text);
    }
    return found;
}

// Column captions of the grids that do not fit their column.
QStringList clippedHeaders(const QWidget *root)
{
    QStringList found;
    for (const QTableView *view : root->findChildren<QTableView *>()) {
        // The header is asked with isVisible, which is true only when the windows around it are
        // shown too. A grid is therefore measured only while its window is really on screen.
        if (!view->isVisibleTo(root) || !view->horizontalHeader()->isVisible())
            continue;
        const QAbstractItemModel *model = view->model();
        for (int c = 0; c < model->columnCount(); ++c) {
            // A hidden column has the width 0, so without this its caption would be reported as a
            // fault.
            if (view->isColumnHidden(c))
                continue;
            const QString text = model->headerData(c, Qt::Horizontal).toString();
            // Six pixels are kept for the margins of the header: a caption 60 pixels wide needs a
            // column of 66 or more.
            const int need = view->horizontalHeader()->fontMetrics().horizontalAdvance(text) + 6;
            if (!text.isEmpty() && need > view->columnWidth(c))
                found << describe(view, text);
        }
    }
    return found;
}

// The installed data root and the program's records over it, started as the
// program starts.
struct Session
{
    // The order of the members matters. The context and the editors are built from the records
    // above them, and the form, declared after them, is destroyed before the records it works on.
    TempRoot root;
    QTemporaryDir workDir;
    ProgramState program;
    ConfigState config;
    DialogTexts texts;
    UserStore users;
    AccessCodeList codes;
    ScriptedMessagePort messages;
    ShellContext context{program, config, texts, users, codes, messages};
    EditorContext editors{&config, &program, &texts, &messages, {}, {}};
    std::unique_ptr<StartForm> form;
    QString shotDir = qEnvironmentVariable("FT_SCREENSHOT_DIR");
    QString language;

    explicit Session(const QString &lang)
        : language(lang)
    {
        // A failure here ends the program with qFatal, because a QVERIFY inside a constructor
        // would only leave the constructor and the walk would go on with half a session.
        const auto made =
            DataRootSetup::InitDataRoot(root.path(), QStringLiteral(FT_SOURCE_DIR "/data"), false);
        if (!made.ok)
            qFatal("data root: %s", qPrintable(made.error));
        QFile pathFile(workDir.filePath(u"VARENO-Path.cfg"_s));
        if (!pathFile.open(QIODevice::WriteOnly))
            qFatal("path file");
        // The loader below gets only the working directory, so this file is what leads it to the
        // temporary data root. It is closed first, so that the whole text is on disk when it is
        // read.
        pathFile.write(QByteArray("FT Config data root\r\n" + root.path().toUtf8() + "\r\n"));
        pathFile.close();
        if (!LoadMainWindowState(program, config, workDir.path()).ok)
            qFatal("main window state");

        form = std::make_unique<StartForm>(context);
        form->onEndProgram = [] {};
        BindWindowCommands(*form, editors);
        // A fixed size keeps the room for the texts the same from run to run.
        form->resize(1280, 900);
        form->show();
    }

    // A popup is a window of its own and is missing from the form's picture, so it is painted in
    // afterwards. With the form at 100,100 on the screen and the popup at 110,130, it goes to
    // 10,30 in the picture.
    void shoot(const QString &step, QWidget *popup = nullptr) const
    {
        if (shotDir.isEmpty())
            return;
        QTest::qWait(30); // let the windows lay themselves out as they would on screen
        QPixmap picture = form->grab();
        if (popup) {
            QPainter p(&picture);
            p.drawPixmap(form->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
        }
        QDir().mkpath(shotDir);
        // The language leads the name, as in GER-2-login.png, so the second walk does not
        // overwrite the pictures of the first.
        picture.save(QDir(shotDir).filePath(language + u'-' + step + u".png"_s));
    }
};

} // namespace

class TestGuiWindowLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The look has to be set before the first window is built, since fonts and styles decide the
    // widths measured later.
    void initTestCase() { ApplyProgramLook(); }
    void walkThrough_data();
    void walkThrough();
};

void TestGuiWindowLayout::walkThrough_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << u"GER"_s;
    QTest::newRow("English") << u"ENG"_s;
}

void TestGuiWindowLayout::walkThrough()
{
    QFETCH(QString, language);
    Session s(language);
    // Faults are gathered instead of failing at the first one, so a single run names them for all
    // windows.
    QStringList faults; // every text that does not fit, over the whole walk

    s.form->showStartScreen();
    auto *screen = qobject_cast<StartScreen *>(s.form->startScreen());
    QVERIFY(screen);
    (language == u"ENG"_s ? screen->Option2 : screen->Option1)->click();
    QVERIFY(QTest::qWaitForWindowExposed(s.form.get()));
    s.shoot(u"1-start-screen"_s);
    faults << clippedTexts(screen);

    screen->Command1_Click();
    auto *login = qobject_cast<LoginWindow *>(s.form->loginWindow());
    QVERIFY(login);
    s.shoot(u"2-login"_s);
    faults << clippedTexts(login);

    // The default password must open the fresh data root; if it does not, there is no start menu
    // and the check below ends the walk.
    login->txtPassword->setText(InstallationSettings::defaults().ConfigurationPassword);
    login->cmdOK_Click();
    auto *menu = qobject_cast<StartMenu *>(s.form->startMenu());
    QVERIFY(menu);
    s.shoot(u"3-start-menu"_s);
    faults << clippedTexts(menu);
    faults << clippedHeaders(menu);

    menu->Com0_Click(1);
    QVERIFY(!s.form->menusLocked());
    QMenu *first = s.form->menuBar()->actions().constFirst()->menu();
    QVERIFY(first);
    // Making the entry active opens its menu, which may take a turn of the event loop; hence the
    // check that waits for it.
    s.form->menuBar()->setActiveAction(s.form->menuBar()->actions().constFirst());
    QTRY_VERIFY(first->isVisible());
    s.shoot(u"4-main-window-menu"_s, first);
    // An open popup would stay above the window and could catch the input meant for the next step.
    first->hide();

    // The command reaches its window through the binding made in Session. The window then has to
    // be the active one in the workspace, since that is how it is found.
    s.form->runCommand(u"GrundConfig"_s);
    QMdiSubWindow *editor = s.form->workspace()->activeSubWindow();
    QVERIFY(editor);
    // This wait also runs when no pictures are taken, where shoot returns at once, so the editor
    // has its final layout before it is measured.
    QTest::qWait(50);
    s.shoot(u"5-basic-configuration"_s);
    faults << clippedTexts(editor);
    faults << clippedHeaders(editor);

    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n")));
}

QTEST_MAIN(TestGuiWindowLayout)
#include "tst_gui_window_layout.moc"
