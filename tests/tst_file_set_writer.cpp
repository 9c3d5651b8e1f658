/*
 * Checks that a set of files is replaced together. SixFiles puts six old files into a temporary
 * folder and registers new bytes for them; write() then runs undisturbed, with a fault while
 * writing, or with a fault while replacing. The tests compare the result lists with the bytes on
 * disk and make sure that no temporary file stays behind.
 */
#include "store/file_set_writer.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Must agree with the number of names in sixNames, and the failing indices of the data rows must
// stay below it.
constexpr int FileCount = 6;

QString fileName(int i)
{
    return u"f%1.cfg"_s.arg(i);
}

QByteArray oldBytes(int i)
{
    return "old " + QByteArray::number(i) + "\r\n";
}

QByteArray newBytes(int i)
{
    return "new " + QByteArray::number(i) + "\r\n";
}

// A folder of six files holding their old bytes, and a set replacing them.
struct SixFiles
{
    TempRoot root;
    FileSetWriter set;

    SixFiles()
    {
        for (int i = 0; i < FileCount; ++i) {
            root.writeBytes(u"firmdata/"_s + fileName(i), oldBytes(i));
            // The set gets the path with backslashes below dataPath(), while path() builds it with
            // forward slashes. The result lists are compared with path(), so they have to name the
            // resolved files.
            set.add(root.dataPath() + u"firmdata\\"_s + fileName(i), newBytes(i));
        }
    }
    QString path(int i) const { return root.file(u"firmdata/"_s + fileName(i)); }
    QByteArray bytes(int i) const { return readFileBytes(path(i)); }
    // The folder holds the six files and nothing else (no temporary file left).
    QStringList entries() const
    {
        // Hidden files are listed too, so a leftover temporary file with a leading dot is noticed.
        // QDir sorts by name, which gives the order of sixNames.
        return QDir(root.file(u"firmdata"_s)).entryList(QDir::Files | QDir::Hidden);
    }
    // The range excludes its end: paths(0, 3) gives f0 to f2, and equal bounds give an empty list.
    QStringList paths(int from, int to) const
    {
        QStringList list;
        for (int i = from; i < to; ++i)
            list.append(path(i));
        return list;
    }
};

const QStringList sixNames{u"f0.cfg"_s, u"f1.cfg"_s, u"f2.cfg"_s,
                           u"f3.cfg"_s, u"f4.cfg"_s, u"f5.cfg"_s};

} // namespace

class TestFileSetWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replacesEveryFile();
    void failedWriteReplacesNone_data();
    void failedWriteReplacesNone();
    void failedReplacementNamesNewAndOld_data();
    void failedReplacementNamesNewAndOld();
};

void TestFileSetWriter::replacesEveryFile()
{
    SixFiles six;
    const FileSetWriter::Result result = six.set.write();
    QVERIFY(result.ok());
    QCOMPARE(result.replaced(), six.paths(0, FileCount));
    QVERIFY(result.kept().isEmpty());
    for (int i = 0; i < FileCount; ++i)
        QCOMPARE(six.bytes(i), newBytes(i));
    QCOMPARE(six.entries(), sixNames);
}

void TestFileSetWriter::failedWriteReplacesNone_data()
{
    QTest::addColumn<int>("failing");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("first file fails") << 0 << false;
    QTest::newRow("fourth file fails") << 3 << false;
    QTest::newRow("last file fails") << 5 << false;
    // This row uses a real read-only file instead of an injected fault, so it checks that missing
    // write permission on the target is respected.
    QTest::newRow("fourth file read-only") << 3 << true;
}

void TestFileSetWriter::failedWriteReplacesNone()
{
    QFETCH(int, failing);
    QFETCH(bool, readOnly);
    SixFiles six;
    if (readOnly)
        QFile::setPermissions(six.path(failing), QFileDevice::ReadOwner);
    else
        six.set.injectFault({FileSetWriter::Fault::Step::Write, failing});
    const FileSetWriter::Result result = six.set.write();
    // Restores write permission after write() has returned, so that the file does not stay
    // read-only for the rest of the test and the cleanup.
    QFile::setPermissions(six.path(failing), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QVERIFY(!result.ok());
    QCOMPARE(result.replacedCount, qsizetype(0));
    QCOMPARE(result.failed(), QStringList{six.path(failing)});
    QVERIFY(!result.files.at(failing).error.isEmpty());
    // Even if the last file fails, the five before it keep their old bytes. The new contents must
    // therefore all be written before the first file is replaced.
    QCOMPARE(result.kept(), six.paths(0, FileCount));
    for (int i = 0; i < FileCount; ++i)
        QCOMPARE(six.bytes(i), oldBytes(i));
    QCOMPARE(six.entries(), sixNames);
}

void TestFileSetWriter::failedReplacementNamesNewAndOld_data()
{
    QTest::addColumn<int>("failing");
    QTest::newRow("first") << 0;
    QTest::newRow("fourth") << 3;
    QTest::newRow("last") << 5;
}

void TestFileSetWriter::failedReplacementNamesNewAndOld()
{
    QFETCH(int, failing);
    SixFiles six;
    six.set.injectFault({FileSetWriter::Fault::Step::Replace, failing});
    const FileSetWriter::Result result = six.set.write();

    QVERIFY(!result.ok());
    // Replacement goes in the order of add() and stops at the failure. With failing = 3, f0 to f2
    // are new, f3 to f5 keep their old bytes, and f3 alone is named as failed.
    QCOMPARE(result.replaced(), six.paths(0, failing));
    QCOMPARE(result.kept(), six.paths(failing, FileCount));
    QCOMPARE(result.failed(), QStringList{six.path(failing)});
    for (int i = 0; i < FileCount; ++i)
        QCOMPARE(six.bytes(i), i < failing ? newBytes(i) : oldBytes(i));
    // The files behind the failed one were already written but not replaced; their temporary files
    // must be gone as well.
    QCOMPARE(six.entries(), sixNames);
}

QTEST_GUILESS_MAIN(TestFileSetWriter)
#include "tst_file_set_writer.moc"
