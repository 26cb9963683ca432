/*
 * Builds a month of verified examinations, with their results, charges, fees and payments, from
 * constant tables. Each table row names a day relative to the server's date, and Calendar turns it
 * into a real moment that is not on a later day than today. insertLine writes everything that
 * belongs to one examination; insertFees and the company payments then look the examination up
 * again by its request number in the same table, to share its patient, visit and date.
 * otherReferralFees differs: it reads its lines from the database, so those have to be stored
 * before it runs.
 */
#include "database/demo/UltrasoundMonth.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/types/Money.h"

#include <QDateTime>

#include <algorithm>

namespace demo {

namespace {

QVariant money(double pesos)
{
    // The tables below hold amounts as plain doubles in pesos; they become Money here, on the way
    // into a row.
    return QVariant::fromValue(Money::fromDouble(pesos));
}

// A verified line: its patient, exam and slip (an "OR" receipt was paid in cash), when it was
// taken (this month, or the month before), by whom and for whom, and what it was charged.
struct Line
{
    const char *request, *idNum, *hospNum, *item, *description, *refNum;
    int monthsBack;             // 0: this month, no later than today; 1: the month before
    // The day is a wish: Calendar::at moves it back when the month has not got that far. The hour
    // and minute are kept.
    int day, hour, minute;
    const char *reader, *technologist, *referrer;
    double amount, discount;
};

// A doctor's fee on one examination. The request must be in the Line table handed to insertFees
// with it, and paidMonthsBack counts only when paidDay is not 0.
struct Fee
{
    const char *request, *doctor;
    double amount;
    int paidMonthsBack, paidDay; // paidDay 0: not paid yet
};

// When a line of the demo was taken: the day of this month (today at the latest) or of the
// month before.
class Calendar
{
public:
    // The date is taken once, so whatever is dated through one Calendar agrees on which day is
    // today.
    explicit Calendar(const QDateTime &now) : m_today(now.date()) {}

    // On the 5th, day 10 of this month becomes the 5th, while day 3 stays the 3rd. For the month
    // before, the cap is that month's length, so day 31 becomes the 30th in a month of 30 days.
    // The cap works on the day and not on the hour. Days start at 1; a 0 would fall into the
    // preceding month.
    QDateTime at(int monthsBack, int day, int hour = 8, int minute = 0) const
    {
        // Stepping back from the first of the month keeps the step exact whatever today's day is,
        // and in January it gives December of the year before.
        const QDate first = QDate(m_today.year(), m_today.month(), 1).addMonths(-monthsBack);
        const int last = monthsBack == 0 ? m_today.day() : first.daysInMonth();
        return QDateTime(first.addDays(std::min(day, last) - 1), QTime(hour, minute));
    }

private:
    QDate m_today;
};

// A linear search, enough for these short tables. The callers use the result without testing it,
// so every request in a fee or payment table needs its line in the table searched.
const Line *find(const Line *lines, size_t count, const char *request)
{
    for (size_t i = 0; i < count; ++i)
        if (QLatin1String(lines[i].request) == QLatin1String(request))
            return &lines[i];
    return nullptr;
}

// The line, its result with the technologist, verified by the demo radiologist (1003) for its
// reader, and its charge with the rebate taken off it.
void insertLine(db::Connection &c, const Calendar &when, const Line &l)
{
    // The prefix of the request number alone decides the request table, the result table and the
    // revenue code, so the three always agree. Anything that does not start with XR is stored as
    // ultrasound.
    const bool xray = QLatin1String(l.request).startsWith(QLatin1String("XR"));
    const QString table = xray ? QStringLiteral("radiology.tbXRRequest") : QStringLiteral("radiology.tbULRequest");
    const QString results = xray ? QStringLiteral("radiology.tbXRResult") : QStringLiteral("radiology.tbULResult");
    const QString revenue = xray ? QStringLiteral("XR") : QStringLiteral("US");
    // The base of the line's other times: an examination at 09:00 has its result at 10:00 and its
    // verification at 10:30. The request line and the verified result are given the same offsets,
    // and the charge carries the examination's own time.
    const QDateTime made = when.at(l.monthsBack, l.day, l.hour, l.minute);
    insertRow(c, table,
              {{"RequestNum", l.request}, {"RevenueID", revenue}, {"HospNum", l.hospNum}, {"IDNum", l.idNum},
               {"ItemID", l.item}, {"Description", l.description}, {"RefNum", l.refNum}, {"Status", "V"},
               {"TransDate", made}, {"RequestDoctorCode", l.referrer}, {"RadCode", l.reader},
               {"verifiedby", DemoVerifier},
               {"transcribedby", "1001"}, {"By", "1002"}, {"ResultDate", made.addSecs(3600)},
               {"verifydate", made.addSecs(5400)}});
    // This updates the row just inserted, so it cannot move above the insert.
    copyPatientNames(c, table, QLatin1String(l.hospNum), QLatin1String(l.request));
    insertRow(c, results,
              {{"RequestNum", l.request}, {"IDNum", l.idNum}, {"HospNum", l.hospNum}, {"ItemCode", l.item},
               {"RadTech", l.technologist}, {"TranscribedbyID", "1001"}, {"ExamDate", made},
               {"Interpretation", "Findings as dictated."}});
    // The empty braces leave the second reader null: no resident took part in these results.
    insertVerifiedResult(c, {QLatin1String(l.request), revenue, QLatin1String(l.hospNum), "Findings as dictated.",
                             QLatin1String(l.reader), {}, made.addSecs(3600), made.addSecs(5400)});
    // Written out instead of calling chargeLine, which takes whole pesos and has no discount.
    // Amount is the price before the rebate and Discount stands beside it: US-240202 is stored as
    // 1200 and 120. A line without a rebate gets a null Discount, not a zero.
    insertRow(c, "billing.tbPatientCharges",
              {{"IDNum", l.idNum}, {"HospNum", l.hospNum}, {"RevenueID", revenue}, {"ItemID", l.item},
               {"Quantity", 1.0}, {"Amount", money(l.amount)},
               {"Discount", l.discount > 0 ? money(l.discount) : QVariant()}, {"RefNum", l.refNum},
               {"DateCharge", made}, {"UserID", "1002"}});
}

// Writes one row for each fee into either fee table. The patient, visit, item and charge date come
// from the examination's line, so the fee tables need not repeat them.
void insertFees(db::Connection &c, const Calendar &when, const Line *lines, size_t count, const Fee *fees,
                size_t feeCount, const char *table)
{
    // The referral table's rows carry the shared columns only; the professional fees add the
    // visit, patient, item and receipt number below.
    const bool referral = QLatin1String(table) == QLatin1String("billing.tbReferralFees");
    for (size_t i = 0; i < feeCount; ++i) {
        const Fee &f = fees[i];
        const Line *l = find(lines, count, f.request);
        // The same Calendar and the same fields as in insertLine, so the fee's charge date equals
        // the examination's.
        const QDateTime charged = when.at(l->monthsBack, l->day, l->hour, l->minute);
        // Payments are dated 16:00 and capped like the lines. On the 5th, US-240201 is charged on
        // the 2nd and its payment, meant for the 10th, lands on the 5th. An unpaid fee keeps a
        // null date.
        const QVariant paid = f.paidDay ? QVariant(when.at(f.paidMonthsBack, f.paidDay, 16)) : QVariant();
        const QString revenue = QLatin1String(f.request).startsWith(QLatin1String("XR")) ? QStringLiteral("XR")
                                                                                            : QStringLiteral("US");
        Row row{{"DoctorID", f.doctor}, {"RevenueID", revenue}, {"RequestNum", f.request}, {"Amount", money(f.amount)},
                {"DateCharge", charged}, {"PaidDate", paid}};
        if (!referral) {
            row.emplace_back(QStringLiteral("IDNum"), QString::fromLatin1(l->idNum));
            row.emplace_back(QStringLiteral("HospNum"), QString::fromLatin1(l->hospNum));
            row.emplace_back(QStringLiteral("ItemID"), QString::fromLatin1(l->item));
            // A receipt number exists only for a paid fee, such as PF-US-240201, so it is null
            // exactly when PaidDate is.
            row.emplace_back(QStringLiteral("ORNum"), f.paidDay ? QVariant(QStringLiteral("PF-%1").arg(f.request)) : QVariant());
        }
        insertRow(c, QLatin1String(table), row);
    }
}

// Admitted FLORES and RAMOS (RAMOS's company paid her line in full); MERCADO of the HMO, charged,
// her company having paid part; GONZALES paying cash; DIAZ of METRO LOGISTICS once charged and
// once paying cash; the infant CRUZ. MERCADO and GONZALES were given rebates. GONZALES's early
// morning and MERCADO's and DIAZ's evening examinations lie beyond the section's regular hours.
const Line CensusLines[] = {
    {"US-240201", "2410002", "100102", "US001", "WHOLE ABDOMEN ULTRASOUND", "C000301U", 0, 2, 9, 0, "D0003", "4001",
     "D0004", 2200, 0},
    {"US-240202", "24101OP", "100103", "US002", "PELVIC ULTRASOUND", "C000302U", 0, 3, 18, 40, "D0003", "4002", "D0004",
     1200, 120},
    {"US-240203", "24102OP", "100104", "US003", "THYROID ULTRASOUND", "OR000711", 0, 6, 6, 20, "D0002", "4001", "D0005",
     1300, 260},
    {"US-240204", "24103OP", "100105", "US001", "WHOLE ABDOMEN ULTRASOUND", "C000303U", 0, 8, 10, 15, "D0002", "4002",
     "D0005", 2200, 0},
    {"US-240205", "24103OP", "100105", "US003", "THYROID ULTRASOUND", "OR000712", 0, 8, 20, 5, "D0003", "4002", "D0004",
     1300, 0},
    {"US-240206", "2410001", "100101", "US002", "PELVIC ULTRASOUND", "C000304U", 0, 9, 11, 0, "D0003", "4001", "D0010",
     1200, 0},
    {"US-240207", "24703OP", "100704", "US001", "WHOLE ABDOMEN ULTRASOUND", "C000305U", 0, 10, 10, 30, "D0003", "4001",
     "D0010", 2200, 0},
};

// Each fee goes to the doctor who is the reader of that line in CensusLines; change a reader there
// and the fee here has to follow. Three are paid and four are still owed.
const Fee CensusReaderFees[] = {
    {"US-240201", "D0003", 300, 0, 10}, {"US-240202", "D0003", 200, 0, 0},  {"US-240203", "D0002", 250, 0, 10},
    {"US-240204", "D0002", 350, 0, 0},  {"US-240205", "D0003", 250, 0, 0},  {"US-240206", "D0003", 200, 0, 12},
    {"US-240207", "D0003", 300, 0, 0},
};

// PASCUAL's referral fees, one paid; SALAZAR's, owed.
const Fee ReferralFees[] = {
    {"US-240201", "D0004", 220, 0, 0}, {"US-240202", "D0004", 120, 0, 12}, {"US-240205", "D0004", 130, 0, 0},
    {"US-240203", "D0005", 130, 0, 0}, {"US-240204", "D0005", 220, 0, 0},
};

// Ten more internal-medicine doctors, each sending one patient; LACSON sends the least.
const struct { const char *id, *last, *first; } Referrers[] = {
    {"D0201", "BERNARDO", "ANTONIO"}, {"D0202", "CABRERA", "LUISA"},     {"D0203", "DELGADO", "MIGUEL"},
    {"D0204", "ENRIQUEZ", "ROSARIO"}, {"D0205", "FAJARDO", "PAOLO"},     {"D0206", "GATCHALIAN", "NORMA"},
    {"D0207", "HERNANDEZ", "RAFAEL"}, {"D0208", "IBARRA", "CORAZON"},    {"D0209", "JIMENEZ", "TOMAS"},
    {"D0210", "LACSON", "HELEN"},
};

// The first ten lines match the ten referrers one to one, and their amounts fall in steps of 200,
// from 3300 for BERNARDO to 1500 for LACSON. That gives a ranking by amount without ties among
// them, which a changed amount could upset. Early in the month several of these lines share
// today's date, but the amounts still tell them apart.
const Line DoctorLines[] = {
    {"US-240211", "24102OP", "100104", "US001", "WHOLE ABDOMEN ULTRASOUND", "C000311U", 0, 3, 9, 30, "D0008", "4001",
     "D0201", 3300, 0},
    {"US-240212", "24101OP", "100103", "US001", "WHOLE ABDOMEN ULTRASOUND", "C000312U", 0, 4, 10, 0, "D0008", "4002",
     "D0202", 3100, 0},
    {"US-240213", "2410002", "100102", "US001", "WHOLE ABDOMEN ULTRASOUND", "C000313U", 0, 5, 11, 0, "D0008", "4001",
     "D0203", 2900, 0},
    {"US-240214", "24103OP", "100105", "US001", "WHOLE ABDOMEN ULTRASOUND", "C000314U", 0, 6, 13, 0, "D0008", "4002",
     "D0204", 2700, 0},
    {"US-240215", "2410001", "100101", "US001", "WHOLE ABDOMEN ULTRASOUND", "C000315U", 0, 7, 9, 15, "D0008", "4001",
     "D0205", 2500, 0},
    {"US-240216", "24102OP", "100104", "US001", "WHOLE ABDOMEN ULTRASOUND", "C000316U", 0, 10, 14, 0, "D0008", "4002",
     "D0206", 2300, 0},
    {"US-240217", "24101OP", "100103", "US003", "THYROID ULTRASOUND", "C000317U", 0, 11, 9, 45, "D0008", "4001",
     "D0207", 2100, 0},
    {"US-240218", "2410002", "100102", "US003", "THYROID ULTRASOUND", "C000318U", 0, 12, 10, 30, "D0008", "4002",
     "D0208", 1900, 0},
    {"US-240219", "24103OP", "100105", "US003", "THYROID ULTRASOUND", "C000319U", 0, 13, 11, 30, "D0008", "4001",
     "D0209", 1700, 0},
    {"US-240220", "2410001", "100101", "US002", "PELVIC ULTRASOUND", "C000320U", 0, 14, 15, 0, "D0008", "4002", "D0210",
     1500, 0},
    // The month before.
    {"US-240101", "24101OP", "100103", "US001", "WHOLE ABDOMEN ULTRASOUND", "C000281U", 1, 20, 10, 0, "D0003", "4001",
     "D0005", 2200, 0},
    {"US-240102", "24102OP", "100104", "US002", "PELVIC ULTRASOUND", "C000282U", 1, 22, 11, 0, "D0008", "4002", "D0004",
     1200, 0},
    {"XR-240091", "24103OP", "100105", "XR001", "CHEST PA", "C000283X", 1, 21, 9, 0, "D0001", "4001", "D0005", 450, 0},
};

// DELA PAZ's fees, two paid; last month's: DOMINGO's paid on this month's first day, DELA PAZ's
// still owed, VILLANUEVA's paid in that month.
const Fee DoctorFees[] = {
    {"US-240211", "D0008", 300, 0, 8},  {"US-240212", "D0008", 280, 0, 0}, {"US-240215", "D0008", 250, 0, 12},
    {"US-240220", "D0008", 150, 0, 0},  {"US-240101", "D0003", 300, 0, 1}, {"US-240102", "D0008", 180, 0, 0},
    {"XR-240091", "D0001", 90, 1, 25},
};

} // namespace

void censusMonth(db::Connection &c)
{
    // The server's clock sets the month, not that of the machine running the demo.
    const Calendar when(c.serverNow());
    for (const Line &l : CensusLines)
        insertLine(c, when, l);
    const size_t count = std::size(CensusLines);
    // Both fee tables are matched against CensusLines. The referral amounts are a tenth of the
    // line's price, such as 220 on 2200.
    insertFees(c, when, CensusLines, count, CensusReaderFees, std::size(CensusReaderFees), "billing.tbProfessionalFees");
    insertFees(c, when, CensusLines, count, ReferralFees, std::size(ReferralFees), "billing.tbReferralFees");

    // The companies' payments: part of MERCADO's line, all of RAMOS's.
    const struct { const char *request, *account; double amount; } payments[] = {
        {"US-240202", "C102", 500}, {"US-240206", "C101", 1200}};
    // US-240202 costs 1200 less a rebate of 120, so a payment of 500 leaves 580 open; US-240206 is
    // settled by its 1200.
    for (const auto &p : payments) {
        const Line *l = find(CensusLines, count, p.request);
        // The payment takes the line's visit, patient, slip and item, which tie it to the charge
        // insertLine wrote. It is posted at 09:00 on the day after the examination, or today if
        // that day has not come yet.
        insertRow(c, "billing.tbCompanyPayment",
                  {{"IDNum", l->idNum}, {"HospNum", l->hospNum}, {"AccountNum", p.account}, {"Amount", money(p.amount)},
                   {"RefNum", l->refNum}, {"DrCr", "C"}, {"RevenueID", "US"}, {"UserID", "1002"}, {"ItemID", l->item},
                   {"DatePosted", when.at(0, l->day + 1, 9)}});
    }
}

void doctorsMonth(db::Connection &c)
{
    // These doctors appear in DoctorLines as referrers and never as readers, in keeping with the N
    // in all their reading flags.
    for (const auto &d : Referrers)
        insertRow(c, "build_file.tbCoDoctor",
                  {{"DoctorID", d.id}, {"Lastname", d.last}, {"Firstname", d.first}, {"Title", "M.D."},
                   {"Position", "Internal Medicine"}, {"Radiologist", "N"}, {"Resident", "N"}, {"Cardio", "N"},
                   {"Vascular", "N"}, {"Sonologist", "N"}, {"NuclearMedicine", "N"}});
    const Calendar when(c.serverNow());
    for (const Line &l : DoctorLines)
        insertLine(c, when, l);
    // DoctorFees crosses the month's end on purpose of its dates: US-240101 is charged on the 20th
    // of last month and paid on the 1st of this one, while XR-240091 is charged and paid within
    // last month.
    insertFees(c, when, DoctorLines, std::size(DoctorLines), DoctorFees, std::size(DoctorFees),
               "billing.tbProfessionalFees");
}

void otherReferralFees(db::Connection &c)
{
    const struct
    {
        // No date or revenue code is kept here, since both are read from the stored line.
        const char *request, *doctor;
        double amount;
        bool paid;
    } fees[] = {
        {"XR-240101", "D0004", 70, true},  {"XR-240104", "D0004", 90, false}, {"XR-240102", "D0005", 45, false},
        {"XR-240105", "D0005", 80, false}, {"HS-239101", "D0005", 35, true},  {"HS-239102", "D0005", 250, false},
    };
    for (const auto &f : fees) {
        // These examinations are not in this file's tables, so their revenue code and date come
        // from the database. Row 0 is read directly, which relies on the request being stored
        // already.
        const db::Recordset line = c.query(QStringLiteral("SELECT RevenueID, TransDate FROM radiology.rptRequestLines "
                                                          "WHERE RequestNum = :request"),
                                           {{":request", f.request}});
        const QDateTime charged = line.dateTime(0, "TransDate");
        // A paid fee is settled seven days after its charge, at the same time of day: charged on
        // the 3rd, paid on the 10th. An unpaid one has a null PaidDate.
        insertRow(c, "billing.tbReferralFees",
                  {{"DoctorID", f.doctor}, {"RevenueID", line.text(0, "RevenueID")}, {"RequestNum", f.request},
                   {"Amount", money(f.amount)}, {"DateCharge", charged},
                   {"PaidDate", f.paid ? QVariant(charged.addDays(7)) : QVariant()}});
    }
}

} // namespace demo
