// The special, development and tool cost editors C207, C208, C209 (head grid
// with the count, rows below) and the base data editor C202: what each shows,
// what typing does, and what leaving writes.

#include "kit/editor_toolbar.h"
#include "support/editor_fixture.h"
#include "windows/c202/c202_mappings.h"
#include "windows/c202/ui/c202_grunddaten.h"
#include "windows/c207/cost_lists.h"
#include "windows/c207/ui/cost_list_editor.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The placeholder texts carry their own number, so a caption the tests expect, such as "FT-19
// (0-10)", tells which entry the editor took.
DialogTexts costTexts()
{
    DialogTexts texts;
    for (int n : {13, 14, 19})
        texts.setText(u"FTConfig"_s, n, u"FT-%1"_s.arg(n));
    texts.setText(u"C00"_s, 25, u"Vorgabe"_s);
    texts.setText(u"C00"_s, 26, u"Prozent"_s);
    texts.setText(u"C301"_s, 59, u"Wert ungültig"_s);
    // The description tests find entry 3 as the heading of column 2 and entry 4 in the label of
    // row 2.
    for (int n = 3; n <= 7; ++n)
        texts.setText(u"C202"_s, n, u"C202-%1"_s.arg(n));
    return texts;
}

// One fixture for any of the three cost editors.
struct CostFixture
{
    // Which list the editor shows; open() hands it to the editor's constructor.
    CostLists::Kind kind;
    EditorFixture<CostListEditor> fx{costTexts()};

    explicit CostFixture(CostLists::Kind k)
        : kind(k)
    {
    }
    // Opens the editor by hand, as its constructor takes the kind besides the context. Tests
    // change the configuration before this call, so that the editor starts from their values.
    void open()
    {
        fx.area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.area));
        auto *editor = new CostListEditor(kind, fx.context);
        editor->openIn(&fx.area);
        // The tests wait for this pointer to turn null as the sign that the editor has closed, so
        // it has to be set here.
        fx.window = qobject_cast<QMdiSubWindow *>(editor->parentWidget());
    }
    GridModel *head() const { return fx.model(CostLists::HeadGrid); }
    // text() counts rows and columns from 1; row 0 holds the column headings.
    GridModel *rows() const { return fx.model(CostLists::RowGrid); }
    // File 03 line n (1-based).
    QString line03(int n) const { return fx.files.lines(3).at(n - 1); }
};

// The file 03 line of the count and of text i.
int countLine(CostLists::Kind kind)
{
    // Tool leaves the switch for the return below it, so the function returns a value on every
    // path without a default case.
    switch (kind) {
    case CostLists::Kind::Special:
        return 268;
    case CostLists::Kind::Development:
        return 311;
    case CostLists::Kind::Tool:
        break;
    }
    return 362;
}
// Entry i counts from 1. In the three lists the first text stands two lines below the count, with
// the percentage default on the line between.
int textLine(CostLists::Kind kind, int i)
{
    switch (kind) {
    case CostLists::Kind::Special:
        return 270 + 4 * (i - 1);
    case CostLists::Kind::Development:
        return 313 + 2 * (i - 1);
    case CostLists::Kind::Tool:
        break;
    }
    return 364 + (i - 1);
}

void setCount(CalcConfig &c, CostLists::Kind kind, int count)
{
    CostLists::setCount(c, kind, count);
}

// Returns a reference into the configuration, so a test can assign the text as well as read it.
QString &textOf(CalcConfig &c, CostLists::Kind kind, int i)
{
    switch (kind) {
    case CostLists::Kind::Special:
        return c.SonderkostenText[i];
    case CostLists::Kind::Development:
        return c.EntwicklungskostenText[i];
    case CostLists::Kind::Tool:
        break;
    }
    return c.WerkzeugkostenText[i];
}

} // namespace

// Makes the kind known to Qt's meta type system, through which addColumn() and QFETCH pass the
// values. The macro has to stand outside the namespace.
Q_DECLARE_METATYPE(CostLists::Kind)

class TestGuiCostEditors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs a private slot as a test and takes its rows from the slot of the same name with
    // "_data" added, so the two names of a pair must stay in step.
    void countRange_data();
    void countRange();
    void loweredCountKeepsEntries_data();
    void loweredCountKeepsEntries();
    void rowsAndHeaders_data();
    void rowsAndHeaders();
    void chainKeys_data();
    void chainKeys();
    void descriptions_data();
    void descriptions();
    void pastedDescriptionIsCut();
};

// The list starts with 5 entries, so a refused input is recognised by 5 rows, a head cell of 5 and
// "5" in the file, along with one message.
void TestGuiCostEditors::countRange_data()
{
    QTest::addColumn<CostLists::Kind>("kind");
    QTest::addColumn<QString>("typed"); // empty: the cell emptied
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("headShows");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("messages");

    using K = CostLists::Kind;
    // A count beyond the rows a list has is refused with the range, not cut to it.
    QTest::newRow("C207 12 refused") << K::Special << u"12"_s << 5 << u"5"_s << u"\"5\""_s << 1;
    QTest::newRow("C208 20 refused") << K::Development << u"20"_s << 5 << u"5"_s << u"\"5\""_s << 1;
    QTest::newRow("C209 -3 refused") << K::Tool << u"-3"_s << 5 << u"5"_s << u"\"5\""_s << 1;
    // 10 is the limit itself and passes without a message.
    QTest::newRow("C207 10 is the most")
        << K::Special << u"10"_s << 10 << u"10"_s << u"\"10\""_s << 0;
    // An emptied cell counts as 0 and not as a refused input: the rows go, "0" is written and
    // nothing is reported.
    QTest::newRow("C207 emptied is 0") << K::Special << QString() << 0 << u"0"_s << u"\"0\""_s << 0;
    QTest::newRow("C208 emptied is 0")
        << K::Development << QString() << 0 << u"0"_s << u"\"0\""_s << 0;
    QTest::newRow("C209 7") << K::Tool << u"7"_s << 7 << u"7"_s << u"\"7\""_s << 0;
    // 2.5 must not be cut to 2 either: the list keeps its 5 rows and one message appears.
    QTest::newRow("C208 2.5 refused, count kept")
        << K::Development << u"2.5"_s << 5 << u"5"_s << u"\"5\""_s << 1;
}

void TestGuiCostEditors::countRange()
{
    QFETCH(CostLists::Kind, kind);
    QFETCH(QString, typed);
    QFETCH(int, rows);
    QFETCH(QString, headShows);
    QFETCH(QString, written);
    QFETCH(int, messages);

    CostFixture cf(kind);
    setCount(cf.fx.config.calc, kind, 5);
    cf.open();
    // Makes sure the count set above reached the editor; otherwise 5 rows after a refusal would
    // prove nothing.
    QCOMPARE(cf.rows()->rowCount(), 5);
    cf.fx.type(CostLists::HeadGrid, CostLists::CountRow, CostLists::ValueColumn, typed);
    // The message may come after the typing has returned, so this waits for it before the grids
    // are checked.
    QTRY_COMPARE(cf.fx.port.messages(), messages);
    QCOMPARE(cf.rows()->rowCount(), rows);
    QCOMPARE(cf.head()->text(CostLists::CountRow, CostLists::ValueColumn), headShows);
    cf.fx.editor()->handleKey(u"next"_s);
    // "next" saves and closes. The file is read once the window is gone.
    QTRY_VERIFY(!cf.fx.window);
    QCOMPARE(cf.line03(countLine(kind)), written);
}

void TestGuiCostEditors::loweredCountKeepsEntries_data()
{
    QTest::addColumn<CostLists::Kind>("kind");
    QTest::newRow("C207") << CostLists::Kind::Special;
    QTest::newRow("C208") << CostLists::Kind::Development;
    QTest::newRow("C209") << CostLists::Kind::Tool;
}

// Lowering the count hides rows without erasing them: raised again, they show
// their texts, and the file keeps the entries above the count.
void TestGuiCostEditors::loweredCountKeepsEntries()
{
    QFETCH(CostLists::Kind, kind);
    CostFixture cf(kind);
    setCount(cf.fx.config.calc, kind, 5);
    // The inner assignment puts the text into the configuration, and its result is copied as the
    // value to compare with later.
    const QString fourth = textOf(cf.fx.config.calc, kind, 4) = u"Vierter, alt"_s;
    const QString fifth = textOf(cf.fx.config.calc, kind, 5) = u"Fünfter"_s;
    cf.open();
    QCOMPARE(cf.rows()->text(4, 1), fourth);
    cf.fx.type(CostLists::HeadGrid, CostLists::CountRow, CostLists::ValueColumn, u"3"_s);
    QCOMPARE(cf.rows()->rowCount(), 3);
    cf.fx.type(CostLists::HeadGrid, CostLists::CountRow, CostLists::ValueColumn, u"5"_s);
    QCOMPARE(cf.rows()->rowCount(), 5);
    QCOMPARE(cf.rows()->text(4, 1), fourth);
    QCOMPARE(cf.rows()->text(5, 1), fifth);
    // Lowered again, so that entries 4 and 5 are hidden at the moment of saving.
    cf.fx.type(CostLists::HeadGrid, CostLists::CountRow, CostLists::ValueColumn, u"3"_s);
    cf.fx.type(CostLists::RowGrid, 2, 1, u"Neu"_s);
    cf.fx.editor()->handleKey(u"back"_s);
    QTRY_VERIFY(!cf.fx.window);
    QCOMPARE(cf.line03(countLine(kind)), u"\"3\""_s);
    QCOMPARE(cf.line03(textLine(kind, 2)), u"Neu"_s);
    QCOMPARE(cf.line03(textLine(kind, 4)), fourth);
    QCOMPARE(cf.line03(textLine(kind, 5)), fifth);
}

void TestGuiCostEditors::rowsAndHeaders_data()
{
    QTest::addColumn<CostLists::Kind>("kind");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QString>("countLabel");
    // The page header check drops the first six characters, "C207: ", and looks for the rest,
    // "Setup: Seite 6".
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("printKey");

    // The currency in the second heading comes from the configuration. "Seite 6" shows that the
    // page name is entry 6 of IndividualDialog.
    QTest::newRow("C207") << CostLists::Kind::Special
                          << QStringList{u"FT-14"_s, u"FT-13  [CHF]"_s, u"FT-13 base(Div.)"_s,
                                         u"Prozent [%]"_s}
                          << u"FT-19 (0-10)"_s << u"C207: Setup: Seite 6"_s << u"Sonderkosten"_s;
    QTest::newRow("C208") << CostLists::Kind::Development << QStringList{u"FT-14"_s, u"FT-13 [%]"_s}
                          << u"FT-19 (0-15)"_s << u"C208: Setup: Seite 7"_s << u"Entwicklung"_s;
    // This list has a text column and no number column, so the test skips its steps for column 2
    // here.
    QTest::newRow("C209") << CostLists::Kind::Tool << QStringList{u"FT-14"_s} << u"FT-19 (0-15)"_s
                          << u"C209: Setup: Seite 9"_s << u"Werkzeug"_s;
}

// Numbers are shown with the configured separators; a typed amount and
// percentage default are written in the file's form.
void TestGuiCostEditors::rowsAndHeaders()
{
    QFETCH(CostLists::Kind, kind);
    QFETCH(QStringList, headers);
    QFETCH(QString, countLabel);
    QFETCH(QString, caption);
    QFETCH(QString, printKey);

    CostFixture cf(kind);
    CalcConfig &c = cf.fx.config.calc;
    // Every entry gets its own number, so the caption reveals which one the editor used.
    for (int i = 0; i <= 15; ++i)
        c.IndividualDialog[i] = u"Seite %1"_s.arg(i);
    c.WaehrungsAnzeige = u"CHF"_s;
    // With 1 the grids use the two separators set below.
    c.SpezielleVorgabenGrids = 1;
    c.Dezimaltrennung = u";"_s;
    c.Tausendertrennung = u"'"_s;
    cf.fx.host.printable = true;
    cf.open();
    QCOMPARE(cf.fx.window->windowTitle(), caption);
    QStringList shown;
    // Row 0 gives the headings, joined into one list so that a missing or extra column fails too.
    for (int col = 1; col <= cf.rows()->columnCount(); ++col)
        shown << cf.rows()->text(0, col);
    QCOMPARE(shown, headers);
    QCOMPARE(cf.head()->text(CostLists::CountRow, CostLists::LabelColumn), countLabel);
    QCOMPARE(cf.head()->text(CostLists::PercentRow, CostLists::LabelColumn), u"Vorgabe [%]"_s);
    QVERIFY(cf.head()->isLocked(CostLists::CountRow, CostLists::LabelColumn));
    QCOMPARE(cf.fx.editor()->printSource().printKey, printKey);
    QCOMPARE(cf.fx.editor()->printSource().settings->jobName, u"VARENO®-Software"_s);
    // The page header's title line: "Setup: " and the page name.
    QVERIFY(cf.fx.editor()->printSource().settings->headerText.contains(u"/n"_s + caption.mid(6) +
                                                                        u"/n"_s));

    // The input 1'234;5 is 1234.5 in these separators. The cell shows it with two decimals as
    // 1'234;50, while the file gets "1234.5", without grouping and with a point.
    cf.fx.type(CostLists::HeadGrid, CostLists::PercentRow, CostLists::ValueColumn, u"1'234;5"_s);
    QCOMPARE(cf.head()->text(CostLists::PercentRow, CostLists::ValueColumn), u"1'234;50"_s);
    // Column 2 is the amount in C207 and the percentage in C208.
    if (cf.rows()->columnCount() > 1)
        cf.fx.type(CostLists::RowGrid, 1, 2, u"12;25"_s);
    cf.fx.editor()->handleKey(u"next"_s);
    QTRY_VERIFY(!cf.fx.window);
    QCOMPARE(cf.fx.port.log.size(), 0);
    QCOMPARE(cf.line03(countLine(kind) + 1), u"\"1234.5\""_s);
    if (headers.size() > 1)
        QCOMPARE(cf.line03(textLine(kind, 1) + 1), u"\"12.25\""_s);
}

void TestGuiCostEditors::chainKeys_data()
{
    QTest::addColumn<CostLists::Kind>("kind");
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("next");
    QTest::newRow("C207") << CostLists::Kind::Special << u"C204"_s << u"C208"_s;
    QTest::newRow("C208") << CostLists::Kind::Development << u"C207"_s << u"C209"_s;
    QTest::newRow("C209") << CostLists::Kind::Tool << u"C208"_s << u"C210"_s;
}

// A chain key whose window is not in the program is greyed and says so.
void TestGuiCostEditors::chainKeys()
{
    QFETCH(CostLists::Kind, kind);
    QFETCH(QString, back);
    QFETCH(QString, next);
    // A key closes the editor, so each one gets a fixture of its own.
    for (const QString &key : {u"back"_s, u"next"_s, u"up"_s}) {
        CostFixture cf(kind);
        cf.open();
        // "up" leads to the start menu from all three editors; the other two keys depend on the
        // kind.
        const QString target = key == u"back" ? back : key == u"next" ? next : u"StartMenue"_s;
        QAction *button = cf.fx.editor()->toolbar()->button(key);
        // Whether the target exists is asked of the host, so the test holds for either case.
        const bool there = cf.fx.host.openable.contains(target);
        QCOMPARE(button->isEnabled(), there);
        QCOMPARE(button->toolTip().contains(target), !there);
        // The key is handled directly and not by a click, so a greyed one is tried as well: it too
        // closes the editor and asks the host for its target.
        cf.fx.editor()->handleKey(key);
        QTRY_VERIFY(!cf.fx.window);
        // value(0) yields an empty entry if nothing was opened, so the comparison fails instead of
        // reading past the end.
        QCOMPARE(cf.fx.host.opened.value(0).code, target);
    }
}

void TestGuiCostEditors::descriptions_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("key");
    // 398 + 2 = 400 characters. The different ending shows if the last ones get lost.
    const QString long400 = QString(398, u'x') + u"yz"_s;
    QTest::newRow("400 characters kept") << long400 << long400 << u"next"_s;
    // The "!" is character 401. It is dropped while the 400 before it stay.
    QTest::newRow("the 401st refused") << long400 + u"!"_s << long400 << u"back"_s;
    QTest::newRow("commas, one line") << u"rot, grün, blau"_s << u"rot, grün, blau"_s << u"up"_s;
}

void TestGuiCostEditors::descriptions()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QString, key);
    EditorFixture<C202_Grunddaten> fx(costTexts());
    fx.config.calc.IndividualDialog[1] = u"Grunddaten"_s;
    fx.open();
    QCOMPARE(fx.window->windowTitle(), u"C202: Setup: Grunddaten"_s);
    // The label is the text, two spaces and the row's number.
    QCOMPARE(fx.model()->text(2, 1), u"C202-4  2"_s);
    QCOMPARE(fx.model()->text(0, 2), u"C202-3"_s);
    fx.grid()->setFocus();
    // Row 3 holds description 3, which is read back below as VariantenBeschreibung[3].
    fx.grid()->setActiveCell(3, 2);
    QTest::keyClick(fx.grid(), Qt::Key_F2);
    // F2 opens the cell for editing, and the line edit inside it then has the focus. The typing
    // goes straight to that widget.
    auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(line);
    line->clear();
    // Typed character by character, umlauts too.
    for (const QChar c : typed)
        QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(line, Qt::Key_Return);
    fx.editor()->handleKey(key);
    QTRY_VERIFY(!fx.window);
    QCOMPARE(fx.reread().VariantenBeschreibung[3], written);
    QCOMPARE(fx.files.lines(7).at(19), written);
    // Typing beyond the limit is refused silently, whereas pasting reports it.
    QCOMPARE(fx.port.log.size(), 0);
}

// A longer text pasted in is cut to 400 characters and the user is told.
void TestGuiCostEditors::pastedDescriptionIsCut()
{
    EditorFixture<C202_Grunddaten> fx(costTexts());
    fx.open();
    fx.grid()->setFocus();
    fx.grid()->setActiveCell(1, 2);
    QTest::keyClick(fx.grid(), Qt::Key_F2);
    auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(line);
    // Emptied first, so that the pasted text alone decides the length.
    line->clear();
    QApplication::clipboard()->setText(QString(450, u'p'));
    line->paste();
    // The text is cut on pasting, while the cell is still open: 450 characters become 400.
    QCOMPARE(line->text().size(), C202::DescriptionLength);
    QTest::keyClick(line, Qt::Key_Return);
    // The message is awaited after Return has finished the edit.
    QTRY_COMPARE(fx.port.messages(), 1);
    QVERIFY(fx.port.log.at(0).text.contains(u"400"_s));
    fx.editor()->handleKey(u"next"_s);
    QTRY_VERIFY(!fx.window);
    QCOMPARE(fx.reread().VariantenBeschreibung[1], QString(400, u'p'));
}

// Supplies main() with the application object the widgets need. The moc file is included below
// because the test class is declared in a .cpp file.
QTEST_MAIN(TestGuiCostEditors)
#include "tst_gui_cost_editors.moc"
