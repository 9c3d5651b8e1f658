// The editor chain end to end, as the program runs it on the installed data
// root: from the start menu's "Start" through every window of the chain that
// the program has with "next", and back with "back" to the start menu. After
// each step the window left wrote the files it names (the configuration
// files of the active folder, and the user accounts store for the surcharges
// editor) and no other file of the data root changed; the configuration
// files hold what they held but for the values the editors are known to
// force. The chain ends at a window that is not part of the program yet,
// whose key is greyed, or at the special option window.

#include "calcconfig/calc_config_files.h"
#include "calcconfig/config_state.h"
#include "kit/child_window.h"
#include "kit/editor_toolbar.h"
#include "masterdata/master_table_model.h"
#include "shell/ui/program_look.h"
#include "shell/ui/start_menu.h"
#include "store/dialog_texts.h"
#include "support/data_root_checksums.h"
#include "support/started_program.h"
#include "windows/c300/ui/c300_stammdateneingabe.h"
#include "windows/opt_valdis/ui/opt_valdis.h"
#include "windows/window_list.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString firmFile(int number)
{
    return u"VQ_FIRM01/firmdata/"_s + CalcConfigFiles::relativePath(number).section(u'\\', -1);
}

const QString UserStoreFile = u"VQ_INIT/vareno_10.cfg"_s;

// The files a window writes when it is left by a chain key.
QStringList writtenBy(const QString &code)
{
    // The machine cost window writes every edit into the database at once.
    if (code == u"C301")
        return {};
    QStringList files;
    for (const int number : CalcConfigFiles::Numbers)
        files << firmFile(number);
    if (code == u"C210")
        files << UserStoreFile;
    return files;
}

// A line of a configuration file that leaving an editor forces on the
// installed sample firm, in German.
struct Line
{
    int file;
    int line; // 1-based
    QString text;
};

QList<Line> forcedBy(const QString &code)
{
    // Variant listing off.
    if (code == u"C200")
        return {{1, 26, u"\"0\""_s}};
    // Flexible production costs clear surcharge 4; in mode "Gewinn" the
    // margin text E210/11 becomes the first surcharge text and GewinnDBText.
    if (code == u"C210")
        return {{3, 403, u"\"0\""_s}, {3, 409, u"Gewinnzuschlag"_s}, {3, 433, u"Gewinnzuschlag"_s}};
    return {};
}

const QDateTime &longAgo()
{
    static const QDateTime time(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    return time;
}

struct Chain : StartedProgram
{
    Chain()
    {
        installDataRoot();
        start();
        signIn(u"GER"_s);
    }
    QString file(const QString &relative) const { return root.file(relative); }

    QWidget *window(const QString &code) const { return form->window(code); }
    QAction *key(const QString &code, const QString &key) const
    {
        QWidget *w = window(code);
        auto *bar = w ? w->findChild<EditorToolbar *>() : nullptr;
        return bar ? bar->button(key) : nullptr;
    }
    QMap<int, QStringList> firmLines() const
    {
        QMap<int, QStringList> lines;
        for (const int number : CalcConfigFiles::Numbers)
            lines.insert(
                number,
                QString::fromLatin1(readFileBytes(file(firmFile(number)))).split(u"\r\n"_s));
        return lines;
    }
};

} // namespace

class TestGuiEditorChain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ApplyProgramLook(); }
    void forwardAndBack();
    void machineSelectionOpensTheStaffTable();
    void specialOptionFromTheMenu();
};

void TestGuiEditorChain::forwardAndBack()
{
    Chain c;
    auto *menu = qobject_cast<StartMenu *>(c.window(WindowCode::StartMenu));
    QVERIFY(menu);
    menu->Com0_Click(2); // "Start" opens the first editor of the chain
    QTRY_VERIFY(c.window(u"C100"_s));

    QMap<int, QStringList> expected = c.firmLines();
    QSet<QString> forcedOnce;
    QStringList walked{u"C100"_s};

    // One step: the key pressed in the window of `code` leads to `target`.
    const auto step = [&](const QString &code, const QString &keyName,
                          const EditorChain::Target &target) {
        const FileChecksums before = fileChecksums(c.root.path());
        for (const QString &f : writtenBy(code)) {
            QFile stamped(c.file(f));
            QVERIFY2(stamped.open(QIODevice::ReadWrite), qPrintable(f));
            QVERIFY(stamped.setFileTime(longAgo(), QFileDevice::FileModificationTime));
        }
        QAction *action = c.key(code, keyName);
        QVERIFY2(action && action->isEnabled(), qPrintable(code + u' ' + keyName));
        action->trigger();
        QTRY_VERIFY2(c.window(target.code), qPrintable(code + u" -> "_s + target.code));
        QTRY_VERIFY2(!c.window(code) || code == target.code, qPrintable(code));
        // The staff table goes with the machine selection editor.
        if (code == u"C204")
            QVERIFY(!c.window(u"C300"_s) || target.code == u"C300");

        if (!forcedOnce.contains(code)) {
            forcedOnce.insert(code);
            for (const Line &l : forcedBy(code))
                expected[l.file][l.line - 1] = l.text;
        }
        const QStringList allowed = writtenBy(code);
        for (const QString &f : allowed)
            QVERIFY2(QFileInfo(c.file(f)).lastModified().toUTC() != longAgo(),
                     qPrintable(f + u" not written by "_s + code));
        for (const QString &changed : changedFiles(before, fileChecksums(c.root.path())))
            QVERIFY2(allowed.contains(changed), qPrintable(changed + u" changed by "_s + code));
        const QMap<int, QStringList> now = c.firmLines();
        for (const int number : CalcConfigFiles::Numbers) {
            const QStringList &got = now.value(number);
            const QStringList &want = expected.value(number);
            QCOMPARE(got.size(), want.size());
            for (int i = 0; i < got.size(); ++i)
                QVERIFY2(got.at(i) == want.at(i),
                         qPrintable(u"%1: file %2 line %3: \"%4\", wanted \"%5\""_s.arg(code)
                                        .arg(number)
                                        .arg(i + 1)
                                        .arg(got.at(i), want.at(i))));
        }
        QCOMPARE(c.messages.log.size(), 0);
    };

    // Forward with "next" as far as the chain goes.
    QString current = u"C100"_s;
    while (true) {
        const EditorChain::Target next = EditorChain::next(current, 0);
        QAction *key = c.key(current, u"next"_s);
        QVERIFY2(key, qPrintable(current));
        if (!c.form->canOpen(next.code)) {
            QVERIFY2(!key->isEnabled(), qPrintable(current));
            break;
        }
        step(current, u"next"_s, next);
        if (QTest::currentTestFailed())
            return;
        current = next.code;
        walked << current;
        if (current == EditorChain::OptValdis)
            break;
    }
    qInfo("walked: %s", qPrintable(walked.join(u' ')));
    // Every editor up to C210 and the master data windows after it are there.
    QVERIFY2(walked.size() >= 12, qPrintable(walked.join(u' ')));
    QCOMPARE(walked.mid(0, 11),
             (QStringList{u"C100"_s, u"C101"_s, u"C200"_s, u"C201"_s, u"C202"_s, u"C204"_s,
                          u"C207"_s, u"C208"_s, u"C209"_s, u"C210"_s, u"C300"_s}));
    if (current == EditorChain::OptValdis) {
        // The special option has only OK; the walk back starts before it.
        auto *option = qobject_cast<Opt_Valdis *>(c.window(current));
        QVERIFY(option);
        option->Com2->click();
        QTRY_VERIFY(!c.window(current));
        walked.removeLast();
        current = walked.last();
        c.form->openWindow(current, EditorChain::back(u"C501"_s, 0).argument);
        QTRY_VERIFY(c.window(current));
    }
    // Back with "back" to the first editor and on to the start menu.
    while (current != u"C100") {
        const EditorChain::Target back = EditorChain::back(current, 0);
        step(current, u"back"_s, back);
        if (QTest::currentTestFailed())
            return;
        current = back.code;
    }
    step(u"C100"_s, u"back"_s, EditorChain::Target{WindowCode::StartMenu});
}

// The machine selection editor opens the staff table below it with the
// reduced toolbar; "up" closes both and shows the start menu.
void TestGuiEditorChain::machineSelectionOpensTheStaffTable()
{
    Chain c;
    ChildWindow::close(c.window(WindowCode::StartMenu));
    c.form->runCommand(u"MDetail3"_s);
    QTRY_VERIFY(c.window(u"C204"_s));
    auto *table = qobject_cast<C300_StammdatenEingabe *>(c.window(u"C300"_s));
    QVERIFY(table);
    QVERIFY(table->isHalfSize());
    QCOMPARE(table->slot(), 13);
    QVERIFY(!table->toolbar()->button(u"next"_s));
    QVERIFY(table->model()->rowCount() > 0);
    QCOMPARE(c.form->workspace()->activeSubWindow(), ChildWindow::frameOf(c.window(u"C204"_s)));
    QVERIFY(c.form->menusLocked());
    c.key(u"C204"_s, u"up"_s)->trigger();
    QTRY_VERIFY(!c.window(u"C204"_s));
    QTRY_VERIFY(!c.window(u"C300"_s));
    QVERIFY(c.window(WindowCode::StartMenu));
}

// The menu entry opens the special option window; OK writes the choice.
void TestGuiEditorChain::specialOptionFromTheMenu()
{
    Chain c;
    ChildWindow::close(c.window(WindowCode::StartMenu));
    QTRY_VERIFY(!c.form->menusLocked());
    QAction *entry = c.form->menuEntry(u"MOptionenValdis"_s);
    QVERIFY(entry->isEnabled());
    QCOMPARE(entry->text().remove(u'&'), u"Option 'DB in 100'"_s);
    entry->trigger();
    auto *option = qobject_cast<Opt_Valdis *>(c.window(u"Opt_Valdis"_s));
    QVERIFY(option);
    const FileChecksums before = fileChecksums(c.root.path());
    option->OptionJa->click();
    option->Com2->click();
    QTRY_VERIFY(!c.window(u"Opt_Valdis"_s));
    QCOMPARE(c.config.calc.OptionDBin100, 1.0);
    QCOMPARE(changedFiles(before, fileChecksums(c.root.path())), QStringList{firmFile(3)});
    const QStringList lines =
        QString::fromLatin1(readFileBytes(c.file(firmFile(3)))).split(u"\r\n"_s);
    QCOMPARE(lines.at(412), u"\"1\""_s);
}

QTEST_MAIN(TestGuiEditorChain)
#include "tst_gui_editor_chain.moc"
