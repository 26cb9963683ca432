#include "support/FilmLoanRows.h"
#include "support/TestDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <gtest/gtest.h>

namespace {

// The lending history of rows::addLendingHistory.
class DbFilmLoanStatus : public DbTest
{
protected:
    DbFilmLoanStatus() { rows::addLendingHistory(db()); }
    // The request numbers of the rows a procedure gives, in order.
    QStringList requests(const char *procedure, const db::Arguments &arguments)
    {
        const db::Recordset rs = db().call(QLatin1String(procedure), arguments);
        QStringList found;
        for (int i = 0; i < rs.count(); ++i)
            found << rs.text(i, "RequestNum");
        return found;
    }
    QStringList status(const QString &kind, const QString &text)
    {
        return requests("radiology.spRadio_BorrowedFilmStatus", {"XR", kind, text});
    }
    QStringList report(const char *which, const char *letter)
    {
        return requests("radiology.spRpt_FilmLoans", {"XR", which, letter});
    }
};

} // namespace

TEST_F(DbFilmLoanStatus, TheListHoldsEveryLoanOfTheDepartmentOpenOnesLongestOutFirst)
{
    const db::Recordset rs = db().call("radiology.spRadio_BorrowedFilmStatus", {"XR", "1", ""});
    struct Row { const char *request, *hospNum, *patient, *code, *exam, *borrower, *location, *returner, *user, *due, *file; };
    const Row expected[] = {
        {"R1", "H1", "RAMOS, ANA CRUZ", "XR001", "CHEST PA", "DR. CRUZ, JUAN", "WARD 1", "", "SANTOS, MARIA", "4", "XR-0007"},
        // A request of two lines is one loan, shown with its first exam; no middle name, no blank.
        {"R3", "H2", "MERCADO, ALMA", "XR004", "HAND", "MS. LIM", "OPD", "", "E2", "1", ""},
        {"R4", "H1", "RAMOS, ANA CRUZ", "XR003", "SKULL", "DR. ABAD", "ER", "", "SANTOS, MARIA", "0", "XR-0007"},
        {"R2", "H1", "RAMOS, ANA CRUZ", "XR002", "KNEE", "DR. REYES", "ICU", "NURSE BELLO", "E2", "R", "XR-0007"},
    };
    ASSERT_EQ(rs.count(), int(std::size(expected)));
    for (int i = 0; i < rs.count(); ++i) {
        const Row &e = expected[i];
        SCOPED_TRACE(e.request);
        const QStringList got{rs.text(i, "RequestNum"), rs.text(i, "HospNum"), rs.text(i, "PatientName"),
                              rs.text(i, "Code"), rs.text(i, "Exam"), rs.text(i, "BorrowedBy"), rs.text(i, "Location"),
                              rs.text(i, "returnedby"), rs.text(i, "USER"), rs.text(i, "due"), rs.text(i, "Status")};
        EXPECT_EQ(got, (QStringList{e.request, e.hospNum, e.patient, e.code, e.exam, e.borrower, e.location, e.returner,
                                    e.user, e.due, e.file}));
    }
    EXPECT_EQ(rs.dateTime(0, "BorrowedDate"), QDateTime(QDate(2024, 1, 30), QTime(10, 0)));
    EXPECT_TRUE(rs.isNull(0, "returneddate"));
    EXPECT_EQ(rs.dateTime(3, "returneddate"), QDateTime(QDate(2024, 1, 25), QTime(16, 0)));
}

TEST_F(DbFilmLoanStatus, TheSearchKindsMatchTheirOwnValue)
{
    struct Case { const char *kind, *text; QStringList found; };
    const Case cases[] = {
        {"2", "cruz", {"R1"}},                          // the borrower, without regard to case
        {"3", "cruz", {"R1", "R4", "R2"}},              // the patient's middle name
        {"3", "RAMOS, ANA", {"R1", "R4", "R2"}},
        {"3", "DR.", {}},                               // a patient search looks at no borrower
        {"4", " R3 ", {"R3"}},
        {"4", "R", {}},                                 // a request number is matched whole
        {"4", "R2", {"R2"}},                            // its own loan, not the folder loan covering it
        {"1", "mercado", {"R3"}},                       // any of the three with a text
        {"1", "r2", {"R2"}},
        {"2", "", {"R1", "R3", "R4", "R2"}},
        {"2", "%", {}},                                 // typed wildcards are letters
        {"2", "DR._", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " '" + c.text + "'");
        EXPECT_EQ(status(c.kind, c.text), c.found);
    }
    EXPECT_THROW(status("5", ""), db::Error);
    EXPECT_TRUE(db().call("radiology.spRadio_BorrowedFilmStatus", {"US", "1", ""}).empty());
}

TEST_F(DbFilmLoanStatus, TheReportsListOpenOrReturnedLoansInTheLettersOrder)
{
    struct Case { const char *which, *letter; QStringList found; };
    const Case cases[] = {
        {"B", "A", {"R3", "R1", "R4"}},                 // MERCADO before RAMOS, then the longest out
        {"B", "B", {"R1", "R3", "R4"}},                 // CHEST PA, HAND, SKULL
        {"B", "D", {"R4", "R1", "R3"}},                 // DR. ABAD, DR. CRUZ, MS. LIM
        {"B", "E", {"R1", "R3", "R4"}},
        {"B", "F", {"R4", "R3", "R1"}},                 // ER, OPD, WARD 1
        {"B", "G", {"R3", "R1", "R4"}},                 // E2 (not on file) before SANTOS
        {"B", "z", {"R3", "R1", "R4"}},                 // an unknown letter orders by patient
        {"R", "H", {"R2"}},
        {"r", "J", {"R2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.which) + c.letter);
        EXPECT_EQ(report(c.which, c.letter), c.found);
    }
    const db::Recordset out = db().call("radiology.spRpt_FilmLoans", {"XR", "B", "E"});
    EXPECT_EQ(out.integer(0, "DaysOut"), 4);
    EXPECT_EQ(out.text(0, "Encoder"), "SANTOS, MARIA");
    EXPECT_EQ(out.text(0, "SectionName"), "X-RAY");
    const db::Recordset back = db().call("radiology.spRpt_FilmLoans", {"XR", "R", "A"});
    EXPECT_EQ(back.text(0, "ReturnedBy") + "/" + back.text(0, "ReturnEncoder"), "NURSE BELLO/SANTOS, MARIA");
    EXPECT_EQ(back.integer(0, "DaysOut"), 0);
}
