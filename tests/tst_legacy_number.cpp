/*
 * Pins down how numbers are turned into text, read back from text and rounded to integers. Qt Test
 * runs each test function once per row of the _data function of the same name. Formatting drops
 * the zero before the decimal point and changes to an exponent for very large or very small
 * values. Parsing takes the number at the start of a text and ignores the rest. The round trip
 * joins both: what the formatter writes, the parser must read back.
 */
#include "store/legacy_number.h"

#include <QTest>

#include <limits>

class TestLegacyNumber : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatDouble_data();
    void formatDouble();
    void formatSingle_data();
    void formatSingle();
    void parseLeading_data();
    void parseLeading();
    void integerRounding_data();
    void integerRounding();
    void roundTrip_data();
    void roundTrip();
};

void TestLegacyNumber::formatDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    // The sign of a negative zero must not reach the text.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("integer") << 100.0 << "100";
    QTest::newRow("negative integer") << -42.0 << "-42";
    QTest::newRow("half") << 0.5 << ".5";
    QTest::newRow("minus half") << -0.5 << "-.5";
    QTest::newRow("fraction above one") << 12.25 << "12.25";
    // The sum is 0.30000000000000004 as a double; rounded to 15 significant digits, only .3 is
    // left.
    QTest::newRow("binary fraction noise") << 0.1 + 0.2 << ".3";
    QTest::newRow("fifteen digits") << 123456789012345.0 << "123456789012345";
    QTest::newRow("large") << 1e20 << "1E+20";
    // Together with the next row this marks the lower limit of plain notation: 0.0001 is written
    // out, 0.00001 gets an exponent of at least two digits.
    QTest::newRow("tiny") << 0.00001 << "1E-05";
    QTest::newRow("small but plain") << 0.0001 << ".0001";
    QTest::newRow("many decimals") << 1.0 / 3.0 << ".333333333333333";
    QTest::newRow("negative tiny") << -2.5e-7 << "-2.5E-07";
}

void TestLegacyNumber::formatDouble()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(LegacyNumber::formatDouble(value), text);
}

void TestLegacyNumber::formatSingle_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    // 0.1f widened to double is about 0.100000001490116, so a float has to be cut to seven digits
    // and not to the 15 of a double.
    QTest::newRow("tenth") << 0.1f << ".1";
    QTest::newRow("factor") << 1.95583f << "1.95583";
    QTest::newRow("seven digits") << 1234567.0f << "1234567";
    // Eight digits do not fit into seven, so 1.2345678 is rounded to 1.234568 and the exponent
    // form is used.
    QTest::newRow("beyond seven") << 12345678.0f << "1.234568E+07";
    QTest::newRow("minus half") << -0.5f << "-.5";
    QTest::newRow("price") << 3.45f << "3.45";
}

void TestLegacyNumber::formatSingle()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(LegacyNumber::formatSingle(value), text);
}

void TestLegacyNumber::parseLeading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hasNumber");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "100" << true << 100.0;
    QTest::newRow("leading blanks") << "   7" << true << 7.0;
    QTest::newRow("point fraction") << ".5" << true << 0.5;
    QTest::newRow("negative point fraction") << "-.5" << true << -0.5;
    QTest::newRow("decimal comma stops") << "1,5" << true << 1.0;
    QTest::newRow("trailing text") << "12abc" << true << 12.0;
    QTest::newRow("exponent") << "1.5E+3" << true << 1500.0;
    QTest::newRow("lower exponent") << "2e-2" << true << 0.02;
    // An E without digits after it does not belong to the number, and the 3 before it still
    // counts.
    QTest::newRow("incomplete exponent") << "3E" << true << 3.0;
    QTest::newRow("plus sign") << "+4" << true << 4.0;
    QTest::newRow("text") << "abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("sign only") << "-" << false << 0.0;
    QTest::newRow("point only") << "." << false << 0.0;
    // The point is read as the decimal point and the comma ends the number, so 1.234,56 gives
    // 1.234 and not 1234.56.
    QTest::newRow("german thousands") << "1.234,56" << true << 1.234;
    // U+0661 is a digit by Unicode, so a parser that relied on QChar::isDigit would let it
    // through.
    QTest::newRow("arabic-indic digits are not numbers") << QString(QChar(0x0661)) << false << 0.0;
}

void TestLegacyNumber::parseLeading()
{
    QFETCH(QString, text);
    QFETCH(bool, hasNumber);
    QFETCH(double, value);
    const auto parsed = LegacyNumber::parseLeading(text);
    QCOMPARE(parsed.has_value(), hasNumber);
    if (hasNumber)
        QCOMPARE(*parsed, value);
    // The second entry point has no way to report a missing number; it gives 0, the same as for a
    // text that really says 0.
    QCOMPARE(LegacyNumber::parseLeadingOrZero(text), hasNumber ? value : 0.0);
}

void TestLegacyNumber::integerRounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("fits16");
    // Only a placeholder where fits16 is false; the test does not compare it then.
    QTest::addColumn<int>("int16");
    QTest::addColumn<bool>("fits32");
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    QTest::newRow("half to even down") << 2.5 << true << 2 << true;
    QTest::newRow("half to even up") << 3.5 << true << 4 << true;
    QTest::newRow("negative half") << -2.5 << true << -2 << true;
    QTest::newRow("plain round") << 2.6 << true << 3 << true;
    QTest::newRow("int16 max") << 32767.0 << true << 32767 << true;
    QTest::newRow("int16 overflow") << 32768.0 << false << 0 << true;
    QTest::newRow("int16 underflow") << -32769.0 << false << 0 << true;
    // The range applies to the rounded value: 32767.5 is a tie, goes to the even 32768 and is one
    // too large.
    QTest::newRow("rounds into overflow") << 32767.5 << false << 0 << true;
    QTest::newRow("int32 overflow") << 3e9 << false << 0 << false;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false << 0 << false;
}

void TestLegacyNumber::integerRounding()
{
    QFETCH(double, value);
    QFETCH(bool, fits16);
    QFETCH(int, int16);
    QFETCH(bool, fits32);
    const auto i16 = LegacyNumber::toInt16(value);
    QCOMPARE(i16.has_value(), fits16);
    if (fits16)
        QCOMPARE(int(*i16), int16);
    QCOMPARE(LegacyNumber::toInt32(value).has_value(), fits32);
}

void TestLegacyNumber::roundTrip_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("pi") << 3.14159265358979;
    QTest::newRow("money") << 1234.56;
    QTest::newRow("negative fraction") << -0.125;
    QTest::newRow("huge") << 9.87654321e200;
    QTest::newRow("minute") << 1.5e-200;
}

void TestLegacyNumber::roundTrip()
{
    QFETCH(double, value);
    const QString text = LegacyNumber::formatDouble(value);
    const auto back = LegacyNumber::parseLeading(text);
    QVERIFY(back.has_value());
    // The comparison is relative because 15 digits cannot hold every double exactly. It would not
    // work for a value of 0, so zero has no row here.
    QVERIFY2(qFuzzyCompare(*back, value), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestLegacyNumber)
#include "tst_legacy_number.moc"
