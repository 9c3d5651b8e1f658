// Article import of 100,000 fixed-width lines into an indexed
// Kunststoffstammdaten, as inserts (empty table) and as updates (same list
// again), against the sqlite3 command line tool inserting the same rows into
// the same schema in one transaction. Prints each time and the ratios.
#include "calcconfig/calc_config.h"
#include "import/import_run.h"
#include "masterdata/database_setup.h"
#include "store/data_paths.h"
#include "store/legacy_text_file.h"
#include "store/message_port.h"
#include "store/progress.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int rowCount = 100000;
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

QString lineOf(const Row &r)
{
    const QString fields[10] = {r.key,        r.name,       r.date,       r.supplier,
                                r.numbers[0], r.numbers[1], r.numbers[2], r.numbers[3],
                                r.numbers[4], r.numbers[5]};
    QString text;
    for (int i = 0; i < 10; ++i)
        text += fields[i].leftJustified(widths[i], u' ', true);
    return text;
}

QString sqlText(const QString &text)
{
    QString quoted = text;
    quoted.replace(u"'"_s, u"''"_s);
    return u"'"_s + quoted + u"'"_s;
}

QString sqlNumber(const QString &germanNumber)
{
    QString n = germanNumber;
    n.replace(u',', u'.');
    return n;
}

QString isoDate(const QString &germanDate)
{
    return germanDate.mid(6, 4) + u"-"_s + germanDate.mid(3, 2) + u"-"_s + germanDate.left(2);
}

// The same rows as plain INSERT statements with every field the import writes.
QByteArray insertScript()
{
    QByteArray sql = "BEGIN;\n";
    sql.reserve(rowCount * 400);
    for (int i = 1; i <= rowCount; ++i) {
        const Row r = rowOf(i);
        const QString statement =
            uR"(INSERT INTO "Kunststoffstammdaten" ("Mat_ID", "Handelsname", "Mat_Datum", "Lieferant", "Staffel1", "Menge1", "Staffel2", "Menge2", "Staffel3", "Menge3", "Farbe_Bezeichnung", "Farbe_ID", "Farbe_Hersteller", "Farbe_Lieferant", "Farbe_Anteil_%", "Farbe_Kosten_/kg", "Typ", "Fuellstoff", "Dichte", "Schuettfaktor", "Lieferform") VALUES ()"_s +
            QStringList{sqlText(r.key),
                        sqlText(r.name),
                        sqlText(isoDate(r.date)),
                        sqlText(r.supplier.leftJustified(widths[3], u' ')),
                        sqlNumber(r.numbers[1]),
                        sqlNumber(r.numbers[0]),
                        sqlNumber(r.numbers[3]),
                        sqlNumber(r.numbers[2]),
                        sqlNumber(r.numbers[5]),
                        sqlNumber(r.numbers[4]),
                        u"'-'"_s,
                        u"'-'"_s,
                        u"'-'"_s,
                        u"'-'"_s,
                        u"0"_s,
                        u"0"_s,
                        u"'-'"_s,
                        u"'-'"_s,
                        u"0"_s,
                        u"0"_s,
                        u"'-'"_s}
                .join(u", "_s) +
            u");\n"_s;
        sql += statement.toUtf8();
    }
    sql += "COMMIT;\n";
    return sql;
}

// CPU seconds (user + system) of this process or of its waited-for children.
double cpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString sqlite3 = QStandardPaths::findExecutable(u"sqlite3"_s);
    if (sqlite3.isEmpty()) {
        out << "bench_import: the sqlite3 command line tool is needed" << Qt::endl;
        return 1;
    }

    DataPaths program;
    program.DataPath = dir.path() + u"/"_s;
    program.StartDirectory = dir.path();
    program.FirmFolder = program.DataPath + u"VQ_FIRM01"_s;
    program.MasterDatabasePath = program.FirmFolder + u"\\ZUNTARFT_FIRM01.MDB"_s;
    QDir(dir.path()).mkpath(u"VQ_FIRM01"_s);
    QDir(dir.path()).mkpath(u"VQ_MATDAT"_s);
    if (DbError e = DatabaseSetup::createDatabase(program.MasterDatabasePath, DatabaseKind::Master);
        !e.ok()) {
        out << "bench_import: " << e.message << Qt::endl;
        return 1;
    }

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

    QStringList lines;
    lines.reserve(rowCount);
    for (int i = 1; i <= rowCount; ++i)
        lines.append(lineOf(rowOf(i)));
    if (!LegacyTextWriter::writeLines(program.DataPath + u"VQ_MATDAT\\ARTLIST.TXT"_s, lines)) {
        out << "bench_import: cannot write the article list" << Qt::endl;
        return 1;
    }

    SilentMessagePort port;
    ImportOptions options;
    QElapsedTimer timer;

    timer.start();
    double cpu = cpuSeconds(RUSAGE_SELF);
    const ImportRunResult inserted = ImportRun::run(program, config, options, port, Progress::none());
    const double insertSeconds = double(timer.nsecsElapsed()) / 1e9;
    const double insertCpu = cpuSeconds(RUSAGE_SELF) - cpu;

    timer.restart();
    cpu = cpuSeconds(RUSAGE_SELF);
    const ImportRunResult updated = ImportRun::run(program, config, options, port, Progress::none());
    const double updateSeconds = double(timer.nsecsElapsed()) / 1e9;
    const double updateCpu = cpuSeconds(RUSAGE_SELF) - cpu;

    if (inserted.added != rowCount || updated.updated != rowCount) {
        out << "bench_import: unexpected counts: added " << inserted.added << ", updated "
            << updated.updated << ", skipped " << inserted.skipped.size() << "/"
            << updated.skipped.size() << Qt::endl;
        if (!inserted.skipped.isEmpty())
            out << "  first skipped: " << inserted.skipped.first().reason << Qt::endl;
        return 1;
    }

    // The same rows through the sqlite3 tool into an empty database of the same schema.
    const QString plainDb = dir.path() + u"/plain.db"_s;
    if (DbError e = DatabaseSetup::createDatabase(plainDb, DatabaseKind::Master); !e.ok()) {
        out << "bench_import: " << e.message << Qt::endl;
        return 1;
    }
    const QString script = dir.path() + u"/insert.sql"_s;
    {
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly) || f.write(insertScript()) < 0)
            return 1;
    }
    QProcess tool;
    tool.setStandardInputFile(script);
    timer.restart();
    cpu = cpuSeconds(RUSAGE_CHILDREN);
    tool.start(sqlite3, {plainDb});
    tool.waitForFinished(-1);
    const double toolSeconds = double(timer.nsecsElapsed()) / 1e9;
    const double toolCpu = cpuSeconds(RUSAGE_CHILDREN) - cpu;
    if (tool.exitCode() != 0) {
        out << "bench_import: sqlite3 failed: "
            << QString::fromLocal8Bit(tool.readAllStandardError()) << Qt::endl;
        return 1;
    }

    // Wall time is what a user waits; CPU time stays comparable on a busy machine.
    out << "rows: " << rowCount << '\n'
        << "                          wall s     cpu s\n"
        << "import as inserts:     " << qSetFieldWidth(9) << insertSeconds << insertCpu
        << qSetFieldWidth(0) << '\n'
        << "import as updates:     " << qSetFieldWidth(9) << updateSeconds << updateCpu
        << qSetFieldWidth(0) << '\n'
        << "sqlite3 plain inserts: " << qSetFieldWidth(9) << toolSeconds << toolCpu
        << qSetFieldWidth(0) << '\n'
        << "ratio inserts / sqlite3: wall " << insertSeconds / toolSeconds << ", cpu "
        << insertCpu / toolCpu << " (target <= 2)\n"
        << "ratio updates / sqlite3: wall " << updateSeconds / toolSeconds << ", cpu "
        << updateCpu / toolCpu << " (target <= 2)\n";
    out.flush();
    return 0;
}
