/*
 * Asks for a password and leaves the answer in CanAccess. The event filter on the text box catches
 * Enter and runs checkPassword, which empties the box, checks the text and closes the dialog.
 * Form_Load must run before each showing, because it resets the answer.
 */
#include "security/frmAccess.h"

#include "core/PasswordCheck.h"
#include "core/State.h"
#include "platform/ui/Guard.h"
#include "platform/ui/PasswordMask.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

frmAccess::frmAccess(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("ENTER PASSWORD :"));
    Frame1 = new QGroupBox(this);
    txtPassword = new QLineEdit(Frame1);
    ui::setPasswordMask(*txtPassword, QLatin1Char('*'));
    (new QVBoxLayout(Frame1))->addWidget(txtPassword);
    (new QVBoxLayout(this))->addWidget(Frame1);
    txtPassword->installEventFilter(this);
}

void frmAccess::Form_Load()
{
    CanAccess = false;
    txtPassword->clear();
    txtPassword->setFocus();
}

// Every character typed (Enter and Backspace among them) first takes back an earlier answer.
bool frmAccess::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtPassword && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!key->text().isEmpty())
            CanAccess = false;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ui::guarded(this, [this] { checkPassword(); });
            // Swallows the key, so neither the text box nor the dialog acts on Enter a second
            // time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAccess::checkPassword()
{
    // The typed text is emptied with the dialog, even when the check fails.
    const QString typed = txtPassword->text();
    txtPassword->clear();
    struct Close
    {
        // The destructor closes the dialog even when the check throws. CanAccess is then still
        // false, because the Enter key cleared it first.
        frmAccess *dialog;
        ~Close() { dialog->accept(); }
    } close{this};
    CanAccess = core::checkOutpatientPassword(core::db(), typed);
}
