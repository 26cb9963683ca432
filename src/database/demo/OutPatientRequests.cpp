/*
 * Seeds out-patient visits and what hangs on them: a company fund and its use, exam bookings, and
 * request forms waiting to be printed. The visits 24301OP to 24303OP go in first, because the
 * later rows quote their numbers. Three further functions add visits for pricing, X-ray bookings
 * and the print queues; each reads the server clock itself and shares only the connection and
 * those numbers. Department settings and exam prices are updated in place, so their rows must
 * already exist: an UPDATE that matches nothing changes nothing and raises no SQL error.
 */
#include "database/demo/OutPatientRequests.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

#include <QDateTime>

namespace demo {

// The hospital numbers 100201 to 100203 get visits here but no patient row, whereas
// outPatientPricing() adds both for its own two patients.
void outPatientRequests(db::Connection &c)
{
    // There is no WHERE, so the switch is set on every row of the table.
    c.execute("UPDATE patient_data.tbHospitalInfo SET PDAF = :on", {{":on", "1"}});
    insertRow(c, "build_file.tbCoCompany",
              {{"CompanyID", "C201"}, {"Company", "DEMO EMPLOYEES' FUND"}, {"CompanyClassID", "C"}});

    const QDateTime now = c.serverNow();
    const struct { const char *idNum, *hospNum, *account, *businessClass; int sponsored; } visits[] = {
        {"24301OP", "100201", "100201", "", 1},
        {"24302OP", "100202", "C201", "AA", 0},
        {"24303OP", "100203", "C201", "", 0},
    };
    // The sponsored flag does two jobs: it is stored as Velmora and it picks the complaint. 1
    // gives the cough, for 24301OP; 0 gives the knee pain, for the two visits on company C201.
    for (const auto &v : visits)
        insertRow(c, "patient_data.tbOutPatient",
                  {{"IDNum", v.idNum}, {"HospNum", v.hospNum}, {"AccountNum", v.account}, {"RateType", "C"},
                   {"PatientType", "O"}, {"AdmDate", earlierToday(now, 1800)}, {"PatientClass", "P"},
                   {"Velmora", v.sponsored}, {"BusinessClass", v.businessClass},
                   {"ChiefComplaint", v.sponsored ? "Cough for two weeks" : "Knee pain after a fall"}});

    // VILLAREAL's fund: 5,000.00 registered for this visit and 2,000.00 more; OCAMPO's 1,000.00
    // is used up.
    const struct { const char *seq, *hospNum, *idNum, *account; double amount; } allocations[] = {
        {"F24-0001", "100202", "24302OP", "EMP-0451", 5000},
        {"F24-0002", "100202", "", "EMP-0451-B", 2000},
        {"F24-0003", "100203", "24303OP", "EMP-0388", 1000},
    };
    // An empty visit number is stored as null, not as empty text, so such an allocation is tied to
    // the patient and not to one visit.
    for (const auto &a : allocations)
        insertRow(c, "billing.tbPDAFAllocation",
                  {{"SeqNum", a.seq}, {"HospNum", a.hospNum}, {"IDNum", *a.idNum ? QVariant(a.idNum) : QVariant()},
                   {"AccountNum", a.account}, {"CompanyID", "C201"}, {"RevenueID", ""},
                   {"Allocated", QVariant::fromValue(Money::fromDouble(a.amount))}});
    // SeqNum ties this payment to allocation F24-0003: 1,000.00 allocated less 1,000.00 paid
    // leaves nothing. Raising either amount alone would end the used-up case.
    insertRow(c, "billing.tbCompanyPayment",
              {{"IDNum", "24303OP"}, {"HospNum", "100203"}, {"AccountNum", "EMP-0388"},
               {"Amount", QVariant::fromValue(Money::fromDouble(1000))}, {"RefNum", "CS-0000"}, {"DrCr", "C"},
               {"RevenueID", "XR"}, {"SeqNum", "F24-0003"}, {"UserID", "1002"}, {"ItemID", "XR001"},
               {"DatePosted", now.addDays(-40)}});

    // A booking for tomorrow, apart from those scheduleBookings() adds for today and three days
    // ahead.
    insertRow(c, "radiology.tbRadioSchedule",
              {{"RevenueID", "XR"}, {"IDNum", "24302OP"}, {"HospNum", "100202"}, {"ScheduleDate", now.addDays(1)},
               {"ScheduleTime", "10:00 AM"}, {"ExamCode", "XR001"}, {"UserID", "1002"}, {"DoctorID", "D0005"},
               {"Status", ""}, {"RequestNum", "SC243021"}, {"isPortable", 0}});
    // This call and the next two must follow the visits above. Among themselves their order is
    // free: the updates of tbRadioSetup, here and in the functions, each set a different column.
    outPatientPricing(c);
    // Ultrasound charges the reader's fees under a slip of their own: Save&Print prints it second.
    c.execute("UPDATE radiology.tbRadioSetup SET SeparateRFCS = '1' WHERE Department = 'US'");
    scheduleBookings(c);
    requestFormQueues(c);
}

// The request forms still to print: the package patient's second charge slip (two lines beside
// the chest X-ray of PK240001) and two prepaid charges in X-ray.
void requestFormQueues(db::Connection &c)
{
    const QDateTime now = c.serverNow();
    // The first pair is spelled out to fix the element type of the list; the second can then be
    // bare braces. Both lines carry the number PK240002, which makes them one slip with two exams.
    for (const auto &[item, description] : {std::pair{"XR002", "CHEST PA/LATERAL"}, {"XR005", "LUMBOSACRAL SPINE APL"}})
        insertRow(c, "station.tbNurseLogbook",
                  {{"ReferenceNum", "PK240002"}, {"RequestNum", "PK240002"}, {"IDNum", "2400002"}, {"HospNum", "100002"},
                   {"ItemID", item}, {"Description", description}, {"RevenueID", "XR"}, {"PackageID", "PK01"},
                   {"RequestDate", earlierToday(now, 3600)}});
    const struct { const char *slip, *hospNum, *idNum, *item, *description; } prepaid[] = {
        {"PP240001", "100201", "24301OP", "XR001", "CHEST PA"},
        {"PP240002", "100202", "24302OP", "XR002", "CHEST PA/LATERAL"},
    };
    // PrintStatus 0 keeps both slips in the queue of forms still to print. They belong to visits
    // inserted by outPatientRequests().
    for (const auto &p : prepaid)
        insertRow(c, "prepaid.tbPrepaidCharges",
                  {{"ChargeSlip", p.slip}, {"RevenueID", "XR"}, {"HospNum", p.hospNum}, {"IDNum", p.idNum},
                   {"ItemID", p.item}, {"Description", p.description}, {"RequestDate", earlierToday(now, 7200)},
                   {"PrintStatus", 0}});

    // The clinics' requests for X-ray: two forms to print (one of two lines, charged under the
    // clinic's slip OPC-24102; the other not charged yet), one printed last week; and one for CT.
    const struct { const char *request, *hospNum, *idNum, *revenue, *item, *description, *printed; double amount;
                   // A null pointer, not an empty text, means not charged yet: the insert below
                   // tests the pointer and stores a null RefNum for it.
                   const char *slip; }
        clinic[] = {
            {"OPR-24101", "100201", "24301OP", "XR", "XR001", "CHEST PA", "", 350, nullptr},
            {"OPR-24102", "100202", "24302OP", "XR", "XR002", "CHEST PA/LATERAL", "", 520, "OPC-24102"},
            {"OPR-24102", "100202", "24302OP", "XR", "XR005", "LUMBOSACRAL SPINE APL", "", 780, "OPC-24102"},
            {"OPR-24090", "100203", "24303OP", "XR", "XR001", "CHEST PA", "Y", 350, "OPC-24090"},
            {"OPR-24103", "100201", "24301OP", "CT", "CT001", "CT SCAN PLAIN CRANIAL", "", 4500, nullptr},
        };
    // A line is one exam, and lines with the same request number form one request: OPR-24102 has
    // 520 and 780, together 1,300.00 under slip OPC-24102. The printed mark also sets the date:
    // OPR-24090, marked Y, is dated seven days back, the others go through earlierToday().
    for (const auto &r : clinic)
        insertRow(c, "patient_data.tbOPDCommunicationFile",
                  {{"IdNum", r.idNum}, {"HospNum", r.hospNum}, {"RequestNum", r.request}, {"RevenueID", r.revenue},
                   {"ItemID", r.item}, {"Description", r.description}, {"Quantity", 1},
                   {"Amount", QVariant::fromValue(Money::fromDouble(r.amount))}, {"Printed", r.printed},
                   {"RequestDate", *r.printed ? now.addDays(-7) : earlierToday(now, 5400)},
                   {"RefNum", r.slip ? QVariant(QLatin1String(r.slip)) : QVariant()}});
}

// X-ray books exams per patient (its request windows offer "Schedule Exam"). Today's list holds
// an admitted patient's, a walk-in's ("TEMP") and an out-patient's booking; more follow later.
void scheduleBookings(db::Connection &c)
{
    c.execute("UPDATE radiology.tbRadioSetup SET SchedPerExam = '1' WHERE Department = 'XR'");
    const QDateTime now = c.serverNow();
    const QDate today = now.date();
    // Today's times are close to midnight, so these bookings still lie ahead of the clock for
    // almost the whole day.
    const struct { const char *idNum, *hospNum, *exam, *request; int dayOffset; QTime time; } bookings[] = {
        {"2400001", "100001", "XR001", "SC240101", 0, QTime(23, 30)},
        {"TEMP", "T98", "XR002", "SC240102", 0, QTime(23, 45)},
        {"24301OP", "100201", "XR001", "SC240103", 0, QTime(23, 50)},
        {"24301OP", "100201", "XR005", "SC240104", 3, QTime(10, 0)},
    };
    for (const auto &b : bookings) {
        // Day and hour are joined here, and the hour is also stored as text. Offset 3 at 10:00,
        // seeded on the 10th, gives the 13th at 10:00; 23:30 is written as 11:30:00 PM.
        const QDateTime when(today.addDays(b.dayOffset), b.time);
        insertRow(c, "radiology.tbRadioSchedule",
                  {{"RevenueID", "XR"}, {"IDNum", b.idNum}, {"HospNum", b.hospNum}, {"ScheduleDate", when},
                   {"ScheduleTime", b.time.toString(QStringLiteral("h:mm:ss AP"))}, {"ExamCode", b.exam},
                   {"UserID", "1002"}, {"DoctorID", "D0004"}, {"Status", ""}, {"RequestNum", b.request},
                   {"isPortable", 0}});
    }
}

// Adds an emergency visit and an ordinary out-patient visit, told apart by PatientType E and O,
// then sets the rates and switches for pricing them. The accounts C001 and C002 are only quoted
// here, not inserted.
void outPatientPricing(db::Connection &c)
{
    const QDateTime now = c.serverNow();
    const struct { const char *hospNum, *last, *first, *idNum, *account, *kind; } visits[] = {
        {"100204", "SALAZAR", "LIZA", "24304ER", "C001", "E"},
        {"100205", "ILAGAN", "RAMON", "24305OP", "C002", "O"},
    };
    for (const auto &v : visits) {
        insertRow(c, "patient_data.tbMaster", {{"HospNum", v.hospNum}, {"LastName", v.last}, {"FirstName", v.first},
                                               {"Sex", "F"}, {"BirthDate", QDate(1982, 8, 19)}});
        insertRow(c, "patient_data.tbOutPatient",
                  {{"IDNum", v.idNum}, {"HospNum", v.hospNum}, {"AccountNum", v.account}, {"RateType", "C"},
                   {"PatientType", v.kind}, {"AdmDate", earlierToday(now, 900)}, {"PatientClass", "P"}, {"Velmora", 0},
                   {"BusinessClass", ""}, {"ChiefComplaint", "Abdominal pain"}});
    }
    c.execute("UPDATE radiology.tbRadioSetup SET AllowERRate = '1' WHERE Department IN ('XR', 'US')");
    // Only ultrasound gets this second switch, so the two departments that allow the emergency
    // rate differ in EROut.
    c.execute("UPDATE radiology.tbRadioSetup SET EROut = '1' WHERE Department = 'US'");
    // This changes the exam itself, so each demo row that prices XR001 by RateI sees it, not just
    // the two visits above. fromRaw takes Money's raw number, not the pesos given to fromDouble
    // elsewhere.
    c.execute("UPDATE build_file.tbCoXrayExam SET RateI = :rate WHERE XrayExamID = 'XR001'",
              {{":rate", QVariant::fromValue(Money::fromRaw(5345670))}});
    c.execute("UPDATE radiology.tbBillExamListing SET ChargeCount = 3 WHERE RevenueID = 'XR' AND ItemID = 'XR901'");
}

} // namespace demo
