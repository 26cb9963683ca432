#include "support/Rows.h"
#include "support/TestDatabase.h"

namespace {

class DbRequestLinesView : public DbTest
{
};

// Every section's lines under the same names: the cancel mark whatever its table calls it, the
// line's own RevenueID, and the release mark of its own result (in the shared result table, the
// one of its department).
TEST_F(DbRequestLinesView, ShowsTheLinesOfEverySectionWithTheirResultsReleaseMark)
{
    struct Case { const char *table, *revenue, *cancelColumn, *resultTable; };
    const Case cases[] = {
        {"tbXRRequest", "MS", "swfin", "tbXRResult"},   {"tbCTRequest", "CT", "swfin", "tbCTResult"},
        {"tbULRequest", "US", "swfin", "tbULResult"},   {"tbMRIRequest", "RI", "swfin", "tbMRIResult"},
        {"tbMRIRequest1", "RJ", "swfin", "tbMRIResult"}, {"tbOBULRequest", "WH", "swfin", "tbOBULResult"},
        {"tbMammoMaster", "MM", "swmrk", "tbMammoResult"}, {"tbNucMaster", "NU", "RequestStatus", "tbNucLogBook"},
        {"tbRequestMaster", "C1", "swfin", "tbResultMaster"},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString request = QStringLiteral("R%1").arg(++n);
        rows::addRequestLine(db(), {.table = QStringLiteral("radiology.") + c.table, .requestNum = request,
                                    .revenueId = c.revenue, .status = "V",
                                    .more = {{c.cancelColumn, "C"}, {"LastName", "RAMOS"}, {"By", "E1"}}});
        demo::Row result{{"isReleased", QString::number(n % 3)}, {"IDNum", "A1"}};
        if (QLatin1String(c.resultTable) == QLatin1String("tbResultMaster"))
            result.emplace_back("RevenueID", c.revenue);
        // The second MRI table's lines have their results with the first one's.
        if (QLatin1String(c.table) != QLatin1String("tbMRIRequest1"))
            rows::addResult(db(), {.table = QStringLiteral("radiology.") + c.resultTable, .requestNum = request,
                                   .more = result});
    }
    // A result of another department in the shared table does not belong to the C1 line.
    rows::addResult(db(), {.table = "radiology.tbResultMaster", .requestNum = "R9", .released = "2",
                           .more = {{"RevenueID", "P4"}}});

    const db::Recordset rs = db().query("SELECT RequestNum, RevenueID, swfin, isReleased, Status, By "
                                        "FROM radiology.tbRadiologyRequests WHERE LastName = 'ramos' ORDER BY RequestNum");
    ASSERT_EQ(rs.count(), 9);
    n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        const int r = n++;
        EXPECT_EQ(rs.text(r, "RequestNum"), QStringLiteral("R%1").arg(n));
        EXPECT_EQ(rs.text(r, "RevenueID"), c.revenue);
        EXPECT_EQ(rs.text(r, "swfin"), "C");
        EXPECT_EQ(rs.text(r, "By"), "E1");
        const bool ownResult = QLatin1String(c.table) != QLatin1String("tbMRIRequest1");
        EXPECT_EQ(rs.text(r, "isReleased"), ownResult ? QString::number(n % 3) : QString());
    }
}

// Nothing writes to the view.
TEST_F(DbRequestLinesView, RefusesWrites)
{
    EXPECT_THROW(db().execute("INSERT INTO radiology.tbRadiologyRequests (RequestNum, RevenueID) VALUES ('R1', 'XR')"),
                 db::Error);
}

// A line names its department: a request table takes no line without one.
TEST_F(DbRequestLinesView, ARequestLineWithoutItsRevenueCodeIsRefused)
{
    EXPECT_THROW(demo::insertRow(db(), "radiology.tbCTRequest", {{"RequestNum", "R1"}}), db::Error);
}

} // namespace
