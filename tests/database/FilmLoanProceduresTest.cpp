/*
 * Exercises the stored procedures that list a patient's folder, lend films and take them back. Two
 * helpers lend and return through one procedure, and two others read the resulting state back as
 * joined strings, so a test compares whole rows at once. The loan test is one continuous sequence:
 * each loan or return sets up what the later expectations rely on, so its steps cannot be
 * reordered or removed singly.
 */
#include "support/Rows.h"
#include "support/Staff.h"
#include "support/TestDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <gtest/gtest.h>

namespace {

// X-ray: RAMOS (H1) had R1, R2 and R3 on three days and a cancelled R4; MERCADO (H2) had R5.
// CT's request R6 of RAMOS lies in its own table.
class DbFilmLoanProcedures : public DbTest
{
protected:
    DbFilmLoanProcedures()
    {
        staff::addDepartment(db(), {1, "XR", "XRAY", "X-RAY"});
        staff::addDepartment(db(), {2, "CT", "CTSCAN", "CT SCAN"});
        // The lines go in out of date order, R3 before R1, so a folder that comes back as R1, R2,
        // R3 shows sorting by date and not by insertion.
        const struct { const char *request, *hospNum, *exam; int day; const char *mark; } lines[] = {
            {"R3", "H1", "SKULL", 3, ""}, {"R1", "H1", "CHEST PA", 1, ""}, {"R2", "H1", "KNEE", 2, ""},
            {"R4", "H1", "PELVIS", 4, "C"}, {"R5", "H2", "CHEST PA", 1, ""}};
        for (const auto &l : lines)
            rows::addRequestLine(db(), {.requestNum = l.request, .hospNum = l.hospNum, .itemId = "XR001",
                                        .transDate = QDateTime(QDate(2024, 2, l.day), QTime(9, 0)),
                                        .more = {{"Description", l.exam}, {"RefNum", QStringLiteral("S-%1").arg(l.request)},
                                                 {"swfin", l.mark}}});
        rows::addRequestLine(db(), {.table = "radiology.tbCTRequest", .requestNum = "R6", .hospNum = "H1",
                                    .transDate = QDateTime(QDate(2024, 2, 1), QTime(9, 0))});
    }
    void lend(const QString &request, const QString &list, const QString &borrower = QStringLiteral("DR. CRUZ"))
    {
        // The second argument selects the action, 0 to lend and 1 to return. The flag before the
        // list is 1 only when a list is given, and it is read back as byfolder: "R1|R3" gives
        // "/1", an empty list "/0".
        db().call("radiology.spRadio_SaveBorrowedFilm1",
                  {"XR", "0", request, borrower, "WARD 1", "E1", "D1", list.isEmpty() ? "0" : "1", list});
    }
    void giveBack(const QString &request)
    {
        db().call("radiology.spRadio_SaveBorrowedFilm1", {"XR", "1", request, "NURSE", "", "E2", "N1"});
    }
    QStringList folder(const QString &request, const QString &revenue = QStringLiteral("XR"))
    {
        const db::Recordset rs = db().call("radiology.spRadio_GetExamsPerFolder", {request, revenue});
        QStringList found;
        for (int i = 0; i < rs.count(); ++i)
            found << rs.text(i, "RequestNum") + ":" + rs.text(i, "Exam") + ":" + rs.text(i, "RefNum") + ":" +
                         rs.text(i, "Mark");
        return found;
    }
    QString borrower(const QString &request)
    {
        const db::Recordset rs = db().call("radiology.spRadio_LoadBorrowedFilm", {"XR", request});
        // A dash stands for no open loan, which keeps that case distinct from a loan with blank
        // fields.
        return rs.empty() ? QStringLiteral("-") : rs.text(0, "BorrowedBy") + "/" + rs.text(0, "byfolder");
    }
};

} // namespace

TEST_F(DbFilmLoanProcedures, AFolderIsThePatientsLinesOfTheDepartmentByDate)
{
    // R4 is missing because its line carries the mark C, and R5 because it belongs to the other
    // patient.
    EXPECT_EQ(folder("R2"), (QStringList{"R1:CHEST PA:S-R1:", "R2:KNEE:S-R2:", "R3:SKULL:S-R3:"}));
    EXPECT_EQ(folder(" R5 "), QStringList{"R5:CHEST PA:S-R5:"});
    EXPECT_TRUE(folder("R9").isEmpty());
    EXPECT_TRUE(folder("R6").isEmpty());                 // CT's request is not in X-ray's table
    const db::Recordset rs = db().call("radiology.spRadio_GetExamsPerFolder", {"R1", "XR"});
    EXPECT_EQ(rs.columns().size(), 6u);
}

TEST_F(DbFilmLoanProcedures, AFolderLoanMarksItsRequestsUntilReturned)
{
    lend("R3", "R1|R3");
    // The marks are those of the loan that covers the request asked about.
    EXPECT_EQ(folder("R1"), (QStringList{"R1:CHEST PA:S-R1:Y", "R2:KNEE:S-R2:", "R3:SKULL:S-R3:Y"}));
    EXPECT_EQ(folder("R2"), (QStringList{"R1:CHEST PA:S-R1:", "R2:KNEE:S-R2:", "R3:SKULL:S-R3:"}));
    EXPECT_EQ(borrower("R1"), "DR. CRUZ/1");
    EXPECT_EQ(borrower("R3"), "DR. CRUZ/1");
    EXPECT_EQ(borrower("R2"), "-");

    // A request of an open loan cannot go out twice; the others can.
    try {
        lend("R2", "R2|R3");
        ADD_FAILURE() << "lent twice";
    } catch (const db::Error &e) {
        // One request already out refuses the whole list, and the message names R3, the one in the
        // way. R2 was free, yet the next check finds it still not lent.
        EXPECT_TRUE(e.message().contains("R3")) << e.message().toStdString();
    }
    EXPECT_EQ(borrower("R2"), "-");
    lend("R2", "", "DR. LIM");
    EXPECT_EQ(borrower("R2"), "DR. LIM/0");

    // The loan was saved under R3 with the list R1|R3, so returning R1, a request it merely
    // covers, closes it for both. R2's separate loan stays open.
    giveBack("R1");
    EXPECT_EQ(borrower("R3"), "-");
    EXPECT_EQ(borrower("R2"), "DR. LIM/0");
    const db::Recordset loan = db().query("SELECT RequestNum, BorrowedBy, BorrowedDate, BorrowedUser, ReturnedBy, "
                                          "ReturnerCode, ReturnedDate, ReturnedUser FROM radiology.tbRadioFilmLoans "
                                          "WHERE ReturnedDate IS NOT NULL");
    ASSERT_EQ(loan.count(), 1);
    EXPECT_EQ(loan.text(0, "RequestNum"), "R3");
    EXPECT_EQ(loan.dateTime(0, "BorrowedDate"), TestDatabase::FixedNow);
    EXPECT_EQ(loan.text(0, "BorrowedUser"), "E1");
    // Joined without separators: NURSE, N1 and E2 come from the return call, while E1 above
    // remains from the lending.
    EXPECT_EQ(loan.text(0, "ReturnedBy") + loan.text(0, "ReturnerCode") + loan.text(0, "ReturnedUser"), "NURSEN1E2");
    EXPECT_EQ(folder("R1"), (QStringList{"R1:CHEST PA:S-R1:", "R2:KNEE:S-R2:", "R3:SKULL:S-R3:"}));

    // Returned films can go out again; a return needs an open loan.
    lend("R1", "");
    EXPECT_EQ(borrower("R1"), "DR. CRUZ/0");
    // R3's loan is already closed and R1's new loan was made without a list, so no open loan
    // covers R3.
    EXPECT_THROW(giveBack("R3"), db::Error);
}
