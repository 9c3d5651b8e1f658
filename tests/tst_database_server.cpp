/*
 * Tests how the settings of a database server are read, refused and written back, and how the
 * tables are declared for it. Settings come from a data folder's file through ofFolder(), from
 * plain text through parse(), or from a connection string through fromConnectionString(). Each
 * returns an optional and puts the reason for a refusal into the text passed along, so the tests
 * check both together. A further concern is that no password reaches a message or the written text
 * form. The last test compares the SQL for PostgreSQL with that for SQLite.
 */
#include "masterdata/database_server.h"
#include "masterdata/database_setup.h"
#include "support/temp_root.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The connection file of a data folder and the schema in the server's
// dialect; no server is needed.
class TestDatabaseServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void connectionFile_data()
    {
        QTest::addColumn<QString>("text");
        // Holds a part of the expected reason rather than the whole message, so the wording around
        // it may change.
        QTest::addColumn<QString>("error"); // empty: read
        // Also covers what a reader must tolerate: a comment line, Windows line ends and blanks
        // around the equals sign.
        QTest::newRow("whole") << u"# firm 1\r\nhost = db.local\r\nport = 5433\r\ndatabase = "
                                  u"firm\r\nuser = ft\r\nschema = firm01\r\n"_s
                               << QString();
        QTest::newRow("default port, no host") << u"database=firm\nschema=f_1\n"_s << QString();
        QTest::newRow("password refused")
            << u"database=firm\nschema=f\npassword = geheim\n"_s << u"password"_s;
        QTest::newRow("unknown key")
            << u"database=firm\nschema=f\ncolour=red\n"_s << u"unknown key colour"_s;
        QTest::newRow("no database") << u"schema=f\n"_s << u"no database"_s;
        QTest::newRow("no schema") << u"database=firm\n"_s << u"no schema"_s;
        QTest::newRow("schema with a quote")
            << u"database=firm\nschema=f\"; DROP\n"_s << u"schema"_s;
        // Port numbers have 16 bits and end at 65535.
        QTest::newRow("port out of range")
            << u"database=firm\nschema=f\nport=70000\n"_s << u"port"_s;
        QTest::newRow("line without =") << u"database=firm\nschema\n"_s << u"line 2"_s;
        QTest::newRow("with TLS") << u"database=firm\nschema=f\nsslmode = verify-full\n"_s
                                  << QString();
        QTest::newRow("TLS mode unknown")
            << u"database=firm\nschema=f\nsslmode=always\n"_s << u"sslmode"_s;
        // A file is read whole or not at all: beyond the longest one read,
        // the lines after the limit are never dropped and the rest taken.
        const QString settings = u"database=firm\nschema=f\n"_s;
        // With its # and line feed this comment is two bytes over the limit by itself, so each
        // file that contains it is too long, wherever the settings stand.
        const QString comment = u"#"_s + QString(DatabaseServer::MaxFileBytes, u'x') + u'\n';
        // The settings take 23 bytes; the # and the line feed account for the 2 subtracted, so the
        // file is exactly MaxFileBytes long. All characters are ASCII, so characters and bytes
        // agree.
        QTest::newRow("as long as the longest read")
            << settings + u'#' + QString(DatabaseServer::MaxFileBytes - settings.size() - 2, u'x') +
                   u'\n'
            << QString();
        QTest::newRow("longer, settings at the end") << comment + settings << u"longer than"_s;
        // The case that needs the length check most: a reader that just stopped at the limit would
        // find complete settings and accept the file.
        QTest::newRow("longer, settings at the start") << settings + comment << u"longer than"_s;
    }

    void connectionFile()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        TempRoot root;
        root.mkdir(u"VQ_FIRM01/firmdata"_s);
        root.writeBytes(u"VQ_FIRM01/firmdata/database.cfg"_s, text.toUtf8());
        QString why;
        const auto server = DatabaseServer::ofFolder(root.dataPath() + u"VQ_FIRM01"_s, why);
        QCOMPARE(server.has_value(), error.isEmpty());
        if (!error.isEmpty()) {
            QVERIFY2(why.contains(error), qPrintable(why));
            QVERIFY2(!why.contains(u"geheim"_s), qPrintable(why));
            // A refused file yields no server, so the checks below, which dereference it, must not
            // be reached.
            return;
        }
        QVERIFY(why.isEmpty());
        // What the file says comes back through its text form.
        QString again;
        // Writing the settings out and parsing them again has to give an equal server, so a field
        // that toText() or parse() forgets shows up here once a row sets it.
        QCOMPARE(DatabaseServer::parse(server->toText(), again), server);
        // The schema in the file is only the base name: firm01 becomes firm01_project for the
        // project database.
        QCOMPARE(server->schemaOf(DatabaseKind::Project), server->schema + u"_project"_s);
    }

    // A name in another encoding is refused with the reason, not read with
    // its letters replaced.
    void connectionFileNotUtf8()
    {
        TempRoot root;
        root.mkdir(u"VQ_FIRM01/firmdata"_s);
        // The byte 0xFC is ü in Latin-1 and does not occur in valid UTF-8. The escape ends before
        // the l, which is no hexadecimal digit.
        root.writeBytes(u"VQ_FIRM01/firmdata/database.cfg"_s,
                        QByteArray("database=firm\nschema=f\nhost=m\xfcller\n"));
        QString why;
        QVERIFY(!DatabaseServer::ofFolder(root.dataPath() + u"VQ_FIRM01"_s, why));
        QVERIFY2(why.contains(u"UTF-8"_s), qPrintable(why));
        QVERIFY2(why.contains(u"database.cfg"_s), qPrintable(why));
    }

    void folderWithoutFileUsesFiles()
    {
        TempRoot root;
        root.mkdir(u"VQ_FIRM01"_s);
        QString why;
        // No server and an empty reason together mean that the folder uses files. A refused file
        // also gives no server but does give a reason, so callers have to look at both.
        QVERIFY(!DatabaseServer::ofFolder(root.dataPath() + u"VQ_FIRM01"_s, why));
        QVERIFY(why.isEmpty());
    }

    void connectionString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("ok");
        QTest::newRow("plain") << u"host=127.0.0.1 port=5432 dbname=firm user=ft"_s
                               << u"127.0.0.1"_s << 5432 << u"firm"_s << u"ft"_s << true;
        // Single quotes allow a blank within a value, and a backslash keeps a quote from ending
        // it. Host and port are not given, so the host stays empty and the port is 5432.
        QTest::newRow("quoted") << u"dbname='my firm' user='o\\'neil'"_s << QString() << 5432
                                << u"my firm"_s << u"o'neil"_s << true;
        // In the refused rows the columns before ok are mere fillers; the test returns before it
        // compares them.
        QTest::newRow("password refused")
            << u"dbname=firm password=x"_s << QString() << 0 << QString() << QString() << false;
        QTest::newRow("unterminated")
            << u"dbname='firm"_s << QString() << 0 << QString() << QString() << false;
    }

    // A refused connection file or string never repeats a value: a password
    // glued to another value stays out of the message, which names the key.
    void refusedValuesNotRepeated_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("file");
        QTest::addColumn<QString>("key");
        // The semicolon separates nothing in either format, so everything after the first equals
        // sign belongs to the value of port. A message that quoted the bad port would give the
        // password away.
        QTest::newRow("port;password, file")
            << u"database=firm\nschema=f\nport=5432;password=Geh31m!\n"_s << true << u"port"_s;
        QTest::newRow("host;password, file")
            << u"database=firm\nschema=f\nhost=db;password=Geh31m!\n"_s << true << u"host"_s;
        QTest::newRow("schema;password, file")
            << u"database=firm\nschema=x;password=Geh31m!\n"_s << true << u"schema"_s;
        QTest::newRow("sslmode, file")
            << u"database=firm\nschema=f\nsslmode=Geh31m!\n"_s << true << u"sslmode"_s;
        QTest::newRow("schema, file")
            << u"database=firm\nschema=Geh31m!\n"_s << true << u"schema"_s;
        QTest::newRow("port;password, string")
            << u"dbname=firm port=5432;password=Geh31m!"_s << false << u"port"_s;
        QTest::newRow("host;password, string")
            << u"dbname=firm host=db;password=Geh31m!"_s << false << u"host"_s;
        QTest::newRow("schema;password, string")
            << u"dbname=firm schema=x;password=Geh31m!"_s << false << u"schema"_s;
        QTest::newRow("port, string") << u"dbname=firm port=Geh31m!"_s << false << u"port"_s;
        QTest::newRow("unterminated, string")
            << u"dbname=firm user='Geh31m!"_s << false << u"user"_s;
    }
    void refusedValuesNotRepeated()
    {
        QFETCH(QString, text);
        QFETCH(bool, file);
        QFETCH(QString, key);
        QString why;
        // The two formats have separate parsers, so the rule is checked for each of them through
        // the same rows.
        const auto server = file ? DatabaseServer::parse(text, why)
                                 : DatabaseServer::fromConnectionString(text, why);
        QVERIFY(!server);
        // The search text leaves off the last character of the value, so a message that quotes it
        // without the punctuation is caught too.
        QVERIFY2(!why.contains(u"Geh31m"_s), qPrintable(why));
        QVERIFY2(why.contains(key) || why.contains(u"password"_s), qPrintable(why));
    }

    void connectionString()
    {
        QFETCH(QString, text);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, database);
        QFETCH(QString, user);
        QFETCH(bool, ok);
        QString why;
        const auto server = DatabaseServer::fromConnectionString(text, why);
        QCOMPARE(server.has_value(), ok);
        if (!ok)
            return;
        QCOMPARE(server->host, host);
        QCOMPARE(server->port, port);
        QCOMPARE(server->database, database);
        QCOMPARE(server->user, user);
    }

    // A password typed at login is kept for its server and user only.
    void rememberedPassword()
    {
        DatabaseServer a{.host = u"h"_s, .database = u"d"_s, .user = u"u"_s, .schema = u"s"_s};
        // Copied before a password is set and then given another user, so only the lookup by user
        // decides what b gets to see.
        DatabaseServer b = a;
        b.user = u"other"_s;
        a.rememberPassword(u"pw"_s);
        QCOMPARE(a.rememberedPassword(), u"pw"_s);
        QCOMPARE(b.rememberedPassword(), QString());
        // The text form is what goes into a connection file, which must not contain a password.
        QVERIFY(!a.toText().contains(u"pw"_s));
        // An empty password clears the remembered one.
        a.rememberPassword({});
        QCOMPARE(a.rememberedPassword(), QString());
    }

    // The schema in the server's dialect: the hidden row id first, names
    // quoted, the record counter the row id itself.
    void serverDialect()
    {
        const TableSchema &costs = *DatabaseSchema::table(u"Maschinenkosten"_s);
        const QString sql = DatabaseSetup::createTableSql(costs, DatabaseSetup::Backend::Postgres);
        // Comparing the start of the statement fixes the order as well: the row id has to come
        // before the first field of the schema.
        QVERIFY(sql.startsWith(u"CREATE TABLE \"Maschinenkosten\" (\"rowid\" bigint GENERATED BY "
                               u"DEFAULT AS IDENTITY PRIMARY KEY, \"Masch_Nr\" varchar(50), "_s));
        QVERIFY(sql.contains(u"\"Strom_/_KWh\" double precision"_s));
        QVERIFY(sql.contains(u"\"Stromanteil_%\" double precision"_s));
        QVERIFY(sql.contains(u"\"Spritzgiessmaschine\" smallint NOT NULL DEFAULT 0"_s));
        // The counter field is computed from the row id and stored, so the two cannot drift apart,
        // and an insert gives the row id instead of the field.
        QVERIFY(sql.endsWith(u"\"ID\" bigint GENERATED ALWAYS AS (rowid) STORED)"_s));
        // Without a backend argument the SQL is SQLite's. There an INTEGER PRIMARY KEY is itself
        // the row id, so no extra column is declared, and AUTOINCREMENT keeps numbers of deleted
        // records from being given out again.
        const QString sqlite = DatabaseSetup::createTableSql(costs);
        QVERIFY(!sqlite.contains(u"rowid"_s));
        QVERIFY(sqlite.contains(u"\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT"_s));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseServer)
#include "tst_database_server.moc"
