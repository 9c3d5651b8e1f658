/*
 * Scrambles texts with a pair of alphabets and checks that they come back. ScrambleText takes a
 * plain and a cipher index, and a second call with the two swapped undoes the first. Indexes 0 and
 * 1 form the account pair, 2 and 3 the code pair, and the data rows must not mix them. Characters
 * the plain alphabet lacks are dropped, so an exact round trip needs a text drawn from that
 * alphabet.
 */
#include "store/cp1252_codec.h"
#include "store/scramble_text.h"

#include <QSet>
#include <QTest>

using namespace ScrambleAlphabets;

class TestScrambleText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void alphabets_data();
    void alphabets();
    void codeAlphabetHoldsAccountAlphabet();
    void roundTrip_data();
    void roundTrip();
    void charactersOutsideAreDropped_data();
    void charactersOutsideAreDropped();
    void numberIsScrambledAsItsDecimalText();
    void missingCharacters();
};

void TestScrambleText::alphabets_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("length");
    QTest::newRow("0 account plain") << 0 << 69;
    QTest::newRow("1 account cipher") << 1 << 69;
    QTest::newRow("2 code plain") << 2 << 79;
    QTest::newRow("3 code cipher") << 3 << 79;
    // These two have different lengths, 92 and 91, unlike the pairs above, and no round trip here
    // uses them.
    QTest::newRow("4") << 4 << 92;
    QTest::newRow("5") << 5 << 91;
}

void TestScrambleText::alphabets()
{
    QFETCH(int, index);
    QFETCH(int, length);
    const QString &a = alphabet(index);
    QCOMPARE(a.size(), length);
    QCOMPARE(QSet<QChar>(a.begin(), a.end()).size(), length); // no character twice
    QVERIFY(Cp1252::canEncode(a)); // stored as single bytes of the ANSI code page
}

void TestScrambleText::codeAlphabetHoldsAccountAlphabet()
{
    // An empty result means that no account character is missing from the code alphabet, so an
    // account text can also be scrambled with the code pair.
    QCOMPARE(ScrambleAlphabets::missingCharacters(alphabet(AccountPlain), CodePlain), QString());
    // The valid indexes are 0 to 5; the neighbours on both sides give an empty alphabet.
    QVERIFY(alphabet(6).isEmpty());
    QVERIFY(alphabet(-1).isEmpty());
}

void TestScrambleText::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("plain");
    QTest::addColumn<int>("cipher");
    QTest::newRow("name") << QStringLiteral("Hans-Peter Meier") << 0 << 1;
    QTest::newRow("umlauts") << QStringLiteral("M\u00FCller-L\u00FCdensch\u00F6\u00DF") << 0 << 1;
    QTest::newRow("digits") << QStringLiteral("0123456789") << 0 << 1;
    QTest::newRow("whole account alphabet") << alphabet(0) << 0 << 1;
    QTest::newRow("empty") << QString() << 0 << 1;
    QTest::newRow("password") << QStringLiteral("abcd1234") << 2 << 3;
    QTest::newRow("capital umlauts in code")
        << QStringLiteral("\u00C4rger & S\u00F6hne (2)") << 2 << 3;
    QTest::newRow("whole code alphabet") << alphabet(2) << 2 << 3;
}

void TestScrambleText::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(int, plain);
    QFETCH(int, cipher);
    const QString scrambled = ScrambleText(text, plain, cipher);
    QCOMPARE(scrambled.size(), text.size());
    // The empty row has to equal itself, so short texts are left out of this check.
    if (text.size() > 3)
        QVERIFY(scrambled != text);
    QCOMPARE(ScrambleText(scrambled, cipher, plain), text);
}

void TestScrambleText::charactersOutsideAreDropped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("plain");
    QTest::addColumn<int>("cipher");
    QTest::addColumn<QString>("stored");
    QTest::newRow("exclamation") << QStringLiteral("Anna!") << 0 << 1 << QStringLiteral("Anna");
    QTest::newRow("capital umlaut in account text")
        << QStringLiteral("\u00C4rger") << 0 << 1 << QStringLiteral("rger");
    QTest::newRow("capital umlaut in code")
        << QStringLiteral("\u00C4rger") << 2 << 3 << QStringLiteral("\u00C4rger");
    QTest::newRow("diaeresis e") << QStringLiteral("Zo\u00EB") << 0 << 1 << QStringLiteral("Zo");
    // The ANSI code page can encode the euro sign, but the code alphabet lacks it, so it is lost
    // and "100" remains.
    QTest::newRow("euro sign") << QStringLiteral("\u20AC100") << 2 << 3 << QStringLiteral("100");
    QTest::newRow("tab and comma") << QStringLiteral("a\tb,c") << 0 << 1 << QStringLiteral("abc");
    QTest::newRow("comma kept in code")
        << QStringLiteral("a\tb,c") << 2 << 3 << QStringLiteral("ab,c");
    QTest::newRow("only outside") << QStringLiteral("!?#") << 2 << 3 << QString();
}

void TestScrambleText::charactersOutsideAreDropped()
{
    QFETCH(QString, text);
    QFETCH(int, plain);
    QFETCH(int, cipher);
    QFETCH(QString, stored);
    // The loss happens in the inner call; the outer one can restore just what was stored, so
    // "Anna!" ends as "Anna".
    QCOMPARE(ScrambleText(ScrambleText(text, plain, cipher), cipher, plain), stored);
}

void TestScrambleText::numberIsScrambledAsItsDecimalText()
{
    QCOMPARE(ScrambleText(qint64(100), 0, 1), ScrambleText(QStringLiteral("100"), 0, 1));
    // The minus sign belongs to the account alphabet, so a negative number comes back whole.
    QCOMPARE(ScrambleText(ScrambleText(qint64(-7), 0, 1), 1, 0), QStringLiteral("-7"));
}

void TestScrambleText::missingCharacters()
{
    // The repeated ! is reported once, and the order of first appearance is kept.
    QCOMPARE(ScrambleAlphabets::missingCharacters(QStringLiteral("a!b!?\u00C4"), AccountPlain),
             QStringLiteral("!?\u00C4"));
    QCOMPARE(ScrambleAlphabets::missingCharacters(QStringLiteral("a!b!?\u00C4"), CodePlain),
             QStringLiteral("!?"));
}

QTEST_GUILESS_MAIN(TestScrambleText)
#include "tst_scramble_text.moc"
