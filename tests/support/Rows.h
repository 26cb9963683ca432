#pragma once
#include "database/demo/Rows.h"

#include <QStringList>
#include <QVariant>

namespace db { class Connection; }

// Builders of the rows every subsystem's tests need. Each row has defaults for its keys; a field
// left as it is (an invalid QVariant) is not written, so the column keeps its default or NULL.
// Name what matters to the test and nothing else:
//     rows::addAdmission(db(), {.idNum = "2400002", .roomId = "R201"});
// Columns the builder does not name go in `more`, written as given.
namespace rows {

// patient_data.tbMaster: a patient of the hospital.
struct Patient
{
    QVariant hospNum = QStringLiteral("H1");
    QVariant lastName;
    QVariant firstName;
    QVariant middleName;
    QVariant birthDate;
    demo::Row more;
};
void addPatient(db::Connection &db, const Patient &patient = {});

// patient_data.tbPatient: an admission of a patient.
struct Admission
{
    QVariant idNum = QStringLiteral("2400001");
    QVariant hospNum = QStringLiteral("H1");
    QVariant roomId;
    QVariant accountNum;
    QVariant admDate;
    QVariant patientClass;
    QVariant attendingDoctor;   // AttendingDR1
    demo::Row more;
};
void addAdmission(db::Connection &db, const Admission &admission = {});

// patient_data.tbOutPatient: an out-patient registration.
struct OutPatient
{
    QVariant idNum = QStringLiteral("24001OP");
    QVariant hospNum = QStringLiteral("H1");
    QVariant accountNum;
    QVariant doctor;            // DoctorID1
    QVariant patientClass;
    demo::Row more;
};
void addOutPatient(db::Connection &db, const OutPatient &registration = {});

// radiology.tbBillExamListing: an exam of a department's price list with its rates (column
// letter, amount).
struct Exam
{
    QVariant revenueId = QStringLiteral("XR");
    QVariant itemId = QStringLiteral("XR001");
    QVariant description;
    std::vector<std::pair<char, QVariant>> rates;
    demo::Row more;
};
void addExam(db::Connection &db, const Exam &exam = {});

// A request line in a department's request table (X-ray's by default). Without a revenue code
// the line takes its section's usual one (XR, CT, US, RI, WH, MM, NU).
struct RequestLine
{
    QString table = QStringLiteral("radiology.tbXRRequest");
    QVariant requestNum = QStringLiteral("R1");
    QVariant hospNum = QStringLiteral("H1");
    QVariant idNum;
    QVariant itemId;
    QVariant revenueId;
    QVariant status;
    QVariant transDate;
    QVariant doctor;            // RequestDoctorCode
    demo::Row more;
};
void addRequestLine(db::Connection &db, const RequestLine &line = {});

// A result in a department's result table (X-ray's by default).
struct Result
{
    QString table = QStringLiteral("radiology.tbXRResult");
    QVariant requestNum = QStringLiteral("R1");
    QVariant hospNum = QStringLiteral("H1");
    QVariant released;          // isReleased
    demo::Row more;
};
void addResult(db::Connection &db, const Result &result = {});

// An employee who can log in, with his rights in his department.
struct Employee
{
    QString code = QStringLiteral("E100");
    QString password = QStringLiteral("secret");
    QString department = QStringLiteral("IMG");
    QString lastName = QStringLiteral("Tester");
    QString firstName = QStringLiteral("Tess");
    QStringList rights;
};
void addEmployee(db::Connection &db, const Employee &employee = {});

// A department of the user-department table, with its setup row (every switch off, then the
// given columns); no setup row when `withSetup` is false.
struct Department
{
    int gtype = 2;
    QString revenueId = QStringLiteral("XR");
    QString form = QStringLiteral("frmXray");
    QString sectionName = QStringLiteral("X-RAY");
    QString deptNum = QStringLiteral("IMG");
    bool withSetup = true;
    demo::Row setup;
};
void addDepartment(db::Connection &db, const Department &department = {});

// build_file.tbCoDoctor: a doctor, of the kinds whose flags `more` sets to "Y"
// ({"Radiologist", "Y"}, {"Resident", "Y"}, "Cardio", "Vascular", "Sonologist", "NuclearMedicine").
struct Doctor
{
    QVariant doctorId = QStringLiteral("D1");
    QVariant lastName;
    QVariant firstName;
    QVariant middleName;
    demo::Row more;
};
void addDoctor(db::Connection &db, const Doctor &doctor = {});

// build_file.tbCoRevenueCode: a revenue code of the hospital, belonging to the department that
// departmentCode names.
struct RevenueCode
{
    QVariant revenueId = QStringLiteral("XR");
    QVariant name;                  // ItemName
    QVariant departmentCode;
    demo::Row more;
};
void addRevenueCode(db::Connection &db, const RevenueCode &code = {});

} // namespace rows
