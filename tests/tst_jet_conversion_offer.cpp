/*
 * Puts sample database files in place of a firm's master and project databases, then runs the
 * offer against a message port with answers queued beforehand. Each row of the data table gives
 * the files, the answers and the expected outcome. The outcome is checked three ways: by the
 * returned count, by the port's log of questions and messages, and by the bytes on disk. The files
 * must be copied and the answers queued before the offer is called.
 */
#include "masterdata/database_connection.h"
#include "masterdata/jet/jet_conversion.h"
#include "masterdata/jet/jet_conversion_offer.h"
#include "store/dialog_texts.h"
#include "store/legacy_path.h"
#include "store/message_texts.h"
#include "support/firm_db_fixture.h"
#include "support/scripted_message_port.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// FT_TEST_DATA_DIR has to expand to a string literal, because QStringLiteral accepts nothing else.
QString sample(const QString &name)
{
    return QStringLiteral(FT_TEST_DATA_DIR) + u"/jet/"_s + name;
}

} // namespace

// The offer made when a data folder becomes active.
class TestJetConversionOffer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answers_data();
    void answers();
};

void TestJetConversionOffer::answers_data()
{
    QTest::addColumn<QString>("masterFile");  // copied over the master database; empty: ours
    QTest::addColumn<QString>("projectFile"); // the same for the project database
    QTest::addColumn<QList<int>>("answers");  // 1 yes, 0 no
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("converted");
    QTest::addColumn<QStringList>("told"); // a text in each message, in order

    using L = QList<int>;
    // With both names empty no file is replaced, so the byte check at the end of the test has
    // nothing to loop over.
    QTest::newRow("our databases: nothing asked")
        << QString() << QString() << L{} << 0 << 0 << QStringList{};
    QTest::newRow("yes converts and tells tables and rows")
        << u"nwind.mdb"_s << QString() << L{1} << 1 << 1
        << QStringList{u"The database was converted: 9 tables with 4032 records in all."_s};
    QTest::newRow("no leaves the file")
        << u"nwind.mdb"_s << QString() << L{0} << 1 << 0 << QStringList{};
    // The answers are used in the order of asking: no keeps the master file, yes converts the
    // project file, so two questions give one conversion and one message.
    QTest::newRow("each database asked on its own")
        << u"nwind.mdb"_s << u"DateTestDatabase.mdb"_s << L{0, 1} << 2 << 1
        << QStringList{u"1 tables with 6 records"_s};
    // Not a file name but a marker that makes the test cut nwind.mdb short. The question still
    // comes, so the damage shows only after the yes: nothing is converted and a message says so.
    QTest::newRow("a damaged file is named and kept")
        << u"truncated"_s << QString() << L{1} << 1 << 0
        << QStringList{u"was not converted; the file is left as it was"_s};
}

void TestJetConversionOffer::answers()
{
    QFETCH(QString, masterFile);
    QFETCH(QString, projectFile);
    QFETCH(QList<int>, answers);
    QFETCH(int, questions);
    QFETCH(int, converted);
    QFETCH(QStringList, told);

    FirmDbFixture fx;
    QVERIFY(fx.created);
    QHash<QString, QByteArray> before;
    for (const auto &[legacy, file] : {std::pair{fx.state.MasterDatabasePath, masterFile},
                                       std::pair{fx.state.ProjectDatabasePath, projectFile}}) {
        if (file.isEmpty())
            continue;
        // QFile needs the real path on disk, and the same path is the key for the comparison
        // afterwards.
        const QString native = LegacyPath::resolve(legacy);
        QByteArray bytes = file == u"truncated"_s
                               ? readFileBytes(sample(u"nwind.mdb"_s)).left(1001472)
                               : readFileBytes(sample(file));
        // Leaving the loop body destroys this QFile, which flushes and closes the copy before the
        // offer reads it.
        QFile out(native);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        before.insert(native, bytes);
    }
    DialogTexts texts;
    MessageTexts::read(fx.root.path(), u".ENG"_s, texts);
    ScriptedMessagePort port;
    for (int a : answers)
        port.answers.append(a ? MessagePort::Answer::Yes : MessagePort::Answer::No);

    QCOMPARE(JetConversionOffer::offer(fx.state, port, texts), converted);
    QCOMPARE(port.questions(), questions);
    QStringList messages;
    for (const ScriptedMessagePort::Entry &e : std::as_const(port.log)) {
        QCOMPARE(e.title, u"Convert Jet database"_s);
        if (e.question)
            QVERIFY2(e.text.contains(u"is a Jet (Access) database"_s), qPrintable(e.text));
        else
            messages.append(e.text);
    }
    // A wrong count returns here, which keeps messages.at(i) below within range.
    QCOMPARE(messages.size(), told.size());
    for (int i = 0; i < told.size(); ++i)
        QVERIFY2(messages.at(i).contains(told.at(i)), qPrintable(messages.at(i)));

    // A converted file is ours and the Jet file kept beside it; any other
    // stays as it was.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // The kept original tells which outcome to expect; how many files were converted is
        // checked above through the return value.
        const bool kept = QFile::exists(JetConversion::originalPath(it.key()));
        if (kept) {
            QCOMPARE(readFileBytes(JetConversion::originalPath(it.key())), it.value());
            QCOMPARE(JetConversion::classify(it.key()), JetConversion::FileKind::OurDatabase);
        } else {
            QCOMPARE(readFileBytes(it.key()), it.value());
        }
    }
}

QTEST_GUILESS_MAIN(TestJetConversionOffer)
#include "tst_jet_conversion_offer.moc"
