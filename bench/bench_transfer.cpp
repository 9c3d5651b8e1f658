// Transfer in mode "all" of 10,000 (--records) machine cost records into empty machine
// tables (adds) and into filled ones (updates), reading the records
// included, against the sqlite3 command line tool doing the same writes
// set-based: the calculated rates loaded with ".import" into a staging table,
// then one upsert per machine table (its copy of the database has unique key
// indexes, which the firm databases do not have). Program and reference each
// run in a child process of their own, interleaved, --runs times (default 7),
// both timed from outside, start-up included.
//
//   bench_transfer [--runs K] [--records N] [--old-reference] [--keep]
//
// --old-reference adds the earlier reference: one INSERT or UPDATE statement
// per record parsed by sqlite3; --keep leaves the files and prints their folder.
#include "masterdata/database_connection.h"
#include "masterdata/machine_cost_inputs.h"
#include "masterdata/machine_cost_records.h"
#include "masterdata/machine_hour_rates.h"
#include "masterdata/machine_rate_transfer.h"
#include "store/progress.h"
#include "support/child_run.h"
#include "support/machine_cost_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// Not a constant because --records changes it. The child process starts with the default again and
// therefore gets the number as an argument.
int Records = 10000;

// A quote inside the text is doubled, as SQL asks: a'b becomes 'a''b'.
QString sqlText(const QString &s)
{
    return u"'"_s + QString(s).replace(u"'"_s, u"''"_s) + u"'"_s;
}

// One record's result as the reference needs it; injection decides which of the two targets it
// goes to.
struct Rates
{
    bool injection = false;
    QString number, name;
    float clamping = 0;
    QStringList values; // variable 1 … 5, full 1 … 5
};

// Uses the program's own reading and calculation, so the reference writes rates from the same
// source and is spared that work in its measured time.
QList<Rates> ratesOf(const QString &path)
{
    DatabaseConnection db(path, DatabaseKind::Master, DatabaseConnection::Access::ReadOnly);
    QList<TableRecord> list;
    MachineCostRecords::readList(db, list, u',');
    QList<Rates> all;
    for (const TableRecord &r : std::as_const(list)) {
        const MachineCostInputs in = machineCostInputs(r);
        const MachineHourRates rates = calculateMachineHourRates(in, 0);
        Rates out{in.Spritzgiessmaschine, in.Masch_Nr, in.Bezeichnung, in.S_Kraft_KN, {}};
        // Nine significant digits are enough to get a float back unchanged from its text; 0.1f is
        // written as 0.100000001. The variable rates are narrowed to float first.
        for (int s = 0; s < 5; ++s)
            out.values << QString::number(float(rates.VH[s]), 'g', 9);
        for (int s = 0; s < 5; ++s)
            out.values << QString::number(rates.KH[s], 'g', 9);
        all.append(out);
    }
    return all;
}

// Describes one machine table. The variable and full entries are column prefixes to which the
// numbers 1 to 5 are appended, so K_VAR_S yields K_VAR_S1 to K_VAR_S5.
struct Target
{
    QString table, key, variable, full;
    bool injection;
};

// The order matters: perRecordScript takes index 0 for injection machines and index 1 for the
// others.
const QList<Target> targets{
    {u"SpritzgiessMaschinen1"_s, u"Masch_NR"_s, u"K_VAR_S"_s, u"K_VOLL_S"_s, true},
    {u"Fertigung_Maschinen"_s, u"FT_MASCHINE_ID"_s, u"FT_Maschine_Var_S"_s, u"FT_Maschine_Voll_S"_s,
     false},
};

// Columns that get 0 when an injection machine is added. They are left out of the update part of
// the upsert, so values in existing rows survive.
const QStringList zeroed{u"E_Hoehe"_s, u"H_V"_s,     u"H_H"_s,     u"PL_gs_PS"_s,
                         u"Sch_Vol"_s, u"P_e_max"_s, u"Schn_MM"_s, u"GK_Spritzen"_s};

// The reference: the rates into a staging table, then one upsert per table.
QString setBasedScript(const QString &stagingFile)
{
    // The import assigns fields by position, so these 14 columns must keep the order in which
    // stagingOf in main writes them: four leading fields, five variable rates, five full rates.
    QStringList staging{u"injection"_s, u"number"_s, u"name"_s, u"clamping"_s};
    for (int s = 1; s <= 5; ++s)
        staging << u"var%1"_s.arg(s);
    for (int s = 1; s <= 5; ++s)
        staging << u"full%1"_s.arg(s);
    // In ASCII mode fields end with 0x1F and rows with 0x1E and nothing is quoted, so commas,
    // quotes and line breaks in a machine name need no escaping. The columns have no declared type
    // and the values stay text, which is why the numbers are cast below and injection is compared
    // with '1' or '0'.
    QString sql = u"CREATE TEMP TABLE rates ("_s + staging.join(u", "_s) + u");\n"_s +
                  u".import --ascii --schema temp '"_s + stagingFile + u"' rates\nBEGIN;\n"_s;
    for (const Target &t : targets) {
        QStringList names{t.key, u"Bezeichnung"_s};
        QStringList values{u"number"_s, u"name"_s};
        QStringList sets{u"\"Bezeichnung\" = excluded.\"Bezeichnung\""_s};
        for (int s = 1; s <= 5; ++s) {
            names << t.variable + QString::number(s) << t.full + QString::number(s);
            values << u"CAST(var%1 AS REAL)"_s.arg(s) << u"CAST(full%1 AS REAL)"_s.arg(s);
        }
        // Starts at 2 because entry 0 is the key that the conflict is found by and entry 1, the
        // name, is already in the list.
        for (qsizetype i = 2; i < names.size(); ++i)
            sets << u"\"%1\" = excluded.\"%1\""_s.arg(names.at(i));
        // Added after the loop above, since these columns follow other rules on update. An
        // existing clamping force is kept unless it is 0 or NULL: 500 stays 500, while 0 takes the
        // imported value.
        if (t.injection) {
            names << u"S_Kraft_KN"_s;
            values << u"CAST(clamping AS REAL)"_s;
            sets << u"\"S_Kraft_KN\" = CASE WHEN coalesce(\"S_Kraft_KN\", 0) = 0 THEN "
                    u"excluded.\"S_Kraft_KN\" ELSE \"S_Kraft_KN\" END"_s;
            for (const QString &f : zeroed) {
                names << f;
                values << u"0"_s;
            }
        }
        QStringList quoted;
        for (const QString &n : std::as_const(names))
            quoted << u"\""_s + n + u"\""_s;
        // The WHERE also helps the parser: after a SELECT without one, SQLite could take ON for a
        // join condition. ON CONFLICT needs a unique index on the key column, which main creates
        // in plain-start.db. Passing all texts in one arg() call keeps inserted text from being
        // searched for markers again.
        sql += u"INSERT INTO \"%1\" (%2)\nSELECT %3 FROM rates WHERE injection = '%4' ORDER BY "
               u"rowid\nON CONFLICT (\"%5\") DO UPDATE SET %6;\n"_s.arg(
                   t.table, quoted.join(u", "_s), values.join(u", "_s),
                   t.injection ? u"1"_s : u"0"_s, t.key, sets.join(u", "_s));
    }
    return sql + u"COMMIT;\n"_s;
}

// The earlier reference: one statement per record.
QString perRecordScript(const QList<Rates> &all, bool insert)
{
    QString sql;
    QTextStream out(&sql);
    out << "BEGIN;\n";
    for (const Rates &r : all) {
        const Target &t = targets.at(r.injection ? 0 : 1);
        QStringList names{t.key, u"Bezeichnung"_s};
        QStringList values{sqlText(r.number), sqlText(r.name)};
        // Two loops, not one as in setBasedScript, because r.values holds the five variable rates
        // first and then the five full ones, and names and values are paired by position.
        for (int s = 0; s < 5; ++s)
            names << t.variable + QString::number(s + 1);
        for (int s = 0; s < 5; ++s)
            names << t.full + QString::number(s + 1);
        values << r.values;
        if (insert) {
            out << "INSERT INTO \"" << t.table << "\" (\"" << names.join(u"\", \""_s)
                << "\") VALUES (" << values.join(u", "_s) << ");\n";
        } else {
            QStringList sets;
            // Skips entry 0, the key, which goes into the WHERE instead.
            for (qsizetype i = 1; i < names.size(); ++i)
                sets << u"\""_s + names.at(i) + u"\" = "_s + values.at(i);
            out << "UPDATE \"" << t.table << "\" SET " << sets.join(u", "_s) << " WHERE \"" << t.key
                << "\" = " << values.first() << ";\n";
        }
    }
    out << "COMMIT;\n";
    out.flush();
    return sql;
}

// The flush makes a write error that buffering would hide, such as a full disk, show up in the
// result. The file is not opened in text mode, so the separators arrive as they are.
bool writeFile(const QString &path, const QString &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) >= 0 && f.flush();
}

// The child's part: both targets transferred in mode "all", the records read
// from the database as the transfer goes.
int runTransfer(const QString &path)
{
    QElapsedTimer t;
    t.start();
    DatabaseConnection db(path, DatabaseKind::Master, DatabaseConnection::Access::ReadWrite);
    int count = 0;
    for (const auto &result : MachineRateTransfer::transferAllTargets(db, 0, Progress::none()))
        count += result.count;
    // Prints the seconds and the count as two words; the parent checks that there are exactly two.
    // The exit code also fails when the counts of both targets together do not add up to Records.
    QTextStream(stdout) << double(t.nsecsElapsed()) / 1e9 << ' ' << count << Qt::endl;
    return count == Records ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Has to come before the option loop, which would answer the child's arguments with the usage
    // text.
    if (args.size() == 4 && args.at(1) == u"--child-transfer"_s) {
        Records = args.at(3).toInt();
        return runTransfer(args.at(2));
    }

    QTextStream out(stdout);
    int runs = 7;
    bool oldReference = false;
    bool keep = false;
    // An option with a value moves i on by one itself. If the value is missing at the end of the
    // line, the condition fails and the usage text appears. Text that is no number reads as 0 and
    // is raised to the minimum, 1 run or 2 records.
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args.at(i) == u"--runs"_s && i + 1 < args.size())
            runs = std::max(1, args.at(++i).toInt());
        else if (args.at(i) == u"--old-reference"_s)
            oldReference = true;
        else if (args.at(i) == u"--keep"_s)
            keep = true;
        else if (args.at(i) == u"--records"_s && i + 1 < args.size())
            Records = std::max(2, args.at(++i).toInt());
        else {
            out << "usage: bench_transfer [--runs K] [--records N] [--old-reference] [--keep]\n";
            return 2;
        }
    }
    const QString sqlite3 = QStandardPaths::findExecutable(u"sqlite3"_s);
    QTemporaryDir dir;
    dir.setAutoRemove(!keep);
    BenchDatabases files;
    if (sqlite3.isEmpty() || !makeMachineCostDatabases(dir, Records, files)) {
        out << "bench_transfer: cannot prepare the databases (sqlite3 needed)\n";
        return 1;
    }
    const QString oursStart = dir.filePath(u"ours-start.db"_s);
    const QString plainStart = dir.filePath(u"plain-start.db"_s);
    const QString staging = dir.filePath(u"rates.txt"_s);
    const QString setBased = dir.filePath(u"set-based.sql"_s);
    // Calculated before any measured run, from records whose prices have not been changed yet.
    const QList<Rates> all = ratesOf(files.plain);
    // Writes one row per record: the flag, the number, the name, the clamping force and the ten
    // rates, separated by 0x1F and closed by 0x1E.
    const auto stagingOf = [](const QList<Rates> &rates) {
        QString text;
        for (const Rates &r : rates)
            text += QStringList{r.injection ? u"1"_s : u"0"_s, r.number, r.name,
                                QString::number(r.clamping, 'g', 9)}
                        .join(QChar(0x1f)) +
                    QChar(0x1f) + r.values.join(QChar(0x1f)) + QChar(0x1e);
        return text;
    };
    const QString stagingText = stagingOf(all);
    // The update run follows a change of every record's price, so that it
    // writes new values (identical ones would let the engine skip pages);
    // the reference's staging table holds the rates after the change.
    const QString changePrices = u"UPDATE \"Maschinenkosten\" SET \"Grundpreis\" = "_s
                                 u"\"Grundpreis\" + 1000"_s;
    const QString changed = dir.filePath(u"changed.db"_s);
    const QString stagingChanged = dir.filePath(u"rates-changed.txt"_s);
    const QString setBasedChanged = dir.filePath(u"set-based-changed.sql"_s);
    // The order counts: the copy gets its new prices first, then the rates are calculated from it,
    // and the script is written to import that second staging file.
    if (!QFile::copy(files.plain, changed) || !runChild(sqlite3, {changed, changePrices}).ok ||
        !writeFile(stagingChanged, stagingOf(ratesOf(changed))) ||
        !writeFile(setBasedChanged, setBasedScript(stagingChanged))) {
        out << "bench_transfer: cannot prepare the changed records\n";
        return 1;
    }
    // The two start files are templates that every round copies anew, so each adding run meets the
    // same state. The unique indexes go into plain-start.db alone, because only the upsert depends
    // on them; ours-start.db stays without.
    if (!QFile::copy(files.ours, oursStart) || !QFile::copy(files.plain, plainStart) ||
        !writeFile(staging, stagingText) || !writeFile(setBased, setBasedScript(staging)) ||
        !writeFile(dir.filePath(u"insert.sql"_s), perRecordScript(all, true)) ||
        !writeFile(dir.filePath(u"update.sql"_s), perRecordScript(all, false)) ||
        !runChild(sqlite3, {plainStart, u"CREATE UNIQUE INDEX reference_spr ON "
                                        u"\"SpritzgiessMaschinen1\" (\"Masch_NR\"); CREATE UNIQUE "
                                        u"INDEX reference_ft ON \"Fertigung_Maschinen\" "
                                        u"(\"FT_MASCHINE_ID\")"_s})
             .ok) {
        out << "bench_transfer: cannot prepare the inputs\n";
        return 1;
    }

    const QString self = QCoreApplication::applicationFilePath();
    const QString loadBefore = loadAverage();
    Series ftAdd, ftUpdate, refAdd, refUpdate, oldAdd, oldUpdate;
    // Runs this same executable as a child, so that the program has its own start-up cost and its
    // own memory peak, just as sqlite3 does. A failed run returns false and adds nothing to the
    // series.
    const auto ours = [&](Series &series) {
        const ChildRun run =
            runChild(self, {u"--child-transfer"_s, files.ours, QString::number(Records)});
        const QStringList parts = run.output.simplified().split(u' ');
        if (!run.ok || parts.size() != 2) {
            out << "bench_transfer: the transfer failed: " << run.output << run.errors << '\n';
            return false;
        }
        // Timed from outside, start-up included, as the reference is.
        series.add(run.wallSeconds, run.cpuSeconds, run.peakKb);
        return true;
    };
    const auto reference = [&](Series &series, const QString &script) {
        const ChildRun run = runChild(sqlite3, {files.plain}, script);
        // By default sqlite3 carries on with a script after a faulty statement, so any text on its
        // error output counts as a failure too.
        if (!run.ok || !run.errors.isEmpty()) {
            out << "bench_transfer: sqlite3 failed: " << run.errors << '\n';
            return false;
        }
        series.add(run.wallSeconds, run.cpuSeconds, run.peakKb);
        return true;
    };
    for (int round = 0; round < runs; ++round) {
        // Raises the prices between adding and updating, outside the time that goes into any
        // series.
        const auto change = [&](const QString &db) {
            return runChild(sqlite3, {db, changePrices}).ok;
        };
        // Each step builds on the one before: the updating run needs the rows that the adding run
        // has left in the file. The && chain stops at the first failure.
        const auto program = [&] {
            return freshCopy(oursStart, files.ours) && ours(ftAdd) && change(files.ours) &&
                   ours(ftUpdate);
        };
        const auto tool = [&] {
            // The same sequence for the reference, except that the update imports the rates
            // calculated after the price change. The old reference starts from ours-start.db, so
            // it works without the unique indexes.
            return freshCopy(plainStart, files.plain) && reference(refAdd, setBased) &&
                   change(files.plain) && reference(refUpdate, setBasedChanged) &&
                   (!oldReference || (freshCopy(oursStart, files.plain) &&
                                      reference(oldAdd, dir.filePath(u"insert.sql"_s)) &&
                                      reference(oldUpdate, dir.filePath(u"update.sql"_s))));
        };
        // Even rounds begin with the program, odd ones with the tool, so that neither side always
        // profits from what the other leaves in the caches. With seven runs the program goes first
        // four times.
        if (!(round % 2 == 0 ? program() && tool() : tool() && program()))
            return 1;
    }

    out.setRealNumberPrecision(3);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    const auto line = [&out](const char *label, const Series &s) {
        // The width applies to each of the three numbers and is set back before the line break,
        // which would be padded otherwise.
        out << label << qSetFieldWidth(9) << s.wallMedian() << s.cpuMedian() << s.peakMb()
            << qSetFieldWidth(0) << '\n';
    };
    out << "records: " << Records << ", runs: " << runs << " (medians), load average before "
        << loadBefore << ", after " << loadAverage() << '\n'
        << "                                           wall s    cpu s  peak MB\n";
    line("FT Config transfer all, adding:          ", ftAdd);
    line("sqlite3 set-based, adding:               ", refAdd);
    line("FT Config transfer all, updating:        ", ftUpdate);
    line("sqlite3 set-based, updating:             ", refUpdate);
    if (oldReference) {
        line("old reference, one INSERT per record:    ", oldAdd);
        line("old reference, one UPDATE per record:    ", oldUpdate);
    }
    // Each ratio divides two medians, so 1.2 means that the program needed 20 percent more than
    // the reference.
    out << "ratio adding / set-based:   wall "
        << ratioText(ftAdd.wallMedian() / refAdd.wallMedian(), 1.5) << ", cpu "
        << ratioText(ftAdd.cpuMedian() / refAdd.cpuMedian(), 1.5) << '\n'
        << "ratio updating / set-based: wall "
        << ratioText(ftUpdate.wallMedian() / refUpdate.wallMedian(), 1.5) << ", cpu "
        << ratioText(ftUpdate.cpuMedian() / refUpdate.cpuMedian(), 1.5) << '\n';
    if (keep)
        out << "files kept in " << dir.path() << '\n';
    // The exit code says that the measurement was completed; a ratio above 1.5 does not change it.
    return 0;
}
