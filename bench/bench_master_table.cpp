// The master data grid on a large table: the first screen against a plain
// QSqlQueryModel, the jump to the last record, memory while scrolling through
// all of it, sorting by a column without an index and the workbook export,
// each against the sqlite3 command-line tool where it does the same.
#include "masterdata/database_setup.h"
#include "masterdata/master_table_model.h"
#include "masterdata/spreadsheet/workbook_export.h"
#include "store/data_paths.h"
#include "support/sqlite3_tool.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int Records = 1000000;
constexpr int ExportRecords = 65535; // with the heading row 65,536 sheet rows
constexpr int ScreenRows = 40;
constexpr int Plastics = 6;

// Resident and peak memory of this process in kB (Linux).
qint64 statusValue(const char *key)
{
    // The key is passed with its colon, so that the prefix test hits exactly one entry and the cut
    // leaves just the value: "VmRSS:   123456 kB" becomes "123456 kB" after trimming and then
    // 123456.
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLongLong();
    }
    // -1 stands for an unreadable file as well as a missing entry; the callers subtract the values
    // without testing for it.
    return -1;
}

void resetPeak()
{
    // Writing 5 to clear_refs sets the kernel's high-water mark (VmHWM) back to the current
    // resident size. Without it a later reading would still show the peak of an earlier step.
    // Where the file cannot be opened the old peak stays in place.
    QFile f(u"/proc/self/clear_refs"_s);
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

// Takes the list by value, so sorting leaves the caller's order alone. With seven runs the result
// is the element at index 3; with an even count it is the upper of the two middle ones. The list
// must not be empty.
qint64 median(QList<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// Kunststoffstammdaten of n records, keys repeating as users leave them
// ("-" for every hundredth), plus extra columns beyond the schema.
QString makeDatabase(const QTemporaryDir &dir, const QString &name, int n, int extraColumns)
{
    const QString path = dir.filePath(name);
    // The schema has to exist before the script runs, since the script alters and fills a table it
    // does not create.
    DatabaseSetup::createDatabase(path, DatabaseKind::Master);
    QString sql;
    for (int i = 1; i <= extraColumns; ++i)
        sql += u"ALTER TABLE Kunststoffstammdaten ADD COLUMN Extra%1 REAL;\n"_s.arg(i);
    // 7919 and 1000003 share no factor, so up to a million records the generated keys are distinct
    // and scattered: record 1 gets M0007919, record 127 gets M0005710. Trade names do repeat,
    // every 50021 records: records 1 and 50022 are both "Handelsname 31". A single arg() call
    // replaces the lowest marker, %1, and so leaves the %07d of printf alone; a second call would
    // hit it.
    sql += u"WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %1) "
           "INSERT INTO Kunststoffstammdaten (Mat_ID, Handelsname, Mat_Datum, Lieferant, Typ, "
           "Fuellstoff, Dichte, Schuettfaktor, Lieferform, Menge1, Staffel1, Menge2, Staffel2, "
           "Menge3, Staffel3, Farbe_ID, Farbe_Bezeichnung, Farbe_Hersteller, Farbe_Lieferant, "
           "\"Farbe_Anteil_%\", \"Farbe_Kosten_/kg\", \"Schwindung_%\", Massetemperatur, "
           "Werkzeugtemperatur, Trocknung_Temperatur, Trocknung_Stunden, Bemerkung) "
           "SELECT CASE WHEN i % 100 = 0 THEN '-' ELSE printf('M%07d', (i * 7919) % 1000003) END, "
           "'Handelsname ' || ((i * 31) % 50021), '2024-03-01', 'Lieferant ' || (i % 97), "
           "'PA6', 'GF30', 1.13 + (i % 7) / 100.0, 0.6, 'Granulat', 25, 3.1, 1000, 2.9, "
           "5000, 2.75, 'F' || (i % 300), 'schwarz', 'Hersteller', 'Lieferant', 2, 12.5, "
           "0.8, 260, 80, 80, 4, 'Bemerkung zu Satz ' || i FROM c;\n"_s.arg(n);
    // Names three extra columns, so a caller passes either 0 or at least 3.
    if (extraColumns > 0)
        sql += u"UPDATE Kunststoffstammdaten SET Extra1 = rowid * 0.5, Extra2 = rowid, "
               "Extra3 = rowid * 1.25;\n"_s;
    // A negative result means failure, otherwise it is the run time in nanoseconds. The empty path
    // returned here is what main tests for.
    if (runSqlite3(path, sql) < 0)
        return {};
    return path;
}

DataPaths pathsFor(const QString &database)
{
    DataPaths p;
    p.MasterDatabasePath = QDir::toNativeSeparators(database);
    return p;
}

// Reads what the first screen shows: the headings and the cells of its rows.
qsizetype readScreen(QAbstractItemModel &m, int firstRow)
{
    // Every cell is fetched and turned into a string, as a view would need it. The row limit is
    // asked for again on each pass, so a model whose row count grows while it is read is followed,
    // and a table shorter than one screen ends early.
    qsizetype chars = 0;
    for (int c = 0; c < m.columnCount(); ++c)
        chars += m.headerData(c, Qt::Horizontal).toString().size();
    for (int r = firstRow; r < qMin(m.rowCount(), firstRow + ScreenRows); ++r)
        for (int c = 0; c < m.columnCount(); ++c)
            chars += m.data(m.index(r, c)).toString().size();
    return chars;
}

void line(QTextStream &out, const QString &what, double value, const QString &unit,
          const QString &target, bool ok)
{
    // A field width holds for each item written until it is changed, so it goes back to 0 right
    // after the label; otherwise the value, the unit and the brackets would be padded to 52
    // characters too.
    out << qSetFieldWidth(52) << Qt::left << what << qSetFieldWidth(0)
        << QString::number(value, 'f', 2) << ' ' << unit << "  (target " << target << ") "
        << (ok ? "ok" : "MISSED") << '\n';
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    out << "creating " << Records << " records ..." << Qt::endl;
    const QString big = makeDatabase(dir, u"big.db"_s, Records, 0);
    const QString small = makeDatabase(dir, u"export.db"_s, ExportRecords, 3);
    if (big.isEmpty() || small.isEmpty()) {
        out << "sqlite3 could not build the databases\n";
        return 1;
    }
    bool allOk = true;
    // Hands the verdict through, so that it can stand as an argument of line(), and remembers a
    // miss: once allOk is false no later success turns it back.
    const auto check = [&allOk](bool ok) {
        allOk = allOk && ok;
        return ok;
    };

    // First screen: our model against a plain query model, both from a closed database.
    QList<qint64> ours, plain;
    // Both models take turns within each run, so slow changes of the machine's load and the file
    // cache touch both series alike. The median drops outliers such as a cold first run.
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer t;
        t.start();
        {
            MasterTableModel m;
            m.open(pathsFor(big), Plastics, {}, u',');
            readScreen(m, 0);
            // Read inside the block, so closing the model is not part of the time; the plain model
            // below is treated the same way.
            ours.append(t.nsecsElapsed());
        }
        t.restart();
        {
            const QString name = u"plain%1"_s.arg(run);
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
                db.setDatabaseName(big);
                db.open();
                QSqlQueryModel m;
                // The rowid settles the order among equal keys, of which the "-" records alone
                // supply 10,000.
                m.setQuery(u"SELECT rowid, * FROM Kunststoffstammdaten ORDER BY Mat_ID, rowid"_s,
                           db);
                readScreen(m, 0);
                plain.append(t.nsecsElapsed());
            }
            // Qt wants the connection removed after the last database handle and query on it are
            // gone, hence the inner block around db and m.
            QSqlDatabase::removeDatabase(name);
        }
    }
    const double first = ms(median(ours));
    const double firstRatio = double(median(ours)) / double(median(plain));
    line(out, u"first screen (ms)"_s, first, u"ms"_s, u"< 50"_s, check(first < 50));
    line(out, u"first screen / QSqlQueryModel"_s, firstRatio, u"x"_s, u"<= 2"_s,
         check(firstRatio <= 2.0));

    // This one model serves the jump, the scrolling and the sort. Opening it and reading its first
    // screen happen before the timer starts.
    MasterTableModel model;
    model.open(pathsFor(big), Plastics, {}, u',');
    readScreen(model, 0);
    QElapsedTimer t;
    t.start();
    // The count belongs to the measured jump. The last screen begins ScreenRows before the end, at
    // row 999,960 when the model reports 1,000,000 rows.
    model.recordCount();
    readScreen(model, model.rowCount() - ScreenRows);
    const double last = ms(t.nsecsElapsed());
    line(out, u"jump to the last record (ms)"_s, last, u"ms"_s, u"< 100"_s, check(last < 100));

    // Scrolling through all of it, a screen at a time.
    const qint64 before = statusValue("VmRSS:");
    resetPeak();
    t.restart();
    for (int r = 0; r < model.rowCount(); r += ScreenRows)
        readScreen(model, r);
    const double scroll = ms(t.nsecsElapsed());
    const double growth = double(statusValue("VmHWM:") - before) / 1024.0;
    line(out, u"memory growth scrolling through all (MB)"_s, growth, u"MB"_s, u"< 50"_s,
         check(growth < 50));
    out << "  (" << model.rowCount() << " rows scrolled in " << QString::number(scroll, 'f', 0)
        << " ms)\n";

    // Sorting by a column without an index.
    const int name = 1; // Handelsname
    t.restart();
    model.sortBy(name, Qt::AscendingOrder);
    readScreen(model, 0);
    const qint64 sortNs = t.nsecsElapsed();
    // The LIMIT keeps printing a million rows out of the tool's time, while the sort still has to
    // look at every record.
    const qint64 sqliteSortNs = runSqlite3(
        big, u"SELECT rowid, * FROM Kunststoffstammdaten ORDER BY Handelsname, rowid LIMIT 200;"_s);
    const double sortRatio = double(sortNs) / double(sqliteSortNs);
    out << "sort by Handelsname: " << QString::number(ms(sortNs), 'f', 1) << " ms, sqlite3 "
        << QString::number(ms(sqliteSortNs), 'f', 1) << " ms\n";
    line(out, u"sort without index / sqlite3"_s, sortRatio, u"x"_s, u"<= 1.5"_s,
         check(sortRatio <= 1.5));

    // The export of 65,536 rows x 30 columns against a CSV export of sqlite3.
    MasterTableModel exportModel;
    exportModel.open(pathsFor(small), Plastics, {}, u',');
    const QString xls = dir.filePath(u"export.xls"_s);
    const qint64 rssBefore = statusValue("VmRSS:");
    resetPeak();
    t.restart();
    const WorkbookExport::Result r =
        WorkbookExport::write(exportModel, xls, WriteTarget::Links::Refuse, u"Stammdaten"_s);
    const qint64 exportNs = t.nsecsElapsed();
    const double exportGrowth = double(statusValue("VmHWM:") - rssBefore) / 1024.0;
    // Dot commands need a line of their own, hence the line breaks. The .once setting sends just
    // the next statement's output to the file.
    const qint64 csvNs =
        runSqlite3(small, u".headers on\n.mode csv\n.once "_s + dir.filePath(u"export.csv"_s) +
                              u"\nSELECT * FROM Kunststoffstammdaten ORDER BY Mat_ID, rowid;\n"_s);
    out << "export: " << r.rows << " rows x " << r.columns << " columns "
        << (r.ok() ? "written" : "FAILED") << " in " << QString::number(ms(exportNs), 'f', 1)
        << " ms, sqlite3 CSV " << QString::number(ms(csvNs), 'f', 1) << " ms\n";
    const double exportRatio = double(exportNs) / double(csvNs);
    // A failed export may return early and look fast, so the ratio counts only together with
    // r.ok().
    line(out, u"export / sqlite3 CSV"_s, exportRatio, u"x"_s, u"<= 3"_s,
         check(r.ok() && exportRatio <= 3.0));
    // "flat" is judged as less than 50 MB above the size before the export.
    line(out, u"memory growth during the export (MB)"_s, exportGrowth, u"MB"_s, u"flat"_s,
         check(exportGrowth < 50));
    return allOk ? 0 : 1;
}
