/*
 * Pins the order in which the editors link to one another and the arguments their links carry. One
 * test walks forward from C100 to the option window, a table checks single steps back and forward
 * with fallback 0 or 1, and the last one covers codes outside the chain. The toolbar keys are
 * compared with the direct calls, so both ways of moving have to agree.
 */
#include "windows/window_list.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestEditorChain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void order();
    void steps_data();
    void steps();
    void unknownEditorHasNoTarget();
};

void TestEditorChain::order()
{
    // Walking "next" from C100 passes every editor once and ends at the option window.
    QStringList walked{u"C100"_s};
    // Fallback 0 matters here: with 1 the step from C100 leads to C200, and C101 would be missing
    // from the walk.
    EditorChain::Target t = EditorChain::next(u"C100"_s, 0);
    // The limit of 20 ends the loop if the links run in a circle; the comparisons below then fail
    // instead of the test hanging.
    while (t.isValid() && t.code != EditorChain::OptValdis && walked.size() < 20) {
        walked.append(t.code);
        t = EditorChain::next(t.code, 0);
    }
    QCOMPARE(walked, EditorChain::codes());
    QCOMPARE(t.code, EditorChain::OptValdis);
    // The written-out list also catches an editor lost from codes() and from the links alike,
    // which the comparison with codes() would let pass.
    QCOMPARE(walked, (QStringList{u"C100"_s, u"C101"_s, u"C200"_s, u"C201"_s, u"C202"_s, u"C204"_s,
                                  u"C207"_s, u"C208"_s, u"C209"_s, u"C210"_s, u"C300"_s, u"C301"_s,
                                  u"C400"_s, u"C501"_s}));
}

void TestEditorChain::steps_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("fallback");
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("next");

    QTest::newRow("C100 normal") << u"C100"_s << 0 << EditorChain::StartMenu << u"C101"_s;
    QTest::newRow("C100 fallback skips C101")
        << u"C100"_s << 1 << EditorChain::StartMenu << u"C200"_s;
    QTest::newRow("C200 normal") << u"C200"_s << 0 << u"C101"_s << u"C201"_s;
    QTest::newRow("C200 fallback back to C100") << u"C200"_s << 1 << u"C100"_s << u"C201"_s;
    QTest::newRow("C101 keeps its links") << u"C101"_s << 1 << u"C100"_s << u"C200"_s;
    QTest::newRow("C202 to the machine selection") << u"C202"_s << 0 << u"C201"_s << u"C204"_s;
    QTest::newRow("C501 to the option window")
        << u"C501"_s << 1 << u"C400"_s << EditorChain::OptValdis;
}

void TestEditorChain::steps()
{
    QFETCH(QString, editor);
    QFETCH(int, fallback);
    QFETCH(QString, back);
    QFETCH(QString, next);
    // Just the codes are compared here; arguments carried by a target are checked in
    // unknownEditorHasNoTarget().
    QCOMPARE(EditorChain::back(editor, fallback).code, back);
    QCOMPARE(EditorChain::next(editor, fallback).code, next);
    QCOMPARE(EditorChain::up().code, EditorChain::StartMenu);
    // The toolbar's chain keys lead the same way; other keys lead nowhere.
    QCOMPARE(EditorChain::forKey(u"back"_s, editor, fallback), EditorChain::back(editor, fallback));
    QCOMPARE(EditorChain::forKey(u"next"_s, editor, fallback), EditorChain::next(editor, fallback));
    QCOMPARE(EditorChain::forKey(u"up"_s, editor, fallback), EditorChain::up());
    QVERIFY(!EditorChain::forKey(u"print"_s, editor, fallback));
}

void TestEditorChain::unknownEditorHasNoTarget()
{
    QVERIFY(!EditorChain::back(u"C999"_s, 0).isValid());
    QVERIFY(!EditorChain::next(QString(), 1).isValid());
    // Table and text group arguments of the master data and text editors.
    QCOMPARE(EditorChain::next(u"C210"_s, 0), (EditorChain::Target{u"C300"_s, 1}));
    // C400 is reached with argument 20 from both sides, forward from C301 and back from C501.
    QCOMPARE(EditorChain::next(u"C301"_s, 0), (EditorChain::Target{u"C400"_s, 20}));
    QCOMPARE(EditorChain::back(u"C501"_s, 0), (EditorChain::Target{u"C400"_s, 20}));
}

QTEST_GUILESS_MAIN(TestEditorChain)
#include "tst_editor_chain.moc"
