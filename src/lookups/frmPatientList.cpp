/*
 * Finds patients by hospital number, admission number or last name and hands the choice back
 * through HospNumber, Idnumber, SearchOption1, SearchNow and isCancel. Form_Load presets the
 * controls from the opener's ListOption, SearchField and SearchString, and searches at once when
 * text was given. cmdSearch_Click turns the controls back into those three fields, and PatientList
 * fills the grid. cmdOK_Click checks a registered patient's clearance column before accepting, and
 * done marks a closing without a choice as cancelled. takeWalkIn fills the same result fields
 * without the grid.
 */
#include "lookups/frmPatientList.h"
#include "lookups/PatientPicks.h"
#include "lookups/clsAssessInfo.h"
#include "sources/frmWalkIn.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "platform/ui/WindowCaption.h"
#include "security/ColorScheme.h"
#include "shell/InterfaceUtilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString Application = QStringLiteral("RURUVORIRUZERAD");
const QString Confined = QStringLiteral("Confined Patients");
const QString Outpatients = QStringLiteral("OPD/Regular Patients");

// A clearance flag counts as set only when it reads the Boolean true or the number -1: the rule
// the department has always applied, kept as it is (on integer flags it refuses only a stored -1).
bool flagSet(const QVariant &value)
{
    if (value.isNull())
        return false;
    // A Boolean needs its own branch: true converts to the number 1, which the test for -1 below
    // would turn down.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    bool ok = false;
    // Text that holds a number is converted too, so "-1" counts as set. Text that is no number
    // leaves ok false and counts as not set.
    const qlonglong number = value.toLongLong(&ok);
    return ok && number == -1;
}

// The clearance column of each section code; another code has none.
QString clearanceColumn(const QString &sectionCode)
{
    // Codes are compared exactly, case included: "CTSCAN" gives OkeyCT, but "ctscan" gives
    // nothing.
    static const std::pair<const char *, const char *> columns[] = {
        {"XRAY", "OkeyXRay"}, {"CTSCAN", "OkeyCT"}, {"ULTRA", "OkeyUltra"}, {"MRI", "OkeyMRI"},
        {"MAMMO", "OkeyMammo"}, {"OBULTRA", "OkeyOB"}, {"NUCLEAR", "OkeyNu"}};
    for (const auto &[code, column] : columns)
        if (sectionCode == QLatin1String(code))
            return QLatin1String(column);
    // An empty name makes cmdOK_Click pass over the clearance test.
    return {};
}

} // namespace

frmPatientList::frmPatientList(QWidget *parent)
    : QDialog(parent)
{
    // The signals need the controls in place, and the capture comes last so that it takes the
    // finished window.
    buildUi();
    connectSignals();
    m_built.capture(*this);
}

void frmPatientList::buildUi()
{
    setWindowTitle(QStringLiteral(" "));
    resize(FlexGrid::twipsToPixels(15285), FlexGrid::twipsToPixels(9300));
    auto *layout = new QVBoxLayout(this);
    Shape2 = new QFrame(this);
    Shape2->setFrameShape(QFrame::Box);
    Shape2->setAutoFillBackground(true);
    auto *band = new QHBoxLayout(Shape2);
    Label6 = new QLabel(QStringLiteral("Patient List"), Shape2);
    ui::setHeading(*this, *Label6);
    QFont large = Label6->font();
    large.setBold(true);
    large.setPointSize(large.pointSize() + 4);
    Label6->setFont(large);
    band->addWidget(Label6);
    layout->addWidget(Shape2);

    auto *body = new QHBoxLayout;
    auto *left = new QGroupBox(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->addWidget(new QLabel(QStringLiteral("1. Select Patient Type:            "), left));
    cmbPatientCode = new QComboBox(left);
    // The order matters: setCaption and patientSet read index 0 as admitted patients, and
    // Form_Load chooses the entry by index.
    cmbPatientCode->addItems({Confined, Outpatients});
    leftLayout->addWidget(cmbPatientCode);
    chkCurrentt = new QCheckBox(QStringLiteral("CURRENT REGISTRATION"), left);
    chkCurrentt->setChecked(true);
    leftLayout->addWidget(chkCurrentt);
    leftLayout->addWidget(new QLabel(QStringLiteral("2. Select Search Option:         "), left));
    auto *options = new QGroupBox(left);
    auto *optionsLayout = new QHBoxLayout(options);
    optHosp = new QRadioButton(QStringLiteral("&HospNo."), options);
    optAdm = new QRadioButton(QStringLiteral("&AdmNo."), options);
    optLastName = new QRadioButton(QStringLiteral("&Lastname"), options);
    optLastName->setChecked(true);
    for (QRadioButton *option : {optHosp, optAdm, optLastName})
        optionsLayout->addWidget(option);
    leftLayout->addWidget(options);
    txtSearch = new QLineEdit(left);
    txtSearch->setValidator(new ui::UpperCase(txtSearch));
    leftLayout->addWidget(txtSearch);
    cmdSearch = new QPushButton(QStringLiteral("Search"), left);
    cmdOK = new QPushButton(QStringLiteral("&Select"), left);
    cmdOK->setToolTip(QStringLiteral("Ok"));
    cmdCancel = new QPushButton(QStringLiteral("&Close"), left);
    cmdCancel->setToolTip(QStringLiteral("Close Window"));
    cmdAddWalkIn = new QPushButton(QStringLiteral("Add Walkin"), left);
    // With auto-default off, Enter does not press one of these buttons by itself; in the search
    // box it is left to eventFilter.
    for (QPushButton *button : {cmdSearch, cmdOK, cmdCancel, cmdAddWalkIn}) {
        button->setAutoDefault(false);
        leftLayout->addWidget(button);
    }
    leftLayout->addStretch(1);
    body->addWidget(left);

    auto *right = new QGroupBox(QStringLiteral("Select A Patient from the grid then click SELECT button."), this);
    auto *rightLayout = new QVBoxLayout(right);
    flexMSHList = new FlexGrid(right);
    flexMSHList->setFixedCols(0);
    flexMSHList->setSelectionMode(FlexGrid::SelectionByRow);
    flexMSHList->setToolTip(QStringLiteral("Click Header to Sort |      Double click to select"));
    rightLayout->addWidget(flexMSHList);
    body->addWidget(right, 1);
    layout->addLayout(body, 1);

    txtSearch->installEventFilter(this);
    // Comes last because it takes references to the grid and the search box, which must both
    // exist.
    m_pickGrid = new lookups::PickGrid(*flexMSHList, *txtSearch);
}

void frmPatientList::connectSignals()
{
    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmPatientList::cmdSearch_Click);
    ui::connect(cmdOK, &QPushButton::clicked, this, &frmPatientList::cmdOK_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    ui::connect(cmdAddWalkIn, &QPushButton::clicked, this, &frmPatientList::cmdAddWalkIn_Click);
    // clicked is sent for the user's clicks but not for setChecked, so Form_Load has to call the
    // handler itself.
    ui::connect(chkCurrentt, &QCheckBox::clicked, this, &frmPatientList::chkCurrentt_Click);
    ui::connect(cmbPatientCode, &QComboBox::currentIndexChanged, this, &frmPatientList::setCaption);
    // toggled is sent by the button that goes off as well as the one that goes on; only the one
    // switched on may save its option.
    ui::connect(optAdm, &QRadioButton::toggled, this, [](bool on) {
        if (on)
            settings::SaveSetting(Application, QStringLiteral("OPTIONSETTINGS"), QStringLiteral("HOSP/IDNUM/LASTNAME"),
                                  QStringLiteral("2"));
    });
    ui::connect(optLastName, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        settings::SaveSetting(Application, QStringLiteral("OPTIONSETTINGS"), QStringLiteral("HOSP/IDNUM/LASTNAME"),
                              QStringLiteral("3"));
        // Choosing the last name also puts the cursor in the search box, ready for typing.
        txtSearch->setFocus();
    });
    ui::connect(flexMSHList, &FlexGrid::KeyPress, this, [this](int *keyAscii) {
        // 13 is the carriage return: Enter in the grid chooses the current row as the Select
        // button does.
        if (*keyAscii == 13) {
            *keyAscii = 0;
            cmdOK_Click();
        }
    });
    ui::connect(flexMSHList, &FlexGrid::DblClick, this, [this] {
        // The row under the mouse decides whether the double click counts. The header is left out,
        // and so is a row whose column 1, the hospital number, has fewer than two characters.
        const int row = flexMSHList->MouseRow();
        if (row >= 1 && flexMSHList->Cols() > 1 && flexMSHList->TextMatrix(row, 1).size() > 1)
            cmdOK_Click();
    });
    ui::connect(flexMSHList, &FlexGrid::MouseUp, this, [this] {
        // A click on the header row sorts by the column under the mouse, provided there are rows
        // below it.
        if (flexMSHList->MouseRow() == 0 && flexMSHList->Rows() > 1)
            ModFunc::SortGridByColumn(flexMSHList->MouseCol(), *flexMSHList);
    });
}

void frmPatientList::Form_Load()
{
    // Restoring comes first, because everything below sets controls on top of the built state.
    m_built.restore();
    const core::State &state = core::state();
    m_selected = false;
    // Nothing of an earlier choice is handed back: only a choice made in this showing fills them.
    HospNumber.clear();
    Idnumber.clear();
    SearchOption1.clear();
    SearchNow = false;
    // Cancelled is the starting answer; cmdOK_Click and takeWalkIn are what turn it to false.
    isCancel = true;
    m_pickGrid->reset();
    chkCurrentt->setVisible(state.ris.RisCurrentRegistration);
    if (const auto scheme = security::ColorScheme::load(state.setup)) {
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
    DrugID.clear();
    txtSearch->clear();
    if (!SearchString.isEmpty())
        txtSearch->setText(SearchString);
    // One row means the header alone, so the list starts without a patient to choose.
    flexMSHList->setRows(1);
    flexMSHList->setFormatString(QStringLiteral("<Admission No. |<Hospital No. |<Last Name|<First Name |<Middle Name"));

    cmdAddWalkIn->setEnabled(ListOption == 1);
    // ListOption 1 (walk-ins) and 4 open on the out-patients; any other value opens on the
    // confined patients.
    cmbPatientCode->setCurrentIndex(ListOption == 1 || ListOption == 4 ? 1 : 0);
    cmbPatientCode->setEnabled(ComboBoxEnable);
    QRadioButton *option = SearchField == 1 ? optHosp : SearchField == 2 ? optAdm : optLastName;
    option->setChecked(true);
    cmdAddWalkIn->setVisible(state.setup.SetupWalkIn);
    // The tick is remembered between openings and is on when nothing has been saved yet.
    chkCurrentt->setChecked(settings::GetSetting(Application, QStringLiteral("CURRENTREGSETTINGS"),
                                                 QStringLiteral("ISENABLED"), QStringLiteral("1"))
                            == QLatin1String("1"));
    // Writes the value just read back to the settings and, above all, brings the heading in line
    // with the tick and the patient type.
    chkCurrentt_Click();
    // Kept apart from ListOption, which cmdSearch_Click overwrites with the set it searched. It
    // must be set before the search below, since patientSet reads it.
    m_walkIns = ListOption == 1;
    // The caller's text is what the user typed to get here: the list opens with its patients, searched
    // as the Search button searches, by the option the caller's field selected (a field other than
    // 1 or 2, none among them, is the last name).
    if (!SearchString.isEmpty())
        cmdSearch_Click();
}

void frmPatientList::setCaption()
{
    // The heading follows the controls and not the rows shown, so it changes as soon as the type
    // or the tick does, before a new search.
    Label6->setText((cmbPatientCode->currentIndex() == 0 ? QStringLiteral("InPatient List ") : QStringLiteral("OutPatient List"))
                    + (chkCurrentt->isChecked() ? QStringLiteral(" - (Currently Registered/Admitted) ") : QString()));
}

void frmPatientList::chkCurrentt_Click()
{
    settings::SaveSetting(Application, QStringLiteral("CURRENTREGSETTINGS"), QStringLiteral("ISENABLED"),
                          chkCurrentt->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    setCaption();
}

// Turns the patient type and the tick into the number the search takes. Confined patients give 3
// with the tick and 6 without; out-patients give 4 and 5. In a window opened for walk-ins the
// out-patient type gives 1 whatever the tick says, but switching to confined patients still gives
// 3 or 6.
int frmPatientList::patientSet() const
{
    const bool admissions = cmbPatientCode->currentIndex() == 0;
    // Walk-ins are the hospital's patients of any kind, listed among the out-patients.
    if (m_walkIns && !admissions)
        return 1;
    if (chkCurrentt->isChecked())
        return admissions ? 3 : 4;
    return admissions ? 6 : 5;
}

void frmPatientList::cmdSearch_Click()
{
    // The three public fields now describe this search in place of the opener's request. A window
    // opened with 1 and switched to confined patients holds 3 or 6 here, and returns to 1 when
    // switched back, because m_walkIns has not changed.
    ListOption = patientSet();
    SearchField = optHosp->isChecked() ? 1 : optAdm->isChecked() ? 2 : 3;
    SearchString = txtSearch->text();
    PatientList(txtSearch->text(), ListOption, SearchField);
}

void frmPatientList::PatientList(const QString &text, int listOption, int searchField)
{
    const ui::Hourglass hourglass;
    // The grid is neither redrawn nor shown while it is refilled, so half-filled rows and old
    // widths do not appear.
    flexMSHList->setRedraw(false);
    flexMSHList->hide();
    const std::optional<db::Recordset> rs = clsAssessInfo::shared().PatientList(qint16(listOption), qint16(searchField), text);
    // Old contents go before the new are bound. When the search answers no recordset at all, the
    // grid is cut to its header row.
    flexMSHList->Clear();
    if (rs)
        flexMSHList->bindRecordset(*rs, 0);
    else
        flexMSHList->setRows(1);
    setColumnWidths();
    flexMSHList->setRedraw(true);
    flexMSHList->show();
}

void frmPatientList::setColumnWidths()
{
    // A list filled by the opening is measured before the window is on screen, while the grid is
    // hidden for its filling: the grid fills its pane, which the window's layout sizes now.
    int gridWidth = flexMSHList->width();
    // Before the first showing the grid's own width is not settled yet, so the layout is run and
    // the width taken from the pane inside its margins: 800 pixels with margins of 9 on both sides
    // leave 782.
    if (!isVisible() && layout()) {
        layout()->activate();
        const QWidget *pane = flexMSHList->parentWidget();
        const QMargins margins = pane->layout() ? pane->layout()->contentsMargins() : QMargins();
        gridWidth = pane->contentsRect().width() - margins.left() - margins.right();
    }
    // Worked in twips: a grid 12000 wide gives 12000 / 6 - 300 = 1700. Columns 0 and 2 to 7 then
    // get 1700, column 1 gets 1100, columns 8 to 11 are hidden with 0, and any from 12 on get 900.
    const int first = FlexGrid::pixelsToTwips(gridWidth) / 6 - 300;
    for (int col = 0; col < flexMSHList->Cols(); ++col) {
        int width = 900;
        if (col == 0 || (col >= 2 && col <= 7))
            width = first;
        else if (col == 1)
            width = first - 600;
        else if (col <= 11)
            width = 0;
        // In a narrow grid the sum can fall below zero: 1800 twips give 0 for the first column and
        // -600 for column 1, which is raised to 0.
        flexMSHList->setColWidth(col, std::max(width, 0));
    }
}

// The frame may widen the window for its lists as it shows: at every opening the columns are
// shared out by the width the grid shows with, as a search later shares them.
void frmPatientList::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    setColumnWidths();
}

void frmPatientList::cmdOK_Click()
{
    // Only a data row is a choice: not an empty list, nor the header row after a sort.
    const std::optional<lookups::PickedRow> picked = lookups::pickedRow(*flexMSHList);
    if (!picked)
        return;
    // Set before the clearance test, yet a refusal does no harm to the answer: m_selected is still
    // false then, so done sets isCancel back to true if the user closes the window.
    isCancel = false;
    const QString &number = picked->number;
    const QString &hospNum = picked->hospNum;
    // A walk-in is known by the hospital number alone, so it fills both fields and no registration
    // is looked up.
    if (picked->walkIn()) {
        HospNumber = hospNum;
        Idnumber = hospNum;
    } else {
        const db::Recordset rs = lookups::registration(core::db(), number);
        const QString column = clearanceColumn(core::state().department.CurrentDepartmentForm);
        // A set flag refuses the patient and leaves the window open for another choice. For the
        // section code "MRI" a stored -1 in OkeyMRI refuses; 0, 1 or null lets the patient
        // through, and so does a number without a registration.
        if (!rs.empty() && !column.isEmpty() && flagSet(rs.value(0, column))) {
            ui::msgBox(QStringLiteral("Patient is not Under Cash Basis. Use Post Charges Option."), ui::Information,
                       QStringLiteral("Message Alert"));
            return;
        }
        // A number in neither register is still the one the user chose.
        HospNumber = hospNum;
        Idnumber = number;
    }
    SearchNow = true;
    SearchOption1 = QString::number(patientSet());
    // Must come before accept(), which calls done, where this flag is read.
    m_selected = true;
    accept();
}

// Accepting, rejecting, Escape and the window's close button all end here, which makes it the one
// place to settle isCancel.
void frmPatientList::done(int result)
{
    if (!m_selected)
        isCancel = true;
    DrugID.clear();
    QDialog::done(result);
}

// Gives the walk-in's number as both hospital and admission number, with patient set 1. It leaves
// m_selected alone, so it has to run after the list has closed: a later done would mark the choice
// as cancelled.
void frmPatientList::takeWalkIn(const QString &number)
{
    HospNumber = number;
    Idnumber = number;
    SearchOption1 = QStringLiteral("1");
    SearchNow = true;
    isCancel = false;
}

void frmPatientList::cmdAddWalkIn_Click()
{
    // The list closes before the walk-in window opens. Closed afterwards, its done would set
    // isCancel to true over anything takeWalkIn had filled in meanwhile.
    reject();
    auto &walkIn = ui::form<frmWalkIn>();
    walkIn.FromAssessment = true;
    ui::showModal(walkIn);
}

bool frmPatientList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Exceptions must not leave a Qt event handler, so the search runs inside ui::guarded.
            ui::guarded(this, [this] { cmdSearch_Click(); });
            return true;
        }
        // Down leaves the search box for the grid, where Enter then chooses the current row.
        if (key == Qt::Key_Down && flexMSHList->isEnabled()) {
            flexMSHList->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
