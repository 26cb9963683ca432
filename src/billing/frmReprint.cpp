/*
 * Finds a patient's admission, lists its charges in the current department and prints a charge's
 * slip or request form again. The patient list fills the patient boxes, View Charges fills the
 * grid for that admission, and both print buttons work from the focused grid line. choose copies
 * that line's slip number, day and encoder into members, from which ReprintChargeSlip later prints
 * without looking at the grid. The patient boxes supply further report values, so they and the
 * grid have to belong to the same admission. m_loaded marks one opening, from Form_Load to done.
 */
#include "billing/frmReprint.h"

#include "core/AccountLookups.h"
#include "core/AuditLog.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "lookups/ListWindowParts.h"
#include "lookups/clsPatientInfo.h"
#include "lookups/frmPatientList.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/Convert.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "reports/ReportLauncher.h"
#include "requests/shared/RequestPrinting.h"
#include "security/ColorScheme.h"
#include "shell/DepartmentOptions.h"
#include "shell/InterfaceUtilities.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The charges list: header and width (twips) of columns 1 to 7.
const struct
{
    // Entry 0 describes grid column 1, so emptyGrid reads entry c - 1: column 4 takes
    // "DESCRIPTION" from entry 3.
    const char *header;
    int width;
} ChargeColumns[] = {{"REF. #", 1000}, {"DATE", 2000},   {"CODE", 1000},   {"DESCRIPTION", 3000},
                     {"QTY", 1000},    {"AMOUNT", 1000}, {"ENCODER", 1000}};

namespace Col {
// These columns are read back for printing, so they have to follow both the order of ChargeColumns
// and the cells LoadCharges writes.
inline constexpr int RefNum = 1;
inline constexpr int Date = 2;
inline constexpr int Code = 3;
inline constexpr int Encoder = 7;
} // namespace Col

const QString RequestFormTitle = QStringLiteral("Radiology Request Form");

} // namespace

frmReprint::frmReprint(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReprint"));
    buildUi();
    m_built.capture(*this);
}

frmReprint::~frmReprint() = default;

void frmReprint::buildUi()
{
    resize(FlexGrid::twipsToPixels(10800), FlexGrid::twipsToPixels(7600));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("Charge and Request Slip Duplicate"));
    Shape2 = band.Shape2;
    // The band's own heading serves as Label4 and is renamed to match, because this window gives
    // the name Label6 to the second caption below.
    Label4 = band.Label6;
    Label4->setObjectName(QStringLiteral("Label4"));
    Label6 = new QLabel(QStringLiteral("Registered Outpatients "), Shape2);
    Label6->setObjectName(QStringLiteral("Label6"));
    Shape2->layout()->addWidget(Label6);

    optDepartment = shell::DepartmentOptions::makeRow(*this, *layout);

    auto *patient = new QFrame(this);
    patient->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(patient);
    // The caption goes into col and the edit into col + 1, so neighbouring boxes are two columns
    // apart. The member is taken by reference: the call itself sets the pointer.
    const auto box = [&](QLineEdit *&edit, const char *name, const char *caption, int row, int col) {
        edit = new QLineEdit(patient);
        edit->setObjectName(QLatin1String(name));
        grid->addWidget(new QLabel(QLatin1String(caption), patient), row, col);
        grid->addWidget(edit, row, col + 1);
    };
    box(txtSearch, "txtSearch", "HospNum/Last Name:", 0, 0);
    cmdSearch = new QPushButton(QStringLiteral("Find"), patient);
    cmdViewCharges = new QPushButton(QStringLiteral("View Charges"), patient);
    cmdViewCharges->setToolTip(QStringLiteral("View charge(s) by admission"));
    grid->addWidget(cmdSearch, 0, 2);
    grid->addWidget(cmdViewCharges, 0, 3);
    box(txtHospNum, "txtHospNum", "Hospital No.:", 1, 0);
    box(txtIDNum, "txtIDNum", "Adm No.:", 1, 2);
    box(txtLastName, "txtLastName", "Name:", 2, 0);
    box(txtCompany, "txtCompany", "Company:", 2, 2);
    box(txtRoom, "txtRoom", "Room:", 3, 0);
    layout->addWidget(patient);

    fraCharges = new QGroupBox(QStringLiteral("CHARGES"), this);
    fraCharges->setObjectName(QStringLiteral("fraCharges"));
    auto *charges = new QVBoxLayout(fraCharges);
    grdTable = new FlexGrid(fraCharges);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    grdTable->setSelectionMode(FlexGrid::SelectionByRow);
    // Column 0 plus the seven of ChargeColumns. It has to precede emptyGrid, which writes columns
    // 1 to 7.
    grdTable->setCols(8);
    emptyGrid();
    charges->addWidget(grdTable, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdPrint = new QPushButton(QStringLiteral("&Print Chargeslip"), fraCharges);
    cmdRequestForm = new QPushButton(QStringLiteral("&Print Request Form"), fraCharges);
    for (QPushButton *b : {cmdSearch, cmdViewCharges, cmdPrint, cmdRequestForm}) {
        // Otherwise Enter in one of the boxes could click a button; Enter in txtSearch has its own
        // handling in eventFilter.
        b->setAutoDefault(false);
        b->setObjectName(b == cmdSearch         ? QStringLiteral("cmdSearch")
                         : b == cmdViewCharges  ? QStringLiteral("cmdViewCharges")
                         : b == cmdPrint        ? QStringLiteral("cmdPrint")
                                                : QStringLiteral("cmdRequestForm"));
    }
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdRequestForm);
    charges->addLayout(buttons);
    layout->addWidget(fraCharges, 1);

    // The options count from 1, so the unused entry 0 is left out.
    std::vector<QRadioButton *> options(optDepartment.begin() + 1, optDepartment.end());
    m_departments = std::make_unique<shell::DepartmentOptions>(std::move(options), [this] { switched(); });
    txtSearch->installEventFilter(this);
    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmReprint::cmdSearch_Click);
    ui::connect(cmdViewCharges, &QPushButton::clicked, this, &frmReprint::cmdViewCharges_Click);
    ui::connect(cmdPrint, &QPushButton::clicked, this, &frmReprint::cmdPrint_Click);
    ui::connect(cmdRequestForm, &QPushButton::clicked, this, &frmReprint::cmdRequestForm_Click);
    ui::connect(grdTable, &FlexGrid::EnterCell, this, &frmReprint::grdTable_EnterCell);
    ui::connect(grdTable, &FlexGrid::MouseUp, this, [this](Qt::MouseButton) { grdTable_MouseUp(); });
}

void frmReprint::Form_Load()
{
    // Loading again while the window is open must not wipe the patient and the charges on show.
    // done clears the flag, so the next opening starts afresh.
    if (m_loaded)
        return;
    m_loaded = true;
    m_built.restore();
    const core::State &s = core::state();
    if (const auto scheme = security::ColorScheme::load(s.setup)) {
        scheme->applyBand({Shape2});
        // The heading sits on the band too: it takes the text colour, or the band would hide it.
        scheme->applyOther({Label4, Label6});
    }
    // A current department beyond the eleventh has no option: none is chosen and the department
    // stays as it is.
    if (s.setup.SetupUnifiedSections)
        m_departments->rebuild();
    log(QStringLiteral("Open Reprint Charge Slip Form; "));
}

void frmReprint::switched()
{
    // Reads the section from the shared state, which must already hold the new department when
    // this callback runs. A section named "CT" gives "CT CHARGES".
    fraCharges->setTitle(core::state().department.CurrentSectionName + QStringLiteral(" CHARGES"));
}

void frmReprint::log(const QString &text)
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

void frmReprint::cmdSearch_Click()
{
    auto &list = ui::form<frmPatientList>();
    // The options have to be set before showModal, which returns only once the list has closed;
    // the choice is then read from the same object.
    list.ListOption = 3;
    list.SearchField = 3;
    list.SearchString = txtSearch->text();
    list.ComboBoxEnable = true;
    ui::showModal(list);
    // Closed without a choice, the list hands back nobody and the window stays as it is.
    if (list.isCancel)
        return;
    txtIDNum->setText(list.Idnumber);
    txtHospNum->setText(list.HospNumber);
    // The former patient's charges go at once, and the grid stays empty until View Charges is
    // pressed.
    emptyGrid();
    loadPatientDetails();
}

// No charge listed, the columns captioned: as the window opens and before each patient's charges.
void frmReprint::emptyGrid()
{
    // Cutting the grid down to its fixed rows drops every charge line. The captions go into row 0,
    // so the grid needs at least one fixed row.
    grdTable->setRows(grdTable->FixedRows());
    for (int c = 1; c <= 7; ++c) {
        grdTable->setColWidth(c, ChargeColumns[c - 1].width);
        grdTable->setTextMatrix(0, c, QLatin1String(ChargeColumns[c - 1].header));
    }
}

void frmReprint::loadPatientDetails()
{
    // Both number boxes have to be filled beforehand, as they are the lookup's only keys; of the
    // result only the first row is used.
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.sp_Hemo_PatientInfoForSOA"),
                                             {txtHospNum->text(), txtIDNum->text()});
    if (rs.empty())
        return;
    txtLastName->setText(rs.text(0, "PatientName"));
    txtCompany->setText(rs.text(0, "company"));
    txtRoom->setText(rs.text(0, "RoomID"));
}

void frmReprint::cmdViewCharges_Click()
{
    // The admission number is the only patient key LoadCharges passes on, so there is nothing to
    // look up without it.
    if (txtIDNum->text().isEmpty()) {
        ui::msgBox(QStringLiteral("There was a problem retrieving patient`s admission number."), ui::Ok | ui::Critical,
                   QString::fromLatin1(errors::ErrorTitle));
        return;
    }
    LoadCharges();
}

void frmReprint::LoadCharges()
{
    // Read before the grid is emptied, so a failing read leaves the lines already listed.
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_ChargesbyPatient"),
                                             {core::state().department.CurrentRevenueID, txtIDNum->text()});
    emptyGrid();
    // Zero quantities and amounts show as nothing.
    const auto number = [](const QString &text, const QString &pattern) {
        return rt::Val(text) == 0 ? QString() : rt::Format(text, pattern);
    };
    for (int i = 0; i < rs.count(); ++i) {
        // Records count from 0 and grid lines from 1, below the captions: record 0 goes to row 1,
        // for which the grid must first have 2 rows.
        const int row = i + 1;
        grdTable->setRows(row + 1);
        const Money amount = rs.money(i, "Amount");
        grdTable->setTextMatrix(row, 1, rs.text(i, "RefNum"));
        // The text has to begin with the ten characters mm/dd/yyyy, because choose parses the day
        // back out of this cell.
        grdTable->setTextMatrix(row, 2, rt::Format(rs.dateTime(i, "TransDate"), QStringLiteral("mm/dd/yyyy hh:mmAM/PM")));
        grdTable->setTextMatrix(row, 3, rs.text(i, "ItemID"));
        grdTable->setTextMatrix(row, 4, rs.text(i, "Description"));
        grdTable->setTextMatrix(row, 5, number(rs.text(i, "Quantity"), QStringLiteral("0")));
        grdTable->setTextMatrix(row, 6, amount == Money() ? QString() : rt::Format(amount, QStringLiteral("0.00")));
        grdTable->setTextMatrix(row, 7, rs.text(i, "UserID"));
    }
    // Set after the loop, so the buttons end up matching the whole list, whatever
    // grdTable_EnterCell did to them while it was being filled.
    cmdPrint->setEnabled(!rs.empty());
    cmdRequestForm->setEnabled(!rs.empty());
}

void frmReprint::grdTable_EnterCell()
{
    // A line without a reference number has no slip to print, so the buttons follow that cell as
    // the focus moves.
    const bool charge = !grdTable->TextMatrix(grdTable->Row(), Col::RefNum).isEmpty();
    cmdPrint->setEnabled(charge);
    cmdRequestForm->setEnabled(charge);
}

void frmReprint::grdTable_MouseUp()
{
    // Releasing the mouse on the captions sorts by that column. Printing is not upset by the new
    // order, since choose reads the focused line's own cells and not a record index.
    if (grdTable->MouseRow() == 0 && grdTable->MouseCol() >= 0)
        ModFunc::SortGridByColumn(grdTable->MouseCol(), *grdTable);
}

QString frmReprint::chosenSlip() const
{
    const int r = grdTable->Row();
    // With no charges listed the focus can rest on the caption row, and without this test "REF. #"
    // would be taken for a slip number.
    if (r < grdTable->FixedRows() || r >= grdTable->Rows())
        return {};
    return grdTable->TextMatrix(r, Col::RefNum).trimmed();
}

bool frmReprint::choose()
{
    // With no slip on the focused line the method returns false and leaves the members of an
    // earlier choice untouched.
    const QString slip = chosenSlip();
    if (slip.isEmpty())
        return false;
    const int r = grdTable->Row();
    m_chosenSlip = slip;
    // The list shows the charge's date and time; the slip carries its day.
    const QDate day = QDate::fromString(grdTable->TextMatrix(r, Col::Date).left(10), QStringLiteral("MM/dd/yyyy"));
    // The cell's first ten characters are its day, so a charge made at 02:30PM is kept as 00:00 of
    // that day. Text that does not parse gives a null date.
    m_chosenDate = day.isValid() ? QDateTime(day, QTime(0, 0)) : QDateTime();
    m_chosenEncoder = grdTable->TextMatrix(r, Col::Encoder);
    return true;
}

void frmReprint::cmdPrint_Click()
{
    if (!choose())
        return;
    const QString slip = m_chosenSlip;
    // Logged before the preview, so the click is on record even when the report fails to open.
    log(QStringLiteral("Click Print; "));
    const core::State &s = core::state();
    // The values go over as an unnamed list, so their order is all that ties them to the report's
    // parameters.
    printing::reportSink().preview(ModFunc::AppPath() + QStringLiteral("\\Reports\\ChargeSlip_NewFormat.rpt"),
                                   QStringLiteral("CHARGESLIP"),
                                   {slip, txtIDNum->text().trimmed(), s.department.CurrentRevenueID,
                                    s.hospital.HospitalAddress, s.hospital.HospitalName,
                                    s.session.CurrentUser.employeename, QStringLiteral("1")});
}

void frmReprint::cmdRequestForm_Click()
{
    if (!choose())
        return;
    const QString slip = m_chosenSlip;
    // choose has just checked the focused row, so it needs no second range test here.
    const QString item = grdTable->TextMatrix(grdTable->Row(), Col::Code);
    const core::State &s = core::state();
    const QString site = s.hospital.SiteCode;
    printing::ReportSink &sink = printing::reportSink();
    // The two forms take their values in different orders: this one starts with the slip, the
    // other with the department, followed by slip and item.
    if (site != QLatin1String("QOVA")) {
        sink.open(ModFunc::AppPath() + QStringLiteral("\\Reports\\RadioConsultationCharged.rpt"), QStringLiteral("RADIOLOGY"),
                  {slip, s.department.CurrentRevenueID, s.hospital.HospitalName, s.hospital.HospitalAddress,
                   s.hospital.HospitalExtraLine, s.session.CurrentUser.employeename, txtHospNum->text(), QString()});
        // Subreports attach to the report opened last, so they come after open and before show.
        if (s.ris.RisPrintPatientPhoto)
            sink.openSubreport(QStringLiteral("PatientPhoto"), QStringLiteral("Patient_data"), {txtHospNum->text()});
    } else {
        sink.open(ModFunc::AppPath() + QStringLiteral("\\Reports\\RadioNurseRequest.rpt"), QStringLiteral("RADIOLOGY"),
                  {s.department.CurrentRevenueID, slip, item});
    }
    // This site is not "QOVA", so the two subreports go with the consultation form opened in the
    // first branch above.
    if (site == QLatin1String("ZUB"))
        for (const char *name : {"ItemCharged", "ItemCharged2"})
            sink.openSubreport(QLatin1String(name), QStringLiteral("RADIOLOGY"),
                               {slip, s.department.CurrentRevenueID, txtHospNum->text()});
    sink.show(RequestFormTitle, false);
}

QString frmReprint::GetEncoderName(const QString &employeeId) const
{
    const db::Recordset rs = core::db().query(
        "SELECT LastName, FirstName FROM password.tbPasswordMain WHERE EmployeeID = :id", {{":id", employeeId}});
    // An unknown employee gives an empty name, and the slip is then printed with a blank ISSUER
    // instead of being refused.
    if (rs.empty())
        return {};
    return rs.text(0, "LastName") + QStringLiteral(", ") + rs.text(0, "FirstName");
}

QString frmReprint::GetRequestingDoctor(const QString &refNum, const QString &patientType) const
{
    // patientType is the "I" or "O" that ReprintChargeSlip derives from the admission number. Only
    // the first row counts, and no row gives an empty doctor.
    const db::Recordset rs =
        core::db().call(QStringLiteral("radiology.spRadio_GetRequestingDoctor"), {refNum, patientType});
    return rs.empty() ? QString() : rs.text(0, "DoctorName");
}

void frmReprint::ReprintChargeSlip()
{
    // Needs an earlier successful choose. The remembered line is printed even if the grid's focus
    // has moved since.
    if (m_chosenSlip.isEmpty())
        return;
    const core::State &s = core::state();
    const QString slip = m_chosenSlip;
    const QString employee = s.session.CurrentUser.employeecode;
    // Written ahead of the lookups and the report, so the entry stands even if one of them fails
    // afterwards.
    audit::write(core::db(), audit::loggedIn(), audit::reprintChargeSlip(slip));
    // The slip names the patient the window shows.
    const QString idNum = txtIDNum->text().trimmed();
    const QString hospNum = txtHospNum->text();
    // The last character decides: "12345" gives "I", while "12345B" and an empty number give "O".
    // The empty test has to come first, because back() must not be called on an empty string.
    const QString patientType = !idNum.isEmpty() && idNum.back().isDigit() ? QStringLiteral("I") : QStringLiteral("O");
    const QString doctor = GetRequestingDoctor(slip, patientType);
    const QString company = StoredProcs::GetAccountDisplay(txtIDNum->text());
    clsPatientInfo patient;
    // A patient who is not found leaves the age blank and does not stop the slip.
    const QString age = patient.Search(hospNum.trimmed(), {}, {}, {}) ? patient.Age() : QString();
    core::db().call(QStringLiteral("radiology.spRadio_ChargesbySlip"), {slip, employee});
    // These values are matched by name, unlike the ordered lists of the two print buttons, so
    // entries may change places but their names must stay as the report spells them.
    const std::vector<std::pair<QString, QVariant>> named{
        {"TITLE", s.handover.DepartmentDisplayName + QStringLiteral(" COST CENTER SLIP")},
        {"PATIENT", txtLastName->text()},
        {"COMPANY", company},
        {"ADMNO", idNum},
        {"ISSUER", GetEncoderName(m_chosenEncoder)},
        {"REMARKS", QStringLiteral("/")},
        {"USERID", employee},
        {"CHARGEDATE", m_chosenDate},
        {"HOSPITAL", s.hospital.HospitalName},
        {"ADDRESS", s.hospital.HospitalAddress},
        {"TIN", QString()},
        {"HOSPNUM", hospNum},
        {"ROOMNUM", txtRoom->text()},
        {"DOCTOR", doctor},
        {"REQUESTINGNURSE", QString()},
        {"AGE", age},
        {"HOSPITALTITLE", s.hospital.HospitalExtraLine},
        {"COSTCENTERNUM", slip},
        {"REMARKSTITLE", QString()},
        // The slip's lines are those written under its number.
        {"@REFNUM", slip},
        {"@IDNUM", idNum},
        {"@REVENUEID", s.department.CurrentRevenueID},
    };
    printing::reportSink().showByName(ModFunc::AppPath() + QStringLiteral("\\Reports\\ChargeSlip.rpt"), named,
                                      QStringLiteral("Charge Slip ") + slip, false);
}

bool frmReprint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Guarded, because Qt does not support exceptions leaving an event handler. Returning
            // true afterwards consumes the key, so the dialog does not act on Enter as well.
            ui::guarded(this, [this] { cmdSearch_Click(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmReprint::done(int result)
{
    if (m_loaded) {
        // Cleared before logging, so a second call of done writes no second exit entry. The guard
        // keeps a failing log write from stopping the window's closing.
        m_loaded = false;
        ui::guarded(this, [this] { log(QStringLiteral("Exit Reprint Charge Slip Form; ")); });
    }
    QDialog::done(result);
}
