/*
 * Builds the stock, prices, dosages and patients that ward requests for medicines and supplies
 * draw on, plus an older X-ray batch under one charge slip. Item numbers link the item master, the
 * stock per location and the prices per room class; HospNum and IDNum link people to their visits,
 * admissions and balances. People go in before the visits and admissions that name them. Dates are
 * offsets from one server time, so the cases keep their meaning whenever the data is loaded.
 */
#include "database/demo/PharmacyRequests.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

#include <QDateTime>

namespace demo {

namespace {

// Wraps the amount as a Money value inside the QVariant, so price columns receive Money and not a
// bare double.
QVariant money(double amount)
{
    return QVariant::fromValue(Money::fromDouble(amount));
}

} // namespace

void pharmacyRequests(db::Connection &c)
{
    // 50003 still has stock, so its Active flag alone sets it apart; 50004 and 51003 are active
    // with nothing on hand.
    const struct { const char *location, *item, *name; double onHand, in, out; int active; } items[] = {
        {"20", "50001", "PARACETAMOL 500MG TAB", 200, 2.5, 3, 1},
        {"20", "50002", "AMOXICILLIN 500MG CAP", 120, 8, 9.5, 1},
        {"20", "50003", "METOCLOPRAMIDE 10MG TAB", 60, 4, 5, 0},
        {"20", "50004", "BUSCOPAN 20MG AMPULE", 0, 45, 52, 1},
        {"21", "51001", "SURGICAL GLOVES 7.5 PAIR", 300, 10, 12, 1},
        {"21", "51002", "IV TUBING SET", 40, 65, 78, 1},
        {"21", "51003", "ADHESIVE PLASTER 1 INCH", 0, 30, 36, 1},
    };
    // One item gives one master row, one stock row and ten price rows. Listing the same item under
    // a second location would insert its master row twice.
    for (const auto &i : items) {
        insertRow(c, "inventory.tbInvMaster",
                  {{"ItemID", i.item}, {"ItemName", i.name}, {"Unrestricted", "1"}, {"SellingPriceIn", money(i.in)},
                   {"SellingPriceOut", money(i.out)}, {"Active", i.active}});
        insertRow(c, "inventory.tbInvent", {{"LocationID", i.location}, {"ItemID", i.item}, {"OnHand", i.onHand}});
        // Dearer rooms pay more for the same item.
        const char *classes = "ABCDEFGHIO";
        for (int k = 0; classes[k]; ++k) {
            // Class A pays the base price and each further class 5 percent of the base more, not
            // compounded. Gloves at 10 in and 12 out become 10.50 and 12.60 in class B, 14.50 and
            // 17.40 in class O.
            const double factor = 1.0 + 0.05 * k;
            insertRow(c, "inventory.tbInvSocialize",
                      {{"LocationID", i.location}, {"ItemID", i.item}, {"RoomClassID", QString(QChar(classes[k]))},
                       {"SellingPriceIn", money(i.in * factor)}, {"SellingPriceOut", money(i.out * factor)}});
        }
    }

    const struct { const char *id, *name, *doses; } dosages[] = {
        {"OD", "ONCE A DAY", "1"}, {"BID", "TWICE A DAY", "2"}, {"TID", "THREE TIMES A DAY", "3"},
        {"QID", "FOUR TIMES A DAY", "4"}, {"PRN", "AS NEEDED", "1"},
    };
    for (const auto &d : dosages)
        insertRow(c, "build_file.tbCoDosage", {{"DosageID", d.id}, {"Dosage", d.name}, {"Frequency", d.doses}});

    // The patients the requests are made for: out-patients with a current registration, a
    // revoked one, one whose bill is closed and one who still owes on an older visit; admissions
    // with an open account, one under cash basis and one whose account takes no more items.
    const struct { const char *hospNum, *last, *first, *middle, *sex; } people[] = {
        {"H9101", "SORIANO", "LUISA", "PADILLA", "F"}, {"H9102", "BAUTISTA", "RAMON", "CRUZ", "M"},
        {"H9103", "MENDOZA", "CARLA", "SANTOS", "F"},  {"H9104", "PASCUAL", "DANTE", "LIM", "M"},
        {"H9105", "NAVARRO", "ELENA", "GO", "F"},      {"H9106", "AQUINO", "TERESA", "DY", "F"},
        {"H9107", "FLORES", "MIGUEL", "TAN", "M"},
    };
    for (const auto &p : people)
        insertRow(c, "patient_data.tbMaster", {{"HospNum", p.hospNum}, {"LastName", p.last}, {"FirstName", p.first},
                                               {"MiddleName", p.middle}, {"Sex", p.sex}, {"CivilStatus", "1"}});
    // Read once, so that the billing date of visit 25904OP and the date on its unpaid balance
    // below come out identical.
    const QDateTime now = c.serverNow();
    // H9104 has two visits: 26104OP is open today, while the debt hangs on 25904OP, closed 59 days
    // ago.
    const struct { const char *idNum, *hospNum, *status; QDateTime admitted, billed; } visits[] = {
        {"26101OP", "H9101", "", earlierToday(now, 3600), {}},
        {"26102OP", "H9102", "R", earlierToday(now, 7200), {}},
        {"26103OP", "H9103", "", now.addDays(-2), now.addDays(-1)},
        {"26104OP", "H9104", "", earlierToday(now, 1800), {}},
        {"25904OP", "H9104", "", now.addDays(-60), now.addDays(-59)},
    };
    // An empty status is stored as null; 26102OP alone carries a code.
    for (const auto &v : visits)
        insertRow(c, "patient_data.tbOutPatient",
                  {{"IDNum", v.idNum}, {"HospNum", v.hospNum}, {"RateType", "C"}, {"PatientType", "O"},
                   {"AdmDate", v.admitted}, {"BillingDate", v.billed},
                   {"OPDStatus", *v.status ? QVariant(QString::fromLatin1(v.status)) : QVariant()}});
    // Carries HospNum beside the old IDNum, so the debt can be reached from today's visit, which
    // has a different IDNum.
    insertRow(c, "patient_data.tbAccountBalance",
              {{"IDNum", "25904OP"}, {"HospNum", "H9104"}, {"BillingDate", now.addDays(-59)}, {"Balance", money(480)}});

    // The second and third rows each differ from the first in one flag, so a refusal can be traced
    // to cashBasis or to pharmacyOpen.
    const struct { const char *idNum, *hospNum, *room; QVariant cashBasis, pharmacyOpen; } admissions[] = {
        {"2610001", "H9105", "W202", 0, 1},
        {"2610002", "H9106", "S301", 1, 1},
        {"2610003", "H9107", "S302", 0, 0},
    };
    for (const auto &a : admissions) {
        insertRow(c, "patient_data.tbPatient", {{"IDNum", a.idNum}, {"HospNum", a.hospNum}, {"RoomID", a.room},
                                                {"AdmDate", now.addDays(-3)}, {"AttendingDR1", "D0004"}});
        // The flags sit apart from the admission and are joined to it by IDNum, so a new admission
        // here needs both rows.
        insertRow(c, "patient_data.tbPatient2",
                  {{"IDNum", a.idNum}, {"Askcashbasis", a.cashBasis}, {"OkeyPH", a.pharmacyOpen}});
    }

    // Charge-slip numbers taken from slips in hand, and NAVARRO's batch of three X-ray exams
    // under one charge slip, months before the report month.
    for (const auto &[number, revenue] : {std::pair{"CS-000501", "XR"}, {"CS-000502", "US"}})
        insertRow(c, "radiology.tbChargeSlipNumber",
                  {{"RefNum", number}, {"RevenueID", revenue}, {"UserID", "1002"}, {"EntryDate", now.addDays(-100)}});
    const struct { const char *request, *item, *exam; } batch[] = {
        {"XR-260501", "XR001", "CHEST PA"}, {"XR-260502", "XR002", "CHEST PA/LATERAL"}, {"XR-260503", "XR003", "SKULL APL"}};
    // The shared RefNum is what makes these three requests a batch, and it has to match a slip
    // number inserted above. Name, HospNum and IDNum repeat NAVARRO's rows by hand.
    for (const auto &b : batch)
        insertRow(c, "radiology.tbXRRequest",
                  {{"RequestNum", b.request}, {"RevenueID", "XR"}, {"HospNum", "H9105"}, {"IDNum", "2610001"},
                   {"LastName", "NAVARRO"}, {"FirstName", "ELENA"}, {"MiddleName", "GO"}, {"ItemID", b.item},
                   {"Description", b.exam}, {"RefNum", "CS-000501"}, {"Status", "X"},
                   {"TransDate", now.addDays(-100)}, {"RequestDoctorCode", "D0004"}});
}

} // namespace demo
