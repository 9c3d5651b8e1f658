/*
 * Checks how ReadTableLabels() turns a table label file into two sets of data: the default texts
 * in tableLabels, and the counts and labels in use in calc. A test either reads the fixture folder
 * or has readLines() or readBytes() put a made-up fttable.GER into a temporary folder, then looks
 * at the shared m_config. A count line decides how many lines belong to its table, so several
 * tests look at the table after the one they changed, to see that the reading is still in step.
 */
#include "calcconfig/calc_table_labels.h"
#include "calcconfig/config_state.h"
#include "store/dialog_text_writer.h"
#include "store/table_labels.h"
#include "support/temp_root.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <memory>

namespace {

// Ends in a slash because ReadTableLabels() is given its folder that way; readLines() and
// readBytes() append one to their temporary path.
const QString GerFolder = QStringLiteral(FT_TEST_DATA_DIR "/dialog/GER/");

// A table label file: header, then per table a comment, the count and
// count + 1 label lines "T<t> <i>", then the result block.
QStringList labelFile(const QList<int> &counts, int results)
{
    QStringList lines{QStringLiteral("fttable")};
    // Table numbers start at 1, the list at 0. A table takes count + 3 lines: count 2 gives the
    // comment, the count, "T1 0", "T1 1" and "T1 2", where label 0 is the title.
    for (qsizetype t = 1; t <= counts.size(); ++t) {
        lines << QStringLiteral("--%1--").arg(t) << QString::number(counts.at(t - 1));
        for (int i = 0; i <= counts.at(t - 1); ++i)
            lines << QStringLiteral("T%1 %2").arg(t).arg(i);
    }
    // Unlike a table, this block has no title line: count 2 is followed by "R 1" and "R 2". The
    // count is read into TableFieldLabelCount[22].
    lines << QStringLiteral("--22--") << QString::number(results);
    for (int i = 1; i <= results; ++i)
        lines << QStringLiteral("R %1").arg(i);
    return lines;
}

// The same count for tables 1 to 14, the table blocks that come before the result block.
QList<int> counts14(int value)
{
    return QList<int>(14, value);
}

} // namespace

// Qt Test calls the private slots as tests, runs init() before each test function and data row,
// and feeds countLine() from countLine_data().
class TstTableLabels : public QObject
{
    Q_OBJECT

private:
    // Replaced by init(), so a test can preset single fields as markers without them reaching the
    // next test.
    std::unique_ptr<ConfigState> m_config;
    // Reads the lines as the German table label file into m_config.
    bool readLines(const QStringList &lines);
    // Takes the bytes as they are, for line ends and character codes that a list of lines cannot
    // express.
    bool readBytes(const QByteArray &bytes);

private Q_SLOTS:
    void init() { m_config = std::make_unique<ConfigState>(); }
    void fixtureFile();
    void countZeroHoldsOnlyTheTitle();
    void countAboveTheTableIsCut();
    void missingFileChangesNothing();
    void shortFileFillsWhatItHolds();
    void countLine_data();
    void countLine();
    void labelsBeyondTheCountStay();
    void lfOnly();
    void jsonDump();
    void writtenFileReadsBack();
};

bool TstTableLabels::readLines(const QStringList &lines)
{
    // Has to live until ReadTableLabels() returns, since the file lies in its folder; the result
    // is in m_config by then.
    TempRoot root;
    root.writeLines(QStringLiteral("fttable.GER"), lines);
    return ReadTableLabels(root.path() + QLatin1Char('/'), QStringLiteral(".GER"),
                           m_config->tableLabels, m_config->calc);
}

bool TstTableLabels::readBytes(const QByteArray &bytes)
{
    TempRoot root;
    root.writeBytes(QStringLiteral("fttable.GER"), bytes);
    return ReadTableLabels(root.path() + QLatin1Char('/'), QStringLiteral(".GER"),
                           m_config->tableLabels, m_config->calc);
}

void TstTableLabels::fixtureFile()
{
    QVERIFY(
        ReadTableLabels(GerFolder, QStringLiteral(".GER"), m_config->tableLabels, m_config->calc));
    // The same line fills both places: label 5 of table 1 is expected in the defaults and among
    // the labels in use.
    const auto &defaults = m_config->tableLabels.DefaultTableFieldLabels;
    const CalcConfig &calc = m_config->calc;
    QCOMPARE(calc.TableFieldLabelCount[1], qint16(5));
    QCOMPARE(defaults[1][0], QStringLiteral("Tabelle 1 Größe"));
    QCOMPARE(defaults[1][5], QStringLiteral("T1 Feld 5 Maß"));
    QCOMPARE(calc.TableFieldLabels[1][5], QStringLiteral("T1 Feld 5 Maß"));
    QCOMPARE(calc.TableFieldLabelCount[2], qint16(4)); // count written in quotes
    QCOMPARE(defaults[2][4], QStringLiteral("T2 Feld 4 Maß"));
    QCOMPARE(calc.TableFieldLabelCount[14], qint16(4));
    QCOMPARE(defaults[14][0], QStringLiteral("Tabelle 14 Größe"));
    QCOMPARE(calc.TableFieldLabels[14][4], QStringLiteral("T14 Feld 4 Maß"));
    // Result texts: whole lines, commas and quotes kept; the labels in use stay.
    QCOMPARE(calc.TableFieldLabelCount[22], qint16(3));
    const auto &results = m_config->tableLabels.DefaultErgebnisText;
    QCOMPARE(results[1], QStringLiteral("Ergebnis 1 Stückkosten"));
    QCOMPARE(results[2], QStringLiteral("Ergebnis 2, mit Komma"));
    QCOMPARE(results[3], QStringLiteral("\"Ergebnis 3\""));
    QCOMPARE(calc.ErgebnisText[1], QString());
}

void TstTableLabels::countZeroHoldsOnlyTheTitle()
{
    // Table 3 of the fixture has the count 0: one line, its title; table 4 follows.
    QVERIFY(
        ReadTableLabels(GerFolder, QStringLiteral(".GER"), m_config->tableLabels, m_config->calc));
    QCOMPARE(m_config->calc.TableFieldLabelCount[3], qint16(0));
    QCOMPARE(m_config->tableLabels.DefaultTableFieldLabels[3][0],
             QStringLiteral("Tabelle 3 Größe"));
    // The line after the title is already the comment of table 4 and must not end up as label 1.
    QCOMPARE(m_config->tableLabels.DefaultTableFieldLabels[3][1], QString());
    QCOMPARE(m_config->tableLabels.DefaultTableFieldLabels[4][0],
             QStringLiteral("Tabelle 4 Größe"));
}

void TstTableLabels::countAboveTheTableIsCut()
{
    // Table 2 claims 300 labels, more than a table holds: all its lines are
    // read, so table 3 still lines up, but only 255 are kept.
    QList<int> counts = counts14(2);
    // Index 1 is table 2. Its block has 301 label lines, "T2 0" to "T2 300"; a reader that stopped
    // at 255 would find "T2 256" where the comment of table 3 belongs.
    counts[1] = 300;
    QVERIFY(readLines(labelFile(counts, 400)));
    const auto &defaults = m_config->tableLabels.DefaultTableFieldLabels;
    QCOMPARE(m_config->calc.TableFieldLabelCount[2], qint16(CalcLabels::MaxLabels));
    QCOMPARE(defaults[2][CalcLabels::MaxLabels], QStringLiteral("T2 255"));
    QCOMPARE(m_config->calc.TableFieldLabels[2][CalcLabels::MaxLabels], QStringLiteral("T2 255"));
    QCOMPARE(defaults[3][0], QStringLiteral("T3 0"));
    QCOMPARE(defaults[14][2], QStringLiteral("T14 2"));
    // The 400 results are cut in the same way, and the stored count is the cut one.
    QCOMPARE(m_config->calc.TableFieldLabelCount[22], qint16(CalcLabels::MaxResultTexts));
    QCOMPARE(m_config->tableLabels.DefaultErgebnisText[CalcLabels::MaxResultTexts],
             QStringLiteral("R 255"));
}

void TstTableLabels::missingFileChangesNothing()
{
    // Values that differ from a new state, so that clearing them would show up as well as
    // overwriting them.
    m_config->calc.TableFieldLabelCount[1] = 7;
    m_config->calc.TableFieldLabels[1][0] = QStringLiteral("aus Datei 04");
    TempRoot root;
    QVERIFY(!ReadTableLabels(root.path() + QLatin1Char('/'), QStringLiteral(".GER"),
                             m_config->tableLabels, m_config->calc));
    QCOMPARE(m_config->calc.TableFieldLabelCount[1], qint16(7));
    QCOMPARE(m_config->calc.TableFieldLabels[1][0], QStringLiteral("aus Datei 04"));
    QCOMPARE(m_config->tableLabels.DefaultTableFieldLabels[1][0], QString());
}

void TstTableLabels::shortFileFillsWhatItHolds()
{
    m_config->calc.TableFieldLabelCount[2] = 9;
    m_config->calc.TableFieldLabels[2][0] = QStringLiteral("alt");
    // A table with count 3 takes 6 lines. The cut keeps the header, these 6, and of table 2 the
    // comment, the count, "T2 0" and "T2 1".
    QStringList lines =
        labelFile(counts14(3), 2).mid(0, 1 + 6 + 4); // table 1, table 2 up to label 1
    QVERIFY(readLines(lines));
    QCOMPARE(m_config->calc.TableFieldLabelCount[1], qint16(3));
    QCOMPARE(m_config->tableLabels.DefaultTableFieldLabels[1][3], QStringLiteral("T1 3"));
    // The count comes from its own line, so it is 3 although label 2 has no line any more. Table 3
    // is not reached and keeps its initial 0.
    QCOMPARE(m_config->calc.TableFieldLabelCount[2], qint16(3));
    QCOMPARE(m_config->calc.TableFieldLabels[2][0], QStringLiteral("T2 0"));
    QCOMPARE(m_config->calc.TableFieldLabels[2][1], QStringLiteral("T2 1"));
    QCOMPARE(m_config->calc.TableFieldLabels[2][2], QString());
    QCOMPARE(m_config->calc.TableFieldLabelCount[3], qint16(0));
}

// The count line of table 1, and what table 1 and table 2 hold afterwards.
// A count that is no whole number of 0 or more ends the reading: the lines
// after it cannot be placed.
void TstTableLabels::countLine_data()
{
    QTest::addColumn<QString>("countLine");
    QTest::addColumn<int>("count1");
    QTest::addColumn<QString>("title2");

    // In the accepted rows title2 shows that exactly 2 was used. Were "2.5" taken as 3, "--2--"
    // would become label 3 of table 1 and the title of table 2 would be missed.
    QTest::newRow("plain") << "2" << 2 << "T2 0";
    QTest::newRow("quoted") << "\"2\"" << 2 << "T2 0";
    QTest::newRow("blanks and a comment") << "  2 , zwei Felder" << 2 << "T2 0";
    QTest::newRow("half rounds to even") << "2.5" << 2 << "T2 0";
    // The -1 in this and the next rows is the marker set by countLine(), left in place because the
    // count was refused; the empty title2 shows that the reading ended there.
    QTest::newRow("no number") << "zwei" << -1 << "";
    QTest::newRow("empty") << "" << -1 << "";
    QTest::newRow("negative") << "-1" << -1 << "";
}

void TstTableLabels::countLine()
{
    QFETCH(QString, countLine);
    QFETCH(int, count1);
    QFETCH(QString, title2);
    m_config->calc.TableFieldLabelCount[1] = -1;
    QStringList lines = labelFile(counts14(2), 1);
    // Index 0 is the header and 1 the comment of table 1, so 2 is its count line.
    lines[2] = countLine;
    // A refused count still gives true, unlike a missing file.
    QVERIFY(readLines(lines));
    QCOMPARE(int(m_config->calc.TableFieldLabelCount[1]), count1);
    QCOMPARE(m_config->tableLabels.DefaultTableFieldLabels[2][0], title2);
}

void TstTableLabels::labelsBeyondTheCountStay()
{
    // Count 2 writes labels 0 to 2, so label 5 lies outside what the file replaces.
    m_config->calc.TableFieldLabels[1][5] = QStringLiteral("aus Datei 04");
    QVERIFY(readLines(labelFile(counts14(2), 0)));
    QCOMPARE(m_config->calc.TableFieldLabels[1][2], QStringLiteral("T1 2"));
    QCOMPARE(m_config->calc.TableFieldLabels[1][5], QStringLiteral("aus Datei 04"));
    QCOMPARE(m_config->calc.TableFieldLabelCount[22], qint16(0));
}

void TstTableLabels::lfOnly()
{
    // The literal is split after \xdf because the following e would be read as one more hex digit.
    // The two codes are ß and ä in Windows-1252, and the last line has no line end.
    QVERIFY(readBytes(QByteArray("kopf\n--1--\n1\nMa\xdf"
                                 "e\nL\xe4nge")));
    QCOMPARE(m_config->tableLabels.DefaultTableFieldLabels[1][0], QStringLiteral("Maße"));
    QCOMPARE(m_config->tableLabels.DefaultTableFieldLabels[1][1], QStringLiteral("Länge"));
}

void TstTableLabels::jsonDump()
{
    QVERIFY(readLines(labelFile(counts14(1), 2)));
    const QJsonObject json = TableLabelsToJson(m_config->tableLabels);
    QCOMPARE(json.value(QStringLiteral("TableFieldLabelCount"))
                 .toObject()
                 .value(QStringLiteral("22"))
                 .toInt(),
             2);
    const QJsonArray table14 = json.value(QStringLiteral("DefaultTableFieldLabels"))
                                   .toObject()
                                   .value(QStringLiteral("14"))
                                   .toArray();
    // Count 1 gives two entries because the title is part of the array; the two results below give
    // two entries without a title.
    QCOMPARE(table14.size(), 2);
    QCOMPARE(table14.at(1).toString(), QStringLiteral("T14 1"));
    QCOMPARE(json.value(QStringLiteral("DefaultErgebnisText")).toArray().size(), 2);
}

void TstTableLabels::writtenFileReadsBack()
{
    QVERIFY(
        ReadTableLabels(GerFolder, QStringLiteral(".GER"), m_config->tableLabels, m_config->calc));
    const QStringList lines = DialogTextWriter::tableLabelLines(m_config->tableLabels);
    // A second, new state: a line lost in writing cannot be covered up by what the first read left
    // behind.
    auto copy = std::make_unique<ConfigState>();
    TempRoot root;
    root.writeLines(QStringLiteral("fttable.GER"), lines);
    QVERIFY(ReadTableLabels(root.path() + QLatin1Char('/'), QStringLiteral(".GER"),
                            copy->tableLabels, copy->calc));
    QCOMPARE(TableLabelsToJson(copy->tableLabels), TableLabelsToJson(m_config->tableLabels));
    // The dump is made from tableLabels alone, so the counts in calc need their own comparison.
    QCOMPARE(copy->calc.TableFieldLabelCount, m_config->calc.TableFieldLabelCount);
}

// Guiless: the tests run with a QCoreApplication and need no display. The moc include has to
// follow the class, as Q_OBJECT is used in a .cpp.
QTEST_GUILESS_MAIN(TstTableLabels)
#include "tst_table_labels.moc"
