/*
 * Runs the entry window for a request charged to a patient's account, from opening to printing.
 * The window object serves many openings: Form_Load prepares one, Form_Activate looks the patient
 * up, and Form_Unload puts fields and controls back as built, with m_loaded marking the time
 * between. Grid events go to m_editing, prices and totals come from m_engine, which is rebuilt for
 * each opening, and supplies are kept by exam row in m_supplies. A save passes from saveAndClose
 * through SaveReceivableRequest to receivable::save; the window then closes before anything is
 * printed.
 */
#include "requests/receivable/frmReceivableEntry.h"

#include "pricing/DatabasePorts.h"
#include "pricing/PricingEngine.h"
#include "pricing/PricingVariant.h"
#include "requests/receivable/ReceivableSave.h"
#include "requests/shared/ChargeGridEditing.h"
#include "requests/shared/ChargeSlipCheck.h"
#include "requests/shared/ClinicalInformation.h"
#include "requests/shared/ClinicalTexts.h"
#include "requests/shared/DoctorPanel.h"
#include "requests/shared/FileNumberFrame.h"
#include "requests/shared/FlexChargeGrid.h"
#include "requests/shared/GridLines.h"
#include "requests/shared/LineDepartment.h"
#include "requests/shared/SaveCommands.h"
#include "requests/shared/LineFilms.h"
#include "requests/shared/RequestPrinting.h"
#include "requests/shared/SuppliesGrid.h"
#include "requests/shared/SupplyLookUp.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"
#include "security/DepartmentSetup.h"
#include "shell/frmMain.h"
#include "shell/frmMainCommands.h"
#include "core/PatientAddress.h"
#include "core/DepartmentSwitch.h"
#include "core/DoctorLookups.h"
#include "core/PatientClass.h"
#include "core/ResultState.h"
#include "core/State.h"
#include "core/WorkstationClock.h"
#include "core/clsFunction.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "platform/ui/TypedNames.h"
#include "platform/ui/WindowCaption.h"

#include <algorithm>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using pricing::Box;
using F = pricing::ChargeField;

namespace {

const QString ExitLogText = QStringLiteral("Exit Receivable Request Entry Form; ");

// The hidden column a loaded ward line keeps its key in.
constexpr int WardKeyColumn = 22;

using receivable::endsInDigit;

using requests::say;

// The log entry goes under the employee code of the session's user, not of the acting user a save
// may be approved for.
void logLine(const QString &text)
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

} // namespace

// The order is fixed: the helpers take the widgets buildUi creates, makeEngine needs m_grid and
// m_ports, and connectSignals comes last because its handlers reach into the helpers.
frmReceivableEntry::frmReceivableEntry(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    m_grid = std::make_unique<FlexChargeGrid>(*grdTable);
    m_ports = std::make_unique<pricing::DatabasePorts>();
    makeEngine();
    m_supplies = std::make_unique<SuppliesGrid>(*grdSupplies);
    m_doctor = std::make_unique<DoctorPanel>(DoctorPanelVariant::chargeAccount(),
                                             DoctorPanel::Controls{txtDoctorID, txtDoctor, grdTable, txtReason, {}});
    // The codes are asked for through a function because txtAdmNo is still blank here; it is read
    // when a file number is handled, with the patient of that moment.
    m_fileNumber = std::make_unique<FileNumberFrame>(
        FileNumberFrame::Controls{txtFileNumber, cmdFileNum, CmdNewFileNo, cmdSaveFileNum, txtHospNo, txtSname,
                                  txtFname, txtMname},
        [this] { return FileNumberFrame::receivableCodes(txtAdmNo->text()); });
    connectSignals();
}

frmReceivableEntry::~frmReceivableEntry() = default;

// The engine of one opening, over the program's code search of the moment.
void frmReceivableEntry::makeEngine()
{
    // The editing helper works on the engine by reference, so it has to go before the engine is
    // replaced below. The supply look-up is rebuilt too, since it is given the layout of the new
    // engine.
    m_editing.reset();
    pricing::PricingPorts ports = m_ports->ports();
    // A borrowed pointer: the global keeps the ownership, and the ports merely carry it into the
    // engine.
    ports.codeSearch = components::globals().CodeSearch.get();
    m_engine = std::make_unique<pricing::PricingEngine>(pricing::chargeAccountVariant(), *this, *m_grid, ports);
    m_editing = std::make_unique<ChargeGridEditing>(*grdTable, *txtEntry, *cmdFilm, *m_engine, *this,
                                                    ChargeGridEditingRules::chargeAccount());
    // The clerk states the reason for the request before any line.
    m_editing->setFocusFirst([this] {
        // True reports that the focus was sent to the reason box; false leaves the clerk in the
        // grid. Where the setup asks for no reason, the focus is never taken away here.
        if (!core::state().setup.SetupImagingReason || !txtReason->text().isEmpty())
            return false;
        txtReason->setFocus();
        return true;
    });
    // The patient is read at each look-up rather than now, so the helper follows the number on the
    // window. The last value tells an admission from an out-patient by the number's last
    // character: "2045" is an admission, "2045B" is not.
    m_supplyLookUp = std::make_unique<SupplyLookUp>(SupplyLookUpVariant::chargeAccount(), *m_grid, m_engine->layout(),
                                                    [this] {
                                                        return SupplyPatient{m_idNum, txtOPDNo->text(),
                                                                             endsInDigit(txtOPDNo->text())};
                                                    },
                                                    nullptr);
}

// The build functions set the member pointers that the rest of this method and the other methods
// use, so nothing may touch a box before its part is built.
void frmReceivableEntry::buildUi()
{
    setObjectName(QStringLiteral("frmReceivableEntry"));
    auto *layout = new QVBoxLayout(this);
    Shape2 = new QFrame(this);
    Shape2->setFrameShape(QFrame::Box);
    Shape2->setAutoFillBackground(true);
    Shape1 = new QFrame(Shape2);
    Shape1->setFrameShape(QFrame::Box);
    lblRequestCaption = new QLabel(QStringLiteral("Receivable Request Entry"), Shape2);
    ui::setHeading(*this, *lblRequestCaption);
    QFont large = lblRequestCaption->font();
    large.setBold(true);
    large.setPointSize(large.pointSize() + 4);
    lblRequestCaption->setFont(large);
    auto *band = new QHBoxLayout(Shape2);
    band->addWidget(Shape1);
    band->addWidget(lblRequestCaption, 1);
    layout->addWidget(Shape2);

    buildHeader(*layout);
    buildExaminations(*layout);
    buildPanels(*layout);

    auto *commands = new QHBoxLayout;
    commands->addStretch(1);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdPrint = new QPushButton(QStringLiteral("Save/&Print"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    for (QPushButton *button : {cmdSave, cmdPrint, cmdClose})
        commands->addWidget(button);
    layout->addLayout(commands);

    // Has to follow the three build functions: the pointers in this list are set there.
    attachControls({chkStat, chkERPatient, chkHoliday, chkPortable, txtEntry, cmdSave, cmdPrint});
    // Enter belongs to the box it is typed in and to the grid, never to a button.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);
    // The program fills the header; the clerk types into the grid, the doctor, the clinical
    // texts and the file number.
    for (QLineEdit *box : {txtSname, txtFname, txtMname, txtHospNo, txtOPDNo, txtRoomNo, txtBirth, txtAge, txtHouse,
                           txtBarangay, txtTown, txtTotal, txtORNo, txtDiagnosis})
        box->setReadOnly(true);
    // Ends the building the same way Form_Unload ends an opening, so the first opening starts from
    // the same state as later ones. The signals are not connected yet, so clearing the boxes here
    // sets nothing off.
    resetControls();
}

// The tables pair a caption with the address of a member pointer, and the loops create the box and
// store it through that address. A new box therefore needs just a row in its table. The counter
// carries on after the loop: the names take columns 0 to 2, so the two sex options land in 3 and
// 4.
void frmReceivableEntry::buildHeader(QVBoxLayout &layout)
{
    auto *name = new QGroupBox(QStringLiteral("Patient's Name"), this);
    auto *nameLayout = new QGridLayout(name);
    const std::pair<const char *, QLineEdit **> names[] = {
        {"Last Name ", &txtSname}, {"First Name  ", &txtFname}, {"Middle Name ", &txtMname}};
    int at = 0;
    for (const auto &[caption, box] : names) {
        *box = new QLineEdit(name);
        nameLayout->addWidget(new QLabel(QLatin1String(caption), name), 0, at);
        nameLayout->addWidget(*box, 1, at++);
    }
    optSex[0] = new QRadioButton(QStringLiteral("Male"), name);
    optSex[1] = new QRadioButton(QStringLiteral("Female"), name);
    nameLayout->addWidget(optSex[0], 1, at);
    nameLayout->addWidget(optSex[1], 1, at + 1);
    layout.addWidget(name);

    auto *hospital = new QGroupBox(QStringLiteral("Hospital Information"), this);
    auto *hospitalLayout = new QGridLayout(hospital);
    // The box captioned "Adm No." is txtOPDNo, not txtAdmNo. Both carry the number of the stay,
    // and the code reads now one, now the other, so whoever opens the window has to fill both.
    const std::pair<const char *, QLineEdit **> boxes[] = {
        {"Hospital No.", &txtHospNo}, {"Adm No.", &txtOPDNo}, {"Room No.", &txtRoomNo},
        {"Birth Date", &txtBirth},    {"Age", &txtAge},
    };
    at = 0;
    for (const auto &[caption, box] : boxes) {
        *box = new QLineEdit(hospital);
        hospitalLayout->addWidget(new QLabel(QLatin1String(caption), hospital), 0, at);
        hospitalLayout->addWidget(*box, 1, at++);
    }
    // The hidden copy of the admission number, which the look-ups and the save read.
    txtAdmNo = new QLineEdit(hospital);
    txtAdmNo->hide();
    auto *civil = new QHBoxLayout;
    const char *civilCaptions[] = {"Child", "Single", "Married", "Widow/er", "Separated", "Divorced"};
    // The position of an option is its civil status code: LoadPatientInfo checks optCivil[3] for
    // the code "3", Widow/er. Reordering the captions would show the wrong status.
    for (int i = 0; i < 6; ++i) {
        optCivil[i] = new QRadioButton(QLatin1String(civilCaptions[i]), hospital);
        civil->addWidget(optCivil[i]);
    }
    hospitalLayout->addLayout(civil, 2, 0, 1, at);
    layout.addWidget(hospital);

    auto *address = new QGroupBox(QStringLiteral("Address"), this);
    auto *addressLayout = new QGridLayout(address);
    const std::pair<const char *, QLineEdit **> lines[] = {
        {"House No./Street", &txtHouse}, {"Barangay", &txtBarangay}, {"Province/Town", &txtTown}};
    at = 0;
    for (const auto &[caption, box] : lines) {
        *box = new QLineEdit(address);
        addressLayout->addWidget(new QLabel(QLatin1String(caption), address), 0, at);
        addressLayout->addWidget(*box, 1, at++);
    }
    layout.addWidget(address);

    auto *markUps = new QHBoxLayout;
    chkHoliday = new QCheckBox(QStringLiteral("&Holiday/Sunday"), this);
    chkStat = new QCheckBox(QStringLiteral("STAT"), this);
    chkPortable = new QCheckBox(QStringLiteral("Portable"), this);
    chkERPatient = new QCheckBox(QStringLiteral("ER Patient"), this);
    for (QCheckBox *box : {chkHoliday, chkStat, chkPortable, chkERPatient})
        markUps->addWidget(box);
    layout.addLayout(markUps);

    Frame5 = new QGroupBox(this);
    auto *clinical = new QGridLayout(Frame5);
    const std::pair<const char *, QLineEdit **> texts[] = {
        {"Surgical History of the Patient :  ", &txtSurgical},
        {"Reason for the Imaging Request :  ", &txtReason},
        {"Admission Diagnosis : ", &txtDiagnosis},
    };
    at = 0;
    for (const auto &[caption, box] : texts) {
        *box = new QLineEdit(Frame5);
        clinical->addWidget(new QLabel(QLatin1String(caption), Frame5), at, 0);
        clinical->addWidget(*box, at++, 1);
    }
    layout.addWidget(Frame5);
}

// Builds the grid with its entry controls, then the file number row and the doctor, rate and total
// row below it. Everything is a child of Frame2, so disabling that frame closes the whole block at
// once, the doctor's boxes included.
void frmReceivableEntry::buildExaminations(QVBoxLayout &layout)
{
    Frame2 = new QGroupBox(QStringLiteral("Examinations"), this);
    auto *exams = new QVBoxLayout(Frame2);
    grdTable = new FlexGrid(Frame2);
    // The editor and the film button are children of the grid, so they are placed in its
    // coordinates, over its cells. They start hidden and must be hidden again between openings,
    // which resetControls does.
    txtEntry = new FlexGridEditor(grdTable);
    txtEntry->hide();
    cmdFilm = new QPushButton(grdTable);
    cmdFilm->hide();
    exams->addWidget(grdTable, 1);

    auto *fileRow = new QHBoxLayout;
    lblFileNumber = new QLabel(QStringLiteral("File # :"), Frame2);
    txtFileNumber = new QLineEdit(Frame2);
    cmdFileNum = new QPushButton(QStringLiteral("..."), Frame2);
    CmdNewFileNo = new QPushButton(QStringLiteral("*New"), Frame2);
    cmdSaveFileNum = new QPushButton(QStringLiteral("Save"), Frame2);
    // The list's type is spelled out because it mixes labels, boxes and buttons: a plain braced
    // list would have no common element type to deduce.
    for (QWidget *w : std::initializer_list<QWidget *>{lblFileNumber, txtFileNumber, cmdFileNum, CmdNewFileNo,
                                                       cmdSaveFileNum})
        fileRow->addWidget(w);
    fileRow->addStretch(1);
    exams->addLayout(fileRow);

    auto *bottom = new QHBoxLayout;
    txtDoctorID = new QLineEdit(Frame2);
    txtDoctor = new QLineEdit(Frame2);
    cmdDoctor = new QPushButton(QStringLiteral("..."), Frame2);
    lblORNo = new QLabel(QStringLiteral("O.R. #"), Frame2);
    txtORNo = new QLineEdit(Frame2);
    lblChargeType = new QLabel(QStringLiteral(" Cash Price"), Frame2);
    // As wide as the longest rate it names: a patient's rate shown moves no box beside it.
    int rateWidth = 0;
    for (const char *rate : {" Cash Price", " CHARGE RATE", " CASH RATE"})
        rateWidth = std::max(rateWidth, lblChargeType->fontMetrics().horizontalAdvance(QLatin1String(rate)));
    lblChargeType->setMinimumWidth(rateWidth + 2 * lblChargeType->margin());
    txtTotal = new QLineEdit(Frame2);
    bottom->addWidget(new QLabel(QStringLiteral("Attending Doctor"), Frame2));
    for (QWidget *w : std::initializer_list<QWidget *>{txtDoctorID, txtDoctor, cmdDoctor, lblORNo, txtORNo,
                                                       lblChargeType})
        bottom->addWidget(w);
    bottom->addStretch(1);
    bottom->addWidget(new QLabel(QStringLiteral("Total:"), Frame2));
    bottom->addWidget(txtTotal);
    exams->addLayout(bottom);
    layout.addWidget(Frame2, 1);
}

// The supplies collected for the exam lines, and the additional information no control opens.
void frmReceivableEntry::buildPanels(QVBoxLayout &layout)
{
    // Hiding the panel does not take its grid out of use: m_supplies keeps the supplies of the
    // exam lines in grdSupplies, and the save posts them from there.
    fraSupplies = new QGroupBox(QStringLiteral("Supplies"), this);
    auto *supplies = new QVBoxLayout(fraSupplies);
    supplies->addWidget(new QLabel(QStringLiteral("PM-Pulmo Medicines"), fraSupplies));
    grdSupplies = new FlexGrid(fraSupplies);
    supplies->addWidget(grdSupplies);
    fraSupplies->hide();
    layout.addWidget(fraSupplies);

    frmAddInfo = new QGroupBox(QStringLiteral("Patient Diagnosis"), this);
    auto *addInfo = new QGridLayout(frmAddInfo);
    const std::pair<const char *, QLineEdit **> boxes[] = {
        {"Contrast Media Used", &txtMedia},
        {"Creatinine Result", &txtCreatinine},
        {"Need EKG Monitor?", &txtEKG},
        {"Need Pulse Oximeter?", &txtOximeter},
        {"Particular Clinical attention Requested for the Radiologys during CT Scan Interpretation : ", &txtParticular},
        {"Precaution to the Patient During the CT Scan Examination : ", &txtPrecaution},
        {"Relevant Clinical Data, Laboratory or Surgery of the Patient : ", &txtRelevant},
    };
    int at = 0;
    for (const auto &[caption, box] : boxes) {
        *box = new QLineEdit(frmAddInfo);
        addInfo->addWidget(new QLabel(QLatin1String(caption), frmAddInfo), at, 0);
        addInfo->addWidget(*box, at++, 1);
    }
    lblCloseAddInfo = new QPushButton(QStringLiteral("Close"), frmAddInfo);
    lblCloseAddInfo->setFlat(true);
    addInfo->addWidget(lblCloseAddInfo, at, 1);
    layout.addWidget(frmAddInfo);
    // The button is made for every site but resetControls hides it; Form_Load brings it back for
    // one site and department.
    lblOpenAddInfo = new QPushButton(QStringLiteral("Additional Diagnosis"), this);
    lblOpenAddInfo->setFlat(true);
    layout.addWidget(lblOpenAddInfo);
}

// Called once, from the constructor, although engine and editing helper are replaced at each
// opening. The handlers therefore go through the members each time they run and keep no reference
// to the objects themselves.
void frmReceivableEntry::connectSignals()
{
    // The engine is handed over as a function for that reason: a reference taken here would dangle
    // after the next makeEngine.
    connectBoxes(this, [this]() -> pricing::PricingEngine & { return *m_engine; });
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] { m_commands.run([this] { cmdClose_Click(); }); });
    // Close asks whether the entry is abandoned: the cell being typed in stays as it is.
    ui::leavesOpenCell(*cmdClose);
    ui::connect(cmdSave, &QPushButton::clicked, this, [this] { m_commands.save([this] { cmdSave_Click(); }); });
    ui::connect(cmdPrint, &QPushButton::clicked, this, [this] { m_commands.save([this] { cmdPrint_Click(); }); });
    // Reopens the grid that reasonGiven closed, as soon as the reason is more than blanks. The
    // flag keeps this from opening a grid closed for another cause, such as a loaded ward request.
    ui::connect(txtReason, &QLineEdit::textChanged, this, [this] {
        if (m_gridClosedForReason && !txtReason->text().trimmed().isEmpty()) {
            m_gridClosedForReason = false;
            grdTable->setEnabled(true);
        }
    });
    ui::connect(cmdDoctor, &QPushButton::clicked, this, [this] { cmdDoctor_Click(); });
    ui::connect(cmdFilm, &QPushButton::clicked, this, [this] { cmdFilm_Click(); });
    ui::connect(grdTable, &FlexGrid::EnterCell, this, [this] { grdTable_EnterCell(); });
    ui::connect(grdTable, &FlexGrid::LeaveCell, this, [this] { grdTable_LeaveCell(); });
    // Text placed in the editor while it is hidden is not the clerk's typing and must not be
    // handled as an entry for the current cell.
    ui::connect(txtEntry, &FlexGridEditor::Change, this, [this] {
        if (!txtEntry->isHidden())
            m_editing->editorChanged();
    });
    ui::connect(txtEntry, &FlexGridEditor::KeyPress, this, [this](int *key) { m_editing->editorKeyPress(key); });
    ui::connect(txtFileNumber, &QLineEdit::editingFinished, this, [this] { m_fileNumber->txtFileNumber_Validate(); });
    ui::connect(cmdFileNum, &QPushButton::clicked, this, [this] { m_fileNumber->cmdFileNum_Click(); });
    ui::connect(CmdNewFileNo, &QPushButton::clicked, this, [this] { m_fileNumber->CmdNewFileNo_Click(); });
    ui::connect(cmdSaveFileNum, &QPushButton::clicked, this, [this] { m_fileNumber->cmdSaveFileNum_Click(); });
    // A clerk who types the missing text goes on with the examinations.
    for (QLineEdit *box : {txtReason, txtSurgical})
        ui::connect(box, &QLineEdit::textChanged, this, [this] {
            // The counterpart of txtSurgical_LostFocus, which closes the frame. The frame's state
            // is tested first, so typing with the examinations open costs no further check.
            if (!Frame2->isEnabled()
                && clinical::examinationsOpen(core::state().setup.SetupImagingReason, txtReason->text(),
                                              txtSurgical->text()))
                Frame2->setEnabled(true);
        });
    txtSurgical->installEventFilter(this);
    // The patient's names keep their apostrophe (the doctor's, its panel marks).
    for (QLineEdit *box : {txtSname, txtFname, txtMname})
        ui::keepsTypedName(*box);
    ui::filterApostrophes(*this);
}

// Enter in the surgical history is consumed: it moves the focus and must not reach the dialog as
// well. The loss of focus is handled but passed on, because the box still needs the event for its
// own cursor and selection.
bool frmReceivableEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSurgical) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ui::guarded(this, [this] { txtSurgical_KeyPress(); });
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            ui::guarded(this, [this] { txtSurgical_LostFocus(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Enter leads to the doctor's code while that is blank, otherwise straight to the grid. Moving the
// focus makes the box lose it, so txtSurgical_LostFocus runs as part of this step.
void frmReceivableEntry::txtSurgical_KeyPress()
{
    if (txtDoctorID->text().trimmed().isEmpty())
        txtDoctorID->setFocus();
    else
        grdTable->setFocus();
}

// Shows the messages historyTest returns, one after the other, then closes the examinations. No
// message means nothing is missing, and the frame is left as it is. Typing in the reason or the
// history opens it again through the handlers in connectSignals.
void frmReceivableEntry::txtSurgical_LostFocus()
{
    const std::vector<core::Prompt> messages =
        clinical::historyTest(core::state().setup.SetupImagingReason, txtReason->text(), txtSurgical->text());
    for (const core::Prompt &message : messages)
        ask(message);
    if (!messages.empty())
        Frame2->setEnabled(false);
}

// Prepares one opening and does nothing when called again before Form_Unload. The opener must have
// set the patient's numbers and the ward fields already: txtOPDNo, m_nursingRequest and m_idNum
// are read here, and the previous unload has cleared them. The steps depend on each other: the new
// engine gets its settings, its layout shapes the grid, and the ward lines are loaded into that
// grid.
void frmReceivableEntry::Form_Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    core::State &state = core::state();
    // Without a stored scheme the controls keep the colours they have.
    if (const std::optional<security::ColorScheme> scheme = security::ColorScheme::load(state.setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2, Shape1});
        scheme->applyOther({lblRequestCaption});
    }
    logLine(QStringLiteral("Open Out-Patient Request Entry Form; "));
    m_windowActivated = false;
    m_commands.newEntry();
    // Left without a value rather than blank: no value differs from every number, so the first
    // activation looks the patient up even when the admission number is empty.
    m_lookedUp.reset();
    if (isVelmoraPatient(txtOPDNo->text().trimmed()))
        setWindowTitle(QStringLiteral("VELMORA PATIENT"));
    makeEngine();
    m_engine->reset(pricing::LayoutSettings::from(state.setup));
    m_engine->LoadMarkUpOptions();
    InitExamGrid();
    InitSuppliesGrid();
    if (m_nursingRequest)
        loadWardRequest();
    const QString site = state.hospital.SiteCode;
    if (site == QLatin1String("FENU") && state.department.CurrentDepartmentForm == QLatin1String("CTSCAN"))
        lblOpenAddInfo->show();
    // Appended to the caption resetControls has restored, giving "&Holiday/Sunday/E.R. Rate".
    // Without that restoring, each opening would add the words once more.
    if (site == QLatin1String("ZUB"))
        chkHoliday->setText(chkHoliday->text() + QStringLiteral("/E.R. Rate"));
    for (QWidget *w : std::initializer_list<QWidget *>{cmdFileNum, CmdNewFileNo, cmdSaveFileNum, txtFileNumber,
                                                       lblFileNumber})
        w->setVisible(state.ris.RisUseFileNumber);
    // Kept for the end, when the ward lines are in the grid and their Portable and Stat boxes are
    // set, so that the mark-ups are judged on the finished entry.
    m_engine->EvaluateMarkUps();
}

// The admission's open ward lines, loaded as they were asked for: the grid shows them and takes
// no further entry.
void frmReceivableEntry::loadWardRequest()
{
    // Under unified sections the ward lines are asked for by the stay alone; otherwise they are
    // narrowed to the current department's gtype and the revenue ID handed over with the pending
    // request.
    const core::State &state = core::state();
    const db::Recordset rs =
        state.setup.SetupUnifiedSections
            ? core::db().call(QStringLiteral("radiology.spRadio_NurseRequestByIdNum_AllSecs"), {m_idNum})
            : core::db().call(QStringLiteral("radiology.spRadio_NurseRequestByIdNum"),
                              {state.department.CurrentDepartmentGtype, m_idNum,
                               state.handover.PendingRequestRevenueID});
    // The request number and the doctor come from the first row and serve for the whole entry.
    // With no open lines the doctor and the grid are left alone, but the steps below still run.
    if (!rs.empty()) {
        m_wardRequestNum = rs.text(0, "RequestNum");
        m_doctor->show(rs.text(0, "DoctorID"), rs.text(0, "DoctorName"));
        FlexChargeGrid::bindLines(*grdTable, m_engine->layout(), rs);
    }
    m_engine->InitSpecializedRates(m_idNum);
    // The emptiness test must stand before the field is read, because row 0 does not exist in an
    // empty result. Both boxes are then set to off rather than left as they were.
    m_engine->setBox(Box::Portable, !rs.empty() && rs.integer(0, "isportable") != 0);
    m_engine->setBox(Box::Stat, !rs.empty() && rs.text(0, "Stat") == QLatin1String("Y"));
    m_engine->ValidateStat();
    // Works on the rows bindLines has just filled, so it cannot move above the loading.
    NormalizeLoadedRequestRows();
    // Not the last word on the grid: Form_Activate opens it again where SetupAddNurseRequests
    // allows lines to be added to a ward request.
    grdTable->setEnabled(false);
    LoadRequestSupplies();
}

// Showing the window can bring an activation change as well, so Form_Activate may run twice in a
// row. It is written for that: m_windowActivated and m_lookedUp hold back the steps that must not
// be repeated.
void frmReceivableEntry::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui::guarded(this, [this] { Form_Activate(); });
}

// Coming back to the window from another one (the searcher's pick list among them).
void frmReceivableEntry::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // m_loaded is false once Form_Unload has begun, so an activation during or after closing does
    // not look up a patient for an emptied window.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_loaded)
        ui::guarded(this, [this] { Form_Activate(); });
}

// The first block runs once per opening, the rate label is refreshed at every activation, and the
// patient look-up runs when the admission number differs from the last one looked up. It has to
// come after Form_Load, which resets the markers for this.
void frmReceivableEntry::Form_Activate()
{
    const core::State &state = core::state();
    if (!m_windowActivated) {
        if (m_cashRequest || m_nursingRequest) {
            // Locks columns 1 to 6, since the lines of such a request are already decided
            // elsewhere. The engine's flags must hold at least seven entries, as the index is the
            // column number and column 0 is left alone.
            std::vector<bool> &locked = m_engine->flags().ColumnLocked;
            for (int col = 1; col <= 6; ++col)
                locked[size_t(col)] = true;
        }
        if (state.setup.SetupAddNurseRequests) {
            Frame2->setEnabled(true);
            grdTable->setEnabled(true);
        }
        // An O.R. number means the lines were put in before the window was shown, so their total
        // is worked out at once. Such an entry is offered plain Save, and resetControls enables
        // the print button again for the next opening.
        if (!txtORNo->text().isEmpty()) {
            m_engine->ComputeTotal();
            cmdPrint->setEnabled(false);
        }
        m_windowActivated = true;
    }
    lblChargeType->setText(ModFunc::IsChargeRatePatient(txtOPDNo->text()) ? QStringLiteral(" CHARGE RATE")
                                                                             : QStringLiteral(" CASH RATE"));
    // The searcher's own pick list activates the window again when it closes: the same patient
    // is not looked up twice.
    if (m_lookedUp == txtAdmNo->text())
        return;
    // Recorded before the look-up, not after it: the searcher can open its pick list, and closing
    // that activates this window again while the look-up is still running. It also means that a
    // look-up that finds nobody is not repeated until the number changes.
    m_lookedUp = txtAdmNo->text();
    LoadPatientInfo();
}

// Takes one of two ways by the last character of the admission number. An out-patient gets just
// the rate class, and the header stays as the opener filled it. An admission is looked up through
// the searcher, which fills the header, the room's class, the attending doctor and the account.
void frmReceivableEntry::LoadPatientInfo()
{
    if (!endsInDigit(txtAdmNo->text())) {
        // The class comes from comparing two numbers of the registration: hospital number "1001"
        // with account number "1001" gives "A", with account number "C20" it gives "H".
        const db::Recordset rs = core::db().query(
            "SELECT HospNum, AccountNum FROM patient_data.tbOutPatient WHERE IDNum = :idnum",
            {{":idnum", txtOPDNo->text()}});
        // A registration that is not on file gives no rate class, so its exams are refused.
        if (rs.empty())
            m_roomClass.clear();
        else
            m_roomClass = rs.text(0, "AccountNum") == rs.text(0, "HospNum") ? QStringLiteral("A") : QStringLiteral("H");
        return;
    }
    Findora::clsFindora &searcher = components::required(components::globals().Searcher);
    if (!searcher.PatientListing(txtAdmNo->text(), Findora::clsFindora::Inpatients, true))
        return;
    const Findora::InpatientRecord &p = searcher.Inpatient;
    txtSname->setText(p.LastName);
    txtFname->setText(p.FirstName);
    txtMname->setText(p.MiddleName);
    txtHospNo->setText(p.HospitalNumber);
    txtAdmNo->setText(p.Idnumber);
    // The searcher may return its number in a different form from the one asked for. Recording
    // what the box now holds keeps the next activation from taking it for a new patient.
    m_lookedUp = txtAdmNo->text();
    txtRoomNo->setText(p.RoomID);
    txtBirth->setText(p.BirthDate);
    txtAge->setText(p.Age);
    txtHouse->setText(p.HouseStreet);
    txtBarangay->setText(p.Barangay);
    txtTown->setText(core::townAndProvince(p.Town, p.Province));
    // The index in this list is the index in optCivil. A code outside the list gives -1, and no
    // option is checked.
    static const QStringList civilCodes = {"0", "1", "2", "3", "4", "5"};
    if (const int code = int(civilCodes.indexOf(p.CivilStatus)); code >= 0)
        optCivil[code]->setChecked(true);
    optSex[p.Sex == QLatin1String("M") ? 0 : 1]->setChecked(true);
    // A room that is not on file leaves the class blank instead of keeping that of an earlier
    // patient.
    const db::Recordset room = core::db().query("SELECT RoomClassID FROM build_file.tbCoRoom WHERE RoomID = :room",
                                                {{":room", txtRoomNo->text()}});
    m_roomClass = room.empty() ? QString() : room.text(0, "RoomClassID");
    // A doctor already on the window is kept; the attending doctor is shown when both code and
    // name are blank. A name without a code gets the code "0", which doctorVerified accepts.
    if (txtDoctor->text().trimmed().isEmpty() && txtDoctorID->text().trimmed().isEmpty())
        m_doctor->showAttending(p.AttendingDrID, p.AttendingDr);
    else if (txtDoctorID->text().trimmed().isEmpty())
        m_doctor->show(QStringLiteral("0"), QString());
    m_account = p.AccountNum + QLatin1Char(' ') + p.company;
}

// Asks the out-patient registration for its Velmora mark. COALESCE turns a null mark into 0, and a
// number without a registration, as any admission may be, answers false.
bool frmReceivableEntry::isVelmoraPatient(const QString &admissionNumber)
{
    const db::Recordset rs =
        core::db().query("SELECT COALESCE(Velmora, 0) AS Velmora FROM patient_data.tbOutPatient WHERE IDNum = :idnum",
                         {{":idnum", admissionNumber}});
    return !rs.empty() && rs.integer(0, "Velmora") != 0;
}

void frmReceivableEntry::RefreshPendingNotice()
{
    const db::Recordset rs = StoredProcs::GetPendingCountQuery().run(core::db());
    // A query without a row counts as nothing pending, so the notice goes out instead of failing.
    const qint64 pending = rs.empty() ? 0 : rs.integerOrZero(0, QStringLiteral("TotalPending"));
    ui::CommandRegistry &commands = ui::commands();
    // The main window is asked for only after it is known to be loaded; otherwise the pointer is
    // null, and each use of the timer below tests it.
    QTimer *light = ui::isLoaded<frmMain>() ? ui::form<frmMain>().tmrLight : nullptr;
    if (pending > 0) {
        if (!commands.isEnabled(frmMainCommand::mnuPendingRequest))
            return;
        if (light)
            light->start();
        commands.setVisible(frmMainCommand::cmdPendingReq, true);
        commands.setEnabled(frmMainCommand::mnuPendingRequest, true);
        return;
    }
    if (light)
        light->stop();
    commands.setVisible(frmMainCommand::cmdPendingReq, false);
    commands.setEnabled(frmMainCommand::mnuPendingRequest, false);
}

// Needs the engine's layout for the current settings, so the engine must have been reset first.
void frmReceivableEntry::InitExamGrid()
{
    FlexChargeGrid::applyLayout(*grdTable, m_engine->layout());
}

void frmReceivableEntry::grdTable_EnterCell()
{
    m_editing->EnterCell();
}

void frmReceivableEntry::grdTable_LeaveCell()
{
    m_editing->LeaveCell();
}

// Takes the same path as the grid's own event, so a move made by the program opens the cell just
// as one made by the clerk.
void frmReceivableEntry::enterCell()
{
    m_editing->EnterCell();
}

void frmReceivableEntry::leaveCell()
{
    m_editing->LeaveCell();
}

void frmReceivableEntry::cmdDoctor_Click()
{
    m_doctor->cmdDoctor_Click();
}

// The films are edited for the grid's current line. The move to the next cell waits until that is
// done, or the films would belong to another line.
void frmReceivableEntry::cmdFilm_Click()
{
    editLineFilms(*grdTable, m_engine->layout());
    m_editing->moveOn();
}

// The leading :: in the last call matters: inside this class the plain name means this very
// method, which takes no arguments.
void frmReceivableEntry::GetDiagnosis()
{
    ClinicalInformation info;
    info.number = txtOPDNo->text();
    info.reason = txtReason->text();
    info.brief = txtSurgical->text();
    ::GetDiagnosis(ClinicalVariant::chargeAccount(), info);
}

// The first gate of a save. It passes at once when the setup asks for no reason or the number is
// "CASH". Otherwise a missing reason closes the grid, shows the message and puts the cursor in the
// reason box, and nothing is saved.
bool frmReceivableEntry::reasonGiven()
{
    if (!core::state().setup.SetupImagingReason || txtOPDNo->text() == QLatin1String("CASH"))
        return true;
    GetDiagnosis();
    const std::optional<core::Prompt> missing = clinical::reasonTest(true, txtReason->text().trimmed());
    if (!missing)
        return true;
    grdTable->setEnabled(false);
    // Set together with closing the grid: without the flag, typing the reason would not open the
    // grid again.
    m_gridClosedForReason = true;
    say(*missing);
    txtReason->setFocus();
    return false;
}

// The code "0" (no doctor of the hospital) passes; the look-up is asked all the same.
bool frmReceivableEntry::doctorVerified()
{
    // Comes first so that the code tested below is the one the panel has settled on. When the
    // look-up does not succeed, the save stops here without a message from this method.
    if (!m_doctor->codeLookedUp())
        return false;
    const bool known = ModFunc::IsDoctorCode(txtDoctorID->text());
    if (known || txtDoctorID->text() == QLatin1String("0"))
        return true;
    ui::msgBox(QStringLiteral("Pls verify the doctor code."), ui::Ok | ui::Information, QStringLiteral("Message"));
    txtDoctorID->setFocus();
    return false;
}

void frmReceivableEntry::cmdSave_Click()
{
    saveAndClose(false);
}

void frmReceivableEntry::cmdPrint_Click()
{
    saveAndClose(true);
}

// The gates run from cheap to final: reason, doctor, acting user, then the save with its own
// checks. Each of them can end the method with the window still open and the entry intact. From
// markSaved on, the request is written and the window has to go.
void frmReceivableEntry::saveAndClose(bool andPrint)
{
    if (!reasonGiven() || !doctorVerified())
        return;
    // Approved or not, the answer is needed before anything is written, because the acting user's
    // code goes on the charges. The logged-in user is passed to the save separately.
    const security::ActingUser acting;
    if (!acting.approved())
        return;
    // Kept until the documents are printed: they are printed by the section numbers.
    const requests::SectionSlipsCleared cleared;
    QString reference;
    if (!SaveReceivableRequest(reference, andPrint, acting.employeeCode()))
        return;
    // Comes before close(), whose closeEvent asks m_commands whether the window may go. Unmarked,
    // the written entry would still count as unsaved there.
    m_commands.markSaved();
    logLine(andPrint ? QStringLiteral("Click Save and Print; ") : QStringLiteral("Click Save; "));
    if (!andPrint) {
        close();
        return;
    }
    // The window closes before the documents print: a printing failure cannot leave a written
    // request on screen to be written a second time.
    const ui::Hourglass hourglass;
    // Copied now because close() runs Form_Unload, which empties the boxes; read afterwards, both
    // numbers would be blank on the printed form.
    const QString opdNo = txtOPDNo->text();
    const QString hospNo = txtHospNo->text();
    close();
    printSaved(reference, opdNo, hospNo);
}

// Gathers the boxes into a RequestValues, runs the checks and then the save. The reference is set
// on success alone; on false nothing was written and the caller must not use it. A database error
// is not caught here, so it leaves this method as an exception.
bool frmReceivableEntry::SaveReceivableRequest(QString &reference, bool andPrint, const QString &actingUser)
{
    receivable::RequestValues request;
    request.opdNo = txtOPDNo->text();
    request.admNo = txtAdmNo->text();
    request.hospNo = txtHospNo->text();
    // No result from the panel means there is no doctor to save with, and the attempt ends before
    // the grid is read.
    const std::optional<DoctorPanel::Doctor> doctor = m_doctor->forSave();
    if (!doctor)
        return false;
    request.doctorID = doctor->code;
    request.doctor = doctor->name;
    request.roomNo = txtRoomNo->text();
    request.orNo = txtORNo->text();
    request.media = txtMedia->text();
    request.creatinine = txtCreatinine->text();
    request.ekg = txtEKG->text();
    request.oximeter = txtOximeter->text();
    request.particular = txtParticular->text();
    request.relevant = txtRelevant->text();
    request.precaution = txtPrecaution->text();
    request.reason = txtReason->text();
    request.brief = txtSurgical->text();
    request.portable = chkPortable->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    const std::vector<receivable::Line> lines = linesForSave(*grdTable, *m_engine);

    if (const std::optional<inpatient::Refusal> refusal = receivable::check(request, lines)) {
        say(refusal->prompt);
        // Row 0 is the heading, so it can stand for "no line". The open cell is left before the
        // move and the new one entered after it: otherwise the editor's text would still belong to
        // the old cell when the row changes.
        if (refusal->quantityRow > 0) {
            m_editing->LeaveCell();
            grdTable->setRow(refusal->quantityRow);
            grdTable->setCol(m_engine->layout().column(F::Quantity));
            m_editing->EnterCell();
        }
        return false;
    }
    // Acting user first, logged-in user second. The callback runs inside the save's transaction,
    // once per coded line, so a failure while posting supplies undoes the charges too. It can
    // capture this because save has finished with it when it returns.
    const receivable::Saved saved = receivable::save(
        core::db(), request, lines, {actingUser, core::state().session.CurrentUser.employeecode},
        andPrint ? inpatient::AuditAction::SaveAndPrint : inpatient::AuditAction::Save,
        [this](const QString &number, const QString &examCode, int examRow) { SaveSupplies(number, examCode, examRow); });
    // A refusal from the writing itself, such as a limit or a receipt line already taken. The
    // window stays open with its lines, so the clerk can correct them and save again.
    if (saved.refusal) {
        say(*saved.refusal);
        return false;
    }
    reference = saved.reference;
    ui::msgBox(QStringLiteral("Requests have been saved."), ui::Ok | ui::Information);
    return true;
}

// Once under the reference number; under unified sections once per section slip the save left,
// each in its department, which stays current. An O.R. save leaves no section slip: it prints
// once under the O.R. number.
void frmReceivableEntry::printSaved(const QString &reference, const QString &opdNo, const QString &hospNo)
{
    // Works from its parameters alone for the patient's numbers, because the window has been
    // closed and its boxes cleared by the time this runs.
    core::State &s = core::state();
    const auto print = [&](const QString &number) {
        printing::PrintRequestForm(printing::RequestFormVariant::chargeAccount(), {number, opdNo, hospNo, false});
    };
    // Read before the loop changes departments. Without unified sections the list is empty, which
    // leads to the single print below.
    const std::vector<std::pair<QString, QString>> slips =
        s.setup.SetupUnifiedSections ? receivable::sectionSlips(s.hospital.SiteCode)
                                     : std::vector<std::pair<QString, QString>>{};
    if (slips.empty()) {
        print(reference);
        return;
    }
    for (const auto &[revenue, number] : slips) {
        // The setup is loaded for the revenue ID this call has just made current, so the two steps
        // cannot be swapped. At KELDOS an MRI slip "88" makes "MS" current, loads its setup and
        // then prints "88".
        StoredProcs::SetCurrentDepartment(revenue);
        StoredProcs::LoadDepartmentSetup(s.department.CurrentRevenueID);
        print(number);
    }
}

// Unlike printSaved, this reads the boxes and the ward mark, so it has to be called while the
// entry is still open.
void frmReceivableEntry::PrintRequestForm(const QString &reference)
{
    printing::PrintRequestForm(printing::RequestFormVariant::chargeAccount(),
                               {reference, txtOPDNo->text(), txtHospNo->text(), m_nursingRequest});
}

// Not a pure print: it replaces m_requestingNurse with the name looked up from it and m_account
// with the company for the slip. It reads the patient from the boxes, so the window must still
// hold the entry. For the department form "CTSCAN" the title reads "CTSCAN COST CENTER SLIP".
void frmReceivableEntry::PrintChargeSlip(const QString &reference)
{
    m_requestingNurse = printing::nurseName(m_requestingNurse);
    m_account = printing::slipCompany(txtOPDNo->text().trimmed(), txtHospNo->text());
    printing::PrintChargeSlip({.number = reference, .lastName = txtSname->text(), .firstName = txtFname->text(),
                               .middleName = txtMname->text(), .company = m_account, .patientNumber = txtOPDNo->text(),
                               .hospNo = txtHospNo->text(), .roomNo = txtRoomNo->text(), .doctor = txtDoctor->text(),
                               .age = txtAge->text(), .nurse = m_requestingNurse, .wardRequest = m_nursingRequest,
                               .withKeys = false, .chargeDate = core::workstationNow(),
                               .title = core::state().department.CurrentDepartmentForm
                                        + QStringLiteral(" COST CENTER SLIP")});
}

// Prints at one site and returns quietly at others. There the cost center slip comes first in any
// case, and the consultation form follows where the setup asks for it.
void frmReceivableEntry::PrintConsultationForm(const QString &reference)
{
    const core::State &s = core::state();
    if (s.hospital.SiteCode != QLatin1String("KELDOS"))
        return;
    PrintChargeSlip(reference);
    if (s.setup.SetupOPDRequestForm)
        printing::PrintConsultationForm(reference, txtHospNo->text());
}

// The criteria are passed on by reference, so the look-up can change the caller's text. Any
// reportNotFound other than 0 asks for a message when nothing is found.
bool frmReceivableEntry::ValidateSupply(QString &criteria, const QString &location, int reportNotFound)
{
    return m_supplyLookUp->ValidateSupply(criteria, location, reportNotFound != 0);
}

// The answer belongs to the look-up object of this opening: makeEngine replaces it, so nothing is
// carried over from an earlier patient.
pricing::SupplyItem frmReceivableEntry::lastSupply() const
{
    return m_supplyLookUp->lastSupply();
}

void frmReceivableEntry::setStockOnHand(const QString &text)
{
    m_supplyLookUp->setStockOnHand(text);
}

void frmReceivableEntry::InitSuppliesGrid()
{
    m_supplies->InitSuppliesGrid();
}

void frmReceivableEntry::LoadExamSupplies(const QString &examCode, const QString &revenueID, const QString &examRow)
{
    m_supplies->LoadExamSupplies(examCode, revenueID, examRow);
}

void frmReceivableEntry::RemoveExamSupplies(const QString &examRow)
{
    m_supplies->RemoveExamSupplies(examRow);
}

void frmReceivableEntry::reloadExamSupplies(const QString &examCode, const QString &revenueID, int examLine)
{
    RemoveExamSupplies(QString::number(examLine));
    LoadExamSupplies(examCode, revenueID, QString::number(examLine));
}

int frmReceivableEntry::SupplyRowCount() const
{
    return m_supplies->usedRows();
}

// The patient is read from the boxes at the time of posting, so this must run before the window
// closes. The exam row picks out the supplies loaded for that line.
void frmReceivableEntry::SaveSupplies(const QString &slipNum, const QString &examCode, int examRow)
{
    m_supplies->SaveSupplies(slipNum, examCode, examRow, {txtHospNo->text(), txtOPDNo->text(), txtRoomNo->text(), false});
}

bool frmReceivableEntry::CheckCSlip(const QString &number)
{
    return chargeSlipAvailable(number);
}

// Ward lines come priced at the ward's amount and fixed: the regular price is that amount, and the
// key of the ward line moves to the company mark-up's column, which the fold reads.
void frmReceivableEntry::NormalizeLoadedRequestRows()
{
    const pricing::ChargeLineLayout &layout = m_engine->layout();
    // The loaded result may have left a different number of columns; the layout's count is
    // restored before cells are addressed by field.
    grdTable->setCols(layout.cols());
    const auto col = [&layout](F field) { return layout.column(field); };
    for (int row = 1; row < grdTable->Rows(); ++row) {
        grdTable->setTextMatrix(row, col(F::FilmEntry), QString());
        grdTable->setTextMatrix(row, col(F::CanEdit), QString());
        // The order of these two lines matters. The ward key arrives in the regular price's
        // column, so it is moved out before the price overwrites it: with "4711" there and a price
        // of "850.00", column 22 ends with "4711" and the regular price with "850.00". Swapped,
        // the key would be lost.
        grdTable->setTextMatrix(row, WardKeyColumn, grdTable->TextMatrix(row, col(F::RegularPrice)));
        grdTable->setTextMatrix(row, col(F::RegularPrice), grdTable->TextMatrix(row, col(F::Price)));
        grdTable->setTextMatrix(row, col(F::PortablePrice), QStringLiteral("Portable"));
        grdTable->setTextMatrix(row, col(F::Location), QString());
        grdTable->setTextMatrix(row, col(F::InventoryCode), QString());
        // Marks the price as fixed, so that the ward's amount stands for this line.
        grdTable->setTextMatrix(row, col(F::FixedRate), QStringLiteral("Y"));
    }
}

// The standard supplies of each loaded exam line.
void frmReceivableEntry::LoadRequestSupplies()
{
    const pricing::ChargeLineLayout &layout = m_engine->layout();
    // Starts below the heading and passes over rows without a code. The row number becomes the key
    // of the supplies, the same one SaveSupplies looks for, so rows must not be moved after this.
    for (int row = 1; row < grdTable->Rows(); ++row) {
        const QString code = grdTable->TextMatrix(row, layout.column(F::Code));
        if (!code.trimmed().isEmpty())
            LoadExamSupplies(code, grdTable->TextMatrix(row, layout.column(F::Department)), QString::number(row));
    }
}

// After a save there is nothing to abandon and the question is left out. Any answer but Yes keeps
// the window, including closing the message itself.
void frmReceivableEntry::cmdClose_Click()
{
    if (!m_commands.saved()
        && ui::msgBox(QStringLiteral("Data is not saved. Abandon current entry?"), ui::YesNo | ui::Question)
               != ui::Answer::Yes)
        return;
    close();
}

// When leaving is refused, neither the unloading nor the base handling runs, and the entry stays
// complete.
void frmReceivableEntry::closeEvent(QCloseEvent *event)
{
    if (!m_commands.mayLeave([&] { return m_leaving.mayClose(*event, *grdTable, m_engine->layout()); }))
        return;
    // Must live until the method ends. QDialog::closeEvent calls reject() on a visible dialog,
    // which asks m_leaving again; this object tells it that the closing is already agreed. The
    // resulting done() calls Form_Unload a second time, which then returns at once.
    const auto closing = m_leaving.closing();
    Form_Unload();
    QDialog::closeEvent(event);
}

// The way out by Escape, with the same question to m_commands as a close. A refusal leaves the
// dialog open, because the base method that would hide it is not called.
void frmReceivableEntry::reject()
{
    if (m_commands.mayLeave([this] { return m_leaving.mayReject(*grdTable, m_engine->layout()); }))
        QDialog::reject();
}

// Escape and the dialog's own endings close without a close event.
void frmReceivableEntry::done(int result)
{
    // Runs before the base method, and is harmless after closeEvent has already unloaded, since
    // m_loaded is then false.
    Form_Unload();
    QDialog::done(result);
}

// The m_loaded test makes this safe to call from both closeEvent and done: the exit is logged once
// per opening. The fields cleared here include those the opener sets, so they have to be given
// again before the next Form_Load.
void frmReceivableEntry::Form_Unload()
{
    if (!m_loaded)
        return;
    logLine(ExitLogText);
    // Each opening starts clean: nothing of this patient shows in, or prices, the next one.
    m_companyClassID.clear();
    m_account.clear();
    m_cashRequest = false;
    m_nursingRequest = false;
    m_windowActivated = false;
    m_roomClass.clear();
    m_wardRequestNum.clear();
    m_idNum.clear();
    m_requestingNurse.clear();
    m_nursingRemarks.clear();
    m_lookedUp.reset();
    m_gridClosedForReason = false;
    // Cleared before the controls are reset: emptying the boxes fires their change handlers, and
    // the window can still receive an activation meanwhile. By now both find nothing left to act
    // on.
    m_loaded = false;
    resetControls();
    m_doctor->opened();
}

// The controls of the next opening, as built.
void frmReceivableEntry::resetControls()
{
    setWindowTitle(QString());
    // Reaches boxes at any depth, the hidden txtAdmNo among them, so a new box is cleared without
    // being listed here.
    for (QLineEdit *box : findChildren<QLineEdit *>())
        box->clear();
    // The signals are blocked because a changed mark-up box would otherwise reach the pricing
    // engine while the window is being emptied. Enabling and showing undo what the last opening
    // did to the box.
    for (QCheckBox *box : {chkHoliday, chkStat, chkERPatient, chkPortable}) {
        const QSignalBlocker quiet(box);
        box->setChecked(false);
        box->setEnabled(true);
        box->show();
    }
    chkHoliday->setText(QStringLiteral("&Holiday/Sunday"));
    // Qt does not let a checked option of an exclusive group be unchecked by itself, so the
    // exclusiveness is lifted for the change and put back after it.
    for (QRadioButton *option : findChildren<QRadioButton *>()) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    // These controls are hidden by default and shown by the opening that needs them: Form_Load,
    // for one, shows the file number controls when RisUseFileNumber is set.
    for (QWidget *hidden : std::initializer_list<QWidget *>{txtEntry, cmdFilm, lblORNo, txtORNo, lblChargeType,
                                                            frmAddInfo, lblOpenAddInfo, lblFileNumber, txtFileNumber,
                                                            cmdFileNum, CmdNewFileNo, cmdSaveFileNum})
        hidden->hide();
    lblChargeType->setText(QStringLiteral(" Cash Price"));
    // Undoes the closings an entry may have made: the frame by a missing history, the grid by a
    // missing reason or a ward request, and the print button by an O.R. number.
    Frame2->setEnabled(true);
    grdTable->setEnabled(true);
    cmdSave->setEnabled(true);
    cmdPrint->setEnabled(true);
}

// These pass-throughs hold no rules of their own; a change to a mark-up belongs in the engine.
// They use the engine of the current opening, and the row they take is passed on unchanged.
void frmReceivableEntry::InitSpecializedRates(const QString &idNum) { m_engine->InitSpecializedRates(idNum); }
void frmReceivableEntry::InitMarkUps(int row) { m_engine->InitMarkUps(row); }
void frmReceivableEntry::ClearMarkUps(int row) { m_engine->ClearMarkUps(row); }
void frmReceivableEntry::ComputeAmountMarkup(int row) { m_engine->ComputeAmountMarkup(row); }
void frmReceivableEntry::ComputeHMarkUpLimit(int row) { m_engine->ComputeHMarkUpLimit(row); }
void frmReceivableEntry::ComputeBeyondRegHrsMarkUp(int row) { m_engine->ComputeBeyondRegHrsMarkUp(row); }
void frmReceivableEntry::ComputeStatMarkUp(int row) { m_engine->ComputeStatMarkUp(row); }
void frmReceivableEntry::ComputeERPatientMarkUp(int row) { m_engine->ComputeERPatientMarkUp(row); }
void frmReceivableEntry::ComputeHolidayMarkUp(int row) { m_engine->ComputeHolidayMarkUp(row); }
void frmReceivableEntry::ComputePortable(int row) { m_engine->ComputePortable(row); }
void frmReceivableEntry::EvaluateMarkUps() { m_engine->EvaluateMarkUps(); }
void frmReceivableEntry::GetMarkUps() { m_engine->GetMarkUps(); }
void frmReceivableEntry::ValidateER() { m_engine->ValidateER(); }
void frmReceivableEntry::ValidateStat() { m_engine->ValidateStat(); }
void frmReceivableEntry::ComputeTotal() { m_engine->ComputeTotal(); }

// This window has a single total box, so the argument that says which total is meant goes unused
// and each text lands in the same place.
void frmReceivableEntry::setTotalBox(pricing::TotalBox, const QString &text)
{
    txtTotal->setText(text);
}

// Stops both typing and saving for the rest of this opening.
void frmReceivableEntry::disableEntry()
{
    grdTable->setEnabled(false);
    setSaveEnabled(false);
}

// Goes through closeEvent like any other close, so the leaving checks and Form_Unload still apply,
// and the window may stay open.
void frmReceivableEntry::closeWindow()
{
    close();
}

// Answers from the hidden copy, while visitNumber below answers from the box the clerk sees.
// LoadPatientInfo rewrites the hidden one with the searcher's number, so the two callers should
// not be exchanged.
QString frmReceivableEntry::admissionNumber() const
{
    return txtAdmNo->text();
}

QString frmReceivableEntry::visitNumber() const
{
    return txtOPDNo->text();
}

QString frmReceivableEntry::roomNumber() const
{
    return txtRoomNo->text();
}
