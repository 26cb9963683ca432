#pragma once
#include "platform/report/Progress.h"

#include <QPointer>

class QProgressDialog;
class QWidget;

namespace report {

// The progress of a long report on screen, with a Cancel button. It appears only when the
// work lasts longer than a moment, so a short report shows nothing.
class ProgressDialog final : public Progress
{
public:
    explicit ProgressDialog(QWidget *parent, const QString &title = QString());
    ~ProgressDialog() override;
    ProgressDialog(const ProgressDialog &) = delete;
    ProgressDialog &operator=(const ProgressDialog &) = delete;

    bool advance(const QString &stage, int done, int total) override;
    void setCancellable(bool cancellable) override;

    QProgressDialog *dialog() const;

private:
    // Owned here, and parented to the window for its place on screen; QPointer notices if
    // that window goes first and takes the dialog with it.
    QPointer<QProgressDialog> m_dialog;
};

} // namespace report
