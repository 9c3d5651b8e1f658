#include "support/cli_run.h"
#include "support/firm_db_fixture.h"
#include "support/freexl_sheet.h"
#include "support/non_regular_files.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <limits>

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

    // What the workbook cannot keep as it is, the command names in its JSON
    // output (record key, field), on standard error and in the log: a text
    // beyond a cell's 32,767 characters (cut), an infinity and a text in a
    // number field (written as the text the grid shows, not left empty).
    void cellsNotKeptAreNamed()
    {
        FirmDbFixture fx;
        QVERIFY(fx.created);
        {
            auto db = fx.master();
            QSqlQuery q(db->database());
            QVERIFY(q.prepare(u"INSERT INTO \"Kunststoffstammdaten\" (\"Mat_ID\", \"Dichte\", "
                              u"\"Bemerkung\") VALUES (?, ?, ?)"_s));
            const QList<QVariantList> rows{
                {u"LANG"_s, 1.5, QString(40000, u'x')},
                {u"TXT"_s, u"abc"_s, QVariant()},
                {u"INF"_s, std::numeric_limits<double>::infinity(), QVariant()}};
            for (const QVariantList &row : rows) {
                for (int i = 0; i < row.size(); ++i)
                    q.bindValue(i, row.at(i));
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            }
        }
        const CliRun r = run(fx, {u"--folder"_s, u"2"_s, u"--slot"_s, u"6"_s});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QJsonArray notKept = r.json().value(u"notKept"_s).toArray();
        QCOMPARE(notKept.size(), 3);
        QHash<QString, QJsonObject> byKey;
        for (const QJsonValue &v : notKept)
            byKey.insert(v.toObject().value(u"key"_s).toString(), v.toObject());
        QCOMPARE(byKey.value(u"LANG"_s).value(u"field"_s).toString(), u"Bemerkung"_s);
        QCOMPARE(byKey.value(u"LANG"_s).value(u"kind"_s).toString(), u"cut"_s);
        QCOMPARE(byKey.value(u"LANG"_s).value(u"length"_s).toInt(), 40000);
        QCOMPARE(byKey.value(u"LANG"_s).value(u"kept"_s).toInt(), 32767);
        QCOMPARE(byKey.value(u"TXT"_s).value(u"field"_s).toString(), u"Dichte"_s);
        QCOMPARE(byKey.value(u"TXT"_s).value(u"text"_s).toString(), u"abc"_s);
        QCOMPARE(byKey.value(u"INF"_s).value(u"kind"_s).toString(), u"text"_s);
        QVERIFY2(r.err.contains("record LANG, field Bemerkung"), r.err.constData());
        const QByteArray log = fx.root.readBytes(u"VQ_FIRM01/export/excel.log"_s);
        QVERIFY2(log.contains("record TXT, field Dichte: \"abc\""), log.constData());
        QVERIFY2(log.contains("record INF, field Dichte"), log.constData());
    }

    // --out naming a FIFO, a device, a folder or a link to one of them is
    // refused with the path; the target stays what it was (a FIFO stayed a
    // FIFO, not a regular file), and nothing is left beside it.
    void outRefusesNonRegularTargets_data()
    {
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("kindWord");
        QTest::newRow("FIFO") << u"fifo"_s << u"FIFO"_s;
        QTest::newRow("null device") << u"device"_s << u"device"_s;
        QTest::newRow("folder") << u"folder"_s << u"folder"_s;
        QTest::newRow("link to a FIFO") << u"link-fifo"_s << u"FIFO"_s;
        QTest::newRow("link to a null device") << u"link-device"_s << u"device"_s;
    }
    void outRefusesNonRegularTargets()
    {
        QFETCH(QString, made);
        QFETCH(QString, kindWord);
        FirmDbFixture fx;
        QVERIFY(fx.created);
        TempRoot place;
        const QString out = place.file(u"out.xls"_s);
        const QString linkTarget = place.file(u"link-target"_s);
        QString kept = out;
        if (made == u"fifo")
            QVERIFY(NonRegularFiles::makeFifo(out));
        else if (made == u"folder")
            QVERIFY(QDir().mkdir(out));
        else if (made == u"device" && !NonRegularFiles::makeNullDevice(out))
            QSKIP("mknod is not permitted here");
        if (made.startsWith(u"link-"_s)) {
            if (made == u"link-fifo")
                QVERIFY(NonRegularFiles::makeFifo(linkTarget));
            else if (!NonRegularFiles::makeNullDevice(linkTarget))
                QSKIP("mknod is not permitted here");
            QVERIFY(NonRegularFiles::makeLink(linkTarget, out));
            kept = linkTarget;
        }
        const QString before = NonRegularFiles::kind(kept);
        const QStringList namesBefore =
            QDir(place.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        const CliRun r = run(fx, {u"--folder"_s, u"2"_s, u"--slot"_s, u"6"_s, u"--out"_s, out});
        QVERIFY(r.exitCode > 0);
        QVERIFY2(r.err.contains(out.toUtf8()), r.err.constData());
        QVERIFY2(r.err.contains(kindWord.toUtf8()), r.err.constData());
        QCOMPARE(NonRegularFiles::kind(kept), before);
        QCOMPARE(
            QDir(place.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            namesBefore);
    }

    // A link named with --out replaces the regular file it points to; the
    // link stays a link.
    void outLinkReplacesItsFile()
    {
        FirmDbFixture fx;
        TempRoot place;
        place.writeBytes(u"real.xls"_s, "old");
        const QString out = place.file(u"link.xls"_s);
        QVERIFY(NonRegularFiles::makeLink(place.file(u"real.xls"_s), out));
        const CliRun r = run(fx, {u"--folder"_s, u"2"_s, u"--slot"_s, u"6"_s, u"--out"_s, out});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QCOMPARE(NonRegularFiles::kind(out), u"link"_s);
        QCOMPARE(FreeXlSheet::read(place.file(u"real.xls"_s)).status, FREEXL_OK);
    }

    // In the export folder of the data root a planted link is never followed:
    // the workbook is refused naming it, a planted log is refused and reported;
    // the files the links point to keep their bytes.
    void plantedLinksInExportFolderNotFollowed_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<bool>("exportFails");
        QTest::newRow("workbook") << u"Stammdaten_Kunststoffstammdaten.xls"_s << true;
        QTest::newRow("log") << u"excel.log"_s << false;
    }
    void plantedLinksInExportFolderNotFollowed()
    {
        QFETCH(QString, planted);
        QFETCH(bool, exportFails);
        FirmDbFixture fx;
        TempRoot outside;
        outside.writeBytes(u"victim"_s, "not yours\n");
        fx.root.mkdir(u"VQ_FIRM01/export"_s);
        const QString link = fx.root.file(u"VQ_FIRM01/export/"_s + planted);
        QVERIFY(NonRegularFiles::makeLink(outside.file(u"victim"_s), link));
        const CliRun r = run(fx, {u"--folder"_s, u"2"_s, u"--slot"_s, u"6"_s});
        QVERIFY2(r.err.contains(link.toUtf8()), r.err.constData());
        QVERIFY2(r.err.contains("symbolic link"), r.err.constData());
        QCOMPARE(outside.readBytes(u"victim"_s), QByteArray("not yours\n"));
        QCOMPARE(NonRegularFiles::kind(link), u"link"_s);
        if (exportFails) {
            QVERIFY(r.exitCode > 0);
        } else {
            QVERIFY2(r.exitCode == 0, r.err.constData());
            QVERIFY(r.json().value(u"logError"_s).toString().contains(link));
        }
    }

    // A folder that is not there is named with the file.
    void missingFolderNamed()
    {
        FirmDbFixture fx;
        const QString out = fx.root.file(u"missing/dir/x.xls"_s);
        const CliRun r = run(fx, {u"--folder"_s, u"2"_s, u"--slot"_s, u"6"_s, u"--out"_s, out});
        QVERIFY(r.exitCode > 0);
        QVERIFY2(r.err.contains(out.toUtf8()), r.err.constData());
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
