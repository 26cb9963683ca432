/*
 * Builds film loans by first filing the departments, a file number and the request lines, then
 * calling the lending procedure with the clock set to each loan's day. The calls run in date
 * order, so R2 is back before the later loans begin. The clock ends at TestDatabase::FixedNow,
 * from which the days out are counted.
 */
#include "support/FilmLoanRows.h"

#include "support/Rows.h"
#include "support/Staff.h"
#include "support/TestDatabase.h"

#include "platform/db/Connection.h"

namespace rows {

namespace {

// Lends at ten o'clock on the given day and leaves the clock there, so the caller must pin it
// back. A `list` such as "R2|R4" turns the flag before it to "1"; without one the flag is "0" and
// the list goes empty.
void lend(db::Connection &db, QDate day, const char *revenue, const char *request, const char *borrower,
          const char *location, const char *user, const QString &list = {})
{
    db.setFixedNow(QDateTime(day, QTime(10, 0)));
    db.call("radiology.spRadio_SaveBorrowedFilm1",
            {revenue, "0", request, borrower, location, user, "D1", list.isEmpty() ? "0" : "1", list});
}

} // namespace

void addLendingHistory(db::Connection &db)
{
    staff::addDepartment(db, {1, "XR", "XRAY", "X-RAY"});
    staff::addDepartment(db, {2, "CT", "CTSCAN", "CT SCAN"});
    addEmployee(db, {.code = "E1", .lastName = "SANTOS", .firstName = "MARIA"});
    demo::insertRow(db, "radiology.tbRadioFileNumbers", {{"RevenueID", "XR"}, {"FileNum", "XR-0007"}, {"HospNum", "H1"}});
    const struct { const char *request, *hospNum, *last, *first, *middle, *item, *exam; } lines[] = {
        {"R1", "H1", "RAMOS", "ANA", "CRUZ", "XR001", "CHEST PA"},
        {"R2", "H1", "RAMOS", "ANA", "CRUZ", "XR002", "KNEE"},
        {"R3", "H2", "MERCADO", "ALMA", "", "XR004", "HAND"},
        {"R3", "H2", "MERCADO", "ALMA", "", "XR005", "HAND OBLIQUE"},
        {"R4", "H1", "RAMOS", "ANA", "CRUZ", "XR003", "SKULL"}};
    for (const auto &l : lines)
        addRequestLine(db, {.requestNum = l.request, .hospNum = l.hospNum, .itemId = l.item,
                            .transDate = QDateTime(QDate(2024, 1, 10), QTime(9, 0)),
                            .more = {{"Description", l.exam}, {"LastName", l.last}, {"FirstName", l.first},
                                     {"MiddleName", l.middle}, {"ResultDate", QDateTime(QDate(2024, 1, 11), QTime(8, 0))}}});
    addRequestLine(db, {.table = "radiology.tbCTRequest", .requestNum = "R6", .hospNum = "H1",
                        .more = {{"LastName", "RAMOS"}, {"FirstName", "ANA"}}});

    lend(db, {2024, 1, 20}, "XR", "R2", "DR. REYES", "ICU", "E2");
    db.setFixedNow(QDateTime(QDate(2024, 1, 25), QTime(16, 0)));
    // The "1" in second place makes this a return, where lend() passes "0"; no folder flag or list
    // follows.
    db.call("radiology.spRadio_SaveBorrowedFilm1", {"XR", "1", "R2", "NURSE BELLO", "", "E1", "N1"});
    lend(db, {2024, 1, 30}, "XR", "R1", "DR. CRUZ, JUAN", "WARD 1", "E1");
    lend(db, {2024, 2, 2}, "XR", "R3", "MS. LIM", "OPD", "E2");
    // Lent on the day of FixedNow itself, so this loan has been out for no full day.
    lend(db, {2024, 2, 3}, "XR", "R4", "DR. ABAD", "ER", "E1", "R2|R4");
    lend(db, {2024, 2, 3}, "CT", "R6", "DR. CRUZ, JUAN", "WARD 1", "E1");
    db.setFixedNow(TestDatabase::FixedNow);
}

} // namespace rows
