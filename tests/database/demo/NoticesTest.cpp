#include "database/Database.h"

#include "support/SessionDatabase.h"

#include <gtest/gtest.h>

namespace {

class DbDemoNotices : public DbSessionTest
{
protected:
    DbDemoNotices() : DbSessionTest(TestDatabase::Contents::Demo) {}
    qint64 first(const char *procedure, const db::Arguments &arguments, const char *column)
    {
        const db::Recordset rs = db().call(QLatin1String(procedure), arguments);
        return rs.empty() ? -1 : rs.integer(0, QLatin1String(column));
    }
};

// Started on the demo hospital, the main window's polls find something to show.
TEST_F(DbDemoNotices, ThePollsFindSomethingInTheDemoHospital)
{
    // The open ward lines: two of the pricing demo and two of the in-patient window's in X-ray,
    // one in CT.
    EXPECT_EQ(first("radiology.spRadio_CheckPending", {"XR"}, "TotalPending"), 9);
    EXPECT_EQ(first("radiology.spRadio_CheckPending_AllSecs", {}, "TotalPending"), 10);
    EXPECT_EQ(db().call("radiology.spUltra_GetAppointment", {"US"}).count(), 1);
    // DELA CRUZ and RAMOS wait for X-ray's clearance; MENDOZA has it. RAMOS's X-rays are not
    // read yet, so only DELA CRUZ can be cleared.
    EXPECT_EQ(first("radiology.spRadio_LoadDischargeNoticeCount", {"XR"}, "RecCount"), 2);
    EXPECT_EQ(db().call("radiology.spRadio_LoadDischargeNotice", {"XR"}).count(), 3);
    EXPECT_EQ(first("laboratory.Lab_CheckWithPending", {"2410001", "XR"}, "Total"), 2);
    EXPECT_EQ(first("laboratory.Lab_CheckWithPending", {"2400001", "XR"}, "Total"), 0);
    EXPECT_TRUE(db().call("radiology.CheckIfHoliday").empty());
}

// Every ward's discharge notice came while its patient was admitted: after the admission and
// no later than any department's clearance of it.
TEST_F(DbDemoNotices, EveryNoticeFallsBetweenItsAdmissionAndItsClearances)
{
    const db::Recordset notices = db().query(
        "SELECT n.IDNum, n.NoticeDate, n.OrderedDate, p.AdmDate, "
        "(SELECT MIN(c.ClearDate) FROM radiology.tbRadioDischargeClearance c WHERE c.IDNum = n.IDNum) AS Cleared "
        "FROM station.tbNurseDischargeNotice n JOIN patient_data.tbPatient p ON p.IDNum = n.IDNum");
    ASSERT_EQ(notices.count(), 3);
    for (int r = 0; r < notices.count(); ++r) {
        SCOPED_TRACE(notices.text(r, "IDNum").toStdString());
        const QDateTime admitted = notices.dateTime(r, "AdmDate");
        ASSERT_TRUE(admitted.isValid());
        EXPECT_GT(notices.dateTime(r, "OrderedDate"), admitted);
        EXPECT_GE(notices.dateTime(r, "NoticeDate"), notices.dateTime(r, "OrderedDate"));
        if (const QDateTime cleared = notices.dateTime(r, "Cleared"); cleared.isValid())
            EXPECT_GE(cleared, notices.dateTime(r, "NoticeDate"));
    }
}

} // namespace
