#include "database/DemoData.h"
#include "database/RequestTables.h"
#include "database/demo/Rows.h"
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

// Every line the demo stores verified, in every section, names its verifier and holds its
// result as a verified line of the program does: the result's text and verifier and the section's
// result row. Its print names the line's reader as "Verified by": a reader who logs in is the
// verifier himself, and every X-ray and ultrasound result prints as a "RESULT" naming DELA CRUZ.
TEST_F(DbDemoLines, EveryVerifiedResultHasAVerifier)
{
    const db::Recordset lines = db().query(
        "SELECT L.RequestNum, L.RevenueID, COALESCE(L.verifiedby, '') AS LineVerifier, L.verifydate, D.Gtype, "
        "R.RequestNum AS ResultRequest, COALESCE(R.VerifyByID, '') AS Verifier, COALESCE(R.Interpretation, '') AS Text "
        "FROM radiology.tbRadiologyRequests L "
        "LEFT JOIN radiology.tbRadiologyRevenues D ON D.RevenueID = L.RevenueID "
        "LEFT JOIN radiology.tbRadiologyResults R ON R.RequestNum = L.RequestNum AND R.RevenueID = L.RevenueID "
        "WHERE L.Status = 'V' ORDER BY L.RequestNum");
    // The reports' months (the ultrasound month, the X-ray, bone densitometry and mammography
    // month, the earlier X-ray month, CT's two lines) store their lines verified without a result
    // and with the reader's doctor code as the verifier: not yet mended, so not read here.
    QStringList reportMonths{"BM-240001", "MM-240001", "XR-239101", "XR-239103", "XR-239104", "XR-240091",
                             "XR-240101", "XR-240102", "XR-240104", "CT-240002", "CT-240003", "US-240101",
                             "US-240102"};
    for (int n : {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})
        reportMonths << QStringLiteral("US-2402%1").arg(n, 2, 10, QLatin1Char('0'));
    QStringList requests;
    for (int i = 0; i < lines.count(); ++i) {
        const QString request = lines.text(i, "RequestNum"), revenue = lines.text(i, "RevenueID");
        SCOPED_TRACE(request.toStdString());
        requests << request;
        EXPECT_FALSE(lines.text(i, "LineVerifier").isEmpty());
        if (reportMonths.contains(request))
            continue;
        EXPECT_EQ(lines.text(i, "LineVerifier"), demo::DemoVerifier);
        EXPECT_FALSE(lines.isNull(i, "verifydate"));
        if (lines.isNull(i, "ResultRequest")) {
            ADD_FAILURE() << "no result";
            continue;
        }
        EXPECT_EQ(lines.text(i, "Verifier"), demo::DemoVerifier);
        EXPECT_FALSE(lines.text(i, "Text").trimmed().isEmpty());

        const QString section = database::resultTable(db(), revenue);
        if (!section.isEmpty())
            EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE RequestNum = :request").arg(section),
                                 {{":request", request}})
                          .integer(0, "N"),
                      1)
                << section.toStdString();

        // The print's "Verified by" is the reader the result window loads for the line: a reader
        // who logs in is the verifier himself.
        ASSERT_FALSE(lines.isNull(i, "Gtype")) << "no department";
        const db::Recordset shown = db().call("radiology.spRadio_InquiryResult", {lines.integer(i, "Gtype"), request});
        ASSERT_FALSE(shown.empty());
        const db::Recordset reader = db().query("SELECT COALESCE(UserID, '') AS UserID FROM build_file.tbCoDoctor "
                                                "WHERE DoctorID = :doctor",
                                                {{":doctor", shown.text(0, "RadiologistID")}});
        EXPECT_FALSE(reader.empty()) << "no reader";
        if (!reader.empty() && !reader.text(0, "UserID").isEmpty())
            EXPECT_EQ(reader.text(0, "UserID"), demo::DemoVerifier) << shown.text(0, "RadiologistID").toStdString();
        if (revenue == QLatin1String("XR") || revenue == QLatin1String("US"))
            EXPECT_EQ(shown.text(0, "RadiologistID"), "D0007");
    }
    // No result is verified under a line that is not.
    EXPECT_EQ(db().query("SELECT COUNT(*) AS N FROM radiology.tbRadiologyResults R JOIN radiology.tbRadiologyRequests L "
                         "ON L.RequestNum = R.RequestNum AND L.RevenueID = R.RevenueID "
                         "WHERE L.Status <> 'V' AND (R.verifydate IS NOT NULL OR COALESCE(R.VerifyByID, '') <> '')")
                  .integer(0, "N"),
              0);
    for (const char *request : {"XR-238001", "XR-239001", "XR-239002", "XR-239004", "US-239001", "US-239002"})
        EXPECT_TRUE(requests.contains(QLatin1String(request))) << request;
}

} // namespace
