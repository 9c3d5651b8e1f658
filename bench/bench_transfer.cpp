// Transfer in mode "all" of 10,000 machine cost records into empty machine
// tables (adds) and into filled ones (updates), against the same rows written
// by plain SQL statements through the sqlite3 command line tool.
#include "masterdata/database_connection.h"
#include "masterdata/database_setup.h"
#include "masterdata/machine_cost_inputs.h"
#include "masterdata/machine_cost_records.h"
#include "masterdata/machine_hour_rates.h"
#include "masterdata/machine_rate_transfer.h"
#include "masterdata/table_records.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

constexpr int Records = 10000;

QString sqlText(const QString &s)
{
    return u"'"_s + QString(s).replace(u"'"_s, u"''"_s) + u"'"_s;
}

bool fillMachineCosts(const QString &path)
{
    DatabaseConnection db(path, DatabaseConnection::Access::ReadWrite);
    if (!db.isOpen() || !db.begin().ok())
        return false;
    const TableSchema &t = MachineCostRecords::table();
    for (int i = 0; i < Records; ++i) {
        TableRecord r(t, u',');
        r.setValue(u"Masch_Nr"_s, u"M%1"_s.arg(i, 5, 10, QChar(u'0')));
        r.setValue(u"Bezeichnung"_s, u"Maschine %1"_s.arg(i));
        r.setValue(u"Spritzgiessmaschine"_s, i % 2 ? 0 : -1);
        r.setSingle(u"S_Kraft_KN"_s, 500.0f + float(i % 7) * 100.0f);
        r.setSingle(u"Grundpreis"_s, 100000.0f + float(i));
        r.setSingle(u"Zinsen"_s, 8);
        r.setSingle(u"Wartung"_s, 2);
        for (int s = 1; s <= 5; ++s) {
            r.setSingle(u"Kalk_Abschr_%1S_J"_s.arg(s), 10);
            r.setSingle(u"Stunden_%1S"_s.arg(s), float(2000 * s));
        }
        if (!TableRecords::save(db, r).ok())
            return false;
    }
    return db.commit().ok();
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

qint64 runSqlite(const QString &path, const QString &sql)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(u"sqlite3"_s, {path});
    if (!p.waitForStarted())
        return -1;
    p.write(sql.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    return p.exitCode() == 0 ? t.nsecsElapsed() : -1;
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
            MachineRateTransfer::transfer(db, target, MachineRateTransfer::Mode::All, list, 0, 0)
                .count;
    return t.nsecsElapsed();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString ours = dir.filePath(u"ours.db"_s);
    const QString plain = dir.filePath(u"plain.db"_s);
    if (!DatabaseSetup::createDatabase(ours, DatabaseKind::Master).ok() ||
        !fillMachineCosts(ours) || !QFile::copy(ours, plain)) {
        out << "bench_transfer: cannot prepare the databases\n";
        return 1;
    }
    for (const bool insert : {true, false}) {
        const QString sql = plainSql(plain, insert);
        int count = 0;
        qint64 readNs = 0;
        const qint64 ns = runTransfer(ours, &count, &readNs);
        const qint64 sqliteNs = runSqlite(plain, sql);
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
