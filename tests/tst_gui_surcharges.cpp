// The surcharges editor C210 and the special option window Opt_Valdis: the
// mode of the margin with its texts and the switch that follows it, the
// surcharges under the special option and with flexible production costs,
// what leaving writes (configuration files, then the user accounts store),
// and what OK of the special option writes.

#include "kit/editor_toolbar.h"
#include "kit/toolbar_shortcuts.h"
#include "support/editor_fixture.h"
#include "windows/c210/c210_mappings.h"
#include "windows/c210/ui/c210_skonto_2.h"
#include "windows/opt_valdis/ui/opt_valdis.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

DialogTexts surchargeTexts()
{
    DialogTexts texts;
    for (int n = 1; n <= 11; ++n)
        texts.setText(u"E210"_s, n, u"E210-%1"_s.arg(n));
    for (int n = 1; n <= 9; ++n)
        texts.setText(u"C210"_s, n, u"C210-%1"_s.arg(n));
    for (int n = 9; n <= 18; ++n)
        texts.setText(u"FTConfig4"_s, n, u"FT4-%1"_s.arg(n));
    texts.setText(u"FTConfig"_s, 36, u"Stammdaten"_s);
    texts.setText(u"C00"_s, 18, u"Ende"_s);
    return texts;
}

using Fixture = EditorFixture<C210_Skonto_2>;

void prepare(Fixture &fx)
{
    for (int i = 0; i <= 15; ++i)
        fx.config.calc.IndividualDialog[i] = u"Seite %1"_s.arg(i);
    fx.config.calc.TableFieldLabels[1][0] = u"Maschinen"_s;
    fx.config.calc.FertigungskostenFlexibel = 0;
    fx.config.calc.OptionDBin100 = 0;
    fx.files.root().mkdir(u"VQ_INIT"_s);
    fx.host.openable << u"C210"_s << u"C300"_s;
}

UserStore storedUsers(const Fixture &fx)
{
    UserStore users;
    ScriptedMessagePort quiet;
    ReadUserStore(users, fx.program.DataPath, quiet);
    return users;
}

QList<int> surchargesShown(const Fixture &fx)
{
    QList<int> shown;
    for (int row = 1; row <= C210::SurchargeCount; ++row)
        shown << fx.model(C210::SurchargeGrid)->value(row, C210::SurchargeColumn).toInt();
    return shown;
}

} // namespace

class TestGuiSurcharges : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layoutAndKeys();
    void modeChosen_data();
    void modeChosen();
    void storedIndividual();
    void specialOptionKeepsTheSurcharges();
    void flexibleProductionCosts();
    void chainKeys_data();
    void chainKeys();
    void closeBoxWritesNothing();
    void optValdis_data();
    void optValdis();
};

void TestGuiSurcharges::layoutAndKeys()
{
    Fixture fx(surchargeTexts());
    prepare(fx);
    fx.config.calc.GewinnDBArt = u"DB"_s;
    fx.config.calc.ZuschlagText[2] = u"Provision"_s;
    fx.config.calc.VorgabeSkonto = 2.5;
    fx.open();
    C210_Skonto_2 *e = fx.editor();
    QCOMPARE(fx.window->windowTitle(), u"C210: Setup: Seite 10"_s);
    QCOMPARE(e->gridCount(), 3);
    QCOMPARE(e->Panel3D1->title(), u"FT4-10"_s);
    QCOMPARE(e->Option[0]->text(), u"E210-1"_s);
    QCOMPARE(e->Option[1]->text(), u"E210-2"_s);
    QCOMPARE(e->Option[2]->text(), u"C210-1"_s);
    QVERIFY(!e->Option[2]->isEnabled());
    QCOMPARE(fx.model(C210::SurchargeGrid)->text(0, C210::LabelColumn), u"FT4-9 E210-1"_s);
    QCOMPARE(fx.model(C210::SurchargeGrid)->text(0, C210::SurchargeColumn), u"FT4-16"_s);
    QCOMPARE(fx.model(C210::SurchargeGrid)->text(3, C210::LabelColumn), u"Seite 4"_s);
    QCOMPARE(fx.model(C210::DefaultsGrid)->text(0, C210::DefaultColumn), u"FT4-17 [%]"_s);
    QCOMPARE(fx.model(C210::DefaultsGrid)->text(C210::MarginRow, C210::LabelColumn), u"E210-1"_s);
    QCOMPARE(fx.model(C210::DefaultsGrid)->text(C210::MarginRow, C210::TextColumn), u"E210-10"_s);
    QVERIFY(fx.model(C210::DefaultsGrid)->isLocked(C210::MarginRow, C210::TextColumn));
    // The margin's name takes no input and is drawn as the labels are, not
    // white like the input cell beside it.
    {
        const GridModel *defaults = fx.model(C210::DefaultsGrid);
        const auto colourOf = [defaults](int row, int column) {
            return defaults->index(row - 1, column - 1).data(Qt::BackgroundRole).value<QColor>();
        };
        QCOMPARE(colourOf(C210::MarginRow, C210::TextColumn),
                 colourOf(C210::MarginRow, C210::LabelColumn));
        QVERIFY(colourOf(C210::MarginRow, C210::TextColumn) != colourOf(2, C210::TextColumn));
    }
    QCOMPARE(fx.model(C210::DefaultsGrid)->text(2, C210::TextColumn), u"Provision"_s);
    QCOMPARE(fx.model(C210::DefaultsGrid)->value(3, C210::DefaultColumn).toDouble(), 2.5);
    QCOMPARE(fx.model(C210::SwitchesGrid)->text(3, C210::LabelColumn), u"E180: C210-7"_s);
    QVERIFY(fx.model(C210::SwitchesGrid)->isLocked(C210::ModeSwitch, C210::SwitchColumn));
    QVERIFY(e->Panel3D2->text().isEmpty());
    // The grids stand one below the other, below the option group.
    QVERIFY(e->Panel3D1->geometry().bottom() < e->grid(C210::SurchargeGrid)->geometry().top());
    QVERIFY(e->grid(C210::SurchargeGrid)->geometry().bottom() <
            e->grid(C210::DefaultsGrid)->geometry().top());
    QVERIFY(e->grid(C210::DefaultsGrid)->geometry().bottom() <
            e->grid(C210::SwitchesGrid)->geometry().top());
    QVERIFY(e->grid(C210::SwitchesGrid)->geometry().bottom() < e->Panel3D2->geometry().top() + 1);
    // No print key; the next key names the master data.
    QVERIFY(!e->toolbar()->button(u"print"_s));
    QCOMPARE(e->toolbar()->button(u"next"_s)->toolTip(),
             ToolbarShortcuts::tooltipWith(u"Stammdaten : Maschinen"_s,
                                           ToolbarShortcuts::of(u"next"_s)));
    QCOMPARE(e->toolbar()->button(u"back"_s)->toolTip(),
             ToolbarShortcuts::tooltipWith(u"Seite 9"_s, ToolbarShortcuts::of(u"back"_s)));
    QVERIFY(!e->printSource().isValid());
    // Tab after the last cell of a grid goes on to the next grid.
    fx.grid(C210::SurchargeGrid)->setFocus();
    fx.grid(C210::SurchargeGrid)->setActiveCell(C210::SurchargeCount, C210::SurchargeColumn);
    QTest::keyClick(fx.grid(C210::SurchargeGrid), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(fx.grid(C210::DefaultsGrid)));
}

void TestGuiSurcharges::modeChosen_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("marginText");
    QTest::addColumn<int>("modeSwitch");
    QTest::newRow("DB to Gewinn") << u"DB"_s << 1 << u"Gewinn"_s << u"E210-11"_s << 1;
    QTest::newRow("Gewinn to DB") << u"Gewinn"_s << 0 << u"DB"_s << u"E210-10"_s << 0;
    QTest::newRow("Gewinn kept") << u"Gewinn"_s << -1 << u"Gewinn"_s << u"E210-11"_s << 1;
}

// Choosing a mode changes its texts and the switch that follows it at once;
// leaving writes the mode, the margin text as GewinnDBText and first
// surcharge text, then the switches into the user accounts store.
void TestGuiSurcharges::modeChosen()
{
    QFETCH(QString, stored);
    QFETCH(int, option);
    QFETCH(QString, written);
    QFETCH(QString, marginText);
    QFETCH(int, modeSwitch);
    Fixture fx(surchargeTexts());
    prepare(fx);
    fx.config.calc.GewinnDBArt = stored;
    fx.users.SkontoOptionen = {0, 1, 0, 1, 0, qint16(1 - modeSwitch)};
    fx.open();
    if (option >= 0)
        fx.editor()->Option[option]->click();
    QCOMPARE(fx.model(C210::SurchargeGrid)->text(0, C210::LabelColumn),
             u"FT4-9 "_s + fx.editor()->Option[int(C210::modeOf(written))]->text());
    QCOMPARE(fx.model(C210::DefaultsGrid)->text(C210::MarginRow, C210::TextColumn), marginText);
    QCOMPARE(fx.model(C210::SwitchesGrid)->value(C210::ModeSwitch, C210::SwitchColumn).toInt(),
             modeSwitch);
    fx.type(1, 4, 2, u"Allgemein"_s);
    fx.editor()->handleKey(u"next"_s);
    QTRY_VERIFY(!fx.window);
    const CalcConfig c = fx.reread();
    QCOMPARE(c.GewinnDBArt, written);
    QCOMPARE(c.GewinnDBText, marginText);
    QCOMPARE(c.ZuschlagText[1], marginText);
    QCOMPARE(c.ZuschlagText[4], u"Allgemein"_s);
    const UserStore users = storedUsers(fx);
    QCOMPARE(users.SkontoOptionen[C210::ModeSwitch], qint16(modeSwitch));
    QCOMPARE(users.SkontoOptionen[1], qint16(1));
    QCOMPARE(users.SkontoOptionen[2], qint16(0));
    QCOMPARE(users.SkontoOptionen[3], qint16(1));
    // The configuration files are written before the user accounts store.
    const QDateTime config = QFileInfo(fx.files.path(3)).lastModified();
    const QDateTime accounts =
        QFileInfo(fx.files.root().file(u"VQ_INIT/vareno_10.cfg"_s)).lastModified();
    QVERIFY(config <= accounts);
    QCOMPARE(fx.port.log.size(), 0);
}

// A stored mode "Individual" shows its option, which cannot be chosen, and
// disables the surcharges; choosing "DB" enables them again for good.
void TestGuiSurcharges::storedIndividual()
{
    Fixture fx(surchargeTexts());
    prepare(fx);
    fx.config.calc.GewinnDBArt = u"Individual"_s;
    fx.config.calc.ZuschlagText[1] = u"Eigener Text"_s;
    fx.users.SkontoOptionen[C210::ModeSwitch] = 1;
    fx.open();
    C210_Skonto_2 *e = fx.editor();
    QVERIFY(e->Option[2]->isChecked());
    QVERIFY(!e->Option[2]->isEnabled());
    QVERIFY(!fx.grid(C210::SurchargeGrid)->isEnabled());
    QCOMPARE(fx.model(C210::DefaultsGrid)->text(C210::MarginRow, C210::TextColumn),
             u"Eigener Text"_s);
    QCOMPARE(fx.model(C210::SwitchesGrid)->value(C210::ModeSwitch, C210::SwitchColumn).toInt(),
             1); // unchanged
    e->Option[0]->click();
    QVERIFY(fx.grid(C210::SurchargeGrid)->isEnabled());
    QVERIFY(!e->Option[2]->isEnabled());
    e->Option[2]->click(); // refused: the option is disabled
    QVERIFY(e->Option[0]->isChecked());
    e->handleKey(u"up"_s);
    QTRY_VERIFY(!fx.window);
    QCOMPARE(fx.reread().GewinnDBArt, u"DB"_s);
}

// With "DB in 100" the surcharges show all set and are locked, the mode is
// "DB" and cannot be changed, and the stored surcharges stay as they were.
void TestGuiSurcharges::specialOptionKeepsTheSurcharges()
{
    Fixture fx(surchargeTexts());
    prepare(fx);
    fx.config.calc.OptionDBin100 = 1;
    fx.config.calc.GewinnDBArt = u"Gewinn"_s;
    fx.config.calc.ZuschlagAktiv = {0, 1, 0, 1, 0, 0, 1, 0, 0};
    fx.open();
    C210_Skonto_2 *e = fx.editor();
    QCOMPARE(surchargesShown(fx), QList<int>(8, 1));
    for (int row = 1; row <= C210::SurchargeCount; ++row)
        QVERIFY(fx.model(C210::SurchargeGrid)->isLocked(row, C210::SurchargeColumn));
    QVERIFY(e->Option[0]->isChecked());
    QVERIFY(!e->Option[1]->isEnabled());
    QVERIFY(!e->Panel3D1->isEnabled());
    QCOMPARE(e->Panel3D2->text(), u"Sonderoption DB in 100 aktiviert!"_s);
    e->handleKey(u"back"_s);
    QTRY_VERIFY(!fx.window);
    const CalcConfig c = fx.reread();
    QCOMPARE(c.ZuschlagAktiv, (std::array<double, 9>{0, 1, 0, 1, 0, 0, 1, 0, 0}));
    QCOMPARE(c.GewinnDBArt, u"DB"_s);
    QCOMPARE(c.GewinnDBText, u"E210-10"_s);
}

// With flexible production costs surcharge 4 is not offered: blank, cleared,
// locked, and stored as 0.
void TestGuiSurcharges::flexibleProductionCosts()
{
    Fixture fx(surchargeTexts());
    prepare(fx);
    fx.config.calc.FertigungskostenFlexibel = 1;
    fx.config.calc.GewinnDBArt = u"DB"_s;
    fx.config.calc.ZuschlagAktiv = {0, 1, 1, 1, 1, 1, 1, 1, 1};
    fx.open();
    QCOMPARE(fx.model(C210::SurchargeGrid)->text(C210::FlexibleSurchargeRow, C210::LabelColumn),
             QString());
    QCOMPARE(surchargesShown(fx), (QList<int>{1, 1, 1, 0, 1, 1, 1, 1}));
    QVERIFY(
        fx.model(C210::SurchargeGrid)->isLocked(C210::FlexibleSurchargeRow, C210::SurchargeColumn));
    // Another surcharge cleared by the keyboard.
    fx.grid(C210::SurchargeGrid)->setFocus();
    fx.grid(C210::SurchargeGrid)->setActiveCell(2, C210::SurchargeColumn);
    QTest::keyClick(fx.grid(C210::SurchargeGrid), Qt::Key_Space);
    fx.editor()->handleKey(u"next"_s);
    QTRY_VERIFY(!fx.window);
    QCOMPARE(fx.reread().ZuschlagAktiv, (std::array<double, 9>{0, 1, 0, 1, 0, 1, 1, 1, 1}));
}

void TestGuiSurcharges::chainKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("argument");
    QTest::newRow("back") << u"back"_s << u"C209"_s << 0;
    QTest::newRow("next") << u"next"_s << u"C300"_s << 1;
    QTest::newRow("up") << u"up"_s << u"StartMenue"_s << 0;
}

void TestGuiSurcharges::chainKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, target);
    QFETCH(int, argument);
    Fixture fx(surchargeTexts());
    prepare(fx);
    fx.open();
    QVERIFY(fx.editor()->toolbar()->button(key)->isEnabled());
    fx.editor()->handleKey(key);
    QTRY_VERIFY(!fx.window);
    QCOMPARE(fx.host.opened, (QList<RecordingWindowHost::Opened>{{target, argument}}));
    QVERIFY(QFileInfo::exists(fx.files.root().file(u"VQ_INIT/vareno_10.cfg"_s)));
}

// The close box abandons the edits: neither the files nor the user store.
void TestGuiSurcharges::closeBoxWritesNothing()
{
    Fixture fx(surchargeTexts());
    prepare(fx);
    fx.config.calc.GewinnDBArt = u"DB"_s;
    fx.open();
    const QStringList before = fx.files.lines(3);
    fx.type(1, 2, 3, u"7"_s);
    fx.port.answers = {MessagePort::Answer::Yes}; // discard the edits
    fx.window->close();
    QTRY_VERIFY(!fx.window);
    QCOMPARE(fx.port.questions(), 1);
    QCOMPARE(fx.files.lines(3), before);
    QVERIFY(!QFileInfo::exists(fx.files.root().file(u"VQ_INIT/vareno_10.cfg"_s)));
}

void TestGuiSurcharges::optValdis_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("written");
    QTest::newRow("0, Ja") << 0 << u"Ja"_s << 1;
    QTest::newRow("1, Nein") << 1 << u"Nein"_s << 0;
    QTest::newRow("0, Nein writes 0 again") << 0 << u"Nein"_s << 0;
    QTest::newRow("1, kept") << 1 << QString() << 1;
}

// The window shows the stored option, refuses to close but by OK, and OK
// writes the choice into the configuration files.
void TestGuiSurcharges::optValdis()
{
    QFETCH(int, stored);
    QFETCH(QString, choice);
    QFETCH(int, written);
    Fixture fx(surchargeTexts());
    prepare(fx);
    fx.config.calc.OptionDBin100 = stored;
    fx.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fx.area));
    QPointer<Opt_Valdis> window = Opt_Valdis::open(&fx.area, fx.context);
    QCOMPARE(window->windowTitle(), u"Option 'DB in 100'"_s);
    QCOMPARE(window->OptionJa->isChecked(), stored == 1);
    QCOMPARE(window->OptionNein->isChecked(), stored == 0);
    fx.files.setLine(3, 413, u"\"7\""_s); // OK writes the line whatever it held
    window->parentWidget()->close();
    QVERIFY(window->isVisible());
    if (choice == u"Ja")
        window->OptionJa->click();
    else if (choice == u"Nein")
        window->OptionNein->click();
    QTest::keyClick(window, Qt::Key_Return);
    QTRY_VERIFY(!window || !window->isVisible());
    QCOMPARE(fx.config.calc.OptionDBin100, double(written));
    QCOMPARE(fx.files.lines(3).at(412), u"\"%1\""_s.arg(written));
    QCOMPARE(fx.port.log.size(), 0);
}

QTEST_MAIN(TestGuiSurcharges)
#include "tst_gui_surcharges.moc"
