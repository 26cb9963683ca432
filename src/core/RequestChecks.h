#pragma once
#include "core/DepartmentContext.h"
#include "platform/types/Money.h"

#include <QString>

// The checks a request-entry window runs before it accepts an item or a step.
namespace ModFunc {

// A ward item already on an open request of the patient: asks whether to go on. True when the
// user chose Cancel and the caller drops the item; False when nothing is open or after OK.
bool ConfirmIfAlreadyRequested(const QString &idNum, const QString &itemCode, const QString &revenueID);
// A ward item a department already took up today: asks whether to repeat it. True when the
// user chose No and the caller drops the item.
bool ConfirmIfAlreadyPosted(const QString &idNum, const QString &itemCode, const QString &revenueID);
// True when the patient has pending requests in the department.
bool HasPendingRequest(const core::DepartmentContext &department, const QString &patientNumber);
// Whether an exam may be charged to the admission by the department. An empty `revenueID`
// becomes the department's, and the caller's variable keeps it. False at once while the
// clearance setting is off (the callers refuse an exam only while it is on).
bool IsExamAllowedForPatient(const core::DepartmentContext &department, QString &revenueID, const QString &examCode,
                             const QString &idNum);
// The admission's clearance flag for a department type (Gtype "1" to "7"; any other type is
// always "1"), as the text of the first row; "True" when the admission has no row, and a NULL
// flag reads "1".
QString DepartmentClearanceValue(const QString &gtype, const QString &idNum);
// The amount a nursing station entered on its open request line for the item; 0 when none.
Money GetNurseRequestAmount(const QString &idNum, const QString &itemCode, const QString &revenueID);

} // namespace ModFunc
