// How the history lists show an entry of the journal: values with the
// decimal separator (a single with the digits it keeps), who made it, the
// field under its heading or what happened to the record, and both sides of
// new and deleted records and of runs.
#include "masterdata/journal_shown.h"

#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

class TestJournalShown : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void value_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << QVariant() << QString();
        QTest::newRow("null text") << QVariant(QMetaType(QMetaType::QString)) << QString();
        QTest::newRow("text") << QVariant(u"Größe 2"_s) << u"Größe 2"_s;
        QTest::newRow("whole number") << QVariant(qlonglong(4200)) << u"4200"_s;
        QTest::newRow("single kept as its double")
            << QVariant(double(25.14f)) << u"25,14"_s; // not 25,1399993896484
        QTest::newRow("double") << QVariant(0.1) << u"0,1"_s;
        QTest::newRow("large double") << QVariant(123456789.125) << u"123456789,125"_s;
        QTest::newRow("negative") << QVariant(-7.5) << u"-7,5"_s;
    }
    void value()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QCOMPARE(JournalShown::value(stored, u','), shown);
    }

    void who_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("osUser");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("shown");
        QTest::newRow("user on a host")
            << u"Anna"_s << u"anna"_s << u"ws1"_s << u"Anna (anna, ws1)"_s;
        QTest::newRow("same names") << u"anna"_s << u"anna"_s << u"ws1"_s << u"anna (ws1)"_s;
        QTest::newRow("the tool: system user")
            << QString() << u"root"_s << u"srv"_s << u"root (srv)"_s;
        QTest::newRow("no host") << u"Anna"_s << QString() << QString() << u"Anna"_s;
    }
    void who()
    {
        QFETCH(QString, user);
        QFETCH(QString, osUser);
        QFETCH(QString, host);
        QFETCH(QString, shown);
        JournalEntry e;
        e.user = user;
        e.osUser = osUser;
        e.host = host;
        QCOMPARE(JournalShown::who(e), shown);
    }

    // A field under its heading, a new and a deleted record with their
    // values one after the other, a run with its kind and counts.
    void sides()
    {
        const JournalShown::Texts texts;
        const QHash<QString, QString> headings{{u"Bezeichnung"_s, u"Name"_s}};

        JournalEntry edit;
        edit.kind = JournalEntry::Kind::Edit;
        edit.field = u"Bezeichnung"_s;
        edit.oldValue = u"alt"_s;
        edit.newValue = u"neu"_s;
        QCOMPARE(JournalShown::field(edit, texts, headings), u"Name"_s);
        QCOMPARE(JournalShown::field(edit, texts), u"Bezeichnung"_s);
        QCOMPARE(JournalShown::oldSide(edit, u','), u"alt"_s);
        QCOMPARE(JournalShown::newSide(edit, u','), u"neu"_s);

        JournalEntry added;
        added.kind = JournalEntry::Kind::NewRecord;
        added.newValue = u"{\"Bezeichnung\":\"Trockner\",\"Preis\":12.5,\"Leer\":null}"_s;
        QCOMPARE(JournalShown::field(added, texts), texts.recordAdded);
        QCOMPARE(JournalShown::oldSide(added, u','), QString());
        QCOMPARE(JournalShown::newSide(added, u',', headings), u"Name: Trockner; Preis: 12,5"_s);

        JournalEntry deleted;
        deleted.kind = JournalEntry::Kind::DeletedRecord;
        deleted.oldValue = u"{\"Bezeichnung\":\"Trockner\"}"_s;
        QCOMPARE(JournalShown::field(deleted, texts), texts.recordDeleted);
        QCOMPARE(JournalShown::oldSide(deleted, u',', headings), u"Name: Trockner"_s);
        QCOMPARE(JournalShown::newSide(deleted, u','), QString());

        JournalEntry run;
        run.kind = JournalEntry::Kind::Run;
        run.id = 12;
        run.runId = 12;
        run.source = u"C301"_s;
        run.details = QJsonObject{{u"run"_s, u"bulk-update"_s},
                                  {u"counts"_s, QJsonObject{{u"updated"_s, 120}}}};
        QCOMPARE(JournalShown::field(run, texts), u"(Lauf 12)"_s);
        QCOMPARE(JournalShown::newSide(run, u','), u"bulk-update: updated: 120"_s);
        QCOMPARE(JournalShown::runKind(run), u"bulk-update"_s);
        QCOMPARE(JournalShown::where(run, texts), u"C301"_s);
        // An entry of the run names it beside its source.
        JournalEntry ofRun = edit;
        ofRun.runId = 12;
        ofRun.source = u"ftconfig-cli import"_s;
        QCOMPARE(JournalShown::where(ofRun, texts), u"ftconfig-cli import (Lauf 12)"_s);
    }

    // A number the server hands back as its text shows as the number of its
    // field; a text field's text stays as it is.
    void numbersGivenAsText()
    {
        JournalEntry e;
        e.kind = JournalEntry::Kind::Edit;
        e.table = u"Peripherie"_s;
        e.field = u"Anschaffungspreis"_s;
        e.oldValue = u"7"_s;
        e.newValue = u"12.5"_s;
        QCOMPARE(JournalShown::oldSide(e, u','), u"7"_s);
        QCOMPARE(JournalShown::newSide(e, u','), u"12,5"_s);
        e.field = u"Bezeichnung"_s;
        QCOMPARE(JournalShown::newSide(e, u','), u"12.5"_s);
    }

    void whenInLocalTime()
    {
        const QDateTime utc(QDate(2026, 7, 1), QTime(12, 30, 5), Qt::UTC);
        QCOMPARE(JournalShown::when(utc), utc.toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss"_s));
        QCOMPARE(JournalShown::when(QDateTime()), QString());
    }
};

QTEST_GUILESS_MAIN(TestJournalShown)
#include "tst_journal_shown.moc"
