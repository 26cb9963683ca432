/*
 * Runs the entry of one in-patient imaging request, from finding the patient to writing the
 * charges and printing the form. The constructor builds the controls once; after that an opening
 * runs Form_Load, which resets the controls, makes a new pricing engine and loads a ward or
 * scheduled request when one was handed over, and Form_Unload, which clears the handed-over state.
 * A patient found by surname is held in m_patient and m_pickedHospNo, and saving and printing take
 * the patient's numbers from there and not from the boxes. Prices belong to the engine, which
 * works on the exam grid through m_grid and calls back into the window, while the doctor,
 * technologist, e-mail, file number and supplies parts are helper objects holding pointers to the
 * window's controls. The save commands check the entry, write it, mark it saved and then close.
 */
#include "requests/inpatient/frmInPatient.h"

#include "pricing/DatabasePorts.h"
#include "pricing/PricingEngine.h"
#include "pricing/PricingVariant.h"
#include "requests/inpatient/InPatientSave.h"
#include "requests/shared/CivilStatus.h"
#include "requests/shared/ChargeGridEditing.h"
#include "requests/shared/ChargeSlipCheck.h"
#include "requests/shared/ClinicalBoxes.h"
#include "requests/shared/ClinicalInformation.h"
#include "requests/shared/ClinicalTexts.h"
#include "requests/shared/DoctorPanel.h"
#include "requests/shared/EmailPanel.h"
#include "requests/shared/FileNumberFrame.h"
#include "requests/shared/FlexChargeGrid.h"
#include "requests/shared/LineDepartment.h"
#include "requests/shared/LineFilms.h"
#include "requests/shared/RequestPrinting.h"
#include "requests/shared/RequestWindowKeys.h"
#include "requests/shared/SendForPayment.h"
#include "requests/shared/RadTechList.h"
#include "requests/shared/SaveCommands.h"
#include "requests/shared/SuppliesGrid.h"
#include "requests/shared/SupplyLookUp.h"
#include "billing/frmCdfViewing.h"
#include "lookups/frmSOP.h"
#include "platform/ui/OverlayPanel.h"
#include "platform/ui/RecordPick.h"
#include "scheduling/frmScheduling.h"
#include "security/ColorScheme.h"
#include "core/PatientAddress.h"
#include "core/AccountLookups.h"
#include "core/PatientLookups.h"
#include "core/Rates.h"
#include "core/State.h"
#include "core/ChargeSlipNumbers.h"
#include "core/PatientClass.h"
#include "core/DoctorLookups.h"
#include "core/WorkstationClock.h"
#include "core/clsFunction.h"
#include "security/AdministratorCheck.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/StoredName.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Options.h"
#include "platform/ui/TextEntry.h"
#include "platform/ui/TypedNames.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>

using pricing::Box;

namespace {

// Ends the load step early: the request was not found, and the message said so.
struct LoadStopped
{
};

using requests::boxValue;
using requests::logAction;
using requests::say;
using requests::SectionSlipsCleared;

} // namespace

// The order counts. The grid wrapper, the engine and the panels take pointers or references to
// controls, so buildUi comes first, and makeEngine reads m_ports and m_grid. The capture comes
// last so that what resetControls restores is the finished window, with the read-only boxes set by
// makePanels included.
frmInPatient::frmInPatient(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    m_grid = std::make_unique<FlexChargeGrid>(*grdTable);
    m_ports = std::make_unique<pricing::DatabasePorts>();
    makeEngine();
    makePanels();
    connectSignals();
    m_built.capture(*this);
}

void frmInPatient::makePanels()
{
    // The patient is found by surname, and the boxes the look-up fills are his alone: none takes
    // typing, and the surname none once he is found, since the lines are priced for him. Another
    // patient is charged in another opening.
    for (QLineEdit *box : {txtFname, txtMname, txtHospNo, txtAdmNo, txtAdmDate, txtRoomNo, txtAge, txtBirth,
                           txtAccountName, txtPhilhealth, txtCivil, txtGender, txtHouse, txtBarangay, txtTown})
        box->setReadOnly(true);
    // Holds the picked admission number for the surname box. pickPatient sets it, resetControls
    // drops it, and admissionNumber reads it.
    m_patient = std::make_unique<ui::RecordPick>(*txtSname, std::vector<QWidget *>{});
    m_supplies = std::make_unique<SuppliesGrid>(*grdSupplies);
    m_doctor = std::make_unique<DoctorPanel>(DoctorPanelVariant::inPatient(),
                                             DoctorPanel::Controls{txtDoctorID, txtDoctor, grdTable, txtReason, {}});
    m_radTech = std::make_unique<RadTechList>(
        RadTechList::Controls{txtRadTech, txtRadTechID, cmdRadCode, pctDoctors, lblDoctors, grdDoctors}, true);
    m_email = std::make_unique<EmailPanel>(EmailPanelVariant::inPatient(),
                                           EmailPanel::Controls{cmdEmailDetails, fraEmail, txtEmailAdd, txtCPNum,
                                                                txtEmailChargeSlip, cmdOkEmailAdds, cmdCancelOK});
    // The codes are asked for through a callback because no patient is known yet when the panel is
    // made; admissionNumber is read when the panel calls it.
    m_fileNumber = std::make_unique<FileNumberFrame>(
        FileNumberFrame::Controls{txtFileNumber, cmdFileNum, CmdNewFileNo, cmdSaveFileNum, txtHospNo, txtSname, txtFname,
                                  txtMname},
        [this] { return FileNumberFrame::inPatientCodes(admissionNumber()); }, fileNumber::Codes::Behind);
}

// The engine of one opening, over the program's code search of the moment.
void frmInPatient::makeEngine()
{
    // The editing object refers to the engine, so it goes before the engine it refers to is
    // replaced below.
    m_editing.reset();
    pricing::PricingPorts ports = m_ports->ports();
    // Taken from the globals at the moment of the call. Form_Load calls makeEngine again, so a
    // search object set after the window was built is picked up by the next opening.
    ports.codeSearch = components::globals().CodeSearch.get();
    m_engine = std::make_unique<pricing::PricingEngine>(pricing::inPatientVariant(), *this, *m_grid, ports);
    m_editing = std::make_unique<ChargeGridEditing>(*grdTable, *txtEntry, *cmbType, *cmdFilm, *m_engine, *this,
                                                    ChargeGridEditingRules::inPatient());
    const int quantity = m_engine->layout().column(pricing::ChargeField::Quantity);
    // Made anew with the engine because it is handed the engine's layout. The patient is given
    // through a callback, so a look-up uses the admission picked at that moment, and the last
    // callback unlocks the quantity column in the engine's flags.
    m_supplyLookUp = std::make_unique<SupplyLookUp>(
        SupplyLookUpVariant::inPatient(), *m_grid, m_engine->layout(),
        [this] { return SupplyPatient{core::state().handover.InPatientIdNum, admissionNumber()}; },
        [this, quantity] { m_engine->flags().ColumnLocked[size_t(quantity)] = false; });
}

// Defined here, where the included headers make the types behind the unique_ptr members complete,
// as deleting them requires.
frmInPatient::~frmInPatient() = default;

// Creates the controls in the order they stand from top to bottom; buildHeader and buildPanels add
// their own sections to the same layout. The exam grid has to exist before buildPanels, whose
// overlays are laid over it. The loop at the end looks through the children of the window, so it
// has to stay behind the creation of the last button: a push button in a QDialog is auto-default
// unless told otherwise.
void frmInPatient::buildUi()
{
    setObjectName(QStringLiteral("frmInPatient"));
    setWindowTitle(QStringLiteral("In-Patient Request Entry"));
    auto *layout = new QVBoxLayout(this);
    Label6 = new QLabel(QStringLiteral("In-Patient Request Entry"), this);
    layout->addWidget(Label6);

    auto *name = new QGroupBox(QStringLiteral("Patient's Name"), this);
    auto *nameLayout = new QHBoxLayout(name);
    txtSname = new QLineEdit(name);
    txtFname = new QLineEdit(name);
    txtMname = new QLineEdit(name);
    for (QLineEdit *box : {txtSname, txtFname, txtMname})
        nameLayout->addWidget(box);
    layout->addWidget(name);

    buildHeader(layout);

    auto *exams = new QGroupBox(QStringLiteral("Examinations"), this);
    auto *examLayout = new QVBoxLayout(exams);
    grdTable = new FlexGrid(exams);
    // The cell editor, the request-type combo and the film button are children of the grid and
    // belong to no layout, so they can be placed over a cell.
    txtEntry = new FlexGridEditor(grdTable);
    cmbType = new QComboBox(grdTable);
    cmbType->addItems({QStringLiteral("Stat"), QStringLiteral("Routine")});
    cmbType->hide();
    cmdFilm = new QPushButton(grdTable);
    cmdFilm->hide();
    examLayout->addWidget(grdTable);
    auto *totals = new QHBoxLayout;
    txtTotal = new QLineEdit(exams);
    txtTotal->setReadOnly(true);
    txtCSlip = new QLineEdit(exams);
    totals->addWidget(new QLabel(QStringLiteral("Total Amount :"), exams));
    totals->addWidget(txtTotal);
    totals->addWidget(new QLabel(QStringLiteral("ChargeSlip No.:"), exams));
    totals->addWidget(txtCSlip);
    examLayout->addLayout(totals);
    layout->addWidget(exams);

    auto *markUps = new QGroupBox(this);
    auto *markUpLayout = new QHBoxLayout(markUps);
    chkHoliday = new QCheckBox(QStringLiteral("&Holiday/Sunday"), markUps);
    chkStat = new QCheckBox(QStringLiteral("STAT"), markUps);
    chkERPatient = new QCheckBox(QStringLiteral("ER Patient"), markUps);
    chkPortable = new QCheckBox(QStringLiteral("Portable"), markUps);
    for (QCheckBox *box : {chkHoliday, chkStat, chkERPatient, chkPortable})
        markUpLayout->addWidget(box);
    layout->addWidget(markUps);

    auto *clinical = new QGroupBox(this);
    auto *clinicalLayout = new QGridLayout(clinical);
    // The call creates the four text boxes through the addresses given, and its result is used as
    // the row for the transplant pair that follows.
    const int at = addClinicalBoxes(*clinical, *clinicalLayout,
                                    {{"Admission Diagnosis : ", &txtDiagnosis},
                                     {"Reason for the Imaging Request :  ", &txtReason},
                                     {"Brief History of the Patient :  ", &txtBriefKo},
                                     {"Reason :  ", &txtPReason}});
    lblTransplant = new QLabel(QStringLiteral("Transplant  :  "), clinical);
    cmboTransplan = new QComboBox(clinical);
    clinicalLayout->addWidget(lblTransplant, at, 0);
    clinicalLayout->addWidget(cmboTransplan, at, 1);
    layout->addWidget(clinical);

    buildPanels(layout);

    auto *commands = new QHBoxLayout;
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdPrint = new QPushButton(QStringLiteral("Save&&Print"), this);
    cmdSendPayment = new QPushButton(QStringLiteral("Send for Payment"), this);
    cmdSendPayment->hide();
    cmdClose = new QPushButton(QStringLiteral("E&xit"), this);
    cmdEmailDetails = new QPushButton(QStringLiteral("&E-Mail"), this);
    ScheduleExam = new QPushButton(QStringLiteral("Schedule Exam"), this);
    cmdSupplies = new QPushButton(QStringLiteral("Supplies"), this);
    cmdCDF = new QPushButton(QStringLiteral("&CDF"), this);
    // These start hidden. Form_Load shows the e-mail and scheduling buttons by setting, and
    // offerSendForPayment decides on the payment button.
    for (QPushButton *hidden : {cmdSendPayment, cmdEmailDetails, ScheduleExam, cmdSupplies, cmdCDF})
        hidden->hide();
    Label12 = new QPushButton(QStringLiteral("View/Print SOP"), this);
    Label12->setFlat(true);
    for (QPushButton *button : {Label12, cmdEmailDetails, ScheduleExam, cmdSupplies, cmdCDF, cmdSave, cmdPrint,
                                cmdSendPayment, cmdClose})
        commands->addWidget(button);
    layout->addLayout(commands);

    attachControls({chkStat, chkERPatient, chkHoliday, chkPortable, txtEntry, cmdSave, cmdPrint});
    // Enter belongs to the box it is typed in (the surname look-up, the grid's cells), never to a
    // button of the window.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);
}

// The boxes are created from a table of captions and addresses of members, so a new box needs one
// more entry and no layout code. Three caption and box pairs fill a row.
void frmInPatient::buildHeader(QVBoxLayout *layout)
{
    auto *hospital = new QGroupBox(QStringLiteral("Hospital Information"), this);
    auto *hospitalLayout = new QGridLayout(hospital);
    const std::pair<const char *, QLineEdit **> boxes[] = {
        {"Hospital No.", &txtHospNo},   {"Adm. No.", &txtAdmNo},         {"Adm Date", &txtAdmDate},
        {"Room No.", &txtRoomNo},       {"", &txtDoctorID},              {"Requesting. DR.", &txtDoctor},
        {"Age", &txtAge},               {"Birth Date", &txtBirth},       {"Account", &txtAccountName},
        {"Philhealth Membership", &txtPhilhealth}, {"Civil Status", &txtCivil}, {"Gender", &txtGender},
        {"Hs No./ St.", &txtHouse},     {"Brgy.", &txtBarangay},         {"Prov./Town", &txtTown},
    };
    int at = 0;
    for (const auto &[caption, box] : boxes) {
        *box = new QLineEdit(hospital);
        // The running number gives the place: row at / 3, caption in column (at % 3) * 2, box one
        // column further. Gender is number 11, counted from 0, so it lands in row 3 with its
        // caption in column 4 and its box in column 5.
        hospitalLayout->addWidget(new QLabel(QLatin1String(caption), hospital), at / 3, (at % 3) * 2);
        hospitalLayout->addWidget(*box, at / 3, (at % 3) * 2 + 1);
        ++at;
    }
    // The doctor's "..." beside the doctor's name, and the item and package captions at the end of
    // the options' row: rows of their own made the window higher than a workstation's screen.
    cmdDoctor = new QPushButton(QStringLiteral("..."), hospital);
    // The doctor's name is number 5 in the table and therefore sits in row 1, column 5; column 6
    // is the place next to it. Moving that entry in the table means changing this position too.
    hospitalLayout->addWidget(cmdDoctor, 1, 6);
    auto *options = new QHBoxLayout;
    const char *civil[] = {"Child", "Single", "Married", "Widow/er", "Separated", "Divorced"};
    // Civil status and sex are two choices: each its own group of options.
    auto *civilGroup = new QButtonGroup(hospital);
    for (int i = 0; i < 6; ++i) {
        optCivil[i] = new QRadioButton(QLatin1String(civil[i]), hospital);
        civilGroup->addButton(optCivil[i]);
        options->addWidget(optCivil[i]);
    }
    optSex[0] = new QRadioButton(QStringLiteral("Male"), hospital);
    optSex[1] = new QRadioButton(QStringLiteral("Female"), hospital);
    // Radio buttons with the same parent exclude one another unless they are grouped, so without
    // the groups choosing a sex would clear the civil status.
    auto *sexGroup = new QButtonGroup(hospital);
    sexGroup->addButton(optSex[0]);
    sexGroup->addButton(optSex[1]);
    options->addWidget(optSex[0]);
    options->addWidget(optSex[1]);
    lblItemID = new QLabel(hospital);
    lblExecPackage = new QLabel(QStringLiteral("Executive Package"), hospital);
    lblExecPackage->hide();
    options->addStretch(1);
    options->addWidget(lblItemID);
    options->addWidget(lblExecPackage);
    // After the 15 boxes at is 15, so the options take row 5, across the six caption and box
    // columns and the button column. This works because 15 divides by three: with 16 boxes at / 3
    // would still be 5, the row that then holds the last box.
    hospitalLayout->addLayout(options, at / 3, 0, 1, 7);
    layout->addWidget(hospital);
}

// The panels other parts of the window fill: the additional information, the film file number,
// the rad-tech list, the e-mail addresses and the supplies.
void frmInPatient::buildPanels(QVBoxLayout *layout)
{
    // The panels lie over the exams.
    frmAddInfo = new QFrame(this);
    // The controls go into the group box that showsOver returns, while frmAddInfo stays the widget
    // that is shown and hidden.
    QGroupBox &addInfoBox = ui::showsOver(*frmAddInfo, *grdTable, QString());
    auto *addInfo = new QGridLayout(&addInfoBox);
    const std::pair<const char *, QLineEdit **> boxes[] = {
        {"Contrast Media", &txtMedia},  {"Creatinine", &txtCreatinine}, {"ECG", &txtEKG},
        {"Pulse Oximeter", &txtOximeter}, {"Particulars", &txtParticular}, {"Relevant Information", &txtRelevant},
        {"Precaution", &txtPrecaution},
    };
    int at = 0;
    for (const auto &[caption, box] : boxes) {
        *box = new QLineEdit(&addInfoBox);
        addInfo->addWidget(new QLabel(QLatin1String(caption), &addInfoBox), at, 0);
        addInfo->addWidget(*box, at, 1);
        ++at;
    }
    lblCloseAddInfo = new QPushButton(QStringLiteral("Close"), &addInfoBox);
    lblCloseAddInfo->setFlat(true);
    addInfo->addWidget(lblCloseAddInfo, at, 1);
    frmAddInfo->hide();
    lblOpenAddInfo = new QPushButton(QStringLiteral("Additional Diagnosis"), this);
    lblOpenAddInfo->setFlat(true);
    layout->addWidget(lblOpenAddInfo);

    auto *row = new QHBoxLayout;
    fraFileNumber = new QGroupBox(QStringLiteral("File Number"), this);
    txtFileNumber = new QLineEdit(fraFileNumber);
    cmdFileNum = new QPushButton(QStringLiteral("..."), fraFileNumber);
    CmdNewFileNo = new QPushButton(QStringLiteral("*New"), fraFileNumber);
    cmdSaveFileNum = new QPushButton(QStringLiteral("Save"), fraFileNumber);
    auto *fileNumberRow = new QHBoxLayout(fraFileNumber);
    fileNumberRow->addWidget(new QLabel(QStringLiteral("File Number :"), fraFileNumber));
    for (QWidget *w : std::initializer_list<QWidget *>{txtFileNumber, cmdFileNum, CmdNewFileNo, cmdSaveFileNum})
        fileNumberRow->addWidget(w);
    row->addWidget(fraFileNumber);
    lblRadTech = new QLabel(QStringLiteral("Rad tech :"), this);
    // Stays hidden; it carries the technologist's code, which SaveInPatientRequest reads from
    // here, while txtRadTech shows the name.
    txtRadTechID = new QLineEdit(this);
    txtRadTechID->hide();
    txtRadTech = new QLineEdit(this);
    cmdRadCode = new QPushButton(QStringLiteral("..."), this);
    for (QWidget *w : std::initializer_list<QWidget *>{lblRadTech, txtRadTech, cmdRadCode})
        row->addWidget(w);
    layout->addLayout(row);

    // The list floats over the window, opened under the technologist's box.
    pctDoctors = new QFrame(this);
    pctDoctors->setFrameShape(QFrame::Box);
    pctDoctors->setAutoFillBackground(true);
    // The frame belongs to no layout of the window, so it gets its size here.
    pctDoctors->resize(300, 180);
    auto *doctors = new QVBoxLayout(pctDoctors);
    auto *doctorsHead = new QHBoxLayout;
    lblDoctors = new QLabel(QStringLiteral("RadTech"), pctDoctors);
    Image7 = new QPushButton(QStringLiteral("x"), pctDoctors);
    Image7->setFlat(true);
    grdDoctors = new FlexGrid(pctDoctors);
    grdDoctors->setSelectionMode(FlexGrid::SelectionByRow);
    doctorsHead->addWidget(lblDoctors, 1);
    doctorsHead->addWidget(Image7);
    doctors->addLayout(doctorsHead);
    doctors->addWidget(grdDoctors);
    pctDoctors->hide();

    fraEmail = new QFrame(this);
    EmailPanel::Controls email;
    // buildControls fills a local set of pointers. They are copied into members because makePanels
    // puts together its own set from them, and eventFilter and the save read the boxes directly.
    EmailPanel::buildControls(&ui::showsOver(*fraEmail, *grdTable, QStringLiteral("E-Mail")), email);
    txtEmailAdd = email.txtEmailAdd;
    txtCPNum = email.txtCPNum;
    txtEmailChargeSlip = email.txtEmailChargeSlip;
    cmdOkEmailAdds = email.cmdOkEmailAdds;
    cmdCancelOK = email.cmdCancelOK;
    fraEmail->hide();
    fraSupplies = new QFrame(this);
    QGroupBox &suppliesBox = ui::showsOver(*fraSupplies, *grdTable, QStringLiteral("Supplies"));
    grdSupplies = new FlexGrid(&suppliesBox);
    (new QVBoxLayout(&suppliesBox))->addWidget(grdSupplies);
    fraSupplies->hide();
}

// Slots that can leave or write the request go through m_commands, which also decides in
// closeEvent and reject whether the window may go; the others call their handler directly. The
// handlers reach m_engine and m_editing through this at the time of the signal, because makeEngine
// replaces both objects at an opening.
void frmInPatient::connectSignals()
{
    // Hands over a way to get the engine and not the engine itself. A reference taken here would
    // dangle after the next makeEngine.
    connectBoxes(this, [this]() -> pricing::PricingEngine & { return *m_engine; });
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] { m_commands.run([this] { cmdClose_Click(); }); });
    // Close asks whether the entry is abandoned: the cell being typed in stays as it is.
    ui::leavesOpenCell(*cmdClose);
    ui::connect(cmdSave, &QPushButton::clicked, this, [this] { m_commands.save([this] { cmdSave_Click(); }); });
    ui::connect(cmdPrint, &QPushButton::clicked, this, [this] { m_commands.save([this] { cmdPrint_Click(); }); });
    ui::connect(cmdSendPayment, &QPushButton::clicked, this,
                [this] { m_commands.save([this] { cmdSendPayment_Click(); }); });
    ui::connect(cmdCDF, &QPushButton::clicked, this, [this] { cmdCDF_Click(); });
    ui::connect(cmdFilm, &QPushButton::clicked, this, [this] { cmdFilm_Click(); });
    ui::connect(ScheduleExam, &QPushButton::clicked, this, [this] { ScheduleExam_Click(); });
    ui::connect(Label12, &QPushButton::clicked, this, [this] { Label12_Click(); });
    ui::connect(lblOpenAddInfo, &QPushButton::clicked, this, [this] { frmAddInfo->show(); });
    ui::connect(lblCloseAddInfo, &QPushButton::clicked, this, [this] { frmAddInfo->hide(); });
    ui::connect(Image7, &QPushButton::clicked, this, [this] { m_radTech->Image7_Click(); });
    ui::connect(cmdDoctor, &QPushButton::clicked, this, [this] { cmdDoctor_Click(); });
    ui::connect(cmdRadCode, &QPushButton::clicked, this, [this] { cmdRadCode_Click(); });
    ui::connect(grdDoctors, &FlexGrid::Click, this, [this] { m_radTech->grdDoctors_Click(); });
    ui::connect(grdDoctors, &FlexGrid::DblClick, this, [this] { m_radTech->grdDoctors_DblClick(); });
    ui::connect(cmdEmailDetails, &QPushButton::clicked, this, [this] { cmdEmailDetails_Click(); });
    ui::connect(cmdOkEmailAdds, &QPushButton::clicked, this, [this] { m_email->cmdOkEmailAdds_Click(); });
    ui::connect(cmdCancelOK, &QPushButton::clicked, this, [this] { m_email->cmdCancelOK_Click(); });
    ui::connect(cmdFileNum, &QPushButton::clicked, this, [this] { cmdFileNum_Click(); });
    ui::connect(CmdNewFileNo, &QPushButton::clicked, this, [this] { CmdNewFileNo_Click(); });
    ui::connect(cmdSaveFileNum, &QPushButton::clicked, this, [this] { cmdSaveFileNum_Click(); });
    ui::connect(cmdSupplies, &QPushButton::clicked, this, [this] { cmdSupplies_Click(); });
    ui::connect(grdTable, &FlexGrid::DblClick, this, [this] { grdTable_DblClick(); });
    txtSname->setValidator(new ui::UpperCase(txtSname));
    // Enter looks the patient up; leaving the box afterwards does not look it up again.
    ui::connect(txtSname, &QLineEdit::returnPressed, this, [this] {
        // The focus-out branch of eventFilter acts on a box that is marked modified. The mark has
        // to go before the look-up starts, since a list or message opened by the look-up takes the
        // focus from the box while it is still running.
        txtSname->setModified(false);
        txtSname_Validate();
    });
    // These two get the filter here, and addKeyRules passes over them.
    txtSname->installEventFilter(this);
    txtAdmNo->installEventFilter(this);
    addKeyRules();
    ui::connect(grdTable, &FlexGrid::EnterCell, this, [this] { grdTable_EnterCell(); });
    ui::connect(grdTable, &FlexGrid::LeaveCell, this, [this] { grdTable_LeaveCell(); });
    // A change counts as typing while the editor is showing. Text put into a hidden editor, as
    // when it is cleared by resetControls, does not reach the editing code. The request-type combo
    // below follows the same rule.
    ui::connect(txtEntry, &FlexGridEditor::Change, this, [this] {
        if (!txtEntry->isHidden())
            m_editing->editorChanged();
    });
    ui::connect(txtEntry, &FlexGridEditor::KeyDown, this,
                [this](int key, Qt::KeyboardModifiers) { m_editing->editorKeyDown(key); });
    ui::connect(txtEntry, &FlexGridEditor::KeyPress, this, [this](int *key) { m_editing->editorKeyPress(key); });
    // The filter sends the combo's Enter and Escape to typeKey.
    cmbType->installEventFilter(this);
    ui::connect(cmbType, &QComboBox::currentTextChanged, this, [this] {
        if (!cmbType->isHidden())
            m_editing->typeChanged();
    });
}

// F12 anywhere opens the department's procedures; an apostrophe typed in any box becomes a
// backtick, since the texts go into the department's records as they are typed.
void frmInPatient::addKeyRules()
{
    auto *sop = new QShortcut(QKeySequence(Qt::Key_F12), this);
    // The shortcut works while the focus is in the window or in one of its children.
    sop->setContext(Qt::WidgetWithChildrenShortcut);
    ui::connect(sop, &QShortcut::activated, this, [] { ui::showModal(ui::form<frmSOP>()); });
    // Goes over the boxes that exist at this moment, so it has to run after buildUi. A box created
    // later would get neither the backtick rule nor the key and focus handling of eventFilter.
    for (QWidget *box : findChildren<QLineEdit *>())
        if (box != txtSname && box != txtAdmNo)
            box->installEventFilter(this);
    for (QWidget *box : findChildren<QTextEdit *>())
        box->installEventFilter(this);
}

// Key presses are tried in a fixed order: the backtick rule, Escape in the surname box, the
// request-type combo, then the doctor and address boxes. Returning true keeps the key from the
// control. A focus-out is acted on but still passed on, so the box does its own handling of losing
// the focus.
bool frmInPatient::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (ui::typeBacktick(watched, *key))
            return true;
        if (watched == txtSname && key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (watched == cmbType)
            return typeKey(key->key());
        // Set when panelKey returns. If it throws, the value stays false and the key is not
        // counted as taken.
        bool taken = false;
        ui::guarded(this, [&] { taken = panelKey(watched, *key); });
        if (taken)
            return true;
    }
    // A box's Validate: leaving it after a change.
    if (event->type() == QEvent::FocusOut) {
        // Gives null for a watched control that is not a line edit, such as a text box or the
        // combo. Null equals none of the boxes compared below, so isModified is not called on it.
        auto *box = qobject_cast<QLineEdit *>(watched);
        if ((box == txtSname || box == txtAdmNo) && box->isModified()) {
            // Cleared before the validation, because a message shown there moves the focus and
            // could otherwise start the validation again. QLineEdit::setText clears the mark as
            // well, so a box filled by the program is not validated when it is left.
            box->setModified(false);
            ui::guarded(this, [&] { box == txtSname ? txtSname_Validate() : txtAdmNo_Validate(); });
        }
        if ((box == txtFileNumber || box == txtEmailChargeSlip) && box->isModified()) {
            box->setModified(false);
            ui::guarded(this, [&] {
                if (box == txtFileNumber)
                    m_fileNumber->txtFileNumber_Validate();
                else
                    m_email->txtEmailChargeSlip_Validate();
            });
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The keys the doctor boxes and the address boxes act on.
bool frmInPatient::panelKey(QObject *watched, const QKeyEvent &key)
{
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // Turns the key into the character code the doctor boxes work with. Both Enter keys give 13, a
    // typed "a" gives 97, and a key without text, such as Shift, gives 0 and is not passed on.
    const int keyAscii = enter ? 13 : key.text().isEmpty() ? 0 : key.text().at(0).unicode();
    if (watched == txtDoctorID)
        return keyAscii != 0 && m_doctor->txtDoctorID_KeyPress(keyAscii);
    if (watched == txtDoctor)
        return keyAscii != 0 && m_doctor->txtDoctor_KeyPress(keyAscii);
    // The address boxes get their index and the Qt key code, unlike the doctor boxes, which get a
    // character code.
    for (int i = 0; i < int(txtEmailAdd.size()); ++i)
        if (watched == txtEmailAdd[size_t(i)])
            return m_email->txtEmailAdd_KeyPress(i, key.key());
    return false;
}

// Enter and Escape in the request-type combo, which has no key events of its own.
bool frmInPatient::typeKey(int key)
{
    // Return and Enter become 13, Escape becomes 27. Other keys give 0 and are left to the combo,
    // so the arrow keys still move through its list.
    int keyAscii = key == Qt::Key_Return || key == Qt::Key_Enter ? 13 : key == Qt::Key_Escape ? 27 : 0;
    if (keyAscii == 0)
        return false;
    // The handler may change the code it is given, but the value is not read afterwards: the key
    // counts as handled either way.
    ui::guarded(this, [&] { m_editing->typeKeyPress(&keyAscii); });
    return true;
}

// Keeps the number in two places. The load steps and the supply look-up read the shared handover
// value, while GetDiagnosis passes on the window's own copy, which Form_Unload clears. It has to
// be called before Form_Load for the load to find the right admission.
void frmInPatient::setIdNum(const QString &idNum)
{
    m_idNum = idNum;
    core::state().handover.InPatientIdNum = idNum;
}

// Prepares one opening. The controls are reset first, then the engine is made and given its
// settings, then the grids are laid out from it, and then a handed-over request is loaded. If that
// load fails, the function returns early and the steps after it are skipped, but the grid and the
// engine are already usable.
void frmInPatient::Form_Load()
{
    // A second call during the same opening would wipe what has been entered. Form_Unload clears
    // the flag for the next one.
    if (m_loaded)
        return;
    m_loaded = true;
    m_commands.newEntry();
    resetControls();
    core::State &state = core::state();
    if (const std::optional<security::ColorScheme> scheme = security::ColorScheme::load(state.setup)) {
        scheme->applyBand({Label6});
        scheme->applyOther({Label6});
        scheme->applyBack({chkHoliday, chkERPatient, chkStat, chkPortable});
    }
    state.handover.ActiveModuleName = QStringLiteral("INPATIENT");
    // Every opening names its request's department, as the ward queue and the scheduler do, so
    // that an exam code typed in an empty window is looked up among the department's exams.
    if (!m_nursingRequest && !m_schedRequest)
        state.handover.PendingRequestRevenueID = state.department.CurrentRevenueID;
    makeEngine();
    // The settings have to be in the engine before InitExamGrid, which lays the grid out from the
    // engine's layout.
    m_engine->reset(pricing::LayoutSettings::from(state.setup));
    InitExamGrid();
    InitSuppliesGrid();
    // Tells Form_Activate that the coming show is the first of this opening. It is set before the
    // load, so the columns are opened even when the load ends early.
    m_firstActivation = true;
    m_engine->LoadMarkUpOptions();
    try {
        // A ward request goes first: if both marks were set, the booking would not be read.
        if (m_nursingRequest)
            loadWardRequest();
        else if (m_schedRequest)
            loadScheduledRequest();
        // Comes after the load because the supplies are read for the lines already standing in the
        // exam grid.
        if (m_nursingRequest || m_schedRequest)
            LoadRequestSupplies();
    } catch (const LoadStopped &) {
        // The load step has already shown its message. LoadStopped does not derive from
        // std::exception, so it needs this handler of its own.
        return;
    } catch (const std::exception &e) {
        // A failing database: said like any error, and the window opens as when nothing was found.
        errors::report(this, e);
        return;
    }
    ScheduleExam->setVisible(state.setup.SetupSchedPerExam);
    if (!state.ris.RisUseFileNumber) {
        fraFileNumber->hide();
        fraFileNumber->setEnabled(false);
    }
    lblOpenAddInfo->hide();
    core::SharedFunctions().Update_LogFile(state.session.UserEmployeeCode,
                                           QStringLiteral("Open In-Patient Request Entry Form; "));
    // Runs after the load, so the mark-ups are judged with the loaded lines and ticks in place.
    m_engine->EvaluateMarkUps();
    cmboTransplan->hide();
    lblTransplant->hide();
    cmdEmailDetails->setVisible(state.ris.RisEmailResults && state.ris.RisEmailRequestDetails);
    // Comes after the load as well, so a reason read from the ward request is already in its box
    // when the clinical texts are gathered.
    GetDiagnosis();
    const QString site = state.hospital.SiteCode;
    // The technologist's controls are shown at these two site codes. RIV also changes both
    // captions, which resetControls sets back at the next opening.
    const bool radTech = site == QLatin1String("JQ") || site == QLatin1String("RIV");
    if (site == QLatin1String("RIV")) {
        lblRadTech->setText(QStringLiteral("Performed by"));
        lblDoctors->setText(QStringLiteral("Performed by"));
    }
    for (QWidget *w : std::initializer_list<QWidget *>{lblRadTech, cmdRadCode, txtRadTech})
        w->setVisible(radTech);
}

// The window lives on between openings: each one starts from the controls as built.
void frmInPatient::resetControls()
{
    m_built.restore();
    for (QLineEdit *box : findChildren<QLineEdit *>()) {
        box->clear();
        box->setEnabled(true);
    }
    for (QTextEdit *box : findChildren<QTextEdit *>())
        box->clear();
    for (QCheckBox *box : {chkHoliday, chkStat, chkERPatient, chkPortable}) {
        // A ticked box would signal its change here, while m_engine is still the engine from
        // before this opening's makeEngine.
        const QSignalBlocker quiet(box);
        box->setChecked(false);
        box->setEnabled(true);
    }
    // Qt does not let the checked button of an exclusive group be unchecked by a plain
    // setChecked(false), so the options need this helper to end up with none chosen.
    for (QRadioButton *option : findChildren<QRadioButton *>())
        ui::setTickFreely(*option, false);
    for (QWidget *panel : std::initializer_list<QWidget *>{txtEntry, cmbType, cmdFilm, frmAddInfo, pctDoctors, fraEmail,
                                                           fraSupplies, lblExecPackage, cmdSendPayment})
        panel->hide();
    // Shown and enabled again because Form_Load hides and disables the frame where file numbers
    // are not used.
    fraFileNumber->show();
    fraFileNumber->setEnabled(true);
    lblItemID->clear();
    lblRadTech->setText(QStringLiteral("Rad tech :"));
    lblDoctors->setText(QStringLiteral("RadTech"));
    m_doctor->opened();
    // Undoes pickPatient in its three parts: the surname takes typing again, the picked admission
    // is dropped, and its hospital number is cleared. Leaving out one of them would carry the last
    // patient into the new request.
    txtSname->setReadOnly(false);
    m_patient->drop();
    m_pickedHospNo.clear();
    grdTable->setEnabled(true);
    cmdSave->setEnabled(true);
    cmdPrint->setEnabled(true);
    m_accountText.clear();
}

// The admission's open ward lines of the department, loaded priced into the grid.
void frmInPatient::loadWardRequest()
{
    core::State &state = core::state();
    const QString idNum = state.handover.InPatientIdNum;
    const QString item = state.ris.RisPackageModule ? QString() : m_itemID;
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_NurseRequestByIdNum_AllSecs"),
                                             {idNum, QStringLiteral("0"), state.department.CurrentRevenueID, item});
    if (rs.empty()) {
        // Rebuilds the call as text for the message; the call itself was made above with separate
        // parameters.
        const QString call = QStringLiteral("RADIOLOGY..spRadio_NurseRequestByIdNum_AllSecs '") + idNum
                             + QStringLiteral("','0','") + state.department.CurrentRevenueID + QStringLiteral("','")
                             + item + QStringLiteral("'");
        ui::msgBox(QStringLiteral("There was a problem retrieving data. (") + call
                       + QStringLiteral(") Please contact IT Department."),
                   ui::Ok | ui::Critical, QString::fromLatin1(errors::ErrorTitle));
        // Leaves Form_Load's remaining steps undone. The window still opens, as an empty one.
        throw LoadStopped();
    }
    // The request number, the doctor and the portable mark are taken from the first row, while
    // bindLines puts the rows into the grid as charge lines.
    m_loadedRequestNum = rs.text(0, "RequestNum");
    m_doctor->show(rs.text(0, "DoctorID"), rs.text(0, "DoctorName"));
    // The engine sees its lines through m_grid, which wraps this same table, so the rows have to
    // be in place before the mark-up and stat steps.
    FlexChargeGrid::bindLines(*grdTable, m_engine->layout(), rs);
    m_engine->GetMarkUps();
    m_engine->ValidateStat();
    m_engine->setBox(Box::Portable, rs.integer(0, "isportable") != 0);
    txtCSlip->clear();
    // Read when the box is still blank, so a reason that is already there is not overwritten.
    if (txtReason->toPlainText().trimmed().isEmpty()) {
        const db::Recordset reason = core::db().query(
            "SELECT COALESCE(Remarks, '') AS Remarks, Reason FROM station.tbNurseCommunicationFile "
            "WHERE RevenueID = :revenue AND IDNum = :idnum AND RequestNum = :request ORDER BY ID",
            {{":revenue", state.department.CurrentRevenueID}, {":idnum", idNum}, {":request", m_loadedRequestNum}});
        // The rows come ordered by ID, so the one with the lowest ID supplies the reason. The
        // backtick rule in eventFilter sees typed keys and not loaded text, so the apostrophes are
        // replaced here: "can't stand" becomes "can`t stand".
        if (!reason.empty())
            txtReason->setPlainText(reason.text(0, "Reason").replace(QLatin1Char('\''), QLatin1Char('`')));
    }
}

// The admission's booking in the department: its doctor and portable mark; the clerk types the
// examinations.
void frmInPatient::loadScheduledRequest()
{
    core::State &state = core::state();
    const QString idNum = state.handover.InPatientIdNum;
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_SchedRequestByIdNum_AllSecs"),
                                             {idNum, QStringLiteral("0"), state.department.CurrentRevenueID});
    // Works like the ward load when nothing is found: a message with the call, then LoadStopped.
    if (rs.empty()) {
        const QString call = QStringLiteral("RADIOLOGY..spRadio_SchedRequestByIdNum_AllSecs '") + idNum
                             + QStringLiteral("','0','") + state.department.CurrentRevenueID + QStringLiteral("'");
        ui::msgBox(QStringLiteral("There was a problem retrieving request data. (") + call
                       + QStringLiteral("). Please contact IT Department."),
                   ui::Ok | ui::Critical, QString::fromLatin1(errors::ErrorTitle));
        throw LoadStopped();
    }
    m_loadedRequestNum = rs.text(0, "RequestNum");
    m_doctor->show(rs.text(0, "DoctorID"), rs.text(0, "DoctorName"));
    // No lines are bound here, so the engine starts from an empty grid, with the booking supplying
    // the doctor and the portable mark.
    m_engine->GetMarkUps();
    m_engine->setBox(Box::Portable, rs.integer(0, "isportable") != 0);
    txtCSlip->clear();
}

// The first activation opens the department column of an empty or scheduled window, and with
// SetupAddNurseRequests lets further lines be added to a ward request.
void frmInPatient::Form_Activate()
{
    // A window can be shown more than once during an opening. Without this test a later show would
    // set the column locks again, over what the editing has changed since.
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    // A reference into the engine's flags, so the changes below take effect there directly.
    // makeEngine replaces the engine, which is why this is done anew for an opening.
    std::vector<bool> &locked = m_engine->flags().ColumnLocked;
    if (!m_nursingRequest) {
        locked[1] = false;
    } else if (core::state().setup.SetupAddNurseRequests) {
        // With the setting on, columns 1, 2 and 5 of a ward request take typing and 3, 4 and 6 do
        // not. With it off, the locks stay as the engine and the load left them.
        for (const int col : {1, 2, 5})
            locked[size_t(col)] = false;
        for (const int col : {3, 4, 6})
            locked[size_t(col)] = true;
    }
}

// Qt sends this when the window is shown, which serves as the activation. An exception must not
// escape into Qt's event handling, hence the guard.
void frmInPatient::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui::guarded(this, [this] { Form_Activate(); });
}

void frmInPatient::txtSname_Validate()
{
    lookUpPatient();
}

// Looks the patient up by the typed surname and fills the window. When the listing gives no
// patient, the steps at the end still run, and txtAdmNo_Validate is the one that says so. A
// patient whose account is closed ends the look-up at once, because the window is closing.
void frmInPatient::lookUpPatient()
{
    // A filled first name means a patient is already shown. The search is then skipped, but the
    // diagnosis, the check and the entry into the cell are repeated.
    if (txtFname->text().isEmpty()) {
        try {
            ui::Hourglass hourglass;
            Findora::clsFindora &searcher = components::required(components::globals().Searcher);
            if (searcher.PatientListing(txtSname->text(), Findora::clsFindora::Inpatients, true)) {
                grdTable->setEnabled(true);
                if (!showPatient(searcher.Inpatient))
                    return;
            }
        } catch (const db::Error &) {
            // Passed on to the caller, so a database failure is not reported as a failure of the
            // search component. This handler has to stand before the one for std::exception to be
            // reached.
            throw;
        } catch (const std::exception &e) {
            ui::msgBox(QStringLiteral("Cant retrieve admission patientlist. ") + errors::logged(this, e)
                           + QStringLiteral("(Findora.dll)"),
                       ui::Ok);
            return;
        }
    }
    // Needs the admission number that showPatient has just written into its box.
    GetDiagnosis();
    txtAdmNo_Validate();
    m_editing->EnterCell();
}

// The admission is shown first, so the clerk sees whose account the message is about, and picked
// last. A closed account therefore never becomes the picked patient, and the save commands would
// refuse it. The result is false when the window is closing.
bool frmInPatient::showPatient(const Findora::InpatientRecord &patient)
{
    showAdmission(patient);
    // The attending doctor fills in when both doctor boxes are blank, so a doctor brought by a
    // ward request or a booking stays.
    if (txtDoctor->text().trimmed().isEmpty() && txtDoctorID->text().trimmed().isEmpty())
        m_doctor->showAttending(patient.AttendingDrID, patient.AttendingDr);
    // A billing date on the record is what marks the account as closed.
    if (!patient.BillingDate.isEmpty()) {
        ui::msgBox(QStringLiteral("Cannot post charges. The patient's account has been already closed. Please contact "
                                  "billing for further instructions."),
                   ui::Ok | ui::Exclamation);
        close();
        return false;
    }
    pickPatient(patient.Idnumber, patient.HospitalNumber);
    return true;
}

// Fills the boxes from the found record. It does not pick the patient: that is left to
// pickPatient, after the account has been checked.
void frmInPatient::showAdmission(const Findora::InpatientRecord &patient)
{
    core::State &state = core::state();
    txtSname->setText(patient.LastName);
    txtFname->setText(patient.FirstName);
    txtMname->setText(patient.MiddleName);
    txtHospNo->setText(patient.HospitalNumber);
    txtAdmNo->setText(patient.Idnumber);
    txtRoomNo->setText(patient.RoomID);
    txtAdmDate->setText(patient.AdmDate);
    txtBirth->setText(patient.BirthDate);
    txtAge->setText(patient.Age);
    txtHouse->setText(patient.HouseStreet);
    txtBarangay->setText(patient.Barangay);
    txtTown->setText(core::townAndProvince(patient.Town, patient.Province));
    // Reads the admission number back from its box, so it has to stay below the line that writes
    // it. The file number further down depends on txtHospNo in the same way.
    txtPhilhealth->setText(StoredProcs::GetPhilhealthMembership2(txtAdmNo->text()));
    civilstatus::show(*txtCivil, optCivil, patient.CivilStatus);
    // "M" gives Male; another value, an empty one included, gives Female.
    const bool male = patient.Sex == QLatin1String("M");
    optSex[male ? 0 : 1]->setChecked(true);
    txtGender->setText(male ? QStringLiteral("Male") : QStringLiteral("Female"));
    m_accountText = patient.AccountNum + QLatin1Char(' ') + patient.company;
    txtAccountName->setText(m_accountText);
    if (state.ris.RisUseFileNumber)
        txtFileNumber->setText(ModFunc::SearchFileNumber(txtHospNo->text().trimmed()));
    // The caption is shown when the admission has a package name and hidden otherwise, so the
    // placeholder text set in buildHeader does not appear for other patients.
    const QString package = ModFunc::GetExecutivePackage(patient.Idnumber);
    lblExecPackage->setText(package);
    lblExecPackage->setVisible(!package.isEmpty());
}

// From here on the numbers kept in m_patient and m_pickedHospNo identify the patient for saving
// and printing, whatever the boxes show. Locking the surname keeps the shown name and the picked
// admission together until resetControls frees both.
void frmInPatient::pickPatient(const QString &admNo, const QString &hospNo)
{
    m_patient->pick(admNo);
    m_pickedHospNo = hospNo;
    txtSname->setReadOnly(true);
}

// Empty optional when no patient is picked, whereas admissionNumber turns the same case into an
// empty string.
std::optional<QString> frmInPatient::pickedAdmission() const
{
    return m_patient->key();
}

// The first check of the save commands. When no patient is picked, forSave is given the message to
// show and returns no value.
bool frmInPatient::patientPicked()
{
    return m_patient->forSave(QStringLiteral("Enter a Valid Patient!"), message::Information).has_value();
}

// Shows a message and blocks nothing; the save commands do their own test through patientPicked.
void frmInPatient::txtAdmNo_Validate()
{
    if (!m_patient->picked())
        ui::msgBox(QStringLiteral("Enter a Valid Patient!"), ui::Ok);
}

// Packs the boxes and the request's identity into one structure, lets the shared function of the
// same name fill it, and writes the texts back. The leading :: is needed because the member would
// otherwise hide the shared function and call itself.
void frmInPatient::GetDiagnosis()
{
    ClinicalInformation info;
    info.number = txtAdmNo->text();
    info.handedNumber = m_idNum;
    info.revenueID = core::state().department.CurrentRevenueID;
    info.itemID = m_itemID;
    info.nursingRequest = m_nursingRequest;
    info.diagnosis = txtDiagnosis->toPlainText();
    info.reason = txtReason->toPlainText();
    info.brief = txtBriefKo->toPlainText();
    // Carried from one call to the next: the value handed back below is the one passed in the next
    // time, until Form_Unload clears it.
    info.wardLineReason = m_wardLineReason;
    ::GetDiagnosis(ClinicalVariant::inPatient(), info);
    m_wardLineReason = info.wardLineReason;
    // A text that has not changed is left alone, because setPlainText moves the cursor to the
    // start and clears the undo history.
    for (const auto &[box, text] : {std::pair{txtDiagnosis, &info.diagnosis}, std::pair{txtReason, &info.reason},
                                    std::pair{txtBriefKo, &info.brief}})
        if (box->toPlainText() != *text)
            box->setPlainText(*text);
}

void frmInPatient::ScheduleExam_Click()
{
    auto &schedule = ui::form<frmScheduling>();
    // Set before Form_Load, so that it is in place while the scheduling window loads.
    schedule.PendingRequest = true;
    // The load clears the boxes: it runs before they are written.
    schedule.Form_Load();
    schedule.txtLastname->setText(txtSname->text().trimmed());
    schedule.txtFirstname->setText(txtFname->text().trimmed());
    schedule.txtHospNum->setText(txtHospNo->text());
    schedule.txtIdNum->setText(txtAdmNo->text());
    schedule.txtMiddlename->setText(txtMname->text().trimmed());
    schedule.txtAge->setText(txtAge->text());
    schedule.txtDoctorID->setText(txtDoctorID->text());
    schedule.txtDoctor->setText(txtDoctor->text().trimmed());
    // The parts are joined without a test for blanks: "12 Main St", "Riverside" and "Lakeview"
    // give "12 Main St, Riverside, Lakeview", while three empty boxes give ", , ".
    schedule.txtAddress->setText(txtHouse->text() + QStringLiteral(", ") + txtBarangay->text() + QStringLiteral(", ")
                                 + txtTown->text());
    const pricing::ChargeLineLayout &layout = m_engine->layout();
    // Takes the first charge line, row 1, whichever row is current. Later lines are not handed
    // over.
    schedule.txtExam->setText(grdTable->TextMatrix(1, layout.column(pricing::ChargeField::Description)));
    schedule.txtExamID->setText(grdTable->TextMatrix(1, layout.column(pricing::ChargeField::Code)));
    // Comes after the last box is written, because it concerns what was written into them, and
    // before the window takes control.
    schedule.keepWrittenPatient();
    ui::showModal(schedule);
}

// The button needs a hospital number in its box, while F12 opens the same window without one.
void frmInPatient::Label12_Click()
{
    if (!txtHospNo->text().isEmpty())
        ui::showModal(ui::form<frmSOP>());
}

void frmInPatient::cmdCDF_Click()
{
    ui::showModal(ui::form<frmCdfViewing>());
}

void frmInPatient::showDoctor(const QString &code, const QString &name) { m_doctor->show(code, name); }
void frmInPatient::Init_DoctorsGrid() { m_radTech->Init_DoctorsGrid(); }
void frmInPatient::cmdDoctor_Click() { m_doctor->cmdDoctor_Click(); }
void frmInPatient::cmdRadCode_Click() { m_radTech->cmdRadCode_Click(); }
void frmInPatient::cmdEmailDetails_Click() { m_email->cmdEmailDetails_Click(); }
void frmInPatient::cmdFileNum_Click() { m_fileNumber->cmdFileNum_Click(); }
void frmInPatient::CmdNewFileNo_Click() { m_fileNumber->CmdNewFileNo_Click(); }
void frmInPatient::cmdSaveFileNum_Click() { m_fileNumber->cmdSaveFileNum_Click(); }
void frmInPatient::AskNewFileNumber() { m_fileNumber->AskNewFileNumber(); }

// moveOn follows the film editing so that the entry goes on in the grid and not on the button.
void frmInPatient::cmdFilm_Click()
{
    editLineFilms(*grdTable, m_engine->layout());
    m_editing->moveOn();
}

// A ward line double-clicked is cancelled at the ward, and the window closes.
void frmInPatient::grdTable_DblClick()
{
    if (m_editing->revokeWardLine(admissionNumber()))
        close();
}

void frmInPatient::InitExamGrid()
{
    FlexChargeGrid::applyLayout(*grdTable, m_engine->layout());
}

// Closes without a question when no surname is entered, since there is nothing to lose. Otherwise
// the clerk has to confirm, and the abandoned admission is logged before the close, while its
// number is still in the box. close() then goes through closeEvent, with its own question to
// m_commands.
void frmInPatient::cmdClose_Click()
{
    if (txtSname->text().isEmpty()) {
        close();
        return;
    }
    if (ui::msgBox(QStringLiteral("Data is not saved. Abandon current entry?"), ui::YesNo | ui::Question,
                   QString::fromLatin1(errors::ErrorTitle))
        != ui::Answer::Yes)
        return;
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode,
                                           QStringLiteral("Exit In-Patient Request Entry Form") + txtAdmNo->text()
                                               + QStringLiteral(";"));
    close();
}

// Unloads and closes when leaving is allowed. On a refusal it returns before Form_Unload, so the
// request stays as it was; mayClose is given the event and the grid for its decision.
void frmInPatient::closeEvent(QCloseEvent *event)
{
    if (!m_commands.mayLeave([&] { return m_leaving.mayClose(*event, *grdTable, m_engine->layout()); }))
        return;
    // Has to live until the function returns. For a visible dialog QDialog::closeEvent calls
    // reject, which asks m_leaving once more and then reaches done; this object marks the closing
    // for as long as that runs.
    const auto closing = m_leaving.closing();
    Form_Unload();
    QDialog::closeEvent(event);
}

// Asks before the dialog is ended, both for Escape in the surname box and for the call that
// QDialog::closeEvent makes. A refusal leaves the dialog open because the base function is not
// called.
void frmInPatient::reject()
{
    if (m_commands.mayLeave([this] { return m_leaving.mayReject(*grdTable, m_engine->layout()); }))
        QDialog::reject();
}

// Escape and the dialog's own endings close without a close event.
void frmInPatient::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

// Ends the opening. One close can bring it here twice, from closeEvent and again through done, and
// the test of m_loaded lets the second call do nothing, so the exit is logged once.
void frmInPatient::Form_Unload()
{
    if (!m_loaded)
        return;
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode,
                                           QStringLiteral("Exit In-Patient Request Entry Form; "));
    // Each opening starts clean: nothing of this request shows in the next one.
    m_nursingRequest = false;
    m_schedRequest = false;
    m_itemID.clear();
    m_requestingNurse.clear();
    m_nursingRemarks.clear();
    m_roomClassID.clear();
    m_loadedRequestNum.clear();
    m_wardLineReason.clear();
    m_idNum.clear();
    m_firstActivation = false;
    // Lets the next Form_Load run. The picked patient and the boxes keep their values until
    // resetControls clears them.
    m_loaded = false;
}

void frmInPatient::grdTable_EnterCell()
{
    m_editing->EnterCell();
}

void frmInPatient::grdTable_LeaveCell()
{
    m_editing->LeaveCell();
}

// The window holds no price arithmetic. This and the members below pass the row or the text to the
// engine, which works on the grid lines through m_grid.
void frmInPatient::chkPortable_Click() { m_engine->recomputeAll(); }
bool frmInPatient::ValidateExams(QString &criteria) { return m_engine->ValidateExams(criteria); }
void frmInPatient::ComputeTotal() { m_engine->ComputeTotal(); }
void frmInPatient::ValidateStat() { m_engine->ValidateStat(); }
void frmInPatient::ValidateER() { m_engine->ValidateER(); }
void frmInPatient::ValidateTime() { m_engine->ValidateTime(); }
void frmInPatient::InitMarkUps(int row) { m_engine->InitMarkUps(row); }
void frmInPatient::ClearMarkUps(int row) { m_engine->ClearMarkUps(row); }
void frmInPatient::ComputeAmountMarkup(int row) { m_engine->ComputeAmountMarkup(row); }
void frmInPatient::ValidateHoliday() { m_engine->ValidateHoliday(); }
void frmInPatient::EvaluateMarkUps() { m_engine->EvaluateMarkUps(); }
void frmInPatient::GetMarkUps() { m_engine->GetMarkUps(); }
void frmInPatient::ComputeHMarkUpLimit(int row) { m_engine->ComputeHMarkUpLimit(row); }
void frmInPatient::ComputeBeyondRegHrsMarkUp(int row) { m_engine->ComputeBeyondRegHrsMarkUp(row); }
void frmInPatient::ComputeStatMarkUp(int row) { m_engine->ComputeStatMarkUp(row); }
void frmInPatient::ComputeERPatientMarkUp(int row) { m_engine->ComputeERPatientMarkUp(row); }
void frmInPatient::ComputeHolidayMarkUp(int row) { m_engine->ComputeHolidayMarkUp(row); }
void frmInPatient::ComputePortable(int row) { m_engine->ComputePortable(row); }
bool frmInPatient::Check_Code(const QString &code) { return m_engine->Check_Code(code); }

// Called by the engine. The window has a single total box, so the argument saying which total is
// meant has no name and is not looked at.
void frmInPatient::setTotalBox(pricing::TotalBox, const QString &text)
{
    txtTotal->setText(text);
}

// Stops further entry while the window stays readable. resetControls enables the grid and the save
// buttons again at the next opening.
void frmInPatient::disableEntry()
{
    grdTable->setEnabled(false);
    setSaveEnabled(false);
}

void frmInPatient::closeWindow()
{
    close();
}

void frmInPatient::enterCell()
{
    m_editing->EnterCell();
}

// Comes from the picked record and not from txtAdmNo, and is an empty string while no patient is
// picked.
QString frmInPatient::admissionNumber() const
{
    return m_patient->key().value_or(QString());
}

QString frmInPatient::roomNumber() const
{
    return txtRoomNo->text();
}

void frmInPatient::leaveCell()
{
    m_editing->LeaveCell();
}

// The code is passed by reference, so the look-up can change it for the caller. A reportNotFound
// other than 0 becomes true.
bool frmInPatient::ValidateSupply(QString &criteria, const QString &location, int reportNotFound)
{
    return m_supplyLookUp->ValidateSupply(criteria, location, reportNotFound != 0);
}

pricing::SupplyItem frmInPatient::lastSupply() const
{
    return m_supplyLookUp->lastSupply();
}

void frmInPatient::setStockOnHand(const QString &text)
{
    m_supplyLookUp->setStockOnHand(text);
}

// The old supplies of the line go first; otherwise changing the exam on a line would leave the
// supplies of both exams under the same line number.
void frmInPatient::reloadExamSupplies(const QString &examCode, const QString &revenueID, int examLine)
{
    RemoveExamSupplies(QString::number(examLine));
    LoadExamSupplies(examCode, revenueID, QString::number(examLine));
}

// The leading :: picks the shared function over this member. The callback passes 0 for
// reportNotFound, since the clerk did not type the film code.
void frmInPatient::AddDefaultFilm()
{
    ::AddDefaultFilm(*m_engine, *m_grid, m_engine->layout(), [this](QString &code, const QString &location) {
        return ValidateSupply(code, location, 0);
    });
}

// Opens the panel when it is hidden and hides it when it is open.
void frmInPatient::cmdSupplies_Click()
{
    fraSupplies->setVisible(fraSupplies->isHidden());
}

void frmInPatient::InitSuppliesGrid() { m_supplies->InitSuppliesGrid(); }
void frmInPatient::RemoveExamSupplies(const QString &examRow) { m_supplies->RemoveExamSupplies(examRow); }
void frmInPatient::LoadRequestSupplies() { m_supplies->LoadRequestSupplies(*m_grid, m_engine->layout()); }

void frmInPatient::LoadExamSupplies(const QString &examCode, const QString &revenueID, const QString &examRow)
{
    m_supplies->LoadExamSupplies(examCode, revenueID, examRow);
}

// Called back from inpatient::save with the slip number, the exam code and the exam's row. It
// takes the patient's numbers from the picked record, as the request itself does.
void frmInPatient::SaveSupplies(const QString &slipNum, const QString &examCode, int examRow)
{
    m_supplies->SaveSupplies(slipNum, examCode, examRow,
                             {m_pickedHospNo, admissionNumber(), txtRoomNo->text(), true});
}


// Passes at once where the setting does not ask for a reason. Otherwise a missing reason is
// reported and the focus goes to its box.
bool frmInPatient::reasonGiven(bool disableGrid)
{
    core::State &state = core::state();
    if (!state.setup.SetupImagingReason)
        return true;
    // Fetches the clinical texts first, so a reason known to the ward counts even if the box was
    // empty.
    GetDiagnosis();
    const auto missing = clinical::reasonTest(true, txtReason->toPlainText().trimmed());
    if (!missing)
        return true;
    if (disableGrid)
        grdTable->setEnabled(false);
    say(*missing);
    txtReason->setFocus();
    return false;
}

// A name made of blanks counts as no name.
bool frmInPatient::doctorNamed()
{
    if (!txtDoctor->text().trimmed().isEmpty())
        return true;
    ui::msgBox(QStringLiteral("Pls verify the doctor name."), ui::Ok | ui::Information, QStringLiteral("Message"));
    txtDoctor->setFocus();
    return false;
}

// The checks run from left to right and stop at the first that fails, so the clerk gets one
// message at a time. The user is confirmed after them, just before writing. If the save is
// refused, the window stays open with the entry intact.
void frmInPatient::cmdSave_Click()
{
    if (!patientPicked() || !reasonGiven(true) || !m_doctor->codeLookedUp() || !doctorNamed())
        return;
    const security::ActingUser acting;
    if (!acting.approved())
        return;
    bool saved = false;
    {
        // Lives just for the save: the block ends it before the request is marked saved and the
        // window closes.
        const requests::SectionSlipsCleared cleared;
        QString chargeSlip;
        saved = SaveInPatientRequest(chargeSlip, false, acting.employeeCode());
    }
    if (!saved)
        return;
    // Has to come before close(), since closeEvent asks m_commands whether the window may be left.
    m_commands.markSaved();
    logAction(QStringLiteral("Click Save; "));
    close();
}

// Makes the same checks as cmdSave_Click and also verifies the doctor's code. It leaves the grid
// enabled when the reason is missing. The slip number is declared outside the block because it is
// needed for printing after the save.
void frmInPatient::cmdPrint_Click()
{
    if (!patientPicked() || !reasonGiven(false) || !m_doctor->codeLookedUp())
        return;
    // The code "0" passes without being looked up; the name test that follows still applies to it.
    if (txtDoctorID->text() != QLatin1String("0") && !ModFunc::IsDoctorCode(txtDoctorID->text())) {
        ui::msgBox(QStringLiteral("Pls verify the doctor code."), ui::Ok | ui::Information, QStringLiteral("Message"));
        txtDoctorID->setFocus();
        return;
    }
    if (!doctorNamed())
        return;
    const security::ActingUser acting;
    if (!acting.approved())
        return;
    QString chargeSlip;
    {
        const requests::SectionSlipsCleared cleared;
        if (!SaveInPatientRequest(chargeSlip, true, acting.employeeCode()))
            return;
    }
    m_commands.markSaved();
    closeAndPrint(chargeSlip);
}

// Gathers the request from the boxes, reads the lines from the grid, checks both and writes them.
// It returns false when the request was not written, and sets chargeSlip on success alone. The
// caller closes the window; this function leaves it open.
bool frmInPatient::SaveInPatientRequest(QString &chargeSlip, bool andPrint, const QString &actingUser)
{
    const pricing::ChargeLineLayout &layout = m_engine->layout();
    inpatient::RequestValues request;
    // The numbers of the picked patient, so the request goes to the admission the lines were
    // priced for.
    request.admNo = admissionNumber();
    request.hospNo = m_pickedHospNo;
    // The doctor comes as a code and name together from the panel. Without one the save stops
    // before anything is checked or written.
    const std::optional<DoctorPanel::Doctor> doctor = m_doctor->forSave();
    if (!doctor)
        return false;
    request.doctorID = doctor->code;
    request.doctor = doctor->name;
    request.roomNo = txtRoomNo->text();
    request.lastName = names::stored(txtSname->text());
    request.firstName = names::stored(txtFname->text());
    request.middleName = names::stored(txtMname->text());
    request.media = txtMedia->text();
    request.creatinine = txtCreatinine->text();
    request.ekg = txtEKG->text();
    request.oximeter = txtOximeter->text();
    request.particular = txtParticular->text();
    request.relevant = txtRelevant->text();
    request.precaution = txtPrecaution->text();
    request.reason = txtReason->toPlainText();
    request.brief = txtBriefKo->toPlainText();
    request.portable = boxValue(*chkPortable);
    request.stat = boxValue(*chkStat);
    // Stored as the position in the list, written as text; with nothing chosen Qt gives -1, so the
    // value is "-1".
    request.transplantIndex = QString::number(cmboTransplan->currentIndex());
    request.radTechID = txtRadTechID->text();
    request.pReason = txtPReason->toPlainText();
    // Copies by position, so request.emails has to have at least as many places as there are
    // address boxes.
    for (std::size_t i = 0; i < txtEmailAdd.size(); ++i)
        request.emails[i] = txtEmailAdd[i]->text();
    request.fileNumber = txtFileNumber->text();
    request.fileNumberProposal = m_fileNumber->proposal();
    request.nursingRequest = m_nursingRequest;
    request.schedRequest = m_schedRequest;

    std::vector<inpatient::Line> lines = linesForSave(*grdTable, *m_engine);

    const inpatient::Checked checked = inpatient::check(request, lines);
    // Clears the department and code of the dropped lines in the grid too, so the screen agrees
    // with what goes on to be saved.
    for (const int row : checked.droppedRows)
        for (const pricing::ChargeField field : {pricing::ChargeField::Department, pricing::ChargeField::Code})
            grdTable->setTextMatrix(row, layout.column(field), QString());
    // A notice about dropped lines does not end the save, while a refusal below does. Both
    // messages can appear, one after the other.
    if (checked.dropped)
        say(*checked.dropped);
    if (checked.refusal) {
        say(checked.refusal->prompt);
        // Row 0 stands for no particular line. For a refusal at row 2 the cursor goes to the
        // quantity cell of row 2 and the cell is entered, ready for a correction.
        if (checked.refusal->quantityRow > 0) {
            grdTable->setRow(checked.refusal->quantityRow);
            grdTable->setCol(layout.column(pricing::ChargeField::Quantity));
            m_editing->EnterCell();
        }
        return false;
    }

    const ui::Hourglass hourglass;
    // Passes two users, the one who confirmed the save and the one logged in, and the audit action
    // that tells the two save buttons apart. The callback lets the save write an exam's supplies
    // under its slip number.
    const inpatient::Saved saved = inpatient::save(
        core::db(), request, lines, {actingUser, core::state().session.CurrentUser.employeecode},
        andPrint ? inpatient::AuditAction::SaveAndPrint : inpatient::AuditAction::Save,
        [this](const QString &slipNum, const QString &examCode, int examRow) { SaveSupplies(slipNum, examCode, examRow); });
    // The save itself can still refuse. The window then stays open and chargeSlip keeps the
    // caller's value.
    if (saved.refusal) {
        say(*saved.refusal);
        return false;
    }
    chargeSlip = saved.slipNum;
    return true;
}

bool frmInPatient::IsChargeSlipAvailable(const QString &number)
{
    return chargeSlipAvailable(number);
}

// Returns the values as a copy, so the result stays valid after the window has been unloaded.
printing::PrintedRequest frmInPatient::printedRequest(const QString &number) const
{
    return {number, admissionNumber(), m_pickedHospNo, m_nursingRequest};
}

void frmInPatient::PrintRequestForm(const QString &chargeSlip)
{
    printing::PrintRequestForm(printing::RequestFormVariant::inPatient(), printedRequest(chargeSlip));
}

// The window closes before the documents print: a printing failure cannot leave a written
// request on screen to be written a second time.
void frmInPatient::closeAndPrint(const QString &number)
{
    // Taken before close(), because Form_Unload clears m_nursingRequest and the form would then
    // print as if no ward had asked for it.
    const printing::PrintedRequest printed = printedRequest(number);
    close();
    printing::PrintRequestForm(printing::RequestFormVariant::inPatient(), printed);
}

// Looks up the nurse's name and the company first and keeps both in members, then fills the slip
// from them. The patient's numbers come from the picked record, the name, room, doctor and age
// from the boxes, so it has to run while the window still holds the request.
void frmInPatient::PrintChargeSlip(const QString &chargeSlip)
{
    m_requestingNurse = printing::nurseName(m_requestingNurse);
    m_accountText = printing::slipCompany(admissionNumber(), m_pickedHospNo);
    printing::CostCenterSlip slip;
    slip.number = chargeSlip;
    slip.lastName = txtSname->text();
    slip.firstName = txtFname->text();
    slip.middleName = txtMname->text();
    slip.company = m_accountText;
    slip.patientNumber = admissionNumber();
    slip.hospNo = m_pickedHospNo;
    slip.roomNo = txtRoomNo->text();
    slip.doctor = txtDoctor->text();
    slip.age = txtAge->text();
    slip.nurse = m_requestingNurse;
    slip.wardRequest = m_nursingRequest;
    slip.withKeys = true;
    // The workstation's time at the moment of printing.
    slip.chargeDate = core::workstationNow();
    printing::PrintChargeSlip(slip);
}

// With the setting off, the button stays hidden as resetControls left it. With it on, the button
// is shown for a result other than "P" and hidden for "P".
void frmInPatient::offerSendForPayment(const QString &idNum)
{
    if (core::state().ris.RisSendForPayment)
        cmdSendPayment->setVisible(StoredProcs::CheckIfHMO(idNum) != QLatin1String("P"));
}

// Sends the lines for payment assessment instead of writing a charge. It then ends like a save
// with printing: marked saved first, then closed, then printed, with the assessment number in the
// place of the slip number.
void frmInPatient::cmdSendPayment_Click()
{
    if (!patientPicked() || !m_doctor->codeLookedUp())
        return;
    // Without a number nothing was sent, and the window stays open with the entry.
    const std::optional<QString> sent =
        requests::sendForPaymentAsked(paymentRequest(), linesForSave(*grdTable, *m_engine));
    if (!sent)
        return;
    m_commands.markSaved();
    const QString &assessmentNum = *sent;
    logAction(QStringLiteral("Click Save; "));
    closeAndPrint(assessmentNum);
}

// Builds the request from the same sources as SaveInPatientRequest: the picked numbers, the stored
// form of the names and the clinical boxes. The number of a loaded ward request or booking goes
// along; it is empty for a request typed from scratch.
payment::PaymentRequest frmInPatient::paymentRequest() const
{
    payment::PaymentRequest request;
    request.lastName = names::stored(txtSname->text());
    request.firstName = names::stored(txtFname->text());
    request.middleName = names::stored(txtMname->text());
    request.hospNo = m_pickedHospNo;
    request.patientNumber = admissionNumber();
    // Without a doctor the code and name are left empty here, whereas SaveInPatientRequest stops
    // in that case.
    const DoctorPanel::Doctor doctor = m_doctor->forSave().value_or(DoctorPanel::Doctor{});
    request.doctorID = doctor.code;
    request.doctor = doctor.name;
    request.reason = txtReason->toPlainText();
    request.brief = txtBriefKo->toPlainText();
    request.loadedRequestNum = m_loadedRequestNum;
    return request;
}
