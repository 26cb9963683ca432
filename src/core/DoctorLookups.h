#pragma once
#include <QString>

// One value about a doctor, by doctor code, for the windows that show or print doctors.
namespace ModFunc {

// The doctor's title ("M.D." when the doctor has none, is not on file, or the look-up fails).
QString GetDoctorTitle(const QString &doctorCode);
// "name, title|position"; empty when the code is not on file.
QString GetDoctorSpecialization(const QString &doctorCode);
bool IsDoctorCode(const QString &doctorCode);
// The display name; empty when the code is not on file.
QString GetDoctorName(const QString &doctorCode);
// "LAST, FIRST MIDDLE" in capitals; empty when the code is not on file.
QString GetDoctorFullNameUpper(const QString &doctorCode);

} // namespace ModFunc
