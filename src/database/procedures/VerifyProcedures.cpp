#include "database/procedures/VerifyProcedures.h"

#include "platform/crypto/PasswordHash.h"
#include "platform/crypto/modEncryption.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"

namespace procedures {

namespace {

constexpr int RightVerifyResult = 6;
constexpr int VerificationListsSetting = 37;

// The pieces of a rights list after its first ("|1|4" gives 1 and 4), trimmed.
QStringList listPieces(const QString &list)
{
    QStringList pieces = list.split(QLatin1Char('|'));
    pieces.removeFirst();
    for (QString &piece : pieces)
        piece = piece.trimmed();
    return pieces;
}

QString firstText(db::Connection &c, const QString &sql, const db::Params &params, const char *column)
{
    const db::Recordset rows = c.query(sql, params);
    return rows.empty() ? QString() : rows.text(0, column);
}

// In: department (revenue code), employee code, password enciphered with the connection's key.
// Out: one row, VerifyName (the employee's name), when the password is the employee's and he may
// verify the department's results; no row otherwise.
db::Recordset spRadio_CheckIfCanVerify(db::Connection &c, const db::Arguments &in)
{
    const QString employee = in.text(1).trimmed();
    const QString password = modEncryption::CryptText(QStringLiteral("D"), modEncryption::PasswordKey(c), in.text(2));
    const db::Params params{{":employee", employee}};
    const QString hash =
        firstText(c, "SELECT PasswordHash FROM password.tbPasswordMain WHERE EmployeeID = :employee", params, "PasswordHash");
    if (!crypto::verifyPassword(hash, password) || !mayVerifyResults(c, in.text(0), employee))
        return db::Recordset({QStringLiteral("VerifyName")}, {});
    return c.query("SELECT TRIM(COALESCE(FirstName, '') || ' ' || COALESCE(LastName, '')) AS VerifyName "
                   "FROM password.tbPasswordMain WHERE EmployeeID = :employee",
                   params);
}

// In: the text typed as the hospital's out-patient password. Out: one row (Matches, 1) when it is
// that password exactly, blanks and case included; no row otherwise, and always when the
// hospital has none.
db::Recordset spPatient_CheckOPDPassword(db::Connection &c, const db::Arguments &in)
{
    const db::Recordset rows = c.query("SELECT OPDPassword FROM patient_data.tbHospitalInfo ORDER BY ID LIMIT 1");
    const bool matches = !rows.empty() && !rows.isNull(0, "OPDPassword")
                         && crypto::verifyPassword(rows.text(0, "OPDPassword"), in.text(0));
    std::vector<QVariantList> row;
    if (matches)
        row.push_back({1});
    return db::Recordset({QStringLiteral("Matches")}, std::move(row));
}

} // namespace

bool mayVerifyResults(db::Connection &c, const QString &revenueId, const QString &employeeId)
{
    const db::Params employee{{":employee", employeeId.trimmed()}};
    const QString rights = firstText(c, "SELECT EmployeeRights FROM radiology.tbRadioUserRights WHERE EmployeeID = :employee",
                                     employee, "EmployeeRights");
    if (!listPieces(rights).contains(QString::number(RightVerifyResult)))
        return false;
    const QString listsOn = firstText(c, "SELECT SettingValue FROM radiology.tbRisSettings WHERE SettingID = :id",
                                      {{":id", VerificationListsSetting}}, "SettingValue");
    if (!rt::ToBoolean(listsOn).value_or(false))
        return true;
    const QString gtype = firstText(c, "SELECT Gtype FROM radiology.tbRadiologyRevenues WHERE RevenueID = :revenue",
                                    {{":revenue", revenueId.trimmed()}}, "Gtype");
    const QString access = firstText(c, "SELECT Access FROM radiology.tbVerifyRights WHERE EmployeeId = :employee "
                                        "AND isActive = '1'",
                                     employee, "Access");
    return !gtype.isEmpty() && listPieces(access).contains(gtype.trimmed());
}

void registerVerifyProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_CheckIfCanVerify", spRadio_CheckIfCanVerify);
    catalog.procedure("patient_data.spPatient_CheckOPDPassword", spPatient_CheckOPDPassword);
}

} // namespace procedures
