/*
 * Holds the text keys by which the main window's controls are bound and switched in the command
 * registry. For a menu or menu item the same key is put together at run time from "frmMain." and
 * the object name, so the text here must match the name given when the menus are built, letter for
 * letter. The array at the end gathers the constants for code that walks through them, so a new
 * constant has to be entered there as well. Nothing here holds state or depends on an order of
 * calls.
 */
#pragma once

// The main window's commands that rights and settings switch, by their names in the command
// registry (ui::commands()). A control with a number in its name has a named alias here.
namespace frmMainCommand {

// Being inline, each constant is one object shared by the source files that include it, so the
// pointers in All refer to the same characters everywhere.
inline constexpr char btnAdjust[] = "frmMain.btnAdjust";
inline constexpr char btnAssessment[] = "frmMain.btnAssessment";
inline constexpr char btnAssessmentStatus[] = "frmMain.btnAssessmentStatus";
inline constexpr char btnBorrow[] = "frmMain.btnBorrow";
inline constexpr char btnBorrowedFilmsStatus[] = "frmMain.btnBorrowedFilmsStatus";
inline constexpr char btnCancellation[] = "frmMain.btnCancellation";
inline constexpr char btnCSRequest[] = "frmMain.btnCSRequest";
inline constexpr char btnDefault[] = "frmMain.btnDefault";
inline constexpr char btnDischargePatient[] = "frmMain.btnDischargePatient";
inline constexpr char btnExam[] = "frmMain.btnExam";
inline constexpr char btnFilms[] = "frmMain.btnFilms";
inline constexpr char btnInRequest[] = "frmMain.btnInRequest";
inline constexpr char btnInterpretation[] = "frmMain.btnInterpretation";
inline constexpr char btnPHRequest[] = "frmMain.btnPHRequest";
inline constexpr char btnRequestEntry[] = "frmMain.btnRequestEntry";
inline constexpr char btnRequestStat[] = "frmMain.btnRequestStat";
// A different control from btnRequestStat, though a click on either runs btnRequestStat_Click;
// each has its own key in the registry.
inline constexpr char btnRequestStatus[] = "frmMain.btnRequestStatus";
inline constexpr char btnWaste[] = "frmMain.btnWaste";
inline constexpr char cmbCathAdd[] = "frmMain.cmbCathAdd";
// Not a menu but an action placed straight on the menu bar, so it is bound as a QAction.
inline constexpr char cmbDp[] = "frmMain.cmbDp";
inline constexpr char cmbModifyRP[] = "frmMain.cmbModifyRP";
inline constexpr char cmbTools[] = "frmMain.cmbTools";
// Easily confused with cmdAppointment: this one opens the appointment list in its "SHOW" mode, the
// other opens the scheduling window.
inline constexpr char cmdAppoint[] = "frmMain.cmdAppoint";
inline constexpr char cmdAppointment[] = "frmMain.cmdAppointment";
inline constexpr char cmdCensus[] = "frmMain.cmdCensus";
inline constexpr char cmdCharge[] = "frmMain.cmdCharge";
inline constexpr char cmdDuplicate[] = "frmMain.cmdDuplicate";
inline constexpr char cmdFileNumbers[] = "frmMain.cmdFileNumbers";
inline constexpr char cmdInventory[] = "frmMain.cmdInventory";
inline constexpr char cmdLedger[] = "frmMain.cmdLedger";
// The number is the button's index in the panels' cmdMain array. Index 0 also opens the patient
// worklist, besides switching the panel.
inline constexpr char cmdMainResults[] = "frmMain.cmdMain(0)";
// Index 1 has no window of its own in ShowMainCommandWindow, so its click leaves the work to the
// panels.
inline constexpr char cmdMainRequest[] = "frmMain.cmdMain(1)";
inline constexpr char cmdPackage[] = "frmMain.cmdPackage";
inline constexpr char cmdPendingReq[] = "frmMain.cmdPendingReq";
// A whole menu on the bar, with DoctorPF and DoctorPFReport as its items; the three are bound
// separately.
inline constexpr char cmdPF[] = "frmMain.cmdPF";
inline constexpr char cmdPrepaid[] = "frmMain.cmdPrepaid";
inline constexpr char cmdReceivableEntry[] = "frmMain.cmdReceivableEntry";
inline constexpr char cmdSlip[] = "frmMain.cmdSlip";
inline constexpr char cmdUserlogs[] = "frmMain.cmdUserlogs";
inline constexpr char cmdVerifyRights[] = "frmMain.cmdVerifyRights";
inline constexpr char cmdWalkInUpdate[] = "frmMain.cmdWalkInUpdate";
inline constexpr char DoctorPF[] = "frmMain.DoctorPF";
inline constexpr char DoctorPFReport[] = "frmMain.DoctorPFReport";
inline constexpr char Frame3[] = "frmMain.Frame3";
// A submenu of cmbTools that holds cmdInventory, so this key reaches the submenu and cmdInventory
// reaches the single item.
inline constexpr char inv[] = "frmMain.inv";
// Parentheses cannot stand in a C++ identifier, so the index moves behind an underscore while the
// key keeps its form: Label1_1 stands for "frmMain.Label1(1)".
inline constexpr char Label1_1[] = "frmMain.Label1(1)";
inline constexpr char Label1_2[] = "frmMain.Label1(2)";
inline constexpr char Label1_8[] = "frmMain.Label1(8)";
inline constexpr char lblManualPosting[] = "frmMain.Label1(11)";
inline constexpr char lblVerifyRights[] = "frmMain.Label1(12)";
inline constexpr char lblRequest[] = "frmMain.lblRequest";
// The menu item and the button btnAssessment run the same handler but are bound under two keys, so
// switching one key does not name the other.
inline constexpr char mnuAssessment[] = "frmMain.mnuAssessment";
inline constexpr char mnuCancelResult[] = "frmMain.mnuCancelResult";
inline constexpr char mnuCSRRequest[] = "frmMain.mnuCSRRequest";
inline constexpr char mnuInPatient[] = "frmMain.mnuInPatient";
inline constexpr char mnuListAppointment[] = "frmMain.mnuListAppointment";
inline constexpr char mnuNewAppointment[] = "frmMain.mnuNewAppointment";
inline constexpr char mnuPrintRequests[] = "frmMain.mnuPrintRequests";
inline constexpr char mnuPrepaidRequests[] = "frmMain.mnuPrepaidRequests";
inline constexpr char mnuOutPatient[] = "frmMain.mnuOutPatient";
inline constexpr char mnuCashList[] = "frmMain.mnuCashList";
inline constexpr char mnuPatientLedger[] = "frmMain.mnuPatientLedger";
inline constexpr char mnuPendingRequest[] = "frmMain.mnuPendingRequest";
inline constexpr char mnuPharmacyRequest[] = "frmMain.mnuPharmacyRequest";
inline constexpr char mnuRequestCancellation[] = "frmMain.mnuRequestCancellation";
inline constexpr char mnuRequestForm[] = "frmMain.mnuRequestForm";
inline constexpr char mnuResultEntry[] = "frmMain.mnuResultEntry";
inline constexpr char mnuTat[] = "frmMain.mnuTat";

// Every command above; the main window binds each one when it is built.
inline constexpr const char *All[] = {
    btnAdjust, btnAssessment, btnAssessmentStatus, btnBorrow, btnBorrowedFilmsStatus, btnCancellation,
    btnCSRequest, btnDefault, btnDischargePatient, btnExam, btnFilms, btnInRequest, btnInterpretation,
    btnPHRequest, btnRequestEntry, btnRequestStat, btnRequestStatus, btnWaste, cmbCathAdd, cmbDp, cmbModifyRP,
    cmbTools, cmdAppoint, cmdAppointment, cmdCensus, cmdCharge, cmdDuplicate, cmdFileNumbers, cmdInventory,
    cmdLedger, cmdMainResults, cmdMainRequest, cmdPackage, cmdPendingReq, cmdPF, cmdPrepaid,
    cmdReceivableEntry, cmdSlip, cmdUserlogs, cmdVerifyRights, cmdWalkInUpdate, DoctorPF, DoctorPFReport,
    Frame3, inv, Label1_1, Label1_2, Label1_8, lblManualPosting, lblVerifyRights, lblRequest, mnuAssessment,
    mnuCancelResult, mnuCashList, mnuCSRRequest, mnuInPatient, mnuOutPatient, mnuPatientLedger, mnuPendingRequest,
    mnuPharmacyRequest, mnuRequestCancellation, mnuRequestForm, mnuResultEntry, mnuTat, mnuListAppointment,
    mnuNewAppointment, mnuPrintRequests, mnuPrepaidRequests,
};

} // namespace frmMainCommand
