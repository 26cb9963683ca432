#include "requests/outpatient/OutPatientHeader.h"

#include "core/AccountLookups.h"
#include "core/DoctorLookups.h"
#include "core/PatientLookups.h"
#include "requests/outpatient/frmOutPatient.h"

#include <QLabel>
#include <QLineEdit>

namespace outpatient {

void fillAccount(frmOutPatient &w, const QString &key)
{
    w.txtAccountName->setText(StoredProcs::GetAccountDisplay(key));
    w.txtAccountNum->setText(StoredProcs::GetAccountNumber(key));
    const QString company = StoredProcs::GetAccountCompany(key);
    w.txtAccount->setText(company);
    w.lblAccountName->setText(company);
    w.txtPhilhealth->setText(StoredProcs::GetPhilhealthMembership(key));
}

void fillAttendingDoctor(frmOutPatient &w, const QString &key)
{
    if (!w.txtDoctorID->text().trimmed().isEmpty())
        return;
    const QString doctor = ModFunc::GetAttendingDoctorID(key);
    w.showDoctor(doctor, doctor.trimmed().isEmpty() ? w.txtDoctor->text()
                                                    : ModFunc::GetDoctorName(doctor.trimmed()).trimmed());
}

void fillAgeSexAndAddress(frmOutPatient &w)
{
    w.txtAgeSex->setText(w.txtAge->text() + QLatin1Char('/') + w.txtGender->text());
    w.txtAddress->setText(w.txtHouse->text() + QLatin1Char(' ') + w.txtBarangay->text() + QLatin1Char(' ')
                          + w.txtTown->text());
}

} // namespace outpatient
