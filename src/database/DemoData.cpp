/*
 * Fills a freshly created database with a demo hospital by calling one function for each part of
 * it, all on the same connection. The parts hand nothing to each other in memory: whatever a later
 * part needs from an earlier one it can find only in the tables, so the order of the calls in
 * `fill` counts. A last pass goes over the request lines the parts have left and completes them
 * from the patient master.
 */
#include "database/DemoData.h"
#include "database/demo/CashAssessment.h"
#include "database/demo/DepartmentSearch.h"
#include "database/demo/DepartmentSetup.h"
#include "database/demo/Departments.h"
#include "database/demo/FeatureSettings.h"
#include "database/demo/Films.h"
#include "database/demo/FilmLoanStatus.h"
#include "database/demo/InPatients.h"
#include "database/demo/InPatientSaves.h"
#include "database/demo/ListWindows.h"
#include "database/demo/Lookups.h"
#include "database/demo/Notices.h"
#include "database/demo/DailyReports.h"
#include "database/demo/Outpatients.h"
#include "database/demo/OutPatientRequests.h"
#include "database/demo/Pickers.h"
#include "database/demo/Pricing.h"
#include "database/demo/DoctorFees.h"
#include "database/demo/ReportMonth.h"
#include "database/demo/OperationsMonth.h"
#include "database/demo/Receivable.h"
#include "database/demo/Requests.h"
#include "database/demo/RequestPanels.h"
#include "database/demo/RequestSupplies.h"
#include "database/demo/ResultEntry.h"
#include "database/demo/ResultFiles.h"
#include "database/demo/UserRights.h"
#include "database/demo/WorklistActions.h"
#include "database/demo/CashPatients.h"
#include "database/demo/Reprints.h"
#include "database/demo/WalkIns.h"
#include "database/demo/WardQueue.h"
#include "database/demo/SpellingDictionary.h"
#include "database/demo/Cancellations.h"
#include "database/demo/PharmacyRequests.h"
#include "database/demo/ExamMaster.h"
#include "database/demo/Interpretations.h"
#include "database/demo/ResultPrinting.h"
#include "database/demo/UltrasoundMonth.h"
#include "database/demo/ResultDispatch.h"
#include "database/demo/IncomeReports.h"
#include "database/demo/ProcedureReports.h"
#include "database/demo/ResultPrintTemplate.h"
#include "database/demo/Ledger.h"
#include "database/demo/MasterSettings.h"
#include "database/demo/DoctorTagging.h"
#include "database/demo/MasterLists.h"

#include "database/schema/RequestSections.h"
#include "platform/db/Connection.h"
#include "platform/db/LoadedRows.h"

namespace demo {

// Adds the hospital information row, whose OPDPassword `database::setOutpatientPassword` can
// replace later. It is a plain INSERT with no test for an existing row.
static void hospital(db::Connection &c)
{
    // Values are bound by name, so the list below need not follow the order of the columns; a new
    // column needs its placeholder and its binding both.
    c.execute("INSERT INTO patient_data.tbHospitalInfo (ClientName, Company, Address1, IsAllowWalkInEntry, "
              "enableRISPrintCSlipCashOnRequest, RISIdleTimeLock, PDAF, OPDPassword, TaxNumber) "
              "VALUES (:site, :name, :address, :walkin, :cslip, :idle, :pdaf, :opd, :tin)",
              {{":site", "DEMO"},
               {":name", "Saint Demo General Hospital"},
               {":address", "12 Example Avenue, Demo City"},
               {":walkin", "1"},
               {":cslip", "0"},
               {":idle", "0"},
               {":pdaf", "0"},
               {":tin", "000-123-456-000"},
               // The out-patient password opd123 (the README states it), hashed once at the
               // program's cost.
               {":opd", "$argon2id$v=19$m=65536,t=2,p=1$6QchEKyUsJAwCIwR861gIA$EeLn55Y0/6Gz/w1kchqYvU1kvdgqaEGMhkfvam+7ctI"}});
}

// Every request line carries its patient's birth date and sex as a save copies them from the
// patient master (the lists show the age and birth date from the line), whichever part of the
// demo made the line. A patient who is not on the master keeps his line as it was.
static void patientsOnTheirLines(db::Connection &c)
{
    for (const schema::RequestSection &s : schema::requestSections) {
        // A table name cannot be a bound parameter in SQL, so it is put into the text; it comes
        // from the schema's own list, while the patients' values are bound.
        const QString table = QStringLiteral("radiology.") + QLatin1String(s.table);
        // The inner join leaves out patients who are not on the master, and DISTINCT gives one row
        // for a patient with several incomplete lines, so that he is updated once per table.
        const db::Recordset lacking = c.query(
            QStringLiteral("SELECT DISTINCT l.HospNum, m.BirthDate, m.Sex FROM %1 l JOIN patient_data.tbMaster m "
                           "ON m.HospNum = l.HospNum WHERE l.Birthdate IS NULL OR l.Sex IS NULL").arg(table));
        // The update reaches all lines of the patient in this table, but COALESCE keeps what a
        // line already has: a line with sex F and no birth date gets only the birth date. A value
        // that is null on the master as well stays null.
        for (int r = 0; r < lacking.count(); ++r)
            c.execute(QStringLiteral("UPDATE %1 SET Birthdate = COALESCE(Birthdate, :born), Sex = COALESCE(Sex, :sex) "
                                     "WHERE HospNum = :hospnum").arg(table),
                      {{":born", lacking.value(r, "BirthDate")}, {":sex", lacking.value(r, "Sex")},
                       {":hospnum", lacking.value(r, "HospNum")}});
    }
}

// Opens no transaction of its own: the callers in `database` hold one around it, so a part that
// throws leaves no half-filled demo. The tables must exist and be empty, since a second run would
// insert the hospital row again.
void fill(db::Connection &c)
{
    // A database as it is made: no window has loaded any of its rows yet.
    const db::RowsPutInPlace fresh(c);
    // `fresh` above has a name so that it lives until `fill` returns and covers every part called
    // from here on; an unnamed temporary would be gone before this line.
    hospital(c);
    departments(c);
    pricing(c);
    userRights(c);
    lookups(c);
    outpatients(c);
    featureSettings(c);
    departmentSetup(c);
    notices(c);
    requests(c);
    pickers(c);
    resultFiles(c);
    listWindows(c);
    departmentSearch(c);
    cashAssessment(c);
    inPatients(c);
    resultEntry(c);
    requestPanels(c);
    requestSupplies(c);
    worklistActions(c);
    requestStatusLines(c);
    films(c);
    filmLoanStatus(c);
    reportMonth(c);
    operationsMonth(c);
    wardQueue(c);
    walkIns(c);
    receivable(c);
    inPatientSaves(c);
    outPatientRequests(c);
    cashPatients(c);
    reprints(c);
    spellingDictionary(c);
    cancellations(c);
    pharmacyRequests(c);
    examMaster(c);
    interpretations(c);
    resultPrinting(c);
    resultDispatch(c);
    resultPrintTemplate(c);
    dailyReports(c);
    censusMonth(c);
    doctorsMonth(c);
    incomeReports(c);
    procedureReports(c);
    otherReferralFees(c);
    doctorFees(c);
    ledger(c);
    masterSettings(c);
    doctorTagging(c);
    masterLists(c);
    // Has to stay last: it completes only the lines that exist when it runs, so a part called
    // after it could leave request lines without birth date or sex.
    patientsOnTheirLines(c);
}

} // namespace demo
