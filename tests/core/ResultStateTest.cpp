#include "core/ResultState.h"
#include "core/State.h"

#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include <gtest/gtest.h>

namespace {

class DbResultState : public DbSessionTest
{
protected:
    DbResultState()
    {
        staff::addDepartment(db(), {1, QStringLiteral("XR"), QStringLiteral("XRAY"), QStringLiteral("X-RAY")});
        staff::addDepartment(db(), {2, QStringLiteral("CT"), QStringLiteral("CTSCAN"), QStringLiteral("CT SCAN")});
        staff::addDepartment(db(), {3, QStringLiteral("US"), QStringLiteral("ULTRA"), QStringLiteral("ULTRASOUND"),
                                    QStringLiteral("IMG"), QStringLiteral("0")});
    }
    void result(const char *request, const char *revenue, const QVariant &verifier)
    {
        insert("radiology.tbRadiologyResults", {{"RequestNum", request}, {"RevenueID", revenue}, {"VerifyByID", verifier}});
    }
    qint64 count(const StoredProcs::Statement &statement, const char *column)
    {
        const db::Recordset rs = statement.run(db());
        EXPECT_EQ(rs.count(), 1);
        return rs.integer(0, QLatin1String(column));
    }
};

// A result is found only in the department of the Gtype asked for; it counts as verified only
// once it names a verifier.
TEST_F(DbResultState, SavedAndVerifiedResultsByRequestAndDepartment)
{
    result("R1", "XR", QStringLiteral("D0007"));
    result("R2", "XR", QString());
    result("R3", "XR", QVariant());
    result("R4", "CT", QStringLiteral("D0007"));
    struct Case
    {
        const char *request;
        const char *gtype;
        bool saved;
        bool verified;
    };
    const Case cases[] = {
        {"R1", "1", true, true},   {"R2", "1", true, false}, {"R3", "1", true, false},
        {"R4", "1", false, false},  // verified, but in the other department
        {"R4", "2", true, true},   {"R9", "1", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.request) + " " + c.gtype);
        EXPECT_EQ(StoredProcs::HasVerifiedResult(QLatin1String(c.request), QLatin1String(c.gtype)), c.saved);
        EXPECT_EQ(StoredProcs::IsResultVerified(QLatin1String(c.request), QLatin1String(c.gtype)), c.verified);
    }
}

// The current department's count, or every active department's when the sections are unified;
// the revenue code travels as a bound argument, never inside the statement's text.
TEST_F(DbResultState, PendingCountOfTheDepartmentOrOfEverySection)
{
    const auto ward = [this](const char *request, const char *item, const char *revenue, const QVariant &status) {
        insert("station.tbNurseCommunicationFile",
               {{"RequestNum", request}, {"IDNum", "2400001"}, {"ItemID", item}, {"RevenueID", revenue}, {"RecordStatus", status}});
    };
    ward("N1", "XR001", "XR", "");
    ward("N1", "XR002", "XR", "");    // the same request: counted once
    ward("N2", "XR001", "XR", "P");   // its form printed, still pending
    ward("N3", "XR001", "XR", QVariant());
    ward("N4", "XR001", "XR", "X");   // taken up
    ward("N5", "XR001", "XR", "R");   // revoked
    ward("N6", "CT001", "CT", "");
    ward("N7", "US001", "US", "");    // a department that is not active
    ward("N8", "XR001", "xr'; --", "");

    core::State &s = core::state();
    s.department.CurrentRevenueID = QStringLiteral("XR");
    StoredProcs::Statement department = StoredProcs::GetPendingCountQuery();
    EXPECT_EQ(department.kind, StoredProcs::Statement::Kind::Procedure);
    EXPECT_EQ(department.text, QStringLiteral("radiology.spRadio_CheckPending"));
    ASSERT_EQ(department.arguments.size(), 1);
    EXPECT_EQ(department.arguments.text(0), QStringLiteral("XR"));
    EXPECT_EQ(count(department, "TotalPending"), 3);

    s.department.CurrentRevenueID = QStringLiteral("xr'; --");
    EXPECT_EQ(count(StoredProcs::GetPendingCountQuery(), "TotalPending"), 1);

    s.setup.SetupUnifiedSections = true;
    const StoredProcs::Statement all = StoredProcs::GetPendingCountQuery();
    EXPECT_EQ(all.text, QStringLiteral("radiology.spRadio_CheckPending_AllSecs"));
    EXPECT_EQ(all.arguments.size(), 0);
    EXPECT_EQ(count(all, "TotalPending"), 4);
}

// Package lines of active departments whose request form waits, by reference number, for
// out-patients and admitted patients alike.
TEST_F(DbResultState, PackageRequestsWaitingForTheirForm)
{
    const StoredProcs::Statement query = StoredProcs::GetPackageRequestsQuery();
    EXPECT_EQ(query.kind, StoredProcs::Statement::Kind::Query);
    EXPECT_TRUE(query.params.empty());
    EXPECT_EQ(count(query, "TotalRequests"), 0);

    rows::addAdmission(db(), {.hospNum = "1"});
    rows::addOutPatient(db(), {.hospNum = "2"});
    const auto line = [this](const char *reference, const char *idNum, const char *revenue, const QVariant &package,
                             const QVariant &printed) {
        insert("station.tbNurseLogbook", {{"ReferenceNum", reference}, {"IDNum", idNum}, {"ItemID", "XR001"}, {"RevenueID", revenue},
                                          {"PackageID", package}, {"RequestPrintDate", printed}});
    };
    line("P1", "2400001", "XR", "PK01", QVariant());
    line("P1", "2400001", "XR", "PK01", QVariant());   // two items of one reference number
    line("P2", "24001OP", "CT", "PK02", QVariant());
    line("P3", "24001OP", "XR", "PK02", TestDatabase::FixedNow);   // printed
    line("P4", "2400001", "XR", "", QVariant());       // not a package
    line("P5", "2400001", "XR", QVariant(), QVariant());
    line("P6", "2400001", "US", "PK01", QVariant());   // inactive department
    line("P7", "2499999", "XR", "PK01", QVariant());   // no such patient
    EXPECT_EQ(count(query, "TotalRequests"), 2);
}

} // namespace
