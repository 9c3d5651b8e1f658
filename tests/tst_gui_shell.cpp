/*
 * Drives the shell through its real windows (login, start screen, start menu and main menu) over a
 * data root written anew for each test. ShellFixture owns the records the main form works on, so a
 * test changes a record or a text, calls a window's slot or the form, and reads the result from
 * the records, the files below the root, the window titles or the message log. Questions are
 * answered from a list, which has to be filled before the step that asks. The start menu appears
 * after an accepted login, so tests that need it call logIn() first.
 */
#include "calcconfig/config_state.h"
#include "calcconfig/language_paths.h"
#include "calcconfig/read_calc_config.h"
#include "calcconfig/write_calc_config.h"
#include "kit/window_context.h"
#include "shell/folder_activation.h"
#include "shell/menu_captions.h"
#include "shell/program_state.h"
#include "shell/shell_steps.h"
#include "shell/shutdown_question.h"
#include "shell/ui/login_window.h"
#include "shell/ui/start_form.h"
#include "shell/ui/start_menu.h"
#include "shell/ui/start_screen.h"
#include "shell/ui/window_catalogue.h"
#include "store/access_codes.h"
#include "store/dialog_texts.h"
#include "store/folder_config.h"
#include "store/folder_table.h"
#include "store/menu_mnemonics.h"
#include "store/user_store.h"
#include "support/scripted_message_port.h"
#include "support/temp_root.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// A data root with a folder configuration and the basic configuration of
// VQ_SAMPLES and VQ_FIRM01, and the shell's records over it.
struct ShellFixture
{
    TempRoot root;
    ProgramState program;
    ConfigState config;
    DialogTexts texts;
    UserStore users;
    AccessCodeList codes;
    ScriptedMessagePort messages;
    // Declared after the records its constructor receives, so it is destroyed before them.
    std::unique_ptr<StartForm> form;
    // Counts the requests to end the program, which the test process itself must survive.
    int programEnds = 0;

    ShellFixture()
    {
        program.DataPath = root.dataPath();
        program.MainWindowCaption = QStringLiteral("VARENO®/ZUNTAR-FT | Global Config");
        root.mkdir(QStringLiteral("VQ_INIT"));
        config.folder.Dialogsprache = QStringLiteral(".GER");
        SilentMessagePort silent;
        // Written before the loop below changes Firmenordner, so folder.cfg keeps the number
        // config.folder started with.
        WriteFolderConfig(program.DataPath, config.folder);
        // ActivateFolder() points program.FirmFolder at the folder, and WriteCalcConfig() then
        // writes there, so the firmdata directory has to be made between the two. Number 1 is
        // VQ_SAMPLES and 2 is VQ_FIRM01.
        for (qint16 folder : {qint16(1), qint16(2)}) {
            config.folder.Firmenordner = folder;
            ActivateFolder(program, config.folder);
            root.mkdir(QString(FolderTableRowOf(folder).Folder + QStringLiteral("/firmdata")));
            WriteCalcConfig(config.calc, program.FirmFolder);
        }
        config.folder.Firmenordner = 2;
        // Removes what the loop left behind, so the folder a test finds active later was activated
        // by the program and not by this setup.
        program.FirmFolder.clear();

        codes.ConfigurationPassword() = QStringLiteral("Geheim70");
        codes.ServiceCode() = QStringLiteral("Service50");
        // Texts 5 and 6 of C00 are the message and the title of a refused login; password()
        // compares both.
        texts.setText(QStringLiteral("C00"), 5, QStringLiteral("Falsches Passwort"));
        texts.setText(QStringLiteral("C00"), 6, QStringLiteral("Anmeldung"));
        texts.setText(QStringLiteral("FTConfig"), 1, QStringLiteral("Datei"));
        texts.setText(QStringLiteral("C01"), 14, QStringLiteral("Deutsch"));
        texts.setText(QStringLiteral("C01"), 15, QStringLiteral("English"));

        // The form goes on working with these records: tests change texts, codes and settings
        // after this point and expect the form to follow.
        form = std::make_unique<StartForm>(program, config, texts, users, codes, messages);
        // Has to come before the first openWindow(), which finds windows by the codes registered
        // here.
        RegisterWindows(*form);
        form->onEndProgram = [this] { ++programEnds; };
        form->resize(1200, 900);
        form->show();
    }

    LoginWindow *login() const
    {
        // Gives null when the window is not open, so a caller has to open it first, as logIn()
        // does.
        return qobject_cast<LoginWindow *>(form->window(WindowCode::Login));
    }
    StartMenu *startMenu() const
    {
        return qobject_cast<StartMenu *>(form->window(WindowCode::StartMenu));
    }

    void logIn(const QString &password)
    {
        // Runs the slot of the OK button directly. After a refusal the login window stays open,
        // and further attempts can use it without another openWindow().
        form->openWindow(WindowCode::Login);
        login()->txtPassword->setText(password);
        login()->cmdOK_Click();
    }
};

// A menu caption without its mnemonic mark.
QString caption(const QAction *action)
{
    // For example "A&&B&C" becomes "A&BC": the first of the doubled marks goes and its partner is
    // stepped over, then the single mark before C goes.
    QString text = action->text();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&'))
            text.remove(i, 1); // "&&" leaves one '&', which the loop then passes
    }
    return text;
}

// The dialog texts and table labels of data/dialog installed below the root.
void installDialogTexts(const TempRoot &root, const QString &lang)
{
    // FT_SOURCE_DIR has to be a string literal, because the compiler joins it to the path that
    // follows.
    const QDir source(QStringLiteral(FT_SOURCE_DIR "/data/dialog/") + lang);
    for (const QString &name : source.entryList(QDir::Files)) {
        QFile file(source.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        // Dropping carriage returns and one final line break makes "a\r\nb\r\n" split into the two
        // lines a and b, without an empty third one.
        text.remove(QLatin1Char('\r'));
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        root.writeLines(QStringLiteral("VQ_INIT/DIALOG/") + lang + QLatin1Char('/') + name,
                        text.split(QLatin1Char('\n')));
    }
}

bool isClosed(QWidget *window)
{
    // A window counts as closed when it is deleted, has lost its frame, or sits in a hidden frame.
    // Closing hides the frame first and deletion may follow later, so callers holding a QPointer
    // get the right answer at either stage.
    return !window || !window->parentWidget() || window->parentWidget()->isHidden();
}

} // namespace

class TestGuiShell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void menuTreeStartsLocked();
    void greyedAndHiddenEntries();
    void menuCaptionsFromTexts();
    // Qt Test finds the rows of a test by its name plus "_data", so the two slots can only be
    // renamed together.
    void password_data();
    void password();
    void refusedPasswordMayBeRetried();
    void cancelEndsWithoutWriting();
    void menusUnlockWhenStartMenuCloses();
    void shutdownQuestion_data();
    void shutdownQuestion();
    void shutdownFallbackTexts();
    void stopShowsStartScreenAgainOnNo();
    void endQuestion_data();
    void endQuestion();
    void folderChoiceChangesCaption();
    void languageChoiceWritesFolderConfig();
    void ownLabelsSurviveFolderAndLanguageChoice_data();
    void ownLabelsSurviveFolderAndLanguageChoice();
    void statusGridRows();
    void startButtonOpensTheFirstEditor();
    void closedWindowIsSetUpAnew();
    void pfadInfo();
    void menuMnemonics_data();
    void menuMnemonics();
    void qtButtonsFollowTheLanguage();
};

void TestGuiShell::menuTreeStartsLocked()
{
    ShellFixture f;
    QVERIFY(f.form->menusLocked());
    for (const QString &name : TopMenuNames())
        QVERIFY2(f.form->menuEntry(name), qPrintable(name));
    QCOMPARE(f.form->workspace()->background().color(), QColor(0x40, 0x40, 0x40));
}

void TestGuiShell::greyedAndHiddenEntries()
{
    ShellFixture f;
    QAction *convert = f.form->menuEntry(QStringLiteral("c250"));
    QVERIFY(convert);
    QVERIFY(!convert->isEnabled());
    // Giving the entry a command must not enable it; it stays greyed.
    f.form->setCommand(QStringLiteral("c250"), [] {});
    QVERIFY(!convert->isEnabled());
    QCOMPARE(caption(convert), QStringLiteral("Daten nach Version 2.50 oder höher konvertieren"));
    QAction *rheology = f.form->menuEntry(QStringLiteral("RheologischeDaten"));
    QVERIFY(rheology);
    // The entry exists in the tree and can be looked up, but it is not shown.
    QVERIFY(!rheology->isVisible());
    QVERIFY(f.form->menuEntry(QStringLiteral("MStart"))->isEnabled());
}

void TestGuiShell::menuCaptionsFromTexts()
{
    ShellFixture f;
    f.texts.setText(QStringLiteral("C00"), 14, QStringLiteral("Felder"));
    // The entry names and the labels cross over: entry Verpackungskosten shows label row 8 and
    // entry Zusatzteile shows label row 9. Matching them by name would swap the two captions.
    f.config.calc.TableFieldLabels[8][0] = QStringLiteral("Zusatzteile");
    f.config.calc.TableFieldLabels[9][0] = QStringLiteral("Verpackung");
    f.config.calc.IndividualDialog[3] = QStringLiteral("Maschinen");
    // Puts the records changed above into the menus, which were built before the changes.
    f.form->setMenuCaptions();
    QCOMPARE(caption(f.form->menuEntry(QStringLiteral("MDatei"))), QStringLiteral("Datei"));
    QCOMPARE(caption(f.form->menuEntry(QStringLiteral("Verpackungskosten"))),
             QStringLiteral("C300: Zusatzteile"));
    QCOMPARE(caption(f.form->menuEntry(QStringLiteral("Zusatzteile"))),
             QStringLiteral("C300: Verpackung"));
    QCOMPARE(caption(f.form->menuEntry(QStringLiteral("MDetail3"))),
             QStringLiteral("C204: Maschinen"));
    QCOMPARE(caption(f.form->menuEntry(QStringLiteral("MDialog14"))),
             QStringLiteral("C400: Felder : "));
    // No text was set for this entry, so its caption does not come from the records above.
    QCOMPARE(caption(f.form->menuEntry(QStringLiteral("MStart"))), QStringLiteral("Start"));
}

void TestGuiShell::password_data()
{
    QTest::addColumn<QString>("entry70");
    QTest::addColumn<QString>("entry50");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("configuration password") << "Geheim70"
                                            << "Service50"
                                            << "Geheim70" << true;
    QTest::newRow("service code") << "Geheim70"
                                  << "Service50"
                                  << "Service50" << true;
    // The comparison is exact, so a different letter case is refused.
    QTest::newRow("other letter case") << "Geheim70"
                                       << "Service50"
                                       << "geheim70" << false;
    QTest::newRow("wrong") << "Geheim70"
                           << "Service50"
                           << "Geheim7" << false;
    QTest::newRow("empty password") << "Geheim70"
                                    << "Service50"
                                    << "" << false;
    QTest::newRow("empty codes never accept") << ""
                                              << ""
                                              << "" << false;
}

void TestGuiShell::password()
{
    QFETCH(QString, entry70);
    QFETCH(QString, entry50);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    ShellFixture f;
    // Replaced after the form was built but before the login opens, so the login has to use the
    // codes as they are now.
    f.codes.ConfigurationPassword() = entry70;
    f.codes.ServiceCode() = entry50;
    // A number the login must not keep: once the password is accepted, folder 2 is the current
    // one, and the window title names VQ_FIRM01.
    f.config.folder.Firmenordner = 5;
    f.logIn(password);
    // A refused login stays open and leaves the start menu unopened; an accepted one does the
    // reverse.
    QCOMPARE(isClosed(f.form->window(WindowCode::Login)), accepted);
    QCOMPARE(f.form->window(WindowCode::StartMenu) != nullptr, accepted);
    if (accepted) {
        QCOMPARE(f.config.folder.Firmenordner, qint16(2));
        QVERIFY(f.form->windowTitle().endsWith(QStringLiteral(" VQ_FIRM01")));
        QCOMPARE(f.messages.log.size(), 0);
    } else {
        QCOMPARE(f.messages.log.size(), 1);
        QCOMPARE(f.messages.log[0].text, QStringLiteral("Falsches Passwort"));
        QCOMPARE(f.messages.log[0].title, QStringLiteral("Anmeldung"));
        // The refused entry is left selected, so the next typing replaces it.
        QCOMPARE(f.login()->txtPassword->selectedText(), password);
    }
    QCOMPARE(f.programEnds, 0);
}

void TestGuiShell::refusedPasswordMayBeRetried()
{
    ShellFixture f;
    f.logIn(QStringLiteral("a"));
    // With the first try in logIn() this makes five refusals, each with its own message. The sixth
    // try has the right password and must still get in.
    for (const char *attempt : {"b", "c", "d", "e"}) {
        f.login()->txtPassword->setText(QString::fromLatin1(attempt));
        f.login()->cmdOK_Click();
    }
    QCOMPARE(f.messages.messages(), 5);
    f.login()->txtPassword->setText(QStringLiteral("Geheim70"));
    f.login()->cmdOK_Click();
    QVERIFY(f.form->window(WindowCode::StartMenu));
}

void TestGuiShell::cancelEndsWithoutWriting()
{
    ShellFixture f;
    // Taken before the login opens, so any change that opening or cancelling makes to the file
    // shows up in the comparison at the end.
    const QByteArray before = f.root.readBytes(QStringLiteral("VQ_INIT/folder.cfg"));
    f.form->openWindow(WindowCode::Login);
    f.login()->cmdCancel_Click();
    QCOMPARE(f.programEnds, 1);
    QVERIFY(!f.form->window(WindowCode::StartMenu));
    QCOMPARE(f.root.readBytes(QStringLiteral("VQ_INIT/folder.cfg")), before);
}

void TestGuiShell::menusUnlockWhenStartMenuCloses()
{
    ShellFixture f;
    f.logIn(QStringLiteral("Geheim70"));
    QVERIFY(f.startMenu());
    QCOMPARE(f.program.ActiveFormName, QStringLiteral("StartMenue"));
    // A successful login does not unlock the menus; that happens when the start menu closes.
    QVERIFY(f.form->menusLocked());
    f.startMenu()->Com0_Click(1); // "Menu"
    QVERIFY(!f.form->menusLocked());
    QVERIFY(f.program.ActiveFormName.isEmpty());
    QCOMPARE(f.programEnds, 0);

    // "Start" from the menu opens it again; the menus stay usable meanwhile.
    f.form->menuEntry(QStringLiteral("MStart"))->trigger();
    QTRY_VERIFY(f.startMenu() && !isClosed(f.startMenu()));
    QVERIFY(!f.form->menusLocked());
}

void TestGuiShell::shutdownQuestion_data()
{
    QTest::addColumn<MessagePort::Answer>("answer");
    QTest::addColumn<bool>("ends");
    QTest::newRow("No keeps the program") << MessagePort::Answer::No << false;
    QTest::newRow("Yes ends it") << MessagePort::Answer::Yes << true;
}

void TestGuiShell::shutdownQuestion()
{
    QFETCH(MessagePort::Answer, answer);
    QFETCH(bool, ends);
    ShellFixture f;
    f.texts.setText(QStringLiteral("FTConfig"), 16, QStringLiteral("Ende"));
    f.texts.setText(QStringLiteral("FTConfig"), 17, QStringLiteral("Wirklich beenden?"));
    f.messages.answers = {answer};
    // QWidget::close() returns false when the window refuses the close event, which is what the
    // answer No leads to.
    QCOMPARE(f.form->close(), ends);
    QCOMPARE(f.form->isVisible(), !ends);
    QCOMPARE(f.programEnds, ends ? 1 : 0);
    QCOMPARE(f.messages.questions(), 1);
    QCOMPARE(f.messages.log[0].title, QStringLiteral("Ende"));
    QCOMPARE(f.messages.log[0].text, QStringLiteral("Wirklich beenden?"));
    QCOMPARE(f.messages.log[0].icon, MessagePort::Icon::Question);
}

void TestGuiShell::shutdownFallbackTexts()
{
    // With an empty text store the question appears in German and English at once, since no dialog
    // language can be relied on yet.
    const ShutdownTexts t = ShutdownQuestionTexts(DialogTexts{});
    QCOMPARE(t.title, QStringLiteral("Programm beenden - stop program"));
    QCOMPARE(t.question, QStringLiteral("Wollen Sie VARENO beenden? - End VARENO?"));
}

void TestGuiShell::stopShowsStartScreenAgainOnNo()
{
    ShellFixture f;
    f.form->openWindow(WindowCode::StartScreen);
    auto *screen = qobject_cast<StartScreen *>(f.form->window(WindowCode::StartScreen));
    QVERIFY(screen);
    f.messages.answers = {MessagePort::Answer::No};
    screen->Command2_Click();
    // The request stays recorded even after the answer No, although the program goes on.
    QVERIFY(f.program.StopRequested);
    QVERIFY(f.form->isVisible());
    QVERIFY(f.form->window(WindowCode::StartScreen));
    // The old pointer is only compared as an address here. It is not used after the click, because
    // a new start screen has taken the place of the old one.
    QVERIFY(f.form->window(WindowCode::StartScreen) != screen);
    QVERIFY(!isClosed(f.form->window(WindowCode::StartScreen)));

    f.messages.answers = {MessagePort::Answer::Yes};
    qobject_cast<StartScreen *>(f.form->window(WindowCode::StartScreen))->Command2_Click();
    QCOMPARE(f.programEnds, 1);
}

void TestGuiShell::endQuestion_data()
{
    QTest::addColumn<MessagePort::Answer>("answer");
    QTest::addColumn<bool>("ends");
    QTest::newRow("No keeps the start menu") << MessagePort::Answer::No << false;
    QTest::newRow("Yes ends the program") << MessagePort::Answer::Yes << true;
}

void TestGuiShell::endQuestion()
{
    QFETCH(MessagePort::Answer, answer);
    QFETCH(bool, ends);
    ShellFixture f;
    f.texts.setText(QStringLiteral("C01"), 12, QStringLiteral("Ende"));
    f.texts.setText(QStringLiteral("C01"), 13, QStringLiteral("Programm beenden?"));
    f.logIn(QStringLiteral("Geheim70"));
    // Starts the log afresh, so entry 0 below is the question asked by "END".
    f.messages.log.clear();
    f.messages.answers = {answer};
    f.startMenu()->Com0_Click(0); // "END"
    QCOMPARE(f.messages.questions(), 1);
    QCOMPARE(f.messages.log[0].text, QStringLiteral("Programm beenden?"));
    QCOMPARE(f.messages.log[0].title, QStringLiteral("Ende"));
    QCOMPARE(f.programEnds, ends ? 1 : 0);
    if (!ends) {
        QVERIFY(!isClosed(f.startMenu()));
        QCOMPARE(f.program.ActiveFormName, QStringLiteral("StartMenue"));
        QVERIFY(f.form->menusLocked());
        // The marker was cleared: "Menu" now closes without a question.
        f.startMenu()->Com0_Click(1);
        // The count is still 1, so closing through "Menu" asked nothing more.
        QCOMPARE(f.messages.questions(), 1);
        QVERIFY(!f.form->menusLocked());
    }
}

void TestGuiShell::folderChoiceChangesCaption()
{
    ShellFixture f;
    f.logIn(QStringLiteral("Geheim70"));
    StartMenu *menu = f.startMenu();
    QCOMPARE(menu->Combo2[0]->count(), 11);
    // List entries count from 0 and folder numbers from 1: folder 2 is entry 1, and choosing entry
    // 0 below gives folder 1.
    QCOMPARE(menu->Combo2[0]->currentIndex(), 1);
    menu->chooseFolder(0);
    QCOMPARE(f.config.folder.Firmenordner, qint16(1));
    QVERIFY2(f.form->windowTitle().endsWith(QStringLiteral(" VQ_SAMPLES")),
             qPrintable(f.form->windowTitle()));
    QCOMPARE(menu->Combo2[0]->currentIndex(), 0);
    // Nothing was missing, so nothing was asked.
    QCOMPARE(f.messages.log.size(), 0);
}

void TestGuiShell::languageChoiceWritesFolderConfig()
{
    ShellFixture f;
    f.logIn(QStringLiteral("Geheim70"));
    StartMenu *menu = f.startMenu();
    // Entry 0 is German and entry 1 is English.
    QCOMPARE(menu->Combo2[1]->currentIndex(), 0);
    menu->chooseLanguage(1);
    QCOMPARE(f.config.folder.Dialogsprache, QStringLiteral(".ENG"));
    const QStringList lines = f.root.readLines(QStringLiteral("VQ_INIT/folder.cfg"));
    QVERIFY(lines.size() >= 3);
    // The language code is the third line of folder.cfg; the size check above keeps this access
    // within the list.
    QCOMPARE(lines[2], QStringLiteral(".ENG"));
    // The path is kept in the shared form with a closing backslash, whatever the platform.
    QVERIFY(f.program.DialogFolder.endsWith(QStringLiteral("ENG\\")));
    QCOMPARE(menu->Combo2[1]->currentIndex(), 1);
}

void TestGuiShell::ownLabelsSurviveFolderAndLanguageChoice_data()
{
    QTest::addColumn<QList<int>>("folders"); // list entries chosen in turn
    QTest::addColumn<QList<int>>("languages");
    // The second step leads back to VQ_FIRM01, the folder that holds the renamed label. The other
    // rows never leave it.
    QTest::newRow("another folder and back") << QList<int>{0, 1} << QList<int>{};
    QTest::newRow("English") << QList<int>{} << QList<int>{1};
    QTest::newRow("English and back") << QList<int>{} << QList<int>{1, 0};
}

// A label renamed in file 04 of VQ_FIRM01 is still in use after the start
// menu's folder or language choice read the language defaults, and the next
// save (an editor closing) writes it back, not the default.
void TestGuiShell::ownLabelsSurviveFolderAndLanguageChoice()
{
    QFETCH(QList<int>, folders);
    QFETCH(QList<int>, languages);
    ShellFixture f;
    for (const QString &lang : {QStringLiteral("GER"), QStringLiteral("ENG")}) {
        QStringList lines{QStringLiteral("fttable ") + lang};
        // Writes 14 tables of one field each, as a separator, the count 1, a title and the field's
        // name. Table 6 of the German file therefore holds "GER field 6". A separator with the
        // count 0 closes the file.
        for (int t = 1; t <= 14; ++t)
            lines << QStringLiteral("--") << QStringLiteral("1")
                  << QStringLiteral("%1 title %2").arg(lang).arg(t)
                  << QStringLiteral("%1 field %2").arg(lang).arg(t);
        lines << QStringLiteral("--") << QStringLiteral("0");
        // One arg() fills both marks, giving for instance VQ_INIT/DIALOG/GER/fttable.GER.
        f.root.writeLines(QStringLiteral("VQ_INIT/DIALOG/%1/fttable.%1").arg(lang), lines);
    }
    f.logIn(QStringLiteral("Geheim70"));
    // With no label of the folder's own yet, the login has filled in the language default.
    QCOMPARE(f.config.calc.TableFieldLabels[6][1], QStringLiteral("GER field 6"));
    // The folder's own label, as the dialog text editor saves it.
    f.config.calc.TableFieldLabelCount[6] = 1;
    f.config.calc.TableFieldLabels[6][1] = QStringLiteral("MEINE-NUMMER");
    // The label must be on disk before the choices below, because changing the folder reads the
    // configuration again.
    QVERIFY(WriteCalcConfig(f.config.calc, f.program.FirmFolder).ok());

    StartMenu *menu = f.startMenu();
    for (int entry : folders)
        menu->chooseFolder(entry);
    for (int entry : languages)
        menu->chooseLanguage(entry);
    QCOMPARE(f.config.calc.TableFieldLabels[6][1], QStringLiteral("MEINE-NUMMER"));
    // The defaults are kept apart from the labels in use and follow the last language chosen. For
    // {1} that is English and for {1, 0} German. For an empty list value(-1) returns 0, so German
    // again.
    QCOMPARE(f.config.tableLabels.DefaultTableFieldLabels[6][1],
             (languages.value(languages.size() - 1) == 1 ? QStringLiteral("ENG field 6")
                                                         : QStringLiteral("GER field 6")));
    QVERIFY(WriteCalcConfig(f.config.calc, f.program.FirmFolder).ok());
    // Read into a new record, so the label can only have come from the file.
    CalcConfig again;
    SilentMessagePort silent;
    ReadCalcConfig(again, f.program, f.texts, silent);
    QCOMPARE(again.TableFieldLabels[6][1], QStringLiteral("MEINE-NUMMER"));
}

void TestGuiShell::startButtonOpensTheFirstEditor()
{
    ShellFixture f;
    f.logIn(QStringLiteral("Geheim70"));
    QVERIFY(f.startMenu()->Com0[2]->isEnabled()); // the first editor of the chain is there
    f.startMenu()->Com0_Click(1);

    int opened = 0;
    // Replaces the window behind C100 with a counter, so the button's effect can be seen without
    // building the real editor.
    f.form->setWindow(QStringLiteral("C100"), [&opened](QMdiArea *, int) -> QWidget * {
        ++opened;
        return nullptr;
    });
    f.form->openWindow(WindowCode::StartMenu);
    QPointer<StartMenu> menu = f.startMenu();
    QVERIFY(menu->Com0[2]->isEnabled());
    menu->Com0_Click(2);
    QCOMPARE(opened, 1);
    // The start menu closes even though the function above returned no window. The QPointer may be
    // null by then, which isClosed() accepts.
    QTRY_VERIFY(isClosed(menu));
}

// A window closed through the host is gone; opening its code again sets it up
// anew instead of bringing the old one to the front. Closing a code that is
// not open does nothing.
void TestGuiShell::closedWindowIsSetUpAnew()
{
    ShellFixture f;
    f.logIn(QStringLiteral("Geheim70"));
    QPointer<StartMenu> first = f.startMenu();
    QVERIFY(first);
    f.form->openWindow(WindowCode::StartMenu);
    // Opening a code that is already open brings back the same window.
    QCOMPARE(f.startMenu(), first.data());
    f.form->closeWindow(WindowCode::StartMenu);
    QVERIFY(!f.form->window(WindowCode::StartMenu));
    // The form forgets the window at once, as checked above, while the widget itself may take
    // until the event loop runs, so this check polls.
    QTRY_VERIFY(isClosed(first));
    f.form->closeWindow(WindowCode::StartMenu);
    f.form->openWindow(WindowCode::StartMenu);
    QVERIFY(f.startMenu());
    QVERIFY(f.startMenu() != first.data());
}

void TestGuiShell::statusGridRows()
{
    ShellFixture f;
    f.users.UserCount = 7;
    f.texts.setText(QStringLiteral("C04"), 20, QStringLiteral("Benutzerverwaltung"));
    // Shows up in the last row, index 8, as a ticked box on a red ground.
    f.config.calc.OptionDBin100 = 1;
    const QList<StatusRow> rows = StartMenuStatusRows(f.form->context());
    QCOMPARE(rows.size(), 9);
    QCOMPARE(rows[0].text, QStringLiteral("Benutzerverwaltung (max. user =7)"));
    // Asks for a row that has a check box which is off; a row without one would hold an empty
    // optional and fail.
    QCOMPARE(rows[0].checked, std::optional<bool>(false));
    QCOMPARE(rows[0].rowBackground, std::optional<QColor>(QColor(0xFF, 0x80, 0x80)));
    QCOMPARE(rows[8].checked, std::optional<bool>(true));
    QCOMPARE(rows[8].boxBackground, std::optional<QColor>(QColor(0xFF, 0, 0)));
}

void TestGuiShell::pfadInfo()
{
    DialogTexts texts;
    texts.setText(QStringLiteral("A01"), 71, QStringLiteral("kein Datenpfad"));
    texts.setText(QStringLiteral("A01"), 72, QStringLiteral("Datenpfad"));
    // With no path the message follows a line break; with a path, the path comes first and text 72
    // stands below a blank line.
    QCOMPARE(PfadInfoText(QString(), texts), QStringLiteral("\r\nkein Datenpfad"));
    // The data root in the platform's form, not the shared one ("/tmp/x\").
    const TempRoot root;
    root.mkdir(QStringLiteral("VQ_INIT"));
    QCOMPARE(PfadInfoText(root.dataPath(), texts),
             QDir::toNativeSeparators(root.path() + QLatin1Char('/')) +
                 QStringLiteral("\r\n\r\nDatenpfad"));
    // Only the first line, the path, is compared. The folder is given in small letters and has to
    // appear as it is spelled on disk.
    QCOMPARE(
        PfadInfoText(root.dataPath() + QStringLiteral("vq_init\\"), texts).section(u'\r', 0, 0),
        QDir::toNativeSeparators(root.path() + QStringLiteral("/VQ_INIT/")));
}

void TestGuiShell::menuMnemonics_data()
{
    QTest::addColumn<QString>("lang");
    QTest::newRow("German") << QStringLiteral("GER");
    QTest::newRow("English") << QStringLiteral("ENG");
}

// With the installed texts every top menu and every entry of a menu can be
// reached by a letter of its own.
void TestGuiShell::menuMnemonics()
{
    QFETCH(QString, lang);
    ShellFixture f;
    installDialogTexts(f.root, lang);
    f.config.folder.Dialogsprache = QLatin1Char('.') + lang;
    // The text files and the language code have to be in place before this call, which sets up the
    // dialog paths and texts from them.
    SetLanguagePaths(f.program, f.config, f.texts);
    // Dialog page names as file 04 of a firm holds them.
    const QStringList pages{QString(),
                            QStringLiteral("Grunddaten"),
                            QString(),
                            QStringLiteral("Maschinenauswahl"),
                            QString(),
                            QString(),
                            QStringLiteral("Sonderkosten"),
                            QStringLiteral("Entwicklung"),
                            QString(),
                            QStringLiteral("Werkzeugkosten"),
                            QStringLiteral("Zuschläge")};
    // Starts at 1 because page numbers do; element 0 of the list only keeps the index equal to the
    // page number.
    for (int k = 1; k < pages.size(); ++k)
        f.config.calc.IndividualDialog[k] = pages.at(k);
    f.form->setMenuCaptions();
    // Greyed top menus carry no letter; they take theirs back with the menus.
    for (const QString &name : TopMenuNames())
        QVERIFY2(MenuMnemonics::of(f.form->menuEntry(name)->text()).isNull(),
                 qPrintable(f.form->menuEntry(name)->text()));
    f.form->lockMenus(false);
    // Marks left over from the first call would break the count below if they were not removed
    // before new ones are set.
    f.form->setMenuCaptions(); // again: the marks are chosen afresh, not doubled

    QStringList topLetters;
    for (const QString &name : TopMenuNames()) {
        const QAction *top = f.form->menuEntry(name);
        const QChar letter = MenuMnemonics::of(top->text());
        QVERIFY2(!letter.isNull(), qPrintable(top->text()));
        topLetters << letter;
        QStringList letters;
        for (const QAction *entry : top->menu()->actions()) {
            // Separators and hidden entries cannot be chosen from the keyboard, so they need no
            // letter.
            if (entry->isSeparator() || !entry->isVisible())
                continue;
            // Exactly one mark per entry, besides doubled ones that stand for a plain "&". "&Salt
            // && Pepper" has three "&" and one pair: 1 * 2 + 1 = 3.
            QVERIFY2(entry->text().count(QLatin1Char('&')) ==
                         entry->text().count(QLatin1String("&&")) * 2 + 1,
                     qPrintable(entry->text()));
            letters << MenuMnemonics::of(entry->text());
        }
        // The set drops repeats, so the sizes agree only when no two entries of this menu share a
        // letter. The top menus are compared the same way after the loop.
        QCOMPARE(QSet<QString>(letters.begin(), letters.end()).size(), letters.size());
    }
    QCOMPARE(QSet<QString>(topLetters.begin(), topLetters.end()).size(), topLetters.size());
    QCOMPARE(caption(f.form->menuEntry(QStringLiteral("MDatei"))),
             f.texts.text(QStringLiteral("FTConfig"), 1));
}

// Qt's own buttons (Yes and No of every question) speak the dialog language,
// from the start screen's flags to the start menu's language list.
void TestGuiShell::qtButtonsFollowTheLanguage()
{
    ShellFixture f;
    // Builds a new box for each call, because the buttons get their texts when they are created.
    // The box is never shown, so nothing waits for an answer.
    const auto yesNo = [] {
        QMessageBox box(QMessageBox::Question, QString(), QString(),
                        QMessageBox::Yes | QMessageBox::No);
        return QStringList{box.button(QMessageBox::Yes)->text(),
                           box.button(QMessageBox::No)->text()};
    };
    // The "&" marks belong to the translated texts and are compared with them.
    const QStringList german{QStringLiteral("&Ja"), QStringLiteral("&Nein")};
    const QStringList english{QStringLiteral("&Yes"), QStringLiteral("&No")};

    f.form->openWindow(WindowCode::StartScreen);
    auto *screen = qobject_cast<StartScreen *>(f.form->window(WindowCode::StartScreen));
    QVERIFY(screen);
    QCOMPARE(yesNo(), german);
    // Option2 switches to English and Option1 back to German.
    screen->Option2->click();
    QCOMPARE(yesNo(), english);
    screen->Option1->click();
    QCOMPARE(yesNo(), german);

    f.logIn(QStringLiteral("Geheim70"));
    // Logging in must not disturb the language that was set on the start screen.
    QCOMPARE(yesNo(), german);
    f.startMenu()->chooseLanguage(1);
    QCOMPARE(yesNo(), english);
    // Asks the translators directly, without a box. Getting the source text back unchanged shows
    // that no German translation still answers after the switch.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
    f.startMenu()->chooseLanguage(0);
    QCOMPARE(yesNo(), german);
}

QTEST_MAIN(TestGuiShell)
#include "tst_gui_shell.moc"
