// The first start without a path file: the offer to build a data root, in
// the system's language. With FT_SCREENSHOT_DIR set, each question is also
// saved as a picture.

#include "shell/ui/first_start.h"
#include "store/path_file.h"
#include "support/temp_root.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Answers the next message box that opens with act, whatever opens first
// (the progress window of the build is modal too).
void answerNextMessage(std::function<void(QMessageBox *)> act)
{
    // The timer belongs to qApp, so it outlives this function and goes on ticking inside the modal
    // event loop that the message box runs.
    auto *poll = new QTimer(qApp);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Stopping before act runs means one call answers one box, even if act keeps events
        // flowing. deleteLater leaves the lambda and its captured act alive until they have
        // returned.
        poll->stop();
        poll->deleteLater();
        act(box);
    });
    poll->start();
}

// Labels are compared without the '&' that marks the shortcut key, so "&Create" is found by
// "Create". If no button starts that way, the result is nullptr.
QPushButton *buttonWithText(QMessageBox *box, const QString &start)
{
    for (QAbstractButton *button : box->buttons())
        if (button->text().remove(QLatin1Char('&')).startsWith(start))
            return qobject_cast<QPushButton *>(button);
    return nullptr;
}

// Does nothing unless the variable is set, so an ordinary run writes no pictures. The name comes
// without an extension; ".png" is added here.
void shoot(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("FT_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

// Each test gets its own home: init points the XDG folders below a fresh TempRoot, and cleanup
// puts the environment back. offerDataRoot returns only when its boxes are answered, so a test
// must arm answerNextMessage before it makes the call.
class TestGuiFirstStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void offerBuildsTheDataRoot_data();
    void offerBuildsTheDataRoot();
    void quitLeavesNothingBehind();
    void failedBuildIsReportedAndOfferedAgain();

private:
    std::unique_ptr<TempRoot> m_home;
    QByteArray m_config;
    QByteArray m_data;
};

void TestGuiFirstStart::init()
{
    // The old values are kept before they are overwritten, because the environment belongs to the
    // whole process.
    m_config = qgetenv("XDG_CONFIG_HOME");
    m_data = qgetenv("XDG_DATA_HOME");
    m_home = std::make_unique<TempRoot>();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->file(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home->file(QStringLiteral("data"))));
}

void TestGuiFirstStart::cleanup()
{
    qputenv("XDG_CONFIG_HOME", m_config);
    qputenv("XDG_DATA_HOME", m_data);
    // The default locale is global too; without this, the language of one test would carry over
    // into the next.
    QLocale::setDefault(QLocale::c());
    m_home.reset();
}

void TestGuiFirstStart::offerBuildsTheDataRoot_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QString>("create");
    QTest::addColumn<QString>("question");
    QTest::newRow("German") << QLocale::German << QStringLiteral("Anlegen")
                            << QStringLiteral("Datenverzeichnis");
    QTest::newRow("English") << QLocale::English << QStringLiteral("Create")
                             << QStringLiteral("data root");
}

void TestGuiFirstStart::offerBuildsTheDataRoot()
{
    QFETCH(QLocale::Language, language);
    QFETCH(QString, create);
    QFETCH(QString, question);
    // The language must be set before the offer is made, since the button and the question are
    // looked up in it.
    QLocale::setDefault(QLocale(language));
    // Proves that a box came up at all; without it the checks inside the lambda could be skipped
    // unnoticed.
    bool asked = false;
    answerNextMessage([&](QMessageBox *box) {
        asked = true;
        // The German row is saved as first-start-de.png, so the two rows don't overwrite each
        // other's picture.
        shoot(box, QStringLiteral("first-start-") + QLocale(language).bcp47Name());
        QVERIFY(box->text().contains(question));
        // The offer names where the path file is looked for and the folder offered.
        QVERIFY(box->text().contains(UserPathFileFolder()));
        QVERIFY(box->text().contains(DefaultUserDataRoot()));
        QPushButton *button = buttonWithText(box, create);
        QVERIFY(button);
        QCOMPARE(box->defaultButton(), button);
        // Return takes the default: build it.
        QTest::keyClick(box, Qt::Key_Return);
    });
    const QString folder = FirstStart::offerDataRoot(nullptr, QStringLiteral(FT_CLI_PATH));
    QVERIFY(asked);
    QCOMPARE(folder, UserPathFileFolder());
    const PathFileResult pathFile = ReadPathFile(folder);
    QVERIFY(pathFile.ok);
    // The path is read back with a closing backslash, although the folder itself is addressed with
    // slashes: /x/dataroot comes back as /x/dataroot\.
    QCOMPARE(pathFile.dataPath, DefaultUserDataRoot() + QLatin1Char('\\'));
    QVERIFY(QFileInfo(DefaultUserDataRoot() + QStringLiteral("/VQ_INIT")).isDir());
    QVERIFY(QFileInfo(DefaultUserDataRoot() + QStringLiteral("/VQ_FIRM01")).isDir());
}

void TestGuiFirstStart::quitLeavesNothingBehind()
{
    QLocale::setDefault(QLocale(QLocale::English));
    // Escape declines the offer: the result is an empty string and neither folder has been
    // created.
    answerNextMessage([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); });
    QCOMPARE(FirstStart::offerDataRoot(nullptr, QStringLiteral(FT_CLI_PATH)), QString());
    QVERIFY(!QFileInfo::exists(UserPathFileFolder()));
    QVERIFY(!QFileInfo::exists(DefaultUserDataRoot()));
}

void TestGuiFirstStart::failedBuildIsReportedAndOfferedAgain()
{
    QLocale::setDefault(QLocale(QLocale::German));
    // The offered folder is taken by a file: it is refused, with its name.
    m_home->writeBytes(QStringLiteral("data/ftconfig/dataroot"), "in the way");
    QString reported;
    bool offeredAgain = false;
    // Return accepts the offer, Return closes the warning, Escape declines the second offer. Each
    // answer is armed only after the box before it was closed, so a timer can't meet the wrong
    // box.
    answerNextMessage([&](QMessageBox *offer) {
        QTest::keyClick(offer, Qt::Key_Return);
        answerNextMessage([&](QMessageBox *warning) {
            reported = warning->text();
            shoot(warning, QStringLiteral("first-start-refused-de"));
            QTest::keyClick(warning, Qt::Key_Return);
            answerNextMessage([&](QMessageBox *again) {
                offeredAgain = true;
                QTest::keyClick(again, Qt::Key_Escape);
            });
        });
    });
    QCOMPARE(FirstStart::offerDataRoot(nullptr, QStringLiteral(FT_CLI_PATH)), QString());
    QVERIFY2(reported.contains(DefaultUserDataRoot()), qPrintable(reported));
    QVERIFY(offeredAgain);
    // After a refused build there must be no path file, as it would point to a root that was never
    // built.
    QVERIFY(!QFileInfo::exists(UserPathFileFolder() + QStringLiteral("/VARENO-Path.cfg")));
}

QTEST_MAIN(TestGuiFirstStart)
#include "tst_gui_first_start.moc"
