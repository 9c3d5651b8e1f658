#include "calcconfig/config_state.h"
#include "calcconfig/read_calc_config.h"
#include "editors/help_pane.h"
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
#include "support/calc_config_fixture.h"
#include "support/recording_window_host.h"
#include "support/scripted_message_port.h"
#include "windows/c200/c200_mappings.h"
#include "windows/c200/ui/c200_ftconfig_cfg.h"
#include "windows/window_list.h"

#include <QApplication>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTextBrowser>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Gives each C200 text its own number as content, so an expected value such as "C200-7" proves
// which entry a cell took.
DialogTexts c200Texts()
{
    DialogTexts texts;
    for (int n = 1; n <= 33; ++n)
        texts.setText(u"C200"_s, n, u"C200-%1"_s.arg(n));
    // Must follow the loop, because these two replace the placeholders 15 and 16; the yes/no rows
    // of mappings() compare with "Ja" and "Nein".
    texts.setText(u"C200"_s, 15, u"Ja"_s);
    texts.setText(u"C200"_s, 16, u"Nein"_s);
    // Becomes part of the window title that closingWritesTheActiveFolder() expects, "C200:
    // Grundkonfiguration".
    texts.setText(u"FTConfig"_s, 9, u"Grundkonfiguration"_s);
    // Title and text of the message about a changed quotation number length;
    // lengthMessageOnlyWhenALengthChanged() recognises the message by this title.
    texts.setText(u"FTConfig2"_s, 3, u"Hinweis"_s);
    texts.setText(u"FTConfig2"_s, 4, u"Die Länge der Angebotsnummer hat sich geändert."_s);
    return texts;
}

// Looks up the focus widget anew for every character, so the keys follow the focus if an earlier
// key moved it, for instance into a cell editor. Characters must be Latin-1, since they pass
// through toLatin1().
void typeKeys(const QString &keys)
{
    for (const QChar c : keys)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// An open C200 on the golden configuration of a temporary data folder.
struct Fixture
{
    // The order of the members matters. They are initialised from top to bottom: program needs
    // files, databases needs program, and context needs nearly all of those above it. They are
    // destroyed in reverse, so area and the window inside it are gone before the context and the
    // folder.
    CalcConfigFixture files;
    ConfigState config;
    ProgramState program{files.paths()};
    DialogTexts texts = c200Texts();
    // Records the messages raised while C200 is in use; a test that expects none checks that the
    // log is empty.
    ScriptedMessagePort port;
    UserStore users;
    AccessCodeList codes;
    RecordingWindowHost host;
    FolderDatabases databases{program};
    WindowContext context{program, program,   config, texts, users,
                          codes,   databases, port,   host,  WindowList::chain()};
    QMdiArea area;
    // Turns null by itself once the subwindow is deleted, which is how chainKeysCloseAndNavigate()
    // sees that a window is really gone.
    QPointer<QMdiSubWindow> window;

    Fixture()
    {
        // Language and company folder are chosen before ReadCalcConfig() fills calc. Tests then
        // overwrite single fields of this loaded configuration.
        config.folder.Dialogsprache = u".GER"_s;
        config.folder.Firmenordner = 2; // VQ_FIRM01
        ReadCalcConfig(config.calc, program, texts, port);
        // C100 and C201 have to be listed here, as they are the targets of "back" and "next" in
        // chainKeysCloseAndNavigate().
        host.openable = {u"C100"_s, u"C101"_s, u"C201"_s, EditorChain::StartMenu};
        area.resize(1400, 800);
    }

    // Kept apart from the constructor so that a test can still change the configuration, texts and
    // files that the window takes up when it opens.
    void open()
    {
        area.show();
        // Key presses and focus checks need a window that is on screen, so the editor is created
        // only after the area is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        auto *editor = OpenEditor<C200_FTConfig_CFG>(&area, context);
        // OpenEditor() hands back the inner editor; the subwindow around it is its parent, and
        // that is what the tests close.
        window = qobject_cast<QMdiSubWindow *>(editor->parentWidget());
        QVERIFY(window);
    }
    C200_FTConfig_CFG *editor() const
    {
        // Goes through window, so editor(), grid() and model() may be called only while the
        // subwindow exists.
        return qobject_cast<C200_FTConfig_CFG *>(window->widget());
    }
    GridView *grid() const { return editor()->grid(); }
    GridModel *model() const { return grid()->gridModel(); }
    // The configuration as the files now hold it.
    CalcConfig reread()
    {
        // Starts from an empty state, so a value can come only from the files and not from what
        // the window left in memory. The separate port keeps messages raised by this reading out
        // of the log that the tests count.
        ConfigState again;
        ScriptedMessagePort quiet;
        ReadCalcConfig(again.calc, program, texts, quiet);
        return again.calc;
    }
    void writeHelpPage(const QString &name, const QString &text)
    {
        // The text goes into the RTF body unescaped, so a caller may pass control words, as
        // screenshot() does with bold and a paragraph break. The folder GER matches the dialog
        // language set in the constructor.
        files.root().writeBytes(u"VQ_INIT/DIALOG/GER/helppages/"_s + name,
                                "{\\rtf1\\ansi " + text.toLatin1() + "}");
    }
    QString paneText() const
    {
        // The marker "<no pane>" keeps a missing pane apart from an open but empty one, which
        // gives an empty string. The cast is there because find() is called with a non-const area
        // from a const method.
        HelpPane *pane = HelpPane::find(const_cast<QMdiArea *>(&area));
        return pane ? pane->box()->toPlainText() : u"<no pane>"_s;
    }
};

} // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first to get the rows
// of the test with the same name. Every test builds its own Fixture, so no configuration carries
// over from one to the next.
class TestGuiC200 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mappings_data();
    void mappings();
    void sampleQuotationNumber_data();
    void sampleQuotationNumber();
    void typingAPartRebuildsTheSample();
    void ktvMarkerFileSetsTheLink();
    void fixedTextsInTheDialogLanguage_data();
    void fixedTextsInTheDialogLanguage();
    void closingWritesTheActiveFolder();
    void maxVariantNumberLimits_data();
    void maxVariantNumberLimits();
    void lengthMessageOnlyWhenALengthChanged();
    void numbersWithTheUsersSeparator_data();
    void numbersWithTheUsersSeparator();
    void helpPagePerRow();
    void chainKeysCloseAndNavigate();
    void keyboardStaysInTheGrid();
    void fontAndToolbarSizes();
    void screenshot();
};

// "stored" is the value before opening, "written" the one expected after closing without any
// input. They differ where the window normalises a value: a weight flag of 0 is shown as kg and
// comes back as 1.
void TestGuiC200::mappings_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("colour"); // "" none, "green", "red"
    QTest::addColumn<int>("written");

    QTest::newRow("FlagGewicht 0 shows kg")
        << u"FlagGewicht"_s << 0 << 2 << u"[kg]"_s << QString() << 1;
    QTest::newRow("FlagGewicht 2 shows g")
        << u"FlagGewicht"_s << 2 << 2 << u"[g]"_s << QString() << 2;
    // 5 lies outside the three numbering ways; it is shown as the third one and written back as 3.
    QTest::newRow("automatic numbering 5 is semi-automatic")
        << u"Auto"_s << 5 << 9 << u"halbautomatisch"_s << u"red"_s << 3;
    QTest::newRow("automatic numbering 0 is automatic")
        << u"Auto"_s << 0 << 9 << u"automatisch"_s << u"green"_s << 1;
    // The colours depend on the row, not on the answer: "Ja" is red for released tables here but
    // green for bought parts below.
    QTest::newRow("database tables released")
        << u"Freigabe"_s << 1 << 10 << u"Ja"_s << u"red"_s << 1;
    QTest::newRow("database tables locked")
        << u"Freigabe"_s << 0 << 10 << u"Nein"_s << u"green"_s << 0;
    QTest::newRow("bought parts 1 is green") << u"GK"_s << 1 << 20 << u"Ja"_s << u"green"_s << 1;
    QTest::newRow("bought parts 0 is red") << u"GK"_s << 0 << 20 << u"Nein"_s << u"red"_s << 0;
    // The cell still shows the stored 1 as "Ja", yet closing writes 0.
    QTest::newRow("variant lists always off")
        << u"Varianten"_s << 1 << 14 << u"Ja"_s << u"green"_s << 0;
    // The shown text joins the part number 3 with text 7 of C200, which c200Texts() filled with
    // "C200-7".
    QTest::newRow("quotation number part 3")
        << u"FlagAngebotsnummer"_s << 3 << 8 << u"3. C200-7"_s << QString() << 3;
}

void TestGuiC200::mappings()
{
    QFETCH(QString, field);
    QFETCH(int, stored);
    QFETCH(int, row);
    QFETCH(QString, shown);
    QFETCH(QString, colour);
    QFETCH(int, written);

    Fixture fx;
    CalcConfig &c = fx.config.calc;
    // Reads through the reference c, so the same lambda serves twice: first for the configuration
    // the window left in memory, then for the file contents once they are copied over c. Returning
    // double lets one comparison cover the different field types.
    auto value = [&]() -> double {
        if (field == u"FlagGewicht")
            return c.FlagGewicht;
        if (field == u"Auto")
            return c.AutomatischeVergabeAngebotsnummer;
        if (field == u"Freigabe")
            return c.FreigabeDatenbanktabellen;
        if (field == u"GK")
            return c.GKKaufteileIndividuell;
        if (field == u"Varianten")
            return c.VariantenAutolisten;
        return c.FlagAngebotsnummer;
    };
    // The branches must match those in value(); a field name without a branch of its own ends up
    // at FlagAngebotsnummer in both.
    if (field == u"FlagGewicht")
        c.FlagGewicht = qint16(stored);
    else if (field == u"Auto")
        c.AutomatischeVergabeAngebotsnummer = qint16(stored);
    else if (field == u"Freigabe")
        c.FreigabeDatenbanktabellen = stored;
    else if (field == u"GK")
        c.GKKaufteileIndividuell = qint16(stored);
    else if (field == u"Varianten")
        c.VariantenAutolisten = stored;
    else
        c.FlagAngebotsnummer = stored;

    fx.open();
    QCOMPARE(fx.model()->text(row, C200::ValueColumn), shown);
    // A cell without a colour has an invalid QColor, hence the isValid() check for rows whose
    // colour is empty.
    const QColor background = fx.model()->cell(row, C200::ValueColumn)->background;
    if (colour == u"green")
        QCOMPARE(background, C200::green());
    else if (colour == u"red")
        QCOMPARE(background, C200::red());
    else
        QVERIFY(!background.isValid());

    // Closing writes the files, so both comparisons have to come after it.
    fx.window->close();
    QCOMPARE(value(), double(written));
    const CalcConfig files = fx.reread();
    c = files;
    QCOMPARE(value(), double(written));
}

// The sample may have 25 characters. Parts 1 and 2 bring 10 each, so "ABCDE" gives exactly 25 and
// stays plain, while "ABCDEF" gives 26 and is shown in red between exclamation marks.
void TestGuiC200::sampleQuotationNumber_data()
{
    QTest::addColumn<QString>("part3");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("red");

    QTest::newRow("25 characters") << u"ABCDE"_s << u"0123456789abcdefghijABCDE"_s << false;
    QTest::newRow("26 characters") << u"ABCDEF"_s << u"!! 0123456789abcdefghijABCDEF !!"_s << true;
    QTest::newRow("blanks do not count")
        << u"  ABCDE "_s << u"0123456789abcdefghijABCDE"_s << false;
}

void TestGuiC200::sampleQuotationNumber()
{
    QFETCH(QString, part3);
    QFETCH(QString, shown);
    QFETCH(bool, red);

    Fixture fx;
    // The parts count from 1; index 0 stays unused. The leading blank here is left out of the
    // sample, like those around part 3 in the third data row.
    fx.config.calc.AngebotsNummerTeil[1] = u" 0123456789"_s;
    fx.config.calc.AngebotsNummerTeil[2] = u"abcdefghij"_s;
    fx.config.calc.AngebotsNummerTeil[3] = part3;
    fx.open();
    QCOMPARE(fx.model()->text(C200::SampleRow, C200::ValueColumn), shown);
    QCOMPARE(fx.model()->cell(C200::SampleRow, C200::ValueColumn)->foreground,
             red ? C200::red() : C200::black());
    // The background remains the section colour even when the sample is too long; only the
    // foreground changes.
    QCOMPARE(fx.model()->cell(C200::SampleRow, C200::ValueColumn)->background,
             fx.program.SectionColor);
    QVERIFY(fx.model()->isLocked(C200::SampleRow, C200::ValueColumn));
    fx.window->close();
}

void TestGuiC200::typingAPartRebuildsTheSample()
{
    Fixture fx;
    fx.config.calc.AngebotsNummerTeil = {QString(), u"AB"_s, u"CD"_s, u"EF"_s};
    fx.open();
    // Rows 4 to 6 hold parts 1 to 3, so row 6 edits AngebotsNummerTeil[3].
    fx.grid()->setActiveCell(6, C200::ValueColumn);
    fx.grid()->setFocus();
    // The first key goes to the grid itself and starts the input. Without Shift, Key_X types a
    // small x, which is why "xYZ" is expected; the blank typed at the end is dropped.
    QTest::keyClick(fx.grid(), Qt::Key_X);
    typeKeys(u"YZ "_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(fx.config.calc.AngebotsNummerTeil[3], u"xYZ"_s);
    QCOMPARE(fx.model()->text(C200::SampleRow, C200::ValueColumn), u"ABCDxYZ"_s);
    fx.window->close();
}

void TestGuiC200::ktvMarkerFileSetsTheLink()
{
    Fixture fx;
    // Set to the opposite of what the file demands, so the 1.0 below can come only from the marker
    // file, which has to exist before open().
    fx.config.calc.SpecialKTVLink = 0;
    fx.files.root().writeBytes(u"VQ_FIRM01/ktv_init/KTV_CALC_Default_Walzplattieren.dat"_s, "x");
    fx.open();
    QCOMPARE(fx.config.calc.SpecialKTVLink, 1.0);
    QCOMPARE(fx.model()->comboIndex(C200::KtvRow, C200::ValueColumn), 1);
    QCOMPARE(fx.model()->cell(C200::KtvRow, C200::ValueColumn)->background, C200::red());
    QVERIFY(fx.model()->isLocked(C200::KtvRow, C200::ValueColumn));
    fx.window->close();
    QCOMPARE(fx.reread().SpecialKTVLink, 1.0);

    // The reverse case: a stored 1 falls back to 0 when the folder has no marker file.
    Fixture without;
    without.config.calc.SpecialKTVLink = 1;
    without.open();
    QCOMPARE(without.config.calc.SpecialKTVLink, 0.0);
    QCOMPARE(without.model()->cell(C200::KtvRow, C200::ValueColumn)->background, C200::green());
    without.window->close();
}

// The numbering ways and the KTV row's label are German in German and
// English in English, as the rows around them.
void TestGuiC200::fixedTextsInTheDialogLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("ways");
    QTest::addColumn<QString>("ktv");
    QTest::newRow("German") << u".GER"_s
                            << QStringList{u"automatisch"_s, u"manuell"_s, u"halbautomatisch"_s}
                            << u"Sonderfall: KTV-Schnittstelle"_s;
    QTest::newRow("English") << u".ENG"_s
                             << QStringList{u"automatic"_s, u"manual"_s, u"semi-automatic"_s}
                             << u"Special case: KTV interface"_s;
}

void TestGuiC200::fixedTextsInTheDialogLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, ways);
    QFETCH(QString, ktv);
    Fixture fx;
    fx.config.folder.Dialogsprache = language;
    // c200Texts() has no entries for the numbering ways or the KTV label, so they are loaded here
    // for the chosen language, before the window builds its rows.
    MessageTexts::read(QString(), language, fx.texts);
    fx.open();
    QCOMPARE(fx.model()->text(C200::KtvRow, C200::LabelColumn), ktv);
    constexpr int numberingRow = 9;
    // Compares the whole choice list of the cell, not just the way currently selected.
    QCOMPARE(fx.model()->cell(numberingRow, C200::ValueColumn)->type.items, ways);
    fx.window->close();
}

void TestGuiC200::closingWritesTheActiveFolder()
{
    Fixture fx;
    fx.open();
    QCOMPARE(fx.window->windowTitle(), u"C200: Grundkonfiguration"_s);
    // Opening locks the menu once; after the close a single release must follow, giving {true,
    // false}.
    QCOMPARE(fx.host.menuLocks, QList<bool>{true});
    // Row 1: the calculation base, typed.
    fx.grid()->setActiveCell(1, C200::ValueColumn);
    fx.grid()->setFocus();
    // The keys 2, 5 and 0 make up the 250.0 expected in the file.
    QTest::keyClick(fx.grid(), Qt::Key_2);
    typeKeys(u"50"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Row 16: production hours with the user's decimal separator.
    fx.model()->setText(16, 2, u"7"_s + QLocale().decimalPoint() + u"5"_s);
    // The text was set directly in the model, so the signal that reports an edit to the window is
    // emitted by hand.
    Q_EMIT fx.grid()->textChanged(16, C200::ValueColumn);
    fx.window->close();
    QCOMPARE(fx.host.menuLocks, (QList<bool>{true, false}));
    // The help pane must go together with the window that opened it.
    QVERIFY(!HelpPane::find(&fx.area));
    const CalcConfig files = fx.reread();
    QCOMPARE(files.Kalkulationsbasis, 250.0);
    QCOMPARE(files.ProduktionsStunden, 7.5);
    QCOMPARE(files.VariantenAutolisten, 0.0);
    QCOMPARE(fx.port.log.size(), 0);
}

// The number is held within 1 to 999: 0 is raised to 1, 1500 is cut to 999, and 42 passes
// unchanged.
void TestGuiC200::maxVariantNumberLimits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("written");
    QTest::newRow("0 becomes 1") << u"0"_s << 1;
    QTest::newRow("1500 becomes 999") << u"1500"_s << 999;
    QTest::newRow("42 stays") << u"42"_s << 42;
}

void TestGuiC200::maxVariantNumberLimits()
{
    QFETCH(QString, typed);
    QFETCH(int, written);
    Fixture fx;
    fx.open();
    fx.grid()->setActiveCell(15, C200::ValueColumn);
    fx.grid()->setFocus();
    // The first character starts the input in the grid and the others follow to the focus widget.
    // For "0" nothing is left after mid(1), so only Return follows.
    QTest::keyClick(fx.grid(), typed.at(0).toLatin1());
    typeKeys(typed.mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    fx.window->close();
    QCOMPARE(int(fx.reread().MaxVariantennummer), written);
}

void TestGuiC200::lengthMessageOnlyWhenALengthChanged()
{
    Fixture fx;
    fx.config.calc.AngebotsNummerTeil = {QString(), u"AB"_s, u"CD"_s, u"EF"_s};
    fx.open();
    // Same length: no message.
    fx.model()->setText(5, 2, u"XY"_s);
    // "XY" replaces "CD": the content differs but both have two characters, so closing stays
    // silent.
    Q_EMIT fx.grid()->textChanged(5, C200::ValueColumn);
    fx.window->close();
    QCOMPARE(fx.port.log.size(), 0);

    Fixture longer;
    longer.config.calc.AngebotsNummerTeil = {QString(), u"AB"_s, u"CD"_s, u"EF"_s};
    longer.open();
    longer.model()->setText(4, 2, u"ABC"_s);
    // "ABC" replaces "AB", three characters instead of two, so closing must raise exactly one
    // message.
    Q_EMIT longer.grid()->textChanged(4, C200::ValueColumn);
    longer.window->close();
    QCOMPARE(longer.port.log.size(), 1);
    QCOMPARE(longer.port.log.at(0).title, u"Hinweis"_s);
    QCOMPARE(longer.port.log.at(0).icon, MessagePort::Icon::Question);
    // The message comes after the files are written.
    QCOMPARE(longer.reread().AngebotsNummerTeil[1], u"ABC"_s);
}

// "value" counts only where "taken" is true; in the refused rows the old setting is expected
// instead.
void TestGuiC200::numbersWithTheUsersSeparator_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<double>("value");
    QTest::newRow("point user, comma typed") << u"C"_s << u"12,5"_s << false << 0.0;
    QTest::newRow("point user, point typed") << u"C"_s << u"12.5"_s << true << 12.5;
    QTest::newRow("point user, grouped") << u"C"_s << u"1,234.5"_s << true << 1234.5;
    QTest::newRow("german user, point typed") << u"de_DE"_s << u"12.5"_s << false << 0.0;
    QTest::newRow("german user, comma typed") << u"de_DE"_s << u"12,5"_s << true << 12.5;
    QTest::newRow("german user, grouped") << u"de_DE"_s << u"1.234,5"_s << true << 1234.5;
}

// Row 16 reads the user's decimal separator; a number typed with the other
// one is refused with a message and the setting keeps its value.
void TestGuiC200::numbersWithTheUsersSeparator()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QFETCH(double, value);
    // Saves the default locale, which is shared by the whole process. The guard is declared before
    // the Fixture, so it restores the locale after the window is destroyed, and also when a failed
    // check leaves the test early.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
    Fixture fx;
    // The refusal message takes its title and first sentence from these two texts of C301.
    fx.texts.setText(u"C301"_s, 59, u"Wert ungültig"_s);
    fx.texts.setText(u"C301"_s, 60, u"Bitte eine Zahl eingeben."_s);
    fx.open();
    const double old = fx.config.calc.ProduktionsStunden;
    // If the loaded value already equalled the typed one, the comparison below could not show that
    // the input was taken.
    QVERIFY(old != value);
    fx.grid()->setActiveCell(16, C200::ValueColumn);
    fx.grid()->setFocus();
    QTest::keyClick(fx.grid(), typed.at(0).toLatin1());
    typeKeys(typed.mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Retries while events are processed, so a message that appears only after the Return key is
    // still counted.
    QTRY_COMPARE(fx.port.log.size(), taken ? 0 : 1);
    const double expected = taken ? value : old;
    QCOMPARE(fx.config.calc.ProduktionsStunden, expected);
    if (!taken) {
        QCOMPARE(fx.port.log.at(0).title, u"Wert ungültig"_s);
        // The message shows a sample number in the user's own notation and then quotes the input.
        // For de_DE and "12.5" the sample is 1.234,56, followed by "12.5" in quotes on a new line.
        const QString sample = locale == u"C" ? u"1,234.56"_s : u"1.234,56"_s;
        QCOMPARE(fx.port.log.at(0).text,
                 u"Bitte eine Zahl eingeben. ("_s + sample + u")\n\""_s + typed + u'"');
    }
    fx.window->close();
    // A refused number must not reach the file either, so the old value is expected there too.
    QCOMPARE(fx.reread().ProduktionsStunden, expected);
}

void TestGuiC200::helpPagePerRow()
{
    Fixture fx;
    fx.writeHelpPage(u"ft_C200-01.rtf"_s, u"Seite eins"_s);
    fx.writeHelpPage(u"ft_C200-04.rtf"_s, u"Nummernteile"_s);
    fx.writeHelpPage(u"ft_C200-09.rtf"_s, u"Vergabe"_s);
    fx.open();
    // Row 1 is active after opening, so its page is shown without any movement.
    QCOMPARE(fx.paneText(), u"Seite eins"_s);
    fx.grid()->setFocus();
    fx.grid()->setActiveCell(4, C200::ValueColumn);
    QCOMPARE(fx.paneText(), u"Nummernteile"_s);
    fx.grid()->setActiveCell(9, C200::ValueColumn);
    QCOMPARE(fx.paneText(), u"Vergabe"_s);
    // Rows 4, 5 and 6 share page 04. Row 9 is visited in between so that the pane has to change
    // back, which proves that row 6 loads the page.
    fx.grid()->setActiveCell(6, C200::ValueColumn);
    QCOMPARE(fx.paneText(), u"Nummernteile"_s);
    // The sample row empties the pane; a missing page leaves it unchanged.
    fx.grid()->setActiveCell(7, C200::ValueColumn);
    QCOMPARE(fx.paneText(), QString());
    fx.grid()->setActiveCell(5, C200::ValueColumn);
    QCOMPARE(fx.paneText(), u"Nummernteile"_s);
    fx.grid()->setActiveCell(10, C200::ValueColumn);
    // No page was written for row 10, so the text from row 5 remains.
    QCOMPARE(fx.paneText(), u"Nummernteile"_s);
    fx.window->close();
}

void TestGuiC200::chainKeysCloseAndNavigate()
{
    Fixture fx;
    fx.config.calc.ConfigFallbackFlag = 1;
    fx.open();
    fx.editor()->handleKey(u"back"_s);
    QCOMPARE(fx.host.opened.size(), 1);
    QCOMPARE(fx.host.opened.at(0).code, u"C100"_s);
    // The subwindow may be deleted only when events run, so the check waits for the QPointer to
    // turn null.
    QTRY_VERIFY(!fx.window);

    Fixture next;
    next.open();
    next.config.calc.ConfigFallbackFlag = 0;
    next.editor()->handleKey(u"next"_s);
    QCOMPARE(next.host.opened.at(0).code, u"C201"_s);
    QTRY_VERIFY(!next.window);
    // Moving on to C201 must release the menu lock just like an ordinary close.
    QCOMPARE(next.host.menuLocks, (QList<bool>{true, false}));
}

void TestGuiC200::keyboardStaysInTheGrid()
{
    Fixture fx;
    fx.writeHelpPage(u"ft_C200-01.rtf"_s, u"Seite eins"_s);
    fx.writeHelpPage(u"ft_C200-04.rtf"_s, u"Nummernteile"_s);
    fx.open();
    QCOMPARE(fx.paneText(), u"Seite eins"_s);
    // The grid has the keyboard, in its first editable cell, not the pane.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(fx.grid()));
    // Row 1, column 2 is the value cell of the calculation base, so typing 300 right after opening
    // changes Kalkulationsbasis.
    QCOMPARE(fx.grid()->activeRow(), 1);
    QCOMPARE(fx.grid()->activeColumn(), 2);
    QTest::keyClick(fx.grid(), Qt::Key_3);
    typeKeys(u"00"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(fx.config.calc.Kalkulationsbasis, 300.0);

    // Tab steps over the locked labels and the heading row 3.
    fx.grid()->setActiveCell(2, C200::ValueColumn);
    QTest::keyClick(fx.grid(), Qt::Key_Tab);
    QCOMPARE(fx.grid()->activeRow(), 4);
    QCOMPARE(fx.grid()->activeColumn(), 2);

    // The pane closed and opened again by a row's page leaves the keyboard here.
    HelpPane::close(&fx.area);
    // Waits until the old pane is really gone; otherwise the next search could find it instead of
    // a new one.
    QTRY_VERIFY(!HelpPane::find(&fx.area));
    fx.grid()->setActiveCell(9, C200::ValueColumn);
    QTRY_VERIFY(HelpPane::find(&fx.area));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(fx.grid()));
    fx.window->close();
}

// Checks both ends of the size settings: font size 2 gives 12 points and 0 gives 8, while the
// toolbar flag switches the icons between 30 and 20 pixels.
void TestGuiC200::fontAndToolbarSizes()
{
    Fixture fx;
    fx.config.layout.Schriftgroesse = 2;
    fx.config.user.Toolbarsize30 = 1;
    fx.open();
    QCOMPARE(fx.model()->defaultFont().pointSizeF(), 12.0);
    QCOMPARE(fx.editor()->toolbar()->iconSize(), QSize(30, 30));
    QVERIFY(fx.editor()->toolbar()->button(u"help"_s));
    QVERIFY(!fx.editor()->toolbar()->button(u"help"_s)->icon().isNull());
    QStringList keys;
    // Lists the toolbar in order, with "|" for a separator. Each action carries its key as data,
    // and "back" and "next" are the same keys that handleKey() receives in
    // chainKeysCloseAndNavigate().
    for (QAction *a : fx.editor()->toolbar()->actions())
        keys.append(a->isSeparator() ? u"|"_s : a->data().toString());
    QCOMPARE(keys,
             (QStringList{u"back"_s, u"up"_s, u"next"_s, u"|"_s, u"print"_s, u"|"_s, u"help"_s}));
    fx.window->close();

    Fixture small;
    small.config.layout.Schriftgroesse = 0;
    small.config.user.Toolbarsize30 = 0;
    small.open();
    QCOMPARE(small.model()->defaultFont().pointSizeF(), 8.0);
    QCOMPARE(small.editor()->toolbar()->iconSize(), QSize(20, 20));
    small.window->close();
}

// Renders C200 with its help pane for a look at it (C200_SCREENSHOT=file.png).
void TestGuiC200::screenshot()
{
    // Without the variable the test is reported as skipped, so ordinary runs write no picture.
    const QString target = qEnvironmentVariable("C200_SCREENSHOT");
    if (target.isEmpty())
        QSKIP("C200_SCREENSHOT not set");
    Fixture fx;
    fx.writeHelpPage(u"ft_C200-01.rtf"_s, u"{\\b Kalkulationsbasis}\\par Preise je x Teile."_s);
    fx.open();
    // QPixmap picks the image format from the file suffix; save() returns false if the file can't
    // be written, which fails the test.
    QVERIFY(fx.area.grab().save(target));
    fx.window->close();
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestGuiC200)
#include "tst_gui_c200.moc"
