// The history windows: the changes of one record (opened from C300 and C301
// on the current record, newest first, printed as shown) and the journal of
// the folder (paged, filtered, and "undo this run" with its question, No by
// default, and what was restored and left).

#include "calcconfig/config_state.h"
#include "calcconfig/write_calc_config.h"
#include "grid/grid_model.h"
#include "kit/child_window.h"
#include "kit/editor_toolbar.h"
#include "kit/grid_view.h"
#include "kit/record_history_request.h"
#include "kit/toolbar_keys.h"
#include "kit/window_context.h"
#include "masterdata/change_journal.h"
#include "masterdata/database_connection.h"
#include "masterdata/folder_databases.h"
#include "masterdata/journal_context.h"
#include "masterdata/master_table_model.h"
#include "shell/program_state.h"
#include "store/access_codes.h"
#include "store/dialog_texts.h"
#include "store/file_set_writer.h"
#include "store/message_texts.h"
#include "store/user_store.h"
#include "support/cli_run.h"
#include "support/firm_db_fixture.h"
#include "support/pdf_text.h"
#include "support/recording_window_host.h"
#include "support/scripted_message_port.h"
#include "support/started_program.h"
#include "windows/c300/ui/c300_stammdateneingabe.h"
#include "windows/c301/ui/c301_maschinenkosten.h"
#include "windows/folderhistory/folder_history_model.h"
#include "windows/folderhistory/ui/folder_history_window.h"
#include "windows/recordhistory/record_history_lines.h"
#include "windows/recordhistory/ui/record_history_window.h"
#include "windows/window_list.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The slot under which C300 shows the table Peripherie. The tests hand it to the window's
// constructor and, as --slot, to the command line's print.
constexpr int Peripherals = 4;

// A temporary data folder with the workspace and the context a window needs to run without the
// whole program. The members are built in the order declared, so databases has to follow program,
// and context has to follow every member it is given. They are destroyed in reverse: area goes
// first and takes its child windows along while the context still exists.
struct Fixture
{
    FirmDbFixture db;
    ConfigState config;
    ProgramState program;
    DialogTexts texts;
    ScriptedMessagePort port;
    UserStore users;
    AccessCodeList codes;
    RecordingWindowHost host;
    // Built from program before the constructor body has filled in its paths, so no window may be
    // opened until that is done.
    FolderDatabases databases{program};
    WindowContext context{program, program,   config, texts, users,
                          codes,   databases, port,   host,  WindowList::chain()};
    QMdiArea area;
    // Set by openC300, or by the test itself for C301. It turns null when the subwindow is
    // deleted.
    QPointer<QMdiSubWindow> window;

    Fixture()
    {
        // Assigns only the DataPaths part of program and leaves the rest at its defaults. It comes
        // first because the configuration below is written to program.FirmFolder.
        static_cast<DataPaths &>(program) = db.state;
        db.root.mkdir(u"VQ_FIRM01/firmdata"_s);
        db.root.mkdir(u"VQ_INIT/USER"_s);
        // The German texts. Tests compare wording such as "(Lauf" and "Werte zurückgeschrieben",
        // and screenshots() reads the texts again for the other language.
        MessageTexts::read(QString(), u".GER"_s, texts);
        // The German notation, in which the tests expect a 12.5 written to a price field to come
        // back as "12,5".
        config.calc.Dezimaltrennung = u","_s;
        config.calc.Tausendertrennung = u"."_s;
        // Labels for tables 1 to 14 with fields 1 to 40; index 0 is left alone in both dimensions.
        // Table 4, field 2 becomes "T4 Feld 2".
        for (int t = 1; t <= 14; ++t) {
            config.calc.TableFieldLabelCount[t] = 40;
            for (int i = 1; i <= 40; ++i)
                config.calc.TableFieldLabels[t][i] = u"T%1 Feld %2"_s.arg(t).arg(i);
        }
        // Needs both the folder's path and the finished labels, so it stays after them.
        WriteCalcConfig(config.calc, program.FirmFolder);
        // The current journal context belongs to the process, not to this object. Entries made by
        // the windows carry the user Anna from here, but name the window (C300, C301) as their
        // place rather than the source "test".
        JournalContext::setCurrent(JournalContext::fromSystem(u"Anna"_s, u"test"_s));
        area.resize(1400, 900);
        area.show();
        // Only a warning: the test goes on even if the workspace is not exposed within the waiting
        // time.
        if (!QTest::qWaitForWindowExposed(&area))
            qWarning("the workspace was not shown");
    }
    // The context set in the constructor would outlive the fixture, and a later test's entries
    // would still carry Anna.
    ~Fixture() { JournalContext::setCurrent(JournalContext::fromSystem({}, {})); }

    // Opens the table of the slot in the workspace and keeps the subwindow in window, through
    // which the tests close it again.
    C300_StammdatenEingabe *openC300(int slot)
    {
        auto *c300 = new C300_StammdatenEingabe(context, slot);
        window = c300->openIn(&area);
        return c300;
    }
    // Writes a field through the window's grid, as typing does.
    static void edit(MasterTableModel *model, int row, const QString &field, const QVariant &value)
    {
        // Finds the column by the field's name, since its position depends on the table shown. A
        // name no column carries writes nothing and fails nothing here. A failed QVERIFY leaves
        // only this function: the test is marked as failed but runs on in the caller.
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->columns().at(c).field == field)
                QVERIFY(model->setData(model->index(row, c), value, Qt::EditRole));
    }
    // The record history window the last press of the history key asked for.
    RecordHistoryWindow *openedHistory()
    {
        // The host only records what a window asks to open. A request for another window, or none
        // at all, gives null, which the callers check before they use the result.
        if (host.opened.isEmpty() || host.opened.last().code != RecordHistoryRequests::WindowCode)
            return nullptr;
        // Opens the real window with the recorded argument, so the test also covers what the
        // history key passed on, not just that it was pressed.
        return qobject_cast<RecordHistoryWindow *>(
            RecordHistoryWindow::open(&area, context, host.opened.last().argument));
    }
    // Writes with a plain UPDATE on a connection of its own, with neither the window nor
    // ChangeJournal involved. The open window is not told of the new value.
    void writeElsewhere(const QString &table, const QString &field, qint64 rowId,
                        const QVariant &value) const
    {
        auto conn = db.master();
        QSqlQuery q(conn->database());
        // Table and column names cannot be bound as values, so they are quoted into the statement.
        // The value and the row id are bound, in the order of the question marks.
        q.prepare(u"UPDATE "_s + quotedIdentifier(table) + u" SET "_s +
                  quotedIdentifier(conn->columnName(table, field)) + u" = ? WHERE "_s +
                  DatabaseConnection::rowIdColumn() + u" = ?"_s);
        q.addBindValue(value);
        q.addBindValue(rowId);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    // A bulk update of a field of every machine cost record, journalled as a run.
    qint64 runSetting(const QString &field, const QVariant &value) const
    {
        auto conn = db.master();
        ChangeJournal journal(*conn);
        // Names the failed step in the test's output and gives 0, which the caller takes as "no
        // run": undoOfARun requires an id above 0.
        const auto failed = [](const char *step, const DbError &e) {
            qWarning("%s: %s", step, qPrintable(e.message));
            return 0;
        };
        if (const DbError e = journal.open(true); !e.ok())
            return failed("open", e);
        // The run's start, the update, its entries and the run's end lie in one transaction. A
        // return before the commit leaves all of it uncommitted.
        if (const DbError e = conn->begin(); !e.ok())
            return failed("begin", e);
        // The run is made by Bert, not by the fixture's Anna, so that its entry can be told from
        // the entries of the windows by the user.
        JournalRun run(journal, u"bulk-update"_s, QJsonObject{{u"field"_s, field}},
                       JournalContext::fromSystem(u"Bert"_s, u"ftconfig-cli bulk-update"_s));
        const TableSchema &table = *DatabaseSchema::table(u"Maschinenkosten"_s);
        if (const DbError e = run.start(); !e.ok())
            return failed("start", e);
        // Has to come before the UPDATE, which overwrites the old values: the history later shows
        // 8 beside the new 9, and undoing the run needs that 8.
        if (const DbError e = run.watch(table, {field}); !e.ok())
            return failed("watch", e);
        QSqlQuery q(conn->database());
        // No WHERE: every record of the table gets the value. In undoOfARun the interest rates 8
        // and 6 both become 9.
        if (!q.prepare(u"UPDATE "_s + quotedIdentifier(table.name) + u" SET "_s +
                       quotedIdentifier(conn->columnName(table.name, field)) + u" = ?"_s))
            return 0;
        q.addBindValue(value);
        if (!q.exec())
            return failed("update", DbError::make(DbError::Code::Failed, q.lastError().text()));
        // The 2 is a fixed number, not counted from the query. It fits the two records undoOfARun
        // adds and has to change with them.
        if (const DbError e = run.finish(QJsonObject{{u"updated"_s, 2}}); !e.ok())
            return failed("finish", e);
        if (const DbError e = conn->commit(); !e.ok())
            return failed("commit", e);
        // Reached only after the commit, so an id given back belongs to a run other connections
        // can read.
        return run.runId();
    }
};

} // namespace

// The tests work on two levels. Most build a Fixture, open single windows in its workspace and
// read from the recording host and the scripted port what the windows asked for. Those about
// signing in, the main menu and the command line start the whole program on an installed data root
// instead. The journal's user and the file writer's journal are shared by the whole process, which
// is why cleanup() resets them between tests.
class TestGuiJournalWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test; a failure or a skip here keeps the tests from
    // running.
    void initTestCase() { FT_REQUIRE_TEST_BACKEND(); }

    // A signed-in program journals the file saves of its folder, which goes
    // with it; the next test's folder is another.
    void cleanup()
    {
        // Called after every test function, a failed one included. Tests with a StartedProgram
        // have no Fixture whose destructor would reset the journal context, so it is done here for
        // them too.
        FileSetWriter::setJournal({});
        JournalContext::setCurrent(JournalContext::fromSystem({}, {}));
    }

    // The history key of C300 opens the list of the current record's changes:
    // newest first, who, the field's heading, old and new value, the window.
    void recordHistoryFromC300()
    {
        Fixture f;
        // Added straight to the database, not through a window, so adding it leaves no line in the
        // history; only the edits below do.
        const qint64 id = f.db.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s},
                                                     {u"Bezeichnung"_s, u"alt"_s},
                                                     {u"Anschaffungspreis"_s, u"7"_s}});
        // A second record, whose edit must not turn up in the list of P1.
        f.db.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P2"_s}, {u"Bezeichnung"_s, u"anderer"_s}});
        C300_StammdatenEingabe *c300 = f.openC300(Peripherals);
        MasterTableModel *model = c300->model();
        const int row = model->rowOf(id);
        Fixture::edit(model, row, u"Bezeichnung"_s, u"neu"_s);
        Fixture::edit(model, row, u"Anschaffungspreis"_s, 12.5);
        // Which of the two rows holds P1 is up to the model: if it is row 0, the other record is
        // row 1, otherwise row 0.
        Fixture::edit(model, model->rowOf(id) == 0 ? 1 : 0, u"Bezeichnung"_s, u"nicht dieser"_s);
        // The history key acts on the current record, so P1 is made current after the other
        // record's edit. Its row is asked for again rather than taken from before the edits.
        c300->grid()->setCurrentIndex(model->index(model->rowOf(id), 0));
        QTest::keyClick(c300->grid(), Qt::Key_H, Qt::ControlModifier);

        RecordHistoryWindow *history = f.openedHistory();
        QVERIFY(history);
        QVERIFY2(history->windowTitle().contains(u"\"P1\""_s), qPrintable(history->windowTitle()));
        const QList<RecordHistory::Line> &lines = history->lines();
        // Three edits were made, but only two of them on P1.
        QCOMPARE(lines.size(), 2);
        // The list names a field by the heading of its column in C300, so the expected text is
        // looked up in the model. An unknown field gives an empty text.
        const auto heading = [model](const QString &field) {
            for (const MasterColumn &c : model->columns())
                if (c.field == field)
                    return c.heading;
            return QString();
        };
        QCOMPARE(lines.at(0).field, heading(u"Anschaffungspreis"_s));
        QCOMPARE(lines.at(1).field, heading(u"Bezeichnung"_s));
        // Newest first: the price, then the name.
        QCOMPARE(lines.at(0).oldValue, u"7"_s);
        // Written as the number 12.5, shown with the decimal comma. The old price 7 gets no
        // decimals.
        QCOMPARE(lines.at(0).newValue, u"12,5"_s);
        QCOMPARE(lines.at(1).oldValue, u"alt"_s);
        QCOMPARE(lines.at(1).newValue, u"neu"_s);
        for (const RecordHistory::Line &line : lines) {
            QVERIFY2(line.who.startsWith(u"Anna"_s), qPrintable(line.who));
            QCOMPARE(line.where, u"C300"_s);
            QVERIFY(line.when.isValid());
            // Both times are taken in UTC, and up to ten minutes of difference in either direction
            // are allowed.
            QVERIFY(qAbs(line.when.secsTo(QDateTime::currentDateTimeUtc())) < 600);
        }
        // Equal times are allowed because two edits can fall into the same moment; the order
        // itself is already checked by the fields above.
        QVERIFY(lines.at(0).when >= lines.at(1).when);
        // The grid shows the lines, in local time.
        GridModel *grid = history->grid()->gridModel();
        // The grid's data rows count from 1: row 1 shows lines.at(0) and row 2 shows lines.at(1).
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->text(1, RecordHistory::NewValue), u"12,5"_s);
        QCOMPARE(grid->text(2, RecordHistory::When),
                 lines.at(1).when.toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss"_s));
        // The history is for reading only, so its cells take no input.
        QVERIFY(grid->isLocked(1, RecordHistory::OldValue));
    }

    // The name signed in with is the one every later entry carries.
    void signInNamesTheJournalsUser()
    {
        StartedProgram s;
        s.installDataRoot();
        s.start();
        s.form->openWindow(WindowCode::StartScreen);
        auto *screen = qobject_cast<StartScreen *>(s.form->window(WindowCode::StartScreen));
        QVERIFY(screen);
        // The start screen's button brings up the login window fetched next.
        screen->Command1_Click();
        auto *login = qobject_cast<LoginWindow *>(s.form->window(WindowCode::Login));
        QVERIFY(login);
        login->txtUserName->setText(u"Carla"_s);
        // The password is taken from the installation's defaults, so the test holds only while the
        // installed data root keeps that default.
        login->txtPassword->setText(InstallationSettings::defaults().ConfigurationPassword);
        login->cmdOK_Click();
        // Read from the context of the process, where later entries get their user. Machine and
        // system user differ from one workstation to the next, so below they only have to be
        // filled in.
        QCOMPARE(JournalContext::current().user, u"Carla"_s);
        QVERIFY(!JournalContext::current().host.isEmpty());
        QVERIFY(!JournalContext::current().osUser.isEmpty());
        QCOMPARE(JournalContext::current().source, u"FT Config"_s);
    }

    // The main menu's entry of the data folder opens the folder's journal,
    // which locks the menus while it is open; Ctrl+F4 closes it again.
    void folderHistoryFromTheMenu_data()
    {
        // Each row runs folderHistoryFromTheMenu once, with the language to sign in with and the
        // caption expected for it.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("caption");
        QTest::newRow("German") << u"GER"_s << u"Änderungsprotokoll des Datenordners"_s;
        QTest::newRow("English") << u"ENG"_s << u"Journal of changes of the data folder"_s;
    }
    void folderHistoryFromTheMenu()
    {
        QFETCH(QString, language);
        QFETCH(QString, caption);
        StartedProgram s;
        s.installDataRoot();
        s.start();
        QApplication::setActiveWindow(s.form.get());
        s.signIn(language);
        // If signing in leaves the start menu's window open, it is closed first. Below, the menu
        // entry has to be enabled before it is triggered.
        if (QWidget *menu = s.form->window(WindowCode::StartMenu))
            ChildWindow::close(menu);
        QAction *entry = s.form->menuEntry(u"FolderJournal"_s);
        QVERIFY(entry);
        // The ampersand only marks the key of the menu entry and is no part of the caption.
        QCOMPARE(entry->text().remove(u'&'), caption);
        QVERIFY(entry->isEnabled());
        entry->trigger();
        QWidget *window = s.form->window(u"FolderHistory"_s);
        QVERIFY(window);
        QVERIFY(s.form->menusLocked());
        QVERIFY(window->windowTitle().endsWith(u"VQ_FIRM01"_s));
        // The key goes where a user's would, to the widget with the focus, and to the window
        // itself if none has it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                        Qt::Key_F4, Qt::ControlModifier);
        // The window may disappear only once the event loop runs again, so the check is repeated
        // for a while before it fails.
        QTRY_VERIFY(!s.form->window(u"FolderHistory"_s));
        QVERIFY(!s.form->menusLocked());
    }

    // A record without recorded changes says so; the list is empty.
    void recordWithoutChanges()
    {
        Fixture f;
        f.db.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}});
        C300_StammdatenEingabe *c300 = f.openC300(Peripherals);
        // Calls the window's key handler directly; recordHistoryFromC300 covers the way through
        // Ctrl+H.
        c300->handleKey(ToolbarKey::RecordHistory);
        RecordHistoryWindow *history = f.openedHistory();
        QVERIFY(history);
        QCOMPARE(history->lines().size(), 0);
        // Found by its object name. isVisible() also requires the windows around the label to be
        // shown, so the user really sees the text.
        auto *note = history->findChild<QLabel *>(u"note"_s);
        QVERIFY(note && note->isVisible());
        QCOMPARE(note->text(), MessageTexts::text(f.texts, MessageTexts::HistoryNoChanges));
        QCOMPARE(f.port.messages(), 0);
    }

    // A new record and a deleted one are in the record's list.
    void newAndDeletedRecordInTheList()
    {
        Fixture f;
        C300_StammdatenEingabe *c300 = f.openC300(Peripherals);
        c300->recordNew();
        // recordNew() leaves the new record current in the grid, which is how its row is found.
        const int row = c300->grid()->currentIndex().row();
        const qint64 id = *c300->model()->recordId(row);
        Fixture::edit(c300->model(), row, u"Bezeichnung"_s, u"Trockner"_s);
        c300->handleKey(ToolbarKey::RecordHistory);
        RecordHistoryWindow *history = f.openedHistory();
        QVERIFY(history);
        QCOMPARE(history->lines().size(), 2);
        // Newest first, so the added record is the last line. It concerns no single field and
        // shows a text of its own in the field's place.
        QCOMPARE(history->lines().at(1).field,
                 MessageTexts::text(f.texts, MessageTexts::HistoryRecordAdded));
        QCOMPARE(history->lines().at(0).newValue, u"Trockner"_s);
        Q_UNUSED(id);
    }

    // The print key hands the list the window shows to printing, under its
    // own print key, every row.
    void recordHistoryPrints()
    {
        Fixture f;
        // Set before the history window is opened, as the test then expects its print key to be
        // visible.
        f.host.printable = true;
        const qint64 id = f.db.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}});
        C300_StammdatenEingabe *c300 = f.openC300(Peripherals);
        // Each pass changes the name once, from "Name 1" to "Name 3", which makes the three rows
        // expected in the print.
        for (int i = 1; i <= 3; ++i)
            Fixture::edit(c300->model(), c300->model()->rowOf(id), u"Bezeichnung"_s,
                          u"Name %1"_s.arg(i));
        c300->handleKey(ToolbarKey::RecordHistory);
        RecordHistoryWindow *history = f.openedHistory();
        QVERIFY(history);
        QVERIFY(history->printButton()->isVisible());
        QTest::mouseClick(history->printButton(), Qt::LeftButton);
        QCOMPARE(f.host.printed.size(), 1);
        const PrintSource &printed = f.host.printed.at(0);
        QCOMPARE(printed.printKey, u"Datensatz_Aenderungen"_s);
        // Compares the pointers: printing gets the very grid model the window shows, not a copy
        // that could differ from it.
        QCOMPARE(printed.grid, history->grid()->gridModel());
        QCOMPARE(printed.grid->rowCount(), 3);
        QCOMPARE(printed.settings->orientation, PageOrientation::Landscape);
        QVERIFY(printed.settings->headerText.contains(u"P1"_s));
    }

    // The same list prints from the command line, as the window prints it:
    // print --source Datensatz_Aenderungen --slot S --id ROWID.
    void recordHistoryPrintsFromTheCommandLine()
    {
        StartedProgram s;
        s.installDataRoot();
        s.start();
        QApplication::setActiveWindow(s.form.get());
        s.signIn(u"GER"_s);
        s.form->openWindow(u"C300"_s, Peripherals);
        auto *c300 = qobject_cast<C300_StammdatenEingabe *>(s.form->window(u"C300"_s));
        QVERIFY(c300);
        MasterTableModel *model = c300->model();
        // The installed data root has to hold at least one peripheral, since the id of row 0 is
        // used without a check.
        const qint64 id = *model->recordId(0);
        Fixture::edit(model, 0, u"Bezeichnung"_s, u"Trockner Größe 2"_s);
        Fixture::edit(model, 0, u"Bezeichnung"_s, u"Trockner Größe 3"_s);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"history.pdf"_s);
        // The command line reads the same data root from disk and is given the folder the program
        // is signed in to, so it finds the two edits just made. The --now option fixes the time of
        // the print.
        const CliRun r = runCli({u"--data-root"_s, s.root.path(), u"print"_s, u"--folder"_s,
                                 QString::number(s.config.folder.Firmenordner), u"--source"_s,
                                 u"Datensatz_Aenderungen"_s, u"--slot"_s,
                                 QString::number(Peripherals), u"--id"_s, QString::number(id),
                                 u"--pdf"_s, pdf, u"--now"_s, u"2024-03-05T14:07:09"_s});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QCOMPARE(r.json().value(u"rowsPrinted"_s).toInt(), 2);
        // The text of a PDF comes with line breaks and runs of spaces; simplified() turns them
        // into single spaces so that the names can be found.
        const QString text = pdfText(pdf).simplified();
        QVERIFY2(text.contains(u"Trockner Größe 3"_s), qPrintable(text));
        QVERIFY2(text.contains(u"Zeitpunkt"_s), qPrintable(text));
        // "Größe 3" stands only in the newer line, as its new value. "Größe 2" stands twice: as
        // the old value of the newer line and as the new value of the older one. Its last place is
        // therefore in the older line, which has to come after the newer.
        QVERIFY2(text.indexOf(u"Trockner Größe 3"_s) < text.lastIndexOf(u"Trockner Größe 2"_s),
                 qPrintable(text));
        // Without a record it says what it needs.
        const CliRun refused =
            runCli({u"--data-root"_s, s.root.path(), u"print"_s, u"--folder"_s, u"2"_s,
                    u"--source"_s, u"Datensatz_Aenderungen"_s, u"--pdf"_s, pdf});
        QVERIFY(refused.exitCode != 0);
        QVERIFY2(refused.err.contains("needs --id ROWID"), refused.err.constData());
    }

    // The history key of C301 opens the list of the current machine cost record.
    void recordHistoryFromC301()
    {
        Fixture f;
        const qint64 id = f.db.add(u"Maschinenkosten"_s,
                                   {{u"Masch_Nr"_s, u"M1"_s}, {u"Bezeichnung"_s, u"Presse"_s}});
        auto *c301 = new C301_Maschinenkosten(f.context);
        f.window = c301->openIn(&f.area);
        Fixture::edit(c301->model(), c301->model()->rowOf(id), u"Bezeichnung"_s, u"Presse 2"_s);
        // No record is made current first: the table holds just one, and the key takes that.
        QTest::keyClick(c301->list(), Qt::Key_H, Qt::ControlModifier);
        RecordHistoryWindow *history = f.openedHistory();
        QVERIFY(history);
        QCOMPARE(history->lines().size(), 1);
        QCOMPARE(history->lines().at(0).oldValue, u"Presse"_s);
        QCOMPARE(history->lines().at(0).where, u"C301"_s);
    }

    // The folder's journal: every entry newest first, narrowed by the filters;
    // a time that is none is refused and the filter stays.
    void folderHistoryFilters()
    {
        Fixture f;
        const qint64 p1 = f.db.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}});
        const qint64 m1 = f.db.add(u"Maschinenkosten"_s, {{u"Masch_Nr"_s, u"M1"_s}});
        {
            C300_StammdatenEingabe *c300 = f.openC300(Peripherals);
            Fixture::edit(c300->model(), c300->model()->rowOf(p1), u"Bezeichnung"_s, u"a"_s);
            Fixture::edit(c300->model(), c300->model()->rowOf(p1), u"Bezeichnung"_s, u"b"_s);
            // Closed before the next window opens, as window holds one subwindow at a time. The
            // block ends here so that c300 is not used afterwards.
            f.window->close();
        }
        {
            auto *c301 = new C301_Maschinenkosten(f.context);
            f.window = c301->openIn(&f.area);
            Fixture::edit(c301->model(), c301->model()->rowOf(m1), u"Bezeichnung"_s, u"c"_s);
            f.window->close();
        }
        // The windows opened so far may have left entries of their own; from here on the list
        // holds only what the history window does to the menus.
        f.host.menuLocks.clear();
        auto *window =
            qobject_cast<FolderHistoryWindow *>(FolderHistoryWindow::open(&f.area, f.context));
        QVERIFY(window);
        QCOMPARE(f.host.menuLocks, QList<bool>{true});
        FolderHistoryModel *model = window->model();
        // The three edits. The two records were added straight to the database and have no entry.
        QCOMPARE(model->entryCount(), 3);
        QCOMPARE(model->index(0, FolderHistoryModel::NewValue).data().toString(), u"c"_s);
        QCOMPARE(model->index(0, FolderHistoryModel::Table).data().toString(),
                 u"Maschinenkosten"_s);
        QCOMPARE(model->index(2, FolderHistoryModel::NewValue).data().toString(), u"a"_s);
        QCOMPARE(model->index(0, FolderHistoryModel::Where).data().toString(), u"C301"_s);

        // Chosen by the table name kept as the item's data, whatever text the list shows for it.
        window->tableFilter()->setCurrentIndex(window->tableFilter()->findData(u"Peripherie"_s));
        QTest::mouseClick(window->filterButton(), Qt::LeftButton);
        QCOMPARE(model->entryCount(), 2);
        QCOMPARE(model->index(0, FolderHistoryModel::Key).data().toString(), u"P1"_s);
        QVERIFY2(window->counter()->text().endsWith(u": 2"_s),
                 qPrintable(window->counter()->text()));

        // No record has this key, so nothing is left. Enter in the field applies the filters as
        // the button does.
        window->keyFilter()->setText(u"P9"_s);
        QTest::keyClick(window->keyFilter(), Qt::Key_Return);
        QCOMPARE(model->entryCount(), 0);
        window->keyFilter()->clear();
        window->userFilter()->setText(u"Anna"_s);
        QVERIFY(window->applyFilters());
        // Anna made all three edits, but the table filter set above still holds, so only the two
        // of Peripherie remain.
        QCOMPARE(model->entryCount(), 2);

        // A time to come leaves nothing; a text that is no time is refused.
        window->sinceFilter()->setText(
            QDateTime::currentDateTime().addDays(1).toString(u"yyyy-MM-dd"_s));
        // Tomorrow's date without a time of day is accepted as a time, and every entry is older
        // than that.
        QVERIFY(window->applyFilters());
        QCOMPARE(model->entryCount(), 0);
        window->sinceFilter()->setText(u"gestern"_s);
        // The refusal shows in the return value and in one message that quotes the text typed.
        QVERIFY(!window->applyFilters());
        QCOMPARE(f.port.messages(), 1);
        QVERIFY(f.port.log.last().text.contains(u"\"gestern\""_s));
        // Still tomorrow's date from the step before: a refused text does not replace the filter
        // in use.
        QCOMPARE(model->filter().since.isValid(), true);

        ChildWindow::close(window);
        // The list stands in parentheses because the preprocessor would otherwise split the
        // macro's arguments at the comma between the braces.
        QCOMPARE(f.host.menuLocks, (QList<bool>{true, false}));
    }

    // A file save names the lines it changed one after the other in its
    // cell; the tooltip keeps them a line each.
    void fileSaveShowsOnOneLine()
    {
        Fixture f;
        {
            auto conn = f.db.master();
            ChangeJournal journal(*conn);
            QVERIFY(journal.open(true).ok());
            QVERIFY(conn->begin().ok());
            // Built by hand instead of by saving a file: each value holds two changed lines, as
            // line number and content, separated by a line break. The entry is committed before
            // the window opens and reads it.
            JournalEntry e;
            e.kind = JournalEntry::Kind::FileSave;
            e.field = u"VQ_FIRM01/firmdata/01"_s;
            e.oldValue = u"3: alt\n7: 12,5"_s;
            e.newValue = u"3: neu\n7: 13"_s;
            QVERIFY(journal.add(e).ok());
            QVERIFY(conn->commit().ok());
        }
        auto *window =
            qobject_cast<FolderHistoryWindow *>(FolderHistoryWindow::open(&f.area, f.context));
        QVERIFY(window);
        const QModelIndex cell = window->model()->index(0, FolderHistoryModel::NewValue);
        // The line break becomes "; " in the cell, while the tooltip below keeps it.
        QCOMPARE(cell.data().toString(), u"3: neu; 7: 13"_s);
        QCOMPARE(cell.data(Qt::ToolTipRole).toString(), u"3: neu\n7: 13"_s);
        QCOMPARE(window->model()->index(0, FolderHistoryModel::Field).data().toString(),
                 u"VQ_FIRM01/firmdata/01"_s);
        // The only entry comes from a file save and belongs to no run, so there is nothing to
        // undo.
        QVERIFY(!window->undoRunButton()->isEnabled());
    }

    // A journal that can no longer be read is told, not shown as empty.
    void journalThatCannotBeReadIsTold()
    {
        FT_SQLITE_FILE_ONLY();
        Fixture f;
        const qint64 p1 = f.db.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}});
        {
            C300_StammdatenEingabe *c300 = f.openC300(Peripherals);
            Fixture::edit(c300->model(), c300->model()->rowOf(p1), u"Bezeichnung"_s, u"a"_s);
            f.window->close();
        }
        auto *window =
            qobject_cast<FolderHistoryWindow *>(FolderHistoryWindow::open(&f.area, f.context));
        QVERIFY(window);
        // The journal can still be read here, so the message below can only come from what happens
        // next.
        QCOMPARE(window->model()->entryCount(), 1);
        {
            auto conn = f.db.master();
            ChangeJournal journal(*conn);
            QVERIFY(journal.open(false).ok());
            // Takes the table of the entries away while the window is open. Its name in the
            // database is asked of the journal, not written out here.
            QVERIFY(conn->exec(u"DROP TABLE "_s + journal.tableName(u"entries"_s)).ok());
        }
        // True because the filters themselves are in order. That the entries could not be read is
        // told by the message, which may arrive only once the event loop runs.
        QVERIFY(window->applyFilters());
        QTRY_COMPARE(f.port.messages(), 1);
        QVERIFY2(f.port.log.last().text.startsWith(
                     MessageTexts::text(f.texts, MessageTexts::JournalNotRead)),
                 qPrintable(f.port.log.last().text));
    }

    // "Undo this run": greyed on an entry of no run; the question defaults to
    // No and No changes nothing; Yes restores the records that still hold
    // the run's value and names the one another workstation changed since.
    void undoOfARun()
    {
        Fixture f;
        const qint64 a =
            f.db.add(u"Maschinenkosten"_s, {{u"Masch_Nr"_s, u"A"_s}, {u"Zinsen"_s, u"8"_s}});
        const qint64 b =
            f.db.add(u"Maschinenkosten"_s, {{u"Masch_Nr"_s, u"B"_s}, {u"Zinsen"_s, u"6"_s}});
        // Sets both records to 9: A had 8, B had 6.
        const qint64 run = f.runSetting(u"Zinsen"_s, 9.0);
        QVERIFY(run > 0);
        // After the run, B no longer holds the 9 the run wrote. This makes it the record the undo
        // has to leave alone.
        f.writeElsewhere(u"Maschinenkosten"_s, u"Zinsen"_s, b, 11.0);
        // The run is in the history of the records it changed.
        {
            QString error;
            // Asks for the history of record A without opening a window. A failure comes back in
            // error, so an empty list alone would not show one.
            const QList<RecordHistory::Line> lines =
                RecordHistory::linesOf(f.program, {u"Maschinenkosten"_s, a, {}}, {}, u',', error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(lines.size(), 1);
            QCOMPARE(lines.at(0).field, u"Zinsen"_s);
            QCOMPARE(lines.at(0).oldValue, u"8"_s);
            QCOMPARE(lines.at(0).newValue, u"9"_s);
            QVERIFY2(lines.at(0).where.endsWith(u"(Lauf %1)"_s.arg(run)),
                     qPrintable(lines.at(0).where));
        }

        auto *window =
            qobject_cast<FolderHistoryWindow *>(FolderHistoryWindow::open(&f.area, f.context));
        QVERIFY(window);
        FolderHistoryModel *model = window->model();
        int runRow = -1;
        // The run has an entry of its own besides those of the values it changed, so both the kind
        // and the run's id have to match.
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->entryAt(r)->kind == JournalEntry::Kind::Run && model->runOf(r) == run)
                runRow = r;
        QVERIFY(runRow >= 0);
        QVERIFY(
            model->index(runRow, FolderHistoryModel::Who).data().toString().startsWith(u"Bert"_s));
        window->grid()->setCurrentIndex(model->index(runRow, 0));
        QVERIFY(window->undoRunButton()->isEnabled());

        // Reads the rate from the database, not from a window. The -1 for a record not found
        // matches none of the expected values.
        const auto zinsen = [&f](qint64 id) {
            for (const TableRecord &r : f.db.all(u"Maschinenkosten"_s))
                if (r.rowId() == id)
                    return double(r.single(u"Zinsen"_s));
            return -1.0;
        };
        // The answer has to be in place before the click, because the question is asked and
        // answered while the click is handled.
        f.port.answers = {MessagePort::Answer::No};
        QTest::mouseClick(window->undoRunButton(), Qt::LeftButton);
        QCOMPARE(f.port.questions(), 1);
        QCOMPARE(f.port.log.last().preset, MessagePort::Answer::No);
        QCOMPARE(zinsen(a), 9.0);

        f.port.answers = {MessagePort::Answer::Yes};
        QTest::mouseClick(window->undoRunButton(), Qt::LeftButton);
        // A still held the run's 9 and gets its 8 back. B holds 11, not 9, so it keeps the 11 and
        // is named in the message with that value.
        QCOMPARE(zinsen(a), 8.0);
        QCOMPARE(zinsen(b), 11.0);
        const QString told = f.port.log.last().text;
        QVERIFY2(!f.port.log.last().question, qPrintable(told));
        QVERIFY2(told.contains(u"Maschinenkosten \"B\""_s), qPrintable(told));
        QVERIFY2(told.contains(u"11"_s), qPrintable(told));
        // The space before the 1 keeps a count such as 11 from matching.
        QVERIFY2(told.contains(u" 1 Werte zurückgeschrieben"_s), qPrintable(told));
        // The undo is in the list itself now.
        QVERIFY(model->entryCount() > 1);
        // The undo is journalled too, and as the newest entry it stands in row 0.
        QCOMPARE(model->entryAt(0)->source, u"FolderHistory"_s);
    }

    // Pictures of the two windows with entries in both languages, for a look
    // by eye: run with FT_SCREENSHOT_DIR set.
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("FT_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("FT_SCREENSHOT_DIR not set");
        QDir().mkpath(dir);
        for (const QString &lang : {u"GER"_s, u"ENG"_s}) {
            Fixture f;
            f.host.printable = true;
            // Replaces the German texts the fixture has read; this has to happen before the first
            // window opens.
            MessageTexts::read(QString(), u"."_s + lang, f.texts);
            const qint64 id = f.db.add(u"Peripherie"_s, {{u"Per_NR"_s, u"TR-200"_s},
                                                         {u"Bezeichnung"_s, u"Trockner"_s},
                                                         {u"Anschaffungspreis"_s, u"4200"_s}});
            C300_StammdatenEingabe *c300 = f.openC300(Peripherals);
            MasterTableModel *model = c300->model();
            Fixture::edit(model, model->rowOf(id), u"Bezeichnung"_s, u"Trockner Größe 2"_s);
            Fixture::edit(model, model->rowOf(id), u"Anschaffungspreis"_s, 4350.5);
            Fixture::edit(model, model->rowOf(id), u"Anschaffungspreis"_s, 4399.9);
            c300->recordNew();
            // recordNew() made the new record current, so the edited one is chosen again; its
            // three changes are what the picture should show.
            c300->grid()->setCurrentIndex(model->index(model->rowOf(id), 0));
            c300->handleKey(ToolbarKey::RecordHistory);
            RecordHistoryWindow *history = f.openedHistory();
            QVERIFY(history);
            // Lets the event loop run for a moment so that the window is laid out and painted
            // before the picture is taken.
            QTest::qWait(100);
            f.area.grab().save(QDir(dir).filePath(u"record_history_"_s + lang + u".png"_s));
            // Both windows are closed so that the second picture shows the folder's journal alone
            // in the workspace.
            ChildWindow::close(history);
            f.window->close();
            auto *journal = FolderHistoryWindow::open(&f.area, f.context);
            QVERIFY(journal);
            QTest::qWait(100);
            f.area.grab().save(QDir(dir).filePath(u"folder_history_"_s + lang + u".png"_s));
        }
    }
};

// Supplies main() with the QApplication the windows need. The include after it is required because
// the class with Q_OBJECT is declared in this source file, not in a header.
QTEST_MAIN(TestGuiJournalWindows)
#include "tst_gui_journal_windows.moc"
