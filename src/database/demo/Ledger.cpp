#include "database/demo/Ledger.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

#include <QDateTime>

#include <algorithm>

namespace demo {

namespace {

QVariant pesos(qint64 amount)
{
    return QVariant::fromValue(Money::fromRaw(amount * Money::Scale));
}

QDateTime december(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2023, 12, day), QTime(hour, minute));
}

// Radiation oncology ("R1") in the current month up to today: an exam under each procedure type
// (its exam section), lines of RAMOS (admitted) and MERCADO (out-patient), each charged on a
// slip of its own; on RAMOS's planning slip a reader's fee of VILLANUEVA, RAMON and a
// professional fee of CASTILLO, TERESA, on MERCADO's simulation slip a professional fee of
// CASTILLO.
void radiationOncology(db::Connection &c)
{
    const struct { const char *section, *name, *item, *exam; qint64 rate; } exams[] = {
        {"DT", "Daily Treatment", "R1011", "EXTERNAL BEAM DAILY TREATMENT", 6000},
        {"TP", "Treatment Planning", "R1012", "3D CONFORMAL TREATMENT PLANNING", 15000},
        {"CTS", "CT Simulation", "R1013", "CT SIMULATION", 8000},
        {"I2D", "2D Immobilization Devices", "R1014", "2D THERMOPLASTIC MASK", 3500},
        {"I3D", "3D Immobilization Devices", "R1015", "3D VACUUM CUSHION", 5500},
        {"IMR", "IMRT Immobilization Devices", "R1016", "IMRT HEAD AND NECK MASK", 7500},
    };
    for (const auto &e : exams) {
        insertRow(c, "radiology.tbRadioExamSection", {{"RevenueID", "R1"}, {"SectionID", e.section}, {"SectionName", e.name}});
        insertRow(c, "radiology.tbBillExamListing",
                  {{"RevenueID", "R1"}, {"ItemID", e.item}, {"Description", e.exam}, {"SectionID", e.section},
                   {"Status", "A"}, {"RateA", pesos(e.rate)}});
    }
    const QDate today = c.serverNow().date();
    const auto on = [&today](int day, int hour) {
        return QDateTime(QDate(today.year(), today.month(), std::min(day, today.day())), QTime(hour, 0));
    };
    const struct { const char *request, *hospNum, *idNum, *last, *first, *item, *exam, *slip; qint64 amount; int day; } lines[] = {
        {"R1-240001", "100101", "2410001", "RAMOS", "JOSEFINA", "R1012", "3D CONFORMAL TREATMENT PLANNING", "C000301R", 15000, 2},
        {"R1-240002", "100101", "2410001", "RAMOS", "JOSEFINA", "R1011", "EXTERNAL BEAM DAILY TREATMENT", "C000302R", 6000, 5},
        {"R1-240003", "100101", "2410001", "RAMOS", "JOSEFINA", "R1011", "EXTERNAL BEAM DAILY TREATMENT", "C000303R", 6000, 6},
        {"R1-240004", "100103", "24101OP", "MERCADO", "ALMA", "R1013", "CT SIMULATION", "C000304R", 8000, 3},
        {"R1-240005", "100103", "24101OP", "MERCADO", "ALMA", "R1014", "2D THERMOPLASTIC MASK", "C000305R", 3500, 3},
    };
    for (const auto &l : lines) {
        const QDateTime made = on(l.day, 9);
        insertRow(c, "radiology.tbRequestMaster",
                  {{"RequestNum", l.request}, {"RevenueID", "R1"}, {"HospNum", l.hospNum}, {"IDNum", l.idNum},
                   {"LastName", l.last}, {"FirstName", l.first}, {"ItemID", l.item}, {"Description", l.exam},
                   {"RefNum", l.slip}, {"Status", "X"}, {"TransDate", made}, {"RequestDoctorCode", "D0004"},
                   {"By", "1002"}});
        insertRow(c, "billing.tbPatientCharges",
                  {{"IDNum", l.idNum}, {"HospNum", l.hospNum}, {"RevenueID", "R1"}, {"ItemID", l.item}, {"Quantity", 1.0},
                   {"Amount", pesos(l.amount)}, {"RefNum", l.slip}, {"DateCharge", made}, {"UserID", "1002"}});
    }
    const struct { const char *doctor, *request, *hospNum, *idNum, *item, *kind; qint64 amount; int day; } fees[] = {
        {"D0001", "R1-240001", "100101", "2410001", "R1012", "RF", 1500, 2},
        {"D0002", "R1-240001", "100101", "2410001", "R1012", "PF", 3000, 2},
        {"D0002", "R1-240004", "100103", "24101OP", "R1013", "PF", 1200, 3},
    };
    for (const auto &f : fees)
        insertRow(c, "billing.tbProfessionalFees",
                  {{"DoctorID", f.doctor}, {"RevenueID", "R1"}, {"RequestNum", f.request}, {"IDNum", f.idNum},
                   {"HospNum", f.hospNum}, {"ItemID", f.item}, {"Amount", pesos(f.amount)}, {"DateCharge", on(f.day, 11)},
                   {"FeeKind", f.kind}});
}

} // namespace

void ledger(db::Connection &c)
{
    // A room's daily rate follows its rate class.
    const std::pair<const char *, qint64> rates[] = {{"A", 3500}, {"B", 2800}, {"C", 2200}, {"D", 1500},
                                                     {"E", 1200}, {"F", 900},  {"G", 6000}, {"H", 750},
                                                     {"O", 4500}};
    for (const auto &[rateClass, rate] : rates)
        c.execute("UPDATE build_file.tbCoRoom SET RoomRate = :rate WHERE RoomClassID = :class",
                  {{":rate", pesos(rate)}, {":class", rateClass}});

    // VILLANUEVA's skull series of 19 December was cancelled the next morning; his chest film was
    // read by VILLANUEVA, RAMON and paid at the cashier the same day.
    insertRow(c, "billing.tbPatientCharges",
              {{"IDNum", "2400501"}, {"HospNum", "100501"}, {"RevenueID", "XR"}, {"ItemID", "XR003"}, {"Quantity", 1},
               {"Amount", pesos(-700)}, {"RefNum", "C0000702X"}, {"DateCharge", december(20, 8, 15)}, {"UserID", "1002"}});
    insertRow(c, "billing.tbProfessionalFees",
              {{"DoctorID", "D0001"}, {"RevenueID", "XR"}, {"RequestNum", "XR-231801"}, {"IDNum", "2400501"},
               {"HospNum", "100501"}, {"ItemID", "XR001"}, {"Amount", pesos(150)}, {"DateCharge", december(18, 16)}});
    insertRow(c, "billing.tbBillDailyBill",
              {{"IDNum", "2400501"}, {"HospNum", "100501"}, {"RevenueID", "XR"}, {"ItemID", "XR001"},
               {"RefNum", "OR-0071001"}, {"Amount", pesos(450)}, {"TransDate", december(18, 17)}, {"UserID", "1002"}});

    // The fee status: RAMOS's reader's fee of her skull series paid by hand at the department, and
    // MERCADO's cashier's receipt of her visit, which a manual payment under the same number
    // would repeat.
    insertRow(c, "radiology.tbRadManualBill",
              {{"IDNum", "2410001"}, {"DoctorID", "D0001"}, {"RefNum", "OR-0081001"}, {"Amount", pesos(140)},
               {"TransDate", QDateTime(QDate(2024, 2, 2), QTime(0, 0))},
               {"DateSettled", QDateTime(QDate(2024, 2, 8), QTime(15, 30))}, {"Encoder", "1001"},
               {"EncodedAt", QDateTime(QDate(2024, 2, 8), QTime(15, 31))}, {"Status", ""}});
    insertRow(c, "billing.tbBillOPDailyOut",
              {{"IDNum", "24101OP"}, {"HospNum", "100103"}, {"RevenueID", "XR"}, {"ItemID", "XR002"},
               {"RefNum", "OR-0081502"}, {"Amount", pesos(650)}, {"TransDate", c.serverNow()}, {"UserID", "1002"}});

    radiationOncology(c);

    // FLORES gave his street and barangay only.
    c.execute("UPDATE patient_data.tbMaster SET HouseStreet = :house, Barangay = :barangay WHERE HospNum = :hospnum",
              {{":house", "3 Luna St."}, {":barangay", "Poblacion"}, {":hospnum", "100102"}});
}

} // namespace demo
