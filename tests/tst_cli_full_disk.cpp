// The commands that write, run on a full disk: each fails with a message and
// leaves what was there before untouched, with no empty or cut file.
#include "support/calc_config_fixture.h"
#include "support/cli_run.h"
#include "support/firm_db_fixture.h"
#include "support/small_disk.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every file of a folder with its bytes.
QHash<QString, QByteArray> folderBytes(const QString &dir)
{
    QHash<QString, QByteArray> files;
    const QDir folder(dir);
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden))
        files.insert(name, readFileBytes(folder.filePath(name)));
    return files;
}

} // namespace

class TestCliFullDisk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void calcConfigRewriteKeepsEveryFile();
    void accountTemplateIsNotLeftEmpty();
    void dbCreateLeavesNoFile();
    void exportNamesTheCause_data();
    void exportNamesTheCause();
    void printNamesTheCause();
    void initDataRootLeavesNoHalfTree();
};

void TestCliFullDisk::calcConfigRewriteKeepsEveryFile()
{
    CalcConfigFixture fx;
    const QString firmdata = fx.root().file(u"VQ_FIRM01/firmdata"_s);
    fx.setLine(1, 6, u"0"_s); // the rewrite would change file 01
    SmallDisk disk(firmdata);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.skipReason()));
    QVERIFY(disk.fill());
    const QHash<QString, QByteArray> before = folderBytes(firmdata);

    const CliRun r = runCli({u"--data-root"_s, fx.root().path(), u"calc-config"_s, u"rewrite"_s,
                             u"--folder"_s, u"2"_s});
    QVERIFY(r.exitCode > 0);
    QVERIFY2(r.err.contains("ZUNTAR20_CFG_01.cfg"), r.err.constData());
    QCOMPARE(folderBytes(firmdata), before); // no file changed, no temporary file left
}

void TestCliFullDisk::accountTemplateIsNotLeftEmpty()
{
    TempRoot root;
    const QString init = root.file(u"VQ_INIT"_s);
    SmallDisk disk(init);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.skipReason()));
    QVERIFY(disk.fill());
    const QStringList args{u"--data-root"_s, root.path(), u"init"_s, u"account-template"_s};

    const CliRun full = runCli(args);
    QVERIFY(full.exitCode > 0);
    QVERIFY2(full.err.contains("vareno_00.cfg"), full.err.constData());
    QCOMPARE(QDir(init).entryList(QDir::Files | QDir::Hidden), QStringList{u"zz_filler"_s});

    // With room again the template is written, not refused as existing.
    disk.release();
    QCOMPARE(runCli(args).exitCode, 0);
    QVERIFY(!root.readBytes(u"VQ_INIT/vareno_00.cfg"_s).isEmpty());
}

void TestCliFullDisk::dbCreateLeavesNoFile()
{
    TempRoot root;
    const QString firm = root.file(u"VQ_FIRM01"_s);
    SmallDisk disk(firm);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.skipReason()));
    QVERIFY(disk.fill());

    const CliRun r =
        runCli({u"--data-root"_s, root.path(), u"db"_s, u"create"_s, u"--folder"_s, u"2"_s});
    QVERIFY(r.exitCode > 0);
    QVERIFY(!r.err.isEmpty());
    QCOMPARE(QDir(firm).entryList(QDir::Files | QDir::Hidden), QStringList{u"zz_filler"_s});
}

// An export into a full export folder, or one with a few kilobytes free,
// fails naming the cause and the file; the previous workbook and log keep
// their bytes (the log is not emptied) and no temporary file is left.
void TestCliFullDisk::exportNamesTheCause_data()
{
    QTest::addColumn<bool>("filled");
    QTest::newRow("no room") << true;
    QTest::newRow("64 KB free") << false;
}

void TestCliFullDisk::exportNamesTheCause()
{
    QFETCH(bool, filled);
    FirmDbFixture fx;
    QVERIFY(fx.created);
    const QString remark = QString(u"Bemerkung mit Füllstoff "_s).repeated(12).left(250);
    for (int i = 0; i < 400; ++i)
        QVERIFY(fx.add(u"Kunststoffstammdaten"_s, {{u"Mat_ID"_s, u"PA%1"_s.arg(i)},
                                                   {u"Bemerkung"_s, remark + QString::number(i)}}) >
                0);
    const QString book = u"Stammdaten_Kunststoffstammdaten.xls"_s;
    fx.root.writeBytes(u"VQ_FIRM01/export/"_s + book, "previous workbook");
    fx.root.writeBytes(u"VQ_FIRM01/export/excel.log"_s, "previous log");
    const QString exportDir = fx.root.file(u"VQ_FIRM01/export"_s);
    SmallDisk disk(exportDir);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.skipReason()));
    if (filled)
        QVERIFY(disk.fill());
    const QHash<QString, QByteArray> before = folderBytes(exportDir);

    const CliRun r = runCli({u"--data-root"_s, fx.root.path(), u"export-xls"_s, u"--folder"_s,
                             u"2"_s, u"--slot"_s, u"6"_s});
    QVERIFY(r.exitCode > 0);
    QVERIFY2(r.err.contains("No space left on device"), r.err.constData());
    QVERIFY2(r.err.contains(fx.root.file(u"VQ_FIRM01/export/"_s + book).toUtf8()),
             r.err.constData());
    QVERIFY2(!r.err.contains("Unknown error"), r.err.constData());
    QHash<QString, QByteArray> after = folderBytes(exportDir);
    QCOMPARE(after.keys().size(), before.keys().size()); // no temporary file left
    QCOMPARE(after.value(book), before.value(book));
    // The log tells of the failure whole where it fits, else it stays as it was.
    const QByteArray log = after.value(u"excel.log"_s);
    if (filled) {
        QCOMPARE(log, before.value(u"excel.log"_s));
        QVERIFY2(r.err.contains("the log was not written"), r.err.constData());
    } else {
        QVERIFY2(log.contains("Failed: cannot write") && log.contains("No space left on device"),
                 log.constData());
    }
}

// A PDF on a full disk fails naming the cause and the file.
void TestCliFullDisk::printNamesTheCause()
{
    QTemporaryDir dir;
    const QString root = dir.filePath(u"root"_s);
    const CliRun init = runCli({u"init-dataroot"_s, root});
    QVERIFY2(init.exitCode == 0, init.err.constData());
    const QString out = dir.filePath(u"pdf"_s);
    SmallDisk disk(out);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.skipReason()));
    QVERIFY(disk.fill());
    const QString pdf = out + u"/c200.pdf"_s;
    const CliRun r = runCli({u"--data-root"_s, root, u"print"_s, u"--folder"_s, u"2"_s,
                             u"--source"_s, u"C200_FTConfig_CFG"_s, u"--pdf"_s, pdf});
    QVERIFY(r.exitCode > 0);
    QVERIFY2(r.err.contains("No space left on device"), r.err.constData());
    QVERIFY2(r.err.contains(pdf.toUtf8()), r.err.constData());
    QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{u"zz_filler"_s});
}

// A data root built on a disk too small for it fails naming the cause and
// leaves neither the data root's folder nor the folder it was built in, so
// the next run does not take a half-built tree for a data root.
void TestCliFullDisk::initDataRootLeavesNoHalfTree()
{
    QTemporaryDir dir;
    const QString place = dir.filePath(u"disk"_s);
    SmallDisk disk(place, 256 * 1024);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.skipReason()));
    const QString root = place + u"/root"_s;
    const CliRun r = runCli({u"init-dataroot"_s, root});
    QVERIFY(r.exitCode > 0);
    QVERIFY2(r.err.contains("No space left on device"), r.err.constData());
    QVERIFY2(!r.err.contains(".building-"), r.err.constData());
    QCOMPARE(QDir(place).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

QTEST_GUILESS_MAIN(TestCliFullDisk)
#include "tst_cli_full_disk.moc"
