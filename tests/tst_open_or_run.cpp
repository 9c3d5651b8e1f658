/*
 * Checks which targets are turned into an address to open and which are refused, and that
 * OpenOrRun hands only the accepted ones to the desktop. The first two tests look at the URL from
 * OpenOrRunUrl alone. The last one puts a UrlSink in place of the desktop's handlers, so nothing
 * is really opened.
 */
#include "store/open_or_run.h"
#include "support/temp_root.h"

#include <QDesktopServices>
#include <QDir>
#include <QTest>

// Receives the addresses the desktop would open.
class UrlSink : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    // QDesktopServices calls this by the name given to setUrlHandler, so it has to stay a slot
    // called open that takes a QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

class TstOpenOrRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void address_data();
    void address();
    void legacyPathResolvesCase();
    void handsOnlyAllowedAddresses();
};

void TstOpenOrRun::address_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("url"); // empty: nothing is opened

    QTest::newRow("web page") << "https://help.example/C200_Grundkonfiguration.html"
                              << "https://help.example/C200_Grundkonfiguration.html";
    QTest::newRow("http") << "http://help.example/index.html"
                          << "http://help.example/index.html";
    QTest::newRow("file address") << "file:///opt/help/index.html"
                                  << "file:///opt/help/index.html";
    QTest::newRow("surrounding blanks") << "  https://help.example/a.html "
                                        << "https://help.example/a.html";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("other scheme") << "javascript:alert(1)"
                                  << "";
    QTest::newRow("mail") << "mailto:hotline@example.com"
                          << "";
    QTest::newRow("absolute path") << "/opt/help/Hilfe.pdf"
                                   << "file:///opt/help/Hilfe.pdf";
}

void TstOpenOrRun::address()
{
    QFETCH(QString, target);
    QFETCH(QString, url);
    // A refused target gives an empty QUrl, whose string is empty as well.
    QCOMPARE(OpenOrRunUrl(target).toString(), url);
}

void TstOpenOrRun::legacyPathResolvesCase()
{
    TempRoot root;
    root.writeBytes(QStringLiteral("VQ_INIT/Hilfe.PDF"), QByteArray("%PDF"));
    // Backslashes and the case of both folder and file differ from what is on disk; the result has
    // to carry the spelling on disk.
    const QUrl url = OpenOrRunUrl(root.path() + QStringLiteral("\\vq_init\\HILFE.pdf"));
    QCOMPARE(url, QUrl::fromLocalFile(root.file(QStringLiteral("VQ_INIT/Hilfe.PDF"))));
}

void TstOpenOrRun::handsOnlyAllowedAddresses()
{
    UrlSink sink;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &sink, "open");
    // The refused scheme gets a handler too, so that an address let through by mistake would show
    // up in the sink.
    QDesktopServices::setUrlHandler(QStringLiteral("javascript"), &sink, "open");
    OpenOrRun(QStringLiteral("https://help.example/C301_Maschinenkosten.html"));
    OpenOrRun(QStringLiteral("javascript:alert(1)"));
    // Handlers are global and a failing QCOMPARE returns at once, so they are removed before the
    // comparison.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("javascript"));
    QCOMPARE(sink.opened,
             QList<QUrl>{QUrl(QStringLiteral("https://help.example/C301_Maschinenkosten.html"))});
}

// QDesktopServices belongs to Qt Gui, so this test needs more than the core application of
// QTEST_GUILESS_MAIN.
QTEST_MAIN(TstOpenOrRun)
#include "tst_open_or_run.moc"
