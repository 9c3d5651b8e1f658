/*
 * Checks the LineLayout functions, which use one list of bound entries to write a record as text
 * lines, read it back and turn it into JSON. A Sample holds the values, and sampleLayout binds its
 * members to lines in file order. The tests pass the layout to write, then give the lines or
 * altered ones to read through a LegacyTextReader, and compare the members or the result of
 * toJson. A layout points into its Sample, so reading through it changes that Sample directly.
 */
#include "store/legacy_text_file.h"
#include "store/line_layout.h"

#include <QJsonArray>
#include <QTest>

using namespace LineLayout;

namespace {

struct Sample
{
    double basis = 0;
    float factor = 0;
    qint16 flag = 0;
    qint32 order = 0;
    QString text;
    QString raw;
    // Three slots, but the layout binds indexes 1 and 2. Index 0 is neither written nor read and
    // keeps whatever the test put there.
    std::array<qint16, 3> list{};
};

Layout sampleLayout(Sample &s)
{
    Layout layout{comment(QStringLiteral("---- header ®")),
                  value(QStringLiteral("basis"), &s.basis, Write::Quoted, Read::Number),
                  value(QStringLiteral("factor"), &s.factor, Write::Quoted, Read::Number),
                  value(QStringLiteral("flag"), &s.flag, Write::BareNumber, Read::Number),
                  value(QStringLiteral("order"), &s.order, Write::BareNumber, Read::Item),
                  value(QStringLiteral("text"), &s.text, Write::BareText, Read::Line),
                  value(QStringLiteral("raw"), &s.raw, Write::BareText, Read::LineRaw)};
    // Both entries share the name list and differ by the index passed last, which lets toJson
    // gather them into one array.
    for (int i = 1; i <= 2; ++i)
        layout.append(
            value(QStringLiteral("list"), &s.list[size_t(i)], Write::Quoted, Read::Number, i));
    layout.append(fixed(QStringLiteral("--- END"), Read::NotRead));
    return layout;
}

} // namespace

class TestLineLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesEveryForm();
    void readsBackWhatItWrote();
    // Qt Test runs the function with the suffix _data first and then calls readRules once for each
    // row it added.
    void readRules_data();
    void readRules();
    void shortFileKeepsRest();
    void dumpsArrays();
};

void TestLineLayout::writesEveryForm()
{
    // raw is left unset, which is why an empty line is expected between the text line and the list
    // lines.
    Sample s{
        .basis = 0.5, .factor = 1.95583f, .flag = 2, .order = -3, .text = QStringLiteral("A,B")};
    s.list = {0, 1, 0};
    const QStringList lines = write(sampleLayout(s));
    // A quoted number below 1 loses its leading zero, so 0.5 becomes ".5" inside the quotes. Bare
    // numbers and bare text get no quotes.
    const QStringList expected{QStringLiteral("---- header ®"),
                               QStringLiteral("\".5\""),
                               QStringLiteral("\"1.95583\""),
                               QStringLiteral("2"),
                               QStringLiteral("-3"),
                               QStringLiteral("A,B"),
                               QString(),
                               QStringLiteral("\"1\""),
                               QStringLiteral("\"0\""),
                               QStringLiteral("--- END")};
    QCOMPARE(lines, expected);
}

void TestLineLayout::readsBackWhatItWrote()
{
    Sample s{.basis = -1234.5,
             .factor = 0.1f,
             .flag = 7,
             .order = 99,
             .text = QStringLiteral("x \"y\" z"),
             .raw = QStringLiteral("\"kept\"")};
    // Index 0 must be 0 here: it does not travel through the lines, and the comparison of the
    // whole list with a fresh Sample would otherwise fail.
    s.list = {0, 4, 5};
    const QStringList lines = write(sampleLayout(s));
    Sample back;
    LegacyTextReader reader(lines);
    read(reader, sampleLayout(back));
    QCOMPARE(back.basis, s.basis);
    QCOMPARE(back.factor, s.factor);
    QCOMPARE(back.flag, s.flag);
    QCOMPARE(back.order, s.order);
    QCOMPARE(back.text, s.text);
    QCOMPARE(back.raw, s.raw);
    QCOMPARE(back.list, s.list);
    // Writing the values read back must give the same lines, so one round trip loses nothing that
    // the text form shows.
    QCOMPARE(write(sampleLayout(back)), lines);
}

void TestLineLayout::readRules_data()
{
    QTest::addColumn<int>("line"); // 1-based line of the sample layout that is replaced
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    QTest::newRow("number with decimal comma") << 2 << "\"1,5\""
                                               << "basis"
                                               << "1";
    QTest::newRow("number from text is 0") << 2 << "abc"
                                           << "basis"
                                           << "0";
    // Half to even takes 2.5 to 2, where rounding half up would give 3.
    QTest::newRow("integer rounds half to even") << 4 << "2.5"
                                                 << "flag"
                                                 << "2";
    // flag is a qint16 with 32767 as its largest value, so 40000 does not fit and the preset 9
    // stays.
    QTest::newRow("integer out of range keeps value") << 4 << "40000"
                                                      << "flag"
                                                      << "9";
    QTest::newRow("item without number keeps value") << 5 << "abc"
                                                     << "order"
                                                     << "8";
    QTest::newRow("item long") << 5 << "\"123456\""
                               << "order"
                               << "123456";
    QTest::newRow("line loses outer quotes only") << 6 << "\"a\"b\""
                                                  << "text"
                                                  << "a\"b";
    QTest::newRow("line keeps commas") << 6 << "A,B, C"
                                       << "text"
                                       << "A,B, C";
    QTest::newRow("raw line keeps quotes") << 7 << "\"q\""
                                           << "raw"
                                           << "\"q\"";
}

void TestLineLayout::readRules()
{
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    // The presets differ from zero so that a value that was kept can be told from one that was
    // read as 0.
    Sample s{
        .basis = 5, .flag = 9, .order = 8, .text = QStringLiteral("t"), .raw = QStringLiteral("r")};
    QStringList lines = write(sampleLayout(s));
    lines[line - 1] = text;
    LegacyTextReader reader(lines);
    read(reader, sampleLayout(s));
    const QJsonObject json = toJson(sampleLayout(s));
    const QJsonValue v = json.value(field);
    // Numbers and strings are both compared as text. QString::number prints six significant digits
    // by default, just enough for 123456; a longer number in the table would come out in exponent
    // form.
    QCOMPARE(v.isString() ? v.toString() : QString::number(v.toDouble()), expected);
}

void TestLineLayout::shortFileKeepsRest()
{
    Sample s{.basis = 5, .flag = 9, .text = QStringLiteral("keep")};
    // The first line is used up by the header entry, so "7" reaches basis. The lines end there,
    // and the later members keep their presets.
    LegacyTextReader reader(QStringList{QStringLiteral("comment"), QStringLiteral("\"7\"")});
    read(reader, sampleLayout(s));
    QCOMPARE(s.basis, 7.0);
    QCOMPARE(s.flag, qint16(9));
    QCOMPARE(s.text, QStringLiteral("keep"));
}

void TestLineLayout::dumpsArrays()
{
    Sample s;
    s.list = {0, 3, 4};
    const QJsonObject json = toJson(sampleLayout(s));
    // The JSON array starts with index 1 of the member, because the layout has no entry for index
    // 0.
    QCOMPARE(json.value(QStringLiteral("list")).toArray(), QJsonArray({3, 4}));
    QCOMPARE(json.value(QStringLiteral("factor")).toDouble(), 0.0);
    QVERIFY(!json.contains(QStringLiteral("---- header ®")));
}

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included after
// it.
QTEST_GUILESS_MAIN(TestLineLayout)
#include "tst_line_layout.moc"
