/*
 * Runs the print command of the command-line tool and reads the PDF back as text and page size.
 * initTestCase has the tool build one data root, which m_root names, and print() puts that root
 * and folder 2 in front of the arguments of a test; everyRecordPrinted builds a root of its own
 * because it adds records. The checks look at exit code, JSON counts, printed text, sheet
 * orientation and error text.
 */
#include "masterdata/database_schema.h"
#include "support/cli_run.h"
#include "support/non_regular_files.h"
#include "support/pdf_text.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// ftconfig-cli print on a data root as init-dataroot builds it.
class TestCliPrint : public QObject
{
    Q_OBJECT

private:
    // Holds the data root and the PDFs of two tests, and deletes them when the test object goes.
    QTemporaryDir m_dir;
    QString m_root;

    CliRun print(const QStringList &args)
    {
        return runCli(QStringList{u"--data-root"_s, m_root, u"print"_s, u"--folder"_s, u"2"_s} +
                      args);
    }

private Q_SLOTS:
    // Qt Test runs this once before the other slots and calls none of them when it fails, so they
    // can rely on m_root.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_root = m_dir.filePath(u"root"_s);
        const CliRun init = runCli({u"init-dataroot"_s, m_root});
        QVERIFY2(init.exitCode == 0, init.err.constData());
    }

    void c200PrintsItsGridWithHeader_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<bool>("landscape");
        // An empty orientation leaves the option off, and the sheet is then expected upright.
        QTest::newRow("German, portrait") << u"GER"_s << QString() << false;
        QTest::newRow("English, landscape") << u"ENG"_s << u"landscape"_s << true;
    }
    void c200PrintsItsGridWithHeader()
    {
        QFETCH(QString, lang);
        QFETCH(QString, orientation);
        QFETCH(bool, landscape);
        const QString pdf = m_dir.filePath(u"c200_%1.pdf"_s.arg(lang));
        QStringList args{u"--source"_s, u"C200_FTConfig_CFG"_s,   u"--pdf"_s,  pdf,
                         u"--now"_s,    u"2024-03-05T14:07:09"_s, u"--lang"_s, lang};
        if (!orientation.isEmpty())
            args << u"--orientation"_s << orientation;
        const CliRun r = print(args);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QCOMPARE(r.json().value(u"jobName"_s).toString(), u"VARENO_C200_Main_Config"_s);
        QCOMPARE(r.json().value(u"pagesPrinted"_s).toInt(), 1);
        const QString text = pdfText(pdf);
        // simplified() joins the gaps that column layout leaves in the extracted text to single
        // spaces. The line is expected to end in Seite 1 for ENG as well.
        const QString first = text.section(u'\n', 0, 0).simplified();
        QVERIFY2(first.startsWith(u"VARENO®|ZUNTAR-CFG 2.99.10 |"_s), qPrintable(first));
        QVERIFY2(first.endsWith(u"Seite 1"_s), qPrintable(first));
        QVERIFY2(text.contains(u"Setup: C200"_s), qPrintable(text));
        // The value has the form width, x, height: 595 x 842 pts splits so that at(0) is 595 and
        // at(2) is 842, and 595 > 842 is false, which means portrait.
        const QStringList size = pdfInfo(pdf, u"Page size"_s).split(u' ');
        QVERIFY(size.size() >= 3);
        QCOMPARE(size.at(0).toDouble() > size.at(2).toDouble(), landscape);
    }

    // Sources of other windows: the user list (landscape, header form A with
    // the fixed date form) and a text group of the dialog text editor.
    void otherSources_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QStringList>("contains");
        QTest::addColumn<bool>("landscape");
        // The fixed time 2024-03-05T14:07:09 comes out month first as 03-05-2024. A firstLine that
        // stops earlier, as for the machine cost rows, leaves what follows up to the page number
        // unchecked.
        QTest::newRow("userlist")
            << QStringList{u"--source"_s, u"userlist"_s}
            << u"VARENO®//ZUNTAR//CFG 2.99.10// Firma Abteilung 03-05-2024 // 14:07:09"_s
            << QStringList{u"VQ_FIR"_s, u"R W S"_s, u"admin"_s} << true;
        QTest::newRow("Stammdaten slot 1")
            << QStringList{u"--source"_s, u"Stammdaten"_s, u"--slot"_s, u"1"_s}
            << u"VARENO®//ZUNTAR//CFG 2.99.10// 03-05-2024 // 14:07:09"_s
            << QStringList{u"Setup: SpritzgiessMaschinen1"_s} << true;
        QTest::newRow("machine cost list")
            << QStringList{u"--source"_s, u"Stammdaten_Maschinen"_s}
            << u"VARENO®//ZUNTAR//CFG 2.99.10//"_s
            << QStringList{u"Setup: Maschinenkosten"_s, u"M01"_s, u"Spritzgiessmaschine 800 kN"_s}
            << true;
        QTest::newRow("machine cost calculation")
            << QStringList{u"--source"_s, u"Stammdaten_Maschinen_Detail"_s, u"--id"_s, u"1"_s}
            << u"VARENO®//ZUNTAR//CFG 2.99.10//"_s
            << QStringList{u"Setup: Maschinenstundensätze"_s, u"M01"_s,
                           u"Maschinenstundensatz /h"_s, u"1 Schicht(en)"_s}
            << true;
        QTest::newRow("Dialogtexte group 20")
            << QStringList{u"--source"_s, u"Dialogtexte"_s, u"--group"_s, u"20"_s}
            << u"VARENO®//ZUNTAR//CFG 2.99.10// Firma Abteilung"_s << QStringList{u"/ Nr. : 20"_s}
            << false;
    }
    void otherSources()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, firstLine);
        QFETCH(QStringList, contains);
        QFETCH(bool, landscape);
        // The row name becomes the file name, so it must be unique and free of slashes.
        const QString pdf = m_dir.filePath(u"%1.pdf"_s.arg(QTest::currentDataTag()));
        const CliRun r =
            print(args + QStringList{u"--pdf"_s, pdf, u"--now"_s, u"2024-03-05T14:07:09"_s});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QString text = pdfText(pdf);
        const QString first = text.section(u'\n', 0, 0).simplified();
        QVERIFY2(first.startsWith(firstLine), qPrintable(first));
        QVERIFY2(first.endsWith(u"Seite 1"_s), qPrintable(first));
        for (const QString &c : contains)
            QVERIFY2(text.simplified().contains(c), qPrintable(c + u" in "_s + text));
        const QStringList size = pdfInfo(pdf, u"Page size"_s).split(u' ');
        QVERIFY(size.size() >= 3);
        QCOMPARE(size.at(0).toDouble() > size.at(2).toDouble(), landscape);
    }

    // --pdf naming a FIFO, a device or a folder (or a link to one) is refused
    // with the path and leaves it as it was; a link to a regular file replaces
    // that file.
    void pdfTargets_data()
    {
        QTest::addColumn<QString>("made");
        // An empty kindWord marks the one row that must succeed; in the others it is the word the
        // error has to contain.
        QTest::addColumn<QString>("kindWord");
        QTest::newRow("FIFO") << u"fifo"_s << u"FIFO"_s;
        QTest::newRow("null device") << u"device"_s << u"device"_s;
        QTest::newRow("folder") << u"folder"_s << u"folder"_s;
        QTest::newRow("link to a null device") << u"link-device"_s << u"device"_s;
        QTest::newRow("link to a file") << u"link-file"_s << QString();
    }
    void pdfTargets()
    {
        QFETCH(QString, made);
        QFETCH(QString, kindWord);
        QTemporaryDir place;
        const QString pdf = place.filePath(u"out.pdf"_s);
        const QString linkTarget = place.filePath(u"link-target"_s);
        // The path whose kind must be the same after the run: the PDF path itself, or for a link
        // what it points to.
        QString kept = pdf;
        // Making the null device is part of its condition. When that works, the chain goes on to
        // the two link cases, which do not match, and ends with the device in place.
        if (made == u"fifo")
            QVERIFY(NonRegularFiles::makeFifo(pdf));
        else if (made == u"folder")
            QVERIFY(QDir().mkdir(pdf));
        else if (made == u"device" && !NonRegularFiles::makeNullDevice(pdf))
            QSKIP("mknod is not permitted here");
        else if (made == u"link-device") {
            // Making a device node needs a privilege that an ordinary user lacks, so the row is
            // skipped there rather than failed.
            if (!NonRegularFiles::makeNullDevice(linkTarget))
                QSKIP("mknod is not permitted here");
            QVERIFY(NonRegularFiles::makeLink(linkTarget, pdf));
            kept = linkTarget;
        } else if (made == u"link-file") {
            QFile f(linkTarget);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The old content lets the text check below show that the file behind the link was
            // replaced.
            f.write("old");
            f.close();
            QVERIFY(NonRegularFiles::makeLink(linkTarget, pdf));
            kept = linkTarget;
        }
        const QString before = NonRegularFiles::kind(kept);
        const CliRun r = print({u"--source"_s, u"C200_FTConfig_CFG"_s, u"--pdf"_s, pdf});
        QCOMPARE(NonRegularFiles::kind(kept), before);
        if (kindWord.isEmpty()) {
            QVERIFY2(r.exitCode == 0, r.err.constData());
            QVERIFY(pdfText(linkTarget).contains(u"Setup: C200"_s));
            // Writing has to go through the link: had the tool put a new file in its place, pdf
            // would no longer be a link.
            QCOMPARE(NonRegularFiles::kind(pdf), u"link"_s);
            return;
        }
        QVERIFY(r.exitCode > 0);
        // The message must name the path as given on the command line, also where the trouble lies
        // in the link's target.
        QVERIFY2(r.err.contains(pdf.toUtf8()), r.err.constData());
        QVERIFY2(r.err.contains(kindWord.toUtf8()), r.err.constData());
    }

    // A master table prints every record, not only the rows its lazy grid
    // model has fetched (once the first 200), and every key whole.
    void everyRecordPrinted_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<bool>("wholePrintout");
        QTest::newRow("406 records") << 406 << true;
        // Reading the text of 100,000 records back is left out: this row prints page 1 and checks
        // the counts alone.
        QTest::newRow("100,000 records") << 100000 << false;
    }
    void everyRecordPrinted()
    {
        QFETCH(int, records);
        QFETCH(bool, wholePrintout);
        QTemporaryDir dir;
        const QString root = dir.filePath(u"root"_s);
        const CliRun init = runCli({u"init-dataroot"_s, root});
        QVERIFY2(init.exitCode == 0, init.err.constData());
        // Folder 2 is VQ_FIRM01.
        QString database;
        // The search ignores case because the file name on disk may be spelled differently from
        // the one here.
        for (QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString file = it.next();
            if (it.fileName().compare(u"ZUNTARFT_FIRM01.MDB"_s, Qt::CaseInsensitive) == 0)
                database = file;
        }
        QVERIFY(!database.isEmpty());
        const TableSchema &table = *DatabaseSchema::tableBySlot(1);
        // A new data root may already have records in this table, so the later counts add them to
        // the inserted ones.
        int before = 0;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"fill"_s);
            db.setDatabaseName(database);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(u"SELECT COUNT(*) FROM "_s + table.name) && q.next());
            before = q.value(0).toInt();
            // One transaction around the inserts spares SQLite a write to disk for each of up to
            // 100,000 rows.
            QVERIFY(db.transaction());
            // Table and column names cannot be bound as values, so they are set into the text;
            // table and key come from the schema of slot 1, the slot printed below.
            QVERIFY(q.prepare(u"INSERT INTO %1 (%2, Bezeichnung) VALUES (?, ?)"_s.arg(
                table.name, table.keyField)));
            for (int i = 1; i <= records; ++i) {
                // The number is padded to six digits, 1 giving ZZ-KH-PA46-GF30-000001. With equal
                // length no key is the start of another, so contains() finds exactly the key asked
                // for.
                q.addBindValue(u"ZZ-KH-PA46-GF30-%1"_s.arg(i, 6, 10, QChar(u'0')));
                q.addBindValue(u"Spritzgießmaschine mit langem Namen Nr. %1"_s.arg(i));
                QVERIFY(q.exec());
            }
            QVERIFY(db.commit());
        }
        QSqlDatabase::removeDatabase(u"fill"_s);
        const QString pdf = dir.filePath(u"all.pdf"_s);
        QStringList args{
            u"--data-root"_s, root,        u"print"_s, u"--folder"_s, u"2"_s, u"--source"_s,
            u"Stammdaten"_s,  u"--slot"_s, u"1"_s,     u"--pdf"_s,    pdf};
        // With --pages 1-1 one page is written, but rowsPrinted and pageCount still have to cover
        // the whole table.
        if (!wholePrintout)
            args << u"--pages"_s << u"1-1"_s;
        const CliRun r = runCli(args);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QCOMPARE(r.json().value(u"rowsPrinted"_s).toInt(), before + records);
        // Integer division: 406 / 60 is 6, so the 406 new records alone need seven pages or more.
        QVERIFY(r.json().value(u"pageCount"_s).toInt() > (before + records) / 60);
        if (wholePrintout) {
            const QString text = pdfText(pdf);
            // Checks the first and last inserted record and two around the 200 rows of the first
            // fetch, where an unfinished list would stop.
            for (int i : {1, 200, 201, records})
                QVERIFY2(text.contains(u"ZZ-KH-PA46-GF30-%1"_s.arg(i, 6, 10, QChar(u'0'))),
                         qPrintable(QString::number(i)));
        }
    }

    void refusedArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // Must be the same path as in the last check of refusedArguments(), which looks for a file
        // there after each call.
        const QString pdf = u"/tmp/ftconfig-cli-print-refused.pdf"_s;
        QTest::newRow("unknown source") << QStringList{u"--source"_s, u"Nichts"_s, u"--pdf"_s, pdf}
                                        << u"unknown print source Nichts"_s;
        QTest::newRow("source that needs its window")
            << QStringList{u"--source"_s, u"Sonderkosten"_s, u"--pdf"_s, pdf}
            << u"needs its window"_s;
        QTest::newRow("text group that does not exist")
            << QStringList{u"--source"_s, u"Dialogtexte"_s, u"--group"_s, u"99"_s, u"--pdf"_s, pdf}
            << u"needs --group N"_s;
        QTest::newRow("master table slot that does not exist")
            << QStringList{u"--source"_s, u"Stammdaten"_s, u"--slot"_s, u"11"_s, u"--pdf"_s, pdf}
            << u"needs --slot S"_s;
        QTest::newRow("machine cost calculation without a record")
            << QStringList{u"--source"_s, u"Stammdaten_Maschinen_Detail"_s, u"--pdf"_s, pdf}
            << u"needs --id ID"_s;
        QTest::newRow("machine cost record that does not exist")
            << QStringList{u"--source"_s, u"Stammdaten_Maschinen_Detail"_s,
                           u"--id"_s,     u"999"_s,
                           u"--pdf"_s,    pdf}
            << u"no machine cost record with ID 999"_s;
        // The C200 source prints a single page, as c200PrintsItsGridWithHeader expects, so pages 4
        // to 5 hold nothing.
        QTest::newRow("pages after the end")
            << QStringList{u"--source"_s, u"C200_FTConfig_CFG"_s, u"--pdf"_s,
                           pdf,           u"--pages"_s,           u"4-5"_s}
            << u"prints none"_s;
        QTest::newRow("pages not a range")
            << QStringList{u"--source"_s, u"C200_FTConfig_CFG"_s, u"--pdf"_s,
                           pdf,           u"--pages"_s,           u"x"_s}
            << u"--pages needs A-B"_s;
        QTest::newRow("margins that leave no page")
            << QStringList{u"--source"_s, u"C200_FTConfig_CFG"_s, u"--pdf"_s,
                           pdf,           u"--margins"_s,         u"9000,9000,0,0"_s}
            << u"no printable area"_s;
        QTest::newRow("unwritable pdf") << QStringList{u"--source"_s, u"C200_FTConfig_CFG"_s,
                                                       u"--pdf"_s, u"/nonexistent-dir/x.pdf"_s}
                                        << u"cannot write /nonexistent-dir/x.pdf"_s;
    }
    void refusedArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const CliRun r = print(args);
        QVERIFY(r.exitCode > 0);
        QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
        QVERIFY(!QFile::exists(u"/tmp/ftconfig-cli-print-refused.pdf"_s));
    }
};

QTEST_GUILESS_MAIN(TestCliPrint)
#include "tst_cli_print.moc"
