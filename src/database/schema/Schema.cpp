#include "database/schema/Schema.h"

namespace schema {

void define(db::Catalog &catalog)
{
    radiology(catalog);
    buildFile(catalog);
    patientData(catalog);
    station(catalog);
    billing(catalog);
    inventory(catalog);
    password(catalog);
    laboratory(catalog);
    clinicalArea(catalog);
    cardio(catalog);
    prepaid(catalog);
    registerDatabase(catalog);
    nuclear(catalog);
    consignmentLists(catalog);
    reportViews(catalog);
    incomeReportViews(catalog);
    dailyReports(catalog);
    ledger(catalog);
    names(catalog);
}

// The texts that hold a person's or a company's name: kept with every apostrophe a backtick,
// read back as typed (Catalog::names). The labels of table columns first, then the names the
// views, functions and queries give a value made of names.
void names(db::Catalog &catalog)
{
    catalog.names({
        "LastName", "FirstName", "MiddleName", "PatientName", "DoctorName", "Doctor", "AttendingDoctor",
        "AttendingDR1", "RequestingDoctor", "Anesthesiologist", "Sonologist", "Radiologist", "Radiologist2",
        "Radiologist3", "Radiologist4", "Verifier", "Technologist", "Company", "BorrowedBy", "ReturnedBy",
        "FilmsReceivedBy", "DischargeNurse",
        // Values a statement makes of names.
        "Name", "Patient", "Reader", "DoctorsName", "DocName", "RadName", "ReqDocName", "RequestDoctor",
        "DoctorLast", "DoctorFirst", "DoctorMiddle", "DrLastName", "DrFirstName", "DrMiddleName", "EmployeeName",
        "RadTechName", "StaffName", "VerifyName", "UserName", "CompanyName", "AccountCompany", "Patient Name",
        "Encoder", "ReturnEncoder",
    });
}

} // namespace schema
