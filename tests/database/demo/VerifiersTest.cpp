#include "core/PasswordCheck.h"
#include "database/Database.h"
#include "database/procedures/VerifyProcedures.h"

#include "support/SessionDatabase.h"

#include <gtest/gtest.h>

namespace {

class DbDemoVerifiers : public DbSessionTest
{
protected:
    DbDemoVerifiers() : DbSessionTest(TestDatabase::Contents::Demo) {}
};

// The README's demo: the administrator and the radiologist pass the password verification in
// every department, the clerk in none; the out-patient password is stored only as a hash.
TEST_F(DbDemoVerifiers, TheAdministratorAndTheRadiologistVerifyEveryDepartment)
{
    const db::Recordset departments = db().query("SELECT RevenueID FROM radiology.tbRadiologyRevenues ORDER BY Gtype");
    ASSERT_EQ(departments.count(), 10);
    for (int row = 0; row < departments.count(); ++row) {
        const QString department = departments.text(row, "RevenueID");
        SCOPED_TRACE(department.toStdString());
        EXPECT_TRUE(procedures::mayVerifyResults(db(), department, QStringLiteral("1001")));
        EXPECT_TRUE(procedures::mayVerifyResults(db(), department, QStringLiteral("1003")));
        EXPECT_FALSE(procedures::mayVerifyResults(db(), department, QStringLiteral("1002")));
    }
    // The README's passwords, each checked once (the demo's hashes are slow on purpose).
    EXPECT_TRUE(core::checkVerifier(db(), QStringLiteral("CT"), QStringLiteral("1001"), QStringLiteral("admin123")));
    EXPECT_EQ(core::checkVerifier(db(), QStringLiteral("NU"), QStringLiteral("1003"), QStringLiteral("radio123")),
              QStringLiteral("Maria Dela Cruz"));
    EXPECT_FALSE(core::checkVerifier(db(), QStringLiteral("XR"), QStringLiteral("1002"), QStringLiteral("clerk123")));
    EXPECT_TRUE(core::checkOutpatientPassword(db(), QStringLiteral("opd123")));
    const QString stored = db().query("SELECT OPDPassword FROM patient_data.tbHospitalInfo").text(0, "OPDPassword");
    EXPECT_TRUE(stored.startsWith(QLatin1String("$argon2id$")));
}

} // namespace
