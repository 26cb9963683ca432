#include "core/DoctorLookups.h"
#include "core/State.h"

#include "platform/db/Connection.h"

namespace ModFunc {

QString GetDoctorTitle(const QString &doctorCode)
{
    // Printed results join the title behind the reader's name: a failed look-up must not stop a
    // print, so any failure reads as the common title.
    QString title;
    try {
        const db::Recordset rs = core::db().query("SELECT Title FROM build_file.tbCoDoctor WHERE DoctorID = :code",
                                                  {{":code", doctorCode}});
        if (!rs.empty())
            title = rs.text(0, "Title");
    } catch (const std::exception &) {
        title.clear();
    }
    return title.isEmpty() ? QStringLiteral("M.D.") : title;
}

QString GetDoctorSpecialization(const QString &doctorCode)
{
    const db::Recordset rs = core::db().call("radiology.spDoctor_Specialization", {doctorCode});
    if (rs.empty())
        return {};
    return rs.text(0, "Doctor") + QLatin1Char('|') + rs.text(0, "Position");
}

bool IsDoctorCode(const QString &doctorCode)
{
    return !core::db().query("SELECT DoctorID FROM build_file.tbCoDoctor WHERE DoctorID = :code", {{":code", doctorCode}})
                .empty();
}

QString GetDoctorName(const QString &doctorCode)
{
    const db::Recordset rs = core::db().query("SELECT radiology.fn_GetDoctorsName(:code) AS DocName", {{":code", doctorCode}});
    return rs.empty() ? QString() : rs.text(0, "DocName");
}

QString GetDoctorFullNameUpper(const QString &doctorCode)
{
    // A missing name part is left out rather than blanking the whole name; the capitals are
    // made here, as the database's UPPER leaves letters such as "ñ" alone.
    const db::Recordset rs = core::db().query("SELECT COALESCE(Lastname, '') || ', ' || COALESCE(Firstname, '') || ' ' || "
                                              "COALESCE(Middlename, '') AS Emp FROM build_file.tbCoDoctor WHERE DoctorID = :code",
                                              {{":code", doctorCode}});
    return rs.empty() ? QString() : rs.text(0, "Emp").toUpper();
}

} // namespace ModFunc
