// Article import of a fixed-width plastics list (100,000 lines unless --rows
// says otherwise) into an indexed Kunststoffstammdaten, as inserts (empty
// table) and as updates (the same list again), against the sqlite3 command
// line tool doing the same work set-based: the cut fields loaded with
// ".import" into a staging table, then one upsert with the same trimming,
// decimal separator, date conversion and fill values (its copy of the
// database has a unique key index, which the firm databases do not have).
// Program and reference each run in a child process of their own, interleaved,
// --runs times (default 7); the medians are printed with the peak memory.
//
// --postgres does the same on a throw-away PostgreSQL cluster: the data
// folder's databases on the server, against psql loading the cut fields
// with \copy into a staging table and one INSERT … ON CONFLICT.
//
//   bench_import [--rows N] [--runs K] [--old-reference] [--keep]
//                [--postgres [--server CONNECTION]]
//
// --server measures on a server that runs already (a libpq connection
// string, the password from the password file) instead of a throw-away one;
// it uses the schemas bench_* and reference_* there.
//
// --old-reference adds the earlier reference (one INSERT statement per row
// parsed by sqlite3); --keep leaves the files and prints their folder.
#include "calcconfig/calc_config.h"
#include "import/import_run.h"
#include "masterdata/database_setup.h"
#include "store/data_paths.h"
#include "store/message_port.h"
#include "store/progress.h"
#include "support/child_run.h"
#include "support/pg_bench_cluster.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int widths[10] = {10, 20, 10, 12, 8, 8, 8, 8, 8, 8};

struct Row
{
    QString key, name, date, supplier;
    QString numbers[6]; // quantity 1, value 1, quantity 2, value 2, quantity 3, value 3
};

Row rowOf(int i)
{
    Row r;
    r.key = u"K%1"_s.arg(i, 7, 10, QLatin1Char('0'));
    r.name = u"Polyamid %1"_s.arg(i % 977);
    r.date = u"%1.%2.2024"_s.arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                 .arg(1 + i % 12, 2, 10, QLatin1Char('0'));
    r.supplier = u"Lieferant %1"_s.arg(i % 37);
    r.numbers[0] = QString::number(25 + i % 100);
    r.numbers[1] = u"%1,%2"_s.arg(2 + i % 7).arg(i % 100, 2, 10, QLatin1Char('0'));
    r.numbers[2] = QString::number(1000 + i % 500);
    r.numbers[3] = u"%1,%2"_s.arg(1 + i % 5).arg(i % 90, 2, 10, QLatin1Char('0'));
    r.numbers[4] = QString::number(5000 + i % 900);
    r.numbers[5] = u"%1,%2"_s.arg(1 + i % 4).arg(i % 80, 2, 10, QLatin1Char('0'));
    return r;
}

// The ten fields as the definition cuts them: padded to their widths.
QStringList cutFields(const Row &r)
{
    const QString fields[10] = {r.key,        r.name,       r.date,       r.supplier,
                                r.numbers[0], r.numbers[1], r.numbers[2], r.numbers[3],
                                r.numbers[4], r.numbers[5]};
    QStringList cut;
    for (int i = 0; i < 10; ++i)
        cut.append(fields[i].leftJustified(widths[i], u' ', true));
    return cut;
}

CalcConfig configOf()
{
    CalcConfig config;
    config.Dezimaltrennung = u","_s;
    config.import.DatenFormat = u"FixedWidth"_s;
    config.import.Zuordnung[1] = u"K"_s;
    config.import.Zuordnung[4] = u"F"_s;
    config.import.Zuordnung[5] = u"V"_s;
    config.import.Zuordnung[6] = u"Z"_s;
    int start = 1;
    for (int i = 1; i <= 10; ++i) {
        config.import.FixedWidthColBorders[std::size_t(i)] = {double(start),
                                                              qint16(start + widths[i - 1] - 1)};
        start += widths[i - 1];
    }
    return config;
}

DataPaths pathsOf(const QString &root)
{
    DataPaths paths;
    paths.DataPath = root + u"/"_s;
    paths.StartDirectory = root;
    paths.FirmFolder = paths.DataPath + u"VQ_FIRM01"_s;
    paths.MasterDatabasePath = paths.FirmFolder + u"\\ZUNTARFT_FIRM01.MDB"_s;
    return paths;
}

QString masterFile(const QString &root)
{
    return root + u"/VQ_FIRM01/ZUNTARFT_FIRM01.MDB"_s;
}

// The child's part: one import run on the data root; prints its seconds and counts.
int runImport(const QString &root)
{
    SilentMessagePort port;
    QElapsedTimer timer;
    timer.start();
    const ImportRunResult r =
        ImportRun::run(pathsOf(root), configOf(), ImportOptions{}, port, Progress::none());
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    QTextStream(stdout) << seconds << ' ' << r.added << ' ' << r.updated << ' ' << r.skipped.size()
                        << Qt::endl;
    return r.databaseFailed() ? 1 : 0;
}

// The list, the cut fields for the reference and, when asked, the old
// reference's statements, written line by line.
bool writeInputs(const QString &dir, int rows, bool oldReference)
{
    QFile list(dir + u"/data/VQ_MATDAT/ARTLIST.TXT"_s);
    QFile cut(dir + u"/cut.txt"_s);
    QFile tabs(dir + u"/cut.tsv"_s); // for psql's \copy
    QFile statements(dir + u"/insert.sql"_s);
    if (!list.open(QIODevice::WriteOnly) || !cut.open(QIODevice::WriteOnly) ||
        !tabs.open(QIODevice::WriteOnly))
        return false;
    if (oldReference && !statements.open(QIODevice::WriteOnly))
        return false;
    if (oldReference)
        statements.write("BEGIN;\n");
    for (int i = 1; i <= rows; ++i) {
        const QStringList fields = cutFields(rowOf(i));
        list.write(fields.join(QString()).toLatin1() + "\r\n");
        cut.write(fields.join(QChar(0x1f)).toLatin1() + "\x1e");
        tabs.write(fields.join(u'\t').toUtf8() + "\n");
        if (!oldReference)
            continue;
        const auto text = [](QString s) -> QString {
            return u"'"_s + s.replace(u"'"_s, u"''"_s) + u"'"_s;
        };
        const auto number = [&fields](int f) { return fields.at(f).trimmed().replace(u',', u'.'); };
        const QString date = fields.at(2).trimmed();
        const QString sql =
            uR"(INSERT INTO "Kunststoffstammdaten" ("Mat_ID", "Handelsname", "Mat_Datum", "Lieferant", "Staffel1", "Menge1", "Staffel2", "Menge2", "Staffel3", "Menge3", "Farbe_Bezeichnung", "Farbe_ID", "Farbe_Hersteller", "Farbe_Lieferant", "Farbe_Anteil_%", "Farbe_Kosten_/kg", "Typ", "Fuellstoff", "Dichte", "Schuettfaktor", "Lieferform") VALUES ()"_s +
            QStringList{text(fields.at(0).trimmed()),
                        text(fields.at(1).trimmed()),
                        text(date.mid(6, 4) + u"-"_s + date.mid(3, 2) + u"-"_s + date.left(2)),
                        text(fields.at(3)),
                        number(5),
                        number(4),
                        number(7),
                        number(6),
                        number(9),
                        number(8),
                        u"'-', '-', '-', '-', 0, 0, '-', '-', 0, 0, '-'"_s}
                .join(u", "_s) +
            u");\n"_s;
        statements.write(sql.toUtf8());
    }
    if (oldReference)
        statements.write("COMMIT;\n");
    return list.flush() && cut.flush() && tabs.flush() && (!oldReference || statements.flush());
}

// The reference: the cut fields into a staging table, then one upsert that
// writes what the import writes. A field filled only when it holds no value
// keeps its value on an update. server: psql's script for the schema
// reference_master, else sqlite3's.
QString setBasedScript(const QString &cutFile, bool server)
{
    const auto trimmed = [server](int f) {
        return (server ? u"btrim(f%1, ' ')"_s : u"trim(f%1, ' ')"_s).arg(f);
    };
    const QString real = server ? u"double precision"_s : u"REAL"_s;
    const auto number = [&](int f) {
        return u"CAST(replace(CASE WHEN %1 = '' THEN '0' ELSE %1 END, ',', '.') AS %2)"_s.arg(
            trimmed(f), real);
    };
    const QString date =
        u"substr(%1, 7, 4) || '-' || substr(%1, 4, 2) || '-' || substr(%1, 1, 2)"_s.arg(trimmed(3));
    const QStringList written{u"Mat_ID"_s,   u"Handelsname"_s, u"Mat_Datum"_s, u"Lieferant"_s,
                              u"Staffel1"_s, u"Menge1"_s,      u"Staffel2"_s,  u"Menge2"_s,
                              u"Staffel3"_s, u"Menge3"_s};
    const QStringList values{trimmed(1), trimmed(2), date,      u"f4"_s,    number(6),
                             number(5),  number(8),  number(7), number(10), number(9)};
    const QStringList filled{u"Farbe_Bezeichnung"_s,
                             u"Farbe_ID"_s,
                             u"Farbe_Hersteller"_s,
                             u"Farbe_Lieferant"_s,
                             u"Farbe_Anteil_%"_s,
                             u"Farbe_Kosten_/kg"_s,
                             u"Typ"_s,
                             u"Fuellstoff"_s,
                             u"Dichte"_s,
                             u"Schuettfaktor"_s,
                             u"Lieferform"_s};
    const QStringList fills{u"'-'"_s, u"'-'"_s, u"'-'"_s, u"'-'"_s, u"0"_s,  u"0"_s,
                            u"'-'"_s, u"'-'"_s, u"0"_s,   u"0"_s,   u"'-'"_s};
    QStringList names, sets;
    for (const QString &f : written) {
        names.append(u"\""_s + f + u"\""_s);
        if (f != written.first())
            sets.append(u"\"%1\" = excluded.\"%1\""_s.arg(f));
    }
    for (const QString &f : filled) {
        names.append(u"\""_s + f + u"\""_s);
        // The server wants the stored value named by its table.
        sets.append(u"\"%1\" = coalesce(%2\"%1\", excluded.\"%1\")"_s.arg(
            f, server ? u"\"Kunststoffstammdaten\"."_s : QString()));
    }
    QStringList staging;
    for (int f = 1; f <= 10; ++f)
        staging.append(u"f%1 TEXT"_s.arg(f));
    const QString table = u"CREATE TEMP TABLE cut ("_s + staging.join(u", "_s) + u");\n"_s;
    const QString load =
        server ? QString(u"SET search_path TO reference_master;\n"_s + table +
                         u"\\copy cut FROM '"_s + cutFile + u"'\n"_s)
               : QString(table + u".import --ascii --schema temp '"_s + cutFile + u"' cut\n"_s);
    return load + u"BEGIN;\nINSERT INTO \"Kunststoffstammdaten\" ("_s + names.join(u", "_s) +
           u")\nSELECT "_s + (values + fills).join(u", "_s) +
           u"\nFROM cut WHERE substr(f1, 1, 1) = 'K'"_s +
           (server ? QString() : u" ORDER BY rowid"_s) +
           u"\nON CONFLICT (\"Mat_ID\") DO UPDATE SET "_s + sets.join(u", "_s) + u";\nCOMMIT;\n"_s;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == u"--child-import"_s)
        return runImport(args.at(2));

    QTextStream out(stdout);
    int rows = 100000;
    int runs = 7;
    bool oldReference = false;
    bool postgres = false;
    QString server;
    bool keep = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args.at(i) == u"--rows"_s && i + 1 < args.size())
            rows = args.at(++i).toInt();
        else if (args.at(i) == u"--runs"_s && i + 1 < args.size())
            runs = args.at(++i).toInt();
        else if (args.at(i) == u"--old-reference"_s)
            oldReference = true;
        else if (args.at(i) == u"--postgres"_s)
            postgres = true;
        else if (args.at(i) == u"--server"_s && i + 1 < args.size())
            server = args.at(++i);
        else if (args.at(i) == u"--keep"_s)
            keep = true;
        else {
            out << "usage: bench_import [--rows N] [--runs K] [--old-reference] [--keep] "
                   "[--postgres [--server CONNECTION]]\n";
            return 2;
        }
    }
    if (rows < 1 || runs < 1 || (postgres && oldReference))
        return 2;
    const QString sqlite3 = QStandardPaths::findExecutable(u"sqlite3"_s);
    if (!postgres && sqlite3.isEmpty()) {
        out << "bench_import: the sqlite3 command line tool is needed" << Qt::endl;
        return 1;
    }
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    dir.setAutoRemove(!keep);
    const QString root = dir.filePath(u"data"_s);
    QDir(dir.path()).mkpath(u"data/VQ_FIRM01/firmdata"_s);
    QDir(dir.path()).mkpath(u"data/VQ_MATDAT"_s);
    const QString emptyDb = dir.filePath(u"empty.db"_s);
    const QString refEmptyDb = dir.filePath(u"reference-empty.db"_s);
    const QString refDb = dir.filePath(u"reference.db"_s);
    const QString setBased = dir.filePath(u"set-based.sql"_s);
    const QString uniqueKey =
        u"CREATE UNIQUE INDEX reference_key ON \"Kunststoffstammdaten\" (\"Mat_ID\")"_s;

    std::unique_ptr<PgBenchCluster> cluster;
    if (postgres) {
        cluster = server.isEmpty() ? std::make_unique<PgBenchCluster>(dir.filePath(u"cluster"_s))
                                   : PgBenchCluster::existing(server);
        if (!cluster->why().isEmpty()) {
            out << "bench_import: no PostgreSQL cluster: " << cluster->why() << Qt::endl;
            return 1;
        }
        // The program's data folder names the server; its databases are
        // the schemas bench_…, the reference's reference_….
        QFile cfg(root + u"/VQ_FIRM01/firmdata/database.cfg"_s);
        if (!cfg.open(QIODevice::WriteOnly) ||
            cfg.write(cluster->server(u"bench"_s).toText().toUtf8()) < 0 || !cfg.flush()) {
            out << "bench_import: cannot write the connection file" << Qt::endl;
            return 1;
        }
    } else if (!DatabaseSetup::createDatabase(emptyDb, DatabaseKind::Master).ok() ||
               !DatabaseSetup::createDatabase(refEmptyDb, DatabaseKind::Master).ok() ||
               !runChild(sqlite3, {refEmptyDb, uniqueKey}).ok) {
        out << "bench_import: cannot create the databases" << Qt::endl;
        return 1;
    }
    if (!writeInputs(dir.path(), rows, oldReference)) {
        out << "bench_import: cannot prepare the inputs" << Qt::endl;
        return 1;
    }
    {
        QFile f(setBased);
        const QString cut = dir.filePath(postgres ? u"cut.tsv"_s : u"cut.txt"_s);
        if (!f.open(QIODevice::WriteOnly) || f.write(setBasedScript(cut, postgres).toUtf8()) < 0 ||
            !f.flush())
            return 1;
    }
    // Empty target tables for a round: copies of the files, or the schemas
    // made anew on the server.
    const auto freshProgram = [&] {
        QString error;
        if (!postgres)
            return freshCopy(emptyDb, masterFile(root));
        if (cluster->freshMaster(u"bench"_s, error))
            return true;
        out << "bench_import: " << error << Qt::endl;
        return false;
    };
    const auto freshReference = [&] {
        QString error;
        if (!postgres)
            return freshCopy(refEmptyDb, refDb);
        if (cluster->freshMaster(u"reference"_s, error) &&
            cluster->run(u"SET search_path TO reference_master; "_s + uniqueKey, error))
            return true;
        out << "bench_import: " << error << Qt::endl;
        return false;
    };

    const QString self = QCoreApplication::applicationFilePath();
    const QString loadBefore = loadAverage();
    Series ftNew, ftUpdate, refNew, refUpdate, oldRef;
    // Seconds, added, updated and skipped as the child printed them.
    const auto ours = [&](Series &series, bool adding) {
        const ChildRun run = runChild(self, {u"--child-import"_s, root});
        const QStringList parts = run.output.simplified().split(u' ');
        const int expected = parts.size() == 4 ? parts.at(adding ? 1 : 2).toInt() : -1;
        if (!run.ok || expected != rows || parts.at(3) != u"0"_s) {
            out << "bench_import: the import run failed: " << run.output << run.errors << Qt::endl;
            return false;
        }
        series.add(parts.at(0).toDouble(), run.cpuSeconds, run.peakKb);
        return true;
    };
    const auto reference = [&](Series &series, const QString &script) {
        const ChildRun run =
            postgres
                ? runChild(cluster->psql(),
                           {u"-q"_s, u"-X"_s, u"-v"_s, u"ON_ERROR_STOP=1"_s, cluster->connection()},
                           script)
                : runChild(sqlite3, {refDb}, script);
        if (!run.ok || !run.errors.isEmpty()) {
            out << "bench_import: the reference failed: " << run.errors << Qt::endl;
            return false;
        }
        series.add(run.wallSeconds, run.cpuSeconds, run.peakKb);
        return true;
    };
    for (int round = 0; round < runs; ++round) {
        // Which side goes first alternates, so that neither always meets a
        // warm or a cold cache.
        const auto program = [&] {
            return freshProgram() && ours(ftNew, true) && ours(ftUpdate, false);
        };
        const auto tool = [&] {
            return freshReference() && reference(refNew, setBased) &&
                   reference(refUpdate, setBased) &&
                   (!oldReference || (freshCopy(emptyDb, refDb) &&
                                      reference(oldRef, dir.filePath(u"insert.sql"_s))));
        };
        if (!(round % 2 == 0 ? program() && tool() : tool() && program()))
            return 1;
    }

    const auto line = [&out](const char *label, const Series &s) {
        out << label << qSetFieldWidth(9) << s.wallMedian() << s.cpuMedian() << s.peakMb()
            << qSetFieldWidth(0) << '\n';
    };
    // The goal against the set-based reference: 1.5 on SQLite, 2 on the
    // server, where the reference's load runs in the server's process.
    const double goal = postgres ? 2.0 : 1.5;
    out.setRealNumberPrecision(3);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out << "rows: " << rows << ", runs: " << runs << " (medians), "
        << (postgres ? "PostgreSQL" : "SQLite") << ", load average before " << loadBefore
        << ", after " << loadAverage() << '\n'
        << "                                        wall s    cpu s  peak MB\n";
    line("FT Config import, all new:            ", ftNew);
    line(postgres ? "psql set-based, all new:              "
                  : "sqlite3 set-based, all new:           ",
         refNew);
    line("FT Config import, all updates:        ", ftUpdate);
    line(postgres ? "psql set-based, all updates:          "
                  : "sqlite3 set-based, all updates:       ",
         refUpdate);
    if (oldReference)
        line("old reference, one INSERT per row:    ", oldRef);
    const double newRatio = ftNew.wallMedian() / refNew.wallMedian();
    const double updateRatio = ftUpdate.wallMedian() / refUpdate.wallMedian();
    out << "ratio all new / set-based:     " << ratioText(newRatio, goal) << '\n'
        << "ratio all updates / set-based: " << ratioText(updateRatio, goal) << '\n';
    const double peakMb = double(std::max(ftNew.peakKb, ftUpdate.peakKb)) / 1024.0;
    out << "peak memory of the import: " << peakMb << " MB"
        << (rows >= 1000000 ? (peakMb < 100 ? " (goal < 100 MB: met)" : " (goal < 100 MB: not met)")
                            : "")
        << '\n';
    if (keep)
        out << "files kept in " << dir.path() << '\n';
    out.flush();
    return 0;
}
