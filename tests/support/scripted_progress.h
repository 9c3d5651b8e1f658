#pragma once

#include "store/progress.h"

#include <QList>
#include <QString>

// Records every step and asks to stop once a given number of steps has been
// reported (never when that number is negative).
class ScriptedProgress : public Progress
{
public:
    struct Step
    {
        qint64 done = 0;
        qint64 total = 0;
    };

    explicit ScriptedProgress(int cancelAfterSteps = -1)
        : m_cancelAfter(cancelAfterSteps)
    {
    }

    QList<Step> steps;

    void step(qint64 done, qint64 total, const QString &) override { steps.append({done, total}); }
    bool cancelled() const override { return m_cancelAfter >= 0 && steps.size() >= m_cancelAfter; }

private:
    int m_cancelAfter;
};
