#include "requests/inpatient/frmInPatient.h"

#include "pricing/DatabasePorts.h"
#include "pricing/PricingEngine.h"
#include "pricing/PricingVariant.h"
#include "requests/shared/ChargeGridEditing.h"
#include "requests/shared/FlexChargeGrid.h"
#include "security/ColorScheme.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "platform/components/Components.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

using pricing::Box;

frmInPatient::frmInPatient(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    m_grid = std::make_unique<FlexChargeGrid>(*grdTable);
    m_ports = std::make_unique<pricing::DatabasePorts>();
    makeEngine();
    connectSignals();
}

// The engine of one opening, over the program's code search of the moment.
void frmInPatient::makeEngine()
{
    m_editing.reset();
    pricing::PricingPorts ports = m_ports->ports();
    ports.codeSearch = components::globals().CodeSearch.get();
    m_engine = std::make_unique<pricing::PricingEngine>(pricing::inPatientVariant(), *this, *m_grid, ports);
    m_editing = std::make_unique<ChargeGridEditing>(*grdTable, *txtEntry, *cmbType, *cmdFilm, *m_engine, *this,
                                                    ChargeGridEditingRules::inPatient());
}

frmInPatient::~frmInPatient() = default;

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

    auto *hospital = new QGroupBox(QStringLiteral("Hospital Information"), this);
    auto *hospitalLayout = new QGridLayout(hospital);
    const std::pair<const char *, QLineEdit **> boxes[] = {
        {"Hospital No.", &txtHospNo}, {"Adm. No.", &txtAdmNo},     {"Adm Date", &txtAdmDate},
        {"Room No.", &txtRoomNo},     {"", &txtDoctorID},          {"Requesting. DR.", &txtDoctor},
        {"Age", &txtAge},             {"Birth Date", &txtBirth},    {"Account", &txtAccountName},
    };
    int at = 0;
    for (const auto &[caption, box] : boxes) {
        *box = new QLineEdit(hospital);
        hospitalLayout->addWidget(new QLabel(QLatin1String(caption), hospital), at / 3, (at % 3) * 2);
        hospitalLayout->addWidget(*box, at / 3, (at % 3) * 2 + 1);
        ++at;
    }
    layout->addWidget(hospital);

    auto *exams = new QGroupBox(QStringLiteral("Examinations"), this);
    auto *examLayout = new QVBoxLayout(exams);
    grdTable = new FlexGrid(exams);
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
    const std::pair<const char *, QTextEdit **> texts[] = {
        {"Admission Diagnosis : ", &txtDiagnosis},
        {"Reason for the Imaging Request :  ", &txtReason},
        {"Brief History of the Patient :  ", &txtBriefKo},
        {"Reason :  ", &txtPReason},
    };
    at = 0;
    for (const auto &[caption, box] : texts) {
        *box = new QTextEdit(clinical);
        clinicalLayout->addWidget(new QLabel(QLatin1String(caption), clinical), at, 0);
        clinicalLayout->addWidget(*box, at, 1);
        ++at;
    }
    layout->addWidget(clinical);

    auto *commands = new QHBoxLayout;
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdPrint = new QPushButton(QStringLiteral("Save&&Print"), this);
    cmdSendPayment = new QPushButton(QStringLiteral("Send for Payment"), this);
    cmdSendPayment->hide();
    cmdClose = new QPushButton(QStringLiteral("E&xit"), this);
    for (QPushButton *button : {cmdSave, cmdPrint, cmdSendPayment, cmdClose})
        commands->addWidget(button);
    layout->addLayout(commands);

    m_stat = chkStat;
    m_erPatient = chkERPatient;
    m_holiday = chkHoliday;
    m_portable = chkPortable;
    m_editor = txtEntry;
    m_save = cmdSave;
    m_print = cmdPrint;
}

void frmInPatient::connectSignals()
{
    for (const Box b : {Box::Stat, Box::ERPatient, Box::Holiday, Box::Portable}) {
        ui::connect(checkBox(b), &QCheckBox::toggled, this, [this, b] { m_engine->boxChanged(b); });
        ui::connect(checkBox(b), &QCheckBox::clicked, this, [this, b] { m_engine->boxChanged(b); });
    }
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    ui::connect(grdTable, &FlexGrid::EnterCell, this, [this] { grdTable_EnterCell(); });
    ui::connect(grdTable, &FlexGrid::LeaveCell, this, [this] { grdTable_LeaveCell(); });
    ui::connect(txtEntry, &FlexGridEditor::Change, this, [this] {
        if (!txtEntry->isHidden())
            m_editing->editorChanged();
    });
    ui::connect(txtEntry, &FlexGridEditor::KeyDown, this,
                [this](int key, Qt::KeyboardModifiers) { m_editing->editorKeyDown(key); });
    ui::connect(txtEntry, &FlexGridEditor::KeyPress, this, [this](int *key) { m_editing->editorKeyPress(key); });
    cmbType->installEventFilter(this);
    ui::connect(cmbType, &QComboBox::currentTextChanged, this, [this] {
        if (!cmbType->isHidden())
            m_editing->typeChanged();
    });
}

// Enter and Escape in the request-type combo, which has no key events of its own.
bool frmInPatient::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != cmbType || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    int keyAscii = key == Qt::Key_Return || key == Qt::Key_Enter ? 13 : key == Qt::Key_Escape ? 27 : 0;
    if (keyAscii == 0)
        return false;
    ui::guarded(this, [&] { m_editing->typeKeyPress(&keyAscii); });
    return true;
}

void frmInPatient::setIdNum(const QString &idNum)
{
    core::state().handover.InPatientIdNum = idNum;
}

void frmInPatient::Form_Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    core::State &state = core::state();
    if (const std::optional<security::ColorScheme> scheme = security::ColorScheme::load(state.setup)) {
        scheme->applyBand({Label6});
        scheme->applyOther({Label6});
        scheme->applyBack({chkHoliday, chkERPatient, chkStat, chkPortable});
    }
    state.handover.ActiveModuleName = QStringLiteral("INPATIENT");
    makeEngine();
    m_engine->reset(pricing::LayoutSettings::from(state.setup));
    InitExamGrid();
    m_firstActivation = true;
    m_engine->LoadMarkUpOptions();
    core::SharedFunctions().Update_LogFile(state.session.UserEmployeeCode,
                                           QStringLiteral("Open In-Patient Request Entry Form; "));
    m_engine->EvaluateMarkUps();
}

void frmInPatient::InitExamGrid()
{
    FlexChargeGrid::applyLayout(*grdTable, m_engine->layout());
}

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

void frmInPatient::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QDialog::closeEvent(event);
}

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

void frmInPatient::setTotalBox(pricing::TotalBox, const QString &text)
{
    txtTotal->setText(text);
}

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

QString frmInPatient::admissionNumber() const
{
    return txtAdmNo->text();
}

QString frmInPatient::roomNumber() const
{
    return txtRoomNo->text();
}

void frmInPatient::leaveCell()
{
    m_editing->LeaveCell();
}

// The supply look-up comes with the window's supply rows; until then nothing is found.
bool frmInPatient::ValidateSupply(QString &, const QString &, int)
{
    return false;
}

