/*
 * Adds last month's X-ray history of one sponsored patient and the audit log entries for released
 * results. The entry point works out the first day of last month from the server's date and hands
 * it to the patient's part, where a request, its result and its charges share one request time and
 * stay number. The release part then reads the dates of requests that must already be in
 * radiology.tbRadiologyRequests, so those have to be entered before this runs.
 */
#include "database/demo/IncomeReports.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

#include <QDateTime>

namespace demo {

namespace {

// Money is not a type QVariant can be built from directly, so the amount is wrapped with
// fromValue.
QVariant money(double pesos)
{
    return QVariant::fromValue(Money::fromDouble(pesos));
}

// AQUINO, of the sponsor's programme: her lines are last month's, so the month's reports keep
// their figures; "Statistical Report (VELMORA)" shows them for last month.
void sponsoredPatient(db::Connection &c, const QDate &lastMonth)
{
    insertRow(c, "patient_data.tbMaster", {{"HospNum", "100190"}, {"LastName", "AQUINO"}, {"FirstName", "BEATRIZ"},
                                           {"MiddleName", "LOPEZ"}, {"Sex", "F"}, {"BirthDate", QDate(1970, 5, 4)}});
    // lastMonth is the first of the month, so adding 9 days gives the 10th, at 07:00. Billing and
    // discharge both fall on the 13th.
    const QDateTime admitted(lastMonth.addDays(9), QTime(7, 0));
    insertRow(c, "patient_data.tbPatient", {{"IDNum", "2419001"}, {"HospNum", "100190"}, {"AccountNum", "100190"},
                                            {"AttendingDR1", "D0004"}, {"PatientClass", "P"}, {"AdmDate", admitted},
                                            {"BillingDate", admitted.addDays(3)}, {"DcrDate", admitted.addDays(3)},
                                            {"Velmora", 1}});
    // The day is a day of the month. The first visit is charged to the patient's own number, the
    // second to account C102.
    const struct { const char *idNum, *account; int day; } visits[] = {{"24190OP", "100190", 15},
                                                                       {"24191OP", "C102", 20}};
    for (const auto &v : visits)
        insertRow(c, "patient_data.tbOutPatient",
                  {{"IDNum", v.idNum}, {"HospNum", "100190"}, {"AccountNum", v.account}, {"RateType", "A"},
                   {"PatientType", "O"}, {"AdmDate", QDateTime(lastMonth.addDays(v.day - 1), QTime(8, 0))},
                   {"DoctorID1", "D0005"}, {"PatientClass", "P"}, {"Velmora", 1}});

    const struct
    {
        const char *request, *idNum, *item, *description, *refNum;
        // Day of last month, counted from 1. Keep it at 28 or below, or in a short month the line
        // would slip into the current one.
        int day;
        double amount;
        bool cancelled;
    } lines[] = {
        {"XR-239101", "2419001", "XR001", "CHEST PA", "C000901X", 10, 450, false},
        {"XR-239102", "2419001", "XR003", "SKULL APL", "C000902X", 11, 700, true},
        {"XR-239103", "24190OP", "XR001", "CHEST PA", "OR000901", 15, 450, false},
        {"XR-239104", "24191OP", "XR002", "CHEST PA/LATERAL", "C000903X", 20, 585, false},
    };
    for (const auto &l : lines) {
        // Day 10 becomes the first plus 9 days, at 09:30. A line that was not cancelled then has
        // its result at 10:30 and its verification at 11:00.
        const QDateTime made(lastMonth.addDays(l.day - 1), QTime(9, 30));
        // A cancelled line gets status X and a reason, while its reader, verifier, result date and
        // verification date stay NULL; the others are the reverse.
        insertRow(c, "radiology.tbXRRequest",
                  {{"RequestNum", l.request}, {"RevenueID", "XR"}, {"HospNum", "100190"}, {"IDNum", l.idNum},
                   {"ItemID", l.item}, {"Description", l.description}, {"RefNum", l.refNum},
                   {"Status", l.cancelled ? "X" : "V"}, {"swfin", l.cancelled ? QVariant("C") : QVariant()},
                   {"CancelReason", l.cancelled ? QVariant("DOUBLE ENTRY") : QVariant()}, {"TransDate", made},
                   {"RequestDoctorCode", "D0005"}, {"RadCode", l.cancelled ? QVariant() : QVariant("D0001")},
                   {"verifiedby", l.cancelled ? QVariant() : QVariant(DemoVerifier)}, {"By", "1002"},
                   {"LastName", "AQUINO"}, {"FirstName", "BEATRIZ"}, {"MiddleName", "LOPEZ"},
                   {"ResultDate", l.cancelled ? QVariant() : QVariant(made.addSecs(3600))},
                   {"verifydate", l.cancelled ? QVariant() : QVariant(made.addSecs(5400))}});
        // VILLANUEVA read the films the technologist 4001 took; the demo radiologist verified them.
        if (!l.cancelled) {
            insertRow(c, "radiology.tbXRResult",
                      {{"RequestNum", l.request}, {"IDNum", l.idNum}, {"HospNum", "100190"}, {"ItemCode", l.item},
                       {"RadTech", "4001"}, {"ExamDate", made}, {"Interpretation", "Findings as dictated."},
                       {"EditCount", 0}});
            insertVerifiedResult(c, {l.request, "XR", "100190", "Findings as dictated.", "D0001", {},
                                     made.addSecs(3600), made.addSecs(5400)});
        }
        // The order of these columns matters: the reversal below reaches Amount as entry 5 and
        // DateCharge as entry 7, counted from 0.
        const Row charge{{"IDNum", l.idNum}, {"HospNum", "100190"}, {"RevenueID", "XR"}, {"ItemID", l.item},
                         {"Quantity", 1.0}, {"Amount", money(l.amount)}, {"RefNum", l.refNum}, {"DateCharge", made},
                         {"UserID", "1002"}};
        insertRow(c, "billing.tbPatientCharges", charge);
        // The reversal copies the charge, negates the amount and dates it an hour later. XR-239102
        // is charged 700 at 09:30 and -700 at 10:30, so it adds nothing to the month, and the four
        // lines together come to 450 + 450 + 585 = 1485. The quantity stays 1 on both rows.
        if (l.cancelled) {
            Row back = charge;
            back[5].second = money(-l.amount);
            back[7].second = made.addSecs(3600);
            insertRow(c, "billing.tbPatientCharges", back);
        }
    }
}

// Releases of the month's verified results, three hours after each request, as the result window
// and the worklist's e-mail write them: the radiologist released two, the administrator one.
void releases(db::Connection &c)
{
    const struct { const char *request, *hospNum, *employee, *department; } released[] = {
        {"XR-240101", "100101", "1003", "XRAY"},
        {"XR-240104", "100105", "1003", "Result Print"},
        {"XR-240102", "100104", "1001", "XRAY"},
        {"MM-240001", "100103", "1001", "MAMMO"},
    };
    for (const auto &r : released) {
        // The request's own date is read back so that the release falls three hours after it,
        // whatever date the request was given.
        const QDateTime made =
            c.query("SELECT TransDate FROM radiology.tbRadiologyRequests WHERE RequestNum = :request",
                    {{":request", r.request}})
                .dateTime(0, "TransDate");
        // The first entry reads RELEASED VERIFIED RESULT{XR-240101}; HOSPNUM:100101. The braces
        // are part of the text.
        insertRow(c, "build_file.tbLogUserUpdate",
                  {{"EmployeeID", r.employee}, {"DepartmentCode", r.department},
                   {"Action", QStringLiteral("RELEASED VERIFIED RESULT{%1}; HOSPNUM:%2").arg(QLatin1String(r.request),
                                                                                             QLatin1String(r.hospNum))},
                   {"LogDate", made.addSecs(3 * 3600)}});
    }
}

} // namespace

void incomeReports(db::Connection &c)
{
    const QDate today = c.serverNow().date();
    // Going to the first of the month before stepping back gives a whole month's start, also
    // across a year: 15 January 2025 leads to 1 December 2024.
    sponsoredPatient(c, QDate(today.year(), today.month(), 1).addMonths(-1));
    releases(c);
}

} // namespace demo
