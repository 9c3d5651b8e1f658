// The checked write target every writer goes through: only a regular file or
// a new name is written; a device, FIFO, socket or folder is refused and left
// as it is; a link in the data root is never followed, one the user named
// replaces the file it leads to.
#include "store/file_set_writer.h"
#include "store/write_target.h"
#include "support/non_regular_files.h"
#include "support/temp_root.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace Qt::StringLiterals;
using WriteTarget::Links;

namespace {

const QByteArray victimBytes = "the file a planted link points to\n";

// A data root with a file outside of it that a planted link points to.
struct Scene
{
    TempRoot root;
    TempRoot outside;
    QString victim = outside.file(u"victim.txt"_s);

    Scene() { outside.writeBytes(u"victim.txt"_s, victimBytes); }
    // The names in the folder of the target but for those the test made.
    QStringList leftOver(const QStringList &made) const
    {
        QStringList names =
            QDir(root.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
        for (const QString &m : made)
            names.removeAll(m);
        return names;
    }
};

} // namespace

class TestWriteTarget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each target that is no regular file is refused with a message naming it and its kind;
    // it is still what it was, the file a link points to is unchanged and no
    // temporary file is left.
    void nonRegularTargetsRefused_data()
    {
        QTest::addColumn<QString>("made");
        QTest::addColumn<int>("links");
        QTest::addColumn<QString>("kindWord");
        const int refuse = int(Links::Refuse), follow = int(Links::Follow);
        QTest::newRow("FIFO") << u"fifo"_s << follow << u"a FIFO"_s;
        QTest::newRow("FIFO, data root") << u"fifo"_s << refuse << u"a FIFO"_s;
        QTest::newRow("null device") << u"device"_s << follow << u"a device"_s;
        QTest::newRow("socket") << u"socket"_s << follow << u"a socket"_s;
        QTest::newRow("folder") << u"folder"_s << follow << u"a folder"_s;
        QTest::newRow("planted link to a file") << u"link"_s << refuse << u"symbolic link"_s;
        QTest::newRow("named link to a FIFO") << u"link-fifo"_s << follow << u"a FIFO"_s;
        QTest::newRow("named link to a device") << u"link-device"_s << follow << u"a device"_s;
        QTest::newRow("planted link to a device")
            << u"link-device"_s << refuse << u"symbolic link"_s;
    }
    void nonRegularTargetsRefused()
    {
        QFETCH(QString, made);
        QFETCH(int, links);
        QFETCH(QString, kindWord);
        Scene s;
        const QString target = s.root.file(u"target.xls"_s);
        const QString fifo = s.outside.file(u"fifo"_s);
        const QString device = s.outside.file(u"null"_s);
        QStringList names{u"target.xls"_s};
        std::unique_ptr<NonRegularFiles::Socket> socket;
        if (made == u"fifo")
            QVERIFY(NonRegularFiles::makeFifo(target));
        else if (made == u"device" && !NonRegularFiles::makeNullDevice(target))
            QSKIP("mknod is not permitted here");
        else if (made == u"socket") {
            socket = std::make_unique<NonRegularFiles::Socket>(target);
            QVERIFY(socket->isBound());
        } else if (made == u"folder")
            QVERIFY(QDir().mkdir(target));
        else if (made == u"link")
            QVERIFY(NonRegularFiles::makeLink(s.victim, target));
        else if (made == u"link-fifo") {
            QVERIFY(NonRegularFiles::makeFifo(fifo));
            QVERIFY(NonRegularFiles::makeLink(fifo, target));
        } else if (made == u"link-device") {
            if (!NonRegularFiles::makeNullDevice(device))
                QSKIP("mknod is not permitted here");
            QVERIFY(NonRegularFiles::makeLink(device, target));
        }
        const QString before = NonRegularFiles::kind(target);

        const QString error =
            WriteTarget::writeFile(target, "new bytes\n", static_cast<Links>(links));
        QVERIFY2(error.contains(target), qPrintable(error));
        QVERIFY2(error.contains(kindWord), qPrintable(error));
        QCOMPARE(NonRegularFiles::kind(target), before);
        QCOMPARE(readFileBytes(s.victim), victimBytes);
        if (made == u"link-fifo")
            QCOMPARE(NonRegularFiles::kind(fifo), u"fifo"_s);
        if (made == u"link-device")
            QCOMPARE(NonRegularFiles::kind(device), u"device"_s);
        QCOMPARE(s.leftOver(names), QStringList());
    }

    // A link the user named replaces the file it points to; the link stays.
    void namedLinkReplacesItsFile()
    {
        Scene s;
        const QString link = s.root.file(u"named.pdf"_s);
        QVERIFY(NonRegularFiles::makeLink(s.victim, link));
        QCOMPARE(WriteTarget::writeFile(link, "new\n", Links::Follow), QString());
        QCOMPARE(NonRegularFiles::kind(link), u"link"_s);
        QCOMPARE(readFileBytes(s.victim), QByteArray("new\n"));
        QCOMPARE(QDir(s.outside.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"victim.txt"_s});
    }

    // A new name is made, a regular file replaced with its permissions kept.
    void regularFileAndNewName()
    {
        Scene s;
        const QString fresh = s.root.file(u"fresh.log"_s);
        QCOMPARE(WriteTarget::writeFile(fresh, "one\n", Links::Refuse), QString());
        QCOMPARE(readFileBytes(fresh), QByteArray("one\n"));
        QFile::setPermissions(fresh, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        QCOMPARE(WriteTarget::writeFile(fresh, "two\n", Links::Refuse), QString());
        QCOMPARE(readFileBytes(fresh), QByteArray("two\n"));
        struct stat st
        {
        };
        QCOMPARE(::stat(NonRegularFiles::encoded(fresh).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0640);
        QCOMPARE(s.leftOver({u"fresh.log"_s}), QStringList());
    }

    // A missing folder is named with the file.
    void missingFolderNamed()
    {
        Scene s;
        const QString target = s.root.file(u"missing/dir/x.xls"_s);
        const QString error = WriteTarget::writeFile(target, "x", Links::Follow);
        QVERIFY2(error.contains(target), qPrintable(error));
        QVERIFY2(error.contains(u"does not exist"_s), qPrintable(error));
    }

    // A save that is not committed leaves the old file and no temporary file.
    void uncommittedSaveLeavesOldFile()
    {
        Scene s;
        s.root.writeBytes(u"kept.cfg"_s, "old\n");
        const QString target = s.root.file(u"kept.cfg"_s);
        {
            WriteTarget::SaveFile save(target, Links::Refuse);
            QVERIFY(save.open());
            QVERIFY(save.write("half"));
            QVERIFY(QFileInfo::exists(save.temporaryPath()));
            QVERIFY(
                save.temporaryPath().contains(QLatin1String(WriteTarget::SaveFile::TemporaryMark)));
        }
        QCOMPARE(readFileBytes(target), QByteArray("old\n"));
        QCOMPARE(s.leftOver({u"kept.cfg"_s}), QStringList());
    }

    // A link planted in place of a file while it is written is replaced
    // itself, never followed.
    void linkPlantedWhileWritingIsNotFollowed()
    {
        Scene s;
        s.root.writeBytes(u"config.cfi"_s, "old\n");
        const QString target = s.root.file(u"config.cfi"_s);
        WriteTarget::SaveFile save(target, Links::Refuse);
        QVERIFY(save.open());
        QVERIFY(save.write("new\n"));
        QVERIFY(QFile::remove(target));
        QVERIFY(NonRegularFiles::makeLink(s.victim, target));
        QVERIFY(!save.commit());
        QVERIFY2(save.error().contains(target), qPrintable(save.error()));
        QCOMPARE(readFileBytes(s.victim), victimBytes);
    }

    // A save removes the temporary files a stopped save of the same file left
    // (by name and age); a fresh one (a save still writing) and any file of
    // another name stay.
    void staleTemporariesRemovedByNameAndAge()
    {
        Scene s;
        const QStringList names{u"f.cfg.saving-AbC123"_s, u"f.cfg.saving-XyZ789"_s,
                                u"f.cfg.saving-AbC1234"_s, u"g.cfg.saving-AbC123"_s};
        for (const QString &n : names)
            s.root.writeBytes(n, "left over");
        for (const QString &n : {names.at(0), names.at(2), names.at(3)}) {
            QFile f(s.root.file(n));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                  QFileDevice::FileModificationTime));
        }
        QCOMPARE(WriteTarget::writeFile(s.root.file(u"f.cfg"_s), "x", Links::Refuse), QString());
        QStringList left = s.leftOver({u"f.cfg"_s});
        left.sort();
        QCOMPARE(left, (QStringList{names.at(2), names.at(1), names.at(3)}));
    }

    // The shared file-set writer (every settings and configuration file, the
    // logs) refuses a link planted in the data root and replaces nothing.
    void fileSetWriterRefusesPlantedLink()
    {
        Scene s;
        s.root.writeBytes(u"VQ_INIT/USER/a.cfg"_s, "old a\n");
        s.root.mkdir(u"VQ_INIT/USER"_s);
        const QString link = s.root.file(u"VQ_INIT/USER/config.cfi"_s);
        QVERIFY(NonRegularFiles::makeLink(s.victim, link));
        FileSetWriter set;
        set.add(s.root.dataPath() + u"VQ_INIT\\USER\\a.cfg"_s, "new a\n");
        set.add(s.root.dataPath() + u"VQ_INIT\\USER\\config.cfi"_s, "new cfi\n");
        const FileSetWriter::Result r = set.write();
        QVERIFY(!r.ok());
        QCOMPARE(r.replacedCount, 0);
        QVERIFY2(r.files.at(1).error.contains(u"symbolic link"_s), qPrintable(r.files.at(1).error));
        QCOMPARE(s.root.readBytes(u"VQ_INIT/USER/a.cfg"_s), QByteArray("old a\n"));
        QCOMPARE(readFileBytes(s.victim), victimBytes);
        QCOMPARE(NonRegularFiles::kind(link), u"link"_s);
        QCOMPARE(
            QDir(s.root.file(u"VQ_INIT/USER"_s))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
            (QStringList{u"a.cfg"_s, u"config.cfi"_s}));
    }

    // A FIFO in place of a settings file is refused without blocking.
    void fileSetWriterRefusesFifo()
    {
        Scene s;
        s.root.mkdir(u"VQ_INIT"_s);
        const QString fifo = s.root.file(u"VQ_INIT/users.cfg"_s);
        QVERIFY(NonRegularFiles::makeFifo(fifo));
        FileSetWriter set;
        set.add(s.root.dataPath() + u"VQ_INIT\\users.cfg"_s, "x\n");
        const FileSetWriter::Result r = set.write();
        QVERIFY(!r.ok());
        QVERIFY2(r.files.at(0).error.contains(u"FIFO"_s), qPrintable(r.files.at(0).error));
        QCOMPARE(NonRegularFiles::kind(fifo), u"fifo"_s);
    }
};

QTEST_GUILESS_MAIN(TestWriteTarget)
#include "tst_write_target.moc"
