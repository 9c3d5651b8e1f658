/*
 * Runs the history and undo commands of the command-line tool against a data root built by
 * init-dataroot, and checks their JSON, messages and exit codes. Entries reach the journal in two
 * ways: the tool's own bulk update, and edits made inside the test process through
 * MasterTableModel on the same database. All tests share that one data root, and Qt Test runs them
 * in the order they are declared. The empty journal has to be checked before the test that fills
 * it, and the prune test needs the entries left by then.
 */
#include "masterdata/change_journal.h"
#include "masterdata/database_connection.h"
#include "masterdata/master_table_model.h"
#include "store/data_paths.h"
#include "support/cli_run.h"
#include "support/temp_root.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

// ftconfig-cli history and undo on a data root the tool built.
class TestCliHistory : public QObject
{
    Q_OBJECT

    TempRoot m_root;
    // Set once in initTestCase(). The prune test writes its settings file to the same folder as
    // "root/" below m_root, so the two names must change together.
    QString m_dataRoot;

    CliRun cli(const QStringList &args) const
    {
        return runCli(QStringList{u"--data-root"_s, m_dataRoot} + args, m_root.path());
    }

    // Names the databases of the firm that the tool reaches with --folder 2, so edits made through
    // these paths appear in its history. DataPath must end in a separator, since the firm's folder
    // is appended to it directly.
    DataPaths firm01() const
    {
        DataPaths p;
        p.DataPath = m_dataRoot + u"\\"_s;
        p.FirmFolder = p.DataPath + u"VQ_FIRM01"_s;
        p.MasterDatabasePath = p.FirmFolder + u"\\ZUNTARFT_FIRM01.MDB"_s;
        p.ProjectDatabasePath = p.FirmFolder + u"\\VQ_PROJECTS_FIRM01.MDB"_s;
        p.DocumentDatabasePath = p.FirmFolder + u"\\VARENO_FIRM01_DMS.mdb"_s;
        return p;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_dataRoot = m_root.file(u"root"_s);
        QCOMPARE(runCli({u"init-dataroot"_s, m_dataRoot}).exitCode, 0);
        // Applies to this process: the edits made through the model below carry the user anna and
        // the source C300, which the history is then asked for.
        JournalContext::setCurrent(JournalContext::fromSystem(u"anna"_s, u"C300"_s));
    }

    // A journal without entries is a success with a count of 0, not an error. It also shows that
    // building the data root journals nothing.
    void emptyJournal()
    {
        const CliRun r = cli({u"history"_s, u"--folder"_s, u"2"_s});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.json().value(u"count"_s).toInt(), 0);
        QVERIFY(r.json().value(u"entries"_s).toArray().isEmpty());
    }

    void runsAndEditsWithFiltersAndUndo()
    {
        // A bulk update by the tool, two edits of a key by a window.
        QCOMPARE(cli({u"bulk-update"_s, u"--folder"_s, u"2"_s, u"2=9"_s}).exitCode, 0);
        {
            // The model lives in a block of its own, so it is gone before the undo further down
            // writes to the data root.
            MasterTableModel m;
            QVERIFY(m.open(firm01(), 4, {}, u',').ok());
            // The column is looked up by its field name, so the test does not depend on the order
            // of the table's columns.
            int column = -1;
            for (int c = 0; c < m.columnCount(); ++c)
                if (m.columns().at(c).field == u"Anschaffungspreis"_s)
                    column = c;
            const QString key = m.data(m.index(0, m.keyColumn()), Qt::EditRole).toString();
            // Two writes to one field make two entries, the second with the first one's value as
            // its old value: 1234.5 to 1235.5. Both numbers are exact in binary.
            QVERIFY(m.writeValue(0, column, 1234.5).ok());
            QVERIFY(m.writeValue(0, column, 1235.5).ok());
            // The table is given in lower case on purpose of the check below, where the entry
            // shows it as Peripherie: the filter ignores case.
            const CliRun byKey = cli({u"history"_s, u"--folder"_s, u"2"_s, u"--table"_s,
                                      u"peripherie"_s, u"--key"_s, key});
            QCOMPARE(byKey.exitCode, 0);
            const QJsonArray entries = byKey.json().value(u"entries"_s).toArray();
            QCOMPARE(entries.size(), 2);
            // Entries are listed newest first, so the first one is the second edit.
            const QJsonObject newest = entries.first().toObject();
            QCOMPARE(newest.value(u"kind"_s).toString(), u"edit"_s);
            QCOMPARE(newest.value(u"table"_s).toString(), u"Peripherie"_s);
            QCOMPARE(newest.value(u"field"_s).toString(), u"Anschaffungspreis"_s);
            QCOMPARE(newest.value(u"old"_s).toDouble(), 1234.5);
            QCOMPARE(newest.value(u"new"_s).toDouble(), 1235.5);
            QCOMPARE(newest.value(u"user"_s).toString(), u"anna"_s);
            QCOMPARE(newest.value(u"source"_s).toString(), u"C300"_s);
            QVERIFY(QDateTime::fromString(newest.value(u"at"_s).toString(), Qt::ISODateWithMs)
                        .isValid());
        }
        const CliRun all = cli({u"history"_s, u"--folder"_s, u"2"_s});
        // The two edits, the values the bulk update keeps in config.cfi, the run.
        QCOMPARE(all.json().value(u"count"_s).toInt(), 4);
        const QJsonArray listed = all.json().value(u"entries"_s).toArray();
        // In newest-first order the edits are entries 0 and 1, the kept values entry 2 and the run
        // entry 3. The run is journaled as one entry, however many fields it changed.
        const QJsonObject kept = listed.at(2).toObject();
        QCOMPARE(kept.value(u"kind"_s).toString(), u"file"_s);
        QCOMPARE(kept.value(u"file"_s).toString().toLower(), u"vq_init/user/config.cfi"_s);
        QVERIFY(!kept.value(u"details"_s).toObject().value(u"lines"_s).toArray().isEmpty());
        const QJsonObject run = listed.last().toObject();
        QCOMPARE(run.value(u"kind"_s).toString(), u"run"_s);
        QCOMPARE(run.value(u"source"_s).toString(), u"ftconfig-cli bulk-update"_s);
        QCOMPARE(run.value(u"details"_s).toObject().value(u"run"_s).toString(), u"bulk-update"_s);
        // The id is read as a 64-bit integer and turned into the text that --run takes.
        const QString runId = QString::number(run.value(u"id"_s).toInteger());

        // The tool's own two entries are not anna's, so 2 of the 4 remain.
        const CliRun byUser = cli({u"history"_s, u"--folder"_s, u"2"_s, u"--user"_s, u"anna"_s});
        QCOMPARE(byUser.json().value(u"count"_s).toInt(), 2);
        // A start one day ahead lies after every entry and must give an empty list.
        const CliRun later =
            cli({u"history"_s, u"--folder"_s, u"2"_s, u"--since"_s,
                 QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODate)});
        QCOMPARE(later.json().value(u"count"_s).toInt(), 0);
        // One entry from offset 1 leaves more to list, so the message names the next offset, 1 + 1
        // = 2.
        const CliRun paged =
            cli({u"history"_s, u"--folder"_s, u"2"_s, u"--limit"_s, u"1"_s, u"--offset"_s, u"1"_s});
        QCOMPARE(paged.json().value(u"entries"_s).toArray().size(), 1);
        QVERIFY(paged.err.contains("--offset 2"));

        const CliRun undo = cli({u"undo"_s, u"--folder"_s, u"2"_s, u"--run"_s, runId});
        QCOMPARE(undo.exitCode, 0);
        // The two later edits do not stand in the way: changedSince stays empty, so no field of
        // the run was changed after it.
        QVERIFY(undo.json().value(u"fieldsRestored"_s).toInt() > 0);
        QVERIFY(undo.json().value(u"changedSince"_s).toArray().isEmpty());
        // A second undo finds every field changed since, and says so.
        const CliRun again = cli({u"undo"_s, u"--folder"_s, u"2"_s, u"--run"_s, runId});
        // Nothing left to restore is still exit code 0; the fields are reported, not overwritten.
        QCOMPARE(again.exitCode, 0);
        QCOMPARE(again.json().value(u"fieldsRestored"_s).toInt(), 0);
        QVERIFY(!again.json().value(u"changedSince"_s).toArray().isEmpty());
        QVERIFY(again.err.contains("left as it is"));
    }

    // Each row pairs a command line with a piece of the message it must give, so a refusal for
    // another reason does not pass.
    void refusedArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        QTest::newRow("since") << QStringList{u"history"_s, u"--folder"_s, u"2"_s, u"--since"_s,
                                              u"yesterday"_s}
                               << u"yyyy-MM-dd"_s;
        QTest::newRow("table") << QStringList{u"history"_s, u"--folder"_s, u"2"_s, u"--table"_s,
                                              u"Nothing"_s}
                               << u"no table"_s;
        // 0 is a number but no usable limit, and gets the same message as text that is no number.
        QTest::newRow("limit") << QStringList{u"history"_s, u"--folder"_s, u"2"_s, u"--limit"_s,
                                              u"0"_s}
                               << u"whole number"_s;
        QTest::newRow("no run") << QStringList{u"undo"_s, u"--folder"_s, u"2"_s} << u"--run"_s;
        QTest::newRow("bad run") << QStringList{u"undo"_s, u"--folder"_s, u"2"_s, u"--run"_s,
                                                u"x"_s}
                                 << u"whole number"_s;
        // A well-formed id that this short journal has not reached: it passes the number check and
        // fails when the entry is looked up.
        QTest::newRow("missing run")
            << QStringList{u"undo"_s, u"--folder"_s, u"2"_s, u"--run"_s, u"99999"_s}
            << u"no journal entry"_s;
    }
    void refusedArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        const CliRun r = cli(args);
        QVERIFY(r.exitCode != 0);
        QVERIFY2(QString::fromUtf8(r.err).contains(says), r.err.constData());
    }

    // Pruning runs with the default of 730 days first. The entries are only moments old, so none
    // is removed and the count stays above 0.
    void pruneKeepsRecentEntries()
    {
        const CliRun r = cli({u"history"_s, u"--folder"_s, u"2"_s, u"--prune"_s});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.json().value(u"pruned"_s).toObject().value(u"days"_s).toInt(), 730);
        QCOMPARE(r.json().value(u"pruned"_s).toObject().value(u"removed"_s).toInt(), 0);
        QVERIFY(r.json().value(u"count"_s).toInt() > 0);
        // The settings store sets the days.
        m_root.writeBytes(u"root/VQ_INIT/registry.cfg"_s,
                          "HKEY_LOCAL_MACHINE\tSOFTWARE\\FT Config\\Journal\tRetentionDays\tnumber"
                          "\t0\n");
        // The line written above holds path, name, type and value separated by tabs. The next run
        // of the tool reads it, and the reported days change from 730 to 0.
        const CliRun kept = cli({u"history"_s, u"--folder"_s, u"2"_s, u"--prune"_s});
        QCOMPARE(kept.json().value(u"pruned"_s).toObject().value(u"days"_s).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCliHistory)
#include "tst_cli_history.moc"
