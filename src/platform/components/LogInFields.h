#pragma once
#include <functional>

class QDialog;
class QFormLayout;
class QLineEdit;
class QPushButton;

namespace components {

// What both log-in dialogs (the session's and the department user's) show: the employee code
// and the password, with OK and Cancel below them.
struct LogInFields
{
    QFormLayout *fields = nullptr;   // a dialog's own rows go in here too
    QLineEdit *txtEmployeeCode = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};

// Makes them and lays the dialog out with them.
LogInFields buildLogInFields(QDialog &dialog);
// OK, and Enter in the password, run ok; Enter in the code moves to the password, so an Enter
// typed too early never sends an empty password; Cancel closes the dialog as rejected.
void connectLogInFields(QDialog &dialog, const LogInFields &f, const std::function<void()> &ok);
// Empties both boxes and puts the cursor in the code, for a new showing.
void clearLogInFields(const LogInFields &f);

} // namespace components
