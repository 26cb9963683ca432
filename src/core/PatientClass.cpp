/*
 * Answers classification questions about a patient from database functions, procedures and the
 * room tables, with a fresh look-up on each call. A missing row becomes a default that differs by
 * method: empty text, false, "False", "A" or, for charge rates, true. CheckIfHMO reports a
 * database error to the user and goes on; the other look-ups leave it to their caller.
 */
#include "core/PatientClass.h"

#include "core/Prompter.h"
#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"

#include <cmath>

namespace {

// A scalar database function of the patient number, read as text; none when no row comes back.
std::optional<QString> patientFunction(const QString &function, const QString &patientNumber)
{
    // The function name is one of this file's own.
    const db::Recordset rs = core::db().query(QStringLiteral("SELECT radiology.%1(:number) AS answer").arg(function),
                                              {{":number", patientNumber.trimmed()}});
    if (rs.empty())
        return std::nullopt;
    return rs.text(0, "answer");
}

} // namespace

namespace StoredProcs {

QString CheckIfHMO(const QString &patientNumber)
{
    try {
        const db::Recordset rs = core::db().call("radiology.Radiology_CheckIfHMO", {patientNumber.trimmed()});
        return rs.empty() ? QString() : rs.text(0, "Class");
    } catch (const db::Error &e) {
        core::ask(QStringLiteral("Check_IfHMO ") + errors::logged(QStringLiteral("Check_IfHMO"), e), core::Ok);
        return {};
    }
}

QString CheckIfSpecialHMO(const QString &patientNumber)
{
    return patientFunction(QStringLiteral("fn_Radio_CheckIfSpecialHMO"), patientNumber).value_or(QString());
}

bool IsHMOByClass(const QString &patientNumber)
{
    // An optional without a value is unequal to any text, so no row answers false.
    return patientFunction(QStringLiteral("fn_RadIsHMObyClass"), patientNumber) == QStringLiteral("P");
}

bool IsERPatient(const QString &patientNumber)
{
    const auto answer = patientFunction(QStringLiteral("fn_CheckIfERPatient"), patientNumber);
    // No row gives false, but a row with empty text gives true, which is why patientFunction keeps
    // the two apart.
    return answer && answer->trimmed() != QLatin1String("0");
}

QString IsICUPatient(const QString &patientNumber)
{
    const db::Recordset rs = core::db().query("SELECT r.stationID FROM patient_data.tbPatient p "
                                              "JOIN build_file.tbCoRoom r ON p.RoomID = r.RoomID WHERE p.IDNum = :number",
                                              {{":number", patientNumber}});
    // The inner join drops a patient whose room is not in tbCoRoom, so that case also ends as
    // "False".
    const QString station = rs.empty() ? QString() : rs.text(0, "stationID");
    const bool icu = station == QLatin1String("ICU") || station == QLatin1String("NUR") || station == QLatin1String("PICU");
    return icu ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace StoredProcs

namespace ModFunc {

QString GetRoomClass(const QString &patientNumber)
{
    // The left join keeps the patient's row when the room is not listed, and COALESCE then gives
    // empty text for both columns.
    const db::Recordset rs = core::db().query("SELECT COALESCE(r.RoomClassID, '') AS RoomClassID, "
                                              "COALESCE(r.stationID, '') AS stationID FROM patient_data.tbPatient p "
                                              "LEFT JOIN build_file.tbCoRoom r ON r.RoomID = p.RoomID WHERE p.IDNum = :number",
                                              {{":number", patientNumber.trimmed()}});
    QString roomClass;
    if (!rs.empty()) {
        roomClass = rs.text(0, "RoomClassID");
        // This comes before the empty test below, so with the setting on, an ICU room without a
        // class still answers "G".
        if (core::state().ris.RisSetting24 && rs.text(0, "stationID") == QLatin1String("ICU"))
            roomClass = QStringLiteral("G");
    }
    // With no class found, "20731B" answers "A" while "20731" falls through and answers empty
    // text. An empty number also answers "A".
    if (roomClass.isEmpty() && !core::isAdmissionNumber(patientNumber))
        return QStringLiteral("A");
    return roomClass;
}

bool IsChargeRatePatient(const QString &patientNumber)
{
    const db::Recordset rs = core::db().call("patient_data.sp_Get_OPD_Classification", {patientNumber});
    // Charge rates are the default: a patient without a classification row is charged at them.
    return rs.empty() || rs.text(0, "RateType") != QLatin1String("A");
}

} // namespace ModFunc

namespace core {

bool isAdmissionNumber(const QString &patientNumber)
{
    const QString number = patientNumber.trimmed();
    if (number.isEmpty())
        return false;
    bool numeric = false;
    const double value = number.toDouble(&numeric);
    return numeric && std::isfinite(value);
}

} // namespace core
