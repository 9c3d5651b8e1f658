/*
 * Tests the numbered groups of configurable texts: stepping from group to group, the rows a group
 * holds, restoring its defaults, and exchanging all texts after three questions. The Texts fixture
 * fills the configuration and the dialog texts with strings that spell out their own origin, so a
 * failed comparison shows which table and entry a value really came from. Tests pass the fixture
 * to ConfigTextGroups, or through ConfigTextsGrid into a grid model, and then look at the entries,
 * the model or the changed configuration. Groups 1 to 14 are tables, 20 the dialog pages and 22
 * the result texts.
 */
#include "calcconfig/config_state.h"
#include "grid/grid_model.h"
#include "store/dialog_texts.h"
#include "support/scripted_message_port.h"
#include "windows/c400/config_text_groups.h"
#include "windows/c400/config_texts_grid.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Answer = MessagePort::Answer;

namespace {

// Texts in use "use t/n", defaults "def t/n"; table t has t labels besides
// its title, 5 result texts.
struct Texts
{
    ConfigState config;
    DialogTexts texts;

    Texts()
    {
        // Table t gets a count of t but t + 1 strings, because entry 0 is the title and is not
        // counted: table 3 has count 3 and entries 0 to 3, hence the 4 rows that rows_data()
        // expects.
        for (int t = 1; t <= CalcLabels::MasterTableCount; ++t) {
            config.calc.TableFieldLabelCount.at(std::size_t(t)) = qint16(t);
            for (int n = 0; n <= t; ++n) {
                config.calc.TableFieldLabels.at(std::size_t(t)).at(std::size_t(n)) =
                    u"use %1/%2"_s.arg(t).arg(n);
                config.tableLabels.DefaultTableFieldLabels.at(std::size_t(t)).at(std::size_t(n)) =
                    u"def %1/%2"_s.arg(t).arg(n);
            }
        }
        // The count must agree with the loop below and with the 5 rows that rows_data() expects
        // for group 22.
        config.calc.TableFieldLabelCount.at(CalcLabels::ResultTable) = 5;
        for (int n = 1; n <= 5; ++n) {
            config.calc.ErgebnisText.at(std::size_t(n)) = u"use 22/%1"_s.arg(n);
            config.tableLabels.DefaultErgebnisText.at(std::size_t(n)) = u"def 22/%1"_s.arg(n);
        }
        for (int n = 1; n <= 15; ++n)
            config.calc.IndividualDialog.at(std::size_t(n)) = u"use 20/%1"_s.arg(n);
        // Filled beyond entry 21, the last one the dialog pages are expected to use, so a mapping
        // that runs too far gives a telling "page 22" instead of an empty text.
        for (int n = 1; n <= 24; ++n)
            texts.setText(u"ftdial_1_2"_s, n, u"page %1"_s.arg(n));
        // Each message carries its own number, which lets exchangeAllTexts() tell which question
        // was asked from its text alone.
        for (int n = 1; n <= 8; ++n)
            texts.setText(u"FTConfig2"_s, n, u"FTConfig2-%1"_s.arg(n));
        texts.setText(u"FTConfig5"_s, 1, u"Vorgabe"_s);
        texts.setText(u"FTConfig5"_s, 2, u"Aktuell"_s);
    }

    QString label(int t, int n) const
    {
        return config.calc.TableFieldLabels.at(std::size_t(t)).at(std::size_t(n));
    }
};

} // namespace

// Tests that need texts build a fresh Texts for each data row, so a restore or exchange in one row
// cannot affect the next.
class TestConfigTextGroups : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stepping_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("previous");
        QTest::newRow("first") << 1 << 2 << 22;
        QTest::newRow("middle") << 7 << 8 << 6;
        // The ring is 1 to 14, then 22, then 1 again: forwards from 14 jumps over 15 to 21, and
        // backwards from 22 lands on 14.
        QTest::newRow("last table") << 14 << 22 << 13;
        QTest::newRow("result texts") << 22 << 1 << 14;
        // The dialog pages lie outside the ring: stepping leaves through
        // groups that hold no texts.
        QTest::newRow("dialog pages") << 20 << 21 << 19;
        QTest::newRow("beyond the pages") << 21 << 22 << 20;
        QTest::newRow("below the pages") << 15 << 16 << 14;
    }
    void stepping()
    {
        QFETCH(int, group);
        QFETCH(int, next);
        QFETCH(int, previous);
        QCOMPARE(ConfigTextGroups::next(group), next);
        QCOMPARE(ConfigTextGroups::previous(group), previous);
    }

    void rows_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("firstInUse");
        QTest::addColumn<QString>("lastDefault");
        QTest::newRow("table 3: title and 3 labels") << 3 << 4 << u"use 3/0"_s << u"def 3/3"_s;
        QTest::newRow("table 14") << 14 << 15 << u"use 14/0"_s << u"def 14/14"_s;
        // Rows 12 to 15 take entries 18 to 21 of the list.
        QTest::newRow("dialog pages") << 20 << 15 << u"use 20/1"_s << u"page 21"_s;
        QTest::newRow("result texts") << 22 << 5 << u"use 22/1"_s << u"def 22/5"_s;
        QTest::newRow("no group 15") << 15 << 0 << QString() << QString();
        QTest::newRow("no group 21") << 21 << 0 << QString() << QString();
        QTest::newRow("no group 0") << 0 << 0 << QString() << QString();
    }
    void rows()
    {
        QFETCH(int, group);
        QFETCH(int, rows);
        QFETCH(QString, firstInUse);
        QFETCH(QString, lastDefault);
        Texts t;
        const auto entries = ConfigTextGroups::entries(t.config, t.texts, group);
        QCOMPARE(int(entries.size()), rows);
        // first() and last() need a list that is not empty, so for groups without texts the size
        // check above is the whole test.
        if (rows > 0) {
            QCOMPARE(*entries.first().inUse, firstInUse);
            QCOMPARE(entries.last().languageDefault, lastDefault);
        }
        // Index 10 is row 11, the last one before the jump in numbering: it still takes entry 11,
        // while row 12 takes entry 18.
        if (group == 20)
            QCOMPARE(entries.at(10).languageDefault, u"page 11"_s);
    }

    // A group that holds no texts shows an empty grid, not the previous
    // group's texts (which would be edited and then thrown away).
    void gridOfNoGroupIsEmpty_data()
    {
        QTest::addColumn<int>("group");
        QTest::newRow("15") << 15;
        QTest::newRow("19") << 19;
        QTest::newRow("21") << 21;
    }
    void gridOfNoGroupIsEmpty()
    {
        QFETCH(int, group);
        Texts t;
        GridModel model;
        // The model is first filled with the 15 dialog pages, so that the second fill has old rows
        // to clear; with a new model an untouched grid would look right too.
        QVERIFY(ConfigTextsGrid::fill(model, t.config, t.texts, 20, Qt::gray));
        QCOMPARE(model.rowCount(), 15);
        QVERIFY(!ConfigTextsGrid::fill(model, t.config, t.texts, group, Qt::gray));
        QCOMPARE(model.rowCount(), 0);
        // The headings are set even when fill() returns false; this one is entry 2 of FTConfig5.
        QCOMPARE(model.headerText(0, ConfigTextsGrid::InUseColumn), u"Aktuell"_s);
    }

    void restoreDefaultsTouchesOnlyItsGroup()
    {
        Texts t;
        ConfigTextGroups::restoreDefaults(t.config, t.texts, 3);
        QCOMPARE(t.label(3, 0), u"def 3/0"_s);
        QCOMPARE(t.label(3, 3), u"def 3/3"_s);
        QCOMPARE(t.label(4, 0), u"use 4/0"_s);
        QCOMPARE(t.config.calc.ErgebnisText.at(1), u"use 22/1"_s);
        // Group 21 holds no texts, so restoring it must change nothing; entry 1 of the
        // neighbouring group 20 stands as the sample.
        ConfigTextGroups::restoreDefaults(t.config, t.texts, 21);
        QCOMPARE(t.config.calc.IndividualDialog.at(1), u"use 20/1"_s);
    }

    void exchangeAllTexts_data()
    {
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<bool>("pages");
        QTest::addColumn<bool>("labels");
        QTest::addColumn<bool>("results");
        QTest::newRow("yes yes yes")
            << QList{Answer::Yes, Answer::Yes, Answer::Yes} << true << true << true;
        QTest::newRow("yes yes no")
            << QList{Answer::Yes, Answer::Yes, Answer::No} << true << true << false;
        QTest::newRow("no no no") << QList{Answer::No, Answer::No, Answer::No} << false << false
                                  << false;
        // A No to the first question must not end the sequence: the two later ones are still asked
        // and obeyed.
        QTest::newRow("no yes yes")
            << QList{Answer::No, Answer::Yes, Answer::Yes} << false << true << true;
    }
    void exchangeAllTexts()
    {
        QFETCH(QList<Answer>, answers);
        QFETCH(bool, pages);
        QFETCH(bool, labels);
        QFETCH(bool, results);
        Texts t;
        ScriptedMessagePort port;
        // The answers are used up in the order of the questions: dialog pages, table labels,
        // result texts.
        port.answers = answers;
        const auto outcome = ConfigTextGroups::exchangeAllTexts(t.config, t.texts, port);
        QCOMPARE(outcome.dialogPages, pages);
        QCOMPARE(outcome.tableLabels, labels);
        QCOMPARE(outcome.resultTexts, results);

        // Three questions are expected whatever the answers are, so "no no no" also has to reach
        // the third.
        QCOMPARE(port.questions(), 3);
        QCOMPARE(port.log.at(0).text, u"FTConfig2-6"_s);
        QCOMPARE(port.log.at(2).text, u"FTConfig2-8"_s);
        QCOMPARE(port.log.at(2).title, u"FTConfig2-1"_s);
        // The preset must be No each time, since a Yes overwrites texts the user may have edited.
        for (const ScriptedMessagePort::Entry &e : std::as_const(port.log))
            QCOMPARE(e.preset, Answer::No);

        // Entry 12 is chosen because its default does not share its number: 12 + 6 gives "page
        // 18". A plain copy by equal index would give "page 12" and fail here.
        QCOMPARE(t.config.calc.IndividualDialog.at(12), pages ? u"page 18"_s : u"use 20/12"_s);
        QCOMPARE(t.label(1, 1), labels ? u"def 1/1"_s : u"use 1/1"_s);
        QCOMPARE(t.label(12, 12), labels ? u"def 12/12"_s : u"use 12/12"_s);
        // Table 11 keeps its labels.
        QCOMPARE(t.label(11, 0), u"use 11/0"_s);
        QCOMPARE(t.config.calc.ErgebnisText.at(5), results ? u"def 22/5"_s : u"use 22/5"_s);
    }
};

// No test opens a window, so a main without a GUI application is enough. The include that follows
// is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestConfigTextGroups)
#include "tst_config_text_groups.moc"
