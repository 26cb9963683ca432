/*
 * Lends a request's films or takes them back, in one dialog that serves both directions. Form_Load
 * empties the boxes, shows the request and the patient's folder, then asks for the request's loan:
 * an existing one sets ReturnMode, which decides the frame that is enabled, the box that gets the
 * focus and the fields that are saved. Marks live in the grid's ExamFlag column, written through
 * setMark and collected by cmdSave_Click. RequestNum must be set before Form_Load runs, and saving
 * needs the m_requestFound that showRequest leaves behind.
 */
#include "films/frmBorrow.h"

#include "core/ServerClock.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "films/FilmLoans.h"
#include "lookups/ListWindowParts.h"
#include "lookups/clsPatientInfo.h"
#include "lookups/clsRequestSearch.h"
#include "lookups/frmSearchRequest.h"
#include "platform/components/Components.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/components/clsFindora.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"
#include "platform/ui/FlexGrid.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

const QString ExitLog = QStringLiteral("Exit Borrowed Films; ");
const QString NameHint =
    QStringLiteral("Press <F2> for list of doctors, <F3> for list of Tavemo Users, or type name.");
const QString DateFormat = QStringLiteral("MM/dd/yyyy");
// This pattern is meant for rt::Format. QDateTime::toString would read each M in "AM/PM" as a
// month, so the two must not be swapped.
const QString TimeFormat = QStringLiteral("hh:mm AM/PM");

QLineEdit *readOnlyBox(QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setReadOnly(true);
    return box;
}

// The limit of 50 characters holds for typed text and for setText alike, so a longer name from a
// search is cut to its first 50 characters.
QLineEdit *nameBox(QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setMaxLength(50);
    return box;
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Gives "LAST, FIRST MIDDLE". The separators are fixed, so an empty middle name leaves a trailing
// space and three empty parts still give a comma.
QString fullName(const QString &last, const QString &first, const QString &middle)
{
    return last + QStringLiteral(", ") + first + QLatin1Char(' ') + middle;
}

} // namespace

frmBorrow::frmBorrow(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
}

// Creates the widgets once, in the constructor. Contents, colours and the enabled frame are left
// to Form_Load, because the same window is filled again for each opening.
void frmBorrow::buildUi()
{
    setObjectName(QStringLiteral("frmBorrow"));
    setWindowTitle(QStringLiteral("Borrowed Films"));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("Borrowed Films"));
    Shape2 = band.Shape2;
    Label6 = band.Label6;

    auto *top = new QHBoxLayout;
    auto *exams = new QGroupBox(QStringLiteral("Patients Exams"), this);
    auto *examsLayout = new QVBoxLayout(exams);
    grdExams = new FlexGrid(exams);
    grdExams->setSelectionMode(FlexGrid::SelectionByRow);
    chkAll = new QCheckBox(QStringLiteral("Borrow by Folder"), exams);
    examsLayout->addWidget(grdExams, 1);
    examsLayout->addWidget(chkAll);
    top->addWidget(exams, 1);

    auto *patient = new QGroupBox(this);
    auto *patientLayout = new QGridLayout(patient);
    txtIDNum = readOnlyBox(patient);
    lblFileNum = new QLabel(QStringLiteral("File Num."), patient);
    txtFileNum = readOnlyBox(patient);
    txtName = readOnlyBox(patient);
    txtAge = readOnlyBox(patient);
    txtSex = readOnlyBox(patient);
    lblBirthDate = new QLabel(QStringLiteral("Birth Date:"), patient);
    txtBirthDate = readOnlyBox(patient);
    patientLayout->addWidget(new QLabel(QStringLiteral("Admission #:"), patient), 0, 0);
    patientLayout->addWidget(txtIDNum, 0, 1);
    patientLayout->addWidget(lblFileNum, 0, 2);
    patientLayout->addWidget(txtFileNum, 0, 3);
    patientLayout->addWidget(new QLabel(QStringLiteral("Name :"), patient), 1, 0);
    patientLayout->addWidget(txtName, 1, 1, 1, 3);
    patientLayout->addWidget(new QLabel(QStringLiteral("Age:"), patient), 2, 0);
    patientLayout->addWidget(txtAge, 2, 1);
    patientLayout->addWidget(new QLabel(QStringLiteral("Sex:"), patient), 2, 2);
    patientLayout->addWidget(txtSex, 2, 3);
    patientLayout->addWidget(lblBirthDate, 3, 0);
    patientLayout->addWidget(txtBirthDate, 3, 1);
    top->addWidget(patient, 1);
    layout->addLayout(top, 1);

    auto *entry = new QGroupBox(QStringLiteral("Data Entry"), this);
    auto *entryLayout = new QGridLayout(entry);
    txtExam = readOnlyBox(entry);
    txtRequestDate = readOnlyBox(entry);
    txtRequestTime = readOnlyBox(entry);
    txtRequestNum = readOnlyBox(entry);
    entryLayout->addWidget(new QLabel(QStringLiteral("Exam Name:"), entry), 0, 0);
    entryLayout->addWidget(txtExam, 0, 1, 1, 3);
    entryLayout->addWidget(new QLabel(QStringLiteral("Request Date:"), entry), 1, 0);
    entryLayout->addWidget(txtRequestDate, 1, 1);
    entryLayout->addWidget(new QLabel(QStringLiteral("Time:"), entry), 1, 2);
    entryLayout->addWidget(txtRequestTime, 1, 3);
    entryLayout->addWidget(new QLabel(QStringLiteral("Trans #:"), entry), 2, 0);
    entryLayout->addWidget(txtRequestNum, 2, 1);

    fraBorrow = new QGroupBox(QStringLiteral("Borrow"), entry);
    auto *borrowLayout = new QGridLayout(fraBorrow);
    txtBorrowedBy = nameBox(fraBorrow);
    txtBorrowerCode = new QLineEdit(fraBorrow);
    cmdSearchA = new QPushButton(QStringLiteral("..."), fraBorrow);
    // Kept from being auto-default, as are the other buttons here, so that Enter in the code and
    // name boxes stays with eventFilter and does not press a button.
    cmdSearchA->setAutoDefault(false);
    txtBorrowedDate = readOnlyBox(fraBorrow);
    txtBorrowedTime = readOnlyBox(fraBorrow);
    txtLocation = nameBox(fraBorrow);
    borrowLayout->addWidget(new QLabel(QStringLiteral("Borrowed by:"), fraBorrow), 0, 0);
    borrowLayout->addWidget(txtBorrowedBy, 0, 1, 1, 3);
    borrowLayout->addWidget(txtBorrowerCode, 0, 4);
    borrowLayout->addWidget(cmdSearchA, 0, 5);
    borrowLayout->addWidget(new QLabel(QStringLiteral("Date:"), fraBorrow), 1, 0);
    borrowLayout->addWidget(txtBorrowedDate, 1, 1);
    borrowLayout->addWidget(new QLabel(QStringLiteral("Time:"), fraBorrow), 1, 2);
    borrowLayout->addWidget(txtBorrowedTime, 1, 3);
    borrowLayout->addWidget(new QLabel(QStringLiteral("Ward/ OPD :"), fraBorrow), 2, 0);
    borrowLayout->addWidget(txtLocation, 2, 1, 1, 5);
    entryLayout->addWidget(fraBorrow, 3, 0, 1, 4);

    fraReturn = new QGroupBox(QStringLiteral("Return"), entry);
    auto *returnLayout = new QGridLayout(fraReturn);
    txtReturnedBy = nameBox(fraReturn);
    txtReturnedByCode = new QLineEdit(fraReturn);
    cmdSearchB = new QPushButton(QStringLiteral("..."), fraReturn);
    cmdSearchB->setAutoDefault(false);
    txtReturnedDate = readOnlyBox(fraReturn);
    txtReturnedTime = readOnlyBox(fraReturn);
    returnLayout->addWidget(new QLabel(QStringLiteral(" Returned by:"), fraReturn), 0, 0);
    returnLayout->addWidget(txtReturnedBy, 0, 1, 1, 3);
    returnLayout->addWidget(txtReturnedByCode, 0, 4);
    returnLayout->addWidget(cmdSearchB, 0, 5);
    returnLayout->addWidget(new QLabel(QStringLiteral("Date:"), fraReturn), 1, 0);
    returnLayout->addWidget(txtReturnedDate, 1, 1);
    returnLayout->addWidget(new QLabel(QStringLiteral("Time:"), fraReturn), 1, 2);
    returnLayout->addWidget(txtReturnedTime, 1, 3);
    entryLayout->addWidget(fraReturn, 4, 0, 1, 4);
    layout->addWidget(entry);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    for (QPushButton *button : {cmdSave, cmdClose}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    sbar = new QStatusBar(this);
    sbar->setSizeGripEnabled(false);
    layout->addWidget(sbar);
    // A twip is 1/1440 inch, so 13000 by 8000 twips is about 9.0 by 5.6 inches.
    resize(FlexGrid::twipsToPixels(13000), FlexGrid::twipsToPixels(8000));
}

void frmBorrow::connectSignals()
{
    // toggled also fires when code changes the box, not just on a user's click. That is why
    // clearEntry blocks the signal while it resets the box.
    ui::connect(chkAll, &QCheckBox::toggled, this, &frmBorrow::MarkFolderRows);
    ui::connect(grdExams, &FlexGrid::Click, this, &frmBorrow::grdExams_Click);
    ui::connect(cmdSearchA, &QPushButton::clicked, this, &frmBorrow::cmdSearchA_Click);
    ui::connect(cmdSearchB, &QPushButton::clicked, this, &frmBorrow::cmdSearchB_Click);
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmBorrow::cmdSave_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmBorrow::cmdClose_Click);
    // These four boxes need keys or focus events that QLineEdit has no fitting signal for: F2 and
    // F3, Enter that must not travel on to the dialog, and the hint shown on focus.
    for (QLineEdit *box : {txtBorrowedBy, txtReturnedBy, txtBorrowerCode, txtReturnedByCode})
        box->installEventFilter(this);
}

void frmBorrow::log(const QString &text) const
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

// Prepares one opening, and the order matters: clearEntry comes first because showRequest and
// LoadFolderExams return early when they find nothing and then leave the boxes and grid as they
// are. The loan is read after that, since its marks are applied to rows already in the grid.
void frmBorrow::Form_Load()
{
    const core::State &state = core::state();
    if (const auto scheme = security::ColorScheme::load(state.setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({lblBirthDate});
    }
    clearEntry();
    // The server's clock is read once, so the date box and the time box come from the same moment
    // even if the calls below take a while.
    const QDateTime now = StoredProcs::GetServerDateTime();
    // The caption follows the department: with the form "XRAY" it reads "XRAY Num.", which matches
    // the number showRequest picks for txtFileNum.
    lblFileNum->setText(state.department.CurrentDepartmentForm + QStringLiteral(" Num."));
    showRequest();
    LoadFolderExams();
    // This procedure takes the revenue ID first and the request number second, the reverse of the
    // folder procedure in LoadFolderExams.
    const db::Recordset loan = core::db().call(QStringLiteral("radiology.spRadio_LoadBorrowedFilm"),
                                               {state.department.CurrentRevenueID, RequestNum.trimmed()});
    // A row means the request's films are out, so this opening takes them back; no row means it
    // lends them. The rest of the window and the save go by this flag.
    ReturnMode = !loan.empty();
    if (ReturnMode) {
        txtBorrowedBy->setText(loan.text(0, QStringLiteral("BorrowedBy")));
        txtLocation->setText(loan.text(0, QStringLiteral("Location")));
        const QDateTime borrowed = loan.dateTime(0, QStringLiteral("BorrowedDate"));
        txtBorrowedDate->setText(rt::Format(borrowed, DateFormat));
        txtBorrowedTime->setText(rt::Format(borrowed, TimeFormat));
        // The flag is accepted as "1" or as "true" in any letter case, so "True" ticks the box,
        // while "0" or an empty value leaves it clear.
        const QString byFolder = loan.text(0, QStringLiteral("byfolder")).trimmed();
        chkAll->setChecked(byFolder == QLatin1String("1") || byFolder.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
        ShowLentRows();
        txtReturnedDate->setText(rt::Format(now, DateFormat));
        txtReturnedTime->setText(rt::Format(now, TimeFormat));
    } else {
        txtBorrowedDate->setText(rt::Format(now, DateFormat));
        txtBorrowedTime->setText(rt::Format(now, TimeFormat));
    }
    // One frame at a time is enabled. On a return, the borrower's frame still shows the loan's
    // data but cannot be edited.
    fraBorrow->setEnabled(!ReturnMode);
    fraReturn->setEnabled(ReturnMode);
    // The searcher is shared through the globals, so it is set to the current revenue ID at each
    // opening, before the F3 list in pickFromList can use it.
    components::required(components::globals().Searcher).RevenueID = state.department.CurrentRevenueID;
    log(QStringLiteral("Open Borrowed Films; "));
    // Arms Form_Activate for the next activation. It is set last, when ReturnMode is settled,
    // because the choice of the focused box depends on it.
    m_firstActivation = true;
}

// The window is kept between showings: each opening starts from empty boxes and an empty folder.
void frmBorrow::clearEntry()
{
    for (QLineEdit *box : findChildren<QLineEdit *>())
        box->clear();
    txtBorrowedBy->setReadOnly(false);
    {
        // Without the blocker, unticking the box would run MarkFolderRows over the rows still left
        // from the previous opening.
        const QSignalBlocker quiet(chkAll);
        chkAll->setChecked(false);
    }
    FormatExamGrid();
    // Leaves just the heading row. Loops over the exams start at row 1, so they do nothing until
    // LoadFolderExams brings rows.
    grdExams->setRows(1);
    sbar->clearMessage();
    ReturnMode = false;
    m_requestFound = false;
}

// Looks up the request first and then its patient by the hospital number the request yields. If
// the request is not found, the boxes stay empty and m_requestFound stays false, which makes
// cmdSave_Click refuse. If just the patient is missing, the request's own fields are still filled.
void frmBorrow::showRequest()
{
    const core::State &state = core::state();
    clsRequestSearch request;
    request.RevenueID = state.department.CurrentRevenueID;
    m_requestFound = request.Validate(RequestNum);
    if (!m_requestFound)
        return;
    clsPatientInfo patient;
    if (patient.Search(request.HospNum, QString(), QString(), QString())) {
        txtName->setText(fullName(patient.LastName(), patient.FirstName(), patient.MiddleName()));
        txtAge->setText(patient.Age());
        txtBirthDate->setText(patient.BirthDate());
        txtSex->setText(patient.Sex());
        const std::pair<const char *, const QString &> numbers[] = {
            {"XRAY", patient.XRayNum()}, {"CTSCAN", patient.CTNum()}, {"ULTRA", patient.UltraNum()},
            {"MRI", patient.MRINum()},   {"MAMMO", patient.MAMMONum()}, {"OBULTRA", patient.OBNum()},
            {"NUCLEAR", patient.NucNum()}};
        // A patient has a separate file number per kind of exam, and the department's form picks
        // one: "CTSCAN" shows CTNum. A form that is not in the table leaves txtFileNum empty, as
        // clearEntry left it.
        for (const auto &[form, number] : numbers)
            if (state.department.CurrentDepartmentForm == QLatin1String(form))
                txtFileNum->setText(number);
    }
    txtIDNum->setText(request.IdNum);
    txtExam->setText(request.Exam);
    txtRequestDate->setText(request.TransDate);
    txtRequestTime->setText(request.TransTime);
    txtRequestNum->setText(RequestNum);
}

// Runs on each activation of the window but acts on the first one of an opening. Later
// activations, for example after a message box or a search list closes, must not pull the focus
// away from the box the user was in.
void frmBorrow::Form_Activate()
{
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    (ReturnMode ? txtReturnedBy : txtBorrowedBy)->setFocus();
}

// Fills the grid with the exams of the folder that the request belongs to. When the procedure
// returns no rows, the grid keeps the bare heading row from clearEntry.
void frmBorrow::LoadFolderExams()
{
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_GetExamsPerFolder"),
                                             {RequestNum.trimmed(), core::state().department.CurrentRevenueID});
    if (rs.empty())
        return;
    FormatExamGrid();
    grdExams->bindRecordset(rs);
}

void frmBorrow::FormatExamGrid()
{
    grdExams->Clear();
    // Columns 1, 2 and 6 have no width but still hold data: ExamRequest and ExamFlag are read from
    // there when saving. The array needs one entry for each of the seven columns.
    const int widths[] = {500, 0, 0, 3000, 2000, 3000, 0};
    grdExams->setCols(7);
    for (int col = 0; col < 7; ++col)
        grdExams->setColWidth(col, widths[col]);
    grdExams->setColAlignment(MarkPicture, Qt::AlignCenter);
}

// The flag and the picture are written together so that they cannot disagree. The flag is what
// clicks and saving read; the picture is what the user sees. An unmarked row has both cells empty.
void frmBorrow::setMark(int row, bool marked)
{
    grdExams->setTextMatrix(row, ExamFlag, marked ? QStringLiteral("Y") : QString());
    grdExams->setTextMatrix(row, MarkPicture, marked ? frmSearchRequest::MarkedPicture : QString());
}

// Gives each exam the state of the folder box: ticking it marks them all, and unticking it also
// removes marks that were set by single clicks.
void frmBorrow::MarkFolderRows()
{
    for (int row = 1; row < grdExams->Rows(); ++row)
        setMark(row, chkAll->isChecked());
}

// Works from the flags already in the grid, so the rows must be loaded and chkAll set before the
// call. With chkAll off, no row keeps a mark.
void frmBorrow::ShowLentRows()
{
    for (int row = 1; row < grdExams->Rows(); ++row)
        setMark(row, chkAll->isChecked() && grdExams->TextMatrix(row, ExamFlag).trimmed() == QLatin1String("Y"));
}

// A click on a marked row removes that mark alone; a click on an unmarked row makes it the only
// marked one. With row 2 of 3 marked, a click on row 3 moves the mark there, and a second click on
// row 3 leaves none. With all three marked, a click on row 2 leaves rows 1 and 3.
void frmBorrow::grdExams_Click()
{
    const int clicked = grdExams->Row();
    // Row 0 is the heading, and lower values name no exam.
    if (clicked < 1)
        return;
    if (grdExams->TextMatrix(clicked, ExamFlag) == QLatin1String("Y")) {
        setMark(clicked, false);
    } else {
        for (int row = 1; row < grdExams->Rows(); ++row)
            setMark(row, row == clicked);
    }
    // Extends the selection over the whole exam, from column 1 to the last one, and leaves out the
    // mark picture in column 0.
    grdExams->setRow(clicked);
    grdExams->setCol(1);
    grdExams->setColSel(grdExams->Cols() - 1);
}

// Serves both frames, which pass their own pair of boxes. The boxes are written only after a
// successful search, so a search that returns false leaves code and name as they were. The name
// reads "DR. LAST, FIRST", without the middle name.
bool frmBorrow::pickDoctor(const QString &code, QLineEdit *codeBox, QLineEdit *nameBox)
{
    Searchlet::clsCodeSearch &search = components::required(components::globals().CodeSearch);
    // The search object is shared through the globals, so its mode is set before each use and not
    // assumed from an earlier one.
    search.SearchMode = true;
    QString criteria = code;
    if (!search.SearchListing(criteria, Searchlet::clsCodeSearch::Doctors))
        return false;
    // The record belongs to the shared search object and is overwritten by later searches, so it
    // is copied into the boxes at once.
    const Searchlet::DoctorRecord &doctor = search.DoctorRecord;
    codeBox->setText(doctor.ResultCode);
    nameBox->setText(QStringLiteral("DR. ") + doctor.LastName + QStringLiteral(", ") + doctor.FirstName);
    return true;
}

bool frmBorrow::PickBorrowerDoctor(const QString &code)
{
    return pickDoctor(code, txtBorrowerCode, txtBorrowedBy);
}

bool frmBorrow::PickReturnerDoctor(const QString &code)
{
    return pickDoctor(code, txtReturnedByCode, txtReturnedBy);
}

void frmBorrow::cmdSearchA_Click()
{
    // The code is trimmed before the search, and a false result shows the message whatever made
    // the search fail.
    if (!PickBorrowerDoctor(txtBorrowerCode->text().trimmed()))
        ui::msgBox(QStringLiteral("Invalid Code."), ui::Ok | ui::Exclamation);
}

void frmBorrow::cmdSearchB_Click()
{
    PickReturnerDoctor(txtReturnedByCode->text());
}

// The F2 and F3 lists fill the name alone: the code box keeps what it held.
void frmBorrow::pickFromList(QLineEdit *nameBox, int key)
{
    bool chosen = false;
    // F2 lists doctors and any other key lists employees; eventFilter lets just F2 and F3 through.
    // Both lists write "LAST, FIRST MIDDLE", here without the "DR. " that pickDoctor puts in
    // front.
    if (key == Qt::Key_F2) {
        Searchlet::clsCodeSearch &search = components::required(components::globals().CodeSearch);
        search.SearchMode = true;
        QString criteria;
        if (search.SearchListing(criteria, Searchlet::clsCodeSearch::Doctors)) {
            const Searchlet::DoctorRecord &doctor = search.DoctorRecord;
            nameBox->setText(fullName(doctor.LastName, doctor.FirstName, doctor.MiddleName));
            chosen = true;
        }
    } else {
        Findora::clsFindora &searcher = components::required(components::globals().Searcher);
        if (searcher.SearchListing(QString(), Findora::clsFindora::Employees, true)) {
            const Findora::EmployeeRecord &employee = searcher.Employee;
            nameBox->setText(fullName(employee.LastName, employee.FirstName, employee.MiddleName));
            chosen = true;
        }
    }
    // After a borrower is picked, the ward is the next thing to enter. A returner has no location,
    // so the focus stays where it is.
    if (chosen && nameBox == txtBorrowedBy)
        txtLocation->setFocus();
}

// Handles the focus hint, F2 and F3, and Enter for the four watched boxes. Returning true ends a
// key here; what is not handled goes on to QDialog, so normal typing and editing still work.
bool frmBorrow::eventFilter(QObject *watched, QEvent *event)
{
    const bool nameBoxWatched = watched == txtBorrowedBy || watched == txtReturnedBy;
    // The hint follows the focus of the two name boxes. The event itself is not consumed, because
    // the box needs it to show its cursor.
    if (nameBoxWatched && event->type() == QEvent::FocusIn)
        sbar->showMessage(NameHint);
    else if (nameBoxWatched && event->type() == QEvent::FocusOut)
        sbar->clearMessage();
    // The cast below is valid for key events only, so other event types must leave before it.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (nameBoxWatched && (key == Qt::Key_F2 || key == Qt::Key_F3)) {
        // Qt does not support exceptions that leave an event handler, so the list runs inside
        // ui::guarded.
        ui::guarded(this, [this, watched, key] { pickFromList(static_cast<QLineEdit *>(watched), key); });
        return true;
    }
    if (!isEnter(key))
        return QDialog::eventFilter(watched, event);
    if (watched == txtBorrowedBy) {
        txtLocation->setFocus();
        return true;
    }
    if (watched == txtBorrowerCode) {
        // "0" stands for a borrower who is no doctor on file: his name is typed by hand.
        if (txtBorrowerCode->text() == QLatin1String("0")) {
            txtBorrowedBy->setEnabled(true);
            txtBorrowedBy->setReadOnly(false);
            txtBorrowedBy->setFocus();
        }
        return true;
    }
    if (watched == txtReturnedByCode) {
        ui::guarded(this, [this] { cmdSearchB_Click(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Checks that there is a request and an approved user, gathers the marks and the active frame's
// fields, and passes them to films::saveLoan. The window closes only after a successful save; the
// other ways out leave it open with its entries kept.
void frmBorrow::cmdSave_Click()
{
    // Without a request, showRequest left the number and admission boxes empty, so there is
    // nothing a loan could be tied to.
    if (!m_requestFound) {
        ui::msgBox(QStringLiteral("Request %1 was not found. Nothing was saved.").arg(RequestNum.trimmed()),
                   ui::Ok | ui::Exclamation);
        return;
    }
    const security::ActingUser acting;
    if (!acting.approved())
        return;
    // Takes the request number of each marked row from the zero-width ExamRequest column. With
    // rows 1 and 3 marked, the list holds their two numbers in grid order.
    QStringList marked;
    for (int row = 1; row < grdExams->Rows(); ++row)
        if (grdExams->TextMatrix(row, ExamFlag).trimmed() == QLatin1String("Y"))
            marked << grdExams->TextMatrix(row, ExamRequest);
    const core::Department &d = core::state().department;
    // ReturnMode selects the name and code from the enabled frame. The location belongs to lending
    // and is passed empty on a return.
    films::LoanEntry entry{.revenueId = d.CurrentRevenueID,
                           .department = d.CurrentDepartmentForm,
                           .returning = ReturnMode,
                           .requestNum = txtRequestNum->text(),
                           .byFolder = chkAll->isChecked(),
                           .markedRequests = marked,
                           .name = ReturnMode ? txtReturnedBy->text() : txtBorrowedBy->text(),
                           .location = ReturnMode ? QString() : txtLocation->text(),
                           .code = ReturnMode ? txtReturnedByCode->text() : txtBorrowerCode->text(),
                           .admission = txtIDNum->text(),
                           .actingUser = acting.employeeCode()};
    try {
        // Lives as long as the try block, so it is gone before either the error report or the
        // completion message waits for the user.
        const ui::Hourglass busy;
        films::saveLoan(core::db(), entry);
    } catch (const std::exception &e) {
        errors::reportSave(this, e,
                           ReturnMode ? QStringLiteral("The return was not saved.") : QStringLiteral("The loan was not saved."));
        // Returns before accept(), so the user can correct the entry or try again.
        return;
    }
    ui::msgBox(ReturnMode ? QStringLiteral("SAVING RETURNED FILM COMPLETED.") : QStringLiteral("SAVING BORROWED FILM COMPLETED."),
               ui::Ok | ui::Information);
    log(QStringLiteral("Click Save; "));
    accept();
}

void frmBorrow::cmdClose_Click()
{
    log(ExitLog);
    reject();
}

// Both accept() and reject() end here, so the exit is logged after a save as well as after leaving
// with Close or Escape. The log call is guarded so that trouble with the log does not keep the
// window open.
void frmBorrow::done(int result)
{
    ui::guarded(this, [this] { log(ExitLog); });
    QDialog::done(result);
}

bool frmBorrow::event(QEvent *event)
{
    // Catches the window's activation, which Form_Activate needs for the first focus, and still
    // passes the event on to QDialog.
    if (event->type() == QEvent::WindowActivate)
        ui::guarded(this, [this] { Form_Activate(); });
    return QDialog::event(event);
}
