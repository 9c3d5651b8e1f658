// The country settings editor C201: the fixed first currency entry, the
// separators and the check box that makes the grids use them, the factors
// read from their numbers, and what leaving it writes.

#include "kit/editor_toolbar.h"
#include "kit/toolbar_shortcuts.h"
#include "store/message_texts.h"
#include "support/editor_fixture.h"
#include "windows/c201/c201_mappings.h"
#include "windows/c201/ui/c201_laendereinstellungen.h"

#include <QAction>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// Texts for the window title, the labels and the tooltips. toolbarAndChain() expects
// "Grundkonfiguration" on the "back" key.
DialogTexts countryTexts()
{
    DialogTexts texts;
    for (int n = 1; n <= 9; ++n)
        texts.setText(u"C02"_s, n, u"C02-%1"_s.arg(n));
    texts.setText(u"C00"_s, 11, u"Ländereinstellungen"_s);
    texts.setText(u"C00"_s, 18, u"Startmenü"_s);
    texts.setText(u"FTConfig"_s, 9, u"Grundkonfiguration"_s);
    return texts;
}

using Fixture = EditorFixture<C201_Laendereinstellungen>;

// Line n (1-based) of file 01 as the folder holds it.
QString line01(const Fixture &fx, int n)
{
    return fx.files.lines(1).at(n - 1);
}

} // namespace

// The tests share no state: each builds its own fixture, changes the configuration before opening,
// and reads file 01 after the window has gone.
class TestGuiCountrySettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstEntryIsFixed();
    void separators_data();
    void separators();
    void sameSeparatorsRefusedAsTyped();
    void factorsReadFromTheirNumbers_data();
    void factorsReadFromTheirNumbers();
    void cellsRefuseLongerTexts();
    void closingWithoutAChainKeyWritesNothing();
    void toolbarAndChain();
};

// Entry 1 is given other values on purpose. The editor must show and save DM, 0.51129 and EUR
// regardless of them.
void TestGuiCountrySettings::firstEntryIsFixed()
{
    Fixture fx(countryTexts());
    fx.config.calc.IstWaehrung[1] = u"EUR"_s;
    fx.config.calc.WaehrungsFaktor[1] = 1.5f;
    fx.config.calc.ZielWaehrung[1] = u"USD"_s;
    // A single-precision factor shows the number the file holds.
    fx.config.calc.WaehrungsFaktor[6] = 25.14f;
    // Taken before the editor opens, to compare the lines of the entries it does not show.
    const QStringList before = fx.files.lines(1);
    fx.open();
    QCOMPARE(fx.window->windowTitle(), u"C201: Ländereinstellungen"_s);
    QCOMPARE(fx.model()->text(C201::FirstEntryRow, C201::FromCurrencyColumn), u"DM"_s);
    // Factors are shown with six decimals; the file holds the same number as ".51129", without the
    // leading zero.
    QCOMPARE(fx.model()->text(C201::FirstEntryRow, C201::FactorColumn), u"0,511290"_s);
    QCOMPARE(fx.model()->text(C201::FirstEntryRow, C201::ToCurrencyColumn), u"EUR"_s);
    for (int c = 1; c <= 3; ++c) {
        QVERIFY(fx.model()->isLocked(C201::FirstEntryRow, c));
        QVERIFY(fx.model()->isLocked(C201::TableHeadingRow, c));
        // The cell's bold setting is optional, so it has to be set and true; an unset one would
        // fail.
        QCOMPARE(fx.model()->cell(C201::FirstEntryRow, c)->bold, std::optional<bool>(true));
    }
    // Entry 6 stands five rows below the first. As a float 25.14 is about 25.1399994, which six
    // decimals would turn into 25,139999; the cell must show 25,140000.
    QCOMPARE(fx.model()->text(C201::FirstEntryRow + 5, C201::FactorColumn), u"25,140000"_s);
    fx.editor()->handleKey(u"next"_s);
    QTRY_VERIFY(!fx.window);
    QCOMPARE(fx.host.opened.value(0).code, u"C202"_s);
    QCOMPARE(line01(fx, 59), u"\"25.14\""_s);
    QCOMPARE(line01(fx, 38), u"DM"_s);
    QCOMPARE(line01(fx, 39), u"\".51129\""_s);
    QCOMPARE(line01(fx, 40), u"EUR"_s);
    // Entries 7 to 10 are not shown and keep their lines.
    const QStringList after = fx.files.lines(1);
    // 37 + 4 * 6 = 61 is the first line of entry 7, and 76 the last of entry 10.
    for (int line = 37 + 4 * 6; line <= 76; ++line)
        QCOMPARE(after.at(line - 1), before.at(line - 1));
}

// The four rows cover typing both separators, switching them off, switching them on, and typing
// one of the two.
void TestGuiCountrySettings::separators_data()
{
    QTest::addColumn<int>("special"); // SpezielleVorgabenGrids as the file holds it
    QTest::addColumn<QString>("fileDecimal");
    QTest::addColumn<QString>("fileThousands");
    QTest::addColumn<bool>("toggle");            // click the check box
    QTest::addColumn<QString>("typedDecimal");   // empty: not typed
    QTest::addColumn<QString>("typedThousands"); // empty: not typed
    // The sample is 123456.78, which has both a thousands group and decimals, so it shows both
    // separators.
    QTest::addColumn<QString>("sample");         // as shown after the changes
    QTest::addColumn<QString>("factor2");        // entry 2 as shown
    QTest::addColumn<QStringList>("written");    // lines 34, 36, 80

    // The typed pair takes effect at once in the sample and the factor, and is what gets written.
    QTest::newRow("ticked, ; and ' typed")
        << 1 << u","_s << u"."_s << false << u";"_s << u"'"_s << u"123'456;78"_s << u"1;250000"_s
        << QStringList{u";"_s, u"'"_s, u"\"1\""_s};
    // Clearing the box puts "," and "." in force, and these replace the file's own pair on saving.
    QTest::newRow("ticked with ; and ', box cleared")
        << 1 << u";"_s << u"'"_s << true << QString() << QString() << u"123.456,78"_s
        << u"1,250000"_s << QStringList{u","_s, u"."_s, u"\"0\""_s};
    // The file has the box cleared but still holds ; and ', so ticking it brings that pair into
    // use without typing.
    QTest::newRow("cleared, box ticked keeps the file's separators")
        << 0 << u";"_s << u"'"_s << true << QString() << QString() << u"123'456;78"_s
        << u"1;250000"_s << QStringList{u";"_s, u"'"_s, u"\"1\""_s};
    // A space is a valid thousands separator. The decimal separator, not typed, stays as it was.
    QTest::newRow("ticked, only the thousands separator typed")
        << 1 << u","_s << u"."_s << false << QString() << u" "_s << u"123 456,78"_s << u"1,250000"_s
        << QStringList{u","_s, u" "_s, u"\"1\""_s};
}

// The grid shows the sample and the factors with the separators in force;
// leaving with "next" writes them, or "," and "." while the box is cleared.
void TestGuiCountrySettings::separators()
{
    QFETCH(int, special);
    QFETCH(QString, fileDecimal);
    QFETCH(QString, fileThousands);
    QFETCH(bool, toggle);
    QFETCH(QString, typedDecimal);
    QFETCH(QString, typedThousands);
    QFETCH(QString, sample);
    QFETCH(QString, factor2);
    QFETCH(QStringList, written);

    Fixture fx(countryTexts());
    fx.config.calc.SpezielleVorgabenGrids = special;
    fx.config.calc.Dezimaltrennung = fileDecimal;
    fx.config.calc.Tausendertrennung = fileThousands;
    // 1.25 has an exact float value, so the factor tests the separators and not the rounding.
    fx.config.calc.WaehrungsFaktor[2] = 1.25f;
    fx.open();
    // The box is ticked for the value 1, and the separator cell is open for typing just then.
    QCOMPARE(fx.model()->isChecked(C201::SwitchRow, C201::SeparatorColumn), special == 1);
    QCOMPARE(fx.model()->isLocked(C201::DecimalRow, C201::SeparatorColumn), special != 1);
    if (toggle) {
        // The space key reaches the check box through the grid, which needs the right active cell
        // and the focus first.
        fx.grid()->setActiveCell(C201::SwitchRow, C201::SeparatorColumn);
        fx.grid()->setFocus();
        QTest::keyClick(fx.grid(), Qt::Key_Space);
        QCOMPARE(fx.model()->isChecked(C201::SwitchRow, C201::SeparatorColumn), special != 1);
        // The lock follows the box at once, without reopening the editor.
        QCOMPARE(fx.model()->isLocked(C201::DecimalRow, C201::SeparatorColumn), special == 1);
    }
    if (!typedDecimal.isEmpty())
        fx.type(C201::SettingsGrid, C201::DecimalRow, C201::SeparatorColumn, typedDecimal);
    if (!typedThousands.isEmpty())
        fx.type(C201::SettingsGrid, C201::ThousandsRow, C201::SeparatorColumn, typedThousands);
    QCOMPARE(fx.model()->text(C201::DecimalRow, C201::SampleColumn), sample);
    QCOMPARE(fx.model()->text(C201::FirstEntryRow + 1, C201::FactorColumn), factor2);

    fx.editor()->handleKey(u"next"_s);
    QTRY_VERIFY(!fx.window);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((QStringList{line01(fx, 34), line01(fx, 36), line01(fx, 80)}), written);
    QCOMPARE(line01(fx, 43), u"\"1.25\""_s);
    QCOMPARE(fx.port.log.size(), 0);
}

// The same character for both separators is refused as it is typed, with a
// message: the cell keeps its character and the sample the separators in
// force (it once showed "123.456.78"). Swapping the two goes by a third one.
void TestGuiCountrySettings::sameSeparatorsRefusedAsTyped()
{
    Fixture fx(countryTexts());
    fx.config.calc.SpezielleVorgabenGrids = 1;
    fx.config.calc.Dezimaltrennung = u","_s;
    fx.config.calc.Tausendertrennung = u"."_s;
    fx.open();
    // Kept before the refused input, to show that the sample does not move.
    const QString sample = fx.model()->text(C201::DecimalRow, C201::SampleColumn);
    // The point is already the thousands separator.
    fx.type(C201::SettingsGrid, C201::DecimalRow, C201::SeparatorColumn, u"."_s);
    QTRY_COMPARE(fx.port.messages(), 1);
    QCOMPARE(fx.port.log.at(0).text,
             MessageTexts::builtIn(MessageTexts::SeparatorsAlike, u".GER"_s));
    QCOMPARE(fx.model()->text(C201::DecimalRow, C201::SeparatorColumn), u","_s);
    // The configuration must keep the comma too, since the separators in force are read from it.
    QCOMPARE(fx.config.calc.Dezimaltrennung, u","_s);
    QCOMPARE(fx.model()->text(C201::DecimalRow, C201::SampleColumn), sample);
    // With a point for both the sample would end in 456.78; the right one, 123.456,78, does not
    // contain that.
    QVERIFY(!fx.model()->text(C201::DecimalRow, C201::SampleColumn).contains(u"456.78"_s));

    // The swap takes three steps: ' frees the point, the point as decimal separator frees the
    // comma, and the comma then becomes the thousands separator. At no step are the two alike.
    fx.type(C201::SettingsGrid, C201::ThousandsRow, C201::SeparatorColumn, u"'"_s);
    fx.type(C201::SettingsGrid, C201::DecimalRow, C201::SeparatorColumn, u"."_s);
    fx.type(C201::SettingsGrid, C201::ThousandsRow, C201::SeparatorColumn, u","_s);
    // Still the one message from the refused input, so the swap raised none.
    QCOMPARE(fx.port.messages(), 1);
    fx.editor()->handleKey(u"next"_s);
    QTRY_VERIFY(!fx.window);
    QCOMPARE(line01(fx, 34), u"."_s);
    QCOMPARE(line01(fx, 36), u","_s);
}

void TestGuiCountrySettings::factorsReadFromTheirNumbers_data()
{
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("thousands");
    QTest::addColumn<QString>("typed"); // entry 3; empty: the cell emptied
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("refused");

    // The grouping mark is dropped and ; becomes the point: 1'234;5 is written as "1234.5".
    QTest::newRow("; and '") << u";"_s << u"'"_s << u"1'234;5"_s << u"\"1234.5\""_s << false;
    // 0,25 is written as ".25", without the leading zero.
    QTest::newRow(", and .") << u","_s << u"."_s << u"0,25"_s << u"\".25\""_s << false;
    // The point is the thousands separator here. 12.5 is refused with a message rather than taken
    // as 125 or 12.5, and the factor stays 3.75.
    QTest::newRow(", and ., point typed") << u","_s << u"."_s << u"12.5"_s << u"\"3.75\""_s << true;
    // Unlike an emptied count in the cost editors, an emptied factor does not become 0: the old
    // one stays, without a message.
    QTest::newRow("emptied keeps the factor")
        << u","_s << u"."_s << QString() << u"\"3.75\""_s << false;
}

void TestGuiCountrySettings::factorsReadFromTheirNumbers()
{
    QFETCH(QString, decimal);
    QFETCH(QString, thousands);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(bool, refused);

    Fixture fx(countryTexts());
    fx.texts.setText(u"C301"_s, 59, u"Wert ungültig"_s);
    fx.config.calc.SpezielleVorgabenGrids = 1;
    fx.config.calc.Dezimaltrennung = decimal;
    fx.config.calc.Tausendertrennung = thousands;
    // The old factor differs from the typed numbers, so a line with "3.75" can only mean that it
    // was kept.
    fx.config.calc.WaehrungsFaktor[3] = 3.75f;
    fx.open();
    // Entry 3 is two rows below the first.
    fx.type(C201::SettingsGrid, C201::FirstEntryRow + 2, C201::FactorColumn, typed);
    QTRY_COMPARE(fx.port.messages(), refused ? 1 : 0);
    fx.editor()->handleKey(u"next"_s);
    QTRY_VERIFY(!fx.window);
    // The factor of entry 3: 39 + 4 * 2 = 47.
    QCOMPARE(line01(fx, 47), written);
}

// The currency holds three characters, a separator one.
void TestGuiCountrySettings::cellsRefuseLongerTexts()
{
    Fixture fx(countryTexts());
    // The separator cell is locked unless the box is ticked, so the second input below needs this.
    fx.config.calc.SpezielleVorgabenGrids = 1;
    fx.open();
    // The fourth character is refused and the first three stay.
    fx.type(C201::SettingsGrid, C201::CurrencyRow, C201::UnitColumn, u"EURO"_s);
    // The same with a limit of one: ; stays and ' is refused.
    fx.type(C201::SettingsGrid, C201::DecimalRow, C201::SeparatorColumn, u";'"_s);
    QCOMPARE(fx.model()->text(C201::CurrencyRow, C201::UnitColumn), u"EUR"_s);
    QCOMPARE(fx.model()->text(C201::DecimalRow, C201::SeparatorColumn), u";"_s);
    // A text that fits replaces the whole cell, which the saved line then confirms.
    fx.type(C201::SettingsGrid, C201::CurrencyRow, C201::UnitColumn, u"CHF"_s);
    fx.editor()->handleKey(u"up"_s);
    QTRY_VERIFY(!fx.window);
    QCOMPARE(fx.host.opened.value(0).code, u"StartMenue"_s);
    QCOMPARE(line01(fx, 8), u"CHF"_s);
    // Saving also updates the configuration in memory, not just the file.
    QCOMPARE(fx.config.calc.WaehrungsAnzeige, u"CHF"_s);
    QCOMPARE(line01(fx, 34), u";"_s);
}

// Only "back", "next" and "up" save; the window's close box leaves the
// files as they were.
void TestGuiCountrySettings::closingWithoutAChainKeyWritesNothing()
{
    Fixture fx(countryTexts());
    // Compares raw bytes, so that a mere rewrite with other quoting or line ends would be noticed
    // as well.
    const QByteArray before =
        fx.files.root().readBytes(u"VQ_FIRM01/firmdata/ZUNTAR20_CFG_01.cfg"_s);
    fx.open();
    // There has to be a finished change, or an unchanged file would prove nothing.
    fx.type(C201::SettingsGrid, C201::CurrencyRow, C201::UnitColumn, u"CHF"_s);
    fx.window->close();
    QTRY_VERIFY(!fx.window);
    QCOMPARE(fx.files.root().readBytes(u"VQ_FIRM01/firmdata/ZUNTAR20_CFG_01.cfg"_s), before);
    // The host's menu is locked once and released once while the editor comes and goes.
    QCOMPARE(fx.host.menuLocks, (QList<bool>{true, false}));
}

void TestGuiCountrySettings::toolbarAndChain()
{
    Fixture fx(countryTexts());
    // The name of the page behind "next"; its tooltip below is made from it.
    fx.config.calc.IndividualDialog[1] = u"Grunddaten"_s;
    // Even with a host that can print, this editor offers no print key and no valid print source.
    fx.host.printable = true;
    fx.open();
    QStringList keys;
    // An action carries its key name as data; separators are noted as "|", so that their place is
    // compared too.
    for (QAction *a : fx.editor()->toolbar()->actions())
        keys.append(a->isSeparator() ? u"|"_s : a->data().toString());
    QCOMPARE(keys, (QStringList{u"back"_s, u"up"_s, u"next"_s, u"|"_s, u"help"_s}));
    // A tooltip joins the target's title with the shortcut of the key. Taking the shortcut from
    // ToolbarShortcuts keeps the test valid if it changes.
    QCOMPARE(
        fx.editor()->toolbar()->button(u"back"_s)->toolTip(),
        ToolbarShortcuts::tooltipWith(u"Grundkonfiguration"_s, ToolbarShortcuts::of(u"back"_s)));
    QCOMPARE(fx.editor()->toolbar()->button(u"next"_s)->toolTip(),
             ToolbarShortcuts::tooltipWith(u"Grunddaten"_s, ToolbarShortcuts::of(u"next"_s)));
    QVERIFY(!fx.editor()->printSource().isValid());
    fx.editor()->handleKey(u"back"_s);
    QTRY_VERIFY(!fx.window);
    QCOMPARE(fx.host.opened.value(0).code, u"C200"_s);
}

QTEST_MAIN(TestGuiCountrySettings)
#include "tst_gui_country_settings.moc"
