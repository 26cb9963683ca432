/*
 * Runs the cash assessment window from finding a patient to saving and printing. A search fills
 * the header and unlocks the exam grid; the pricing engine and the cell editor then work on that
 * grid and call back into this window for the patient, the supplies and the total box. The save
 * commands check the entry, ask for the acting user, write through the assessment functions, print
 * if asked, and close. Changing the surname drops the found patient, and the flags for loaded,
 * saved and closing decide what is asked and logged on the way out. Form_Load must run before each
 * showing, since it resets the controls and builds a new engine.
 */
#include "requests/assessment/frmAssess.h"

#include "requests/assessment/AssessmentSave.h"
#include "requests/assessment/frmOptionCaption.h"
#include "requests/shared/ChargeGridEditing.h"
#include "requests/shared/ClinicalTexts.h"
#include "requests/shared/DoctorPanel.h"
#include "requests/shared/EmailPanel.h"
#include "requests/shared/FileNumberFrame.h"
#include "requests/shared/FlexChargeGrid.h"
#include "requests/shared/GridLines.h"
#include "requests/shared/RadTechList.h"
#include "requests/shared/RequestPrinting.h"
#include "requests/shared/SaveCommands.h"
#include "requests/shared/SuppliesGrid.h"
#include "requests/shared/SupplyLookUp.h"
#include "films/frmFilms.h"
#include "lookups/ListWindowParts.h"
#include "lookups/clsAssessInfo.h"
#include "lookups/frmPatientList.h"
#include "lookups/frmSOP.h"
#include "reports/ReportLauncher.h"
#include "pricing/ChargeLine.h"
#include "pricing/DatabasePorts.h"
#include "pricing/PricingEngine.h"
#include "pricing/PricingVariant.h"
#include "pricing/Totals.h"
#include "pricing/variants/CashExamPricing.h"
#include "core/PatientClass.h"
#include "core/Rates.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"
#include "core/AuditLog.h"
#include "core/ChargeSlipNumbers.h"
#include "core/PatientLookups.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/Convert.h"
#include "platform/types/StoredName.h"
#include "platform/ui/OverlayPanel.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "platform/ui/TypedNames.h"
#include "platform/ui/Windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

using assessment::PatientType;
using pricing::Box;
using F = pricing::ChargeField;

namespace {

// The films of a line stand in these columns of the grid.
constexpr int FirstFilmCol = 13;
// Seven columns from 13 to 19. cmdFilm_Click copies them to the film window and back by position,
// so the grid layout must keep them side by side.
constexpr int FilmCols = 7;
// Both widths are in twips and go through twipsToPixels. Form_Load takes the narrow one where the
// RadTech frame stands beside the remarks.
constexpr int RemarksWide = 4065;
constexpr int RemarksNarrow = 3555;

// Writes under the employee code of the signed-in session, not under the acting user who approved
// a save.
void log(const QString &text)
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

using requests::say;

} // namespace

frmAssess::frmAssess(QWidget *parent)
    : QDialog(parent)
{
    // The order matters: the grid adapter, the engine and the panels take the controls buildUi
    // creates, and makeEngine needs the ports. The built state is captured last, so that restore
    // in Form_Load returns to a fully built and connected window.
    buildUi();
    m_grid = std::make_unique<FlexChargeGrid>(*grdTable);
    m_ports = std::make_unique<pricing::DatabasePorts>();
    makeEngine();
    makePanels();
    connectSignals();
    m_built.capture(*this);
}

frmAssess::~frmAssess() = default;

void frmAssess::makePanels()
{
    // The panels receive the window's own controls and keep no second copy of the entry: what they
    // show is what the save later reads from the same boxes. They are made once, while the engine
    // is made again at each opening.
    m_fileNumber = std::make_unique<FileNumberFrame>(
        FileNumberFrame::Controls{txtFileNumber, cmdFileNum, CmdNewFileNo, cmdSaveFileNum, txtHospNum, txtSname,
                                  txtFname, txtMname},
        &FileNumberFrame::cashCodes);
    m_doctor = std::make_unique<DoctorPanel>(DoctorPanelVariant::assessment(),
                                             DoctorPanel::Controls{txtDoctorID, txtDoctor, grdTable, txtReason, {}});
    m_radTech = std::make_unique<RadTechList>(
        RadTechList::Controls{txtRadTech, txtRadTechID, cmdRadCode, pctDoctors, lblDoctors, grdDoctors}, false);
    m_email = std::make_unique<EmailPanel>(EmailPanelVariant::assessment(),
                                           EmailPanel::Controls{cmdEmailDetails, fraEmail, txtEmailAdd, txtCPNum,
                                                                txtEmailChargeSlip, cmdOkEmailAdds, cmdCancelOK});
}

// The engine of one opening, over the program's code search of the moment.
void frmAssess::makeEngine()
{
    // The cell editing object was given a reference to the engine, so it goes before the engine is
    // replaced. Leaving it alive would have it refer to a destroyed engine until the new one is in
    // place.
    m_editing.reset();
    pricing::PricingPorts ports = m_ports->ports();
    // The ports are taken afresh and the code search is read from the globals at this moment, so a
    // search component replaced between two openings is picked up by the next one.
    ports.codeSearch = components::globals().CodeSearch.get();
    m_engine = std::make_unique<pricing::PricingEngine>(pricing::assessmentVariant(), *this, *m_grid, ports);
    m_editing = std::make_unique<ChargeGridEditing>(*grdTable, *txtEntry, *cmbType, *cmdFilm, *m_engine, *this,
                                                    ChargeGridEditingRules::assessment());
    const int quantity = m_engine->layout().column(F::Quantity);
    // The look-up asks for the patient through a callback, so it sees the header as it stands at
    // each call, not as it was when the window opened. The second callback unlocks the quantity
    // column of the current engine.
    m_supplyLookUp = std::make_unique<SupplyLookUp>(
        SupplyLookUpVariant::assessment(), *m_grid, m_engine->layout(),
        [this] {
            return SupplyPatient{txtIDNum->text(), txtIDNum->text(), patientType() == PatientType::Inpatient};
        },
        [this, quantity] { m_engine->flags().ColumnLocked[size_t(quantity)] = false; });
}

void frmAssess::buildUi()
{
    setObjectName(QStringLiteral("frmAssess"));
    setWindowTitle(QStringLiteral("Assessment Entry"));
    auto *layout = new QVBoxLayout(this);

    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("Assessment Entry"));
    Shape2 = band.Shape2;
    Label6 = band.Label6;

    auto *header = new QHBoxLayout;
    auto *types = new QGroupBox(QStringLiteral("Patient Type"), this);
    auto *typeLayout = new QVBoxLayout(types);
    optWalkin = new QRadioButton(types);
    optReg = new QRadioButton(types);
    optConfined = new QRadioButton(types);
    // The options get no text here; readOptionCaptions gives them one at each opening. The event
    // filter is what lets a double click on an option change its caption.
    for (QRadioButton *option : {optWalkin, optReg, optConfined}) {
        typeLayout->addWidget(option);
        option->installEventFilter(this);
    }
    // Out-patient is the type a restored window starts with. The walk-in option stays hidden until
    // Form_Load has read whether the site and the set-up allow it.
    optReg->setChecked(true);
    optWalkin->hide();
    header->addWidget(types);

    auto *patient = new QGroupBox(this);
    auto *patientLayout = new QGridLayout(patient);
    txtSname = new QLineEdit(patient);
    txtSname->setMaxLength(30);
    cmdFind = new QPushButton(patient);
    cmdFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // In a QDialog an auto-default button can be pressed by Enter from another box. Switching that
    // off here, and on the other buttons below, leaves Enter to the event filter, which uses it to
    // search and to move between boxes.
    cmdFind->setAutoDefault(false);
    txtFname = new QLineEdit(patient);
    txtMname = new QLineEdit(patient);
    for (QLineEdit *name : {txtFname, txtMname}) {
        name->setMaxLength(30);
        name->setReadOnly(true);
    }
    txtIDNum = new QLineEdit(patient);
    txtHospNum = new QLineEdit(patient);
    txtAge = new QLineEdit(patient);
    for (QLineEdit *box : {txtIDNum, txtHospNum, txtAge})
        box->setReadOnly(true);
    patientLayout->addWidget(new QLabel(QStringLiteral("LastName/HospNo:"), patient), 0, 0);
    patientLayout->addWidget(txtSname, 0, 1);
    patientLayout->addWidget(cmdFind, 0, 2);
    patientLayout->addWidget(new QLabel(QStringLiteral("First Name:"), patient), 0, 3);
    patientLayout->addWidget(txtFname, 0, 4);
    patientLayout->addWidget(new QLabel(QStringLiteral("Middle Name:"), patient), 0, 5);
    patientLayout->addWidget(txtMname, 0, 6);
    patientLayout->addWidget(new QLabel(QStringLiteral("AdmNo:"), patient), 1, 0);
    patientLayout->addWidget(txtIDNum, 1, 1);
    patientLayout->addWidget(new QLabel(QStringLiteral("HospNo:"), patient), 1, 3);
    patientLayout->addWidget(txtHospNum, 1, 4);
    patientLayout->addWidget(new QLabel(QStringLiteral("Age:"), patient), 1, 5);
    patientLayout->addWidget(txtAge, 1, 6);
    lblnote[0] = new QLabel(QStringLiteral("Press <F1> for list of confined patients."), patient);
    lblnote[1] = new QLabel(QStringLiteral("Press <F2> for list of charge patients."), patient);
    patientLayout->addWidget(lblnote[0], 2, 0, 1, 3);
    patientLayout->addWidget(lblnote[1], 2, 3, 1, 4);
    for (QLabel *note : lblnote)
        note->hide();
    header->addWidget(patient, 1);
    layout->addLayout(header);

    fraExams = new QGroupBox(this);
    auto *exams = new QVBoxLayout(fraExams);
    grdTable = new FlexGrid(fraExams);
    txtEntry = new FlexGridEditor(grdTable);
    cmbType = new QComboBox(grdTable);
    cmbType->addItems({QStringLiteral("Stat"), QStringLiteral("Routine")});
    cmbType->hide();
    cmdFilm = new QPushButton(grdTable);
    cmdFilm->hide();
    exams->addWidget(grdTable, 1);
    auto *doctorRow = new QHBoxLayout;
    // The doctor code starts as "0", the value the save checks accept without looking it up in the
    // doctor master. The doctor's name must still be filled in before Save.
    txtDoctorID = new QLineEdit(QStringLiteral("0"), fraExams);
    txtDoctor = new QLineEdit(fraExams);
    cmdDoctor = new QPushButton(QStringLiteral("..."), fraExams);
    cmdDoctor->setAutoDefault(false);
    txtGross = new QLineEdit(fraExams);
    txtGross->setReadOnly(true);
    doctorRow->addWidget(new QLabel(QStringLiteral("Requesting Doctor"), fraExams));
    doctorRow->addWidget(txtDoctorID);
    doctorRow->addWidget(cmdDoctor);
    doctorRow->addWidget(txtDoctor, 1);
    doctorRow->addWidget(new QLabel(QStringLiteral("Total Amount:"), fraExams));
    doctorRow->addWidget(txtGross);
    exams->addLayout(doctorRow);
    auto *boxes = new QHBoxLayout;
    chkStat = new QCheckBox(QStringLiteral("Stat"), fraExams);
    chkERPatient = new QCheckBox(QStringLiteral("ER Patient"), fraExams);
    chkHoliday = new QCheckBox(QStringLiteral("&Holiday"), fraExams);
    chkPortable = new QCheckBox(QStringLiteral("Portable"), fraExams);
    for (QCheckBox *box : {chkStat, chkERPatient, chkHoliday, chkPortable})
        boxes->addWidget(box);
    boxes->addStretch(1);
    fraFileNumber = new QGroupBox(fraExams);
    auto *fileRow = new QHBoxLayout(fraFileNumber);
    txtFileNumber = new QLineEdit(fraFileNumber);
    cmdFileNum = new QPushButton(QStringLiteral("..."), fraFileNumber);
    cmdSaveFileNum = new QPushButton(QStringLiteral("Save"), fraFileNumber);
    CmdNewFileNo = new QPushButton(QStringLiteral("*New"), fraFileNumber);
    fileRow->addWidget(new QLabel(QStringLiteral("File Number :"), fraFileNumber));
    fileRow->addWidget(txtFileNumber);
    for (QPushButton *button : {cmdFileNum, cmdSaveFileNum, CmdNewFileNo}) {
        button->setAutoDefault(false);
        fileRow->addWidget(button);
    }
    boxes->addWidget(fraFileNumber);
    exams->addLayout(boxes);
    // No exam can be entered before a patient is known: fillPatient enables this frame and
    // txtSname_Change disables it again.
    fraExams->setEnabled(false);
    layout->addWidget(fraExams, 1);

    auto *lower = new QHBoxLayout;
    fraDiagnosis = new QGroupBox(this);
    auto *diagnosis = new QGridLayout(fraDiagnosis);
    txtReason = new QLineEdit(fraDiagnosis);
    txtSurgical = new QLineEdit(fraDiagnosis);
    txtRemarks = new QLineEdit(fraDiagnosis);
    txtRemarks->setFixedWidth(FlexGrid::twipsToPixels(RemarksWide));
    diagnosis->addWidget(new QLabel(QStringLiteral("Reason for the Imaging:"), fraDiagnosis), 0, 0);
    diagnosis->addWidget(txtReason, 0, 1);
    diagnosis->addWidget(new QLabel(QStringLiteral("Brief History of the Patient :"), fraDiagnosis), 1, 0);
    diagnosis->addWidget(txtSurgical, 1, 1);
    diagnosis->addWidget(new QLabel(QStringLiteral("Remarks: "), fraDiagnosis), 2, 0);
    diagnosis->addWidget(txtRemarks, 2, 1);
    lower->addWidget(fraDiagnosis, 1);

    frRad = new QGroupBox(QStringLiteral("RadTech"), this);
    auto *rad = new QHBoxLayout(frRad);
    txtRadTech = new QLineEdit(frRad);
    txtRadTechID = new QLineEdit(frRad);
    txtRadTechID->hide();
    cmdRadCode = new QPushButton(QStringLiteral("..."), frRad);
    cmdRadCode->setAutoDefault(false);
    rad->addWidget(txtRadTech);
    rad->addWidget(cmdRadCode);
    frRad->hide();
    lower->addWidget(frRad);
    layout->addLayout(lower);

    pctDoctors = new QFrame(this);
    pctDoctors->setFrameShape(QFrame::Box);
    auto *doctors = new QVBoxLayout(pctDoctors);
    auto *doctorsHead = new QHBoxLayout;
    lblDoctors = new QLabel(QStringLiteral("RadTech"), pctDoctors);
    Image7 = new QPushButton(QStringLiteral("X"), pctDoctors);
    Image7->setAutoDefault(false);
    doctorsHead->addWidget(lblDoctors, 1);
    doctorsHead->addWidget(Image7);
    doctors->addLayout(doctorsHead);
    grdDoctors = new FlexGrid(pctDoctors);
    grdDoctors->setSelectionMode(FlexGrid::SelectionByRow);
    doctors->addWidget(grdDoctors);
    pctDoctors->hide();
    layout->addWidget(pctDoctors);

    // The e-mail panel lies over the exams.
    fraEmail = new QFrame(this);
    // buildControls creates the boxes and buttons and leaves their pointers in this local
    // structure. They are copied to the members below because makePanels later builds the e-mail
    // panel's controls from those members.
    EmailPanel::Controls emailControls{nullptr, fraEmail};
    EmailPanel::buildControls(&ui::showsOver(*fraEmail, *grdTable, QString()), emailControls);
    txtEmailAdd = emailControls.txtEmailAdd;
    txtCPNum = emailControls.txtCPNum;
    txtEmailChargeSlip = emailControls.txtEmailChargeSlip;
    cmdOkEmailAdds = emailControls.cmdOkEmailAdds;
    cmdCancelOK = emailControls.cmdCancelOK;
    fraEmail->hide();

    auto *commands = new QHBoxLayout;
    Label12 = new QLabel(QStringLiteral("<a href=\"sop\">View/Print SOP</a>"), this);
    cmdEmailDetails = new QPushButton(QStringLiteral("&E-Mail Details"), this);
    commands->addWidget(Label12);
    commands->addWidget(cmdEmailDetails);
    commands->addStretch(1);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdPrint = new QPushButton(QStringLiteral("Save/&Print"), this);
    cmdRequestQuotation = new QPushButton(QStringLiteral("Request for Quotation"), this);
    cmdClose = new QPushButton(QStringLiteral("E&xit"), this);
    for (QPushButton *button : {cmdEmailDetails, cmdOkEmailAdds, cmdCancelOK, cmdSave, cmdPrint, cmdRequestQuotation, cmdClose})
        button->setAutoDefault(false);
    for (QPushButton *button : {cmdSave, cmdPrint, cmdRequestQuotation, cmdClose})
        commands->addWidget(button);
    layout->addLayout(commands);

    for (QLineEdit *box : {txtSname, txtDoctor})
        box->setValidator(new ui::UpperCase(box));
    // Boxes missing from this list never reach eventFilter, so their Enter key and focus changes
    // get no special handling. A box given such handling there must be added here as well.
    for (QLineEdit *box : {txtSname, txtDoctorID, txtDoctor, txtReason, txtSurgical, txtFname, txtMname, txtFileNumber,
                           txtEmailChargeSlip})
        box->installEventFilter(this);
    for (QLineEdit *box : {txtSname, txtFname, txtMname})
        ui::keepsTypedName(*box);
    ui::filterApostrophes(*this);

    m_stat = chkStat;
    m_erPatient = chkERPatient;
    m_holiday = chkHoliday;
    m_portable = chkPortable;
    m_editor = txtEntry;
    m_save = cmdSave;
    m_print = cmdPrint;
}

void frmAssess::connectSignals()
{
    // A click by the user emits toggled and then clicked, so boxChanged runs twice for it, while a
    // tick set by code emits toggled alone. Whatever boxChanged does must therefore bear being
    // repeated with the same state.
    for (const Box b : {Box::Stat, Box::ERPatient, Box::Holiday, Box::Portable}) {
        ui::connect(checkBox(b), &QCheckBox::toggled, this, [this, b] { m_engine->boxChanged(b); });
        ui::connect(checkBox(b), &QCheckBox::clicked, this, [this, b] { m_engine->boxChanged(b); });
    }
    const std::pair<QRadioButton *, PatientType> options[] = {
        {optWalkin, PatientType::WalkIn}, {optReg, PatientType::Outpatient}, {optConfined, PatientType::Inpatient}};
    // Connected to clicked and not to toggled: setting an option from code, as restoring the built
    // state may do, must not run ChangePatientType and empty the entry.
    for (const auto &[option, type] : options)
        ui::connect(option, &QRadioButton::clicked, this, [this] {
            ChangePatientType();
            txtSname->setFocus();
        });
    ui::connect(cmdFind, &QPushButton::clicked, this, &frmAssess::cmdFind_Click);
    ui::connect(txtSname, &QLineEdit::textChanged, this, &frmAssess::txtSname_Change);
    ui::connect(cmdDoctor, &QPushButton::clicked, this, &frmAssess::cmdDoctor_Click);
    ui::connect(cmdRadCode, &QPushButton::clicked, this, &frmAssess::cmdRadCode_Click);
    ui::connect(grdDoctors, &FlexGrid::Click, this, [this] { m_radTech->grdDoctors_Click(); });
    ui::connect(grdDoctors, &FlexGrid::DblClick, this, [this] { m_radTech->grdDoctors_DblClick(); });
    ui::connect(Image7, &QPushButton::clicked, this, [this] { m_radTech->Image7_Click(); });
    ui::connect(cmdEmailDetails, &QPushButton::clicked, this, &frmAssess::cmdEmailDetails_Click);
    ui::connect(cmdOkEmailAdds, &QPushButton::clicked, this, &frmAssess::cmdOkEmailAdds_Click);
    ui::connect(cmdCancelOK, &QPushButton::clicked, this, &frmAssess::cmdCancelOK_Click);
    ui::connect(txtEmailChargeSlip, &QLineEdit::editingFinished, this, &frmAssess::txtEmailChargeSlip_LostFocus);
    ui::connect(cmdFilm, &QPushButton::clicked, this, &frmAssess::cmdFilm_Click);
    ui::connect(Label12, &QLabel::linkActivated, this, [this] { Label12_Click(); });
    // The three commands that write, and Exit, go through m_commands. The same object is told of a
    // successful save by markSaved and is asked by closeEvent whether the window may be left, so a
    // new command that writes belongs in the same wrapper.
    ui::connect(cmdSave, &QPushButton::clicked, this, [this] { m_commands.save([this] { cmdSave_Click(); }); });
    ui::connect(cmdPrint, &QPushButton::clicked, this, [this] { m_commands.save([this] { cmdPrint_Click(); }); });
    ui::connect(cmdRequestQuotation, &QPushButton::clicked, this,
                [this] { m_commands.save([this] { cmdRequestQuotation_Click(); }); });
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] { m_commands.run([this] { cmdClose_Click(); }); });
    // Close asks whether the entry is abandoned: the cell being typed in stays as it is.
    ui::leavesOpenCell(*cmdClose);

    ui::connect(txtFileNumber, &QLineEdit::editingFinished, this, [this] { m_fileNumber->txtFileNumber_Validate(); });
    ui::connect(cmdFileNum, &QPushButton::clicked, this, [this] { m_fileNumber->cmdFileNum_Click(); });
    ui::connect(CmdNewFileNo, &QPushButton::clicked, this, [this] { m_fileNumber->CmdNewFileNo_Click(); });
    ui::connect(cmdSaveFileNum, &QPushButton::clicked, this, [this] { m_fileNumber->cmdSaveFileNum_Click(); });

    ui::connect(grdTable, &FlexGrid::EnterCell, this, &frmAssess::grdTable_EnterCell);
    ui::connect(grdTable, &FlexGrid::LeaveCell, this, &frmAssess::grdTable_LeaveCell);
    // Text put into the editor while it is hidden is not typing and is passed over. isHidden looks
    // at the editor's own state, so it does not turn true merely because a parent is not on
    // screen.
    ui::connect(txtEntry, &FlexGridEditor::Change, this, [this] {
        if (!txtEntry->isHidden())
            m_editing->editorChanged();
    });
    ui::connect(txtEntry, &FlexGridEditor::KeyDown, this,
                [this](int key, Qt::KeyboardModifiers) { m_editing->editorKeyDown(key); });
    ui::connect(txtEntry, &FlexGridEditor::KeyPress, this, [this](int *key) { m_editing->editorKeyPress(key); });
    // A quantity above the stock keeps the editor where it is.
    ui::connect(txtEntry, &FlexGridEditor::LostFocus, this, [this] {
        if (!txtEntry->isHidden() && !m_editing->editorValidate())
            txtEntry->setFocus();
    });
}

void frmAssess::Form_Load()
{
    // The resets come first, then the restore of the controls, then the new engine, and the site's
    // options last. Options set before the restore would be overwritten by the built state, and
    // marks from an earlier opening would survive without the new engine.
    core::State &state = core::state();
    SearchNow = false;
    // Every opening starts unsaved: a Save of an earlier opening says nothing of this entry.
    EntrySaved = false;
    m_commands.newEntry();
    m_closing = false;
    // Nothing of the previous patient survives: his header, ticks, reason, doctor and grid.
    m_built.restore();
    // Runs after the restore, so the doctor panel begins from the emptied boxes and not from the
    // previous patient's doctor.
    m_doctor->opened();
    // The surname left by another window is taken once and emptied, so the next opening starts
    // blank. It must follow the restore, which would wipe it.
    if (!SurnameHandedOver.isEmpty())
        txtSname->setText(std::exchange(SurnameHandedOver, QString()));
    m_roomClassID.clear();
    m_chiefComplaint.clear();
    m_admDiagnosis.clear();
    PatientRoomClass.clear();
    // Set before the engine starts: if the engine closes the window during the opening,
    // closeWindow finds m_loaded true and writes the Exit line that matches the Open line below.
    m_loaded = true;
    m_firstActivation = true;
    log(QStringLiteral("Open Assessment Entry; "));
    makeEngine();
    // The new engine must have its layout before InitExamGrid applies that layout to the grid and
    // before the mark-ups are evaluated.
    m_engine->reset(pricing::LayoutSettings::from(state.setup));
    m_engine->LoadMarkUpOptions();
    InitExamGrid();
    // The walk-in option needs two permissions. The site's value must be anything but the text
    // "False", so an empty value allows it, and the set-up flag tested further down must be on as
    // well.
    optWalkin->setVisible(state.hospital.AllowWalkInEntry != QLatin1String("False"));
    m_engine->EvaluateMarkUps();
    if (!state.setup.SetupWalkIn)
        optWalkin->hide();
    if (const std::optional<security::ColorScheme> scheme = security::ColorScheme::load(state.setup)) {
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
    // Disabled as well as hidden. cmdFind_Click and fillPatient test the same setting, so no file
    // number is looked up or asked for while it is off.
    if (!state.ris.RisUseFileNumber) {
        fraFileNumber->setEnabled(false);
        fraFileNumber->hide();
    }
    readOptionCaptions();
    cmdEmailDetails->setVisible(state.ris.RisEmailResults);
    cmdRequestQuotation->setVisible(state.hospital.SiteCode == QLatin1String("QOVA"));
    // Two sites record who performed the exam: there the RadTech frame shows and the remarks box
    // gives up width for it. The other branch sets both back explicitly, so the result does not
    // depend on an earlier opening.
    const QString site = state.hospital.SiteCode;
    if (site == QLatin1String("JQ") || site == QLatin1String("RIV")) {
        txtRemarks->setFixedWidth(FlexGrid::twipsToPixels(RemarksNarrow));
        frRad->show();
        const QString caption = site == QLatin1String("RIV") ? QStringLiteral("Performed by") : QStringLiteral("RadTech");
        frRad->setTitle(caption);
        lblDoctors->setText(caption);
    } else {
        txtRemarks->setFixedWidth(FlexGrid::twipsToPixels(RemarksWide));
        frRad->hide();
    }
}

void frmAssess::readOptionCaptions()
{
    optWalkin->setText(assessment::optionCaption(PatientType::WalkIn));
    optReg->setText(assessment::optionCaption(PatientType::Outpatient));
    optConfined->setText(assessment::optionCaption(PatientType::Inpatient));
}

PatientType frmAssess::patientType() const
{
    // Out-patient is the answer whenever neither of the other two options is checked, so there is
    // always a type to search and number by.
    if (optWalkin->isChecked())
        return PatientType::WalkIn;
    return optConfined->isChecked() ? PatientType::Inpatient : PatientType::Outpatient;
}

void frmAssess::InitExamGrid()
{
    // Clear leaves the grid without its columns and headings set up for entry, so the callers that
    // clear it run this straight afterwards.
    FlexChargeGrid::applyLayout(*grdTable, m_engine->layout());
}

void frmAssess::Init_DoctorsGrid()
{
    m_radTech->Init_DoctorsGrid();
}

bool frmAssess::event(QEvent *event)
{
    // Activations before Form_Load or after the window has closed are ignored, since m_loaded is
    // false then.
    if (event->type() == QEvent::WindowActivate && m_loaded) {
        ui::guarded(this, [this] {
            // The clerk starts with the surname. Later activations (back from a message or a list
            // the window opened) leave the keyboard where the frame keeps it.
            if (std::exchange(m_firstActivation, false) && txtSname->isEnabled())
                txtSname->setFocus();
            // The walk-in registration asks for one search of the patient it handed over, on the
            // way back. Taken once: a list that search opens activates the window again as it
            // closes, and must not open itself again.
            if (std::exchange(SearchNow, false))
                cmdFind_Click();
        });
    }
    return QDialog::event(event);
}

// Handles focus, double-click and key events of the boxes that installed it. Returning true
// consumes a key, so the box and the dialog do not act on it too; the other events are passed on
// to QDialog even when something was done for them.
bool frmAssess::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == txtSname && (type == QEvent::FocusIn || type == QEvent::FocusOut)) {
        for (QLabel *note : lblnote)
            note->setVisible(type == QEvent::FocusIn);
    }
    // While the window is closing the reason is no longer asked for; otherwise a message could
    // come up for an entry the user has just given up.
    if ((watched == txtReason || watched == txtSurgical) && type == QEvent::FocusOut && !m_closing) {
        // The message box takes the focus too: test once per leaving of the boxes.
        QWidget *next = QApplication::focusWidget();
        // Qt has already moved its focus widget when the focus-out arrives, so this is the box
        // being entered. Going from the reason to the brief history or back therefore asks
        // nothing; going from either to the remarks does.
        if (next != txtReason && next != txtSurgical)
            ui::guarded(this, [this] { reasonTest(); });
    }
    if (type == QEvent::MouseButtonDblClick) {
        const std::pair<QObject *, PatientType> options[] = {
            {optWalkin, PatientType::WalkIn}, {optReg, PatientType::Outpatient}, {optConfined, PatientType::Inpatient}};
        // The lambda copies the type under its own name because a structured binding cannot be
        // captured directly in C++17. Inside this loop the name also hides the method patientType.
        for (const auto &[option, patientType] : options)
            if (watched == option)
                ui::guarded(this, [this, patientType = patientType] { optType_DblClick(patientType); });
    }
    if (type != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);

    auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    bool handled = false;
    ui::guarded(this, [&] {
        if (watched == txtSname) {
            // Escape in the surname box closes the window through closeEvent, which may ask first.
            // The key is then marked as handled, so the dialog does not take the same Escape for a
            // second attempt to leave.
            if (key->key() == Qt::Key_Escape) {
                close();
                handled = true;
            } else if (enter) {
                cmdFind_Click();
                handled = true;
            }
        } else if (watched == txtDoctorID) {
            // 13 is the carriage return code the panel's key handler expects. Its result decides
            // whether the key is used up, so an Enter the panel declines still goes on to the box.
            handled = enter && m_doctor->txtDoctorID_KeyPress(13);
        } else if (watched == txtDoctor) {
            handled = enter && m_doctor->txtDoctor_KeyPress(13);
        } else if (enter && watched == txtMname) {
            // Enter walks from first name to middle name to the grid, and from reason to brief
            // history to remarks. It counts as handled even when the next control is not visible,
            // so it never falls through to the dialog.
            if (grdTable->isVisible())
                grdTable->setFocus();
            handled = true;
        } else if (enter && watched == txtFname) {
            if (txtMname->isVisible())
                txtMname->setFocus();
            handled = true;
        } else if (enter && watched == txtReason) {
            if (txtSurgical->isVisible())
                txtSurgical->setFocus();
            handled = true;
        } else if (enter && watched == txtSurgical) {
            txtRemarks->setFocus();
            handled = true;
        }
    });
    return handled || QDialog::eventFilter(watched, event);
}

void frmAssess::reasonTest()
{
    // With no message, nothing happens. With one, the focus goes back to the reason box, also when
    // the user was leaving the brief history, because the missing text belongs in the reason.
    if (const auto message = clinical::reasonTest(core::state().setup.SetupImagingReason, txtReason->text())) {
        say(*message);
        txtReason->setFocus();
    }
}

bool frmAssess::linesGiveWay()
{
    // Uncoded rows do not count as an entry: a grid of blank lines gives way without a question.
    // With a coded line the user is asked, and No leaves the grid and the total as they were. The
    // patient header is not touched in either case.
    const std::vector<GridLine> lines = readGridLines(*grdTable, m_engine->layout());
    if (std::none_of(lines.begin(), lines.end(), [](const GridLine &line) { return line.coded(); }))
        return true;
    if (ui::msgBox(QStringLiteral("Abandon current entry?"), ui::YesNo | ui::Question) != ui::Answer::Yes)
        return false;
    grdTable->Clear();
    InitExamGrid();
    txtGross->clear();
    return true;
}

void frmAssess::cmdFind_Click()
{
    // Asked before anything is looked up, because lines already entered were priced for the
    // patient now in the header. A No ends the search with the whole entry unchanged.
    if (!linesGiveWay())
        return;
    const PatientType type = patientType();
    // The key is built from the boxes as they stand. After a patient was found his numbers are
    // still there, so a repeated search goes by number; once the surname has been retyped they are
    // empty and the typed text decides.
    const assessment::SearchKey key =
        assessment::searchKey(type, txtHospNum->text(), txtIDNum->text(), txtSname->text());
    if (key.value.isEmpty()) {
        ui::msgBox(QStringLiteral("Enter search text."));
        return;
    }
    clsAssessInfo &info = clsAssessInfo::shared();
    // A direct hit fills the header at once. Otherwise the list opens for the same patient set and
    // field, so the user chooses among the patients the key was meant for.
    if (info.PatientInformationFound(assessment::option(type).code, key.field, key.value)) {
        fillPatient(info.Idnumber);
    } else {
        auto &list = ui::form<frmPatientList>();
        list.ListOption = assessment::option(type).code;
        list.ComboBoxEnable = false;
        // The list starts from the name as typed; its search stores it again.
        list.SearchString = txtSname->text();
        list.SearchField = key.field;
        ui::showModal(list);
        // Closed without a choice, the list hands back nobody and the window stays as it is.
        if (list.isCancel)
            return;
        // The patient chosen in the list is looked up again by number, field 2. An empty
        // SearchOption1 means set 1, the walk-in code of the option table; "4" gives set 4, and a
        // text that is no number gives 0.
        const qint16 set = list.SearchOption1.isEmpty() ? qint16(1) : qint16(list.SearchOption1.toShort());
        if (!info.PatientInformationFound(set, 2, list.Idnumber))
            return;
        // A walk-in chosen from the list gets "CASH" in place of an admission number. searchKey
        // passes over that value, so a later search uses his hospital number or surname, while the
        // non-empty box satisfies the patient test in SaveAssessment.
        fillPatient(type == PatientType::WalkIn ? QStringLiteral("CASH") : info.Idnumber);
    }

    const core::State &state = core::state();
    // A patient with a hospital number but no file number is taken straight to the new-number
    // step. This runs after fillPatient, which has just searched for an existing one.
    if (state.ris.RisUseFileNumber && !txtHospNum->text().trimmed().isEmpty() && txtFileNumber->text().trimmed().isEmpty())
        m_fileNumber->CmdNewFileNo_Click();
    // Must follow fillPatient, which empties the address boxes and would wipe the addresses filled
    // in here.
    if (state.ris.RisEmailResults)
        fillEmailAddresses();
}

// The patient clsAssessInfo holds, into the header. Setting the surname first runs its change
// handler, which empties the other boxes.
void frmAssess::fillPatient(const QString &idNum)
{
    const clsAssessInfo &info = clsAssessInfo::shared();
    txtSname->setText(info.LastName);
    txtFname->setText(info.FirstName);
    // This number and the admission number below can only be set after the surname: in the other
    // order the change handler would clear them again and the save would find no patient.
    txtHospNum->setText(info.HospNumber);
    txtIDNum->setText(idNum);
    txtMname->setText(info.MiddleName);
    txtAge->setText(info.Age);
    if (core::state().ris.RisUseFileNumber)
        txtFileNumber->setText(ModFunc::SearchFileNumber(info.HospNumber.trimmed()));
    // Undoes the lock the surname's change handler has just set. It must therefore stand after the
    // surname as well.
    fraExams->setEnabled(true);
    m_doctor->show(info.ReqDocID, info.ReqDocName);
    // Uses the number handed in, which for a walk-in from the list is "CASH", not the one
    // clsAssessInfo holds. GetReaderFee later passes this room class on to choose the fee class.
    PatientRoomClass = ModFunc::GetRoomClass(idNum.trimmed());
    // The addresses shown are this patient's only; the stored ones fill them again.
    for (QLineEdit *box : txtEmailAdd)
        box->clear();
    if (grdTable->isVisible())
        grdTable->setFocus();
}

void frmAssess::fillEmailAddresses()
{
    const QStringList addresses = assessment::storedEmailAddresses(core::db(), txtHospNum->text());
    // Fills from the first box on and leaves the rest as they are, blank after fillPatient. The
    // bound of 3 matches the LIMIT in storedEmailAddresses and the number of boxes, so the three
    // change together.
    for (int i = 0; i < addresses.size() && i < 3; ++i)
        txtEmailAdd[size_t(i)]->setText(addresses[i]);
}

// Runs for a change by code as well as by typing. Emptying the numbers is what makes a retyped
// surname count as an unknown patient: SaveAssessment refuses while the admission number is blank.
void frmAssess::txtSname_Change()
{
    for (QLineEdit *box : {txtIDNum, txtHospNum, txtFname, txtMname, txtAge})
        box->clear();
    fraExams->setEnabled(false);
}

// Starts the entry over for another type. The lines go without the question linesGiveWay asks, and
// the grid gets its layout back at the end so that entry can begin again.
void frmAssess::ChangePatientType()
{
    txtIDNum->clear();
    txtFname->clear();
    txtMname->clear();
    m_doctor->show(QString(), QString());
    txtSname->clear();
    txtSname->setFocus();
    txtGross->clear();
    txtAge->clear();
    PatientRoomClass.clear();
    for (QLineEdit *box : txtEmailAdd)
        box->clear();
    grdTable->Clear();
    InitExamGrid();
}

void frmAssess::optType_DblClick(PatientType type)
{
    auto &input = ui::form<frmOptionCaption>();
    ui::showModal(input);
    // An empty answer stores nothing, and the captions are then read back from the settings, so in
    // that case the option keeps the text it had.
    assessment::saveOptionCaption(type, input.Answer);
    readOptionCaptions();
}

void frmAssess::cmdDoctor_Click() { m_doctor->cmdDoctor_Click(); }
void frmAssess::cmdRadCode_Click() { m_radTech->cmdRadCode_Click(); }
void frmAssess::cmdEmailDetails_Click() { m_email->cmdEmailDetails_Click(); }
void frmAssess::cmdOkEmailAdds_Click() { m_email->cmdOkEmailAdds_Click(); }
void frmAssess::cmdCancelOK_Click() { m_email->cmdCancelOK_Click(); }
void frmAssess::txtEmailChargeSlip_LostFocus() { m_email->txtEmailChargeSlip_Validate(); }

void frmAssess::cmdFilm_Click()
{
    auto &films = ui::form<frmFilms>();
    const int row = grdTable->Row();
    // The cell text is read as a number and rounded to a whole one. Under the default rounding
    // mode a half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. An empty cell reads
    // as 0.
    for (int i = 0; i < FilmCols; ++i)
        films.Film[size_t(i)] = qint16(std::nearbyint(rt::Val(grdTable->TextMatrix(row, FirstFilmCol + i))));
    ui::showModal(films);
    for (int i = 0; i < FilmCols; ++i)
        grdTable->setTextMatrix(row, FirstFilmCol + i, QString::number(films.Film[size_t(i)]));
    // The film cell is left before the move and the new one entered after it, so the cell editing
    // lets go of the old position before it opens the next.
    grdTable_LeaveCell();
    MoveToNextCell();
    grdTable_EnterCell();
}

void frmAssess::Label12_Click()
{
    // Does nothing until a patient with a hospital number is in the header.
    if (!txtHospNum->text().isEmpty())
        ui::showModal(ui::form<frmSOP>());
}

bool frmAssess::passChecks()
{
    const core::State &state = core::state();
    // Shared by Save and Save/Print; the quotation makes its own, lighter check. A refusal without
    // a box, such as an unknown doctor code, shows its message and leaves the focus where it is.
    if (const auto refusal = assessment::checkBeforeSave(state.setup.SetupImagingReason, txtReason->text(),
                                                         txtDoctorID->text(), txtDoctor->text())) {
        say(refusal->prompt);
        if (refusal->focus == assessment::Focus::Reason)
            txtReason->setFocus();
        else if (refusal->focus == assessment::Focus::Doctor)
            txtDoctor->setFocus();
        return false;
    }
    // Asked last, when code and name have passed the plain checks. A false here stops the command
    // just as a refusal does.
    return m_doctor->codeLookedUp();
}

void frmAssess::finishCommand()
{
    // Called after a failed save as well as a good one, so section slip numbers kept for one
    // attempt are not carried into the next.
    if (core::state().setup.SetupUnifiedSections)
        StoredProcs::ClearSectionSlipNumbers();
}

void frmAssess::cmdSave_Click()
{
    if (!passChecks())
        return;
    // Comes after the checks, so nobody is asked to approve an entry that would be refused anyway.
    // The employee code it yields is the one passed to the save.
    const security::ActingUser acting;
    if (!acting.approved())
        return;
    EntrySaved = false;
    QString assessNum;
    const bool saved = SaveAssessment(assessNum, acting.employeeCode());
    // Placed before the test of the result, so the clean-up is not skipped by the early return.
    finishCommand();
    if (!saved)
        return;
    // Must be set before close: closeEvent asks about abandoning the entry while a surname is
    // present and this flag is false.
    EntrySaved = true;
    m_commands.markSaved();
    log(QStringLiteral("Click Save; "));
    close();
}

void frmAssess::cmdPrint_Click()
{
    if (!passChecks())
        return;
    const security::ActingUser acting;
    if (!acting.approved())
        return;
    QString assessNum;
    const bool saved = SaveAssessment(assessNum, acting.employeeCode());
    finishCommand();
    if (!saved)
        return;
    // Set before printing. The assessment is already stored, so if the printing fails the window
    // can still be left without the question about an abandoned entry.
    EntrySaved = true;
    m_commands.markSaved();
    log(QStringLiteral("Click Save and Print; "));
    // Printing must come before the surname is cleared: the clearing empties the admission number
    // through txtSname_Change, and the slip takes that number from its box.
    PrintRequestForm(assessNum);
    txtSname->clear();
    close();
}

void frmAssess::cmdRequestQuotation_Click()
{
    // The reason is the one box tested here, and without surrounding blanks. The doctor is not
    // demanded as in passChecks; a missing one is filled in below.
    if (const auto message = clinical::reasonTest(core::state().setup.SetupImagingReason, txtReason->text().trimmed())) {
        say(*message);
        txtReason->setFocus();
        return;
    }
    const security::ActingUser acting;
    if (!acting.approved())
        return;
    // An empty code becomes "0", which checkAssessment accepts without a look-up, and the name
    // becomes a single blank. A code that was typed in is left alone and checked in the save like
    // any other.
    if (txtDoctorID->text().isEmpty()) {
        txtDoctorID->setText(QStringLiteral("0"));
        txtDoctor->setText(QStringLiteral(" "));
    }
    QString assessNum;
    const bool saved = SaveAssessment(assessNum, acting.employeeCode());
    if (saved) {
        EntrySaved = true;
        m_commands.markSaved();
        log(QStringLiteral("Click Save and Print; "));
        // As with Save/Print, the form is printed while the admission number is still in its box;
        // clearing the surname on the next line empties it.
        PrintQuotation(assessNum);
        txtSname->clear();
        // Only an assessment this save numbered and committed is revoked: the quotation leaves
        // nothing open for the cashier.
        try {
            // The arguments go in the order RevokeAssessment uses: line key, assessment number,
            // revenue code. The line key is the text NULL here, as the quotation concerns the
            // whole assessment.
            core::db().call(QStringLiteral("radiology.spAssess_Revoke"),
                            {QStringLiteral("NULL"), assessNum, core::state().department.CurrentRevenueID});
        } catch (const std::exception &e) {
            // The save stands even when the revocation fails, so the message gives the number
            // needed to revoke it by hand. Catching the error here also lets the log, the clean-up
            // and the closing below run as usual.
            ui::msgBox(QStringLiteral("The quotation's assessment %1 could not be revoked: %2\r\n"
                                      "Revoke it from the assessment status list.")
                           .arg(assessNum, errors::logged(this, e)),
                       ui::Ok | ui::Critical, QString::fromLatin1(errors::ErrorTitle));
        }
    }
    log(QStringLiteral("Request Quote; "));
    finishCommand();
    if (saved)
        close();
}

// Collects the entry from the window, saves it and shows a refusal itself, so callers only test
// the result. The number is emptied first and filled on success alone; after false it must not be
// printed or revoked.
bool frmAssess::SaveAssessment(QString &assessNum, const QString &actingUser)
{
    assessNum.clear();
    // The patient the look-up found: a surname typed after it empties his numbers.
    if (txtIDNum->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Enter a Valid Patient!"), ui::Ok | ui::Information);
        txtSname->setFocus();
        return false;
    }
    payment::PaymentRequest request;
    // The names are converted to their stored form for the record, while the boxes keep what the
    // user sees.
    request.lastName = names::stored(txtSname->text());
    request.firstName = names::stored(txtFname->text());
    request.middleName = names::stored(txtMname->text());
    request.hospNo = txtHospNum->text();
    request.patientNumber = txtIDNum->text();
    // No doctor back from the panel means the save stops here, before the grid is read.
    const std::optional<DoctorPanel::Doctor> doctor = m_doctor->forSave();
    if (!doctor)
        return false;
    request.doctorID = doctor->code;
    request.doctor = doctor->name;
    request.reason = txtReason->text();
    request.brief = txtSurgical->text();
    request.remarks = txtRemarks->text();
    request.radTechID = txtRadTechID->text();
    for (std::size_t i = 0; i < request.emailAddresses.size(); ++i)
        request.emailAddresses[i] = txtEmailAdd[i]->text();

    // The grid is read many times over; its drawing and the pointer come back on every way out.
    const bool redraw = grdTable->Redraw();
    grdTable->setRedraw(false);
    const auto restoreGrid = qScopeGuard([this, redraw] { grdTable->setRedraw(redraw); });
    // Reads the grid once into plain lines; from here on the checks and the writer work on this
    // copy and not on the controls.
    const std::vector<GridLine> lines = linesForSave(*grdTable, *m_engine);
    assessment::Saved saved;
    {
        // The inner block ends the hourglass before a refusal is shown, so the message comes up
        // with the normal pointer.
        const ui::Hourglass hourglass;
        saved = assessment::saveAssessment(core::db(), request, lines, patientType(), actingUser);
    }
    if (saved.refusal) {
        say(saved.refusal->prompt);
        // The code box can be disabled, and then the focus stays where it is. For a missing
        // address the e-mail panel itself is opened, since its boxes are hidden until then.
        if (saved.refusal->focus == assessment::Focus::DoctorCode && txtDoctorID->isEnabled())
            txtDoctorID->setFocus();
        else if (saved.refusal->focus == assessment::Focus::EmailPanel)
            cmdEmailDetails_Click();
        return false;
    }
    assessNum = saved.number;
    return true;
}

namespace {

const QString ReportDatabase = QStringLiteral("RADIOLOGY");
const QString FormTitle = QStringLiteral("Radiology Request Form");

QString reportPath(const char *file)
{
    return ModFunc::AppPath() + QStringLiteral("\\Reports\\") + QLatin1String(file);
}

// The charge-slip values: the number, the admission or visit number, the revenue code, the
// hospital's address and name, the user's name and, but for pending slips, "0".
QVariantList slipValues(const QString &number, const QString &idNum, const QString &revenue, bool withZero)
{
    const core::State &s = core::state();
    // The report receives these without names, so their order is part of its interface: a value
    // put in the middle would shift those after it. With the zero there are seven, without it six.
    QVariantList values{number, idNum.trimmed(), revenue, s.hospital.HospitalAddress, s.hospital.HospitalName,
                        s.session.CurrentUser.employeename};
    if (withZero)
        values << QStringLiteral("0");
    return values;
}

// The request form takes the hospital's name before its address.
QVariantList formValues(const QString &number, const QString &revenue)
{
    const core::State &s = core::state();
    return {number, revenue, s.hospital.HospitalName, s.hospital.HospitalAddress, s.hospital.HospitalExtraLine};
}

// Printed at once with the department's auto-printing, else shown until its window is closed.
void printDocument(const char *file, const QVariantList &values)
{
    printing::ReportSink &sink = printing::reportSink();
    sink.open(reportPath(file), ReportDatabase, values);
    sink.show(FormTitle, core::state().setup.SetupAutoPrintForms);
}

} // namespace

void frmAssess::PrintRequestForm(const QString &assessNum)
{
    const core::State &s = core::state();
    const QString revenue = s.department.CurrentRevenueID;
    // The charge slip is printed for every assessment. The request form follows only if the user
    // has the right to print it and the department's set-up asks for it; either one missing leaves
    // the slip alone.
    printDocument("ChargeSlip_NewFormat.rpt", slipValues(assessNum, txtIDNum->text(), revenue, true));
    if (s.rights.RightPrintRequestForm && s.setup.SetupCashRequestForm)
        printDocument("RadioConsultationChargedCash.rpt", formValues(assessNum, revenue));
}

void frmAssess::PrintQuotation(const QString &assessNum)
{
    printDocument("RequestforQuote.rpt",
                  slipValues(assessNum, txtIDNum->text(), core::state().department.CurrentRevenueID, true));
}

void frmAssess::PrintPendingSlips(const QString &idNum)
{
    // Limited to slips stored for this patient under the signed-in user, in the order they were
    // stored. No rows means nothing is printed.
    const db::Recordset slips = core::db().query(
        "SELECT RequestNum, IdNum, RevenueID FROM radiology.tbDumpPrintSlipDetails WHERE IdNum = :idnum AND "
        "UserID = :user ORDER BY ID",
        {{":idnum", idNum}, {":user", core::state().session.CurrentUser.employeecode}});
    for (int i = 0; i < slips.count(); ++i) {
        const QString number = slips.text(i, "RequestNum");
        const QString revenue = slips.text(i, "RevenueID");
        // Each slip carries its own number and revenue code, since the rows may belong to other
        // departments than the current one. It goes out without the closing "0".
        printDocument("ChargeSlip_NewFormat.rpt", slipValues(number, txtIDNum->text(), revenue, false));
        if (core::state().setup.SetupCashRequestForm)
            printDocument("RadioConsultationChargedCash.rpt", formValues(number, revenue));
    }
}

std::vector<std::pair<QString, QVariant>> frmAssess::assessSlipParameters(const QString &assessNum) const
{
    const core::State &s = core::state();
    QDateTime now = core::db().serverNow();
    // Cuts the seconds off the server's time: 14:35:48 becomes 14:35:00. The date is kept.
    now.setTime(QTime(now.time().hour(), now.time().minute()));
    // These go to the report by name, unlike the values printDocument sends, so their order is
    // free but the spelling is not. A value that does not apply is passed as an empty text, so its
    // parameter is still supplied.
    return {
        {"TITLE", s.department.CurrentDepartmentForm + QStringLiteral(" ASSESSMENT NO. ") + assessNum},
        {"PATIENT", txtSname->text() + QStringLiteral(", ") + txtFname->text() + QLatin1Char(' ') + txtMname->text()},
        {"COMPANY", QString()},
        {"ADMNO", QString()},
        {"ISSUER", s.session.CurrentUser.employeename},
        {"REMARKS", chkPortable->isChecked() ? QStringLiteral("PORTABLE") : QString()},
        {"USERID", audit::actingEmployee()},
        {"CHARGEDATE", now},
        {"HOSPITAL", s.hospital.HospitalName},
        {"ADDRESS", s.hospital.HospitalAddress},
        {"TIN", QString()},
        {"HOSPNUM", txtHospNum->text()},
        {"ROOMNUM", QStringLiteral("OPD")},
        {"DOCTOR", txtDoctor->text()},
        {"AGE", txtAge->text()},
    };
}

void frmAssess::PrintAssessSlip(const QString &assessNum)
{
    printing::reportSink().showByName(reportPath("AssessSlip.rpt"), assessSlipParameters(assessNum),
                                      QStringLiteral("Assessment Slip ") + assessNum,
                                      core::state().setup.SetupAutoPrintForms);
}

void frmAssess::PrintConsultationForm(const QString &assessNum)
{
    const core::State &s = core::state();
    // One site alone prints this pair. Elsewhere the call returns quietly, so a caller need not
    // test the site itself.
    if (s.hospital.SiteCode != QLatin1String("KELDOS"))
        return;
    PrintAssessSlip(assessNum);
    if (s.setup.SetupCashRequestForm)
        printDocument("RadioConsultation_Version2.rpt", formValues(assessNum, s.department.CurrentRevenueID));
}

void frmAssess::cmdClose_Click()
{
    close();
}

// Escape leaves as Exit does, asking first; the close's own reject goes through.
void frmAssess::reject()
{
    // QDialog's own close handling calls reject again. With the flag set by closeEvent that call
    // reaches the base class; without it, reject and close would call each other.
    if (m_closing)
        QDialog::reject();
    else
        close();
}

void frmAssess::closeEvent(QCloseEvent *event)
{
    // The question is the last of three tests: an empty surname or a saved entry closes without
    // it, and otherwise m_commands decides, using the question passed in. A no keeps the window
    // open with its entry unchanged.
    if (!txtSname->text().isEmpty() && !EntrySaved && !m_commands.mayLeave([] {
            return ui::msgBox(QStringLiteral("Abandon current entry?"), ui::YesNo | ui::Question) == ui::Answer::Yes;
        })) {
        event->ignore();
        return;
    }
    // Logged once, when the window really closes.
    m_closing = true;
    if (m_loaded)
        log(QStringLiteral("Exit Assessment Entry; "));
    // Closing again now logs nothing more, and event ignores further activations until the next
    // Form_Load.
    m_loaded = false;
    QDialog::closeEvent(event);
}

void frmAssess::GetDiagnosis()
{
    const db::Recordset rs =
        core::db().call(QStringLiteral("radiology.spRadio_GetPatientAdmissionDetails"), {txtIDNum->text()});
    // Without an admission record both texts keep their values; Form_Load is where they are
    // emptied.
    if (rs.empty())
        return;
    m_chiefComplaint = rs.text(0, "ChiefComplaint");
    m_admDiagnosis = rs.text(0, "AdmDiagnosis");
}

void frmAssess::grdTable_EnterCell() { m_editing->EnterCell(); }
void frmAssess::grdTable_LeaveCell() { m_editing->LeaveCell(); }
// These pass straight on to the engine of the current opening. Since makeEngine replaces it,
// callers should go through the window and not hold on to the engine.
void frmAssess::InitMarkUps(int row) { m_engine->InitMarkUps(row); }
void frmAssess::ClearMarkUps(int row) { m_engine->ClearMarkUps(row); }
void frmAssess::ComputeAmountMarkup(int row) { m_engine->ComputeAmountMarkup(row); }
void frmAssess::ValidateTime() { m_engine->ValidateTime(); }
void frmAssess::ValidateHoliday() { m_engine->ValidateHoliday(); }
void frmAssess::EvaluateMarkUps() { m_engine->EvaluateMarkUps(); }
void frmAssess::GetMarkUps() { m_engine->GetMarkUps(); }
void frmAssess::LoadMarkUpOptions() { m_engine->LoadMarkUpOptions(); }
void frmAssess::ComputeHMarkUpLimit(int row) { m_engine->ComputeHMarkUpLimit(row); }
void frmAssess::ComputeBeyondRegHrsMarkUp(int row) { m_engine->ComputeBeyondRegHrsMarkUp(row); }
void frmAssess::ComputeStatMarkUp(int row) { m_engine->ComputeStatMarkUp(row); }
void frmAssess::ComputeERPatientMarkUp(int row) { m_engine->ComputeERPatientMarkUp(row); }
void frmAssess::ComputeHolidayMarkUp(int row) { m_engine->ComputeHolidayMarkUp(row); }
void frmAssess::ComputePortable(int row) { m_engine->ComputePortable(row); }
void frmAssess::ComputeTotal() { m_engine->ComputeTotal(); }

void frmAssess::ComputeTotalWithFees()
{
    // Names two columns for the gross box, so the readers' fees count towards the total along with
    // the amounts. A line of 500.00 with a fee of 100.00 adds 600.00.
    pricing::computeTotals(*m_grid, m_engine->layout(), {{pricing::TotalBox::Gross, {F::Amount, F::ReaderFee}}}, *this);
}

Money frmAssess::GetReaderFee(const QString &revenueID, const QString &itemID)
{
    // The fee class follows from the room class and the admission number. An empty class means no
    // reader's fee applies, and a zero amount is returned without a look-up.
    const QString feeClass = pricing::cashReaderFeeClass(PatientRoomClass, *m_ports, txtIDNum->text());
    if (feeClass.isEmpty())
        return {};
    // A copy of the current department: only this look-up sees the other revenue code, and the
    // program's own department stays as it is.
    core::DepartmentContext department = core::DepartmentContext::current();
    department.revenueId = revenueID;
    return ModFunc::GetReaderFee(department, itemID, feeClass, false);
}

bool frmAssess::ValidateReader(QString &criteria) { return m_engine->ValidateReader(criteria); }
void frmAssess::MoveToNextCell() { m_engine->MoveToNextCell(); }

void frmAssess::setTotalBox(pricing::TotalBox, const QString &text)
{
    // Every total refreshes the room class the readers' fees are read by.
    PatientRoomClass = ModFunc::GetRoomClass(txtIDNum->text().trimmed());
    // The window has a single total box, so the kind of total is ignored and the last text handed
    // over is the one that stands.
    txtGross->setText(text);
}

void frmAssess::disableEntry()
{
    // Blocks the grid and the saving but not Exit, so the user can still leave the window.
    grdTable->setEnabled(false);
    setSaveEnabled(false);
}

void frmAssess::closeWindow()
{
    // The engine closes only an opening (its department has no set-up row): the showing is
    // refused, so the window never appears, and the log ends what the opening began.
    if (m_loaded && !isVisible()) {
        // Marks the closing as already dealt with: the reason test stays silent, and clearing
        // m_loaded keeps closeEvent from writing a second Exit line.
        m_closing = true;
        log(QStringLiteral("Exit Assessment Entry; "));
        m_loaded = false;
    }
    ui::unload(*this);
}

void frmAssess::enterCell()
{
    m_editing->EnterCell();
}

void frmAssess::leaveCell()
{
    m_editing->LeaveCell();
}

QString frmAssess::admissionNumber() const
{
    return txtIDNum->text();
}

pricing::CashPatient frmAssess::cashPatientType() const
{
    // No default case, so a compiler can warn when a new patient type is added without a match
    // here. The return after the switch is reached only by a value outside the enum.
    switch (patientType()) {
    case PatientType::WalkIn: return pricing::CashPatient::WalkIn;
    case PatientType::Outpatient: return pricing::CashPatient::Outpatient;
    case PatientType::Inpatient: return pricing::CashPatient::Inpatient;
    }
    return pricing::CashPatient::WalkIn;
}

bool frmAssess::ValidateSupply(QString &criteria, const QString &location, int reportNotFound)
{
    // Any number but 0 asks for a message when the item is not found. The criteria text is passed
    // by reference, so the look-up can change the caller's copy.
    return m_supplyLookUp->ValidateSupply(criteria, location, reportNotFound != 0);
}

pricing::SupplyItem frmAssess::lastSupply() const
{
    return m_supplyLookUp->lastSupply();
}

void frmAssess::setStockOnHand(const QString &text)
{
    m_supplyLookUp->setStockOnHand(text);
}

void frmAssess::AddDefaultFilm()
{
    ::AddDefaultFilm(*m_engine, *m_grid, m_engine->layout(), [this](QString &code, const QString &location) {
        // The shared function is called with a leading :: because this method has the same name
        // and would hide it. The 0 keeps a default film that is missing from the stock from
        // raising a message, since the user did not type it.
        return ValidateSupply(code, location, 0);
    });
}
