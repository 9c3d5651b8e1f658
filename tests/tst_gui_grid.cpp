/*
 * Drives a grid view with real key presses, mouse clicks and help events and checks what ends up
 * in the model and which signals come out. Before each test a fresh view is filled with one row
 * per kind of cell and waits until its window is active, because the key helpers send to whichever
 * widget has the focus. A typical test makes a cell active, sends the first key to the view so
 * that an editor opens, sends the rest to that editor, and then compares the model and the signal
 * spies. Some tests build a view of their own instead, for column fitting, for an SQL table and
 * for a picture. Rows and columns of the grid's own calls count from 1, with row 0 as the header,
 * while the calls inherited from Qt count from 0.
 */
#include "grid/cell_value.h"
#include "grid/grid_model.h"
#include "kit/cell_delegate.h"
#include "kit/grid_view.h"
#include "store/twips.h"
#include "store/vb_colour.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTest>
#include <QToolTip>

namespace {

// A grid laid out like a small settings editor: labels in column 1, values of
// every kind in column 2.
enum Row {
    // Starts at 1 because row 0 of the model is the header.
    TextRow = 1,
    NumberRow,
    IntegerRow,
    CheckRow,
    ComboRow,
    ButtonRow,
    StaticRow,
    MultiLineRow,
    LockedRow,
    // Equal to the last row's number, which is also the number of rows as counting starts at 1. A
    // new row goes before LockedRow, or RowCount has to follow it, and init needs one more label.
    RowCount = LockedRow
};

// The focus widget is asked for again at each key, so the keys follow the focus if an editor opens
// or closes on the way. Only Latin-1 characters can be sent like this.
void typeKeys(const QString &keys)
{
    for (const QChar c : keys)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// Goes to the open editor if there is one, since that has the focus then. Tests that mean the grid
// itself send the key to m_view.
void pressKey(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

} // namespace

class TestGuiGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void typingReplacesTheCell();
    void f2EditsAtTheEnd();
    void escapeRevertsTheEdit();
    void textMaxLength();
    void pastedTextIsCutAndReported_data();
    void pastedTextIsCutAndReported();
    void clippedCellShowsItsText();
    void deleteEmptiesTheCell();
    void numberSeparators_data();
    void numberSeparators();
    void numberRefusesLetters();
    void numberWithTheOtherSeparator_data();
    void numberWithTheOtherSeparator();
    void integerCell();
    void lockedCellsRefuseEdits();
    void checkBoxBySpaceAndClick();
    void lockedCheckBoxStaysAsItIs();
    void buttonClick();
    void comboSelection();
    void cellLeftByArrowsTabAndEnter();
    void editEndsBeforeTheCellIsLeft();
    void programChangesAreSilent();
    void multiLineText();
    void headerRowsAndJoins();
    void redrawAndWidths();
    void rowsFollowTheFont();
    void narrowColumnsWrapTextsNotNumbers_data();
    void narrowColumnsWrapTextsNotNumbers();
    void textsLoadedLaterAreFittedAgain();
    void delegateOverSqlTable();
    void demoScreenshot();

private:
    // Makes a cell active and gives the view the focus, then checks that the cell was really
    // taken. Locked cells can be active as well; lockedCellsRefuseEdits relies on that.
    void startAt(int row, int column);

    GridView *m_view = nullptr;
    // Taken from m_view and not deleted separately; it must not be used after the view is gone.
    GridModel *m_model = nullptr;
};

void TestGuiGrid::init()
{
    m_view = new GridView;
    m_model = m_view->gridModel();
    // A fixed font keeps row heights and text widths from depending on the default font of the
    // desktop.
    m_model->setDefaultFont(QFont(u"Arial"_qs, 10));
    m_model->setSize(RowCount, 2);
    // Row 0 of setText is the header, so these two are the column titles.
    m_model->setText(0, 1, u"Einstellung"_qs);
    m_model->setText(0, 2, u"Wert"_qs);
    m_model->setBold(CellRange::row(0, 1, 2), true);
    const QColor base = VbColour::toColor(0x00FFC0C0);
    // The whole label column is locked; lockedCellsRefuseEdits uses it as the case of a cell
    // locked through a range.
    m_model->setLocked(CellRange::column(1, 1, RowCount), true);
    m_model->setBackground(CellRange::column(1, 1, RowCount), base);
    const QStringList labels{u"Text"_qs,     u"Zahl"_qs,      u"Ganzzahl"_qs,
                             u"Schalter"_qs, u"Auswahl"_qs,   u"Knopf"_qs,
                             u"Hinweis"_qs,  u"Bemerkung"_qs, u"Gesperrt"_qs};
    // Rows count from 1 and the list from 0, hence r - 1. The list must hold RowCount entries, in
    // the order of the enum.
    for (int r = 1; r <= RowCount; ++r)
        m_model->setText(r, 1, labels.at(r - 1));

    // The limit of 8 characters is what textMaxLength and pastedTextIsCutAndReported count
    // against.
    m_model->setCellType(TextRow, 2, CellType::text(8));
    m_model->setText(TextRow, 2, u"alt"_qs);
    // Two decimals, ',' before them and '.' between groups of thousands: 1234.5 is shown as
    // 1.234,50.
    m_model->setCellType(NumberRow, 2, CellType::number(2, true, u',', u'.'));
    m_model->setValue(NumberRow, 2, 12.5);
    m_model->setCellType(IntegerRow, 2, CellType::integer());
    m_model->setValue(IntegerRow, 2, 7);
    m_model->setCellType(CheckRow, 2, CellType::checkBox());
    // The choices are one string split at tabs, and the index counts from 0, so 0 is EUR.
    m_model->setCellType(ComboRow, 2, CellType::comboBox(u"EUR\tUSD\tCHF"_qs));
    m_model->setComboIndex(ComboRow, 2, 0);
    m_model->setCellType(ButtonRow, 2, CellType::button());
    m_model->setText(ButtonRow, 2, u"Übernehmen"_qs);
    m_model->setCellType(StaticRow, 2, CellType::staticText());
    m_model->setText(StaticRow, 2, u"nur Anzeige"_qs);
    m_model->setCellType(MultiLineRow, 2, CellType::multiLineText(40));
    m_model->setText(LockedRow, 2, u"fest"_qs);
    m_model->setLocked(LockedRow, 2, true);
    m_model->setBackground(LockedRow, 2, base);

    m_view->resize(420, 380);
    // These are Qt's own column numbers, counted from 0: column 0 here is column 1 of the model.
    m_view->setColumnWidth(0, 150);
    m_view->setColumnWidth(1, 180);
    m_view->show();
    // Without an exposed and active window the editors would not get the focus, and the keys of
    // typeKeys and pressKey would not arrive.
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    m_view->activateWindow();
    m_view->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(m_view));
}

void TestGuiGrid::cleanup()
{
    // The model pointer came from the view, so only the view is deleted; both pointers are cleared
    // so that init starts afresh.
    delete m_view;
    m_view = nullptr;
    m_model = nullptr;
}

void TestGuiGrid::startAt(int row, int column)
{
    m_view->setActiveCell(row, column);
    m_view->setFocus();
    QCOMPARE(m_view->activeRow(), row);
    QCOMPARE(m_view->activeColumn(), column);
}

void TestGuiGrid::typingReplacesTheCell()
{
    startAt(TextRow, 2);
    QSignalSpy changed(m_view, &GridView::textChanged);
    // The first key goes to the view and opens the editor with "n" in place of "alt"; the rest
    // goes to the editor, which has the focus by then.
    QTest::keyClick(m_view, Qt::Key_N);
    QVERIFY(m_view->isEditing());
    typeKeys(u"eu"_qs);
    pressKey(Qt::Key_Return);
    // Return stores the text and moves one row down. The edit may end only after another turn of
    // the event loop, so this waits instead of comparing at once.
    QTRY_COMPARE(m_view->activeRow(), TextRow + 1);
    QCOMPARE(m_model->text(TextRow, 2), u"neu"_qs);
    QCOMPARE(changed.size(), 1);
    // The signal names the edited cell, not the one that became active afterwards.
    QCOMPARE(changed.at(0).at(0).toInt(), int(TextRow));
    QCOMPARE(changed.at(0).at(1).toInt(), 2);
}

void TestGuiGrid::f2EditsAtTheEnd()
{
    startAt(TextRow, 2);
    QTest::keyClick(m_view, Qt::Key_F2);
    QVERIFY(m_view->isEditing());
    typeKeys(u"er"_qs);
    pressKey(Qt::Key_Return);
    // F2 keeps the old text and puts the cursor behind it: "alt" and "er" give "alter". Had the
    // text been selected, only "er" would be left.
    QTRY_COMPARE(m_model->text(TextRow, 2), u"alter"_qs);
}

void TestGuiGrid::escapeRevertsTheEdit()
{
    startAt(TextRow, 2);
    QSignalSpy changed(m_view, &GridView::textChanged);
    // The "x" has already replaced the text in the editor, but not in the model, so Escape has
    // nothing to undo there and no change is signalled.
    QTest::keyClick(m_view, Qt::Key_X);
    pressKey(Qt::Key_Escape);
    QVERIFY(!m_view->isEditing());
    QCOMPARE(m_model->text(TextRow, 2), u"alt"_qs);
    QCOMPARE(changed.size(), 0);
}

void TestGuiGrid::textMaxLength()
{
    startAt(TextRow, 2);
    QTest::keyClick(m_view, Qt::Key_A);
    // Together with the "a" these are 11 letters for a cell of 8, so the last three are not taken.
    typeKeys(u"bcdefghijk"_qs);
    pressKey(Qt::Key_Return);
    QTRY_COMPARE(m_model->text(TextRow, 2), u"abcdefgh"_qs);
}

void TestGuiGrid::pastedTextIsCutAndReported_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("reports");
    // The cell holds 8 characters. 10 pasted into an empty editor lose two; 2 and 6 fill it
    // exactly and must not be reported; 7 and 2 make 9, so only the "y" is lost.
    QTest::newRow("longer than the cell") << QString() << u"0123456789"_qs << u"01234567"_qs << 1;
    QTest::newRow("fills the cell exactly") << u"ab"_qs << u"cdefgh"_qs << u"abcdefgh"_qs << 0;
    QTest::newRow("one too many after text") << u"abcdefg"_qs << u"xy"_qs << u"abcdefgx"_qs << 1;
}

// A text pasted into a cell of limited length is cut to the length and the
// cut is reported, where the line edit's own limit would cut it silently.
void TestGuiGrid::pastedTextIsCutAndReported()
{
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QFETCH(int, reports);
    // Created before the paste, so that a report is counted whether it comes with the paste or
    // when the edit ends.
    QSignalSpy cut(m_view, &GridView::textCut);
    startAt(TextRow, 2);
    QTest::keyClick(m_view, Qt::Key_F2);
    auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(line);
    // Puts the starting text into the editor only; the model still holds "alt" until Return.
    line->setText(before);
    QApplication::clipboard()->setText(pasted);
    // The cursor must stand at the end without a selection, or the paste would replace text
    // instead of adding to it.
    QTest::keyClick(line, Qt::Key_End);
    QTest::keySequence(line, QKeySequence::Paste);
    QCOMPARE(line->text(), kept);
    pressKey(Qt::Key_Return);
    QTRY_COMPARE(m_model->text(TextRow, 2), kept);
    QTRY_COMPARE(cut.size(), reports);
    // The report carries the cell's limit as its third argument. The row without a report has no
    // entry to look at.
    if (reports)
        QCOMPARE(cut.at(0).at(2).toInt(), 8);
}

// A cell whose text does not fit its column shows it whole as a tooltip; a
// cell that fits shows none.
void TestGuiGrid::clippedCellShowsItsText()
{
    // At 60 pixels the column is far too narrow for this sentence, which makes the cell a clipped
    // one.
    const QString longText = u"Ein Text, der in die schmale Spalte nicht hineinpasst"_qs;
    m_model->setText(TextRow, 1, longText);
    m_view->setColumnWidth(0, 60);
    const QRect clipped = m_view->visualRect(m_model->indexOf(TextRow, 1));
    // The help event is sent directly, so the test needs neither a resting mouse pointer nor the
    // tooltip delay.
    QHelpEvent over(QEvent::ToolTip, clipped.center(),
                    m_view->viewport()->mapToGlobal(clipped.center()));
    QApplication::sendEvent(m_view->viewport(), &over);
    QTRY_COMPARE(QToolTip::text(), longText);

    // This cell shows "7" in a column of 180 pixels. The tooltip of the first cell may take a
    // moment to go, so the empty text is waited for.
    const QRect fits = m_view->visualRect(m_model->indexOf(IntegerRow, 2));
    QHelpEvent short_(QEvent::ToolTip, fits.center(),
                      m_view->viewport()->mapToGlobal(fits.center()));
    QApplication::sendEvent(m_view->viewport(), &short_);
    QTRY_COMPARE(QToolTip::text(), QString());
}

void TestGuiGrid::deleteEmptiesTheCell()
{
    QSignalSpy changed(m_view, &GridView::textChanged);
    startAt(NumberRow, 2);
    QTest::keyClick(m_view, Qt::Key_Delete);
    // An emptied number cell has no value at all, which is not the same as 0.
    QCOMPARE(m_model->number(NumberRow, 2), std::nullopt);
    QCOMPARE(changed.size(), 1);
    QTest::keyClick(m_view, Qt::Key_Delete); // already empty: no change reported
    QCOMPARE(changed.size(), 1);
    // Delete leaves a locked cell alone, and a combo cell keeps its choice; neither may add to the
    // count of changes.
    startAt(LockedRow, 2);
    QTest::keyClick(m_view, Qt::Key_Delete);
    QCOMPARE(m_model->text(LockedRow, 2), u"fest"_qs);
    startAt(ComboRow, 2);
    QTest::keyClick(m_view, Qt::Key_Delete);
    QCOMPARE(m_model->comboIndex(ComboRow, 2), 0);
    QCOMPARE(changed.size(), 1);
}

void TestGuiGrid::numberSeparators_data()
{
    QTest::addColumn<QChar>("decimalChar");
    QTest::addColumn<QChar>("thousandsChar");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("german") << QChar(u',') << QChar(u'.') << u"1234,5"_qs << 1234.5
                            << u"1.234,50"_qs;
    // Here '.' groups thousands and is followed by three digits, so 2.000,25 is read as 2000.25.
    QTest::newRow("german grouped input")
        << QChar(u',') << QChar(u'.') << u"2.000,25"_qs << 2000.25 << u"2.000,25"_qs;
    QTest::newRow("english") << QChar(u'.') << QChar(u',') << u"1234.5"_qs << 1234.5
                             << u"1,234.50"_qs;
    // The point is neither the decimal sign nor the group sign of this cell, so it is taken as the
    // decimal sign: -9876.1 is stored and shown as -9'876,10.
    QTest::newRow("swiss key pad point")
        << QChar(u',') << QChar(u'\'') << u"-9876.1"_qs << -9876.1 << u"-9'876,10"_qs;
}

void TestGuiGrid::numberSeparators()
{
    QFETCH(QChar, decimalChar);
    QFETCH(QChar, thousandsChar);
    QFETCH(QString, typed);
    QFETCH(double, value);
    QFETCH(QString, shown);
    // Replaces the type set by init, so that each row of the table brings its own separators.
    m_model->setCellType(NumberRow, 2, CellType::number(2, true, decimalChar, thousandsChar));
    startAt(NumberRow, 2);
    QSignalSpy changed(m_view, &GridView::textChanged);
    // A digit or a minus sign opens the editor just as a letter does; the remaining characters go
    // to the editor.
    QTest::keyClick(m_view, typed.at(0).toLatin1());
    typeKeys(typed.mid(1));
    pressKey(Qt::Key_Return);
    QTRY_COMPARE(m_model->number(NumberRow, 2), std::optional<double>(value));
    QCOMPARE(m_model->text(NumberRow, 2), shown);
    // Writing the text in its grouped form must not count as a second change.
    QCOMPARE(changed.size(), 1);

    // The editor shows the value without thousands separators.
    QTRY_VERIFY(!m_view->isEditing());
    // Return has moved the active cell one row down, so the number cell has to be chosen again.
    startAt(NumberRow, 2);
    QTest::keyClick(m_view, Qt::Key_F2);
    auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(line);
    QCOMPARE(line->text(), CellValue::formatNumber(value, 2, decimalChar));
    pressKey(Qt::Key_Escape);
}

// Letters in a number cell are kept as typed and the text is refused as a
// whole: the cell keeps its value (it once dropped them and stored 3.75).
void TestGuiGrid::numberRefusesLetters()
{
    // Compared with the value read beforehand, so the test does not depend on the number that init
    // sets.
    const std::optional<double> before = m_model->number(NumberRow, 2);
    startAt(NumberRow, 2);
    QSignalSpy refused(m_view, &GridView::valueRefused);
    QTest::keyClick(m_view, Qt::Key_3);
    typeKeys(u"x.7y5z"_qs);
    auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(line);
    // "3" and the six characters of "x.7y5z" make 7: the editor has dropped none of them.
    QCOMPARE(line->text().size(), 7);
    pressKey(Qt::Key_Return);
    QTRY_COMPARE(refused.size(), 1);
    // The third argument is the refused text as it was typed, again all 7 characters.
    QCOMPARE(refused.at(0).at(2).toString().size(), 7);
    QCOMPARE(m_model->number(NumberRow, 2), before);
}

void TestGuiGrid::numberWithTheOtherSeparator_data()
{
    QTest::addColumn<QChar>("decimalChar");
    QTest::addColumn<QChar>("thousandsChar");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("leaveBy");
    QTest::newRow("german, point, Enter")
        << QChar(u',') << QChar(u'.') << u"99.5"_qs << u"enter"_qs;
    QTest::newRow("german, point, Tab") << QChar(u',') << QChar(u'.') << u"99.5"_qs << u"tab"_qs;
    QTest::newRow("german, point, click")
        << QChar(u',') << QChar(u'.') << u"99.5"_qs << u"click"_qs;
    // The '.' is the group sign here but is followed by only two digits, so 1.23,5 is not a
    // properly grouped number.
    QTest::newRow("german, short group")
        << QChar(u',') << QChar(u'.') << u"1.23,5"_qs << u"enter"_qs;
    QTest::newRow("english, comma, Enter")
        << QChar(u'.') << QChar(u',') << u"99,5"_qs << u"enter"_qs;
    QTest::newRow("english, comma, click")
        << QChar(u'.') << QChar(u',') << u"99,5"_qs << u"click"_qs;
}

// "99.5" where '.' groups thousands is refused: the cell keeps its value
// (not 995) and the grid says so once, however the edit ends.
void TestGuiGrid::numberWithTheOtherSeparator()
{
    QFETCH(QChar, decimalChar);
    QFETCH(QChar, thousandsChar);
    QFETCH(QString, typed);
    QFETCH(QString, leaveBy);
    m_model->setCellType(NumberRow, 2, CellType::number(2, true, decimalChar, thousandsChar));
    // A known value to find again after the refusal; 99.5 or 995 in its place would show that the
    // text was read after all.
    m_model->setValue(NumberRow, 2, 12.5);
    startAt(NumberRow, 2);
    QSignalSpy changed(m_view, &GridView::textChanged);
    QSignalSpy refused(m_view, &GridView::valueRefused);
    QTest::keyClick(m_view, typed.at(0).toLatin1());
    typeKeys(typed.mid(1));
    QVERIFY(m_view->isEditing());
    // The three ways out of an edit end it differently: Return moves down, Tab moves on, and the
    // click makes another cell active while the editor is still open.
    if (leaveBy == u"enter")
        pressKey(Qt::Key_Return);
    else if (leaveBy == u"tab")
        pressKey(Qt::Key_Tab);
    else
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {},
                          m_view->visualRect(m_model->indexOf(TextRow, 2)).center());
    QTRY_COMPARE(refused.size(), 1);
    QCOMPARE(refused.at(0).at(0).toInt(), int(NumberRow));
    QCOMPARE(refused.at(0).at(1).toInt(), 2);
    QCOMPARE(refused.at(0).at(2).toString(), typed);
    QCOMPARE(m_model->number(NumberRow, 2), std::optional<double>(12.5));
    QCOMPARE(changed.size(), 0);
    // Lets waiting events run, so that a second report for the same edit would have come in before
    // the count is taken again.
    QTest::qWait(20);
    QCOMPARE(refused.size(), 1);
}

void TestGuiGrid::integerCell()
{
    startAt(IntegerRow, 2);
    QTest::keyClick(m_view, Qt::Key_4);
    typeKeys(u"2.5"_qs); // no fraction in an integer cell: refused, not read as 425
    // Made only now, as the text is judged when the edit ends and not while it is typed.
    QSignalSpy refused(m_view, &GridView::valueRefused);
    pressKey(Qt::Key_Return);
    QTRY_COMPARE(refused.size(), 1);
    // The refused 42.5 leaves the 7 from init. Integer cells give their value as a qlonglong, so
    // the expected variant needs the same type.
    QCOMPARE(m_model->value(IntegerRow, 2), QVariant(qlonglong(7)));
    startAt(IntegerRow, 2);
    QTest::keyClick(m_view, Qt::Key_4);
    typeKeys(u"25"_qs);
    pressKey(Qt::Key_Return);
    QTRY_COMPARE(m_model->value(IntegerRow, 2), QVariant(qlonglong(425)));
}

void TestGuiGrid::lockedCellsRefuseEdits()
{
    QSignalSpy changed(m_view, &GridView::textChanged);
    // One cell is locked by itself and the other through the range over column 1. Typing, F2 and a
    // double click are the three ways into an editor, and each is tried on both.
    for (const auto &[row, column] : {std::pair{LockedRow, 2}, std::pair{TextRow, 1}}) {
        startAt(row, column);
        const QString before = m_model->text(row, column);
        QTest::keyClick(m_view, Qt::Key_Z);
        QVERIFY(!m_view->isEditing());
        QTest::keyClick(m_view, Qt::Key_F2);
        QVERIFY(!m_view->isEditing());
        QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {},
                           m_view->visualRect(m_model->indexOf(row, column)).center());
        QVERIFY(!m_view->isEditing());
        QCOMPARE(m_model->text(row, column), before);
    }
    // Static text is never edited either.
    startAt(StaticRow, 2);
    QTest::keyClick(m_view, Qt::Key_Z);
    QVERIFY(!m_view->isEditing());
    QCOMPARE(changed.size(), 0);
}

void TestGuiGrid::checkBoxBySpaceAndClick()
{
    startAt(CheckRow, 2);
    QSignalSpy clicked(m_view, &GridView::checkBoxClicked);
    QTest::keyClick(m_view, Qt::Key_Space);
    QVERIFY(m_model->isChecked(CheckRow, 2));
    // A ticked box has the value 1, as a number and not as a bool.
    QCOMPARE(m_model->value(CheckRow, 2), QVariant(1));
    const QPoint centre = m_view->visualRect(m_model->indexOf(CheckRow, 2)).center();
    // A single click on the cell that is already active toggles the box back, so the state goes
    // from off to on to off with one signal each time.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(!m_model->isChecked(CheckRow, 2));
    QCOMPARE(clicked.size(), 2);
    QCOMPARE(clicked.at(1).at(0).toInt(), int(CheckRow));
    QCOMPARE(clicked.at(1).at(1).toInt(), 2);
}

void TestGuiGrid::lockedCheckBoxStaysAsItIs()
{
    // The box was off after init, so it must still be off after both a key and a click.
    m_model->setLocked(CheckRow, 2, true);
    startAt(CheckRow, 2);
    QSignalSpy clicked(m_view, &GridView::checkBoxClicked);
    QTest::keyClick(m_view, Qt::Key_Space);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {},
                      m_view->visualRect(m_model->indexOf(CheckRow, 2)).center());
    QVERIFY(!m_model->isChecked(CheckRow, 2));
    QCOMPARE(clicked.size(), 0);
}

void TestGuiGrid::buttonClick()
{
    QSignalSpy clicked(m_view, &GridView::buttonClicked);
    // The cell is not active yet: the first click already counts as a press of the button and is
    // not used up by choosing the cell.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {},
                      m_view->visualRect(m_model->indexOf(ButtonRow, 2)).center());
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), int(ButtonRow));
    QCOMPARE(clicked.at(0).at(1).toInt(), 2);
    // A press reports the button but must not alter its caption.
    QCOMPARE(m_model->text(ButtonRow, 2), u"Übernehmen"_qs);
    startAt(ButtonRow, 2);
    QTest::keyClick(m_view, Qt::Key_Space);
    QCOMPARE(clicked.size(), 2);
}

void TestGuiGrid::comboSelection()
{
    startAt(ComboRow, 2);
    QSignalSpy selected(m_view, &GridView::comboSelectionChanged);
    QSignalSpy changed(m_view, &GridView::textChanged);
    QTest::keyClick(m_view, Qt::Key_F2);
    // The editor of a combo cell is a real QComboBox that takes the focus, so the arrow keys
    // change its choice and not the active row.
    auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
    QVERIFY(combo);
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentIndex(), 0);
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Down);
    // Each choice is stored at once.
    QCOMPARE(m_model->comboIndex(ComboRow, 2), 2);
    QCOMPARE(m_model->text(ComboRow, 2), u"CHF"_qs);
    QCOMPARE(selected.size(), 2);
    QCOMPARE(selected.at(1).at(0).toInt(), int(ComboRow));
    QCOMPARE(selected.at(1).at(1).toInt(), 2);
    pressKey(Qt::Key_Return);
    QTRY_COMPARE(m_view->activeRow(), ComboRow + 1);
    // Return only closes the editor and moves on; the choice was already reported and must not be
    // reported twice. A combo cell signals comboSelectionChanged and not textChanged.
    QCOMPARE(selected.size(), 2);
    QCOMPARE(changed.size(), 0);
}

void TestGuiGrid::cellLeftByArrowsTabAndEnter()
{
    startAt(TextRow, 1);
    // Made after startAt, so the move to the starting cell is not counted.
    QSignalSpy left(m_view, &GridView::cellLeft);
    QTest::keyClick(m_view, Qt::Key_Right);
    QTest::keyClick(m_view, Qt::Key_Down);
    QTest::keyClick(m_view, Qt::Key_Return);
    QTest::keyClick(m_view, Qt::Key_Tab);
    QTest::keyClick(m_view, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(left.size(), 5);
    // Each entry is old row, old column, new row, new column. Tab in the last column goes on to
    // column 1 of the next row, from 3,2 to 4,1, and Backtab takes the same way back.
    const QList<QList<int>> expected{
        {1, 1, 1, 2}, {1, 2, 2, 2}, {2, 2, 3, 2}, {3, 2, 4, 1}, {4, 1, 3, 2}};
    for (int i = 0; i < expected.size(); ++i) {
        QList<int> got;
        for (const QVariant &v : left.at(i))
            got.append(v.toInt());
        QCOMPARE(got, expected.at(i));
    }
}

void TestGuiGrid::editEndsBeforeTheCellIsLeft()
{
    startAt(TextRow, 2);
    // Both signals write into one list, because two separate spies would not show which came
    // first.
    QStringList events;
    // The text is read from the model while the signal is being handled, which proves that the new
    // text is stored before anyone is told.
    connect(m_view, &GridView::textChanged, this, [&](int row, int column) {
        events << u"changed %1 %2 %3"_qs.arg(row).arg(column).arg(m_model->text(row, column));
    });
    connect(m_view, &GridView::cellLeft, this, [&](int row, int column, int newRow, int newCol) {
        events << u"left %1 %2 %3 %4 %5"_qs.arg(row).arg(column).arg(newRow).arg(newCol).arg(
            m_model->text(row, column));
    });
    QTest::keyClick(m_view, Qt::Key_W);
    pressKey(Qt::Key_Tab);
    // The edit is reported first and the move second, and by then the model already holds "w". A
    // handler of cellLeft can therefore rely on the stored value.
    QCOMPARE(events, QStringList({u"changed 1 2 w"_qs, u"left 1 2 2 1 w"_qs}));
    QVERIFY(!m_view->isEditing());
}

void TestGuiGrid::programChangesAreSilent()
{
    QSignalSpy changed(m_view, &GridView::textChanged);
    QSignalSpy selected(m_view, &GridView::comboSelectionChanged);
    QSignalSpy left(m_view, &GridView::cellLeft);
    // Changes made through the model are not user input. If they gave signals, a window that fills
    // its grid would set off its own change handlers.
    m_model->setText(TextRow, 2, u"vom Programm"_qs);
    m_model->setComboIndex(ComboRow, 2, 1);
    m_model->setChecked(CheckRow, 2, true);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(selected.size(), 0);
    QCOMPARE(left.size(), 0);
}

void TestGuiGrid::multiLineText()
{
    startAt(MultiLineRow, 2);
    QTest::keyClick(m_view, Qt::Key_F2);
    QVERIFY(m_view->isEditing());
    typeKeys(u"eins"_qs);
    // In this cell Return belongs to the text, so the edit has to be ended with Tab.
    pressKey(Qt::Key_Return); // a new line inside the cell
    typeKeys(u"zwei"_qs);
    pressKey(Qt::Key_Tab);
    QTRY_COMPARE(m_model->text(MultiLineRow, 2), u"eins\nzwei"_qs);
}

void TestGuiGrid::headerRowsAndJoins()
{
    // Measured while there is a single header row, as the scale for the check with two.
    const int oneRow = m_view->horizontalHeader()->sizeHint().height();
    m_model->setHeaderRowCount(2);
    m_model->setHeaderText(0, 1, u"Gruppe"_qs);
    // The last argument is the number of columns to join, starting at column 1, and not the last
    // column.
    m_model->joinHeaderCells(0, 1, 2);
    // Two pixels are allowed for, so the height need not be exactly double.
    QVERIFY(m_view->horizontalHeader()->sizeHint().height() >= 2 * oneRow - 2);
    // Header rows count from 0. With a second row added on top, the titles that init set through
    // row 0 of setText are found in the lower row, 1.
    QCOMPARE(m_model->headerText(1, 2), u"Wert"_qs);
    m_view->setRowHeadersVisible(false);
    QVERIFY(m_view->verticalHeader()->isHidden());
    m_view->setRowHeadersVisible(true);
    QVERIFY(!m_view->verticalHeader()->isHidden());
    // Painting a joined header must not disturb anything.
    QVERIFY(!m_view->grab().isNull());
}

void TestGuiGrid::redrawAndWidths()
{
    m_view->setRedraw(false);
    // Both the view and its viewport have to stop updating, as the cells are painted on the
    // viewport.
    QVERIFY(!m_view->updatesEnabled());
    QVERIFY(!m_view->viewport()->updatesEnabled());
    m_model->setText(TextRow, 2, u"still"_qs);
    m_view->setRedraw(true);
    QVERIFY(m_view->updatesEnabled());
    m_view->setColumnWidthTwips(2, 1440);
    // Column 2 of the grid's own call is column 1 of Qt's.
    QCOMPARE(m_view->columnWidth(1), Twips::toPixels(1440));
    // The width is kept in whole pixels, so the way back to twips may not give exactly 1440; the
    // expected value takes the same rounding.
    QCOMPARE(m_view->columnWidthTwips(2), Twips::fromPixels(Twips::toPixels(1440)));

    m_view->resize(Twips::toPixels(10400), 300);
    // Of 10400 twips, 900 are kept free and the other 9500 are shared out: 6650 for the first
    // column and 2850 for the second.
    m_view->setColumnShares(900, {0.7, 0.3});
    QCOMPARE(m_view->columnWidth(0), Twips::toPixels(int((10400 - 900) * 0.7)));
    QCOMPARE(m_view->columnWidth(1), Twips::toPixels(int((10400 - 900) * 0.3)));
}

void TestGuiGrid::rowsFollowTheFont()
{
    m_model->setDefaultFont(QFont(u"Arial"_qs, 8));
    // The small font comes first to give a height to compare with, since the pixel values differ
    // between systems.
    const int small = m_view->rowHeight(0);
    const int smallHeader = m_view->horizontalHeader()->height();
    m_model->setDefaultFont(QFont(u"Arial"_qs, 12));
    QVERIFY(m_view->rowHeight(0) > small);
    // At least 4 pixels more than the font height, so that the text does not touch the grid lines.
    QVERIFY(m_view->rowHeight(0) >= QFontMetrics(m_model->defaultFont()).height() + 4);
    // The header may take its new height later than the rows do, so it is waited for.
    QTRY_VERIFY(m_view->horizontalHeader()->height() > smallHeader);
}

namespace {

// The room a cell draws its text in, and whether its text shows whole there:
// on one line, or wrapped at its spaces when the cell wraps.
bool showsWhole(const GridView &view, int row, int column)
{
    // Turns the counting from 1 into Qt's counting from 0.
    const QModelIndex cell = view.model()->index(row - 1, column - 1);
    const QString text = cell.data(Qt::DisplayRole).toString();
    // Measures with the model's default font, so it suits views on a GridModel and cells without a
    // font of their own.
    const QFontMetrics metrics(view.gridModel()->defaultFont());
    const QRect room = view.visualRect(cell).adjusted(CellDelegate::TextPadding, 1,
                                                      -CellDelegate::TextPadding, -1);
    // One line that fits settles it, whether the cell wraps or not.
    if (metrics.horizontalAdvance(text) <= room.width())
        return true;
    if (!view.cellDelegate()->wrapsText(cell))
        return false;
    // Wrapping breaks at spaces only, so a single word wider than the room would be cut however
    // high the row is.
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) > room.width())
            return false;
    // The rectangle is given a height that no text reaches, so the measured height is what the
    // wrapped text really needs; that is then held against the room in the row.
    return metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, text)
               .height() <= room.height();
}

} // namespace

void TestGuiGrid::narrowColumnsWrapTextsNotNumbers_data()
{
    QTest::addColumn<int>("gridWidth");
    QTest::addColumn<bool>("labelWraps");
    QTest::addColumn<bool>("scrollsSideways");
    // From 700 to 320 the long label starts to wrap while the columns still fit. At 120 even the
    // wrapped texts and the numbers need more than the window has, so the columns stay wider and
    // the grid scrolls.
    QTest::newRow("room for one line") << 700 << false << false;
    QTest::newRow("labels wrap") << 320 << true << false;
    QTest::newRow("even wrapped too wide") << 120 << true << true;
}

void TestGuiGrid::narrowColumnsWrapTextsNotNumbers()
{
    QFETCH(int, gridWidth);
    QFETCH(bool, labelWraps);
    QFETCH(bool, scrollsSideways);
    GridView view;
    GridModel &model = *view.gridModel();
    model.setDefaultFont(QFont(u"Arial"_qs, 12));
    model.setSize(3, 2);
    model.setLocked(CellRange::column(1, 1, 3), true);
    // The only label with spaces, and so the only one that can wrap. The numbers beside it must
    // stay on one line at any width.
    model.setText(1, 1, u"6,5 % Zinsen auf halbe Investition /Jahr"_qs);
    model.setText(2, 1, u"Abschreibungsdauer"_qs);
    model.setText(3, 1, u"kurz"_qs);
    model.setCellType(CellRange::column(2, 1, 3), CellType::number(3, true, u',', u'.'));
    model.setValue(1, 2, 11440.5);
    model.setValue(2, 2, 13598.833);
    model.setValue(3, 2, 8.0);
    view.setColumnHeadersVisible(false);
    // Without headers the viewport is nearly as wide as the grid, which the width checks at the
    // end depend on.
    view.setRowHeadersVisible(false);
    view.resize(gridWidth, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setColumnShares(300, {0.6, 0.4}); // a margin for the frame

    const int oneLine = view.verticalHeader()->defaultSectionSize();
    // Row 0 is taller than a plain row exactly when its label is wrapped.
    QCOMPARE(view.rowHeight(0) > oneLine, labelWraps);
    QCOMPARE(view.rowHeight(1), oneLine); // one word: never wrapped
    QCOMPARE(view.rowHeight(2), oneLine);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c)
            QVERIFY2(showsWhole(view, r, c), qPrintable(model.text(r, c)));
    const int columns = view.columnWidth(0) + view.columnWidth(1);
    QCOMPARE(columns > view.viewport()->width(), scrollsSideways);
    // narrowestWidth must agree with what is seen: it is more than the window's width just in the
    // case that scrolls.
    QCOMPARE(view.narrowestWidth() > gridWidth, scrollsSideways);
}

void TestGuiGrid::textsLoadedLaterAreFittedAgain()
{
    // A window fits its grid before it loads the record: the values that
    // come later get their room too, and the rows their heights.
    GridView view;
    GridModel &model = *view.gridModel();
    model.setDefaultFont(QFont(u"Arial"_qs, 12));
    model.setSize(2, 3);
    model.setLocked(CellRange::column(1, 1, 2), true);
    model.setText(1, 1, u"Bezeichnung"_qs);
    model.setText(2, 1, u"Grundpreis"_qs);
    model.setCellType(2, 2, CellType::number(2, true, u',', u'.'));
    model.setLocked(CellRange::column(3, 1, 2), true);
    model.setText(1, 3, u"Gebaeudeumlage / Nebenkosten /Jahr"_qs);
    view.setColumnHeadersVisible(false);
    view.resize(330, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The columns are shared out while column 2 is still empty, so its later texts have had no say
    // in the widths yet.
    view.setColumnShares(300, {0.3, 0.3, 0.4});

    model.setText(1, 2, u"Ultraschallschweissanlage"_qs);
    model.setValue(2, 2, 185000.0);
    // Fitting again may happen after the values are set, so the first check waits. Once it holds,
    // the other cells are checked directly, among them those that could have lost room to column
    // 2.
    QTRY_VERIFY(showsWhole(view, 1, 2));
    QVERIFY(showsWhole(view, 2, 2));
    QVERIFY(showsWhole(view, 1, 3));
    QVERIFY(showsWhole(view, 1, 1));
}

void TestGuiGrid::delegateOverSqlTable()
{
    if (!QSqlDatabase::isDriverAvailable(u"QSQLITE"_qs))
        QSKIP("no SQLite driver");
    {
        // A connection with its own name leaves the default connection of the process alone.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, u"grid"_qs);
        db.setDatabaseName(u":memory:"_qs);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(u"CREATE TABLE \"Kunststoffe\" (\"Name\" TEXT, \"Preis\" REAL, "
                           "\"Aktiv\" INTEGER, \"Art\" INTEGER)"_qs));
        QVERIFY(query.exec(u"INSERT INTO \"Kunststoffe\" VALUES ('PA6', 2.5, 0, 1)"_qs));
        QSqlTableModel table(nullptr, db);
        table.setTable(u"Kunststoffe"_qs);
        // Each edited field goes to the database at once; without this the query at the end would
        // still read the old values.
        table.setEditStrategy(QSqlTableModel::OnFieldChange);
        QVERIFY(table.select());

        GridView view;
        CellDelegate *delegate = view.cellDelegate();
        // The delegate counts columns from 0, as the SQL model does, so 1 is "Preis", while
        // setActiveCell below reaches the same column as 2.
        delegate->setColumnType(1, CellType::number(3, true, u',', u'.'));
        delegate->setColumnType(2, CellType::checkBox());
        delegate->setColumnType(3, CellType::comboBox(u"PA\tPP\tPE"_qs));
        delegate->setColumnLocked(0, true);
        // The table is declared before the view, so the view is destroyed first and never holds a
        // model that is gone.
        view.setModel(&table);
        // With a foreign model in place there is no GridModel, so callers must be ready for
        // nullptr here.
        QVERIFY(!view.gridModel());
        view.resize(400, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        view.setFocus();

        QSignalSpy changed(&view, &GridView::textChanged);
        view.setActiveCell(1, 2);
        QTest::keyClick(&view, Qt::Key_1);
        // With the "1" before it this is 1234,125, which the decimal comma of the column turns
        // into 1234.125.
        typeKeys(u"234,125"_qs);
        pressKey(Qt::Key_Return);
        QTRY_COMPARE(changed.size(), 1);

        // Column 3 is "Aktiv": Space turns the stored 0 into 1 without an editor.
        view.setActiveCell(1, 3);
        QTest::keyClick(&view, Qt::Key_Space);

        // The locked key column takes no typing.
        view.setActiveCell(1, 1);
        QTest::keyClick(&view, Qt::Key_X);
        QVERIFY(!view.isEditing());
        QCOMPARE(table.data(table.index(0, 0)).toString(), u"PA6"_qs);

        // Reads from the database itself and not from the model, to show that the edits were
        // written.
        QSqlQuery check(db);
        QVERIFY(check.exec(u"SELECT \"Preis\", \"Aktiv\", \"Art\" FROM \"Kunststoffe\""_qs));
        QVERIFY(check.next());
        QCOMPARE(check.value(0).toDouble(), 1234.125);
        QCOMPARE(check.value(1).toInt(), 1);
        // "Art" was not touched. It stores the index of the choice, counted from 0, so 1 stands
        // for the second item, PP.
        QCOMPARE(check.value(2).toInt(), 1);
        QCOMPARE(delegate->cellType(table.index(0, 3)).items.at(1), u"PP"_qs);
        db.close();
    }
    QSqlDatabase::removeDatabase(u"grid"_qs);
}

// Lays out a grid as the settings editors do and, when FT_GRID_SCREENSHOT
// names a file, saves a picture of it there (for looking at it under a real
// X server).
void TestGuiGrid::demoScreenshot()
{
    GridView view;
    GridModel *model = view.gridModel();
    model->setDefaultFont(QFont(u"Arial"_qs, 8));
    model->setSize(8, 4);
    // Two header rows: the upper one holds the joined group titles, while setText with row 0 fills
    // the lower one.
    model->setHeaderRowCount(2);
    model->setHeaderText(0, 1, u"Firma"_qs);
    model->joinHeaderCells(0, 1, 2);
    model->setHeaderText(0, 3, u"VQ_FIRM01"_qs);
    // Joins two columns from column 3 on, so the groups cover columns 1 to 2 and 3 to 4.
    model->joinHeaderCells(0, 3, 2);
    const QStringList heads{u"Einstellung"_qs, u"Wert"_qs, u"Aktiv"_qs, u"Aktion"_qs};
    for (int c = 1; c <= 4; ++c)
        model->setText(0, c, heads.at(c - 1));
    model->updateHeaderCells(0, 1, 4, [](GridCell &cell) { cell.bold = true; });
    model->setBold(CellRange::row(0, 1, 4), true);
    const QColor base = VbColour::toColor(0x00FFC0C0);
    const QColor section = VbColour::toColor(0x0080C0FF);
    const QStringList labels{u"Kalkulationsbasis"_qs, u"Währung"_qs,   u"Stundensatz"_qs,
                             u"Losgröße"_qs,          u"Bemerkung"_qs, u"Angebotsnummer"_qs,
                             u"Freigabe"_qs,          u"Sperre"_qs};
    for (int r = 1; r <= 8; ++r)
        model->setText(r, 1, labels.at(r - 1));
    model->setLocked(CellRange::column(1, 1, 8), true);
    model->setBackground(CellRange::column(1, 1, 8), base);
    // Set after the colour of column 1, as the two ranges share the cell 1,1 and it should look
    // like the rest of its row.
    model->setBackground(CellRange::row(1, 1, 4), section);
    model->setCellType(1, 2, CellType::comboBox(u"Stück\t1000 Stück\tkg"_qs));
    // Index 1 is the second choice, "1000 Stück".
    model->setComboIndex(1, 2, 1);
    model->setCellType(2, 2, CellType::comboBox(u"EUR\tUSD\tCHF"_qs));
    model->setComboIndex(2, 2, 0);
    model->setCellType(3, 2, CellType::number(2, true, u',', u'.'));
    model->setValue(3, 2, 1234.5);
    model->setCellType(4, 2, CellType::integer());
    model->setValue(4, 2, 5000);
    model->setCellType(5, 2, CellType::text(40));
    model->setText(5, 2, u"Serienfertigung mit Werkzeugwechsel"_qs);
    model->setText(6, 2, u"!! ANG-2026-000123-XYZ-LANG !!"_qs);
    model->setForeground(6, 2, VbColour::toColor(0x000000FF));
    model->setLocked(6, 2, true);
    model->setBackground(6, 2, section);
    model->setText(7, 2, u"freigegeben"_qs);
    model->setBackground(7, 2, VbColour::toColor(0x0000FF00));
    model->setText(8, 2, u"gesperrt"_qs);
    model->setBackground(8, 2, VbColour::toColor(0x000000FF));
    model->setCellType(CellRange::column(3, 1, 8), CellType::checkBox());
    model->setChecked(3, 3, true);
    model->setCellType(CellRange::column(4, 1, 8), CellType::button());
    for (int r = 1; r <= 8; ++r)
        model->setText(r, 4, u"Hilfe"_qs);
    view.resize(Twips::toPixels(10400), 300);
    // The same 900 twips are kept free as in redrawAndWidths, and the four shares below add up to
    // 1.
    const int w = Twips::toPixels(10400 - 900);
    view.setColumnWidth(0, int(w * 0.45));
    view.setColumnWidth(1, int(w * 0.3));
    view.setColumnWidth(2, int(w * 0.1));
    view.setColumnWidth(3, int(w * 0.15));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setActiveCell(3, 2);
    view.setFocus();
    // The picture is taken in every run, so layout and painting are exercised even when nothing is
    // saved.
    const QPixmap picture = view.grab();
    QVERIFY(!picture.isNull());
    const QString target = qEnvironmentVariable("FT_GRID_SCREENSHOT");
    if (!target.isEmpty())
        QVERIFY(picture.save(target));
}

QTEST_MAIN(TestGuiGrid)
#include "tst_gui_grid.moc"
