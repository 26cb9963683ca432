/*
 * Shows the progress of a report in a QProgressDialog and passes its Cancel button back as the
 * answer of advance(), treating a dialog destroyed along with its parent window as a cancel too.
 */
#include "platform/report/ProgressDialog.h"

#include <QProgressDialog>
#include <QPushButton>

namespace report {

ProgressDialog::ProgressDialog(QWidget *parent, const QString &title)
    : m_dialog(new QProgressDialog(parent))
{
    m_dialog->setWindowTitle(title.isEmpty() ? QStringLiteral("Report") : title);
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setMinimumDuration(700);
    // Reaching the maximum must neither hide nor reset the dialog, because another stage with its
    // own total may follow.
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setCancelButtonText(QStringLiteral("&Cancel"));
    m_dialog->setValue(0);
}

ProgressDialog::~ProgressDialog()
{
    delete m_dialog.data();
}

QProgressDialog *ProgressDialog::dialog() const
{
    return m_dialog;
}

bool ProgressDialog::advance(const QString &stage, int done, int total)
{
    if (!m_dialog)
        return false;
    if (m_dialog->labelText() != stage)
        m_dialog->setLabelText(stage);
    // A total of 0 would turn the bar into a busy indicator, so at least 1 is used.
    if (m_dialog->maximum() != std::max(total, 1))
        m_dialog->setMaximum(std::max(total, 1));
    // setValue lets events through once the dialog shows, so Cancel can be pressed.
    m_dialog->setValue(std::min(done, std::max(total, 1)));
    return !m_dialog->wasCanceled();
}

void ProgressDialog::setCancellable(bool cancellable)
{
    if (!m_dialog)
        return;
    if (auto *button = m_dialog->findChild<QPushButton *>())
        button->setEnabled(cancellable);
}

} // namespace report
