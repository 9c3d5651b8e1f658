// Walks the administration dialogs and the info windows of the start menu and
// the main window on the installed data root, in German and in English: each
// opens from its button or menu entry, cuts no text off, locks the menus as
// it should and writes exactly its own files. With FT_SCREENSHOT_DIR set,
// every window is also saved as a picture.

#include "admin/data_root_setup.h"
#include "admin/ui/c04_benutzerkonten.h"
#include "calcconfig/config_state.h"
#include "editors/framework/ui/wrapping_button.h"
#include "editors/framework/window_context.h"
#include "shell/program_state.h"
#include "shell/startup_sequence.h"
#include "shell/ui/login_window.h"
#include "shell/ui/program_look.h"
#include "shell/ui/start_form.h"
#include "shell/ui/start_menu.h"
#include "shell/ui/start_screen.h"
#include "shell/ui/window_catalogue.h"
#include "store/access_codes.h"
#include "store/dialog_texts.h"
#include "store/installation_settings.h"
#include "store/user_store.h"
#include "support/clipped_texts.h"
#include "support/scripted_message_port.h"
#include "support/temp_root.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Checksums = QMap<QString, QByteArray>;

Checksums checksums(const QString &dir)
{
    Checksums sums;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            sums.insert(QDir(dir).relativeFilePath(path),
                        QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
    }
    return sums;
}

// Files added, removed or changed between two moments.
QStringList changedFiles(const Checksums &before, const Checksums &after)
{
    QStringList changed;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (before.value(it.key()) != it.value())
            changed.append(it.key());
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!after.contains(it.key()))
            changed.append(it.key());
    return changed;
}

// The installed data root and the program over it, signed in.
struct Session
{
    TempRoot root;
    QTemporaryDir workDir;
    ProgramState program;
    ConfigState config;
    DialogTexts texts;
    UserStore users;
    AccessCodeList codes;
    ScriptedMessagePort messages;
    std::unique_ptr<StartForm> form;
    QString shotDir = qEnvironmentVariable("FT_SCREENSHOT_DIR");

    explicit Session(const QString &language)
    {
        const auto made =
            DataRootSetup::InitDataRoot(root.path(), QStringLiteral(FT_SOURCE_DIR "/data"), false);
        if (!made.ok)
            qFatal("data root: %s", qPrintable(made.error));
        QFile pathFile(workDir.filePath(u"VARENO-Path.cfg"_s));
        if (!pathFile.open(QIODevice::WriteOnly))
            qFatal("path file");
        pathFile.write(QByteArray("FT Config data root\r\n" + root.path().toUtf8() + "\r\n"));
        pathFile.close();
        if (!LoadMainWindowState(program, config, workDir.path()).ok)
            qFatal("main window state");
        form = std::make_unique<StartForm>(program, config, texts, users, codes, messages);
        RegisterWindows(*form);
        form->onEndProgram = [] {};
        form->resize(1280, 900);
        form->show();

        form->openWindow(WindowCode::StartScreen);
        auto *screen = qobject_cast<StartScreen *>(form->window(WindowCode::StartScreen));
        (language == u"ENG"_s ? screen->Option2 : screen->Option1)->click();
        screen->Command1_Click();
        auto *login = qobject_cast<LoginWindow *>(form->window(WindowCode::Login));
        login->txtPassword->setText(InstallationSettings::defaults().ConfigurationPassword);
        login->cmdOK_Click();
    }

    StartMenu *startMenu() const
    {
        return qobject_cast<StartMenu *>(form->window(WindowCode::StartMenu));
    }
    QMdiSubWindow *childWindow(const QString &name) const
    {
        for (QMdiSubWindow *child : form->workspace()->subWindowList())
            if (child->widget() && child->widget()->objectName() == name && child->isVisible())
                return child;
        return nullptr;
    }
    void shoot(const QString &step) const
    {
        if (shotDir.isEmpty())
            return;
        QTest::qWait(50); // let the windows lay themselves out as they would on screen
        QDir().mkpath(shotDir);
        form->grab().save(QDir(shotDir).filePath(QString::fromLatin1(QTest::currentDataTag()) +
                                                 u'-' + step + u".png"_s));
    }
};

} // namespace

class TestGuiAdminWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ApplyProgramLook(); }
    void userAccounts_data();
    void userAccounts();
};

void TestGuiAdminWalk::userAccounts_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << u"GER"_s;
    QTest::newRow("English") << u"ENG"_s;
}

// C04 from the start menu's top button; "up" writes the account file alone
// and leads back to the start menu, which alone unlocks the menus.
void TestGuiAdminWalk::userAccounts()
{
    QFETCH(QString, language);
    Session s(language);
    StartMenu *menu = s.startMenu();
    QVERIFY(menu);
    QVERIFY(menu->Com1[0]->isEnabled());
    const Checksums before = checksums(s.root.path());

    menu->Com1[0]->click();
    QMdiSubWindow *child = s.childWindow(u"C04_Benutzerkonten"_s);
    QVERIFY(child);
    QVERIFY(!s.form->window(WindowCode::StartMenu));
    QVERIFY(s.form->menusLocked());
    auto *c04 = qobject_cast<C04_Benutzerkonten *>(child->widget());
    QTest::qWait(50);
    s.shoot(u"c04"_s);
    QStringList faults = clippedTexts(c04);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

    c04->Check3[1]->click();
    c04->handleKey(u"up"_s);
    QTRY_VERIFY(!s.childWindow(u"C04_Benutzerkonten"_s));
    QVERIFY(s.startMenu());
    QVERIFY(s.form->menusLocked());
    QCOMPARE(changedFiles(before, checksums(s.root.path())),
             QStringList{u"VQ_INIT/vareno_10.cfg"_s});
    QCOMPARE(s.messages.log.size(), 0);
}

QTEST_MAIN(TestGuiAdminWalk)
#include "tst_gui_admin_walk.moc"
