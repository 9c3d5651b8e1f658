// Ctrl+Z and Ctrl+Y in the master table windows C300 and C301: the window's
// own edits (a field, a new record, a deleted record) are taken back one at
// a time and written again, each only where the field still holds what the
// step expects; a value another workstation wrote since is named with the
// one the edit wrote and kept. On SQLite files and (the *_postgres variant)
// on the server.

#include "calcconfig/config_state.h"
#include "calcconfig/write_calc_config.h"
#include "kit/editor_toolbar.h"
#include "kit/grid_view.h"
#include "kit/toolbar_keys.h"
#include "kit/toolbar_shortcuts.h"
#include "kit/window_context.h"
#include "masterdata/database_connection.h"
#include "masterdata/folder_databases.h"
#include "masterdata/master_table_model.h"
#include "masterdata/master_window_argument.h"
#include "shell/program_state.h"
#include "store/access_codes.h"
#include "store/dialog_texts.h"
#include "store/message_texts.h"
#include "store/user_store.h"
#include "support/firm_db_fixture.h"
#include "support/recording_window_host.h"
#include "support/scripted_message_port.h"
#include "windows/c300/ui/c300_stammdateneingabe.h"
#include "windows/c301/machine_cost_sheet.h"
#include "windows/c301/ui/c301_maschinenkosten.h"
#include "windows/window_list.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int Peripherals = 4;
// The base price's row in the calculation grid.
constexpr int GrundpreisRow = 5;

// A master table window of a temporary data folder, C300 or C301.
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
    FolderDatabases databases{program};
    WindowContext context{program, program,   config, texts, users,
                          codes,   databases, port,   host,  WindowList::chain()};
    QMdiArea area;
    QPointer<QMdiSubWindow> window;

    Fixture()
    {
        static_cast<DataPaths &>(program) = db.state;
        db.root.mkdir(u"VQ_FIRM01/firmdata"_s);
        db.root.mkdir(u"VQ_INIT/USER"_s);
        MessageTexts::read(QString(), u".GER"_s, texts);
        config.calc.Dezimaltrennung = u","_s;
        config.calc.Tausendertrennung = u"."_s;
        for (int t = 1; t <= 14; ++t) {
            config.calc.TableFieldLabelCount[t] = 40;
            for (int i = 1; i <= 40; ++i)
                config.calc.TableFieldLabels[t][i] = u"T%1 Feld %2"_s.arg(t).arg(i);
        }
        WriteCalcConfig(config.calc, program.FirmFolder);
        area.resize(1400, 900);
    }

    void show()
    {
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
    }
    void openC300(int slot)
    {
        show();
        window = (new C300_StammdatenEingabe(context, slot))->openIn(&area);
        QVERIFY(window);
    }
    void openC301()
    {
        show();
        window = (new C301_Maschinenkosten(context))->openIn(&area);
        QVERIFY(window);
    }
    C300_StammdatenEingabe *c300() const
    {
        return qobject_cast<C300_StammdatenEingabe *>(window->widget());
    }
    C301_Maschinenkosten *c301() const
    {
        return qobject_cast<C301_Maschinenkosten *>(window->widget());
    }
    EditorToolbar *toolbar() const { return c300() ? c300()->toolbar() : c301()->toolbar(); }
    GridView *grid() const { return c300() ? c300()->grid() : c301()->list(); }
    MasterTableModel *model() const { return c300() ? c300()->model() : c301()->model(); }
    int columnOf(const QString &field) const
    {
        for (int c = 0; c < model()->columnCount(); ++c)
            if (model()->columns().at(c).field == field)
                return c;
        return -1;
    }
    bool keyEnabled(const QString &key) const { return toolbar()->button(key)->isEnabled(); }

    // What the record holds, read on a connection of its own.
    QVariant stored(const QString &table, const QString &field, qint64 rowId) const
    {
        auto conn = db.master();
        QSqlQuery q(conn->database());
        q.prepare(u"SELECT "_s + quotedIdentifier(conn->columnName(table, field)) + u" FROM "_s +
                  quotedIdentifier(table) + u" WHERE "_s + DatabaseConnection::rowIdColumn() +
                  u" = ?"_s);
        q.addBindValue(rowId);
        if (!q.exec() || !q.next())
            return u"<none>"_s;
        return q.value(0);
    }
    // Another workstation writes the field meanwhile.
    void writeElsewhere(const QString &table, const QString &field, qint64 rowId,
                        const QVariant &value) const
    {
        auto conn = db.master();
        QSqlQuery q(conn->database());
        q.prepare(u"UPDATE "_s + quotedIdentifier(table) + u" SET "_s +
                  quotedIdentifier(conn->columnName(table, field)) + u" = ? WHERE "_s +
                  DatabaseConnection::rowIdColumn() + u" = ?"_s);
        q.addBindValue(value);
        q.addBindValue(rowId);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    // The keyboard in the list on a field of its first row, a text typed
    // and Enter.
    void typeInto(const QString &field, const QString &text)
    {
        grid()->setCurrentIndex(model()->index(0, columnOf(field)));
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_F2);
        auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(line);
        line->selectAll();
        line->insert(text);
        QTest::keyClick(line, Qt::Key_Return);
    }
    void press(Qt::Key key) { QTest::keyClick(grid(), key, Qt::ControlModifier); }
    // C301: a text typed into a cell of the calculation grid, left with Enter.
    void typeIntoCalculation(int row, int column, const QString &text)
    {
        GridView *calculation = c301()->calculation();
        calculation->setFocus();
        calculation->setActiveCell(row, column);
        QTest::keyClick(calculation, Qt::Key_F2);
        auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(line);
        line->selectAll();
        line->insert(text);
        QTest::keyClick(line, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

} // namespace

class TestGuiJournalUndo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { FT_REQUIRE_TEST_BACKEND(); }

    // The keys are there, greyed until there is something to take back,
    // with the shortcut in their tooltips.
    void keysAndTooltips()
    {
        Fixture f;
        f.db.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}, {u"Bezeichnung"_s, u"alt"_s}});
        f.openC300(Peripherals);
        QVERIFY(!f.keyEnabled(ToolbarKey::UndoEdit));
        QVERIFY(!f.keyEnabled(ToolbarKey::RedoEdit));
        QVERIFY(f.keyEnabled(ToolbarKey::RecordHistory));
        for (const QString &key :
             {ToolbarKey::UndoEdit, ToolbarKey::RedoEdit, ToolbarKey::RecordHistory}) {
            const QString keys = ToolbarShortcuts::of(key).toString(QKeySequence::NativeText);
            QVERIFY2(f.toolbar()->button(key)->toolTip().endsWith(u'(' + keys + u')'),
                     qPrintable(f.toolbar()->button(key)->toolTip()));
        }
        QCOMPARE(ToolbarShortcuts::of(ToolbarKey::UndoEdit), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(ToolbarShortcuts::of(ToolbarKey::RedoEdit), QKeySequence(Qt::CTRL | Qt::Key_Y));
    }

    // Two edits taken back one at a time and written again, the grid showing
    // each value at once.
    void editsUndoneAndRedoneInC300()
    {
        Fixture f;
        const qint64 id =
            f.db.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}, {u"Bezeichnung"_s, u"alt"_s}});
        f.openC300(Peripherals);
        const int column = f.columnOf(u"Bezeichnung"_s);
        const auto shown = [&f, column] { return f.model()->index(0, column).data().toString(); };
        f.typeInto(u"Bezeichnung"_s, u"neu"_s);
        f.typeInto(u"Bezeichnung"_s, u"neuer"_s);
        QCOMPARE(f.stored(u"Peripherie"_s, u"Bezeichnung"_s, id).toString(), u"neuer"_s);
        QVERIFY(f.keyEnabled(ToolbarKey::UndoEdit));

        f.press(Qt::Key_Z);
        QCOMPARE(f.stored(u"Peripherie"_s, u"Bezeichnung"_s, id).toString(), u"neu"_s);
        QCOMPARE(shown(), u"neu"_s);
        f.press(Qt::Key_Z);
        QCOMPARE(f.stored(u"Peripherie"_s, u"Bezeichnung"_s, id).toString(), u"alt"_s);
        QCOMPARE(shown(), u"alt"_s);
        QVERIFY(!f.keyEnabled(ToolbarKey::UndoEdit));
        QVERIFY(f.keyEnabled(ToolbarKey::RedoEdit));
        // Nothing left to take back: the key does nothing.
        f.press(Qt::Key_Z);
        QCOMPARE(f.stored(u"Peripherie"_s, u"Bezeichnung"_s, id).toString(), u"alt"_s);

        f.press(Qt::Key_Y);
        QCOMPARE(f.stored(u"Peripherie"_s, u"Bezeichnung"_s, id).toString(), u"neu"_s);
        f.press(Qt::Key_Y);
        QCOMPARE(f.stored(u"Peripherie"_s, u"Bezeichnung"_s, id).toString(), u"neuer"_s);
        QCOMPARE(shown(), u"neuer"_s);
        QVERIFY(!f.keyEnabled(ToolbarKey::RedoEdit));
        QCOMPARE(f.port.messages(), 0);
    }

    // Another workstation wrote the field after the edit (undo) or after the
    // undo (redo): the step writes nothing, names the field, the value now
    // and the value expected, and the grid shows the other value.
    void changedOnAnotherWorkstation_data()
    {
        QTest::addColumn<bool>("redo");
        QTest::newRow("undo") << false;
        QTest::newRow("redo") << true;
    }
    void changedOnAnotherWorkstation()
    {
        QFETCH(bool, redo);
        Fixture f;
        const qint64 id =
            f.db.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}, {u"Bezeichnung"_s, u"alt"_s}});
        f.openC300(Peripherals);
        f.typeInto(u"Bezeichnung"_s, u"neu"_s);
        if (redo)
            f.press(Qt::Key_Z);
        f.writeElsewhere(u"Peripherie"_s, u"Bezeichnung"_s, id, u"fremd"_s);
        f.press(redo ? Qt::Key_Y : Qt::Key_Z);

        QCOMPARE(f.stored(u"Peripherie"_s, u"Bezeichnung"_s, id).toString(), u"fremd"_s);
        QCOMPARE(f.port.messages(), 1);
        const QString told = f.port.log.last().text;
        const QString heading = f.model()->columns().at(f.columnOf(u"Bezeichnung"_s)).heading;
        QVERIFY2(told.contains(u'"' + heading + u'"'), qPrintable(told));
        QVERIFY2(told.contains(u"jetzt: fremd"_s), qPrintable(told));
        QVERIFY2(told.startsWith(redo ? u"Nicht wiederholt"_s : u"Nicht rückgängig gemacht"_s),
                 qPrintable(told));
        QVERIFY2(told.contains(u"geschrieben: "_s + (redo ? u"alt"_s : u"neu"_s)),
                 qPrintable(told));
        QCOMPARE(f.model()->index(0, f.columnOf(u"Bezeichnung"_s)).data().toString(), u"fremd"_s);
    }

    // The staff table in the lower third of the machine selection editor
    // has the keys too, and Ctrl+Z there takes back its own edit.
    void undoInTheMachineSelectionsStaffTable()
    {
        Fixture f;
        const qint64 id = f.db.add(u"Fertigung_Personal"_s,
                                   {{u"Personal_ID"_s, u"S1"_s}, {u"Name"_s, u"Meier"_s}});
        f.openC300(13 | MasterWindowArgument::HalfSize);
        QVERIFY(f.c300()->isHalfSize());
        f.typeInto(u"Name"_s, u"Maier"_s);
        QCOMPARE(f.stored(u"Fertigung_Personal"_s, u"Name"_s, id).toString(), u"Maier"_s);
        f.press(Qt::Key_Z);
        QCOMPARE(f.stored(u"Fertigung_Personal"_s, u"Name"_s, id).toString(), u"Meier"_s);
        f.press(Qt::Key_Y);
        QCOMPARE(f.stored(u"Fertigung_Personal"_s, u"Name"_s, id).toString(), u"Maier"_s);
    }

    // The window's edits span the tables it showed: an undo of an edit made
    // in another table shows that table again, with the value taken back.
    void undoShowsTheTableOfTheEdit()
    {
        Fixture f;
        const qint64 id =
            f.db.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}, {u"Bezeichnung"_s, u"alt"_s}});
        f.db.add(u"Kunststoffstammdaten"_s, {{u"Mat_ID"_s, u"PA6"_s}});
        f.openC300(Peripherals);
        f.typeInto(u"Bezeichnung"_s, u"neu"_s);
        f.c300()->showTable(6);
        QCOMPARE(f.model()->table()->name, u"Kunststoffstammdaten"_s);
        f.press(Qt::Key_Z);
        QCOMPARE(f.c300()->slot(), Peripherals);
        QCOMPARE(f.stored(u"Peripherie"_s, u"Bezeichnung"_s, id).toString(), u"alt"_s);
        QCOMPARE(f.model()->index(0, f.columnOf(u"Bezeichnung"_s)).data().toString(), u"alt"_s);
        QCOMPARE(f.port.messages(), 0);
    }

    // A new record and a deleted one are taken back and made again.
    void newAndDeletedRecordsInC300()
    {
        Fixture f;
        const qint64 id =
            f.db.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}, {u"Bezeichnung"_s, u"bleibt"_s}});
        f.openC300(Peripherals);
        f.press(Qt::Key_N);
        QCOMPARE(f.db.all(u"Peripherie"_s).size(), 2);
        f.press(Qt::Key_Z);
        QCOMPARE(f.db.all(u"Peripherie"_s).size(), 1);
        QCOMPARE(f.model()->rowCount(), 1);
        f.press(Qt::Key_Y);
        QCOMPARE(f.db.all(u"Peripherie"_s).size(), 2);
        QCOMPARE(f.model()->rowCount(), 2);

        // The record P1 deleted (Yes to the question), then brought back
        // with its values under its row id.
        f.grid()->setCurrentIndex(f.model()->index(f.model()->rowOf(id), 0));
        f.port.answers = {MessagePort::Answer::Yes};
        f.press(Qt::Key_Delete);
        QCOMPARE(f.stored(u"Peripherie"_s, u"Bezeichnung"_s, id).toString(), u"<none>"_s);
        f.press(Qt::Key_Z);
        QCOMPARE(f.stored(u"Peripherie"_s, u"Bezeichnung"_s, id).toString(), u"bleibt"_s);
        QVERIFY(f.model()->rowOf(id) >= 0);
    }

    // C301: an edit in the list of the records taken back; the calculation
    // shows the record as it is again.
    void listEditUndoneInC301()
    {
        Fixture f;
        const qint64 id = f.db.add(u"Maschinenkosten"_s, {{u"Masch_Nr"_s, u"M1"_s},
                                                          {u"Bezeichnung"_s, u"Presse"_s},
                                                          {u"Grundpreis"_s, u"100000"_s}});
        f.openC301();
        f.typeInto(u"Bezeichnung"_s, u"Presse neu"_s);
        QCOMPARE(f.stored(u"Maschinenkosten"_s, u"Bezeichnung"_s, id).toString(), u"Presse neu"_s);
        f.press(Qt::Key_Z);
        QCOMPARE(f.stored(u"Maschinenkosten"_s, u"Bezeichnung"_s, id).toString(), u"Presse"_s);
        QCOMPARE(f.c301()->sheet().in.Bezeichnung, u"Presse"_s);
        f.press(Qt::Key_Y);
        QCOMPARE(f.stored(u"Maschinenkosten"_s, u"Bezeichnung"_s, id).toString(), u"Presse neu"_s);
        QCOMPARE(f.c301()->sheet().in.Bezeichnung, u"Presse neu"_s);
    }

    // C301: an input of the calculation grid (the base price) is an edit of
    // the window like one in the list: taken back with the rates calculated
    // anew, and written again.
    void calculationEditUndoneInC301()
    {
        Fixture f;
        const qint64 id = f.db.add(u"Maschinenkosten"_s, {{u"Masch_Nr"_s, u"M1"_s},
                                                          {u"Grundpreis"_s, u"100000"_s},
                                                          {u"Kalk_Abschr_1S_J"_s, u"10"_s},
                                                          {u"Stunden_1S"_s, u"2000"_s}});
        f.openC301();
        const float rateBefore = f.c301()->sheet().rates.KH[0];
        f.typeIntoCalculation(GrundpreisRow, MachineCostSheet::ValueColumn, u"120000"_s);
        QCOMPARE(f.stored(u"Maschinenkosten"_s, u"Grundpreis"_s, id).toDouble(), 120000.0);
        QVERIFY(f.c301()->sheet().rates.KH[0] > rateBefore);
        QVERIFY(f.keyEnabled(ToolbarKey::UndoEdit));

        QTest::keyClick(f.c301()->calculation(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.stored(u"Maschinenkosten"_s, u"Grundpreis"_s, id).toDouble(), 100000.0);
        QCOMPARE(f.c301()->sheet().in.Grundpreis, 100000.0f);
        QCOMPARE(f.c301()->sheet().rates.KH[0], rateBefore);
        QTest::keyClick(f.c301()->calculation(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.stored(u"Maschinenkosten"_s, u"Grundpreis"_s, id).toDouble(), 120000.0);
        QCOMPARE(f.c301()->sheet().in.Grundpreis, 120000.0f);
        QCOMPARE(f.port.messages(), 0);
    }

    // C301: a new machine cost record is taken back and made again.
    void newRecordUndoneInC301()
    {
        Fixture f;
        f.db.add(u"Maschinenkosten"_s, {{u"Masch_Nr"_s, u"M1"_s}});
        f.openC301();
        f.press(Qt::Key_N);
        QCOMPARE(f.db.all(u"Maschinenkosten"_s).size(), 2);
        QVERIFY(f.keyEnabled(ToolbarKey::UndoEdit));
        f.press(Qt::Key_Z);
        QCOMPARE(f.db.all(u"Maschinenkosten"_s).size(), 1);
        QCOMPARE(f.model()->rowCount(), 1);
        f.press(Qt::Key_Y);
        QCOMPARE(f.db.all(u"Maschinenkosten"_s).size(), 2);
        QCOMPARE(f.port.messages(), 0);
    }

    // C301: a deleted machine cost record comes back with its values.
    void deletedRecordBackInC301()
    {
        Fixture f;
        f.db.add(u"Maschinenkosten"_s, {{u"Masch_Nr"_s, u"M1"_s}});
        const qint64 id = f.db.add(u"Maschinenkosten"_s,
                                   {{u"Masch_Nr"_s, u"M2"_s}, {u"Grundpreis"_s, u"5000"_s}});
        f.openC301();
        f.c301()->makeCurrent(f.model()->rowOf(id));
        f.port.answers = {MessagePort::Answer::Yes};
        f.c301()->recordDel();
        QCOMPARE(f.port.questions(), 1);
        QCOMPARE(f.port.log.last().preset, MessagePort::Answer::No);
        QCOMPARE(f.db.all(u"Maschinenkosten"_s).size(), 1);
        f.press(Qt::Key_Z);
        QCOMPARE(f.db.all(u"Maschinenkosten"_s).size(), 2);
        QCOMPARE(f.stored(u"Maschinenkosten"_s, u"Grundpreis"_s, id).toDouble(), 5000.0);
        QVERIFY(f.model()->rowOf(id) >= 0);
    }

    // C301: another workstation changed the field after the edit.
    void changedOnAnotherWorkstationInC301()
    {
        Fixture f;
        const qint64 id = f.db.add(u"Maschinenkosten"_s,
                                   {{u"Masch_Nr"_s, u"M1"_s}, {u"Bezeichnung"_s, u"Presse"_s}});
        f.openC301();
        f.typeInto(u"Bezeichnung"_s, u"Presse neu"_s);
        f.writeElsewhere(u"Maschinenkosten"_s, u"Bezeichnung"_s, id, u"Presse fremd"_s);
        f.press(Qt::Key_Z);
        QCOMPARE(f.stored(u"Maschinenkosten"_s, u"Bezeichnung"_s, id).toString(),
                 u"Presse fremd"_s);
        QCOMPARE(f.port.messages(), 1);
        QVERIFY2(f.port.log.last().text.contains(u"jetzt: Presse fremd"_s),
                 qPrintable(f.port.log.last().text));
        QCOMPARE(f.c301()->sheet().in.Bezeichnung, u"Presse fremd"_s);
    }
};

QTEST_MAIN(TestGuiJournalUndo)
#include "tst_gui_journal_undo.moc"
