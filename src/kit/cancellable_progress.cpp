#include "kit/cancellable_progress.h"

#include <QProgressDialog>

#include <algorithm>
#include <climits>

CancellableProgress::CancellableProgress(QWidget *window, const QString &label,
                                         const QString &cancelText)
    : m_dialog(new QProgressDialog(label, cancelText, 0, 0, window))
{
    m_dialog->setObjectName(QStringLiteral("progress"));
    m_dialog->setWindowTitle(label);
    m_dialog->setAccessibleName(label);
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setMinimumDuration(500);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    // The dialog's own timer would show it while the operation has not yet
    // begun; it shows from the first step on.
    m_dialog->reset();
    connect(m_dialog, &QProgressDialog::canceled, this, &CancellableProgress::cancel);
}

CancellableProgress::~CancellableProgress()
{
    if (m_dialog) {
        m_dialog->hide();
        m_dialog->deleteLater();
    }
}

bool CancellableProgress::cancelled() const
{
    return m_cancelled || (m_dialog && m_dialog->wasCanceled());
}

void CancellableProgress::cancel()
{
    m_cancelled = true;
}

void CancellableProgress::step(qint64 done, qint64 total, const QString &what)
{
    if (!m_dialog)
        return;
    if (m_stepText && !what.isEmpty())
        m_dialog->setLabelText(what + QStringLiteral(": %1 / %2").arg(done).arg(total));
    // Counts beyond an int are shown in thousandths.
    const bool scaled = total > INT_MAX;
    const int maximum = scaled ? 1000 : int(qMax<qint64>(total, 0));
    const int value = scaled ? int(done * 1000 / total) : int(std::clamp<qint64>(done, 0, maximum));
    if (m_dialog->maximum() != maximum)
        m_dialog->setMaximum(maximum);
    Q_EMIT stepped(done, total);
    // Takes the waiting events once the bar is shown, the cancel key's among them.
    m_dialog->setValue(value);
}
