/*
 * Books exams for a patient and lists, sorts, prints and cancels a department's bookings, in one
 * dialog with two tabs. On the entry tab, the look-ups for patient, doctor and exam fill the
 * boxes, cmdAddGrid_Click moves each exam into grdExams, and cmdSave_Click writes those lines to
 * the database in one transaction. The list tab is filled by cmdGo_Click, which also empties the
 * entry tab, so each reload after a save or cancellation starts a fresh entry. Form_Load and
 * Form_Unload bracket one opening through m_loaded, and PendingRequest narrows the window to a
 * single booking.
 */
#include "scheduling/frmScheduling.h"

#include "core/ServerClock.h"
#include "core/State.h"
#include "database/LineMoves.h"
#include "lookups/clsAssessInfo.h"
#include "lookups/SectionExamSearch.h"
#include "lookups/frmPatientList.h"
#include "platform/components/Components.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/db/Connection.h"
#include "platform/errors/DiagnosticLog.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RecordPick.h"
#include "platform/ui/TextEntry.h"
#include "reports/ReportLauncher.h"
#include "requests/shared/RequestPrinting.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"
#include "shell/DepartmentOptions.h"
#include "shell/InterfaceUtilities.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Grid dates are kept as text in this format and parsed back with it by grdExams_DblClick and
// cmdSave_Click. Writing and reading must share the one format, or the parse gives an invalid
// date.
const QString DateFormat = QStringLiteral("MM/dd/yyyy");
// The list's times read alike on every workstation, whatever its own settings.
const QString TimeFormat = QStringLiteral("h:mm:ss AP");
// The two values of m_entryMode. They decide what cmdAddGrid_Click does with an exam code already
// in the grid: ADD refuses it, EDIT overwrites its line.
const QString Add = QStringLiteral("ADD");
const QString Edit = QStringLiteral("EDIT");
constexpr int ExamRows = 20;

// The booking row's columns the window reads.
namespace Col {
// Positions in grdSchedule, numbered as in setScheduleWidths. They depend on the column order of
// the rows bound in cmdGo_Click, so a change to that order must be carried over to both places. A
// column of width 0, such as HospNum, is still read through TextMatrix.
constexpr int HospNum = 3, IdNum = 4, ExamCode = 8, SequenceNum = 9, Age = 11, LastName = 12, FirstName = 13,
              MiddleName = 14, DoctorID = 16, Sex = 17, House = 18, Town = 19, Civil = 20, Barangay = 21;
}

void say(const QString &text)
{
    ui::msgBox(text, ui::Ok | ui::Information, QString::fromLatin1(errors::ErrorTitle));
}

// Shows the text that errors::logged hands back, so the failure is logged under "Scheduling"
// before the user sees the message.
void sayFailure(const std::exception &e)
{
    ui::msgBox(errors::logged(QStringLiteral("Scheduling"), e), ui::Ok | ui::Critical, QString::fromLatin1(ui::ProgramTitle));
}

QLineEdit *box(QWidget *parent, bool readOnly = false)
{
    auto *edit = new QLineEdit(parent);
    edit->setReadOnly(readOnly);
    return edit;
}

} // namespace

// The order matters: the pick and code helpers take references to boxes that buildUi creates, and
// m_built.capture comes last so that Form_Load restores the finished window, with the doctor's
// code already read-only.
frmScheduling::frmScheduling(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
    m_patient = std::make_unique<ui::RecordPick>(*txtIdNum, std::vector<QWidget *>{});
    // The details found by a search belong to the number that was searched. They are tied to that
    // box so that an edited number does not stand beside the previous patient's name.
    m_patient->emptiesOnEdit({txtLastname, txtFirstname, txtMiddlename, txtHospNum, txtAge, txtAddress});
    // The doctor is looked up by name, the exam by code: the code the doctor's look-up brought
    // goes with a name typed over it, the exam's name with a code typed over it, until each is
    // looked up again (Enter); an exam without its name is not added.
    txtDoctorID->setReadOnly(true);
    m_codes = std::make_unique<ui::LookedUpCodes>();
    m_codes->add(*txtDoctor, {txtDoctorID});
    m_codes->add(*txtExamID, {txtExam});
    m_built.capture(*this);
}

// Defined here because destroying the unique_ptr members needs their complete types, whose headers
// this source includes.
frmScheduling::~frmScheduling() = default;

// Creates the widgets under Qt parents, which delete them, so the raw pointers kept in the members
// need no cleanup. The tab order is relied on elsewhere: index 0 is the list and index 1 the
// entry.
void frmScheduling::buildUi()
{
    setObjectName(QStringLiteral("frmScheduling"));
    setWindowTitle(QStringLiteral("Patient Scheduling"));
    auto *layout = new QVBoxLayout(this);
    Shape1 = new QFrame(this);
    auto *band = new QVBoxLayout(Shape1);
    Label1 = new QLabel(QStringLiteral("Patient Scheduling"), Shape1);
    band->addWidget(Label1);
    layout->addWidget(Shape1);

    optDepartment = shell::DepartmentOptions::makeRow(*this, *layout);
    // A department chosen here leaves both lists as they are until the next search.
    m_departments = std::make_unique<shell::DepartmentOptions>(
        std::vector<QRadioButton *>(optDepartment.begin() + 1, optDepartment.end()));

    SSTab1 = new QTabWidget(this);
    auto *list = new QWidget(SSTab1);
    auto *listLayout = new QVBoxLayout(list);
    auto *range = new QHBoxLayout;
    dtStart = new QDateEdit(list);
    dtEnd = new QDateEdit(list);
    for (QDateEdit *date : {dtStart, dtEnd}) {
        date->setDisplayFormat(DateFormat);
        date->setCalendarPopup(true);
    }
    cmdGo = new QPushButton(QStringLiteral("Search"), list);
    range->addWidget(new QLabel(QStringLiteral("Schedule Date"), list));
    range->addWidget(dtStart);
    range->addWidget(new QLabel(QStringLiteral("to"), list));
    range->addWidget(dtEnd);
    range->addWidget(cmdGo);
    range->addStretch();
    listLayout->addLayout(range);
    auto *schedules = new QGroupBox(QStringLiteral("Schedules"), list);
    auto *schedulesLayout = new QVBoxLayout(schedules);
    grdSchedule = new FlexGrid(schedules);
    schedulesLayout->addWidget(grdSchedule);
    auto *listButtons = new QHBoxLayout;
    cmdViewReport = new QPushButton(QStringLiteral("Print Grid"), schedules);
    cmdProcess = new QPushButton(QStringLiteral("&Process"), schedules);
    cmdRevoke = new QPushButton(QStringLiteral("&Cancel Exam"), schedules);
    // No booking is chosen yet; grdSchedule_Click enables both buttons.
    cmdProcess->setEnabled(false);
    cmdRevoke->setEnabled(false);
    listButtons->addStretch();
    for (QPushButton *button : {cmdViewReport, cmdProcess, cmdRevoke})
        listButtons->addWidget(button);
    schedulesLayout->addLayout(listButtons);
    listLayout->addWidget(schedules);
    SSTab1->addTab(list, QStringLiteral("&Scheduled List"));

    auto *entry = new QWidget(SSTab1);
    auto *entryLayout = new QVBoxLayout(entry);
    auto *patient = new QGroupBox(QStringLiteral("Patient Info."), entry);
    auto *patientGrid = new QGridLayout(patient);
    txtIdNum = box(patient);
    cmdFind = new QPushButton(patient);
    cmdFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    txtLastname = box(patient, true);
    txtFirstname = box(patient, true);
    txtMiddlename = box(patient, true);
    txtHospNum = box(patient, true);
    txtDoctorID = box(patient);
    txtDoctor = box(patient);
    cmdDoctor = new QPushButton(QStringLiteral("..."), patient);
    txtAge = box(patient, true);
    txtAddress = box(patient, true);
    int r = 0;
    // Adds one line to the patient grid: the label in column 0 and the widgets from column 1 on.
    // The counter r is captured by reference and grows with each call, so the calls below set the
    // order on screen. The doctor's call is the sixth, which puts its label at row 5, column 0 and
    // its three widgets in columns 1 to 3.
    const auto row = [&](const char *label, std::initializer_list<QWidget *> widgets) {
        patientGrid->addWidget(new QLabel(QLatin1String(label), patient), r, 0);
        int c = 1;
        for (QWidget *w : widgets)
            patientGrid->addWidget(w, r, c++);
        ++r;
    };
    row(" Adm/Hosp No", {txtIdNum, cmdFind});
    row(" Lastname ", {txtLastname});
    row(" Firstname", {txtFirstname});
    row(" Middlename ", {txtMiddlename});
    row(" Hosp. No.", {txtHospNum});
    row(" Req. Doctor", {txtDoctorID, txtDoctor, cmdDoctor});
    row(" Age/Gender", {txtAge});
    row(" Address", {txtAddress});
    entryLayout->addWidget(patient);

    auto *exams = new QGroupBox(QStringLiteral("Exams"), entry);
    auto *examsLayout = new QVBoxLayout(exams);
    auto *examRow = new QHBoxLayout;
    txtExamID = box(exams);
    txtExam = box(exams, true);
    cmdExam = new QPushButton(QStringLiteral("..."), exams);
    examRow->addWidget(new QLabel(QStringLiteral(" Exam "), exams));
    examRow->addWidget(txtExamID);
    examRow->addWidget(txtExam, 1);
    examRow->addWidget(cmdExam);
    examsLayout->addLayout(examRow);
    auto *whenRow = new QHBoxLayout;
    dtSchedDate = new QDateEdit(exams);
    dtSchedDate->setDisplayFormat(DateFormat);
    dtSchedDate->setCalendarPopup(true);
    dtSchedTime = new QTimeEdit(exams);
    dtSchedTime->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    cmdAddGrid = new QPushButton(QStringLiteral("Add to Grid "), exams);
    cmdClose = new QPushButton(QStringLiteral("&Reset"), exams);
    cmdSave = new QPushButton(QStringLiteral("&Save"), exams);
    whenRow->addWidget(new QLabel(QStringLiteral(" Date "), exams));
    whenRow->addWidget(dtSchedDate);
    whenRow->addWidget(dtSchedTime);
    whenRow->addStretch();
    for (QPushButton *button : {cmdAddGrid, cmdClose, cmdSave})
        whenRow->addWidget(button);
    examsLayout->addLayout(whenRow);
    grdExams = new FlexGrid(exams);
    // With no fixed column, column 0 can hold the exam code that the other methods look lines up
    // by. The four columns must exist before clearExamList writes their captions.
    grdExams->setFixedCols(0);
    grdExams->setCols(4);
    clearExamList();
    examsLayout->addWidget(grdExams);
    entryLayout->addWidget(exams);
    SSTab1->addTab(entry, QStringLiteral("Add New"));
    layout->addWidget(SSTab1);

    // These boxes answer to Enter, and the patient number also converts typed letters; eventFilter
    // does both.
    txtIdNum->installEventFilter(this);
    txtDoctorID->installEventFilter(this);
    txtExamID->installEventFilter(this);
}

void frmScheduling::connectSignals()
{
    ui::connect(cmdGo, &QPushButton::clicked, this, [this] { cmdGo_Click(); });
    ui::connect(cmdViewReport, &QPushButton::clicked, this, [this] { cmdViewReport_Click(); });
    ui::connect(cmdProcess, &QPushButton::clicked, this, [this] { cmdProcess_Click(); });
    ui::connect(cmdRevoke, &QPushButton::clicked, this, [this] { cmdRevoke_Click(); });
    ui::connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    ui::connect(cmdDoctor, &QPushButton::clicked, this, [this] { cmdDoctor_Click(); });
    ui::connect(cmdExam, &QPushButton::clicked, this, [this] { cmdExam_Click(); });
    ui::connect(cmdAddGrid, &QPushButton::clicked, this, [this] { cmdAddGrid_Click(); });
    // This button is captioned "Reset": its handler empties the entry and leaves the window open.
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    ui::connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    ui::connect(grdExams, &FlexGrid::DblClick, this, [this] { grdExams_DblClick(); });
    ui::connect(grdSchedule, &FlexGrid::Click, this, [this] { grdSchedule_Click(); });
    ui::connect(grdSchedule, &FlexGrid::DblClick, this, [this] { grdSchedule_DblClick(); });
    // A release over row 0, the captions, sorts by the column under the mouse. Other rows are left
    // to Click and DblClick.
    ui::connect(grdSchedule, &FlexGrid::MouseUp, this, [this](Qt::MouseButton) {
        if (grdSchedule->MouseRow() == 0)
            grdSchedule_HeaderClick(grdSchedule->MouseCol());
    });
    ui::connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { SSTab1_Click(tab); });
}

// Returning true consumes the key, so the dialog does not go on to treat Enter as a press of its
// default button. Keys with no special handling go on to QDialog.
bool frmScheduling::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == txtIdNum) {
        if (enter) {
            ui::guarded(this, [this] { cmdFind_Click(); });
            return true;
        }
        // When UpperCaseKey changes the character, the converted one is inserted at the cursor and
        // the original key is swallowed; passing it on as well would enter the letter twice. Keys
        // without a character code, or left unchanged by the conversion, take the normal path.
        const int ascii = FlexGrid::keyAscii(*key);
        if (ascii > 0 && ModFunc::UpperCaseKey(ascii) != ascii) {
            txtIdNum->insert(QString(QChar(ModFunc::UpperCaseKey(ascii))));
            return true;
        }
    } else if (enter && watched == txtDoctorID) {
        // The doctor's code box is read-only but still receives key presses. The search itself
        // runs on the name in txtDoctor.
        ui::guarded(this, [this] { cmdDoctor_Click(); });
        return true;
    } else if (enter && watched == txtExamID) {
        ui::guarded(this, [this] { cmdExam_Click(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Prepares the window once per opening. Further calls return at once until Form_Unload clears
// m_loaded, so an entry in progress is not wiped.
void frmScheduling::Form_Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_built.restore();
    // The boxes came back without telling anyone: nobody is picked.
    m_patient->drop();
    // This number is kept outside the boxes, so it has to be reset separately from them.
    m_patientHospNum.clear();
    const ui::Hourglass hourglass;
    core::State &state = core::state();
    if (const auto scheme = security::ColorScheme::load(state.setup)) {
        scheme->applyBack({this});
        scheme->applyOther({Label1});
        scheme->applyBand({Shape1});
        for (size_t i = 1; i < optDepartment.size(); ++i)
            scheme->applyBand({optDepartment[i]});
    }
    if (state.setup.SetupUnifiedSections)
        m_departments->rebuild();
    setScheduleWidths();
    // Both ends of the range start at the server's current day, not the workstation's. They must
    // be set before cmdGo_Click below, which sends them as the search range.
    dtEnd->setDate(StoredProcs::GetServerDateTime().date());
    dtSchedDate->setDate(StoredProcs::GetServerDateTime().date());
    dtSchedTime->setTime(StoredProcs::GetServerDateTime().time());
    dtStart->setDate(StoredProcs::GetServerDateTime().date());
    m_entryMode = Add;
    cmdSave->setEnabled(false);
    cmdGo_Click();
    // Pending mode fixes the patient and department and leaves only the entry tab. The exam
    // look-up and "Add to Grid" stay usable, since the one exam still has to be chosen. The locks
    // come after the restore and the first search, both of which reset the controls.
    if (PendingRequest) {
        for (QWidget *w : std::initializer_list<QWidget *>{txtIdNum, cmdFind, cmdClose, grdExams, cmdDoctor})
            w->setEnabled(false);
        SSTab1->setTabVisible(0, false);
        SSTab1->setCurrentIndex(1);
        for (int slot = 1; slot <= m_departments->count(); ++slot)
            m_departments->option(slot)->setEnabled(false);
    }
}

// QDialog::closeEvent rejects a visible dialog, which leads to done, so closing by the title bar
// can reach Form_Unload twice. The m_loaded check there makes the second call do nothing.
void frmScheduling::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QDialog::closeEvent(event);
}

// Covers the ways out that send no close event, such as Escape, accept or reject.
void frmScheduling::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

// Pending mode and its locks last one opening: the next opener finds the window as built.
void frmScheduling::Form_Unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    PendingRequest = false;
    // Two more controls than Form_Load locks: cmdExam and cmdAddGrid are disabled later, by
    // cmdAddGrid_Click once the pending exam stands in the grid.
    for (QWidget *w : std::initializer_list<QWidget *>{txtIdNum, cmdFind, cmdClose, grdExams, cmdDoctor, cmdExam,
                                                      cmdAddGrid})
        w->setEnabled(true);
    // Department slots count from 1, as in the loop of Form_Load that disables them.
    for (int slot = 1; slot <= m_departments->count(); ++slot)
        m_departments->option(slot)->setEnabled(true);
    txtExamID->setReadOnly(false);
    SSTab1->setTabVisible(0, true);
    SSTab1->setCurrentIndex(0);
}

void frmScheduling::optDepartment_Click(int index)
{
    m_departments->click(index);
}

// Sets widths by column number; a width of 0 hides a column whose text the code may still read.
// Columns the grid does not have are skipped, so this must run after the rows are bound to take
// full effect.
void frmScheduling::setScheduleWidths()
{
    const std::pair<int, int> widths[] = {{0, 0},    {1, 1000}, {2, 1200}, {3, 0},  {4, 1000}, {5, 1500},
                                          {6, 1500}, {7, 1500}, {8, 500},  {9, 2500}, {10, 0},  {11, 0},
                                          {12, 0},   {13, 0},   {16, 1000}};
    for (const auto &[col, twips] : widths)
        if (col < grdSchedule->Cols())
            grdSchedule->setColWidth(col, twips);
}

// Empties the exam grid and gives it back its 20 rows. Clear takes the captions along with the
// lines, hence the call to showExamColumns at the end.
void frmScheduling::clearExamList()
{
    grdExams->Clear();
    grdExams->setRows(ExamRows);
    // The exams' slots stand empty for Add to Grid, none of them picked.
    grdExams->setRow(0);
    showExamColumns();
}

// The exams' columns captioned, as the list opens empty and as exams are added.
void frmScheduling::showExamColumns()
{
    const QStringList headers{QStringLiteral("Exam ID"), QStringLiteral("Exam Name"), QStringLiteral("Exam Date"),
                              QStringLiteral("Exam Time")};
    for (int c = 0; c < headers.size(); ++c)
        grdExams->setTextMatrix(0, c, headers[c]);
    grdExams->setColWidth(1, 5000);
}

// Drops the whole entry, including exams added but not yet saved. The mode returns to Add because
// no line is left to edit. cmdGo_Click calls this too, so a new search of the list also discards
// the entry.
void frmScheduling::ClearEntry()
{
    for (QLineEdit *edit : {txtAddress, txtAge, txtExam, txtExamID, txtFirstname, txtHospNum, txtIdNum, txtLastname,
                            txtMiddlename})
        edit->clear();
    dtSchedDate->setDate(StoredProcs::GetServerDateTime().date());
    txtDoctorID->clear();
    txtDoctor->clear();
    clearExamList();
    m_entryMode = Add;
}

// Tries the typed number directly first and opens the patient list only if that finds nobody. A
// choice from the list is then looked up again by its number, so the boxes are filled from
// clsAssessInfo on both paths.
void frmScheduling::cmdFind_Click()
{
    clsAssessInfo &info = clsAssessInfo::shared();
    if (info.PatientInformationFound(4, 2, txtIdNum->text())) {
        txtLastname->setText(info.LastName);
        txtFirstname->setText(info.FirstName);
        txtHospNum->setText(info.HospNumber);
        // An Idnumber of "CASH" is shown as "TEMP". keepWrittenPatient reads the box afterwards,
        // so "TEMP" is also the number that is picked for saving.
        txtIdNum->setText(info.Idnumber == QLatin1String("CASH") ? QStringLiteral("TEMP") : info.Idnumber);
        txtMiddlename->setText(info.MiddleName);
        keepWrittenPatient();
    } else {
        frmPatientList &picker = ui::form<frmPatientList>();
        // The picker must be told its list and search text before it is shown, as showModal
        // returns only after the user has finished.
        picker.ListOption = 4;
        picker.SearchString = txtIdNum->text();
        picker.ComboBoxEnable = true;
        ui::showModal(picker);
        // Closed without a choice, the list hands back nobody and the window stays as it is.
        if (picker.isCancel)
            return;
        txtIdNum->setText(picker.Idnumber);
        // The second look-up uses the search option the picker reports, or 1 when it reports none.
        const qint16 option = picker.SearchOption1.isEmpty() ? 1 : qint16(picker.SearchOption1.toInt());
        if (info.PatientInformationFound(option, 2, picker.Idnumber)) {
            txtLastname->setText(info.LastName);
            txtFirstname->setText(info.FirstName);
            txtHospNum->setText(info.HospNumber);
            txtIdNum->setText(info.Idnumber);
            txtMiddlename->setText(info.MiddleName);
            txtAge->setText(info.Age);
            txtDoctorID->setText(info.ReqDocID);
            txtDoctor->setText(info.ReqDocName);
            keepWrittenPatient();
        }
    }
    txtExamID->setFocus();
}

// Records the patient the boxes now show as the one to save. Both the hospital number and the
// admission number must be non-blank; otherwise the pick is dropped and cmdSave_Click stops with
// "Please search a patient."
void frmScheduling::keepWrittenPatient()
{
    m_patientHospNum = txtHospNum->text();
    if (!m_patientHospNum.trimmed().isEmpty() && !txtIdNum->text().trimmed().isEmpty())
        m_patient->pick(txtIdNum->text());
    else
        m_patient->drop();
}

// Searches by the typed name and changes nothing when the search returns false. The name is
// composed as "DR. ", last name, comma, first name, space, middle name: parts L, F and M give "DR.
// L,F M".
void frmScheduling::cmdDoctor_Click()
{
    Searchlet::clsCodeSearch &search = components::required(components::globals().CodeSearch);
    QString criteria = txtDoctor->text();
    if (!search.SearchListing(criteria, Searchlet::clsCodeSearch::Doctors))
        return;
    const Searchlet::DoctorRecord &doctor = search.DoctorRecord;
    txtDoctor->setText(QStringLiteral("DR. ") + doctor.LastName + QLatin1Char(',') + doctor.FirstName
                       + QLatin1Char(' ') + doctor.MiddleName);
    txtDoctorID->setText(doctor.ResultCode);
}

// Looks the typed code up among the current department's exams. The result is held in locals and
// written to the boxes only after the try block, so a failed or cancelled look-up leaves the entry
// as it was.
void frmScheduling::cmdExam_Click()
{
    QString code;
    QString name;
    try {
        const core::Department &department = core::state().department;
        const auto found =
            lookups::searchSectionExam(components::required(components::globals().CodeSearch),
                                       department.CurrentDepartmentForm, department.CurrentRevenueID, txtExamID->text());
        if (!found)
            return;
        code = found->code;
        name = found->name;
    } catch (const std::exception &e) {
        // The look-up ends with nothing changed; support finds why in the log.
        errors::logIgnored(QStringLiteral("frmScheduling.cmdExam_Click"), e);
        return;
    }
    txtExam->setText(name);
    txtExamID->setText(code);
    // Enabled as soon as an exam is found, before any is in the grid; cmdSave_Click checks for an
    // empty grid itself.
    cmdSave->setEnabled(true);
    dtSchedDate->setFocus();
    cmdAddGrid->setEnabled(true);
}

// Returns the last line of the unbroken run of exams from row 1, or 0 when there is none. With
// codes in rows 1 and 2 and row 3 empty, it returns 2. This relies on cmdAddGrid_Click filling the
// first empty row, which leaves no gaps.
int frmScheduling::lastExamLine() const
{
    int last = 0;
    for (int r = 1; r < grdExams->Rows() && !grdExams->TextMatrix(r, 0).isEmpty(); ++r)
        last = r;
    return last;
}

void frmScheduling::cmdAddGrid_Click()
{
    if (txtExam->text().isEmpty() || txtExamID->text().isEmpty()) {
        say(QStringLiteral("Please Search an exam."));
        return;
    }
    // Compares days by the server's clock: today is accepted, yesterday is refused.
    if (dtSchedDate->date() < StoredProcs::GetServerDateTime().date()) {
        say(QStringLiteral("Invalid Date/Time."));
        return;
    }
    showExamColumns();
    int target = -1;
    // Stops at the first row that holds the same code or is empty. With A in row 1, B in row 2 and
    // row 3 empty, entering C picks row 3; entering B is refused in Add mode and picks row 2 in
    // Edit mode. If the rows run out, target stays -1 and the grid is not changed.
    for (int r = 1; r <= 100 && r < grdExams->Rows(); ++r) {
        const QString id = grdExams->TextMatrix(r, 0);
        if (id == txtExamID->text()) {
            if (m_entryMode == Add) {
                say(QStringLiteral("Exam is already added to grid."));
                txtExamID->clear();
                txtExam->clear();
                return;
            }
            target = r;
            break;
        }
        if (id.isEmpty()) {
            target = r;
            break;
        }
    }
    if (target < 0)
        return;
    grdExams->setTextMatrix(target, 0, txtExamID->text());
    grdExams->setTextMatrix(target, 1, txtExam->text());
    grdExams->setTextMatrix(target, 2, dtSchedDate->date().toString(DateFormat));
    grdExams->setTextMatrix(target, 3, dtSchedTime->time().toString(TimeFormat));
    // A pending request books its one exam: the entry locks once it stands in the grid, never
    // on a refused add, which the user must be able to correct and add again.
    if (PendingRequest) {
        cmdAddGrid->setEnabled(false);
        cmdClose->setEnabled(false);
        cmdSave->setEnabled(true);
        txtExamID->setReadOnly(true);
        cmdExam->setEnabled(false);
    }
    // An edit covers one line only: the next exam is treated as new, so the duplicate check
    // applies again.
    m_entryMode = Add;
    txtExamID->clear();
    txtExam->clear();
}

// Brings a grid line back into the entry boxes for correction. The exam boxes are emptied first,
// so a double-click on the captions or an empty line leaves them blank.
void frmScheduling::grdExams_DblClick()
{
    txtExamID->clear();
    txtExam->clear();
    const int r = grdExams->Row();
    if (r < grdExams->FixedRows() || grdExams->TextMatrix(r, 0).isEmpty())
        return;
    // Lets cmdAddGrid_Click overwrite the line with this code instead of refusing it as a
    // duplicate. The line stays in the grid meanwhile.
    m_entryMode = Edit;
    txtExamID->setText(grdExams->TextMatrix(r, 0));
    txtExam->setText(grdExams->TextMatrix(r, 1));
    dtSchedDate->setDate(QDate::fromString(grdExams->TextMatrix(r, 2), DateFormat));
    dtSchedTime->setTime(QTime::fromString(grdExams->TextMatrix(r, 3), TimeFormat));
}

void frmScheduling::cmdClose_Click()
{
    // Saving and adding stay off until cmdExam_Click finds an exam and enables them again.
    cmdSave->setEnabled(false);
    cmdAddGrid->setEnabled(false);
    ClearEntry();
    txtIdNum->setFocus();
}

// Checks for exams, then a picked patient, then an approved user, and touches the database only
// when all three hold. A failure returns before the entry is cleared, so the user can try again
// with the same lines.
void frmScheduling::cmdSave_Click()
{
    const int last = lastExamLine();
    if (last == 0) {
        say(QStringLiteral("There are no exams to be saved."));
        return;
    }
    // The patient looked up, never a number typed after the search.
    const std::optional<QString> idNum = m_patient->forSave(QStringLiteral("Please search a patient."),
                                                            ui::Ok | ui::Information, QString::fromLatin1(errors::ErrorTitle));
    if (!idNum)
        return;
    const security::ActingUser acting;
    if (!acting.approved())
        return;
    // Read once before the loop, so that each line of this save goes to the same department.
    const QString revenue = core::state().department.CurrentRevenueID;
    try {
        db::Connection &c = core::db();
        db::Transaction tx(c);
        for (int r = 1; r <= last; ++r)
            c.call(QStringLiteral("radiology.spRadio_SaveSchedule"),
                   {QString(), QDate::fromString(grdExams->TextMatrix(r, 2), DateFormat),
                    QTime::fromString(grdExams->TextMatrix(r, 3), TimeFormat), m_patientHospNum, *idNum,
                    QStringLiteral("REFNNUM"), grdExams->TextMatrix(r, 0), acting.employeeCode(), revenue,
                    txtDoctorID->text()});
        // Reached only after each line has been sent without an exception, so the exams are booked
        // together or not at all.
        tx.commit();
    } catch (const std::exception &e) {
        sayFailure(e);
        return;
    }
    say(QStringLiteral("Record Successfully Saved."));
    cmdGo_Click();
    ClearEntry();
    cmdSave->setEnabled(false);
    // A successful save ends pending mode, while a failed one keeps it. The controls it locked are
    // released by Form_Unload.
    PendingRequest = false;
}

// Reloads the bookings of the current department for the chosen date range. The entry tab is
// cleared even if the query then fails.
void frmScheduling::cmdGo_Click()
{
    ClearEntry();
    try {
        const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_GetSchedule"),
                                                 {core::state().department.CurrentRevenueID, dtStart->date(),
                                                  dtEnd->date()});
        grdSchedule->Clear();
        if (rs.empty()) {
            // Nothing scheduled: the columns keep their captions over no line.
            grdSchedule->bindRecordset(rs, 1);
            setScheduleWidths();
            grdSchedule->setEnabled(false);
            cmdViewReport->setEnabled(false);
        } else {
            grdSchedule->bindRecordset(rs, 1);
            setScheduleWidths();
            grdSchedule->setEnabled(true);
            cmdViewReport->setEnabled(true);
        }
    } catch (const std::exception &e) {
        sayFailure(e);
        return;
    }
    // The new list has no chosen booking, so processing and cancelling wait for a click on a line.
    cmdProcess->setEnabled(false);
    cmdRevoke->setEnabled(false);
}

void frmScheduling::grdSchedule_Click()
{
    // Both identifying columns must exist and hold text before a line counts as a booking. IdNum
    // is column 4, so a grid with four columns or fewer is ignored.
    const int r = grdSchedule->Row();
    if (grdSchedule->Cols() <= Col::IdNum)
        return;
    if (!grdSchedule->TextMatrix(r, Col::HospNum).isEmpty() && !grdSchedule->TextMatrix(r, Col::IdNum).isEmpty()) {
        cmdProcess->setEnabled(true);
        cmdRevoke->setEnabled(true);
    }
}

void frmScheduling::grdSchedule_DblClick()
{
    if (cmdProcess->isEnabled())
        cmdProcess_Click();
}

void frmScheduling::grdSchedule_HeaderClick(int col)
{
    ModFunc::SortGridByColumn(col, *grdSchedule);
}

// Cancels the booking on the current line, identified by its sequence number together with the
// current department. Success and refusal both reload the list; any other failure leaves it as
// shown.
void frmScheduling::cmdRevoke_Click()
{
    const QString number = grdSchedule->TextMatrix(grdSchedule->Row(), Col::SequenceNum).trimmed();
    try {
        db::Connection &c = core::db();
        db::Transaction tx(c);
        linemoves::move(c, linemoves::Move::RevokeBooking,
                        linemoves::Booking{number, core::state().department.CurrentRevenueID});
        tx.commit();
    } catch (const linemoves::Refused &refused) {
        // Taken up or cancelled at another workstation since the list was loaded.
        say(refused.message());
        cmdGo_Click();
        return;
    } catch (const std::exception &e) {
        sayFailure(e);
        return;
    }
    say(QStringLiteral("Record Successfully Cancelled."));
    cmdGo_Click();
}

// Previews the schedule report from its template, and does nothing further if the template check
// fails. The report receives the department, the date range and the hospital's heading, not the
// grid's lines, so a sort on screen is not passed on.
void frmScheduling::cmdViewReport_Click()
{
    const QString path = ModFunc::AppPath() + QStringLiteral("\\Reports\\Report_Schedule.rpt");
    if (!ModFunc::TemplateInReports(path))
        return;
    const core::State &state = core::state();
    printing::reportSink().preview(path, QStringLiteral("SCHEDULE"),
                                   {state.department.CurrentRevenueID, dtStart->date().toString(DateFormat),
                                    dtEnd->date().toString(DateFormat), state.hospital.HospitalName,
                                    state.hospital.HospitalAddress});
}

// Prepares the entry tab when the user turns to it. In pending mode it returns at once, because
// Form_Load switches to this tab itself and the patient box is disabled there.
void frmScheduling::SSTab1_Click(int tab)
{
    if (PendingRequest || tab != 1)
        return;
    txtIdNum->setFocus();
    m_entryMode = Add;
}
