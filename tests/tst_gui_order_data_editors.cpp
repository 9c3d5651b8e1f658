// The order data and assembly data definition editors C100 and C101: their
// fields, the order mode of C100 with its "sort" key, the "default" key, and
// what leaving them writes to file 02.

#include "kit/editor_toolbar.h"
#include "kit/toolbar_shortcuts.h"
#include "print/page_plan.h"
#include "print/page_renderer.h"
#include "print/print_output.h"
#include "store/vb_colour.h"
#include "support/editor_fixture.h"
#include "windows/c100/c100_mappings.h"
#include "windows/c100/ui/c100_projektverwaltung_cfg.h"
#include "windows/c101/c101_mappings.h"
#include "windows/c101/ui/c101_baugruppenverwaltung_cfg.h"

#include <QAction>
#include <QDir>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

// Fills the text tables with strings that name their own table and number, so a test can tell
// which text landed in which cell: header column 1 of C100 must read "C100-4", text number 4. The
// default texts carry "a" for the first line of a pair and "b" for the second, which lets
// defaultTexts and assemblyTextsAndFlags see which line goes into which column.
DialogTexts orderTexts()
{
    DialogTexts texts;
    for (int n = 1; n <= 13; ++n) {
        texts.setText(u"C100"_s, n, u"C100-%1"_s.arg(n));
        texts.setText(u"C101"_s, n, u"C101-%1"_s.arg(n));
    }
    // Text 21 is the second half of the tooltip that assemblyFields expects on the "next" button
    // of C101.
    texts.setText(u"FTConfig"_s, 20, u"Baugruppen"_s);
    texts.setText(u"FTConfig"_s, 21, u"Grundkonfiguration"_s);
    // Text 1 is expected as the title of the question that the "default" key asks, text 2 is
    // worded as the question itself.
    texts.setText(u"FTConfig2"_s, 1, u"Vorgaben"_s);
    texts.setText(u"FTConfig2"_s, 2, u"Alle Texte auf die Vorgaben setzen?"_s);
    // One pair for each of the 28 rows of the C100 grid; the 19 pairs below match the rows of
    // C101. A changed row count in an editor needs the same change here.
    for (int i = 1; i <= 28; ++i) {
        texts.setText(u"ftdial_2_order_1"_s, i, u"Vorgabe %1 a"_s.arg(i));
        texts.setText(u"ftdial_2_order_2"_s, i, u"Vorgabe %1 b"_s.arg(i));
    }
    for (int j = 1; j <= 19; ++j) {
        texts.setText(u"ftdial_2_assembly_1"_s, j, u"Baugruppe %1 a"_s.arg(j));
        texts.setText(u"ftdial_2_assembly_2"_s, j, u"Baugruppe %1 b"_s.arg(j));
    }
    return texts;
}

using Order = EditorFixture<C100_Projektverwaltung_CFG>;
using Assembly = EditorFixture<C101_Baugruppenverwaltung_CFG>;

// The two colours passed in, 0xFFFFFF and 0xC0C0C0, have equal red, green and blue parts, so the
// tests do not depend on the byte order of the conversion.
QColor colour(quint32 bgr)
{
    return VbColour::toColor(bgr);
}

// File 02 line n (1-based).
QString line02(const CalcConfigFixture &files, int n)
{
    return files.lines(2).at(n - 1);
}

// Space toggles the box, so the result depends on its state before: field 18 goes from 1 to 0 and
// field 9 from 0 to 1 in the same test. The grid needs the focus and the active cell before the
// key is sent.
void tick(GridView *grid, int row, int column)
{
    grid->setFocus();
    grid->setActiveCell(row, column);
    QTest::keyClick(grid, Qt::Key_Space);
}

} // namespace

// Each test builds its own fixture, changes the configuration before open() and sends toolbar keys
// through handleKey(). Keys that leave the editor are followed by QTRY_VERIFY(!fx.window), which
// polls until the window is gone; only then are the lines of file 02 and the host's list of opened
// windows compared.
class TestGuiOrderDataEditors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void orderFields();
    void orderMode_data();
    void orderMode();
    void activeFlagsTakenAtTheSave();
    void defaultTexts_data();
    void defaultTexts();
    void orderChain_data();
    void orderChain();
    void assemblyFields();
    void assemblyTextsAndFlags();
    void assemblyUpSetsUpTheStartMenuAnew();
    void printOnOnePageAcross();
};

// Both editors print at their print width: every column on the first page
// (they once printed three pages across, the first holding one column).
void TestGuiOrderDataEditors::printOnOnePageAcross()
{
    // A generic lambda, since the two fixtures are different types that share only the member
    // names used here. A failed check inside it returns from the lambda alone, so the second
    // editor is still tried.
    const auto check = [](auto &fx) {
        // Set before open(): assemblyFields leaves it alone and finds the print button hidden.
        fx.host.printable = true;
        fx.open();
        fx.window->resize(1400, 800);
        QVERIFY(fx.editor()->handleKey(u"print"_s));
        QCOMPARE(fx.host.printed.size(), 1);
        // The source reaches its grid and settings through pointers, so the plan is built and
        // drawn while the editor window is still open.
        const PrintSource &source = fx.host.printed.at(0);
        const PagePlan plan = PagePlan::build(*source.grid, *source.settings, PrintOutput::A4Twips);
        // Band 1 must begin at the first and end at the last column of the printed block. If a
        // column did not fit, the band would end earlier and the rest would go to another page
        // across.
        QCOMPARE(plan.columnBand(1).first, plan.block().left());
        QCOMPARE(plan.columnBand(1).last, plan.block().right());
        QCOMPARE(plan.block().width(), source.grid->columnCount());
        // With this environment variable set, page 1 is also saved as an image to look at; without
        // it the checks are the same.
        const QString dir = qEnvironmentVariable("FT_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            // At 96 dots per inch one pixel is 1440 / 96 = 15 twips, so an A4 width of 11906 twips
            // gives about 794 pixels. The 96 passed to render() must agree with this divisor.
            QImage page(plan.pageTwips() / 15, QImage::Format_RGB32);
            page.fill(Qt::white);
            QPainter painter(&page);
            PageRenderer(*source.grid, plan).render(painter, 1, 96);
            page.save(QDir(dir).filePath(source.printKey + u"_print.png"_s));
        }
        fx.window->close();
    };
    Order order(orderTexts());
    check(order);
    Assembly assembly(orderTexts());
    check(assembly);
}

void TestGuiOrderDataEditors::orderFields()
{
    Order fx(orderTexts());
    fx.open();
    QCOMPARE(fx.window->windowTitle(), u"C100: Setup: C100-1"_s);
    QVERIFY(fx.window->isMaximized());
    GridModel *m = fx.model();
    QCOMPARE(m->rowCount(), 28);
    QStringList headers;
    // Row 0 of the model is the header row. The fifth header takes text 13, out of sequence with
    // texts 4 to 7 of the others.
    for (int c = 1; c <= 5; ++c)
        headers << m->text(0, c);
    QCOMPARE(headers,
             (QStringList{u"C100-4"_s, u"C100-5"_s, u"C100-6"_s, u"C100-7"_s, u"C100-13"_s}));
    QCOMPARE(m->text(1, C100::NameColumn), u"Angebotsnummer"_s);
    QCOMPARE(m->text(18, C100::NameColumn), u"Kunde_Name"_s);
    QCOMPARE(m->text(28, C100::NameColumn), u"Bildname"_s);
    // Rows 7 to 26 have a check box; rows 1 to 6, 27 and 28 do not, so those fields cannot be
    // switched off. The name column is locked in every row.
    for (int row = 1; row <= 28; ++row) {
        const bool optional = row >= 7 && row <= 26;
        QCOMPARE(m->cell(row, C100::ActiveColumn)->type.kind == CellKind::CheckBox, optional);
        QVERIFY(m->isLocked(row, C100::NameColumn));
    }
    QCOMPARE(m->cell(1, C100::NameColumn)->background, fx.program.BaseColor);
    fx.window->close();
}

// "sort" swaps modes 0 and 1 only. Mode 2 is in the table to show that a value outside the pair is
// neither reset nor toggled.
void TestGuiOrderDataEditors::orderMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("afterSort");
    QTest::newRow("0 becomes 1") << 0 << 1;
    QTest::newRow("1 becomes 0") << 1 << 0;
    QTest::newRow("2 stays") << 2 << 2;
}

// Mode 0: column 4 editable, column 5 locked and grey; mode 1 the other way
// round, column 5 white. Until the mode is changed column 4 keeps the base
// colour in both modes.
void TestGuiOrderDataEditors::orderMode()
{
    QFETCH(int, mode);
    QFETCH(int, afterSort);
    Order fx(orderTexts());
    // The mode has to be in the configuration before open(), because the first check expects locks
    // and colours to follow it as soon as the editor stands.
    fx.config.calc.IndividuelleReihenfolgeBegleitdaten = qint16(mode);
    fx.open();
    GridModel *m = fx.model();
    QAction *sort = fx.editor()->toolbar()->button(u"sort"_s);
    // Only mode 1 counts as entering positions, so mode 2 is checked like mode 0. The active
    // column is grey just when the key has switched into mode 1: opened in mode 1 it has the base
    // colour, switched from 0 to 1 it is grey, switched from 1 to 0 it has the base colour again.
    const auto check = [&](int held, bool changed) {
        const bool positions = held == 1;
        QCOMPARE(sort->isChecked(), positions);
        QCOMPARE(m->isLocked(10, C100::ActiveColumn), positions);
        QCOMPARE(m->isLocked(10, C100::PositionColumn), !positions);
        QCOMPARE(m->cell(10, C100::PositionColumn)->background,
                 positions ? colour(0xFFFFFF) : colour(0xC0C0C0));
        QCOMPARE(m->cell(10, C100::ActiveColumn)->background,
                 changed && positions ? colour(0xC0C0C0) : fx.program.BaseColor);
        // Row 3 has no check box (see orderFields), so its active cell stays locked whichever
        // column the mode opens.
        QVERIFY(m->isLocked(3, C100::ActiveColumn));
    };
    check(mode, false);
    fx.editor()->handleKey(u"sort"_s);
    // Unlike the active flags, the mode reaches the configuration at once with the key, before any
    // save.
    QCOMPARE(int(fx.config.calc.IndividuelleReihenfolgeBegleitdaten), afterSort);
    check(afterSort, afterSort != mode);

    // A print position is taken as it is entered, while column 5 is editable.
    const qint32 before = fx.config.calc.ReihenfolgeBegleitdaten[12];
    // The same typing is done in all three rows of the table. Where column 5 is locked after the
    // key (modes 0 and 2), the old position must survive, which is why it was read beforehand.
    fx.type(C100::FieldGrid, 12, C100::PositionColumn, u"77"_s);
    fx.editor()->handleKey(u"next"_s);
    QTRY_VERIFY(!fx.window);
    QCOMPARE(line02(fx.files, 194 + 11), afterSort == 1 ? u"77"_s : QString::number(before));
    QCOMPARE(line02(fx.files, 223), QString::number(afterSort));
}

// Unticking Kunde_Name writes 0 as its active value, also when the order
// mode locked the column before the save.
void TestGuiOrderDataEditors::activeFlagsTakenAtTheSave()
{
    Order fx(orderTexts());
    // Mode 0 leaves the active column editable, so both ticks take effect. "sort" then switches to
    // mode 1 and locks the column, and the save must still pick up the ticks from the locked
    // cells.
    fx.config.calc.IndividuelleReihenfolgeBegleitdaten = 0;
    fx.config.calc.KalkulationsverwaltungAktiv[18] = 1;
    fx.config.calc.KalkulationsverwaltungAktiv[9] = 0;
    fx.open();
    QVERIFY(fx.model()->isChecked(18, C100::ActiveColumn));
    tick(fx.grid(), 18, C100::ActiveColumn);
    tick(fx.grid(), 9, C100::ActiveColumn);
    QCOMPARE(fx.config.calc.KalkulationsverwaltungAktiv[18], qint16(1)); // only at the save
    fx.editor()->handleKey(u"sort"_s);
    fx.editor()->handleKey(u"next"_s);
    QTRY_VERIFY(!fx.window);
    // value(0) gives an empty entry when nothing was opened, so the comparison fails with a
    // message where at(0) would stop the program.
    QCOMPARE(fx.host.opened.value(0).code, u"C101"_s);
    QCOMPARE(line02(fx.files, 7 + 4 * 17), u"\"0\""_s);
    QCOMPARE(line02(fx.files, 7 + 4 * 8), u"\"1\""_s);
}

void TestGuiOrderDataEditors::defaultTexts_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No keeps the texts") << false;
    QTest::newRow("Yes sets the defaults") << true;
}

void TestGuiOrderDataEditors::defaultTexts()
{
    QFETCH(bool, yes);
    Order fx(orderTexts());
    // The answer is queued before the key is pressed, as the editor asks while it handles the key.
    fx.port.answers = {yes ? MessagePort::Answer::Yes : MessagePort::Answer::No};
    // The old texts are copied before the editor opens; on "No" both the grid and the saved file
    // must still show them.
    const QString old1 = fx.config.calc.KalkulationsverwaltungText1[5];
    const QString old2 = fx.config.calc.KalkulationsverwaltungText2[5];
    fx.open();
    fx.editor()->handleKey(u"default"_s);
    QCOMPARE(fx.port.questions(), 1);
    QCOMPARE(fx.port.log.at(0).title, u"Vorgaben"_s);
    // The question starts on "No", so that a hasty Return does not overwrite all the texts.
    QCOMPARE(fx.port.log.at(0).preset, MessagePort::Answer::No);
    // In C100 the first line of a default pair goes into the first text column. C101 does it the
    // other way round, see assemblyTextsAndFlags.
    QCOMPARE(fx.model()->text(5, C100::Text1Column), yes ? u"Vorgabe 5 a"_s : old1);
    QCOMPARE(fx.model()->text(5, C100::Text2Column), yes ? u"Vorgabe 5 b"_s : old2);
    fx.editor()->handleKey(u"up"_s);
    QTRY_VERIFY(!fx.window);
    QCOMPARE(fx.reread().KalkulationsverwaltungText1[5], yes ? u"Vorgabe 5 a"_s : old1);
    QCOMPARE(fx.reread().KalkulationsverwaltungText2[5], yes ? u"Vorgabe 5 b"_s : old2);
}

void TestGuiOrderDataEditors::orderChain_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("fallback");
    QTest::addColumn<QString>("opened");
    QTest::newRow("back leads to the start menu") << u"back"_s << 0 << u"StartMenue"_s;
    QTest::newRow("next") << u"next"_s << 0 << u"C101"_s;
    // With the fallback flag set, "next" passes over C101 and goes straight to C200, the window
    // that C101 itself leads to.
    QTest::newRow("next skips C101 in the fallback") << u"next"_s << 1 << u"C200"_s;
    QTest::newRow("up") << u"up"_s << 0 << u"StartMenue"_s;
}

// Every chain key saves first: a text typed is in file 02 afterwards.
void TestGuiOrderDataEditors::orderChain()
{
    QFETCH(QString, key);
    QFETCH(int, fallback);
    QFETCH(QString, opened);
    Order fx(orderTexts());
    fx.config.calc.ConfigFallbackFlag = qint16(fallback);
    fx.open();
    fx.type(C100::FieldGrid, 2, C100::Text2Column, u"Laufende Nr."_s);
    fx.editor()->handleKey(key);
    QTRY_VERIFY(!fx.window);
    QCOMPARE(fx.host.opened.value(0).code, opened);
    QCOMPARE(line02(fx.files, 6 + 4), u"Laufende Nr."_s);
}

void TestGuiOrderDataEditors::assemblyFields()
{
    Assembly fx(orderTexts());
    fx.open();
    QCOMPARE(fx.window->windowTitle(), u"C101: C101-1"_s);
    GridModel *m = fx.model();
    QCOMPARE(m->rowCount(), 19);
    QCOMPARE(m->columnCount(), 4);
    QCOMPARE(m->text(0, C101::Text2Column), u"C101-4"_s);
    QCOMPARE(m->text(19, C101::NameColumn), u"Dateiname"_s);
    // Fields 18 and 19 are the boundary: the last field with a check box and the one whose flag is
    // plain text in the base colour.
    QCOMPARE(m->cell(18, C101::ActiveColumn)->type.kind, CellKind::CheckBox);
    QCOMPARE(m->cell(19, C101::ActiveColumn)->type.kind, CellKind::StaticText);
    QCOMPARE(m->cell(19, C101::ActiveColumn)->background, fx.program.BaseColor);
    // Separators are noted as "|" so that a single list comparison covers the keys, their order
    // and their grouping.
    QStringList keys;
    for (QAction *a : fx.editor()->toolbar()->actions())
        keys.append(a->isSeparator() ? u"|"_s : a->data().toString());
    // "print" stands before help, hidden with its separator until printing exists.
    QCOMPARE(keys, (QStringList{u"back"_s, u"up"_s, u"next"_s, u"|"_s, u"default"_s, u"|"_s,
                                u"print"_s, u"|"_s, u"help"_s}));
    QVERIFY(!fx.editor()->toolbar()->button(u"print"_s)->isVisible());
    QCOMPARE(fx.editor()->printSource().printKey, u"BaugruppenDB"_s);
    QCOMPARE(fx.editor()->printSource().settings->jobName,
             u"VARENO_C101_Config_structural_units"_s);
    // The "/n" is a slash and a letter in the header text itself, not a line break character.
    QVERIFY(fx.editor()->printSource().settings->headerText.contains(u"/nC101-1/n"_s));
    // The tooltip joins text 10 of C101 with the name of the window it leads to and adds the
    // shortcut of the key.
    QCOMPARE(fx.editor()->toolbar()->button(u"next"_s)->toolTip(),
             ToolbarShortcuts::tooltipWith(u"C101-10 Grundkonfiguration"_s,
                                           ToolbarShortcuts::of(u"next"_s)));
    fx.window->close();
}

// Column 2 holds the second text (line 126 of file 02 for field 3); the flag
// of field 19 is never changed; "default" fills column 2 with the first line
// of each pair.
void TestGuiOrderDataEditors::assemblyTextsAndFlags()
{
    Assembly fx(orderTexts());
    fx.config.calc.BaugruppenverwaltungAktiv[19] = 0;
    fx.config.calc.BaugruppenverwaltungAktiv[4] = 1;
    fx.open();
    fx.type(C101::FieldGrid, 3, C101::Text2Column, u"Zweiter Text"_s);
    // Field 4 starts at 1, so one toggle must write 0. Field 19 starts at 0 and must come back as
    // 0, although it has no box to tick.
    tick(fx.grid(), 4, C101::ActiveColumn);
    fx.editor()->handleKey(u"back"_s);
    QTRY_VERIFY(!fx.window);
    QCOMPARE(fx.host.opened.value(0).code, u"C100"_s);
    QCOMPARE(line02(fx.files, 126), u"Zweiter Text"_s);
    QCOMPARE(line02(fx.files, 120 + 4 * 3), u"\"0\""_s);
    QCOMPARE(line02(fx.files, 120 + 4 * 18), u"\"0\""_s);

    // A second fixture is needed because "back" has closed the first window. It takes the
    // "default" key through to the save.
    Assembly again(orderTexts());
    again.port.answers = {MessagePort::Answer::Yes};
    again.open();
    again.editor()->handleKey(u"default"_s);
    QCOMPARE(again.model()->text(7, C101::Text2Column), u"Baugruppe 7 a"_s);
    QCOMPARE(again.port.log.last().preset, MessagePort::Answer::No);
    QCOMPARE(again.model()->text(7, C101::Text1Column), u"Baugruppe 7 b"_s);
    again.editor()->handleKey(u"next"_s);
    QTRY_VERIFY(!again.window);
    QCOMPARE(again.host.opened.value(0).code, u"C200"_s);
    QCOMPARE(again.reread().BaugruppenverwaltungText2[7], u"Baugruppe 7 a"_s);
    QCOMPARE(again.reread().BaugruppenverwaltungText1[7], u"Baugruppe 7 b"_s);
}

// "up" in the assembly data editor saves, then closes an open start menu
// before opening it, so that the start menu is set up anew.
void TestGuiOrderDataEditors::assemblyUpSetsUpTheStartMenuAnew()
{
    Assembly fx(orderTexts());
    fx.open();
    fx.type(C101::FieldGrid, 3, C101::Text2Column, u"Oben"_s);
    fx.editor()->handleKey(u"up"_s);
    QTRY_VERIFY(!fx.window);
    // Both lists are compared whole: exactly one window closed and one opened, the start menu in
    // each case.
    QCOMPARE(fx.host.closed, QList<QString>{u"StartMenue"_s});
    QCOMPARE(fx.host.opened, (QList<RecordingWindowHost::Opened>{{u"StartMenue"_s, 0}}));
    QCOMPARE(line02(fx.files, 126), u"Oben"_s);
}

// The test class is defined in this .cpp file, so its moc output has to be included after it;
// without that the meta object of the class is missing and the test does not link.
QTEST_MAIN(TestGuiOrderDataEditors)
#include "tst_gui_order_data_editors.moc"
