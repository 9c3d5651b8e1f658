// Copy of a data folder's databases to a PostgreSQL server: "ftconfig-cli db
// copy --folder 1 --to-postgres … --force" with the plastics table filled with
// 1,000,000 (--rows) records, every field set, against the standard route for
// the same rows: sqlite3 printing the table as CSV with every number in 17
// significant digits (so that nothing is lost on the way, as the program's
// copy loses nothing) piped into psql's \copy. Both sides are whole processes,
// start-up included, interleaved, --runs times (default 5), on a throw-away
// cluster (or --server CONNECTION, a cluster that runs already). The
// program's side does more than the reference: it makes the three schemas'
// tables and key indexes, and reads the server's rows back to compare their
// checksum with the source's.
//
//   bench_db_copy [--rows N] [--runs K] [--server CONNECTION]
#include "masterdata/database_schema.h"
#include "support/child_run.h"
#include "support/pg_bench_cluster.h"
#include "support/sqlite3_tool.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

QTextStream out(stdout);

int option(const QStringList &args, const QString &name, int fallback)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : fallback;
}

// Every field of the plastics table filled, numbers with digits that a
// single precision value does not cut short.
QString fillSql(int rows)
{
    return u"DELETE FROM Kunststoffstammdaten;"
           u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
           u"INSERT INTO Kunststoffstammdaten (Mat_ID, Handelsname, Mat_Datum, Lieferant, Typ, "
           u"Fuellstoff, Dichte, Schuettfaktor, Lieferform, Menge1, Staffel1, Menge2, Staffel2, "
           u"Menge3, Staffel3, Farbe_ID, Farbe_Bezeichnung, Farbe_Hersteller, Farbe_Lieferant, "
           u"\"Farbe_Anteil_%\", \"Farbe_Kosten_/kg\", \"Schwindung_%\", Massetemperatur, "
           u"Werkzeugtemperatur, Trocknung_Temperatur, Trocknung_Stunden, Bemerkung) "
           u"SELECT printf('K%08d', i), 'Polyamid ' || (i % 977) || ' Größe', "
           u"printf('2024-%02d-%02d', 1 + i % 12, 1 + i % 28), 'Lieferant ' || (i % 37), 'PA6', "
           u"'GF30', 1.14 + (i % 10) / 100.0, 0.6, 'Granulat', 25, 4.1 + (i % 50) / 10.0, 1000, "
           u"3.9, 5000, 3.5, 'F' || (i % 90), 'rot', 'Hersteller ' || (i % 11), "
           u"'Lieferant ' || (i % 13), 2.5, 7.25 + i / 1e7, 1.2, 280, 80.5, 80, 4, "
           u"'Bemerkung \"' || i || '\" mit Tab' || char(9) || 'und Zeile' || char(10) FROM n;"_s
               .arg(rows);
}

// The reference's query: the row id, then every field, numbers printed in
// 17 significant digits.
QString csvSelect(const TableSchema &t)
{
    QStringList columns{u"rowid"_s};
    for (const Field &f : t.fields) {
        if (f.type == FieldType::Counter)
            continue;
        const QString name = quotedIdentifier(f.name);
        columns << (f.type == FieldType::Single
                        ? u"CASE WHEN %1 IS NULL THEN NULL ELSE printf('%.17g', %1) END"_s.arg(name)
                        : name);
    }
    return u"SELECT "_s + columns.join(u", "_s) + u" FROM "_s + quotedIdentifier(t.name);
}

QString csvColumns(const TableSchema &t)
{
    QStringList columns{u"rowid"_s};
    for (const Field &f : t.fields)
        if (f.type != FieldType::Counter)
            columns << quotedIdentifier(f.name);
    return columns.join(u", "_s);
}

QString shellWord(const QString &s)
{
    return u"'"_s + QString(s).replace(u"'"_s, u"'\\''"_s) + u"'"_s;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rows = option(args, u"--rows"_s, 1000000);
    const int runs = option(args, u"--runs"_s, 5);
    const qsizetype serverAt = args.indexOf(u"--server"_s);
    const QString server =
        serverAt >= 0 && serverAt + 1 < args.size() ? args.at(serverAt + 1) : QString();
    const QString cli = QStringLiteral(FT_CLI_PATH);
    if (QStandardPaths::findExecutable(u"sqlite3"_s).isEmpty()) {
        out << "bench_db_copy: the sqlite3 command line tool is needed" << Qt::endl;
        return 1;
    }

    QTemporaryDir work;
    const QString root = work.filePath(u"dataroot"_s);
    if (!runChild(cli, {u"init-dataroot"_s, root}).ok) {
        out << "bench_db_copy: init-dataroot failed" << Qt::endl;
        return 1;
    }
    const QString database = root + u"/VQ_SAMPLES/ZUNTARFT_SAMPLES.MDB"_s;
    if (runSqlite3(database, fillSql(rows)) < 0) {
        out << "bench_db_copy: the table cannot be filled" << Qt::endl;
        return 1;
    }
    std::unique_ptr<PgBenchCluster> cluster =
        server.isEmpty() ? std::make_unique<PgBenchCluster>(work.filePath(u"cluster"_s))
                         : PgBenchCluster::existing(server);
    if (!cluster->why().isEmpty()) {
        out << "bench_db_copy: no PostgreSQL cluster: " << cluster->why() << Qt::endl;
        return 1;
    }
    const TableSchema &plastics = *DatabaseSchema::table(u"Kunststoffstammdaten"_s);
    const QString referenceSchema = cluster->server(u"reference"_s).schemaOf(DatabaseKind::Master);
    const QString copyCommand = u"\\copy "_s + quotedIdentifier(referenceSchema) + u"."_s +
                                quotedIdentifier(plastics.name) + u" ("_s + csvColumns(plastics) +
                                u") FROM STDIN WITH (FORMAT csv)"_s;
    const QString pipeline = u"sqlite3 -csv "_s + shellWord(database) + u" "_s +
                             shellWord(csvSelect(plastics)) + u" | "_s +
                             shellWord(cluster->psql()) + u" -q -X -v ON_ERROR_STOP=1 "_s +
                             shellWord(cluster->connection()) + u" -c "_s + shellWord(copyCommand);
    const QString target = cluster->connection() + u" schema=bench"_s;

    out << "rows: " << rows << ", runs: " << runs << " (medians), load average before "
        << loadAverage() << Qt::endl;
    Series ours, reference;
    for (int round = 0; round < runs; ++round) {
        const auto program = [&] {
            const ChildRun r =
                runChild(cli, {u"--data-root"_s, root, u"db"_s, u"copy"_s, u"--folder"_s, u"1"_s,
                               u"--to-postgres"_s, target, u"--force"_s});
            if (!r.ok) {
                out << "bench_db_copy: the copy failed: " << r.output.left(400)
                    << r.errors.left(400) << Qt::endl;
                return false;
            }
            ours.add(r.wallSeconds, r.cpuSeconds, r.peakKb);
            return true;
        };
        const auto tool = [&] {
            QString error;
            if (!cluster->freshMaster(u"reference"_s, error)) {
                out << "bench_db_copy: " << error << Qt::endl;
                return false;
            }
            const ChildRun r = runChild(u"/bin/sh"_s, {u"-c"_s, pipeline});
            if (!r.ok || !r.errors.isEmpty()) {
                out << "bench_db_copy: the reference failed: " << r.errors.left(400) << Qt::endl;
                return false;
            }
            reference.add(r.wallSeconds, r.cpuSeconds, r.peakKb);
            return true;
        };
        if (!(round % 2 == 0 ? program() && tool() : tool() && program()))
            return 1;
    }
    out.setRealNumberPrecision(3);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out << "                                            wall s    cpu s  peak MB\n";
    const auto line = [](const char *label, const Series &s) {
        out << label << qSetFieldWidth(9) << s.wallMedian() << s.cpuMedian() << s.peakMb()
            << qSetFieldWidth(0) << '\n';
    };
    line("ftconfig-cli db copy --to-postgres:       ", ours);
    line("sqlite3 -csv (17 digits) | psql \\copy:    ", reference);
    out << "ratio wall: " << ratioText(ours.wallMedian() / reference.wallMedian(), 1.5)
        << ", cpu: " << ratioText(ours.cpuMedian() / reference.cpuMedian(), 1.5)
        << " (the server's own work is in neither)\n"
        << "load average after " << loadAverage() << '\n';
    return 0;
}
