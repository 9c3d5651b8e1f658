#pragma once

#include "store/progress.h"

#include <QString>

class QProgressDialog;
class QWidget;

// The progress of a long operation as a window: a bar, what is being done
// and a cancel key. It shows itself only when the work takes longer than
// half a second, so short runs pass without a flicker.
class ProgressDialog final : public Progress
{
public:
    ProgressDialog(QWidget *parent, const QString &title, const QString &cancelText);
    ~ProgressDialog() override;
    ProgressDialog(const ProgressDialog &) = delete;
    ProgressDialog &operator=(const ProgressDialog &) = delete;

    void step(qint64 done, qint64 total, const QString &what) override;
    bool cancelled() const override;
    // Whether the window has been shown (the work took long enough).
    bool wasShown() const;

    static constexpr int ShowAfterMs = 500;

private:
    QProgressDialog *m_dialog;
    bool m_shown = false;
};
