#pragma once

#include <QString>
#include <QtGlobal>

#include <algorithm>

// How a long operation (import, transfer of all records, bulk update) shows
// how far it has come and learns that the user wants it stopped. The window
// implements it with its progress text and a cancel key, the command-line
// tool passes Progress::none(), the tests script it. An operation asks
// cancelled() at the points where it can stop with what it has written kept.
class Progress
{
public:
    virtual ~Progress() = default;

    // done of total steps; what names the work (a table, a file), may be empty.
    virtual void step(qint64 done, qint64 total, const QString &what) = 0;
    // True once the user asked to stop; stays true.
    virtual bool cancelled() const = 0;

    // Shows nothing and never cancels.
    static Progress &none();
};

class NullProgress final : public Progress
{
public:
    void step(qint64, qint64, const QString &) override {}
    bool cancelled() const override { return false; }
};

inline Progress &Progress::none()
{
    static NullProgress progress;
    return progress;
}

// Operations report about once per hundredth of their work: often enough for
// a progress bar, rare enough that a row costs one compare. Small runs step
// every row.
inline qint64 progressStride(qint64 total)
{
    return std::max<qint64>(1, (total + 99) / 100);
}
