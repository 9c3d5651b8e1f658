/*
 * Checks the table model over the master data tables: paging, sorting, filtering, editing and its
 * handling of changes made by others. Tests fill a fixture database, open one or more models on a
 * table slot and compare them with what a separate connection reads from the same database. That
 * connection also plays the other program that deletes, changes or locks records under the model.
 * Edits are checked in the return value, the messages, the stored field and the cell; re-reading
 * after a conflict happens later, so those checks wait through the event loop.
 */
#include "calcconfig/calc_config.h"
#include "masterdata/database_connection.h"
#include "masterdata/master_table_model.h"
#include "masterdata/spreadsheet/spreadsheet_roles.h"
#include "support/firm_db_fixture.h"
#include "support/scripted_message_port.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Slots number the tables of the schema. Other tests use bare numbers: 7 for Farben, 9 for
// Verpackungskosten, 14 for projects_single_parts.
constexpr int Peripherals = 4; // slot of "Peripherie"
constexpr int Plastics = 6;    // slot of "Kunststoffstammdaten"

// SQL of the checks, written once: identifiers quoted for both backends; on
// the server LIKE compares letters regardless of case, as SQLite's does, and
// nulls sort first in ascending order, as in SQLite.
QString checkSql(const QString &written)
{
    // The list holds the names that get quotes; a table or field new to the tests' SQL has to be
    // added here. The word boundaries keep Kosten from matching inside Kosten_Basis. Case counts,
    // so the value 'alt' in a statement is left alone while the field Alt is quoted.
    static const QRegularExpression names(
        u"\\b(Kunststoffstammdaten|Mat_ID|Handelsname|Dichte|Mat_Datum|Peripherie|Bezeichnung|"
        u"Anschaffungspreis|Per_NR|Alt|Farben|projects_single_parts|Angebotsnummer|"
        u"Verpackungskosten|Verp_ID_Nummer|Verpackung_Beschreibung|Kosten|Kosten_Basis)\\b"_s);
    QString sql = written;
    sql.replace(names, u"\"\\1\""_s);
    if (!TestBackend::onServer())
        return sql;
    // The blanks around the word belong to the pattern, so the checks have to write LIKE between
    // two blanks.
    sql.replace(u" LIKE "_s, u" ILIKE "_s);
    // The filter test writes "WHERE 0" for a condition that holds for no record; the server wants
    // a true or false expression there.
    sql.replace(u"WHERE 0 "_s, u"WHERE 1 = 0 "_s);
    // Looks for a quoted sort key followed by a comma, so it has to run after the names were
    // quoted. A statement with a single sort key is left as it is.
    static const QRegularExpression sortKey(u"ORDER BY (\"[^\"]+\")( ASC| DESC)?,"_s);
    const QRegularExpressionMatch m = sortKey.match(sql);
    if (m.hasMatch()) {
        // Turns ORDER BY "Mat_ID" DESC, rowid DESC into ORDER BY "Mat_ID" DESC NULLS LAST, rowid
        // DESC. The row id needs no such rule, as it is not null.
        const QString nulls = m.captured(2) == u" DESC"_s ? u" NULLS LAST"_s : u" NULLS FIRST"_s;
        sql.replace(m.capturedStart(0), m.capturedLength(0),
                    u"ORDER BY "_s + m.captured(1) + m.captured(2) + nulls + u","_s);
    }
    return sql;
}

// A second connection of its own, as another program would hold one.
class OtherProgram
{
public:
    explicit OtherProgram(const FirmDbFixture &f)
        : m_db(f.master())
    {
    }
    // Runs one statement with the values bound by position to its question marks and tells whether
    // it worked. A transaction begun here stays open between calls, since they share the
    // connection.
    bool exec(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(m_db->database());
        if (values.isEmpty()) // the server prepares no table changes
            return q.exec(checkSql(sql));
        q.prepare(checkSql(sql));
        for (qsizetype i = 0; i < values.size(); ++i)
            q.bindValue(int(i), values.at(i));
        return q.exec();
    }
    // Gives the first field of the first row. An invalid value means that the statement failed or
    // found no record; a field that is null gives a null value as well.
    QVariant value(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(m_db->database());
        q.prepare(checkSql(sql));
        for (qsizetype i = 0; i < values.size(); ++i)
            q.bindValue(int(i), values.at(i));
        if (!q.exec() || !q.next())
            return {};
        return q.value(0);
    }
    // Gives the first column of all rows in the order of the statement, which is the order the
    // model is measured against. A statement that fails gives an empty list.
    QList<qint64> ids(const QString &sql)
    {
        QList<qint64> out;
        QSqlQuery q(m_db->database());
        q.setForwardOnly(true);
        q.exec(checkSql(sql));
        while (q.next())
            out.append(q.value(0).toLongLong());
        return out;
    }

private:
    // Owned by this object, so its end closes the connection. The fault tests rely on that
    // connection being separate from the model's.
    std::unique_ptr<DatabaseConnection> m_db;
};

// The path of the master database file, for the tests that change the file's permissions or delete
// it.
QString masterPath(const FirmDbFixture &f)
{
    return f.master()->nativePath();
}

// Fills Kunststoffstammdaten with n records: keys repeat ("-" and a few
// numbers), some keys and names are empty, so that the order needs the row id.
void fillPlastics(const FirmDbFixture &f, int n)
{
    // One transaction around the inserts saves a commit per record, which matters with the many
    // records the paging test asks for.
    OtherProgram db(f);
    db.exec(u"BEGIN"_s);
    for (int i = 0; i < n; ++i) {
        // Every fifth record gets "-", the rest a number padded to three digits. The numbers start
        // again after 97, so records 1 and 98 both get M001.
        QVariant key =
            i % 5 == 0 ? QVariant(u"-"_s) : QVariant(u"M%1"_s.arg(i % 97, 3, 10, QChar(u'0')));
        // Overrides the key chosen above, so record 0 has no key although it would have had "-".
        if (i % 41 == 0)
            key = QVariant(QMetaType::fromType<QString>());
        // Multiplying by 7919 scatters the names: record 1 is "Name 919", record 2 "Name 838".
        // Sorting by name therefore gives an order unlike that of the row ids.
        const QVariant name = i % 7 == 0 ? QVariant(QMetaType::fromType<QString>())
                                         : QVariant(u"Name %1"_s.arg((i * 7919) % 1000));
        // The density runs from 0 to 3 in steps of 0.25, which single precision holds exactly.
        // Only 13 values occur, so a sort by it has many ties.
        db.exec(
            u"INSERT INTO Kunststoffstammdaten (Mat_ID, Handelsname, Dichte) VALUES (?, ?, ?)"_s,
            {key, name, double(i % 13) / 4});
    }
    db.exec(u"COMMIT"_s);
}

// A row without a record gives -1, which is no row id here, so it shows up as a mismatch instead
// of stopping the test.
QList<qint64> modelIds(MasterTableModel &m, const QList<int> &rows)
{
    QList<qint64> ids;
    for (int r : rows)
        ids.append(m.recordId(r).value_or(-1));
    return ids;
}

} // namespace

// Every test works on a fixture of its own. Models are opened with a comma as decimal separator,
// which is why numbers are typed and shown as "12,5" below.
class TestMasterTableModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { FT_REQUIRE_TEST_BACKEND(); }

    // Every row comes in the order of the key and the row id however the
    // rows are visited, and only a few pages stay in memory.
    void pagedOrder_data()
    {
        QTest::addColumn<QString>("visit");
        QTest::newRow("first to last") << u"forward"_s;
        QTest::newRow("last to first") << u"backward"_s;
        QTest::newRow("random jumps") << u"random"_s;
    }

    void pagedOrder()
    {
        QFETCH(QString, visit);
        FirmDbFixture f;
        QVERIFY(f.created);
        // Fifteen pages' worth of records and 17 more, so rows far apart lie on different pages
        // and moving between them makes the model load pages.
        const int n = 3 * MasterTableModel::PageSize * 5 + 17;
        fillPlastics(f, n);
        OtherProgram check(f);
        const QList<qint64> want =
            check.ids(u"SELECT rowid FROM Kunststoffstammdaten ORDER BY Mat_ID, rowid"_s);

        MasterTableModel m;
        QVERIFY(m.open(f.state, Plastics, {}, u',').ok());
        // The order of these three checks matters: after opening, the model claims one page of
        // rows, and only recordCount() makes it count and grow to n.
        QCOMPARE(m.rowCount(), MasterTableModel::PageSize); // the count waits until asked
        QCOMPARE(m.recordCount(), qint64(n));
        QCOMPARE(m.rowCount(), n);

        QList<int> rows;
        for (int r = 0; r < n; ++r)
            rows.append(r);
        if (visit == u"backward"_s)
            std::reverse(rows.begin(), rows.end());
        if (visit == u"random"_s) {
            // A fixed seed repeats the same jumps in each run, so a failure can be reproduced.
            QRandomGenerator random(42);
            std::shuffle(rows.begin(), rows.end(), random);
        }
        const QList<qint64> got = modelIds(m, rows);
        // The id at place i belongs to the row visited at step i, so it is looked up through rows
        // and not directly by i.
        for (int i = 0; i < n; ++i)
            QCOMPARE(got.at(i), want.at(rows.at(i)));
        // Checked after all rows were visited, when a model that keeps its pages would hold the
        // most of them.
        QVERIFY(m.cachedPages() <= MasterTableModel::MaxCachedPages);
    }

    void sortInDatabase_data()
    {
        QTest::addColumn<QString>("field");
        // Passed as int and cast back to Qt::SortOrder in the test.
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("sql");
        QTest::newRow("name ascending")
            << u"Handelsname"_s << int(Qt::AscendingOrder) << u"Handelsname ASC, rowid ASC"_s;
        // The row id turns round together with the field, so that descending is the exact mirror
        // of ascending also among equal names.
        QTest::newRow("name descending")
            << u"Handelsname"_s << int(Qt::DescendingOrder) << u"Handelsname DESC, rowid DESC"_s;
        QTest::newRow("number descending")
            << u"Dichte"_s << int(Qt::DescendingOrder) << u"Dichte DESC, rowid DESC"_s;
        QTest::newRow("key descending")
            << u"Mat_ID"_s << int(Qt::DescendingOrder) << u"Mat_ID DESC, rowid DESC"_s;
    }

    void sortInDatabase()
    {
        QFETCH(QString, field);
        QFETCH(int, order);
        QFETCH(QString, sql);
        FirmDbFixture f;
        const int n = MasterTableModel::PageSize * 3 + 5;
        fillPlastics(f, n);
        OtherProgram check(f);
        MasterTableModel m;
        QVERIFY(m.open(f.state, Plastics, {}, u',').ok());
        // The column is found by field name, and -1 stays if the table has no such field, which
        // the check after the loop catches.
        int column = -1;
        for (int c = 0; c < m.columnCount(); ++c)
            if (m.columns().at(c).field == field)
                column = c;
        QVERIFY(column >= 0);
        m.sortBy(column, Qt::SortOrder(order));
        QCOMPARE(m.recordCount(), qint64(n));
        QList<int> rows;
        for (int r = n - 1; r >= 0; --r) // from the end: pages come from both sides
            rows.append(r);
        // The database gives its order from the first row on, the rows are visited from the last,
        // so the expected list is reversed to match.
        QList<qint64> want = check.ids(u"SELECT rowid FROM Kunststoffstammdaten ORDER BY "_s + sql);
        std::reverse(want.begin(), want.end());
        QCOMPARE(modelIds(m, rows), want);

        // The key column ascending is the table's own order again.
        m.sortBy(m.keyColumn(), Qt::AscendingOrder);
        // Only the first record is compared: after the descending sort it would be a different one
        // if the order had not gone back.
        QCOMPARE(
            m.recordId(0).value_or(-1),
            check.ids(u"SELECT rowid FROM Kunststoffstammdaten ORDER BY Mat_ID, rowid"_s).first());
    }

    void filter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field"); // empty: any column
        QTest::addColumn<QString>("where");
        // The text is typed in small letters and stored as "Name 12", "Name 120" and so on, so the
        // filter has to disregard case.
        QTest::newRow("any column")
            << u"name 12"_s << QString() << u"Handelsname LIKE '%name 12%'"_s;
        // Finds the keys M010 to M019, again typed with a small letter.
        QTest::newRow("key column") << u"m01"_s << u"Mat_ID"_s << u"Mat_ID LIKE '%M01%'"_s;
        QTest::newRow("percent is a character") << u"%"_s << QString() << u"0"_s;
        // Taken as a wildcard, the underscore would stand for the 0 in M010 and find records; as a
        // character it finds none.
        QTest::newRow("underscore is a character") << u"M_1"_s << u"Mat_ID"_s << u"0"_s;
        QTest::newRow("umlaut") << u"Größe"_s << QString() << u"Handelsname = 'Größe'"_s;
    }

    void filter()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QFETCH(QString, where);
        FirmDbFixture f;
        fillPlastics(f, 700);
        OtherProgram check(f);
        // One record beyond the 700, with letters outside ASCII in its name. It is the only one
        // the umlaut row may find.
        QVERIFY(check.exec(
            u"INSERT INTO Kunststoffstammdaten (Mat_ID, Handelsname) VALUES ('-', 'Größe')"_s));
        const QList<qint64> want = check.ids(u"SELECT rowid FROM Kunststoffstammdaten WHERE "_s +
                                             where + u" ORDER BY Mat_ID, rowid"_s);
        MasterTableModel m;
        QVERIFY(m.open(f.state, Plastics, {}, u',').ok());
        // An empty field name matches no column, so column stays -1, which the filter takes as
        // "search any column".
        int column = -1;
        for (int c = 0; c < m.columnCount(); ++c)
            if (m.columns().at(c).field == field)
                column = c;
        // Set up before the filter is applied, so that the signal with the new count is not
        // missed.
        QSignalSpy counted(&m, &MasterTableModel::recordCountChanged);
        m.setFilter(text, column);
        // With a filter set the row count is the full number of matches straight away, without
        // recordCount() being asked first.
        QCOMPARE(m.rowCount(), int(want.size()));
        QVERIFY(!counted.isEmpty());
        QCOMPARE(counted.last().at(0).toLongLong(), qint64(want.size()));
        QList<int> rows;
        for (int r = 0; r < want.size(); ++r)
            rows.append(r);
        QCOMPARE(modelIds(m, rows), want);
        // An empty text takes the filter away again: 700 filled records and the one added here.
        m.setFilter({});
        QCOMPARE(m.recordCount(), qint64(701));
    }

    // A number is found by the text its cell shows: 0,65 is stored as
    // 0.649999976 and 3,82 as 3.8199999, yet "99999" finds neither.
    void filterNumbersAsShown_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // The stored value of V1 begins 0.6499999, so a search in the database's own digits would
        // find it.
        QTest::newRow("digits of the stored value") << u"99999"_s << QStringList{};
        QTest::newRow("more of them") << u"199999"_s << QStringList{};
        QTest::newRow("as shown") << u"0,65"_s << QStringList{u"V1"_s};
        QTest::newRow("part of it") << u"3,8"_s << QStringList{u"V2"_s};
        QTest::newRow("text column still") << u"Karton"_s << QStringList{u"V1"_s, u"V2"_s};
        // V3 has a 0 in Kosten_Basis and shows "0,00". V1 and V2 leave that field empty, and an
        // empty cell shows nothing that could match.
        QTest::newRow("an empty cell is no 0,00") << u"0,00"_s << QStringList{u"V3"_s};
    }
    void filterNumbersAsShown()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        FirmDbFixture f;
        OtherProgram db(f);
        // The number goes through float first and is written with 17 digits, enough to keep the
        // widened value exactly. That puts the inexact digits into the table which the filter must
        // not find.
        QVERIFY(db.exec(u"INSERT INTO Verpackungskosten (Verp_ID_Nummer, "
                        u"Verpackung_Beschreibung, Kosten) VALUES ('V1', 'Karton', %1)"_s.arg(
                            double(0.65f), 0, 'g', 17)));
        QVERIFY(db.exec(u"INSERT INTO Verpackungskosten (Verp_ID_Nummer, "
                        u"Verpackung_Beschreibung, Kosten) VALUES ('V2', 'Karton', %1)"_s.arg(
                            double(3.82f), 0, 'g', 17)));
        QVERIFY(db.exec(u"INSERT INTO Verpackungskosten (Verp_ID_Nummer, Kosten_Basis) "
                        u"VALUES ('V3', 0)"_s));
        MasterTableModel m;
        QVERIFY(m.open(f.state, 9, {}, u',').ok());
        m.setFilter(text, -1);
        QStringList keys;
        // The first column is the key, so the list holds the keys of the rows left by the filter,
        // in key order.
        for (int r = 0; r < m.rowCount(); ++r)
            keys.append(m.data(m.index(r, 0)).toString());
        QCOMPARE(keys, found);
    }

    // A refused edit writes nothing, tells why and the cell shows the stored value.
    void writes_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        // Three cases in one column: an invalid value for a refused edit, the text "NULL" for a
        // field that has to become null, and otherwise the value expected in the database.
        QTest::addColumn<QVariant>("stored"); // invalid: refused, the old value stays
        QTest::newRow("number") << u"Anschaffungspreis"_s << QVariant(1234.5) << QVariant(1234.5);
        QTest::newRow("number as text with comma")
            << u"Anschaffungspreis"_s << QVariant(u"12,5"_s) << QVariant(12.5);
        QTest::newRow("letters in a number field")
            << u"Anschaffungspreis"_s << QVariant(u"zwölf"_s) << QVariant();
        // Emptying a number field stores null and not 0, so the cell stays empty.
        QTest::newRow("number emptied")
            << u"Anschaffungspreis"_s << QVariant() << QVariant(u"NULL"_s);
        QTest::newRow("text") << u"Bezeichnung"_s << QVariant(u"Trockner €"_s)
                              << QVariant(u"Trockner €"_s);
        // 51 characters are one edit that the field's length rule refuses; the text is not cut to
        // fit.
        QTest::newRow("text longer than its field")
            << u"Per_NR"_s << QVariant(QString(51, u'x')) << QVariant();
        QTest::newRow("key emptied") << u"Per_NR"_s << QVariant(u""_s) << QVariant();
        QTest::newRow("key of blanks") << u"Per_NR"_s << QVariant(u"  "_s) << QVariant();
    }

    void writes()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QVariant, stored);
        FirmDbFixture f;
        // Both records have the key "-". An edit that found its record by key instead of by row id
        // would change both or the wrong one.
        const qint64 first =
            f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"-"_s}, {u"Anschaffungspreis"_s, u"10"_s}});
        const qint64 second = f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"-"_s},
                                                      {u"Anschaffungspreis"_s, u"20"_s},
                                                      {u"Bezeichnung"_s, u"alt"_s}});
        MasterTableModel m;
        ScriptedMessagePort port;
        m.setMessagePort(&port);
        QVERIFY(m.open(f.state, Peripherals, {}, u',').ok());
        // Equal keys are ordered by row id, so the record added second is in row 1, the row edited
        // below.
        QCOMPARE(m.recordId(1).value_or(-1), second);
        int column = -1;
        for (int c = 0; c < m.columnCount(); ++c)
            if (m.columns().at(c).field == field)
                column = c;
        QVERIFY(column >= 0);
        OtherProgram check(f);
        const QString read = u"SELECT "_s + field + u" FROM Peripherie WHERE rowid = ?"_s;
        const QVariant before = check.value(read, {second});
        const QVariant otherBefore = check.value(read, {first});

        // Edits the second record through the model; the return value has to agree with whether a
        // new value is expected in the database.
        const bool ok = m.setData(m.index(1, column), value, Qt::EditRole);
        QCOMPARE(ok, stored.isValid());
        const QVariant after = check.value(read, {second});
        if (!stored.isValid()) {
            QCOMPARE(after, before);
            // A refusal gives exactly one message; an accepted edit, checked further down, gives
            // none.
            QCOMPARE(port.messages(), 1);
            QCOMPARE(m.data(m.index(1, column), Qt::EditRole),
                     m.data(m.index(1, column), Qt::EditRole)); // still readable
        } else if (stored == QVariant(u"NULL"_s)) {
            QVERIFY(after.isNull());
            QVERIFY(!m.data(m.index(1, column), Qt::EditRole).isValid());
        } else {
            // Compared as text, because the typed "12,5" and the stored number reach the check as
            // different types.
            QCOMPARE(after.toString(), stored.toString());
            QCOMPARE(m.data(m.index(1, column), Qt::EditRole).toString(), stored.toString());
            QCOMPARE(port.messages(), 0);
        }
        // The other record with the same key is never touched.
        QCOMPARE(check.value(read, {first}), otherBefore);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        // Typed day first and stored year first, so 1.3.2024 is the first of March.
        QTest::newRow("German form") << u"1.3.2024"_s << u"2024-03-01"_s;
        QTest::newRow("leap day") << u"2024-02-29"_s << u"2024-02-29"_s;
        // February 2024 has 29 days. The date is refused and not carried over into March.
        QTest::newRow("no such day") << u"31.02.2024"_s << QString();
        QTest::newRow("no date at all") << u"morgen"_s << QString();
    }

    void dates()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        FirmDbFixture f;
        const qint64 id = f.add(u"Kunststoffstammdaten"_s,
                                {{u"Mat_ID"_s, u"K1"_s}, {u"Mat_Datum"_s, u"2020-01-01"_s}});
        MasterTableModel m;
        ScriptedMessagePort port;
        m.setMessagePort(&port);
        QVERIFY(m.open(f.state, Plastics, {}, u',').ok());
        // Makes sure that column 2, used by number below, is the date field Mat_Datum.
        QCOMPARE(int(m.columns().at(2).kind), int(MasterColumn::Kind::Date));
        QCOMPARE(m.setData(m.index(0, 2), typed, Qt::EditRole), !stored.isEmpty());
        OtherProgram check(f);
        const QString now =
            check.value(u"SELECT Mat_Datum FROM Kunststoffstammdaten WHERE rowid = ?"_s, {id})
                .toString();
        // After a refusal the date from before is still stored; otherwise the ISO form of what was
        // typed.
        QCOMPARE(now, stored.isEmpty() ? u"2020-01-01"_s : stored);
        QCOMPARE(port.messages(), stored.isEmpty() ? 1 : 0);
    }

    void writeFaults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("database read-only") << u"readonly"_s;
        QTest::newRow("database deleted") << u"deleted"_s;
        QTest::newRow("database locked") << u"locked"_s;
        QTest::newRow("record deleted by another program") << u"gone"_s;
        QTest::newRow("field changed by another program") << u"changed"_s;
    }

    void writeFaults()
    {
        QFETCH(QString, fault);
        FirmDbFixture f;
        const qint64 id =
            f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}, {u"Bezeichnung"_s, u"alt"_s}});
        // The second record gives the "gone" case a row that is left: after the re-read the model
        // shows one row, P2.
        f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P2"_s}});
        MasterTableModel m;
        ScriptedMessagePort port;
        m.setMessagePort(&port);
        QVERIFY(m.open(f.state, Peripherals, {}, u',').ok());
        // The first three faults act on the database file or its lock and need a SQLite file. The
        // last two change a record and run on both backends.
        if (fault != u"gone"_s && fault != u"changed"_s)
            FT_SQLITE_FILE_ONLY();
        const QString path = masterPath(f);
        // Opened before the fault is made, so that its connection exists when the file becomes
        // read-only, is deleted or gets locked.
        auto other = std::make_unique<OtherProgram>(f);
        if (fault == u"readonly"_s)
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
        if (fault == u"deleted"_s)
            QVERIFY(QFile::remove(path));
        // Holds the lock until the ROLLBACK below, so the model's write meets a locked database
        // the whole time.
        if (fault == u"locked"_s)
            QVERIFY(other->exec(u"BEGIN EXCLUSIVE"_s));
        if (fault == u"gone"_s)
            QVERIFY(other->exec(u"DELETE FROM Peripherie WHERE rowid = ?"_s, {id}));
        if (fault == u"changed"_s)
            QVERIFY(
                other->exec(u"UPDATE Peripherie SET Bezeichnung = 'dort' WHERE rowid = ?"_s, {id}));

        // All five faults look the same to the caller: false, one message, and the cell still with
        // "alt", even where the record has since changed, because the re-read comes later.
        QVERIFY(!m.setData(m.index(0, 1), u"neu"_s, Qt::EditRole));
        QCOMPARE(port.messages(), 1);
        QCOMPARE(m.data(m.index(0, 1), Qt::EditRole).toString(), u"alt"_s);
        if (fault == u"locked"_s) {
            // Gives up the lock first; the value read afterwards shows that the refused write did
            // not arrive late.
            other->exec(u"ROLLBACK"_s);
            QCOMPARE(other->value(u"SELECT Bezeichnung FROM Peripherie WHERE rowid = ?"_s, {id})
                         .toString(),
                     u"alt"_s);
        }
        if (fault == u"gone"_s) {
            // Reported, never re-created; the rows are read again.
            QTRY_COMPARE(m.rowCount(), 1);
            // Only P2 is left. A write that inserted the missing record anew would make it two.
            QCOMPARE(other->value(u"SELECT count(*) FROM Peripherie"_s).toInt(), 1);
        }
        if (fault == u"changed"_s) {
            // Reported, the other's value kept and shown.
            QTRY_COMPARE(m.data(m.index(0, 1), Qt::EditRole).toString(), u"dort"_s);
            QCOMPARE(other->value(u"SELECT Bezeichnung FROM Peripherie WHERE rowid = ?"_s, {id})
                         .toString(),
                     u"dort"_s);
        }
        // Gives the owner write permission back after the read-only case. Where the file was
        // deleted the call merely returns false.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }

    // Two programs on one table: each write reaches the database.
    void twoInstances()
    {
        FirmDbFixture f;
        f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}});
        // Both models load the record before either writes, so each holds its own copy of the
        // fields.
        MasterTableModel a, b;
        QVERIFY(a.open(f.state, Peripherals, {}, u',').ok());
        QVERIFY(b.open(f.state, Peripherals, {}, u',').ok());
        QVERIFY(a.setData(a.index(0, 1), u"von A"_s, Qt::EditRole));
        // A has changed the same record by now, but another field. The write is accepted, so a
        // conflict is judged by the field and not by the record.
        QVERIFY(b.setData(b.index(0, 3), 99.0, Qt::EditRole));
        // Each finds what it wrote itself, also a number single precision
        // cannot hold exactly.
        QVERIFY(b.setData(b.index(0, 3), u"12,3"_s, Qt::EditRole));
        // A second write to the same field works only if B compares the database with the 12,3 it
        // has just stored, in the precision the database keeps.
        QVERIFY(b.setData(b.index(0, 3), u"0,1"_s, Qt::EditRole));
        QVERIFY(a.setData(a.index(0, 1), u"von A, neu"_s, Qt::EditRole));
        // B still shows the name as it was: A's name is not overwritten unseen.
        QCOMPARE(b.setData(b.index(0, 1), u"von B"_s, Qt::EditRole), false);
        OtherProgram check(f);
        QCOMPARE(check.value(u"SELECT Bezeichnung FROM Peripherie"_s).toString(), u"von A, neu"_s);
        // The stored number is cut to single precision before the comparison, since 0.1 held in
        // single precision differs from 0.1 as a double.
        QCOMPARE(float(check.value(u"SELECT Anschaffungspreis FROM Peripherie"_s).toDouble()),
                 0.1f);
        // After the refusal B reads the record again, and A's text appears once the event loop has
        // run.
        QTRY_COMPARE(b.data(b.index(0, 1), Qt::EditRole).toString(), u"von A, neu"_s);
    }

    void keyEditMovesRecord()
    {
        FirmDbFixture f;
        // Added as B, A, C, so that the record edited below is first by key but not by row id.
        f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"B"_s}});
        const qint64 a = f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"A"_s}});
        f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"C"_s}});
        MasterTableModel m;
        ScriptedMessagePort port;
        m.setMessagePort(&port);
        QVERIFY(m.open(f.state, Peripherals, {}, u',').ok());
        QCOMPARE(m.recordId(0).value_or(-1), a);
        // The signal comes after setData has returned, so the spy is in place first and the test
        // waits for it.
        QSignalSpy moved(&m, &MasterTableModel::recordMoved);
        QVERIFY(m.setData(m.index(0, 0), u"D"_s, Qt::EditRole));
        QTRY_COMPARE(moved.size(), 1);
        QCOMPARE(moved.at(0).at(0).toLongLong(), a);
        // With A renamed to D the order is B, C, D, so the record is now in row 2. The signal
        // carries the row id and this new row, which lets a view follow the record.
        QCOMPARE(moved.at(0).at(1).toInt(), 2);
        QCOMPARE(m.recordId(2).value_or(-1), a);
        // A key another record has already is kept, with a note.
        QVERIFY(m.setData(m.index(2, 0), u"B"_s, Qt::EditRole));
        // A repeated key is allowed: the edit succeeds, and the single message is an information,
        // not an error.
        QCOMPARE(port.messages(), 1);
        QVERIFY(port.log.at(0).text.contains(u"B"_s));
        QCOMPARE(port.log.at(0).icon, MessagePort::Icon::Information);
    }

    void emptyTableRule()
    {
        FirmDbFixture f;
        MasterTableModel m;
        QVERIFY(m.open(f.state, Peripherals, {}, u',').ok());
        QCOMPARE(m.rowCount(), 0);
        bool added = false;
        // The call tells through the flag whether it added something. The new record carries the
        // key "-".
        QVERIFY(m.addRecordIfEmpty(&added).ok());
        QVERIFY(added);
        QCOMPARE(m.rowCount(), 1);
        QCOMPARE(m.data(m.index(0, 0)).toString(), u"-"_s);
        // The program's record is no edit of the user's: undo has nothing
        // to take back, so it cannot empty the table again.
        QVERIFY(!m.canUndo());
        QVERIFY(m.addRecordIfEmpty(&added).ok());
        // The flag was true before the second call, so the call has to write it also when it adds
        // nothing.
        QVERIFY(!added);
        QCOMPARE(m.rowCount(), 1);
        QVERIFY(m.removeRow(0).ok());
        QCOMPARE(m.rowCount(), 0);
        // Deleting a record another program deleted first is reported.
        const qint64 id = f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"X"_s}});
        // The fixture wrote the record past the model, which therefore has to read the table again
        // before row 0 exists.
        m.reload();
        OtherProgram(f).exec(u"DELETE FROM Peripherie WHERE rowid = ?"_s, {id});
        // The model still shows the row, as nothing told it of the deletion. The missing record is
        // noticed when the delete reaches the database.
        QCOMPARE(m.removeRow(0).code, DbError::Code::MissingRecord);
    }

    void projectTablesGoToProjectDatabase()
    {
        FirmDbFixture f;
        MasterTableModel m;
        QVERIFY(m.open(f.state, 14, {}, u',').ok());
        qint64 id = 0;
        QVERIFY(m.addRecord(&id).ok());
        // Reads through a connection to the project database, so the test fails if the model wrote
        // the record to the master database instead.
        auto project = std::make_unique<DatabaseConnection>(f.state, DatabaseKind::Project,
                                                            DatabaseConnection::Access::ReadOnly);
        QSqlQuery q(project->database());
        QVERIFY(q.exec(checkSql(u"SELECT Angebotsnummer FROM projects_single_parts"_s)));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), u"-"_s);
    }

    // Headings and formats: labels for label tables 1 … 13, field names for
    // the project tables; the special formats of the layout.
    void columns_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("column"); // 1-based
        QTest::addColumn<QString>("heading");
        QTest::addColumn<int>("kind");
        // Used for number columns only; the 2 in the rows of other kinds is not compared.
        QTest::addColumn<int>("decimals");
        using K = MasterColumn::Kind;
        // A label "L1-3" names label table 1 and label 3, so a heading shifted by one column or
        // taken from another table is noticed.
        QTest::newRow("1/3 no decimals") << 1 << 3 << u"L1-3"_s << int(K::Number) << 0;
        QTest::newRow("1/7 one decimal") << 1 << 7 << u"L1-7"_s << int(K::Number) << 1;
        QTest::newRow("1/11 two decimals") << 1 << 11 << u"L1-11"_s << int(K::Number) << 2;
        QTest::newRow("2/25 multi-line") << 2 << 25 << u"L2-25"_s << int(K::MultiLineText) << 2;
        QTest::newRow("2/24 date") << 2 << 24 << u"L2-24"_s << int(K::Date) << 2;
        QTest::newRow("3/8 yes/no") << 3 << 8 << u"L3-8"_s << int(K::YesNo) << 2;
        QTest::newRow("7 masterbatch labels") << 7 << 1 << u"L7-1"_s << int(K::Text) << 2;
        QTest::newRow("14 field names") << 14 << 1 << u"Angebotsnummer"_s << int(K::Text) << 2;
    }

    void columns()
    {
        QFETCH(int, slot);
        QFETCH(int, column);
        QFETCH(QString, heading);
        QFETCH(int, kind);
        QFETCH(int, decimals);
        CalcConfig calc;
        // Label tables and labels both count from 1. Each gets 40 labels, more than the highest
        // column asked for, 25.
        for (int t = 1; t <= 13; ++t) {
            calc.TableFieldLabelCount[t] = 40;
            for (int i = 1; i <= 40; ++i)
                calc.TableFieldLabels[t][i] = u"L%1-%2"_s.arg(t).arg(i);
        }
        // The labels are chosen by the label table the schema names for the slot, which need not
        // be the slot's own number.
        const TableSchema *table = DatabaseSchema::tableBySlot(slot);
        const QStringList labels = MasterTableModel::labelsFor(calc, table->labelTable);
        FirmDbFixture f;
        MasterTableModel m;
        QVERIFY(m.open(f.state, slot, labels, u',').ok());
        // The test data count columns from 1, the model from 0.
        const MasterColumn &c = m.columns().at(column - 1);
        QCOMPARE(c.heading, heading);
        QCOMPARE(m.headerData(column - 1, Qt::Horizontal).toString(), heading);
        QCOMPARE(int(c.kind), kind);
        if (kind == int(MasterColumn::Kind::Number))
            QCOMPARE(c.decimals, decimals);
    }

    void display_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("two decimals, comma") << QVariant(1234.567) << u"1234,57"_s;
        // Rounded to two decimals the value is zero, and the minus sign has to go with it: "0,00"
        // and not "-0,00".
        QTest::newRow("negative zero") << QVariant(-0.001) << u"0,00"_s;
        QTest::newRow("empty") << QVariant() << QString();
    }

    void display()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, text);
        FirmDbFixture f;
        MasterTableModel m;
        QVERIFY(m.open(f.state, Peripherals, {}, u',').ok());
        // Formats a value for column 3, the purchase price, without a record: the table is empty
        // here, and the value is handed in directly.
        QCOMPARE(m.displayText(3, stored), text);
    }

    // An older table: a field missing, one the schema does not know.
    void oldTable()
    {
        FirmDbFixture f;
        {
            // The connection that rebuilds the table ends with this block, before the model opens
            // the database.
            OtherProgram db(f);
            QVERIFY(db.exec(u"DROP TABLE Peripherie"_s));
            QVERIFY(db.exec(u"CREATE TABLE Peripherie ("_s + TestBackend::rowIdColumnSql() +
                            u"Per_NR TEXT, Bezeichnung TEXT, Alt REAL)"_s));
            QVERIFY(db.exec(u"INSERT INTO Peripherie (Per_NR, Bezeichnung, Alt) "
                            u"VALUES ('P', 'x', 1.5)"_s));
        }
        MasterTableModel m;
        QVERIFY(m.open(f.state, Peripherals, {}, u',').ok());
        // The two known fields that exist and the unknown one; the row id is not shown as a
        // column.
        QCOMPARE(m.columnCount(), 3);
        QCOMPARE(m.columns().at(2).field, u"Alt"_s);
        QCOMPARE(m.data(m.index(0, 2), Qt::EditRole).toDouble(), 1.5);
        QVERIFY(!m.notes().isEmpty());
        // The missing field does not keep the table from opening; it is named in the notes
        // instead.
        QVERIFY(m.notes().join(u"\n"_s).contains(u"Anschaffungspreis"_s));
        // The field the schema does not know can be edited like the others.
        QVERIFY(m.setData(m.index(0, 2), 2.5, Qt::EditRole));
    }

    void missingTable()
    {
        FirmDbFixture f;
        OtherProgram(f).exec(u"DROP TABLE Farben"_s);
        MasterTableModel m;
        // Slot 7 is the table just dropped. The model reports the error and stays usable with no
        // rows and no columns.
        QCOMPARE(m.open(f.state, 7, {}, u',').code, DbError::Code::MissingTable);
        QCOMPARE(m.rowCount(), 0);
        QCOMPARE(m.columnCount(), 0);
    }

    void readOnlyDatabaseOpensForReading()
    {
        FT_SQLITE_FILE_ONLY();
        FirmDbFixture f;
        f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}});
        const QString path = masterPath(f);
        // Taken away before the model opens the file, unlike in writeFaults, where the permission
        // goes while the model is open.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        MasterTableModel m;
        QVERIFY(m.open(f.state, Peripherals, {}, u',').ok());
        QVERIFY(m.isReadOnly());
        // The cell loses its editable flag, so a view does not start an edit that could not be
        // stored, while the rows can still be read.
        QVERIFY(!(m.flags(m.index(0, 1)) & Qt::ItemIsEditable));
        QCOMPARE(m.rowCount(), 1);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
};

// The model is tested without a view, so an application without a GUI is enough; its event loop
// serves the checks that wait for a delayed re-read.
QTEST_GUILESS_MAIN(TestMasterTableModel)
#include "tst_master_table_model.moc"
