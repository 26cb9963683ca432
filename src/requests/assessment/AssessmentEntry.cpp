/*
 * Decides, without touching a window, which patient a search asks for and whether an entry may be
 * saved. The patient type picks a row of one small table, which supplies the settings key, the
 * default caption and the code of the patient set. Captions live in the user's settings and e-mail
 * addresses in the database. A refusal carries its message together with the box to focus, so the
 * caller has only to show it and stop.
 */
#include "requests/assessment/AssessmentEntry.h"

#include "core/DoctorLookups.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/settings/UserSettings.h"
#include "platform/types/Convert.h"

namespace assessment {

namespace {

const QString SettingsApp = QStringLiteral("RURUVORIRUZERAD");
const QString SettingsSection = QStringLiteral("FORMASSESS");

const PatientTypeOption Options[] = {
    {"OPDCASHOPTION", "OPD CASH", 1},
    {"OPD", "OUTPATIENT", 4},
    {"IPD", "INPATIENT", 3},
};

} // namespace

const PatientTypeOption &option(PatientType type)
{
    // The enum value is the row number: Outpatient is 1 and reads the OPD row with code 4.
    // Reordering PatientType or the table alone would mix up captions and codes.
    return Options[int(type)];
}

QString optionCaption(PatientType type)
{
    const PatientTypeOption &o = option(type);
    return settings::GetSetting(SettingsApp, SettingsSection, QLatin1String(o.key), QLatin1String(o.defaultCaption));
}

void saveOptionCaption(PatientType type, const QString &caption)
{
    if (!caption.isEmpty())
        settings::SaveSetting(SettingsApp, SettingsSection, QLatin1String(option(type).key), caption);
}

SearchKey searchKey(PatientType type, const QString &hospNum, const QString &idNum, const QString &surname)
{
    if (type == PatientType::WalkIn && !hospNum.isEmpty())
        return {hospNum, 2};
    if (idNum != QLatin1String("CASH") && idNum.size() > 1)
        return {idNum, 2};
    // Trimming serves the number test alone; the surname is passed on as typed. "40213" and
    // "40213B" give field 2, "SANTOS" gives field 3.
    const bool number = rt::IsNumeric(surname.trimmed()) || surname.endsWith(QLatin1Char('B'))
                        || surname.startsWith(QLatin1Char('T'));
    return {surname, qint16(number ? 2 : 3)};
}

std::optional<Refusal> checkBeforeSave(bool enforceReason, const QString &reason, const QString &doctorID,
                                       const QString &doctorName)
{
    if (enforceReason && reason.trimmed().isEmpty())
        return Refusal{{QStringLiteral("No chief complaint or purpose of request is indicated. Interpretations can be "
                                       "entered only after this information is provided in the request."),
                        core::Ok | core::Information, QStringLiteral("MESSAGE")},
                       Focus::Reason};
    // The code "0" skips the doctor look-up, but the name test below still applies to it.
    if (doctorID != QLatin1String("0") && !ModFunc::IsDoctorCode(doctorID))
        return Refusal{{QStringLiteral("Please enter patient's requesting doctor"), core::Ok | core::Exclamation,
                        QString::fromLatin1(errors::ErrorTitle)},
                       Focus::None};
    if (doctorName.trimmed().isEmpty())
        return Refusal{{QStringLiteral("Pls verify the doctor name."), core::Ok | core::Information, QStringLiteral("Message")},
                       Focus::Doctor};
    return std::nullopt;
}

QStringList storedEmailAddresses(db::Connection &connection, const QString &hospNum)
{
    const db::Recordset rs = connection.query(
        QStringLiteral("SELECT EmailAddress FROM radiology.tbRISPatientEmailAddresses WHERE HospNum = :hospnum "
                       "ORDER BY AddressIndex, ID LIMIT 3"),
        {{":hospnum", hospNum}});
    QStringList addresses;
    for (int i = 0; i < rs.count(); ++i)
        addresses << rs.text(i, "EmailAddress");
    return addresses;
}

} // namespace assessment
