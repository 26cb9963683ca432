#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"
#include "platform/db/LoadedRows.h"

namespace schema {

// Patients, their admissions and out-patient registrations. An admission number is made of
// digits; an out-patient registration number ends in a letter. A patient's CivilStatus is a code
// of build_file.tbCoCivilStatus.
// What the doctors wrote about the stay or visit, which the request windows show and send on.
static void clinicalFields(db::Table &table)
{
    table.text("ChiefComplaint", 500)
        .text("AdmDiagnosis", 500)
        .text("ImagingReason", 500)
        .text("SurgicalReason", 500);
}

static void patients(db::Catalog &c)
{
    c.table("patient_data", "tbMaster")
        .text("HospNum", 20).notNull()
        .text("LastName", 60)
        .text("FirstName", 60)
        .text("MiddleName", 60)
        .text("Sex", 1)
        .date("BirthDate")
        .text("CivilStatus", 5)
        .text("HouseStreet", 100)
        .text("Barangay", 100)
        .text("Town", 100)
        .text("Province", 100)
        .text("ZipCode", 10)
        .text("TelNum", 30)
        // The medical social service's class of the patient ("A" to "D"), which some discounts
        // depend on.
        .text("MSSClassification", 5)
        // The billed-patient list finds patients by the start of the surname.
        .prefixIndex("LastName")
        .key({"HospNum"});

    // AccountNum is the company the stay is charged to (build_file.tbCoCompany), or the
    // patient's own hospital number for a personal account. PatientClass is "P" for a pay
    // patient, "S" for a service (charity) patient.
    db::Table &admissions = c.table("patient_data", "tbPatient")
        .text("IDNum", 20).notNull()
        .text("HospNum", 20)
        .text("RoomID", 10)
        .text("AccountNum", 20)
        .text("PackageID", 10)
        .dateTime("AdmDate")
        .text("AttendingDR1", 20)
        .text("PatientClass", 1)
        // Stamped when billing closes the account: nothing more can be charged to it.
        .dateTime("BillingDate")
        .key({"IDNum"})
        // A patient's admissions, found by his hospital number.
        .index({"HospNum"});
    clinicalFields(admissions);
    // Non-zero for a patient of the sponsor's programme, as on a registration.
    admissions.integer("Velmora");
    // Set by billing while charges may still be posted after the bill was made.
    admissions.integer("Latecharges");
    // Non-zero while billing keeps a billed account open to late charges: its charges may still
    // be cancelled.
    admissions.integer("OpenLateCharge");
    // When the patient left the hospital; empty while he is admitted.
    admissions.dateTime("DcrDate");

    // The patient's photograph (PNG), which the request form prints beside his name.
    c.table("patient_data", "tbPatientPicture")
        .text("HospNum", 20).notNull()
        .blob("Picture")
        .key({"HospNum"});

    // Per admission and section: 0 when the patient is not cleared to be charged for that
    // section's examinations. No row, or a NULL flag, means cleared.
    c.table("patient_data", "tbPatient2")
        .text("IDNum", 20).notNull()
        .integer("OkeyCT")
        .integer("OkeyXRay")
        .integer("OkeyUltra")
        .integer("OkeyMRI")
        .integer("OkeyMM")
        .integer("OkeyOB")
        .integer("OkeyNU")
        // The kind of admission; type "9" is charged at the masters' F rate at one site.
        .text("AdmissionTypeID", 5)
        // 1: the account is under cash basis; OkeyPH 0: the account takes no more medicines
        // and supplies.
        .integer("Askcashbasis")
        .integer("OkeyPH")
        .key({"IDNum"});

    // RateType "A" is charged at cash rates, any other at charge rates. PatientType "E" is an
    // emergency-room registration. BillingDate is stamped when billing closes the account.
    db::Table &visits = c.table("patient_data", "tbOutPatient")
        .text("IDNum", 20).notNull()
        .text("HospNum", 20)
        .text("AccountNum", 20)
        .text("RateType", 1)
        .text("PatientType", 1)
        .dateTime("AdmDate")
        .text("DoctorID1", 20)
        .text("PatientClass", 1)
        .dateTime("BillingDate")
        .text("ERNum", 20)
        .key({"IDNum"})
        // A patient's registrations, found by his hospital number.
        .index({"HospNum"})
        // The lists of registrations show the newest first.
        .newestFirstIndex({"AdmDate", "IDNum"});
    clinicalFields(visits);
    visits.integer("Latecharges");
    visits.integer("OpenLateCharge");
    // Non-zero for a patient of the sponsor's programme, whose charges go to the sponsor.
    visits.integer("Velmora");
    // The registration's business class (the pricing of some sites reads it) and whether a
    // charge of the visit was drawn on a company fund.
    visits.text("BusinessClass", 5);
    visits.integer("PDAFPosted");
    // "R" for a revoked registration; the date and time the patient was sent home.
    visits.text("OPDStatus", 1);
    visits.dateTime("DcrDate");

    // What billing left unpaid on a closed admission or registration; the old-accounts notice
    // sums the balances of a patient's other accounts.
    c.table("patient_data", "tbAccountBalance")
        .text("IDNum", 20).notNull()
        .text("HospNum", 20)
        .dateTime("BillingDate")
        .money("Balance")
        .key({"IDNum"})
        .index({"HospNum"});

    // The next numbers the out-patient registration gives: "HospNum" for a new patient's hospital
    // number, "OutPatient" for a registration number (written with the letters "OP" after it).
    c.table("patient_data", "tbRegistrationCounters")
        .text("Name", 20).notNull()
        .integer("Counter").counter()
        .key({"Name"});
}

// The clinical history of an admission and of an out-patient visit, as the ward or the clinic
// took it: the chief complaint and the brief history (the admitting diagnosis of the results).
static void clinicalHistory(db::Catalog &c)
{
    for (const char *table : {"tbPatientHistory", "tbOutPatientHistory"})
        c.table("patient_data", table)
            .text("IDNum", 20).notNull()
            .text("ChiefComplaint", 500)
            .text("BriefHistory", 2000)
            .key({"IDNum"});
}

// Walk-in (cash) patients, keyed by their walk-in number, which serves as their hospital number,
// and the one counter row the numbers come from: lastopd the last number issued (a prefix
// character and the digits), transnum its digits.
static void walkIns(db::Catalog &c)
{
    db::loadedAsRecords(c.table("patient_data", "tbCashPatient")
        .text("HospNum", 20).notNull()
        .text("LastName", 60)
        .text("FirstName", 60)
        .text("MiddleName", 60)
        .date("BirthDate")
        .text("Age", 5)
        .text("Sex", 1)
        .text("CivilStatusId", 1)
        .text("Address1", 100)
        .text("Address2", 100)
        // The address master's code (build_file.tbCoAddress), which gives the town and province.
        .text("ZipCode", 10)
        .key({"HospNum"}));
    c.table("patient_data", "tbLastWalkInNum")
        .identity("ID")
        .text("lastopd", 20).counter()
        .text("transnum", 20);
}

// The clinics' examination requests for the departments, one row a line, the charge slip the
// line was charged under (none until it is), and whether the department printed its request
// form ("Y").
static void clinicRequests(db::Catalog &c)
{
    c.table("patient_data", "tbOPDCommunicationFile")
        .identity("ID")
        .text("IdNum", 20)
        .text("HospNum", 20)
        .text("RequestNum", 20)
        .text("RevenueID", 10)
        .text("ItemID", 20)
        .text("Description", 200)
        .real("Quantity")
        .money("Amount")
        .text("Printed", 1).defaultsTo(QStringLiteral(""))
        .dateTime("RequestDate")
        .text("RefNum", 20)
        .index({"RevenueID", "ID"})
        .index({"HospNum"})
        .prefixIndex("IdNum")
        .prefixIndex("HospNum");
}

void patientData(db::Catalog &c)
{
    // The hospital's one information row.
    c.table("patient_data", "tbHospitalInfo")
        .identity("ID")
        .text("ClientName", 20)
        .text("Company", 100)
        .text("Address1", 200)
        .text("IsAllowWalkInEntry", 1)
        .text("enableRISPrintCSlipCashOnRequest", 1)
        .text("RISIdleTimeLock", 10)
        .text("PDAF", 5)
        // "1" while an update waits for the workstations (radiology.tblBatchLineCodes).
        .text("isRISUpdateAvail", 1)
        // The hospital's out-patient password, as a hash (crypto::hashPassword); only the
        // password check reads it.
        .text("OPDPassword", 200)
        // The printed result's site lines: the header's telephone numbers and extensions and
        // the footer's document-control code.
        .text("MainTelephones", 100)
        .text("PetCtExtension", 20)
        .text("NuclearExtension1", 20)
        .text("NuclearExtension2", 20)
        .text("DocumentControlCode", 50)
        // The hospital's tax identification number, as the forms print it after "TIN NO. ".
        .text("TaxNumber", 30);
    patients(c);
    clinicalHistory(c);
    walkIns(c);
    clinicRequests(c);
}

} // namespace schema
