// The .xlsx workbook on both sides, each side a whole process:
//
// 1. Import: the same article list (--import-rows, default 65,535: all an
//    Excel 97 sheet holds besides nothing) as .xls and as .xlsx, each read by
//    "ftconfig-cli import --test" on the sample folder (the workbook reader
//    process included). Goal: the .xlsx at most 1.5 times the .xls.
// 2. Export: a master table of --export-rows rows (default 1,000,000) and its
//    27 columns written by "ftconfig-cli export --out FILE.xlsx" against
//    "sqlite3 -csv" writing the same table to a file. Goal: at most 2 times
//    the reference, and the tool's peak memory under 200 MB.
//
// The sides run interleaved, --runs times (default 5); medians of wall and
// CPU time and the peak memory are printed.
//
//   bench_xlsx [--import-rows N] [--export-rows N] [--runs K]
#include "masterdata/spreadsheet/workbook_export.h"
#include "masterdata/spreadsheet/xlsx_export.h"
#include "support/child_run.h"
#include "support/sqlite3_tool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

QTextStream out(stdout);

int option(const QStringList &args, const QString &name, int fallback)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1).toInt() : fallback;
}

// The short article list: key, name, date, supplier, three quantities and prices.
void fillList(QStandardItemModel &model, int rows)
{
    model.setColumnCount(10);
    model.setRowCount(rows);
    for (int i = 0; i < rows; ++i) {
        model.setData(model.index(i, 0), u"KS%1"_s.arg(i, 8, 10, QLatin1Char('0')));
        model.setData(model.index(i, 1), u"Polyamid %1 Größe"_s.arg(i % 977));
        model.setData(model.index(i, 2), u"%1.%2.2024"_s.arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                             .arg(1 + i % 12, 2, 10, QLatin1Char('0')));
        model.setData(model.index(i, 3), u"Lieferant %1"_s.arg(i % 37));
        for (int c = 4; c < 10; ++c)
            model.setData(model.index(i, c), c % 2 == 0 ? QVariant(25 + i % 100 * c)
                                                        : QVariant(2.5 + (i % 100) / 7.0));
    }
}

void print(const QString &what, const Series &ours, const Series &reference, double goal)
{
    out << what << Qt::endl
        << u"  ours:      wall %1 s, cpu %2 s, peak %3 MB"_s.arg(ours.wallMedian(), 0, 'f', 3)
               .arg(ours.cpuMedian(), 0, 'f', 3)
               .arg(ours.peakMb(), 0, 'f', 1)
        << Qt::endl
        << u"  reference: wall %1 s, cpu %2 s, peak %3 MB"_s.arg(reference.wallMedian(), 0, 'f', 3)
               .arg(reference.cpuMedian(), 0, 'f', 3)
               .arg(reference.peakMb(), 0, 'f', 1)
        << Qt::endl
        << u"  ratio (wall): "_s
        << ratioText(ours.wallMedian() / qMax(1e-9, reference.wallMedian()), goal) << Qt::endl
        << u"  ratio (cpu):  "_s
        << ratioText(ours.cpuMedian() / qMax(1e-9, reference.cpuMedian()), goal) << Qt::endl;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int importRows = option(args, u"--import-rows"_s, 65535);
    const int exportRows = option(args, u"--export-rows"_s, 1000000);
    const int runs = option(args, u"--runs"_s, 5);
    const QString cli = QStringLiteral(FT_CLI_PATH);

    QTemporaryDir work;
    const QString root = work.filePath(u"dataroot"_s);
    if (!runChild(cli, {u"init-dataroot"_s, root}).ok) {
        out << "init-dataroot failed" << Qt::endl;
        return 1;
    }
    out << "load average: " << loadAverage() << Qt::endl;

    // 1. Import.
    {
        QStandardItemModel list;
        fillList(list, importRows);
        const QString xls = work.filePath(u"list.xls"_s);
        const QString xlsx = work.filePath(u"list.xlsx"_s);
        if (!WorkbookExport::write(list, xls, WriteTarget::Links::Follow, u"Liste"_s).ok() ||
            !XlsxExport::write(list, xlsx, WriteTarget::Links::Follow, u"Liste"_s).ok()) {
            out << "the lists cannot be written" << Qt::endl;
            return 1;
        }
        const QString target = root + u"/VQ_MATDAT/artlist.xls"_s;
        const QStringList importArgs{u"--data-root"_s, root,          u"import"_s,
                                     u"--test"_s,      u"--folder"_s, u"1"_s};
        Series fromXls, fromXlsx;
        for (int run = 0; run < runs; ++run) {
            for (const bool modern : {false, true}) {
                freshCopy(modern ? xlsx : xls, target);
                const ChildRun r = runChild(cli, importArgs);
                if (!r.ok ||
                    !r.output.contains(u"KS%1"_s.arg(importRows - 1, 8, 10, QLatin1Char('0')))) {
                    out << "the import failed: " << r.errors.left(400) << Qt::endl;
                    return 1;
                }
                (modern ? fromXlsx : fromXls).add(r.wallSeconds, r.cpuSeconds, r.peakKb);
            }
        }
        print(u"import --test of %1 rows: .xlsx against .xls (goal <= 1.5)"_s.arg(importRows),
              fromXlsx, fromXls, 1.5);
    }

    // 2. Export: the plastics table (27 columns), filled by the reference tool.
    {
        const QString database = root + u"/VQ_SAMPLES/ZUNTARFT_SAMPLES.MDB"_s;
        const QString fill =
            u"DELETE FROM Kunststoffstammdaten;"
            u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            u"INSERT INTO Kunststoffstammdaten (Mat_ID, Handelsname, Mat_Datum, Lieferant, Typ, "
            u"Fuellstoff, Dichte, Schuettfaktor, Lieferform, Menge1, Staffel1, Menge2, Staffel2, "
            u"Menge3, Staffel3, Farbe_ID, Farbe_Bezeichnung, \"Schwindung_%\", Massetemperatur, "
            u"Bemerkung) "
            u"SELECT printf('K%08d', i), 'Polyamid ' || (i % 977) || ' Größe', "
            u"printf('2024-%02d-%02d', 1 + i % 12, 1 + i % 28), 'Lieferant ' || (i % 37), 'PA6', "
            u"'GF30', 1.14 + (i % 10) / 100.0, 0.6, 'Granulat', 25, 4.1 + (i % 50) / 10.0, 1000, "
            u"3.9, 5000, 3.5, 'F' || (i % 90), 'rot', 1.2, 280, 'Bemerkung ' || i FROM n;"_s.arg(
                exportRows);
        if (runSqlite3(database, fill) < 0) {
            out << "the table cannot be filled" << Qt::endl;
            return 1;
        }
        const QString xlsx = work.filePath(u"export.xlsx"_s);
        const QString csv = work.filePath(u"export.csv"_s);
        Series ours, reference;
        for (int run = 0; run < runs; ++run) {
            QFile::remove(xlsx);
            const ChildRun r = runChild(cli, {u"--data-root"_s, root, u"export"_s, u"--folder"_s,
                                              u"1"_s, u"--slot"_s, u"6"_s, u"--out"_s, xlsx});
            if (!r.ok) {
                out << "the export failed: " << r.errors.left(400) << Qt::endl;
                return 1;
            }
            ours.add(r.wallSeconds, r.cpuSeconds, r.peakKb);
            QFile::remove(csv);
            const ChildRun s =
                runChild(u"sqlite3"_s, {u"-csv"_s, u"-header"_s, u"-cmd"_s, u".output "_s + csv,
                                        database, u"SELECT * FROM Kunststoffstammdaten"_s});
            if (!s.ok) {
                out << "sqlite3 failed: " << s.errors.left(400) << Qt::endl;
                return 1;
            }
            reference.add(s.wallSeconds, s.cpuSeconds, s.peakKb);
        }
        print(u"export of %1 rows x 27 columns: .xlsx against sqlite3 -csv (goal <= 2; memory < "
              u"200 MB)"_s.arg(exportRows),
              ours, reference, 2.0);
        out << u"  files: .xlsx %1 MB, .csv %2 MB"_s
                   .arg(double(QFileInfo(xlsx).size()) / 1048576.0, 0, 'f', 1)
                   .arg(double(QFileInfo(csv).size()) / 1048576.0, 0, 'f', 1)
            << Qt::endl;
    }
    return 0;
}
