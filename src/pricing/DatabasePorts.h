/*
 * Declares one object that implements five port interfaces, so pricing code can depend on the
 * interface it needs while the calls all land here. The methods are look-ups that return a value,
 * loads and switches of a department's setup that return nothing, and checks on codes, doctors and
 * clearances. Several reads return an optional, so a caller can tell the absence of an answer from
 * a 0, a false or an empty text. ports() hands the object out under its interfaces.
 */
#pragma once
#include "pricing/PricingPorts.h"

namespace pricing {

// The ports over the shared look-ups of the session's database, for the current department.
class DatabasePorts final : public PatientFacts, public PriceSources, public MarkupData, public DepartmentSwitch,
                            public CodeEntryData
{
public:
    QString CheckIfSpecialHMO(const QString &patientNumber) override;
    Money GetSpecialHMORate(const QString &itemCode, const QString &specialHMO) override;
    QString GetRoomClass(const QString &admission) override;
    // The revenue ID is a non-const reference, so the caller's own variable may come back changed;
    // keep a copy if the original is still needed.
    bool IsExamAllowedForPatient(QString &revenueID, const QString &code, const QString &admission) override;
    Money GetNurseRequestAmount(const QString &admission, const QString &code, const QString &revenueID) override;
    bool IsICUPatient(const QString &admission) override;
    QString CheckIfHMO(const QString &patientNumber) override;
    bool IsERPatient(const QString &patientNumber) override;
    bool IsVelmoraPatient(const QString &patientNumber) override;
    bool HasAdmissionType(const QString &admission, const QString &type) override;
    QString GetBusinessClass(const QString &visit) override;
    std::optional<RateRow> priceListRow(const QString &revenueID, const QString &itemID) override;
    std::optional<RateRow> otherRevenueRow(const QString &sectionID, const QString &itemID) override;
    std::optional<RateRow> examMasterRow(ExamMaster master, const QString &code, const QString &sectionID) override;
    // The answer has three states: test the optional first, then the bool inside it, because a
    // present false also converts to true when only the optional is tested.
    std::optional<bool> openQuantity(const QString &itemID, const QString &revenueID) override;
    Money GetICURate(const QString &code, const QString &hmoClass) override;
    Money GetExamRateI(const QString &code) override;
    Money GetHMORate(const QString &code, const QString &rateLetter) override;
    Money GetReaderFee(const QString &code, const QString &rateLetter) override;
    Money GetProfessionalFee(const QString &code, const QString &rateLetter) override;
    bool GetExamFixRate(const QString &code, const QString &revenueID) override;
    void WarnIfAlreadyCharged(const QString &admission, const QString &revenueID, const QString &code,
                              const QString &description) override;

    // The row has the form MarkupLoader::read takes, column name to text.
    std::optional<QHash<QString, QString>> setupRow(const QString &revenueId) override;
    std::optional<std::pair<QString, QString>> markUpOption(const QString &revenueId) override;
    std::vector<QDate> fixedHolidays(bool inForceOnly) override;
    std::optional<WardRequestMarks> wardRequest(const QString &requestNum) override;
    QDateTime serverNow() override;

    void LoadMarkupSetup(const QString &revenueID) override;
    void SetCurrentDepartment(const QString &revenueID) override;
    void LoadDepartmentSetup(const QString &revenueID) override;
    void ReloadDepartmentSetup(const QString &revenueID) override;

    RevenueFound ValidateRevenueCode(const QString &code) override;
    std::optional<DoctorFound> ValidateDoctor(const QString &criteria) override;
    QString departmentClearance(const QString &gtype, const QString &admission) override;
    std::optional<QString> dischargeClearance(const QString &admission, const QString &department) override;
    bool IsFreeItem(const QString &revenueID, const QString &code) override;
    int GetChargeCount(const QString &revenueID, const QString &code) override;
    QString GetPatientClass(const QString &hospNum) override;

    // The fourth slot is left null, so code given this bundle must not rely on that port. The
    // other slots point at this object, which therefore has to outlive the bundle.
    PricingPorts ports() { return {this, this, this, nullptr, this, this}; }
};

} // namespace pricing
