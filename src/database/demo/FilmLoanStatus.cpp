/*
 * Adds two X-ray film loans, one still out and one returned, each as a loan row followed by an
 * item row that carries the loan's ID.
 */
#include "database/demo/FilmLoanStatus.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"

namespace demo {

void filmLoanStatus(db::Connection &c)
{
    // Dated from the server's clock, so the first loan is always a day old when the demo opens.
    const QDateTime now = c.serverNow();
    // A null returner marks a loan still out. The second loan left 20 days ago and came back 17
    // days ago, so it lasted three days.
    const struct {
        const char *request, *borrower, *code, *location;
        QDateTime lent, returned;
        const char *returner, *returnedUser;
    } loans[] = {
        {"XR-240005", "DR. VILLANUEVA, RAMON", "D0001", "EMERGENCY ROOM", now.addDays(-1), {}, nullptr, nullptr},
        {"XR-240001", "DR. CASTILLO, TERESA", "D0002", "WARD 3", now.addDays(-20), now.addDays(-17), "NURSE AQUINO",
         "1001"},
    };
    for (const auto &l : loans) {
        Row loan{{"RevenueID", "XR"}, {"RequestNum", l.request}, {"BorrowedBy", l.borrower}, {"BorrowerCode", l.code},
                 {"Location", l.location}, {"BorrowedDate", l.lent}, {"BorrowedUser", "1002"}, {"ByFolder", "0"}};
        if (l.returner)
            loan.insert(loan.end(), {{"ReturnedBy", l.returner}, {"ReturnedDate", l.returned},
                                     {"ReturnedUser", l.returnedUser}});
        insertRow(c, "radiology.tbRadioFilmLoans", loan);
        // The item row needs the ID of the loan just inserted. The highest ID is that loan only
        // while IDs rise and no other session adds one in between.
        const qint64 id = c.query("SELECT MAX(ID) AS ID FROM radiology.tbRadioFilmLoans").integer(0, "ID");
        insertRow(c, "radiology.tbRadioFilmLoanItems", {{"LoanID", id}, {"RequestNum", l.request}});
    }
}

} // namespace demo
