// What the settings editors write, on the installed data root as the program
// runs it: opened and left without edits, an editor writes the configuration
// files byte for byte as they were, but for the values the editors and the
// writer force (the walk along the whole chain is tst_gui_editor_chain).
// With FT_SCREENSHOT_DIR set, every editor is also saved as a picture in
// German and English.

#include "admin/data_root_setup.h"
#include "calcconfig/calc_config_files.h"
#include "calcconfig/config_state.h"
#include "editors/settings_editor.h"
#include "grid/grid_model.h"
#include "kit/child_window.h"
#include "kit/editor_toolbar.h"
#include "kit/grid_view.h"
#include "kit/window_context.h"
#include "shell/program_state.h"
#include "shell/startup_sequence.h"
#include "shell/ui/login_window.h"
#include "shell/ui/program_look.h"
#include "shell/ui/start_form.h"
#include "shell/ui/start_menu.h"
#include "shell/ui/start_screen.h"
#include "shell/ui/window_catalogue.h"
#include "store/access_codes.h"
#include "store/dialog_texts.h"
#include "store/installation_settings.h"
#include "store/user_store.h"
#include "support/data_root_checksums.h"
#include "support/scripted_message_port.h"
#include "support/started_program.h"
#include "support/temp_root.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString fileName(int number)
{
    return CalcConfigFiles::relativePath(number).section(u'\\', -1);
}

// A line of a configuration file to set before the program starts, or the
// line an editor or the writer is known to force.
struct Line
{
    int file;
    int line; // 1-based
    QString text;
};
using Lines = QList<Line>;

// The configuration files as lines (Windows-1252, CR LF).
QStringList linesOf(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes).split(u"\r\n"_s);
}
QByteArray bytesOf(const QStringList &lines)
{
    return lines.join(u"\r\n"_s).toLatin1();
}

// The data root as installed, built once; each session works on a copy.
const TempRoot &installedRoot()
{
    static TempRoot root;
    static const bool made = [] {
        const auto result =
            DataRootSetup::InitDataRoot(root.path(), QStringLiteral(FT_SOURCE_DIR "/data"), false);
        if (!result.ok)
            qFatal("data root: %s", qPrintable(result.error));
        return true;
    }();
    Q_UNUSED(made);
    return root;
}

void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(source);
        if (it.fileInfo().isDir()) {
            QDir().mkpath(target);
            continue;
        }
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(source, target))
            qFatal("copy %s", qPrintable(source));
    }
}

// The installed data root, signed in as the program starts; folder VQ_FIRM01
// is active.
struct Session : StartedProgram
{

    explicit Session(const Lines &setLines = {}, const QString &language = u"GER"_s)
    {
        copyTree(installedRoot().path(), root.path());
        for (const Line &l : setLines) {
            const QString path = firmFile(l.file);
            QStringList lines = linesOf(readFileBytes(path));
            lines[l.line - 1] = l.text;
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytesOf(lines)) < 0)
                qFatal("firm file");
        }
        start();
        signIn(language);
    }

    QString firmFile(int number) const
    {
        return root.file(u"VQ_FIRM01/firmdata/"_s + fileName(number));
    }
    StartMenu *startMenu() const
    {
        return qobject_cast<StartMenu *>(form->window(WindowCode::StartMenu));
    }
    // The one settings editor open, or null.
    SettingsEditor *editor() const
    {
        for (QMdiSubWindow *child : form->workspace()->subWindowList())
            if (auto *e = qobject_cast<SettingsEditor *>(child->widget()); e && child->isVisible())
                return e;
        return nullptr;
    }
    QMap<int, QByteArray> firmFiles() const
    {
        QMap<int, QByteArray> files;
        for (const int number : CalcConfigFiles::Numbers)
            files.insert(number, readFileBytes(firmFile(number)));
        return files;
    }
};

// The lines the unusual firm sets: counts at their maximum, empty texts,
// separators ";" and "'", and values the editors or the writer force.
Lines unusualFirm(bool separatorsTicked)
{
    Lines lines{
        {1, 6, u"\"0\""_s},  // Kalkulationsbasis 0: written 100
        {1, 8, QString()},   // empty currency: read as EUR
        {1, 20, u"\"0\""_s}, // FlagGewicht 0: C200 makes it 1
        {1, 24, u"\"5\""_s}, // numbering 5: C200 holds it at 3
        {1, 28, u"1500"_s},  // MaxVariantennummer: C200 999
        {1, 34, u";"_s},
        {1, 36, u"'"_s},
        {1, 38, u"EUR"_s}, // the first currency entry: C201 fixes it
        {1, 39, u"\"2.5\""_s},
        {1, 40, u"USD"_s},
        {1, 80, separatorsTicked ? u"\"1\""_s : u"\"0\""_s},
        {2, 5, QString()},     // empty order data text
        {2, 118, QString()},   // empty assembly data text
        {3, 268, u"\"10\""_s}, // counts at their maximum
        {3, 311, u"\"15\""_s},
        {3, 362, u"\"15\""_s},
        {3, 270, QString()}, // empty cost texts
        {3, 364, QString()},
        {3, 344, u"\"7\""_s}, // shipping count: written 15
        {3, 432, u"\"1\""_s}, // KTV link without its marker file
        {7, 16, u"\"1\""_s},  // always written "0"
        {7, 18, QString()},   // empty description
    };
    return lines;
}

// What leaving an editor without edits forces on the unusual firm.
Lines forcedOnUnusualFirm(const QString &code, bool separatorsTicked)
{
    Lines forced{
        {1, 6, u"\"100\""_s}, {1, 8, u"EUR"_s}, {3, 344, u"\"15\""_s}, {7, 16, u"\"0\""_s}};
    if (code == u"C200")
        forced << Line{1, 20, u"\"1\""_s} << Line{1, 24, u"\"3\""_s} << Line{1, 26, u"\"0\""_s}
               << Line{1, 28, u"999"_s} << Line{3, 432, u"\"0\""_s};
    if (code == u"C201") {
        forced << Line{1, 38, u"DM"_s} << Line{1, 39, u"\".51129\""_s} << Line{1, 40, u"EUR"_s};
        if (!separatorsTicked)
            forced << Line{1, 34, u","_s} << Line{1, 36, u"."_s};
    }
    return forced;
}

// On the shipped sample firm only C200 forces a value: variant listing off.
Lines forcedOnShippedFirm(const QString &code)
{
    if (code == u"C200")
        return {{1, 26, u"\"0\""_s}};
    return {};
}

QMap<int, QByteArray> withLines(QMap<int, QByteArray> files, const Lines &lines)
{
    for (const Line &l : lines) {
        QStringList text = linesOf(files.value(l.file));
        text[l.line - 1] = l.text;
        files[l.file] = bytesOf(text);
    }
    return files;
}

const QStringList &editorCodes()
{
    static const QStringList codes{u"C100"_s, u"C101"_s, u"C200"_s, u"C201"_s, u"C202"_s,
                                   u"C204"_s, u"C207"_s, u"C208"_s, u"C209"_s};
    return codes;
}

// The editors with the surcharges editor, whose forced values depend on the
// firm (the walk along the chain checks them on the sample firm).
const QStringList &windowCodes()
{
    static const QStringList codes = QStringList{editorCodes()} << u"C210"_s;
    return codes;
}

} // namespace

class TestGuiEditorFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ApplyProgramLook(); }
    void leavingWithoutEdits_data();
    void leavingWithoutEdits();
    void menuEntriesOpenTheEditors();
    void keyboardAlone_data();
    void keyboardAlone();
    void screenshots_data();
    void screenshots();
};

void TestGuiEditorFiles::leavingWithoutEdits_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("firm"); // "shipped", "unusual", "unusual, box cleared"
    for (const QString &code : editorCodes()) {
        for (const char *firm : {"shipped", "unusual", "unusual, box cleared"})
            QTest::addRow("%s %s", qPrintable(code), firm) << code << QString::fromLatin1(firm);
    }
}

// Opened from the main window and left with "up", an editor rewrites the six
// configuration files and nothing else; their bytes are those before but for
// the values the editor and the writer are known to force.
void TestGuiEditorFiles::leavingWithoutEdits()
{
    QFETCH(QString, code);
    QFETCH(QString, firm);
    const bool shipped = firm == u"shipped";
    const bool ticked = firm == u"unusual";
    Session s(shipped ? Lines{} : unusualFirm(ticked));
    s.startMenu()->Com0_Click(1);
    const FileChecksums before = fileChecksums(s.root.path());
    const QMap<int, QByteArray> files = s.firmFiles();

    s.form->openWindow(code);
    SettingsEditor *editor = s.editor();
    QVERIFY(editor);
    QCOMPARE(editor->options().code, code);
    editor->handleKey(u"up"_s);
    QTRY_VERIFY(!s.editor());
    QVERIFY(s.startMenu());
    QCOMPARE(s.messages.log.size(), 0);

    const QMap<int, QByteArray> expected =
        withLines(files, shipped ? forcedOnShippedFirm(code) : forcedOnUnusualFirm(code, ticked));
    for (const int number : CalcConfigFiles::Numbers) {
        const QStringList got = linesOf(readFileBytes(s.firmFile(number)));
        const QStringList want = linesOf(expected.value(number));
        QCOMPARE(got.size(), want.size());
        for (int i = 0; i < got.size(); ++i)
            QVERIFY2(
                got.at(i) == want.at(i),
                qPrintable(u"file %1 line %2: \"%3\", wanted \"%4\""_s.arg(number).arg(i + 1).arg(
                    got.at(i), want.at(i))));
        QCOMPARE(readFileBytes(s.firmFile(number)), expected.value(number));
    }
    QStringList allowed;
    for (const int number : CalcConfigFiles::Numbers)
        allowed << u"VQ_FIRM01/firmdata/"_s + fileName(number);
    for (const QString &changed : changedFiles(before, fileChecksums(s.root.path())))
        QVERIFY2(allowed.contains(changed), qPrintable(changed));
}

// The menu entries of the main window open their editors; each bears the
// editor's code in its caption.
void TestGuiEditorFiles::menuEntriesOpenTheEditors()
{
    Session s;
    s.startMenu()->Com0_Click(1);
    const QList<QPair<QString, QString>> entries{
        {u"MStammdaten"_s, u"C100"_s}, {u"MBaugruppe"_s, u"C101"_s}, {u"GrundConfig"_s, u"C200"_s},
        {u"laender"_s, u"C201"_s},     {u"MDetail1"_s, u"C202"_s},   {u"MDetail3"_s, u"C204"_s},
        {u"MDetail6"_s, u"C207"_s},    {u"MDetail7"_s, u"C208"_s},   {u"MDetail9"_s, u"C209"_s}};
    for (const auto &[entry, code] : entries) {
        QAction *action = s.form->menuEntry(entry);
        QVERIFY2(action && action->isEnabled(), qPrintable(entry));
        QVERIFY2(action->text().startsWith(code + u": "_s), qPrintable(action->text()));
        action->trigger();
        SettingsEditor *editor = s.editor();
        QVERIFY(editor);
        QCOMPARE(editor->options().code, code);
        // "C204 Setup: …" has no colon after the code.
        QVERIFY2(editor->windowTitle().startsWith(code + u": "_s) ||
                     editor->windowTitle().startsWith(code + u" Setup: "_s),
                 qPrintable(editor->windowTitle()));
        QVERIFY(s.form->menusLocked());
        // The close box abandons the edits and unlocks the menus.
        ChildWindow::close(editor);
        QTRY_VERIFY(!s.editor());
        QVERIFY(!s.form->menusLocked());
    }
}

void TestGuiEditorFiles::keyboardAlone_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("next"); // where Alt+Right leads
    const QStringList next{u"C101"_s, u"C200"_s, u"C201"_s, u"C202"_s, u"C204"_s,
                           u"C207"_s, u"C208"_s, u"C209"_s, u"C210"_s, QString()};
    for (int i = 0; i < windowCodes().size(); ++i)
        QTest::newRow(qPrintable(windowCodes().at(i))) << windowCodes().at(i) << next.at(i);
}

// An editor opens with the keyboard in its first editable cell; Tab moves to
// another editable cell; Esc drops a typed value; Alt+Right goes on along the
// chain where the next editor exists, Alt+Home returns to the start menu.
void TestGuiEditorFiles::keyboardAlone()
{
    QFETCH(QString, code);
    QFETCH(QString, next);
    Session s;
    s.startMenu()->Com0_Click(1);
    s.form->openWindow(code);
    SettingsEditor *editor = s.editor();
    QVERIFY(editor);
    QVERIFY(QTest::qWaitForWindowExposed(s.form.get()));
    QApplication::setActiveWindow(s.form.get());
    QTRY_VERIFY(qobject_cast<GridView *>(QApplication::focusWidget()));
    auto *grid = qobject_cast<GridView *>(QApplication::focusWidget());
    const int row = grid->activeRow();
    const int column = grid->activeColumn();
    QVERIFY(!grid->gridModel()->isLocked(row, column));

    const QString before = grid->gridModel()->text(row, column);
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), '9');
    // Esc drops the typed value; with no edit open it would close the window.
    if (grid->isEditing())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grid));
    QCOMPARE(grid->gridModel()->text(row, column), before);

    QTest::keyClick(grid, Qt::Key_Tab);
    QVERIFY(!grid->gridModel()->isLocked(grid->activeRow(), grid->activeColumn()));

    if (!next.isEmpty()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::AltModifier);
        QTRY_VERIFY(s.editor() && s.editor()->options().code == next);
        editor = s.editor();
        QTRY_VERIFY(editor->isAncestorOf(QApplication::focusWidget()));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::AltModifier);
    QTRY_VERIFY(!s.editor());
    QVERIFY(s.startMenu());
    QCOMPARE(s.messages.log.size(), 0);
}

void TestGuiEditorFiles::screenshots_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("code");
    for (const char *language : {"GER", "ENG"})
        for (const QString &code : windowCodes())
            QTest::addRow("%s-%s", language, qPrintable(code))
                << QString::fromLatin1(language) << code;
}

// Each editor in both languages as a picture, to be looked at.
void TestGuiEditorFiles::screenshots()
{
    QFETCH(QString, language);
    QFETCH(QString, code);
    const QString dir = qEnvironmentVariable("FT_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("FT_SCREENSHOT_DIR not set");
    Session s({}, language);
    s.startMenu()->Com0_Click(1);
    s.form->openWindow(code);
    QVERIFY(s.editor());
    QTest::qWait(100);
    QDir().mkpath(dir);
    QVERIFY(s.form->grab().save(QDir(dir).filePath(language + u'-' + code + u".png"_s)));
    ChildWindow::close(s.editor());
}

QTEST_MAIN(TestGuiEditorFiles)
#include "tst_gui_editor_files.moc"
