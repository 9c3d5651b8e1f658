/*
 * Follows a printout from its settings to the finished PDF. Header codes, source defaults and date
 * texts are checked on their own first; then small models go through PagePlan::build, which fixes
 * block, column widths, row heights and page count for one paper size. The plan and the same model
 * then go to PrintOutput, and the PDF is read back as text to see what reached the paper. Lengths
 * are in twips, 1440 to the inch. The last tests make the output fail and check the reported error
 * and, for files, that the old content is kept.
 */
#include "grid/grid_model.h"
#include "print/page_plan.h"
#include "print/print_header_parser.h"
#include "print/print_output.h"
#include "print/print_sources.h"
#include "support/pdf_text.h"
#include "support/small_disk.h"
#include "windows/print_catalogue.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A grid of rows x columns whose cells hold "r<row>c<column>".
std::unique_ptr<QStandardItemModel> grid(int rows, int columns)
{
    // The model owns the items set into it. Indexes count from 0 but the texts from 1, so the item
    // at (0, 0) reads "r1c1".
    auto model = std::make_unique<QStandardItemModel>(rows, columns);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            model->setItem(r, c, new QStandardItem(u"r%1c%2"_s.arg(r + 1).arg(c + 1)));
    }
    return model;
}

// Settings of known sizes: no header, every column an inch wide.
PrintSettings inchColumns(int columns)
{
    PrintSettings s;
    s.columnWidthsTwips = QList<int>(columns, 1440);
    return s;
}

// A header line as "L|Arial|12|b:text" parts joined by " + ".
QString describe(const PrintHeader::Line &line)
{
    // The page number is given as 7, so a page code shows up as a 7 in the expected text. A blank
    // line has no parts and becomes an empty string.
    QStringList parts;
    for (const PrintHeader::Part &p : line.parts) {
        parts << u"%1|%2|%3|%4:%5"_s.arg(p.align == PrintHeader::Part::Align::Left ? u"L" : u"R")
                     .arg(p.family)
                     .arg(p.pointSize)
                     .arg(p.bold ? u"b" : u"n")
                     .arg(p.textFor(7));
    }
    return parts.join(u" + ");
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name and "_data". A failed check
// leaves the slot at once, so the later checks of that row don't run. Enum values travel through
// the tables as int and are cast back in the test.
class TestPrintCore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headerParser_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("plain text") << u"Tabelle"_s << QStringList{u"L|Arial|10|n:Tabelle"_s};
        // The space after a quoted font name belongs to the code and is not printed, while "//" is
        // plain text. The change of side starts a new part that keeps font, size and bold.
        QTest::newRow("font, size, bold, left and right")
            << u"/fn\"Arial\" /fz\"12\"/fb1/lVARENO®//X/rSeite /p"_s
            << QStringList{u"L|Arial|12|b:VARENO®//X + R|Arial|12|b:Seite 7"_s};
        // Three line codes make four lines: the second is blank and the last one, after the
        // closing code, is empty but still counted. The space after the side code is text and
        // stays.
        QTest::newRow("new lines, blank line kept")
            << u"a/n/n/fn\"Courier\" /fz\"11\"/l title/n"_s
            << QStringList{u"L|Arial|10|n:a"_s, QString(), u"L|Courier|11|n: title"_s, QString()};
        // Bold is switched off by the font name alone: A is bold, B is not, though no code between
        // them turns bold off.
        QTest::newRow("a new font name ends bold")
            << u"/fb1A/fn\"Times\"B"_s << QStringList{u"L|Arial|10|b:A + L|Times|10|n:B"_s};
        QTest::newRow("unknown code printed")
            << u"50/x%/q"_s << QStringList{u"L|Arial|10|n:50/x%/q"_s};
        // A code that can't be read is printed as it stands, so a typing error shows on the paper
        // and no text is lost.
        QTest::newRow("unclosed quote printed")
            << u"/fn\"Arial ab"_s << QStringList{u"L|Arial|10|n:/fn\"Arial ab"_s};
        QTest::newRow("size that is no number printed")
            << u"/fz\"big\"x"_s << QStringList{u"L|Arial|10|n:/fz\"big\"x"_s};
        QTest::newRow("slash at the end") << u"a/"_s << QStringList{u"L|Arial|10|n:a/"_s};
        // An empty header is one empty line, not an empty list.
        QTest::newRow("empty") << QString() << QStringList{QString()};
    }
    void headerParser()
    {
        QFETCH(QString, header);
        QFETCH(QStringList, lines);
        const QList<PrintHeader::Line> parsed = PrintHeader::parse(header);
        QStringList got;
        for (const PrintHeader::Line &l : parsed)
            got << describe(l);
        QCOMPARE(got, lines);
    }

    void headerForms_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("expected");
        // The end that the three forms share: the page number on the right of the first line, then
        // the setup text on a line of its own. Only the part before it differs: A names "Firma"
        // and "Abteilung", C leaves them out, and B also changes the separators.
        const QString tail =
            u"/rSeite /p/n/fn\"Arial\" /fz\"11\"/l /nSetup: T/n/fn\"Arial\" /fz\"11\"/l "_s;
        QTest::newRow("A") << int(PrintSources::HeaderForm::A)
                           << u"/fn\"Arial\" /fz\"12\"/fb1/lVARENO®//ZUNTAR//CFG 2.99.10// "
                              u"Firma  Abteilung 03-05-2024 // 14:07:09"_s +
                                  tail;
        QTest::newRow("B") << int(PrintSources::HeaderForm::B)
                           << u"/fn\"Arial\" /fz\"12\"/fb1/lVARENO®|ZUNTAR-CFG 2.99.10 | "
                              u"03-05-2024 | 14:07:09"_s +
                                  tail;
        QTest::newRow("C") << int(PrintSources::HeaderForm::C)
                           << u"/fn\"Arial\" /fz\"12\"/fb1/lVARENO®//ZUNTAR//CFG 2.99.10// "
                              u"03-05-2024 // 14:07:09"_s +
                                  tail;
    }
    void headerForms()
    {
        QFETCH(int, form);
        QFETCH(QString, expected);
        // Day and month differ here, so swapped fields would show: 5 March has to come out as
        // 03-05.
        const PrintSources::HeaderValues v{u"CFG 2.99.10"_s, u"Firma"_s, u"Abteilung"_s,
                                           u"Setup: T"_s, QDateTime({2024, 3, 5}, {14, 7, 9})};
        QCOMPARE(PrintSources::headerText(PrintSources::HeaderForm(form),
                                          PrintSources::DateForm::Fixed, v),
                 expected);
    }

    void fixedDateForm_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("clock");
        QTest::newRow("afternoon, 24 h")
            << QDateTime({2024, 3, 5}, {14, 7, 9}) << u"03-05-2024"_s << u"14:07:09"_s;
        // Midnight is written as 00, not 12 or 24, and the year stays that of the day just begun.
        QTest::newRow("midnight") << QDateTime({2023, 12, 31}, {0, 0, 0}) << u"12-31-2023"_s
                                  << u"00:00:00"_s;
    }
    void fixedDateForm()
    {
        QFETCH(QDateTime, time);
        QFETCH(QString, date);
        QFETCH(QString, clock);
        QCOMPARE(PrintSources::dateText(time, PrintSources::DateForm::Fixed), date);
        QCOMPARE(PrintSources::timeText(time, PrintSources::DateForm::Fixed), clock);
    }

    void sourceDefaults_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("jobName");
        QTest::newRow("C200") << u"C200_FTConfig_CFG"_s << 1 << 350 << 720
                              << u"VARENO_C200_Main_Config"_s;
        QTest::newRow("userlist landscape")
            << u"userlist"_s << 2 << 350 << 720 << u"VARENO®-Software"_s;
        QTest::newRow("Stammdaten at the print key")
            << u"Stammdaten"_s << 2 << 288 << 288 << u"VARENO®-Software_Setup_Kunststoffe"_s;
        QTest::newRow("machine records at the print key")
            << u"Stammdaten_Maschinen"_s << 2 << 288 << 288
            << u"VARENO®-Software_Setup_Kunststoffe"_s;
    }
    void sourceDefaults()
    {
        QFETCH(QString, key);
        QFETCH(int, orientation);
        QFETCH(int, top);
        QFETCH(int, left);
        QFETCH(QString, jobName);
        const auto source = PrintSources::find(key);
        QVERIFY(source);
        // The setup name is passed only to sources marked setAtPrintKey. Their job name ends in
        // it, as in "Setup_Kunststoffe", while the job names of the other rows are fixed.
        const PrintSettings s = PrintSources::settingsFor(
            *source, {}, source->setAtPrintKey ? u"Kunststoffe"_s : QString());
        QCOMPARE(int(s.orientation), orientation);
        QCOMPARE(s.margins.top, top);
        QCOMPARE(s.margins.left, left);
        // The bottom margin has no column in the table because it is 350 for every row, even where
        // top and left are 288.
        QCOMPARE(s.margins.bottom, 350);
        QCOMPARE(s.jobName, jobName);
        QVERIFY(s.border && s.gridLines && s.colour && s.columnHeaders && s.onlyCellsWithData);
        QVERIFY(!s.rowHeaders && !s.shadows);
        // An unknown key gives an empty result, so callers have to test it before they use it, as
        // done above.
        QVERIFY(!PrintSources::find(u"Nichts"_s));
    }

    // 200 rows of 232 twips and 10 one-inch columns on A4: in portrait with
    // the default margins 68 rows and 7 columns fit a page.
    void pageCounts_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("margin"); // all four; -1 = the defaults
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("pages");
        // 200 rows at 68 a page need 3 pages down, 10 columns at 7 a page need 2 across: 3 x 2 =
        // 6.
        QTest::newRow("portrait") << 1 << -1 << 0 << 6;
        // The ten columns take 14400 twips and fit the long side of A4, about 16838 twips, so all
        // five pages follow each other downwards.
        QTest::newRow("landscape") << 2 << -1 << 0 << 5;
        // Two inches less each way leave about 9026 x 13958 twips: 6 columns and at most 60 rows a
        // page, so 2 across x 4 down = 8.
        QTest::newRow("inch margins") << 1 << 1440 << 0 << 8;
        // Left and right together would take 18000 twips, more than the paper is wide. The count
        // equals that of the default margins.
        QTest::newRow("margins that leave no room fall back") << 1 << 9000 << 0 << 6;
        QTest::newRow("cell range 1-68 x 1-7") << 1 << -1 << 1 << 1;
    }
    void pageCounts()
    {
        QFETCH(int, orientation);
        QFETCH(int, margin);
        QFETCH(int, type);
        QFETCH(int, pages);
        const auto model = grid(200, 10);
        PrintSettings s = inchColumns(10);
        s.orientation = PageOrientation(orientation);
        if (margin >= 0)
            s.margins = PrintMargins{margin, margin, margin, margin};
        s.type = PrintType(type);
        // The order is first and last column, then first and last row, counted from 1. The range
        // is set for every row of the table, but only type 1 prints by it; the others still count
        // the whole grid.
        s.cellRange = PrintCellRange{1, 7, 1, 68};
        QCOMPARE(PagePlan::build(*model, s, PrintOutput::A4Twips).pageCount(), pages);
    }

    void onlyCellsWithData()
    {
        // Data only in rows 1-50 of columns 1-3.
        const auto model = grid(200, 10);
        for (int r = 0; r < 200; ++r) {
            for (int c = 0; c < 10; ++c) {
                if (r >= 50 || c >= 3)
                    model->item(r, c)->setText(QString());
            }
        }
        // Leaving out empty cells is the default, so the first plan needs no setting for it.
        PrintSettings s = inchColumns(10);
        const PagePlan used = PagePlan::build(*model, s, PrintOutput::A4Twips);
        QCOMPARE(used.pageCount(), 1);
        // The block is counted from 0 with columns as x and rows as y: 3 wide and 50 high. That is
        // below the 7 columns and 68 rows of a page, hence one page.
        QCOMPARE(used.block(), QRect(0, 0, 3, 50));
        s.onlyCellsWithData = false;
        QCOMPARE(PagePlan::build(*model, s, PrintOutput::A4Twips).pageCount(), 6);
    }

    void pagesToPrint_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("all") << 0 << 1 << 1 << 1 << QList<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("pages 2-3") << 3 << 2 << 3 << 1 << QList<int>{2, 3};
        // The plan has 6 pages, so 5-9 becomes 5 and 6. A range that starts behind page 6 gives an
        // empty list and not the last page.
        QTest::newRow("range beyond the end is cut") << 3 << 5 << 9 << 1 << QList<int>{5, 6};
        QTest::newRow("range after the end prints nothing") << 3 << 7 << 9 << 1 << QList<int>{};
        QTest::newRow("current page") << 2 << 1 << 1 << 4 << QList<int>{4};
    }
    void pagesToPrint()
    {
        QFETCH(int, type);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, current);
        QFETCH(QList<int>, pages);
        const auto model = grid(200, 10);
        PrintSettings s = inchColumns(10);
        const PagePlan plan = PagePlan::build(*model, s, PrintOutput::A4Twips);
        // The plan is built before the type is set, so it covers the whole grid in every row. The
        // choice of pages is made afterwards, from the settings handed to pagesToPrint.
        s.type = PrintType(type);
        s.firstPage = first;
        s.lastPage = last;
        QCOMPARE(plan.pagesToPrint(s, current), pages);
    }

    // A row takes the height of its largest font, whether the model tells it
    // per row (the grid model) or per cell.
    void rowHeightFollowsTheLargestFont()
    {
        GridModel cells;
        cells.setSize(3, 2);
        cells.setDefaultFont(QFont(u"Arial"_s, 8));
        // CellRange counts from 1 and item() below from 0, so both models get the large font in
        // the same cell, which is row 1 of the plan.
        cells.setFont(CellRange{2, 2, 2, 2}, u"Arial"_s, 20);
        auto plain = grid(3, 2);
        plain->item(1, 1)->setFont(QFont(u"Arial"_s, 20));
        PrintSettings s;
        // The GridModel holds no texts, so leaving out empty cells has to be off for its rows to
        // be in the plan.
        s.onlyCellsWithData = false;
        for (const QAbstractItemModel *model :
             {static_cast<const QAbstractItemModel *>(&cells),
              static_cast<const QAbstractItemModel *>(plain.get())}) {
            const PagePlan plan = PagePlan::build(*model, s, PrintOutput::A4Twips);
            // The plain model sets no font for row 0, so this also checks that a cell without a
            // font is measured as 8 point.
            QCOMPARE(plan.rowHeight(0), PrintCells::rowHeightFor(8));
            QCOMPARE(plan.rowHeight(1), PrintCells::rowHeightFor(20));
        }
    }

    void emptyGridPrintsOnePage()
    {
        QStandardItemModel empty(0, 0);
        PrintSettings s;
        // The header must come out even without any cells, which is why an empty grid still counts
        // as one page.
        s.headerText = u"Kopf"_s;
        const PagePlan plan = PagePlan::build(empty, s, PrintOutput::A4Twips);
        QCOMPARE(plan.pageCount(), 1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"empty.pdf"_s);
        QVERIFY(PrintOutput::writePdf(pdf, empty, plan, {1}).ok);
        QVERIFY(pdfText(pdf).contains(u"Kopf"_s));
    }

    // The header of a printout of "Sonderkosten" made at 5 March 2024 14:07:09.
    void sonderkostenHeaderInPdf()
    {
        const auto model = grid(300, 3);
        const PrintSources::HeaderValues v{u"CFG 2.99.10"_s, u"Firma"_s, u"Abteilung"_s,
                                           u"Setup: Sonderkosten"_s,
                                           QDateTime({2024, 3, 5}, {14, 7, 9})};
        const PrintSettings s =
            PrintSources::settingsFor(*PrintSources::find(u"Sonderkosten"_s), v);
        const PagePlan plan = PagePlan::build(*model, s, PrintOutput::A4Twips);
        QVERIFY(plan.pageCount() >= 3);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"sk.pdf"_s);
        const PrintOutput::Result r = PrintOutput::writePdf(pdf, *model, plan, {1, 2, 3});
        QVERIFY2(r.ok, qPrintable(r.error));
        const QString text = pdfText(pdf);
        // Left and right part of the header stand on the same line of the PDF text. simplified()
        // reduces the gap between them, and the two spaces after "Firma", to one space each.
        const QString firstLine = text.section(u'\n', 0, 0).simplified();
        QVERIFY2(firstLine.startsWith(
                     u"VARENO®//ZUNTAR//CFG 2.99.10// Firma Abteilung 03-05-2024 // 14:07:09"_s),
                 qPrintable(firstLine));
        QVERIFY2(firstLine.endsWith(u"Seite 1"_s), qPrintable(firstLine));
        QVERIFY(text.contains(u"Setup: Sonderkosten"_s));
        QVERIFY(text.contains(u"r1c1"_s));
        // The number of pages follows the list given to writePdf, even if the plan has more.
        QCOMPARE(pdfInfo(pdf, u"Pages"_s), u"3"_s);
    }

    void pageRangeAndOrientationInPdf_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("C200 portrait") << u"C200_FTConfig_CFG"_s << false;
        QTest::newRow("Stammdaten landscape") << u"Stammdaten"_s << true;
    }
    void pageRangeAndOrientationInPdf()
    {
        QFETCH(QString, key);
        QFETCH(bool, landscape);
        const auto model = grid(400, 4);
        // Orientation and margins come from the source; only the range is set here. 400 rows give
        // enough pages for 2 and 3 to exist.
        PrintSettings s = PrintSources::settingsFor(*PrintSources::find(key), {});
        s.type = PrintType::PageRange;
        s.firstPage = 2;
        s.lastPage = 3;
        const PagePlan plan = PagePlan::build(*model, s, PrintOutput::A4Twips);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"range.pdf"_s);
        QVERIFY(PrintOutput::writePdf(pdf, *model, plan, plan.pagesToPrint(s, 1)).ok);
        QCOMPARE(pdfInfo(pdf, u"Pages"_s), u"2"_s);
        // "Page size: 841.89 x 595.28 pts (A4)"
        const QStringList size = pdfInfo(pdf, u"Page size"_s).split(u' ');
        // Width and height are the first and third word, with the "x" between them, so fewer than
        // three words can't be read.
        QVERIFY(size.size() >= 3);
        QCOMPARE(size.at(0).toDouble() > size.at(2).toDouble(), landscape);
        const QString text = pdfText(pdf);
        // The first cell stands on page 1, which the range leaves out.
        QVERIFY(!text.contains(u"r1c1 "_s));
    }

    // A key is never cut: its column widens to the longest key (it once
    // printed "KH-PA46-G…" in the width the window gave the column).
    void keysAreNeverCut()
    {
        auto model = grid(30, 3);
        // The number is padded to two digits, from "KH-PA46-GF30-01" to "KH-PA46-GF30-30", so all
        // keys have 15 characters.
        for (int r = 0; r < 30; ++r)
            model->item(r, 0)->setText(u"KH-PA46-GF30-%1"_s.arg(r + 1, 2, 10, QChar(u'0')));
        PrintSettings s;
        // 600 twips are less than half an inch, too narrow for such a key. The width in the
        // settings is thus a wish that the plan may exceed for the key column.
        s.columnWidthsTwips = {600, 1440, 1440};
        const PagePlan plan = PagePlan::build(*model, s, PrintOutput::A4Twips);
        QVERIFY(plan.columnWidth(0) > 600);
        QCOMPARE(plan.pageCount(), 1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"keys.pdf"_s);
        QVERIFY(PrintOutput::writePdf(pdf, *model, plan, {1}).ok);
        const QString text = pdfText(pdf);
        for (int r : {1, 17, 30})
            QVERIFY2(text.contains(u"KH-PA46-GF30-%1"_s.arg(r, 2, 10, QChar(u'0'))),
                     qPrintable(text));
        QVERIFY(!text.contains(u"…"_s));
    }

    // A text wider than the page wraps in its cell, whose row grows; all of it
    // is printed.
    void longTextWraps()
    {
        auto model = grid(3, 2);
        QStringList words;
        for (int i = 1; i <= 60; ++i)
            words << u"Wort%1"_s.arg(i);
        model->item(1, 1)->setText(words.join(u' '));
        PrintSettings s;
        s.columnWidthsTwips = {1440, 1440};
        const PagePlan plan = PagePlan::build(*model, s, PrintOutput::A4Twips);
        QCOMPARE(plan.pageCount(), 1);
        // The column may grow beyond its 1440 twips, but not beyond the printable width; what
        // still doesn't fit makes the row higher.
        QVERIFY(plan.columnWidth(1) <= plan.printableTwips().width());
        QVERIFY(plan.rowHeight(1) > 2 * plan.rowHeight(0));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"wrap.pdf"_s);
        QVERIFY(PrintOutput::writePdf(pdf, *model, plan, {1}).ok);
        // The PDF is kept for viewing only if the variable names a folder. QFile::copy doesn't
        // overwrite, so a copy already there stays.
        if (const QString shots = qEnvironmentVariable("FT_SCREENSHOT_DIR"); !shots.isEmpty())
            QFile::copy(pdf, QDir(shots).filePath(u"wrapped_text.pdf"_s));
        // A wrapped line may end after any word. simplified() turns the line break into a space,
        // so the words can be searched with the space behind them, which keeps "Wort1 " from
        // matching "Wort10".
        const QString text = pdfText(pdf, false).simplified();
        for (const QString &w : {u"Wort1 "_s, u"Wort30 "_s, u"Wort60"_s})
            QVERIFY2(text.contains(w), qPrintable(text));
    }

    // A grid a few percent wider than the page is printed a little smaller on
    // one page across (its last column once stood alone on page 2); a grid
    // much wider goes on across pages at full size.
    void slightlyTooWideIsScaled_data()
    {
        QTest::addColumn<double>("share"); // of the printable width
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("scaled");
        QTest::newRow("fits") << 0.95 << 1 << false;
        QTest::newRow("5 % too wide") << 1.05 << 1 << true;
        QTest::newRow("half a page too wide") << 1.5 << 2 << false;
    }
    void slightlyTooWideIsScaled()
    {
        QFETCH(double, share);
        QFETCH(int, pages);
        QFETCH(bool, scaled);
        auto model = grid(10, 7);
        // The printable width is asked from a first plan with default settings, so the shares hold
        // for whatever margins these have.
        const int printable =
            PagePlan::build(*model, PrintSettings{}, PrintOutput::A4Twips).printableTwips().width();
        PrintSettings s;
        // With 10000 printable twips and a share of 1.05, each of the seven columns is 1500 wide,
        // 10500 in all.
        s.columnWidthsTwips = QList<int>(7, int(printable * share / 7));
        const PagePlan plan = PagePlan::build(*model, s, PrintOutput::A4Twips);
        QCOMPARE(plan.pageCount(), pages);
        QCOMPARE(plan.gridScale() < 1, scaled);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"wide.pdf"_s);
        QVERIFY(PrintOutput::writePdf(pdf, *model, plan, plan.pagesToPrint(s, 1)).ok);
        // The last cell must be there in every case, whether the grid was made smaller or went on
        // to a second page.
        QVERIFY(pdfText(pdf).contains(u"r10c7"_s));
        if (const QString shots = qEnvironmentVariable("FT_SCREENSHOT_DIR");
            !shots.isEmpty() && scaled)
            QFile::copy(pdf, QDir(shots).filePath(u"scaled_grid.pdf"_s));
    }

    // Texts and columns larger than the page print cut, never break the run.
    void oversizedCells()
    {
        auto model = grid(3, 3);
        // A single word of 10000 letters has no space at which it could wrap, unlike the text in
        // longTextWraps.
        model->item(0, 0)->setText(QString(10000, u'W'));
        model->item(1, 1)->setText(u"zwei\nZeilen"_s);
        PrintSettings s;
        s.columnWidthsTwips = {40000, 500, 1440};
        s.rowHeaders = true;
        s.shadows = true;
        const PagePlan plan = PagePlan::build(*model, s, PrintOutput::A4Twips);
        // The first column asks for 40000 twips on paper about 11906 wide, yet it doesn't spread
        // over several pages.
        QCOMPARE(plan.pageCount(), 2);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"big.pdf"_s);
        QVERIFY(PrintOutput::writePdf(pdf, *model, plan, {1, 2}).ok);
        QVERIFY(pdfText(pdf).contains(u"WWWW"_s));
    }

    // A full disk: the write fails, says so, and the file there stays whole.
    void fullDiskKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(u"disk"_s);
        QDir().mkpath(folder);
        const QString pdf = folder + u"/grid.pdf"_s;
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        SmallDisk disk(folder, 256 * 1024);
        // Where the small disk can't be mounted, the test is skipped with the reason instead of
        // failing.
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.skipReason()));
        // The disk is filled before the write starts, so the failure doesn't depend on the size of
        // the PDF.
        QVERIFY(disk.fill());
        const auto model = grid(2000, 6);
        const PagePlan plan = PagePlan::build(*model, PrintSettings{}, PrintOutput::A4Twips);
        const PrintOutput::Result r =
            PrintOutput::writePdf(pdf, *model, plan, plan.pagesToPrint(PrintSettings{}, 1));
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(u"grid.pdf"_s), qPrintable(r.error));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }

    // A printer that refuses a page ends the job with the page it refused.
    void printerFailingMidJob()
    {
        // A paged device that takes two pages, then refuses the next.
        class FailingPrinter : public QPdfWriter
        {
        public:
            using QPdfWriter::QPdfWriter;
            // The first page is open from the start, so newPage() is first called for page 2: the
            // count becomes 1 and the call passes. For page 3 it becomes 2, and the base class is
            // no longer asked.
            bool newPage() override { return ++m_pages < 2 && QPdfWriter::newPage(); }

        private:
            int m_pages = 0;
        };
        const auto model = grid(400, 3);
        const PagePlan plan = PagePlan::build(*model, PrintSettings{}, PrintOutput::A4Twips);
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        FailingPrinter printer(&sink);
        // The device gets the layout of the plan before anything is painted, so that paper and
        // plan agree from the first page on.
        printer.setPageLayout(PrintOutput::pageLayout(plan));
        const PrintOutput::Result r = PrintOutput::printPages(printer, *model, plan, {1, 2, 3, 4});
        QVERIFY(!r.ok);
        // Only finished pages count: four were asked for, the third was refused, and the fourth
        // isn't tried.
        QCOMPARE(r.pagesPrinted, 2);
        QCOMPARE(r.error, u"the printer refused page 3"_s);
    }

    void failedWriteKeepsTheOldFile()
    {
        const auto model = grid(3, 3);
        const PagePlan plan = PagePlan::build(*model, PrintSettings{}, PrintOutput::A4Twips);
        QTemporaryDir dir;
        const PrintOutput::Result missing =
            PrintOutput::writePdf(dir.filePath(u"no/such/dir/a.pdf"_s), *model, plan, {1});
        QVERIFY(!missing.ok);
        QVERIFY2(missing.error.contains(u"no/such/dir/a.pdf"_s), qPrintable(missing.error));

        const QString pdf = dir.filePath(u"old.pdf"_s);
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // An empty list of pages is an error, not a PDF without pages.
        const PrintOutput::Result none = PrintOutput::writePdf(pdf, *model, plan, {});
        QVERIFY(!none.ok);
        int pages = 0;
        // The callback is told how many pages are done and stops the run by returning false, here
        // after the second of three. The count stays at 2, so it isn't called again. Both
        // temporary grids live until writePdf returns.
        const PrintOutput::Result stopped = PrintOutput::writePdf(
            pdf, *grid(400, 3),
            PagePlan::build(*grid(400, 3), PrintSettings{}, PrintOutput::A4Twips), {1, 2, 3},
            [&](int done, int) {
                pages = done;
                return done < 2;
            });
        QVERIFY(stopped.cancelled);
        QCOMPARE(pages, 2);
        // Read after both attempts: neither the refused nor the cancelled write has touched the
        // file.
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }
};

// Fonts and text measuring need a GUI application, which QTEST_MAIN creates and QTEST_GUILESS_MAIN
// would not.
QTEST_MAIN(TestPrintCore)
#include "tst_print_core.moc"
