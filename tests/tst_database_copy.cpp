/*
 * Tests that DatabaseCopy carries the master, project and document databases between SQLite files
 * and a server with every value kept, and that a refused or failed copy leaves its targets as they
 * were. The usual path is files() for a source, fill() for its records, pairs() to match it with a
 * target, then DatabaseCopy::copy. The result is judged by checkCopied() and by comparing the
 * dump() of both ends. middle() picks server schemas or files as the other end, so one test serves
 * both runs. init() has to provide m_root before either helper is called, and cleanup() drops the
 * schemas noted in m_servers.
 */
#include "masterdata/database_connection.h"
#include "masterdata/database_copy.h"
#include "masterdata/database_schema.h"
#include "masterdata/database_setup.h"
#include "masterdata/table_checksum.h"
#include "store/legacy_path.h"
#include "support/database_dump.h"
#include "support/temp_root.h"
#include "support/test_backend.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <cfloat>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Access = DatabaseConnection::Access;
// The order counts: pairs() and dump() follow it, and failureLeavesEveryTargetAsItWas() reaches
// the document pair by index 2.
constexpr DatabaseKind kinds[] = {DatabaseKind::Master, DatabaseKind::Project,
                                  DatabaseKind::Document};

QString fileName(DatabaseKind kind)
{
    // There is no default case, so a compiler can warn when DatabaseKind gains a value. The empty
    // return at the end serves only a value outside the cases.
    switch (kind) {
    case DatabaseKind::Master:
        return u"ZUNTARFT_FIRM01.MDB"_s;
    case DatabaseKind::Project:
        return u"VQ_PROJECTS_FIRM01.MDB"_s;
    case DatabaseKind::Document:
        return u"VARENO_FIRM01_DMS.mdb"_s;
    }
    return {};
}

// The three databases of a folder: SQLite files below the test's root, or
// (server) the schemas of the test cluster.
struct Place
{
    // Stays empty in the places middle() makes on a server, so file() is of use only where server
    // is not set.
    QString folder; // legacy path of the files' folder
    std::optional<DatabaseServer> server;

    QString file(DatabaseKind kind) const { return folder + u'\\' + fileName(kind); }
    DatabasePlace at(DatabaseKind kind) const
    {
        // The server alone decides: when it is set, the folder is not looked at. open() chooses in
        // the same way, so both always mean the same database.
        return server ? DatabasePlace::onServer(kind, *server)
                      : DatabasePlace::file(kind, file(kind));
    }
    // Each call makes a new connection that lives as long as the returned pointer. Tests that
    // change a database before a copy hold it in an inner block, so that their own connection is
    // gone when the copy starts.
    std::unique_ptr<DatabaseConnection> open(DatabaseKind kind, Access access) const
    {
        return server ? std::make_unique<DatabaseConnection>(*server, kind, access)
                      : std::make_unique<DatabaseConnection>(file(kind), access);
    }
};

// One pair for each kind, in the order of kinds, so both ends of a pair are of the same kind. The
// target need not exist yet: several tests pass places whose databases the copy has to make.
QList<DatabaseCopy::Pair> pairs(const Place &from, const Place &to)
{
    QList<DatabaseCopy::Pair> out;
    for (DatabaseKind kind : kinds)
        out.append({from.at(kind), to.at(kind)});
    return out;
}

// The three databases, dumped.
QStringList dump(const Place &place)
{
    QStringList out;
    for (DatabaseKind kind : kinds) {
        // Read-only, so that a dump taken between two steps of a test cannot itself change what is
        // compared later.
        const auto db = place.open(kind, Access::ReadOnly);
        out += dumpDatabase(*db, kind);
    }
    return out;
}

// Runs SQL on a database file or schema, with values bound in order (the
// server prepares no table definition).
void run(DatabaseConnection &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db.database());
    if (values.isEmpty()) {
        // A failed check returns from run() only. Qt Test marks the test as failed, but the caller
        // goes on with its next line.
        QVERIFY2(q.exec(sql), qPrintable(sql + u": "_s + q.lastError().text()));
        return;
    }
    QVERIFY2(q.prepare(sql), qPrintable(q.lastError().text()));
    // Values are bound by position, so the list must have the order of the question marks in the
    // SQL.
    for (const QVariant &v : values)
        q.addBindValue(v);
    QVERIFY2(q.exec(), qPrintable(sql + u": "_s + q.lastError().text()));
}

// The float parameter is the point: the value is rounded to single precision before it is widened
// again. 0.1f comes back as 0.10000000149011612, a number that a single precision field can hold
// exactly, so a copy has no reason to change it.
double single(float value)
{
    return double(value);
}

// A record number the table's counter gives a new record.
qint64 newMachineId(DatabaseConnection &db)
{
    QSqlQuery q(db.database());
    // The insert uses up a number and leaves a record behind, so call this only after the dumps
    // have been compared. A failed insert gives -1, which cannot be mistaken for a record number
    // the counter gave out.
    if (!q.exec(u"INSERT INTO \"Maschinenkosten\" (\"Masch_Nr\") VALUES ('NEU')"_s +
                db.returningRowId()))
        return -1;
    return db.insertedRowId(q);
}

} // namespace

// The copy of a folder's databases between SQLite files and a server (on the
// plain run between two folders of files, which the same code serves).
class TestDatabaseCopy : public QObject
{
    Q_OBJECT

private:
    // Made anew by init() for each test and released by cleanup(). files() and middle() use it
    // without a check, so neither works outside a running test.
    std::unique_ptr<TempRoot> m_root;

    // A folder of empty databases made from the schema.
    Place files(const QString &name) const
    {
        m_root->mkdir(name);
        Place p{.folder = m_root->dataPath() + name, .server = std::nullopt};
        // The folder has to exist before the databases are made in it. A failure is only printed,
        // because QVERIFY returns without a value and so cannot stand in a function that returns a
        // Place.
        for (DatabaseKind kind : kinds)
            if (!DatabaseSetup::createDatabase(p.file(kind), kind).ok())
                qWarning("cannot create %s", qPrintable(p.file(kind)));
        return p;
    }

    // The other end of a copy: the test cluster's schemas on the server run
    // (made by the copy), files otherwise.
    Place middle(const QString &name) const
    {
        if (auto server = TestBackend::freshServer()) {
            // Noted before the test uses the schemas, so that cleanup() drops them even when the
            // test stops halfway.
            m_servers.append(*server);
            return Place{.folder = {}, .server = server};
        }
        // Only the folder is made. Unlike the places from files(), this one starts without
        // databases, so the copy has to create them.
        m_root->mkdir(name);
        return Place{.folder = m_root->dataPath() + name, .server = std::nullopt};
    }

    // Mutable because middle() is const and still has to note each server it hands out.
    mutable QList<DatabaseServer> m_servers;

    // Records of every field type: single precision at its limits, yes/no,
    // memo, dates with and without a time, texts with quotes, umlauts,
    // characters beyond the basic plane, empty texts and nulls; record
    // numbers with gaps, the counter past the highest.
    static void fill(const Place &p)
    {
        const auto master = p.open(DatabaseKind::Master, Access::ReadWrite);
        QVERIFY2(master->isOpen(), qPrintable(master->error().message));
        // One line has 39 characters, so 300 of them make a memo of 11700 characters, far beyond
        // the 255 of the longest short text below. Its quotes and line ends would show any text
        // that is pasted into SQL or has its line ends converted.
        const QString memo =
            QString(u"Zeile mit 'Hochkomma' und \"Anführung\"\r\n"_s).repeated(300);
        // The row id is given explicitly, which is how the gaps arise: 3, 7, 8 and 9. A copy that
        // numbered the rows afresh would turn them into 1 to 4.
        const QString insert2 =
            u"INSERT INTO \"SpritzgiessMaschinen2\" (rowid, \"Masch_NR\", \"Oeffnungsweg_MM\", "
            u"\"Heizzonen\", \"Typ\", \"Letzte_Wartung\", \"Bemerkung\") VALUES (?, ?, ?, ?, ?, ?, ?)"_s;
        run(*master, insert2,
            {qint64(3), u"M'1 Größe"_s, single(0.1f), 7, u"Typ \\ 100 % _x_"_s, u"2024-02-29"_s,
             memo});
        // Holds nulls in the number fields and empty texts in "Typ" and "Bemerkung". The next
        // record has a null in "Bemerkung", so the same field is seen both empty and null, and a
        // copy that merges the two is found out.
        run(*master, insert2,
            {qint64(7), u"M2"_s, QVariant(), QVariant(), u""_s, u"2023-12-31 23:59:58"_s, u""_s});
        // The lowest 32-bit number is written as a subtraction because 2147483648 does not fit an
        // int before the sign is applied. The 255 letters ß take 510 bytes in UTF-8, so a length
        // limit counted in bytes instead of characters would cut or refuse the text.
        run(*master, insert2,
            {qint64(8), u"M3 😀 €"_s, single(FLT_MAX), -2147483647 - 1, QString(255, u'ß'),
             QVariant(), QVariant()});
        // The other end of each range: the smallest single precision number, negative, and the
        // highest 32-bit whole number. The tab and the line feed within a text would break a
        // transfer that separates fields or rows by them without escaping.
        run(*master, insert2,
            {qint64(9), u"M4"_s, single(-FLT_TRUE_MIN), 2147483647, u"a\tb\nc"_s, u"0001-01-01"_s,
             u"Ω"_s});
        // Numbers beyond single precision, as an older program may have left them.
        run(*master,
            u"UPDATE \"SpritzgiessMaschinen2\" SET \"Auswerferkraft_KN\" = ?, "
            u"\"Auswerferhub_MM\" = ?, \"Heizleistung_KW\" = ? WHERE rowid = 9"_s,
            {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
             -0.0});
        // Yes is stored as -1 and no as 0. This record and the next have the two fields the
        // opposite way round, so swapped fields, or a yes turned into 1, would show in the dump.
        run(*master,
            u"INSERT INTO \"SpritzgiessMaschinen3\" (\"Masch_NR\", \"Roboter\", \"Reinraum\", "
            u"\"Bedieneranteil_%\") VALUES (?, ?, ?, ?)"_s,
            {u"M1"_s, -1, 0, single(33.333f)});
        run(*master,
            u"INSERT INTO \"SpritzgiessMaschinen3\" (\"Masch_NR\", \"Roboter\", \"Reinraum\") "
            u"VALUES (?, ?, ?)"_s,
            {u"M1"_s, 0, -1});
        const QString insertCost = u"INSERT INTO \"Maschinenkosten\" (\"Masch_Nr\", "
                                   u"\"Spritzgiessmaschine\", \"Miete_/_FE\", \"Stromanteil_%\", "
                                   u"\"Var_Zusatzbezeichnung2\") VALUES (?, ?, ?, ?, ?)"_s;
        // The yes/no field is -1 for records 1 and 3 and 0 for 2 and 4; the rent runs 12.5, 25,
        // 37.5, 50. One third has no exact binary form, so it shows any rounding on the way.
        // Record 3, which is kept, has a null as its last text.
        for (int i = 1; i <= 4; ++i)
            run(*master, insertCost,
                {u"K%1"_s.arg(i), i % 2 ? -1 : 0, single(12.5f * float(i)), single(1.0f / 3.0f),
                 i == 3 ? QVariant() : QVariant(u"Zusatz %1"_s.arg(i))});
        // Records 2 and 4 deleted: the counter stands at 4, the highest is 3.
        run(*master, u"DELETE FROM \"Maschinenkosten\" WHERE \"ID\" IN (2, 4)"_s);

        // The project database gets one record in each of two tables, and the document database
        // gets none, so each copy also handles a database whose tables are empty.
        const auto project = p.open(DatabaseKind::Project, Access::ReadWrite);
        QVERIFY2(project->isOpen(), qPrintable(project->error().message));
        run(*project,
            u"INSERT INTO \"projects_single_parts\" (\"Angebotsnummer\", \"LfdNr\", \"Datum_E\", "
            u"\"Beschreibung\") VALUES (?, ?, ?, ?)"_s,
            {u"A-2024/1"_s, 1, u"2024-05-06 07:08:09"_s, u"Teil für Müller & Söhne"_s});
        run(*project,
            u"INSERT INTO \"projects_components\" (\"Baugruppe_Nr\", \"Datum_Definition\") "
            u"VALUES (?, ?)"_s,
            {u"BG 1"_s, u"1999-12-31"_s});
    }

    static void checkCopied(const DatabaseCopy::Result &r)
    {
        QVERIFY2(r.ok(), qPrintable(r.error.message));
        QCOMPARE(r.databases.size(), 3);
        for (const DatabaseCopy::DatabaseResult &d : r.databases) {
            // Compared with the schema, so a table the copy passed over without reporting it fails
            // here, although the tables it did report all match.
            QCOMPARE(d.tables.size(), DatabaseSchema::tablesOf(d.kind).size());
            for (const DatabaseCopy::TableResult &t : d.tables) {
                QCOMPARE(t.targetRows, t.sourceRows);
                QCOMPARE(t.targetChecksum, t.sourceChecksum);
                // Two empty checksums would pass the comparison above. The length shows that a sum
                // was really taken.
                QCOMPARE(t.sourceChecksum.size(), 64);
            }
        }
    }

    // Takes the first table of exactly this name, going through the databases in the order of the
    // result. The pointer leads into r, so r must outlive it and must not be changed meanwhile; it
    // is null when no table has the name.
    static const DatabaseCopy::TableResult *table(const DatabaseCopy::Result &r,
                                                  const QString &name)
    {
        for (const DatabaseCopy::DatabaseResult &d : r.databases)
            for (const DatabaseCopy::TableResult &t : d.tables)
                if (t.table == name)
                    return &t;
        return nullptr;
    }

    // Files in the folder that a copy left behind.
    QStringList leftovers(const Place &p) const
    {
        // New files carry ".copying-" in their names until they are put in place, so an entry here
        // means a copy that did not finish or did not tidy up.
        return QDir(LegacyPath::resolve(p.folder)).entryList({u"*.copying-*"_s}, QDir::Files);
    }

private Q_SLOTS:
    // Qt Test runs private slots as tests, except for this one, init() and cleanup(), which it
    // calls around them, and slots ending in _data, which feed the test of the same name. The
    // helpers above are not slots and therefore are not run.
    void initTestCase() { FT_REQUIRE_TEST_BACKEND(); }

    void init() { m_root = std::make_unique<TempRoot>(); }

    void cleanup()
    {
        for (const DatabaseServer &s : std::as_const(m_servers))
            TestBackend::dropSchemas(s);
        // Without this the next cleanup would try to drop the same schemas again, since the test
        // object lives through all tests.
        m_servers.clear();
        m_root.reset();
    }

    // The expected form is a letter for the type, the length in bytes, a colon and the content; a
    // null is a bare n. An empty text is s0: and so differs from a null.
    void checksumForms_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("form");
        QTest::newRow("null") << QVariant() << QByteArray("n");
        QTest::newRow("null text") << QVariant(QMetaType::fromType<QString>()) << QByteArray("n");
        QTest::newRow("empty text") << QVariant(u""_s) << QByteArray("s0:");
        QTest::newRow("whole number") << QVariant(qint64(2024)) << QByteArray("s4:2024");
        // Number and text share one form, so the sum stays the same when one database returns a
        // field as a number and the other returns it as text.
        QTest::newRow("the same as text") << QVariant(u"2024"_s) << QByteArray("s4:2024");
        QTest::newRow("double without fraction") << QVariant(5.0) << QByteArray("s1:5");
        // The widened value needs 17 digits to be read back exactly. With the leading "0." that
        // makes the 19 bytes stated in the form.
        QTest::newRow("single precision 0.1")
            << QVariant(double(0.1f)) << QByteArray("s19:0.10000000149011612");
        QTest::newRow("umlaut counts bytes") << QVariant(u"ä"_s) << QByteArray("s2:\xc3\xa4");
        QTest::newRow("bytes") << QVariant(QByteArray("hi")) << QByteArray("b2:hi");
    }

    void checksumForms()
    {
        QFETCH(QVariant, value);
        QFETCH(QByteArray, form);
        QCOMPARE(TableChecksum::canonical(value), form);
    }

    void checksumTellsRowsApart()
    {
        // A value moved to the next field, or a row id changed, gives another sum.
        const auto sum = [](qint64 rowId, const QVariantList &values) {
            TableChecksum c;
            c.addRow(rowId, values);
            return c.hex();
        };
        const QByteArray base = sum(1, {u"ab"_s, u""_s});
        QCOMPARE(sum(1, {u"ab"_s, u""_s}), base);
        // Both rows read "ab" when their texts are simply joined. In the canonical forms they are
        // s2:ab s0: and s1:a s1:b, so the lengths keep the field border visible.
        QVERIFY(sum(1, {u"a"_s, u"b"_s}) != base);
        QVERIFY(sum(1, {u"ab"_s, QVariant()}) != base);
        QVERIFY(sum(2, {u"ab"_s, u""_s}) != base);
    }

    void roundTripKeepsEveryValue()
    {
        const Place source = files(u"SOURCE"_s);
        fill(source);
        const QStringList original = dump(source);
        // The sum is 4 + 2 + 2 records in the master database and 2 in the project database.
        // Fixing the number also rules out that the comparisons below pass on empty dumps.
        QCOMPARE(original.size(), 10); // the records filled in
        const Place mid = middle(u"MIDDLE"_s);
        m_root->mkdir(u"BACK"_s); // the files are made by the copy
        const Place back{.folder = m_root->dataPath() + u"BACK"_s, .server = std::nullopt};

        const DatabaseCopy::Result there = DatabaseCopy::copy(pairs(source, mid), {});
        checkCopied(there);
        QCOMPARE(dump(mid), original);
        // The way back starts from the copy and not from the source, so a value lost on either leg
        // is missing from the last dump.
        const DatabaseCopy::Result again = DatabaseCopy::copy(pairs(mid, back), {});
        checkCopied(again);
        QCOMPARE(dump(back), original);
        for (const DatabaseCopy::DatabaseResult &d : there.databases)
            for (const DatabaseCopy::TableResult &t : d.tables) {
                // Compares the very end with the very beginning: the target sum of the second copy
                // against the source sum of the first. This holds only if a file and a server give
                // the same sum for the same records.
                const DatabaseCopy::TableResult *returned = table(again, t.table);
                QVERIFY(returned);
                QCOMPARE(returned->targetChecksum, t.sourceChecksum);
            }
        QCOMPARE(table(there, u"SpritzgiessMaschinen2"_s)->sourceRows, 4);
        QCOMPARE(table(there, u"Maschinenkosten"_s)->sourceRows, 2);

        // Record numbers carry on after those given out before, deleted ones included.
        for (const Place *p : {&mid, &back}) {
            // The numbers 1 to 4 were given out and 2 and 4 deleted. Counting on from the highest
            // record, 3, would hand out 4 a second time; the copied counter gives 5.
            const auto db = p->open(DatabaseKind::Master, Access::ReadWrite);
            QCOMPARE(newMachineId(*db), 5);
        }
        // Every table can take new records on the server too.
        const auto db = mid.open(DatabaseKind::Master, Access::ReadWrite);
        run(*db, u"INSERT INTO \"SpritzgiessMaschinen2\" (\"Masch_NR\") VALUES ('M5')"_s);
        QVERIFY(leftovers(back).isEmpty());
    }

    void refusesTargetWithRecordsUnlessForced()
    {
        const Place source = files(u"SOURCE"_s);
        fill(source);
        const Place target = middle(u"TARGET"_s);
        checkCopied(DatabaseCopy::copy(pairs(source, target), {}));
        {
            // The source is changed after the first copy, so that source and target differ.
            // Otherwise a second copy that wrote in spite of its refusal would leave the same dump
            // and go unnoticed.
            const auto db = source.open(DatabaseKind::Master, Access::ReadWrite);
            run(*db, u"UPDATE \"SpritzgiessMaschinen2\" SET \"Typ\" = 'geändert'"_s);
            run(*db, u"DELETE FROM \"Maschinenkosten\""_s);
        }
        const QStringList before = dump(target);

        const DatabaseCopy::Result refused = DatabaseCopy::copy(pairs(source, target), {});
        QVERIFY(!refused.ok());
        QCOMPARE(refused.error.code, DbError::Code::Refused);
        QVERIFY2(refused.error.message.contains(u"MasterDatabase SpritzgiessMaschinen2"_s),
                 qPrintable(refused.error.message));
        QVERIFY2(refused.error.message.contains(u"ProjectDatabase projects_components"_s),
                 qPrintable(refused.error.message));
        QCOMPARE(dump(target), before);

        // With force the old records are replaced, not added to: the target ends up like the
        // source, including the table that has been emptied there.
        checkCopied(
            DatabaseCopy::copy(pairs(source, target), {.force = true, .schemaOnly = false}));
        QCOMPARE(dump(target), dump(source));
    }

    // A copy into files stopped (killed) after the first new file was put in
    // place left a marker naming the renames; the next copy puts the others
    // in place before anything else, so the targets are never a mix, and
    // then goes on (here: refuses, the targets holding records now).
    void stoppedBetweenRenamesIsCompletedByTheNextCopy()
    {
        if (TestBackend::onServer())
            QSKIP("the renames of file targets");
        const Place source = files(u"SOURCE"_s);
        fill(source);
        const Place target = files(u"TARGET"_s);
        const QString marker = LegacyPath::resolve(target.folder) + u"/.ftconfig-copy-renames"_s;
        // The target databases are empty, so the copy starts without force. Three new files are
        // prepared and one is put in place before the stop, which leaves two ".copying-" files and
        // the marker.
        const DatabaseCopy::Result stopped = DatabaseCopy::copy(
            pairs(source, target), {.force = false, .schemaOnly = false, .stopAfterRenames = 1});
        QVERIFY(!stopped.ok());
        QVERIFY(QFileInfo::exists(marker));
        QCOMPARE(leftovers(target).size(), 2);
        QVERIFY(dump(target) != dump(source));

        const DatabaseCopy::Result next = DatabaseCopy::copy(pairs(source, target), {});
        // The two remaining files are put in place first, and only then is the target examined.
        // That is why one result reports both two completed files and a refusal: the records it
        // refuses over are those the stopped copy brought.
        QCOMPARE(next.completed.size(), 2);
        QCOMPARE(next.refusal, DatabaseCopy::Refusal::TargetHoldsRecords);
        QCOMPARE(dump(target), dump(source));
        QVERIFY(leftovers(target).isEmpty());
        QVERIFY(!QFileInfo::exists(marker));
    }

    // On the server the three schemas are one database, and the copy into
    // them one transaction: a copy stopped after its first commit has kept
    // all three or none, never a mix.
    void serverSchemasCommitTogether()
    {
        if (!TestBackend::onServer())
            QSKIP("the schemas of the server");
        const Place source = files(u"SOURCE"_s);
        fill(source);
        const Place target = middle(u"TARGET"_s);
        // Were each schema committed by itself, the stop would come after the first of three and
        // the copy would fail with a mixed target.
        const DatabaseCopy::Result stopped = DatabaseCopy::copy(
            pairs(source, target),
            {.force = false, .schemaOnly = false, .stopAfterRenames = -1, .stopAfterCommits = 1});
        // One commit holds all three: the stop after it finds nothing left to do.
        QVERIFY2(stopped.ok(), qPrintable(stopped.error.message));
        QCOMPARE(dump(target), dump(source));
    }

    void failureLeavesEveryTargetAsItWas()
    {
        // The document database's file cannot be made (a file stands where
        // its folder would be); master and project were copied by then.
        const Place source = files(u"SOURCE"_s);
        fill(source);
        const Place target = files(u"TARGET"_s);
        checkCopied(DatabaseCopy::copy(pairs(source, target), {}));
        {
            const auto db = source.open(DatabaseKind::Master, Access::ReadWrite);
            // Makes the source's master differ from the target's, so that a master file replaced
            // before the failure would be noticed below.
            run(*db, u"DELETE FROM \"SpritzgiessMaschinen2\""_s);
        }
        // The bytes are kept instead of a dump, so any write to the file shows, even one that
        // leaves the records alike.
        const QByteArray masterBytes =
            readFileBytes(LegacyPath::resolve(target.file(DatabaseKind::Master)));
        const QByteArray projectBytes =
            readFileBytes(LegacyPath::resolve(target.file(DatabaseKind::Project)));
        m_root->writeBytes(u"BLOCKER"_s, "a file");
        QList<DatabaseCopy::Pair> blocked = pairs(source, target);
        // Index 2 is the document database because pairs() follows kinds. The path needs BLOCKER
        // to be a folder, but it was just written as a file.
        blocked[2].target =
            DatabasePlace::file(DatabaseKind::Document, m_root->dataPath() + u"BLOCKER\\DMS.mdb"_s);

        // Force is needed because the target holds records from the first copy; without it the
        // refusal over those records would come before the blocked file matters.
        const DatabaseCopy::Result r =
            DatabaseCopy::copy(blocked, {.force = true, .schemaOnly = false});
        QVERIFY(!r.ok());
        QVERIFY2(r.error.message.contains(u"BLOCKER"_s), qPrintable(r.error.message));
        QCOMPARE(readFileBytes(LegacyPath::resolve(target.file(DatabaseKind::Master))),
                 masterBytes);
        QCOMPARE(readFileBytes(LegacyPath::resolve(target.file(DatabaseKind::Project))),
                 projectBytes);
        QVERIFY(leftovers(target).isEmpty());
    }

    void valueTheServerRefusesLeavesItAsItWas()
    {
        if (!TestBackend::onServer())
            QSKIP("SQLite takes any value");
        const Place source = files(u"SOURCE"_s);
        fill(source);
        // The name plays no part on the server run, the only one that gets this far, so it is left
        // empty.
        const Place target = middle({});
        checkCopied(DatabaseCopy::copy(pairs(source, target), {}));
        const QStringList before = dump(target);
        {
            // Master is copied first; the project database then holds a
            // number beyond the server's whole numbers.
            const auto db = source.open(DatabaseKind::Master, Access::ReadWrite);
            run(*db, u"DELETE FROM \"SpritzgiessMaschinen2\""_s);
            const auto project = source.open(DatabaseKind::Project, Access::ReadWrite);
            // SQLite integers have up to 64 bits, so the source accepts the value, while a 32-bit
            // field ends at 2147483647. The table has one record, hence the "row id 1" expected in
            // the message.
            run(*project, u"UPDATE \"projects_single_parts\" SET \"LfdNr\" = 3000000000"_s);
        }
        const DatabaseCopy::Result r =
            DatabaseCopy::copy(pairs(source, target), {.force = true, .schemaOnly = false});
        QVERIFY(!r.ok());
        QCOMPARE(r.error.code, DbError::Code::Refused);
        QVERIFY2(r.error.message.contains(u"projects_single_parts"_s) &&
                     r.error.message.contains(u"row id 1"_s),
                 qPrintable(r.error.message));
        QCOMPARE(dump(target), before);

        // A copy into schemas that were not there leaves none behind.
        const Place fresh = middle({});
        QVERIFY(!DatabaseCopy::copy(pairs(source, fresh), {}).ok());
        for (DatabaseKind kind : kinds)
            QCOMPARE(fresh.open(kind, Access::ReadOnly)->error().code,
                     DbError::Code::MissingDatabase);
    }

    // The server names the line of a row it refuses; the copy names the record.
    void refusedRowAmongManyNamedByItsRowId()
    {
        if (!TestBackend::onServer())
            QSKIP("SQLite takes any value");
        const Place source = files(u"SOURCE"_s);
        {
            const auto project = source.open(DatabaseKind::Project, Access::ReadWrite);
            // One transaction for all 3000 inserts; otherwise SQLite would commit each of them
            // separately, which is much slower.
            QVERIFY(project->begin().ok());
            for (int i = 1; i <= 3000; ++i)
                run(*project,
                    u"INSERT INTO \"projects_single_parts\" (rowid, \"Angebotsnummer\", "
                    u"\"LfdNr\", \"Beschreibung\") VALUES (?, ?, ?, ?)"_s,
                    {qint64(i * 2), u"A-%1"_s.arg(i), i == 1250 ? qint64(3000000000) : qint64(i),
                     u"Teil\t%1\\ mit Tab und Backslash"_s.arg(i)});
            QVERIFY(project->commit().ok());
        }
        const Place target = middle({});
        const DatabaseCopy::Result r = DatabaseCopy::copy(pairs(source, target), {});
        QVERIFY(!r.ok());
        QCOMPARE(r.error.code, DbError::Code::Refused);
        // The colon ends the number, so a longer row id that merely begins with 2500 does not
        // match.
        QVERIFY2(r.error.message.contains(u"row id 2500:"_s), qPrintable(r.error.message));
    }

    void missingSourceRefusesAndWritesNothing()
    {
        const Place source = files(u"SOURCE"_s);
        // Only the project file is removed, and it comes second. The master database could be
        // copied, so the check that no target opens shows that all sources are examined before
        // anything is made.
        QVERIFY(QFile::remove(LegacyPath::resolve(source.file(DatabaseKind::Project))));
        const Place target = middle(u"TARGET"_s);
        const DatabaseCopy::Result r = DatabaseCopy::copy(pairs(source, target), {});
        QVERIFY(!r.ok());
        QCOMPARE(r.error.code, DbError::Code::MissingDatabase);
        for (DatabaseKind kind : kinds)
            QVERIFY(!target.open(kind, Access::ReadOnly)->isOpen());
    }

    void tablesAndFieldsBeyondTheSchema()
    {
        const Place source = files(u"SOURCE"_s);
        fill(source);
        {
            const auto db = source.open(DatabaseKind::Master, Access::ReadWrite);
            run(*db, u"CREATE TABLE \"Eigene Liste\" (\"Wert\" TEXT)"_s);
            run(*db, u"INSERT INTO \"Eigene Liste\" VALUES ('x')"_s);
            run(*db, u"ALTER TABLE \"Farben\" ADD COLUMN \"Notiz_alt\" TEXT"_s);
            // A table the source lacks arrives empty.
            run(*db, u"DROP TABLE \"Peripherie\""_s);
        }
        const Place target = middle(u"TARGET"_s);

        // Without schemaOnly, whatever the schema does not know stops the whole copy, so that no
        // data is left out unasked. The message has to name both the table and the field.
        const DatabaseCopy::Result refused = DatabaseCopy::copy(pairs(source, target), {});
        QVERIFY(!refused.ok());
        QVERIFY2(refused.error.message.contains(u"Eigene Liste"_s) &&
                     refused.error.message.contains(u"Farben.Notiz_alt"_s),
                 qPrintable(refused.error.message));
        for (DatabaseKind kind : kinds)
            QVERIFY(!target.open(kind, Access::ReadOnly)->isOpen());

        // schemaOnly accepts the loss and lists it in leftOut, an unknown table by its name and an
        // unknown field as table.field.
        const DatabaseCopy::Result r =
            DatabaseCopy::copy(pairs(source, target), {.force = false, .schemaOnly = true});
        checkCopied(r);
        QCOMPARE(r.databases.at(0).leftOut,
                 (QStringList{u"Eigene Liste"_s, u"Farben.Notiz_alt"_s}));
        // checkCopied() has passed for this table as well: although the source lacks it, it is
        // reported with equal row counts and a checksum of full length.
        QCOMPARE(table(r, u"Peripherie"_s)->inSource, false);
        const auto db = target.open(DatabaseKind::Master, Access::ReadOnly);
        QVERIFY(!db->tableNames().contains(u"Eigene Liste"_s));
        QSqlRecord colours;
        QVERIFY(db->tableRecord(u"Farben"_s, colours).ok());
        QCOMPARE(colours.indexOf(u"Notiz_alt"_s), -1);
        QSqlRecord peripherals;
        QVERIFY(db->tableRecord(u"Peripherie"_s, peripherals).ok());
    }

    void serverTableSpelledOtherwiseIsNotTheSchemas()
    {
        if (!TestBackend::onServer())
            QSKIP("SQLite compares table names regardless of case");
        const Place source = middle({});
        // Copying from a folder of empty databases is how the server schemas get their tables
        // here, so the only thing beyond the schema is the table added next.
        checkCopied(DatabaseCopy::copy(pairs(files(u"EMPTY"_s), source), {}));
        {
            const auto db = source.open(DatabaseKind::Master, Access::ReadWrite);
            // PostgreSQL keeps the case of quoted names, so "farben" can stand beside the schema's
            // "Farben" as a table of its own.
            run(*db, u"CREATE TABLE \"farben\" (\"Farbe_ID\" text)"_s);
            run(*db, u"INSERT INTO \"farben\" VALUES ('rot')"_s);
        }
        m_root->mkdir(u"TARGET"_s);
        const Place target{.folder = m_root->dataPath() + u"TARGET"_s, .server = std::nullopt};
        const DatabaseCopy::Result r = DatabaseCopy::copy(pairs(source, target), {});
        QCOMPARE(r.refusal, DatabaseCopy::Refusal::BeyondSchema);
        // contains() respects case, so the schema's own "Farben" in the message would not satisfy
        // this check.
        QVERIFY2(r.error.message.contains(u": farben"_s), qPrintable(r.error.message));
    }

    void targetFileKeepsItsOwnTables()
    {
        const Place source = files(u"SOURCE"_s);
        fill(source);
        const Place target = files(u"TARGET"_s);
        {
            const auto db = target.open(DatabaseKind::Master, Access::ReadWrite);
            run(*db, u"CREATE TABLE \"Archiv\" (\"Wert\" TEXT)"_s);
            run(*db, u"INSERT INTO \"Archiv\" VALUES ('bleibt')"_s);
        }
        checkCopied(
            DatabaseCopy::copy(pairs(source, target), {.force = false, .schemaOnly = true}));
        const auto db = target.open(DatabaseKind::Master, Access::ReadOnly);
        QSqlQuery q(db->database());
        QVERIFY(q.exec(u"SELECT \"Wert\" FROM \"Archiv\""_s) && q.next());
        QCOMPARE(q.value(0).toString(), u"bleibt"_s);
        // The dumps are equal although the target has "Archiv" and the source does not:
        // dumpDatabase leaves out tables beyond the schema, which is why that table is queried
        // separately above.
        QCOMPARE(dump(target), dump(source));
    }

    void targetFileLockedByAnotherProgram()
    {
        const Place source = files(u"SOURCE"_s);
        fill(source);
        const Place target = files(u"TARGET"_s);
        const auto other = target.open(DatabaseKind::Master, Access::ReadWrite);
        // Takes SQLite's write lock at once, without waiting for a first write. The transaction
        // changes nothing, so the rollback below leaves the bytes as they were and any difference
        // would come from the copy.
        run(*other, u"BEGIN IMMEDIATE"_s);
        const QByteArray bytes =
            readFileBytes(LegacyPath::resolve(target.file(DatabaseKind::Master)));
        const DatabaseCopy::Result r = DatabaseCopy::copy(pairs(source, target), {});
        QVERIFY(!r.ok());
        QCOMPARE(r.error.code, DbError::Code::Locked);
        run(*other, u"ROLLBACK"_s);
        QCOMPARE(readFileBytes(LegacyPath::resolve(target.file(DatabaseKind::Master))), bytes);
    }
};

// Starts the tests without a GUI application. The moc file has to be included afterwards because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestDatabaseCopy)
#include "tst_database_copy.moc"
