#pragma once

#include "store/progress.h"

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

class QWidget;

// The progress of a long operation that a window runs in its handler (an
// import, a transfer of all records), with a cancel key. A progress bar over
// the window keeps the program answering while the operation runs, so the
// cancel key (or Esc) can be pressed; it is modal, so nothing else can be
// started or closed meanwhile. It appears after half a second, so that a
// short run does not flash it.
class CancellableProgress : public QObject, public Progress
{
    Q_OBJECT

public:
    CancellableProgress(QWidget *window, const QString &label, const QString &cancelText);
    ~CancellableProgress() override;

    void step(qint64 done, qint64 total, const QString &what) override;
    bool cancelled() const override;
    // What the cancel key does: the operation stops where it next asks.
    void cancel();
    // With on, the bar's text names what each step is doing and how far it
    // got ("Fertigung_Maschinen: 1200 / 5000"); otherwise the label stays.
    void showStepText(bool on) { m_stepText = on; }

    QProgressDialog *dialog() const { return m_dialog; }

Q_SIGNALS:
    // After the bar has moved, before events are taken: a window shows its
    // own counter here.
    void stepped(qint64 done, qint64 total);

private:
    QPointer<QProgressDialog> m_dialog;
    bool m_cancelled = false;
    bool m_stepText = false;
};
