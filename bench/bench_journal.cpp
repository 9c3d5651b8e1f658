// What the journal of changes costs. The runs that write many records, each
// by "ftconfig-cli" with the journal and by the tool of the commit before
// the journal (--base-cli, which scripts/bench-journal builds), in child
// processes of their own, interleaved, --runs times (default 5), on a fresh
// copy of the database, timed from outside: an import of a fixed-width list
// of 100,000 rows (--rows), a transfer of all of 10,000 machine cost records
// (--records) and a bulk update of them. The goal: at most 1.3 times the
// time without the journal. Then, in this process, a cell edit through the
// master table model (goal: under 20 ms) and the first page (200 entries,
// with the count) of the history of a journal of 1,000,000 entries
// (--entries; goal: under 100 ms).
//
//   bench_journal [--base-cli PATH] [--rows N] [--records N] [--entries N] [--runs K] [--keep]
#include "admin/data_root_setup.h"
#include "masterdata/change_journal.h"
#include "masterdata/database_connection.h"
#include "masterdata/master_table_model.h"
#include "store/data_paths.h"
#include "support/child_run.h"
#include "support/machine_cost_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// The column borders of the installed file 05: 1-15, 16-55, 56-65, 66-95,
// then ten characters a field.
constexpr int widths[9] = {15, 40, 10, 30, 10, 10, 10, 10, 10};

QStringList fieldsOf(int i)
{
    return {u"KS%1"_s.arg(i, 8, 10, QLatin1Char('0')),
            u"Polyamid %1"_s.arg(i % 977),
            u"%1.%2.2024"_s.arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                .arg(1 + i % 12, 2, 10, QLatin1Char('0')),
            u"Lieferant %1"_s.arg(i % 37),
            QString::number(25 + i % 100),
            u"%1,%2"_s.arg(2 + i % 7).arg(i % 100, 2, 10, QLatin1Char('0')),
            QString::number(1000 + i % 500),
            u"%1,%2"_s.arg(1 + i % 5).arg(i % 90, 2, 10, QLatin1Char('0')),
            QString::number(5000 + i % 900)};
}

bool writeList(const QString &path, int rows)
{
    QFile list(path);
    if (!list.open(QIODevice::WriteOnly))
        return false;
    for (int i = 1; i <= rows; ++i) {
        const QStringList fields = fieldsOf(i);
        QString line;
        for (int f = 0; f < 9; ++f)
            line += fields.at(f).leftJustified(widths[f], u' ', true);
        if (list.write(line.toLatin1() + "\r\n") < 0)
            return false;
    }
    return list.flush();
}

// File 05 of the sample folder with the fixed-width format.
bool setFixedWidth(const QString &root)
{
    QFile file(root + u"/VQ_FIRM01/firmdata/ZUNTAR20_CFG_05.cfg"_s);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    if (lines.size() < 5)
        return false;
    lines[4] = "FixedWidth\r";
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(lines.join('\n')) > 0 && file.flush();
}

QString masterDatabase(const QString &root)
{
    const QStringList found =
        QDir(root + u"/VQ_FIRM01"_s).entryList({u"*.MDB"_s, u"*.mdb"_s}, QDir::Files);
    for (const QString &name : found)
        if (name.startsWith(u"ZUNTARFT"_s, Qt::CaseInsensitive))
            return root + u"/VQ_FIRM01/"_s + name;
    return {};
}

// A fresh copy of the database and of the empty journal beside it (made on
// the first change of a folder, so there in every run but the first).
bool freshDatabase(const QString &pristine, const QString &database)
{
    const QString journal = ChangeJournal::journalPathFor(database);
    for (const QString &file : {database, journal})
        for (const char *suffix : {"-wal", "-shm", "-journal"})
            QFile::remove(file + QLatin1String(suffix));
    QFile::remove(journal);
    const QString pristineJournal = pristine + u".journal"_s;
    if (QFile::exists(pristineJournal) && !freshCopy(pristineJournal, journal))
        return false;
    return freshCopy(pristine, database);
}

// The empty journal every run starts with.
bool makeEmptyJournal(const QString &database, const QString &pristine)
{
    {
        DatabaseConnection db(database, DatabaseConnection::Access::ReadWrite);
        ChangeJournal journal(db);
        if (!journal.open(true).ok())
            return false;
    }
    return QFile::copy(ChangeJournal::journalPathFor(database), pristine + u".journal"_s);
}

DataPaths firm01(const QString &root)
{
    DataPaths p;
    p.DataPath = root + u"\\"_s;
    p.FirmFolder = p.DataPath + u"VQ_FIRM01"_s;
    p.MasterDatabasePath = p.FirmFolder + u"\\ZUNTARFT_FIRM01.MDB"_s;
    p.ProjectDatabasePath = p.FirmFolder + u"\\VQ_PROJECTS_FIRM01.MDB"_s;
    p.DocumentDatabasePath = p.FirmFolder + u"\\VARENO_FIRM01_DMS.mdb"_s;
    return p;
}

// Fills the journal with entries as a busy year leaves them: edits of
// many records by several users, a run now and then.
bool fillJournal(const QString &database, qint64 entries)
{
    DatabaseConnection db(database, DatabaseConnection::Access::ReadWrite);
    ChangeJournal journal(db);
    if (!journal.open(true).ok() || !db.begin().ok())
        return false;
    QSqlQuery q(db.database());
    q.prepare(u"INSERT INTO "_s + journal.tableName(u"entries"_s) +
              u" (at, user_name, os_user, host, source, kind, table_name, record_id, record_key, "
              u"field, old_value, new_value) VALUES (?, ?, ?, 'ws', 'C300', 'edit', "
              u"'Peripherie', ?, ?, 'Anschaffungspreis', ?, ?)"_s);
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-365);
    for (qint64 i = 0; i < entries; ++i) {
        q.bindValue(0, start.addSecs(i * 31).toString(u"yyyy-MM-ddTHH:mm:ss.zzzZ"_s));
        q.bindValue(1, u"user%1"_s.arg(i % 12));
        q.bindValue(2, u"os%1"_s.arg(i % 12));
        q.bindValue(3, 1 + i % 20000);
        q.bindValue(4, u"P%1"_s.arg(i % 20000));
        q.bindValue(5, double(i % 1000));
        q.bindValue(6, double(i % 1000 + 1));
        if (!q.exec())
            return false;
    }
    q.finish();
    return db.commit().ok();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    QString baseCli;
    int rows = 100000;
    int records = 10000;
    qint64 entries = 1000000;
    int runs = 5;
    bool keep = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == u"--base-cli"_s && i + 1 < args.size())
            baseCli = args.at(++i);
        else if (a == u"--rows"_s && i + 1 < args.size())
            rows = args.at(++i).toInt();
        else if (a == u"--records"_s && i + 1 < args.size())
            records = args.at(++i).toInt();
        else if (a == u"--entries"_s && i + 1 < args.size())
            entries = args.at(++i).toLongLong();
        else if (a == u"--runs"_s && i + 1 < args.size())
            runs = args.at(++i).toInt();
        else if (a == u"--keep"_s)
            keep = true;
        else {
            out << "usage: bench_journal [--base-cli PATH] [--rows N] [--records N] "
                   "[--entries N] [--runs K] [--keep]\n";
            return 2;
        }
    }
    if (rows < 1 || records < 2 || entries < 1 || runs < 1)
        return 2;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    dir.setAutoRemove(!keep);
    if (keep)
        out << "files in " << dir.path() << Qt::endl;
    const QString root = dir.filePath(u"data"_s);
    const auto made =
        DataRootSetup::InitDataRoot(root, QStringLiteral(FT_SOURCE_DIR "/data"), false);
    const QString database = masterDatabase(root);
    const QString pristine = dir.filePath(u"pristine.mdb"_s);
    if (!made.ok || database.isEmpty() || !fillMachineCosts(database, records) ||
        !QFile::copy(database, pristine) || !makeEmptyJournal(database, pristine) ||
        !writeList(root + u"/VQ_MATDAT/ARTLIST.TXT"_s, rows) || !setFixedWidth(root)) {
        out << "bench_journal: cannot prepare the data root" << Qt::endl;
        return 1;
    }
    const QString cli = QStringLiteral(FT_CLI_PATH);
    const QString loadBefore = loadAverage();

    struct Work
    {
        QString name;
        QStringList args;
        Series with, without;
    };
    const QStringList folder{u"--data-root"_s, root};
    QList<Work> work{
        {u"import of %1 rows"_s.arg(rows),
         folder + QStringList{u"import"_s, u"--folder"_s, u"2"_s}},
        {u"transfer of all %1 records"_s.arg(records),
         folder + QStringList{u"transfer"_s, u"--folder"_s, u"2"_s, u"--mode"_s, u"all"_s}},
        {u"bulk update of %1 records"_s.arg(records),
         folder + QStringList{u"bulk-update"_s, u"--folder"_s, u"2"_s, u"2=9"_s, u"11=6,5"_s}},
    };
    if (baseCli.isEmpty())
        out << "bench_journal: no --base-cli, so only the times with the journal (scripts/"
               "bench-journal builds the tool of the commit before the journal)"
            << Qt::endl;
    for (int run = 0; run < runs; ++run) {
        for (Work &w : work) {
            // Interleaved, and the order turns each run.
            QList<bool> sides{true};
            if (!baseCli.isEmpty())
                sides = (run % 2 == 0) ? QList<bool>{true, false} : QList<bool>{false, true};
            for (const bool journalled : sides) {
                if (!freshDatabase(pristine, database))
                    return 1;
                const ChildRun r = runChild(journalled ? cli : baseCli, w.args);
                if (!r.ok) {
                    out << "bench_journal: " << w.name << " failed: " << r.errors << Qt::endl;
                    return 1;
                }
                (journalled ? w.with : w.without).add(r.wallSeconds, r.cpuSeconds, r.peakKb);
            }
        }
    }
    out << "load average before: " << loadBefore << ", after: " << loadAverage() << Qt::endl;
    for (const Work &w : std::as_const(work)) {
        out << w.name << ": with the journal " << QString::number(w.with.wallMedian(), 'f', 3)
            << " s wall, " << QString::number(w.with.cpuMedian(), 'f', 3) << " s CPU, "
            << QString::number(w.with.peakMb(), 'f', 1) << " MB";
        if (!baseCli.isEmpty())
            out << "; without " << QString::number(w.without.wallMedian(), 'f', 3) << " s wall, "
                << QString::number(w.without.cpuMedian(), 'f', 3) << " s CPU, "
                << QString::number(w.without.peakMb(), 'f', 1) << " MB; ratio "
                << ratioText(w.with.wallMedian() / w.without.wallMedian(), 1.3);
        out << Qt::endl;
    }

    // A cell edit through the model, as C300 writes it.
    if (!freshDatabase(pristine, database))
        return 1;
    {
        MasterTableModel m;
        if (!m.open(firm01(root), 4, {}, u',').ok())
            return 1;
        int column = -1;
        for (int c = 0; c < m.columnCount(); ++c)
            if (m.columns().at(c).field == u"Anschaffungspreis"_s)
                column = c;
        m.writeValue(0, column, 1.0); // the journal made on first use
        QList<double> ms;
        for (int i = 0; i < 50; ++i) {
            QElapsedTimer t;
            t.start();
            if (!m.writeValue(0, column, 2.0 + i).ok())
                return 1;
            ms.append(double(t.nsecsElapsed()) / 1e6);
        }
        const double edit = median(ms);
        out << "cell edit: " << QString::number(edit, 'f', 2) << " ms median of 50 ("
            << (edit < 20 ? "within" : "BEYOND") << " the goal of 20 ms)" << Qt::endl;
    }

    // The first page of the history of a busy year.
    if (!fillJournal(database, entries)) {
        out << "bench_journal: cannot fill the journal" << Qt::endl;
        return 1;
    }
    struct Query
    {
        QString name;
        JournalFilter filter;
    };
    JournalFilter byRecord;
    byRecord.table = u"Peripherie"_s;
    byRecord.key = u"P123"_s;
    JournalFilter byUser;
    byUser.user = u"user3"_s;
    for (const Query &query : {Query{u"all entries"_s, {}}, Query{u"one record"_s, byRecord},
                               Query{u"one user"_s, byUser}}) {
        QList<double> ms;
        qint64 count = 0;
        for (int i = 0; i < 7; ++i) {
            QElapsedTimer t;
            t.start();
            DatabaseConnection db(database, DatabaseConnection::Access::ReadOnly);
            ChangeJournal journal(db);
            QList<JournalEntry> page;
            if (!journal.open(false).ok() || !journal.count(query.filter, count).ok() ||
                !journal.entries(query.filter, page).ok())
                return 1;
            ms.append(double(t.nsecsElapsed()) / 1e6);
        }
        const double first = median(ms);
        out << "history, first page of " << query.name << " (" << count << " of " << entries
            << " entries): " << QString::number(first, 'f', 1) << " ms ("
            << (first < 100 ? "within" : "BEYOND") << " the goal of 100 ms)" << Qt::endl;
    }
    return 0;
}
