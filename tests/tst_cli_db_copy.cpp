#include "masterdata/database_connection.h"
#include "masterdata/database_setup.h"
#include "store/legacy_path.h"
#include "support/cli_run.h"
#include "support/database_dump.h"
#include "support/temp_root.h"
#include "support/test_backend.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Access = DatabaseConnection::Access;
constexpr DatabaseKind kinds[] = {DatabaseKind::Master, DatabaseKind::Project,
                                  DatabaseKind::Document};

// Data folder 2 (VQ_FIRM01) with its three databases as SQLite files and a
// few records.
struct Folder
{
    TempRoot root;
    QString paths[3];

    Folder()
    {
        root.mkdir(u"VQ_FIRM01"_s);
        const QString folder = root.dataPath() + u"VQ_FIRM01\\"_s;
        paths[0] = folder + u"ZUNTARFT_FIRM01.MDB"_s;
        paths[1] = folder + u"VQ_PROJECTS_FIRM01.MDB"_s;
        paths[2] = folder + u"VARENO_FIRM01_DMS.mdb"_s;
        for (int i = 0; i < 3; ++i)
            DatabaseSetup::createDatabase(paths[i], kinds[i]);
        DatabaseConnection master(paths[0], Access::ReadWrite);
        QSqlQuery q(master.database());
        q.exec(u"INSERT INTO \"Maschinenkosten\" (\"Masch_Nr\", \"Spritzgiessmaschine\", "
               u"\"Grundpreis\", \"Bezeichnung\") VALUES ('M1', -1, 123456.75, 'Presse ''Ä''')"_s);
        q.exec(u"INSERT INTO \"Farben\" (\"Farbe_ID\", \"Farbe_Anteil_%\") VALUES ('rot', 2.5)"_s);
        DatabaseConnection project(paths[1], Access::ReadWrite);
        QSqlQuery p(project.database());
        p.exec(u"INSERT INTO \"projects_single_parts\" (\"Angebotsnummer\", \"Datum_E\") "
               u"VALUES ('A1', '2024-01-02')"_s);
    }

    QStringList dump() const
    {
        QStringList out;
        for (int i = 0; i < 3; ++i) {
            DatabaseConnection db(paths[i], Access::ReadOnly);
            out += dumpDatabase(db, kinds[i]);
        }
        return out;
    }

    QByteArray bytes() const
    {
        QByteArray out;
        for (const QString &p : paths)
            out += readFileBytes(LegacyPath::resolve(p));
        return out;
    }

    CliRun copy(const QStringList &args) const
    {
        return runCli(
            QStringList{u"--data-root"_s, root.path(), u"db"_s, u"copy"_s, u"--folder"_s, u"2"_s} +
            args);
    }
};

QString connectionOf(const DatabaseServer &s, bool withSchema = true)
{
    QString text =
        u"host=%1 port=%2 dbname=%3 user=%4"_s.arg(s.host).arg(s.port).arg(s.database, s.user);
    if (withSchema)
        text += u" schema="_s + s.schema;
    return text;
}

// The checksums of a copy's output per table, source and target.
QHash<QString, QPair<QString, QString>> checksums(const QJsonObject &json)
{
    QHash<QString, QPair<QString, QString>> out;
    for (const QJsonValue &d : json.value(u"databases"_s).toArray())
        for (const QJsonValue &t : d.toObject().value(u"tables"_s).toArray()) {
            const QJsonObject o = t.toObject();
            out.insert(o.value(u"table"_s).toString(), {o.value(u"sourceChecksum"_s).toString(),
                                                        o.value(u"targetChecksum"_s).toString()});
        }
    return out;
}

} // namespace

// `ftconfig-cli db copy` between a data folder's files and the test cluster.
class TestCliDbCopy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { FT_REQUIRE_TEST_BACKEND(); }

    void refusedArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        const QString to = u"--to-postgres"_s;
        QTest::newRow("no direction") << QStringList{} << u"name the direction"_s;
        QTest::newRow("both directions")
            << QStringList{to, u"dbname=x"_s, u"--from-postgres"_s, u"dbname=x"_s}
            << u"name the direction"_s;
        QTest::newRow("no connection") << QStringList{to} << u"needs a connection string"_s;
        QTest::newRow("option for a connection")
            << QStringList{to, u"--force"_s} << u"needs a connection string"_s;
        QTest::newRow("password") << QStringList{to, u"host=127.0.0.1 dbname=x password=geheim"_s}
                                  << u"must not hold a password"_s;
        QTest::newRow("address form with a password")
            << QStringList{to, u"postgresql://ft:geheim@db.local/firm"_s} << u"no key=value pair"_s;
        QTest::newRow("address form with a password and a key")
            << QStringList{to, u"postgresql://ft:geheim@db.local/firm?sslmode=off"_s}
            << u"unknown key (not a key name)"_s;
        QTest::newRow("unterminated quote")
            << QStringList{to, u"dbname='firm"_s} << u"unterminated quoted value"_s;
        QTest::newRow("no database")
            << QStringList{to, u"host=127.0.0.1"_s} << u"no database named"_s;
        QTest::newRow("port") << QStringList{to, u"dbname=x port=fünf"_s}
                              << u"the value of port is no port number"_s;
        QTest::newRow("unknown key")
            << QStringList{to, u"dbname=x sslcert=a.crt"_s} << u"unknown key sslcert"_s;
        QTest::newRow("TLS mode unknown")
            << QStringList{to, u"dbname=x sslmode=off"_s} << u"the value of sslmode is none of"_s;
        QTest::newRow("schema") << QStringList{to, u"dbname=x schema=a;drop"_s}
                                << u"the value of schema holds"_s;
    }

    void refusedArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Folder f;
        const QByteArray before = f.bytes();
        const CliRun r = f.copy(args);
        QCOMPARE(r.exitCode, 1);
        const QString err = QString::fromUtf8(r.err);
        QVERIFY2(err.contains(message), qPrintable(err));
        QVERIFY2(!err.contains(u"geheim"_s), qPrintable(err));
        QVERIFY(r.out.isEmpty());
        QCOMPARE(f.bytes(), before);
    }

    void serverThatIsNotThere_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::newRow("to") << u"--to-postgres"_s;
        QTest::newRow("from") << u"--from-postgres"_s;
    }

    void serverThatIsNotThere()
    {
        QFETCH(QString, direction);
        const Folder f;
        const QByteArray before = f.bytes();
        // No server listens on port 1 of this machine.
        const CliRun r =
            f.copy({direction, u"host=127.0.0.1 port=1 dbname=firm user=ft schema=f1"_s});
        QCOMPARE(r.exitCode, 1);
        const QString err = QString::fromUtf8(r.err);
        QVERIFY2(err.contains(u"cannot connect to the database server 127.0.0.1:1/firm"_s),
                 qPrintable(err));
        QCOMPARE(f.bytes(), before);
    }

    void schemaThatIsNotThere()
    {
        auto server = TestBackend::freshServer();
        if (!server)
            QSKIP("needs the PostgreSQL test cluster (the *_postgres variant)");
        const Folder f;
        const QByteArray before = f.bytes();
        const CliRun r = f.copy({u"--from-postgres"_s, connectionOf(*server), u"--force"_s});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(QString::fromUtf8(r.err).contains(u"database not found: "_s +
                                                   server->displayName(DatabaseKind::Master)),
                 r.err.constData());
        QCOMPARE(f.bytes(), before);
    }

    void unusableConnectionFileIsNotGuessedPast()
    {
        // Without schema=… the folder's connection file names the schema.
        const Folder f;
        f.root.mkdir(u"VQ_FIRM01/firmdata"_s);
        f.root.writeBytes(u"VQ_FIRM01/firmdata/database.cfg"_s, "database = firm\nschema\n");
        const CliRun r = f.copy({u"--to-postgres"_s, u"host=127.0.0.1 port=1 dbname=firm"_s});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(QString::fromUtf8(r.err).contains(u"database.cfg: line 2"_s), r.err.constData());
    }

    void copyThereAndBack()
    {
        const auto server = TestBackend::freshServer();
        if (!server)
            QSKIP("needs the PostgreSQL test cluster (the *_postgres variant)");
        const Folder f;
        const QStringList original = f.dump();

        const CliRun there = f.copy({u"--to-postgres"_s, connectionOf(*server)});
        QVERIFY2(there.exitCode == 0, there.err.constData());
        const QJsonObject json = there.json();
        QCOMPARE(json.value(u"copied"_s).toBool(), true);
        QCOMPARE(json.value(u"schema"_s).toString(), server->schema);
        const QJsonArray databases = json.value(u"databases"_s).toArray();
        QCOMPARE(databases.size(), 3);
        QCOMPARE(databases.at(0).toObject().value(u"target"_s).toString(),
                 server->displayName(DatabaseKind::Master));
        const auto sums = checksums(json);
        QVERIFY(sums.contains(u"Maschinenkosten"_s));
        for (auto it = sums.cbegin(); it != sums.cend(); ++it)
            QCOMPARE(it->second, it->first);
        for (const QJsonValue &t : databases.at(0).toObject().value(u"tables"_s).toArray())
            if (t.toObject().value(u"table"_s).toString() == u"Maschinenkosten"_s) {
                QCOMPARE(t.toObject().value(u"sourceRows"_s).toInt(), 1);
                QCOMPARE(t.toObject().value(u"targetRows"_s).toInt(), 1);
            }

        // Once more: the server's tables hold records now.
        const CliRun again = f.copy({u"--to-postgres"_s, connectionOf(*server)});
        QCOMPARE(again.exitCode, 1);
        QVERIFY2(QString::fromUtf8(again.err).contains(u"--force replaces"_s),
                 again.err.constData());
        QVERIFY2(QString::fromUtf8(again.err).contains(u"MasterDatabase Maschinenkosten"_s),
                 again.err.constData());

        // Back into the folder's own files, which hold records: only with --force.
        const QByteArray files = f.bytes();
        const CliRun refused = f.copy({u"--from-postgres"_s, connectionOf(*server)});
        QCOMPARE(refused.exitCode, 1);
        QCOMPARE(f.bytes(), files);
        const CliRun back = f.copy({u"--from-postgres"_s, connectionOf(*server), u"--force"_s});
        QVERIFY2(back.exitCode == 0, back.err.constData());
        QCOMPARE(checksums(back.json()), sums);
        QCOMPARE(f.dump(), original);
        TestBackend::dropSchemas(*server);
    }

    void schemaOfTheFolderByDefault()
    {
        auto server = TestBackend::freshServer();
        if (!server)
            QSKIP("needs the PostgreSQL test cluster (the *_postgres variant)");
        const Folder f;
        server->schema = u"vq_firm01"_s;
        TestBackend::dropSchemas(*server);
        const CliRun r = f.copy({u"--to-postgres"_s, connectionOf(*server, false)});
        TestBackend::dropSchemas(*server);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QCOMPARE(r.json().value(u"schema"_s).toString(), u"vq_firm01"_s);
    }
};

QTEST_GUILESS_MAIN(TestCliDbCopy)
#include "tst_cli_db_copy.moc"
