#include "core/AccountLookups.h"
#include "core/State.h"

#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"

#include <QLocale>

namespace StoredProcs {

static db::Recordset searchAccount(const QString &idNum)
{
    return core::db().call("radiology.spRadio_SearchAccount", {idNum});
}

QString GetAccountDisplay(const QString &idNum)
{
    const db::Recordset rs = searchAccount(idNum);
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

// The general date form: the date alone at midnight, else the date and the time with seconds.
static QString generalDate(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    const QLocale c = QLocale::c();
    if (value.time() == QTime(0, 0))
        return c.toString(value.date(), QStringLiteral("M/d/yyyy"));
    return c.toString(value, QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

void WarnIfAlreadyCharged(const QString &idNum, const QString &revenueID, const QString &itemID,
                          const QString &description)
{
    const db::Recordset rs = core::db().call("radiology.sp_Check_CurrentCharges", {idNum, revenueID, itemID});
    if (rs.empty() || rs.money(0, "Amount") <= Money())
        return;
    ui::msgBox(QStringLiteral("Patient was already charged with (") + itemID + QStringLiteral(") ") + description +
                   QStringLiteral(" at ") + generalDate(rs.dateTime(0, "DateCharge")),
               ui::Ok | ui::Information, QStringLiteral("WARNING!"));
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
