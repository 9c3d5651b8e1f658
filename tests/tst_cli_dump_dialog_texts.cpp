/*
 * Checks the dumps of dialog texts and table labels against German fixture files. installGerman()
 * copies these files into a temporary data root, the tool runs on that root, and single values are
 * picked out of its JSON. The failing cases leave out the folder or ask for a language that is not
 * installed, and must then print one error line and no output.
 */
#include "support/cli_run.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// A data root whose German dialog folder holds the fixture files.
void installGerman(const TempRoot &root)
{
    root.mkdir(QStringLiteral("VQ_INIT/DIALOG/GER"));
    const QDir dir(QStringLiteral(FT_TEST_DATA_DIR "/dialog/GER"));
    for (const QString &name : dir.entryList(QDir::Files))
        QFile::copy(dir.filePath(name), root.file(QStringLiteral("VQ_INIT/DIALOG/GER/") + name));
}

} // namespace

class TstCliDumpDialogTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dumpsDialogTexts();
    void dumpsTableLabels();
    void fails_data();
    void fails();
};

void TstCliDumpDialogTexts::dumpsDialogTexts()
{
    TempRoot root;
    installGerman(root);
    // The language is given in lower case on purpose; it has to find the folder GER and come back
    // as ".GER".
    const CliRun run =
        runCli({QStringLiteral("--data-root"), root.path(), QStringLiteral("dump"),
                QStringLiteral("dialog-texts"), QStringLiteral("--lang"), QStringLiteral("ger")});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(json.value(QStringLiteral("Dialogsprache")).toString(), QStringLiteral(".GER"));
    const QJsonObject sections = json.value(QStringLiteral("sections")).toObject();
    // Texts are found by section and then by key. Keys are strings with leading zeros, so "005"
    // must not be looked up as 5.
    QCOMPARE(
        sections.value(QStringLiteral("C00")).toObject().value(QStringLiteral("005")).toString(),
        QStringLiteral("Drucken"));
    // A text with a comma and an umlaut has to come out whole.
    QCOMPARE(sections.value(QStringLiteral("FTConfig"))
                 .toObject()
                 .value(QStringLiteral("003"))
                 .toString(),
             QStringLiteral("Öffnen, Speichern"));
    // Some sections use a key of two parts, here "02,01", kept as one string with its comma.
    QCOMPARE(sections.value(QStringLiteral("E150_Info_2"))
                 .toObject()
                 .value(QStringLiteral("02,01"))
                 .toString(),
             QStringLiteral("Zelle a1 b2"));
    // A missing file does not fail the dump: the exit code is 0 and the file is listed here. The
    // path keeps its backslashes, and dataPath() is joined without adding a separator.
    const QJsonArray missing = json.value(QStringLiteral("missingFiles")).toArray();
    QVERIFY(missing.contains(
        QJsonValue(root.dataPath() + QStringLiteral("VQ_INIT\\DIALOG\\GER\\C01.GER"))));
}

void TstCliDumpDialogTexts::dumpsTableLabels()
{
    TempRoot root;
    installGerman(root);
    // No language is given here, and the German labels are expected.
    const CliRun run = runCli({QStringLiteral("--data-root"), root.path(), QStringLiteral("dump"),
                               QStringLiteral("table-labels")});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    const QJsonObject counts = json.value(QStringLiteral("TableFieldLabelCount")).toObject();
    QCOMPARE(counts.value(QStringLiteral("01")).toInt(), 5);
    QCOMPARE(counts.value(QStringLiteral("22")).toInt(), 3);
    const QJsonArray table1 = json.value(QStringLiteral("DefaultTableFieldLabels"))
                                  .toObject()
                                  .value(QStringLiteral("01"))
                                  .toArray();
    // The array is one longer than the count: 5 counted labels plus the entry at index 0, which
    // names the table itself, make 6.
    QCOMPARE(table1.size(), 6);
    QCOMPARE(table1.at(0).toString(), QStringLiteral("Tabelle 1 Größe"));
}

void TstCliDumpDialogTexts::fails_data()
{
    QTest::addColumn<QStringList>("command");
    // Tells fails() whether to install the German files before the run.
    QTest::addColumn<bool>("withGerman");

    // The German folder is present in this row, so the test shows that it does not stand in for
    // the missing English one.
    QTest::newRow("no English folder")
        << QStringList{"dump", "dialog-texts", "--lang", "ENG"} << true;
    QTest::newRow("unknown language")
        << QStringList{"dump", "dialog-texts", "--lang", "FRA"} << true;
    QTest::newRow("no table label file")
        << QStringList{"dump", "table-labels", "--lang", "ENG"} << true;
    QTest::newRow("empty data root") << QStringList{"dump", "table-labels"} << false;
}

void TstCliDumpDialogTexts::fails()
{
    QFETCH(QStringList, command);
    QFETCH(bool, withGerman);
    TempRoot root;
    if (withGerman)
        installGerman(root);
    const CliRun run = runCli(QStringList{QStringLiteral("--data-root"), root.path()} + command);
    // Just positive codes pass, so a negative one is not taken for an orderly failure.
    QVERIFY(run.exitCode > 0);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(run.err.count('\n'), 1);
}

QTEST_GUILESS_MAIN(TstCliDumpDialogTexts)
#include "tst_cli_dump_dialog_texts.moc"
