// export: master tables as Office Open XML workbooks, read back by an
// independent reader (python3-openpyxl).
#include "support/cli_run.h"
#include "support/firm_db_fixture.h"
#include "support/freexl_sheet.h"
#include "support/non_regular_files.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The workbook as openpyxl reads it: per cell its type and value (dates as
// ISO text), and the first sheet's name, frozen cell, bold heading cells and
// column widths.
const char *const ReadBack = R"(
import json, sys, datetime, openpyxl
# "values": the cached results of formulas instead of the formulas.
book = openpyxl.load_workbook(sys.argv[1], read_only=False,
                              data_only=len(sys.argv) > 2 and sys.argv[2] == "values")
sheet = book.worksheets[0]
rows = []
for row in sheet.iter_rows():
    cells = []
    for cell in row:
        v = cell.value
        if v is None:
            cells.append(["empty", None])
        elif isinstance(v, bool):
            cells.append(["bool", v])
        elif isinstance(v, (int, float)):
            cells.append(["number", v])
        elif isinstance(v, datetime.datetime):
            cells.append(["date", v.isoformat(sep=" ")])
        else:
            cells.append(["text", v])
    rows.append(cells)
widths = [sheet.column_dimensions[openpyxl.utils.get_column_letter(c + 1)].width
          for c in range(sheet.max_column)]
json.dump({"sheet": sheet.title, "frozen": sheet.freeze_panes, "rows": rows,
           "bold": [bool(c.font.b) for c in sheet[1]], "widths": widths,
           "maxRow": sheet.max_row, "sheets": len(book.worksheets)}, sys.stdout)
)";

// Runs the script with python's -c, so sys.argv[1] is the workbook and sys.argv[2], when given, is
// the word values. The JSON object the script prints is the result. On failure python's own error
// goes out as a warning and the object is empty, in which every lookup yields an empty string or
// 0, so a caller tests isEmpty() to tell a failed read from wrong contents.
QJsonObject readBack(const QString &file, bool formulaResults = false)
{
    QProcess python;
    QStringList args{u"-c"_s, QString::fromUtf8(ReadBack), file};
    // With data_only openpyxl returns the result stored beside a formula instead of the formula's
    // text.
    if (formulaResults)
        args << u"values"_s;
    python.start(u"/usr/bin/python3"_s, args);
    // The wait is ten minutes instead of QProcess's default 30 seconds, since the workbook of
    // 70000 rows is read through here too. A python that cannot be started makes the wait return
    // false and takes the same way out.
    if (!python.waitForFinished(600000) || python.exitCode() != 0) {
        qWarning("%s", python.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

} // namespace

// Each test builds a fixture of its own and writes its files below it or in a temporary folder, so
// the tests do not see each other's output and can run singly. What they share is the need for
// python3 with openpyxl, which initTestCase() checks for all of them.
class TestCliExportXlsx : public QObject
{
    Q_OBJECT

private:
    // Records with dates, numbers, long texts and umlauts (slot 6), or yes/no
    // fields (slot 3).
    static void fill(FirmDbFixture &fx, int slot, const QString &table, const QString &key)
    {
        // The phrase has 27 characters, so 12 repeats give 324, cut to 255: nine whole phrases and
        // "Kunststoff m". It ends in a letter, not a blank, and with ü and € it takes 282 bytes in
        // UTF-8, so a limit counted in bytes would show as a cut text.
        const QString longest = QString(u"Kunststoff mit Füllstoff € "_s).repeated(12).left(255);
        // Any slot but 6 takes the else branch, which names the yes/no columns Roboter and
        // Reinraum. A data row for another slot needs a branch with columns of its table.
        if (slot == 6) {
            // The leap day shows a date conversion that miscounts days.
            QVERIFY(fx.add(table, {{key, u"PA6-GF30"_s},
                                   {u"Handelsname"_s, u"Größe über Maß"_s},
                                   {u"Dichte"_s, u"1.36"_s},
                                   {u"Mat_Datum"_s, u"2024-02-29"_s},
                                   {u"Bemerkung"_s, longest}}) > 0);
            // A time two seconds before midnight: workbooks store dates as day numbers with a
            // fraction, and a fraction rounded too coarsely would move this one into the next
            // year.
            QVERIFY(fx.add(table, {{key, u"-"_s},
                                   {u"Staffel1"_s, u"2.5"_s},
                                   {u"Mat_Datum"_s, u"1999-12-31 23:59:58"_s}}) > 0);
        } else {
            // Yes is given as -1, not 1. The check takes any number but 0 as true, so the cell
            // must be TRUE for -1 and FALSE for 0.
            QVERIFY(fx.add(table,
                           {{key, u"M1"_s}, {u"Roboter"_s, u"-1"_s}, {u"Reinraum"_s, u"0"_s}}) > 0);
            QVERIFY(fx.add(table, {{key, u"M2 ä€"_s}, {u"Roboter"_s, u"0"_s}}) > 0);
        }
    }

    // Puts the data root and the command ahead of the test's own arguments. The default command is
    // export, which chooses its format from the file name.
    static CliRun run(const FirmDbFixture &fx, const QStringList &args,
                      const QString &command = u"export"_s)
    {
        return runCli(QStringList{u"--data-root"_s, fx.root.path(), command} + args);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // execute() returns a negative number when python3 cannot be started and python's exit
        // code when the import fails, so one comparison covers both. A skip in initTestCase()
        // skips every test of the class.
        if (QProcess::execute(u"/usr/bin/python3"_s, {u"-c"_s, u"import openpyxl"_s}) != 0)
            QSKIP("python3-openpyxl is not installed (scripts/install-deps)");
    }

    // Every cell of the workbook is the stored value of its field, in a cell
    // of its type.
    void everyValueReadsBack_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::newRow("plastics: dates, numbers, long texts")
            << 6 << u"Kunststoffstammdaten"_s << u"Mat_ID"_s;
        QTest::newRow("machines: yes/no") << 3 << u"SpritzgiessMaschinen3"_s << u"Masch_NR"_s;
    }
    void everyValueReadsBack()
    {
        QFETCH(int, slot);
        QFETCH(QString, table);
        QFETCH(QString, key);
        FirmDbFixture fx;
        QVERIFY(fx.created);
        fill(fx, slot, table, key);
        const QString out = fx.root.file(u"out.xlsx"_s);
        const CliRun cli =
            run(fx, {u"--folder"_s, u"2"_s, u"--slot"_s, QString::number(slot), u"--out"_s, out});
        QVERIFY2(cli.exitCode == 0, cli.err.constData());
        QCOMPARE(cli.json().value(u"file"_s).toString(), out);

        // Without this check a failed read would show up further down as a wrong sheet count.
        const QJsonObject book = readBack(out);
        QVERIFY(!book.isEmpty());
        QCOMPARE(book.value(u"sheets"_s).toInt(), 1);
        // Sheet names are limited to 31 characters: "Stammdaten_" takes 11 and leaves 20 for the
        // table. Kunststoffstammdaten has just 20 and stays whole, SpritzgiessMaschinen3 has 21
        // and loses its 3.
        QCOMPARE(book.value(u"sheet"_s).toString(), u"Stammdaten_"_s + table.left(20));
        // A2 as the frozen cell keeps row 1, the headings, in view and freezes no column.
        QCOMPARE(book.value(u"frozen"_s).toString(), u"A2"_s);
        const TableSchema *schema = DatabaseSchema::table(table);
        const QJsonArray rows = book.value(u"rows"_s).toArray();
        // Rows and records are compared by position, so the export and fx.all() must give the same
        // order for this key column.
        const QList<TableRecord> records = fx.all(table, key);
        QCOMPARE(rows.size(), records.size() + 1);
        // Columns are matched by position as well: column c of the sheet must be field c of the
        // schema, with the field's name as its heading.
        for (int c = 0; c < schema->fields.size(); ++c) {
            QCOMPARE(rows.at(0).toArray().at(c).toArray().at(1).toString(),
                     schema->fields.at(c).name);
            QVERIFY(book.value(u"bold"_s).toArray().at(c).toBool());
            QVERIFY(book.value(u"widths"_s).toArray().at(c).toDouble() >= 4);
        }
        for (int r = 0; r < records.size(); ++r) {
            // Row 0 holds the headings, so record r stands in row r + 1.
            const QJsonArray cells = rows.at(r + 1).toArray();
            for (int c = 0; c < schema->fields.size(); ++c) {
                const Field &f = schema->fields.at(c);
                const QVariant stored = records.at(r).value(f.name);
                const QString type = cells.at(c).toArray().at(0).toString();
                const QJsonValue got = cells.at(c).toArray().at(1);
                const QByteArray where = (f.name + u" of row "_s + QString::number(r)).toUtf8();
                // Null and empty text both have to come out as a cell without a value. An empty
                // text in a yes/no field is excepted: it goes on to the switch, where toInt()
                // gives 0 and the cell must be false.
                if (stored.isNull() ||
                    (stored.toString().isEmpty() && f.type != FieldType::YesNo)) {
                    QVERIFY2(type == u"empty", where.constData());
                    continue;
                }
                switch (f.type) {
                case FieldType::Single:
                case FieldType::Integer:
                case FieldType::Counter:
                    QVERIFY2(type == u"number", where.constData());
                    // QCOMPARE compares doubles with a small relative tolerance, so the stored
                    // text "1.36" need not give the same last bit.
                    QCOMPARE(got.toDouble(), stored.toDouble());
                    break;
                case FieldType::YesNo:
                    QVERIFY2(type == u"bool", where.constData());
                    QCOMPARE(got.toBool(), stored.toInt() != 0);
                    break;
                case FieldType::Date: {
                    QVERIFY2(type == u"date", where.constData());
                    const QString iso = stored.toString();
                    // The reader returns a date with a time in every case. A stored date of 10
                    // characters therefore gets midnight added, 2024-02-29 becoming "2024-02-29
                    // 00:00:00", while one with a time is compared as it stands.
                    QCOMPARE(got.toString(), iso.size() == 10 ? iso + u" 00:00:00"_s : iso);
                    break;
                }
                // Every other field type must be a text cell, even where its value consists of
                // digits, as a number cell would lose leading zeros.
                default:
                    QVERIFY2(type == u"text", where.constData());
                    QCOMPARE(got.toString(), stored.toString());
                }
            }
        }
    }

    // LibreOffice, a reader of its own, reads every cell as written: the
    // workbook it writes from ours holds the same cells (numbers to the 15
    // significant digits LibreOffice keeps), read back by openpyxl.
    void libreOfficeReadsEveryValue_data() { everyValueReadsBack_data(); }
    void libreOfficeReadsEveryValue()
    {
        QFETCH(int, slot);
        QFETCH(QString, table);
        QFETCH(QString, key);
        const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
        if (soffice.isEmpty())
            QSKIP("LibreOffice is not installed (libreoffice-calc-nogui, scripts/install-deps)");
        FirmDbFixture fx;
        QVERIFY(fx.created);
        fill(fx, slot, table, key);
        // The converted file keeps this base name, so it is found as ours.xlsx in the output
        // folder. That folder must differ from this one, or the conversion would write over its
        // own source.
        const QString ours = fx.root.file(u"ours.xlsx"_s);
        const CliRun cli =
            run(fx, {u"--folder"_s, u"2"_s, u"--slot"_s, QString::number(slot), u"--out"_s, ours});
        QVERIFY2(cli.exitCode == 0, cli.err.constData());

        // LibreOffice keeps its profile in HOME: a folder of the test's own.
        const QString outDir = fx.root.file(u"libreoffice"_s);
        QProcess office;
        // The copy of the system environment keeps PATH and the rest; HOME alone is replaced.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"HOME"_s, fx.root.file(u"home"_s));
        office.setProcessEnvironment(env);
        office.start(soffice, {u"--headless"_s, u"--norestore"_s, u"--convert-to"_s, u"xlsx"_s,
                               u"--outdir"_s, outDir, ours});
        QVERIFY(office.waitForFinished(180000));
        QCOMPARE(office.exitCode(), 0);
        const QJsonObject written = readBack(ours);
        // LibreOffice has no yes/no cells: it writes them as TRUE() and FALSE()
        // with their results, which are read.
        const QJsonObject reread = readBack(outDir + u"/ours.xlsx"_s, true);
        // An exit code of 0 does not prove that a file was written, so the result is judged by
        // reading it, and LibreOffice's own messages explain a failure.
        QVERIFY2(!reread.isEmpty(), office.readAllStandardError().constData());
        const QJsonArray rows = written.value(u"rows"_s).toArray();
        const QJsonArray again = reread.value(u"rows"_s).toArray();
        QCOMPARE(again.size(), rows.size());
        int cells = 0;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const QJsonArray a = rows.at(r).toArray();
            const QJsonArray b = again.at(r).toArray();
            for (qsizetype c = 0; c < a.size(); ++c) {
                const QJsonArray x = a.at(c).toArray();
                // The rewritten sheet may end at an earlier column when the last ones are empty. A
                // cell missing there counts as an empty one, which still fails against a cell with
                // a value.
                const QJsonArray y = c < b.size() ? b.at(c).toArray() : QJsonArray{u"empty"_s, {}};
                const QByteArray where =
                    u"row %1, column %2: %3 against %4"_s.arg(r)
                        .arg(c)
                        .arg(QString::fromUtf8(QJsonDocument(x).toJson(QJsonDocument::Compact)),
                             QString::fromUtf8(QJsonDocument(y).toJson(QJsonDocument::Compact)))
                        .toUtf8();
                QVERIFY2(x.at(0) == y.at(0), where.constData());
                if (x.at(0).toString() == u"number") {
                    const double want = x.at(1).toDouble();
                    // The tolerance grows with the value: 1.36 may differ by 1.36e-14. For 0 it is
                    // 0, and the <= lets an exact 0 pass.
                    QVERIFY2(std::fabs(y.at(1).toDouble() - want) <= 1e-14 * std::fabs(want),
                             where.constData());
                } else {
                    QVERIFY2(x.at(1) == y.at(1), where.constData());
                }
                ++cells;
            }
        }
        // Guards against a comparison that ran over no cells and so passed; headings and empty
        // cells are counted too.
        QVERIFY(cells > 2 * 10);
    }

    // Beyond what an .xls sheet holds: export-xls refuses the table, the
    // .xlsx export writes every row.
    void beyondTheXlsRowLimit()
    {
        FirmDbFixture fx;
        QVERIFY(fx.created);
        if (fx.server)
            QSKIP("the rows are put in with the SQLite command-line tool");
        // An .xls sheet ends at 65536 rows, so 70000 records and a heading do not fit.
        const int count = 70000;
        // A single transaction spares SQLite a commit, and the disk write that goes with it, for
        // each of the 70000 inserts.
        QString sql = u"BEGIN;"_s;
        for (int i = 0; i < count; ++i)
            sql +=
                u"INSERT INTO Farben (Farbe_ID, \"Farbe_Kosten_/kg\") VALUES ('F%1', %2);"_s.arg(i)
                    .arg(i * 0.5);
        sql += u"COMMIT;"_s;
        QProcess sqlite;
        sqlite.start(u"sqlite3"_s, {fx.root.file(u"VQ_FIRM01/ZUNTARFT_FIRM01.MDB"_s)});
        QVERIFY(sqlite.waitForStarted());
        sqlite.write(sql.toUtf8());
        // The end of its input is what makes sqlite3 finish. With the channel left open the wait
        // below would run into its timeout.
        sqlite.closeWriteChannel();
        QVERIFY(sqlite.waitForFinished(120000));
        QVERIFY2(sqlite.exitCode() == 0, sqlite.readAllStandardError().constData());

        const QString xls = fx.root.file(u"farben.xls"_s);
        // This is the same export command as below; the .xls name alone selects the format that
        // has to refuse. The refusal must leave no cut workbook behind.
        const CliRun refused =
            run(fx, {u"--folder"_s, u"2"_s, u"--slot"_s, u"7"_s, u"--out"_s, xls});
        QVERIFY(refused.exitCode > 0);
        QVERIFY(!QFileInfo::exists(xls));
        const QString out = fx.root.file(u"farben.xlsx"_s);
        const CliRun cli = run(fx, {u"--folder"_s, u"2"_s, u"--slot"_s, u"7"_s, u"--out"_s, out});
        QVERIFY2(cli.exitCode == 0, cli.err.constData());
        // The reported number includes the heading row, 70001 here, and so does the sheet's last
        // row.
        QCOMPARE(cli.json().value(u"rows"_s).toInt(), count + 1);
        const QJsonObject book = readBack(out);
        QCOMPARE(book.value(u"maxRow"_s).toInt(), count + 1);
        const QJsonArray rows = book.value(u"rows"_s).toArray();
        // The grid's order is the key's text order; every key is there once.
        QSet<QString> keys;
        for (int i = 1; i < rows.size(); ++i)
            keys.insert(rows.at(i).toArray().at(0).toArray().at(1).toString());
        // A set drops duplicates, so its size equals the count only if no key was written twice in
        // place of another.
        QCOMPARE(int(keys.size()), count);
        // Samples eleven keys from F0 to F69970, which shows that the right keys were written and
        // not just enough different ones.
        for (int i = 0; i < count; i += 6997)
            QVERIFY(keys.contains(u"F%1"_s.arg(i)));
        // No file with this part in its name may remain beside the finished workbook. QDir::Hidden
        // is needed because names starting with a dot are not listed otherwise.
        QCOMPARE(QDir(fx.root.path())
                     .entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot)
                     .filter(u".xlsx-export"_s),
                 QStringList());
    }

    // The format follows the extension; without --out the .xlsx goes to the
    // export folder with its log.
    void formatFromExtension()
    {
        FirmDbFixture fx;
        QVERIFY(fx.created);
        const QString xls = fx.root.file(u"out.xls"_s);
        QCOMPARE(run(fx, {u"--folder"_s, u"2"_s, u"--slot"_s, u"6"_s, u"--out"_s, xls}).exitCode,
                 0);
        QCOMPARE(FreeXlSheet::read(xls).status, FREEXL_OK);

        // An unknown extension is refused before anything is created, and the message names an
        // extension that would do.
        const CliRun other = run(fx, {u"--folder"_s, u"2"_s, u"--slot"_s, u"6"_s, u"--out"_s,
                                      fx.root.file(u"out.csv"_s)});
        QVERIFY(other.exitCode > 0);
        QVERIFY(other.err.contains(".xlsx"));
        QVERIFY(!QFileInfo::exists(fx.root.file(u"out.csv"_s)));

        const CliRun folder = run(fx, {u"--folder"_s, u"2"_s, u"--slot"_s, u"6"_s});
        QVERIFY2(folder.exitCode == 0, folder.err.constData());
        // Without --out the name is made from the table's, in the firm's export folder.
        const QString file =
            fx.root.file(u"VQ_FIRM01/export/Stammdaten_Kunststoffstammdaten.xlsx"_s);
        QCOMPARE(folder.json().value(u"file"_s).toString(), file);
        QVERIFY(QFileInfo::exists(fx.root.file(u"VQ_FIRM01/export/excel.log"_s)));
        QCOMPARE(readBack(file).value(u"sheet"_s).toString(), u"Stammdaten_Kunststoffstammdaten"_s);
    }

    // A FIFO or folder at --out is refused and left as it is; the previous
    // workbook stays when the export is refused.
    void nonRegularTargetsRefused()
    {
        FirmDbFixture fx;
        // The FIFO gets a folder apart from the data root, so the listing at the end can demand
        // that it is the sole entry.
        TempRoot place;
        const QString fifo = place.file(u"fifo.xlsx"_s);
        QVERIFY(NonRegularFiles::makeFifo(fifo));
        // Opening a FIFO for writing can block until someone reads from it, so the command has to
        // look at the kind of file first.
        const CliRun r = run(fx, {u"--folder"_s, u"2"_s, u"--slot"_s, u"6"_s, u"--out"_s, fifo});
        QVERIFY(r.exitCode > 0);
        QVERIFY2(r.err.contains("FIFO"), r.err.constData());
        QCOMPARE(NonRegularFiles::kind(fifo), u"fifo"_s);
        // QDir::System makes the listing include FIFOs; without it the folder would look empty.
        QCOMPARE(
            QDir(place.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{u"fifo.xlsx"_s});
    }
};

// The guiless main needs no display. The moc file is included after the class because Q_OBJECT
// stands in a .cpp file.
QTEST_GUILESS_MAIN(TestCliExportXlsx)
#include "tst_cli_export_xlsx.moc"
