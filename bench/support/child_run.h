#pragma once

#include <QString>
#include <QStringList>

// One run of a program as a child process, measured from outside: wall time,
// CPU time and the child's peak resident memory. A bench runs the program's
// work and the sqlite3 reference each in a child of its own, so that the peak
// memory of one is not hidden by the other or by the bench's own set-up; the
// child is started through ft_bench_peak_run, whose small size is all that
// the count inherits.
struct ChildRun
{
    bool ok = false; // started and ended with exit code 0
    double wallSeconds = 0;
    double cpuSeconds = 0; // user + system
    long peakKb = 0;       // peak resident set size
    QString output;        // standard output
    QString errors;        // standard error
};

// Runs program with args; stdinPath (may be empty) is its standard input.
ChildRun runChild(const QString &program, const QStringList &args,
                  const QString &stdinPath = QString());

// The median of the values (the lower middle one of an even count); 0 when empty.
double median(QList<double> values);

// "1.23" with two decimals, and the verdict on a ratio against its goal.
QString ratioText(double ratio, double goal);

// The runs of one side of a bench: medians of the times, the highest peak.
struct Series
{
    QList<double> wall, cpu;
    long peakKb = 0;

    void add(double wallSeconds, double cpuSeconds, long kb);
    double wallMedian() const { return median(wall); }
    double cpuMedian() const { return median(cpu); }
    double peakMb() const { return double(peakKb) / 1024.0; }
};

// The load average of the machine (1, 5 and 15 minutes) as the kernel gives it.
QString loadAverage();

// Replaces `to` by a copy of `from`.
bool freshCopy(const QString &from, const QString &to);
