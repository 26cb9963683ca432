// What the main window's buttons, menus and shortcut keys open. Nearly every command opens one
// window of another part of the program on its shared instance, after writing what that window
// reads; a few ask first (the session's administration check, a right, a password).
#include "shell/frmMain.h"

#include "billing/frmBackLog.h"
#include "billing/frmCreditMemo.h"
#include "billing/frmReprint.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "films/frmBorrowedFilmStatus.h"
#include "films/frmFileNumbers.h"
#include "lookups/frmAdmittedER.h"
#include "masters/frmBuildFilms.h"
#include "masters/frmBuildTAT.h"
#include "masters/frmCathLabCon.h"
#include "masters/frmChangeTitle.h"
#include "masters/frmDefaultRadio.h"
#include "masters/frmExamBuild.h"
#include "masters/frmInvConsign.h"
#include "masters/frmRadiologist.h"
#include "platform/agent/Character.h"
#include "platform/components/Components.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "reports/frmCensus.h"
#include "reports/frmDaily.h"
#include "reports/frmDateRange.h"
#include "reports/frmDateRangeWithID.h"
#include "reports/frmDoctorPF.h"
#include "reports/frmLedger.h"
#include "reports/frmPFStat.h"
#include "reports/frmReportBrowser.h"
#include "reports/frmUserLogs.h"
#include "requests/assessment/frmAssess.h"
#include "requests/assessment/frmAssessStatus.h"
#include "requests/assessment/frmVerifySlip.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/receivable/frmReceivableSearch.h"
#include "results/editor/frmInterpretBuild.h"
#include "scheduling/frmAppointment.h"
#include "scheduling/frmEditAppointment.h"
#include "scheduling/frmRequestFormPackage.h"
#include "scheduling/frmRequestPrinting.h"
#include "scheduling/frmScheduling.h"
#include "security/CancelResultGate.h"
#include "security/frmAccess.h"
#include "security/frmColorScheme.h"
#include "security/frmDeletePassword.h"
#include "security/frmSetup.h"
#include "security/frmUserRights.h"
#include "security/frmVerifyRights.h"
#include "shell/MainPanels.h"
#include "sources/frmCSEntry.h"
#include "sources/frmCashList.h"
#include "sources/frmNursingRequest.h"
#include "sources/frmPHEntry.h"
#include "sources/frmWalkInUpdate.h"
#include "worklists/frmChangeRequestDoc.h"
#include "worklists/frmRequestNumEntry.h"
#include "worklists/frmRequestStatus.h"
#include "worklists/frmStatusPatientList.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>

namespace {

// Converted to a QString once, because the message boxes below take it as their title on many
// paths.
const QString ErrorTitle = QString::fromLatin1(errors::ErrorTitle);

// As a template without parameters, each instance is a plain function, so connectCommands can hand
// over &openModal<frmCensus> as a handler without writing a method for it.
template <class W> void openModal()
{
    // The form is the shared instance, so whatever a handler wrote to it beforehand is still there
    // when it shows. A handler that has to set fields fetches the form itself and does not go
    // through openModal.
    ui::showModal(ui::form<W>());
}

// The session's check in front of the administration windows; a refusal says so and the
// command goes no further.
bool administrationAllowed(const QString &refusal, ui::Style icon)
{
    // The check is asked afresh at each command, so the answer follows whoever is logged in at
    // that moment. A yes returns without a message.
    if (core::state().session.CurrentUser.CheckUserSettings())
        return true;
    // The box is shown before false is returned, so callers need no else branch of their own.
    ui::msgBox(refusal, ui::Ok | icon, ErrorTitle);
    return false;
}

// The common wording for verifying rights, user logs and user rights. The setup window uses
// another text and icon and so calls administrationAllowed directly.
bool accessAllowed()
{
    return administrationAllowed(QStringLiteral("Access Denied!"), ui::Exclamation);
}

// Creates an action owned by its menu. The object name matters as much as the caption:
// bindMenuCommands builds the registry key from it and passes over an action without one.
QAction *item(QMenu *menu, const char *name, const char *caption, const QKeySequence &key = {})
{
    QAction *action = menu->addAction(QLatin1String(caption));
    action->setObjectName(QLatin1String(name));
    // With the default argument the sequence is empty, which gives the action no shortcut.
    action->setShortcut(key);
    return action;
}

// The bar owns the new menu, so the pointers kept in the members must not be deleted by hand.
QMenu *menu(QMenuBar *bar, const char *name, const char *caption)
{
    QMenu *m = bar->addMenu(QLatin1String(caption));
    m->setObjectName(QLatin1String(name));
    return m;
}

} // namespace

// Has to run before connectCommands and bindMenuCommands: the first uses the action members
// assigned here, the second finds the menus by the object names set here.
void frmMain::buildMenus()
{
    QMenuBar *bar = menuBar();

    mnuFileMaintanance = menu(bar, "mnuFileMaintanance", "&File");
    QMenu *file = mnuFileMaintanance;
    mnuDefault = item(file, "mnuDefault", "Default Radiologist");
    // The function keys are spread over two menus, F7, F8 and F12 here and F2 to F6 and F11 under
    // Request. A key given to two enabled actions becomes ambiguous in Qt and triggers neither, so
    // check both menus before adding one.
    mnuPendingRequest = item(file, "mnuPendingRequest", "Pending Request", Qt::Key_F7);
    mnuRequestCancellation = item(file, "mnuRequestCancellation", "Request Cancellation", Qt::Key_F8);
    mnuLock = item(file, "mnuLock", "Lock Window", Qt::CTRL | Qt::Key_L);
    mnuRequestForm = item(file, "mnuRequestForm", "Request Form/Chargeslip Duplicate", Qt::CTRL | Qt::Key_R);
    mnuPatientLedger = item(file, "mnuPatientLedger", "Patient Ledger");
    mnuTat = item(file, "mnuTat", "Build Radiology Turn Around Time");
    mnuCancelResult = item(file, "mnuCancelResult", "Cancel Result");
    mnuSetup = item(file, "mnuSetup", "Radiology Setup", Qt::Key_F12);
    mnuChangeDefaultDept = item(file, "mnuChangeDefaultDept", "Change Default Department");
    mnuChangeDefaultDept->setEnabled(false);
    mnuUser = item(file, "mnuUser", "User Settings");
    mnuColorScheme = item(file, "mnuColorScheme", "Color Scheme");
    mnuConsolidated = item(file, "mnuConsolidated", "Consolidated Patient Search");
    // This separator has no name, unlike those called mnuSep01 and the like; either way
    // bindMenuCommands leaves it out.
    file->addSeparator();
    mnuExit = item(file, "mnuExit", "E&xit");

    mnuInquiry = menu(bar, "mnuInquiry", "Result Inquiry");
    mnuInquiryFree = item(mnuInquiry, "mnuInquiryFree", "Free Typing Result ");
    mnuInquiryFormatted = item(mnuInquiry, "mnuInquiryFormatted", "Formatted Results");
    mnuInquiryFree->setEnabled(false);
    // A disabled action cannot be triggered, so the handler that connectCommands attaches to
    // mnuInquiryFormatted stays silent until the action is enabled.
    mnuInquiryFormatted->setEnabled(false);

    mnuCharging = menu(bar, "mnuCharging", "&Request");
    mnuAssessment = item(mnuCharging, "mnuAssessment", "Assessment Entry", Qt::Key_F6);
    mnuOutPatient = item(mnuCharging, "mnuOutPatient", "Out Patient Entry", Qt::Key_F5);
    mnuInPatient = item(mnuCharging, "mnuInPatient", "In Patient Entry", Qt::Key_F4);
    mnuCashList = item(mnuCharging, "mnuCashList", "List of Cash Patient");
    mnuPharmacyRequest = item(mnuCharging, "mnuPharmacyRequest", "Pharmacy Request", Qt::Key_F2);
    mnuCSRRequest = item(mnuCharging, "mnuCSRRequest", "CSR Request", Qt::Key_F3);
    mnuResultEntry = item(mnuCharging, "mnuResultEntry", "Result Entry", Qt::Key_F11);
    mnuCharging->addSeparator()->setObjectName(QStringLiteral("mnuSep01"));
    mnuCreditMemo = item(mnuCharging, "mnuCreditMemo", "Credit Memo");
    mnuCharging->addSeparator();
    mnuListAppointment = item(mnuCharging, "mnuListAppointment", "List of Appointment");
    mnuNewAppointment = item(mnuCharging, "mnuNewAppointment", "New Appointment");
    // The window's "Print Requests" and "Prepaid Requests" buttons are never shown: the queues
    // are reached from here.
    mnuPrintRequests = item(mnuCharging, "mnuPrintRequests", "Print Requests");
    mnuPrepaidRequests = item(mnuCharging, "mnuPrepaidRequests", "Prepaid Requests");

    mnuOptions = menu(bar, "mnuOptions", "Options");
    // The helper menu() works on a menu bar, so a submenu is made directly and must be given its
    // object name by hand on the next line, or it would not be bound.
    mnuOldReports = mnuOptions->addMenu(QStringLiteral("Old Reports"));
    mnuOldReports->setObjectName(QStringLiteral("mnuOldReports"));
    QMenu *old = mnuOldReports;
    mnuReportAudit = item(old, "mnuReportAudit", "Audit Report");
    mnuReportIncome = item(old, "mnuReportIncome", "Income Report");
    mnuProfessional = item(old, "mnuProfessional", "Professional Services Report");
    mnuGrossIncome = item(old, "mnuGrossIncome", "Gross Income Report");
    mnuDailySummaryOPD = item(old, "mnuDailySummaryOPD", "Daily Summary of Charges (OPD)");
    old->addSeparator()->setObjectName(QStringLiteral("mnuSep03"));
    mnuReportStat = item(old, "mnuReportStat", "Statistical Summary");
    mnuReportStatDoctor = item(old, "mnuReportStatDoctor", "Statistical Summary by Referring Doctor");
    old->addSeparator()->setObjectName(QStringLiteral("mnuSep04"));
    mnuDailyProfFees2 = item(old, "mnuDailyProfFees2", "Daily Summary of Professional Fees");
    mnuDailyProfFees = item(old, "mnuDailyProfFees", "Professional Fees");
    mnuUnPF = item(old, "mnuUnPF", "Unsettled Professional Fees");
    mnuReportDoctorContribution = item(old, "mnuReportDoctorContribution", "Doctor's Contribution Report");
    old->addSeparator()->setObjectName(QStringLiteral("mnuSep05"));
    mnuDischargePF = item(old, "mnuDischargePF", "Patient Discharge List of Professional Fee Charges");
    mnuDailyDischargeList = item(old, "mnuDailyDischargeList", "Daily Discharge List");
    mnuDischargeNotice = item(old, "mnuDischargeNotice", "List of Discharge Notices");
    old->addSeparator()->setObjectName(QStringLiteral("mnuSep06"));
    mnuDiagnostic = item(old, "mnuDiagnostic", "Diagnostic Log");
    mnuPFStat = item(mnuOptions, "mnuPFStat", "Professional Fee Status");

    cmdPF = menu(bar, "cmdPF", "Professional Fee");
    DoctorPF = item(cmdPF, "DoctorPF", "Doctor PF");
    DoctorPFReport = item(cmdPF, "DoctorPFReport", "Doctor PF Report");

    cmbTools = menu(bar, "cmbTools", "Tools");
    cmbModifyRP = item(cmbTools, "cmbModifyRP", "Edit Reffering Physician");
    cmbCathAdd = item(cmbTools, "cmbCathAdd", "Add Consignment (CathLab)");
    inv = cmbTools->addMenu(QStringLiteral("Inventory"));
    // Without this name the submenu would get no key, and "frmMain.inv" would not reach it.
    inv->setObjectName(QStringLiteral("inv"));
    cmdInventory = item(inv, "cmdInventory", "Inventory Adjust Physical Count");
    invConsign = item(inv, "invConsign", "Inventory Add Consignment to Report");

    // A menu title that is itself the command.
    cmbDp = bar->addAction(QStringLiteral("Doctor Title"));
    // The bar's addAction takes no object name, so it is set here; the key then comes out as
    // "frmMain.cmbDp".
    cmbDp->setObjectName(QStringLiteral("cmbDp"));
}

// Every menu and menu item under its name, so rights and settings reach it whether or not the
// window has been built yet.
void frmMain::bindMenuCommands()
{
    // An item with the object name mnuTat gets "frmMain.mnuTat", the same text as
    // frmMainCommand::mnuTat. Renaming the object without the constant would part the two.
    const auto command = [](const QObject *control) { return QStringLiteral("frmMain.") + control->objectName(); };
    // findChildren searches the whole tree below the window, so nested menus such as mnuOldReports
    // and inv are found without being listed.
    for (QMenu *m : findChildren<QMenu *>())
        if (!m->objectName().isEmpty())
            ui::commands().bind(command(m), m);
    // Every QMenu also carries an action for its own title, which has no object name here and so
    // is skipped; the menu itself was bound in the loop before. Named separators such as mnuSep01
    // are stopped by the second test.
    for (QAction *action : findChildren<QAction *>())
        if (!action->objectName().isEmpty() && !action->isSeparator())
            ui::commands().bind(command(action), action);
}

// Needs both the panels and the menus to exist, since it reads the button pointers from Panels and
// the actions from the members that buildMenus fills.
void frmMain::connectCommands()
{
    MainPanels *p = Panels;
    // The panels switch themselves on a main button's click; the window opens what two of
    // them stand for.
    for (std::size_t i = 0; i < p->cmdMain.size(); ++i)
        ui::connect(p->cmdMain[i], &QPushButton::clicked, this, [this, i] {
            // Calling cmdMain_Click here instead would switch the panel a second time, as the
            // panels already react to the same click.
            if (i == 0 || i == 3)
                ShowMainCommandWindow(int(i));
        });

    // Shortens the connection of a push button to a method of this window. The handlers take no
    // argument, so the checked flag that clicked carries is dropped.
    const auto click = [this](QPushButton *button, void (frmMain::*handler)()) {
        ui::connect(button, &QPushButton::clicked, this, handler);
    };
    // The counterpart for windows that need no preparation: control and signal are generic, so it
    // serves buttons and menu actions alike, and the target is a free function such as
    // openModal<frmCensus>.
    const auto opens = [this](auto *control, auto signal, void (*open)()) { ui::connect(control, signal, this, open); };
    const auto clicked = &QPushButton::clicked;
    const auto triggered = &QAction::triggered;

    // The command band.
    click(p->cmdPackage, &frmMain::cmdPackage_Click);
    click(p->cmdPrepaid, &frmMain::cmdPrepaid_Click);
    // The band's button and the maintenance panel's cmdAppointment share one handler, so a change
    // in cmdAppointment_Click shows in both places.
    click(p->cmdScheduledRequests, &frmMain::cmdAppointment_Click);
    click(p->cmdAppoint, &frmMain::cmdAppoint_Click);
    click(p->lblRequest, &frmMain::lblRequest_Click);
    click(p->cmdPendingReq, &frmMain::cmdPendingReq_Click);
    click(p->btnRequestStat, &frmMain::btnRequestStat_Click);

    // The request panel.
    click(p->cmdCharge, &frmMain::cmdCharge_Click);
    click(p->btnAssessment, &frmMain::btnAssessment_Click);
    click(p->btnInRequest, &frmMain::btnInRequest_Click);
    click(p->btnPHRequest, &frmMain::btnPHRequest_Click);
    click(p->btnCSRequest, &frmMain::btnCSRequest_Click);
    click(p->btnBorrow, &frmMain::OpenBorrow);
    click(p->btnBorrowedFilmsStatus, &frmMain::btnBorrowedFilmsStatus_Click);

    // The maintenance panel.
    opens(p->btnExam, clicked, &openModal<frmExamBuild>);
    opens(p->btnInterpretation, clicked, &openModal<frmInterpretBuild>);
    opens(p->btnDefault, clicked, &openModal<frmRadiologist>);
    opens(p->btnFilms, clicked, &openModal<frmBuildFilms>);
    click(p->cmdVerifyRights, &frmMain::cmdVerifyRights_Click);
    // Goes to the second log-in directly, without the choice by site that mnuCancelResult_Click
    // makes first.
    click(p->cmdDeleteResult, &frmMain::PLogin);
    click(p->cmdUserlogs, &frmMain::cmdUserlogs_Click);
    click(p->cmdAppointment, &frmMain::cmdAppointment_Click);
    click(p->cmdReceivableEntry, &frmMain::cmdReceivableEntry_Click);
    click(p->cmdUserRights, &frmMain::cmdUserRights_Click);
    opens(p->cmdCensus, clicked, &openModal<frmCensus>);
    opens(p->cmdFileNumbers, clicked, &openModal<frmFileNumbers>);
    click(p->cmdLedger, &frmMain::cmdLedger_Click);
    opens(p->cmdSlip, clicked, &openModal<frmVerifySlip>);
    click(p->cmdDuplicate, &frmMain::cmdDuplicate_Click);
    opens(p->cmdWalkInUpdate, clicked, &openModal<frmWalkInUpdate>);
    click(p->btnCancellation, &frmMain::btnCancellation_Click);
    opens(p->btnAssessmentStatus, clicked, &openModal<frmAssessStatus>);
    click(p->btnDischargePatient, &frmMain::OpenDischargeNotices);
    opens(p->btnRequestEntry, clicked, &openModal<frmBackLog>);
    click(p->btnWaste, &frmMain::btnWaste_Click);
    click(p->btnAdjust, &frmMain::btnAdjust_Click);
    // The panel's Request Status picture opens what the band's button of the same right opens.
    ui::connect(p->btnRequestStatus, &QToolButton::clicked, this, &frmMain::btnRequestStat_Click);

    // The File menu.
    const auto on = [this](QAction *action, void (frmMain::*handler)()) {
        ui::connect(action, &QAction::triggered, this, handler);
    };
    // Not the window of the maintenance panel's btnDefault: that one opens frmRadiologist, this
    // one frmDefaultRadio.
    opens(mnuDefault, triggered, &openModal<frmDefaultRadio>);
    on(mnuPendingRequest, &frmMain::mnuPendingRequest_Click);
    on(mnuRequestCancellation, &frmMain::btnCancellation_Click);
    on(mnuLock, &frmMain::mnuLock_Click);
    on(mnuRequestForm, &frmMain::cmdDuplicate_Click);
    on(mnuPatientLedger, &frmMain::cmdLedger_Click);
    on(mnuTat, &frmMain::mnuTat_Click);
    on(mnuCancelResult, &frmMain::mnuCancelResult_Click);
    on(mnuSetup, &frmMain::mnuSetup_Click);
    on(mnuUser, &frmMain::mnuUser_Click);
    opens(mnuColorScheme, triggered, &openModal<frmColorScheme>);
    opens(mnuConsolidated, triggered, &openModal<frmAdmittedER>);
    on(mnuInquiryFormatted, &frmMain::OpenFormattedResultInquiry);

    // The Request menu.
    on(mnuAssessment, &frmMain::btnAssessment_Click);
    on(mnuOutPatient, &frmMain::cmdCharge_Click);
    on(mnuInPatient, &frmMain::btnInRequest_Click);
    on(mnuCashList, &frmMain::ShowCashList);
    on(mnuPharmacyRequest, &frmMain::btnPHRequest_Click);
    on(mnuCSRRequest, &frmMain::btnCSRequest_Click);
    // The menu has no main button behind it that would switch the panel, so it calls
    // cmdMain_Click, which does both the switch and the opening of the worklist. The lambda
    // supplies the index 0.
    ui::connect(mnuResultEntry, triggered, this, [this] { cmdMain_Click(0); });
    opens(mnuCreditMemo, triggered, &openModal<frmCreditMemo>);
    // Opens the same window as the band's cmdAppoint, but in "EDIT" mode and with the other set of
    // buttons.
    on(mnuListAppointment, &frmMain::ShowAppointmentSearch);
    opens(mnuNewAppointment, triggered, &openModal<frmAppointment>);
    on(mnuPrintRequests, &frmMain::lblRequest_Click);
    on(mnuPrepaidRequests, &frmMain::cmdPrepaid_Click);

    // The Options menu.
    const std::pair<QAction *, const char *> dateRange[] = {
        {mnuReportAudit, "auditqova"},       {mnuReportIncome, "incomeqova"},
        {mnuProfessional, "professional"},   {mnuGrossIncome, "GROSSINCOME"},
        {mnuDailySummaryOPD, "DAILYSUMMARY_OPD"}, {mnuReportStat, "statqova"},
        {mnuReportStatDoctor, "statdocqova"}, {mnuUnPF, "UNPROFFEES"},
        {mnuReportDoctorContribution, "doctorcontribution"}, {mnuDiagnostic, "DIAGNOSTICLOG"},
    };
    // The init-capture copies the pointer to the code, which stays valid after the loop because
    // string literals live as long as the program. Audit Report, for example, ends in
    // OpenDateRangeReport with "auditqova".
    for (const auto &[action, code] : dateRange)
        ui::connect(action, triggered, this, [this, code = code] { OpenDateRangeReport(QLatin1String(code)); });
    const std::pair<QAction *, const char *> daily[] = {
        {mnuDailyProfFees2, "DAILYPROFFEES"},
        {mnuDischargePF, "DAILYDISCHARGEPF"},
        {mnuDailyDischargeList, "DAILYDISCHARGE"},
        {mnuDischargeNotice, "DISCHARGENOTICE"},
    };
    // Kept apart from the table above because these codes travel through the handover state to
    // frmDaily, not through a field of frmDateRange.
    for (const auto &[action, code] : daily)
        ui::connect(action, triggered, this, [this, code = code] { OpenDailyReport(QLatin1String(code)); });
    // One method serves both items: true leads to the date range for the fees report, false to the
    // status window, with the same password question in front.
    ui::connect(mnuDailyProfFees, triggered, this, [this] { OpenProfessionalFees(true); });
    ui::connect(mnuPFStat, triggered, this, [this] { OpenProfessionalFees(false); });

    // The Professional Fee and Tools menus, and the doctor title.
    opens(DoctorPF, triggered, &openModal<frmDoctorPF>);
    ui::connect(DoctorPFReport, triggered, this, [] {
        frmDateRangeWithID &report = ui::form<frmDateRangeWithID>();
        // Set on each opening, before the window is shown, since the instance is shared and keeps
        // the value it last had.
        report.ReportCode = QStringLiteral("DOCTORPF");
        ui::showModal(report);
    });
    opens(cmbModifyRP, triggered, &openModal<frmChangeRequestDoc>);
    opens(cmbCathAdd, triggered, &openModal<frmCathLabCon>);
    on(cmdInventory, &frmMain::cmdInventory_Click);
    opens(invConsign, triggered, &openModal<frmInvConsign>);
    opens(cmbDp, triggered, &openModal<frmChangeTitle>);
}

// For callers other than the main buttons themselves, such as the Result Entry menu item. The
// panel is switched first, so the window opens over the matching panel.
void frmMain::cmdMain_Click(int index)
{
    Panels->cmdMain_Click(index);
    ShowMainCommandWindow(index);
}

// The worklist and the report browser stay open beside the main window; the report browser
// belongs to it (kept above it, and closed with it).
void frmMain::ShowMainCommandWindow(int index)
{
    // Index 0 opens the worklist and index 3 the report browser; with another index nothing opens
    // and only the panel switch counts.
    if (index == 0) {
        ui::show(ui::form<frmStatusPatientList>());
    } else if (index == 3) {
        frmReportBrowser &browser = ui::form<frmReportBrowser>();
        // Called for its side effect: it makes Qt create the native window. Before that
        // windowHandle() returns null, and the call on it two lines further down would go through
        // a null pointer.
        browser.winId();
        // The main window has no handle until its own native window exists. In that case the
        // browser is still shown, only without the tie to an owner.
        if (QWindow *owner = windowHandle())
            browser.windowHandle()->setTransientParent(owner);
        ui::show(browser);
    }
}

void frmMain::cmdPackage_Click()
{
    // The same shared window serves the prepaid queue, so Mode is written at each opening;
    // otherwise it would come up in the mode used last.
    frmRequestFormPackage &package = ui::form<frmRequestFormPackage>();
    package.Mode = QStringLiteral("CLINICAL_MODULE");
    ui::showModal(package);
}

void frmMain::cmdPrepaid_Click()
{
    // Differs from cmdPackage_Click only in the mode, which has to be set before the modal call
    // because that call does not return until the window is closed.
    frmRequestFormPackage &package = ui::form<frmRequestFormPackage>();
    package.Mode = QStringLiteral("PREPAID_MODULE");
    ui::showModal(package);
}

void frmMain::cmdAppointment_Click()
{
    openModal<frmScheduling>();
}

// The appointments due, to mark who came: no search and no editing from here.
void frmMain::cmdAppoint_Click()
{
    // The mode goes into the handover state before the form is fetched, so it is already in place
    // if fetching builds the window for the first time.
    core::state().handover.AppointmentListMode = QStringLiteral("SHOW");
    frmEditAppointment &list = ui::form<frmEditAppointment>();
    // These three settings outlast the showing, as the instance is shared. ShowAppointmentSearch
    // sets each of them to the opposite, so a control changed in one method needs its counterpart
    // in the other.
    list.Command1->setEnabled(false);
    list.cmdEdit->setVisible(false);
    list.cmdPresent->setVisible(true);
    ui::showModal(list);
}

// The whole book of the department, to find, revoke or correct an appointment: the buttons as
// designed, whatever a showing of today's list left them.
void frmMain::ShowAppointmentSearch()
{
    core::state().handover.AppointmentListMode = QStringLiteral("EDIT");
    frmEditAppointment &list = ui::form<frmEditAppointment>();
    // After a showing from cmdAppoint_Click the search button would still be disabled, Edit hidden
    // and Present visible; the three lines undo exactly that.
    list.Command1->setEnabled(true);
    list.cmdEdit->setVisible(true);
    list.cmdPresent->setVisible(false);
    ui::showModal(list);
}

void frmMain::lblRequest_Click()
{
    openModal<frmRequestPrinting>();
}

void frmMain::cmdPendingReq_Click()
{
    // A local object, so the wait lasts until the handler returns, which is after the modal window
    // has been closed.
    ui::Hourglass wait;
    // The character may not have been created, so the pointer is tested before it is told to stop.
    if (BonziCharacter)
        BonziCharacter->Stop();
    openModal<frmNursingRequest>();
}

// The menu opens the same queue without the hourglass.
void frmMain::mnuPendingRequest_Click()
{
    if (BonziCharacter)
        BonziCharacter->Stop();
    openModal<frmNursingRequest>();
}

void frmMain::ShowCashList()
{
    openModal<frmCashList>();
}

void frmMain::btnRequestStat_Click()
{
    // Declared before the window is opened so that it covers the opening too; a temporary without
    // a name would end on this same line.
    ui::Hourglass wait;
    openModal<frmRequestStatus>();
}

void frmMain::btnAssessment_Click()
{
    openModal<frmAssess>();
}

void frmMain::btnInRequest_Click()
{
    openModal<frmInPatient>();
}

void frmMain::btnPHRequest_Click()
{
    openModal<frmPHEntry>();
}

void frmMain::btnCSRequest_Click()
{
    openModal<frmCSEntry>();
}

void frmMain::btnBorrowedFilmsStatus_Click()
{
    openModal<frmBorrowedFilmStatus>();
}

void frmMain::cmdVerifyRights_Click()
{
    // On a refusal the user has already seen the message, so the handler simply ends.
    if (accessAllowed())
        openModal<frmVerifyRights>();
}

void frmMain::cmdUserlogs_Click()
{
    if (accessAllowed())
        openModal<frmUserLogs>();
}

void frmMain::cmdUserRights_Click()
{
    // The check sits in the handler and not in the connection, so callers such as mnuUser_Click
    // cannot reach the rights editor without it.
    if (accessAllowed())
        openModal<frmUserRights>();
}

// The rights editor is an administration window whichever command opens it, so the menu asks
// the same check as the maintenance button.
void frmMain::mnuUser_Click()
{
    cmdUserRights_Click();
}

void frmMain::mnuSetup_Click()
{
    // Passes its own text and the critical icon, which is why accessAllowed() does not fit here.
    if (administrationAllowed(QStringLiteral("System Settings Access Denied!"), ui::Critical))
        openModal<frmSetup>();
}

// Both rights are asked, whichever answers yes.
void frmMain::cmdReceivableEntry_Click()
{
    const clsCurrentUser &user = core::state().session.CurrentUser;
    // Both answers are stored before they are combined. Written straight into the condition, ||
    // would skip the second question once the first says yes.
    const bool administrator = user.HAVE_RIGHTS(QStringLiteral("A"));
    const bool supervisor = user.HAVE_RIGHTS(QStringLiteral("S"));
    // One of the two is enough: a user without "A" but with "S" gets the search window, and a user
    // with neither gets the message.
    if (administrator || supervisor)
        openModal<frmReceivableSearch>();
    else
        ui::msgBox(QStringLiteral("Unauthorized Access."), ui::Ok | ui::Critical, ErrorTitle);
}

void frmMain::cmdLedger_Click()
{
    openModal<frmLedger>();
}

void frmMain::cmdDuplicate_Click()
{
    // Shown without being modal, unlike most windows opened here, so the main window stays usable
    // beside it.
    ui::show(ui::form<frmReprint>());
}

void frmMain::btnCancellation_Click()
{
    // Gives the maintenance button and the F8 menu item one slot in the form the connection
    // helpers expect.
    OpenRequestCancellation();
}

void frmMain::btnWaste_Click()
{
    // AdjustFilms takes no argument, so the member carries the choice, 2 for waste and 1 for
    // adjustment, and has to be set before the call.
    FilmAdjustOrWaste = 2;
    AdjustFilms();
}

void frmMain::btnAdjust_Click()
{
    // Must be written even if it was 1 before, since a preceding btnWaste_Click leaves 2 behind.
    FilmAdjustOrWaste = 1;
    AdjustFilms();
}

// The hospital's out-patient password, then the administrator's right.
void frmMain::mnuTat_Click()
{
    frmAccess &access = ui::form<frmAccess>();
    // Returns once the password window is closed; CanAccess holds its outcome only after that.
    ui::showModal(access);
    // Either failure ends in the same message. With CanAccess false the || stops there and the
    // right is not asked at all; with it true the right "A" decides.
    if (!access.CanAccess || !core::state().session.CurrentUser.HAVE_RIGHTS(QStringLiteral("A"))) {
        ui::msgBox(QStringLiteral("Access Denied!"), ui::Ok | ui::Exclamation, QStringLiteral("Message"));
        return;
    }
    openModal<frmBuildTAT>();
}

// One site lets its administrators cancel results as themselves; every other site asks for the
// log-in of whoever cancels.
void frmMain::mnuCancelResult_Click()
{
    const core::Session &session = core::state().session;
    // Any site code other than "WOBE" takes the log-in path, an empty one included, so a new site
    // needs no entry here.
    if (core::state().hospital.SiteCode != QLatin1String("WOBE")) {
        PLogin();
        return;
    }
    if (session.CurrentUser.CheckUserSettings()) {
        frmRequestNumEntry &cancellation = ui::form<frmRequestNumEntry>();
        // No second log-in on this path: the cancellation is recorded under the employee code of
        // the user already logged in.
        cancellation.CancelledBy = session.UserEmployeeCode;
        ui::showModal(cancellation);
        return;
    }
    // The attempt is logged before the box appears, so the entry does not wait for the user to
    // close the message.
    core::SharedFunctions().Update_LogFile(session.UserEmployeeCode, QStringLiteral("Tried opening cancel result.; "));
    ui::msgBox(QStringLiteral("Access Denied!"), ui::Ok | ui::Exclamation, ErrorTitle);
}

// The second person logs in on a session object of the gate's own, over the program's
// connection: the logged-in user, his rights and the commands they enabled stay as they were.
void frmMain::PLogin()
{
    // The gate receives the log-in as a callable and decides itself whether to run it. It gives
    // back the employee code of the person cancelling, or no value if cancelling may not go on.
    const std::optional<QString> canceller = security::cancelResultGate([this] {
        // Lives only inside the lambda, so whatever this log-in changes on the object ends with
        // it, and session.CurrentUser is not touched.
        clsCurrentUser gate;
        // A borrowed pointer: the connection belongs to the program and has to outlive this
        // object, which it does as the object ends with the lambda.
        gate.SQLConnection = &core::db();
        gate.PasswordDeptCode = QStringLiteral("IMG");
        gate.hwndParentForm = this;
        gate.ShowMain();
        // Connected is read after ShowMain has returned. Without a log-in the empty string tells
        // the gate that nobody identified himself.
        return gate.Connected ? gate.employeecode : QString();
    });
    // Without a canceller no window opens, and the CancelledBy of an earlier cancellation stays
    // unused on the shared form.
    if (!canceller)
        return;
    frmRequestNumEntry &cancellation = ui::form<frmRequestNumEntry>();
    // The code of the person who passed the gate, not of the logged-in user. It replaces the value
    // from the previous opening before the window is shown.
    cancellation.CancelledBy = *canceller;
    ui::showModal(cancellation);
}

void frmMain::OpenDateRangeReport(const QString &reportCode)
{
    frmDateRange &report = ui::form<frmDateRange>();
    // The shared form keeps its last code, so each caller writes its own before showing; reports
    // of different kinds would otherwise mix.
    report.ReportCode = reportCode;
    ui::showModal(report);
}

void frmMain::OpenDailyReport(const QString &reportCode)
{
    // frmDaily gets its report through the handover state, so the code must be stored before
    // openModal fetches and shows the window.
    core::state().handover.DailyReportCode = reportCode;
    openModal<frmDaily>();
}

// The user's password again, and right 1 of the logged-in user, whoever typed the password.
void frmMain::OpenProfessionalFees(bool report)
{
    frmDateRange &range = ui::form<frmDateRange>();
    // The code is set before the password is asked and taken back at the end. With report false
    // the date range form is fetched but left as it is.
    if (report)
        range.ReportCode = QStringLiteral("PROFFEES");
    frmDeletePassword &password = ui::form<frmDeletePassword>();
    // The label belongs to a shared password window, so its text is set at each use.
    password.lblRemarks->setText(QStringLiteral("User Login Information needed."));
    ui::showModal(password);
    // Both must hold. A correct password with the right missing gives the same message as a
    // password window that was not confirmed.
    if (password.OKProceed && core::state().rights.RightRequestEntry) {
        if (report)
            ui::showModal(range);
        else
            openModal<frmPFStat>();
    } else {
        ui::msgBox(QStringLiteral("Insufficient User Rights."));
    }
    // Runs on both outcomes, after the report window has closed and after a refusal, so "PROFFEES"
    // does not stay behind on the shared form.
    if (report)
        range.ReportCode.clear();
}

// The inventory component is made at start-up only when the inventory menu and the right of
// the user who started the program allowed it; a user who gained the menu at a later log-in is
// told rather than left with a command that does nothing.
void frmMain::cmdInventory_Click()
{
    // The component is looked up at each click and may be absent. The return after Adjust() keeps
    // the explanation below for the absent case alone.
    if (const auto &inventory = components::globals().InventoryComponent) {
        inventory->Adjust();
        return;
    }
    ui::msgBox(QStringLiteral("The physical count cannot be adjusted in this session: the inventory component is "
                              "loaded only when the program starts with a user who holds the inventory right.\n"
                              "Please close the program and start it again."),
               ui::Ok | ui::Information, ErrorTitle);
}
