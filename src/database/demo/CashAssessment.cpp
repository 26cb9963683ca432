#include "database/demo/CashAssessment.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

#include <QDateTime>
#include <tuple>

namespace demo {

namespace {

// The cash rates: X-ray prices walk-ins by the cash basis 1 (the exam masters' RateG) and CT
// prices out-patients by their room class's rate (basis 3); an ER patient is charged the
// emergency rate in X-ray; the cash in-patient lies in the ICU, whose class is G.
void cashPricing(db::Connection &c)
{
    c.execute("UPDATE radiology.tbRadioSetup SET CashBasis = '1', EvaluCashBaseWalkIn = '1', ERCash = '1' "
              "WHERE Department = 'XR'");
    c.execute("UPDATE radiology.tbRadioSetup SET CashBasis = '3', EvaluCashBaseOPD = '1' WHERE Department = 'CT'");
    c.execute("UPDATE patient_data.tbPatient SET RoomID = 'ICU1' WHERE IDNum = '2460001'");
}

// Supply lines of an assessment: the supply room's items priced for a cash patient (room class
// A), and a CT film of its own supply code that comes with the plain cranial CT as its default
// film (CT keeps film stock cards).
void assessmentSupplies(db::Connection &c)
{
    c.execute("INSERT INTO build_file.tbCoRevenueCode (RevenueID, ItemName, LocationID, RecordStatus, DepartmentCode, "
              "risactive, WithItems, AccountCode, GroupCode, SearchInventory, CashCommunication, InvCode) "
              "VALUES ('CF', 'CT FILMS', '20', 'A', 'CT', '1', '1', '4090-CF', 'SUP', '1', '0', 'SUP-CON')");
    insertRow(c, "inventory.tbInvMaster",
              {{"ItemID", "40003"}, {"ItemName", "LASER FILM 14X17"}, {"Unrestricted", "1"},
               {"SellingPriceIn", QVariant::fromValue(Money::fromCents(12000))},
               {"SellingPriceOut", QVariant::fromValue(Money::fromCents(13500))}});
    insertRow(c, "inventory.tbInvent", {{"LocationID", "20"}, {"ItemID", "40003"}, {"OnHand", 150}});
    const struct { const char *location, *item; qint64 in, out; } cashPrices[] = {
        {"21", "40001", 1250, 1500}, {"21", "40002", 9500, 12000}, {"20", "40003", 12000, 13500}};
    for (const auto &p : cashPrices)
        insertRow(c, "inventory.tbInvSocialize",
                  {{"LocationID", p.location}, {"ItemID", p.item}, {"RoomClassID", "A"},
                   {"SellingPriceIn", QVariant::fromValue(Money::fromCents(p.in))},
                   {"SellingPriceOut", QVariant::fromValue(Money::fromCents(p.out))}});
    insertRow(c, "radiology.tbInvDefaultFilm",
              {{"ItemID", "CT001"}, {"DepartmentID", "CT"}, {"RevenueID", "CF"}, {"FilmCode", "40003"}});
}

// Saved cash assessments in every state: CASTILLO's XR1201 still open (for a receipt written by
// hand), her XR1190 paid by one receipt for three lines, NAVARRO's XR1191 paid by another and
// his XR1193 of today with one line paid and one open; PADILLA's XR1192 revoked, CASTILLO's
// XR1194 cancelled and XR1195 expired.
void savedAssessments(db::Connection &c, const QDateTime &now)
{
    const struct {
        const char *number, *hospNum, *name, *item;
        qint64 cents;
        const char *receipt, *status;
        int daysAgo;
    } lines[] = {
        {"XR1201", "100601", "CASTILLO, ELENA MORALES", "XR001", 45000, "", "", 0},
        {"XR1190", "100601", "CASTILLO, ELENA MORALES", "XR002", 65000, "OR-55501", "1", 3},
        {"XR1190", "100601", "CASTILLO, ELENA MORALES", "XR003", 70000, "OR-55501", "1", 3},
        {"XR1190", "100601", "CASTILLO, ELENA MORALES", "XR005", 90000, "OR-55501", "1", 3},
        {"XR1191", "100602", "NAVARRO, MIGUEL REYES", "XR001", 45000, "OR-55502", "1", 2},
        {"XR1193", "100602", "NAVARRO, MIGUEL REYES", "XR001", 45000, "", "", 0},
        {"XR1193", "100602", "NAVARRO, MIGUEL REYES", "XR002", 65000, "OR-55503", "1", 0},
        {"XR1192", "100603", "PADILLA, ROSA GARCIA", "XR003", 70000, "", "R", 1},
        {"XR1194", "100601", "CASTILLO, ELENA MORALES", "XR004", 80000, "", "C", 5},
        {"XR1195", "100601", "CASTILLO, ELENA MORALES", "XR005", 90000, "", "X", 10},
    };
    for (const auto &l : lines) {
        const QDateTime when = now.addDays(-l.daysAgo);
        insertRow(c, "billing.tbCashAssessment",
                  {{"AssessNum", l.number}, {"RefNum", l.number}, {"RevenueID", "XR"}, {"ItemID", l.item},
                   {"Gtype", "1"}, {"PatientName", l.name}, {"ChargeDate", when.toString("MM/dd/yyyy")},
                   {"Quantity", 1}, {"Amount", QVariant::fromValue(Money::fromCents(l.cents))}, {"UserID", "1002"},
                   {"IDNum", "CASH"}, {"HospNum", l.hospNum}, {"DoctorID", "D0601"}, {"DoctorName", "GARCIA, ANTONIO"},
                   {"DepartmentID", "XR"}, {"TransDate", when}, {"ORNumber", l.receipt},
                   {"RecordStatus", l.status}, {"Status", *l.status == 'R' ? "R" : ""}});
    }
}

} // namespace

void cashAssessment(db::Connection &c)
{
    const struct { const char *hospNum, *last, *first, *middle, *sex; QDate born; } people[] = {
        {"100601", "CASTILLO", "ELENA", "MORALES", "F", QDate(1979, 6, 18)},   // a walk-in
        {"100602", "NAVARRO", "MIGUEL", "REYES", "M", QDate(1966, 1, 27)},     // a cash out-patient
        {"100603", "PADILLA", "ROSA", "GARCIA", "F", QDate(1950, 10, 3)},      // a cash in-patient
    };
    for (const auto &p : people)
        insertRow(c, "patient_data.tbMaster", {{"HospNum", p.hospNum}, {"LastName", p.last}, {"FirstName", p.first},
                                               {"MiddleName", p.middle}, {"Sex", p.sex}, {"BirthDate", p.born}});

    // Two requesting doctors named GARCIA: "GARCIA" in the doctor box offers both.
    for (const auto &[id, first, middle] : {std::tuple{"D0601", "ANTONIO", "LIM"}, {"D0602", "BEATRIZ", "SY"}})
        insertRow(c, "build_file.tbCoDoctor", {{"DoctorID", id}, {"Lastname", "GARCIA"}, {"Firstname", first},
                                               {"Middlename", middle}, {"Title", "M.D."}, {"Position", "Family Medicine"},
                                               {"Radiologist", "N"}, {"Resident", "N"}, {"Cardio", "N"}, {"Vascular", "N"},
                                               {"Sonologist", "N"}, {"NuclearMedicine", "N"}});

    const QDateTime now = c.serverNow();
    insertRow(c, "patient_data.tbOutPatient", {{"IDNum", "24601OP"}, {"HospNum", "100602"}, {"AccountNum", "100602"},
                                               {"RateType", "A"}, {"PatientType", "O"}, {"AdmDate", earlierToday(now, 5400)},
                                               {"DoctorID1", "D0601"}, {"PatientClass", "P"}});
    insertRow(c, "patient_data.tbPatient", {{"IDNum", "2460001"}, {"HospNum", "100603"}, {"AccountNum", "100603"},
                                            {"AttendingDR1", "D0602"}, {"PatientClass", "P"}, {"AdmDate", now.addDays(-1)},
                                            {"ChiefComplaint", "COUGH FOR TWO WEEKS"}, {"AdmDiagnosis", "PNEUMONIA"}});
    insertRow(c, "patient_data.tbPatient2", {{"IDNum", "2460001"}, {"OkeyXRay", 1}, {"OkeyCT", 1}});

    for (const auto &[index, address] : {std::pair{0, "elena.castillo@example.com"}, {1, "castillo.family@example.com"}})
        insertRow(c, "radiology.tbRISPatientEmailAddresses",
                  {{"HospNum", "100601"}, {"EmailAddress", address}, {"AddressIndex", index}});
    insertRow(c, "radiology.tbRadioFileNumbers", {{"RevenueID", "XR"}, {"FileNum", "XR-0601"}, {"HospNum", "100601"},
                                                  {"LastName", "CASTILLO"}, {"FirstName", "ELENA"},
                                                  {"MiddleName", "MORALES"}, {"ControlNum", 0}});

    c.execute("UPDATE radiology.tbRisSettings SET SettingValue = '1' WHERE SettingID = 2");
    cashPricing(c);
    assessmentSupplies(c);

    savedAssessments(c, now);
    // A slip kept for the administrator to print later for the cash in-patient.
    insertRow(c, "radiology.tbDumpPrintSlipDetails",
              {{"RequestNum", "XR1201"}, {"IdNum", "2460001"}, {"RevenueID", "XR"}, {"UserID", "1001"}});
}

} // namespace demo
