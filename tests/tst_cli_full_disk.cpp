// The commands that write, run on a full disk: each fails with a message and
// leaves what was there before untouched, with no empty or cut file.
#include "support/calc_config_fixture.h"
#include "support/cli_run.h"
#include "support/small_disk.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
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

QTEST_GUILESS_MAIN(TestCliFullDisk)
#include "tst_cli_full_disk.moc"
