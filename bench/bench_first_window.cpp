// Program start to its first window: "ftconfig" on a data root made by
// init-dataroot, from the start to the first painted frame of its main window
// with the start screen, against an empty maximised Qt window
// (ft_bench_empty_window) doing the same. Both end after their first frame
// (FT_QUIT_AFTER_FIRST_FRAME) and are timed from outside as whole processes,
// interleaved, --runs times (default 15). On the display of DISPLAY (start
// Xvfb and a window manager for a user's view), else on Qt's offscreen
// platform.
//
//   bench_first_window [--runs K]
#include "support/child_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(u"--runs"_s);
    const int runs = at >= 0 && at + 1 < args.size() ? args.at(at + 1).toInt() : 15;
    QTextStream out(stdout);

    QTemporaryDir work;
    const QString root = work.filePath(u"dataroot"_s);
    if (!runChild(QStringLiteral(FT_CLI_PATH), {u"init-dataroot"_s, root}).ok) {
        out << "bench_first_window: init-dataroot failed" << Qt::endl;
        return 1;
    }
    // The program starts in a folder whose path file names the data root.
    QFile pathFile(work.filePath(u"VARENO-Path.cfg"_s));
    if (!pathFile.open(QIODevice::WriteOnly) ||
        pathFile.write("FT Config data root\r\n" + root.toUtf8() + "\r\n") < 0)
        return 1;
    pathFile.close();
    if (!QDir::setCurrent(work.path()))
        return 1;
    qputenv("FT_QUIT_AFTER_FIRST_FRAME", "1");
    const bool onDisplay = !qEnvironmentVariableIsEmpty("DISPLAY");
    if (!onDisplay)
        qputenv("QT_QPA_PLATFORM", "offscreen");

    out << "load average before " << loadAverage() << ", "
        << (onDisplay ? u"display "_s + qEnvironmentVariable("DISPLAY") : u"offscreen"_s)
        << Qt::endl;
    Series ours, empty;
    for (int round = 0; round < runs; ++round) {
        const auto program = [&] {
            const ChildRun r = runChild(QStringLiteral(FT_GUI_PATH), {});
            if (!r.ok)
                out << "bench_first_window: ftconfig failed: " << r.errors.left(400) << Qt::endl;
            else
                ours.add(r.wallSeconds, r.cpuSeconds, r.peakKb);
            return r.ok;
        };
        const auto reference = [&] {
            const ChildRun r = runChild(QStringLiteral(FT_EMPTY_WINDOW_PATH), {});
            if (!r.ok)
                out << "bench_first_window: the empty window failed: " << r.errors.left(400)
                    << Qt::endl;
            else
                empty.add(r.wallSeconds, r.cpuSeconds, r.peakKb);
            return r.ok;
        };
        if (!(round % 2 == 0 ? program() && reference() : reference() && program()))
            return 1;
    }
    out.setRealNumberPrecision(3);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out << "runs: " << runs << " (medians)\n"
        << "                                  wall s    cpu s  peak MB\n";
    const auto line = [&out](const char *label, const Series &s) {
        out << label << qSetFieldWidth(9) << s.wallMedian() << s.cpuMedian() << s.peakMb()
            << qSetFieldWidth(0) << '\n';
    };
    line("ftconfig to its first frame:    ", ours);
    line("empty Qt window, first frame:   ", empty);
    out << "ratio wall: " << ratioText(ours.wallMedian() / empty.wallMedian(), 1.3)
        << ", cpu: " << ratioText(ours.cpuMedian() / empty.cpuMedian(), 1.3) << '\n'
        << "load average after " << loadAverage() << '\n';
    return 0;
}
