#include "pricing/DatabasePorts.h"

#include "core/DepartmentContext.h"
#include "core/PatientClass.h"
#include "core/Rates.h"
#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace pricing {

QString DatabasePorts::CheckIfSpecialHMO(const QString &patientNumber)
{
    return StoredProcs::CheckIfSpecialHMO(patientNumber);
}

Money DatabasePorts::GetSpecialHMORate(const QString &itemCode, const QString &specialHMO)
{
    return StoredProcs::GetSpecialHMORate(core::DepartmentContext::current(), itemCode, specialHMO);
}

std::optional<QHash<QString, QString>> DatabasePorts::setupRow(const QString &revenueId)
{
    const db::Recordset rs = core::db().call("radiology.Sp_RadioSetup", {QStringLiteral("1"), revenueId});
    if (rs.empty())
        return std::nullopt;
    QHash<QString, QString> row;
    for (const QString &column : rs.columns())
        row.insert(column, rs.text(0, column));
    return row;
}

std::optional<std::pair<QString, QString>> DatabasePorts::markUpOption(const QString &revenueId)
{
    const db::Recordset rs = core::db().query(
        "SELECT Markup, Operator FROM radiology.tbRadioMarkUpOptions WHERE DepartmentID = :department "
        "ORDER BY ID LIMIT 1",
        {{":department", revenueId}});
    if (rs.empty())
        return std::nullopt;
    return std::pair{rs.text(0, "Markup"), rs.text(0, "Operator")};
}

std::vector<QDate> DatabasePorts::fixedHolidays(bool inForceOnly)
{
    const db::Recordset rs = core::db().query(
        "SELECT HolidayDate FROM build_file.tbcoHolidays WHERE isFixed = '1' "
        "AND (Status = '1' OR :all = 1) AND HolidayDate IS NOT NULL ORDER BY HolidayID",
        {{":all", inForceOnly ? 0 : 1}});
    std::vector<QDate> dates;
    for (int r = 0; r < rs.count(); ++r)
        dates.push_back(rs.date(r, "HolidayDate"));
    return dates;
}

std::optional<WardRequestMarks> DatabasePorts::wardRequest(const QString &requestNum)
{
    const db::Recordset rs = core::db().query(
        "SELECT Stat, StationID FROM station.tbNurseCommunicationFile WHERE RequestNum = :request ORDER BY ID LIMIT 1",
        {{":request", requestNum.trimmed()}});
    if (rs.empty())
        return std::nullopt;
    return WardRequestMarks{rs.text(0, "Stat"), rs.text(0, "StationID")};
}

QDateTime DatabasePorts::serverNow()
{
    return core::db().serverNow();
}

} // namespace pricing
