// The import of an Excel 97 workbook list, each side a whole process:
//
//   ours:      "ftconfig-cli import --folder 1" of a list of --rows rows
//              (default 65,535: all a sheet holds besides its heading) in
//              VQ_MATDAT/artlist.xls, written by our export, into a fresh copy
//              of the sample folder's database; the workbook reader process
//              (our own BIFF8 reader) included;
//   FreeXL:    the same with the reader program reading the workbook with
//              FreeXL (ftconfig-xlsread --freexl), as before our own reader;
//   reference: the best standard route: python3-xlrd writing the sheet as
//              CSV, then the sqlite3 tool loading the CSV into a staging table
//              and writing it with one upsert into a copy of the same
//              database (with a unique key index); the two processes' times
//              added, the higher peak memory.
//
// With --xlsx also "ours" on the same list saved as an Office Open XML
// workbook (VQ_MATDAT/artlist.xlsx of a data root of its own, beside no .xls
// list), written by our .xlsx export: the same goals.
//
// Then the reader program alone on the same workbook, ours against FreeXL.
// The sides run interleaved (which goes first alternates), --runs times
// (default 5); medians of wall and CPU time, the highest peak memory and the
// load average are printed. The goal: ours at most 1.5 times the reference,
// and under 80 MB.
//
//   bench_xls_import [--rows N] [--runs K] [--long-texts] [--xlsx] [--keep]
//
// --long-texts gives every row an eleventh column, a remark of 300
// characters that the import does not read: a string table of some 20 MB
// over many CONTINUE records, which every reader must go through.
#include "masterdata/database_setup.h"
#include "masterdata/spreadsheet/workbook_export.h"
#include "masterdata/spreadsheet/xlsx_export.h"
#include "support/child_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

QTextStream out(stdout);

// The article list as the sample folder's file 05 reads it: key, name, date,
// supplier, three quantities and their prices.
void fillList(QStandardItemModel &model, int rows, bool longTexts)
{
    model.setRowCount(rows);
    model.setColumnCount(longTexts ? 11 : 10);
    for (int i = 0; i < rows; ++i) {
        const QString name = u"Polyamid %1 Größe"_s.arg(i % 977);
        // A remark the import does not read, but whose string the table holds.
        if (longTexts)
            model.setData(
                model.index(i, 10),
                QString(name + u" "_s + QString::number(i) + u" "_s).repeated(12).left(300));
        model.setData(model.index(i, 0), u"KS%1"_s.arg(i, 8, 10, QLatin1Char('0')));
        model.setData(model.index(i, 1), name);
        model.setData(model.index(i, 2), u"%1.%2.2024"_s.arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                             .arg(1 + i % 12, 2, 10, QLatin1Char('0')));
        model.setData(model.index(i, 3), u"Lieferant %1"_s.arg(i % 37));
        for (int c = 4; c < 10; ++c)
            model.setData(model.index(i, c), c % 2 == 0 ? QVariant(25 + i % 100 * c)
                                                        : QVariant(2.5 + (i % 100) / 7.0));
    }
}

// The list as .xls, and as .xlsx where that path is given.
bool writeList(const QString &path, const QString &xlsxPath, int rows, bool longTexts)
{
    QStandardItemModel model;
    fillList(model, rows, longTexts);
    return WorkbookExport::write(model, path, WriteTarget::Links::Follow, u"Liste"_s).ok() &&
           (xlsxPath.isEmpty() ||
            XlsxExport::write(model, xlsxPath, WriteTarget::Links::Follow, u"Liste"_s).ok());
}

// The database of folder 1, the sample folder.
QString samplesDatabase(const QString &root)
{
    const QStringList found =
        QDir(root + u"/VQ_SAMPLES"_s).entryList({u"*.MDB"_s, u"*.mdb"_s}, QDir::Files);
    for (const QString &name : found)
        if (name.startsWith(u"ZUNTARFT"_s, Qt::CaseInsensitive))
            return root + u"/VQ_SAMPLES/"_s + name;
    return {};
}

bool freshDatabase(const QString &pristine, const QString &database)
{
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(database + QLatin1String(suffix));
    return freshCopy(pristine, database);
}

// xlrd: the first sheet's cells as CSV, as the cells' texts.
const char *const XlrdToCsv = R"(import csv, sys, xlrd
book = xlrd.open_workbook(sys.argv[1], on_demand=True)
sheet = book.sheet_by_index(0)
with open(sys.argv[2], "w", newline="", encoding="utf-8") as f:
    w = csv.writer(f)
    for r in range(sheet.nrows):
        w.writerow(["" if v is None else (str(int(v)) if isinstance(v, float) and v == int(v)
                    else str(v)) for v in sheet.row_values(r, 0, 10)])
)";

// sqlite3: the CSV into a staging table, then one upsert that writes what
// the import writes (the fill values where the record has none).
QString setBasedScript(const QString &csv)
{
    QStringList staging;
    for (int f = 1; f <= 10; ++f)
        staging.append(u"f%1 TEXT"_s.arg(f));
    const auto number = [](int f) {
        return u"CAST(replace(CASE WHEN trim(f%1) = '' THEN '0' ELSE trim(f%1) END, ',', '.') "
               u"AS REAL)"_s.arg(f);
    };
    const QString date =
        u"substr(f3, 7, 4) || '-' || substr(f3, 4, 2) || '-' || substr(f3, 1, 2)"_s;
    const QStringList written{u"Mat_ID"_s, u"Handelsname"_s, u"Mat_Datum"_s, u"Lieferant"_s,
                              u"Menge1"_s, u"Staffel1"_s,    u"Menge2"_s,    u"Staffel2"_s,
                              u"Menge3"_s, u"Staffel3"_s};
    const QStringList values{u"trim(f1)"_s, u"trim(f2)"_s, date,      u"trim(f4)"_s, number(5),
                             number(6),     number(7),     number(8), number(9),     number(10)};
    const QStringList filled{u"Farbe_Bezeichnung"_s, u"Farbe_ID"_s, u"Farbe_Hersteller"_s,
                             u"Farbe_Lieferant"_s,   u"Typ"_s,      u"Fuellstoff"_s,
                             u"Lieferform"_s};
    QStringList names, sets;
    for (const QString &f : written) {
        names.append(u"\""_s + f + u"\""_s);
        if (f != written.first())
            sets.append(u"\"%1\" = excluded.\"%1\""_s.arg(f));
    }
    QStringList fills;
    for (const QString &f : filled) {
        names.append(u"\""_s + f + u"\""_s);
        sets.append(u"\"%1\" = coalesce(\"%1\", excluded.\"%1\")"_s.arg(f));
        fills.append(u"'-'"_s);
    }
    return u"CREATE TEMP TABLE cut ("_s + staging.join(u", "_s) + u");\n"_s +
           u".import --csv --schema temp '"_s + csv + u"' cut\n"_s +
           u"BEGIN;\nINSERT INTO \"Kunststoffstammdaten\" ("_s + names.join(u", "_s) +
           u")\nSELECT "_s + (values + fills).join(u", "_s) +
           u"\nFROM cut WHERE substr(f1, 1, 1) = 'K' ORDER BY rowid"_s +
           u"\nON CONFLICT (\"Mat_ID\") DO UPDATE SET "_s + sets.join(u", "_s) + u";\nCOMMIT;\n"_s;
}

void line(const char *label, const Series &s)
{
    out << label << qSetFieldWidth(9) << s.wallMedian() << s.cpuMedian() << s.peakMb()
        << qSetFieldWidth(0) << '\n';
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int rows = 65535;
    int runs = 5;
    bool longTexts = false;
    bool keep = false;
    bool xlsx = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args.at(i) == u"--rows"_s && i + 1 < args.size())
            rows = args.at(++i).toInt();
        else if (args.at(i) == u"--runs"_s && i + 1 < args.size())
            runs = args.at(++i).toInt();
        else if (args.at(i) == u"--long-texts"_s)
            longTexts = true;
        else if (args.at(i) == u"--keep"_s)
            keep = true;
        else if (args.at(i) == u"--xlsx"_s)
            xlsx = true;
        else {
            out << "usage: bench_xls_import [--rows N] [--runs K] [--long-texts] [--xlsx] "
                   "[--keep]\n";
            return 2;
        }
    }
    if (rows < 1 || rows > 65535 || runs < 1)
        return 2;
    const QString cli = QStringLiteral(FT_CLI_PATH);
    const QString reader = QStringLiteral(FT_XLSREAD_PATH);
    const QString sqlite3 = QStandardPaths::findExecutable(u"sqlite3"_s);
    // The system's python3, where Debian's python3-xlrd is.
    const QString python = QFileInfo::exists(u"/usr/bin/python3"_s)
                               ? u"/usr/bin/python3"_s
                               : QStandardPaths::findExecutable(u"python3"_s);
    if (sqlite3.isEmpty() || python.isEmpty() ||
        !runChild(python, {u"-c"_s, u"import xlrd"_s}).ok) {
        out << "bench_xls_import: sqlite3, python3 and python3-xlrd are needed "
               "(scripts/install-deps)"
            << Qt::endl;
        return 1;
    }

    QTemporaryDir work;
    if (!work.isValid())
        return 1;
    work.setAutoRemove(!keep);
    const QString root = work.filePath(u"dataroot"_s);
    if (!runChild(cli, {u"init-dataroot"_s, root}).ok) {
        out << "bench_xls_import: init-dataroot failed" << Qt::endl;
        return 1;
    }
    const QString list = root + u"/VQ_MATDAT/artlist.xls"_s;
    const QString database = samplesDatabase(root);
    // The .xlsx twin in a data root of its own.
    const QString xlsxRoot = work.filePath(u"dataroot-xlsx"_s);
    QString xlsxDatabase;
    if (xlsx) {
        if (!runChild(cli, {u"init-dataroot"_s, xlsxRoot}).ok) {
            out << "bench_xls_import: init-dataroot failed" << Qt::endl;
            return 1;
        }
        xlsxDatabase = samplesDatabase(xlsxRoot);
        // The sample list the data root comes with would be read before the twin.
        QDir matdat(xlsxRoot + u"/VQ_MATDAT"_s);
        for (const QString &name : matdat.entryList({u"artlist.xls"_s}, QDir::Files))
            matdat.remove(name);
    }
    const QString pristine = work.filePath(u"pristine.mdb"_s);
    const QString referenceDb = work.filePath(u"reference.db"_s);
    const QString referencePristine = work.filePath(u"reference-pristine.db"_s);
    const QString csv = work.filePath(u"list.csv"_s);
    const QString script = work.filePath(u"set-based.sql"_s);
    const QString xlrdScript = work.filePath(u"to_csv.py"_s);
    if (!writeList(list, xlsx ? xlsxRoot + u"/VQ_MATDAT/artlist.xlsx"_s : QString(), rows,
                   longTexts) ||
        database.isEmpty() || (xlsx && xlsxDatabase.isEmpty()) ||
        !QFile::copy(database, pristine) || !QFile::copy(database, referencePristine) ||
        !runChild(sqlite3, {referencePristine, u"CREATE UNIQUE INDEX reference_key ON "
                                               u"\"Kunststoffstammdaten\" (\"Mat_ID\")"_s})
             .ok) {
        out << "bench_xls_import: cannot prepare the data root" << Qt::endl;
        return 1;
    }
    {
        QFile f(script);
        QFile g(xlrdScript);
        if (!f.open(QIODevice::WriteOnly) || f.write(setBasedScript(csv).toUtf8()) < 0 ||
            !f.flush() || !g.open(QIODevice::WriteOnly) || g.write(XlrdToCsv) < 0 || !g.flush())
            return 1;
    }
    // The tool as before: a copy beside a reader program that hands every
    // workbook to FreeXL (the tool finds its reader next to itself).
    const QString before = work.filePath(u"before"_s);
    QDir().mkpath(before);
    const QString beforeCli = before + u"/ftconfig-cli"_s;
    {
        QFile wrapper(before + u"/ftconfig-xlsread"_s);
        // Its libraries lie beside it ($ORIGIN): linked into the copy's folder.
        const QDir cliDir = QFileInfo(cli).absoluteDir();
        for (const QString &library : cliDir.entryList({u"lib*.so*"_s}, QDir::Files))
            QFile::link(cliDir.filePath(library), before + u"/"_s + library);
        if (!QFile::copy(cli, beforeCli) || !wrapper.open(QIODevice::WriteOnly) ||
            wrapper.write("#!/bin/sh\nexec '" + reader.toUtf8() + "' --freexl \"$@\"\n") < 0 ||
            !wrapper.flush() ||
            !wrapper.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            out << "bench_xls_import: cannot prepare the FreeXL side" << Qt::endl;
            return 1;
        }
    }

    // The tool writes the workbook reader's log into its working folder.
    if (!QDir::setCurrent(work.path()))
        return 1;
    const QString loadBefore = loadAverage();
    const QString lastKey = u"KS%1"_s.arg(rows - 1, 8, 10, QLatin1Char('0'));
    Series ours, freexl, reference, readerOurs, readerFreexl, oursXlsx;
    const auto tool = [&](const QString &program, Series &series, bool twin = false) {
        if (!freshDatabase(pristine, twin ? xlsxDatabase : database))
            return false;
        const ChildRun r = runChild(program, {u"--data-root"_s, twin ? xlsxRoot : root, u"import"_s,
                                              u"--folder"_s, u"1"_s});
        if (!r.ok || !r.output.contains(u"\"added\": %1,"_s.arg(rows)) ||
            !r.output.contains(u"\"updated\": 0\n"_s)) {
            out << "bench_xls_import: the import failed: " << r.output.left(1500)
                << r.errors.left(400) << Qt::endl;
            return false;
        }
        series.add(r.wallSeconds, r.cpuSeconds, r.peakKb);
        return true;
    };
    const auto standard = [&] {
        QFile::remove(csv);
        if (!freshDatabase(referencePristine, referenceDb))
            return false;
        const ChildRun x = runChild(python, {xlrdScript, list, csv});
        const ChildRun s = runChild(sqlite3, {referenceDb}, script);
        if (!x.ok || !s.ok || !s.errors.isEmpty()) {
            out << "bench_xls_import: the reference failed: " << x.errors.left(400)
                << s.errors.left(400) << Qt::endl;
            return false;
        }
        // The reference wrote what the import writes (checked once, outside the times).
        if (reference.wall.isEmpty()) {
            const ChildRun count = runChild(
                sqlite3,
                {referenceDb, u"SELECT count(*) FROM \"Kunststoffstammdaten\" WHERE "
                              u"\"Mat_ID\" GLOB 'KS[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]'"_s});
            if (!count.ok || count.output.trimmed().toInt() != rows) {
                out << "bench_xls_import: the reference wrote " << count.output.trimmed()
                    << " rows, not " << rows << Qt::endl;
                return false;
            }
        }
        reference.wall.append(x.wallSeconds + s.wallSeconds);
        reference.cpu.append(x.cpuSeconds + s.cpuSeconds);
        reference.peakKb = std::max({reference.peakKb, x.peakKb, s.peakKb});
        return true;
    };
    const auto readerAlone = [&](bool library, Series &series) {
        QStringList a;
        if (library)
            a << u"--freexl"_s;
        a << list << u"10"_s << u"0"_s;
        const ChildRun r = runChild(reader, a);
        if (!r.ok || !r.output.contains(lastKey)) {
            out << "bench_xls_import: the reader failed" << Qt::endl;
            return false;
        }
        series.add(r.wallSeconds, r.cpuSeconds, r.peakKb);
        return true;
    };
    for (int round = 0; round < runs; ++round) {
        const bool ok = round % 2 == 0
                            ? tool(cli, ours) && tool(beforeCli, freexl) && standard() &&
                                  readerAlone(false, readerOurs) && readerAlone(true, readerFreexl)
                            : standard() && tool(beforeCli, freexl) && tool(cli, ours) &&
                                  readerAlone(true, readerFreexl) && readerAlone(false, readerOurs);
        if (!ok || (xlsx && !tool(cli, oursXlsx, true)))
            return 1;
    }

    out.setRealNumberPrecision(3);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out << "rows: " << rows << (longTexts ? " (and remarks of 300 characters)" : "")
        << ", workbook " << double(QFileInfo(list).size()) / 1048576.0 << " MB, runs: " << runs
        << " (medians), load average before " << loadBefore << ", after " << loadAverage() << '\n'
        << "                                            wall s    cpu s  peak MB\n";
    line("ftconfig-cli import (our reader):         ", ours);
    line("ftconfig-cli import (FreeXL, before):     ", freexl);
    if (xlsx)
        line("ftconfig-cli import (.xlsx twin):         ", oursXlsx);
    line("xlrd -> CSV -> sqlite3 set-based:         ", reference);
    line("ftconfig-xlsread alone (our reader):      ", readerOurs);
    line("ftconfig-xlsread alone (FreeXL, before):  ", readerFreexl);
    const auto ratio = [](const Series &a, const Series &b, bool cpu) {
        return cpu ? a.cpuMedian() / qMax(1e-9, b.cpuMedian())
                   : a.wallMedian() / qMax(1e-9, b.wallMedian());
    };
    out << "ratio ours / reference (wall): " << ratioText(ratio(ours, reference, false), 1.5)
        << '\n'
        << "ratio ours / reference (cpu):  " << ratioText(ratio(ours, reference, true), 1.5) << '\n'
        << "ratio FreeXL / reference (wall): " << ratioText(ratio(freexl, reference, false), 1.5)
        << '\n'
        << "ratio FreeXL / reference (cpu):  " << ratioText(ratio(freexl, reference, true), 1.5)
        << '\n'
        << "peak memory of our import: " << ours.peakMb() << " MB"
        << (ours.peakMb() < 80 ? " (goal < 80 MB: met)" : " (goal < 80 MB: not met)") << '\n';
    if (xlsx)
        out << "ratio .xlsx twin / reference (wall): "
            << ratioText(ratio(oursXlsx, reference, false), 1.5) << '\n'
            << "peak memory of the .xlsx twin's import: " << oursXlsx.peakMb() << " MB"
            << (oursXlsx.peakMb() < 80 ? " (goal < 80 MB: met)" : " (goal < 80 MB: not met)")
            << '\n';
    if (keep)
        out << "files kept in " << work.path() << '\n';
    out.flush();
    return 0;
}
