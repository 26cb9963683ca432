#include "database/DemoData.h"
#include "platform/db/Connection.h"
#include "support/SessionDatabase.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// The demo's request lines as the request forms, the charge slips and the result prints read
// them, on a fresh demo.
class DbDemoLines : public DbSessionTest
{
protected:
    DbDemoLines()
    {
        db().setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
        demo::fill(db());
    }
};

// Today's lines under the charge slips the README and the walks name carry their charge under
// the slip, so its request form and charge slip print the patient and the lines; TOLENTINO's
// cancelled line carries none.
TEST_F(DbDemoLines, TodaysChargeSlipsCarryTheirCharges)
{
    const db::Recordset lines = db().query(
        "SELECT L.RequestNum, L.RefNum, L.ItemID, "
        "(SELECT COUNT(*) FROM billing.tbPatientCharges ch WHERE ch.RefNum = L.RefNum AND ch.ItemID = L.ItemID "
        "AND ch.IDNum = L.IDNum AND ch.Amount > 0) AS Charges "
        "FROM radiology.tbRadiologyRequests L WHERE L.RefNum IN ('C000201X', 'C000202X', 'C000203X', 'C000204X', "
        "'C000205X', 'C000206X', 'C000207X', 'C000301S') ORDER BY L.RequestNum");
    ASSERT_EQ(lines.count(), 9);
    QStringList slips;
    for (int i = 0; i < lines.count(); ++i) {
        const QString request = lines.text(i, "RequestNum");
        SCOPED_TRACE(request.toStdString());
        if (request == QLatin1String("XR-240005")) {   // TOLENTINO's cancelled line
            EXPECT_EQ(lines.integer(i, "Charges"), 0);
            continue;
        }
        EXPECT_EQ(lines.integer(i, "Charges"), 1) << lines.text(i, "RefNum").toStdString();
        slips << lines.text(i, "RefNum");
    }
    for (const char *slip : {"C000201X", "C000202X", "C000204X", "C000205X", "C000206X", "C000207X", "C000301S"})
        EXPECT_TRUE(slips.contains(QLatin1String(slip))) << slip;

    // RAMOS's slip as its request form reads it: her name on both of its lines.
    const db::Recordset form = db().call("radiology.spRadio_RequestDocumentLines", {"C000201X", ""});
    ASSERT_EQ(form.count(), 2);
    for (int i = 0; i < form.count(); ++i)
        EXPECT_EQ(form.text(i, "LastName") + ", " + form.text(i, "FirstName"), "RAMOS, JOSEFINA");
    EXPECT_EQ(form.text(0, "ItemID"), "XR001");
    EXPECT_EQ(form.text(1, "ItemID"), "XR003");
}

// Every verified result of the demo names its verifier, in the line and in the result, so its
// print reads "RESULT" with the verifier's name, never the draft notice.
TEST_F(DbDemoLines, EveryVerifiedResultHasAVerifier)
{
    const db::Recordset results = db().query(
        "SELECT R.RequestNum, R.RevenueID, COALESCE(R.VerifyByID, '') AS Verifier, "
        "COALESCE(L.verifiedby, '') AS LineVerifier, L.Status "
        "FROM radiology.tbRadiologyResults R JOIN radiology.tbRadiologyRequests L "
        "ON L.RequestNum = R.RequestNum AND L.RevenueID = R.RevenueID "
        "WHERE L.Status = 'V' OR R.verifydate IS NOT NULL ORDER BY R.RequestNum");
    int verified = 0;
    for (int i = 0; i < results.count(); ++i) {
        SCOPED_TRACE(results.text(i, "RequestNum").toStdString());
        EXPECT_EQ(results.text(i, "Status"), "V");
        EXPECT_FALSE(results.text(i, "Verifier").isEmpty());
        EXPECT_FALSE(results.text(i, "LineVerifier").isEmpty());
        ++verified;
    }
    EXPECT_GE(verified, 6);
    EXPECT_EQ(db().query("SELECT VerifyByID FROM radiology.tbRadiologyResults WHERE RequestNum = 'XR-239004'")
                  .text(0, "VerifyByID"),
              "1003");
}

} // namespace
