/*
 * Checks the grid from single values up to whole-grid conventions. CellValue turns typed text into
 * values and values into shown text by the rules of a CellType, NumberValidator judges text while
 * it is being typed, and GridModel applies both kinds of rule to cells, headers and fonts.
 * GridConventions then supplies fonts, separators and a look for a model. Cells are addressed from
 * 1, with row 0 and column 0 for the headers, while Qt's own indexes and header sections count
 * from 0.
 */
#include "grid/cell_value.h"
#include "grid/grid_conventions.h"
#include "grid/grid_model.h"
#include "grid/grid_roles.h"
#include "grid/number_validator.h"

#include <QBrush>
#include <QSignalSpy>
#include <QTest>

class TestGridModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatNumber_data();
    void formatNumber();
    void parseNumber_data();
    void parseNumber();
    void fromText_data();
    void fromText();
    void validator_data();
    void validator();
    void numberCellText();
    void comboFromTabText();
    void lockedCellRefusesSetData();
    void staticTextNeverEditable();
    void setCellTypeConvertsValue();
    void resizeKeepsCells();
    void headerAndRowHeaderCells();
    void joinedHeaderCells();
    void fontAndLook();
    void rangeUpdateSignalsOnce();
    void conventionFont_data();
    void conventionFont();
    void conventionNumberType_data();
    void conventionNumberType();
    void gridSeparators_data();
    void gridSeparators();
    void conventionLook();
};

void TestGridModel::formatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QChar>("decimalChar");
    QTest::addColumn<QChar>("thousandsChar");
    QTest::addColumn<QString>("text");
    // A null character as the thousands character means no grouping.
    const QChar none;
    QTest::newRow("german grouped")
        << 1234567.891 << 2 << QChar(u',') << QChar(u'.') << u"1.234.567,89"_qs;
    QTest::newRow("english grouped")
        << 1234567.891 << 2 << QChar(u'.') << QChar(u',') << u"1,234,567.89"_qs;
    QTest::newRow("not grouped") << 1234567.891 << 3 << QChar(u',') << none << u"1234567,891"_qs;
    QTest::newRow("negative") << -1234.5 << 2 << QChar(u',') << QChar(u'.') << u"-1.234,50"_qs;
    // -0.004 rounds to zero at two decimals; the sign has to go with it, so "0,00" is shown and
    // not "-0,00".
    QTest::newRow("negative zero hidden")
        << -0.004 << 2 << QChar(u',') << QChar(u'.') << u"0,00"_qs;
    // With no decimals the decimal character is left out too: 1999.4 rounds to 1999 and is grouped
    // as 1'999.
    QTest::newRow("no decimals") << 1999.4 << 0 << QChar(u',') << QChar(u'\'') << u"1'999"_qs;
    QTest::newRow("below thousand") << 999.0 << 1 << QChar(u'.') << QChar(u',') << u"999.0"_qs;
    QTest::newRow("apostrophe group")
        << 12345.678 << 2 << QChar(u'.') << QChar(u'\'') << u"12'345.68"_qs;
}

void TestGridModel::formatNumber()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QChar, decimalChar);
    QFETCH(QChar, thousandsChar);
    QFETCH(QString, text);
    QCOMPARE(CellValue::formatNumber(value, decimals, decimalChar, thousandsChar), text);
}

void TestGridModel::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("decimalChar");
    QTest::addColumn<QChar>("thousandsChar");
    // The most decimals a text may have; -1 sets no limit.
    QTest::addColumn<int>("maxDecimals");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    const QChar comma(u',');
    const QChar point(u'.');
    QTest::newRow("german grouped") << u"1.234,5"_qs << comma << point << -1 << true << 1234.5;
    QTest::newRow("german plain") << u"1234,56"_qs << comma << point << 2 << true << 1234.56;
    QTest::newRow("german fraction only") << u",5"_qs << comma << point << -1 << true << 0.5;
    QTest::newRow("german negative") << u"-0,25"_qs << comma << point << -1 << true << -0.25;
    QTest::newRow("english grouped") << u"1,234.5"_qs << point << comma << -1 << true << 1234.5;
    // The point is neither separator here, as a blank does the grouping, so it is taken as a
    // decimal point and gives 1.5.
    QTest::newRow("point with blank group")
        << u"1.5"_qs << comma << QChar(u' ') << -1 << true << 1.5;
    QTest::newRow("blanks around") << u"  42 "_qs << comma << point << -1 << true << 42.0;
    // The comma is the decimal character, so this is 1 with three decimals, one more than the two
    // allowed, and not a grouped 1234.
    QTest::newRow("too many decimals") << u"1,234"_qs << comma << point << 2 << false << 0.0;
    QTest::newRow("two decimal chars") << u"1,2,3"_qs << comma << point << -1 << false << 0.0;
    QTest::newRow("letters") << u"12a"_qs << comma << point << -1 << false << 0.0;
    // No text is no number here, whereas fromText() takes empty text for a number cell and gives
    // an empty value.
    QTest::newRow("empty") << QString() << comma << point << -1 << false << 0.0;
    QTest::newRow("sign only") << u"-"_qs << comma << point << -1 << false << 0.0;
    // When both separators are the same character it counts as the decimal one, so the text reads
    // as 1.5 and not as a badly grouped number.
    QTest::newRow("same characters") << u"1,5"_qs << comma << comma << -1 << true << 1.5;
    // A thousands character only between groups of three before the decimal
    // character; a number typed with the other separator is no number.
    QTest::newRow("german point typed") << u"12.5"_qs << comma << point << -1 << false << 0.0;
    QTest::newRow("english comma typed") << u"12,5"_qs << point << comma << -1 << false << 0.0;
    // Groups are counted from the decimal character leftwards: 1, 234 and 567 fit, and the two
    // decimals just meet the limit of 2.
    QTest::newRow("german two groups")
        << u"-1.234.567,89"_qs << comma << point << 2 << true << -1234567.89;
    // The mark is followed by exactly three digits, so it groups: 12345 with no decimals, which
    // satisfies a limit of 0.
    QTest::newRow("german grouped integer")
        << u"12.345"_qs << comma << point << 0 << true << 12345.0;
    QTest::newRow("german short later group")
        << u"1.23,5"_qs << comma << point << -1 << false << 0.0;
    QTest::newRow("german long later group")
        << u"1.2345"_qs << comma << point << -1 << false << 0.0;
    // Once a mark is used the first group may hold at most three digits; "1234" in front of it is
    // refused, though 1234 without marks is fine.
    QTest::newRow("german long first group")
        << u"1234.567"_qs << comma << point << -1 << false << 0.0;
    QTest::newRow("german group mark at the end")
        << u"1.234."_qs << comma << point << -1 << false << 0.0;
    QTest::newRow("german group mark in front")
        << u".234"_qs << comma << point << -1 << false << 0.0;
    QTest::newRow("german two group marks") << u"1..234"_qs << comma << point << -1 << false << 0.0;
    // In German notation the comma opens the fraction, so a point after it cannot group. An
    // English "1,234.5" is thereby refused and not misread as 1.2345.
    QTest::newRow("german group mark in the fraction")
        << u"1,234.5"_qs << comma << point << -1 << false << 0.0;
    QTest::newRow("german group mark before the decimal")
        << u"1.,5"_qs << comma << point << -1 << false << 0.0;
    QTest::newRow("english short group") << u"1,23"_qs << point << comma << -1 << false << 0.0;
}

void TestGridModel::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(QChar, decimalChar);
    QFETCH(QChar, thousandsChar);
    QFETCH(int, maxDecimals);
    QFETCH(bool, valid);
    QFETCH(double, value);
    // The result is an optional, so a refused text stays distinct from a parsed zero.
    const auto parsed = CellValue::parseNumber(text, decimalChar, thousandsChar, maxDecimals);
    QCOMPARE(parsed.has_value(), valid);
    // The value column of refused rows is a mere filler of 0.0 and must not be compared.
    if (valid)
        QCOMPARE(*parsed, value);
}

void TestGridModel::fromText_data()
{
    QTest::addColumn<CellType>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QVariant>("value");
    const CellType german = CellType::number(2, true, u',', u'.');
    QTest::newRow("number") << german << u"1.000,5"_qs << true << QVariant(1000.5);
    // Empty text clears a number cell: it is taken, and the value is an invalid QVariant rather
    // than 0.
    QTest::newRow("number empty") << german << u""_qs << true << QVariant();
    // The limits are set on the type itself; 100.5 is well formed with its one decimal and is
    // refused for being above 100.
    CellType ranged = CellType::number(1);
    ranged.minimum = 0;
    ranged.maximum = 100;
    QTest::newRow("number above range") << ranged << u"100.5"_qs << false << QVariant();
    QTest::newRow("number other separator") << german << u"12.5"_qs << false << QVariant();
    QTest::newRow("number english on a german cell")
        << german << u"1,234.5"_qs << false << QVariant();
    QTest::newRow("integer") << CellType::integer() << u"-17"_qs << true
                             << QVariant(qlonglong(-17));
    QTest::newRow("integer with fraction")
        << CellType::integer() << u"1.5"_qs << false << QVariant();
    QTest::newRow("check 1") << CellType::checkBox() << u"1"_qs << true << QVariant(1);
    // Empty text means unchecked and gives 0, unlike a number cell, where it gives no value at
    // all.
    QTest::newRow("check empty") << CellType::checkBox() << u""_qs << true << QVariant(0);
    QTest::newRow("check garbage") << CellType::checkBox() << u"ja"_qs << false << QVariant();
    // A combo cell stores the position in the tab-separated list, counted from 0: EUR is 0, USD 1
    // and CHF 2, hence the 2 expected for "CHF".
    const CellType combo = CellType::comboBox(u"EUR\tUSD\tCHF"_qs);
    QTest::newRow("combo item") << combo << u"CHF"_qs << true << QVariant(2);
    QTest::newRow("combo unknown") << combo << u"GBP"_qs << false << QVariant();
    // The ten characters come back whole although the type was made with text(5); fromText()
    // neither cuts nor refuses them.
    QTest::newRow("text") << CellType::text(5) << u"Hallo Welt"_qs << true
                          << QVariant(u"Hallo Welt"_qs);
}

void TestGridModel::fromText()
{
    QFETCH(CellType, type);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QVariant, value);
    const auto parsed = CellValue::fromText(type, text);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, value);
}

void TestGridModel::validator_data()
{
    QTest::addColumn<CellType>("type");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("state");
    // The text expected after validation, since the validator may rewrite what was typed.
    QTest::addColumn<QString>("fixed");
    const CellType german = CellType::number(2, true, u',', u'.');
    // Same decimal comma as the German type, but grouped with an apostrophe, which leaves the
    // point free for the key pad row below.
    const CellType swiss = CellType::number(2, true, u',', u'\'');
    QTest::newRow("german ok") << german << u"1.234,56"_qs << int(QValidator::Acceptable)
                               << u"1.234,56"_qs;
    // A text that is no number of the cell stays as typed, letters included,
    // to be refused as a whole with a message when the edit ends.
    QTest::newRow("third decimal")
        << german << u"1,234"_qs << int(QValidator::Acceptable) << u"1,234"_qs;
    // For a German cell the point is the grouping mark, so it is not turned into a comma: "12.5"
    // could still grow into "12.500" and stays Intermediate.
    QTest::newRow("german point typed")
        << german << u"12.5"_qs << int(QValidator::Intermediate) << u"12.5"_qs;
    QTest::newRow("german group on the way")
        << german << u"1.23"_qs << int(QValidator::Intermediate) << u"1.23"_qs;
    QTest::newRow("sign inside") << german << u"1-2"_qs << int(QValidator::Intermediate)
                                 << u"1-2"_qs;
    // The point has no meaning of its own in this cell, so it is replaced by the decimal comma and
    // the text is acceptable as "3,5". Compare the German cell above, where it stays.
    QTest::newRow("key pad point")
        << swiss << u"3.5"_qs << int(QValidator::Acceptable) << u"3,5"_qs;
    QTest::newRow("sign alone") << german << u"-"_qs << int(QValidator::Intermediate) << u"-"_qs;
    QTest::newRow("decimal alone") << german << u","_qs << int(QValidator::Intermediate) << u","_qs;
    QTest::newRow("letter") << german << u"1x"_qs << int(QValidator::Intermediate) << u"1x"_qs;
    QTest::newRow("exponent") << german << u"1e40"_qs << int(QValidator::Intermediate)
                              << u"1e40"_qs;
    // An integer cell has separators as well: they decide that "1.500" is a grouped 1500 and that
    // "1,5" has a fraction.
    CellType germanInteger = CellType::integer();
    germanInteger.decimalChar = u',';
    germanInteger.thousandsChar = u'.';
    QTest::newRow("integer fraction")
        << germanInteger << u"1,5"_qs << int(QValidator::Intermediate) << u"1,5"_qs;
    QTest::newRow("integer grouped")
        << germanInteger << u"1.500"_qs << int(QValidator::Acceptable) << u"1.500"_qs;
}

void TestGridModel::validator()
{
    QFETCH(CellType, type);
    QFETCH(QString, input);
    QFETCH(int, state);
    QFETCH(QString, fixed);
    NumberValidator validator(type);
    // The cursor stands behind the last character, as it does after typing; validate() takes it by
    // reference and may move it.
    int pos = int(input.size());
    QCOMPARE(int(validator.validate(input, pos)), state);
    // validate() gets the text by reference too, so this compares what the validator left in it,
    // not the row's input.
    QCOMPARE(input, fixed);
}

void TestGridModel::numberCellText()
{
    GridModel model;
    model.setSize(3, 2);
    model.setCellType(2, 2, CellType::number(2, true, u',', u'.'));
    // The typed text is parsed and then shown afresh from the value: "1.234,5" becomes 1234.5 and
    // is displayed with two decimals as "1.234,50".
    QVERIFY(model.setText(2, 2, u"1.234,5"_qs));
    QCOMPARE(model.value(2, 2), QVariant(1234.5));
    QCOMPARE(model.text(2, 2), u"1.234,50"_qs);
    QCOMPARE(model.data(model.indexOf(2, 2), Qt::DisplayRole).toString(), u"1.234,50"_qs);
    QCOMPARE(model.number(2, 2), std::optional<double>(1234.5));

    // A refused text must leave the earlier value in place; setText() reports the refusal through
    // its return value.
    QVERIFY(!model.setText(2, 2, u"viel"_qs));
    QCOMPARE(model.value(2, 2), QVariant(1234.5));

    QVERIFY(model.setText(2, 2, QString()));
    // A cleared number cell has no number, which callers have to tell apart from a cell holding 0.
    QCOMPARE(model.number(2, 2), std::nullopt);
    QCOMPARE(model.text(2, 2), QString());
}

void TestGridModel::comboFromTabText()
{
    GridModel model;
    model.setSize(1, 1);
    model.setCellType(1, 1, CellType::comboBox(u"nein\tja\tvielleicht"_qs));
    model.setComboIndex(1, 1, 2);
    QCOMPARE(model.comboIndex(1, 1), 2);
    QCOMPARE(model.text(1, 1), u"vielleicht"_qs);
    // The list has the positions 0 to 2. Position 7 clears the selection, so the index becomes -1
    // and the earlier "vielleicht" does not linger.
    model.setComboIndex(1, 1, 7);
    QCOMPARE(model.comboIndex(1, 1), -1);
    QCOMPARE(model.text(1, 1), QString());
    // Setting the text of a combo cell selects the item of that name, here position 1.
    QVERIFY(model.setText(1, 1, u"ja"_qs));
    QCOMPARE(model.comboIndex(1, 1), 1);
}

void TestGridModel::lockedCellRefusesSetData()
{
    GridModel model;
    model.setSize(2, 2);
    model.setText(1, 1, u"Kalkulationsbasis"_qs);
    model.setLocked(1, 1, true);
    const QModelIndex index = model.indexOf(1, 1);
    // Locking takes away the editable flag of this cell alone; its neighbour in the same row keeps
    // it.
    QVERIFY(!(model.flags(index) & Qt::ItemIsEditable));
    QVERIFY(model.flags(model.indexOf(1, 2)) & Qt::ItemIsEditable);
    // setData() is the way an edit in a view reaches the model, so it has to refuse by itself and
    // not rely on the flags.
    QVERIFY(!model.setData(index, u"anders"_qs));
    QCOMPARE(model.text(1, 1), u"Kalkulationsbasis"_qs);
    QCOMPARE(model.data(index, GridRole::LockedRole).toBool(), true);
    // The program itself still writes locked cells.
    model.setText(1, 1, u"neu"_qs);
    QCOMPARE(model.text(1, 1), u"neu"_qs);
}

void TestGridModel::staticTextNeverEditable()
{
    GridModel model;
    model.setSize(1, 1);
    // No lock is set here: the cell type by itself is enough to make the cell read-only.
    model.setCellType(1, 1, CellType::staticText());
    QVERIFY(!(model.flags(model.indexOf(1, 1)) & Qt::ItemIsEditable));
}

void TestGridModel::setCellTypeConvertsValue()
{
    GridModel model;
    model.setSize(1, 3);
    model.setText(1, 1, u"2.5"_qs);
    // Giving a cell a type converts what it already holds. The point in the stored "2.5" is read
    // as a decimal point even though the new type writes a comma, and the cell then shows "2,5".
    model.setCellType(1, 1, CellType::number(1, false, u',', u'.'));
    QCOMPARE(model.value(1, 1), QVariant(2.5));
    QCOMPARE(model.text(1, 1), u"2,5"_qs);
    model.setValue(1, 2, u"1"_qs);
    // The text "1" set before turns into a checked state, so values may be filled in ahead of the
    // type.
    model.setCellType(1, 2, CellType::checkBox());
    QVERIFY(model.isChecked(1, 2));
    model.setCellType(1, 3, CellType::integer());
    // Here the type comes first and the value second. The value is fitted to the integer cell by
    // rounding, so 41.6 becomes 42 and is not cut to 41.
    model.setValue(1, 3, 41.6);
    QCOMPARE(model.value(1, 3), QVariant(qlonglong(42)));
}

void TestGridModel::resizeKeepsCells()
{
    GridModel model;
    model.setSize(3, 3);
    model.setText(2, 3, u"x"_qs);
    model.setText(3, 3, u"weg"_qs);
    // One row fewer and one column more in a single call: cells keep their row and column, those
    // beyond the new size are dropped, and new ones start empty.
    model.setSize(2, 4);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.text(2, 3), u"x"_qs);
    QCOMPARE(model.text(2, 4), QString());
    // Outside the grid cell() gives a null pointer, so callers must test it before use.
    QVERIFY(!model.cell(3, 3));
    model.setText(3, 3, u"nicht da"_qs); // outside: ignored
}

void TestGridModel::headerAndRowHeaderCells()
{
    GridModel model;
    // The 28 columns reach past Z: Z is column 26, AA is 27 and AB is 28.
    model.setSize(2, 28);
    QCOMPARE(model.text(0, 1), u"A"_qs);
    QCOMPARE(model.text(0, 28), u"AB"_qs);
    QCOMPARE(model.text(2, 0), u"2"_qs);
    // Text set in row 0 or column 0 replaces the default letter or number of that header.
    model.setText(0, 1, u"Bezeichnung"_qs);
    model.setText(2, 0, u"Zeile"_qs);
    model.setBold(CellRange::row(0, 1, 28), true);
    // Header sections count from 0, so section 0 is column 1 and, below, vertical section 1 is row
    // 2.
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), u"Bezeichnung"_qs);
    QCOMPARE(model.headerData(1, Qt::Vertical).toString(), u"Zeile"_qs);
    QVERIFY(model.headerData(5, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
}

void TestGridModel::joinedHeaderCells()
{
    GridModel model;
    model.setSize(1, 9);
    // With two header rows, header row 0 is the upper one and header row 1 the one next to the
    // cells. Row 0 of text() and setText() means the lower one.
    model.setHeaderRowCount(2);
    model.setHeaderText(0, 4, u"VQ_FIRM01"_qs);
    // Arguments are the header row, the first column and the number of columns: this joins columns
    // 4 to 6, the next call columns 1 to 3.
    model.joinHeaderCells(0, 4, 3);
    model.joinHeaderCells(0, 1, 3);
    model.setText(0, 4, u"R"_qs);
    QCOMPARE(model.headerText(0, 4), u"VQ_FIRM01"_qs);
    QCOMPARE(model.headerText(1, 4), u"R"_qs);
    QCOMPARE(model.text(0, 4), u"R"_qs);
    // The first column of a join tells its width, the columns it covers tell 0, and a column
    // outside any join tells 1.
    QCOMPARE(model.headerSpan(0, 4), 3);
    QCOMPARE(model.headerSpan(0, 5), 0);
    QCOMPARE(model.headerSpan(0, 7), 1);
    QCOMPARE(model.headerSpan(1, 5), 1);
    QCOMPARE(model.headerText(0, 7), QString()); // upper rows have no letters
    // A join that overlaps an earlier one replaces it.
    model.joinHeaderCells(0, 5, 4);
    QCOMPARE(model.headerSpan(0, 4), 1);
    QCOMPARE(model.headerSpan(0, 5), 4);
    QCOMPARE(model.headerSpan(0, 2), 0);
    // Fewer columns cut a join at the last column.
    model.setColumnCount(6);
    QCOMPARE(model.headerSpan(0, 5), 2);
}

void TestGridModel::fontAndLook()
{
    GridModel model;
    model.setSize(2, 2);
    model.setDefaultFont(QFont(u"Arial"_qs, 10));
    // Bold is laid over the default font, so the cell keeps the 10 points set above.
    model.setBold(1, 1, true);
    // A font of its own replaces family and size for this cell; the bold of cell 1,1 must not
    // spread to it.
    model.setFont(CellRange::cell(2, 2), u"Courier"_qs, 12);
    model.setBackground(1, 2, QColor(Qt::red));
    model.setAlignment(1, 2, Qt::AlignCenter);
    const QFont bold = model.data(model.indexOf(1, 1), Qt::FontRole).value<QFont>();
    QVERIFY(bold.bold());
    QCOMPARE(bold.pointSize(), 10);
    const QFont own = model.data(model.indexOf(2, 2), Qt::FontRole).value<QFont>();
    QCOMPARE(own.family(), u"Courier"_qs);
    QCOMPARE(own.pointSize(), 12);
    QVERIFY(!own.bold());
    QCOMPARE(model.data(model.indexOf(1, 2), Qt::BackgroundRole).value<QBrush>().color(),
             QColor(Qt::red));
    QCOMPARE(model.data(model.indexOf(1, 2), Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::Alignment(Qt::AlignCenter));
    // A number cell is aligned to the right without an alignment having been set for it.
    model.setCellType(2, 1, CellType::number(2));
    QCOMPARE(model.data(model.indexOf(2, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignRight | Qt::AlignVCenter);
}

void TestGridModel::rangeUpdateSignalsOnce()
{
    GridModel model;
    model.setSize(10, 3);
    // The spy is attached after setSize(), so it counts just the signals of the range call.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Column 1, rows 1 to 10. Ten cells change, but views are told once with the whole range; a
    // signal per cell would count 10 here.
    model.setLocked(CellRange::column(1, 1, 10), true);
    QCOMPARE(changed.size(), 1);
    // The signal's first two arguments are the top left and bottom right index, which must span
    // exactly the changed cells.
    QCOMPARE(changed.at(0).at(0).toModelIndex(), model.indexOf(1, 1));
    QCOMPARE(changed.at(0).at(1).toModelIndex(), model.indexOf(10, 1));
    for (int r = 1; r <= 10; ++r)
        QVERIFY(model.isLocked(r, 1));
}

void TestGridModel::conventionFont_data()
{
    QTest::addColumn<int>("schriftgroesse");
    QTest::addColumn<int>("points");
    QTest::newRow("0") << 0 << 8;
    QTest::newRow("1") << 1 << 10;
    QTest::newRow("2") << 2 << 12;
    // A size outside 0 to 2 gets the same 8 points as size 0.
    QTest::newRow("out of range") << 7 << 8;
}

void TestGridModel::conventionFont()
{
    QFETCH(int, schriftgroesse);
    QFETCH(int, points);
    const QFont font = GridConventions::font(schriftgroesse);
    QCOMPARE(font.family(), u"Arial"_qs);
    QCOMPARE(font.pointSize(), points);
}

void TestGridModel::conventionNumberType_data()
{
    QTest::addColumn<bool>("special");
    // The first character of the string counts: the "special german" row gives ",x" and still gets
    // a plain decimal comma.
    QTest::addColumn<QString>("dezimaltrennung");
    QTest::addColumn<QString>("tausendertrennung");
    QTest::addColumn<QString>("shown");
    // The tests run in the C locale: point and comma by default.
    QTest::newRow("special german") << true << u",x"_qs << u"."_qs << u"12.345,68"_qs;
    QTest::newRow("special swiss") << true << u"."_qs << u"'"_qs << u"12'345.68"_qs;
    // Without the special flag the given separators are ignored and those of the locale are used,
    // here point and comma.
    QTest::newRow("not special") << false << u","_qs << u"."_qs << u"12,345.68"_qs;
    // With the flag set but no characters given, the locale fills in as well, so a number is not
    // shown without its decimal point.
    QTest::newRow("special but empty") << true << QString() << QString() << u"12,345.68"_qs;
}

void TestGridModel::conventionNumberType()
{
    QFETCH(bool, special);
    QFETCH(QString, dezimaltrennung);
    QFETCH(QString, tausendertrennung);
    QFETCH(QString, shown);
    const CellType type =
        GridConventions::numberType(2, special, dezimaltrennung, tausendertrennung);
    QCOMPARE(CellValue::displayText(type, 12345.678), shown);
}

void TestGridModel::gridSeparators_data()
{
    QTest::addColumn<bool>("special");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("shown");
    // The tests run in the C locale: without special separators point and comma.
    QTest::newRow("special german") << true << u"1.234,5"_qs << true << u"1.234,50"_qs;
    // The refused text leaves the 7.0 set beforehand, so the cell still shows "7,00".
    QTest::newRow("special german, point typed") << true << u"12.5"_qs << false << u"7,00"_qs;
    QTest::newRow("special german, plain comma") << true << u"12,5"_qs << true << u"12,50"_qs;
    // In the C locale the comma groups, and a group of one digit is no group, so "12,5" is refused
    // and not read as 125.
    QTest::newRow("user's, comma typed") << false << u"12,5"_qs << false << u"7.00"_qs;
    QTest::newRow("user's, point") << false << u"12.5"_qs << true << u"12.50"_qs;
}

// The separators are declared per grid: number cells without their own take
// them for showing, for typed text and for the delegate (cell type role).
void TestGridModel::gridSeparators()
{
    QFETCH(bool, special);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QFETCH(QString, shown);
    GridModel model;
    model.setSize(2, 2);
    // Comma and point are passed in both cases; without the special flag they are not used and the
    // locale's separators apply.
    model.setNumberSeparators(GridConventions::separators(special, u","_qs, u"."_qs));
    // The type names no separators, which is what lets the grid's ones take effect.
    model.setCellType(1, 2, CellType::number(2, true));
    model.setValue(1, 2, 7.0);
    QCOMPARE(model.setText(1, 2, typed), taken);
    QCOMPARE(model.text(1, 2), shown);
    // An edit through the view's interface has to judge the text just as setText() did.
    QCOMPARE(model.setData(model.indexOf(1, 2), typed, Qt::DisplayRole), taken);
    // The type handed out by this role must already carry the grid's separators, as whoever reads
    // it sees the type and not the grid's settings.
    const auto type = model.data(model.indexOf(1, 2), GridRole::CellTypeRole).value<CellType>();
    QCOMPARE(type.effectiveDecimalChar(), special ? QChar(u',') : QChar(u'.'));

    // A cell's own separators go before the grid's.
    model.setCellType(2, 2, CellType::number(1, false, u'.', u'\''));
    QVERIFY(model.setText(2, 2, u"3.5"_qs));
    QCOMPARE(model.text(2, 2), u"3.5"_qs);
}

void TestGridModel::conventionLook()
{
    GridModel model;
    model.setSize(8, 2);
    const QColor base(0xC0, 0xC0, 0xFF);
    // Size 2 means 12 points, and labelRows marks rows 1 to 6 of column 1 as labels: locked and in
    // the base colour. Row 7 and column 2 stay open for input.
    GridConventions::apply(model, {.schriftgroesse = 2, .baseColor = base, .labelRows = 6});
    QCOMPARE(model.defaultFont().pointSize(), 12);
    QVERIFY(model.headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    QVERIFY(model.isLocked(6, 1));
    QCOMPARE(model.cell(6, 1)->background, base);
    QVERIFY(!model.isLocked(7, 1));
    QVERIFY(!model.isLocked(1, 2));
    // Applied again, the conventions must also take bold away from the headers, not merely leave
    // out setting it.
    GridConventions::apply(model, {.boldHeader = false});
    QVERIFY(!model.headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
}

QTEST_GUILESS_MAIN(TestGridModel)
#include "tst_grid_model.moc"
