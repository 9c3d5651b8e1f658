/*
 * Tests the writing of BIFF8 .xls workbooks by round trip: a table model goes in through
 * WorkbookExport::write, and the saved file is read back by FreeXL, in one test by the program's
 * own reader, and by xlrd where it is installed. FunctionModel supplies the cells, expected()
 * turns a model value into the form FreeXL returns, and compareSheet() checks headings and cells
 * against the model. Other tests cover cells that are altered, tables that are refused and sheet
 * names that are adjusted. The last ones go through GridSpreadsheetExport and check its files, its
 * log and the message it sends to the port.
 */
#include "import/workbook_sheet.h"
#include "masterdata/spreadsheet/biff8_workbook.h"
#include "masterdata/spreadsheet/grid_spreadsheet_export.h"
#include "masterdata/spreadsheet/spreadsheet_roles.h"
#include "masterdata/spreadsheet/workbook_export.h"
#include "store/dialog_texts.h"
#include "store/message_texts.h"
#include "support/freexl_sheet.h"
#include "support/scripted_message_port.h"
#include "support/temp_root.h"

#include <QAbstractTableModel>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// A model whose cells a function gives, so that large sheets cost no memory.
class FunctionModel : public QAbstractTableModel
{
public:
    // The function is kept and called anew on each read, so whatever a lambda captures by
    // reference must outlive the model. It must also give the same answer each time, because
    // compareSheet() asks the model again after the file is written.
    FunctionModel(int rows, int columns, std::function<QVariant(int, int)> cell,
                  QStringList headings = {})
        : m_rows(rows)
        , m_columns(columns)
        , m_cell(std::move(cell))
        , m_headings(std::move(headings))
    {
    }
    // The table is flat: a valid parent index is a cell, and a cell has no child rows or columns.
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &p = {}) const override
    {
        return p.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Values are given for the edit role alone. A test that needs a displayed text differing
        // from the value has to override this, as Shown does further down.
        if (role != Qt::EditRole)
            return {};
        return m_cell(index.row(), index.column());
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        // Sections without a heading get a numbered one counted from 1, so with no headings given,
        // section 0 is "Spalte 1". Every column thus has a distinct, non-empty heading to compare.
        return section < m_headings.size() ? m_headings.at(section)
                                           : u"Spalte %1"_s.arg(section + 1);
    }

private:
    int m_rows;
    int m_columns;
    std::function<QVariant(int, int)> m_cell;
    QStringList m_headings;
};

// What FreeXL gives back for a value the model held.
QVariant expected(const QVariant &v)
{
    // Null values and, below, empty strings both come back as an invalid QVariant: the sheet does
    // not tell an empty text from a missing cell.
    if (!v.isValid() || v.isNull())
        return {};
    // Booleans are expected as the whole numbers 1 and 0, not as a type of their own.
    if (v.typeId() == QMetaType::Bool)
        return QVariant(qlonglong(v.toBool() ? 1 : 0));
    if (v.typeId() == QMetaType::QString)
        return v.toString().isEmpty() ? QVariant() : v;
    const double d = v.toDouble();
    // The bound is 2 to the power of 29, the range of a signed 30-bit integer. So 536870911.0 is
    // expected as an integer and 536870912.0 as a double. The strict test on the absolute value
    // also makes -536870912.0 a double here, although that number would still fit into 30 bits.
    if (d == std::floor(d) && std::fabs(d) < 536870912.0)
        return QVariant(qlonglong(d));
    return QVariant(d);
}

// A failed QCOMPARE or QFAIL returns from this helper only; the test is marked as failed, but its
// caller goes on with the next statement.
void compareSheet(const FreeXlSheet &sheet, const QAbstractItemModel &model)
{
    QCOMPARE(sheet.status, FREEXL_OK);
    // The sheet has one row more than the model, because row 0 holds the headings. Model row r is
    // therefore sheet row r + 1, and a model without rows still gives a sheet of one row.
    QCOMPARE(int(sheet.rows), model.rowCount() + 1);
    QCOMPARE(int(sheet.columns), model.columnCount());
    for (int c = 0; c < model.columnCount(); ++c)
        QCOMPARE(sheet.cells.at(0).at(c).toString(),
                 model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    for (int r = 0; r < model.rowCount(); ++r) {
        for (int c = 0; c < model.columnCount(); ++c) {
            const QVariant want = expected(model.data(model.index(r, c), Qt::EditRole));
            const QVariant got = sheet.cells.at(r + 1).at(c);
            if (want.typeId() == QMetaType::Double && got.typeId() == QMetaType::Double) {
                // Two doubles must be equal exactly, without tolerance, since the format stores
                // the full 64 bits. The message prints 17 significant digits, enough to tell any
                // two different doubles apart.
                if (want.toDouble() != got.toDouble())
                    QFAIL(qPrintable(u"row %1 column %2: %3 != %4"_s.arg(r)
                                         .arg(c)
                                         .arg(got.toDouble(), 0, 'g', 17)
                                         .arg(want.toDouble(), 0, 'g', 17)));
            } else if (want != got) {
                // The type names are printed too, because a text "5" and a number 5 would
                // otherwise look the same in the message.
                QFAIL(
                    qPrintable(u"row %1 column %2: \"%3\" (%4) != \"%5\" (%6)"_s.arg(r).arg(c).arg(
                        got.toString(), QString::fromLatin1(got.typeName()), want.toString(),
                        QString::fromLatin1(want.typeName()))));
            }
        }
    }
}

// The texts of the first sheet's column 0 as xlrd (an independent reader of
// the format, Debian's python3-xlrd) reads them, row by row; empty with the
// reason in why when it cannot read the file or is not installed.
QStringList xlrdColumn(const QString &path, QString &why, int column = 0)
{
    const QString python = u"/usr/bin/python3"_s;
    QProcess p;
    // With -c the arguments after the script begin at sys.argv[1], so the path is argv[1] and the
    // column argv[2], counted from 0. json.dumps escapes characters beyond ASCII, so the output
    // does not depend on the encoding of Python's standard output. Numbers are floats in xlrd, and
    // str() makes "2.5" or "5.0" of them.
    p.start(python, {u"-c"_s,
                     u"import json, sys, xlrd\n"
                     u"s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                     u"sys.stdout.write(json.dumps([str(s.cell_value(r, int(sys.argv[2]))) "
                     u"for r in range(s.nrows)]))\n"_s,
                     path, QString::number(column)});
    // A Python that does not start, that runs longer than two minutes or that ends with an
    // exception all lead here. The empty list is a clear sign of failure, since a sheet that was
    // read has at least its heading row.
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        why = QString::fromUtf8(p.readAllStandardError()) + p.errorString();
        return {};
    }
    QStringList texts;
    for (const QJsonValue &v : QJsonDocument::fromJson(p.readAllStandardOutput()).array())
        texts.append(v.toString());
    return texts;
}

bool hasXlrd()
{
    // QProcess::execute gives a negative number when the program cannot be started or crashes, and
    // Python exits with 1 when the import fails, so only 0 means that xlrd can be used.
    return QProcess::execute(u"/usr/bin/python3"_s, {u"-c"_s, u"import xlrd"_s}) == 0;
}

// A text of the length (UTF-16 units) made of a base text, with a character
// beyond the Basic Multilingual Plane (two units) wherever it fits.
QString textOfLength(int length, bool wide, int seed)
{
    const QString pair = u"\U0001F600"_s; // two units
    QString t;
    t.reserve(length);
    // The seed shifts the pattern, so that texts of nearly the same length carry their pairs at
    // different offsets.
    int i = seed;
    while (t.size() < length) {
        // A pair is added only if both units still fit, which makes the result exactly the wanted
        // length. For length 5 and seed 0 the steps are: the pair (2 units), b (3), c (4), and
        // then d, because i is 3 but a second pair would make 6.
        if (wide && t.size() + 2 <= length && (i % 3 == 0))
            t += pair;
        else
            t += QChar(u'a' + i % 26);
        ++i;
    }
    return t;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data, so the two must be renamed together. The column names and types given to addColumn
// must match those in QFETCH.
class TestXlsWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cellsReadBack_data()
    {
        QTest::addColumn<QVariantList>("values");
        const QString long300 = QString(u"Länge€"_s).repeated(50);
        // The largest and the smallest signed 30-bit integers stand among these values, so both
        // ends of the RK range are covered.
        QTest::newRow("whole numbers (RK)")
            << QVariantList{0.0, 1.0, -1.0, 536870911.0, -536870912.0, 42.0};
        // An RK cell can hold a hundredfold integer with a flag to divide by 100, so 12.34 can be
        // kept as 1234 and 1234567.89 as 123456789.
        QTest::newRow("hundredths (RK)") << QVariantList{0.01, 12.34, -0.5, 1234567.89};
        // 0.1 + 0.2 differs from 0.3 only in its last digits, so a writer that rounded to 15
        // digits would fail here. 536870912.0 is the first whole number beyond the 30-bit range.
        QTest::newRow("doubles (NUMBER)")
            << QVariantList{0.1 + 0.2, 1e300, -1e-300, 536870912.0, 3.14159265358979, 1.0 / 3};
        QTest::newRow("integers") << QVariantList{QVariant(qlonglong(7)), QVariant(-3),
                                                  QVariant(qlonglong(4000000000))};
        QTest::newRow("texts") << QVariantList{u"Kunststoff"_s, u"Größe über Maß"_s, u"Preis 3 €"_s,
                                               long300,         u"a\nb"_s,           u" "_s};
        QTest::newRow("empty cells") << QVariantList{QVariant(), u""_s, QVariant(), 5.0};
        QTest::newRow("yes/no") << QVariantList{true, false, true};
    }

    void cellsReadBack()
    {
        QFETCH(QVariantList, values);
        TempRoot root;
        // The values under test stand in the middle column between two texts that name their row
        // and column, so a value that slips into a neighbouring cell, or disturbs it, is noticed.
        FunctionModel model(int(values.size()), 3, [&](int r, int c) {
            return c == 1 ? values.at(r) : QVariant(u"r%1c%2"_s.arg(r).arg(c));
        });
        const QString path = root.file(u"cells.xls"_s);
        const auto result =
            WorkbookExport::write(model, path, WriteTarget::Links::Refuse, u"Blatt"_s);
        QVERIFY2(result.ok(), qPrintable(result.error));
        const FreeXlSheet sheet = FreeXlSheet::read(path);
        QCOMPARE(sheet.sheetName, u"Blatt"_s);
        QCOMPARE(sheet.sheets, 1u);
        compareSheet(sheet, model);
    }

    // Many strings, several of them wide, run over record boundaries of the
    // shared string table; the mini stream and the DIFAT paths are taken by
    // the small and the large sheet.
    void sizes_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("numbers");
        QTest::newRow("empty table (mini stream)") << 0 << 4 << false;
        QTest::newRow("one row (mini stream)") << 1 << 2 << true;
        QTest::newRow("strings over CONTINUE records") << 3000 << 5 << false;
        // Together with the heading row, 65535 model rows fill the 65536 rows a BIFF8 sheet can
        // have. One more row is refused, see tooLargeWritesNothing.
        QTest::newRow("65536 rows x 30 columns (DIFAT)") << 65535 << 30 << true;
    }

    void sizes()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(bool, numbers);
        TempRoot root;
        // Number sheets mix doubles and whole numbers: in row 3, column 1 holds 3.142857... and
        // column 7 holds exactly 4. Column 0 has a different text in each row, which also fills
        // the string table.
        FunctionModel model(rows, columns, [numbers](int r, int c) -> QVariant {
            if (numbers)
                return c == 0 ? QVariant(u"Nr. %1"_s.arg(r)) : QVariant(r + c / 7.0);
            // Unique texts of 40 to 80 characters, every third one with a €.
            QString t = u"Zeile %1 Spalte %2 "_s.arg(r).arg(c).repeated(2 + (r + c) % 2);
            // The euro sign lies outside Latin-1, so these texts need two bytes per character and
            // stand among texts that need one.
            if ((r + c) % 3 == 0)
                t += u"€"_s;
            return t;
        });
        const QString path = root.file(u"size.xls"_s);
        const auto result =
            WorkbookExport::write(model, path, WriteTarget::Links::Refuse, u"Größe"_s);
        QVERIFY2(result.ok(), qPrintable(result.error));
        // The count in the result includes the heading row, also for the empty table, where it is
        // 1.
        QCOMPARE(result.rows, rows + 1);
        compareSheet(FreeXlSheet::read(path), model);
    }

    // Texts of many lengths up to a cell's limit round-trip whole, through our
    // own reader (the reader program the import runs) and through xlrd. The
    // two-unit characters fall on every record boundary of the string table
    // in turn (each text shifts the boundary by its length), so a pair is
    // never split between a record and its CONTINUE record. A text beyond
    // one record's bytes runs on over two and more CONTINUE records, which
    // the reader must join (FreeXL 1.0.6 took the rest from the first alone
    // and refused the workbook).
    void longTextsReadBack_data()
    {
        QTest::addColumn<QList<int>>("lengths");
        QTest::addColumn<bool>("wide");
        QTest::newRow("Latin-1 texts up to a record")
            << QList<int>{1, 255, 256, 4111, 4112, 8205, 8206, 8222, 8223} << false;
        QList<int> shifting;
        for (int l = 4070; l <= 4111; ++l)
            shifting.append(l);
        QTest::newRow("pairs on each boundary in turn") << shifting << true;
        QTest::newRow("Latin-1 texts up to the limit")
            << QList<int>{8224, 8225, 16447, 16448, 16449, 20000, 32766, 32767} << false;
        QTest::newRow("wide texts with pairs up to the limit")
            << QList<int>{4112, 8223, 8224, 16448, 20000, 32766, 32767} << true;
        QList<int> many;
        // The lengths grow by about half each step: 1, 8, 19, 35, 59 and so on up to 31604. The
        // next would be 47413, so the limit itself has to be added after the loop.
        for (int l = 1; l <= 32767; l = l * 3 / 2 + 7)
            many.append(l);
        many.append(32767);
        QTest::newRow("lengths 1 ... 32767 with pairs") << many << true;
        // Every length near the two record boundaries a wide text of the
        // limit crosses, so a pair lands on each of them in turn.
        QList<int> nearBoundaries;
        for (int l = 8180; l <= 8240; ++l)
            nearBoundaries.append(l);
        for (int l = 12300; l <= 12340; ++l)
            nearBoundaries.append(l);
        QTest::newRow("wide texts over two and three boundaries") << nearBoundaries << true;
    }
    void longTextsReadBack()
    {
        QFETCH(QList<int>, lengths);
        QFETCH(bool, wide);
        TempRoot root;
        QStringList texts;
        // The index serves as the seed, so the pairs start at another place in each of three
        // successive texts.
        for (qsizetype i = 0; i < lengths.size(); ++i)
            texts.append(textOfLength(lengths.at(i), wide, int(i)));
        FunctionModel model(int(texts.size()), 1,
                            [&](int r, int) { return QVariant(texts.at(r)); });
        const QString path = root.file(u"long.xls"_s);
        const auto result =
            WorkbookExport::write(model, path, WriteTarget::Links::Refuse, u"Texte"_s);
        QVERIFY2(result.ok(), qPrintable(result.error));
        // Nothing may be reported as altered: a text of exactly 32767 units is still kept whole.
        QVERIFY(result.altered.isEmpty());

        const WorkbookSheet ours = WorkbookSheetReader::readFirstSheet(path, 1, -1);
        QVERIFY2(ours.status == WorkbookSheet::Status::Read, qPrintable(ours.log.join(u"; "_s)));
        QCOMPARE(ours.rows.size(), texts.size() + 1);
        for (qsizetype i = 0; i < texts.size(); ++i)
            if (ours.rows.at(i + 1).at(0) != texts.at(i))
                QFAIL(qPrintable(
                    u"our reader: text %1 of %2 units differs"_s.arg(i).arg(texts.at(i).size())));

        // The checks with our own reader have already run at this point, so without xlrd only the
        // second opinion is lost.
        if (!hasXlrd())
            QSKIP("python3-xlrd is not installed (scripts/install-deps)");
        QString why;
        const QStringList read = xlrdColumn(path, why);
        QVERIFY2(!read.isEmpty(), qPrintable(why));
        QCOMPARE(read.size(), texts.size() + 1);
        for (qsizetype i = 0; i < texts.size(); ++i)
            if (read.at(i + 1) != texts.at(i))
                QFAIL(qPrintable(
                    u"xlrd: text %1 of %2 units differs"_s.arg(i).arg(texts.at(i).size())));
    }

    // A text beyond a cell's limit is cut there, never inside a two-unit
    // character, and named with its record and field; an infinity and a text
    // where the model gives numbers go in as the text shown and are named.
    void cellsNotKeptAreNamed()
    {
        TempRoot root;
        const QString over = QString(u"x"_s).repeated(40000);
        // The text has 32766 + 2 + 1 = 32769 units. The limit of 32767 falls between the two
        // halves of the pair, so the cut has to move back by one unit.
        QString pairAtLimit = QString(u"y"_s).repeated(32766) + u"\U0001F600"_s + u"z"_s;
        QList<QVariant> values{over,
                               pairAtLimit,
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               QVariant(),
                               2.5};
        // One displayed text for each entry of values, in the same order. Row 4 has no value but
        // shows "abc", so that text is written and named. Row 5 has the value 2.5 and shows
        // "2,50"; there the number is written and nothing is named.
        QStringList shown{QString(), QString(), u"inf"_s, u"-inf"_s, u"abc"_s, u"2,50"_s};
        class Shown : public FunctionModel
        {
        public:
            using FunctionModel::FunctionModel;
            // The inherited constructors do not fill this list. It must be set before the model is
            // exported, with one entry per row, because data() reads it by row number.
            QStringList display;
            QVariant data(const QModelIndex &index, int role) const override
            {
                if (role == Qt::DisplayRole)
                    return index.column() == 1 ? display.at(index.row()) : QString();
                return FunctionModel::data(index, role);
            }
            // The record key and the field name given here are what the reports call a cell, such
            // as "record K2, field Bemerkung". The heading cells of the sheet still come from the
            // base class.
            QVariant headerData(int section, Qt::Orientation o, int role) const override
            {
                if (o == Qt::Vertical && role == SpreadsheetRole::RecordKey)
                    return u"K%1"_s.arg(section);
                if (o == Qt::Horizontal && role == SpreadsheetRole::FieldName)
                    return section == 1 ? u"Bemerkung"_s : u"Mat_ID"_s;
                return FunctionModel::headerData(section, o, role);
            }
        };
        Shown model(int(values.size()), 2, [&](int r, int c) {
            return c == 0 ? QVariant(u"K%1"_s.arg(r)) : values.at(r);
        });
        model.display = shown;
        const QString path = root.file(u"notkept.xls"_s);
        const auto result = WorkbookExport::write(model, path, WriteTarget::Links::Refuse, u"x"_s);
        QVERIFY2(result.ok(), qPrintable(result.error));
        // Rows 0 to 4 are named, in row order; the 2.5 in row 5 is not. The checks below rely on
        // entry i belonging to row i.
        QCOMPARE(result.altered.size(), 5);
        const auto &cut = result.altered.at(0);
        QCOMPARE(int(cut.kind), int(WorkbookExport::Altered::Kind::Cut));
        QCOMPARE(cut.key, u"K0"_s);
        QCOMPARE(cut.field, u"Bemerkung"_s);
        QCOMPARE(cut.length, 40000);
        QCOMPARE(cut.kept, 32767);
        QCOMPARE(result.altered.at(1).kept, 32766); // the pair is not cut in half
        for (int i = 2; i < 5; ++i) {
            QCOMPARE(int(result.altered.at(i).kind), int(WorkbookExport::Altered::Kind::AsText));
            QCOMPARE(result.altered.at(i).text, shown.at(i));
            QCOMPARE(result.altered.at(i).key, u"K%1"_s.arg(i));
        }
        QVERIFY(result.altered.at(2).describe().contains(u"record K2, field Bemerkung"_s));
        // Here a missing xlrd leaves out only this block instead of skipping the test, since the
        // checks of the log and the message that follow do not need it.
        if (hasXlrd()) {
            QString why;
            const QStringList cells = xlrdColumn(path, why, 1);
            QCOMPARE(cells.size(), 7);
            QCOMPARE(cells.at(1), over.left(32767));
            QCOMPARE(cells.at(2), pairAtLimit.left(32766));
            QCOMPARE(cells.at(3), u"inf"_s);
            QCOMPARE(cells.at(4), u"-inf"_s);
            QCOMPARE(cells.at(5), u"abc"_s);
            // The last cell reads "2.5" and not "2,50", which shows that the number was written
            // and not the displayed text.
            QCOMPARE(cells.at(6), u"2.5"_s);
        }

        // The export key names them in the log and in its closing message.
        root.mkdir(u"VQ_FIRM01"_s);
        DialogTexts texts;
        ScriptedMessagePort port;
        const auto target =
            GridSpreadsheetExport::target(root.dataPath() + u"VQ_FIRM01"_s, u"Stammdaten_X"_s);
        QVERIFY(GridSpreadsheetExport::run(model, target, texts, port).ok());
        const QString log = QString::fromUtf8(readFileBytes(target.log));
        QVERIFY2(log.contains(u"record K0, field Bemerkung: a text of 40000 characters, cut to "
                              u"32767"_s),
                 qPrintable(log));
        QVERIFY2(log.contains(u"record K3, field Bemerkung: \"-inf\""_s), qPrintable(log));
        QCOMPARE(port.log.size(), 1);
        // Altered cells turn the icon into an exclamation mark; exportKey below expects the
        // information icon for an export that kept everything.
        QCOMPARE(port.log.at(0).icon, MessagePort::Icon::Exclamation);
        const QString text = port.log.at(0).text;
        // With no texts loaded into DialogTexts the message lines are German, while the log lines
        // checked above are English.
        QVERIFY2(text.contains(u"K0, Bemerkung: Text mit 40000 Zeichen nach 32767 Zeichen"_s),
                 qPrintable(text));
        QVERIFY2(text.contains(u"K4, Bemerkung: „abc“"_s), qPrintable(text));
    }

    // The closing message names at most MostCellsNamed cells, then how many more.
    void closingMessageNamesAFew()
    {
        WorkbookExport::Result r;
        for (int i = 0; i < 25; ++i) {
            WorkbookExport::Altered a;
            a.kind = WorkbookExport::Altered::Kind::AsText;
            a.key = u"K%1"_s.arg(i);
            a.field = u"F"_s;
            a.text = u"inf"_s;
            r.altered.append(a);
        }
        DialogTexts texts;
        MessageTexts::read(QString(), u".ENG"_s, texts);
        // With 25 altered cells and a limit of 20, K0 to K19 are named and the remaining five are
        // only counted.
        const QString lines = GridSpreadsheetExport::alteredLines(r, texts, 20);
        QVERIFY(lines.contains(u"K19, F"_s));
        QVERIFY(!lines.contains(u"K20, F"_s));
        QVERIFY2(lines.contains(u"and 5 more cells (see the log)"_s), qPrintable(lines));
    }

    void tooLargeWritesNothing_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        // The heading row counts as well: 65536 model rows need 65537 sheet rows, one more than
        // the format has. Likewise 257 columns are one more than its 256.
        QTest::newRow("65537 sheet rows") << 65536 << 2;
        QTest::newRow("257 columns") << 1 << 257;
    }

    void tooLargeWritesNothing()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        TempRoot root;
        const QString path = root.file(u"big.xls"_s);
        // A file is already there under the target name, so the test can show that a refused
        // export leaves the earlier contents as they were.
        root.writeBytes(u"big.xls"_s, "previous");
        FunctionModel model(rows, columns, [](int, int) { return QVariant(1.0); });
        const auto result = WorkbookExport::write(model, path, WriteTarget::Links::Refuse, u"x"_s);
        QCOMPARE(result.status, WorkbookExport::Result::Status::TooLarge);
        QCOMPARE(readFileBytes(path), QByteArray("previous"));
    }

    void sheetNames_data()
    {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("name");
        // A sheet name may have 31 characters, so here just the final "1" is dropped.
        QTest::newRow("32 characters")
            << u"Stammdaten_SpritzgiessMaschinen1"_s << u"Stammdaten_SpritzgiessMaschinen"_s;
        QTest::newRow("41 characters") << u"Stammdaten_Zuordnung_Peripherie_Maschinen"_s
                                       << u"Stammdaten_Zuordnung_Peripherie"_s;
        // Each of the seven forbidden characters becomes one underscore, so the length stays the
        // same.
        QTest::newRow("forbidden characters") << u"a:b\\c/d?e*f[g]h"_s << u"a_b_c_d_e_f_g_h"_s;
        // The umlaut counts as one character: of the 32 characters only the last is dropped. A cut
        // counted in UTF-8 bytes would lose one more.
        QTest::newRow("umlaut") << u"Stammdaten Maschinenstundensätze"_s
                                << u"Stammdaten Maschinenstundensätz"_s;
        QTest::newRow("empty") << QString() << u"Sheet1"_s;
    }

    void sheetNames()
    {
        QFETCH(QString, wanted);
        QFETCH(QString, name);
        QCOMPARE(Biff8Workbook::sheetName(wanted), name);
        TempRoot root;
        FunctionModel model(1, 1, [](int, int) { return QVariant(1.0); });
        const QString path = root.file(u"n.xls"_s);
        QVERIFY(WorkbookExport::write(model, path, WriteTarget::Links::Refuse, wanted).ok());
        QCOMPARE(FreeXlSheet::read(path).sheetName, name);
    }

    // The export key: the folder "export" is made, the file keeps the whole
    // name, the log is the one the message names.
    void exportKey()
    {
        TempRoot root;
        root.mkdir(u"VQ_FIRM01"_s);
        const QString firm = root.dataPath() + u"VQ_FIRM01"_s;
        DialogTexts texts;
        // Each text carries its own number, so the expected message shows which text is used
        // where: 47 opens it, 48 stands before the file and 49 before the log. Text 50 appears
        // when the export fails.
        for (int e = 47; e <= 50; ++e)
            texts.setText(u"A01"_s, e, u"T%1"_s.arg(e));
        ScriptedMessagePort port;
        FunctionModel model(2, 2, [](int r, int c) { return QVariant(r * 10 + c); });
        const auto target =
            GridSpreadsheetExport::target(firm, u"Stammdaten_Zuordnung_Peripherie_Maschinen"_s);
        const auto result = GridSpreadsheetExport::run(model, target, texts, port);
        QVERIFY2(result.ok(), qPrintable(result.error));
        const QString file =
            root.file(u"VQ_FIRM01/export/Stammdaten_Zuordnung_Peripherie_Maschinen.xls"_s);
        QVERIFY(QFileInfo::exists(file));
        const QString log = root.file(u"VQ_FIRM01/export/excel.log"_s);
        QVERIFY(QFileInfo::exists(log));
        QCOMPARE(port.log.size(), 1);
        QCOMPARE(port.log.at(0).title, u"ZUNTAR-Hinweis"_s);
        QCOMPARE(port.log.at(0).icon, MessagePort::Icon::Information);
        QCOMPARE(port.log.at(0).text, u"T47\nT48: "_s + file + u"\nT49: "_s + log);
        compareSheet(FreeXlSheet::read(file), model);
        // The sheet name is cut to 31 characters although the file name keeps all 41.
        QCOMPARE(FreeXlSheet::read(file).sheetName, u"Stammdaten_Zuordnung_Peripherie"_s);
    }

    void exportKeyFailure()
    {
        TempRoot root;
        root.mkdir(u"VQ_FIRM01"_s);
        // A plain file named "export" takes the place of the folder, so the folder cannot be made
        // and the export has to fail.
        root.writeBytes(u"VQ_FIRM01/export"_s, "a file where the folder belongs");
        const QString firm = root.dataPath() + u"VQ_FIRM01"_s;
        DialogTexts texts;
        for (int e = 47; e <= 50; ++e)
            texts.setText(u"A01"_s, e, u"T%1"_s.arg(e));
        ScriptedMessagePort port;
        FunctionModel model(1, 1, [](int, int) { return QVariant(1); });
        const auto result = GridSpreadsheetExport::run(
            model, GridSpreadsheetExport::target(firm, u"Stammdaten_Farben"_s), texts, port);
        QVERIFY(!result.ok());
        QCOMPARE(port.log.size(), 1);
        // On failure text 50 replaces the opening, and the log is still named after it.
        QVERIFY2(port.log.at(0).text.startsWith(u"T50\nT49: "_s), qPrintable(port.log.at(0).text));
    }

    void exportKeyTooLarge()
    {
        TempRoot root;
        root.mkdir(u"VQ_FIRM01"_s);
        const QString firm = root.dataPath() + u"VQ_FIRM01"_s;
        DialogTexts texts;
        ScriptedMessagePort port;
        FunctionModel model(70000, 1, [](int, int) { return QVariant(1); });
        const auto result = GridSpreadsheetExport::run(
            model, GridSpreadsheetExport::target(firm, u"Stammdaten_Farben"_s), texts, port);
        QCOMPARE(result.status, WorkbookExport::Result::Status::TooLarge);
        QCOMPARE(port.log.size(), 1);
        // The message gives the number of sheet rows, 70000 records plus the heading row.
        QVERIFY(port.log.at(0).text.contains(u"70001"_s));
        // The folder must not exist afterwards, so the size has to be checked before anything is
        // created on disk.
        QVERIFY(!QFileInfo::exists(root.file(u"VQ_FIRM01/export"_s)));
    }
};

// The guiless main makes a QCoreApplication, so the tests run without a display. The moc file is
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestXlsWriter)
#include "tst_xls_writer.moc"
