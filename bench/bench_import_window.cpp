// The import window against the command-line tool on the same work: a
// fixed-width list of 100,000 rows (unless --rows says otherwise) imported
// into the installed sample folder, once through the window C501 of the
// started program (offscreen: signed in, the window opened, the fixed-width
// option chosen, the import key pressed, with its progress) and once by
// "ftconfig-cli import". Each side runs in a child process of its own,
// interleaved, --runs times (default 5), on a fresh copy of the database;
// the medians are printed. The window's side is timed from the key to the
// end of the run (start-up and sign-in are not part of the import); the
// tool's from its start to its end, its start-up included. The goal: the
// window at most 1.2 times the tool.
//
// Then the window's peak memory while it previews a long workbook of 20,000
// rows and 27 columns (--preview-rows): the goal is under 150 MB.
//
//   bench_import_window [--rows N] [--preview-rows N] [--runs K] [--keep]
#include "admin/data_root_setup.h"
#include "calcconfig/config_state.h"
#include "masterdata/spreadsheet/workbook_export.h"
#include "shell/program_state.h"
#include "shell/startup_sequence.h"
#include "shell/ui/login_window.h"
#include "shell/ui/start_form.h"
#include "shell/ui/start_screen.h"
#include "shell/ui/window_catalogue.h"
#include "store/access_codes.h"
#include "store/dialog_texts.h"
#include "store/installation_settings.h"
#include "store/message_port.h"
#include "store/user_store.h"
#include "support/child_run.h"
#include "windows/c501/article_preview_model.h"
#include "windows/c501/ui/c501_datenschnittstelle.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The column borders of the installed file 05: 1-15, 16-55, 56-65, 66-95,
// then ten characters a field.
constexpr int widths[9] = {15, 40, 10, 30, 10, 10, 10, 10, 10};

QStringList fieldsOf(int i)
{
    return {u"KS%1"_s.arg(i, 8, 10, QLatin1Char('0')),
            u"Polyamid %1"_s.arg(i % 977),
            u"%1.%2.2024"_s.arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                .arg(1 + i % 12, 2, 10, QLatin1Char('0')),
            u"Lieferant %1"_s.arg(i % 37),
            QString::number(25 + i % 100),
            u"%1,%2"_s.arg(2 + i % 7).arg(i % 100, 2, 10, QLatin1Char('0')),
            QString::number(1000 + i % 500),
            u"%1,%2"_s.arg(1 + i % 5).arg(i % 90, 2, 10, QLatin1Char('0')),
            QString::number(5000 + i % 900)};
}

bool writeList(const QString &path, int rows)
{
    QFile list(path);
    if (!list.open(QIODevice::WriteOnly))
        return false;
    for (int i = 1; i <= rows; ++i) {
        const QStringList fields = fieldsOf(i);
        QString line;
        for (int f = 0; f < 9; ++f)
            line += fields.at(f).leftJustified(widths[f], u' ', true);
        if (list.write(line.toLatin1() + "\r\n") < 0)
            return false;
    }
    return list.flush();
}

// A long workbook: a header row, then rows of 27 columns.
bool writeLongWorkbook(const QString &path, int rows)
{
    QStandardItemModel model(rows, 27);
    for (int c = 0; c < 27; ++c)
        model.setHeaderData(c, Qt::Horizontal, u"Feld %1"_s.arg(c + 1));
    for (int r = 0; r < rows; ++r) {
        const QStringList fields = fieldsOf(r + 1);
        for (int c = 0; c < 27; ++c)
            model.setItem(
                r, c,
                new QStandardItem(c < fields.size() ? fields.at(c) : u"Zusatz %1"_s.arg(c + 1)));
    }
    return WorkbookExport::write(model, path, WriteTarget::Links::Refuse, u"Artikel"_s).ok();
}

// The program as it starts on a data root: path file, main window, sign-in.
struct Program
{
    QTemporaryDir workDir;
    ProgramState program;
    ConfigState config;
    DialogTexts texts;
    UserStore users;
    AccessCodeList codes;
    SilentMessagePort messages;
    std::unique_ptr<StartForm> form;

    bool start(const QString &root)
    {
        // The program's working folder, where the workbook reader's log goes.
        if (!QDir::setCurrent(workDir.path()))
            return false;
        QFile pathFile(workDir.filePath(u"VARENO-Path.cfg"_s));
        if (!pathFile.open(QIODevice::WriteOnly))
            return false;
        pathFile.write("FT Config data root\r\n" + root.toUtf8() + "\r\n");
        pathFile.close();
        if (!LoadMainWindowState(program, config, workDir.path()).ok)
            return false;
        form = std::make_unique<StartForm>(program, config, texts, users, codes, messages);
        RegisterWindows(*form);
        form->onEndProgram = [] {};
        form->resize(1280, 900);
        form->show();
        form->openWindow(WindowCode::StartScreen);
        auto *screen = qobject_cast<StartScreen *>(form->window(WindowCode::StartScreen));
        if (!screen)
            return false;
        screen->Command1_Click();
        auto *login = qobject_cast<LoginWindow *>(form->window(WindowCode::Login));
        if (!login)
            return false;
        login->txtPassword->setText(InstallationSettings::defaults().ConfigurationPassword);
        login->cmdOK_Click();
        return true;
    }

    C501_Datenschnittstelle *importWindow()
    {
        form->openWindow(u"C501"_s);
        return qobject_cast<C501_Datenschnittstelle *>(form->window(u"C501"_s));
    }
};

// The child's part: the import through the window; prints its seconds and counts.
int runWindowImport(const QString &root)
{
    Program p;
    if (!p.start(root))
        return 1;
    C501_Datenschnittstelle *window = p.importWindow();
    if (!window)
        return 1;
    window->Opt1[0]->click();
    QElapsedTimer timer;
    timer.start();
    window->Com1->click();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const ImportRunResult &r = window->lastResult();
    QTextStream(stdout) << seconds << ' ' << r.added << ' ' << r.updated << ' ' << r.skipped.size()
                        << Qt::endl;
    return r.sourceRead && !r.databaseFailed() ? 0 : 1;
}

// The child's part: the long workbook into the preview; prints its rows.
int runWindowPreview(const QString &root)
{
    Program p;
    if (!p.start(root))
        return 1;
    C501_Datenschnittstelle *window = p.importWindow();
    if (!window)
        return 1;
    window->Opt1[1]->click();
    window->Check3D3->click();
    window->com3->click();
    QApplication::processEvents();
    QTextStream(stdout) << window->previewModel()->rowCount() << Qt::endl;
    return 0;
}

QString masterDatabase(const QString &root)
{
    const QStringList found =
        QDir(root + u"/VQ_FIRM01"_s).entryList({u"*.MDB"_s, u"*.mdb"_s}, QDir::Files);
    for (const QString &name : found)
        if (name.startsWith(u"ZUNTARFT"_s, Qt::CaseInsensitive))
            return root + u"/VQ_FIRM01/"_s + name;
    return {};
}

// File 05 of the sample folder with the format set.
bool setFormat(const QString &root, const QString &format)
{
    QFile file(root + u"/VQ_FIRM01/firmdata/ZUNTAR20_CFG_05.cfg"_s);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    if (lines.size() < 5)
        return false;
    lines[4] = format.toLatin1() + '\r';
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(lines.join('\n')) > 0 && file.flush();
}

// A fresh copy of the database, without the journal files a run leaves
// beside it (a write-ahead log would bring the rows back).
bool freshDatabase(const QString &pristine, const QString &database)
{
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(database + QLatin1String(suffix));
    return freshCopy(pristine, database);
}

} // namespace

int main(int argc, char *argv[])
{
    const bool child = argc == 3 && (qstrcmp(argv[1], "--child-import") == 0 ||
                                     qstrcmp(argv[1], "--child-preview") == 0);
    // The windows are never shown on a screen: the bench needs no display.
    if (child || qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (child && args.at(1) == u"--child-import"_s)
        return runWindowImport(args.at(2));
    if (child)
        return runWindowPreview(args.at(2));

    QTextStream out(stdout);
    int rows = 100000;
    int previewRows = 20000;
    int runs = 5;
    bool keep = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args.at(i) == u"--rows"_s && i + 1 < args.size())
            rows = args.at(++i).toInt();
        else if (args.at(i) == u"--preview-rows"_s && i + 1 < args.size())
            previewRows = args.at(++i).toInt();
        else if (args.at(i) == u"--runs"_s && i + 1 < args.size())
            runs = args.at(++i).toInt();
        else if (args.at(i) == u"--keep"_s)
            keep = true;
        else {
            out << "usage: bench_import_window [--rows N] [--preview-rows N] [--runs K] [--keep]\n";
            return 2;
        }
    }
    if (rows < 1 || runs < 1 || previewRows < 1 || previewRows > 65535)
        return 2;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    dir.setAutoRemove(!keep);
    const QString root = dir.filePath(u"data"_s);
    const auto made =
        DataRootSetup::InitDataRoot(root, QStringLiteral(FT_SOURCE_DIR "/data"), false);
    const QString database = masterDatabase(root);
    const QString pristine = dir.filePath(u"pristine.mdb"_s);
    if (!made.ok || database.isEmpty() || !QFile::copy(database, pristine) ||
        !writeList(root + u"/VQ_MATDAT/ARTLIST.TXT"_s, rows) ||
        !writeLongWorkbook(root + u"/VQ_MATDAT/artlist_long.xls"_s, previewRows) ||
        !setFormat(root, u"FixedWidth"_s)) {
        out << "bench_import_window: cannot prepare the data root" << Qt::endl;
        return 1;
    }

    const QString self = QCoreApplication::applicationFilePath();
    const QString cli = QStringLiteral(FT_CLI_PATH);
    const QString loadBefore = loadAverage();
    Series window, tool;
    const auto throughWindow = [&] {
        if (!freshDatabase(pristine, database))
            return false;
        const ChildRun run = runChild(self, {u"--child-import"_s, root});
        const QStringList parts = run.output.simplified().split(u' ');
        if (!run.ok || parts.size() != 4 || parts.at(1).toInt() != rows) {
            out << "bench_import_window: the window's import failed: " << run.output << run.errors
                << Qt::endl;
            return false;
        }
        window.add(parts.at(0).toDouble(), run.cpuSeconds, run.peakKb);
        return true;
    };
    const auto byTool = [&] {
        if (!freshDatabase(pristine, database))
            return false;
        const ChildRun run =
            runChild(cli, {u"--data-root"_s, root, u"import"_s, u"--folder"_s, u"2"_s});
        if (!run.ok || !run.output.contains(u"\"added\": %1"_s.arg(rows))) {
            out << "bench_import_window: the tool's import failed: " << run.output << run.errors
                << Qt::endl;
            return false;
        }
        tool.add(run.wallSeconds, run.cpuSeconds, run.peakKb);
        return true;
    };
    for (int round = 0; round < runs; ++round) {
        if (!(round % 2 == 0 ? throughWindow() && byTool() : byTool() && throughWindow()))
            return 1;
    }

    // The preview of the long workbook, in a window of its own.
    if (!setFormat(root, u"EXCEL"_s))
        return 1;
    const ChildRun preview = runChild(self, {u"--child-preview"_s, root});
    if (!preview.ok || preview.output.trimmed().toInt() != previewRows + 1) {
        out << "bench_import_window: the preview failed: " << preview.output << preview.errors
            << Qt::endl;
        return 1;
    }

    out.setRealNumberPrecision(3);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out << "rows: " << rows << ", runs: " << runs << " (medians), load average before "
        << loadBefore << ", after " << loadAverage() << '\n'
        << "                                        wall s    cpu s  peak MB\n";
    const auto line = [&out](const char *label, const Series &s) {
        out << label << qSetFieldWidth(9) << s.wallMedian() << s.cpuMedian() << s.peakMb()
            << qSetFieldWidth(0) << '\n';
    };
    line("import through the window (C501):     ", window);
    line("ftconfig-cli import:                  ", tool);
    out << "ratio window / command-line tool: "
        << ratioText(window.wallMedian() / tool.wallMedian(), 1.2) << '\n';
    const double previewMb = double(preview.peakKb) / 1024.0;
    out << "peak memory of the window previewing " << previewRows
        << " rows x 27 columns: " << previewMb << " MB"
        << (previewMb < 150 ? " (goal < 150 MB: met)" : " (goal < 150 MB: not met)") << '\n';
    if (keep)
        out << "files kept in " << dir.path() << '\n';
    out.flush();
    return 0;
}
