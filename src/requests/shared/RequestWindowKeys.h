#pragma once
class ChargeGridEditing;
class DoctorPanel;
class EmailPanel;
class FileNumberFrame;
class QEvent;
class QKeyEvent;
class QLineEdit;
class QObject;
class QWidget;

#include <array>

// The keys and box exits the request windows' shared panels act on, the same in every window:
// the window's event filter hands them here first.
struct RequestWindowKeys
{
    QWidget *window = nullptr;
    QLineEdit *txtDoctorID = nullptr;
    QLineEdit *txtDoctor = nullptr;
    std::array<QLineEdit *, 3> txtEmailAdd{};
    QLineEdit *txtFileNumber = nullptr;
    QLineEdit *txtEmailChargeSlip = nullptr;
    DoctorPanel *doctor = nullptr;
    EmailPanel *email = nullptr;
    FileNumberFrame *fileNumber = nullptr;

    // Enter and Escape in the request-type combo, which has no key events of its own; true when
    // the key was taken.
    static bool typeKey(QWidget *window, ChargeGridEditing &editing, int key);
    // A key in the doctor boxes or the address boxes; true when the panel took it.
    bool panelKey(QObject *watched, const QKeyEvent &key) const;
    // Leaving the file number or the e-mail charge-slip box after a change: its Validate.
    void focusOut(QObject *watched) const;
};
