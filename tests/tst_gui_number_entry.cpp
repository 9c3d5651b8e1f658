// The one way a typed number becomes a value, run with the same inputs
// through every kind of number cell the windows have: settings fields of
// each width, the print position of the order data editor, the utilisation
// and cost counts, the master data fields, the machine cost inputs and the
// bulk update. A text is read whole or refused with a message that names the
// form, the range or the digits the field keeps; what is taken is stored as
// typed.

#include "calcconfig/calc_config.h"
#include "grid/cell_value.h"
#include "grid/editor_cells.h"
#include "grid/grid_model.h"
#include "grid/number_validator.h"
#include "grid/refused_value.h"
#include "grid/window_look.h"
#include "kit/grid_view.h"
#include "kit/master_table_view.h"
#include "masterdata/master_table_model.h"
#include "store/dialog_texts.h"
#include "windows/c100/c100_mappings.h"
#include "windows/c204/c204_mappings.h"
#include "windows/c207/cost_lists.h"
#include "windows/c301/machine_cost_sheet.h"
#include "windows/c301/ui/bulk_update_panel.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using CellValue::Refusal;

// German separators, as the inputs of the list are written.
const NumberSeparators German{u',', u'.'};

// A cell kind: its type and, where a window writes a field, how the value
// reaches the field and what the field then holds.
struct Kind
{
    QString name;
    CellType type;
    std::function<void(const QVariant &)> write;
    std::function<double()> stored;
};

struct Fields
{
    qint16 small = 0;
    qint32 whole = 0;
    float single = 0;
    double wide = 0;
    CalcConfig calc;
    C100::State c100State;
    WindowLook look;
    DialogTexts texts;
    MachineCostSheet::Sheet sheet;
    std::unique_ptr<BulkUpdatePanel> bulk;
    QList<EditorGrid> grids; // kept: their cells refer to the fields
};

// A single-precision field as it gives its value back: seven digits.
double kept(float value)
{
    return QString::number(double(value), 'g', 7).toDouble();
}

Kind editorCell(const QString &name, const EditorCell &cell, std::function<double()> stored)
{
    return {name, cell.type.value_or(CellType()).withSeparators(German), cell.write,
            std::move(stored)};
}

QList<Kind> kinds(Fields &f)
{
    QList<Kind> all;
    all << editorCell(u"settings qint16"_s, EditorCells::integer(f.small),
                      [&f] { return double(f.small); });
    all << editorCell(u"settings qint32 number"_s, EditorCells::number(f.whole, 0),
                      [&f] { return double(f.whole); });
    all << editorCell(u"settings single"_s, EditorCells::number(f.single, 2),
                      [&f] { return kept(f.single); });
    all << editorCell(u"settings double"_s, EditorCells::number(f.wide, 6),
                      [&f] { return f.wide; });

    f.calc.IndividuelleReihenfolgeBegleitdaten = 1;
    f.grids.append(C100::grid(f.calc, f.c100State, f.look, f.texts));
    const EditorColumn &position = f.grids.last().columns.at(C100::PositionColumn - 1);
    all << Kind{u"C100 print position"_s, position.type.withSeparators(German),
                [&f, write = position.write](const QVariant &v) { write(3, v); },
                [&f] { return double(f.calc.ReihenfolgeBegleitdaten[3]); }};

    f.grids.append(C204::grid(f.calc, f.texts));
    all << editorCell(u"C204 utilisation"_s, *f.grids.last().cell(10, 2),
                      [&f] { return kept(f.calc.Maschinenauslastung[1]); });

    f.grids.append(CostLists::headGrid(CostLists::Kind::Tool, f.calc, f.look, f.texts, 8));
    all << editorCell(u"C207 count"_s, *f.grids.last().cell(1, 2),
                      [&f] { return double(CostLists::count(f.calc, CostLists::Kind::Tool)); });

    MasterColumn integer;
    integer.type = FieldType::Integer;
    integer.kind = MasterColumn::Kind::Integer;
    all << Kind{u"C300 integer field"_s,
                MasterTableView::cellTypeOf(integer, u',').withSeparators(German),
                {},
                {}};
    MasterColumn single;
    single.type = FieldType::Single;
    single.kind = MasterColumn::Kind::Number;
    single.decimals = 2;
    all << Kind{u"C300 single field"_s,
                MasterTableView::cellTypeOf(single, u',').withSeparators(German),
                {},
                {}};

    f.sheet.hasRecord = true;
    f.grids.append(MachineCostSheet::grid(f.sheet, f.calc, f.texts));
    const EditorGrid &sheet = f.grids.last();
    const EditorCell *input = nullptr;
    for (int row = 1; row <= sheet.rows.size() && !input; ++row) {
        const EditorCell *c = sheet.cell(row, MachineCostSheet::FirstShiftColumn + 1);
        if (c && !c->locked && c->type && c->type->kind == CellKind::Number)
            input = c;
    }
    if (input)
        all << Kind{u"C301 input, 2 shifts"_s, input->type->withSeparators(German), {}, {}};

    f.bulk = std::make_unique<BulkUpdatePanel>(f.texts);
    f.bulk->open({}, 0, f.calc);
    all << Kind{u"bulk update value"_s,
                f.bulk->grid()->cellType(1, BulkUpdatePanel::ValueColumn).withSeparators(German),
                {},
                {}};
    return all;
}

bool wholeKind(const CellType &t)
{
    return t.kind == CellKind::Integer || t.wholeNumbers;
}

// The plain digits of a limit.
QString limitText(double v)
{
    return CellValue::formatNumber(v, 0, u',');
}

} // namespace

class TestGuiNumberEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyCellKind_data();
    void everyCellKind();
    void typedKeysAreKept_data();
    void typedKeysAreKept();
    void refusedInTheGridWithItsMessage();
};

void TestGuiNumberEntry::everyCellKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    // The value taken, or NaN when the text is refused for `refusal`.
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("refusal");
    const double refused = std::nan("");
    Fields f;
    const QList<Kind> all = kinds(f);
    QStringList names;
    for (const Kind &k : all)
        names.append(k.name);
    QVERIFY2(all.size() == 11, qPrintable(names.join(u", "_s)));
    for (int k = 0; k < all.size(); ++k) {
        const CellType &t = all.at(k).type;
        const bool whole = wholeKind(t);
        const bool single = t.significantDigits > 0;
        const auto row = [&](const QString &typed, double value, Refusal refusal) {
            QTest::addRow("%s: '%s'", qPrintable(all.at(k).name), qPrintable(typed))
                << k << typed << value << int(refusal);
        };
        const auto inRange = [&](double v) { return v >= t.minimum && v <= t.maximum; };
        for (const QString &text :
             {u"1e5"_s, u"1e40"_s, u"abc"_s, u"--1"_s, u"NaN"_s, u"Inf"_s, u"12.5"_s, u"1,2,3"_s})
            row(text, refused, Refusal::NotANumber);
        row(u" 7 "_s, inRange(7) ? 7 : refused, inRange(7) ? Refusal::None : Refusal::OutOfRange);
        row(u"-0"_s, inRange(0) ? 0 : refused, inRange(0) ? Refusal::None : Refusal::OutOfRange);
        const auto fraction = [&](const QString &text, double v) {
            if (!inRange(v))
                row(text, refused, Refusal::OutOfRange);
            else if (whole)
                row(text, refused,
                    t.kind == CellKind::Integer ? Refusal::NotANumber : Refusal::Fraction);
            else
                row(text, v, Refusal::None);
        };
        fraction(u"12,5"_s, 12.5);
        fraction(u"1.234,5"_s, 1234.5);
        if (!inRange(99999999999.0))
            row(u"99999999999"_s, refused, Refusal::OutOfRange);
        else if (single)
            row(u"99999999999"_s, refused, Refusal::TooManyDigits);
        else
            row(u"99999999999"_s, 99999999999.0, Refusal::None);
        // The field's limits are taken, one beyond them is refused with the range.
        row(limitText(t.minimum), t.minimum, Refusal::None);
        row(limitText(t.maximum), t.maximum, Refusal::None);
        row(limitText(t.minimum - 1), refused, Refusal::OutOfRange);
        row(limitText(t.maximum + 1), refused, Refusal::OutOfRange);
        if (single && inRange(1234567.8))
            row(u"1.234.567,8"_s, refused, Refusal::TooManyDigits);
    }
}

void TestGuiNumberEntry::everyCellKind()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(double, value);
    QFETCH(int, refusal);
    Fields f;
    const QList<Kind> all = kinds(f);
    const Kind &k = all.at(kind);
    const CellValue::Reading reading = CellValue::read(k.type, typed);
    QCOMPARE(int(reading.refusal), refusal);
    if (std::isnan(value)) {
        QVERIFY(!reading.value);
        // The message names what was typed and what the cell takes.
        const RefusedValueMessage m = refusedValueMessage(nullptr, k.type, typed);
        QVERIFY2(m.text.contains(typed.trimmed()), qPrintable(m.text));
        const bool whole = wholeKind(k.type);
        const auto shown = [&](double v) {
            return CellValue::formatNumber(v, whole ? 0 : k.type.decimals, u',', u'.');
        };
        switch (Refusal(refusal)) {
        case Refusal::OutOfRange:
            QVERIFY2(m.text.contains(shown(k.type.minimum)), qPrintable(m.text));
            QVERIFY2(m.text.contains(shown(k.type.maximum)), qPrintable(m.text));
            break;
        case Refusal::NotANumber:
            QVERIFY2(m.text.contains(whole ? u"(1.234)"_s : u"(1.234,"_s), qPrintable(m.text));
            break;
        case Refusal::TooManyDigits:
            QVERIFY2(m.text.contains(u"7"_s), qPrintable(m.text));
            break;
        default:
            break;
        }
        return;
    }
    QVERIFY(reading.value);
    QCOMPARE(reading.value->toDouble(), value);
    if (value == 0)
        QVERIFY(!std::signbit(reading.value->toDouble())); // "-0" is 0
    if (!k.write)
        return;
    // The field holds what was typed: neither clamped nor rounded.
    k.write(*reading.value);
    QCOMPARE(k.stored(), value);
}

void TestGuiNumberEntry::typedKeysAreKept_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("exponent") << u"1e40"_s;
    QTest::newRow("letters") << u"12abc"_s;
    QTest::newRow("two signs") << u"--1"_s;
}

// The editor of a number cell keeps every key: a text that is no number is
// left whole for the cell to refuse (it once dropped the 'e' of "1e40" and
// stored 140).
void TestGuiNumberEntry::typedKeysAreKept()
{
    QFETCH(QString, typed);
    const CellType type = CellType::number(2, true).withSeparators(German);
    NumberValidator validator(type);
    QLineEdit line;
    line.setValidator(&validator);
    line.show();
    QTest::keyClicks(&line, typed);
    QCOMPARE(line.text(), typed);
    QVERIFY(!line.hasAcceptableInput());
}

// Typed into a grid, "1e40" is refused whole: the cell keeps its value.
void TestGuiNumberEntry::refusedInTheGridWithItsMessage()
{
    GridModel model;
    model.setSize(1, 1);
    model.setCellType(1, 1, CellType::number(2, true).withSeparators(German).forSingleField());
    model.setValue(1, 1, 3.5);
    GridView view;
    view.setModel(&model);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setActiveCell(1, 1);
    view.setFocus();
    QSignalSpy refused(&view, &GridView::valueRefused);
    QTest::keyClick(&view, Qt::Key_1);
    QTest::keyClicks(QApplication::focusWidget(), u"e40"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(refused.size(), 1);
    QCOMPARE(refused.at(0).at(2).toString(), u"1e40"_s);
    QCOMPARE(model.number(1, 1), std::optional<double>(3.5));
}

QTEST_MAIN(TestGuiNumberEntry)
#include "tst_gui_number_entry.moc"
