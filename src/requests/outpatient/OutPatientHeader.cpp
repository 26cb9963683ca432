#include "requests/outpatient/OutPatientHeader.h"

#include "core/PatientAddress.h"
#include "core/AccountLookups.h"
#include "core/DoctorLookups.h"
#include "core/PatientLookups.h"
#include "core/State.h"
#include "platform/components/clsFindora.h"
#include "requests/shared/CivilStatus.h"
#include "requests/outpatient/frmOutPatient.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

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

void fillRegistration(frmOutPatient &w, const Findora::OutpatientRecord &r)
{
    w.IdNum = r.Idnumber;
    w.HospNum = r.HospitalNumber;
    w.txtHospNo->setText(r.HospitalNumber);
    w.txtOPDNo->setText(r.Idnumber);
    w.txtSname->setText(r.LastName);
    w.txtFname->setText(r.FirstName);
    w.txtMname->setText(r.MiddleName);
    w.txtRoomNo->setText(QStringLiteral("OPD"));
    w.txtBirth->setText(r.BirthDate);
    w.txtAge->setText(r.Age);

    fillAccount(w, r.Idnumber);

    const bool male = r.Sex == QLatin1String("M");
    w.optSex[male ? 0 : 1]->setChecked(true);
    w.txtGender->setText(male ? QStringLiteral("Male") : QStringLiteral("Female"));

    civilstatus::show(*w.txtCivil, w.optCivil, r.CivilStatus);
    w.txtHouse->setText(r.HouseStreet);
    w.txtBarangay->setText(r.Barangay);
    w.txtTown->setText(core::townAndProvince(r.Town, r.Province));

    w.Account = r.company;
    w.txtPhilhealth->setText(StoredProcs::GetPhilhealthMembership(r.Idnumber));
    w.CompanyClassID = r.CompanyClassID;

    // Departments that take outside doctors start from doctor "0"; no attending doctor is looked
    // up over a code already there. The window outlives its showings, so a code left from the
    // previous patient is cleared: it would otherwise stand for this patient's doctor.
    w.txtDoctorID->setText(core::state().setup.SetupOutsideDoctors ? QStringLiteral("0") : QString());
    w.txtDoctor->setText(QString());

    w.txtFileNumber->setText(ModFunc::SearchFileNumber(r.HospitalNumber.trimmed()));
    fillAgeSexAndAddress(w);
    fillAttendingDoctor(w, r.Idnumber);
    // The visit's diagnosis belongs to its header, whether the window's set-up runs before this
    // (as the scheduling hand-over has it) or after it.
    w.GetDiagnosis();
}

} // namespace outpatient
