/*
 * Hands keys and box exits from a request window to the shared panels that own the boxes, turning
 * Qt key events into the character codes their handlers take. Calls into the panels go through
 * ui::guarded, and the two key methods answer whether the key was taken.
 */
#include "requests/shared/RequestWindowKeys.h"

#include "requests/shared/ChargeGridEditing.h"
#include "requests/shared/DoctorPanel.h"
#include "requests/shared/EmailPanel.h"
#include "requests/shared/FileNumberFrame.h"
#include "platform/ui/Guard.h"

#include <QKeyEvent>
#include <QLineEdit>

bool RequestWindowKeys::typeKey(QWidget *window, ChargeGridEditing &editing, int key)
{
    // Return and the keypad's Enter both become 13 and Escape 27; any other key stays 0 and is
    // left to the combo.
    int keyAscii = key == Qt::Key_Return || key == Qt::Key_Enter ? 13 : key == Qt::Key_Escape ? 27 : 0;
    if (keyAscii == 0)
        return false;
    ui::guarded(window, [&] { editing.typeKeyPress(&keyAscii); });
    return true;
}

bool RequestWindowKeys::panelKey(QObject *watched, const QKeyEvent &key) const
{
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // A key without text, such as an arrow, gives 0, which the doctor boxes pass over. The address
    // boxes get the raw Qt key instead.
    const int keyAscii = enter ? 13 : key.text().isEmpty() ? 0 : key.text().at(0).unicode();
    bool taken = false;
    ui::guarded(window, [&] {
        if (watched == txtDoctorID)
            taken = keyAscii != 0 && doctor->txtDoctorID_KeyPress(keyAscii);
        else if (watched == txtDoctor)
            taken = keyAscii != 0 && doctor->txtDoctor_KeyPress(keyAscii);
        else
            for (int i = 0; i < int(txtEmailAdd.size()); ++i)
                if (watched == txtEmailAdd[size_t(i)])
                    taken = email->txtEmailAdd_KeyPress(i, key.key());
    });
    return taken;
}

void RequestWindowKeys::focusOut(QObject *watched) const
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if ((box != txtFileNumber && box != txtEmailChargeSlip) || !box->isModified())
        return;
    // Cleared before the Validate runs, so that a focus change during it, by a message box for
    // one, does not start it again.
    box->setModified(false);
    ui::guarded(window, [&] {
        if (box == txtFileNumber)
            fileNumber->txtFileNumber_Validate();
        else
            email->txtEmailChargeSlip_Validate();
    });
}
