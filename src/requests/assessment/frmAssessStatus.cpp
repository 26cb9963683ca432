/*
 * Lists a department's cash assessments in a grid, from which a selected one can be revoked or its
 * charge slip printed. A search gathers the text, the two options and the current revenue ID,
 * binds the result to the grid, then restores captions and widths and reddens the revoked lines.
 * Revoking and printing work on the grid's current row and take their keys from its cells, some in
 * columns of zero width, so the column order must match the statement's. The department, user,
 * hospital and setup switches come from the shared core state.
 */
#include "requests/assessment/frmAssessStatus.h"

#include "requests/assessment/AssessmentList.h"
#include "requests/shared/RequestPrinting.h"
#include "lookups/ListWindowParts.h"
#include "reports/ReportLauncher.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"
#include "shell/DepartmentOptions.h"
#include "shell/InterfaceUtilities.h"
#include "core/AuditLog.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The list's columns (the statement's, from 1).
enum Col { TransNum = 1, Patient, Code, Description, AssessNo, Amount, Status, Revenue, TransDate, IDNum, ORNumber, Empty };
// Indexed by Col, with entry 0 for the column before TransNum. TransNum, Code, Revenue and Empty
// have width 0 and so stay out of sight, yet their cells are still filled: cmdRevoke_Click reads
// TransNum and Revenue from them. A column added to the statement needs its place both here and in
// Col.
constexpr int ColumnWidths[] = {100, 0, 4000, 0, 3000, 1250, 1000, 1000, 0, 2000, 1000, 1500, 0};

// The trailing space separates the caption from the section name that retitle() appends.
const QString Caption = QStringLiteral("Patient`s Assessment Status ");

void log(const QString &text)
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

QString reportPath(const char *file)
{
    return ModFunc::AppPath() + QStringLiteral("\\Reports\\") + QLatin1String(file);
}

} // namespace

frmAssessStatus::frmAssessStatus(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    // Button 0 is left out: it is built hidden and never joins the layout, so the department
    // choices start at index 1. A change of department comes back through retitle().
    std::vector<QRadioButton *> options(optDepartment.begin() + 1, optDepartment.end());
    m_departments = std::make_unique<shell::DepartmentOptions>(std::move(options), [this] { retitle(); });
    ui::connect(chkShowPrevious, &QCheckBox::clicked, this, &frmAssessStatus::chkShowPrevious_Click);
    ui::connect(cmdReprint, &QPushButton::clicked, this, &frmAssessStatus::cmdReprint_Click);
    ui::connect(cmdRevoke, &QPushButton::clicked, this, &frmAssessStatus::cmdRevoke_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmAssessStatus::cmdClose_Click);
    // Row 0 holds the captions, so a click there sorts by the column under the mouse, provided
    // there is a row beneath it.
    ui::connect(grdTable, &FlexGrid::MouseUp, this, [this](Qt::MouseButton) {
        if (grdTable->MouseRow() == 0 && grdTable->Rows() > 1)
            ModFunc::SortGridByColumn(grdTable->MouseCol(), *grdTable);
    });
    // Captured only once the controls are built and connected, since this is the state Form_Load
    // puts back.
    m_built.capture(*this);
}

frmAssessStatus::~frmAssessStatus() = default;

void frmAssessStatus::buildUi()
{
    setObjectName(QStringLiteral("frmAssessStatus"));
    setWindowTitle(Caption);
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, Caption);
    Shape2 = band.Shape2;
    Label6 = band.Label6;

    auto *departments = new QHBoxLayout;
    for (size_t i = 0; i < optDepartment.size(); ++i) {
        optDepartment[i] = new QRadioButton(this);
        optDepartment[i]->setObjectName(QStringLiteral("optDepartment%1").arg(i));
        optDepartment[i]->setVisible(false);
        if (i > 0)
            departments->addWidget(optDepartment[i]);
    }
    departments->addStretch(1);
    layout->addLayout(departments);

    auto *search = new QGroupBox(this);
    auto *searchLayout = new QHBoxLayout(search);
    auto *labels = new QVBoxLayout;
    labels->addWidget(new QLabel(QStringLiteral("Patient Name"), search));
    labels->addWidget(new QLabel(QStringLiteral("(Lastname, FirstName, MiddleName)"), search));
    searchLayout->addLayout(labels);
    txtLastname = new QLineEdit(search);
    // Lets eventFilter see Enter in this box and run the search.
    txtLastname->installEventFilter(this);
    searchLayout->addWidget(txtLastname, 1);
    optLastName = new QRadioButton(QStringLiteral("&Last Name"), search);
    optHospNum = new QRadioButton(QStringLiteral("&HospNum"), search);
    optLastName->setChecked(true);
    searchLayout->addWidget(optLastName);
    searchLayout->addWidget(optHospNum);
    layout->addWidget(search);
    chkShowPrevious = new QCheckBox(QStringLiteral("&Show Previous Assessments"), this);
    layout->addWidget(chkShowPrevious);

    auto *list = new QGroupBox(this);
    auto *listLayout = new QVBoxLayout(list);
    grdTable = new FlexGrid(list);
    grdTable->setSelectionMode(FlexGrid::SelectionByRow);
    // Only the fixed rows remain, so loops that start at FixedRows() find nothing to do before the
    // first search.
    grdTable->setRows(grdTable->FixedRows());
    grdTable->setMinimumSize(760, 300);
    listLayout->addWidget(grdTable, 1);
    listLayout->addWidget(new QLabel(QStringLiteral("Double-click on the grid you want to be reprint"), list));
    layout->addWidget(list, 1);

    auto *buttons = new QHBoxLayout;
    mnuReport = new QPushButton(QStringLiteral("Report"), this);
    auto *menu = new QMenu(mnuReport);
    QAction *printList = menu->addAction(QStringLiteral("Print List"));
    ui::connect(printList, &QAction::triggered, this, &frmAssessStatus::MnuPrintList_Click);
    mnuReport->setMenu(menu);
    cmdReprint = new QPushButton(QStringLiteral("&Print Charge Slip"), this);
    cmdRevoke = new QPushButton(QStringLiteral("&Revoke"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    buttons->addWidget(mnuReport);
    buttons->addStretch(1);
    for (QPushButton *button : {cmdReprint, cmdRevoke, cmdClose}) {
        // In a QDialog an auto-default button can be pressed by Enter while another control has
        // the focus; these three must be chosen deliberately.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    // Both stay off until LoadAssessments brings back at least one row.
    cmdReprint->setEnabled(false);
    cmdRevoke->setEnabled(false);
    layout->addLayout(buttons);
    showColumns();
}

// The built state is restored first, so that the colours, department choices and title are laid
// over it and not undone by it. No search is run here; the list fills on Enter in the search box
// or a click on the check box.
void frmAssessStatus::Form_Load()
{
    m_built.restore();
    if (const std::optional<security::ColorScheme> scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
        for (size_t i = 1; i < optDepartment.size(); ++i)
            scheme->applyBand({optDepartment[i]});
    }
    m_departments->rebuild();
    retitle();
    log(QStringLiteral("Open Assessment Status; "));
    ColorStatusRows();
}

// Runs at load and again as the callback of the department buttons. It changes the title only and
// does not search again. The focus moves only when the box is visible, because at load the window
// may not be showing yet.
void frmAssessStatus::retitle()
{
    Label6->setText(QLatin1Char(' ') + Caption + core::state().department.CurrentSectionName);
    if (txtLastname->isVisible())
        txtLastname->setFocus();
}

// The list's columns, captioned and sized, as it opens empty and after each search.
void frmAssessStatus::showColumns()
{
    // Widens the grid but never narrows it, so columns that a bound recordset brought are kept.
    if (grdTable->Cols() < int(std::size(ColumnWidths)))
        grdTable->setCols(int(std::size(ColumnWidths)));
    const QStringList captions = assessment::listColumns();
    for (int col = 0; col < int(std::size(ColumnWidths)); ++col) {
        grdTable->setColWidth(col, ColumnWidths[col]);
        // Captions count from 0 and grid columns from 1: AssessNo, column 5, takes captions[4].
        // Columns beyond the list of captions keep the heading they have.
        if (col >= 1 && col - 1 < captions.size())
            grdTable->setTextMatrix(0, col, captions[col - 1]);
    }
}

void frmAssessStatus::LoadAssessments()
{
    const ui::Hourglass busy;
    assessment::ListSearch search;
    search.revenueID = core::state().department.CurrentRevenueID;
    search.text = txtLastname->text();
    search.byHospNum = optHospNum->isChecked();
    search.showPrevious = chkShowPrevious->isChecked();
    const db::Recordset rs = assessment::listAssessments(core::db(), search);
    // The sort belongs to the rows about to be replaced, so it is cleared before the new ones are
    // bound.
    ModFunc::ClearGridSort(*grdTable);
    grdTable->bindRecordset(rs);
    cmdReprint->setEnabled(!rs.empty());
    cmdRevoke->setEnabled(!rs.empty());
    // Must follow the binding, which can change the columns; the colouring comes last because it
    // reads the Status cells of the new rows.
    showColumns();
    ColorStatusRows();
}

void frmAssessStatus::ColorStatusRows()
{
    // Status is column 7, so the grid needs at least 8 columns before that cell can be read.
    if (grdTable->Cols() <= Status)
        return;
    // Colouring works through the grid's current cell, so the position is noted here and put back
    // at the end. Without that the user's row would move, and Revoke and Print act on the current
    // row.
    const int row = grdTable->Row();
    const int col = grdTable->Col();
    for (int r = grdTable->FixedRows(); r < grdTable->Rows(); ++r) {
        if (grdTable->TextMatrix(r, Status).trimmed() != QLatin1String("REVOKED"))
            continue;
        grdTable->setRow(r);
        for (int c = 1; c < grdTable->Cols(); ++c) {
            grdTable->setCol(c);
            grdTable->setCellForeColor(Qt::red);
        }
    }
    // The old position is restored only where it still exists in the grid.
    if (row < grdTable->Rows())
        grdTable->setRow(row);
    if (col < grdTable->Cols())
        grdTable->setCol(col);
}

bool frmAssessStatus::CanRevokeAssessment(const QString &assessNum)
{
    return assessment::CanRevokeAssessment(core::db(), assessNum);
}

void frmAssessStatus::txtLastname_Enter()
{
    // An empty box is accepted for the ordinary list, but not together with previous assessments,
    // where a search text is required.
    if (txtLastname->text().trimmed().isEmpty() && chkShowPrevious->isChecked()) {
        ui::msgBox(QStringLiteral("Please enter a search text."), ui::Ok | ui::Critical, QStringLiteral("MESSAGE"));
        return;
    }
    LoadAssessments();
}

// Reached only by a user's click, since clicked is not emitted when code sets the box. Both
// ticking and unticking search again, and both need a search text.
void frmAssessStatus::chkShowPrevious_Click()
{
    if (txtLastname->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Please enter a search text."), ui::Ok | ui::Information);
        return;
    }
    LoadAssessments();
}

void frmAssessStatus::cmdRevoke_Click()
{
    const int row = grdTable->Row();
    // Revenue, column 8, is the highest column read below, so this one test covers TransNum and
    // AssessNo as well.
    if (row < grdTable->FixedRows() || grdTable->Cols() <= Revenue)
        return;
    // Approval comes before any check or question; without it the handler ends with no message and
    // nothing changed.
    const security::ActingUser acting;
    if (!acting.approved())
        return;
    const QString assessNum = grdTable->TextMatrix(row, AssessNo).trimmed();
    if (assessNum.isEmpty())
        return;
    // An early refusal that spares the user the question. It does not settle the matter, as the
    // assessment can change while the question is open, so the result of RevokeAssessment is
    // tested too.
    if (!CanRevokeAssessment(assessNum)) {
        ui::msgBox(QStringLiteral("You cannot revoke this Assessment."), ui::Ok | ui::Information,
                   QString::fromLatin1(errors::ErrorTitle));
        return;
    }
    if (ui::msgBox(QStringLiteral("Are you sure to revoke assessment?"), ui::YesNo | ui::Critical) != ui::Answer::Yes)
        return;
    if (!assessment::RevokeAssessment(core::db(), grdTable->TextMatrix(row, TransNum),
                                      assessNum, grdTable->TextMatrix(row, Revenue))) {
        // Paid while the question was open.
        ui::msgBox(QStringLiteral("You cannot revoke this Assessment."), ui::Ok | ui::Information,
                   QString::fromLatin1(errors::ErrorTitle));
        // Searches again so that the list shows the status that caused the refusal.
        LoadAssessments();
        return;
    }
    ui::msgBox(QStringLiteral("Assessment has been revoked."), ui::Ok | ui::Information);
    log(QStringLiteral("Click Revoke; "));
    LoadAssessments();
}

void frmAssessStatus::cmdReprint_Click()
{
    const int row = grdTable->Row();
    // IDNum, column 10, is the highest column read here.
    if (row < grdTable->FixedRows() || grdTable->Cols() <= IDNum)
        return;
    const core::State &s = core::state();
    const QString assessNum = grdTable->TextMatrix(row, AssessNo);
    // Kept in the member because PrintAssessmentSlip takes only the number and prints the
    // patient's name from here.
    m_patient = grdTable->TextMatrix(row, Patient);
    const QString idNum = grdTable->TextMatrix(row, IDNum);
    const QString revenue = s.department.CurrentRevenueID;
    printing::ReportSink &sink = printing::reportSink();
    // With this switch on, the stored procedure runs, the reprint is audited and logged, and the
    // slip is previewed; the return then skips the new-format slip and the request form.
    if (s.setup.SetupClientForm) {
        core::db().call(QStringLiteral("radiology.spRadio_AssessmentReprint"), {assessNum});
        audit::write(core::db(), audit::loggedIn(), audit::reprintAssessmentSlip(assessNum));
        log(QStringLiteral("Click Reprint; "));
        sink.preview(reportPath("ChargeSlip.rpt"), QStringLiteral("CHARGESLIP"), {assessNum, QStringLiteral("CASH"), revenue});
        return;
    }
    sink.open(reportPath("ChargeSlip_NewFormat.rpt"), QStringLiteral("RADIOLOGY"),
              {assessNum, idNum, revenue, s.hospital.HospitalAddress, s.hospital.HospitalName,
               s.session.CurrentUser.employeename, QStringLiteral("1")});
    sink.show(QStringLiteral("Assessment Slip"), false);
    // The request form is printed in addition to the slip, not instead of it.
    if (s.setup.SetupCashRequestForm) {
        sink.open(reportPath("RadioConsultationChargedCash.rpt"), QStringLiteral("RADIOLOGY"),
                  {assessNum, revenue, s.hospital.HospitalName, s.hospital.HospitalAddress, s.hospital.HospitalExtraLine});
        sink.show(QStringLiteral("Radiology Request Form"), false);
    }
}

// The hospital number and the doctor, which the list does not carry, come from the assessment's
// first line.
void frmAssessStatus::PrintAssessmentSlip(const QString &assessNum)
{
    // m_patient is not looked up from the number: it must already hold the name belonging to this
    // assessment, as cmdReprint_Click sets it from the row.
    const core::State &s = core::state();
    // The lowest ID counts as the first line. If the number has no lines, the hospital number and
    // doctor print empty.
    const db::Recordset first = core::db().query(
        "SELECT HospNum, DoctorName FROM billing.tbCashAssessment WHERE RefNum = :number ORDER BY ID LIMIT 1",
        {{":number", assessNum}});
    QDateTime now = core::db().serverNow();
    // Drops the seconds and keeps the date: 14:35:47 becomes 14:35:00.
    now.setTime(QTime(now.time().hour(), now.time().minute()));
    printing::reportSink().showByName(
        reportPath("AssessSlip.rpt"),
        {{"@REFNUM", assessNum},
         {"TITLE", s.department.CurrentDepartmentForm + QStringLiteral(" ASSESSMENT NO. ") + assessNum},
         {"PATIENT", m_patient},
         {"COMPANY", QString()},
         {"ADMNO", QString()},
         {"ISSUER", s.session.CurrentUser.employeename},
         {"REMARKS", QString()},
         {"USERID", s.session.CurrentUser.employeecode},
         {"CHARGEDATE", now},
         {"HOSPITAL", s.hospital.HospitalName},
         {"ADDRESS", s.hospital.HospitalAddress},
         {"TIN", QString()},
         {"HOSPNUM", first.empty() ? QString() : first.text(0, "HospNum")},
         {"ROOMNUM", QStringLiteral("OPD")},
         {"DOCTOR", first.empty() ? QString() : first.text(0, "DoctorName")},
         {"AGE", QString()}},
        QStringLiteral("Assessment Slip ") + assessNum, false);
}

// The department's lines of the server's day, whatever the search boxes hold.
void frmAssessStatus::MnuPrintList_Click()
{
    const core::State &s = core::state();
    // Taken from the server's clock, so a workstation with a wrong date still prints the right
    // day. It is passed twice, which keeps the list to that single day.
    const QString today = core::db().serverNow().date().toString(QStringLiteral("MM/dd/yyyy"));
    printing::ReportSink &sink = printing::reportSink();
    sink.open(reportPath("ReportAssessmentAll.RPT"), QStringLiteral("RADIOLOGY"),
              {QStringLiteral("A"), today, today, s.department.CurrentRevenueID, s.hospital.HospitalName,
               s.hospital.HospitalAddress});
    sink.show(QStringLiteral("LIST OF ASSESSMENTS"), false);
}

void frmAssessStatus::cmdClose_Click()
{
    log(QStringLiteral("Exit Assessment Status; "));
    close();
}

bool frmAssessStatus::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtLastname && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Qt reports the main Enter key and the keypad's as different keys, so both are tested.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The search is called straight from an event handler, which no exception may leave
            // under Qt, hence the guard. Returning true then ends the key press here, so the
            // dialog does not also act on Enter.
            ui::guarded(this, [this] { txtLastname_Enter(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
