/*
 * Feeds RTF to RtfReader::read and looks at the QTextDocument it fills: first the text, then the
 * character and paragraph formats, last the behaviour on random and very large input. Data that
 * does not begin with an RTF header, blanks aside, makes read return false and leaves the document
 * alone; broken input behind a header is still read as far as it goes. Tests of character formats
 * look them up through a probe word with formatOf. Expected lengths are twips divided by 15, which
 * makes 96 to the inch.
 */
#include "help/rtf_reader.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The character format of the last character of the first occurrence of a word.
QTextCharFormat formatOf(const QTextDocument &document, const QString &word)
{
    // find ignores case and also matches inside words, so a probe word must not occur earlier in
    // the text. The cursor ends behind the match, and charFormat describes the character before
    // it. A word that is not found gives an empty format.
    const QTextCursor found = document.find(word);
    return found.isNull() ? QTextCharFormat() : found.charFormat();
}

} // namespace

class TestRtfReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainText_data();
    void plainText();
    void notRtfLeavesTheDocument_data();
    void notRtfLeavesTheDocument();
    void characterFormats();
    void paragraphFormats();
    void tabStops();
    void fontTableNames();
    void readFile();
    void randomBytesNeverCrash();
    void deepNestingAndHugeNumbers();
};

void TestRtfReader::plainText_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    // The blank after a control word ends the word and is not text.
    QTest::newRow("minimal") << QByteArray("{\\rtf1 Hallo}") << u"Hallo"_qs;
    QTest::newRow("paragraphs") << QByteArray("{\\rtf1 eins\\par zwei\\par\r\ndrei}")
                                << u"eins\nzwei\ndrei"_qs;
    QTest::newRow("line breaks in the file are no text")
        << QByteArray("{\\rtf1 ab\r\ncd}") << u"abcd"_qs;
    QTest::newRow("backslash newline is a paragraph")
        << QByteArray("{\\rtf1 a\\\nb}") << u"a\nb"_qs;
    // 0x80, 0x84 and 0x93 are the euro sign and two quotation marks in windows-1252 but control
    // characters in Latin-1, so this row tells the two apart.
    QTest::newRow("windows-1252 escapes")
        << QByteArray("{\\rtf1\\ansi Gr\\'fc\\'dfe \\'80 \\'84x\\'93}") << u"Grüße € „x“"_qs;
    QTest::newRow("raw 8-bit bytes") << QByteArray("{\\rtf1 \xfc\x80}") << u"ü€"_qs;
    QTest::newRow("unicode with one replacement")
        << QByteArray("{\\rtf1 \\u8364? Euro}") << u"€ Euro"_qs;
    // A whole \' escape counts as one replacement character, so the x stays.
    QTest::newRow("unicode replacement as escape")
        << QByteArray("{\\rtf1 \\u8364\\'80x}") << u"€x"_qs;
    // The numbers are signed 16-bit: -10179 + 65536 is 0xD83D and -8704 + 65536 is 0xDE00,
    // together U+1F600. The ? skipped between them must not part the pair.
    QTest::newRow("unicode surrogate pair")
        << QByteArray("{\\rtf1 \\u-10179?\\u-8704?!}") << u"\U0001F600!"_qs;
    QTest::newRow("lone surrogate replaced") << QByteArray("{\\rtf1 \\u-10179?x}") << u"\uFFFDx"_qs;
    QTest::newRow("uc2") << QByteArray("{\\rtf1\\uc2 \\u252\\'75\\'65 x}") << u"ü x"_qs;
    QTest::newRow("uc0") << QByteArray("{\\rtf1\\uc0 \\u252 ab}") << u"üab"_qs;
    QTest::newRow("uc scoped to its group")
        << QByteArray("{\\rtf1 {\\uc3 x}\\u246?y}") << u"xöy"_qs;
    // No replacement follows in the group. The closing brace ends the skipping, otherwise the x
    // would be taken for it.
    QTest::newRow("skipping ends with the group") << QByteArray("{\\rtf1 {\\u252}x}") << u"üx"_qs;
    QTest::newRow("escaped braces and backslash")
        << QByteArray("{\\rtf1 a\\{b\\}c\\\\d}") << u"a{b}c\\d"_qs;
    QTest::newRow("tab and symbols")
        << QByteArray("{\\rtf1 a\\tab b\\emdash c\\bullet\\~d\\ldblquote e\\rdblquote}")
        << u"a\tb—c•\u00A0d“e”"_qs;
    // \cell gives a tab, \row and \sect end a paragraph, so the last cell leaves a tab before the
    // line end.
    QTest::newRow("tables and sections as paragraphs")
        << QByteArray("{\\rtf1 \\trowd a\\cell b\\cell\\row c\\sect d}") << u"a\tb\t\nc\nd"_qs;
    QTest::newRow("line break") << QByteArray("{\\rtf1 a\\line b}") << u"a\u2028b"_qs;
    // None of these groups may reach the text. An unknown word behind \* means that the group is
    // skipped whole, with the groups nested in it.
    QTest::newRow("skipped destinations")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                      "{\\colortbl;\\red255\\green0\\blue0;}"
                      "{\\stylesheet{\\s0 Normal;}}{\\info{\\title Titel}{\\author Wer}}"
                      "{\\*\\generator Writer;}{\\pict\\pngblip 89504e470d0a}"
                      "{\\header Kopf}{\\footer Fuss}{\\*\\unbekannt {geschachtelt} x}Text}")
        << u"Text"_qs;
    QTest::newRow("field shows its result")
        << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt Link}}}")
        << u"Link"_qs;
    QTest::newRow("hidden text") << QByteArray("{\\rtf1 a{\\v versteckt}b\\v c\\v0 d}")
                                 << u"abd"_qs;
    // \bin3 takes the three bytes {}x after its blank as data, so the next brace is the one that
    // closes the picture group.
    QTest::newRow("binary data skipped") << QByteArray("{\\rtf1 a{\\pict\\bin3 {}x}b}") << u"ab"_qs;
    QTest::newRow("unknown words ignored") << QByteArray("{\\rtf1 \\foo123 \\bar-4 a}") << u"a"_qs;
    QTest::newRow("leading blanks before the header") << QByteArray("\r\n {\\rtf1 x}") << u"x"_qs;
    // Broken input: what can be read is shown.
    QTest::newRow("unclosed group") << QByteArray("{\\rtf1 offen{\\b fett") << u"offenfett"_qs;
    QTest::newRow("stray closing braces") << QByteArray("{\\rtf1 a}}}b") << u"ab"_qs;
    QTest::newRow("cut escape") << QByteArray("{\\rtf1 a\\'f") << u"a"_qs;
    // Both characters after \' are used up, even if they are not hex digits.
    QTest::newRow("bad hex escape") << QByteArray("{\\rtf1 a\\'zzb}") << u"ab"_qs;
    QTest::newRow("cut control word") << QByteArray("{\\rtf1 a\\") << u"a"_qs;
    // The blank also ends the C++ escape \x02, which would otherwise take the b as a further hex
    // digit.
    QTest::newRow("control characters dropped") << QByteArray("{\\rtf1 a\x01\x02 b}") << u"a b"_qs;
    // Neither a number after rtf nor a closing brace is needed. One letter less, {\rt, is refused
    // in the next table.
    QTest::newRow("only the header") << QByteArray("{\\rtf") << QString();
}

void TestRtfReader::plainText()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QTextDocument document;
    QVERIFY(RtfReader::read(rtf, document));
    // Raw text keeps no-break spaces and line separators; paragraphs as "\n".
    QCOMPARE(document.toRawText().replace(QChar::ParagraphSeparator, u'\n'), text);
}

void TestRtfReader::notRtfLeavesTheDocument_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("plain text") << QByteArray("Hallo Welt");
    QTest::newRow("html") << QByteArray("<html><body>x</body></html>");
    QTest::newRow("brace but no rtf") << QByteArray("{\\rt");
    // The length is given because the data holds zero bytes, at which a C string would end.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10);
}

void TestRtfReader::notRtfLeavesTheDocument()
{
    QFETCH(QByteArray, data);
    // Text set beforehand shows whether a refused read changes the document.
    QTextDocument document(u"vorher"_qs);
    QVERIFY(!RtfReader::read(data, document));
    QCOMPARE(document.toPlainText(), u"vorher"_qs);
}

void TestRtfReader::characterFormats()
{
    QTextDocument document;
    // The color table opens with an empty entry 0, so \cf1 is red and \highlight2 is blue. Formats
    // are ended here by an off word such as \b0, by the end of a group and by \plain.
    QVERIFY(
        RtfReader::read("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                        "normal \\b fett\\b0  {\\i kursiv} {\\ul unter}\\ulnone  {\\strike weg} "
                        "\\fs40 gross\\fs20  \\cf1 rot\\cf0  {\\highlight2 blau} {\\cf9 ohne} "
                        "{\\b\\i beides\\plain schlicht}}",
                        document));
    const QTextCharFormat normal = formatOf(document, u"normal"_qs);
    QVERIFY(!normal.font().bold());
    // The size that applies while no \fs has been read.
    QCOMPARE(normal.fontPointSize(), 12.0);
    QVERIFY(formatOf(document, u"fett"_qs).font().bold());
    QVERIFY(!formatOf(document, u"kursiv"_qs).font().bold());
    QVERIFY(formatOf(document, u"kursiv"_qs).fontItalic());
    QVERIFY(formatOf(document, u"unter"_qs).fontUnderline());
    QVERIFY(formatOf(document, u"weg"_qs).fontStrikeOut());
    // \fs counts half points: 40 gives 20 points, and the later 20 gives 10.
    QCOMPARE(formatOf(document, u"gross"_qs).fontPointSize(), 20.0);
    QCOMPARE(formatOf(document, u"rot"_qs).fontPointSize(), 10.0);
    QCOMPARE(formatOf(document, u"rot"_qs).foreground().color(), QColor(255, 0, 0));
    QCOMPARE(formatOf(document, u"blau"_qs).background().color(), QColor(0, 0, 255));
    // The table has no entry 9, so the text keeps no color of its own.
    QCOMPARE(formatOf(document, u"ohne"_qs).foreground().style(), Qt::NoBrush);
    QVERIFY(formatOf(document, u"beides"_qs).fontItalic());
    QVERIFY(!formatOf(document, u"schlicht"_qs).fontItalic());
    QVERIFY(!formatOf(document, u"schlicht"_qs).font().bold());
}

void TestRtfReader::paragraphFormats()
{
    QTextDocument document;
    QVERIFY(RtfReader::read("{\\rtf1\\qc Mitte\\par\\pard links\\par\\qr\\li1440 rechts\\par"
                            "\\pard\\qj\\sa240 Block}",
                            document));
    // Three \par give four blocks, as the text behind the last one forms a block too.
    QCOMPARE(document.blockCount(), 4);
    QCOMPARE(document.findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(document.findBlockByNumber(1).blockFormat().alignment(), Qt::AlignLeft);
    const QTextBlockFormat right = document.findBlockByNumber(2).blockFormat();
    QCOMPARE(right.alignment(), Qt::AlignRight);
    // 1440 twips / 15 = 96. In the same way the 240 of \sa240 give the 16 checked below.
    QCOMPARE(right.leftMargin(), 96.0);
    const QTextBlockFormat block = document.findBlockByNumber(3).blockFormat();
    QCOMPARE(block.alignment(), Qt::AlignJustify);
    QCOMPARE(block.bottomMargin(), 16.0);
}

void TestRtfReader::tabStops()
{
    QTextDocument document;
    QVERIFY(RtfReader::read("{\\rtf1\\li360\\fi-360 \\'95\\tab Punkt\\par"
                            "\\pard\\tx2880\\tx1440 a\\tab b\\par\\pard c}",
                            document));
    // This paragraph has no \tx. Its first line hangs back by 360 twips, and the left indent
    // itself, 360 / 15 = 24, serves as the stop, so the text behind the bullet starts where the
    // following lines do.
    const QList<QTextOption::Tab> bullet =
        document.findBlockByNumber(0).blockFormat().tabPositions();
    QCOMPARE(bullet.size(), 1);
    QCOMPARE(bullet.at(0).position, 24.0);
    QCOMPARE(document.findBlockByNumber(0).blockFormat().textIndent(), -24.0);
    const QList<QTextOption::Tab> stops =
        document.findBlockByNumber(1).blockFormat().tabPositions();
    QCOMPARE(stops.size(), 2);
    // The input names 2880 before 1440, but the stops must come out in rising order.
    QCOMPARE(stops.at(0).position, 96.0);
    QCOMPARE(stops.at(1).position, 192.0);
    // \pard drops the stops of the paragraph before.
    QVERIFY(document.findBlockByNumber(2).blockFormat().tabPositions().isEmpty());
}

void TestRtfReader::fontTableNames()
{
    QTextDocument document;
    // The name of f1 follows a nested group, whose digits must not get into it; the closing
    // semicolon is not part of the name either.
    QVERIFY(RtfReader::read("{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                            "{\\f1\\fmodern{\\*\\panose 02070309020205020404} Courier New;}}"
                            "\\f1 fest\\f0  frei}",
                            document));
    QCOMPARE(document.toPlainText(), u"fest frei"_qs);
    QCOMPARE(formatOf(document, u"fest"_qs).fontFamilies().toStringList(),
             QStringList{u"Courier New"_qs});
    QCOMPARE(formatOf(document, u"frei"_qs).fontFamilies().toStringList(),
             QStringList{u"Arial"_qs});
}

void TestRtfReader::readFile()
{
    QTextDocument document(u"vorher"_qs);
    // A file that cannot be opened ends like data that is not RTF: false, and the document as
    // before.
    QVERIFY(!RtfReader::readFile(u"/nonexistent/ft_C200-01.rtf"_qs, document));
    QCOMPARE(document.toPlainText(), u"vorher"_qs);
}

// Random and half-valid input: every read ends, quickly, without a crash.
void TestRtfReader::randomBytesNeverCrash()
{
    const QList<QByteArray> pieces{
        "{",          "}",    "\\",    "\\u",       "\\'", "\\bin",   "-",      "9",
        "99999",      "\\uc", "\\*",   "\\par",     "a",   "\xff",    "\\fs",   "\\cf",
        "\\colortbl", ";",    "\\red", "\\fonttbl", "\\f", " ",       "\\pict", "\\qc",
        "\\li",       "\\'8", "\r\n",  "\\~",       "\\v", "\\plain", "\\-",    "\\uc0"};
    // The fixed seed gives the same input on each run, so a failure can be repeated.
    QRandomGenerator random(20261216);
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < 400; ++round) {
        QByteArray data;
        // Of every four rounds, two join pieces behind a header, one puts random bytes behind a
        // header and one has random bytes alone. read may refuse the last kind, so its result is
        // not checked.
        if (round % 2 == 0) {
            data = "{\\rtf1 ";
            const int count = int(random.bounded(600));
            for (int i = 0; i < count; ++i)
                data += pieces.at(int(random.bounded(int(pieces.size()))));
        } else {
            data = round % 4 == 1 ? QByteArray("{\\rtf1") : QByteArray();
            const int size = int(random.bounded(4000));
            for (int i = 0; i < size; ++i)
                data += char(random.bounded(256));
        }
        QTextDocument document;
        RtfReader::read(data, document);
        // No input may give more characters of text than it has bytes.
        QVERIFY(document.toPlainText().size() <= data.size());
    }
    QVERIFY2(timer.elapsed() < 60000, "random input took too long");
}

void TestRtfReader::deepNestingAndHugeNumbers()
{
    QElapsedTimer timer;
    timer.start();
    QTextDocument document;
    // A reader that called itself for each group could run out of stack at a depth of 200000. The
    // b at the end shows that the braces were counted evenly; whether the text at the bottom is
    // kept is left open.
    const QByteArray deep =
        "{\\rtf1 a" + QByteArray(200000, '{') + "tief" + QByteArray(200000, '}') + "b}";
    QVERIFY(RtfReader::read(deep, document));
    QVERIFY(document.toPlainText().startsWith(u'a'));
    QVERIFY(document.toPlainText().endsWith(u'b'));

    // \bin asks for more bytes than are left, so everything behind it is skipped. The document
    // still holds the text of the last read, and the comparison shows that a new read replaces it.
    QVERIFY(RtfReader::read("{\\rtf1\\fs99999999999999999 x\\bin99999999999 y}", document));
    QCOMPARE(document.toPlainText(), u"x"_qs);
    // Only a successful return is asked for here, not a certain text.
    QVERIFY(RtfReader::read("{\\rtf1\\uc99999999 \\u99999999999 a\\u-99999999999 b}", document));
    // An unknown word is ignored at any length tried here; the blank ends it, and z remains.
    QVERIFY(RtfReader::read("{\\rtf1\\" + QByteArray(100000, 'x') + " z}", document));
    QCOMPARE(document.toPlainText(), u"z"_qs);
    QVERIFY2(timer.elapsed() < 20000, "deep input took too long");
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtf_reader.moc"
