// The PostgreSQL client library and the .xlsx workbook library are opened
// when first used: a process that links the database layer has not loaded
// them before, and has every function it uses afterwards.

#include "masterdata/pq_library.h"
#include "masterdata/spreadsheet/xlsxwriter_library.h"

#include <QFile>
#include <QTest>

namespace {

bool mapped(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("no /proc/self/maps");
    return maps.readAll().contains(library);
}

} // namespace

class TestLateLibraries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void notLoadedBeforeFirstUse()
    {
        QVERIFY(!mapped("/libpq.so"));
        QVERIFY(!mapped("/libxlsxwriter.so"));
    }

    void clientLibraryOpensWithEveryFunction()
    {
        QString error = QStringLiteral("not asked");
        QVERIFY2(pq::available(&error), qPrintable(error));
        QVERIFY(error.isEmpty());
        QVERIFY(mapped("/libpq.so"));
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

    void workbookLibraryOpensWithEveryFunction()
    {
        QString error = QStringLiteral("not asked");
        QVERIFY2(xlsx::available(&error), qPrintable(error));
        QVERIFY(error.isEmpty());
        QVERIFY(mapped("/libxlsxwriter.so"));
        const xlsx::Functions &f = xlsx::fn();
#define FT_XLSX_CHECK(name) QVERIFY2(f.name != nullptr, #name);
        FT_XLSX_FUNCTIONS(FT_XLSX_CHECK)
#undef FT_XLSX_CHECK
        QCOMPARE(QByteArray(f.lxw_strerror(LXW_NO_ERROR)), QByteArray("No error."));
        QVERIFY(xlsx::available());
        QCOMPARE(&xlsx::fn(), &f);
    }
};

QTEST_GUILESS_MAIN(TestLateLibraries)
#include "tst_late_libraries.moc"
