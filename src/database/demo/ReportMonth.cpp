/*
 * Writes a month of request lines with their results, charges and professional fees, driven by two
 * constant tables. One pass over the lines inserts the request, then the result rows its status
 * calls for, then the charge and, for a cancelled line, the charge taken back. A second pass
 * writes the fees, looking up each one's patient and exam in the line table by request number.
 * Dates are built from the server's current month and held at today, so the rows never fall on a
 * later day.
 */
#include "database/demo/ReportMonth.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

#include <QDateTime>

#include <algorithm>

namespace demo {

namespace {

QVariant money(double pesos)
{
    return QVariant::fromValue(Money::fromDouble(pesos));
}

// Turns an empty string into a null value, so a column with nobody in it is stored as null and not
// as blank text. The pointer itself must not be null, since its first character is read.
QVariant orNull(const char *text)
{
    return *text ? QVariant(QString::fromUtf8(text)) : QVariant();
}

// One request and what becomes of it. The table names and the cancel column are data, so a single
// loop can serve X-ray, the shared request table and mammography.
struct Line
{
    // cancelMark is the name of a column, not a value: swmrk in the mammography table and swfin in
    // the other two.
    const char *table, *resultTable, *cancelMark, *revenue, *request, *hospNum, *idNum, *item, *description, *refNum;
    // A day later than today is moved back to today when the date is built.
    int day;                    // of the month, no later than today
    const char *status;         // "X" pending, "Y" drafted, "V" verified
    // Empty strings mean nobody yet. An empty technologist also means that no row goes into
    // resultTable.
    const char *reader, *resident, *typist, *technologist, *referrer;
    double amount;
    bool cancelled;             // charged, then the charge taken back
};

// Receptionist 1002 entered every line; the demo radiologist (1003) verified the verified ones,
// whoever read them.
const Line Lines[] = {
    {"radiology.tbXRRequest", "radiology.tbXRResult", "swfin", "XR", "XR-240101", "100101", "2410001", "XR003",
     "SKULL APL", "C000211X", 2, "V", "D0001", "D0006", "1001", "4001", "D0004", 700, false},
    {"radiology.tbXRRequest", "radiology.tbXRResult", "swfin", "XR", "XR-240102", "100104", "24102OP", "XR001",
     "CHEST PA", "OR000611", 3, "V", "D0002", "D0009", "1001", "4002", "D0005", 450, false},
    {"radiology.tbXRRequest", "radiology.tbXRResult", "swfin", "XR", "XR-240103", "100103", "24101OP", "XR002",
     "CHEST PA/LATERAL", "C000212X", 3, "Y", "D0001", "D0006", "1001", "4001", "D0004", 585, false},
    {"radiology.tbXRRequest", "radiology.tbXRResult", "swfin", "XR", "XR-240104", "100105", "24103OP", "XR005",
     "LUMBOSACRAL SPINE APL", "C000213X", 5, "V", "D0001", "D0009", "1001", "4002", "D0004", 900, false},
    {"radiology.tbXRRequest", "radiology.tbXRResult", "swfin", "XR", "XR-240105", "100102", "2410002", "XR004",
     "PORTABLE CHEST AP", "C000214X", 5, "X", "", "", "", "", "D0005", 800, true},
    {"radiology.tbRequestMaster", "radiology.tbResultMaster", "swfin", "BM", "BM-240001", "100101", "2410001", "BM001",
     "BONE DENSITOMETRY LUMBAR SPINE", "C000215B", 4, "V", "D0002", "D0006", "1001", "4001", "D0004", 2500, false},
    {"radiology.tbRequestMaster", "radiology.tbResultMaster", "swfin", "BM", "BM-240002", "100104", "24102OP", "BM002",
     "BONE DENSITOMETRY HIP", "OR000612", 6, "X", "", "", "", "", "D0005", 2200, false},
    {"radiology.tbMammoMaster", "radiology.tbMammoResult", "swmrk", "MM", "MM-240001", "100103", "24101OP", "MM001",
     "BILATERAL MAMMOGRAPHY", "C000216M", 4, "V", "D0001", "D0009", "1001", "4002", "D0004", 2250, false},
    {"radiology.tbMammoMaster", "radiology.tbMammoResult", "swmrk", "MM", "MM-240002", "100101", "2410001", "MM001",
     "BILATERAL MAMMOGRAPHY", "C000217M", 7, "X", "", "", "", "", "D0005", 2500, false},
};

// Fees by request: D0001 is owed two and was paid one; D0002 was paid one and is owed one.
const struct
{
    // The request must match one in Lines, because the fee takes its patient, item and charge date
    // from that line.
    const char *request, *revenue, *doctor;
    // Typed in and not worked out from the line's amount, so a new price in Lines leaves the fee
    // as it was.
    double amount;
    int paidDay;                // 0: not paid yet
} Fees[] = {
    {"XR-240101", "XR", "D0001", 140, 8}, {"XR-240104", "XR", "D0001", 180, 0}, {"MM-240001", "MM", "D0001", 500, 0},
    {"XR-240102", "XR", "D0002", 90, 8},  {"BM-240001", "BM", "D0002", 500, 0},
};

// Gives the section and its two exams a price list. The HMO rate is nine tenths of the plain rate:
// 2500 gives 2250 and 2200 gives 1980.
void boneDensitometryPrices(db::Connection &c)
{
    insertRow(c, "radiology.tbRadioExamSection", {{"RevenueID", "BM"}, {"SectionID", "BMD"}, {"SectionName", "BONE DENSITOMETRY"}});
    const struct { const char *item, *description; double rate; } exams[] = {
        {"BM001", "BONE DENSITOMETRY LUMBAR SPINE", 2500},
        {"BM002", "BONE DENSITOMETRY HIP", 2200},
    };
    for (const auto &e : exams)
        insertRow(c, "radiology.tbBillExamListing",
                  {{"RevenueID", "BM"}, {"ItemID", e.item}, {"Description", e.description}, {"SectionID", "BMD"},
                   {"Status", "A"}, {"Classification", "A"}, {"FixRate", "N"}, {"OpenQuantity", "0"}, {"isFreeItem", "0"},
                   {"isEmailCharge", "0"}, {"RateA", money(e.rate)}, {"HMORateA", money(e.rate * 0.9)}});
}

} // namespace

void reportMonth(db::Connection &c)
{
    boneDensitometryPrices(c);

    const QDateTime now = c.serverNow();
    const QDate today = now.date();
    // The day of the month, or today while the month has not come so far.
    const auto at = [&today](int day, int minutes) {
        // On the 3rd, a line of day 5 lands on the 3rd. Minutes count from 08:00, so 35 gives
        // 08:35.
        return QDateTime(QDate(today.year(), today.month(), std::min(day, today.day())), QTime(8, 0).addSecs(60 * minutes));
    };

    int minutes = 0;
    for (const Line &l : Lines) {
        // Seven more minutes for each line keep the times apart and in table order, even when
        // several days are pulled back to today: the first line is at 08:07, the ninth at 09:03.
        const QDateTime made = at(l.day, minutes += 7);
        // A verified line counts as drafted too, so "V" gets both a result date and a verify date,
        // "Y" only the first and "X" neither.
        const bool drafted = QLatin1String(l.status) != QLatin1String("X");
        const bool verified = QLatin1String(l.status) == QLatin1String("V");
        insertRow(c, l.table,
                  {{"RequestNum", l.request}, {"RevenueID", l.revenue}, {"HospNum", l.hospNum}, {"IDNum", l.idNum},
                   {"ItemID", l.item}, {"Description", l.description}, {"RefNum", l.refNum}, {"Status", l.status},
                   {l.cancelMark, l.cancelled ? QVariant("C") : QVariant()},
                   {"CancelReason", l.cancelled ? QVariant("WRONG EXAM REQUESTED") : QVariant()}, {"TransDate", made},
                   {"RequestDoctorCode", l.referrer}, {"RadCode", orNull(l.reader)}, {"resident", orNull(l.resident)},
                   {"transcribedby", orNull(l.typist)},
                   {"verifiedby", verified ? QVariant(DemoVerifier) : QVariant()}, {"By", "1002"},
                   {"ResultDate", drafted ? QVariant(made.addSecs(3600)) : QVariant()},
                   {"verifydate", verified ? QVariant(made.addSecs(7200)) : QVariant()}});
        // Last names and the rest of the patient come from the patient's record.
        copyPatientNames(c, QLatin1String(l.table), QLatin1String(l.hospNum), QLatin1String(l.request));
        // Pending lines have no technologist and so get no result row. The drafted XR-240103 gets
        // one, but without an interpretation.
        if (*l.technologist) {
            Row result{{"RequestNum", l.request}, {"IDNum", l.idNum}, {"HospNum", l.hospNum}, {"ItemCode", l.item},
                       {"RadTech", l.technologist}, {"TranscribedbyID", orNull(l.typist)}, {"ExamDate", made}};
            // Only this result table is given the department code here. The X-ray and mammography
            // ones go without it.
            if (QLatin1String(l.resultTable) == QLatin1String("radiology.tbResultMaster"))
                result.emplace_back("RevenueID", l.revenue);
            if (verified)
                result.emplace_back("Interpretation", "Findings as dictated.");
            insertRow(c, l.resultTable, result);
        }
        // These offsets, one and two hours after the request, repeat the dates put on the request
        // row above and should change together with them.
        if (verified)
            insertVerifiedResult(c, {l.request, l.revenue, l.hospNum, "Findings as dictated.", l.reader,
                                     orNull(l.resident), made.addSecs(3600), made.addSecs(7200)});
        const Row charge{{"IDNum", l.idNum}, {"HospNum", l.hospNum}, {"RevenueID", l.revenue}, {"ItemID", l.item},
                         {"Quantity", 1.0}, {"Amount", money(l.amount)}, {"RefNum", l.refNum}, {"DateCharge", made},
                         {"UserID", "1002"}};
        insertRow(c, "billing.tbPatientCharges", charge);
        if (l.cancelled) {
            Row back = charge;
            // The entries are replaced by position: 5 is Amount and 7 is DateCharge. Adding or
            // moving a column in the charge row above means renumbering both.
            back[5].second = money(-l.amount);
            // The reversal keeps the slip and quantity and comes half an hour later. For
            // XR-240105, 800 at 08:35 is followed by -800 at 09:05, so the two add up to zero.
            back[7].second = made.addSecs(1800);
            insertRow(c, "billing.tbPatientCharges", back);
        }
    }

    for (const auto &f : Fees) {
        const Line *line = nullptr;
        for (const Line &l : Lines)
            if (QLatin1String(l.request) == QLatin1String(f.request))
                line = &l;
        // A paid day of 0 leaves both the paid date and the receipt number null. Otherwise the
        // receipt is built from the request, as in PF-XR-240101, and the paid date is held at
        // today like the others.
        insertRow(c, "billing.tbProfessionalFees",
                  {{"DoctorID", f.doctor}, {"RevenueID", f.revenue}, {"RequestNum", f.request}, {"IDNum", line->idNum},
                   {"HospNum", line->hospNum}, {"ItemID", line->item}, {"Amount", money(f.amount)},
                   {"DateCharge", at(line->day, 0)}, {"PaidDate", f.paidDay ? QVariant(at(f.paidDay, 0)) : QVariant()},
                   {"ORNum", f.paidDay ? QVariant(QStringLiteral("PF-%1").arg(f.request)) : QVariant()}});
    }
}

} // namespace demo
