/*
 * Checks the radiology procedures that list a patient's requests and results, against lines the
 * fixture seeds in its constructor. The X-ray lines differ in result state, reader and cancel
 * mark, and two lines in a shared table differ only in number and revenue code. Each test calls
 * procedures and mostly compares one column at a time, taken out by a small helper, so that
 * membership and row order are proved together. The date test first rewrites one seeded row in
 * place.
 */
#include "support/Rows.h"
#include "support/Staff.h"
#include "support/TestDatabase.h"

#include "platform/db/Connection.h"
#include "support/RowsInPlace.h"

namespace {

// X-ray lines of H1 in every state of a result: none, draft, verified, released to the patient,
// e-mailed, and a cancelled line; results read by D1, or by D2 for R3. A line of another
// department kept in the shared table.
class DbRequestMasterProcedures : public DbTest
{
protected:
    DbRequestMasterProcedures()
    {
        staff::addDepartment(db(), {.gtype = 1, .revenue = "XR", .form = "XRAY", .sectionName = "X-RAY"});
        staff::addDepartment(db(), {.gtype = 9, .revenue = "P4", .form = "PET", .sectionName = "PET"});
        // Points P4 at the shared request and result tables, where a C1 line also sits; the
        // revenue code alone then tells P2 from P1.
        putInPlace(db(), "UPDATE radiology.tbRadiologyRevenues SET RequestTableName = 'tbRequestMaster', "
                     "resultTableName = 'tbResultMaster' WHERE RevenueID = 'P4'");
        const struct { const char *request, *status, *released, *cancel, *rad; } lines[] = {
            {"R1", "X", "", "", ""}, {"R2", "Y", "", "", "D1"}, {"R3", "V", "", "", "D2"},
            {"R4", "V", "1", "", "D1"}, {"R5", "V", "2", "", "D1"}, {"R6", "V", "1", "C", "D1"},
        };
        for (const auto &l : lines) {
            rows::addRequestLine(db(), {.requestNum = l.request, .hospNum = "H1", .idNum = "A1", .status = l.status,
                                        .more = {{"LastName", "RAMOS"}, {"swfin", *l.cancel ? QVariant(l.cancel) : QVariant()}}});
            if (*l.rad)
                demo::insertRow(db(), "radiology.tbRadiologyResults",
                                {{"RequestNum", l.request}, {"RevenueID", "XR"}, {"RadCode", l.rad}});
            // An empty mark adds no result row, so R1 to R3 have none from here, while R4 gets "1"
            // and R5 gets "2".
            if (*l.released)
                rows::addResult(db(), {.requestNum = l.request, .released = l.released});
        }
        rows::addRequestLine(db(), {.table = "radiology.tbRequestMaster", .requestNum = "P1", .hospNum = "H1",
                                    .revenueId = "C1", .more = {{"LastName", "RAMOS"}}});
        rows::addRequestLine(db(), {.table = "radiology.tbRequestMaster", .requestNum = "P2", .hospNum = "H1",
                                    .revenueId = "P4", .more = {{"LastName", "RAMOS"}}});
    }

    QStringList column(const db::Recordset &rs, int col) const
    {
        QStringList values;
        for (int row = 0; row < rs.count(); ++row)
            values << rs.text(row, col);
        return values;
    }
};

TEST_F(DbRequestMasterProcedures, TheResultsFileGivesEachLineItsStatus)
{
    const db::Recordset rs = db().call("radiology.spRadio_ResultFile", {"H1", "XR", ""});
    ASSERT_GE(rs.columns().size(), 13);
    EXPECT_EQ(column(rs, 0), (QStringList{"R1", "R2", "R3", "R4", "R5"}));   // not the cancelled R6
    // Traced by line: X gives 0, Y gives 1, V without a release gives 2, and V released gives 3
    // for either mark, "1" (R4) or "2" (R5).
    EXPECT_EQ(column(rs, 10), (QStringList{"0", "1", "2", "3", "3"}));
    EXPECT_EQ(column(db().call("radiology.spRadio_ResultFile", {"H1", "XR", "D2"}), 0), QStringList{"R3"});
}

TEST_F(DbRequestMasterProcedures, ASharedTableGivesOnlyTheDepartmentsLines)
{
    EXPECT_EQ(column(db().call("radiology.spRadio_RequestFile", {"H1", "P4"}), 0), QStringList{"P2"});
    EXPECT_EQ(column(db().call("radiology.spRadio_ResultFile", {"H1", "P4", ""}), 0), QStringList{"P2"});
    EXPECT_EQ(column(db().call("radiology.spRadio_RequestMaster_New", {"P4", "", "", "0", ""}), 4), QStringList{"P2"});
    // "RAM" is only the start of RAMOS, and the first column here is the patient's hospital
    // number, not a request.
    EXPECT_EQ(column(db().call("radiology.spRadio_ResultMaster", {"1", "P4", "RAM"}), 0), QStringList{"H1"});
    EXPECT_TRUE(db().call("radiology.spRadio_RequestFile", {"H1", "ZZ"}).empty());   // no such department
}

TEST_F(DbRequestMasterProcedures, TheRequestsFileShowsItsDatesAsTheOtherLists)
{
    putInPlace(db(), "UPDATE radiology.tbRequestMaster SET TransDate = '2026-12-12 13:45:52.929' WHERE RequestNum = 'P2'");
    const db::Recordset rs = db().call("radiology.spRadio_RequestFile", {"H1", "P4"});
    ASSERT_EQ(rs.count(), 1);
    // The seconds are cut, not rounded: 13:45:52.929 reads 01:45 PM.
    EXPECT_EQ(rs.text(0, "RequestDate"), QStringLiteral("12/12/2026 01:45 PM"));
}

TEST_F(DbRequestMasterProcedures, AnUnknownSearchKindIsAnError)
{
    // Kind "1" is answered in the shared-table test; "4" has to throw instead of giving an empty
    // list.
    EXPECT_THROW(db().call("radiology.spRadio_ResultMaster", {"4", "XR", "RAM"}), db::Error);
}

} // namespace
