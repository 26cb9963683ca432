// The request status list's line commands: the case-number panel, the procedure-time panel, the
// reason panel of a line without result, and the request form's printing.
#include "worklists/frmRequestStatus.h"

#include "core/DepartmentSwitch.h"
#include "core/ServerClock.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "database/LineMoves.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "reports/ReportLauncher.h"
#include "requests/shared/RequestPrinting.h"
#include "security/DepartmentSetup.h"
#include "worklists/RequestStatusList.h"

#include <QAction>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace {

namespace Col = requeststatus::Col;

const QString ProgramTitle = QString::fromLatin1(ui::ProgramTitle);

// The new edit goes back to the caller's member through the reference, since the members start out
// null. The grid must already sit on its frame, because grid->parentWidget() is what makes the
// frame the parent of both label and edit. The label takes column 0 and the edit spans columns 1
// to 3, so rows of boxes line up with the four-column button rows.
QLineEdit *addBox(QGridLayout *grid, int row, const QString &label, QLineEdit *&box, const char *name, bool readOnly)
{
    box = new QLineEdit(grid->parentWidget());
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(readOnly);
    grid->addWidget(new QLabel(label, grid->parentWidget()), row, 0);
    grid->addWidget(box, row, 1, 1, 3);
    return box;
}

// Works as addBox does, but in a single cell, and leaves the signal unconnected; connectPanels
// does that once the buttons exist.
QPushButton *addButton(QGridLayout *grid, int row, int col, const QString &caption, QPushButton *&button, const char *name)
{
    button = new QPushButton(caption, grid->parentWidget());
    button->setObjectName(QLatin1String(name));
    grid->addWidget(button, row, col);
    return button;
}

// Pickers hold minutes: the seconds of a stored or server time are dropped.
void setPickers(QDateEdit *date, QTimeEdit *time, const QDateTime &value)
{
    // Callers replace an invalid time with the server's now before coming here, as QDateEdit and
    // QTimeEdit ignore an invalid value and would go on showing the previous line's. A time of
    // 14:37:52 is shown, and later saved, as 14:37.
    date->setDate(value.date());
    time->setTime(QTime(value.time().hour(), value.time().minute()));
}

// The request table whose case numbers the double click reads, by the current revenue code.
QString caseNumberTableOfRevenue(const QString &revenueId)
{
    if (revenueId == u"XR")
        return QStringLiteral("radiology.tbXRRequest");
    if (revenueId == u"CT")
        return QStringLiteral("radiology.tbCTRequest");
    if (revenueId == u"US")
        return QStringLiteral("radiology.tbULRequest");
    // Any other revenue code has no table to read, so openCaseNumber skips the stored number and
    // goes straight to asking for a proposal.
    return {};
}

} // namespace

// Fills the three frames, which must exist by now, and sets the member pointers that the other
// methods here use without a null check. It has to run before connectPanels and setTimePanelMode.
// Boxes built read-only show the line; the others take the user's entry.
void frmRequestStatus::buildPanels()
{
    auto *caseGrid = new QGridLayout(frmPInfo);
    caseGrid->addWidget(new QLabel(QStringLiteral("Patient Information"), frmPInfo), 0, 0, 1, 4);
    addBox(caseGrid, 1, QStringLiteral("Patient Name"), txtPatName, "txtPatName", true);
    addBox(caseGrid, 2, QStringLiteral("ID Num"), txtIdNumB, "txtIdNumB", true);
    addBox(caseGrid, 3, QStringLiteral("Refnum"), txtRefNumB, "txtRefNumB", true);
    addBox(caseGrid, 4, QStringLiteral("Procedure"), txtRefNumberB, "txtRefNumberB", true);
    addBox(caseGrid, 5, QStringLiteral("Add CaseNum"), txtCaseNum, "txtCaseNum", false);
    addBox(caseGrid, 6, QStringLiteral("Menstration"), txtPeriod, "txtPeriod", false);
    addButton(caseGrid, 7, 2, QStringLiteral("&Save"), cmdSave, "cmdSave");
    addButton(caseGrid, 7, 3, QStringLiteral("&Exit"), cmdExit, "cmdExit");

    auto *timeGrid = new QGridLayout(frmDatetime);
    timeGrid->addWidget(new QLabel(QStringLiteral(" Time of Procedure Done"), frmDatetime), 0, 0, 1, 4);
    addBox(timeGrid, 1, QStringLiteral("Patient Name"), txtPname, "txtPname", true);
    addBox(timeGrid, 2, QStringLiteral("ID Num"), txtIdNum, "txtIdNum", true);
    addBox(timeGrid, 3, QStringLiteral("Refnum"), txtRef, "txtRef", true);
    addBox(timeGrid, 4, QStringLiteral("Procedure"), txtProc, "txtProc", true);
    // Builds one row of the time panel and hands both editors back through the references. The
    // display formats carry no seconds, which matches setPickers.
    const auto pickers = [&](int row, const QString &label, QDateEdit *&date, const char *dateName, QTimeEdit *&time,
                             const char *timeName) {
        date = new QDateEdit(frmDatetime);
        date->setObjectName(QLatin1String(dateName));
        date->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        time = new QTimeEdit(frmDatetime);
        time->setObjectName(QLatin1String(timeName));
        time->setDisplayFormat(QStringLiteral("hh:mm AP"));
        timeGrid->addWidget(new QLabel(label, frmDatetime), row, 0);
        timeGrid->addWidget(date, row, 1);
        timeGrid->addWidget(time, row, 2);
    };
    pickers(5, QStringLiteral("Start Time"), dtBeginDate, "dtBeginDate", dtBeginTime, "dtBeginTime");
    pickers(6, QStringLiteral("End Time"), dtReportDate, "dtReportDate", dtReportTime, "dtReportTime");
    lblStatus = new QLabel(QStringLiteral("Status"), frmDatetime);
    txtStatus = new QLineEdit(frmDatetime);
    txtStatus->setObjectName(QStringLiteral("txtStatus"));
    txtStatus->setReadOnly(true);
    timeGrid->addWidget(lblStatus, 7, 0);
    timeGrid->addWidget(txtStatus, 7, 1, 1, 3);
    addButton(timeGrid, 8, 0, QStringLiteral("Start"), cmdStart, "cmdStart");
    addButton(timeGrid, 8, 1, QStringLiteral("End"), cmdEnd, "cmdEnd");
    addButton(timeGrid, 8, 2, QStringLiteral("Save"), cmdOk, "cmdOk");
    addButton(timeGrid, 8, 3, QStringLiteral("Close"), cmdCancel, "cmdCancel");

    auto *reasonGrid = new QGridLayout(fraNoResult);
    reasonGrid->addWidget(new QLabel(QStringLiteral("Examinations Without Result"), fraNoResult), 0, 0, 1, 4);
    addBox(reasonGrid, 1, QStringLiteral("Patient Name"), txtPatientName, "txtPatientName", true);
    addBox(reasonGrid, 2, QStringLiteral("Adm. No."), txtAdmNum, "txtAdmNum", true);
    addBox(reasonGrid, 3, QStringLiteral("Room"), txtRoom, "txtRoom", true);
    addBox(reasonGrid, 4, QStringLiteral("Hosp. No."), txtHospNum, "txtHospNum", true);
    addBox(reasonGrid, 5, QStringLiteral("Procedure"), txtProcedure, "txtProcedure", true);
    addBox(reasonGrid, 6, QStringLiteral("Ref. No."), txtRefNum, "txtRefNum", true);
    addBox(reasonGrid, 7, QStringLiteral("Imaging Reason : "), txtImaginReason, "txtImaginReason", false);
    // addBox returns only the edit, so the label is fetched back from its cell. The row number
    // here must stay the same as in the addBox call just above; if the rows are renumbered, the
    // cast would pick up another label or meet an empty cell.
    lblimagingReasob = qobject_cast<QLabel *>(reasonGrid->itemAtPosition(7, 0)->widget());
    addBox(reasonGrid, 8, QStringLiteral("Cancel Reason : "), txtCancelReason, "txtCancelReason", false);
    // Kept as a member because cmdEditWOResult_Click hides this label when only the imaging reason
    // is to be edited.
    lblcancelreason = qobject_cast<QLabel *>(reasonGrid->itemAtPosition(8, 0)->widget());
    addButton(reasonGrid, 9, 2, QStringLiteral("Update"), lblUpdateWoResult, "lblUpdateWoResult");
    addButton(reasonGrid, 9, 3, QStringLiteral("Close"), lblCancelNoResult, "lblCancelNoResult");
}

// Besides the panels' own buttons this wires commands built elsewhere (CmdTime, mnuDateandTime,
// cmdEditWOResult, cmdPrint), so those must have been created too.
void frmRequestStatus::connectPanels()
{
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmRequestStatus::cmdSave_Click);
    ui::connect(cmdExit, &QPushButton::clicked, this, &frmRequestStatus::cmdExit_Click);
    ui::connect(cmdStart, &QPushButton::clicked, this, &frmRequestStatus::cmdStart_Click);
    ui::connect(cmdEnd, &QPushButton::clicked, this, &frmRequestStatus::cmdEnd_Click);
    ui::connect(cmdOk, &QPushButton::clicked, this, &frmRequestStatus::cmdOk_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, &frmRequestStatus::cmdCancel_Click);
    ui::connect(CmdTime, &QPushButton::clicked, this, &frmRequestStatus::CmdTime_Click);
    ui::connect(mnuDateandTime, &QAction::triggered, this, &frmRequestStatus::mnuDateandTime_Click);
    ui::connect(cmdEditWOResult, &QPushButton::clicked, this, &frmRequestStatus::cmdEditWOResult_Click);
    ui::connect(lblUpdateWoResult, &QPushButton::clicked, this, &frmRequestStatus::lblUpdateWoResult_Click);
    ui::connect(lblCancelNoResult, &QPushButton::clicked, this, &frmRequestStatus::lblCancelNoResult_Click);
    ui::connect(cmdPrint, &QPushButton::clicked, this, &frmRequestStatus::cmdPrint_Click);
}

// With the ongoing-exam mode the server stamps the times (Start, End) and the pickers only show
// them; without it the technologist types them and saves.
void frmRequestStatus::setTimePanelMode()
{
    const bool ongoing = core::state().ris.RisOngoingExamStatus;
    // The list's type is spelled out because the elements are pointers to different widget
    // classes, from which the loop could not deduce a common type.
    for (QWidget *w : std::initializer_list<QWidget *>{cmdStart, cmdEnd, lblStatus, txtStatus})
        w->setVisible(ongoing);
    // Save and the Start/End pair exclude each other: with the mode on, only SaveProcedureExam can
    // be reached from the panel, with it off only cmdOk_Click.
    cmdOk->setVisible(!ongoing);
    for (QWidget *w : std::initializer_list<QWidget *>{dtBeginDate, dtBeginTime, dtReportDate, dtReportTime})
        w->setEnabled(!ongoing);
}

void frmRequestStatus::placeOverGrid(QFrame *panel)
{
    // The size must be settled first, since the centring below uses the panel's width and height.
    panel->adjustSize();
    // Centres the panel on the grid. With a grid of 800 by 400 at y 60 and a panel of 300 by 200,
    // the panel goes to x = 400 - 150 = 250 and y = 200 - 100 + 60 = 160.
    panel->move(grdRequest->width() / 2 - panel->width() / 2,
                grdRequest->height() / 2 - panel->height() / 2 + grdRequest->y());
    // Brings the panel above its sibling widgets, the grid among them, which could otherwise cover
    // it.
    panel->raise();
    panel->setVisible(true);
}

// A double click at site BIRNOX: the line's case number, proposed when it has none.
void frmRequestStatus::openCaseNumber()
{
    // Request lines start at row 1; a smaller row means that no line is current, and the panel
    // stays closed.
    const int row = grdRequest->Row();
    if (row < 1)
        return;
    const auto cell = [&](int col) { return grdRequest->TextMatrix(row, col); };
    // Nothing of the line shown before stays: its number, its period, its armed Save.
    caseLine = {};
    // An earlier opening may have left these boxes disabled, for a stored number or a male
    // patient, so they are enabled again as well as emptied.
    for (QLineEdit *box : {txtCaseNum, txtPeriod}) {
        box->clear();
        box->setEnabled(true);
    }
    // Save stays off until a proposal arrives further down. cmdSave_Click tests this same state,
    // so the button doubles as the flag that there is a new number to store.
    cmdSave->setEnabled(false);
    placeOverGrid(frmPInfo);
    txtPatName->setText(cell(Col::PatientName));
    txtIdNumB->setText(cell(Col::RegNum));
    txtRefNumB->setText(cell(Col::RefNum));
    txtRefNumberB->setText(cell(Col::Description));
    // A line with status R is turned away while caseLine is still empty, so nothing can be saved
    // for it. The panel is already visible behind the message and is hidden once the message is
    // answered.
    if (cell(Col::Status).trimmed() == u"R") {
        ui::msgBox(QStringLiteral("Cannot Add Case Number if the Procedure was Revoke!"), ui::Ok | ui::Information,
                   ProgramTitle);
        frmPInfo->setVisible(false);
        return;
    }
    // A copy of the line's keys, so that saving still acts on this line if the grid's selection
    // moves while the panel is open.
    caseLine = {cell(Col::RequestNum), cell(Col::HospNum), cell(Col::RefNum), cell(Col::ItemCode), cell(Col::Status)};
    const core::State &s = core::state();
    const QString table = caseNumberTableOfRevenue(s.department.CurrentRevenueID);
    if (!table.isEmpty()) {
        // A table name cannot be a bound parameter, so it is put in with arg() from the fixed
        // names above, while the request number is bound. A null AccessNum comes back as empty
        // text and so counts as having no number yet.
        const db::Recordset stored = core::db().query(
            QStringLiteral("SELECT COALESCE(AccessNum, '') AS AccessNum, Period FROM %1 WHERE RequestNum = :request")
                .arg(table),
            {{":request", caseLine.requestNum}});
        if (!stored.empty()) {
            txtCaseNum->setText(stored.text(0, "AccessNum"));
            txtPeriod->setText(stored.text(0, "Period"));
        }
    }
    // The box keeps its palette between openings, so black is set first; otherwise a stored number
    // would still show in the blue of an earlier proposal.
    QPalette palette = txtCaseNum->palette();
    palette.setColor(QPalette::Text, QColor(Qt::black));
    // The text decides between two cases: an empty box asks the database for a proposal, and a
    // filled one holds a stored number that is only shown.
    if (txtCaseNum->text().trimmed().isEmpty()) {
        const db::Recordset proposal =
            core::db().call(QStringLiteral("radiology.spRadio_CaseNum"), {s.department.CurrentRevenueID, caseLine.itemCode});
        // Without a proposal the boxes stay open for typing, but Save is off and nothing typed is
        // written.
        if (proposal.empty()) {
            cmdSave->setEnabled(false);
        } else {
            txtCaseNum->setText(proposal.text(0, "AccessNum"));
            txtCaseNum->setEnabled(true);
            // Blue marks a number that is only proposed; it is not stored for the line until Save
            // is clicked.
            palette.setColor(QPalette::Text, QColor(0, 0, 255));
            cmdSave->setEnabled(true);
            // For sex M the period box is locked and set to "N/A", replacing a period read from
            // the table. With any other value, an empty one included, the box stays open for
            // entry.
            const bool male = cell(Col::Sex).trimmed() == u"M";
            txtPeriod->setEnabled(!male);
            if (male)
                txtPeriod->setText(QStringLiteral("N/A"));
        }
    } else {
        // A stored number cannot be changed here: both boxes are locked and Save is still off from
        // the reset at the top.
        txtCaseNum->setEnabled(false);
        txtPeriod->setEnabled(false);
    }
    txtCaseNum->setPalette(palette);
    // The number is already filled in or locked, so typing starts in the period box when that is
    // open.
    if (txtPeriod->isEnabled())
        txtPeriod->setFocus();
}

void frmRequestStatus::cmdSave_Click()
{
    // Only the line the panel was opened on with a proposed number is written.
    if (caseLine.requestNum.isEmpty() || !cmdSave->isEnabled())
        return;
    const QString &form = core::state().department.CurrentDepartmentForm;
    // The two conditions run in order: a department form without a case-number table skips the
    // write and gives no message, and only a false return from storeCaseNumber brings up the
    // "already taken" message.
    if (!requeststatus::caseNumberTable(form).isEmpty()
        && !requeststatus::storeCaseNumber(core::db(), form, caseLine.requestNum, caseLine.itemCode, txtCaseNum->text(),
                                           txtPeriod->text()))
        ui::msgBox(QStringLiteral("This Case Number is already taken!"), ui::Ok | ui::Critical, ProgramTitle);
    // Reached after a refused number as well, so another try means opening the panel again from
    // the list.
    frmPInfo->setVisible(false);
    // Declared after the message box and alive until the method returns, so it spans the reload
    // and not the wait for the user's answer.
    ui::Hourglass hourglass;
    LoadRequestList();
}

void frmRequestStatus::cmdExit_Click()
{
    frmPInfo->setVisible(false);
}

void frmRequestStatus::CmdTime_Click()
{
    mnuDateandTime_Click();
}

// The time panel for the selected line: the stored times, or the server's now.
void frmRequestStatus::mnuDateandTime_Click()
{
    const int row = grdRequest->Row();
    // Without a current line every cell reads as empty, which leaves ProcedureRequestNum empty and
    // ends in the "No Entry" message.
    const auto cell = [&](int col) { return row >= 1 ? grdRequest->TextMatrix(row, col) : QString(); };
    ProcedureRequestNum = cell(Col::RequestNum);
    if (ProcedureRequestNum.isEmpty()) {
        ui::msgBox(QStringLiteral("No Entry"));
        return;
    }
    txtPname->setText(cell(Col::PatientName));
    txtIdNum->setText(cell(Col::RegNum));
    txtRef->setText(cell(Col::RefNum));
    txtProc->setText(cell(Col::Description));
    // Start, End and Save take the request and hospital numbers from this copy, not from the grid,
    // so they act on the line shown in the panel.
    timeLine = {ProcedureRequestNum, cell(Col::HospNum), cell(Col::RefNum), cell(Col::ItemCode), cell(Col::Status)};

    const core::State &s = core::state();
    // Read once for both pickers, so a line with neither time stored shows the same minute as its
    // start and its end.
    const QDateTime now = StoredProcs::GetServerDateTime();
    // Whether a department keeps times is derived from its reason table: one that is not split by
    // revenue code does. Changing byRevenue for a department therefore also changes which times
    // this panel loads.
    const bool keepsTimes = !requeststatus::reasonTable(s.department.CurrentDepartmentForm).byRevenue;
    if (s.ris.RisOngoingExamStatus || keepsTimes) {
        const requeststatus::ProcedureTimes times =
            requeststatus::procedureTimes(core::db(), ProcedureRequestNum, s.department.CurrentDepartmentGtype);
        // Each end falls back on its own: a line with a stored start of 09:10 and no end shows
        // 09:10 and the server's current time.
        setPickers(dtBeginDate, dtBeginTime, times.start.isValid() ? times.start : now);
        setPickers(dtReportDate, dtReportTime, times.end.isValid() ? times.end : now);
        // The status box and the Start and End buttons are hidden outside the ongoing-exam mode,
        // so they are set only within it.
        if (s.ris.RisOngoingExamStatus) {
            const requeststatus::TimeState state = requeststatus::timeState(times);
            txtStatus->setText(state.status);
            cmdStart->setEnabled(state.startEnabled);
            cmdEnd->setEnabled(state.endEnabled);
        }
    }
    placeOverGrid(frmDatetime);
}

// Shared by Start (1) and End (0). Only that flag is sent, never a time from the pickers, so the
// stamping is left to the stored procedure.
void frmRequestStatus::SaveProcedureExam(int started)
{
    const core::State &s = core::state();
    try {
        // The arguments are positional, and the user's employee code fills two of them. Only
        // linemoves::Refused is handled here; any other database error leaves the method before
        // the panel is hidden and the list reloaded.
        core::db().call(QStringLiteral("radiology.sp_saveProcedureExam"),
                        {timeLine.requestNum, s.department.CurrentDepartmentGtype, timeLine.hospNum,
                         started ? QStringLiteral("1") : QStringLiteral("0"), s.session.CurrentUser.employeecode,
                         s.session.CurrentUser.employeecode});
    } catch (const linemoves::Refused &refused) {
        // Cancelled at another workstation since the list was loaded: no time is stamped.
        ui::msgBox(refused.message() + QStringLiteral("\n\nNo time was stamped."), ui::Ok | ui::Exclamation);
    }
    // Runs after a refusal too, so the reload replaces the outdated line that led to it.
    frmDatetime->setVisible(false);
    ui::Hourglass hourglass;
    LoadRequestList();
}

void frmRequestStatus::cmdStart_Click()
{
    SaveProcedureExam(1);
}

void frmRequestStatus::cmdEnd_Click()
{
    SaveProcedureExam(0);
}

void frmRequestStatus::cmdOk_Click()
{
    const core::State &s = core::state();
    // The arguments are positional, with the end time before the start time; swapping the two
    // would store them the wrong way round. The values are those in the pickers, to the minute.
    // Unlike Start and End, this leaves the list as it is and does not reload it.
    core::db().call(QStringLiteral("radiology.sp_saveDateandtimeofProcedure"),
                    {timeLine.requestNum, s.department.CurrentDepartmentGtype, timeLine.hospNum,
                     requeststatus::panelTimeText(dtReportDate->date(), dtReportTime->time()),
                     requeststatus::panelTimeText(dtBeginDate->date(), dtBeginTime->time())});
    frmDatetime->setVisible(false);
}

void frmRequestStatus::cmdCancel_Click()
{
    frmDatetime->setVisible(false);
}

void frmRequestStatus::cmdEditWOResult_Click()
{
    // Only a line with status X has its imaging reason edited here; for any other, or with no line
    // current, the click does nothing. The cell is trimmed so that padding around the code does
    // not matter.
    const int row = grdRequest->Row();
    if (row < 1 || grdRequest->TextMatrix(row, Col::Status).trimmed() != u"X")
        return;
    // The cancel reason plays no part for status X, so its box is locked and its label hidden
    // before the panel appears.
    txtCancelReason->setEnabled(false);
    lblcancelreason->setVisible(false);
    LoadReason(QStringLiteral("X"));
    placeOverGrid(fraNoResult);
}

// The line's stored reason; a line not found leaves the panel as it was.
void frmRequestStatus::LoadReason(const QString &status)
{
    const int row = grdRequest->Row();
    const auto cell = [&](int col) { return grdRequest->TextMatrix(row, col); };
    // The status passed in, not the grid's cell, picks both the column read and the box filled: X
    // gives ImagingReason in txtImaginReason, anything else CancelReason in txtCancelReason.
    const bool imaging = status == u"X";
    // A column name cannot be bound, so it is chosen from two literals, while the values are
    // bound. Reference number, item and revenue code together identify the line, and a null reason
    // is read as empty text.
    const db::Recordset rs = core::db().query(
        QStringLiteral("SELECT COALESCE(%1, '') AS Reason FROM radiology.tbRadiologyRequests "
                       "WHERE RefNum = :ref AND ItemID = :item AND RevenueID = :revenue")
            .arg(imaging ? QStringLiteral("ImagingReason") : QStringLiteral("CancelReason")),
        {{":ref", cell(Col::RefNum)}, {":item", cell(Col::ItemCode)}, {":revenue", core::state().department.CurrentRevenueID}});
    if (rs.empty())
        return;
    (imaging ? txtImaginReason : txtCancelReason)->setText(rs.text(0, "Reason"));
    txtPatientName->setText(cell(Col::PatientName));
    txtAdmNum->setText(cell(Col::RegNum));
    txtRoom->setText(cell(Col::Room));
    txtHospNum->setText(cell(Col::HospNum));
    txtProcedure->setText(cell(Col::Description));
    txtRefNum->setText(cell(Col::RefNum));
    // Stores the status passed in, which lblUpdateWoResult_Click tests before it writes anything.
    reasonLine = {cell(Col::RequestNum), cell(Col::HospNum), cell(Col::RefNum), cell(Col::ItemCode), status};
}

void frmRequestStatus::clearReasonPanel()
{
    fraNoResult->setVisible(false);
    for (QLineEdit *box : {txtPatientName, txtAdmNum, txtHospNum, txtProcedure, txtCancelReason, txtRefNum, txtRoom})
        box->clear();
}

// The imaging reason of the line the panel was filled for.
void frmRequestStatus::lblUpdateWoResult_Click()
{
    const core::State &s = core::state();
    if (reasonLine.status == u"X") {
        // The reason is read from tbRadiologyRequests but written to the table that belongs to the
        // department's form, so the target is looked up here.
        const requeststatus::ReasonTable target = requeststatus::reasonTable(s.department.CurrentDepartmentForm);
        db::Params params{{":reason", txtImaginReason->text()}, {":ref", reasonLine.refNum}, {":item", reasonLine.itemCode}};
        QString sql = QStringLiteral("UPDATE %1 SET ImagingReason = :reason WHERE RefNum = :ref AND ItemID = :item")
                          .arg(core::db().checkedTable(target.table));
        // The extra condition and its parameter are added together; one without the other would
        // leave the statement and its bound values out of step.
        if (target.byRevenue) {
            sql += QStringLiteral(" AND RevenueID = :revenue");
            params.emplace_back(":revenue", s.department.CurrentRevenueID);
        }
        core::db().execute(sql, params);
    }
    core::SharedFunctions().Update_LogFile(s.session.UserEmployeeCode,
                                           QStringLiteral("Updated Imaging Reason(") + txtImaginReason->text()
                                               + QStringLiteral(", Refnum ") + reasonLine.refNum
                                               + QStringLiteral(" ItemCode ") + reasonLine.itemCode
                                               + QStringLiteral("); "));
    clearReasonPanel();
}

void frmRequestStatus::lblCancelNoResult_Click()
{
    clearReasonPanel();
}

// The site QOVA's request form from reports/ alone, named values, in a new report window.
void frmRequestStatus::PrintRequestFormQOVA(const QString &refNum, const QString &itemID)
{
    // Values are matched by name here, so their order is free, unlike the OpenReport calls in
    // cmdPrint_Click. The line comes wholly from the arguments, and only the revenue code is taken
    // from the current department.
    printing::reportSink().showByName(ModFunc::AppPath() + QStringLiteral("\\Reports\\RadioNurseRequest.rpt"),
                                      {{QStringLiteral("@REVENUEID"), core::state().department.CurrentRevenueID},
                                       {QStringLiteral("@REFNUM"), refNum},
                                       {QStringLiteral("@ITEMID"), itemID}},
                                      QStringLiteral("Exam Request Form"), false);
}

// The line's request form in the site's template.
void frmRequestStatus::cmdPrint_Click()
{
    const int row = grdRequest->Row();
    PrintRefNum = grdRequest->TextMatrix(row, Col::RefNum);
    core::State &s = core::state();
    // With unified sections the current department is first set from the line's own revenue code.
    // This must come before the report calls, which read CurrentRevenueID through the reference s.
    // Nothing in this method sets the earlier department back.
    if (s.setup.SetupUnifiedSections) {
        // Goes before LoadDepartmentSetup, which is handed the CurrentRevenueID in force after
        // this call.
        StoredProcs::SetCurrentDepartment(grdRequest->TextMatrix(row, Col::RevenueId));
        StoredProcs::LoadDepartmentSetup(s.department.CurrentRevenueID);
    }
    core::SharedFunctions().Update_LogFile(s.session.UserEmployeeCode, QStringLiteral("Click Print Request Form; "));
    const QString &site = s.hospital.SiteCode;
    const QString folder = ModFunc::AppPath() + QStringLiteral("\\Reports\\");
    // The site code picks the template, and a site not named here gets the general one. Each
    // template has its own list of positional values, so a list must be changed together with its
    // report.
    if (site == u"KELDOS") {
        ModFunc::OpenReport(folder + QStringLiteral("RadioConsultation_Version2.rpt"), QStringLiteral("RADIOLOGY"),
                            {PrintRefNum, s.department.CurrentRevenueID, s.hospital.HospitalName, s.hospital.HospitalAddress,
                             s.hospital.HospitalExtraLine, s.session.CurrentUser.employeename, lblHospnum->text()});
    } else if (site == u"QOVA") {
        // Takes the revenue code first and then the line last clicked, from SelectedRefNum and
        // SelectedItemCode, instead of PrintRefNum, which was read from the grid's current row.
        ModFunc::OpenReport(folder + QStringLiteral("RadioNurseRequest.rpt"), QStringLiteral("RADIOLOGY"),
                            {s.department.CurrentRevenueID, SelectedRefNum, SelectedItemCode});
    } else {
        // The item code is passed only with RisSetting13; otherwise an empty string holds its
        // place, so the template still gets eight values.
        ModFunc::OpenReport(folder + QStringLiteral("RadioConsultationCharged.rpt"), QStringLiteral("RADIOLOGY"),
                            {PrintRefNum, s.department.CurrentRevenueID, s.hospital.HospitalName,
                             s.hospital.HospitalAddress, s.hospital.HospitalExtraLine,
                             s.session.CurrentUser.employeename.toUpper(), lblHospnum->text(),
                             s.ris.RisSetting13 ? SelectedItemCode : QString()});
        // The photo subreport is filled only for the general template and needs the main report
        // open, so it comes after OpenReport and depends on ReportOpened.
        if (s.ris.RisPrintPatientPhoto && s.handover.ReportOpened)
            ModFunc::OpenSubreport(QStringLiteral("PatientPhoto"), QStringLiteral("Patient_data"), {lblHospnum->text()});
    }
    // One call shows whichever report was opened above. It stays last so that the subreport has
    // its value before the report is displayed.
    ModFunc::ShowReport(false, QStringLiteral("Exam Request Form"), 0, 1, {}, {}, {}, {}, {});
}
