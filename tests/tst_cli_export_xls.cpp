/*
 * Exports a table of a firm database to an .xls workbook through the command-line tool and reads
 * the workbook back with FreeXL. The cells are compared with the records the fixture reads from
 * the database, so the test follows a value from the stored field to the sheet. Further tests
 * cover an empty table, a target file chosen by the caller, and arguments that must be refused.
 */
#include "support/cli_run.h"
#include "support/firm_db_fixture.h"
#include "support/freexl_sheet.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

class TestCliExportXls : public QObject
{
    Q_OBJECT

private:
    // Stands outside the slots section, because QtTest would run a private slot as a test.
    static CliRun run(const FirmDbFixture &fx, const QStringList &args)
    {
        return runCli(QStringList{u"--data-root"_s, fx.root.path(), u"export-xls"_s} + args);
    }

private Q_SLOTS:
    // Every cell of the workbook is the stored value of its field.
    void tableToExportFolder()
    {
        FirmDbFixture fx;
        QVERIFY(fx.created);
        // As long as the field takes.
        const QString longest = QString(u"Kunststoff mit Füllstoff € "_s).repeated(12).left(255);
        // The remark fills its field: 27 characters repeated 12 times give 324, cut to 255. The
        // other values cover umlauts, a decimal number and a leap day.
        const qint64 added =
            fx.add(u"Kunststoffstammdaten"_s, {{u"Mat_ID"_s, u"PA6-GF30"_s},
                                               {u"Handelsname"_s, u"Größe über Maß"_s},
                                               {u"Dichte"_s, u"1.36"_s},
                                               {u"Mat_Datum"_s, u"2024-02-29"_s},
                                               {u"Bemerkung"_s, longest}});
        QVERIFY(added > 0);
        fx.add(u"Kunststoffstammdaten"_s, {{u"Mat_ID"_s, u"-"_s}, {u"Staffel1"_s, u"2.5"_s}});
        // Folder 2 leads to VQ_FIRM01, and slot 6 to the table Kunststoffstammdaten.
        const CliRun cli = run(fx, {u"--folder"_s, u"2"_s, u"--slot"_s, u"6"_s});
        QVERIFY2(cli.exitCode == 0, cli.err.constData());
        const QJsonObject json = cli.json();
        const QString file =
            fx.root.file(u"VQ_FIRM01/export/Stammdaten_Kunststoffstammdaten.xls"_s);
        QCOMPARE(json.value(u"file"_s).toString(), file);
        QCOMPARE(json.value(u"sheet"_s).toString(), u"Stammdaten_Kunststoffstammdaten"_s);
        QVERIFY(QFileInfo::exists(fx.root.file(u"VQ_FIRM01/export/excel.log"_s)));

        const FreeXlSheet sheet = FreeXlSheet::read(file);
        QCOMPARE(sheet.status, FREEXL_OK);
        const TableSchema *table = DatabaseSchema::table(u"Kunststoffstammdaten"_s);
        // One column per field of the schema, in schema order, which the loop below relies on.
        QCOMPARE(int(sheet.columns), int(table->fields.size()));
        const QList<TableRecord> records = fx.all(u"Kunststoffstammdaten"_s, u"Mat_ID"_s);
        // The extra row is the heading, so record r is found in sheet row r + 1.
        QCOMPARE(int(sheet.rows), int(records.size()) + 1);
        // A folder without its configuration shows the field names as headings.
        QCOMPARE(sheet.cells.at(0).at(0).toString(), u"Mat_ID"_s);
        for (int r = 0; r < records.size(); ++r) {
            for (int c = 0; c < table->fields.size(); ++c) {
                const Field &f = table->fields.at(c);
                const QVariant stored = records.at(r).value(f.name);
                const QVariant got = sheet.cells.at(r + 1).at(c);
                // A field without a value must give an empty cell, not an empty text or a 0.
                if (stored.isNull()) {
                    QVERIFY2(!got.isValid(), qPrintable(f.name));
                } else if (f.type == FieldType::Single) {
                    // Compared as numbers, because QCOMPARE allows doubles a tiny rounding
                    // difference that a comparison of texts would not.
                    QCOMPARE(got.toDouble(), stored.toDouble());
                } else {
                    QCOMPARE(got.toString(), stored.toString());
                }
            }
        }
        // The records are sorted by Mat_ID, so "-" takes row 1 after the heading and "PA6-GF30"
        // row 2.
        QCOMPARE(sheet.cells.at(2).at(1).toString(), u"Größe über Maß"_s);
        QCOMPARE(sheet.cells.at(2).at(26).toString(), longest);
    }

    void emptyTableToFile()
    {
        FirmDbFixture fx;
        const QString out = fx.root.file(u"zuordnung.xls"_s);
        const CliRun r = run(fx, {u"--folder"_s, u"2"_s, u"--slot"_s, u"5"_s, u"--out"_s, out});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const FreeXlSheet sheet = FreeXlSheet::read(out);
        QCOMPARE(sheet.status, FREEXL_OK);
        // An empty table still gives a valid workbook with its heading row.
        QCOMPARE(sheet.rows, 1u);
        // The sheet is named after the table, not after the file chosen with --out.
        QCOMPARE(sheet.sheetName, u"Stammdaten_Zuordnung_Peripherie"_s);
        // With a target file given, the default export folder must not appear.
        QVERIFY(!QFileInfo::exists(fx.root.file(u"VQ_FIRM01/export"_s)));
    }

    void refusedArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        // Slot 11 and folder 12 lie outside the accepted numbers; the middle row leaves the slot
        // out altogether.
        QTest::newRow("no slot 11") << QStringList{u"--folder"_s, u"2"_s, u"--slot"_s, u"11"_s};
        QTest::newRow("slot missing") << QStringList{u"--folder"_s, u"2"_s};
        QTest::newRow("folder 12") << QStringList{u"--folder"_s, u"12"_s, u"--slot"_s, u"6"_s};
    }

    void refusedArguments()
    {
        QFETCH(QStringList, args);
        // The database is set up as in the other tests, so that the refusal comes from the
        // arguments.
        FirmDbFixture fx;
        const CliRun r = run(fx, args);
        QVERIFY(r.exitCode > 0);
        QVERIFY(!r.err.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCliExportXls)
#include "tst_cli_export_xls.moc"
