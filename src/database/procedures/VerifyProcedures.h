#pragma once
#include <QString>

namespace db { class Connection; class Catalog; }

namespace procedures {

// Who may verify results of a department (its revenue code): an employee whose saved rights list
// holds right 6, and, while feature setting 37 (verification lists) is on, whose active
// verification list names the department's Gtype. The password and the fingerprint checks both
// ask this.
bool mayVerifyResults(db::Connection &c, const QString &revenueId, const QString &employeeId);

// The verify procedure (radiology.spRadio_CheckIfCanVerify) and the out-patient password check
// (patient_data.spPatient_CheckOPDPassword).
void registerVerifyProcedures(db::Catalog &catalog);

} // namespace procedures
