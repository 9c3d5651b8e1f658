// The PostgreSQL client library is opened when a server is first reached:
// a process that links the database layer has not loaded it before, and has
// every function it uses afterwards.

#include "masterdata/pq_library.h"

#include <QFile>
#include <QTest>

namespace {

bool clientLibraryMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("no /proc/self/maps");
    return maps.readAll().contains("/libpq.so");
}

} // namespace

class TestPqLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void notLoadedBeforeAServerIsReached() { QVERIFY(!clientLibraryMapped()); }

    void opensOnFirstUseWithEveryFunction()
    {
        QString error = QStringLiteral("not asked");
        QVERIFY2(pq::available(&error), qPrintable(error));
        QVERIFY(error.isEmpty());
        QVERIFY(clientLibraryMapped());
        const pq::Functions &f = pq::fn();
#define FT_PQ_CHECK(name) QVERIFY2(f.name != nullptr, #name);
        FT_PQ_FUNCTIONS(FT_PQ_CHECK)
#undef FT_PQ_CHECK
        // A call through the table reaches the library: a connection that
        // cannot be made says why.
        const char *keys[] = {"host", "port", "connect_timeout", nullptr};
        const char *values[] = {"/nonexistent-socket-folder", "1", "1", nullptr};
        PGconn *conn = f.PQconnectdbParams(keys, values, 0);
        QVERIFY(conn);
        QVERIFY(f.PQstatus(conn) != CONNECTION_OK);
        QVERIFY(!QByteArray(f.PQerrorMessage(conn)).isEmpty());
        f.PQfinish(conn);
        // Asked again, the first answer stands.
        QVERIFY(pq::available());
        QCOMPARE(&pq::fn(), &f);
    }
};

QTEST_GUILESS_MAIN(TestPqLibrary)
#include "tst_pq_library.moc"
