/*
 * Looks up a patient's account and existing charges through stored procedures of the radiology
 * schema. The three account getters share one search and read columns of its first row, so each
 * call is a database round trip of its own and a number without a row gives empty text. The charge
 * check only informs the user, and the remaining functions return constants without a query.
 */
#include "core/AccountLookups.h"

#include "core/Prompter.h"
#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"

namespace StoredProcs {

static db::Recordset searchAccount(const QString &idNum)
{
    return core::db().call("radiology.spRadio_SearchAccount", {idNum});
}

QString GetAccountDisplay(const QString &idNum)
{
    const db::Recordset rs = searchAccount(idNum);
    // The separator stays when the company is empty: account 1001 alone reads "1001 - ".
    return rs.empty() ? QString() : rs.text(0, "AccountNum") + QStringLiteral(" - ") + rs.text(0, "company");
}

QString GetAccountNumber(const QString &idNum)
{
    const db::Recordset rs = searchAccount(idNum);
    return rs.empty() ? QString() : rs.text(0, "AccountNum");
}

QString GetAccountCompany(const QString &idNum)
{
    const db::Recordset rs = searchAccount(idNum);
    return rs.empty() ? QString() : rs.text(0, "company");
}

void WarnIfAlreadyCharged(const QString &idNum, const QString &revenueID, const QString &itemID,
                          const QString &description)
{
    const db::Recordset rs = core::db().call("radiology.sp_Check_CurrentCharges", {idNum, revenueID, itemID});
    // Only the first row is tested; an amount of zero or below counts as not charged.
    if (rs.empty() || rs.money(0, "Amount") <= Money())
        return;
    core::ask(QStringLiteral("Patient was already charged with (") + itemID + QStringLiteral(") ") + description +
                   QStringLiteral(" at ") + rt::GeneralDate(rs.dateTime(0, "DateCharge")),
              core::Ok | core::Information, QStringLiteral("WARNING!"));
}

bool IsVelmoraPatient(const QString &)
{
    return false;
}

QString GetPhilhealthMembership(const QString &)
{
    return {};
}

QString GetPhilhealthMembership2(const QString &)
{
    return {};
}

} // namespace StoredProcs
