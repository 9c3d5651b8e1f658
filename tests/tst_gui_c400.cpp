/*
 * Drives the C400 text editor through its grid, its toolbar keys and simulated typing, and checks
 * where a text stands afterwards: in the grid, in the configuration in memory, or in the files.
 * Each test builds a Fixture of its own, which reads a temporary configuration and fills in
 * recognisable defaults. A test then changes memory where it needs to, opens the editor on a group
 * and sends keys. Results are read from the grid model, from the recording host and port, and from
 * a fresh read of the files. Own texts have to be set before the window opens, because the grid is
 * checked against what memory held then.
 */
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
#include "store/dialog_text_reader.h"
#include "store/dialog_texts.h"
#include "store/table_labels.h"
#include "store/user_store.h"
#include "support/calc_config_fixture.h"
#include "support/recording_window_host.h"
#include "support/scripted_message_port.h"
#include "windows/c400/config_texts_grid.h"
#include "windows/c400/ui/c400_configtexte.h"
#include "windows/c400/ui/exchange_all_texts.h"
#include "windows/window_list.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>

using namespace Qt::StringLiterals;
using Answer = MessagePort::Answer;

namespace {

// Builds the few texts the assertions compare with: the window title, the column heading, the
// question of the "Default" key and the page names. Numbered texts such as "FTConfig2-2" show in a
// failed comparison which entry was taken.
DialogTexts c400Texts()
{
    DialogTexts texts;
    texts.setText(u"FTConfig"_s, 50, u"Dialogtexte"_s);
    texts.setText(u"FTConfig"_s, 29, u"Datenschnittstelle"_s);
    texts.setText(u"FTConfig5"_s, 1, u"Vorgabe"_s);
    texts.setText(u"FTConfig5"_s, 2, u"Aktueller Text"_s);
    texts.setText(u"FTConfig5"_s, 3, u"Vorgaben übernehmen"_s);
    for (int n = 1; n <= 8; ++n)
        texts.setText(u"FTConfig2"_s, n, u"FTConfig2-%1"_s.arg(n));
    // Defaults of the dialog pages. Page slot and text number are not the same throughout: slot 12
    // gets "Seite 18" in exchangeAllTexts, so more texts are needed than the 15 rows of group 20.
    for (int n = 1; n <= 24; ++n)
        texts.setText(u"ftdial_1_2"_s, n, u"Seite %1"_s.arg(n));
    return texts;
}

// An open C400 on the golden configuration of a temporary data folder, with
// language defaults "Vorgabe t/n".
struct Fixture
{
    // The order of the members matters, since C++ initialises them as declared: program needs the
    // paths of files, databases needs program, and context is put together from the members above
    // it.
    CalcConfigFixture files;
    ConfigState config;
    ProgramState program{files.paths()};
    DialogTexts texts = c400Texts();
    ScriptedMessagePort port;
    UserStore users;
    AccessCodeList codes;
    RecordingWindowHost host;
    FolderDatabases databases{program};
    WindowContext context{program, program,   config, texts, users,
                          codes,   databases, port,   host,  WindowList::chain()};
    QMdiArea area;
    // Becomes null by itself when the subwindow is deleted, which is how a test sees that the
    // editor was really left.
    QPointer<QMdiSubWindow> window;

    Fixture()
    {
        config.folder.Dialogsprache = u".GER"_s;
        config.folder.Firmenordner = 2; // VQ_FIRM01
        ReadCalcConfig(config.calc, program, texts, port);
        // Tables count from 1 but their labels from 0, so "Vorgabe 3/0" is the first label of
        // table 3 and stands in grid row 1.
        for (int t = 1; t <= CalcLabels::MasterTableCount; ++t) {
            for (int n = 0; n <= CalcLabels::MaxLabels; ++n)
                config.tableLabels.DefaultTableFieldLabels.at(std::size_t(t)).at(std::size_t(n)) =
                    u"Vorgabe %1/%2"_s.arg(t).arg(n);
        }
        // Result texts count from 1 and carry the number of their group, so row 1 of group 22 has
        // the default "Vorgabe 22/1".
        for (int n = 1; n <= CalcLabels::MaxResultTexts; ++n)
            config.tableLabels.DefaultErgebnisText.at(std::size_t(n)) = u"Vorgabe 22/%1"_s.arg(n);
        host.openable = {u"C301"_s, u"C501"_s, EditorChain::StartMenu};
        area.resize(1400, 800);
    }

    // Opens the editor on a group. The area is shown and exposed first, because the tests check
    // focus and send keys to the focused widget.
    void open(int group)
    {
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        auto *editor = new C400_ConfigTexte(context, group);
        window = editor->openIn(&area);
        QVERIFY(window);
    }
    // Valid only while the window lives. After leaving the editor a test may look at host, config
    // and files, but no longer at the editor or its model.
    C400_ConfigTexte *editor() const { return qobject_cast<C400_ConfigTexte *>(window->widget()); }
    GridModel *model() const { return editor()->grid()->gridModel(); }
    QString groupBox() const { return editor()->findChild<QLineEdit *>(u"Text1"_s)->text(); }
    // The stored count leaves out label 0. A table group therefore shows one row more than this
    // number, while group 22 shows exactly this many.
    int count(int table) const { return config.calc.TableFieldLabelCount.at(std::size_t(table)); }
    // Returns a reference into the configuration in memory, so a test can plant a text before
    // opening and read the same slot after a key.
    QString &label(int table, int n)
    {
        return config.calc.TableFieldLabels.at(std::size_t(table)).at(std::size_t(n));
    }
    // Reads the files again into a separate state, which tells saved texts from those only in
    // memory. Its own port keeps messages of this read out of the log the tests count.
    CalcConfig reread()
    {
        ConfigState again;
        ScriptedMessagePort quiet;
        ReadCalcConfig(again.calc, program, texts, quiet);
        return again.calc;
    }
};

} // namespace

class TestGuiC400 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensOnItsGroup_data();
    void opensOnItsGroup();
    void steppingWalksTheRing_data();
    void steppingWalksTheRing();
    void groupsWithoutTextsAreEmptyAndLocked();
    void helpPageStaysWhileStepping();
    void editedTextIsKeptWhenSteppingAndWrittenOnLeaving();
    void defaultKey_data();
    void defaultKey();
    void textsAreLimitedTo200Characters();
    void exchangeAllTexts_data();
    void exchangeAllTexts();
    void screenshot();
};

// One row for each source of texts: table labels, dialog pages and result texts. Their first
// default differs in numbering, 3/0 against 22/1.
void TestGuiC400::opensOnItsGroup_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("firstDefault");
    QTest::newRow("table 3") << 3 << u"Vorgabe 3/0"_s;
    QTest::newRow("dialog pages") << 20 << u"Seite 1"_s;
    QTest::newRow("result texts") << 22 << u"Vorgabe 22/1"_s;
}

void TestGuiC400::opensOnItsGroup()
{
    QFETCH(int, group);
    QFETCH(QString, firstDefault);
    Fixture fx;
    fx.open(group);
    // Dialog pages have a fixed 15 rows, result texts their count, and a table its count plus the
    // row for label 0.
    const int rows = group == 20 ? 15 : group == 22 ? fx.count(22) : fx.count(group) + 1;
    QVERIFY(rows > 0);
    QCOMPARE(fx.model()->rowCount(), rows);
    QCOMPARE(fx.model()->text(1, ConfigTextsGrid::DefaultColumn), firstDefault);
    QCOMPARE(fx.model()->headerText(0, ConfigTextsGrid::InUseColumn), u"Aktueller Text"_s);
    QCOMPARE(fx.groupBox(), QString::number(group));
    QCOMPARE(fx.editor()->windowTitle(), u"C400: Setup: Dialogtexte"_s);
    QVERIFY(fx.editor()->printSettings().headerText.contains(u"Setup: Dialogtexte / Nr. :  "_s +
                                                             QString::number(group)));
    if (group == 3)
        QCOMPARE(fx.model()->text(1, ConfigTextsGrid::InUseColumn), fx.label(3, 0));
    // Opening locks the menus once. The matching false is recorded only on leaving, as the test of
    // the edited text checks.
    QCOMPARE(fx.host.menuLocks, QList<bool>{true});
    fx.window->close();
}

// Stepping from 14 jumps to 22 and from there to 1, and backwards the same way. Started on 20, it
// moves by single numbers to 21 or 19, which the ring from 14 never visits.
void TestGuiC400::steppingWalksTheRing_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("reached");
    QTest::newRow("14 next") << 14 << u"next_Text"_s << 22;
    QTest::newRow("22 next") << 22 << u"next_Text"_s << 1;
    QTest::newRow("1 back") << 1 << u"back_Text"_s << 22;
    QTest::newRow("22 back") << 22 << u"back_Text"_s << 14;
    QTest::newRow("20 next") << 20 << u"next_Text"_s << 21;
    QTest::newRow("20 back") << 20 << u"back_Text"_s << 19;
}

void TestGuiC400::steppingWalksTheRing()
{
    QFETCH(int, group);
    QFETCH(QString, key);
    QFETCH(int, reached);
    Fixture fx;
    fx.open(group);
    QVERIFY(fx.editor()->handleKey(key));
    QCOMPARE(fx.editor()->group(), reached);
    QCOMPARE(fx.groupBox(), QString::number(reached));
    QVERIFY(fx.editor()->printSettings().headerText.contains(u"Setup: Dialogtexte / Nr. :  "_s +
                                                             QString::number(reached)));
    // Stepping saves nothing to the files and keeps the window open.
    QVERIFY(fx.host.opened.isEmpty());
    // A key that left the editor would have closed this window, as "next" does.
    QVERIFY(fx.window);
    fx.window->close();
}

// From the dialog pages the stepping passes 21 and 19 … 15, which hold no
// texts: the grid keeps the previous group's contents, locked, so nothing is
// typed there that no save takes.
void TestGuiC400::groupsWithoutTextsAreEmptyAndLocked()
{
    Fixture fx;
    fx.open(20);
    QCOMPARE(fx.model()->rowCount(), 15);
    // Remembered before the step, to prove that the rows on group 21 are still those of group 20.
    const QString shown = fx.model()->text(1, ConfigTextsGrid::InUseColumn);
    fx.editor()->handleKey(u"next_Text"_s);
    QCOMPARE(fx.editor()->group(), 21);
    QCOMPARE(fx.model()->rowCount(), 15);
    QCOMPARE(fx.model()->text(1, ConfigTextsGrid::InUseColumn), shown);
    // index() counts from 0 while text() counts from 1, so row 0 and InUseColumn - 1 name the same
    // cell that text(1, InUseColumn) reads.
    QVERIFY(!(fx.model()->flags(fx.model()->index(0, ConfigTextsGrid::InUseColumn - 1)) &
              Qt::ItemIsEditable));
    QVERIFY(!fx.editor()->toolbar()->button(u"Default"_s)->isEnabled());
    // One step further is a group with texts again: the grid is refilled and the "Default" key
    // comes back.
    fx.editor()->handleKey(u"next_Text"_s);
    QCOMPARE(fx.editor()->group(), 22);
    QCOMPARE(fx.model()->rowCount(), fx.count(22));
    QVERIFY(fx.editor()->toolbar()->button(u"Default"_s)->isEnabled());

    fx.window->close();

    // A second fixture starts from 20 again for the other direction.
    Fixture below;
    below.open(20);
    below.editor()->handleKey(u"back_Text"_s);
    QCOMPARE(below.editor()->group(), 19);
    QCOMPARE(below.model()->rowCount(), 15);
    // "Default" has nothing to put back there.
    below.editor()->handleKey(u"Default"_s);
    // An empty log means that not even the confirming question was asked, unlike on group 5 in
    // defaultKey.
    QVERIFY(below.port.log.isEmpty());
    below.window->close();
}

// The editor's one help page stays in the pane while the user moves and
// steps through the groups (it once went blank after the first step).
void TestGuiC400::helpPageStaysWhileStepping()
{
    Fixture fx;
    // Written before the editor opens, so the page is there when the pane first shows it. As plain
    // text the RTF reads "Dialogtexte".
    fx.files.root().writeBytes(u"VQ_INIT/DIALOG/GER/helppages/ft_C400-01.rtf"_s,
                               "{\\rtf1\\ansi Dialogtexte}");
    fx.open(3);
    // Looks the pane up anew on each call. The marker text keeps a missing pane apart from an
    // empty one in the failure message.
    const auto paneText = [&fx] {
        HelpPane *pane = HelpPane::find(&fx.area);
        return pane ? pane->box()->toPlainText() : u"<no pane>"_s;
    };
    QCOMPARE(paneText(), u"Dialogtexte"_s);
    fx.editor()->handleKey(u"next_Text"_s);
    QCOMPARE(paneText(), u"Dialogtexte"_s);
    fx.editor()->grid()->setFocus();
    fx.editor()->grid()->setActiveCell(3, ConfigTextsGrid::InUseColumn);
    QCOMPARE(paneText(), u"Dialogtexte"_s);
    fx.editor()->handleKey(u"back_Text"_s);
    QCOMPARE(paneText(), u"Dialogtexte"_s);
    fx.window->close();
}

void TestGuiC400::editedTextIsKeptWhenSteppingAndWrittenOnLeaving()
{
    Fixture fx;
    fx.open(3);
    GridView *grid = fx.editor()->grid();
    grid->setActiveCell(2, ConfigTextsGrid::InUseColumn);
    // The first key goes to the grid and starts the editing of the cell. The following ones go to
    // whichever widget has the focus by then, and Return ends the entry with "neu".
    QTest::keyClick(grid, Qt::Key_N);
    for (const char c : QByteArrayView("eu"))
        QTest::keyClick(QApplication::focusWidget(), c);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(fx.model()->text(2, ConfigTextsGrid::InUseColumn), u"neu"_s);
    fx.editor()->handleKey(u"next_Text"_s);
    // Stepping takes the grid into memory. Grid row 2 is label 1, because row 1 holds label 0.
    QCOMPARE(fx.label(3, 1), u"neu"_s);
    // Nothing is written before the editor is left.
    QVERIFY(fx.reread().TableFieldLabels.at(3).at(1) != u"neu"_s);

    // "next" leaves for the following window, whereas "next_Text" only changes the group.
    fx.editor()->handleKey(u"next"_s);
    // Waits with the event loop running, since the window need not be gone when handleKey returns.
    QTRY_VERIFY(!fx.window);
    QCOMPARE(fx.host.opened.at(0).code, u"C501"_s);
    QCOMPARE(fx.reread().TableFieldLabels.at(3).at(1), u"neu"_s);
    QCOMPARE(fx.host.menuCaptionRefreshes, 1);
    QCOMPARE(fx.host.menuLocks, (QList<bool>{true, false}));
}

void TestGuiC400::defaultKey_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("yes") << Answer::Yes;
    QTest::newRow("no") << Answer::No;
}

void TestGuiC400::defaultKey()
{
    QFETCH(Answer, answer);
    Fixture fx;
    // Two own texts, one in the group shown and one among the dialog pages, to see how far the key
    // reaches.
    fx.label(5, 0) = u"Eigener Titel"_s;
    fx.config.calc.IndividualDialog.at(1) = u"Eigene Seite"_s;
    fx.open(5);
    // The answer is queued first because the question is asked and answered inside handleKey.
    fx.port.answers = {answer};
    fx.editor()->handleKey(u"Default"_s);
    QCOMPARE(fx.port.questions(), 1);
    QCOMPARE(fx.port.log.at(0).text, u"FTConfig2-2"_s);
    QCOMPARE(fx.port.log.at(0).title, u"FTConfig2-1"_s);
    // The preset is No, so confirming without a choice keeps the user's texts.
    QCOMPARE(fx.port.log.at(0).preset, MessagePort::Answer::No);
    const QString expected = answer == Answer::Yes ? u"Vorgabe 5/0"_s : u"Eigener Titel"_s;
    QCOMPARE(fx.label(5, 0), expected);
    QCOMPARE(fx.model()->text(1, ConfigTextsGrid::InUseColumn), expected);
    // Only the group shown.
    QCOMPARE(fx.config.calc.IndividualDialog.at(1), u"Eigene Seite"_s);
    fx.window->close();
}

void TestGuiC400::textsAreLimitedTo200Characters()
{
    Fixture fx;
    fx.open(22);
    QCOMPARE(fx.editor()->grid()->cellType(1, ConfigTextsGrid::InUseColumn).maxLength, 200);
    fx.editor()->grid()->setActiveCell(1, ConfigTextsGrid::InUseColumn);
    // One x opens the cell and 249 more follow, 250 in all, of which the first 200 are kept.
    QTest::keyClick(fx.editor()->grid(), Qt::Key_X);
    QTest::keyClicks(QApplication::focusWidget(), QString(249, u'x'));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(fx.model()->text(1, ConfigTextsGrid::InUseColumn), QString(200, u'x'));
    fx.window->close();
}

void TestGuiC400::exchangeAllTexts_data()
{
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<bool>("written");
    QTest::newRow("yes yes yes") << QList{Answer::Yes, Answer::Yes, Answer::Yes} << true;
    QTest::newRow("yes yes no") << QList{Answer::Yes, Answer::Yes, Answer::No} << false;
}

// Needs no window: the exchange works on the context alone. The third answer decides only whether
// the files are written.
void TestGuiC400::exchangeAllTexts()
{
    QFETCH(QList<Answer>, answers);
    QFETCH(bool, written);
    Fixture fx;
    fx.label(1, 0) = u"Eigene Maschinen"_s;
    // The own title was set in memory only, so this is the text from the file, and it must still
    // be there after a No.
    const QString before = fx.reread().TableFieldLabels.at(1).at(0);
    fx.port.answers = answers;
    ExchangeAllTexts(fx.context);
    QCOMPARE(fx.port.questions(), 3);
    // In memory in both cases, and the menus show it at once.
    QCOMPARE(fx.label(1, 0), u"Vorgabe 1/0"_s);
    QCOMPARE(fx.config.calc.IndividualDialog.at(12), u"Seite 18"_s);
    QCOMPARE(fx.host.menuCaptionRefreshes, 1);
    QCOMPARE(fx.reread().TableFieldLabels.at(1).at(0), written ? u"Vorgabe 1/0"_s : before);
}

// Saves a picture of the window for looking at, and is skipped unless a target file is named.
void TestGuiC400::screenshot()
{
    const QString target = qEnvironmentVariable("C400_SCREENSHOT");
    if (target.isEmpty())
        QSKIP("C400_SCREENSHOT not set");
    Fixture fx;
    // C400_DIALOGS: the dialog folder of a data root made by
    // "ftconfig-cli init-dataroot", C400_LANGUAGE its language (".GER", ".ENG").
    const QString folder = qEnvironmentVariable("C400_DIALOGS");
    const QString language = qEnvironmentVariable("C400_LANGUAGE");
    // Real texts replace the made-up ones before the window opens. Without a folder the picture
    // shows the fixture's texts.
    if (!folder.isEmpty()) {
        ReadDialogTexts(folder + u"/"_s, language, fx.texts);
        ReadTableLabelDefaults(folder + u"/"_s, language, fx.config.tableLabels);
    }
    // An unset, non-numeric or non-positive value gives 0 or less, and group 3 is shown.
    fx.open(qEnvironmentVariableIntValue("C400_GROUP") > 0
                ? qEnvironmentVariableIntValue("C400_GROUP")
                : 3);
    QVERIFY(fx.area.grab().save(target));
    fx.window->close();
}

// Supplies main() with the QApplication the widgets need. The .moc include below belongs to it,
// since the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestGuiC400)
#include "tst_gui_c400.moc"
