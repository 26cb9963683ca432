/*
 * Checks who may verify results with a password, and how the hospital's out-patient password is
 * kept. One fixture fills departments, employees, rights and verification lists, sends an
 * enciphered password to the stored procedure, and compares the answer with a rule that takes no
 * password. A second connection with another cipher key shows that deciphering follows the
 * connection's settings. The last test reads back the stored hash and its audit line.
 */
#include "database/Database.h"
#include "database/procedures/VerifyProcedures.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/crypto/modEncryption.h"
#include "support/Staff.h"
#include "support/TestDatabase.h"

namespace {

// X-ray (Gtype 1) and CT (Gtype 2). V1 holds right 6 and may verify X-ray by his list; V2 holds
// right 6 with an inactive list for CT; C1 holds rights 1 and 4 and a list for both.
class DbCheckIfCanVerify : public DbTest
{
protected:
    DbCheckIfCanVerify()
    {
        staff::addDepartment(db(), {1, QStringLiteral("XR"), QStringLiteral("XRAY"), QStringLiteral("X-RAY")});
        staff::addDepartment(db(), {2, QStringLiteral("CT"), QStringLiteral("CTSCAN"), QStringLiteral("CT SCAN")});
        for (const char *code : {"V1", "V2", "C1"})
            staff::addEmployee(db(), QLatin1String(code), QStringLiteral("pw 1"), QStringLiteral("IMG"),
                               QStringLiteral("Cruz"), QStringLiteral("Vera"));
        staff::saveRights(db(), QStringLiteral("V1"), QStringLiteral("|1|6|35"));
        staff::saveRights(db(), QStringLiteral("V2"), QStringLiteral("|6"));
        staff::saveRights(db(), QStringLiteral("C1"), QStringLiteral("|1|4|16"));
        staff::saveVerificationList(db(), QStringLiteral("V1"), QStringLiteral("|1"));
        // The last argument makes this list inactive; the other two calls leave it out. V2 is
        // therefore refused for CT while lists are on, though his list names Gtype 2, and accepted
        // once they are off.
        staff::saveVerificationList(db(), QStringLiteral("V2"), QStringLiteral("|2"), QStringLiteral("0"));
        staff::saveVerificationList(db(), QStringLiteral("C1"), QStringLiteral("|1|2"));
    }

    // The procedure takes the password enciphered, so it is enciphered here first. The default key
    // is the one the fixture's connection deciphers with; a case that passes another key fails
    // even with the right password.
    db::Recordset check(const QString &department, const QString &code, const QString &password,
                        const QString &key = QStringLiteral("ZEPHYRQUANTOL"))
    {
        return db().call(QStringLiteral("radiology.spRadio_CheckIfCanVerify"),
                         {department, code, modEncryption::CryptText(QStringLiteral("E"), key, password)});
    }
};

TEST_F(DbCheckIfCanVerify, AcceptsTheRightPasswordOfAnEmployeeWhoMayVerifyTheDepartment)
{
    struct Case
    {
        const char *name;
        bool listsOn;
        const char *department;
        const char *code;
        const char *password;
        const char *key;
        bool accepted;
    };
    // A list narrows right 6 and does not replace it: C1 is refused with lists on or off, although
    // his list |1|2 covers both departments. V1, whose list is |1, is refused for CT (Gtype 2)
    // while lists are on and accepted when they are off.
    const Case cases[] = {
        {"right pair", true, "XR", "V1", "pw 1", "ZEPHYRQUANTOL", true},
        {"code in other case", true, "XR", "v1", "pw 1", "ZEPHYRQUANTOL", true},
        {"wrong password", true, "XR", "V1", "pw 2", "ZEPHYRQUANTOL", false},
        {"password in other case", true, "XR", "V1", "PW 1", "ZEPHYRQUANTOL", false},
        {"unknown code", true, "XR", "X9", "pw 1", "ZEPHYRQUANTOL", false},
        {"without right 6", true, "XR", "C1", "pw 1", "ZEPHYRQUANTOL", false},
        {"lists on, outside the list", true, "CT", "V1", "pw 1", "ZEPHYRQUANTOL", false},
        {"lists on, inactive list", true, "CT", "V2", "pw 1", "ZEPHYRQUANTOL", false},
        {"lists on, unknown department", true, "ZZ", "V1", "pw 1", "ZEPHYRQUANTOL", false},
        {"lists off, outside the list", false, "CT", "V1", "pw 1", "ZEPHYRQUANTOL", true},
        {"lists off, inactive list", false, "CT", "V2", "pw 1", "ZEPHYRQUANTOL", true},
        {"lists off, without right 6", false, "CT", "C1", "pw 1", "ZEPHYRQUANTOL", false},
        {"enciphered with another key", true, "XR", "V1", "pw 1", "OTHERKEY", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for every case, because the setting is kept in the database and would
        // otherwise carry over from the case before.
        staff::setVerificationLists(db(), c.listsOn);
        const db::Recordset rows = check(QLatin1String(c.department), QLatin1String(c.code), QLatin1String(c.password),
                                         QLatin1String(c.key));
        // One row means accepted, none means refused. The assertion ends the test on a mismatch,
        // so the name below is not read from an empty result.
        ASSERT_EQ(rows.count(), c.accepted ? 1 : 0);
        if (c.accepted) {
            EXPECT_EQ(rows.text(0, "VerifyName"), QStringLiteral("Vera Cruz"));
        }
        // This rule sees no password or key, so it must still say yes where only those were wrong.
        // Such cases are picked out by the words "password" and "key" in their names: renaming a
        // case, or using either word in a new one, changes what is expected here.
        EXPECT_EQ(procedures::mayVerifyResults(db(), QLatin1String(c.department), QLatin1String(c.code)),
                  c.accepted || QByteArray(c.name).contains("password") || QByteArray(c.name).contains("key"));
    }
}

// The procedure deciphers with the key of its own connection's settings, the same setting the
// workstation enciphers with.
TEST_F(DbCheckIfCanVerify, DeciphersWithTheKeyTheConnectionNames)
{
    staff::setVerificationLists(db(), false);
    // A copy, so changing the key leaves the fixture's own connection as it was.
    db::Settings settings = database().settings();
    settings.cipherKey = QStringLiteral("OTHERKEY");
    db::Connection other(settings, db().catalog());
    const auto call = [&](const QString &key) {
        return other.call(QStringLiteral("radiology.spRadio_CheckIfCanVerify"),
                          {QStringLiteral("XR"), QStringLiteral("V1"),
                           modEncryption::CryptText(QStringLiteral("E"), key, QStringLiteral("pw 1"))});
    };
    EXPECT_EQ(modEncryption::PasswordKey(other), QStringLiteral("OTHERKEY"));
    EXPECT_EQ(call(QStringLiteral("OTHERKEY")).count(), 1);
    // The key that the fixture's connection accepts is refused here, with the same employee,
    // department and password.
    EXPECT_EQ(call(QStringLiteral("ZEPHYRQUANTOL")).count(), 0);
}

class DbSetOutpatientPassword : public DbTest
{
};

// How a site sets the hospital's out-patient password: its hash only, with an audit line.
TEST_F(DbSetOutpatientPassword, StoresTheHashOnlyWithAnAuditLine)
{
    EXPECT_THROW(database::setOutpatientPassword(db(), QStringLiteral("opd 1")), db::Error);   // no hospital row
    db().execute("INSERT INTO patient_data.tbHospitalInfo (ClientName) VALUES ('TEST')");
    // The hospital row exists by now, so this refusal comes from the empty password alone.
    EXPECT_THROW(database::setOutpatientPassword(db(), QString()), db::Error);
    database::setOutpatientPassword(db(), QStringLiteral("opd 1"));

    const QString stored = db().query("SELECT OPDPassword FROM patient_data.tbHospitalInfo").text(0, "OPDPassword");
    EXPECT_TRUE(stored.startsWith(QLatin1String("$argon2id$")));
    EXPECT_FALSE(stored.contains(QLatin1String("opd 1")));
    // The hash carries its own salt, so it is checked by verifying the password against it, not by
    // comparing it with a fixed text.
    EXPECT_TRUE(crypto::verifyPassword(stored, QStringLiteral("opd 1")));
    const db::Recordset audit = db().query("SELECT Action FROM build_file.tbLogUserUpdate");
    // A count of one also shows that the two refused calls above left no audit line.
    ASSERT_EQ(audit.count(), 1);
    EXPECT_FALSE(audit.text(0, "Action").contains(QLatin1String("opd 1")));
}

} // namespace
