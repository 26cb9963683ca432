#pragma once
#include <QString>
#include <functional>
#include <optional>

namespace security {

// A second person's log-in at a gate: asks for his code and password and checks them, leaving
// the program's session as it is. His employee code, or empty when nobody logged in.
using GateLogIn = std::function<QString()>;
// Appends a phrase to an employee's user-action log.
using ActionLog = std::function<void(const QString &employeeCode, const QString &text)>;

// The gate in front of the cancellation of verified results: someone logs in, and when he holds
// right 35 his code comes back, the employee who cancels. Otherwise the attempt goes to his
// user-action log, "Access Denied!" is shown, and nothing comes back. Either way the logged-in
// user's session, rights and commands stay as they were.
std::optional<QString> cancelResultGate(const GateLogIn &logIn, const ActionLog &log);
// The same, writing to the program's user-action log (clsFunction::Update_LogFile).
std::optional<QString> cancelResultGate(const GateLogIn &logIn);

} // namespace security
