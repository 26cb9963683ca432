/*
 * Finds a patient's stay and opens its ledger in one of two forms. The search puts the hospital
 * and admission numbers chosen in the patient list into their boxes, and those two boxes are the
 * key for what follows: the details and both reports each query the account header anew from them.
 * With payments included, a statement of account with two subreports previews over the window;
 * otherwise a procedure prepares the department's rows and the report window replaces this one.
 * Header look-ups and reports run through attempt, which turns an exception into a message.
 */
#include "reports/frmLedger.h"

#include "core/State.h"
#include "lookups/ListWindowParts.h"
#include "lookups/frmPatientList.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/Convert.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "reports/DateRangeBuilders.h"
#include "reports/ReportLauncher.h"
#include "reports/ReportWindowParts.h"
#include "reports/frmReport.h"
#include "security/ColorScheme.h"
#include "shell/DepartmentOptions.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// This one carries its folder, ready to follow AppPath(); LedgerTemplate is a bare name, since
// ShowDepartmentLedger needs it both with the folder, for the template test, and without, for the
// launch.
const QString StatementTemplate = QStringLiteral("\\Reports\\StatementOfAccountPatientsLedgerByDepartment.rpt");
const QString LedgerTemplate = QStringLiteral("RadioLedger.rpt");

// The account header of a stay: every value as text, empty when the column is null or no row
// came back. A date reads as the old programs read one without a format.
class AccountHeader
{
public:
    // The query runs in the constructor, so a database failure is thrown from the declaration
    // itself; the functions that declare a header are therefore called inside frmLedger::attempt.
    AccountHeader(const QString &hospNum, const QString &idNum)
        : m_rows(core::db().call(QStringLiteral("radiology.sp_Hemo_PatientInfoForSOA"), {hospNum.trimmed(), idNum}))
    {
    }

    bool found() const { return !m_rows.empty(); }
    QString operator[](const char *column) const
    {
        return m_rows.empty() ? QString() : reports::shownValue(m_rows, 0, QLatin1String(column));
    }
    bool isNull(const char *column) const { return m_rows.empty() || m_rows.isNull(0, column); }
    // The first address line, then a blank and the second when there is one.
    QString address() const
    {
        // The test is for null, not for empty text: "12 Main St" and "Floor 2" give "12 Main St
        // Floor 2", while a null second line leaves "12 Main St" without a trailing blank.
        return isNull("Address2") ? (*this)["Address1"] : (*this)["Address1"] + QLatin1Char(' ') + (*this)["Address2"];
    }

private:
    db::Recordset m_rows;
};

} // namespace

frmLedger::frmLedger(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLedger"));
    buildUi();
    // Captured once everything is built, since Form_Load goes back to this state at each opening.
    m_built.capture(*this);
}

// Defined here, where shell::DepartmentOptions is a complete type, as deleting the object behind
// m_departments requires.
frmLedger::~frmLedger() = default;

void frmLedger::buildUi()
{
    setWindowTitle(QStringLiteral(" "));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("Patient's Ledger "));
    Shape2 = band.Shape2;
    Label6 = band.Label6;
    optDepartment = shell::DepartmentOptions::makeRow(*this, *layout);

    auto *search = new QFrame(this);
    search->setFrameShape(QFrame::StyledPanel);
    auto *searchRow = new QHBoxLayout(search);
    searchRow->addWidget(new QLabel(QStringLiteral("HospNum/Last Name:"), search));
    txtSearch = new QLineEdit(search);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    searchRow->addWidget(txtSearch, 1);
    cmdSearch = new QPushButton(QStringLiteral("&Search"), search);
    searchRow->addWidget(cmdSearch);
    layout->addWidget(search);

    auto *details = new QGroupBox(QStringLiteral("PATIENT DETAILS"), this);
    auto *grid = new QGridLayout(details);
    // Puts the caption in the given column and its box in the next, so a row holds two pairs, at
    // columns 0 and 2: txtHospNum has its caption in column 2 and its box in column 3.
    const auto box = [&](QLineEdit *&edit, const char *name, const char *caption, int row, int col) {
        edit = new QLineEdit(details);
        edit->setObjectName(QLatin1String(name));
        grid->addWidget(new QLabel(QLatin1String(caption), details), row, col);
        grid->addWidget(edit, row, col + 1);
    };
    box(txtIDNum, "txtIDNum", "Adm. No:", 0, 0);
    box(txtHospNum, "txtHospNum", "Hospital No.:", 0, 2);
    box(txtName, "txtName", "Name:", 1, 0);
    box(txtRoom, "txtRoom", "Room.:", 2, 0);
    box(txtRoomRate, "txtRoomRate", "Room Rate:", 2, 2);
    box(txtCompany, "txtCompany", "Company.:", 3, 0);
    layout->addWidget(details);

    chkPayment = new QCheckBox(QStringLiteral("Include &Payment"), this);
    chkPayment->setObjectName(QStringLiteral("chkPayment"));
    layout->addWidget(chkPayment);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdView = new QPushButton(QStringLiteral("&View Ledger"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    // In a dialog, Enter also presses an auto-default button. With that off, Enter in txtSearch
    // starts the search once, through returnPressed, and no button is pressed along with it.
    for (QPushButton *b : {cmdSearch, cmdView, cmdClose})
        b->setAutoDefault(false);

    // The first slot of optDepartment is left out here, just as the colour loop in Form_Load
    // starts at 1.
    std::vector<QRadioButton *> options(optDepartment.begin() + 1, optDepartment.end());
    m_departments = std::make_unique<shell::DepartmentOptions>(std::move(options));
    ui::connect(txtSearch, &QLineEdit::returnPressed, this, &frmLedger::cmdSearch_Click);
    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmLedger::cmdSearch_Click);
    ui::connect(cmdView, &QPushButton::clicked, this, &frmLedger::cmdView_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmLedger::cmdClose_Click);
}

void frmLedger::Form_Load()
{
    m_built.restore();
    chkPayment->setChecked(false);
    const core::State &s = core::state();
    if (const auto scheme = security::ColorScheme::load(s.setup)) {
        scheme->applyBand({Shape2});
        for (size_t i = 1; i < optDepartment.size(); ++i)
            security::ColorScheme::paintBackground(optDepartment[i], scheme->band);
        scheme->applyOther({Label6});
    }
    // Without unified sections the window works on the current department and shows no option.
    if (s.setup.SetupUnifiedSections)
        attempt([this] { m_departments->rebuild(); });
}

// An exception ends the work at that point, but the caller carries on after the message: a failed
// rebuild of the departments in Form_Load still lets the window open. Only what derives from
// std::exception is caught.
void frmLedger::attempt(const std::function<void()> &work)
{
    try {
        work();
    } catch (const std::exception &e) {
        ui::msgBox(errors::logged(this, e), ui::Ok | ui::Critical);
    }
}

void frmLedger::cmdSearch_Click()
{
    auto &list = ui::form<frmPatientList>();
    list.ListOption = 3;
    list.SearchField = 3;
    list.SearchString = txtSearch->text();
    list.ComboBoxEnable = true;
    ui::showModal(list);
    // Closed without a choice, the list hands back nobody and the window stays as it is.
    if (list.isCancel)
        return;
    // Both numbers must be in their boxes before the details load, because loadPatientDetails
    // reads them from there and not from the list.
    txtHospNum->setText(list.HospNumber);
    txtIDNum->setText(list.Idnumber);
    attempt([this] { loadPatientDetails(); });
}

void frmLedger::loadPatientDetails()
{
    const AccountHeader header(txtHospNum->text(), txtIDNum->text());
    if (!header.found())
        return;
    txtName->setText(header["PatientName"]);
    txtCompany->setText(header["company"]);
    txtRoom->setText(header["RoomID"]);
    txtRoomRate->setText(header["RoomRate"]);
}

void frmLedger::cmdView_Click()
{
    const QString title = QString::fromLatin1(errors::ErrorTitle);
    // The header look-up needs both numbers. The admission number is tested first, so with both
    // boxes empty the user gets only the message about the registration number.
    if (txtIDNum->text().isEmpty()) {
        ui::msgBox(QStringLiteral("There was a problem retrieving patient's registration number. Unable to continue."),
                   ui::Ok | ui::Information, title);
        return;
    }
    if (txtHospNum->text().isEmpty()) {
        ui::msgBox(QStringLiteral("There was a problem retrieving patient's hospital number. Unable to continue."),
                   ui::Ok | ui::Information, title);
        return;
    }
    attempt([this] {
        // Local to the work, so it is already destroyed when attempt shows a message for an
        // exception.
        const ui::Hourglass busy;
        if (chkPayment->isChecked())
            ShowStatementOfAccount();
        else
            ShowDepartmentLedger();
    });
}

void frmLedger::cmdClose_Click()
{
    ui::unload(*this);
}

// The statement previews over the window, which stays open behind it.
void frmLedger::ShowStatementOfAccount()
{
    const AccountHeader h(txtHospNum->text(), txtIDNum->text());
    const core::State &s = core::state();
    // The values go by position, seventeen in all, so none may be dropped or moved: the company
    // stands both second and sixth, and the two empty texts before the revenue code hold their
    // places.
    ModFunc::OpenReport(ModFunc::AppPath() + StatementTemplate, QStringLiteral("BILLING"),
                        {txtIDNum->text(), h["company"], s.hospital.HospitalAddress, h["PatientName"], h.address(),
                         h["company"], h["HospNum"], h["AdmDate"], h["DcrDate"], h["RoomID"], h["RoomRate"], h["AdmTime"],
                         h["DcrTime"], s.session.CurrentUser.employeename, QString(), QString(),
                         s.department.CurrentRevenueID});
    // OpenReport leaves its outcome in the handover state. The subreports and the preview belong
    // to an opened report, so without one the work stops here and the ledger window stays as it
    // is.
    if (!core::state().handover.ReportOpened)
        return;
    const QString admission = txtIDNum->text().trimmed();
    ModFunc::OpenSubreport(QStringLiteral("HospitalBill"), QStringLiteral("BILLING"), {admission});
    ModFunc::OpenSubreport(QStringLiteral("MedicalFee"), QStringLiteral("BILLING"), {admission});
    ModFunc::ShowReport(false, QStringLiteral("Patient Ledger"), 0, 1, QString(), QString(), QString(), QString(), QString());
}

// The ledger's rows are prepared under the user; the report window takes the ledger window's
// place and stays on screen on its own.
void frmLedger::ShowDepartmentLedger()
{
    const AccountHeader h(txtHospNum->text(), txtIDNum->text());
    core::State &s = core::state();
    const QString admission = txtIDNum->text();
    // The last character decides: an admission number such as "12345" gives "I", and "12345B"
    // gives "O". The test for empty comes first because back() must not be called on an empty
    // string.
    const QString patientType = !admission.isEmpty() && admission.back().isDigit() ? QStringLiteral("I")
                                                                                    : QStringLiteral("O");
    const QString user = s.session.CurrentUser.employeecode;
    // Must run before the report window opens, as it prepares the rows the report shows. The same
    // user code goes to the template as USERID below.
    core::db().call(QStringLiteral("radiology.spRadio_Ledger"),
                    {patientType, admission, s.department.CurrentRevenueID, user});
    // Dropped before the template test, so the early return for a missing template does not leave
    // an earlier report as the current one.
    s.handover.CurrentReport.reset();
    const QString path = ModFunc::AppPath() + QStringLiteral("\\Reports\\") + LedgerTemplate;
    if (!ModFunc::TemplateInReports(path)) {
        ModFunc::TellMissingTemplate(path);
        return;
    }
    // A personal account's company is the patient's own hospital number.
    const QString company = h["company"] == h["HospNum"] ? QStringLiteral("PERSONAL") : h["company"];
    reports::NamedLaunch launch;
    launch.templateName = LedgerTemplate;
    launch.upperCaseNames = true;
    launch.caption = QStringLiteral("PATIENT'S LEDGER");
    launch.values = {{QStringLiteral("HOSPITAL"), s.hospital.HospitalName},
                     {QStringLiteral("ADDRESS"), s.hospital.HospitalAddress},
                     {QStringLiteral("TIN"), QString()},
                     {QStringLiteral("TITLE"),
                      QStringLiteral("PATIENT'S ") + s.department.CurrentSectionName.toUpper() + QStringLiteral(" LEDGER")},
                     {QStringLiteral("USERID"), user},
                     {QStringLiteral("PATIENT"), h["PatientName"]},
                     {QStringLiteral("ACCTNO"), h["AccountNum"]},
                     {QStringLiteral("COMPANY"), company},
                     {QStringLiteral("HOSPITALNO"), h["HospNum"]},
                     {QStringLiteral("ROOM"), h["RoomID"]},
                     {QStringLiteral("ADMITTED"), h["AdmDate"]},
                     {QStringLiteral("ADMITTEDTIME"), h["AdmTime"]},
                     {QStringLiteral("DISCHARGED"), h["DcrDate"]},
                     {QStringLiteral("DISCHARGEDTIME"), h["DcrTime"]},
                     {QStringLiteral("ADDRESS1"), h["Address1"]},
                     {QStringLiteral("ADDRESS2"), h["Address2"]},
                     {QStringLiteral("ADMISSION"), admission}};
    // The report window is made while this one is still open, so an exception in making it leaves
    // the ledger on screen. After the unload only the local reference is used, and no member of
    // this window is touched.
    frmReport &window = reports::namedReportWindow(launch);
    ui::unload(*this);
    ui::show(window);
}
