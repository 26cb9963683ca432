/*
 * Finds the patient behind a paid O.R. and carries patient and paid lines into frmOutPatient.
 * Form_Load starts with a walk-in search on the opener's name; the other two choices go through
 * the shared searcher component instead. Each way gathers a Particulars record and ends in
 * handOver(), which writes the out-patient window, and then showOutPatient(), which closes this
 * window and shows that one. The O.R. number waits in the hidden txtAssessNum, so the opener must
 * set it after Form_Load. A failure on the way makes abandonOutPatient() drop what was half
 * written.
 */
#include "sources/frmCashPatient.h"

#include "core/PatientAddress.h"
#include "core/AccountLookups.h"
#include "core/DoctorLookups.h"
#include "core/PatientLookups.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "platform/components/Components.h"
#include "platform/components/clsFindora.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/Convert.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "pricing/PricingEngine.h"
#include "requests/outpatient/OutPatientHeader.h"
#include "requests/outpatient/frmOutPatient.h"
#include "security/ColorScheme.h"
#include "sources/frmWalkIn.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Serves both as the entry in the combo box and as the text compared with it, so the two must stay
// one constant.
const QString WalkIn = QStringLiteral("Walk In");

// A walk-in as the search lists it, by grid column.
namespace Col {
// Positions in the bound result of spRadio_CashPatient, not in the designed headings. If the
// procedure's column order changes, these must change with it.
inline constexpr int HospNum = 1;
inline constexpr int IdNum = 2;
inline constexpr int LastName = 3;
inline constexpr int FirstName = 4;
inline constexpr int MiddleName = 5;
inline constexpr int House = 6;
inline constexpr int Barangay = 7;
inline constexpr int Town = 8;
inline constexpr int BirthDate = 9;
inline constexpr int Age = 10;
inline constexpr int CivilStatus = 11;
inline constexpr int Sex = 12;
} // namespace Col

// The search text of a name "LAST, FIRST MIDDLE": the part before the comma, else the first word.
QString searchTextOf(const QString &name)
{
    // For "LAST, FIRST MIDDLE" the comma is at index 4, and left(4) gives "LAST". For "FIRST LAST"
    // there is no comma, so the blank at index 5 gives "FIRST". A single word is returned whole.
    const qsizetype comma = name.indexOf(QLatin1Char(','));
    if (comma >= 0)
        return name.left(comma);
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    return blank >= 0 ? name.left(blank) : name;
}

// Takes the fields that out-patient and in-patient records share. The room is set to OPD here, and
// LoadInPatientCashRequest replaces it with the real one.
frmCashPatient::Particulars fromSearcher(const Findora::PatientRecord &r)
{
    frmCashPatient::Particulars p;
    p.key = r.Idnumber;
    p.hospNum = r.HospitalNumber;
    p.lastName = r.LastName;
    p.firstName = r.FirstName;
    p.middleName = r.MiddleName;
    p.room = QStringLiteral("OPD");
    p.birthDate = r.BirthDate;
    p.age = r.Age;
    p.sex = r.Sex;
    p.civilStatus = r.CivilStatus;
    p.house = r.HouseStreet;
    p.barangay = r.Barangay;
    p.town = core::townAndProvince(r.Town, r.Province);
    return p;
}

// The window a hand-over began to fill, when it did not get to show it: unloading it drops the
// patient written so far, so that its next opening starts clean.
void abandonOutPatient()
{
    auto &w = ui::form<frmOutPatient>();
    // A window already on screen is left alone, since the clerk may be working in it. The cast
    // calls done() through QDialog, where it is public and virtual, so the window's own closing
    // code still runs.
    if (w.isHidden())
        static_cast<QDialog &>(w).done(QDialog::Rejected);
}

} // namespace

frmCashPatient::frmCashPatient(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCashPatient"));
    setWindowTitle(QStringLiteral("List of Cash Patient"));
    buildUi();
    // Must follow buildUi(): Form_Load restores this state at each opening, so it has to hold the
    // finished controls.
    m_built.capture(*this);
}

void frmCashPatient::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    auto *search = new QHBoxLayout;
    cboSearchBy = new QComboBox(this);
    cboSearchBy->setObjectName(QStringLiteral("cboSearchBy"));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    cmdSearch = new QPushButton(QStringLiteral("..."), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setAutoDefault(false);
    search->addWidget(new QLabel(QStringLiteral("Search by"), this));
    search->addWidget(cboSearchBy);
    search->addWidget(txtName, 1);
    search->addWidget(cmdSearch);
    layout->addLayout(search);
    lblPatientName = new QLabel(this);
    lblPatientName->setObjectName(QStringLiteral("lblPatientName"));
    layout->addWidget(lblPatientName);
    grdOutPatient = new FlexGrid(this);
    grdOutPatient->setObjectName(QStringLiteral("grdOutPatient"));
    grdOutPatient->setSelectionMode(FlexGrid::SelectionByRow);
    layout->addWidget(grdOutPatient, 1);
    auto *commands = new QHBoxLayout;
    commands->addStretch();
    // The button is taken by reference to the pointer, so the member itself is set, and the order
    // of the calls below is the order on screen.
    const auto button = [&](QPushButton *&b, const char *name, const char *caption) {
        b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        commands->addWidget(b);
    };
    button(cmdDisplay, "cmdDisplay", "&Display");
    button(cmdAddNew, "cmdAddNew", "&Add Walk-In Patient");
    button(cmdClose, "cmdClose", "&Close");
    layout->addLayout(commands);

    // The cash list's row: kept, not shown.
    for (QLineEdit **box : {&txtAssessNum, &txtItemID, &txtDescription, &txtAmount}) {
        *box = new QLineEdit(this);
        (*box)->hide();
    }
    // These boxes are children of the window but in no layout. They carry the row from the cash
    // list to handOver(), which reads the O.R. number from txtAssessNum.
    txtAssessNum->setObjectName(QStringLiteral("txtAssessNum"));
    txtItemID->setObjectName(QStringLiteral("txtItemID"));
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtAmount->setObjectName(QStringLiteral("txtAmount"));
    resize(860, 480);
    showDesignedHeadings();

    txtName->installEventFilter(this);
    // The grid's keys reach its inner table, so Enter on a line can be caught only there.
    if (auto *table = grdOutPatient->findChild<QTableWidget *>())
        table->installEventFilter(this);
    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmCashPatient::cmdSearch_Click);
    // Qt sends activated when the user picks an entry, not when code sets the index, which is why
    // Form_Load calls the handler itself.
    ui::connect(cboSearchBy, &QComboBox::activated, this, &frmCashPatient::cboSearchBy_Click);
    ui::connect(cmdAddNew, &QPushButton::clicked, this, &frmCashPatient::cmdAddNew_Click);
    ui::connect(cmdDisplay, &QPushButton::clicked, this, &frmCashPatient::cmdDisplay_Click);
    ui::connect(grdOutPatient, &FlexGrid::DblClick, this, &frmCashPatient::cmdDisplay_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmCashPatient::cmdClose_Click);
}

// The designed headings over no line, until a search binds its result.
void frmCashPatient::showDesignedHeadings()
{
    // Cutting the rows down to the fixed ones leaves the captions alone, so cmdDisplay_Click finds
    // no line to take.
    grdOutPatient->setRows(grdOutPatient->FixedRows());
    grdOutPatient->Clear();
    grdOutPatient->setFormatString(
        QStringLiteral("|Hosp. No.|OPDNum|Lastname|Firstname|Middlename|IDNum|Birthdate|Age|AdmDate|Sex|CivilStatus"
                       "|HouseStreet|Barangay|Town|HospPlan|AccountNum|DoctorID|Doctor's Name"));
}

void frmCashPatient::log(const QString &text)
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

void frmCashPatient::Form_Load()
{
    // The flag holds until done(). Without it a second call during one opening would empty the
    // hidden boxes the cash list has filled in the meantime.
    if (m_loaded)
        return;
    m_loaded = true;
    // Comes before the steps that fill controls, because it puts them back as built and would undo
    // those steps.
    m_built.restore();
    const core::State &state = core::state();
    if (const std::optional<security::ColorScheme> scheme = security::ColorScheme::load(state.setup))
        scheme->applyBack({this});
    log(QStringLiteral("Open Cash Patient Listing; "));
    // The exam look-up works within one revenue centre, so it is set before handOver() loads the
    // first exam.
    m_exam.setRevenueID(state.department.CurrentRevenueID);
    for (QLineEdit *box : {txtAssessNum, txtItemID, txtDescription, txtAmount})
        box->clear();
    showDesignedHeadings();
    cboSearchBy->clear();
    cboSearchBy->addItems({QStringLiteral("Out-Patient"), WalkIn, QStringLiteral("In-Patient")});
    // Index 1 is the walk-in entry, so the search at the end of this method goes to
    // searchWalkIns() and opens no searcher window.
    cboSearchBy->setCurrentIndex(1);
    cboSearchBy_Click();
    lblPatientName->setText(PatientName.trimmed());
    // The label shows the full name, while the box gets the shortened text, which the user can
    // edit and search again.
    txtName->setText(searchTextOf(PatientName));
    cmdSearch_Click();
}

void frmCashPatient::cboSearchBy_Click()
{
    // A patient can be added here only as a walk-in; the other two choices look among patients
    // already registered.
    cmdAddNew->setEnabled(cboSearchBy->currentText() == WalkIn);
}

void frmCashPatient::cmdSearch_Click()
{
    const QString choice = cboSearchBy->currentText();
    try {
        if (choice == QLatin1String("Out-Patient") || choice == QLatin1String("In-Patient")) {
            const bool outPatient = choice == QLatin1String("Out-Patient");
            Findora::clsFindora &searcher = components::required(components::globals().Searcher);
            // False means that no patient came back, and then nothing is loaded and this window
            // stays open.
            if (searcher.PatientListing(txtName->text(),
                                        outPatient ? Findora::clsFindora::Outpatients : Findora::clsFindora::Inpatients,
                                        true)) {
                // The result of the search lies in the searcher's Outpatient or Inpatient record,
                // so the method called must match the listing that was asked for.
                if (outPatient)
                    LoadOutPatientCashRequest();
                else
                    LoadInPatientCashRequest();
                showOutPatient();
            }
        } else {
            searchWalkIns();
        }
    } catch (const std::exception &e) {
        // The error may come in the middle of handOver(). The half-filled window is unloaded
        // before the message appears.
        abandonOutPatient();
        ui::msgBox(errors::logged(this, e), ui::Ok | ui::Exclamation);
    }
    log(QStringLiteral("Click Display;"));
}

bool frmCashPatient::searchWalkIns()
{
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_CashPatient"), {txtName->text()});
    // With no match the grid is not touched, and false is returned.
    if (rs.empty())
        return false;
    grdOutPatient->bindRecordset(rs);
    // During Form_Load the window is not yet on screen, so the focus is moved only for a search
    // made by the user.
    if (grdOutPatient->isVisible())
        grdOutPatient->setFocus();
    return true;
}

void frmCashPatient::LoadOutPatientCashRequest()
{
    // The result needs no check: handOver() returns false for walk-ins alone.
    handOver(fromSearcher(components::required(components::globals().Searcher).Outpatient), Source::OutPatient);
}

void frmCashPatient::LoadInPatientCashRequest()
{
    const Findora::InpatientRecord &r = components::required(components::globals().Searcher).Inpatient;
    // The shared fields are copied first, then the room and the attending doctor, which only an
    // in-patient record has, are laid over them.
    Particulars p = fromSearcher(r);
    p.room = r.RoomID;
    p.attendingDoctor = r.AttendingDr;
    p.attendingDoctorId = r.AttendingDrID;
    handOver(p, Source::InPatient);
}

// Works in a fixed order: read the paid lines, open the window, write the patient, then write the
// lines. Reading first means that a failing query also leaves the window untouched.
bool frmCashPatient::handOver(const Particulars &p, Source source)
{
    const core::State &state = core::state();
    // The O.R.'s lines are read first: a walk-in's O.R. without lines leaves the window untouched.
    const QString orNumber = txtAssessNum->text().trimmed();
    // Empty means that no O.R. number was given, which differs from an O.R. that was looked up and
    // has no lines. In the first case the patient alone is handed over.
    std::optional<db::Recordset> lines;
    if (!orNumber.isEmpty()) {
        // The department type passes through a number, so that the procedure gets plain
        // whole-number text, as "3" for a value of 3.0.
        lines = core::db().call(QStringLiteral("radiology.spRadio_ListOutExams"),
                                {orNumber, QString::number(qint64(rt::Val(state.department.CurrentDepartmentGtype)))});
        if (source == Source::WalkIn && lines->empty())
            return false;
    }

    auto &w = ui::form<frmOutPatient>();
    // The key is in place before Form_Load runs, and the controls are written after it, so that
    // the opening cannot overwrite them.
    w.IdNum = p.key;
    w.Form_Load();
    if (source == Source::InPatient)
        w.lblRequestCaption->setText(QStringLiteral("In-Patient Cash Request Entry"));
    w.txtHospNo->setText(p.hospNum);
    w.HospNum = p.hospNum;
    w.txtOPDNo->setText(p.key);
    w.txtSname->setText(p.lastName);
    w.txtFname->setText(p.firstName);
    w.txtMname->setText(p.middleName);
    w.txtRoomNo->setText(p.room);
    w.txtBirth->setText(p.birthDate);
    w.txtAge->setText(p.age);
    outpatient::fillAccount(w, p.key);

    const bool male = p.sex == QLatin1String("M");
    w.optSex[male ? 0 : 1]->setChecked(true);
    w.txtGender->setText(male ? QStringLiteral("Male") : QStringLiteral("Female"));
    // A code outside the six options reads as Single, as a code that is no number does.
    bool numeric = false;
    // A code of "2" picks option 2. A code of "9" is out of range, and "X" is no number; both pick
    // option 1.
    const int civil = p.civilStatus.trimmed().toInt(&numeric);
    const int option = numeric && civil >= 0 && civil < int(w.optCivil.size()) ? civil : 1;
    w.optCivil[size_t(option)]->setChecked(true);
    // The option is set in any case, but an empty code leaves the text box as it is instead of
    // showing a status nobody recorded.
    if (!p.civilStatus.isEmpty())
        w.txtCivil->setText(w.optCivil[size_t(option)]->text());

    w.txtHouse->setText(p.house);
    w.txtBarangay->setText(p.barangay);
    w.txtTown->setText(p.town);
    if (source == Source::InPatient) {
        w.showDoctor(p.attendingDoctorId, p.attendingDoctor);
    }
    outpatient::fillAgeSexAndAddress(w);
    outpatient::fillAttendingDoctor(w, p.key);

    // Without an O.R. number the work ends here, and the request flags keep the values the window
    // opened with.
    if (!lines)
        return true;
    w.txtORNo->setText(orNumber);
    w.grdTable->setRows(lines->count() + 1);
    for (int i = 0; i < lines->count(); ++i) {
        const int row = i + 1;
        const QString code = lines->text(i, "Code");
        // Loaded once per line, because Found() and Classification() below speak of the exam
        // loaded last.
        m_exam.LoadExam(code);
        w.grdTable->setTextMatrix(row, 1, state.department.CurrentRevenueID);
        w.grdTable->setTextMatrix(row, 2, code);
        w.grdTable->setTextMatrix(row, 3, lines->text(i, "Description"));
        w.grdTable->setTextMatrix(row, 4, lines->money(i, "Price").toString());
        w.grdTable->setTextMatrix(row, 5, lines->text(i, "Quantity"));
        w.grdTable->setTextMatrix(row, 6, lines->money(i, "Amount").toString());
        // An exam the catalogue does not hold is of the first class, not of the line before.
        w.grdTable->setTextMatrix(row, 7, m_exam.Found() ? m_exam.Classification() : QStringLiteral("A"));
        // Paid as it stands: its price is the amount divided by the quantity, perhaps rounded.
        w.engine().carryPaidAmount(row);
    }
    // Walk-ins and in-patients become cash requests in any case, and the nursing mark is cleared.
    // For an out-patient the request turns to cash only when paid lines exist, and the nursing
    // mark is left alone.
    if (source != Source::OutPatient) {
        w.NursingRequest = false;
        w.CashRequest = true;
    } else if (!lines->empty()) {
        w.CashRequest = true;
    }
    return true;
}

void frmCashPatient::cmdDisplay_Click()
{
    const int r = grdOutPatient->Row();
    // An index outside the lines or columns reads as empty, so a missing column cannot stop the
    // hand-over.
    const auto cell = [&](int col) {
        return r >= grdOutPatient->FixedRows() && r < grdOutPatient->Rows() && col < grdOutPatient->Cols()
                   ? grdOutPatient->TextMatrix(r, col)
                   : QString();
    };
    // A line without a hospital number counts as no selection, because there is no patient to hand
    // over.
    if (grdOutPatient->Rows() <= grdOutPatient->FixedRows() || cell(Col::HospNum).isEmpty()) {
        ui::msgBox(QStringLiteral("Select a name first!"), ui::Ok | ui::Exclamation, QStringLiteral("Outpatient Listing"));
        return;
    }
    if (cboSearchBy->currentText() != WalkIn) {
        showOutPatient();
        return;
    }
    Particulars p;
    p.key = cell(Col::IdNum);
    p.hospNum = cell(Col::HospNum);
    p.lastName = cell(Col::LastName);
    p.firstName = cell(Col::FirstName);
    p.middleName = cell(Col::MiddleName);
    p.room = QStringLiteral("OPD");
    // The grid holds the date as the result delivered it; the out-patient window gets it as month,
    // day and four-digit year.
    p.birthDate = rt::Format(cell(Col::BirthDate), QStringLiteral("mm/dd/yyyy"));
    p.age = cell(Col::Age);
    p.sex = cell(Col::Sex);
    p.civilStatus = cell(Col::CivilStatus);
    p.house = cell(Col::House);
    p.barangay = cell(Col::Barangay);
    p.town = cell(Col::Town);
    try {
        // False means that the O.R. has no paid lines. The out-patient window was not opened, and
        // this list stays for another choice.
        if (!handOver(p, Source::WalkIn))
            return;
    } catch (const std::exception &e) {
        // Unloads the window first, so that the partly written patient is gone while the message
        // is read.
        abandonOutPatient();
        ui::msgBox(errors::logged(this, e), ui::Ok | ui::Exclamation);
        return;
    }
    showOutPatient();
}

void frmCashPatient::showOutPatient()
{
    // Closing comes first, so the list is gone while the modal request window runs. The window
    // shown is the one handOver() has filled, as both ask ui::form for it.
    close();
    ui::showModal(ui::form<frmOutPatient>());
}

void frmCashPatient::cmdAddNew_Click()
{
    log(QStringLiteral("Click Add Walk-In Patient; "));
    auto &walkIn = ui::form<frmWalkIn>();
    ui::showModal(walkIn);
    // showModal returns when the walk-in window closes. The search is repeated only if an entry
    // was made, so that it can appear in the grid.
    if (walkIn.NewEntry)
        cmdSearch_Click();
}

void frmCashPatient::cmdClose_Click()
{
    log(QStringLiteral("Exit Cash Patient Listing; "));
    close();
}

bool frmCashPatient::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in the name box searches; on the grid's table, the other object watched, it
            // takes the current line. Returning true keeps the key from the dialog.
            if (watched == txtName)
                ui::guarded(this, [this] { cmdSearch_Click(); });
            else
                ui::guarded(this, [this] { cmdDisplay_Click(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmCashPatient::done(int result)
{
    if (m_loaded) {
        // Reset before the log call, so that the next Form_Load does its full work and a repeated
        // done() logs nothing.
        m_loaded = false;
        ui::guarded(this, [this] { log(QStringLiteral("Exit Cash Patient Listing; ")); });
    }
    QDialog::done(result);
}
