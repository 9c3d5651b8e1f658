/*
 * Checks how the installation settings are read and when their built-in defaults stand in. Apart
 * from the check of the defaults themselves, each test creates its own temporary data root, so no
 * file carries over from one test or data row to the next. A test writes the settings file as
 * lines or raw bytes, or leaves it out, then reads it back and compares the settings, the found
 * flag and the list of problems.
 */
#include "store/installation_settings.h"
#include "support/temp_root.h"

#include <QRegularExpression>
#include <QTest>

namespace {
const QString SettingsFile = QStringLiteral("VQ_INIT/installation.cfg");
}

class TestInstallationSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultsHaveTheRequiredShape();
    void missingFileGivesDefaults();
    void valuesAreRead();
    void badLinesKeepDefaults_data();
    void badLinesKeepDefaults();
};

void TestInstallationSettings::defaultsHaveTheRequiredShape()
{
    const InstallationSettings d = InstallationSettings::defaults();
    // Eight characters in all: "abcd1234" fits, while "Abcd1234" and "abc12345" do not.
    QVERIFY(QRegularExpression(QStringLiteral("^[a-z]{4}[0-9]{4}$"))
                .match(d.ConfigurationPassword)
                .hasMatch());
    QVERIFY(QRegularExpression(QStringLiteral("^[a-z]{8}$")).match(d.ServiceCode).hasMatch());
    QCOMPARE(d.DecoySuffix.size(), 5);
}

void TestInstallationSettings::missingFileGivesDefaults()
{
    TempRoot root;
    const InstallationSettingsReadResult read = ReadInstallationSettings(root.dataPath());
    QVERIFY(!read.fileFound);
    QVERIFY(read.problems.isEmpty());
    QCOMPARE(read.settings.ConfigurationPassword,
             InstallationSettings::defaults().ConfigurationPassword);
    QCOMPARE(read.settings.ServiceCode, InstallationSettings::defaults().ServiceCode);

    // A data root that does not exist reads the same way.
    const InstallationSettingsReadResult none =
        ReadInstallationSettings(root.path() + QStringLiteral("/nowhere\\"));
    QVERIFY(!none.fileFound);
    QCOMPARE(none.settings.DecoySuffix, InstallationSettings::defaults().DecoySuffix);
}

void TestInstallationSettings::valuesAreRead()
{
    TempRoot root;
    // Mixes both comment signs, a blank line, a key in lower case and blanks around the equals
    // sign. The password has eight characters, one of them outside ASCII.
    root.writeLines(SettingsFile,
                    {QStringLiteral("# installation of the Nord plant"), QString(),
                     QStringLiteral("configurationpassword = K\u00F6ln2026"),
                     QStringLiteral("ServiceCode=hotlinex"), QStringLiteral("; decoys"),
                     QStringLiteral("DecoySuffix=ab-cd")});
    const InstallationSettingsReadResult read = ReadInstallationSettings(root.dataPath());
    QVERIFY(read.fileFound);
    // Comments and blank lines must not be reported as problems.
    QCOMPARE(read.problems, QStringList());
    QCOMPARE(read.settings.ConfigurationPassword, QStringLiteral("K\u00F6ln2026"));
    QCOMPARE(read.settings.ServiceCode, QStringLiteral("hotlinex"));
    QCOMPARE(read.settings.DecoySuffix, QStringLiteral("ab-cd"));
}

void TestInstallationSettings::badLinesKeepDefaults_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Nine letters, one more than the eight of the password accepted in valuesAreRead.
    QTest::newRow("too long") << QByteArray("ConfigurationPassword=abcdefghi\r\n");
    QTest::newRow("empty value") << QByteArray("ConfigurationPassword=\r\n");
    QTest::newRow("character the file cannot store")
        << QByteArray("ConfigurationPassword=abc!1234\r\n");
    QTest::newRow("suffix of 4") << QByteArray("DecoySuffix=abcd\n");
    QTest::newRow("unknown key") << QByteArray("Password=abcd1234\n");
    QTest::newRow("no equals sign") << QByteArray("ConfigurationPassword abcd1234");
    // The length is given because the first byte is zero and would otherwise end the array at
    // once. Ten counts the nine bytes written out and the literal's closing zero.
    QTest::newRow("garbage") << QByteArray("\x00\xff\xfe=\x01\x02\n\x80\x81", 10);
}

void TestInstallationSettings::badLinesKeepDefaults()
{
    QFETCH(QByteArray, bytes);
    TempRoot root;
    root.writeBytes(SettingsFile, bytes);
    const InstallationSettingsReadResult read = ReadInstallationSettings(root.dataPath());
    const InstallationSettings d = InstallationSettings::defaults();
    // All three settings are compared, so a bad line for one key must leave the other two alone as
    // well.
    QCOMPARE(read.settings.ConfigurationPassword, d.ConfigurationPassword);
    QCOMPARE(read.settings.ServiceCode, d.ServiceCode);
    QCOMPARE(read.settings.DecoySuffix, d.DecoySuffix);
    QVERIFY(!read.problems.isEmpty());
    for (const QString &problem : read.problems) // the rejected value is never repeated
        QVERIFY2(!problem.contains(QStringLiteral("abc")), qPrintable(problem));
}

QTEST_GUILESS_MAIN(TestInstallationSettings)
#include "tst_installation_settings.moc"
