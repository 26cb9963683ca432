/*
 * Creates a month of radiation oncology work from three constant tables: procedures with prices,
 * request lines, and doctors' fees. Each line becomes a request and a charge for its examination;
 * each fee then becomes a further charge, taking its patient and day from the line with the same
 * RefNum. The tables are thus joined by item code and by RefNum, and a code missing from one
 * breaks the join.
 */
#include "database/demo/DoctorFees.h"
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

// The examinations of radiation oncology's procedure types (the price list's) and their prices.
const struct
{
    const char *item, *description;
    double rate;
} Procedures[] = {
    {"R1003", "LINAC TREATMENT PER SESSION", 5000},     {"R1004", "3D CONFORMAL TREATMENT PLANNING", 12000},
    {"R1005", "CT SIMULATION", 9000},                   {"R1006", "2D THERMOPLASTIC MASK", 2500},
    {"R1007", "3D THERMOPLASTIC MASK", 3500},           {"R1008", "IMRT HEAD AND NECK MASK", 4500},
};

// Admission numbers are in-patients, the others out-patients' registrations.
const struct
{
    // A RefNum may cover several requests: OR000703 holds both R1-240007 and R1-240008, which
    // share one patient, registration and day.
    const char *request, *hospNum, *idNum, *item, *refNum;
    int day;
} Lines[] = {
    {"R1-240001", "100101", "2410001", "R1005", "C000301R", 2}, {"R1-240002", "100101", "2410001", "R1004", "C000302R", 3},
    {"R1-240003", "100101", "2410001", "R1003", "C000303R", 6}, {"R1-240004", "100102", "2410002", "R1006", "C000304R", 6},
    {"R1-240005", "100104", "24102OP", "R1005", "OR000701", 4}, {"R1-240006", "100104", "24102OP", "R1003", "OR000702", 8},
    {"R1-240007", "100103", "24101OP", "R1007", "OR000703", 9}, {"R1-240008", "100103", "24101OP", "R1008", "OR000703", 9},
};

// Fees charged on the slips: D0001 is a radiologist (reader's fees), D0004 an internist.
const struct
{
    const char *refNum, *doctor;
    double amount;
} Fees[] = {
    {"C000301R", "D0001", 1500}, {"C000301R", "D0004", 2000}, {"OR000701", "D0001", 1500},
    {"OR000701", "D0004", 1000}, {"OR000703", "D0001", 800},
};

} // namespace

void doctorFees(db::Connection &c)
{
    // Read once, so that all rows fall in the same month even if midnight passes meanwhile.
    const QDate today = c.serverNow().date();
    // Days still to come are drawn back to today: on the 3rd, a line of day 6 is dated the 3rd.
    // Minutes count from 9:00.
    const auto at = [&today](int day, int minutes) {
        return QDateTime(QDate(today.year(), today.month(), std::min(day, today.day())), QTime(9, 0).addSecs(60 * minutes));
    };
    // Gives the first line of a slip, which is enough while lines sharing a RefNum agree on
    // patient and day.
    const auto lineOf = [](const char *refNum) {
        for (const auto &l : Lines)
            if (QLatin1String(l.refNum) == QLatin1String(refNum))
                return &l;
        // The cast gives both returns the same pointer type, which the lambda's deduced return
        // type requires.
        return static_cast<decltype(&Lines[0])>(nullptr);
    };

    int minutes = 0;
    for (const auto &l : Lines) {
        // The result is used without a test for the end, so every item in Lines must be listed in
        // Procedures.
        const auto *exam = std::find_if(std::begin(Procedures), std::end(Procedures),
                                        [&l](const auto &p) { return QLatin1String(p.item) == QLatin1String(l.item); });
        // The minutes run on across lines, from 9:11 to 10:28, so times stay distinct even when
        // several days are drawn back to today.
        const QDateTime made = at(l.day, minutes += 11);
        insertRow(c, "radiology.tbRequestMaster",
                  {{"RequestNum", l.request}, {"RevenueID", "R1"}, {"HospNum", l.hospNum}, {"IDNum", l.idNum},
                   {"ItemID", l.item}, {"Description", exam->description}, {"RefNum", l.refNum}, {"Status", "X"},
                   {"TransDate", made}, {"RequestDoctorCode", "D0005"}, {"By", "1002"}});
        copyPatientNames(c, "radiology.tbRequestMaster", QLatin1String(l.hospNum), QLatin1String(l.request));
        insertRow(c, "billing.tbPatientCharges",
                  {{"IDNum", l.idNum}, {"HospNum", l.hospNum}, {"RevenueID", "R1"}, {"ItemID", l.item}, {"Quantity", 1.0},
                   {"Amount", money(exam->rate)}, {"RefNum", l.refNum}, {"DateCharge", made}, {"UserID", "1002"}});
    }

    for (const auto &f : Fees) {
        // Every fee's RefNum must occur in Lines, since the patient numbers and day are read from
        // the line found.
        const auto *l = lineOf(f.refNum);
        // The doctor's code stands as the item under revenue code MD. Slip C000301R thus totals
        // 12,500: 9,000 for the examination plus fees of 1,500 and 2,000.
        insertRow(c, "billing.tbPatientCharges",
                  {{"IDNum", l->idNum}, {"HospNum", l->hospNum}, {"RevenueID", "MD"}, {"ItemID", f.doctor},
                   {"Quantity", 1.0}, {"Amount", money(f.amount)}, {"RefNum", f.refNum}, {"DateCharge", at(l->day, 30)},
                   {"UserID", "1002"}});
    }
}

} // namespace demo
