#pragma once
#include <QString>
#include <optional>

namespace db { class Connection; }

// The checks behind the verification dialogs. A typed password leaves the workstation only
// enciphered (modEncryption) and is compared in the database layer, against hashes; nothing here
// keeps it.
namespace core {

// The verifier's name when the employee's password passes the verify procedure for the
// department (its revenue code, as given); none otherwise. The code and the password are
// trimmed. A password that cannot be enciphered (a character outside the code page) fails
// without asking the database. Database errors are thrown.
std::optional<QString> checkVerifier(db::Connection &connection, const QString &revenueId, const QString &employeeId,
                                     const QString &password);

// True when the text, exactly as typed, is the hospital's out-patient password.
bool checkOutpatientPassword(db::Connection &connection, const QString &typed);

} // namespace core
