/*
 * Seeds the reference rows that other demo rows point at: doctors, companies, patients and their
 * visits, and ward stock. lookups() runs three local steps, which share only the connection and
 * the literal keys they quote. A key such as D0004 or 100102 is typed again wherever it is used,
 * so changing one means changing its other uses, in other demo sources too. Two small helpers turn
 * plain numbers and texts into the values a row takes.
 */
#include "database/demo/Lookups.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

namespace demo {

namespace {

// Wraps an amount in pesos for a row: money(450) holds a Money of 450.00. QVariant has no
// constructor for Money, hence fromValue.
QVariant money(double pesos)
{
    return QVariant::fromValue(Money::fromDouble(pesos));
}

// Tests the first character, so the pointer itself must not be null. An empty text becomes an
// invalid QVariant, which Qt treats as null; other text is decoded as UTF-8.
QVariant orNull(const char *text)
{
    return *text ? QVariant(QString::fromUtf8(text)) : QVariant();
}

// D0001 is the demo radiologist's own doctor record: the employee RAD01 logs in as a doctor.
// Every kind of doctor the look-ups tell apart has someone; DELA PAZ shares the start of his last
// name with the radiologist DELA CRUZ (D0007), so "DELA" opens the pick list of radiologists.
void doctors(db::Connection &c)
{
    // D0007 is left out of this list on purpose of the numbering: the ids go from D0006 to D0008,
    // and D0007 is the radiologist named above.
    const struct {
        const char *id, *last, *first, *middle, *title, *position, *user;
        // The flags are independent, not one choice among six: D0002 is both radiologist and
        // nuclear medicine doctor, D0003 both radiologist and sonologist. The fields are filled by
        // position and share one type, so swapping two would compile and mislabel the doctors.
        const char *radiologist, *resident, *cardio, *vascular, *sonologist, *nuclear;
    } rows[] = {
        {"D0001", "VILLANUEVA", "RAMON", "DIZON", "M.D., FPCR", "Chief Radiologist", "RAD01", "Y", "N", "N", "N", "N", "N"},
        {"D0002", "CASTILLO", "TERESA", "MARQUEZ", "M.D., DPBR", "Radiologist", "", "Y", "N", "N", "N", "N", "Y"},
        {"D0003", "DOMINGO", "ARNEL", "", "", "Sonologist", "", "Y", "N", "N", "N", "Y", "N"},
        {"D0004", "PASCUAL", "LOURDES", "RIVERA", "M.D.", "Internal Medicine", "", "N", "N", "Y", "N", "N", "N"},
        {"D0005", "SALAZAR", "VICENTE", "OCAMPO", "M.D., FPCS", "General Surgery", "", "N", "N", "N", "Y", "N", "N"},
        {"D0006", "ESPINOSA", "KRISTINE", "LIM", "M.D.", "Radiology Resident", "", "N", "Y", "N", "N", "N", "N"},
        {"D0008", "DELA PAZ", "ROBERTO", "SANTOS", "M.D.", "Radiologist", "", "Y", "N", "N", "N", "N", "N"},
        {"D0009", "ESTRADA", "JOEL", "", "M.D.", "Radiology Resident", "", "N", "Y", "N", "N", "N", "N"},
        {"D0010", "AQUINO", "CECILIA", "BAUTISTA", "M.D., FPCC", "Cardiology", "", "N", "N", "Y", "N", "N", "N"},
        {"D0011", "NAVARRO", "EDGAR", "LUNA", "M.D.", "Nuclear Medicine", "", "N", "N", "N", "N", "N", "Y"},
    };
    for (const auto &d : rows)
        insertRow(c, "build_file.tbCoDoctor",
               {{"DoctorID", d.id}, {"Lastname", d.last}, {"Firstname", d.first}, {"Middlename", orNull(d.middle)},
                {"Title", orNull(d.title)}, {"Position", d.position}, {"UserID", orNull(d.user)},
                {"Radiologist", d.radiologist}, {"Resident", d.resident}, {"Cardio", d.cardio},
                {"Vascular", d.vascular}, {"Sonologist", d.sonologist}, {"NuclearMedicine", d.nuclear}});

    // The women's health and nuclear medicine sections have no default radiologist.
    const struct { const char *revenue, *code, *last, *first, *middle; } defaults[] = {
        {"XR", "D0001", "VILLANUEVA", "RAMON", "DIZON"},
        {"MM", "D0001", "VILLANUEVA", "RAMON", "DIZON"},
        {"CT", "D0002", "CASTILLO", "TERESA", "MARQUEZ"},
        {"RI", "D0002", "CASTILLO", "TERESA", "MARQUEZ"},
        {"US", "D0003", "DOMINGO", "ARNEL", ""},
    };
    // The name is stored beside the code, so it has to match the doctor's own row above: D0002 is
    // CASTILLO, TERESA MARQUEZ in both places.
    for (const auto &d : defaults)
        insertRow(c, "radiology.tbRadDefaultRadiologist", {{"RevenueID", d.revenue}, {"Code", d.code}, {"LastName", d.last},
                                                        {"FirstName", d.first}, {"MiddleName", d.middle}});

    // The position in this array becomes the stored id: Child is 0, Married 2, Divorced 5.
    // Inserting a status in the middle would renumber those after it.
    const char *civil[] = {"Child", "Single", "Married", "Widow/er", "Separated", "Divorced"};
    // The limit is written by hand and must follow the length of the array; a seventh status would
    // be left out until it is raised.
    for (int i = 0; i < 6; ++i)
        insertRow(c, "build_file.tbCoCivilStatus", {{"civilStatusId", QString::number(i)}, {"civilStatus", civil[i]}});
}

// Companies and people go in before the visits that quote them. AccountNum says who pays: a
// company's id, as C101 for admission 2410001, or the patient's own hospital number, as 100102 for
// 2410002.
void patients(db::Connection &c)
{
    insertRow(c, "build_file.tbCoCompany",
           {{"CompanyID", "C101"}, {"Company", "METRO LOGISTICS INC."}, {"CompanyClassID", "C"}, {"SpecialHMO", ""}});
    insertRow(c, "build_file.tbCoCompany",
           {{"CompanyID", "C102"}, {"Company", "FAMILY HEALTH HMO"}, {"CompanyClassID", "P"}, {"SpecialHMO", ""}});

    const struct { const char *hospNum, *last, *first, *middle, *sex; QDate born; } people[] = {
        {"100101", "RAMOS", "JOSEFINA", "CRUZ", "F", QDate(1962, 8, 19)},
        {"100102", "FLORES", "ERNESTO", "BAUTISTA", "M", QDate(1955, 3, 2)},
        {"100103", "MERCADO", "ALMA", "REYES", "F", QDate(1983, 10, 11)},
        {"100104", "GONZALES", "RICARDO", "PEREZ", "M", QDate(1977, 6, 27)},
        {"100105", "DIAZ", "MARISOL", "SANTIAGO", "F", QDate(1999, 1, 15)},
    };
    for (const auto &p : people)
        insertRow(c, "patient_data.tbMaster", {{"HospNum", p.hospNum}, {"LastName", p.last}, {"FirstName", p.first},
                                            {"MiddleName", p.middle}, {"Sex", p.sex}, {"BirthDate", p.born}});

    // One reading serves all the dates below, so offsets counted from it agree exactly between
    // tables.
    const QDateTime now = c.serverNow();
    // A company-charged pay patient in room 201 and a service patient on a personal account.
    insertRow(c, "patient_data.tbPatient", {{"IDNum", "2410001"}, {"HospNum", "100101"}, {"RoomID", "201"}, {"AccountNum", "C101"},
                                         {"AttendingDR1", "D0004"}, {"PatientClass", "P"}, {"AdmDate", now.addDays(-3)}});
    insertRow(c, "patient_data.tbPatient", {{"IDNum", "2410002"}, {"HospNum", "100102"}, {"AccountNum", "100102"},
                                         {"AttendingDR1", "D0005"}, {"PatientClass", "S"}, {"AdmDate", now.addDays(-1)}});

    // Out-patients: an HMO patient with a doctor, a personal account whose bill billing closed
    // today, a company patient without a doctor, and an older visit left partly unpaid.
    const struct { const char *idNum, *hospNum, *account, *doctor, *patientClass; QDateTime admitted, billed; } visits[] = {
        {"24101OP", "100103", "C102", "D0004", "P", now, {}},
        {"24102OP", "100104", "100104", "D0005", "P", earlierToday(now, 4 * 3600), earlierToday(now, 3600)},
        {"24103OP", "100105", "C101", "", "S", now, {}},
        {"23901OP", "100102", "100102", "D0004", "S", now.addDays(-90), now.addDays(-89)},
    };
    // The braces in place of a billing date give a null QDateTime, which marks 24101OP and 24103OP
    // as not billed yet. The old visit 23901OP was admitted 90 days ago and billed a day later, 89
    // days ago.
    for (const auto &v : visits)
        insertRow(c, "patient_data.tbOutPatient",
               {{"IDNum", v.idNum}, {"HospNum", v.hospNum}, {"AccountNum", v.account}, {"RateType", "A"},
                {"PatientType", "O"}, {"AdmDate", v.admitted}, {"DoctorID1", orNull(v.doctor)},
                {"PatientClass", v.patientClass}, {"BillingDate", v.billed}});
    // Belongs to visit 23901OP and repeats its billing date, again 89 days before the same clock
    // reading. Change both together, or the balance no longer carries the date of the bill.
    insertRow(c, "patient_data.tbAccountBalance",
           {{"IDNum", "23901OP"}, {"HospNum", "100102"}, {"BillingDate", now.addDays(-89)}, {"Balance", money(1250.50)}});

    const struct { const char *revenue, *fileNum, *hospNum, *last, *first, *middle; } files[] = {
        {"XR", "X-000101", "100101", "RAMOS", "JOSEFINA", "CRUZ"},
        {"CT", "C-000045", "100103", "MERCADO", "ALMA", "REYES"},
    };
    // A film file number belongs to one section and one patient: RAMOS has one in X-ray, MERCADO
    // one in CT. The names are copies of the patients' rows above.
    for (const auto &f : files)
        insertRow(c, "radiology.tbRadioFileNumbers", {{"RevenueID", f.revenue}, {"FileNum", f.fileNum}, {"HospNum", f.hospNum},
                                                   {"LastName", f.last}, {"FirstName", f.first}, {"MiddleName", f.middle}});

    // A chest X-ray charged yesterday, so charging it again warns.
    insertRow(c, "billing.tbPatientCharges",
           {{"IDNum", "2410001"}, {"HospNum", "100101"}, {"RevenueID", "XR"}, {"ItemID", "XR001"}, {"Quantity", 1.0},
            {"Amount", money(450)}, {"RefNum", "C000101X"}, {"DateCharge", now.addDays(-1)}, {"UserID", "RAD01"}});

    insertRow(c, "radiology.tbXRInterpretation", {{"code", "XR-N01"}, {"Equipment", "DIGITAL RADIOGRAPHY ROOM 1"}});
    insertRow(c, "radiology.tbCTInterpretation", {{"code", "CT-N01"}, {"Equipment", "128-SLICE CT SCANNER"}});
    insertRow(c, "radiology.tbInterpretationTempMaster", {{"code", "GEN-01"}, {"Equipment", "GENERAL"}});
}

// The inventory link is on; supplies are stocked at the ward pharmacy (20) and ward supply (21).
void stock(db::Connection &c)
{
    insertRow(c, "inventory.tbInvSwitch", {{"IDKey", "89"}, {"KeyValue", "1"}});
    // Each item is stocked at one location. The lead marker set is listed at ward supply with 0 on
    // hand, so there is an item that exists but has run out.
    const struct { const char *item, *name, *location; double onHand; } items[] = {
        {"10001", "DISPOSABLE SYRINGE 10CC", "20", 250},
        {"10002", "IV CANNULA G22", "21", 80},
        {"10003", "IOPAMIDOL 370 CONTRAST 100ML", "20", 12},
        {"10004", "LEAD MARKER SET", "21", 0},
    };
    for (const auto &i : items) {
        // Built as a variable because the columns differ by item: the two price columns are added
        // for item 10003, and the other items go in without them. The id is compared as
        // QLatin1String because == on two char pointers would compare addresses, not text.
        Row master{{"ItemID", i.item}, {"ItemName", i.name}, {"Unrestricted", "1"}};
        // The contrast has an admitted patients' price and an out-patients' price.
        if (QLatin1String(i.item) == QLatin1String("10003")) {
            // These prices are in cents, unlike the pesos that money() takes: 185000 is 1,850.00
            // for admitted patients and 160000 is 1,600.00 for out-patients.
            master.emplace_back("SellingPriceIn", QVariant::fromValue(Money::fromCents(185000)));
            master.emplace_back("SellingPriceOut", QVariant::fromValue(Money::fromCents(160000)));
        }
        insertRow(c, "inventory.tbInvMaster", master);
        insertRow(c, "inventory.tbInvent", {{"LocationID", i.location}, {"ItemID", i.item}, {"OnHand", i.onHand}});
    }
}

} // namespace

// Doctors come first because the admissions and visits quote D0004 and D0005. The stock rows refer
// to nothing from the other two steps.
void lookups(db::Connection &c)
{
    doctors(c);
    patients(c);
    stock(c);
}

} // namespace demo
