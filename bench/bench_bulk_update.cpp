// Bulk update of 10,000 machine cost records, against the same UPDATE
// statement through the sqlite3 command line tool.
#include "masterdata/database_connection.h"
#include "masterdata/machine_cost_bulk_update.h"
#include "store/progress.h"
#include "support/machine_cost_fixture.h"
#include "support/sqlite3_tool.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

constexpr int Records = 10000;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    BenchDatabases files;
    if (!makeMachineCostDatabases(dir, Records, files)) {
        out << "bench_bulk_update: cannot prepare the databases\n";
        return 1;
    }
    const QString &ours = files.ours;
    const QString &plain = files.plain;
    using namespace MachineCostBulkUpdate;
    std::array<bool, MaxRows> marked{};
    marked.fill(true);
    const std::array<float, MaxRows> values{5,    6,    7,    8,     9,    1800,  3600, 5400,
                                            6300, 7200, 7.5f, 4.25f, 2.5f, 0.09f, 3};
    QStringList sets;
    for (int i = 0; i < MaxRows; ++i)
        sets << u"\""_s + rows()[i].field + u"\" = "_s + QString::number(values[i], 'g', 9);
    const QString sql =
        u"BEGIN;\nUPDATE \"Maschinenkosten\" SET "_s + sets.join(u", "_s) + u";\nCOMMIT;\n"_s;

    QElapsedTimer t;
    t.start();
    qint64 count = 0;
    {
        DatabaseConnection db(ours, DatabaseConnection::Access::ReadWrite);
        count = apply(db, marked, values, 1, Progress::none()).count;
    }
    const qint64 ns = t.nsecsElapsed();

    const qint64 sqliteNs = runSqlite3(plain, sql);
    if (sqliteNs <= 0 || count != Records) {
        out << "bench_bulk_update: run failed (count " << count << ")\n";
        return 1;
    }
    out << "bulk update, " << Records << " records: " << ns / 1000000 << " ms, sqlite3 "
        << sqliteNs / 1000000 << " ms, ratio "
        << QString::number(double(ns) / double(sqliteNs), 'f', 2) << " (target <= 3)\n";
    return 0;
}
