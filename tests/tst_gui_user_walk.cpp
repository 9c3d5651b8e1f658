// Walks the windows a user meets from the start screen to the basic
// configuration on the installed data root, as the program starts them: in
// German and in English no caption, label or button may cut its text off, and
// an edit of the basic configuration lands in the folder chosen in the start
// menu. With FT_SCREENSHOT_DIR set, every step is also saved as a picture.

#include "admin/data_root_setup.h"
#include "calcconfig/config_state.h"
#include "calcconfig/read_calc_config.h"
#include "editors/settings_editor.h"
#include "kit/editor_toolbar.h"
#include "kit/grid_view.h"
#include "kit/window_context.h"
#include "masterdata/master_table_model.h"
#include "shell/folder_activation.h"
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
#include "store/folder_table.h"
#include "store/installation_settings.h"
#include "store/user_store.h"
#include "support/clipped_texts.h"
#include "support/scripted_message_port.h"
#include "support/started_program.h"
#include "support/temp_root.h"
#include "windows/c300/ui/c300_stammdateneingabe.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The installed data root and the program's records over it, started as the
// program starts.
struct Session : StartedProgram
{
    QString shotDir = qEnvironmentVariable("FT_SCREENSHOT_DIR");

    Session()
    {
        installDataRoot();
        start();
    }

    // The open child window that holds the window of that name.
    QMdiSubWindow *childWindow(const QString &name) const
    {
        for (QMdiSubWindow *child : form->workspace()->subWindowList())
            if (child->widget() && child->widget()->objectName() == name)
                return child;
        return nullptr;
    }

    // Start screen, start button, login with the installed password.
    StartMenu *signIn()
    {
        form->openWindow(WindowCode::StartScreen);
        qobject_cast<StartScreen *>(form->window(WindowCode::StartScreen))->Command1_Click();
        auto *login = qobject_cast<LoginWindow *>(form->window(WindowCode::Login));
        login->txtPassword->setText(InstallationSettings::defaults().ConfigurationPassword);
        login->cmdOK_Click();
        return qobject_cast<StartMenu *>(form->window(WindowCode::StartMenu));
    }

    // The basic configuration as the files of a data folder hold it.
    CalcConfig filesOf(qint16 folder) const
    {
        ProgramState atFolder = program;
        ConfigState again;
        again.folder = config.folder;
        again.folder.Firmenordner = folder;
        ActivateFolder(atFolder, again.folder);
        ScriptedMessagePort quiet;
        ReadCalcConfig(again.calc, atFolder, texts, quiet);
        return again.calc;
    }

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
        picture.save(QDir(shotDir).filePath(QString::fromLatin1(QTest::currentDataTag()) + u'-' +
                                            step + u".png"_s));
    }
};

} // namespace

class TestGuiUserWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ApplyProgramLook(); }
    void walkThrough_data();
    void walkThrough();
    void basicConfigurationLandsInChosenFolder();
    void languageChoiceChangesCaptions();
    void chainKeysReachOnlyWindowsThatExist();
    void keyboardAlone();
    void masterDataFromTheMenu_data();
    void masterDataFromTheMenu();
    void journalOfAnEdit_data();
    void journalOfAnEdit();
    void tableLabelsInTheDialogLanguage();
    void masterTableKeysInTheDialogLanguage();
};

void TestGuiUserWalk::walkThrough_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("gridFontSize"); // Schriftgroesse; -1 keeps the installed one
    QTest::newRow("German") << u"GER"_s << -1;
    QTest::newRow("English") << u"ENG"_s << -1;
    QTest::newRow("German, small grid font") << u"GER"_s << 0;
    QTest::newRow("German, large grid font") << u"GER"_s << 2;
}

void TestGuiUserWalk::walkThrough()
{
    QFETCH(QString, language);
    QFETCH(int, gridFontSize);
    Session s;
    QStringList faults; // every text that does not fit, over the whole walk

    s.form->openWindow(WindowCode::StartScreen);
    auto *screen = qobject_cast<StartScreen *>(s.form->window(WindowCode::StartScreen));
    QVERIFY(screen);
    (language == u"ENG"_s ? screen->Option2 : screen->Option1)->click();
    QVERIFY(QTest::qWaitForWindowExposed(s.form.get()));
    s.shoot(u"1-start-screen"_s);
    faults << clippedTexts(screen);

    screen->Command1_Click();
    auto *login = qobject_cast<LoginWindow *>(s.form->window(WindowCode::Login));
    QVERIFY(login);
    s.shoot(u"2-login"_s);
    faults << clippedTexts(login);

    login->txtPassword->setText(InstallationSettings::defaults().ConfigurationPassword);
    login->cmdOK_Click();
    auto *menu = qobject_cast<StartMenu *>(s.form->window(WindowCode::StartMenu));
    QVERIFY(menu);
    s.shoot(u"3-start-menu"_s);
    faults << clippedTexts(menu);
    faults << clippedHeaders(menu);

    menu->Com0_Click(1);
    QVERIFY(!s.form->menusLocked());
    QMenu *first = s.form->menuBar()->actions().constFirst()->menu();
    QVERIFY(first);
    s.form->menuBar()->setActiveAction(s.form->menuBar()->actions().constFirst());
    QTRY_VERIFY(first->isVisible());
    s.shoot(u"4-main-window-menu"_s, first);
    first->hide();

    if (gridFontSize >= 0)
        s.config.layout.Schriftgroesse = qint16(gridFontSize);
    s.form->runCommand(u"GrundConfig"_s);
    QMdiSubWindow *editor = s.childWindow(u"C200_FTConfig_CFG"_s);
    QVERIFY(editor);
    QTest::qWait(50);
    s.shoot(u"5-basic-configuration"_s);
    faults << clippedTexts(editor);
    faults << clippedHeaders(editor);
    QVERIFY(s.childWindow(u"VARENO_INFO"_s));

    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n")));
}

void TestGuiUserWalk::basicConfigurationLandsInChosenFolder()
{
    Session s;
    const double firm01Base = s.filesOf(2).Kalkulationsbasis;
    StartMenu *menu = s.signIn();
    QVERIFY(menu);

    // The user picks VQ_SAMPLES, goes to the menus and opens the basic
    // configuration from its menu entry.
    menu->Combo2[0]->setCurrentIndex(0);
    Q_EMIT menu->Combo2[0]->activated(0);
    QVERIFY(s.form->windowTitle().endsWith(u" VQ_SAMPLES"_s));
    menu->Com0_Click(1);
    s.form->menuEntry(u"GrundConfig"_s)->trigger();
    QMdiSubWindow *editor = s.childWindow(u"C200_FTConfig_CFG"_s);
    QVERIFY(editor);
    QVERIFY(s.form->menusLocked());

    auto *grid = editor->findChild<GridView *>();
    QVERIFY(grid);
    QApplication::setActiveWindow(s.form.get());
    grid->setActiveCell(1, 2);
    grid->setFocus();
    QTest::keyClick(grid, '2');
    for (const char key : {'5', '0'})
        QTest::keyClick(QApplication::focusWidget(), key);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    editor->close();

    QVERIFY(!s.form->menusLocked());
    QCOMPARE(s.filesOf(1).Kalkulationsbasis, 250.0);
    QCOMPARE(s.filesOf(2).Kalkulationsbasis, firm01Base);
    QCOMPARE(s.messages.log.size(), 0);
}

void TestGuiUserWalk::languageChoiceChangesCaptions()
{
    Session s;
    StartMenu *menu = s.signIn();
    QVERIFY(menu);
    QAction *file = s.form->menuBar()->actions().constFirst();
    // The start menu greys the menus, which leave their letters to it.
    QCOMPARE(file->text(), u"Datei"_s);
    const QString germanTitle = menu->windowTitle();

    menu->Combo2[1]->setCurrentIndex(1);
    Q_EMIT menu->Combo2[1]->activated(1);

    QCOMPARE(file->text(), u"File"_s);
    QVERIFY(menu->windowTitle() != germanTitle);
    QCOMPARE(menu->windowTitle(), u"C01 | Start selection and configuration"_s);
    QCOMPARE(menu->Combo2[1]->currentIndex(), 1);
    QCOMPARE(s.messages.log.size(), 0);
}

// "up" leads from the basic configuration back to the start menu; "back" and
// "next" lead to the editors beside it. A chain key whose window is not part
// of the program yet is greyed.
void TestGuiUserWalk::chainKeysReachOnlyWindowsThatExist()
{
    Session s;
    s.signIn()->Com0_Click(1);
    s.form->menuEntry(u"GrundConfig"_s)->trigger();
    QMdiSubWindow *child = s.childWindow(u"C200_FTConfig_CFG"_s);
    QVERIFY(child);
    auto *editor = qobject_cast<SettingsEditor *>(child->widget());
    QVERIFY(editor);
    QVERIFY(editor->toolbar()->button(u"back"_s)->isEnabled());
    QVERIFY(editor->toolbar()->button(u"next"_s)->isEnabled());
    QAction *up = editor->toolbar()->button(u"up"_s);
    QVERIFY(up->isEnabled());

    up->trigger();
    QTRY_VERIFY(!s.childWindow(u"C200_FTConfig_CFG"_s));
    auto *menu = qobject_cast<StartMenu *>(s.form->window(WindowCode::StartMenu));
    QVERIFY(menu);
    QVERIFY(s.childWindow(u"StartMenue"_s));
    // Its "Start" leads to the first editor of the chain.
    QVERIFY(menu->Com0[2]->isEnabled());
    QVERIFY(menu->Com0[1]->isEnabled());

    // The base data editor's "next" leads to the machine selection.
    menu->Com0_Click(1);
    s.form->menuEntry(u"MDetail1"_s)->trigger();
    QMdiSubWindow *baseData = s.childWindow(u"C202_Grunddaten"_s);
    QVERIFY(baseData);
    auto *c202 = qobject_cast<SettingsEditor *>(baseData->widget());
    QVERIFY(c202->toolbar()->button(u"next"_s)->isEnabled());
    QVERIFY(!c202->toolbar()->button(u"next"_s)->toolTip().contains(u"C204"_s));
    QVERIFY(c202->toolbar()->button(u"back"_s)->isEnabled());
}

// From the start screen to the start menu with the keyboard alone; Tab walks
// the start menu in reading order and every picture button says what it does.
void TestGuiUserWalk::keyboardAlone()
{
    Session s;
    s.form->openWindow(WindowCode::StartScreen);
    QWidget *screen = s.form->window(WindowCode::StartScreen);
    QVERIFY(QTest::qWaitForWindowExposed(s.form.get()));
    QTRY_VERIFY(screen->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    auto *login = qobject_cast<LoginWindow *>(s.form->window(WindowCode::Login));
    QVERIFY(login);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(login->txtPassword));
    QTest::keyClicks(login->txtPassword, InstallationSettings::defaults().ConfigurationPassword);
    QTest::keyClick(login->txtPassword, Qt::Key_Return);

    auto *menu = qobject_cast<StartMenu *>(s.form->window(WindowCode::StartMenu));
    QVERIFY(menu);
    menu->Combo2[1]->setFocus();
    QStringList visited;
    for (int i = 0; i < 6; ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // "Start" is greyed: its window comes later.
    QCOMPARE(visited, (QStringList{u"Combo2_1"_s, u"Com1_2"_s, u"Combo2_0"_s, u"Com1_1"_s,
                                   u"Command2_1"_s, u"Command2_0"_s}));
    for (QToolButton *help : menu->Command2)
        QVERIFY(!help->toolTip().isEmpty());
    QCOMPARE(menu->Combo2[0]->toolTip(), menu->Combo2[0]->currentText());
}

void TestGuiUserWalk::masterDataFromTheMenu_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("table");
    QTest::newRow("German plastics") << u"GER"_s << u"Kunststoffe"_s << u"Kunststoffstammdaten"_s;
    QTest::newRow("English plastics") << u"ENG"_s << u"Kunststoffe"_s << u"Kunststoffstammdaten"_s;
    QTest::newRow("German machines")
        << u"GER"_s << u"MaschinenGrundDaten"_s << u"SpritzgiessMaschinen1"_s;
    QTest::newRow("German entry named packaging")
        << u"GER"_s << u"Verpackungskosten"_s << u"Zusatz_Teile"_s;
    QTest::newRow("German quotations")
        << u"GER"_s << u"Verwaltung_Angebote"_s << u"projects_single_parts"_s;
}

// The master data entries of the menu open C300 on their table of the
// installed folder; headings and cells fit their columns, and closing it
// gives the menus back.
void TestGuiUserWalk::masterDataFromTheMenu()
{
    QFETCH(QString, language);
    QFETCH(QString, entry);
    QFETCH(QString, table);
    Session s;
    StartMenu *menu = s.signIn();
    QVERIFY(menu);
    if (language == u"ENG"_s) {
        menu->Combo2[1]->setCurrentIndex(1);
        Q_EMIT menu->Combo2[1]->activated(1);
    }
    menu->Com0_Click(1);
    QAction *action = s.form->menuEntry(entry);
    QVERIFY(action);
    QVERIFY(action->isEnabled());
    action->trigger();
    QMdiSubWindow *child = s.childWindow(u"C300_StammdatenEingabe"_s);
    QVERIFY(child);
    auto *c300 = qobject_cast<C300_StammdatenEingabe *>(child->widget());
    QCOMPARE(c300->model()->table()->name, table);
    QVERIFY(c300->model()->rowCount() > 0);
    QVERIFY(s.form->menusLocked());
    // The chain keys lead only where a window exists.
    QVERIFY(c300->toolbar()->button(u"up"_s)->isEnabled());
    s.shoot(u"c300-"_s + entry);
    QStringList faults = clippedTexts(child);
    faults << clippedHeaders(child);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n")));
    QCOMPARE(s.messages.log.size(), 0);
    child->close();
    QTRY_VERIFY(!s.childWindow(u"C300_StammdatenEingabe"_s));
    QVERIFY(!s.form->menusLocked());
}

void TestGuiUserWalk::journalOfAnEdit_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("German journal") << u"GER"_s;
    QTest::newRow("English journal") << u"ENG"_s;
}

// An edit in the master data, taken back and written again by keyboard, is
// in the record's history (Ctrl+H) and in the folder's journal of the
// "Datei" menu; neither window cuts a text, and closing them gives the
// menus back.
void TestGuiUserWalk::journalOfAnEdit()
{
    QFETCH(QString, language);
    Session s;
    StartMenu *menu = s.signIn();
    QVERIFY(menu);
    if (language == u"ENG"_s) {
        menu->Combo2[1]->setCurrentIndex(1);
        Q_EMIT menu->Combo2[1]->activated(1);
    }
    menu->Com0_Click(1);
    s.form->menuEntry(u"Kunststoffe"_s)->trigger();
    QMdiSubWindow *child = s.childWindow(u"C300_StammdatenEingabe"_s);
    QVERIFY(child);
    auto *c300 = qobject_cast<C300_StammdatenEingabe *>(child->widget());
    MasterTableModel *model = c300->model();
    int column = -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->columns().at(c).field == u"Handelsname"_s)
            column = c;
    QVERIFY(column >= 0);
    const QString before = model->index(0, column).data().toString();
    QVERIFY(model->setData(model->index(0, column), u"Ultramid Größe 2"_s, Qt::EditRole));
    QApplication::setActiveWindow(s.form.get());
    s.form->workspace()->setActiveSubWindow(child);
    c300->grid()->setCurrentIndex(model->index(0, column));
    c300->grid()->setFocus();
    QTest::keyClick(c300->grid(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(model->index(0, column).data().toString(), before);
    QTest::keyClick(c300->grid(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(model->index(0, column).data().toString(), u"Ultramid Größe 2"_s);
    QTest::keyClick(c300->grid(), Qt::Key_H, Qt::ControlModifier);
    QMdiSubWindow *history = s.childWindow(u"RecordHistory"_s);
    QVERIFY(history);
    s.shoot(u"record-history"_s);
    QStringList faults = clippedTexts(history);
    faults << clippedHeaders(history);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!s.childWindow(u"RecordHistory"_s));
    child->close();
    QTRY_VERIFY(!s.childWindow(u"C300_StammdatenEingabe"_s));

    s.form->menuEntry(u"FolderJournal"_s)->trigger();
    QMdiSubWindow *journal = s.childWindow(u"FolderHistory"_s);
    QVERIFY(journal);
    QVERIFY(s.form->menusLocked());
    s.shoot(u"folder-history"_s);
    faults = clippedTexts(journal);
    faults << clippedHeaders(journal);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n")));
    QCOMPARE(s.messages.messages(), 0);
    journal->close();
    QTRY_VERIFY(!s.childWindow(u"FolderHistory"_s));
    QVERIFY(!s.form->menusLocked());
}

// In English the master tables and their menu entries show the default
// labels in English, in German in German; a label the user renamed shows as
// renamed in both, and a save leaves it and the other labels as they were.
void TestGuiUserWalk::tableLabelsInTheDialogLanguage()
{
    Session s;
    StartMenu *menu = s.signIn();
    QVERIFY(menu);
    const QString storedTitle = s.config.calc.TableFieldLabels[1][0];
    QCOMPARE(storedTitle, u"Spritzgießmaschinen: Grunddaten"_s);
    s.config.calc.TableFieldLabels[1][2] = u"Maschinenname (eigene)"_s;
    const auto headings = [&s] {
        s.form->openWindow(u"C300"_s, 1);
        auto *c300 = qobject_cast<C300_StammdatenEingabe *>(s.form->window(u"C300"_s));
        QStringList out;
        for (int c = 0; c < 2; ++c)
            out << c300->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        s.form->closeWindow(u"C300"_s);
        return out;
    };

    menu->Combo2[1]->setCurrentIndex(1);
    Q_EMIT menu->Combo2[1]->activated(1);
    // The folder's labels of file 04 were read again after the change.
    s.config.calc.TableFieldLabels[1][2] = u"Maschinenname (eigene)"_s;
    QVERIFY(s.form->menuEntry(u"MaschinenGrundDaten"_s)
                ->text()
                .remove(u'&')
                .contains(u"Injection moulding machines: base data"_s));
    QCOMPARE(headings(), (QStringList{u"Machine no."_s, u"Maschinenname (eigene)"_s}));
    // What a save writes is what was stored: the German default and the
    // renamed label, never the English default in their place.
    QCOMPARE(s.config.calc.TableFieldLabels[1][0], storedTitle);
    QCOMPARE(s.config.calc.TableFieldLabels[1][1], u"Maschinen-Nr."_s);

    menu = qobject_cast<StartMenu *>(s.form->window(WindowCode::StartMenu));
    if (!menu) {
        s.form->openWindow(WindowCode::StartMenu);
        menu = qobject_cast<StartMenu *>(s.form->window(WindowCode::StartMenu));
    }
    menu->Combo2[1]->setCurrentIndex(0);
    Q_EMIT menu->Combo2[1]->activated(0);
    s.config.calc.TableFieldLabels[1][2] = u"Maschinenname (eigene)"_s;
    QCOMPARE(headings(), (QStringList{u"Maschinen-Nr."_s, u"Maschinenname (eigene)"_s}));
}

// The keys of the master data window and its record navigator are named in
// English when English is chosen: none of our texts stays German.
void TestGuiUserWalk::masterTableKeysInTheDialogLanguage()
{
    Session s;
    StartMenu *menu = s.signIn();
    QVERIFY(menu);
    menu->Combo2[1]->setCurrentIndex(1);
    Q_EMIT menu->Combo2[1]->activated(1);
    s.form->openWindow(u"C300"_s, 1);
    auto *c300 = qobject_cast<C300_StammdatenEingabe *>(s.form->window(u"C300"_s));
    QVERIFY(c300);
    const auto tip = [c300](const QString &key) { return c300->toolbar()->button(key)->toolTip(); };
    QVERIFY2(tip(u"DSNew"_s).startsWith(u"New record ("_s), qPrintable(tip(u"DSNew"_s)));
    QVERIFY2(tip(u"up"_s).startsWith(u"End: closes the window"_s), qPrintable(tip(u"up"_s)));
    QVERIFY2(tip(u"sprg1"_s).startsWith(u"loads the table"_s), qPrintable(tip(u"sprg1"_s)));
    QVERIFY2(tip(u"help"_s).startsWith(u"Online help of the window"_s), qPrintable(tip(u"help"_s)));
    auto *first = c300->findChild<QToolButton *>(u"ds_first"_s);
    QVERIFY(first);
    QVERIFY2(first->toolTip().startsWith(u"First record"_s), qPrintable(first->toolTip()));
    for (const QAction *key : c300->toolbar()->actions())
        QVERIFY2(!key->toolTip().contains(u"Öffnet"_s) && !key->toolTip().contains(u"lädt"_s),
                 qPrintable(key->toolTip()));
}

QTEST_MAIN(TestGuiUserWalk)
#include "tst_gui_user_walk.moc"
