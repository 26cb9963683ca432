#include "database/DemoData.h"
#include "database/RequestTables.h"
#include "database/demo/Rows.h"
#include "platform/db/Connection.h"
#include "support/SessionDatabase.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <map>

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
// result row. The demo radiologist DELA CRUZ (1003), the one doctor who logs in, verified them all;
// each keeps its reader, whom the result window loads and the month's reports count, and a reader
// who logs in is the verifier himself. The README's earlier X-ray and ultrasound results and
// today's verified ones are hers, so each prints as a "RESULT" naming her; the reports' months
// keep the readers their fees and commissions are owed to.
TEST_F(DbDemoLines, EveryVerifiedResultHasAVerifier)
{
    const db::Recordset lines = db().query(
        "SELECT L.RequestNum, L.RevenueID, COALESCE(L.verifiedby, '') AS LineVerifier, L.verifydate, "
        "COALESCE(L.RadCode, '') AS LineReader, D.Gtype, R.RequestNum AS ResultRequest, "
        "COALESCE(R.VerifyByID, '') AS Verifier, COALESCE(R.Interpretation, '') AS Text, "
        "R.verifydate AS ResultVerified, COALESCE(R.RadCode, '') AS ResultReader "
        "FROM radiology.tbRadiologyRequests L "
        "LEFT JOIN radiology.tbRadiologyRevenues D ON D.RevenueID = L.RevenueID "
        "LEFT JOIN radiology.tbRadiologyResults R ON R.RequestNum = L.RequestNum AND R.RevenueID = L.RevenueID "
        "WHERE L.Status = 'V' ORDER BY L.RequestNum");
    const std::map<QString, QString> readers = {
        // The README's earlier results and today's verified lines.
        {"XR-238001", "D0007"}, {"XR-239001", "D0007"}, {"XR-239002", "D0007"}, {"XR-239004", "D0007"},
        {"US-239001", "D0007"}, {"US-239002", "D0007"}, {"XR-240007", "D0007"}, {"XR-240008", "D0007"},
        {"XR-240009", "D0007"}, {"CT-240002", "D0007"}, {"CT-240003", "D0007"},
        // The reports' months: VILLANUEVA's and CASTILLO's X-ray, bone densitometry and mammography
        // lines, DOMINGO's, CASTILLO's and DELA PAZ's ultrasound, last month's X-ray of AQUINO.
        {"XR-240101", "D0001"}, {"XR-240102", "D0002"}, {"XR-240104", "D0001"}, {"BM-240001", "D0002"},
        {"MM-240001", "D0001"}, {"US-240201", "D0003"}, {"US-240203", "D0002"}, {"US-240211", "D0008"},
        {"US-240101", "D0003"}, {"US-240102", "D0008"}, {"XR-240091", "D0001"}, {"XR-239101", "D0001"},
    };
    QStringList requests;
    for (int i = 0; i < lines.count(); ++i) {
        const QString request = lines.text(i, "RequestNum"), revenue = lines.text(i, "RevenueID");
        SCOPED_TRACE(request.toStdString());
        requests << request;
        EXPECT_EQ(lines.text(i, "LineVerifier"), demo::DemoVerifier);
        EXPECT_FALSE(lines.isNull(i, "verifydate"));
        if (lines.isNull(i, "ResultRequest")) {
            ADD_FAILURE() << "no result";
            continue;
        }
        EXPECT_EQ(lines.text(i, "Verifier"), demo::DemoVerifier);
        EXPECT_FALSE(lines.isNull(i, "ResultVerified"));
        EXPECT_FALSE(lines.text(i, "Text").trimmed().isEmpty());

        const QString section = database::resultTable(db(), revenue);
        if (!section.isEmpty())
            EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE RequestNum = :request").arg(section),
                                 {{":request", request}})
                          .integer(0, "N"),
                      1)
                << section.toStdString();

        // The print's "Verified by" is the reader the result window loads for the line, the line's
        // own reader: a reader who logs in as an employee is the verifier himself. Bone
        // densitometry is filed under a revenue code no department of the demo owns (the audit
        // report reads it), so no result window opens it: its result names the reader.
        EXPECT_EQ(lines.text(i, "ResultReader"), lines.text(i, "LineReader"));
        QString reader = lines.text(i, "ResultReader");
        if (revenue != QLatin1String("BM")) {
            ASSERT_FALSE(lines.isNull(i, "Gtype")) << "no department";
            const db::Recordset shown =
                db().call("radiology.spRadio_InquiryResult", {lines.integer(i, "Gtype"), request});
            ASSERT_FALSE(shown.empty());
            reader = shown.text(0, "RadiologistID");
            EXPECT_EQ(reader, lines.text(i, "LineReader"));
        }
        const db::Recordset doctor = db().query("SELECT COALESCE(E.EmployeeID, '') AS Employee "
                                                "FROM build_file.tbCoDoctor D "
                                                "LEFT JOIN password.tbPasswordMain E ON E.EmployeeID = D.UserID "
                                                "WHERE D.DoctorID = :doctor",
                                                {{":doctor", reader}});
        EXPECT_FALSE(doctor.empty()) << "no reader";
        if (!doctor.empty() && !doctor.text(0, "Employee").isEmpty())
            EXPECT_EQ(doctor.text(0, "Employee"), demo::DemoVerifier) << reader.toStdString();
        if (const auto expected = readers.find(request); expected != readers.end())
            EXPECT_EQ(reader, expected->second);
    }
    // No result is verified under a line that is not.
    EXPECT_EQ(db().query("SELECT COUNT(*) AS N FROM radiology.tbRadiologyResults R JOIN radiology.tbRadiologyRequests L "
                         "ON L.RequestNum = R.RequestNum AND L.RevenueID = R.RevenueID "
                         "WHERE L.Status <> 'V' AND (R.verifydate IS NOT NULL OR COALESCE(R.VerifyByID, '') <> '')")
                  .integer(0, "N"),
              0);
    for (const auto &[request, reader] : readers)
        EXPECT_TRUE(requests.contains(request)) << request.toStdString();
}

// Every request line of the demo carries its patient's birth date and sex as the patient master
// holds them, as a saved request copies them: the lists that show a line's age and birth date
// (the request status window, the worklist) show them for every patient on file.
TEST_F(DbDemoLines, EveryLineCarriesItsPatientsBirthDateAndSex)
{
    const db::Recordset differing = db().query(
        "SELECT l.RequestNum, l.RevenueID, l.LastName, l.Birthdate, l.Sex, m.BirthDate AS Born, m.Sex AS MasterSex "
        "FROM radiology.tbRadiologyRequests l JOIN patient_data.tbMaster m ON m.HospNum = l.HospNum "
        "WHERE (m.BirthDate IS NOT NULL AND l.Birthdate IS NULL) OR (m.Sex IS NOT NULL AND l.Sex IS NULL)");
    for (int r = 0; r < differing.count(); ++r)
        ADD_FAILURE() << differing.text(r, "RequestNum").toStdString() << " " << differing.text(r, "LastName").toStdString()
                      << ": line " << differing.text(r, "Birthdate").toStdString() << "/"
                      << differing.text(r, "Sex").toStdString() << ", patient "
                      << differing.text(r, "Born").toStdString() << "/" << differing.text(r, "MasterSex").toStdString();

    // RAMOS's lines of the demo's day, as the request status window reads them.
    const db::Recordset ramos = db().query(
        "SELECT Birthdate, Sex FROM radiology.tbRadiologyRequests WHERE RequestNum IN ('XR-240001', 'XR-240002')");
    ASSERT_EQ(ramos.count(), 2);
    for (int r = 0; r < ramos.count(); ++r) {
        EXPECT_EQ(ramos.date(r, "Birthdate"), QDate(1962, 8, 19));
        EXPECT_EQ(ramos.text(r, "Sex"), "F");
    }
}

} // namespace
