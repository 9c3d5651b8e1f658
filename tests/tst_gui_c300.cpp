/*
 * Drives the C300 master data window through real widgets, key presses and mouse clicks, and
 * checks what reaches the database, the configuration and the user. Each test builds its own
 * Fixture, puts in the rows, host flags and configuration the window should start with, and then
 * calls open(). The effects are read back from four places: the window's model, the table itself
 * through stored() and records(), the scripted message port, and the recording host that notes
 * menu locks, printouts and opened windows. Answers to questions must be put into the port before
 * the action that asks.
 */
#include "calcconfig/config_state.h"
#include "kit/editor_toolbar.h"
#include "kit/grid_view.h"
#include "kit/record_navigator.h"
#include "kit/table_search_bar.h"
#include "kit/window_context.h"
#include "masterdata/folder_databases.h"
#include "masterdata/master_table_model.h"
#include "masterdata/master_window_argument.h"
#include "print/page_plan.h"
#include "print/print_output.h"
#include "shell/program_state.h"
#include "store/access_codes.h"
#include "store/dialog_texts.h"
#include "store/message_texts.h"
#include "store/twips.h"
#include "store/user_store.h"
#include "support/firm_db_fixture.h"
#include "support/recording_window_host.h"
#include "support/scripted_message_port.h"
#include "windows/c300/ui/c300_stammdateneingabe.h"
#include "windows/window_list.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Slot of the table Peripherie. It is both the argument that opens the window on this table and
// the first index of its column widths in the layout configuration.
constexpr int Peripherals = 4;

// An open C300 on the databases of a temporary data folder.
struct Fixture
{
    // The order of these members matters: databases and context are built from members declared
    // above them, and C++ initialises members in declaration order. The area comes later still, so
    // it is destroyed, with the window in it, before the context the window was given.
    FirmDbFixture db;
    ConfigState config;
    ProgramState program;
    DialogTexts texts;
    ScriptedMessagePort port;
    UserStore users;
    AccessCodeList codes;
    RecordingWindowHost host;
    // Built while program does not yet hold the temporary folder's paths; the constructor body
    // assigns them. Nothing may be opened through it before that.
    FolderDatabases databases{program};
    WindowContext context{program, program,   config, texts, users,
                          codes,   databases, port,   host,  WindowList::chain()};
    QMdiArea area;
    // Becomes null by itself when the subwindow is destroyed, which is how a test notices that the
    // window has closed. The helpers below dereference it, so they may be called only between
    // open() and the closing.
    QPointer<QMdiSubWindow> window;

    Fixture()
    {
        // The cast to the base class copies the paths alone; the rest of the program state stays
        // as it was constructed.
        static_cast<DataPaths &>(program) = db.state;
        // The window writes its configuration into these two folders: ZUNTAR20_CFG_01.cfg into
        // firmdata and config.cfi into USER.
        db.root.mkdir(u"VQ_FIRM01/firmdata"_s);
        db.root.mkdir(u"VQ_INIT/USER"_s);
        // This word reappears in the window title, which the opening test expects to be "C300
        // Stammdaten".
        texts.setText(u"FTConfig"_s, 36, u"Stammdaten"_s);
        // Each placeholder names its own number, so the export test can tell from the message
        // which texts were used and in which order.
        for (int e = 47; e <= 50; ++e)
            texts.setText(u"A01"_s, e, u"A01-%1"_s.arg(e));
        // With this mark a typed "1234,5" is stored as 1234.5, and 52.5 is shown as "52,50" when
        // the window is opened from the menu.
        config.calc.Dezimaltrennung = u","_s;
        // The tooltip of the back key is expected to contain this name.
        config.calc.IndividualDialog[10] = u"Zuschläge"_s;
        // A label carries its table and field number, so "T7 Feld 1" as a heading proves that the
        // labels of table 7 were used and not those of a neighbour.
        for (int t = 1; t <= 13; ++t) {
            config.calc.TableFieldLabelCount[t] = 30;
            for (int i = 1; i <= 30; ++i)
                config.calc.TableFieldLabels[t][i] = u"T%1 Feld %2"_s.arg(t).arg(i);
        }
        // The windows that the keys back, next and up lead to, in this order.
        host.openable = {u"C210"_s, u"C301"_s, EditorChain::StartMenu};
        // A fixed size, because the half-size window is placed in proportion to the area's
        // viewport and headings are clicked by position.
        area.resize(1400, 800);
    }

    // The argument is a table slot, optionally combined with MasterWindowArgument::HalfSize. The
    // area is shown and exposed first, since keyboard focus and visibility checks need a window
    // that is on the screen.
    void open(int argument)
    {
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // Not deleted here: after openIn() it is the widget of a subwindow in the area, and Qt's
        // parent ownership frees it.
        auto *c300 = new C300_StammdatenEingabe(context, argument);
        window = c300->openIn(&area);
        QVERIFY(window);
    }
    C300_StammdatenEingabe *c300() const
    {
        return qobject_cast<C300_StammdatenEingabe *>(window->widget());
    }
    GridView *grid() const { return c300()->grid(); }
    MasterTableModel *model() const { return c300()->model(); }
    // Finds a column by its field name, so that the tests do not depend on the order of the
    // fields. The result is -1 for an unknown field, which gives an invalid model index.
    int columnOf(const QString &field) const
    {
        for (int c = 0; c < model()->columnCount(); ++c)
            if (model()->columns().at(c).field == field)
                return c;
        return -1;
    }
    QVariant stored(const QString &table, const QString &field, qint64 rowId) const
    {
        auto conn = db.master();
        QSqlQuery q(conn->database());
        q.prepare(u"SELECT "_s + field + u" FROM "_s + table + u" WHERE rowid = ?"_s);
        q.addBindValue(rowId);
        if (!q.exec() || !q.next())
            return u"<none>"_s;
        return q.value(0);
    }
    int records(const QString &table) const { return int(db.all(table).size()); }
    // Lists the names of the visible keys in toolbar order. The name is the action's data; actions
    // without one, such as separators, are left out.
    QStringList visibleKeys() const
    {
        QStringList keys;
        for (QAction *a : c300()->toolbar()->actions())
            if (a->isVisible() && !a->data().toString().isEmpty())
                keys.append(a->data().toString());
        return keys;
    }
};

// The first key opens the cell's editor; the rest goes in as typed text
// (key events carry Latin-1 only).
void typeText(const QString &text)
{
    // The text must not be empty, and its first character must exist in Latin-1. For "Trockner
    // Größe 2 €" only "T" is sent as a key, and the rest with the euro sign is inserted.
    QTest::keyClick(QApplication::focusWidget(), text.at(0).toLatin1());
    // The focus is looked up again because the first key moves it from the grid to the editor.
    // QLineEdit::insert() applies the editor's validator, so text the cell does not take is turned
    // away here as well.
    if (auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
        line->insert(text.mid(1));
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test of the same name. No test relies on records left by another, as each fixture has its own
// folder.
class TestGuiC300 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The argument is what the caller hands to the window, and keys is the number of toolbar keys
    // expected to be visible. Slot 0 must show the same table as slot 1.
    void opening_data()
    {
        QTest::addColumn<int>("argument");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<int>("keys");
        // The full toolbar's keys, the .xlsx export key beside the .xls one,
        // undo, redo and the record's history.
        QTest::newRow("machines from the menu")
            << 1 << u"SpritzgiessMaschinen1"_s << u"T1 Feld 1"_s << 24;
        QTest::newRow("masterbatch labels of table 7") << 7 << u"Farben"_s << u"T7 Feld 1"_s << 24;
        // The fixture fills labels for tables 1 to 13 only, so for slot 14 the heading is the
        // field's own name.
        QTest::newRow("project table shows field names")
            << 14 << u"projects_single_parts"_s << u"Angebotsnummer"_s << 24;
        QTest::newRow("chain: no slot") << 0 << u"SpritzgiessMaschinen1"_s << u"T1 Feld 1"_s << 24;
        // The flag is combined with the slot by a bitwise or; the window must still find table 13
        // and its labels.
        QTest::newRow("machine selection: half size")
            << (13 | MasterWindowArgument::HalfSize) << u"Fertigung_Personal"_s << u"T13 Feld 1"_s
            << 5;
    }

    void opening()
    {
        QFETCH(int, argument);
        QFETCH(QString, table);
        QFETCH(QString, heading);
        QFETCH(int, keys);
        Fixture f;
        f.open(argument);
        // Opening locks the menu once. The matching unlock is checked in the closing test.
        QCOMPARE(f.host.menuLocks, QList<bool>{true});
        QCOMPARE(f.c300()->windowTitle(), u"C300 Stammdaten"_s);
        QCOMPARE(f.model()->table()->name, table);
        QCOMPARE(f.model()->headerData(0, Qt::Horizontal).toString(), heading);
        // The empty table got its record with the key "-".
        QCOMPARE(f.model()->rowCount(), 1);
        QCOMPARE(f.model()->data(f.model()->index(0, 0)).toString(), u"-"_s);
        QCOMPARE(f.c300()->navigator()->counterText().trimmed(), u"Max: 1"_s);
        // The print key stays hidden while printing does not exist.
        QVERIFY(!f.visibleKeys().contains(u"Print_Preview"_s));
        QCOMPARE(f.visibleKeys().size(), keys);
        if (MasterWindowArgument::halfSize(argument)) {
            // The lists are compared whole, so the order of the five remaining keys counts too.
            QCOMPARE(f.visibleKeys(), (QStringList{u"DSUndo"_s, u"DSRedo"_s, u"DSHistory"_s,
                                                   u"TabMaxBest"_s, u"help"_s}));
            QCOMPARE(f.window->width(), Twips::toPixels(10500));
            // The half-size window starts two thirds down the viewport, which leaves the upper
            // part to the editor above it. For a viewport 800 pixels high this is 1600 / 3, so
            // 533.
            QCOMPARE(f.window->y(), f.area.viewport()->height() * 2 / 3);
        } else {
            QVERIFY(f.window->isMaximized());
            // The shortcut is formatted by Qt in the test as well, because the native spelling of
            // Alt+Left differs between platforms.
            QCOMPARE(f.c300()->toolbar()->button(u"back"_s)->toolTip(),
                     u"zurück: Öffnet Zuschläge ("_s +
                         QKeySequence(Qt::ALT | Qt::Key_Left).toString(QKeySequence::NativeText) +
                         u')');
        }
    }

    void printKeyWhenPrintingExists()
    {
        Fixture f;
        // Set before open(), so that the window finds printing available when it decides which
        // keys to show. The opening test covers the opposite case.
        f.host.printable = true;
        f.open(6);
        QVERIFY(f.visibleKeys().contains(u"Print_Preview"_s));
        QVERIFY(f.c300()->handleKey(u"Print_Preview"_s));
        QCOMPARE(f.host.printed.size(), 1);
        QCOMPARE(f.host.printed.at(0).printKey, u"Stammdaten"_s);
        QCOMPARE(f.host.printed.at(0).settings->jobName,
                 u"VARENO®-Software_Setup_Kunststoffstammdaten"_s);
        QCOMPARE(f.host.printed.at(0).settings->orientation, PageOrientation::Landscape);
        QCOMPARE(f.host.printed.at(0).settings->margins.left, 288);
        // The same object, not a copy: the printout works on the window's own model.
        QCOMPARE(f.host.printed.at(0).grid, f.model());
    }

    // The print key hands over a table of which the grid has fetched only
    // its first rows; the printout holds every record all the same.
    void printHoldsEveryRecord_data()
    {
        // The smaller number is quick, and the larger one shows that the rule also holds for a big
        // table.
        QTest::addColumn<int>("records");
        QTest::newRow("406") << 406;
        QTest::newRow("100,000") << 100000;
    }
    void printHoldsEveryRecord()
    {
        QFETCH(int, records);
        Fixture f;
        {
            // The block ends the query and the connection before the window opens the same
            // database.
            auto db = f.db.master();
            QSqlDatabase &sql = db->database();
            // One transaction around all inserts; a commit for each of 100,000 records would take
            // far longer.
            QVERIFY(sql.transaction());
            QSqlQuery q(sql);
            QVERIFY(q.prepare(
                u"INSERT INTO Kunststoffstammdaten (Mat_ID, Handelsname) VALUES (?, ?)"_s));
            for (int i = 1; i <= records; ++i) {
                // Six digits with leading zeros make the text order equal to the number order.
                // Record 406 becomes "KH-PA46-GF30-000406" and is therefore the last row when
                // sorted by key.
                q.addBindValue(u"KH-PA46-GF30-%1"_s.arg(i, 6, 10, QChar(u'0')));
                q.addBindValue(u"Name %1"_s.arg(i));
                QVERIFY(q.exec());
            }
            QVERIFY(sql.commit());
        }
        f.host.printable = true;
        f.open(6);
        QVERIFY(f.c300()->handleKey(u"Print_Preview"_s));
        QCOMPARE(f.host.printed.size(), 1);
        const PrintSource &source = f.host.printed.at(0);
        // Lays out the pages from exactly what the window handed to the host, without touching the
        // window's model first.
        const PagePlan plan = PagePlan::build(*source.grid, *source.settings, PrintOutput::A4Twips);
        QCOMPARE(plan.block().height(), records);
        // The last row is read as well, so a correct height with missing contents would not pass.
        QCOMPARE(source.grid->data(source.grid->index(records - 1, 0)).toString(),
                 u"KH-PA46-GF30-%1"_s.arg(records, 6, 10, QChar(u'0')));
    }

    // An emptied table gets its "-" record again when it is shown again.
    void deleteAndEmptyTableRule()
    {
        Fixture f;
        f.open(Peripherals);
        QCOMPARE(f.records(u"Peripherie"_s), 1);
        // The port answers from this list instead of showing a dialog, so an answer has to be
        // there before recordDel() asks.
        f.port.answers = {MessagePort::Answer::No};
        f.c300()->recordDel();
        QCOMPARE(f.port.questions(), 1);
        QCOMPARE(f.port.log.at(0).text, u"Aktueller Datensatz wird gelöscht ?"_s);
        QCOMPARE(f.port.log.at(0).title, u"VARENO-Warnhinweis"_s);
        // The preset answer is No, so deleting takes a deliberate Yes.
        QCOMPARE(f.port.log.at(0).preset, MessagePort::Answer::No);
        QCOMPARE(f.records(u"Peripherie"_s), 1);
        f.port.answers = {MessagePort::Answer::Yes};
        f.c300()->recordDel();
        QCOMPARE(f.records(u"Peripherie"_s), 0);
        QCOMPARE(f.model()->rowCount(), 0);
        // No active row: nothing is asked, nothing deleted.
        const int asked = f.port.questions();
        f.c300()->recordDel();
        QCOMPARE(f.port.questions(), asked);
        // The two keys leave Peripherie and come back to it. The "-" record appears on this
        // return, not right after the deletion, where the table stayed empty.
        QVERIFY(f.c300()->handleKey(u"sprg1"_s));
        QVERIFY(f.c300()->handleKey(u"but4"_s));
        QCOMPARE(f.records(u"Peripherie"_s), 1);
    }

    void newRecordStoresWidths()
    {
        Fixture f;
        f.db.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}});
        f.open(Peripherals);
        // Changed by code before recordNew(), because creating a record is what is expected to
        // carry the current widths into the configuration.
        f.grid()->setColumnWidth(1, 150);
        f.c300()->recordNew();
        QCOMPARE(f.records(u"Peripherie"_s), 2);
        // The row is asked from the grid and not assumed, since the new record takes its place in
        // the sort order.
        const int row = f.grid()->currentIndex().row();
        QCOMPARE(f.model()->data(f.model()->index(row, 0)).toString(), u"-"_s);
        // Widths are kept in twips, and the second index counts from 1: grid column 1 is entry 2.
        // Entry 29 must stay 0.
        QCOMPARE(int(f.config.layout.TabellenLayoutBreite[Peripherals][2]), Twips::fromPixels(150));
        QCOMPARE(int(f.config.layout.TabellenLayoutBreite[Peripherals][29]), 0);
        QVERIFY(QFileInfo::exists(f.db.root.file(u"VQ_INIT/USER/config.cfi"_s)));
    }

    // Typed at the keyboard: a good value is written at once, a bad one is
    // refused with a message and the record keeps its value.
    void keyboardEdits_data()
    {
        // The column stored holds the value as the database returns it, with a decimal point
        // whatever mark was typed.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("text") << u"Bezeichnung"_s << u"Trockner Größe 2 €"_s
                              << u"Trockner Größe 2 €"_s;
        QTest::newRow("number with comma") << u"Anschaffungspreis"_s << u"1234,5"_s << u"1234.5"_s;
        // The cell takes no letters: the typing is refused, the value stays.
        QTest::newRow("letters in a number") << u"Anschaffungspreis"_s << u"abc"_s << QString();
        // The point is taken as a decimal mark too, although the fixture sets a comma: "12.5" is
        // stored as 12.5 and not as 125.
        QTest::newRow("the key pad's point") << u"Anschaffungspreis"_s << u"12.5"_s << u"12.5"_s;
    }

    void keyboardEdits()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Fixture f;
        const qint64 id = f.db.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s},
                                                     {u"Bezeichnung"_s, u"alt"_s},
                                                     {u"Anschaffungspreis"_s, u"7"_s}});
        f.open(Peripherals);
        // Read before any typing, so a refused input is compared with what the table really held.
        const QVariant before = f.stored(u"Peripherie"_s, field, id);
        f.grid()->setCurrentIndex(f.model()->index(0, f.columnOf(field)));
        f.grid()->setFocus();
        typeText(typed);
        // Sent to whatever has the focus, because a refused first key need not have left an editor
        // open.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (stored.isEmpty()) {
            QCOMPARE(f.stored(u"Peripherie"_s, field, id), before);
            // The fixed 7 fits because the only row of the test table that is refused edits
            // Anschaffungspreis, which starts with 7.
            QCOMPARE(f.model()->data(f.model()->index(0, f.columnOf(field)), Qt::EditRole),
                     QVariant(7.0));
        } else {
            QCOMPARE(f.stored(u"Peripherie"_s, field, id).toString(), stored);
            QCOMPARE(f.port.messages(), 0);
        }
    }

    // Opening and leaving the editor of a number shown with fewer decimals
    // than it holds keeps the stored number.
    void unchangedEditKeepsPrecision()
    {
        Fixture f;
        const qint64 id = f.db.add(u"Peripherie"_s,
                                   {{u"Per_NR"_s, u"P1"_s}, {u"Anschaffungspreis"_s, u"0.085"_s}});
        f.open(Peripherals);
        // The comparison uses the value as read back and not the text 0.085, so the way the column
        // holds the number plays no part.
        const QVariant before = f.stored(u"Peripherie"_s, u"Anschaffungspreis"_s, id);
        f.grid()->setCurrentIndex(f.model()->index(0, f.columnOf(u"Anschaffungspreis"_s)));
        f.grid()->setFocus();
        // F2 opens the editor without changing its text, and Return then leaves it as if the input
        // were finished. Writing the shown, shorter text back would change the record.
        QTest::keyClick(f.grid(), Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.stored(u"Peripherie"_s, u"Anschaffungspreis"_s, id), before);
    }

    // Delete empties the current cell, here the key in column 0. A record may not lose its key, so
    // one message appears, and both the table and the model keep "P1".
    void emptiedKeyRefused()
    {
        Fixture f;
        const qint64 id = f.db.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}});
        f.open(Peripherals);
        f.grid()->setCurrentIndex(f.model()->index(0, 0));
        f.grid()->setFocus();
        QTest::keyClick(f.grid(), Qt::Key_Delete);
        QCOMPARE(f.port.messages(), 1);
        QCOMPARE(f.stored(u"Peripherie"_s, u"Per_NR"_s, id).toString(), u"P1"_s);
        QCOMPARE(f.model()->data(f.model()->index(0, 0)).toString(), u"P1"_s);
    }

    void searchAndSort()
    {
        Fixture f;
        // Added out of order, so that a list sorted by key can be told from one in the order of
        // entry.
        for (const QString &k : {u"B1"_s, u"A1"_s, u"C1"_s, u"A2"_s})
            f.db.add(u"Peripherie"_s, {{u"Per_NR"_s, k}, {u"Bezeichnung"_s, u"Gerät "_s + k}});
        f.open(Peripherals);
        QLineEdit *search = f.c300()->searchBar()->lineEdit();
        search->setFocus();
        // The small "a" finds A1 and A2, so case does not matter. The word "Gerät" in every name
        // has an "ä" and no "a", so it adds no hits.
        QTest::keyClicks(search, u"a"_s);
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(f.model()->rowCount(), 2);
        QCOMPARE(f.c300()->navigator()->counterText().trimmed(), u"Max: 2"_s);
        QTest::keyClick(search, Qt::Key_Escape);
        // Waits, as the full list may come back only after the event loop has run.
        QTRY_COMPARE(f.model()->rowCount(), 4);
        // A click on a heading sorts in the database; the key's heading
        // brings the key order back.
        QHeaderView *header = f.grid()->horizontalHeader();
        const int name = f.columnOf(u"Bezeichnung"_s);
        // The click goes to the header's viewport, which is the widget that receives mouse events.
        // The position takes scrolling into account and lies 5 pixels inside the section.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(name) + 5, header->height() / 2));
        QCOMPARE(f.model()->sortColumn(), name);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
        QCOMPARE(f.model()->sortColumn(), 0);
        QCOMPARE(f.model()->data(f.model()->index(0, 0)).toString(), u"A1"_s);
    }

    void firstAndLastRecordKeys()
    {
        Fixture f;
        // More records than the model fetches at first, so Ctrl+End has to bring in the rest
        // before it can reach row 449. The three digits keep text order and number order equal.
        for (int i = 0; i < 450; ++i)
            f.db.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P%1"_s.arg(i, 3, 10, QChar(u'0'))}});
        f.open(Peripherals);
        f.grid()->setFocus();
        QTest::keyClick(f.grid(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(f.grid()->currentIndex().row(), 449);
        QCOMPARE(f.model()->data(f.grid()->currentIndex().siblingAtColumn(0)).toString(),
                 u"P449"_s);
        QTest::keyClick(f.grid(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(f.grid()->currentIndex().row(), 0);
        QCOMPARE(f.c300()->navigator()->counterText().trimmed(), u"Max: 450"_s);
    }

    // The window is worked without a mouse: records, tables and the search.
    void keyboardAlone()
    {
        Fixture f;
        f.db.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}});
        f.open(Peripherals);
        f.grid()->setFocus();
        QTest::keyClick(f.grid(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(f.records(u"Peripherie"_s), 2);
        QCOMPARE(f.model()->data(f.grid()->currentIndex().siblingAtColumn(0)).toString(), u"-"_s);
        // Must be in place before Ctrl+Delete, which asks before it deletes.
        f.port.answers = {MessagePort::Answer::Yes};
        QTest::keyClick(f.grid(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(f.records(u"Peripherie"_s), 1);
        QTest::keyClick(f.grid(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), f.c300()->searchBar()->lineEdit());
        f.grid()->setFocus();
        // Ctrl+PageDown goes to the next table, from slot 4 to 5. The two steps back then lead
        // over 4 to 3.
        QTest::keyClick(f.grid(), Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(f.c300()->slot(), 5);
        // Sent to the widget with the focus and not to the grid: after a change of table the focus
        // must still be where the window's keys work.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(f.c300()->slot(), 3);
    }

    // A database that is gone, read-only or older than the schema opens
    // with a message and no crash.
    void faultsOnOpening_data()
    {
        // The expected message is only a part of the full text. A missing database leaves the list
        // empty, while the other two faults still show the record.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("rows");
        QTest::newRow("database missing") << u"missing"_s << u"kann nicht geöffnet werden"_s << 0;
        QTest::newRow("database read-only") << u"readonly"_s << u"schreibgeschützt"_s << 1;
        QTest::newRow("older table") << u"older"_s << u"weichen vom erwarteten Aufbau ab"_s << 1;
    }

    void faultsOnOpening()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QFETCH(int, rows);
        Fixture f;
        f.db.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}});
        // The path is taken while the database is still intact, before the fault is made.
        const QString path = f.db.master()->nativePath();
        if (fault == u"missing"_s)
            QVERIFY(QFile::remove(path));
        if (fault == u"readonly"_s)
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        if (fault == u"older"_s) {
            auto conn = f.db.master();
            QSqlQuery q(conn->database());
            // Dropping one column makes the table differ from the schema the window expects.
            QVERIFY(q.exec(u"ALTER TABLE Peripherie DROP COLUMN Hersteller"_s));
        }
        f.open(Peripherals);
        QCOMPARE(f.port.messages(), 1);
        QVERIFY2(f.port.log.at(0).text.contains(message), qPrintable(f.port.log.at(0).text));
        QCOMPARE(f.model()->rowCount(), rows);
        if (fault == u"readonly"_s) {
            // A read-only database must also show in the cells: they are displayed but offer no
            // editing.
            QVERIFY(!(f.model()->flags(f.model()->index(0, 1)) & Qt::ItemIsEditable));
            // Write permission is given back before the next key opens another table of the same
            // database.
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        }
        QVERIFY(f.c300()->handleKey(u"but6"_s)); // another table still opens
    }

    void columnSizingSwitches()
    {
        Fixture f;
        // A text of 120 characters makes the column wide enough for the two sizing modes to differ
        // clearly.
        f.db.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}, {u"Bezeichnung"_s, QString(120, u'x')}});
        f.open(Peripherals);
        const int name = f.columnOf(u"Bezeichnung"_s);
        // The width in the starting mode, where DBLayout[0] is 0. Pressing the key twice must
        // return to exactly this width.
        const int max = f.grid()->columnWidth(name);
        f.c300()->handleKey(u"TabMaxBest"_s);
        QCOMPARE(f.config.user.DBLayout[0], qint16(1));
        QVERIFY(f.grid()->columnWidth(name) < max);
        f.c300()->handleKey(u"TabMaxBest"_s);
        QCOMPARE(f.config.user.DBLayout[0], qint16(0));
        QCOMPARE(f.grid()->columnWidth(name), max);
    }

    void exportKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("Excel 97") << u"EXCEL"_s << u".xls"_s;
        QTest::newRow("Office Open XML") << u"EXCEL_xlsx"_s << u".xlsx"_s;
    }
    void exportKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, suffix);
        Fixture f;
        f.db.add(u"Zuordnung_Peripherie_Maschinen"_s, {{u"Masch_NR"_s, u"M1"_s}});
        // Slot 5 is the table Zuordnung_Peripherie_Maschinen, whose name also goes into the file
        // name.
        f.open(5);
        f.c300()->handleKey(key);
        const QString file = f.db.root.file(
            u"VQ_FIRM01/export/Stammdaten_Zuordnung_Peripherie_Maschinen"_s + suffix);
        QVERIFY(QFileInfo::exists(file));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // An .xlsx file is a ZIP archive and starts with the bytes "PK"; an .xls file does not.
        // This shows that the format follows the key and not just the suffix.
        QCOMPARE(written.read(2) == "PK", suffix == u".xlsx");
        QCOMPARE(f.port.messages(), 1);
        // The message joins text 47, a line break and text 48, followed by a colon.
        QVERIFY(f.port.log.last().text.startsWith(u"A01-47\nA01-48: "_s));
    }

    void closingWritesConfigurationAndUnlocks_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<int>("argument");
        QTest::newRow("back") << u"back"_s << u"C210"_s << 0;
        QTest::newRow("next") << u"next"_s << u"C301"_s << 0;
        QTest::newRow("up") << u"up"_s << EditorChain::StartMenu << 0;
    }

    void closingWritesConfigurationAndUnlocks()
    {
        QFETCH(QString, key);
        QFETCH(QString, opened);
        QFETCH(int, argument);
        Fixture f;
        f.open(6);
        QVERIFY(f.c300()->handleKey(key));
        // The window is destroyed from the event loop, after handleKey() has returned, so the test
        // waits until the pointer is null.
        QTRY_VERIFY(!f.window);
        QCOMPARE(f.host.menuLocks, (QList<bool>{true, false}));
        // Exactly one window is opened, and with argument 0.
        QCOMPARE(f.host.opened, (QList<RecordingWindowHost::Opened>{{opened, argument}}));
        QVERIFY(QFileInfo::exists(f.db.root.file(u"VQ_FIRM01/firmdata/ZUNTAR20_CFG_01.cfg"_s)));
    }

    // Every key, the record control, the search line and the grid's cells
    // can be found and read by assistive tools.
    // Opened from the menu the table shows its numbers with Dezimaltrennung;
    // below the machine selection editor in the marks of that editor's grid,
    // so one screen does not show "38.50" above "52,00".
    void numbersInTheMarksOfTheScreen_data()
    {
        QTest::addColumn<int>("argument");
        QTest::addColumn<int>("special");
        QTest::addColumn<QString>("decimal");
        // Taken from the running locale, because below the machine selection the window follows
        // the user's settings and not the configuration.
        const QString user = QLocale().decimalPoint();
        QTest::newRow("from the menu") << 13 << 0 << u","_s;
        QTest::newRow("below C204, the user's marks")
            << (13 | MasterWindowArgument::HalfSize) << 0 << user;
        QTest::newRow("below C204, special marks")
            << (13 | MasterWindowArgument::HalfSize) << 1 << u";"_s;
    }
    void numbersInTheMarksOfTheScreen()
    {
        QFETCH(int, argument);
        QFETCH(int, special);
        QFETCH(QString, decimal);
        Fixture f;
        f.config.calc.SpezielleVorgabenGrids = qint16(special);
        if (special)
            f.config.calc.Dezimaltrennung = u";"_s;
        const qint64 id = f.db.add(u"Fertigung_Personal"_s,
                                   {{u"Personal_ID"_s, u"P1"_s}, {u"Stundensatz"_s, u"52,5"_s}});
        QVERIFY(id > 0);
        f.open(argument);
        const int rate = f.columnOf(u"Stundensatz"_s);
        const QModelIndex cell = f.model()->index(0, rate);
        // The stored 52.5 is shown with two decimals, for example "52;50" with the special marks.
        QCOMPARE(cell.data(Qt::DisplayRole).toString(), u"52"_s + decimal + u"50"_s);
        // A number typed in the marks shown is read in them.
        f.grid()->setCurrentIndex(cell);
        f.grid()->setFocus();
        typeText(u"4"_s + decimal + u"25"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // 4.25 has an exact binary form, so the comparison holds even if the column keeps single
        // precision.
        QTRY_COMPARE(f.stored(u"Fertigung_Personal"_s, u"Stundensatz"_s, id).toDouble(), 4.25);
    }

    void accessible()
    {
        Fixture f;
        f.db.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}, {u"Bezeichnung"_s, u"Trockner"_s}});
        f.open(Peripherals);
        for (QAction *a : f.c300()->toolbar()->actions())
            if (!a->isSeparator() && !a->data().toString().isEmpty())
                QVERIFY2(!a->toolTip().isEmpty(), qPrintable(a->data().toString()));
        // Only visible parts are checked, and either an accessible name or a tooltip is enough for
        // a screen reader to announce them.
        for (QWidget *w : f.c300()->navigator()->findChildren<QWidget *>())
            if (w->isVisible())
                QVERIFY2(!w->accessibleName().isEmpty() || !w->toolTip().isEmpty(),
                         qPrintable(w->objectName()));
        QVERIFY(!f.c300()->searchBar()->lineEdit()->accessibleName().isEmpty());
        QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(f.grid());
        QVERIFY(grid);
        QAccessibleTableInterface *table = grid->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 1);
        // Rows and columns count from 0 here and headings are not included, so this is Bezeichnung
        // of the first record.
        QAccessibleInterface *cell = table->cellAt(0, 1);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), u"Trockner"_s);
    }

    // Pictures of the window for a look by eye: run with FT_SCREENSHOT_DIR set
    // and a display (xcb), in both languages.
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("FT_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("FT_SCREENSHOT_DIR not set");
        for (const QString &lang : {u"GER"_s, u"ENG"_s}) {
            Fixture f;
            MessageTexts::read(QString(), u"."_s + lang, f.texts);
            // Set after the texts of the language are read, so that the title word fits the
            // picture's language.
            f.texts.setText(u"FTConfig"_s, 36,
                            lang == u"GER"_s ? u"Stammdaten"_s : u"Master data"_s);
            for (int i = 0; i < 40; ++i)
                f.db.add(u"Kunststoffstammdaten"_s,
                         {{u"Mat_ID"_s, u"PA6-%1"_s.arg(i)},
                          {u"Handelsname"_s, u"Ultramid Größe %1"_s.arg(i)},
                          {u"Dichte"_s, u"1.1%1"_s.arg(i % 10)},
                          {u"Mat_Datum"_s, u"2024-03-01"_s}});
            f.open(6);
            f.area.resize(1600, 700);
            // Gives the new size time to be laid out and painted before the picture is taken.
            QTest::qWait(200);
            f.area.grab().save(QDir(dir).filePath(u"c300_"_s + lang + u".png"_s));
        }
    }
};

// Supplies main() with a QApplication, which the widgets need. The class uses Q_OBJECT inside a
// source file, so its moc output has to be included after it.
QTEST_MAIN(TestGuiC300)
#include "tst_gui_c300.moc"
