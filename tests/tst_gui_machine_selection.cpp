// The machine selection editor C204: its 31 rows and their help pages, the
// staff table below it, the utilisation's limits, a value its field cannot
// hold, and what its chain keys write and close.

#include "editors/help_pane.h"
#include "grid/cell_value.h"
#include "kit/editor_toolbar.h"
#include "kit/toolbar_shortcuts.h"
#include "masterdata/master_window_argument.h"
#include "support/editor_fixture.h"
#include "windows/c204/c204_mappings.h"
#include "windows/c204/ui/c204_maschinenauswahl.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTextBrowser>

using namespace Qt::StringLiterals;

namespace {

// Texts 1 to 30 of C204 spell out their own number, so a label read from the grid shows which text
// number was looked up for that row.
DialogTexts machineTexts()
{
    DialogTexts texts;
    for (int n = 1; n <= 30; ++n)
        texts.setText(u"C204"_s, n, u"C204-%1"_s.arg(n));
    // This one is expected in row 0 of the label column, the header row.
    texts.setText(u"FTConfig"_s, 14, u"FT-14"_s);
    texts.setText(u"C00"_s, 18, u"Ende"_s);
    texts.setText(u"C00"_s, 24, u"Drucken"_s);
    return texts;
}

using Fixture = EditorFixture<C204_Maschinenauswahl>;

// Values a test wants to see in the editor must be set in fx.config before this call. C300 is
// entered before the editor opens, because opening the editor also opens the staff table.
void openOn(Fixture &fx)
{
    // Numbered page names let a test read the index back: a title with "Seite 3" came from entry
    // 3.
    for (int i = 0; i <= 15; ++i)
        fx.config.calc.IndividualDialog[i] = u"Seite %1"_s.arg(i);
    fx.host.openable << u"C300"_s;
    fx.open();
}

// What the host must have recorded for the staff table: its name and the argument 13 with the
// HalfSize flag or-ed in.
const RecordingWindowHost::Opened staffTable{u"C300"_s, 13 | MasterWindowArgument::HalfSize};

} // namespace

// Qt Test runs a slot once per row of its _data partner. The tests build their own Fixture, so no
// configuration or file carries over from one run to the next.
class TestGuiMachineSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsAndPages_data();
    void rowsAndPages();
    void opensTheStaffTableBelow();
    void helpPaneFollowsTheRow();
    void utilisation_data();
    void utilisation();
    void valueBeyondItsField_data();
    void valueBeyondItsField();
    void chainKeys_data();
    void chainKeys();
    void closeBoxAbandonsEdits();
};

void TestGuiMachineSelection::rowsAndPages_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("page");
    QTest::newRow("1") << 1 << u"C204-1"_s << u"ft_C204-01.rtf"_s;
    QTest::newRow("14") << 14 << u"C204-14"_s << u"ft_C204-01.rtf"_s;
    // Rows 15 to 19 share text 15 and add a running number, 1 to 5. Text 16 heads the value
    // column, so row 20 goes on with text 17. From there the text number is the row less 3: 25
    // gives 22, 31 gives 28.
    QTest::newRow("15") << 15 << u"C204-15 1"_s << u"ft_C204-01.rtf"_s;
    QTest::newRow("19") << 19 << u"C204-15 5"_s << u"ft_C204-01.rtf"_s;
    QTest::newRow("20") << 20 << u"C204-17"_s << u"ft_C204-20.rtf"_s;
    QTest::newRow("25") << 25 << u"C204-22"_s << u"ft_C204-20.rtf"_s;
    // The rows on either side of a page change are listed: 19 still has page 01, 20 starts page
    // 20, 25 still has it and 26 has its own.
    QTest::newRow("26") << 26 << u"C204-23 [x]"_s << u"ft_C204-26.rtf"_s;
    QTest::newRow("31") << 31 << u"C204-28 [x]"_s << u"ft_C204-31.rtf"_s;
}

void TestGuiMachineSelection::rowsAndPages()
{
    QFETCH(int, row);
    QFETCH(QString, label);
    QFETCH(QString, page);
    Fixture fx(machineTexts());
    fx.host.printable = true;
    openOn(fx);
    QCOMPARE(fx.model()->rowCount(), C204::RowCount);
    QCOMPARE(fx.model()->text(0, C204::LabelColumn), u"FT-14"_s);
    QCOMPARE(fx.model()->text(0, C204::ValueColumn), u"C204-16"_s);
    QCOMPARE(fx.model()->text(row, C204::LabelColumn), label);
    QVERIFY(fx.model()->isLocked(row, C204::LabelColumn));
    QVERIFY(!fx.model()->isLocked(row, C204::ValueColumn));
    // Row 0 of the model is the header, while the declared rows count from 0 without it, hence row
    // - 1.
    QCOMPARE(fx.editor()->declaration(0).rows.at(row - 1).helpPage, page);
    QCOMPARE(fx.window->windowTitle(), u"C204 Setup: Seite 3"_s);
    const PrintSource source = fx.editor()->printSource();
    QCOMPARE(source.printKey, u"Maschinenauswahl"_s);
    QCOMPARE(source.settings->jobName, u"VARENO_Config_injection_molding"_s);
    // The "/n" is a slash followed by the letter n, not a line break.
    QVERIFY(source.settings->headerText.contains(u"/nC204-29: Seite 3/n"_s));
    // The tooltips take entries 4 and 6 of IndividualDialog, the window title entry 3.
    QCOMPARE(fx.editor()->toolbar()->button(u"back"_s)->toolTip(),
             ToolbarShortcuts::tooltipWith(u"Seite 4"_s, ToolbarShortcuts::of(u"back"_s)));
    QCOMPARE(fx.editor()->toolbar()->button(u"next"_s)->toolTip(),
             ToolbarShortcuts::tooltipWith(u"Seite 6"_s, ToolbarShortcuts::of(u"next"_s)));
    QCOMPARE(fx.editor()->toolbar()->button(u"print"_s)->toolTip(),
             ToolbarShortcuts::tooltipWith(u"Drucken"_s, ToolbarShortcuts::of(u"print"_s)));
}

// The staff table opens below the editor, the editor keeps two thirds of the
// height and the keyboard.
void TestGuiMachineSelection::opensTheStaffTableBelow()
{
    Fixture fx(machineTexts());
    openOn(fx);
    QCOMPARE(fx.host.opened, QList<RecordingWindowHost::Opened>{staffTable});
    // Multiplying before dividing matters in integer arithmetic: a height of 500 gives 333 this
    // way, but 332 if divided first.
    QCOMPARE(fx.window->height(), fx.area.viewport()->height() * 2 / 3);
    QCOMPARE(fx.area.activeSubWindow(), fx.window.data());
    QCOMPARE(fx.grid()->activeRow(), 1);
    QCOMPARE(fx.grid()->activeColumn(), 2);
}

// The three pages must exist before the editor opens, since the first page is expected in the pane
// straight after opening.
void TestGuiMachineSelection::helpPaneFollowsTheRow()
{
    Fixture fx(machineTexts());
    const QString pages = fx.files.root().file(u"VQ_INIT/DIALOG/GER/helppages"_s);
    // QFile creates a missing file but not a missing directory.
    QDir().mkpath(pages);
    for (const char *page : {"ft_C204-01", "ft_C204-20", "ft_C204-27"}) {
        QFile f(pages + u'/' + QLatin1StringView(page) + u".rtf"_s);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The page contains its own name, so the pane's plain text tells which file is loaded. The
        // file is flushed and closed when f goes out of scope at the end of the pass.
        f.write(QByteArray("{\\rtf1 page ") + page + "}");
    }
    openOn(fx);
    HelpPane *pane = HelpPane::find(&fx.area);
    QVERIFY(pane);
    QVERIFY(pane->box()->toPlainText().contains(u"ft_C204-01"_s));
    fx.grid()->setActiveCell(5, C204::ValueColumn);
    fx.grid()->setActiveCell(27, C204::ValueColumn);
    QVERIFY(pane->box()->toPlainText().contains(u"ft_C204-27"_s));
    // Row 21 has no page of its own name; it belongs to the group that starts at row 20.
    fx.grid()->setActiveCell(21, C204::ValueColumn);
    QVERIFY(pane->box()->toPlainText().contains(u"ft_C204-20"_s));
    // A missing page leaves the pane as it was.
    fx.grid()->setActiveCell(28, C204::ValueColumn);
    QVERIFY(pane->box()->toPlainText().contains(u"ft_C204-20"_s));
}

void TestGuiMachineSelection::utilisation_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("stored");
    QTest::addColumn<int>("messages");
    // A utilisation beyond 0 … 100 is refused with the range, not stored cut to it.
    QTest::newRow("150 refused") << u"150"_s << 50.0f << 1;
    QTest::newRow("-5 refused") << u"-5"_s << 50.0f << 1;
    // Both limits belong to the range: 0 and 100 are stored without a message.
    QTest::newRow("0 stays 0") << u"0"_s << 0.0f << 0;
    QTest::newRow("100 stays 100") << u"100"_s << 100.0f << 0;
    QTest::newRow("75 stays 75") << u"75"_s << 75.0f << 0;
}

// The typed value goes through the grid, is saved by the "next" key and is then read back from the
// files, so the comparison covers the whole way to disk.
void TestGuiMachineSelection::utilisation()
{
    QFETCH(QString, typed);
    QFETCH(float, stored);
    QFETCH(int, messages);
    Fixture fx(machineTexts());
    fx.config.calc.Maschinenauslastung[1] = 50;
    openOn(fx);
    fx.type(C204::SettingsGrid, C204::UtilisationRow, C204::ValueColumn, typed);
    // The message may arrive only once the event loop runs, so the check polls. The cast is needed
    // because the macro compares operands of one type.
    QTRY_COMPARE(fx.port.log.size(), qsizetype(messages));
    if (messages)
        QVERIFY2(fx.port.log.at(0).text.contains(u"0 bis 100"_s),
                 qPrintable(fx.port.log.at(0).text));
    fx.editor()->handleKey(u"next"_s);
    // The files are read back only after the window has gone.
    QTRY_VERIFY(!fx.window);
    QCOMPARE(fx.reread().Maschinenauslastung[1], stored);
}

void TestGuiMachineSelection::valueBeyondItsField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint32>("stored");
    QTest::addColumn<int>("messages");
    QTest::newRow("the largest long integer") << u"2147483647"_s << 2147483647 << 0;
    // C++ has no negative literals, and 2147483648 does not fit an int, so the smallest value is
    // written as a subtraction.
    QTest::newRow("the smallest long integer") << u"-2147483648"_s << qint32(-2147483647 - 1) << 0;
    // Wrapped to 32 bits, 2147483648 would become -2147483648, and the 30000000000 below would
    // become -64771072, which looks like an ordinary number.
    QTest::newRow("one beyond: refused, not wrapped") << u"2147483648"_s << 5000 << 1;
    QTest::newRow("far beyond") << u"30000000000"_s << 5000 << 1;
}

// The long integer of row 14 takes what it can hold; a larger number is
// refused with the range, the previous value stays and is written.
void TestGuiMachineSelection::valueBeyondItsField()
{
    QFETCH(QString, typed);
    QFETCH(qint32, stored);
    QFETCH(int, messages);
    Fixture fx(machineTexts());
    fx.config.calc.MaschineWert3[1] = 5000;
    openOn(fx);
    fx.type(C204::SettingsGrid, C204::MachineValue3Row, C204::ValueColumn, typed);
    QTRY_COMPARE(fx.port.messages(), messages);
    if (messages > 0) {
        const CellType type = fx.grid()->cellType(C204::MachineValue3Row, C204::ValueColumn);
        // The limit is formatted with the cell's own separators, as the message shows it. With a
        // point for thousands it reads 2.147.483.647.
        const QString highest = CellValue::formatNumber(
            2147483647.0, 0, type.effectiveDecimalChar(), type.effectiveThousandsChar());
        QVERIFY2(fx.port.log.at(0).text.contains(highest), qPrintable(fx.port.log.at(0).text));
        // The grid must show the old value again before saving; the reread below then proves that
        // it was written.
        QCOMPARE(fx.model()->value(C204::MachineValue3Row, C204::ValueColumn).toDouble(), 5000.0);
    }
    fx.editor()->handleKey(u"next"_s);
    QTRY_VERIFY(!fx.window);
    QCOMPARE(fx.reread().MaschineWert3[1], stored);
}

void TestGuiMachineSelection::chainKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("target");
    QTest::newRow("back") << u"back"_s << u"C202"_s;
    QTest::newRow("next") << u"next"_s << u"C207"_s;
    QTest::newRow("up") << u"up"_s << u"StartMenue"_s;
}

// Each chain key saves (a cleared switch of row 30 writes 0), closes the
// staff table with the editor and opens its target.
void TestGuiMachineSelection::chainKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, target);
    Fixture fx(machineTexts());
    fx.config.calc.FreigabeMaschinenstundensatz = 1;
    // The blanks around B are deliberate: the cell shows the value trimmed, and saving writes it
    // trimmed although nobody edited that row.
    fx.config.calc.Lohnklasse[2] = u"  B  "_s;
    openOn(fx);
    QCOMPARE(fx.model()->text(2, C204::ValueColumn), u"B"_s);
    // handleKey below bypasses the button, so its enabled state is checked separately.
    QVERIFY(fx.editor()->toolbar()->button(key)->isEnabled());
    fx.grid()->setFocus();
    fx.grid()->setActiveCell(30, C204::ValueColumn);
    // Space toggles the switch in the active cell, from the 1 set above to 0.
    QTest::keyClick(fx.grid(), Qt::Key_Space);
    QCOMPARE(fx.model()->value(30, C204::ValueColumn).toInt(), 0);
    fx.editor()->handleKey(key);
    QTRY_VERIFY(!fx.window);
    QCOMPARE(fx.host.closed, QList<QString>{u"C300"_s});
    // The order counts: the staff table opened with the editor, the target afterwards with
    // argument 0. The extra parentheses keep the macro from splitting the list at its commas.
    QCOMPARE(fx.host.opened, (QList<RecordingWindowHost::Opened>{staffTable, {target, 0}}));
    const CalcConfig written = fx.reread();
    QCOMPARE(written.FreigabeMaschinenstundensatz, qint16(0));
    QCOMPARE(written.Lohnklasse[2], u"B"_s);
    QCOMPARE(fx.host.menuLocks.last(), false);
}

// The close box closes the staff table too but writes nothing.
void TestGuiMachineSelection::closeBoxAbandonsEdits()
{
    Fixture fx(machineTexts());
    fx.config.calc.Maschinenauslastung[1] = 50;
    openOn(fx);
    // The snapshot is taken after opening and before typing, so a later difference could only come
    // from the edit or the closing.
    const QStringList before = fx.files.lines(3);
    fx.type(C204::SettingsGrid, C204::UtilisationRow, C204::ValueColumn, u"80"_s);
    // The answer has to be queued before close(), which asks the question.
    fx.port.answers = {MessagePort::Answer::Yes}; // discard the edits
    fx.window->close();
    QTRY_VERIFY(!fx.window);
    QCOMPARE(fx.port.questions(), 1);
    QCOMPARE(fx.host.closed, QList<QString>{u"C300"_s});
    QCOMPARE(fx.files.lines(3), before);
    // The configuration in memory must be as untouched as the files.
    QCOMPARE(fx.config.calc.Maschinenauslastung[1], 50.0f);
}

// The .moc include below is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestGuiMachineSelection)
#include "tst_gui_machine_selection.moc"
