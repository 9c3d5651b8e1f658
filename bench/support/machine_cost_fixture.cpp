/*
 * Builds the benches' input: one master database is created, filled through the program's own
 * record layer and then duplicated as a file, so both sides start from the same content. The
 * values depend only on the record's index, so equal counts give equal data on each run.
 */
#include "support/machine_cost_fixture.h"

#include "masterdata/database_connection.h"
#include "masterdata/database_setup.h"
#include "masterdata/machine_cost_records.h"
#include "masterdata/table_records.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

bool fillMachineCosts(const QString &path, int records)
{
    DatabaseConnection db(path, DatabaseKind::Master, DatabaseConnection::Access::ReadWrite);
    // One transaction spans all the records; the commit at the end is reached only when each save
    // succeeded.
    if (!db.isOpen() || !db.begin().ok())
        return false;
    const TableSchema &t = MachineCostRecords::table();
    for (int i = 0; i < records; ++i) {
        TableRecord r(t, u',');
        // Padded with zeros to at least five digits: 7 gives M00007, 100000 gives M100000.
        r.setValue(u"Masch_Nr"_s, u"M%1"_s.arg(i, 5, 10, QChar(u'0')));
        r.setValue(u"Bezeichnung"_s, u"Maschine %1"_s.arg(i));
        // Even indexes get -1, which marks injection moulding, and odd ones 0.
        r.setValue(u"Spritzgiessmaschine"_s, i % 2 ? 0 : -1);
        // Cycles through 500 to 1100 in steps of 100; index 8 gives 600.
        r.setSingle(u"S_Kraft_KN"_s, 500.0f + float(i % 7) * 100.0f);
        r.setSingle(u"Grundpreis"_s, 100000.0f + float(i));
        r.setSingle(u"Zinsen"_s, 8);
        r.setSingle(u"Wartung"_s, 2);
        for (int s = 1; s <= 5; ++s) {
            r.setSingle(u"Kalk_Abschr_%1S_J"_s.arg(s), 10);
            r.setSingle(u"Stunden_%1S"_s.arg(s), float(2000 * s));
        }
        // Every other field filled too, as a firm's records are.
        for (int n = 1; n <= 4; ++n) {
            r.setValue(u"Zusatz_0%1_Bez"_s.arg(n), u"Zusatzausstattung %1 der Maschine"_s.arg(n));
            r.setSingle(u"Zusatz_0%1_Kosten"_s.arg(n), 1500.0f * float(n));
        }
        r.setSingle(u"Flaeche"_s, 12.5f);
        r.setSingle(u"Miete_/_FE"_s, 6.4f);
        for (int n = 1; n <= 2; ++n) {
            r.setSingle(u"Fix_Zusatzkosten%1"_s.arg(n), 250.0f * float(n));
            r.setValue(u"Fix_Zusatzbezeichnung%1"_s.arg(n), u"Fixkosten %1 je Jahr"_s.arg(n));
            r.setSingle(u"Var_Zusatzkosten%1"_s.arg(n), 0.75f * float(n));
            r.setValue(u"Var_Zusatzbezeichnung%1"_s.arg(n),
                       u"variable Kosten %1 je Stunde"_s.arg(n));
        }
        r.setSingle(u"Strom_/_KWh"_s, 0.21f);
        r.setSingle(u"Stromanschlusswert_KW"_s, 45.0f + float(i % 5));
        r.setSingle(u"Stromanteil_%"_s, 60.0f);
        r.setSingle(u"Wasser_m3"_s, 1.2f);
        r.setSingle(u"Wasser_K/E"_s, 2.8f);
        if (!TableRecords::save(db, r).ok())
            return false;
    }
    return db.commit().ok();
}

bool makeMachineCostDatabases(const QTemporaryDir &dir, int records, BenchDatabases &made)
{
    made.ours = dir.filePath(u"ours.db"_s);
    made.plain = dir.filePath(u"plain.db"_s);
    // The order matters: the copy comes after fillMachineCosts has returned and its local
    // connection is gone. QFile::copy does not overwrite, so a plain.db already in the folder
    // makes this false.
    return dir.isValid() && DatabaseSetup::createDatabase(made.ours, DatabaseKind::Master).ok() &&
           fillMachineCosts(made.ours, records) && QFile::copy(made.ours, made.plain);
}
