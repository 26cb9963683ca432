/*
 * Turns a typed password into a yes or no by asking stored procedures and judging by whether a row
 * comes back.
 */
#include "core/PasswordCheck.h"

#include "platform/crypto/modEncryption.h"
#include "platform/db/Connection.h"

namespace core {

std::optional<QString> checkVerifier(db::Connection &connection, const QString &revenueId, const QString &employeeId,
                                     const QString &password)
{
    const QString enciphered =
        modEncryption::CryptText(QStringLiteral("E"), modEncryption::PasswordKey(connection), password.trimmed());
    // Empty text is the sign of failure here, so the procedure is never called without a password.
    if (enciphered.isEmpty())
        return std::nullopt;
    const db::Recordset rows = connection.call(QStringLiteral("radiology.spRadio_CheckIfCanVerify"),
                                               {revenueId, employeeId.trimmed(), enciphered});
    if (rows.empty())
        return std::nullopt;
    // Any row is a pass, even one with an empty name, so callers must test the optional and not
    // the text.
    return rows.text(0, "VerifyName");
}

bool checkOutpatientPassword(db::Connection &connection, const QString &typed)
{
    return !connection.call(QStringLiteral("patient_data.spPatient_CheckOPDPassword"), {typed}).empty();
}

} // namespace core
