/*
 * Checks how FieldValue::fromText turns a typed or imported date text into the value stored for a
 * date field. Each row pairs a text with the ISO form expected, or with an empty string if the
 * text must be refused, and dateText() runs the conversion once for each row.
 */
#include "masterdata/database_schema.h"
#include "masterdata/field_value.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Date texts as article lists and the grids write them, converted for a date
// field: the common forms take a quick path, every other form the general one.
class TestFieldValueDates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dateText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("iso") << u"2024-03-01"_s << u"2024-03-01"_s;
        QTest::newRow("german") << u"01.03.2024"_s << u"2024-03-01"_s;
        QTest::newRow("german short day and month") << u"1.3.2024"_s << u"2024-03-01"_s;
        QTest::newRow("blanks around") << u"  05.11.2025 "_s << u"2025-11-05"_s;
        // The two-digit year 24 must become 2024, not 1924.
        QTest::newRow("two-digit year") << u"1.3.24"_s << u"2024-03-01"_s;
        QTest::newRow("date and time") << u"01.03.2024 10:15:00"_s << u"2024-03-01 10:15:00"_s;
        // 2024 is a leap year and 2023 is not, so the same day is accepted here and refused in the
        // next row.
        QTest::newRow("leap day") << u"29.02.2024"_s << u"2024-02-29"_s;
        QTest::newRow("no leap day") << u"29.02.2023"_s << QString();
        QTest::newRow("month 13") << u"2024-13-01"_s << QString();
        QTest::newRow("day 32") << u"32.01.2024"_s << QString();
        // The year has the value 2024 but five digits; the digit count alone must lead to refusal.
        QTest::newRow("five-digit year") << u"1.3.02024"_s << QString();
        QTest::newRow("letters") << u"1.Mrz.2024"_s << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void dateText()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        const Field date{.name = u"Mat_Datum"_s, .type = FieldType::Date};
        const FieldValue::Conversion c = FieldValue::fromText(date, text, u',');
        // Refused texts are checked by ok() alone; the value is compared just for accepted ones.
        QCOMPARE(c.ok(), !stored.isEmpty());
        if (c.ok())
            QCOMPARE(c.value.toString(), stored);
    }
};

QTEST_GUILESS_MAIN(TestFieldValueDates)
#include "tst_field_value_dates.moc"
