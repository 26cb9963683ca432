#include "database/demo/OperationsMonth.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

#include <QDateTime>

namespace demo {

namespace {

QDateTime madeAt(db::Connection &c, const char *request)
{
    return c.query("SELECT TransDate FROM radiology.tbRadiologyRequests WHERE RequestNum = :request",
                   {{":request", request}})
        .dateTime(0, "TransDate");
}

// Films of the month's X-ray lines by size position (1 8x10, 2 10x12, 5 14x17): RAMOS's skull
// series, GONZALES's chest film spoiled once when he moved, MERCADO's chest and DIAZ's spine.
void monthFilms(db::Connection &c)
{
    const struct { const char *request; int film1, film2, film5; } used[] = {
        {"XR-240101", 2, 0, 0}, {"XR-240102", 0, 0, 1}, {"XR-240103", 1, 0, 0}, {"XR-240104", 0, 2, 1}};
    for (const auto &u : used)
        insertRow(c, "radiology.tbRadioFilmsUsed",
                  {{"Gtype", "1"}, {"RequestNum", u.request}, {"Film1", u.film1}, {"Film2", u.film2}, {"Film5", u.film5}});
    insertRow(c, "radiology.tbRadioFilmsWaste",
              {{"Gtype", "1"}, {"RequestNum", "XR-240102"}, {"Code", "XR001"}, {"WasteFilm5", 1},
               {"Remarks", "PATIENT MOVED"}, {"Location", "QC"}, {"RadTech", "4002"}, {"EmployeeCode", "1001"}});

    // CT keeps a film stock card: a box of fifty dry films came in on the month's first day. A
    // delivery is posted to the department's own code, without a request.
    const QDateTime first(QDate(c.serverNow().date().year(), c.serverNow().date().month(), 1), QTime(7, 30));
    insertRow(c, "radiology.tbInvXRFilmStocks",
              {{"LocationCode", "CT"}, {"FilmCode", "1"}, {"TransDate", first}, {"FromLocation", "CS"},
               {"RefNum", "DR-0001"}, {"Quantity", 50}, {"TransType", "RR"}, {"UserID", "1001"}});
}

// Standards: a chest PA within the hour, a skull series within an hour and a half, a spine
// series within two hours. The month's results were verified two hours after the request, so
// the skull and chest results came late and the spine's on time.
void turnAround(db::Connection &c)
{
    const struct { const char *item; int hours, minutes; } standards[] = {
        {"XR001", 1, 0}, {"XR003", 1, 30}, {"XR005", 2, 0}};
    for (const auto &s : standards)
        insertRow(c, "radiology.tbBuildTAT",
                  {{"itemid", s.item}, {"revenueid", "XR"}, {"InHours", 0}, {"InMinutes", 45}, {"OutHours", s.hours},
                   {"OutMinutes", s.minutes}, {"Active", "1"}, {"UserID", "1001"}});
    // A retired standard counts for nothing.
    insertRow(c, "radiology.tbBuildTAT",
              {{"itemid", "XR002"}, {"revenueid", "XR"}, {"OutHours", 0}, {"OutMinutes", 10}, {"Active", "0"},
               {"UserID", "1001"}});

    // Each examination began a quarter of an hour after the request and took twenty minutes.
    for (const char *request : {"XR-240101", "XR-240102", "XR-240103", "XR-240104"}) {
        const QDateTime made = madeAt(c, request);
        c.execute("UPDATE radiology.tbXRRequest SET ExamStart = :start, ExamEnd = :end WHERE RequestNum = :request",
                  {{":start", made.addSecs(15 * 60)}, {":end", made.addSecs(35 * 60)}, {":request", request}});
    }
}

// Supplies posted on the month's slips: gauze for RAMOS and GONZALES, a supply-room film for DIAZ.
void monthSupplies(db::Connection &c)
{
    const struct { const char *request, *hospNum, *idNum, *slip, *item; double quantity; qint64 cents; } postings[] = {
        {"XR-240101", "100101", "2410001", "C000211X", "40001", 2, 2800},
        {"XR-240102", "100104", "24102OP", "OR000611", "40001", 4, 5600},
        {"XR-240104", "100105", "24103OP", "C000213X", "40002", 1, 11000},
    };
    for (const auto &p : postings)
        insertRow(c, "inventory.tbInvStockCard",
                  {{"HospNum", p.hospNum}, {"IDNum", p.idNum}, {"ItemID", p.item}, {"TransDate", madeAt(c, p.request)},
                   {"RefNum", p.slip}, {"Quantity", p.quantity}, {"Amount", QVariant::fromValue(Money::fromCents(p.cents))},
                   {"UserID", "1002"}, {"PostType", "PRN"}, {"LocationID", "21"}, {"InventoryType", "CS"},
                   {"SourceTag", ""}, {"PatientType", "O"}});
}

} // namespace

void operationsMonth(db::Connection &c)
{
    monthFilms(c);
    turnAround(c);
    monthSupplies(c);
}

} // namespace demo
