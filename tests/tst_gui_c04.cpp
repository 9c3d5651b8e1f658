/*
 * Drives the C04 account window through clicks, typed text and toolbar commands, and checks both
 * what the grid shows and what reaches the account file. A fixture builds five known accounts in
 * memory over a temporary data root, and a recording host and a scripted message port stand in for
 * the main window and the message boxes. Tests adjust the fixture first, then call open(), act on
 * the window and mostly close it before reading the file back into a separate store. Accounts,
 * folders, rows and columns count from 1.
 */
#include "calcconfig/config_state.h"
#include "grid/grid_model.h"
#include "kit/editor_toolbar.h"
#include "kit/grid_view.h"
#include "kit/window_context.h"
#include "masterdata/folder_databases.h"
#include "shell/program_state.h"
#include "store/access_codes.h"
#include "store/dialog_texts.h"
#include "store/message_texts.h"
#include "store/user_store.h"
#include "support/data_root_checksums.h"
#include "support/recording_window_host.h"
#include "support/scripted_message_port.h"
#include "support/temp_root.h"
#include "windows/c04/ui/c04_benutzerkonten.h"
#include "windows/c04/user_list_grid.h"
#include "windows/window_list.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Column of the R box of a folder; W and S follow it.
int rColumn(int folder)
{
    // Three account columns come first, then three boxes for each folder: folder 1 starts at
    // column 4, folder 2 at 7 and folder 10 at 31, whose S box is column 33, the last one.
    return 4 + 3 * (folder - 1);
}

// An open C04 over five accounts "anna" … "emil" of a temporary data root.
struct Fixture
{
    TempRoot root;
    ConfigState config;
    ProgramState program;
    DialogTexts texts;
    ScriptedMessagePort port;
    UserStore users;
    AccessCodeList codes;
    RecordingWindowHost host;
    FolderDatabases databases{program};
    // Built from the members above, so the order of declaration matters. The area with the C04
    // window inside it comes later and is therefore destroyed first, while everything the window
    // was given still exists.
    WindowContext context{program, program,   config, texts, users,
                          codes,   databases, port,   host,  WindowList::chain()};
    QMdiArea area;
    // Becomes null by itself when the window is deleted, which closingWritesOnlyTheAccountFile()
    // waits for.
    QPointer<C04_Benutzerkonten> window;

    explicit Fixture(bool management = true)
    {
        root.mkdir(u"VQ_INIT"_s);
        // A neighbouring file that has to keep its checksum when C04 saves.
        root.writeBytes(u"VQ_INIT/other.cfg"_s, "unchanged");
        program.DataPath = root.dataPath();
        // Each text carries its own number, so a test can tell which one a caption uses: a header
        // reading "C04-10" shows text 10.
        for (int n = 1; n <= 20; ++n)
            texts.setText(u"C04"_s, n, u"C04-%1"_s.arg(n));
        MessageTexts::read(QString(), u".GER"_s, texts);
        const QStringList names{u"anna"_s, u"bert"_s, u"carl"_s, u"dora"_s, u"emil"_s};
        users.UserCount = 5;
        for (int i = 1; i <= 5; ++i) {
            // Accounts start at index 1 while the list of names starts at 0, hence the i - 1
            // below.
            UserAccount &a = users.accounts[std::size_t(i)];
            a.UserName = names.at(i - 1);
            a.AccountText1 = u"login%1"_s.arg(i);
            a.AccountText2 = u"pw%1"_s.arg(i);
            // Gives the accounts different levels, the same for all ten folders of one account:
            // accounts 1 to 5 get 1, 2, 3, 0 and 1.
            for (int k = 1; k <= 10; ++k)
                a.FolderAccess[std::size_t(k)] = VariantItem::integer(qint16(i % 4));
        }
        // Slots beyond the count, as a count lowered earlier leaves them.
        users.accounts[6].UserName = u"old6"_s;
        users.accounts[6].FolderAccess.fill(VariantItem::integer(3));
        users.InstallationText = u"Werk Nord"_s;
        users.BenutzerverwaltungAktiv = VariantItem::integer(management ? 1 : 0);
        config.layout.Schriftgroesse = 0;
        // The host lets C04 open the start menu, the window that follows it on closing.
        host.openable = {EditorChain::StartMenu};
        area.resize(1400, 800);
    }

    // Separate from the constructor so that a test can change settings, accounts or host first. It
    // can be called again after closing; the new window then works on the same store in memory.
    void open()
    {
        area.show();
        // The area has to be on screen before the window opens in it, as the tests send keys and
        // look for the focus widget.
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        window = C04_Benutzerkonten::open(&area, context);
        QVERIFY(window);
    }
    GridModel *model() const { return window->grid1->gridModel(); }
    // Reads the account file into a store of its own, so the result shows what was written and not
    // what fx.users holds. Messages from reading go to a private port and do not disturb the
    // counts on fx.port.
    UserStore reread() const
    {
        UserStore again;
        ScriptedMessagePort quiet;
        ReadUserStore(again, program.DataPath, quiet);
        return again;
    }
    // Replaces the text of a cell the way a user does: F2 opens the editor, which takes the focus,
    // and Return commits. Whether the new text stays is for the window to decide, so callers check
    // the cell afterwards.
    void typeInto(int row, int column, const QString &text)
    {
        GridView *grid = window->grid1;
        grid->setFocus();
        grid->setActiveCell(row, column);
        QTest::keyClick(grid, Qt::Key_F2);
        auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(line);
        line->selectAll();
        line->insert(text); // as typed; keyClicks takes only ASCII
        QTest::keyClick(line, Qt::Key_Return);
        // Lets work that the commit has queued run before the caller looks at the result.
        QCoreApplication::processEvents();
    }
    // Toggles the box through the space key, so the result depends on its state before: a ticked
    // box goes off.
    void clickBox(int row, int column)
    {
        GridView *grid = window->grid1;
        grid->setFocus();
        grid->setActiveCell(row, column);
        QTest::keyClick(grid, Qt::Key_Space);
    }
    // Takes the names from the grid, not from the store; an empty account gives an empty string
    // and still counts as a row.
    QStringList shownNames() const
    {
        QStringList names;
        for (int r = 1; r <= model()->rowCount(); ++r)
            names.append(model()->text(r, UserListGrid::UserNameColumn));
        return names;
    }
};

} // namespace

class TestGuiC04 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gridLayout();
    void fontSize_data();
    void fontSize();
    void levelIsTheLastTickedBox_data();
    void levelIsTheLastTickedBox();
    void rowsLockedWhileManagementIsOff();
    void countChangeWritesAtOnceWithEmptyNewUsers();
    void deleteAsksAndBringsInAnEmptyAccount_data();
    void deleteAsksAndBringsInAnEmptyAccount();
    void undoOnlyAfterADelete();
    void refusedTexts_data();
    void refusedTexts();
    void emptyNamesMayRepeat();
    void closingWritesOnlyTheAccountFile();
    void cellsAreAccessible();
    void printsTheUserList();
};

void TestGuiC04::gridLayout()
{
    Fixture fx;
    fx.open();
    GridModel *m = fx.model();
    // Three account columns and ten folders with three boxes each: 3 + 10 * 3 = 33.
    QCOMPARE(m->columnCount(), 33);
    QCOMPARE(m->rowCount(), 5);
    QCOMPARE(m->headerRowCount(), 2);
    // Header rows count from 0, unlike the rows of the grid body. In the upper one the account
    // columns share one cell and each tested folder name spans its three boxes.
    QCOMPARE(m->headerSpan(0, 1), 3);
    QCOMPARE(m->headerText(0, 4), u"VQ_FIRM01"_s);
    QCOMPARE(m->headerSpan(0, 4), 3);
    QCOMPARE(m->headerText(0, 31), u"VQ_FIRM10"_s);
    QCOMPARE(m->headerText(1, 1), u"C04-10"_s);
    QCOMPARE(m->headerText(1, 3), u"C04-12"_s);
    // Columns 7 to 9 belong to folder 2 and show the order of the letters.
    QCOMPARE((QStringList{m->headerText(1, 7), m->headerText(1, 8), m->headerText(1, 9)}),
             (QStringList{u"R"_s, u"W"_s, u"S"_s}));
    // Columns 1 to 3 show AccountText2, AccountText1, UserName.
    QCOMPARE((QStringList{m->text(2, 1), m->text(2, 2), m->text(2, 3)}),
             (QStringList{u"pw2"_s, u"login2"_s, u"bert"_s}));
    // Folders 1, 3, 5, 7, 9 in one colour, the others in the second.
    const QColor odd = m->cell(1, rColumn(1))->background;
    const QColor even = m->cell(1, rColumn(2))->background;
    QCOMPARE(odd, QColor(192, 192, 255));
    QCOMPARE(even, QColor(255, 255, 192));
    // Column 30, the S box of folder 9 (28 + 2), shows that the colour covers the whole group and
    // not only its first box.
    QCOMPARE(m->cell(1, rColumn(9) + 2)->background, odd);
    QCOMPARE(fx.window->windowTitle(), u"C04 | C04-1"_s);
    QCOMPARE(fx.window->Combo1->currentText(), u"5"_s);
    QCOMPARE(fx.window->Text2->text(), u"Werk Nord"_s);
    // Opening locks the menus exactly once and does not unlock them in between.
    QCOMPARE(fx.host.menuLocks, QList<bool>{true});
}

void TestGuiC04::fontSize_data()
{
    // "setting" is the stored Schriftgroesse, "points" the font size the grid has to use for it.
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("points");
    QTest::newRow("0 gives 7") << 0 << 7;
    QTest::newRow("1 gives 10") << 1 << 10;
    QTest::newRow("2 gives 12") << 2 << 12;
}

void TestGuiC04::fontSize()
{
    QFETCH(int, setting);
    QFETCH(int, points);
    Fixture fx;
    fx.config.layout.Schriftgroesse = qint16(setting);
    fx.open();
    QCOMPARE(fx.model()->defaultFont().pointSize(), points);
}

void TestGuiC04::levelIsTheLastTickedBox_data()
{
    // The level stored for a folder is the number of its highest ticked box, R = 1, W = 2, S = 3,
    // or 0 with none ticked. When the grid is built again, the boxes up to that level are ticked.
    // Taking R off from level 3 therefore changes nothing: S still gives 3, and R comes back
    // ticked.
    QTest::addColumn<int>("before");
    QTest::addColumn<QList<int>>("clicks"); // 0 R, 1 W, 2 S
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<bool>>("shownAfterRebuild");
    QTest::newRow("S alone") << 0 << QList<int>{2} << 3 << QList<bool>{true, true, true};
    QTest::newRow("R and S") << 0 << QList<int>{0, 2} << 3 << QList<bool>{true, true, true};
    QTest::newRow("W alone") << 0 << QList<int>{1} << 2 << QList<bool>{true, true, false};
    QTest::newRow("R off from 3") << 3 << QList<int>{0} << 3 << QList<bool>{true, true, true};
    QTest::newRow("all off") << 3 << QList<int>{0, 1, 2} << 0 << QList<bool>{false, false, false};
}

void TestGuiC04::levelIsTheLastTickedBox()
{
    QFETCH(int, before);
    QFETCH(QList<int>, clicks);
    QFETCH(int, level);
    QFETCH(QList<bool>, shownAfterRebuild);
    Fixture fx;
    // Account 4 is the one the fixture leaves at level 0, so each row starts from exactly the
    // level given in "before".
    fx.users.accounts[4].FolderAccess[2] = VariantItem::integer(qint16(before));
    fx.open();
    // The click numbers are offsets from the R column of folder 2, so 0, 1 and 2 reach columns 7,
    // 8 and 9 of row 4.
    for (int box : clicks)
        fx.clickBox(4, rColumn(2) + box);
    fx.window->close();
    QCOMPARE(int(fx.reread().accounts[4].folderAccessLevel(2)), level);
    // A second window builds its boxes from the stored level, not from the clicks, which is where
    // the lower boxes fill up.
    fx.open();
    QCOMPARE(
        (QList<bool>{fx.model()->isChecked(4, rColumn(2)), fx.model()->isChecked(4, rColumn(2) + 1),
                     fx.model()->isChecked(4, rColumn(2) + 2)}),
        shownAfterRebuild);
}

void TestGuiC04::rowsLockedWhileManagementIsOff()
{
    // Starts with user administration switched off. Row 1 can still be edited then, while the
    // other rows are locked and grey.
    Fixture fx(false);
    fx.open();
    QVERIFY(!fx.window->Check1->isChecked());
    QVERIFY(!fx.model()->isLocked(1, UserListGrid::UserNameColumn));
    QVERIFY(!fx.model()->isLocked(1, rColumn(1)));
    QVERIFY(fx.model()->isLocked(2, UserListGrid::UserNameColumn));
    QVERIFY(fx.model()->isLocked(5, rColumn(10)));
    QCOMPARE(fx.model()->cell(3, UserListGrid::AccountText2Column)->background,
             QColor(192, 192, 192));
    // Opening the window alone does not create the account file, so the file read after the click
    // must come from the click.
    QVERIFY(!QFile::exists(fx.root.file(u"VQ_INIT/vareno_10.cfg"_s)));

    // Switching administration on is saved at once, without closing the window, and unlocks the
    // rows in the grid already shown.
    fx.window->Check1->click();
    QVERIFY(fx.reread().userAdministrationActive());
    QVERIFY(!fx.model()->isLocked(2, UserListGrid::UserNameColumn));
    QCOMPARE(fx.model()->cell(3, UserListGrid::AccountText2Column)->background,
             QColor(255, 255, 255));
}

void TestGuiC04::countChangeWritesAtOnceWithEmptyNewUsers()
{
    Fixture fx;
    fx.open();
    // Setting the index in code does not emit activated(), the signal for a choice by the user, so
    // the test emits it itself. Index n stands for n + 1 users: index 2 gives three.
    fx.window->Combo1->setCurrentIndex(2);
    Q_EMIT fx.window->Combo1->activated(2);
    QCOMPARE(int(fx.reread().UserCount), 3);
    QCOMPARE(fx.model()->rowCount(), 3);
    // Raising it again brings empty users, not the ones left in memory.
    fx.window->Combo1->setCurrentIndex(5);
    // From three to six users. Accounts 4 to 6 must come up empty, although dora, emil and old6
    // were in those places in memory.
    Q_EMIT fx.window->Combo1->activated(5);
    const UserStore stored = fx.reread();
    QCOMPARE(int(stored.UserCount), 6);
    QCOMPARE(fx.shownNames(),
             (QStringList{u"anna"_s, u"bert"_s, u"carl"_s, QString(), QString(), QString()}));
    // The access levels have to be cleared along with the names; emil had level 1 and old6 level 3
    // in each folder.
    for (int i = 4; i <= 6; ++i)
        for (int k = 1; k <= 10; ++k)
            QCOMPARE(int(stored.accounts[std::size_t(i)].folderAccessLevel(k)), 0);
}

void TestGuiC04::deleteAsksAndBringsInAnEmptyAccount_data()
{
    // "row" holds bert in each case. With "yes" the accounts behind it move up one place and an
    // empty one joins at the end, so the number of rows stays the same.
    QTest::addColumn<int>("countFirst"); // the count chosen before the delete
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("row 2 of 5") << 5 << 2 << true
                                << QStringList{u"anna"_s, u"carl"_s, u"dora"_s, u"emil"_s, {}};
    QTest::newRow("No keeps all") << 5 << 2 << false
                                  << QStringList{u"anna"_s, u"bert"_s, u"carl"_s, u"dora"_s,
                                                 u"emil"_s};
    // With the count lowered to 3, dora may still be in memory behind the last row. The delete has
    // to bring in an empty account there and not dora.
    QTest::newRow("after lowering to 3") << 3 << 2 << true << QStringList{u"anna"_s, u"carl"_s, {}};
}

void TestGuiC04::deleteAsksAndBringsInAnEmptyAccount()
{
    QFETCH(int, countFirst);
    QFETCH(int, row);
    QFETCH(bool, yes);
    QFETCH(QStringList, names);
    Fixture fx;
    fx.open();
    if (countFirst != 5) {
        fx.window->Combo1->setCurrentIndex(countFirst - 1);
        Q_EMIT fx.window->Combo1->activated(countFirst - 1);
    }
    fx.window->grid1->setActiveCell(row, UserListGrid::UserNameColumn);
    // The answer has to be ready before the command, because the question is asked and answered
    // while handleKey() runs.
    fx.port.answers = {yes ? MessagePort::Answer::Yes : MessagePort::Answer::No};
    fx.window->handleKey(u"ds_del"_s);
    QCOMPARE(fx.port.questions(), 1);
    QCOMPARE(fx.port.log.last().text, u"Soll bert gelöscht werden?"_s);
    QCOMPARE(fx.port.log.last().title, u"VARENO-Hinweis"_s);
    // No is the preset button, so confirming without reading deletes nothing.
    QCOMPARE(fx.port.log.last().preset, MessagePort::Answer::No);
    QCOMPARE(fx.shownNames(), names);
    fx.window->close();
    const UserStore stored = fx.reread();
    // Deleting does not lower the stored count; it only empties a place.
    QCOMPARE(int(stored.UserCount), countFirst);
    // The last account inside the count is the new one after a delete. For five users that place
    // belonged to emil with level 1, so levels left over from him would show up here.
    const UserAccount &last = stored.accounts[std::size_t(countFirst)];
    QCOMPARE(last.UserName, names.last());
    if (yes)
        for (int k = 1; k <= 10; ++k)
            QCOMPARE(int(last.folderAccessLevel(k)), 0);
}

void TestGuiC04::undoOnlyAfterADelete()
{
    Fixture fx;
    fx.open();
    // Without a delete before it, undo does not even ask.
    fx.window->handleKey(u"undo"_s);
    QCOMPARE(fx.port.questions(), 0);
    fx.window->grid1->setActiveCell(1, UserListGrid::UserNameColumn);
    // One answer for the delete and one for the undo, used in that order.
    fx.port.answers = {MessagePort::Answer::Yes, MessagePort::Answer::Yes};
    fx.window->handleKey(u"ds_del"_s);
    QCOMPARE(fx.model()->text(1, UserListGrid::UserNameColumn), u"bert"_s);
    fx.window->handleKey(u"undo"_s);
    QCOMPARE(fx.port.questions(), 2);
    QCOMPARE(fx.port.log.last().text, u"Soll die ursprüngliche Liste wieder hergestellt werden?"_s);
    QCOMPARE(fx.port.log.last().preset, MessagePort::Answer::No);
    // Undo brings back the whole list, so anna stands in row 1 again and the others return to
    // their old rows.
    QCOMPARE(fx.shownNames(), (QStringList{u"anna"_s, u"bert"_s, u"carl"_s, u"dora"_s, u"emil"_s}));
}

void TestGuiC04::refusedTexts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");    // in the cell and the store afterwards
    QTest::addColumn<QString>("message"); // "" none
    // The message lists the refused signs separated by a blank, here "! @" for "be!rt@x". The
    // whole text is dropped, not just the signs, so the cell shows the old name again.
    QTest::newRow("name with signs")
        << 2 << UserListGrid::UserNameColumn << u"be!rt@x"_s << u"bert"_s
        << u"Diese Zeichen kann die Benutzerdatei nicht speichern; der Text wurde nicht "
           u"übernommen:\n! @"_s;
    QTest::newRow("password with signs")
        << 2 << UserListGrid::AccountText2Column << u"abc!1234"_s << u"pw2"_s
        << u"Diese Zeichen kann die Benutzerdatei nicht speichern; der Text wurde nicht "
           u"übernommen:\n!"_s;
    QTest::newRow("name of another user in other case")
        << 2 << UserListGrid::UserNameColumn << u"ANNA"_s << u"bert"_s
        << u"Der Benutzername \"ANNA\" ist schon in Zeile 1 vergeben (Groß- und "
           u"Kleinschreibung gelten gleich); der Name wurde nicht übernommen."_s;
    QTest::newRow("new name with umlaut")
        << 2 << UserListGrid::UserNameColumn << u"Jörg Maß"_s << u"Jörg Maß"_s << QString();
    // A row is not compared with itself; otherwise changing only the case of a user's own name
    // would be refused as a duplicate.
    QTest::newRow("same name in its own row")
        << 2 << UserListGrid::UserNameColumn << u"BERT"_s << u"BERT"_s << QString();
}

void TestGuiC04::refusedTexts()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, message);
    Fixture fx;
    fx.open();
    fx.typeInto(row, column, typed);
    // The message may come only once the event loop runs, so the count is awaited. Rows with an
    // empty "message" expect none.
    QTRY_COMPARE(fx.port.messages(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(fx.port.log.last().text, message);
    QCOMPARE(fx.model()->text(row, column), kept);
    fx.window->close();
    const UserStore stored = fx.reread();
    const UserAccount &a = stored.accounts[std::size_t(row)];
    // The rows of the table use just two columns, the user name and AccountText2, so the choice
    // between two fields is enough.
    QCOMPARE(column == UserListGrid::UserNameColumn ? a.UserName : a.AccountText2, kept);
}

// Two cleared names are equal to each other, yet they must not be refused like a repeated real
// name.
void TestGuiC04::emptyNamesMayRepeat()
{
    Fixture fx;
    fx.open();
    fx.typeInto(1, 3, QString());
    fx.typeInto(2, 3, QString());
    // Gives a late message the chance to arrive before the count is compared with 0.
    QCoreApplication::processEvents();
    QCOMPARE(fx.port.messages(), 0);
    fx.window->close();
    QCOMPARE(fx.reread().accounts[2].UserName, QString());
}

void TestGuiC04::closingWritesOnlyTheAccountFile()
{
    Fixture fx;
    // Taken before the window opens, so a file written during opening would be reported too.
    const auto before = fileChecksums(fx.root.path());
    fx.open();
    // The blanks around the text are not kept: the file holds "neu" for this AccountText1.
    fx.typeInto(3, 2, u"  neu  "_s);
    fx.window->Text2->setText(u"Werk Süd"_s);
    fx.window->Check3[2]->click();
    fx.window->handleKey(u"up"_s);
    // Waits until the window is really deleted; the file is compared only after that.
    QTRY_VERIFY(!fx.window);
    QCOMPARE(changedFiles(before, fileChecksums(fx.root.path())),
             QStringList{u"VQ_INIT/vareno_10.cfg"_s});
    const UserStore stored = fx.reread();
    QCOMPARE(stored.accounts[3].AccountText1, u"neu"_s);
    QCOMPARE(stored.InstallationText, u"Werk Süd"_s);
    QCOMPARE(int(stored.AccountOption[2]), 1);
    // The start menu follows; the menus stay locked until it closes.
    QCOMPARE(fx.host.opened.size(), 1);
    QCOMPARE(fx.host.opened.first().code, EditorChain::StartMenu);
    // Still the single lock from opening: C04 itself does not release the menus when it closes.
    QCOMPARE(fx.host.menuLocks, QList<bool>{true});
}

void TestGuiC04::cellsAreAccessible()
{
    Fixture fx;
    fx.open();
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(fx.window->grid1);
    QVERIFY(grid);
    QAccessibleTableInterface *table = grid->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->columnCount(), 33);
    // The accessibility table counts from 0 while the grid model counts from 1, so (1, 2) is row
    // 2, column 3, the name of bert. The box below is shifted by one in the same way.
    QAccessibleInterface *name = table->cellAt(1, 2);
    QVERIFY(name);
    QCOMPARE(name->text(QAccessible::Name), u"bert"_s);
    // A folder box tells its folder, its letter and whether it is ticked.
    QAccessibleInterface *box = table->cellAt(0, rColumn(1) - 1);
    QVERIFY(box);
    QVERIFY(box->state().checkable);
    QCOMPARE(bool(box->state().checked), fx.model()->isChecked(1, rColumn(1)));
    QVERIFY(box->text(QAccessible::Description).contains(u"VQ_FIRM01"_s));
    // A screen reader needs a name for the count list and the installation text, which carry no
    // caption of their own that the test could read.
    for (QWidget *control : QList<QWidget *>{fx.window->Combo1, fx.window->Text2})
        QVERIFY(!QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty());
}

// "print" hands the grid as the user list: landscape, its 33 columns at the
// widths of the 17,000-twips window the host shows while printing.
void TestGuiC04::printsTheUserList()
{
    Fixture fx;
    fx.texts.setText(u"C00"_s, 9, u"Benutzerliste drucken"_s);
    // Set before opening, as the window is expected to show its print button when the host can
    // print.
    fx.host.printable = true;
    fx.open();
    QVERIFY(fx.window->Toolbar1->button(u"print"_s)->isVisible());
    fx.window->handleKey(u"print"_s);
    QCOMPARE(fx.host.printed.size(), 1);
    const PrintSource &source = fx.host.printed.first();
    QCOMPARE(source.printKey, u"userlist"_s);
    // The source refers to the model of the open grid itself and not to a copy, so the list prints
    // what the window shows.
    QCOMPARE(source.grid, fx.window->grid1->model());
    QVERIFY(source.settings);
    QCOMPARE(source.settings->orientation, PageOrientation::Landscape);
    QCOMPARE(source.settings->abortMessage, u"Benutzerliste drucken"_s);
    // One width for each grid column, the three account columns included.
    QCOMPARE(source.settings->columnWidthsTwips.size(), 33);
}

// Supplies main() with a GUI application; the generated file below is needed because the test
// class is declared in this source file.
QTEST_MAIN(TestGuiC04)
#include "tst_gui_c04.moc"
