/*
 * Runs a small test editor inside a real MDI area to pin down what the settings editor base gives
 * it: how the grids stack, when an edited cell reaches the editor's own fields, which cells are
 * locked, what a save writes, and how the toolbar keys and Tab behave. Each test builds its own
 * Fixture, whose records, scripted message port and recording host reach the editor through one
 * WindowContext. A test calls open() before it uses the editor or its grids. Edits go into the
 * grid model, while the results are read from the editor's fields, so a changed cell and a
 * committed one can be told apart.
 */
#include "calcconfig/config_state.h"
#include "editors/settings_editor.h"
#include "grid/editor_cells.h"
#include "grid/grid_model.h"
#include "kit/editor_toolbar.h"
#include "kit/grid_view.h"
#include "kit/window_context.h"
#include "masterdata/folder_databases.h"
#include "shell/program_state.h"
#include "store/access_codes.h"
#include "store/dialog_texts.h"
#include "store/twips.h"
#include "store/user_store.h"
#include "support/recording_window_host.h"
#include "support/scripted_message_port.h"
#include "support/temp_root.h"
#include "windows/c207/c207_print.h"
#include "windows/window_list.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// An editor of the shape the cost editors have: a head grid of two columns
// above a grid of three, whose middle column commits when a cell is left and
// whose last column only at the save; it writes the table layout file only.
class ThreeColumnEditor : public SettingsEditor
{
public:
    // Indexed by the grid's row number, which starts at 1, so element 0 is only padding.
    std::array<double, 4> amounts{0, 1.5, 2.5, 3.5}; // rows 1..3
    std::array<int, 4> active{0, 0, 1, 0};
    double headValue = 7;
    int defaults = 0;

    explicit ThreeColumnEditor(WindowContext &context)
        : SettingsEditor(context, options())
    {
    }

    static Options options()
    {
        Options o;
        o.code = u"C207"_s;
        o.saves = EditorStore::TableLayout;
        o.print = &CostLists::SpecialCostsPrint;
        return o;
    }

    bool handleKey(const QString &key) override
    {
        // Zeroes the amounts and leaves the check boxes and the head value alone. Without
        // refreshAll() the grids would go on showing the old numbers.
        if (key == u"default") {
            ++defaults;
            amounts = {0, 0, 0, 0};
            refreshAll();
            return true;
        }
        // Keys not taken here must go on to the base class, which deals with "back" and "print";
        // its result tells the caller whether anybody took the key.
        return SettingsEditor::handleKey(key);
    }

protected:
    void setUp() override
    {
        setWindowTitle(u"C207: test"_s);
        toolbar()->addButton(u"back"_s, u"back"_s, u"back"_s);
        toolbar()->addButton(u"up"_s, u"main"_s, u"up"_s);
        toolbar()->addButton(u"next"_s, u"next"_s, u"next"_s);
        toolbar()->addSeparatorButton();
        toolbar()->addButton(u"print"_s, u"preview"_s, u"print"_s);
        toolbar()->addSeparatorButton();
        toolbar()->addButton(u"help"_s, u"help"_s, u"help"_s);

        EditorGrid head;
        head.name = u"grid2"_s;
        head.heightTwips = 1200;
        head.columns = {EditorColumn{}, EditorColumn{}};
        head.columnShares = {0.8, 0.2};
        // The label fills column 1, so the number sits in column 2, the cell the tests edit.
        head.rows = {EditorRows::labelled(u"Kopf"_s, EditorCells::number(headValue, 2))};

        // No name and no height are set: the tests find this grid as "grid1", and it takes the
        // space left below the head grid.
        EditorGrid body;
        // This list counts from 0 but grid cells count from 1, so columns[1] describes grid column
        // 2 (Betrag) and columns[2] grid column 3 (Aktiv).
        body.columns.resize(3);
        body.columns[0].header = u"Posten"_s;
        body.columns[1].header = u"Betrag"_s;
        body.columns[1].type = CellType::number(2);
        body.columns[1].commit = CommitWhen::OnLeave;
        // The functions get the grid's row number, 1 to 3, and use it as the array index. They
        // capture the editor, so they may run only while it lives.
        body.columns[1].read = [this](int row) { return QVariant(amounts[row]); };
        body.columns[1].write = [this](int row, const QVariant &v) { amounts[row] = v.toDouble(); };
        body.columns[2].header = u"Aktiv"_s;
        body.columns[2].type = CellType::checkBox();
        body.columns[2].commit = CommitWhen::AtSave;
        body.columns[2].read = [this](int row) { return QVariant(active[row]); };
        body.columns[2].write = [this](int row, const QVariant &v) { active[row] = v.toInt(); };
        // The last row is locked in both value columns.
        body.columns[2].lockedWhen = [](int row) { return row == 3; };
        body.columns[1].lockedWhen = [](int row) { return row == 3; };
        body.columnShares = {0.3, 0.4, 0.3};
        // A row brings only its label; the value cells are filled through the read functions of
        // their columns.
        for (int r = 1; r <= 3; ++r)
            body.rows.append(EditorRow{{EditorCells::label(u"Zeile %1"_s.arg(r))}, {}});
        // The order of this list is the order on screen, head grid on top.
        setGrids({head, body});
    }
};

struct Fixture
{
    // Members are initialised in the order they are declared, so databases and context have to
    // stay below the records they are built from.
    TempRoot root;
    ProgramState program;
    ConfigState config;
    DialogTexts texts;
    UserStore users;
    AccessCodeList codes;
    ScriptedMessagePort port;
    RecordingWindowHost host;
    FolderDatabases databases{program};
    WindowContext context{program, program,   config, texts, users,
                          codes,   databases, port,   host,  WindowList::chain()};
    QMdiArea area;
    // Becomes null by itself when the editor is deleted, which lets a test wait for that.
    QPointer<ThreeColumnEditor> editor;

    Fixture()
    {
        program.DataPath = root.dataPath();
        root.mkdir(u"VQ_INIT/USER"_s);
        // C204 comes before C207 in the chain and can be opened, while the window after C207 is
        // left out, so "back" is enabled and "next" is not.
        host.openable = {EditorChain::StartMenu, u"C204"_s};
        area.resize(1200, 700);
    }
    void open()
    {
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        editor = OpenEditor<ThreeColumnEditor>(&area, context);
    }
    GridView *body() const { return editor->grid(u"grid1"_s); }
    GridView *head() const { return editor->grid(u"grid2"_s); }
    // Closes the widget around the editor, not the editor itself; the save test relies on this
    // path to get its file written.
    void close() { editor->parentWidget()->close(); }
};

} // namespace

class TestGuiSettingsEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gridsStackInTheirOrder();
    void columnsCommitWhenTheySay();
    void lockRuleOfAColumn();
    void saveWritesTheNamedStoresOnly();
    void editorTakesOverItsKeys();
    void printKeyOnlyWhenPrintingExists_data();
    void printKeyOnlyWhenPrintingExists();
    void tabStepsOverLockedCells();
};

void TestGuiSettingsEditor::gridsStackInTheirOrder()
{
    Fixture f;
    f.open();
    QVERIFY(f.head() && f.body());
    const int toolbar = f.editor->toolbar()->height();
    QCOMPARE(f.head()->geometry().top(), toolbar);
    QCOMPARE(f.head()->height(), Twips::toPixels(1200));
    QCOMPARE(f.body()->geometry().top(), toolbar + Twips::toPixels(1200));
    // QRect::bottom() is top + height - 1, so the body grid ends exactly on the editor's last
    // pixel row.
    QCOMPARE(f.body()->geometry().bottom(), f.editor->height() - 1);
    QCOMPARE(f.body()->gridModel()->headerText(0, 2), u"Betrag"_s);
    QCOMPARE(f.body()->gridModel()->text(2, 1), u"Zeile 2"_s);
    // Column 1 has no lock rule of its own; the label cell is locked all the same.
    QVERIFY(f.body()->gridModel()->isLocked(2, 1));
    QCOMPARE(f.body()->gridModel()->value(2, 2).toDouble(), 2.5);
    f.close();
}

void TestGuiSettingsEditor::columnsCommitWhenTheySay()
{
    Fixture f;
    f.open();
    GridModel *model = f.body()->gridModel();
    f.body()->setFocus();
    f.body()->setActiveCell(1, 2);
    model->setText(1, 2, u"9"_s);
    // setText() changes the model from code, so the signal that typing would cause is sent by
    // hand.
    Q_EMIT f.body()->textChanged(1, 2);
    QCOMPARE(f.editor->amounts[1], 1.5); // not before the cell is left
    f.body()->setActiveCell(2, 2);
    QCOMPARE(f.editor->amounts[1], 9.0);

    model->setChecked(1, 3, true);
    Q_EMIT f.body()->checkBoxClicked(1, 3);
    // The cell is entered and then left, which would commit an OnLeave column; this one has to
    // wait for save().
    f.body()->setActiveCell(1, 3);
    f.body()->setActiveCell(2, 3);
    QCOMPARE(f.editor->active[1], 0); // only at the save
    // The head grid's value commits as it is edited.
    f.head()->gridModel()->setText(1, 2, u"8"_s);
    Q_EMIT f.head()->textChanged(1, 2);
    QCOMPARE(f.editor->headValue, 8.0);

    f.editor->save();
    // Row 1 takes the tick made above, and row 2 keeps the 1 it started with.
    QCOMPARE(f.editor->active[1], 1);
    QCOMPARE(f.editor->active[2], 1);
    f.close();
}

void TestGuiSettingsEditor::lockRuleOfAColumn()
{
    Fixture f;
    f.open();
    GridModel *model = f.body()->gridModel();
    QVERIFY(!model->isLocked(2, 2));
    QVERIFY(model->isLocked(3, 2));
    QVERIFY(model->isLocked(3, 3));
    // A locked cell is never taken, whatever it holds.
    model->setValue(3, 2, 42.0);
    // Asks for the commit directly instead of leaving the cell. The model now holds 42, yet
    // amounts[3] has to stay at 3.5.
    f.editor->commitCell(1, 3, 2);
    QCOMPARE(f.editor->amounts[3], 3.5);
    f.close();
}

void TestGuiSettingsEditor::saveWritesTheNamedStoresOnly()
{
    Fixture f;
    f.config.folder.Firmenordner = 2;
    // The firm's folder really exists, so a firm file written by mistake would have a place to
    // land and the check for its absence means something.
    f.program.FirmFolder = f.program.DataPath + u"VQ_FIRM01"_s;
    f.root.mkdir(u"VQ_FIRM01/firmdata"_s);
    f.open();
    // Nothing was edited and save() is not called: closing alone writes the table layout file.
    f.close();
    QVERIFY(QFileInfo::exists(f.root.file(u"VQ_INIT/USER/config.cfi"_s)));
    QVERIFY(!QFileInfo::exists(f.root.file(u"VQ_FIRM01/firmdata/ZUNTAR20_CFG_01.cfg"_s)));
    QVERIFY(!QFileInfo::exists(f.root.file(u"VQ_INIT/folder.cfg"_s)));
    QCOMPARE(f.port.log.size(), 0);
    // Opening the editor locks the menus and closing it unlocks them, once each.
    QCOMPARE(f.host.menuLocks, (QList<bool>{true, false}));
}

void TestGuiSettingsEditor::editorTakesOverItsKeys()
{
    Fixture f;
    f.open();
    QVERIFY(f.editor->handleKey(u"default"_s));
    QCOMPARE(f.editor->defaults, 1);
    QCOMPARE(f.body()->gridModel()->value(2, 2).toDouble(), 0.0);
    // Neither the override nor the base class knows this key, so the answer is false and no window
    // opens.
    QVERIFY(!f.editor->handleKey(u"sort"_s));
    QVERIFY(f.host.opened.isEmpty());
    // "next" leads to the window after C207 in the chain, which the host lacks.
    QVERIFY(!f.editor->toolbar()->button(u"next"_s)->isEnabled());
    QVERIFY(f.editor->toolbar()->button(u"back"_s)->isEnabled());
    QVERIFY(f.editor->handleKey(u"back"_s));
    QCOMPARE(f.host.opened, (QList<RecordingWindowHost::Opened>{{u"C204"_s, 0}}));
    // The editor is deleted only after control returns to the event loop, so the check has to
    // poll.
    QTRY_VERIFY(!f.editor);
}

void TestGuiSettingsEditor::printKeyOnlyWhenPrintingExists_data()
{
    QTest::addColumn<bool>("printable");
    QTest::newRow("no printing") << false;
    QTest::newRow("printing") << true;
}

void TestGuiSettingsEditor::printKeyOnlyWhenPrintingExists()
{
    QFETCH(bool, printable);
    Fixture f;
    // Has to be set before open(), since the toolbar is built there.
    f.host.printable = printable;
    f.open();
    EditorToolbar *bar = f.editor->toolbar();
    QCOMPARE(bar->button(u"print"_s)->isVisible(), printable);
    // The separator before the key goes with it.
    const QList<QAction *> actions = bar->actions();
    // Counted in the order of setUp(): back 0, up 1, next 2, separator 3, print 4, separator 5,
    // help 6. Only the separator at 3 goes with the print key.
    QCOMPARE(actions.at(3)->isVisible(), printable);
    QCOMPARE(actions.at(5)->isVisible(), true);
    // The key is sent even when its button is hidden; the host must then receive nothing.
    f.editor->handleKey(u"print"_s);
    QCOMPARE(f.host.printed.size(), printable ? 1 : 0);
    if (printable) {
        QCOMPARE(f.host.printed.at(0).printKey, u"Sonderkosten"_s);
        // The host is given the model of the body grid, not that of the head grid.
        QCOMPARE(f.host.printed.at(0).grid, f.body()->model());
    }
    f.close();
}

void TestGuiSettingsEditor::tabStepsOverLockedCells()
{
    Fixture f;
    f.open();
    // The keyboard starts in the first cell the user can change.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.head()));
    QCOMPARE(f.head()->activeRow(), 1);
    // Column 1 of the head row is a label, so column 2 is its first editable cell.
    QCOMPARE(f.head()->activeColumn(), 2);

    f.body()->setFocus();
    f.body()->setActiveCell(1, 2);
    QTest::keyClick(f.body(), Qt::Key_Tab);
    QCOMPARE(f.body()->activeColumn(), 3);
    QTest::keyClick(f.body(), Qt::Key_Tab);
    QCOMPARE(f.body()->activeRow(), 2);
    QCOMPARE(f.body()->activeColumn(), 2); // over the label of row 2
    QTest::keyClick(f.body(), Qt::Key_Tab);
    QCOMPARE(f.body()->activeColumn(), 3);
    // Row 3 is locked: past the last editable cell Tab leaves the grid for
    // the next control (the editor has two grids); the cell stays.
    QTest::keyClick(f.body(), Qt::Key_Tab);
    QTRY_VERIFY(QApplication::focusWidget() != static_cast<QWidget *>(f.body()));
    QCOMPARE(f.body()->activeRow(), 2);
    QCOMPARE(f.body()->activeColumn(), 3);
    // Shift+Tab before the first editable cell leaves it too.
    f.body()->setFocus();
    f.body()->setActiveCell(1, 2);
    QTest::keyClick(f.body(), Qt::Key_Backtab);
    QTRY_VERIFY(QApplication::focusWidget() != static_cast<QWidget *>(f.body()));
    QCOMPARE(f.body()->activeRow(), 1);
    f.close();
}

QTEST_MAIN(TestGuiSettingsEditor)
#include "tst_gui_settings_editor.moc"
