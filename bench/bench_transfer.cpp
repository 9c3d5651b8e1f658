// Transfer in mode "all" of 10,000 machine cost records into empty machine
// tables (adds) and into filled ones (updates), against the same rows written
// by plain SQL statements through the sqlite3 command line tool.
#include "masterdata/database_connection.h"
#include "masterdata/machine_cost_inputs.h"
#include "masterdata/machine_cost_records.h"
#include "masterdata/machine_hour_rates.h"
#include "masterdata/machine_rate_transfer.h"
#include "store/progress.h"
#include "support/machine_cost_fixture.h"
#include "support/sqlite3_tool.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

constexpr int Records = 10000;

QString sqlText(const QString &s)
{
    return u"'"_s + QString(s).replace(u"'"_s, u"''"_s) + u"'"_s;
}

// The statements that write the same rows as the transfer.
QString plainSql(const QString &path, bool insert)
{
    DatabaseConnection db(path, DatabaseConnection::Access::ReadOnly);
    QList<TableRecord> list;
    MachineCostRecords::readList(db, list, u',');
    QString sql;
    QTextStream out(&sql);
    out << "BEGIN;\n";
    for (const TableRecord &r : std::as_const(list)) {
        const MachineCostInputs in = machineCostInputs(r);
        const MachineHourRates rates = calculateMachineHourRates(in, 0);
        const bool spr = in.Spritzgiessmaschine;
        const QString table = spr ? u"SpritzgiessMaschinen1"_s : u"Fertigung_Maschinen"_s;
        const QString key = spr ? u"Masch_NR"_s : u"FT_MASCHINE_ID"_s;
        const QString var = spr ? u"K_VAR_S"_s : u"FT_Maschine_Var_S"_s;
        const QString full = spr ? u"K_VOLL_S"_s : u"FT_Maschine_Voll_S"_s;
        QStringList names{key, u"Bezeichnung"_s};
        QStringList values{sqlText(in.Masch_Nr), sqlText(in.Bezeichnung)};
        for (int s = 0; s < 5; ++s) {
            names << var + QString::number(s + 1) << full + QString::number(s + 1);
            values << QString::number(float(rates.VH[s]), 'g', 9)
                   << QString::number(rates.KH[s], 'g', 9);
        }
        if (insert) {
            out << "INSERT INTO \"" << table << "\" (\"" << names.join(u"\", \""_s)
                << "\") VALUES (" << values.join(u", "_s) << ");\n";
        } else {
            QStringList sets;
            for (int i = 1; i < names.size(); ++i)
                sets << u"\""_s + names.at(i) + u"\" = "_s + values.at(i);
            out << "UPDATE \"" << table << "\" SET " << sets.join(u", "_s) << " WHERE \"" << key
                << "\" = " << values.first() << ";\n";
        }
    }
    out << "COMMIT;\n";
    out.flush();
    return sql;
}

qint64 runTransfer(const QString &path, int *count, qint64 *readNs)
{
    QElapsedTimer t;
    t.start();
    DatabaseConnection db(path, DatabaseConnection::Access::ReadWrite);
    QList<TableRecord> list;
    MachineCostRecords::readList(db, list, u',');
    *readNs = t.nsecsElapsed();
    *count = 0;
    for (auto target : {MachineRateTransfer::Target::InjectionMachines,
                        MachineRateTransfer::Target::ProductionMachines})
        *count +=
            MachineRateTransfer::transfer(db, target, MachineRateTransfer::Mode::All, list, 0, 0,
                                          Progress::none())
                .count;
    return t.nsecsElapsed();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    BenchDatabases files;
    if (!makeMachineCostDatabases(dir, Records, files)) {
        out << "bench_transfer: cannot prepare the databases\n";
        return 1;
    }
    const QString &ours = files.ours;
    const QString &plain = files.plain;
    for (const bool insert : {true, false}) {
        const QString sql = plainSql(plain, insert);
        int count = 0;
        qint64 readNs = 0;
        const qint64 ns = runTransfer(ours, &count, &readNs);
        const qint64 sqliteNs = runSqlite3(plain, sql);
        if (sqliteNs <= 0 || count != Records) {
            out << "bench_transfer: run failed (count " << count << ")\n";
            return 1;
        }
        out << "transfer all, " << (insert ? "adding   " : "updating ") << Records
            << " records: " << ns / 1000000 << " ms (reading the list " << readNs / 1000000
            << " ms), sqlite3 " << sqliteNs / 1000000 << " ms, ratio "
            << QString::number(double(ns) / double(sqliteNs), 'f', 2) << " (target <= 3)\n";
    }
    return 0;
}
