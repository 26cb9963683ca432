/*
 * Runs the out-patient request window: it builds the controls, loads a visit's ward or booked
 * examinations, lets the clerk edit and price lines, and saves, prints or sends them for payment.
 * An opener sets the visit and the request flags, after which Form_Load() has InitForm() build a
 * pricing engine for the department and load the lines; showing the window then places the cell
 * editor. Edits pass through m_editing to m_engine, which calls back into the window for totals
 * and supplies. Saving gathers the boxes for outpatient::check() and outpatient::save(). The
 * window is reused, so Form_Unload() clears the visit.
 */
#include "requests/outpatient/frmOutPatient.h"

#include "billing/clsPDAF.h"
#include "billing/frmPDAF.h"
#include "billing/modCDF.h"
#include "lookups/frmSOP.h"
#include "scheduling/frmScheduling.h"
#include "pricing/DatabasePorts.h"
#include "pricing/PricingEngine.h"
#include "pricing/PricingVariant.h"
#include "requests/outpatient/OutPatientSave.h"
#include "requests/shared/ChargeGridEditing.h"
#include "requests/shared/ClinicalBoxes.h"
#include "requests/shared/ChargeSlipCheck.h"
#include "requests/shared/ClinicalTexts.h"
#include "requests/shared/GridLines.h"
#include "requests/shared/RequestPrinting.h"
#include "requests/shared/SaveCommands.h"
#include "requests/shared/SendForPayment.h"
#include "security/AdministratorCheck.h"
#include "platform/ui/OverlayPanel.h"
#include "platform/ui/TextEntry.h"
#include "platform/ui/TypedNames.h"
#include "requests/shared/ClinicalInformation.h"
#include "requests/shared/DoctorPanel.h"
#include "requests/shared/EmailPanel.h"
#include "requests/shared/FileNumberFrame.h"
#include "requests/shared/FlexChargeGrid.h"
#include "requests/shared/LineFilms.h"
#include "requests/shared/RadTechList.h"
#include "requests/shared/RequestWindowKeys.h"
#include "requests/shared/SuppliesGrid.h"
#include "requests/shared/SupplyLookUp.h"
#include "security/ColorScheme.h"
#include "security/DepartmentSetup.h"
#include "core/AccountLookups.h"
#include "core/DoctorLookups.h"
#include "core/DepartmentSwitch.h"
#include "core/PatientClass.h"
#include "core/State.h"
#include "core/UserDepartments.h"
#include "core/WorkstationClock.h"
#include "core/clsFunction.h"
#include "platform/components/Components.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "platform/ui/Guard.h"
#include "platform/types/Money.h"
#include "platform/types/StoredName.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Options.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>

using pricing::Box;
using F = pricing::ChargeField;

namespace {

// Given to the window and to its caption label at each reset, since an opening may replace the
// title with a patient or department title.
const char WindowTitle[] = "Out-Patient Request Entry";
constexpr int DepartmentColumnWidth = 1100;   // twips

using outpatient::fundEnabled;

} // namespace

// The order matters: the grid wrapper, engine and panels take controls that buildUi() creates,
// makeEngine() needs m_ports, the event filters go on boxes that must already exist, and
// resetControls() uses the doctor panel.
frmOutPatient::frmOutPatient(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    m_grid = std::make_unique<FlexChargeGrid>(*grdTable);
    m_ports = std::make_unique<pricing::DatabasePorts>();
    makeEngine();
    makePanels();
    connectSignals();
    resetControls();
}

// Defined here, where the types held by the unique_ptr members are complete, as deleting them
// requires.
frmOutPatient::~frmOutPatient() = default;

void frmOutPatient::makePanels()
{
    // The visit is the one its opener found (IdNum, HospNum): its number and name boxes show it
    // and take no typing.
    for (QLineEdit *box : {txtOPDNo, txtHospNo, txtSname, txtFname, txtMname})
        box->setReadOnly(true);
    m_supplies = std::make_unique<SuppliesGrid>(*grdSupplies);
    // The callback looks m_editing up when it is called. makeEngine() replaces that object at each
    // set-up, so a pointer captured here would go stale.
    m_doctor = std::make_unique<DoctorPanel>(DoctorPanelVariant::outPatient(),
                                             DoctorPanel::Controls{txtDoctorID, txtDoctor, grdTable, txtReason,
                                                                   [this] { m_editing->EnterCell(); }});
    m_radTech = std::make_unique<RadTechList>(
        RadTechList::Controls{txtRadTech, txtRadTechID, cmdRadCode, pctDoctors, lblDoctors, grdDoctors}, true);
    m_email = std::make_unique<EmailPanel>(EmailPanelVariant::outPatient(),
                                           EmailPanel::Controls{cmdEmailDetails, fraEmail, txtEmailAdd, txtCPNum,
                                                                txtEmailChargeSlip, cmdOkEmailAdds, cmdCancelOK});
    m_fileNumber = std::make_unique<FileNumberFrame>(
        FileNumberFrame::Controls{txtFileNumber, cmdFileNum, CmdNewFileNo, cmdSaveFileNum, txtHospNo, txtSname, txtFname,
                                  txtMname},
        [this] { return fileNumberCodes(); }, fileNumber::Codes::InFront);
    m_fund = std::make_unique<clsPDAF>();
    // Filled last: it keeps plain pointers to the three panels, which must exist by now and must
    // not be replaced afterwards.
    m_keys = {this, txtDoctorID, txtDoctor, txtEmailAdd, txtFileNumber, txtEmailChargeSlip, m_doctor.get(), m_email.get(),
              m_fileNumber.get()};
}

// The engine of one opening, over the program's code search of the moment.
void frmOutPatient::makeEngine()
{
    // The cell editing was given the old engine by reference, so it goes first; replacing the
    // engine under it would leave it pointing at a destroyed object.
    m_editing.reset();
    pricing::PricingPorts ports = m_ports->ports();
    ports.codeSearch = components::globals().CodeSearch.get();
    m_engine = std::make_unique<pricing::PricingEngine>(pricing::outPatientVariant(), *this, *m_grid, ports);
    m_editing = std::make_unique<ChargeGridEditing>(*grdTable, *txtEntry, *cmbType, *cmdFilm, *m_engine, *this,
                                                    ChargeGridEditingRules::outPatient());
    // Read from the new engine's layout and captured by value, because the callback below outlives
    // this function.
    const int quantity = m_engine->layout().column(F::Quantity);
    // Rebuilt together with the engine whose layout it receives. The visit is read at each
    // look-up, so a number handed over later is still used; the second callback unlocks the
    // quantity column.
    m_supplyLookUp = std::make_unique<SupplyLookUp>(
        SupplyLookUpVariant::outPatient(), *m_grid, m_engine->layout(),
        [this] { return SupplyPatient{IdNum, admissionNumber()}; },
        [this, quantity] { m_engine->flags().ColumnLocked[size_t(quantity)] = false; });
}

void frmOutPatient::buildUi()
{
    setObjectName(QStringLiteral("frmOutPatient"));
    auto *layout = new QVBoxLayout(this);
    lblRequestCaption = new QLabel(QLatin1String(WindowTitle), this);
    layout->addWidget(lblRequestCaption);
    buildHeader(layout);
    // Comes before buildPanels(), which lays its panels over grdTable and moves the mark-up boxes
    // made here into its own row.
    buildExams(layout);
    buildPanels(layout);
    buildCommands(layout);
    // Gives the base class the controls that it shares with this window, so it waits until the
    // builders have created them.
    attachControls({chkStat, chkERPatient, chkHoliday, chkPortable, txtEntry, cmdSave, cmdPrint});
    // Enter belongs to the box it is typed in, never to a button of the window.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);
}

void frmOutPatient::buildHeader(QVBoxLayout *layout)
{
    auto *name = new QGroupBox(this);
    auto *nameLayout = new QHBoxLayout(name);
    // Each entry pairs a caption with the address of the member that will hold the box, so the
    // loop creates the box and fills the member in one step. The members are unset until then.
    const std::pair<const char *, QLineEdit **> names[] = {
        {"Last Name ", &txtSname}, {"First Name  ", &txtFname}, {"Middle Name ", &txtMname}};
    for (const auto &[caption, box] : names) {
        *box = new QLineEdit(name);
        nameLayout->addWidget(new QLabel(QLatin1String(caption), name));
        nameLayout->addWidget(*box);
    }
    layout->addWidget(name);

    auto *visit = new QGroupBox(this);
    auto *visitLayout = new QGridLayout(visit);
    // Lays caption and box pairs from left to right. With three columns the fifth pair (at = 4)
    // goes to row 1, its caption in grid column 2 and its box in column 3. The captions are
    // returned so that a caller can name one.
    const auto addBoxes = [](QWidget *parent, QGridLayout *grid, int columns,
                             std::initializer_list<std::pair<const char *, QLineEdit **>> boxes) {
        QList<QLabel *> labels;
        int at = 0;
        for (const auto &[caption, box] : boxes) {
            *box = new QLineEdit(parent);
            auto *label = new QLabel(QLatin1String(caption), parent);
            grid->addWidget(label, at / columns, (at % columns) * 2);
            grid->addWidget(*box, at / columns, (at % columns) * 2 + 1);
            labels << label;
            ++at;
        }
        return labels;
    };
    addBoxes(visit, visitLayout, 3,
             {{"OPD No.", &txtOPDNo}, {"Room No.", &txtRoomNo}, {"Hospital No.", &txtHospNo},
              {"Age/Sex", &txtAgeSex}, {"Civil Status", &txtCivil}, {"Birth Date", &txtBirth}});
    // The patient's details as the old records kept them, the address, and the membership.
    auto *frames = new QHBoxLayout;
    auto *oldFields = new QGroupBox(QStringLiteral("Old Fields"), visit);
    addBoxes(oldFields, new QGridLayout(oldFields), 3,
             {{"Age", &txtAge}, {"Sex", &txtGender}, {"Hs No./St.", &txtHouse}, {"Brgy.", &txtBarangay},
              {"Province/Town", &txtTown}});
    auto *address = new QGroupBox(QStringLiteral("Address"), visit);
    txtAddress = new QLineEdit(address);
    (new QVBoxLayout(address))->addWidget(txtAddress);
    auto *membership = new QGroupBox(QStringLiteral("PhilHealth Membership"), visit);
    // The first caption, "Account", gets an object name because resetControls() finds it by that
    // name to hide it.
    addBoxes(membership, new QGridLayout(membership), 1,
             {{"Account", &txtAccountName}, {"Philhealth Membership", &txtPhilhealth}})
        .front()
        ->setObjectName(QStringLiteral("lblAccount"));
    // The old fields stand three to a line: the widest frame.
    frames->addWidget(oldFields, 3);
    frames->addWidget(address, 2);
    frames->addWidget(membership, 2);
    // The six boxes above fill rows 0 and 1, three pairs to a row, so the frames take row 2 across
    // the six grid columns.
    visitLayout->addLayout(frames, 2, 0, 1, 6);
    auto *options = new QHBoxLayout;
    optSex[0] = new QRadioButton(QStringLiteral("Male"), visit);
    optSex[1] = new QRadioButton(QStringLiteral("Female"), visit);
    options->addWidget(optSex[0]);
    options->addWidget(optSex[1]);
    // One caption for each option, in index order. The loop below runs over optCivil, so enlarging
    // that array needs a caption added here.
    const char *civil[] = {"Child", "Single", "Married", "Widow/er", "Separated", "Divorced"};
    // Sex and civil status are two choices: each its own group of options.
    auto *sexGroup = new QButtonGroup(visit);
    sexGroup->addButton(optSex[0]);
    sexGroup->addButton(optSex[1]);
    auto *civilGroup = new QButtonGroup(visit);
    for (size_t i = 0; i < optCivil.size(); ++i) {
        optCivil[i] = new QRadioButton(QLatin1String(civil[i]), visit);
        civilGroup->addButton(optCivil[i]);
        options->addWidget(optCivil[i]);
    }
    visitLayout->addLayout(options, 3, 0, 1, 6);
    layout->addWidget(visit);

    auto *row = new QHBoxLayout;
    auto *account = new QGroupBox(QStringLiteral("Account Name"), this);
    auto *accountLayout = new QHBoxLayout(account);
    txtAccountNum = new QLineEdit(account);
    txtAccount = new QLineEdit(account);
    cmdAccount = new QPushButton(QStringLiteral("..."), account);
    lblAccountName = new QLabel(QStringLiteral(" Company"), account);
    for (QWidget *w : std::initializer_list<QWidget *>{txtAccountNum, txtAccount, cmdAccount, lblAccountName})
        accountLayout->addWidget(w);
    row->addWidget(account);

    auto *doctor = new QGroupBox(QStringLiteral("Requesting Doctor"), this);
    auto *doctorLayout = new QHBoxLayout(doctor);
    txtDoctorID = new QLineEdit(doctor);
    txtDoctor = new QLineEdit(doctor);
    cmdDoctor = new QPushButton(QStringLiteral("..."), doctor);
    for (QWidget *w : std::initializer_list<QWidget *>{txtDoctorID, txtDoctor, cmdDoctor})
        doctorLayout->addWidget(w);
    row->addWidget(doctor);

    frRad = new QGroupBox(QStringLiteral("Performed By"), this);
    auto *radLayout = new QHBoxLayout(frRad);
    txtRadTechID = new QLineEdit(frRad);
    txtRadTech = new QLineEdit(frRad);
    cmdRadCode = new QPushButton(QStringLiteral("..."), frRad);
    for (QWidget *w : std::initializer_list<QWidget *>{txtRadTechID, txtRadTech, cmdRadCode})
        radLayout->addWidget(w);
    row->addWidget(frRad);
    layout->addLayout(row);

    // The list floats over the window, opened under the technologist's box.
    pctDoctors = new QFrame(this);
    pctDoctors->setFrameShape(QFrame::Box);
    pctDoctors->setAutoFillBackground(true);
    // No layout places this frame, so it needs a size of its own.
    pctDoctors->resize(300, 180);
    auto *doctors = new QVBoxLayout(pctDoctors);
    auto *doctorsHead = new QHBoxLayout;
    lblDoctors = new QLabel(QStringLiteral("Performed by"), pctDoctors);
    Image7 = new QPushButton(QStringLiteral("x"), pctDoctors);
    Image7->setFlat(true);
    grdDoctors = new FlexGrid(pctDoctors);
    grdDoctors->setSelectionMode(FlexGrid::SelectionByRow);
    doctorsHead->addWidget(lblDoctors, 1);
    doctorsHead->addWidget(Image7);
    doctors->addLayout(doctorsHead);
    doctors->addWidget(grdDoctors);
}

void frmOutPatient::buildExams(QVBoxLayout *layout)
{
    auto *clinical = new QGroupBox(this);
    auto *clinicalLayout = new QGridLayout(clinical);
    // The row returned is the one after the clinical boxes, where the transplant choice is placed.
    const int at = addClinicalBoxes(*clinical, *clinicalLayout,
                                    {{"Reason for the Imaging :  ", &txtReason},
                                     {"Brief History of the Patient :  ", &txtBriefHistory},
                                     {"Admission Diagnosis : ", &txtDiagnosis},
                                     {"Remarks:  ", &txtPReason}});
    lblTransplant = new QLabel(QStringLiteral("Transplant  :  "), clinical);
    cmboTransplan = new QComboBox(clinical);
    clinicalLayout->addWidget(lblTransplant, at, 0);
    clinicalLayout->addWidget(cmboTransplan, at, 1);
    layout->addWidget(clinical);

    auto *exams = new QGroupBox(QStringLiteral("Examinations"), this);
    auto *examLayout = new QVBoxLayout(exams);
    grdTable = new FlexGrid(exams);
    // The cell editor, the type list and the film button are children of the grid, so that they
    // can be placed over a cell in the grid's own coordinates.
    txtEntry = new FlexGridEditor(grdTable);
    cmbType = new QComboBox(grdTable);
    // Being editable, the list has an inner line edit that receives the keys; connectSignals() and
    // eventFilter() therefore deal with both.
    cmbType->setEditable(true);
    cmbType->addItems({QStringLiteral("Stat"), QStringLiteral("Routine")});
    cmdFilm = new QPushButton(grdTable);
    examLayout->addWidget(grdTable);
    auto *totals = new QHBoxLayout;
    txtTotal = new QLineEdit(exams);
    // The three total boxes are written by the engine through setTotalBox(), so the clerk cannot
    // type in them.
    txtTotal->setReadOnly(true);
    lblDiscountCaption = new QLabel(QStringLiteral("Discount:"), exams);
    txtDiscount = new QLineEdit(exams);
    txtDiscount->setReadOnly(true);
    lblNetAmountCaption = new QLabel(QStringLiteral("Net Amount:"), exams);
    txtNetAmount = new QLineEdit(exams);
    txtNetAmount->setReadOnly(true);
    lblCSlip = new QLabel(QStringLiteral("Ref. Num."), exams);
    txtCSlip = new QLineEdit(exams);
    lblChargeCount = new QLabel(exams);
    lblPatientClass = new QLabel(QStringLiteral("Service Patient"), exams);
    lblDiscount = new QLabel(QStringLiteral("( lblDiscount ) "), exams);
    lblOpenAddInfo = new QPushButton(QStringLiteral("Additional Diagnosis"), exams);
    lblOpenAddInfo->setFlat(true);
    totals->addWidget(new QLabel(QStringLiteral("Total:"), exams));
    for (QWidget *w : std::initializer_list<QWidget *>{txtTotal, lblDiscountCaption, txtDiscount, lblNetAmountCaption,
                                                      txtNetAmount, lblCSlip, txtCSlip, lblChargeCount, lblPatientClass,
                                                      lblDiscount, lblOpenAddInfo})
        totals->addWidget(w);
    examLayout->addLayout(totals);
    layout->addWidget(exams);

    // This group is created here but joins no layout until buildPanels() picks it up.
    auto *markUps = new QGroupBox(this);
    auto *markUpLayout = new QHBoxLayout(markUps);
    chkStat = new QCheckBox(QStringLiteral("STAT"), markUps);
    chkERPatient = new QCheckBox(QStringLiteral("ER Patient"), markUps);
    chkPortable = new QCheckBox(QStringLiteral("Portable"), markUps);
    chkHoliday = new QCheckBox(QStringLiteral("&Holiday/Sunday"), markUps);
    for (QCheckBox *box : {chkStat, chkERPatient, chkPortable, chkHoliday})
        markUpLayout->addWidget(box);
    // The marks stand on the line of the O.R. and file numbers (buildPanels).
}

// The panels: the additional information, the O.R. number, the film file number, the supplies,
// the e-mail addresses, the department strip and the package deals.
void frmOutPatient::buildPanels(QVBoxLayout *layout)
{
    // The panels a button shows lie over the exams.
    frmAddInfo = new QFrame(this);
    // The contents go in the box returned, not in the frame itself; showing or hiding the frame
    // carries them along.
    QGroupBox &addInfoBox = ui::showsOver(*frmAddInfo, *grdTable, QString());
    auto *addInfo = new QGridLayout(&addInfoBox);
    addInfo->addWidget(new QLabel(QStringLiteral("Patient Diagnosis"), &addInfoBox), 0, 0, 1, 2);
    const std::pair<const char *, QLineEdit **> boxes[] = {
        {"Contrast Media Used", &txtMedia},
        {"Creatinine Result", &txtCreatinine},
        {"Need EKG Monitor?", &txtEKG},
        {"Need Pulse Oximeter?", &txtOximeter},
        {"Particular Clinical attention Requested for the Radiologys during CT Scan Interpretation : ", &txtParticular},
        {"Precaution to the Patient During the CT Scan Examination : ", &txtPrecaution},
        {"Relevant Clinical Data, Laboratory or Surgery of the Patient : ", &txtRelevant},
    };
    // Row 0 holds the diagnosis caption. The seven boxes take rows 1 to 7, which leaves row 8 for
    // the Close button.
    int at = 1;
    for (const auto &[caption, box] : boxes) {
        *box = new QLineEdit(&addInfoBox);
        addInfo->addWidget(new QLabel(QLatin1String(caption), &addInfoBox), at, 0);
        addInfo->addWidget(*box, at, 1);
        ++at;
    }
    lblCloseAddInfo = new QPushButton(QStringLiteral("Close"), &addInfoBox);
    lblCloseAddInfo->setFlat(true);
    addInfo->addWidget(lblCloseAddInfo, at, 1);

    auto *row = new QHBoxLayout;
    // Reaches the mark-up group through one of its check boxes, as the group has no member of its
    // own.
    row->addWidget(chkStat->parentWidget());
    Frame10 = new QGroupBox(QStringLiteral("O. R. Number"), this);
    txtORNo = new QLineEdit(Frame10);
    (new QHBoxLayout(Frame10))->addWidget(txtORNo);
    row->addWidget(Frame10);
    Frame9 = new QGroupBox(QStringLiteral("File Number"), this);
    txtFileNumber = new QLineEdit(Frame9);
    cmdFileNum = new QPushButton(QStringLiteral("..."), Frame9);
    CmdNewFileNo = new QPushButton(QStringLiteral("*New"), Frame9);
    cmdSaveFileNum = new QPushButton(QStringLiteral("Save"), Frame9);
    auto *fileNumberRow = new QHBoxLayout(Frame9);
    for (QWidget *w : std::initializer_list<QWidget *>{txtFileNumber, cmdFileNum, CmdNewFileNo, cmdSaveFileNum})
        fileNumberRow->addWidget(w);
    row->addWidget(Frame9);
    Frame11 = new QGroupBox(QStringLiteral("      Package Deals"), this);
    chkPackage = new QCheckBox(Frame11);
    cboPackage = new QComboBox(Frame11);
    auto *package = new QHBoxLayout(Frame11);
    package->addWidget(chkPackage);
    package->addWidget(cboPackage);
    row->addWidget(Frame11);
    layout->addLayout(row);

    fraSupplies = new QFrame(this);
    QGroupBox &suppliesBox = ui::showsOver(*fraSupplies, *grdTable, QStringLiteral("Supplies"));
    grdSupplies = new FlexGrid(&suppliesBox);
    auto *supplies = new QVBoxLayout(&suppliesBox);
    supplies->addWidget(grdSupplies);
    // Pulmonary medicines are listed with the supplies; the captions have no behaviour.
    for (int i = 0; i < 2; ++i) {
        auto *pulmo = new QLabel(QStringLiteral("PM-Pulmo Medicines"), &suppliesBox);
        // resetControls() looks these captions up by name to hide them, so a changed name here has
        // to be changed there as well.
        pulmo->setObjectName(QStringLiteral("lblPulmo%1").arg(i));
        supplies->addWidget(pulmo);
    }

    fraEmail = new QFrame(this);
    // The shared builder fills a local set of controls, which is copied into the members below
    // because makePanels() builds the e-mail panel from those.
    EmailPanel::Controls email;
    EmailPanel::buildControls(&ui::showsOver(*fraEmail, *grdTable, QStringLiteral("E-Mail")), email);
    txtEmailAdd = email.txtEmailAdd;
    txtCPNum = email.txtCPNum;
    txtEmailChargeSlip = email.txtEmailChargeSlip;
    cmdOkEmailAdds = email.cmdOkEmailAdds;
    cmdCancelOK = email.cmdCancelOK;

    frdepartment = new QFrame(this);
    auto *departments = new QHBoxLayout(frdepartment);
    // The options are made blank. fillDepartmentOptions() gives them a text and a "Tag", and an
    // option without a tag does nothing when clicked.
    for (size_t i = 0; i < optDepartment.size(); ++i) {
        optDepartment[i] = new QRadioButton(frdepartment);
        optDepartment[i]->setObjectName(QStringLiteral("optDepartment%1").arg(i));
        departments->addWidget(optDepartment[i]);
    }
    layout->addWidget(frdepartment);
}

void frmOutPatient::buildCommands(QVBoxLayout *layout)
{
    auto *commands = new QHBoxLayout;
    cmdEmailDetails = new QPushButton(QStringLiteral("&E-Mail Details"), this);
    cmdSupplies = new QPushButton(QStringLiteral("Supplies"), this);
    Label12 = new QPushButton(QStringLiteral("View/Print SOP"), this);
    Label12->setFlat(true);
    ScheduleExam = new QPushButton(QStringLiteral("Schedule Exam"), this);
    cmdCDF = new QPushButton(QStringLiteral("&CDF Viewing"), this);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    // The doubled ampersand shows as one "&"; the single one in "&Save" marks the shortcut letter
    // instead.
    cmdPrint = new QPushButton(QStringLiteral("Save&&Print"), this);
    cmdSendPayment = new QPushButton(QStringLiteral("Send for Payment"), this);
    cmdClose = new QPushButton(QStringLiteral("E&xit"), this);
    for (QPushButton *button : {Label12, cmdEmailDetails, cmdSupplies, ScheduleExam, cmdCDF, cmdSave, cmdPrint,
                                cmdSendPayment, cmdClose})
        commands->addWidget(button);
    layout->addLayout(commands);
}

void frmOutPatient::connectSignals()
{
    // The engine is passed as a function, not as a reference, since each set-up replaces the
    // object behind m_engine.
    connectBoxes(this, [this]() -> pricing::PricingEngine & { return *m_engine; });
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] { m_commands.run([this] { cmdClose_Click(); }); });
    // Close asks whether the entry is abandoned: the cell being typed in stays as it is.
    ui::leavesOpenCell(*cmdClose);
    // The commands that record the request go through m_commands.save and Close goes through
    // m_commands.run; the look-up and panel buttons call their handlers directly.
    ui::connect(cmdSave, &QPushButton::clicked, this, [this] { m_commands.save([this] { cmdSave_Click(); }); });
    ui::connect(cmdPrint, &QPushButton::clicked, this, [this] { m_commands.save([this] { cmdPrint_Click(); }); });
    ui::connect(cmdSendPayment, &QPushButton::clicked, this,
                [this] { m_commands.save([this] { cmdSendPayment_Click(); }); });
    ui::connect(cmdAccount, &QPushButton::clicked, this, [this] { cmdAccount_Click(); });
    ui::connect(ScheduleExam, &QPushButton::clicked, this, [this] { ScheduleExam_Click(); });
    ui::connect(cmdCDF, &QPushButton::clicked, this, [this] { cmdCDF_Click(); });
    ui::connect(Label12, &QPushButton::clicked, this, [this] { Label12_Click(); });
    ui::connect(cmdSupplies, &QPushButton::clicked, this, [this] { cmdSupplies_Click(); });
    ui::connect(lblOpenAddInfo, &QPushButton::clicked, this, [this] { frmAddInfo->show(); });
    ui::connect(lblCloseAddInfo, &QPushButton::clicked, this, [this] { frmAddInfo->hide(); });
    // Once the films of the line are edited the cell editor moves on, as it would after an entry
    // typed in a cell.
    ui::connect(cmdFilm, &QPushButton::clicked, this, [this] {
        editLineFilms(*grdTable, m_engine->layout());
        m_editing->moveOn();
    });
    ui::connect(cmdDoctor, &QPushButton::clicked, this, [this] { m_doctor->cmdDoctor_Click(); });
    ui::connect(cmdRadCode, &QPushButton::clicked, this, [this] { m_radTech->cmdRadCode_Click(); });
    ui::connect(Image7, &QPushButton::clicked, this, [this] { m_radTech->Image7_Click(); });
    ui::connect(grdDoctors, &FlexGrid::Click, this, [this] { m_radTech->grdDoctors_Click(); });
    ui::connect(grdDoctors, &FlexGrid::DblClick, this, [this] { m_radTech->grdDoctors_DblClick(); });
    ui::connect(cmdEmailDetails, &QPushButton::clicked, this, [this] { m_email->cmdEmailDetails_Click(); });
    ui::connect(cmdOkEmailAdds, &QPushButton::clicked, this, [this] { m_email->cmdOkEmailAdds_Click(); });
    ui::connect(cmdCancelOK, &QPushButton::clicked, this, [this] { m_email->cmdCancelOK_Click(); });
    ui::connect(cmdFileNum, &QPushButton::clicked, this, [this] { m_fileNumber->cmdFileNum_Click(); });
    ui::connect(CmdNewFileNo, &QPushButton::clicked, this, [this] { m_fileNumber->CmdNewFileNo_Click(); });
    ui::connect(cmdSaveFileNum, &QPushButton::clicked, this, [this] { m_fileNumber->cmdSaveFileNum_Click(); });
    ui::connect(grdTable, &FlexGrid::DblClick, this, [this] { grdTable_DblClick(); });
    ui::connect(grdTable, &FlexGrid::EnterCell, this, [this] { grdTable_EnterCell(); });
    ui::connect(grdTable, &FlexGrid::LeaveCell, this, [this] { grdTable_LeaveCell(); });
    // A text set while the editor is hidden comes from the program, not from the clerk, and must
    // not be taken as an entry. The type list below has the same guard.
    ui::connect(txtEntry, &FlexGridEditor::Change, this, [this] {
        if (!txtEntry->isHidden())
            m_editing->editorChanged();
    });
    ui::connect(txtEntry, &FlexGridEditor::KeyDown, this,
                [this](int key, Qt::KeyboardModifiers) { m_editing->editorKeyDown(key); });
    ui::connect(txtEntry, &FlexGridEditor::KeyPress, this, [this](int *key) { m_editing->editorKeyPress(key); });
    ui::connect(cmbType, &QComboBox::currentTextChanged, this, [this] {
        if (!cmbType->isHidden())
            m_editing->typeChanged();
    });
    ui::connect(txtNetAmount, &QLineEdit::textChanged, this, [this] { txtNetAmount_Change(); });
    // clicked answers to the clerk alone, not to setChecked(), so the code that preselects a
    // department has to call the handler itself.
    for (size_t i = 0; i < optDepartment.size(); ++i)
        ui::connect(optDepartment[i], &QRadioButton::clicked, this, [this, i] { optDepartment_Click(int(i)); });

    auto *sop = new QShortcut(QKeySequence(Qt::Key_F12), this);
    sop->setContext(Qt::WidgetWithChildrenShortcut);
    ui::connect(sop, &QShortcut::activated, this, [] { ui::showModal(ui::form<frmSOP>()); });
    // An apostrophe typed in any box becomes a backtick: the texts go into the department's
    // records as typed.
    for (QWidget *box : findChildren<QLineEdit *>())
        box->installEventFilter(this);
    for (QWidget *box : findChildren<QTextEdit *>())
        box->installEventFilter(this);
    // The list is no QLineEdit, so the loops above miss it. Its inner box may be reached twice,
    // which does no harm: Qt keeps a single entry for a filter object.
    cmbType->installEventFilter(this);
    if (cmbType->lineEdit())
        cmbType->lineEdit()->installEventFilter(this);
}

// Offers a key to the handlers in a fixed order: the backtick rule, the type list, Enter in the
// reason box, then the panels. Returning true consumes the key, so a new handler placed early
// hides keys from the later ones.
bool frmOutPatient::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        // Comes first so that an apostrophe is replaced whatever box it is typed in, the type list
        // included.
        if (ui::typeBacktick(watched, key))
            return true;
        // A key in the type list ends here whatever typeKey() answers; the panels' keys further
        // down are not tried for it.
        if (watched == cmbType || (cmbType->lineEdit() && watched == cmbType->lineEdit()))
            return RequestWindowKeys::typeKey(this, *m_editing, key.key());
        const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
        // With the imaging-reason setting on, Enter moves to the brief history instead of adding a
        // line to the reason.
        if (watched == txtReason && enter && core::state().setup.SetupImagingReason) {
            txtBriefHistory->setFocus();
            return true;
        }
        if (m_keys.panelKey(watched, key))
            return true;
    }
    // Only noted, not consumed: the box still needs its focus-out event to finish losing the
    // focus.
    if (event->type() == QEvent::FocusOut)
        m_keys.focusOut(watched);
    return QDialog::eventFilter(watched, event);
}

// The window outlives its openings: each one starts from the controls as built, with nothing of
// the previous visit in them.
void frmOutPatient::resetControls()
{
    setWindowTitle(QLatin1String(WindowTitle));
    lblRequestCaption->setText(QLatin1String(WindowTitle));
    for (QLineEdit *box : findChildren<QLineEdit *>()) {
        box->clear();
        box->setEnabled(true);
    }
    for (QTextEdit *box : findChildren<QTextEdit *>()) {
        box->clear();
        box->setEnabled(true);
    }
    // Follows the loop that empties the line edits, which would wipe it. "0" is the code that
    // saveChecks() accepts without a doctor look-up.
    txtDoctorID->setText(QStringLiteral("0"));
    m_doctor->opened();
    for (QCheckBox *box : findChildren<QCheckBox *>()) {
        // Signals are held back so that clearing a mark does not set off the work connected to it.
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    }
    for (QCheckBox *box : {chkHoliday, chkStat, chkERPatient, chkPortable}) {
        box->setEnabled(true);
        box->show();
    }
    // Qt does not let the checked button of an exclusive group be unchecked by setChecked(false),
    // hence the helper.
    for (QRadioButton *option : findChildren<QRadioButton *>())
        ui::setTickFreely(*option, false);
    // The tag holds the revenue code that a click switches to; left over, it would offer the
    // previous user's or visit's department.
    for (QRadioButton *option : optDepartment) {
        option->setText(QString());
        option->setToolTip(QString());
        option->setProperty("Tag", QString());
    }
    // What an opening starts without; the set-up, the openers or a button show what is needed. The
    // captions found by name must keep the names given in the builders, or the search gives null
    // and hide() fails.
    for (QWidget *hidden : std::initializer_list<QWidget *>{
             pctDoctors, fraEmail, fraSupplies, frmAddInfo, Frame10, Frame11, ScheduleExam, cmdSendPayment, txtEntry,
             cmbType, cmdFilm, txtCSlip, lblCSlip, lblChargeCount, lblAccountName, lblPatientClass, txtAccountName,
             txtRadTechID, findChild<QLabel *>(QStringLiteral("lblAccount")),
             findChild<QLabel *>(QStringLiteral("lblPulmo0")), findChild<QLabel *>(QStringLiteral("lblPulmo1"))})
        hidden->hide();
    for (QRadioButton *option : optDepartment)
        option->hide();
    // The counterpart of the list above: these are controls that a set-up or a fund without
    // balance may have hidden during the previous opening.
    for (QWidget *shown : std::initializer_list<QWidget *>{frRad, Frame9, frdepartment, cmdCDF, cmdSave, cmdPrint,
                                                          lblDiscount, lblDiscountCaption, txtDiscount,
                                                          lblNetAmountCaption, txtNetAmount, cmboTransplan,
                                                          lblTransplant, cmdEmailDetails, lblOpenAddInfo})
        shown->show();
    Frame9->setEnabled(true);
    grdTable->setEnabled(true);
    // checkSetupRow() and disableEntry() can close the saves, so each reset opens them again
    // before the next set-up decides.
    cmdSave->setEnabled(true);
    cmdPrint->setEnabled(true);
    txtPReason->setEnabled(true);
    frRad->setTitle(QStringLiteral("Performed By"));
    lblDoctors->setText(QStringLiteral("Performed by"));
}

void frmOutPatient::Form_Load()
{
    // A second call during one opening does nothing, which protects lines already entered.
    // Form_Unload() clears the flag for the next opening.
    if (m_loaded)
        return;
    m_loaded = true;
    m_commands.newEntry();
    core::State &state = core::state();
    state.handover.ActiveModuleName = QStringLiteral("OUTPATIENT");
    // The fund message is left out on a first opening; it appears when the clerk switches
    // department.
    InitForm(false);
    const QString site = state.hospital.SiteCode;
    // The technologist's frame is kept for JQ, RIV and BAZNO and hidden for other sites. JQ and
    // RIV caption it in their own way, while BAZNO loses the net amount caption.
    if (site == QLatin1String("JQ")) {
        lblDoctors->setText(QStringLiteral("RadTech"));
        frRad->setTitle(QStringLiteral("RadTech"));
        frRad->show();
    } else if (site == QLatin1String("RIV")) {
        frRad->setTitle(QStringLiteral("Performed by"));
        lblDoctors->setText(QStringLiteral("Performed by"));
        frRad->show();
        txtPReason->setEnabled(true);
    } else if (site == QLatin1String("BAZNO")) {
        lblNetAmountCaption->hide();
    } else {
        frRad->hide();
    }
}

// Sets the window up for the current department. It runs once from Form_Load() and again from
// optDepartment_Click(), so what it does must bear repeating within one opening.
void frmOutPatient::InitForm(bool showFundMessage)
{
    core::State &state = core::state();
    // Every opening names its request's department, so that an exam typed in an empty window is
    // looked up among the department's exams.
    if (!NursingRequest && !SchedRequest)
        state.handover.PendingRequestRevenueID = state.department.CurrentRevenueID;
    makeEngine();
    // The layout depends on the department's settings, so the engine is reset before the grids are
    // laid out and before lines are loaded by its column numbers.
    m_engine->reset(pricing::LayoutSettings::from(state.setup));
    // Remembered because CheckFundBalance() later enables the saves of a fund visit and must not
    // open what the missing setup row closed.
    m_setupDisabledSave = !checkSetupRow();
    if (state.setup.SetupColorScheme)
        if (const std::optional<security::ColorScheme> scheme = security::ColorScheme::load(state.setup))
            scheme->applyOther({lblRequestCaption});
    core::SharedFunctions().Update_LogFile(state.session.UserEmployeeCode,
                                           QStringLiteral("Open Out-Patient Request Entry Form; "));
    // Makes the next Form_Activate() repeat its first-time step, as the new engine starts with
    // column locks of its own.
    m_activated = false;
    // An opener that fills the header after this step has handed the visit's number over.
    const QString visit = txtOPDNo->text().trimmed().isEmpty() ? IdNum.trimmed() : txtOPDNo->text().trimmed();
    if (isVelmoraPatient(visit))
        setWindowTitle(QStringLiteral("VELMORA PATIENT"));
    InitSuppliesGrid();
    // Comes before the loaders, which write into the columns laid out here.
    InitExamGrid();
    // The diagnosis has the first claim on the reason box; the ward line's reason on the next line
    // only fills what is still blank.
    GetDiagnosis();
    loadWardLineReason();
    try {
        // A ward request takes precedence when both flags are set. A failed load has already told
        // the clerk why, and the set-up stops without mark-ups or a fund check.
        if (NursingRequest && !loadWardRequest())
            return;
        if (!NursingRequest && SchedRequest && !loadScheduledRequest())
            return;
        ScheduleExam->setVisible(state.setup.SetupSchedPerExam);
        // Supplies are read from the lines in the grid, so the lines have to be loaded first.
        if (NursingRequest || SchedRequest)
            LoadRequestSupplies();
        m_engine->EvaluateMarkUps();
        // Runs after the lines are loaded, because it can lead to a switch of department that
        // clears the grid and starts this set-up again.
        if (fundEnabled())
            CheckFundBalance(showFundMessage);
    } catch (const std::exception &e) {
        // A failing database is said like any error; the window opens with what it has.
        errors::report(this, e);
        return;
    }
    // resetControls() shows the discount boxes at each opening; a set-up that gets this far hides
    // them again.
    for (QWidget *w : std::initializer_list<QWidget *>{lblDiscount, lblDiscountCaption, txtDiscount, lblPatientClass})
        w->hide();
    if (!state.ris.RisUseFileNumber) {
        Frame9->setEnabled(false);
        Frame9->hide();
    }
    if (!fundEnabled())
        cmdCDF->hide();
    cmboTransplan->hide();
    lblTransplant->hide();
    cmdEmailDetails->setVisible(state.ris.RisEmailResults);
}

// False when the department has no setup row: Save and Save&Print are closed, the set-up goes on.
bool frmOutPatient::checkSetupRow()
{
    const QString revenue = core::state().department.CurrentRevenueID;
    // An empty result is the only sign of a missing setup row; the contents of the row are not
    // used here.
    if (!core::db().call(QStringLiteral("radiology.Sp_RadioSetup"), {QStringLiteral("1"), revenue}).empty())
        return true;
    ui::msgBox(QStringLiteral("Please contact IT Department for revenue settings.\r\n*Revenue Markups\r\n"
                              "*Request Settings\r\n*Result security preferences"),
               ui::Ok | ui::Information, QString::fromLatin1(errors::ErrorTitle));
    cmdSave->setEnabled(false);
    cmdPrint->setEnabled(false);
    return false;
}

// A reason box the diagnosis left empty takes the reason of a ward line of the visit.
void frmOutPatient::loadWardLineReason()
{
    // Text already present is kept, whether it came from the diagnosis or from the opener.
    if (!txtReason->toPlainText().trimmed().isEmpty())
        return;
    const db::Recordset reason = core::db().query(
        "SELECT COALESCE(Remarks, '') AS Remarks, Reason FROM station.tbNurseCommunicationFile "
        "WHERE RevenueID = :revenue AND IDNum = :idnum ORDER BY ID",
        {{":revenue", core::state().department.CurrentRevenueID}, {":idnum", IdNum}});
    // Of several ward lines the one with the lowest ID gives the reason. Apostrophes become
    // backticks, as they do when typed in a box.
    if (!reason.empty())
        txtReason->setPlainText(reason.text(0, "Reason").replace(QLatin1Char('\''), QLatin1Char('`')));
}

// The visit's open ward lines of the department, loaded priced into the grid.
bool frmOutPatient::loadWardRequest()
{
    core::State &state = core::state();
    // With the package module on, the request is not narrowed to the item that was handed over.
    const QString item = state.ris.RisPackageModule ? QString() : ItemID;
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_NurseRequestByIdNum_AllSecs"),
                                             {IdNum, QStringLiteral("0"), state.department.CurrentRevenueID, item});
    if (rs.empty()) {
        // This text is only shown in the message so that support can repeat the call; the call
        // itself passed its values as arguments.
        const QString call = QStringLiteral("RADIOLOGY..spRadio_NurseRequestByIdNum_AllSecs '") + IdNum
                             + QStringLiteral("','0','") + state.department.CurrentRevenueID + QStringLiteral("','")
                             + item + QStringLiteral("'");
        ui::msgBox(QStringLiteral("There was a problem retrieving request data. (") + call + QStringLiteral(")"),
                   ui::Ok | ui::Critical, QString::fromLatin1(errors::ErrorTitle));
        return false;
    }
    FlexChargeGrid::bindLines(*grdTable, m_engine->layout(), rs);
    // The lines come in the in-patient order, whose STAT mark sits elsewhere: the request type
    // tells this grid's STAT lines. The ward request's number (the in-patient order's column 29)
    // moves to this grid's column for it before the STAT mark takes its place.
    const pricing::ChargeLineLayout &layout = m_engine->layout();
    constexpr int WardRequestNumber = 29;
    for (int row = 1; row < grdTable->Rows(); ++row)
        grdTable->setTextMatrix(row, layout.column(F::RequestNum), grdTable->TextMatrix(row, WardRequestNumber));
    for (int row = 1; row < grdTable->Rows(); ++row)
        grdTable->setTextMatrix(row, layout.column(F::StatFlag),
                                grdTable->TextMatrix(row, layout.column(F::RequestType)) == QLatin1String("Stat")
                                    ? QStringLiteral("Y")
                                    : QString());
    // The request number, the doctor and the portable and STAT marks are taken from the first line
    // and stand for the whole request.
    m_loadedRequestNum = rs.text(0, "RequestNum");
    m_doctor->show(rs.text(0, "DoctorID"), rs.text(0, "DoctorName"));
    // The mark-ups and the visit's rates are read before the boxes are set, and ValidateStat()
    // follows once the STAT box has its value.
    m_engine->GetMarkUps();
    m_engine->InitSpecializedRates(IdNum);
    m_engine->setBox(Box::Portable, rs.integer(0, "isportable") != 0);
    m_engine->setBox(Box::Stat, rs.text(0, "Stat") == QLatin1String("Y"));
    m_engine->ValidateStat();
    FormatLoadedLines();
    return true;
}

// The booking processed (or, with none named, the visit's open bookings in the department): its
// doctor, and its examinations priced for the visit as the clerk's typed codes are.
bool frmOutPatient::loadScheduledRequest()
{
    core::State &state = core::state();
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_SchedRequestByIdNum_AllSecs"),
                                             {IdNum, QStringLiteral("0"), state.department.CurrentRevenueID, BookingNum});
    if (rs.empty()) {
        const QString call = QStringLiteral("RADIOLOGY..spRadio_SchedRequestByIdNum_AllSecs '") + IdNum
                             + QStringLiteral("','0','") + state.department.CurrentRevenueID + QStringLiteral("'");
        ui::msgBox(QStringLiteral("There was a problem retrieving request data. (") + call
                       + QStringLiteral("). Please contact IT Department."),
                   ui::Ok | ui::Critical, QString::fromLatin1(errors::ErrorTitle));
        // Nothing has been written to the grid or the doctor boxes at this point, so the window
        // stays as an empty entry.
        return false;
    }
    m_loadedRequestNum = rs.text(0, "RequestNum");
    m_doctor->show(rs.text(0, "DoctorID"), rs.text(0, "DoctorName"));
    // Closed first: the pricing's moves place no cell editor on a grid the clerk may not edit.
    grdTable->setEnabled(false);
    // Each booking is priced as it is placed, which is why the lines are complete before the
    // common formatting below.
    loadBookedLines(rs);
    m_engine->InitSpecializedRates(IdNum);
    FormatLoadedLines();
    return true;
}

// Each booked examination on a line of its own, found and priced by the engine as a code the
// clerk enters on a line of the booking's department; the line names its booking and, as a ward
// line its nurse, the clerk who booked it. An examination the department no longer has leaves
// no line. The supplies the pricing put beside the lines are loaded again by the set-up.
void frmOutPatient::loadBookedLines(const db::Recordset &bookings)
{
    const pricing::ChargeLineLayout &layout = m_engine->layout();
    // The next free grid row, which advances only when an examination is found. For bookings A, X
    // and B with X unknown, A takes row 1, X is tried on row 2 and wiped, and B then takes row 2.
    int row = 1;
    for (int i = 0; i < bookings.count(); ++i) {
        const QString code = bookings.text(i, "ExamCode").trimmed();
        if (code.isEmpty())
            continue;
        if (grdTable->Rows() <= row)
            grdTable->setRows(row + 1);
        const QString department = bookings.text(i, "RevenueID").trimmed();
        // Written before the code is looked up, since the engine searches the department named on
        // the line. A booking without one falls back to the current department.
        grdTable->setTextMatrix(row, layout.column(F::Department),
                                department.isEmpty() ? core::state().department.CurrentRevenueID : department);
        // The engine works on the grid's current row, so the row is selected before
        // chooseLineAgain().
        grdTable->setRow(row);
        if (m_engine->chooseLineAgain(code) != pricing::PricingEngine::ChosenAgain::Found) {
            // The failed attempt may have left texts on the row, and the next booking will use it.
            // Column 0 is left alone.
            for (int col = 1; col < grdTable->Cols(); ++col)
                grdTable->setTextMatrix(row, col, QString());
            continue;
        }
        // Written after the pricing, so that the choice of the examination cannot overwrite the
        // booking's number and clerk.
        grdTable->setTextMatrix(row, layout.column(F::RequestNum), bookings.text(i, "RequestNum"));
        grdTable->setTextMatrix(row, layout.column(F::Classification), bookings.text(i, "UserID"));
        ++row;
    }
    // Cuts off a wiped last row. Two examinations leave row at 3, the heading and two lines; none
    // leaves it at 1, and the minimum of 2 keeps one blank line to type on.
    grdTable->setRows(std::max(row, 2));
    InitSuppliesGrid();
}

// Prepares ward and booked lines alike after loading. The columns are given as bare numbers, so a
// change in the layout's order has to be carried over here by hand.
void frmOutPatient::FormatLoadedLines()
{
    const pricing::ChargeLineLayout &layout = m_engine->layout();
    grdTable->setCols(layout.cols());
    for (int row = 1; row < grdTable->Rows(); ++row) {
        for (const int col : {8, 9, 20, 21})
            grdTable->setTextMatrix(row, col, QString());
        const QString price = grdTable->TextMatrix(row, 4);
        // The price in column 4 is written to column 10 as money text; a price that cannot be read
        // becomes zero.
        grdTable->setTextMatrix(row, 10, Money::parse(price.trimmed()).value_or(Money()).toString());
        grdTable->setTextMatrix(row, 11, layout.plan(11).header);
        grdTable->setTextMatrix(row, 19, QStringLiteral("Y"));
    }
}

// The first activation after a set-up opens a loaded request to further lines, and a request
// carrying an O.R. number to Save alone; every activation places the cell editor.
void frmOutPatient::Form_Activate()
{
    const core::DepartmentSetup &setup = core::state().setup;
    if (!m_activated) {
        // A reference to the engine's own flags, so a change here takes effect at once. True keeps
        // the cell editor out of a column.
        std::vector<bool> &skip = m_engine->flags().ColumnLocked;
        // Columns 1, 2 and 5 open so that further lines can be entered, while 3, 4 and 6 stay
        // closed to typing. Without the setting the loaded request keeps the engine's locks.
        if ((CashRequest || NursingRequest || SchedRequest) && setup.SetupAddNurseRequests) {
            for (const int col : {1, 2, 5})
                skip[size_t(col)] = false;
            for (const int col : {3, 4, 6})
                skip[size_t(col)] = true;
            grdTable->setEnabled(true);
        }
        // Reopens the grid that loadScheduledRequest() closed while it priced the bookings.
        if (setup.SetupAddNurseRequests)
            grdTable->setEnabled(true);
        if (!txtORNo->text().isEmpty()) {
            // The totals are brought up to date for a request paid under an O.R. number, as its
            // lines may be saved without further editing.
            m_engine->ComputeTotal();
            cmdPrint->setEnabled(false);
        }
        m_activated = true;
    }
    // Outside the first-time step: showing the window again has to put the editor back on the
    // current cell.
    m_editing->EnterCell();
}

void frmOutPatient::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Guarded because an exception must not escape into Qt's event dispatch.
    ui::guarded(this, [this] { Form_Activate(); });
}

// Opens or closes the saves by the balance of the visit's company fund. A visit without a fund
// account leaves them as they were and loses only the fund button and the department strip.
void frmOutPatient::CheckFundBalance(bool showMessage)
{
    // The opener may fill the header after this step, and the fund check below reads the boxes.
    if (txtOPDNo->text().isEmpty())
        txtOPDNo->setText(IdNum);
    if (txtHospNo->text().isEmpty())
        txtHospNo->setText(HospNum);
    if (!modCDF::CheckCompanyAccount(txtOPDNo->text().trimmed())) {
        cmdCDF->hide();
        frdepartment->hide();
        return;
    }
    // The visit and department are set before Show_FundBalance(), as the balance read after it is
    // for these values.
    m_fund->HospNum = txtHospNo->text().trimmed();
    m_fund->IdNum = IdNum;
    m_fund->DeptID = core::state().department.CurrentRevenueID;
    m_fund->Show_FundBalance();
    m_fundBalance = m_fund->OutputFundBalance();
    // The test is for a balance other than zero, so an overdrawn fund keeps the saves open as
    // well.
    if (m_fundBalance != Money()) {
        // A department without a setup row keeps its saves closed whatever the fund holds.
        for (QPushButton *button : {cmdSave, cmdPrint}) {
            button->show();
            button->setEnabled(!m_setupDisabledSave);
        }
        cmdCDF->show();
    } else {
        if (showMessage)
            ui::msgBox(QStringLiteral("Cannot post charges, CDF Balance is 0.00 or Cost Center is not applicable for "
                                      "the Fund.Contact Credit and Collection for Information"),
                       ui::Ok | ui::Exclamation);
        // Hidden, not disabled: a switch to a department with a balance shows them again, and so
        // does the next opening.
        cmdSave->hide();
        cmdPrint->hide();
    }
    if (core::state().setup.SetupUnifiedSections)
        fillDepartmentOptions();
}

// The user's active departments as options; the current one selected, which switches to it when
// it was not selected yet.
void frmOutPatient::fillDepartmentOptions()
{
    core::State &state = core::state();
    ModFunc::LoadUserDepartments(true);
    // Slot 0 is left out because the user's departments are counted from 1. Option 3 therefore
    // stands for UserRevenueIDs[3], and the first blank code ends the list.
    for (size_t i = 1; i < optDepartment.size(); ++i) {
        const QString revenue = state.department.UserRevenueIDs[i];
        if (revenue.isEmpty())
            break;
        QRadioButton *option = optDepartment[i];
        option->setText(revenue);
        option->setToolTip(state.department.UserSectionNames[i]);
        option->setProperty("Tag", revenue);
        option->show();
    }
    const int index = ModFunc::GetDepartmentIndex(state.department.CurrentDepartmentGtype, true);
    // A slot beyond the strip's last option names no option: nothing is selected.
    if (index < 1 || index >= int(optDepartment.size()))
        return;
    QRadioButton *option = optDepartment[size_t(index)];
    // This ends the round trip: the click below sets the window up again, which leads back here,
    // and by then the option is checked.
    if (option->isChecked())
        return;
    {
        // The option is ticked quietly so that the switch happens once, through the direct call
        // below.
        const QSignalBlocker quiet(option);
        option->setChecked(true);
    }
    optDepartment_Click(index);
}

// Changes the program's current department and starts the entry again there. Lines already in the
// grid are dropped, since they were priced for the old department.
void frmOutPatient::optDepartment_Click(int index)
{
    const QString revenue = optDepartment[size_t(index)]->property("Tag").toString();
    // An option that was not filled carries no revenue code, and an empty one must not become the
    // current department.
    if (revenue.isEmpty())
        return;
    core::State &state = core::state();
    grdTable->Clear();
    state.department.CurrentRevenueID = revenue;
    StoredProcs::SetCurrentDepartment(revenue);
    // The department's settings must be loaded before InitForm(), which takes the layout and the
    // engine's rules from them.
    StoredProcs::LoadDepartmentSetup(revenue);
    // Set before InitForm(), which may still replace the title for the patient.
    setWindowTitle(state.department.CurrentSectionName + QStringLiteral(" REQUESTS STATUS"));
    InitForm(true);
    // InitForm() has made a new editing object, so the cell is left and entered once more to place
    // its editor.
    m_editing->LeaveCell();
    m_editing->EnterCell();
}

bool frmOutPatient::isVelmoraPatient(const QString &idNum)
{
    const db::Recordset rs = core::db().query(
        "SELECT COALESCE(Velmora, 0) AS Velmora FROM patient_data.tbOutPatient WHERE IDNum = :idnum",
        {{":idnum", idNum}});
    // A visit without a row counts as no, and so does a null mark, which the query turns into 0.
    return !rs.empty() && rs.integer(0, "Velmora") != 0;
}

QString frmOutPatient::GetBusinessClass(const QString &idNum)
{
    return pricing::DatabasePorts().GetBusinessClass(idNum);
}

// Both codes may apply. With "V" set for Velmora and "H" for HMO, a patient of both kinds gets
// "VH"; a patient of neither gets an empty text.
QString frmOutPatient::fileNumberCodes()
{
    const core::DepartmentSetup &setup = core::state().setup;
    QString codes;
    if (StoredProcs::IsHMOByClass(txtOPDNo->text()))
        codes = setup.SetupHMOFileNum;
    if (isVelmoraPatient(txtOPDNo->text().trimmed()))
        codes = setup.SetupVelmoraFileNum + codes;
    return codes;
}

// Hands the clinical boxes to the shared look-up of the same name and takes its answer back. It
// runs at set-up, when the header is filled and before a save, so it must cope with boxes already
// filled.
void frmOutPatient::GetDiagnosis()
{
    ClinicalInformation info;
    info.number = txtOPDNo->text();
    info.handedNumber = IdNum;
    info.revenueID = core::state().department.CurrentRevenueID;
    info.itemID = ItemID;
    info.nursingRequest = NursingRequest;
    info.diagnosis = txtDiagnosis->toPlainText();
    info.reason = txtReason->toPlainText();
    info.brief = txtBriefHistory->toPlainText();
    // Carried from one call to the next, so the shared look-up knows what it found last time.
    info.wardLineReason = m_wardLineReason;
    ::GetDiagnosis(ClinicalVariant::outPatient(), info);
    m_wardLineReason = info.wardLineReason;
    for (const auto &[box, text] : {std::pair{txtDiagnosis, &info.diagnosis}, std::pair{txtReason, &info.reason},
                                    std::pair{txtBriefHistory, &info.brief}})
        if (box->toPlainText() != *text)
            box->setPlainText(*text);
}

// Asked every time, even of a window nothing was typed in.
void frmOutPatient::cmdClose_Click()
{
    if (ui::msgBox(QStringLiteral("Data is not saved. Abandon current entry?"), ui::YesNo | ui::Question)
        != ui::Answer::Yes)
        return;
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode,
                                           QStringLiteral("Exit Out-Patient Request Entry Form; "));
    // Only asks for the close: closeEvent() has its say before the visit is cleared.
    close();
}

// The company the visit is charged to, from the code search's company list.
void frmOutPatient::cmdAccount_Click()
{
    Searchlet::clsCodeSearch &search = components::required(components::globals().CodeSearch);
    QString criteria = txtAccountNum->text();
    // The chosen company's code goes to the account number box, which the save later uses for
    // doctor's fees and fund postings. A cancelled search changes neither box.
    if (search.SearchListing(criteria, Searchlet::clsCodeSearch::Companies)) {
        txtAccount->setText(search.CompanyRecord.CompanyName);
        txtAccountNum->setText(search.CompanyRecord.ResultCode);
        if (grdTable->isVisible())
            grdTable->setFocus();
        focusNextChild();
    } else if (search.Cancelled) {
        ui::msgBox(QStringLiteral("You must fill in the Requesting Doctor First!"), ui::Ok | ui::Critical,
                   QStringLiteral("DoctorId"));
    }
}

void frmOutPatient::ScheduleExam_Click()
{
    auto &schedule = ui::form<frmScheduling>();
    // The load clears the boxes: it runs before they are written.
    schedule.Form_Load();
    schedule.txtLastname->setText(txtSname->text().trimmed());
    schedule.txtFirstname->setText(txtFname->text().trimmed());
    schedule.txtHospNum->setText(txtHospNo->text());
    schedule.txtIdNum->setText(txtOPDNo->text());
    schedule.txtMiddlename->setText(txtMname->text().trimmed());
    schedule.txtAge->setText(txtAge->text());
    schedule.txtDoctorID->setText(txtDoctorID->text());
    schedule.txtDoctor->setText(txtDoctor->text().trimmed());
    schedule.txtAddress->setText(txtHouse->text() + QStringLiteral(", ") + txtBarangay->text() + QStringLiteral(", ")
                                 + txtTown->text());
    // The booking is offered for the first line of the grid alone: its name from column 3 and its
    // code from column 2.
    schedule.txtExam->setText(grdTable->TextMatrix(1, 3));
    schedule.txtExamID->setText(grdTable->TextMatrix(1, 2));
    // Called once the boxes are written and before the window is shown, so that the showing keeps
    // this patient.
    schedule.keepWrittenPatient();
    ui::showModal(schedule);
}

void frmOutPatient::closeEvent(QCloseEvent *event)
{
    // Returns without the base handler when the clerk stays. The event is passed along so that the
    // check itself can settle it.
    if (!m_commands.mayLeave([&] { return m_leaving.mayClose(*event, *grdTable, m_engine->layout()); }))
        return;
    // Held until the end of the function: QDialog::closeEvent() calls reject(), which comes back
    // to this class while the window is already closing.
    const auto closing = m_leaving.closing();
    Form_Unload();
    QDialog::closeEvent(event);
}

// The way out by Escape, which has to ask the same question as the close button of the window.
void frmOutPatient::reject()
{
    if (m_commands.mayLeave([this] { return m_leaving.mayReject(*grdTable, m_engine->layout()); }))
        QDialog::reject();
}

// Escape and the dialog's own endings close without a close event.
void frmOutPatient::done(int result)
{
    // On an ordinary close Form_Unload() has already run; its m_loaded test makes this second call
    // harmless.
    Form_Unload();
    QDialog::done(result);
}

void frmOutPatient::Form_Unload()
{
    // Ends here when the visit is already cleared, so one closing that passes through several
    // handlers is logged and reset once.
    if (!m_loaded)
        return;
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode,
                                           QStringLiteral("Exit Out-Patient Request Entry Form; "));
    // Nothing of this visit reaches the next opening.
    CompanyClassID.clear();
    // The flags belong to the opener. Left set, they would make the next InitForm() look for ward
    // or booked lines of a visit that has none.
    CashRequest = false;
    NursingRequest = false;
    SchedRequest = false;
    BookingNum.clear();
    IdNum.clear();
    HospNum.clear();
    ItemID.clear();
    Account.clear();
    RequestingNurse.clear();
    NursingRemarks.clear();
    m_loadedRequestNum.clear();
    m_wardLineReason.clear();
    m_activated = false;
    m_loaded = false;
    m_fundBalance = Money();
    // Comes last and empties the boxes too. Whatever is needed after close(), such as the printed
    // documents, has to be copied beforehand.
    resetControls();
}

void frmOutPatient::cmdSupplies_Click()
{
    // isHidden() tells whether this frame itself was hidden, whatever the state of the window
    // around it.
    fraSupplies->setVisible(fraSupplies->isHidden());
}

void frmOutPatient::cmdCDF_Click()
{
    if (!modCDF::CheckCompanyAccount(txtOPDNo->text().trimmed()))
        return;
    auto &view = ui::form<frmPDAF>();
    view.HospNum = HospNum.trimmed();
    view.IdNum = IdNum.trimmed();
    ui::showModal(view);
}

// After a save of a fund visit the clerk sees what is left of the fund, under the patient's name.
void frmOutPatient::showFundView()
{
    if (!fundEnabled() || !modCDF::CheckCompanyAccount(txtOPDNo->text().trimmed()))
        return;
    auto &view = ui::form<frmPDAF>();
    view.HospNum = HospNum.trimmed();
    view.IdNum = IdNum.trimmed();
    view.setWindowTitle(txtSname->text() + QStringLiteral(", ") + txtFname->text() + QStringLiteral(" [ ")
                        + txtHospNo->text() + QStringLiteral(" ]"));
    ui::showModal(view);
}

// Guards the commands that write: without a visit number there is nothing to charge the lines to.
bool frmOutPatient::visitHandedOver()
{
    if (!IdNum.trimmed().isEmpty())
        return true;
    ui::msgBox(QStringLiteral("Enter a Valid Patient!"), ui::Ok);
    return false;
}

// The checks on the visit, reason and doctor shared by Save and Save&Print; andPrint changes only
// the titles of the messages. The lines themselves are checked later by outpatient::check().
bool frmOutPatient::saveChecks(bool andPrint)
{
    if (!visitHandedOver())
        return false;
    const core::State &state = core::state();
    if (state.setup.SetupImagingReason && txtOPDNo->text() != QLatin1String("CASH")) {
        // Read again first, so that a reason recorded since the window opened can fill the box
        // before the clerk is asked for one. A "CASH" visit is not asked.
        GetDiagnosis();
        if (auto missing = clinical::reasonTest(true, txtReason->toPlainText().trimmed())) {
            missing->title = andPrint ? QStringLiteral("MESSAGE") : windowTitle();
            requests::say(*missing);
            txtReason->setFocus();
            return false;
        }
    }
    // A code that was typed but not yet looked up is settled first, as the two tests below rely on
    // the code and name that belong together.
    if (!m_doctor->codeLookedUp())
        return false;
    // "0" stands for a doctor without a code and passes, but the next test still requires a name
    // for it.
    if (txtDoctorID->text() != QLatin1String("0") && !ModFunc::IsDoctorCode(txtDoctorID->text())) {
        ui::msgBox(QStringLiteral("Pls verify the doctor code."), ui::Ok | ui::Information,
                   andPrint ? QStringLiteral("Message") : windowTitle());
        txtDoctorID->setFocus();
        return false;
    }
    if (txtDoctor->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Pls verify the doctor name."), ui::Ok | ui::Information, QStringLiteral("Message"));
        txtDoctor->setFocus();
        return false;
    }
    return true;
}

void frmOutPatient::cmdSave_Click()
{
    if (!saveChecks(false))
        return;
    // Asked for only after the checks pass, so nobody approves a request that would be turned back
    // at once.
    const security::ActingUser acting;
    if (!acting.approved())
        return;
    bool saved = false;
    {
        // Its scope is the save alone; it ends before the fund view and the closing.
        const requests::SectionSlipsCleared cleared;
        QString slipNum;
        QString readerFeeSlipNum;
        saved = SaveOutPatientRequest(slipNum, readerFeeSlipNum, false, acting.employeeCode());
    }
    if (!saved)
        return;
    // Marked before close(), whose handler asks m_commands whether the window may be left.
    m_commands.markSaved();
    showFundView();
    requests::logAction(QStringLiteral("Click Save; "));
    close();
}

// Saves like cmdSave_Click() and then prints. The documents are put together while the window
// still holds the visit and are printed once it has closed.
void frmOutPatient::cmdPrint_Click()
{
    if (!saveChecks(true))
        return;
    const security::ActingUser acting;
    if (!acting.approved())
        return;
    QString slipNum;
    QString readerFeeSlipNum;
    {
        const requests::SectionSlipsCleared cleared;
        if (!SaveOutPatientRequest(slipNum, readerFeeSlipNum, true, acting.employeeCode()))
            return;
    }
    m_commands.markSaved();
    showFundView();
    // close() clears IdNum, HospNum and the boxes, so the returned function must carry copies of
    // what it prints and must not read the window.
    const std::function<void()> print = savedDocuments(slipNum, readerFeeSlipNum);
    requests::logAction(QStringLiteral("Click Save and Print; "));
    close();
    print();
}

// Chooses what a finished save prints: the site's own documents, the request form alone, or the
// form with a second slip for the reader's fees. It prints nothing itself and returns the work to
// be done.
std::function<void()> frmOutPatient::savedDocuments(const QString &slipNum, const QString &readerFeeSlipNum)
{
    const core::State &s = core::state();
    if (s.setup.SetupClientForm)
        return siteDocuments(slipNum);
    const printing::PrintedRequest form = printedRequest(slipNum);
    if (!s.setup.SetupSeparateRFCS)
        return [form] { printing::PrintRequestForm(printing::RequestFormVariant::outPatient(), form); };
    const printing::PrintedRequest fees = printedRequest(readerFeeSlipNum);
    // The requests are captured by value, which lets this run after the window has been reset.
    return [form, fees] {
        printing::PrintRequestForm(printing::RequestFormVariant::outPatient(), form);
        printing::PrintNewFormatSlip(fees);
    };
}

std::function<void()> frmOutPatient::siteDocuments(const QString &slipNum)
{
    // Other sites get a function that does nothing, so callers can run the result without testing
    // it.
    if (core::state().hospital.SiteCode != QLatin1String("KELDOS"))
        return [] {};
    const printing::CostCenterSlip slip = costCenterSlip(slipNum);
    // A local copy, because a lambda that used the member would read it after Form_Unload() had
    // cleared it.
    const QString hospNo = HospNum;
    return [slip, hospNo] {
        printing::PrintChargeSlip(slip);
        if (core::state().setup.SetupOPDRequestForm)
            printing::PrintConsultationForm(slip.number, hospNo);
    };
}

printing::PrintedRequest frmOutPatient::printedRequest(const QString &number) const
{
    // The values stand in the order of the structure's members: slip number, visit, hospital
    // number and the ward mark.
    return {number, IdNum, HospNum, NursingRequest};
}

void frmOutPatient::PrintRequestForm(const QString &slipNum)
{
    printing::PrintRequestForm(printing::RequestFormVariant::outPatient(), printedRequest(slipNum));
}

void frmOutPatient::PrintReaderFeeSlip(const QString &readerFeeSlipNum)
{
    printing::PrintNewFormatSlip(printedRequest(readerFeeSlipNum));
}

void frmOutPatient::PrintRequest(const QString &slipNum)
{
    // Prepares the documents and runs them at once. This suits a window that still holds its
    // visit; after a save, cmdPrint_Click() keeps the two steps apart.
    siteDocuments(slipNum)();
}

void frmOutPatient::PrintChargeSlip(const QString &slipNum)
{
    printing::PrintChargeSlip(costCenterSlip(slipNum));
}

// Gathers the slip from the boxes and the visit. It also replaces the stored nurse and company
// with the texts to be printed, so it must run before the window is cleared.
printing::CostCenterSlip frmOutPatient::costCenterSlip(const QString &number)
{
    RequestingNurse = printing::nurseName(RequestingNurse);
    Account = printing::slipCompany(IdNum.trimmed(), HospNum);
    return {.number = number, .lastName = txtSname->text(), .firstName = txtFname->text(),
            .middleName = txtMname->text(), .company = Account, .patientNumber = IdNum,
            .hospNo = HospNum, .roomNo = txtRoomNo->text(), .doctor = txtDoctor->text(),
            .age = txtAge->text(), .nurse = RequestingNurse, .wardRequest = NursingRequest, .withKeys = false,
            .chargeDate = core::workstationNow(), .title = {}};
}

void frmOutPatient::offerSendForPayment(const QString &idNum)
{
    // Without the setting the button stays hidden, as the reset left it. With it, the button shows
    // for each answer but "P".
    if (core::state().ris.RisSendForPayment)
        cmdSendPayment->setVisible(StoredProcs::CheckIfHMO(idNum) != QLatin1String("P"));
}

void frmOutPatient::cmdSendPayment_Click()
{
    // Less is asked here than before a save: a visit and a settled doctor code, but neither the
    // reason nor an approving user.
    if (!visitHandedOver() || !m_doctor->codeLookedUp())
        return;
    const std::optional<QString> sent =
        requests::sendForPaymentAsked(paymentRequest(), linesForSave(*grdTable, *m_engine));
    // Nothing was sent, so the window stays open with its lines and the request does not count as
    // saved.
    if (!sent)
        return;
    m_commands.markSaved();
    const QString &assessmentNum = *sent;
    // Copied before close(), which clears the visit; the form is printed afterwards from this
    // copy.
    const printing::PrintedRequest printed = printedRequest(assessmentNum);
    requests::logAction(QStringLiteral("Click Save; "));
    close();
    printing::PrintRequestForm(printing::RequestFormVariant::outPatient(), printed);
}

payment::PaymentRequest frmOutPatient::paymentRequest() const
{
    payment::PaymentRequest request;
    request.lastName = names::stored(txtSname->text());
    request.firstName = names::stored(txtFname->text());
    request.middleName = names::stored(txtMname->text());
    request.hospNo = HospNum;
    request.patientNumber = IdNum;
    // A doctor that is not settled goes out as an empty code and name here, while
    // SaveOutPatientRequest() gives up in that case.
    const DoctorPanel::Doctor doctor = m_doctor->forSave().value_or(DoctorPanel::Doctor{});
    request.doctorID = doctor.code;
    request.doctor = doctor.name;
    request.reason = txtReason->toPlainText();
    request.brief = txtBriefHistory->toPlainText();
    request.loadedRequestNum = m_loadedRequestNum;
    return request;
}

bool frmOutPatient::CheckCSlip(const QString &number)
{
    return chargeSlipAvailable(number);
}

// Gathers the window into a request, has it checked and saves it. The two numbers are set only on
// success; on false the clerk has been told and the entry stays open for correction.
bool frmOutPatient::SaveOutPatientRequest(QString &slipNum, QString &readerFeeSlipNum, bool andPrint,
                                          const QString &actingUser)
{
    const pricing::ChargeLineLayout &layout = m_engine->layout();
    outpatient::RequestValues request;
    request.admNo = IdNum;
    request.hospNo = HospNum;
    // The panel gives the code and name together, or nothing when they do not stand, in which case
    // nothing is checked or written.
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
    request.brief = txtBriefHistory->toPlainText();
    request.portable = requests::boxValue(*chkPortable);
    request.stat = requests::boxValue(*chkStat);
    request.radTechID = txtRadTechID->text();
    request.pReason = txtPReason->toPlainText();
    // The box's place in the panel is its place in the request; check() asks for the first address
    // when an item goes out by e-mail.
    for (std::size_t i = 0; i < txtEmailAdd.size(); ++i)
        request.emails[i] = txtEmailAdd[i]->text();
    request.fileNumber = txtFileNumber->text();
    request.fileNumberProposal = m_fileNumber->proposal();
    request.nursingRequest = NursingRequest;
    request.schedRequest = SchedRequest;
    // Handed over as typed: isORSave() tests the beginning of the raw text, so trimming here would
    // change which saves count as O.R. saves.
    request.orNumber = txtORNo->text();
    request.accountNum = txtAccountNum->text();

    const std::vector<outpatient::Line> lines = linesForSave(*grdTable, *m_engine);
    const outpatient::Checked checked = outpatient::check(request, lines);
    if (checked.refusal) {
        requests::say(checked.refusal->prompt);
        // Row 0 is the heading and means that no particular line is at fault. Otherwise the open
        // cell is left first, then the editor is placed on the quantity to correct.
        if (checked.refusal->quantityRow > 0) {
            m_editing->LeaveCell();
            grdTable->setRow(checked.refusal->quantityRow);
            grdTable->setCol(layout.column(F::Quantity));
            m_editing->EnterCell();
        }
        // Opens the panel for the clerk, who otherwise would have to find where the missing
        // address is typed.
        if (checked.showEmailPanel)
            m_email->cmdEmailDetails_Click();
        return false;
    }

    const ui::Hourglass hourglass;
    // The user who approved the save goes along with the one logged in, as some statements record
    // the first and others the second.
    const outpatient::Saved saved = outpatient::save(
        core::db(), request, lines, {actingUser, core::state().session.CurrentUser.employeecode},
        andPrint ? inpatient::AuditAction::SaveAndPrint : inpatient::AuditAction::Save,
        [this](const QString &slip, const QString &examCode, int examRow) { SaveSupplies(slip, examCode, examRow); });
    // A refusal at this stage, such as a missing slip counter or a file number held by another
    // patient, leaves nothing stored and the entry can be tried again.
    if (saved.refusal) {
        requests::say(*saved.refusal);
        return false;
    }
    slipNum = saved.slipNum;
    readerFeeSlipNum = saved.readerFeeSlipNum;
    return true;
}

void frmOutPatient::Label12_Click()
{
    if (!txtHospNo->text().isEmpty())
        ui::showModal(ui::form<frmSOP>());
}

void frmOutPatient::txtNetAmount_Change()
{
    // The box is hidden when its text changes, whoever writes it; Form_Load() hides the caption
    // beside it.
    if (core::state().hospital.SiteCode == QLatin1String("BAZNO"))
        txtNetAmount->hide();
}

void frmOutPatient::FocusTransplantOnEnter(int keyAscii)
{
    // Key 13 is Enter. A hidden list cannot take the focus, so nothing happens once InitForm() has
    // put it away.
    if (keyAscii == 13 && cmboTransplan->isVisible())
        cmboTransplan->setFocus();
}

void frmOutPatient::InitExamGrid()
{
    FlexChargeGrid::applyLayout(*grdTable, m_engine->layout());
    // The layout leaves the department column to the window: wide enough for a revenue code.
    grdTable->setColWidth(1, DepartmentColumnWidth);
}

// The grid's cell events go through m_editing at the time of the event, so they reach the editing
// object of the present set-up.
void frmOutPatient::grdTable_EnterCell() { m_editing->EnterCell(); }
void frmOutPatient::showDoctor(const QString &code, const QString &name) { m_doctor->show(code, name); }
void frmOutPatient::grdTable_LeaveCell() { m_editing->LeaveCell(); }

void frmOutPatient::grdTable_DblClick()
{
    // True means the ward line was revoked, after which the window closes, since its loaded lines
    // no longer match the ward's.
    if (m_editing->revokeWardLine(IdNum))
        close();
}
// This and the short methods below pass to the engine of the present set-up and hold no pricing of
// their own. A row is a grid row, 0 being the heading, so charge lines start at 1.
void frmOutPatient::InitSpecializedRates(const QString &idNum) { m_engine->InitSpecializedRates(idNum); }
void frmOutPatient::InitMarkUps(int row) { m_engine->InitMarkUps(row); }
void frmOutPatient::ClearMarkUps(int row) { m_engine->ClearMarkUps(row); }
void frmOutPatient::ComputeAmountMarkup(int row) { m_engine->ComputeAmountMarkup(row); }
void frmOutPatient::ComputeHMarkUpLimit(int row) { m_engine->ComputeHMarkUpLimit(row); }
void frmOutPatient::ComputeBeyondRegHrsMarkUp(int row) { m_engine->ComputeBeyondRegHrsMarkUp(row); }
void frmOutPatient::ComputeStatMarkUp(int row) { m_engine->ComputeStatMarkUp(row); }
void frmOutPatient::ComputeERPatientMarkUp(int row) { m_engine->ComputeERPatientMarkUp(row); }
void frmOutPatient::ComputeHolidayMarkUp(int row) { m_engine->ComputeHolidayMarkUp(row); }
void frmOutPatient::ComputePortable(int row) { m_engine->ComputePortable(row); }
void frmOutPatient::EvaluatedblAmount() { m_engine->EvaluatedblAmount(); }
void frmOutPatient::EvaluateMarkUps() { m_engine->EvaluateMarkUps(); }
void frmOutPatient::GetMarkUps() { m_engine->GetMarkUps(); }
void frmOutPatient::ValidateER() { m_engine->ValidateER(); }
void frmOutPatient::ComputeTotal() { m_engine->ComputeTotal(); }
void frmOutPatient::ComputeTotalWithFees() { m_engine->ComputeTotalWithFees(); }
void frmOutPatient::ComputeTotalWithReaderFee() { m_engine->ComputeTotalWithReaderFee(); }
void frmOutPatient::ComputeTotalAndNetWithFees() { m_engine->ComputeTotalAndNetWithFees(); }
bool frmOutPatient::Check_Code(const QString &code) { return m_engine->Check_Code(code); }
bool frmOutPatient::ValidateDoctorFee(QString &criteria) { return m_engine->ValidateDoctorFee(criteria); }
bool frmOutPatient::ValidateReader(QString &criteria) { return m_engine->ValidateReader(criteria); }
bool frmOutPatient::ValidatePFDoctor(QString &criteria) { return m_engine->ValidatePFDoctor(criteria); }
void frmOutPatient::Init_DoctorsGrid() { m_radTech->Init_DoctorsGrid(); }

// Called by the engine after it computes. This window has boxes for three of the totals and lets
// others pass unseen.
void frmOutPatient::setTotalBox(pricing::TotalBox box, const QString &text)
{
    switch (box) {
    case pricing::TotalBox::Total: txtTotal->setText(text); break;
    case pricing::TotalBox::Discount: txtDiscount->setText(text); break;
    case pricing::TotalBox::NetAmount: txtNetAmount->setText(text); break;
    default: break;
    }
}

// Closes the grid and the saves together, so that lines can be neither changed nor stored. The
// next reset opens both again.
void frmOutPatient::disableEntry()
{
    grdTable->setEnabled(false);
    setSaveEnabled(false);
}

void frmOutPatient::closeWindow() { close(); }
// Called by the engine and panels that know the window only through its interface; they are passed
// on to the cell editing.
void frmOutPatient::enterCell() { m_editing->EnterCell(); }
void frmOutPatient::leaveCell() { m_editing->LeaveCell(); }
QString frmOutPatient::admissionNumber() const { return IdNum; }
QString frmOutPatient::roomNumber() const { return txtRoomNo->text(); }

bool frmOutPatient::ValidateSupply(QString &criteria, const QString &location, int reportNotFound)
{
    // Zero asks for a silent look-up: an item that is not found is then simply answered with
    // false.
    return m_supplyLookUp->ValidateSupply(criteria, location, reportNotFound != 0);
}

pricing::SupplyItem frmOutPatient::lastSupply() const { return m_supplyLookUp->lastSupply(); }
void frmOutPatient::setStockOnHand(const QString &text) { m_supplyLookUp->setStockOnHand(text); }

void frmOutPatient::reloadExamSupplies(const QString &examCode, const QString &revenueID, int examLine)
{
    // Removed before loading, or an examination chosen again on the same line would have its
    // supplies listed twice. The line's number, as text, ties the supplies to their examination.
    RemoveExamSupplies(QString::number(examLine));
    LoadExamSupplies(examCode, revenueID, QString::number(examLine));
}

void frmOutPatient::showChargeCounter(const QString &text)
{
    lblChargeCount->setText(text);
    // An empty text hides the counter, which the reset also leaves hidden.
    lblChargeCount->setVisible(!text.isEmpty());
}

void frmOutPatient::AddDefaultFilm()
{
    ::AddDefaultFilm(*m_engine, *m_grid, m_engine->layout(), [this](QString &code, const QString &location) {
        // Looked up without a message, since the clerk did not type this film and could do nothing
        // about a missing one.
        return ValidateSupply(code, location, 0);
    });
}

void frmOutPatient::InitSuppliesGrid()
{
    m_supplies->InitSuppliesGrid();
    // The clerk reads the exams' supplies here and types none: no line until an exam brings its own.
    grdSupplies->setRows(grdSupplies->FixedRows());
}
void frmOutPatient::RemoveExamSupplies(const QString &examRow) { m_supplies->RemoveExamSupplies(examRow); }
void frmOutPatient::LoadRequestSupplies() { m_supplies->LoadRequestSupplies(*m_grid, m_engine->layout()); }

void frmOutPatient::LoadExamSupplies(const QString &examCode, const QString &revenueID, const QString &examRow)
{
    m_supplies->LoadExamSupplies(examCode, revenueID, examRow);
}

void frmOutPatient::SaveSupplies(const QString &slipNum, const QString &examCode, int examRow)
{
    // The row separates the supplies of one examination from those of the same code on another
    // line. save() calls this per line, with the slip number the charge was written under.
    m_supplies->SaveSupplies(slipNum, examCode, examRow, {HospNum, IdNum, txtRoomNo->text(), false});
}
