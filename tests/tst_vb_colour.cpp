/*
 * Checks the conversions between VB colour numbers, QColor and their text form, and between twips
 * and pixels. Qt Test runs a slot ending in _data first and then calls the slot of the same name
 * once per row; values are passed by column name and type, so addColumn and QFETCH must agree on
 * both. The rows share no state.
 */
#include "store/twips.h"
#include "store/vb_colour.h"

#include <QTest>

class TestVbColour : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toColor_data();
    void toColor();
    void parse_data();
    void parse();
    void formatRoundTrip();
    void twips_data();
    void twips();
};

void TestVbColour::toColor_data()
{
    QTest::addColumn<quint32>("bgr");
    QTest::addColumn<QColor>("colour");
    // From high to low the number holds blue, green and red: in 0x00FFC0C0 blue is FF while green
    // and red are C0, so the order turns round in QColor.
    QTest::newRow("base colour") << 0x00FFC0C0u << QColor(0xC0, 0xC0, 0xFF);
    QTest::newRow("section colour") << 0x0080C0FFu << QColor(0xFF, 0xC0, 0x80);
    QTest::newRow("red") << 0x000000FFu << QColor(Qt::red);
    QTest::newRow("green") << 0x0000FF00u << QColor(Qt::green);
    QTest::newRow("high byte ignored") << 0x80FF0000u << QColor(Qt::blue);
}

void TestVbColour::toColor()
{
    QFETCH(quint32, bgr);
    QFETCH(QColor, colour);
    QCOMPARE(VbColour::toColor(bgr), colour);
    // The way back leaves the high byte zero, so 0x80FF0000 has to be masked to 0x00FF0000 before
    // it can match.
    QCOMPARE(VbColour::fromColor(colour), bgr & 0xFFFFFFu);
}

void TestVbColour::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint32>("value");
    QTest::newRow("written form") << u"&H00FFC0C0&"_qs << true << 0x00FFC0C0u;
    QTest::newRow("lower case, no trailing &") << u"&h80c0ff"_qs << true << 0x0080C0FFu;
    QTest::newRow("decimal") << u"16761024"_qs << true << 0x00FFC0C0u;
    QTest::newRow("blanks") << u"  &H404040&  "_qs << true << 0x00404040u;
    QTest::newRow("empty") << QString() << false << 0u;
    QTest::newRow("only prefix") << u"&H&"_qs << false << 0u;
    // Nine hex digits, here 33 bits, do not fit a quint32; the text must be refused rather than
    // cut.
    QTest::newRow("too long") << u"&H1FFFFFFFF&"_qs << false << 0u;
    QTest::newRow("garbage") << u"rot"_qs << false << 0u;
}

void TestVbColour::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(quint32, value);
    const auto parsed = VbColour::parse(text);
    QCOMPARE(parsed.has_value(), valid);
    // A refused text gives an empty optional, which must not be dereferenced.
    if (valid)
        QCOMPARE(*parsed, value);
}

void TestVbColour::formatRoundTrip()
{
    QCOMPARE(VbColour::format(0x0080C0FFu), u"&H0080C0FF&"_qs);
    QCOMPARE(VbColour::format(0), u"&H00000000&"_qs);
    QCOMPARE(VbColour::parse(VbColour::format(0x00ABCDEFu)), std::optional<quint32>(0x00ABCDEFu));
}

void TestVbColour::twips_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<qreal>("dpi");
    QTest::addColumn<int>("pixels");
    QTest::newRow("one inch at 96") << 1440 << 96.0 << 96;
    QTest::newRow("editor width at 96") << 10500 << 96.0 << 700;
    QTest::newRow("editor width at 120") << 10500 << 120.0 << 875;
    QTest::newRow("one pixel at 96") << 15 << 96.0 << 1;
    QTest::newRow("zero") << 0 << 144.0 << 0;
}

void TestVbColour::twips()
{
    QFETCH(int, twips);
    QFETCH(qreal, dpi);
    QFETCH(int, pixels);
    // Pixels are twips * dpi / 1440, so 10500 twips at 120 dpi are 875. The rows hold only values
    // that divide exactly, because the way back must return the same twips.
    QCOMPARE(Twips::toPixels(twips, dpi), pixels);
    QCOMPARE(Twips::fromPixels(pixels, dpi), twips);
}

QTEST_GUILESS_MAIN(TestVbColour)
#include "tst_vb_colour.moc"
