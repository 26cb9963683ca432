/*
 * Hands the selected line of the ward queue over to request entry, after the checks that decide
 * whether it may go. ProcessRequestLine tests what is on the screen first (row, panel, command
 * table) and then what the database holds (the line's state, its reason and, for an admission, the
 * cash-basis rule). A line that passes has its entry window loaded, and FillInPatientEntry or
 * FillOutPatientEntry then copies the grid row into that same window, which both reach through
 * ui::form. Each filler ends by closing the queue and showing the entry window modally, so the
 * grid has to be read before that point.
 */
#include "sources/frmNursingRequest.h"

#include "core/AccountLookups.h"
#include "core/DepartmentContext.h"
#include "core/DoctorLookups.h"
#include "core/PatientClass.h"
#include "core/PatientLookups.h"
#include "core/RequestChecks.h"
#include "core/State.h"
#include "database/LineMoves.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/Convert.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Windows.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/outpatient/OutPatientHeader.h"
#include "requests/outpatient/frmOutPatient.h"
#include "requests/shared/CivilStatus.h"
#include "sources/WardRequestQueue.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace {

namespace Col = wardqueue::Col;

const QString AppTitle = QStringLiteral("Radiology");

// Looks the room's class up by its trimmed id; a room that is not on file gives an empty string,
// not an error.
QString roomClassOf(const QString &roomId)
{
    const db::Recordset rs = core::db().query("SELECT RoomClassID FROM build_file.tbCoRoom WHERE RoomID = :room",
                                              {{":room", roomId.trimmed()}});
    return rs.empty() ? QString() : rs.text(0, "RoomClassID");
}

// The civil status's name; empty for a code not on file.
QString civilStatusOf(const QString &code)
{
    const db::Recordset rs = core::db().query(
        "SELECT CivilStatus FROM build_file.tbCoCivilStatus WHERE CivilStatusId = :code", {{":code", code.trimmed()}});
    return rs.empty() ? QString() : rs.text(0, "CivilStatus");
}

// The options must come with the male button first, since index 0 is ticked for "M" and index 1
// otherwise. The text box is set in the same step so that the two agree.
void setSex(const std::array<QRadioButton *, 2> &options, QLineEdit *gender, const QString &sex)
{
    const bool male = sex == QLatin1String("M");
    options[male ? 0 : 1]->setChecked(true);
    gender->setText(male ? QStringLiteral("Male") : QStringLiteral("Female"));
}

// Puts a stored date into the month-first form of the entry windows: 5 March 2020 becomes
// 03/05/2020.
QString dateText(const QString &value)
{
    return rt::Format(value, QStringLiteral("mm/dd/yyyy"));
}

// Ends an opening begun on an entry window as its unload does, so that a hand-over that failed
// half-way leaves nothing of this line for the window's next opening.
void endOpening(QDialog &entry)
{
    // done() is virtual, so this runs the entry window's own closing code even though the window
    // was never shown.
    entry.done(QDialog::Rejected);
}

} // namespace

// Compares request number, admission number and item together, because one request can hold
// several items and one patient several requests. The row and column bounds are tested first, so a
// heading row, a row past the end or a grid without these columns gives false.
bool frmNursingRequest::isPanelLine(int r) const
{
    if (r < grdRequest->FixedRows() || r >= grdRequest->Rows() || grdRequest->Cols() <= Col::ItemId
        || grdRequest->Cols() <= Col::RequestNum)
        return false;
    return grdRequest->TextMatrix(r, Col::RequestNum) == lblRequestNum->text()
           && grdRequest->TextMatrix(r, Col::IdNum) == m_panelAdmNo
           && grdRequest->TextMatrix(r, Col::ItemId) == lblItemID->text();
}

bool frmNursingRequest::mayRun(wardqueue::LineCommand command, int r)
{
    // With no valid line the table is asked about an empty item id, so the table also decides
    // whether a command may run without a line.
    const bool line = r >= grdRequest->FixedRows() && r < grdRequest->Rows() && grdRequest->Cols() > Col::ItemId;
    if (wardqueue::takes(command, line ? grdRequest->TextMatrix(r, Col::ItemId) : QString()))
        return true;
    ui::msgBox(wardqueue::refusal(command), ui::Ok | ui::Exclamation, AppTitle);
    return false;
}

// Uses the same table as mayRun, so the buttons offered and the commands accepted cannot disagree.
// The credit memo button is hidden when it does not apply, while Process stays visible but
// disabled.
void frmNursingRequest::showCommandsFor(const QString &itemId)
{
    cmdAccept->setVisible(wardqueue::takes(wardqueue::LineCommand::RecognizeCreditMemo, itemId));
    cmdProcess->setEnabled(wardqueue::takes(wardqueue::LineCommand::Process, itemId));
}

void frmNursingRequest::cmdProcess_Click()
{
    ProcessRequestLine();
}

// Undoes the lock that ProcessRequestLine sets when the reason is missing. Process is asked of the
// table again and not simply switched on, because the panel's item may be one it does not take.
void frmNursingRequest::cmdOk_Click()
{
    fraMsg->hide();
    cmdProcess->setEnabled(wardqueue::takes(wardqueue::LineCommand::Process, lblItemID->text()));
    cmdCancelRequest->setEnabled(true);
    grdRequest->setEnabled(true);
}

// The list may be older than the line: one taken up, sent for payment or cancelled at another
// workstation meanwhile is refused with who and when, and the list is loaded again.
bool frmNursingRequest::lineStillWaits(int r)
{
    const linemoves::WardLine stored{grdRequest->TextMatrix(r, Col::IdNum), grdRequest->TextMatrix(r, Col::ItemId),
                                     grdRequest->TextMatrix(r, Col::RequestNum)};
    const linemoves::Found found = linemoves::stateOf(core::db(), stored);
    if (linemoves::startsFrom(linemoves::Move::ProcessWard, found.state))
        return true;
    ui::msgBox(linemoves::describe(linemoves::Move::ProcessWard, found), ui::Ok | ui::Exclamation, AppTitle);
    // The reload replaces the rows, so after a false result the caller must not use its row number
    // again.
    LoadPendingRequests();
    return false;
}

// Every early return before an entry window is loaded leaves the queue open, so the clerk can pick
// another line.
void frmNursingRequest::ProcessRequestLine()
{
    const int r = grdRequest->Row();
    if (r < grdRequest->FixedRows() || r >= grdRequest->Rows())
        return;
    if (lblRequestNum->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Reference number is missing."), ui::Ok | ui::Critical, AppTitle);
        return;
    }
    // The reason and the cash-basis test are the panel's line's: the hand-over must be that line.
    if (!isPanelLine(r)) {
        ui::msgBox(QStringLiteral("Click the line you want to process."), ui::Ok | ui::Exclamation);
        return;
    }
    if (!mayRun(wardqueue::LineCommand::Process, r))
        return;
    core::State &state = core::state();
    QDialog *opened = nullptr;   // the entry window whose opening this hand-over began
    try {
        if (!lineStillWaits(r))
            return;
        // A line with no stored reason is treated as one with an empty reason, so both meet the
        // length test below.
        const QString reason =
            wardqueue::reasonOf(core::db(), state.department.CurrentRevenueID, m_panelAdmNo, lblItemID->text())
                .value_or(QString());
        // A reason needs at least two characters after trimming when the setting asks for one: "-"
        // is held back, "CT" passes. The list and the line's commands then stay locked until
        // cmdOk_Click.
        if (state.ris.RisRequireRequestReason && reason.trimmed().size() <= 1) {
            fraMsg->show();
            cmdOk->setFocus();
            grdRequest->setEnabled(false);
            cmdProcess->setEnabled(false);
            cmdCancelRequest->setEnabled(false);
            return;
        }
        const QString idNum = grdRequest->TextMatrix(r, Col::IdNum);
        const QString itemId = grdRequest->TextMatrix(r, Col::ItemId);
        // The last character of the id tells the two kinds of patient apart: "10234" ends in a
        // digit and goes to the in-patient window, "10234B" goes to the out-patient window, and so
        // does an empty id.
        const bool admitted = !idNum.isEmpty() && idNum.back().isDigit();
        // The section is the first two characters of the request number, so "XR00123" gives "XR".
        // It is kept in the shared hand-over state, and the exam check below reads it from there.
        state.handover.PendingRequestRevenueID = grdRequest->TextMatrix(r, Col::RequestNum).left(2);

        if (!admitted) {
            auto &entry = ui::form<frmOutPatient>();
            opened = &entry;
            entry.NursingRequest = true;
            entry.IdNum = idNum;
            entry.ItemID = itemId;
            entry.Form_Load();
            // With the setting off, the button stays as Form_Load left it.
            if (state.ris.RisSendForPayment)
                entry.cmdSendPayment->setVisible(StoredProcs::CheckIfHMO(idNum) != QLatin1String("P"));
            FillOutPatientEntry(r);
            return;
        }
        // A refused line must leave nothing behind in the in-patient window.
        QString section = state.handover.PendingRequestRevenueID;
        // Both conditions must hold to refuse: an exam that is not allowed still goes through when
        // the setting is anything but "1".
        if (!ModFunc::IsExamAllowedForPatient(core::DepartmentContext::current(), section, itemId, idNum)
            && state.ris.RisExamClearanceCheck == QLatin1String("1")) {
            ui::msgBox(QStringLiteral("Non-Emergency items cannot be charged for CASH-BASIS patient(s).")
                           + QStringLiteral(" Please proceed to Cash Assessment entry. "),
                       ui::Ok | ui::Exclamation, QString::fromLatin1(errors::ErrorTitle));
            return;
        }
        auto &entry = ui::form<frmInPatient>();
        opened = &entry;
        entry.setNursingRequest(true);
        entry.setIdNum(idNum);
        entry.setItemID(itemId);
        entry.Form_Load();
        entry.offerSendForPayment(idNum);
        FillInPatientEntry(r);
    } catch (const std::exception &e) {
        // Only a window that was begun and is not on screen is ended here. If the failure came
        // before either window was loaded, opened is still null and there is nothing to undo.
        if (opened && opened->isHidden())
            endOpening(*opened);
        ui::msgBox(errors::logged(this, e), ui::Ok | ui::Critical, AppTitle);
    }
}

// Expects frmInPatient to be loaded already and r to be a valid row; ProcessRequestLine ensures
// both. An exception here goes up to its catch, which ends the half-filled window.
void frmNursingRequest::FillInPatientEntry(int r)
{
    const auto cell = [&](int col) { return grdRequest->TextMatrix(r, col); };
    auto &w = ui::form<frmInPatient>();
    const QString roomClass = roomClassOf(cell(Col::Room));
    w.setItemID(cell(Col::ItemId));
    w.setRequestingNurse(cell(Col::Nurse));

    w.txtHospNo->setText(cell(Col::HospNum));
    w.txtAdmNo->setText(cell(Col::IdNum));
    w.setNursingRequest(true);
    w.txtSname->setText(cell(Col::LastName));
    w.txtFname->setText(cell(Col::FirstName));
    w.txtMname->setText(cell(Col::MiddleName));
    w.txtRoomNo->setText(cell(Col::Room));
    w.txtAdmDate->setText(dateText(cell(Col::AdmissionDate)));
    w.txtBirth->setText(dateText(cell(Col::BirthDate)));
    w.txtAge->setText(cell(Col::Age));
    w.txtHouse->setText(cell(Col::House));
    w.txtBarangay->setText(cell(Col::Barangay));
    w.txtTown->setText(cell(Col::Town));
    w.lblItemID->setText(cell(Col::ItemId));
    w.txtAccountName->setText(StoredProcs::GetAccountDisplay(w.txtAdmNo->text()));
    w.txtPhilhealth->setText(StoredProcs::GetPhilhealthMembership2(cell(Col::IdNum)));
    w.txtCivil->setText(civilStatusOf(cell(Col::CivilStatus)));
    civilstatus::tick(w.optCivil, cell(Col::CivilStatus));
    setSex({w.optSex[0], w.optSex[1]}, w.txtGender, cell(Col::Sex));
    w.pickPatient(cell(Col::IdNum), cell(Col::HospNum));

    w.ValidateStat();
    w.ComputeTotal();
    w.GetDiagnosis();
    w.setNursingRemarks(cell(Col::Remarks));
    w.setRoomClassID(roomClass);
    // The identity fields come from the ward's request, so they are locked and the clerk cannot
    // charge the line to altered patient details.
    for (QLineEdit *box : {w.txtHospNo, w.txtAdmNo, w.txtSname, w.txtFname, w.txtMname, w.txtRoomNo, w.txtAdmDate,
                           w.txtBirth, w.txtAge, w.txtHouse, w.txtBarangay, w.txtTown})
        box->setEnabled(false);
    w.txtPReason->setPlainText(cell(Col::Remarks));

    // At 1 the pricing step is skipped and the line can be saved as it is. At 0 the line's own
    // item is handed to ValidateExams; any other value hands it an empty code.
    const double setting51 = rt::Val(core::state().ris.RisSetting51);
    bool saveable = true;
    if (setting51 != 1) {
        QString code = setting51 == 0 ? cell(Col::ItemId) : QString();
        saveable = w.ValidateExams(code);
        // The total was taken before the line was priced: the priced line's amount joins it.
        if (saveable) {
            w.InitMarkUps(w.grdTable->Row());
            w.ComputeTotal();
        }
    }
    // A line its pricing did not take (an exam search left by Escape) is neither saved nor sent
    // to the cashier.
    w.cmdSave->setEnabled(saveable);
    w.cmdPrint->setEnabled(saveable);
    w.cmdSendPayment->setEnabled(saveable);

    // The queue is closed before the entry window is shown, so the two modal windows do not stack.
    // No cell may be read after this.
    close();
    ui::showModal(w);
}

// The out-patient counterpart of FillInPatientEntry, with the same preconditions. It has no
// pricing step and leaves the save and print buttons alone.
void frmNursingRequest::FillOutPatientEntry(int r)
{
    const auto cell = [&](int col) { return grdRequest->TextMatrix(r, col); };
    auto &w = ui::form<frmOutPatient>();
    const QString idNum = cell(Col::IdNum);
    w.IdNum = idNum;
    w.RequestingNurse = cell(Col::Nurse);

    w.txtHospNo->setText(cell(Col::HospNum));
    w.HospNum = cell(Col::HospNum);
    w.txtOPDNo->setText(idNum);
    w.txtSname->setText(cell(Col::LastName));
    w.txtFname->setText(cell(Col::FirstName));
    w.txtMname->setText(cell(Col::MiddleName));
    // The room is the fixed text "OPD"; the line's own room cell is not used for an out-patient.
    w.txtRoomNo->setText(QStringLiteral("OPD"));
    w.txtBirth->setText(dateText(cell(Col::BirthDate)));
    w.txtAge->setText(cell(Col::Age));
    w.txtHouse->setText(cell(Col::House));
    w.txtBarangay->setText(cell(Col::Barangay));
    w.txtTown->setText(cell(Col::Town));

    outpatient::fillAccount(w, idNum);
    w.txtCivil->setText(civilStatusOf(cell(Col::CivilStatus)));
    civilstatus::tick(w.optCivil, cell(Col::CivilStatus));
    setSex(w.optSex, w.txtGender, cell(Col::Sex));

    w.showDoctor(cell(Col::DoctorId), cell(Col::DoctorName));
    outpatient::fillAttendingDoctor(w, idNum);
    outpatient::fillAgeSexAndAddress(w);

    w.Account.clear();
    w.CashRequest = false;
    w.NursingRequest = true;
    for (QLineEdit *box : {w.txtHospNo, w.txtOPDNo, w.txtSname, w.txtFname, w.txtMname, w.txtRoomNo, w.txtBirth,
                           w.txtAge, w.txtHouse, w.txtBarangay, w.txtTown})
        box->setEnabled(false);
    w.NursingRemarks = cell(Col::Remarks);
    w.txtPReason->setPlainText(cell(Col::Remarks));
    w.GetDiagnosis();

    // As for in-patients, the queue closes first, once the last cell has been read.
    close();
    ui::showModal(w);
}
