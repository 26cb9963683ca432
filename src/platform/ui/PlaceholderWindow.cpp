/*
 * Builds a small dialog from a name alone: a label saying the window is not available, above a
 * Close button.
 */
#include "platform/ui/PlaceholderWindow.h"

#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace ui {

PlaceholderWindow::PlaceholderWindow(const QString &name, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(QString::fromLatin1(ProgramTitle) + QLatin1String(" - ") + name);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("The window %1 is not available in this version yet.").arg(name), this);
    label->setMargin(16);
    layout->addWidget(label);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons);
    // Close carries the reject role, so its click arrives as rejected and ends the dialog with
    // QDialog::Rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

} // namespace ui
