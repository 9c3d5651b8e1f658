#include "editors/framework/ui/progress_dialog.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <algorithm>

ProgressDialog::ProgressDialog(QWidget *parent, const QString &title, const QString &cancelText)
    : m_dialog(new QProgressDialog(parent))
{
    m_dialog->setWindowTitle(title);
    m_dialog->setCancelButtonText(cancelText);
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(ShowAfterMs);
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    m_dialog->setAccessibleName(title);
    // Work 0 of an unknown total: the clock for the half second starts now.
    m_dialog->setRange(0, 0);
    m_dialog->setValue(0);
}

ProgressDialog::~ProgressDialog()
{
    m_dialog->close();
    delete m_dialog;
}

void ProgressDialog::step(qint64 done, qint64 total, const QString &what)
{
    // The bar counts in int; a long run is shown in thousandths.
    const int max = total > 0 ? 1000 : 0;
    const int value = total > 0 ? int(std::clamp<qint64>(done * 1000 / total, 0, 1000)) : 0;
    if (m_dialog->maximum() != max)
        m_dialog->setRange(0, max);
    if (!what.isEmpty())
        m_dialog->setLabelText(what + QStringLiteral(": %1 / %2").arg(done).arg(total));
    m_dialog->setValue(value); // shows the window once the half second is over
    m_shown = m_shown || m_dialog->isVisible();
    QCoreApplication::processEvents();
}

bool ProgressDialog::cancelled() const
{
    QCoreApplication::processEvents();
    return m_dialog->wasCanceled();
}

bool ProgressDialog::wasShown() const
{
    return m_shown;
}
