#pragma once
#include "core/DepartmentContext.h"
#include "platform/types/Money.h"

#include <QString>

// The price look-ups a charge line is priced with. A rate letter is the patient's room rate
// class; the fee and HMO-price families have columns A to N only, and any other letter (O, a
// lower-case letter, an empty text) reads the column-A amount. No row is an ordinary answer:
// 0, False or empty text. A NULL amount reads as 0. Each reads the department it is given.
namespace ModFunc {

// The reader's fee of an item of the department for the letter; `hmo` reads the HMO patients'
// fees.
Money GetReaderFee(const core::DepartmentContext &department, const QString &itemCode, const QString &rateLetter,
                   bool hmo);
Money GetProfessionalFee(const core::DepartmentContext &department, const QString &itemCode,
                         const QString &rateLetter);
// The HMO price; at one site it comes from the hospital exam master instead of the price list.
Money GetHMORate(const core::DepartmentContext &department, const QString &itemCode, const QString &rateLetter);
// A supply's socialized selling price: the admitted patients' price for an admission number.
Money GetSocializedPrice(const QString &itemCode, const QString &locationCode, const QString &patientNumber,
                         const QString &roomClass);
// Whether the exam of the department `revenueID` has a fixed price, through the program-wide exam
// record. False for an exam the department does not list.
bool GetExamFixRate(const QString &examCode, const QString &revenueID);
// The package of an admission; empty when it has none.
QString GetExecutivePackage(const QString &idNum);

} // namespace ModFunc

namespace StoredProcs {

// The ICU rate of an exam of the department: the HMO ICU rate for HMO class "P" exactly. Every
// caller passes "ICURate" as `rateColumn`, which does not change what is read.
Money GetICURate(const core::DepartmentContext &department, const QString &examCode, const QString &rateColumn,
                 const QString &hmoClass);
// The emergency rate (RateI) of an exam of the department. Every caller passes "RateI".
Money GetExamRateI(const core::DepartmentContext &department, const QString &examCode, const QString &rateColumn);
// The price the department agreed with the patient's special HMO; 0 when there is none.
Money GetSpecialHMORate(const core::DepartmentContext &department, const QString &itemCode,
                        const QString &specialHMO);
bool IsFreeItem(const QString &revenueID, const QString &itemCode);
qint16 GetChargeCount(const QString &revenueID, const QString &itemCode);
bool IsEmailCharge(const QString &revenueID, const QString &itemCode);

} // namespace StoredProcs
