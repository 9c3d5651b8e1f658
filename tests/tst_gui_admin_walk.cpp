// Walks the administration dialogs and the info windows of the start menu and
// the main window on the installed data root, in German and in English: each
// opens from its button or menu entry, cuts no text off, locks the menus as
// it should and writes exactly its own files. With FT_SCREENSHOT_DIR set,
// every window is also saved as a picture.

#include "admin/data_root_setup.h"
#include "calcconfig/config_state.h"
#include "grid/grid_model.h"
#include "kit/grid_view.h"
#include "kit/window_context.h"
#include "kit/wrapping_button.h"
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
#include "store/folder_config.h"
#include "store/installation_settings.h"
#include "store/table_layout_file.h"
#include "store/user_store.h"
#include "support/clipped_texts.h"
#include "support/data_root_checksums.h"
#include "support/scripted_message_port.h"
#include "support/started_program.h"
#include "support/temp_root.h"
#include "windows/c04/ui/c04_benutzerkonten.h"
#include "windows/c05/ui/c05_projektfolderconfig.h"
#include "windows/c06/ui/c06_setup_cfg.h"
#include "windows/info/ui/info_windows.h"
#include "windows/sysinfo/ui/system_info_window.h"
#include "windows/webhelp/ui/www_browser.h"

#include <QAction>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The installed data root and the program over it, signed in.
struct Session : StartedProgram
{
    // Read once when the session is built; while it is empty, shoot() returns at once and the test
    // runs without pictures.
    QString shotDir = qEnvironmentVariable("FT_SCREENSHOT_DIR");

    // The three steps build on each other: the data root has to be in place before the program
    // starts on it, and signing in needs the running program. The language code, "GER" or "ENG",
    // is handed on to the sign-in.
    explicit Session(const QString &language)
    {
        installDataRoot();
        start();
        signIn(language);
    }

    StartMenu *startMenu() const
    {
        // Gives null while the start menu is not open, because the cast of a null window is null
        // again. The tests use this to see that a dialog has led back to the menu.
        return qobject_cast<StartMenu *>(form->window(WindowCode::StartMenu));
    }
    QMdiSubWindow *childWindow(const QString &name) const
    {
        // Windows are found by the object name of the widget inside the frame. A frame that is
        // hidden counts as closed, even if the workspace still lists it because its deletion is
        // pending.
        for (QMdiSubWindow *child : form->workspace()->subWindowList())
            if (child->widget() && child->widget()->objectName() == name && child->isVisible())
                return child;
        return nullptr;
    }
    // Same lookup as childWindow(), but returns the dialog itself for a cast to its class; null
    // when no visible window has the name.
    QWidget *open(const QString &name) const
    {
        QMdiSubWindow *child = childWindow(name);
        return child ? child->widget() : nullptr;
    }
    QString accessCode() const
    {
        // Reads the code from disk into a list of its own, so the answer shows what was saved and
        // not what the running program holds in s.codes. Messages go to a private port and do not
        // turn up in s.messages.log, which the tests expect to be empty.
        AccessCodeList again;
        ScriptedMessagePort quiet;
        ReadAccessCodes(again, program.DataPath, InstallationSettings::defaults(), quiet,
                        MissingAccessCodeFile::LeaveMissing);
        return again.ConfigurationPassword();
    }
    void shoot(const QString &step) const
    {
        if (shotDir.isEmpty())
            return;
        QTest::qWait(50); // let the windows lay themselves out as they would on screen
        QDir().mkpath(shotDir);
        // The name joins the data row and the step: row "German" with step "c04" gives
        // "German-c04.png". A test without data rows has no tag, so its name starts with the dash,
        // as in "-sysinfo.png". Steps within one test must differ, or the later picture replaces
        // the earlier one.
        form->grab().save(QDir(shotDir).filePath(QString::fromLatin1(QTest::currentDataTag()) +
                                                 u'-' + step + u".png"_s));
    }
};

} // namespace

class TestGuiAdminWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so that each window is laid out and checked for clipped
    // texts in the look of the program.
    void initTestCase() { ApplyProgramLook(); }
    // The two language rows also feed projectFolders and workstationSettings, whose data functions
    // call this one. A row added here therefore runs in all three tests, and workstationSettings
    // treats any language other than "ENG" as German.
    void userAccounts_data();
    void userAccounts();
    void projectFolders_data();
    void projectFolders();
    void workstationSettings_data();
    void workstationSettings();
    void workstationSettingsCancelWritesNothing();
    void infoWindows_data();
    void infoWindows();
    void systemInformation();
    void systemInformationNotAvailable();
    void webBrowser();
    void browserTargets_data();
    void browserTargets();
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
    // A failed QVERIFY leaves the test function, so the lines below can use the pointer without a
    // further check.
    QVERIFY(menu);
    QVERIFY(menu->Com1[0]->isEnabled());
    // Taken after sign-in, so files written by the start of the program are part of the snapshot
    // and do not count as changes made by the dialog.
    const FileChecksums before = fileChecksums(s.root.path());

    menu->Com1[0]->click();
    QMdiSubWindow *child = s.childWindow(u"C04_Benutzerkonten"_s);
    QVERIFY(child);
    // Opening C04 takes the start menu away; the two are not open side by side.
    QVERIFY(!s.form->window(WindowCode::StartMenu));
    QVERIFY(s.form->menusLocked());
    auto *c04 = qobject_cast<C04_Benutzerkonten *>(child->widget());
    // Gives the event loop time to finish the layout, since the check for clipped texts depends on
    // the final sizes of the controls.
    QTest::qWait(50);
    s.shoot(u"c04"_s);
    QStringList faults = clippedTexts(c04);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    // Our own captions are in the dialog language.
    if (language == u"ENG"_s) {
        for (const QLabel *label : c04->findChildren<QLabel *>())
            QVERIFY2(!label->text().contains(u"Anzahl"_s), qPrintable(label->text()));
        for (const QCheckBox *box : c04->findChildren<QCheckBox *>())
            QVERIFY2(!box->text().contains(u"Projektdatei"_s), qPrintable(box->text()));
    }

    // Alters an account option, so that the saved file differs from the snapshot. The comparison
    // works on checksums and could not see a file rewritten with the same bytes.
    c04->Check3[1]->click();
    c04->handleKey(u"up"_s);
    // The window may go only when the event loop runs again, so the check is repeated until it
    // holds or times out.
    QTRY_VERIFY(!s.childWindow(u"C04_Benutzerkonten"_s));
    QVERIFY(s.startMenu());
    // Coming back to the start menu is not enough to unlock the menus; they stay locked as long as
    // it is open here.
    QVERIFY(s.form->menusLocked());
    QCOMPARE(changedFiles(before, fileChecksums(s.root.path())),
             QStringList{u"VQ_INIT/vareno_10.cfg"_s});
    QCOMPARE(s.messages.log.size(), 0);
}

void TestGuiAdminWalk::projectFolders_data()
{
    userAccounts_data();
}

// C05: the sample folder row can neither be ticked nor described; unticking
// folder 3 and a description with leading blanks land in the folder file at
// "up", with the configuration files of the active folder.
void TestGuiAdminWalk::projectFolders()
{
    QFETCH(QString, language);
    Session s(language);
    StartMenu *menu = s.startMenu();
    QVERIFY(menu->Com1[1]->isEnabled());
    // The snapshot comes before the dialog opens, so anything written while opening would be
    // noticed as well.
    const FileChecksums before = fileChecksums(s.root.path());
    menu->Com1[1]->click();
    auto *c05 = qobject_cast<C05_ProjektfolderConfig *>(s.open(u"C05_ProjektfolderConfig"_s));
    QVERIFY(c05);
    QVERIFY(s.form->menusLocked());
    // The dialog brings a second window with it, and closing the dialog has to take that window
    // away again, which is checked after "up".
    QVERIFY(s.childWindow(u"VARENO_INFO"_s));
    s.shoot(u"c05"_s);
    QStringList faults = clippedTexts(c05);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

    // Grid rows count from 1 and row 1 is the sample folder, so folder n stands in row n + 1:
    // folder 3 is row 4 and folder 10 is row 11. The arrays read back below are indexed by folder
    // number instead.
    GridModel *model = c05->grid()->gridModel();
    QCOMPARE(model->rowCount(), 11);
    QCOMPARE(model->text(1, 2), u"VQ-SAMPLES"_s);
    QCOMPARE(model->text(4, 2), u"VQ-Firm03"_s);
    QCOMPARE(model->text(11, 2), u"VQ-Firm10"_s);
    for (int c = 1; c <= 3; ++c)
        QVERIFY(model->isLocked(1, c));
    // Beyond being locked, the sample row has no tick box at all in the first column.
    QVERIFY(model->cell(1, 1)->type.kind != CellKind::CheckBox);
    QVERIFY(model->isLocked(5, 2));
    // As installed, only VQ_FIRM01 is active.
    QVERIFY(model->isChecked(2, 1));
    QVERIFY(!model->isChecked(4, 1));
    QCOMPARE(s.form->windowTitle().isEmpty(), false);

    GridView *grid = c05->grid();
    // QApplication::focusWidget() gives a widget only while one of the program's windows is
    // active. Without this the cell editor could not be found below.
    QApplication::setActiveWindow(s.form.get());
    grid->setFocus();
    // The space key toggles the box of the active cell. Row 2 was ticked and goes off, row 4 was
    // not and goes on, which gives activation 0 for folder 1 and 1 for folder 3 in the file.
    for (const int row : {2, 4}) {
        grid->setActiveCell(row, 1);
        QTest::keyClick(grid, Qt::Key_Space);
    }
    // Row 3, column 3 is the description of folder 2. F2 opens the cell editor, which then holds
    // the keyboard focus.
    grid->setActiveCell(3, 3);
    QTest::keyClick(grid, Qt::Key_F2);
    auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(line);
    line->selectAll();
    // Put in as one piece because simulated key clicks take only ASCII and the text has an umlaut.
    // The two leading blanks have to survive editing, saving and reading.
    line->insert(u"  Werk Süd, Halle 2"_s);
    QTest::keyClick(line, Qt::Key_Return);
    c05->handleKey(u"up"_s);
    QTRY_VERIFY(!s.childWindow(u"C05_ProjektfolderConfig"_s));
    QVERIFY(s.startMenu());
    QVERIFY(!s.childWindow(u"VARENO_INFO"_s));

    // Read back from disk into a fresh structure, so the checks do not depend on what the dialog
    // or the program keeps in memory.
    FolderSettings stored;
    ReadFolderConfig(s.program.DataPath, stored);
    QCOMPARE(int(stored.FolderActivation[1]), 0);
    QCOMPARE(int(stored.FolderActivation[3]), 1);
    QCOMPARE(int(stored.FolderActivation[4]), 0);
    QCOMPARE(stored.FolderDescription[2], u"  Werk Süd, Halle 2"_s);
    // Other files may not change, but this loop does not demand that a particular one did; that
    // the folder file was written follows from the values read above. VQ_FIRM01 was the active
    // folder when the dialog opened.
    for (const QString &file : changedFiles(before, fileChecksums(s.root.path())))
        QVERIFY2(file == u"VQ_INIT/folder.cfg" || file.startsWith(u"VQ_FIRM01/firmdata/"),
                 qPrintable(file));
    QCOMPARE(s.messages.log.size(), 0);

    // Opened again it shows folder 1 unticked and folder 3 ticked.
    s.startMenu()->Com1[1]->click();
    // The earlier pointer belonged to the closed window and must not be used any more.
    c05 = qobject_cast<C05_ProjektfolderConfig *>(s.open(u"C05_ProjektfolderConfig"_s));
    QVERIFY(!c05->grid()->gridModel()->isChecked(2, 1));
    QVERIFY(c05->grid()->gridModel()->isChecked(4, 1));
    QCOMPARE(c05->grid()->gridModel()->text(3, 3), u"  Werk Süd, Halle 2"_s);
}

void TestGuiAdminWalk::workstationSettings_data()
{
    userAccounts_data();
}

// C06 shows its texts in the dialog language. The password panel
// refuses a wrong old password, a short one and one the access code file
// cannot hold; "OK" writes the table layout file and the access codes only.
// It neither locks nor unlocks the menus.
void TestGuiAdminWalk::workstationSettings()
{
    QFETCH(QString, language);
    Session s(language);
    // The installed password is read from the file, since the later attempts have to give a
    // correct old password to get past the first check.
    const QString initial = s.accessCode();
    const FileChecksums before = fileChecksums(s.root.path());
    s.startMenu()->Com1[2]->click();
    auto *c06 = qobject_cast<C06_Setup_cfg *>(s.open(u"C06_Setup_cfg"_s));
    QVERIFY(c06);
    QVERIFY(!s.form->menusLocked());
    const bool english = language == u"ENG"_s;
    QCOMPARE(c06->windowTitle(), english
                                     ? u"C06: Basic settings of the configuration program"_s
                                     : u"C06: Grundkonfiguration für das Konfigurationsprogramm"_s);
    QVERIFY(!c06->Frame2->isVisible());
    // Handler index 0 brings up the password panel; index 3, used below, submits it.
    c06->Com2_Click(0);
    QVERIFY(c06->Frame2->isVisible());

    // One refused attempt: the three texts entered and the message expected in Label1[3].
    struct Try
    {
        QString old, typed, repeated, error;
    };
    // Each attempt breaks one rule and keeps the others, so the message shows which check refused
    // it. "abc!1234" has 8 characters, enough for the length rule, and fails only on the sign; the
    // last attempt differs from its repetition in the final digit.
    const QList<Try> tries =
        english ? QList<Try>{
                      {u"falsch"_s, u"neu12345"_s, u"neu12345"_s, u"Current password: wrong"_s},
                      {initial, u"abc"_s, u"abc"_s, u"New password: too few characters: 3"_s},
                      {initial, u"abc!1234"_s, u"abc!1234"_s,
                       u"New password: characters not allowed: !"_s},
                      {initial, u"neu12345"_s, u"neu12344"_s,
                       u"New password: the repetition differs"_s},
                  }
                : QList<Try>{
                      {u"falsch"_s, u"neu12345"_s, u"neu12345"_s, u"Altes Kennwort: Falsch"_s},
                      {initial, u"abc"_s, u"abc"_s, u"Neues Kennwort: Zu wenig Zeichen: 3"_s},
                      {initial, u"abc!1234"_s, u"abc!1234"_s,
                       u"Neues Kennwort: Nicht erlaubte Zeichen: !"_s},
                      {initial, u"neu12345"_s, u"neu12344"_s,
                       u"Neues Kennwort: Falsche Wiederholung"_s},
                  };
    // A refusal leaves the panel open and empties both fields for the new password, so all three
    // texts are set afresh for each attempt.
    for (const Try &t : tries) {
        c06->txtPasswordold->setText(t.old);
        c06->txtPasswordnew0->setText(t.typed);
        c06->txtPasswordnew1->setText(t.repeated);
        c06->Com2_Click(3);
        QCOMPARE(c06->Label1[3]->text(), t.error);
        QVERIFY(c06->Label1[3]->isVisible());
        QVERIFY(c06->Frame2->isVisible());
        QCOMPARE(c06->txtPasswordnew0->text(), QString());
        QCOMPARE(c06->txtPasswordnew1->text(), QString());
    }
    s.shoot(u"c06-error"_s);
    QStringList faults = clippedTexts(c06);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    // More than 8 characters do not go in.
    c06->txtPasswordnew0->setText(QString());
    // Typed key by key, as a user would meet the limit: of the nine digits the last is dropped.
    QTest::keyClicks(c06->txtPasswordnew0, u"123456789"_s);
    QCOMPARE(c06->txtPasswordnew0->text(), u"12345678"_s);

    c06->txtPasswordold->setText(initial);
    // Four characters are accepted, while the attempt with three was refused above.
    c06->txtPasswordnew0->setText(u"neu4"_s);
    c06->txtPasswordnew1->setText(u"neu4"_s);
    c06->Com2_Click(3);
    QVERIFY(!c06->Frame2->isVisible());
    QVERIFY(!c06->Label1[3]->isVisible());
    // Option index 2 is the font size expected in the layout file as Schriftgroesse 2. Handler
    // index 1 fills in a program path, whose quotation marks are part of the value and must come
    // back from the file unchanged.
    c06->Option1[2]->click();
    c06->Com1_Click(1);
    QCOMPARE(c06->Text2->toPlainText(), u"\"C:\\Program Files (x86)\\pdf24\\pdf24.exe\""_s);
    s.shoot(u"c06"_s);
    c06->Command1->click();
    QTRY_VERIFY(!s.childWindow(u"C06_Setup_cfg"_s));
    QVERIFY(s.startMenu());
    // The menus were open before the dialog and are still open with the start menu back, unlike
    // after C04.
    QVERIFY(!s.form->menusLocked());

    // Goes to the file again, which proves that the new password was saved and not merely accepted
    // by the panel.
    QCOMPARE(s.accessCode(), u"neu4"_s);
    TableLayoutSettings layout;
    QVERIFY(ReadTableLayout(layout, s.program.DataPath));
    QCOMPARE(int(layout.Schriftgroesse), 2);
    QCOMPARE(layout.AcrobatPfad, u"\"C:\\Program Files (x86)\\pdf24\\pdf24.exe\""_s);
    QStringList changed = changedFiles(before, fileChecksums(s.root.path()));
    // Sorting makes the comparison independent of the order in which changes are reported.
    // Capitals sort before small letters, so "USER" comes ahead of "vareno_01.cfg".
    changed.sort();
    QCOMPARE(changed, (QStringList{u"VQ_INIT/USER/config.cfi"_s, u"VQ_INIT/vareno_01.cfg"_s}));
    QCOMPARE(s.messages.log.size(), 0);
}

// Makes the same kinds of change as the test above, a new password, a font size and a path, and
// then leaves through Com2[1] instead of Command1.
void TestGuiAdminWalk::workstationSettingsCancelWritesNothing()
{
    Session s(u"GER"_s);
    const QString initial = s.accessCode();
    const FileChecksums before = fileChecksums(s.root.path());
    s.startMenu()->Com1[2]->click();
    auto *c06 = qobject_cast<C06_Setup_cfg *>(s.open(u"C06_Setup_cfg"_s));
    QVERIFY(c06);
    c06->Com2_Click(0);
    c06->txtPasswordold->setText(initial);
    c06->txtPasswordnew0->setText(u"anders12"_s);
    c06->txtPasswordnew1->setText(u"anders12"_s);
    c06->Com2_Click(3);
    // An accepted password goes into the program's code list at once, before anything is written.
    // Cancelling therefore has to put the old one back in memory, which the second comparison
    // checks.
    QCOMPARE(s.codes.ConfigurationPassword(), u"anders12"_s);
    c06->Option1[0]->click();
    c06->Com1_Click(0);
    c06->Com2[1]->click();
    QTRY_VERIFY(!s.childWindow(u"C06_Setup_cfg"_s));
    QCOMPARE(s.codes.ConfigurationPassword(), initial);
    QCOMPARE(changedFiles(before, fileChecksums(s.root.path())), QStringList());
    QVERIFY(s.startMenu());
}

void TestGuiAdminWalk::infoWindows_data()
{
    // "entry" is the name of the menu entry, "window" the object name of the window it opens and
    // also the picture's step name, and "shows" a text that has to appear in it.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("shows");
    QTest::newRow("German info") << u"GER"_s << u"MInfoProg"_s << u"InfoPr"_s
                                 << u"Alle Rechte vorbehalten"_s;
    QTest::newRow("English info") << u"ENG"_s << u"MInfoProg"_s << u"InfoPr"_s
                                  << u"All rights reserved"_s;
    QTest::newRow("German hotline")
        << u"GER"_s << u"mHotline"_s << u"hotline"_s << u"Information and hotline"_s;
    // The hotline text is expected to begin the same way in both languages.
    QTest::newRow("English hotline")
        << u"ENG"_s << u"mHotline"_s << u"hotline"_s << u"Information and hotline"_s;
}

// The info entries lock the menus; "OK" closes the window and unlocks them.
void TestGuiAdminWalk::infoWindows()
{
    QFETCH(QString, language);
    QFETCH(QString, entry);
    QFETCH(QString, window);
    QFETCH(QString, shows);
    Session s(language);
    // Leaves the start menu; the menus are unlocked afterwards, and without that the entry would
    // not be available to trigger.
    s.startMenu()->Com0_Click(1);
    QVERIFY(!s.form->menusLocked());
    const FileChecksums before = fileChecksums(s.root.path());
    QVERIFY(s.form->menuEntry(entry)->isEnabled());
    s.form->menuEntry(entry)->trigger();
    QWidget *info = s.open(window);
    QVERIFY(info);
    QVERIFY(s.form->menusLocked());
    s.shoot(window);
    QStringList faults = clippedTexts(info);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    // The cast tells the two kinds of window apart by their class. Anything that is not an InfoPr
    // has to be a Hotline, otherwise the test fails in the other branch.
    if (auto *infoPr = qobject_cast<InfoPr *>(info)) {
        QVERIFY(infoPr->Label1->text().contains(shows));
        QCOMPARE(infoPr->Combo1->count(), 15);
        QCOMPARE(infoPr->Combo1->currentIndex(), 0);
        infoPr->Com2->click();
    } else {
        auto *hotline = qobject_cast<Hotline *>(info);
        QVERIFY(hotline);
        QVERIFY(hotline->Text1->toPlainText().startsWith(shows));
        QCOMPARE(hotline->windowTitle(), u"VARENO®/ZUNTAR-FT - Hotline"_s);
        hotline->Com2->click();
    }
    // Only after the window has gone can the lock be checked, because closing it is what releases
    // the menus.
    QTRY_VERIFY(!s.childWindow(window));
    QVERIFY(!s.form->menusLocked());
    QCOMPARE(changedFiles(before, fileChecksums(s.root.path())), QStringList());
}

// System Info shows the program, the data root and the databases of the
// active folder with their record counts, and writes nothing.
void TestGuiAdminWalk::systemInformation()
{
    Session s(u"GER"_s);
    s.startMenu()->Com0_Click(1);
    const FileChecksums before = fileChecksums(s.root.path());
    s.form->menuEntry(u"systeminfo"_s)->trigger();
    auto *info = qobject_cast<SystemInfoWindow *>(s.open(u"SysInfo"_s));
    QVERIFY(info);
    // Unlike the other info windows, this one leaves the menus usable while it is open.
    QVERIFY(!s.form->menusLocked());
    s.shoot(u"sysinfo"_s);
    const QString text = info->text->toPlainText();
    QVERIFY(text.contains(u"CFG 2.99.10"_s));
    // The Qt version is asked from the running library, so the test keeps holding when Qt is
    // updated.
    QVERIFY(text.contains(QString::fromLatin1(qVersion())));
    // The window shows the path with the separators of the platform, so the expected text is
    // converted in the same way.
    QVERIFY(text.contains(QDir::toNativeSeparators(s.root.path())));
    QVERIFY(text.contains(u"ZUNTARFT_FIRM01.MDB"_s));
    // The colon and blank belong to the line with the record count; the number itself is not
    // checked.
    QVERIFY(text.contains(u"SpritzgiessMaschinen1: "_s));
    info->ok->click();
    QTRY_VERIFY(!s.childWindow(u"SysInfo"_s));
    QCOMPARE(changedFiles(before, fileChecksums(s.root.path())), QStringList());
    QCOMPARE(s.messages.log.size(), 0);
}

void TestGuiAdminWalk::systemInformationNotAvailable()
{
    Session s(u"GER"_s);
    s.startMenu()->Com0_Click(1);
    // The path is turned to a missing folder only after sign-in, because the program needs the
    // real data root to start. The entry then has to give a single message and open no window.
    s.program.DataPath = s.root.path() + u"/gone\\"_s;
    s.form->menuEntry(u"systeminfo"_s)->trigger();
    QVERIFY(!s.open(u"SysInfo"_s));
    QCOMPARE(s.messages.log.size(), 1);
    QCOMPARE(s.messages.log.first().text, u"Systeminformationen sind momentan nicht verfügbar"_s);
}

// The browser opens on the installed help contents, shown in the window.
void TestGuiAdminWalk::webBrowser()
{
    Session s(u"GER"_s);
    s.startMenu()->Com0_Click(1);
    QVERIFY(s.form->canOpen(u"wwwBrowser"_s));
    s.form->openWindow(u"wwwBrowser"_s);
    auto *browser = qobject_cast<WwwBrowser *>(s.open(u"wwwBrowser"_s));
    QVERIFY(browser);
    QVERIFY(browser->brwWebBrowser->source().isLocalFile());
    // Upper and lower case are ignored, so the spelling of the installed file name does not
    // matter.
    QVERIFY(browser->brwWebBrowser->source().fileName().compare(u"index.html"_s,
                                                                Qt::CaseInsensitive) == 0);
    QVERIFY(!browser->brwWebBrowser->toPlainText().isEmpty());
    // The title may be set only after the page has loaded, hence the repeated check.
    QTRY_VERIFY(!browser->windowTitle().isEmpty());
    QCOMPARE(browser->cboAddress->count(), 1);
    s.shoot(u"browser"_s);
    // A local page is shown in the window itself, so no address may have been handed out.
    QVERIFY(browser->handedOut.isEmpty());
}

void TestGuiAdminWalk::browserTargets_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("url");
    // The enum travels through the table as a number and is compared as a number in
    // browserTargets().
    QTest::addColumn<int>("target"); // WwwBrowser::Target
    const int window = int(WwwBrowser::Target::Window);
    const int desktop = int(WwwBrowser::Target::Desktop);
    const int refused = int(WwwBrowser::Target::Refused);
    QTest::newRow("local path") << u"/tmp/help/index.html"_s << u"file:///tmp/help/index.html"_s
                                << window;
    QTest::newRow("file address") << u"file:///tmp/a.html"_s << u"file:///tmp/a.html"_s << window;
    QTest::newRow("https") << u"https://www.vareno.example/"_s << u"https://www.vareno.example/"_s
                           << desktop;
    QTest::newRow("name without scheme")
        << u"www.vareno.example"_s << u"https://www.vareno.example"_s << desktop;
    // addressOf() leaves a foreign scheme as typed; it is targetOf() that refuses it.
    QTest::newRow("other scheme") << u"javascript:alert(1)"_s << u"javascript:alert(1)"_s
                                  << refused;
}

// Both functions are called without a browser object, so no session or data root is needed here.
void TestGuiAdminWalk::browserTargets()
{
    QFETCH(QString, typed);
    QFETCH(QString, url);
    QFETCH(int, target);
    const QUrl address = WwwBrowser::addressOf(typed);
    QCOMPARE(address.toString(), url);
    QCOMPARE(int(WwwBrowser::targetOf(address)), target);
}

// Supplies main() with a GUI application. The generated file is included below because the class
// with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestGuiAdminWalk)
#include "tst_gui_admin_walk.moc"
