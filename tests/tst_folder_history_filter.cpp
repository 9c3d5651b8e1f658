// The "since" filter of the folder's journal: a local date, or a local date
// and time, read whole; anything else is refused rather than read in part.
#include "windows/folderhistory/folder_history_filter.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestFolderHistoryFilter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void since_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QDateTime>("local"); // what it stands for, in local time

        // Builds the expected local time; parts left out are zero, so a date alone stands for
        // midnight at the start of that day.
        const auto at = [](int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
        };
        // Blank input is taken, yet holds an invalid QDateTime: "no filter" is a result of its
        // own, apart from a refusal.
        QTest::newRow("empty: no filter") << u""_s << true << QDateTime();
        QTest::newRow("blanks: no filter") << u"   "_s << true << QDateTime();
        QTest::newRow("date") << u"2026-03-01"_s << true << at(2026, 3, 1);
        QTest::newRow("date and time") << u"2026-03-01 14:30"_s << true << at(2026, 3, 1, 14, 30);
        QTest::newRow("with seconds")
            << u"2026-03-01 14:30:15"_s << true << at(2026, 3, 1, 14, 30, 15);
        QTest::newRow("ISO T") << u"2026-03-01T07:05"_s << true << at(2026, 3, 1, 7, 5);
        QTest::newRow("blanks around") << u" 2026-03-01 "_s << true << at(2026, 3, 1);
        QTest::newRow("German date form") << u"01.03.2026"_s << false << QDateTime();
        QTest::newRow("no such day") << u"2026-02-30"_s << false << QDateTime();
        QTest::newRow("no such hour") << u"2026-03-01 24:00"_s << false << QDateTime();
        // An hour needs its minutes: "14" alone is refused and does not fall back to the date in
        // front of it.
        QTest::newRow("time cut short") << u"2026-03-01 14"_s << false << QDateTime();
        QTest::newRow("text after it") << u"2026-03-01 heute"_s << false << QDateTime();
        QTest::newRow("a year alone") << u"2026"_s << false << QDateTime();
        QTest::newRow("words") << u"gestern"_s << false << QDateTime();
    }

    void since()
    {
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QFETCH(QDateTime, local);
        const std::optional<QDateTime> read = FolderHistoryFilter::since(typed);
        QCOMPARE(read.has_value(), taken);
        // A refused text has no value, so reading through the optional below would be undefined.
        if (!taken)
            return;
        // For blank input both sides are invalid, which tells "no filter" from a date that was
        // read.
        QCOMPARE(read->isValid(), local.isValid());
        if (local.isValid()) {
            // QDateTime's comparison goes by the moment and ignores the time spec, so UTC has to
            // be checked separately.
            QCOMPARE(read->timeSpec(), Qt::UTC);
            QCOMPARE(*read, local.toUTC());
        }
    }
};

QTEST_GUILESS_MAIN(TestFolderHistoryFilter)
#include "tst_folder_history_filter.moc"
