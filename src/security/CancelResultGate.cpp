/*
 * Runs a log-in supplied by the caller and turns it into either an employee code or a logged,
 * announced refusal.
 */
#include "security/CancelResultGate.h"

#include "core/clsFunction.h"
#include "security/UserRights.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/MessageBox.h"

namespace security {

std::optional<QString> cancelResultGate(const GateLogIn &logIn, const ActionLog &log)
{
    const QString employee = logIn();
    // The rights are looked up only for a non-empty code, so a cancelled log-in goes straight to
    // the refusal.
    if (!employee.isEmpty() && GetPRights(employee))
        return employee;
    // Nobody to log against when the log-in was cancelled.
    if (!employee.isEmpty())
        log(employee, QStringLiteral("Tried opening cancel result.; "));
    ui::msgBox(QStringLiteral("Access Denied!"), ui::Ok | ui::Exclamation, QString::fromLatin1(errors::ErrorTitle));
    return std::nullopt;
}

std::optional<QString> cancelResultGate(const GateLogIn &logIn)
{
    // The log file is touched only when the gate refuses someone who did log in.
    return cancelResultGate(logIn, [](const QString &employee, const QString &text) {
        core::SharedFunctions().Update_LogFile(employee, text);
    });
}

} // namespace security
