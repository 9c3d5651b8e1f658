/*
 * Signs in to the test cluster's real server under each way a password can arrive: typed at a
 * scripted port, kept in memory or read from the password file. initTestCase takes the right
 * password from the file named by PGPASSFILE, and init points that variable at a missing path
 * before each test, so a test that wants the file sets it again. m_server is shared by the tests;
 * those that alter the connection work on a local copy. Success is partly judged by creating the
 * master database with the same login.
 */
#include "masterdata/database_server.h"
#include "masterdata/database_setup.h"
#include "masterdata/server_login.h"
#include "store/data_paths.h"
#include "store/dialog_texts.h"
#include "store/message_texts.h"
#include "support/scripted_message_port.h"
#include "support/temp_root.h"
#include "support/test_backend.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

// Signing in to a data folder's server when no password file holds the
// password: the user is asked, the password kept in memory only.
class TestServerLogin : public QObject
{
    Q_OBJECT

    std::optional<DatabaseServer> m_server;
    QString m_password;
    QByteArray m_passwordFile;

private Q_SLOTS:
    void initTestCase()
    {
        // A skip or failure here keeps the test functions from running, so they may use m_server
        // without checking it.
        if (!TestBackend::onServer())
            QSKIP("signing in is the server's (the *_postgres variant)");
        FT_REQUIRE_TEST_BACKEND();
        m_server = TestBackend::freshServer();
        QVERIFY(m_server);
        // The password of the cluster's file, which is then hidden.
        m_passwordFile = qgetenv("PGPASSFILE");
        QFile file(QString::fromLocal8Bit(m_passwordFile));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A password file entry reads host:port:database:user:password, so the part from index 4
        // on is the password. The whole file is taken as one entry, with trimmed removing the
        // final line end.
        m_password = QString::fromUtf8(file.readAll()).trimmed().section(u':', 4);
        QVERIFY(!m_password.isEmpty());
    }
    void init()
    {
        // Runs before each data row too. A password left from "right at once" would let the next
        // row in without a question.
        qputenv("PGPASSFILE", "/nonexistent/ft-no-password-file");
        m_server->rememberPassword({});
    }
    void cleanupTestCase()
    {
        // m_server is empty when initTestCase skipped.
        if (m_server)
            m_server->rememberPassword({});
        if (!m_passwordFile.isEmpty())
            qputenv("PGPASSFILE", m_passwordFile);
    }

    void asksUntilRight_data()
    {
        QTest::addColumn<QStringList>("typed"); // "-": cancelled; "*": the right password
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("told"); // messages besides the questions
        using O = ServerLogin::Outcome;
        QTest::newRow("right at once") << QStringList{u"*"_s} << int(O::Reached) << 0;
        QTest::newRow("wrong, then right")
            << QStringList{u"falsch"_s, u"*"_s} << int(O::Reached) << 0;
        QTest::newRow("cancelled") << QStringList{u"-"_s} << int(O::Cancelled) << 0;
        // The limit is three tries: the right password in fourth place is left unread, and one
        // closing message is told.
        QTest::newRow("wrong three times")
            << QStringList{u"a"_s, u"b"_s, u"c"_s, u"*"_s} << int(O::Failed) << 1;
    }
    void asksUntilRight()
    {
        QFETCH(QStringList, typed);
        QFETCH(int, outcome);
        QFETCH(int, told);
        ScriptedMessagePort port;
        for (const QString &t : typed)
            port.secrets.append(t == u"-"_s   ? std::nullopt
                                : t == u"*"_s ? std::optional(m_password)
                                              : std::optional(t));
        DialogTexts texts;
        QCOMPARE(int(ServerLogin::signIn(*m_server, port, texts)), outcome);
        // min(4, 3) = 3 for the row of three wrong passwords, min(2, 3) = 2 for one wrong and one
        // right.
        const qsizetype asked = std::min<qsizetype>(typed.size(), 3);
        QCOMPARE(port.questions(), int(asked));
        QCOMPARE(port.messages(), told);
        QVERIFY(port.log.first().text.contains(m_server->user));
        if (asked > 1) // a second question says why
            QVERIFY2(port.log.at(1).text.startsWith(
                         MessageTexts::text(texts, MessageTexts::ServerSignInFailed)),
                     qPrintable(port.log.at(1).text));
        // Kept in memory when it was right, forgotten otherwise; the
        // databases then open with it.
        const bool reached = outcome == int(ServerLogin::Outcome::Reached);
        QCOMPARE(m_server->rememberedPassword(), reached ? m_password : QString());
        if (reached) {
            // The password file is still hidden, so the password has to come from m_server, where
            // signIn left it.
            const DbError made = DatabaseSetup::createDatabase(*m_server, DatabaseKind::Master);
            QVERIFY2(made.ok(), qPrintable(made.message));
        }
    }

    // A password the password file holds, or one already kept, asks nothing;
    // a server that cannot be reached at all is left to the opening to tell.
    void asksNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("password file") << u"file"_s;
        QTest::newRow("kept in memory") << u"kept"_s;
        QTest::newRow("no server there") << u"closed port"_s;
    }
    void asksNothing()
    {
        QFETCH(QString, kind);
        DatabaseServer server = *m_server;
        if (kind == u"file"_s)
            qputenv("PGPASSFILE", m_passwordFile);
        if (kind == u"kept"_s)
            server.rememberPassword(m_password);
        // Nothing is expected to listen on port 1, so the connection fails before a password
        // matters.
        if (kind == u"closed port"_s)
            server.port = 1;
        ScriptedMessagePort port;
        DialogTexts texts;
        QCOMPARE(ServerLogin::signIn(server, port, texts), kind == u"closed port"_s
                                                               ? ServerLogin::Outcome::Failed
                                                               : ServerLogin::Outcome::Reached);
        // Neither question nor message, even where the outcome is Failed.
        QCOMPARE(port.log.size(), 0);
        server.rememberPassword({});
    }

    // The connection file's TLS mode reaches libpq, for the sign-in and for
    // the databases: the test cluster offers no TLS.
    void tlsModeReachesTheServer()
    {
        // With the password available again, the failure below points to the TLS mode.
        qputenv("PGPASSFILE", m_passwordFile);
        DatabaseServer server = *m_server;
        server.sslmode = u"require"_s;
        ScriptedMessagePort port;
        DialogTexts texts;
        QCOMPARE(ServerLogin::signIn(server, port, texts), ServerLogin::Outcome::Failed);
        QCOMPARE(port.log.size(), 0);
        const DbError refused = DatabaseSetup::createDatabase(server, DatabaseKind::Master);
        // The refusal names SSL, which tells it from a wrong password or an unreachable server.
        QVERIFY2(refused.message.contains(u"SSL"_s), qPrintable(refused.message));
        server.sslmode = u"disable"_s;
        QCOMPARE(ServerLogin::signIn(server, port, texts), ServerLogin::Outcome::Reached);
        const DbError made = DatabaseSetup::createDatabase(server, DatabaseKind::Master);
        QVERIFY2(made.ok(), qPrintable(made.message));
    }

    void folderWithoutServer()
    {
        TempRoot root;
        DataPaths paths;
        // The test puts nothing into the folder, so there is no server to sign in to.
        paths.FirmFolder = root.file(u"VQ_FIRM01"_s);
        ScriptedMessagePort port;
        QCOMPARE(ServerLogin::signIn(paths, port, DialogTexts{}), ServerLogin::Outcome::NoServer);
    }
};

QTEST_GUILESS_MAIN(TestServerLogin)
#include "tst_server_login.moc"
