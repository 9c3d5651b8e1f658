/*
 * Checks the dump of the folder configuration: the values read from folder.cfg and the table of
 * paths worked out for the samples and the ten firms. folderConfigLines() makes a complete file,
 * the test places it in a temporary root together with one firm folder, and the printed JSON is
 * compared value by value. The failing cases leave out the root or the file and check the wording
 * of the error.
 */
#include "store/legacy_text_file.h"
#include "support/cli_run.h"
#include "support/temp_root.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Builds the file line by line, and the order carries the meaning: 4 head lines with the language
// in the third, 10 descriptions, a separator, 10 activation flags and the end line, 26 lines in
// all.
QStringList folderConfigLines()
{
    QStringList lines{QStringLiteral("---"), QStringLiteral("---"), QStringLiteral(".ENG"),
                      QStringLiteral("---")};
    // For i = 3 the line reads "folder 03: Firma 3, Werk": the number is padded in the prefix but
    // not in the description.
    for (int i = 1; i <= 10; ++i)
        lines.append(
            QStringLiteral("folder %1: Firma %2, Werk").arg(i, 2, 10, QLatin1Char('0')).arg(i));
    lines.append(QStringLiteral("---"));
    // Folder 1 alone is active. The flags are stored in quotes and are expected as plain numbers
    // in the dump.
    for (int i = 1; i <= 10; ++i)
        lines.append(i == 1 ? QStringLiteral("\"1\"") : QStringLiteral("\"0\""));
    lines.append(QStringLiteral("---------------- END -----------"));
    return lines;
}

} // namespace

class TestCliDumpFolderConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dumpsTheFolderConfiguration();
    void fails_data();
    void fails();
};

void TestCliDumpFolderConfig::dumpsTheFolderConfiguration()
{
    TempRoot root;
    root.writeLines(QStringLiteral("VQ_INIT/folder.cfg"), folderConfigLines());
    // The name is in lower case on purpose, while the tool's own paths use capitals; the lookup
    // has to find it all the same.
    root.mkdir(QStringLiteral("vq_firm01"));
    const CliRun run = runCli({QStringLiteral("--data-root"), root.path(), QStringLiteral("dump"),
                               QStringLiteral("folder-config")});
    QCOMPARE(run.exitCode, 0);
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(run.out, &error).object();
    // Checked before the values, because a failed parse gives an empty object whose lookups just
    // return defaults.
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(json.value(QStringLiteral("Dialogsprache")).toString(), QStringLiteral(".ENG"));
    const QJsonArray descriptions = json.value(QStringLiteral("FolderDescription")).toArray();
    QCOMPARE(descriptions.size(), 10);
    // Index 9 is folder 10. The prefix up to the colon is gone, and the comma inside the
    // description is kept.
    QCOMPARE(descriptions.at(9).toString(), QStringLiteral("Firma 10, Werk"));
    const QJsonArray activation = json.value(QStringLiteral("FolderActivation")).toArray();
    QCOMPARE(activation.size(), 10);
    QCOMPARE(activation.at(0).toInt(), 1);
    QCOMPARE(activation.at(1).toInt(), 0);
    QCOMPARE(json.value(QStringLiteral("complete")).toBool(), true);
    // The language ".ENG" becomes the folder name without its dot. The path is printed although
    // this test never creates that folder.
    QCOMPARE(json.value(QStringLiteral("DialogFolder")).toString(),
             root.path() + QStringLiteral("\\VQ_INIT\\DIALOG\\ENG\\"));

    const QJsonArray table = json.value(QStringLiteral("FolderTable")).toArray();
    // Row 0 stands for the samples and rows 1 to 10 for the firms, so the row number equals the
    // firm number.
    QCOMPARE(table.size(), 11);
    const QJsonObject samples = table.at(0).toObject();
    QCOMPARE(samples.value(QStringLiteral("MasterDatabasePath")).toString(),
             root.path() + QStringLiteral("\\VQ_SAMPLES\\ZUNTARFT_SAMPLES.MDB"));
    QCOMPARE(samples.value(QStringLiteral("FirmFolderExists")).toBool(), false);
    const QJsonObject firm01 = table.at(1).toObject();
    // The resolved path shows the name as it is on disk, in lower case and with a forward slash.
    QCOMPARE(firm01.value(QStringLiteral("FirmFolderResolved")).toString(),
             root.path() + QStringLiteral("/vq_firm01"));
    QCOMPARE(firm01.value(QStringLiteral("FirmFolderExists")).toBool(), true);
    QCOMPARE(table.at(10).toObject().value(QStringLiteral("DocumentDatabasePath")).toString(),
             root.path() + QStringLiteral("\\VQ_FIRM10\\VARENO_FIRM10_DMS.mdb"));
}

void TestCliDumpFolderConfig::fails_data()
{
    QTest::addColumn<QString>("kind");
    // Part of the message that tells the two failures apart.
    QTest::addColumn<QString>("mentions");
    QTest::newRow("no data root") << "noroot"
                                  << "data root does not exist";
    QTest::newRow("no folder.cfg") << "nofile"
                                   << "folder.cfg";
}

void TestCliDumpFolderConfig::fails()
{
    QFETCH(QString, kind);
    QFETCH(QString, mentions);
    TempRoot root;
    // Present in both rows, so "nofile" fails on folder.cfg itself and not on its folder.
    root.mkdir(QStringLiteral("VQ_INIT"));
    const QString dataRoot =
        kind == QLatin1String("noroot") ? root.path() + QStringLiteral("/missing") : root.path();
    const CliRun run = runCli({QStringLiteral("--data-root"), dataRoot, QStringLiteral("dump"),
                               QStringLiteral("folder-config")});
    QVERIFY(run.exitCode != 0);
    QVERIFY(run.out.isEmpty());
    const QString err = QString::fromUtf8(run.err);
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
    QVERIFY2(err.contains(mentions), qPrintable(err));
}

QTEST_GUILESS_MAIN(TestCliDumpFolderConfig)
#include "tst_cli_dump_folder_config.moc"
