#include "scheduling/frmScheduling.h"

#include "core/AccountLookups.h"
#include "core/DoctorLookups.h"
#include "core/PatientLookups.h"
#include "core/State.h"
#include "lookups/Lookupra.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/outpatient/OutPatientHeader.h"
#include "requests/outpatient/frmOutPatient.h"
#include "requests/shared/CivilStatus.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

namespace Col {
constexpr int HospNum = 3, IdNum = 4, ExamCode = 8, SequenceNum = 9, Age = 11, LastName = 12, FirstName = 13, MiddleName = 14,
              DoctorID = 16, Sex = 17, House = 18, Town = 19, Civil = 20, Barangay = 21;
}

// The booking's doctor as the request windows show a doctor found by his code: the code with his
// name, so the request that takes up the booking is saved under him as the window shows him.
template <class Entry> void showBookedDoctor(Entry &w, const QString &code)
{
    w.showDoctor(code, ModFunc::GetDoctorName(code.trimmed()).trimmed());
}

} // namespace

// The entry window reads the patient's bookings of the department at its load, which runs
// before the first box is written; its save takes them up.
void frmScheduling::cmdProcess_Click()
{
    const int r = grdSchedule->Row();
    if (grdSchedule->Cols() <= Col::Barangay)
        return;
    const QString idNum = grdSchedule->TextMatrix(r, Col::IdNum);
    if (idNum.isEmpty())
        return;
    const bool admitted = idNum.back().isDigit();
    core::State &state = core::state();
    QDialog *opened = nullptr;
    try {
        state.handover.PendingRequestRevenueID = state.department.CurrentRevenueID;
        if (admitted) {
            auto &entry = ui::form<frmInPatient>();
            opened = &entry;
            entry.setSchedRequest(true);
            entry.setIdNum(idNum);
            fillInPatient(r);
        } else {
            auto &entry = ui::form<frmOutPatient>();
            opened = &entry;
            entry.SchedRequest = true;
            entry.IdNum = idNum;
            fillOutPatient(r);
        }
    } catch (const std::exception &e) {
        // A filling that failed half-way leaves nothing of this patient for the next opening.
        if (opened && opened->isHidden())
            opened->done(QDialog::Rejected);
        ui::msgBox(errors::logged(this, e), ui::Ok | ui::Critical, QString::fromLatin1(ui::ProgramTitle));
    }
}

void frmScheduling::fillInPatient(int r)
{
    const auto cell = [&](int col) { return grdSchedule->TextMatrix(r, col); };
    auto &w = ui::form<frmInPatient>();
    w.setItemID(QString());
    w.setRequestingNurse(cell(Col::ExamCode));
    w.Form_Load();
    w.txtHospNo->setText(cell(Col::HospNum));
    w.txtAdmNo->setText(cell(Col::IdNum));
    w.setSchedRequest(true);
    // The header of the admission is the one the window's own look-up gives it.
    Lookupra::clsInpatientSearch admission;
    admission.FillUpProperty(cell(Col::IdNum));
    if (admission.Record.Idnumber.isEmpty()) {
        w.txtSname->setText(cell(Col::LastName));
        w.txtFname->setText(cell(Col::FirstName));
        w.txtMname->setText(cell(Col::MiddleName));
        w.txtAge->setText(cell(Col::Age));
        w.txtBarangay->setText(cell(Col::Barangay));
        w.txtTown->setText(cell(Col::Town));
        w.txtAccountName->setText(StoredProcs::GetAccountCompany(w.txtAdmNo->text()));
        w.txtPhilhealth->setText(StoredProcs::GetPhilhealthMembership2(cell(Col::IdNum)));
        civilstatus::show(*w.txtCivil, w.optCivil, cell(Col::Civil));
        w.txtGender->setText(cell(Col::Sex));
    } else {
        w.showAdmission(admission.Record);
    }
    w.lblItemID->setText(QString());
    showBookedDoctor(w, cell(Col::DoctorID));
    w.pickPatient(cell(Col::IdNum), cell(Col::HospNum));
    w.ComputeTotal();
    w.setRoomClassID(QString());
    for (QLineEdit *box : {w.txtHospNo, w.txtAdmNo, w.txtSname, w.txtFname, w.txtMname, w.txtRoomNo, w.txtAdmDate,
                           w.txtBirth, w.txtAge, w.txtHouse, w.txtBarangay, w.txtTown})
        box->setEnabled(false);
    close();
    ui::showModal(w);
}

void frmScheduling::fillOutPatient(int r)
{
    const auto cell = [&](int col) { return grdSchedule->TextMatrix(r, col); };
    auto &w = ui::form<frmOutPatient>();
    w.IdNum = cell(Col::IdNum);
    w.BookingNum = cell(Col::SequenceNum);
    w.RequestingNurse = cell(Col::ExamCode);
    w.HospNum = cell(Col::HospNum);
    w.Form_Load();
    // The header of a registered visit is the registration's, as "Registered Outpatients" gives
    // it; a walk-in's booking ("TEMP") has none, and shows the patient as the list does.
    Lookupra::clsOutpatientSearch registration;
    registration.FillUpProperty(cell(Col::IdNum));
    Findora::OutpatientRecord patient = registration.Record;
    if (patient.Idnumber.isEmpty()) {
        patient.Idnumber = cell(Col::IdNum);
        patient.HospitalNumber = cell(Col::HospNum);
        patient.LastName = cell(Col::LastName);
        patient.FirstName = cell(Col::FirstName);
        patient.MiddleName = cell(Col::MiddleName);
        patient.Age = cell(Col::Age);
        patient.Sex = cell(Col::Sex);
        patient.CivilStatus = cell(Col::Civil);
        patient.HouseStreet = cell(Col::House);
        patient.Barangay = cell(Col::Barangay);
        patient.Town = cell(Col::Town);
    }
    outpatient::fillRegistration(w, patient);
    showBookedDoctor(w, cell(Col::DoctorID));
    w.Account.clear();
    w.CashRequest = false;
    w.SchedRequest = true;
    w.NursingRequest = false;
    for (QLineEdit *box : {w.txtHospNo, w.txtOPDNo, w.txtSname, w.txtFname, w.txtMname, w.txtRoomNo, w.txtBirth,
                           w.txtAge, w.txtHouse, w.txtBarangay, w.txtTown})
        box->setEnabled(false);
    close();
    ui::showModal(w);
}
