// A data root copied from a Windows installation: after the login the firm
// folder's Jet database is offered for conversion through the program's
// message port, and a yes leaves our database in its place.

#include "masterdata/jet/jet_conversion.h"
#include "support/started_program.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestGuiJetConversionOffer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loginOffersTheConversion_data();
    void loginOffersTheConversion();
};

// Covers both answers and both languages. The row that declines has no text to be told, because no
// message follows a no.
void TestGuiJetConversionOffer::loginOffersTheConversion_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("told");
    QTest::newRow("German, yes") << u"GER"_s << true << u"ist eine Jet-Datenbank"_s
                                 << u"9 Tabellen mit zusammen 4032 Datensätzen"_s;
    QTest::newRow("English, no") << u"ENG"_s << false << u"is a Jet (Access) database"_s
                                 << QString();
}

void TestGuiJetConversionOffer::loginOffersTheConversion()
{
    QFETCH(QString, language);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(QString, told);

    StartedProgram p;
    p.installDataRoot();
    const QDir firm(p.root.file(u"VQ_FIRM01"_s));
    QString master = firm.filePath(u"ZUNTARFT_FIRM01.MDB"_s);
    // Finds the database whatever the case of its name, as file names may differ in case here. If
    // none matches, the name set above stays and the removal below fails the test.
    for (const QString &name : firm.entryList(QDir::Files))
        if (name.compare(u"ZUNTARFT_FIRM01.MDB"_s, Qt::CaseInsensitive) == 0)
            master = firm.filePath(name);
    // Removed first because QFile::copy() doesn't overwrite an existing file.
    QVERIFY(QFile::remove(master));
    QVERIFY(QFile::copy(QStringLiteral(FT_TEST_DATA_DIR "/jet/nwind.mdb"), master));
    // Kept to compare byte by byte after the program has run.
    const QByteArray jet = readFileBytes(master);

    // The answer has to be in place before the program asks, which happens during the sign-in.
    p.messages.answers = {yes ? MessagePort::Answer::Yes : MessagePort::Answer::No};
    p.start();
    p.signIn(language);

    QCOMPARE(p.messages.questions(), 1);
    QVERIFY2(p.messages.log.first().text.contains(question),
             qPrintable(p.messages.log.first().text));
    if (yes) {
        // The question is the first entry in the log, so the report on the conversion is the
        // second.
        QCOMPARE(p.messages.messages(), 1);
        QVERIFY2(p.messages.log.at(1).text.contains(told), qPrintable(p.messages.log.at(1).text));
        QCOMPARE(JetConversion::classify(master), JetConversion::FileKind::OurDatabase);
        // The Jet file survives unchanged under originalPath(), while the converted database takes
        // over its name.
        QCOMPARE(readFileBytes(JetConversion::originalPath(master)), jet);
    } else {
        // A no leaves the file as it was and creates no second one.
        QCOMPARE(p.messages.messages(), 0);
        QCOMPARE(readFileBytes(master), jet);
        QVERIFY(!QFile::exists(JetConversion::originalPath(master)));
    }
}

QTEST_MAIN(TestGuiJetConversionOffer)
#include "tst_gui_jet_conversion_offer.moc"
