/*
 * Finds requests of the current department by patient and optionally by doctor, and hands back the
 * chosen one. Form_Load resets the filters and leaves the list empty; SearchPatients alone fills
 * it, started by Enter in the search box, a filter click or a change of the doctor code. It reads
 * the filters from the controls, and m_found records whether the grid holds found rows.
 * cmdSelect_Click checks that through hasChoice before it copies the row to the result fields and
 * sets Valid. The department buttons change the application's shared state, which the next search
 * reads.
 */
#include "lookups/frmRequestMaster.h"
#include "lookups/DepartmentButtons.h"
#include "lookups/ListWindowParts.h"
#include "lookups/frmSearchRadTechRMaster.h"

#include "core/DepartmentSwitch.h"
#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "security/ColorScheme.h"
#include "security/DepartmentSetup.h"
#include "shell/InterfaceUtilities.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

const QString frmRequestMaster::PositionSection = QStringLiteral("frmRequestMaster");

namespace {

// The grid's columns, in the order of the captions in showEmptyList, which a search's result has
// to follow too. Columns is their count, 6, and column 0 is the narrow margin.
enum Column { Fixed = 0, Code, LastName, FirstName, MiddleName, RequestNumber, Columns };
const int ColumnWidths[Columns] = {200, 1000, 2000, 2000, 2000, 1200};

// The radiologist boxes' backgrounds: the button face while every doctor is listed, the system's
// colour 9 while a doctor filters the list.
constexpr qint32 ButtonFace = qint32(0x8000000F);
// The high bit marks a system colour number in place of an RGB value, which makes both constants
// negative as qint32; security::toColor turns them into real colours.
constexpr qint32 FilterBox = qint32(0x80000009);

void paintBox(QLineEdit *box, qint32 value)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, security::toColor(value));
    box->setPalette(palette);
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

frmRequestMaster::frmRequestMaster(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
}

void frmRequestMaster::buildUi()
{
    setWindowTitle(QStringLiteral("Requests Master File"));
    resize(FlexGrid::twipsToPixels(9800), FlexGrid::twipsToPixels(8000));
    auto *layout = new QVBoxLayout(this);

    // The department, filter and inner search frames stay centred as the window grows; the
    // search, list and button frames take its width, and the list its height.
    auto *departmentFrame = new QGroupBox(this);
    auto *departments = new QHBoxLayout(departmentFrame);
    // The group's ids are the array indexes, which idClicked passes to optDepartment_Click. The
    // buttons start hidden, and Form_Load leaves them so without unified sections.
    m_departments = new QButtonGroup(this);
    for (int i = 0; i < int(optDepartment.size()); ++i) {
        optDepartment[size_t(i)] = new QRadioButton(departmentFrame);
        optDepartment[size_t(i)]->hide();
        m_departments->addButton(optDepartment[size_t(i)], i);
        departments->addWidget(optDepartment[size_t(i)]);
    }
    layout->addWidget(departmentFrame, 0, Qt::AlignHCenter);

    auto *filterFrame = new QGroupBox(this);
    auto *filters = new QHBoxLayout(filterFrame);
    ChkAll = new QCheckBox(QStringLiteral("Show All Doctors"), filterFrame);
    chkVerified = new QCheckBox(QStringLiteral("Show Verified Results"), filterFrame);
    rbInOutpatients = new QRadioButton(QStringLiteral("All Patients"), filterFrame);
    rbInpatients = new QRadioButton(QStringLiteral("Inpatients"), filterFrame);
    rbChargePatients = new QRadioButton(QStringLiteral("Charge Patients"), filterFrame);
    Label1 = new QLabel(QStringLiteral("Search Doctor"), filterFrame);
    txtRadsCode = new QLineEdit(filterFrame);
    txtRadsCode->setMaximumWidth(FlexGrid::twipsToPixels(1000));
    txtRadsName = new QLineEdit(filterFrame);
    cmdSearchRad = new QPushButton(QStringLiteral("..."), filterFrame);
    cmdSearchRad->setMaximumWidth(FlexGrid::twipsToPixels(400));
    auto *checks = new QVBoxLayout;
    checks->addWidget(ChkAll);
    checks->addWidget(chkVerified);
    filters->addLayout(checks);
    auto *types = new QVBoxLayout;
    for (QRadioButton *type : {rbInOutpatients, rbInpatients, rbChargePatients})
        types->addWidget(type);
    filters->addLayout(types);
    filters->addWidget(Label1);
    filters->addWidget(txtRadsCode);
    filters->addWidget(txtRadsName);
    filters->addWidget(cmdSearchRad);
    layout->addWidget(filterFrame, 0, Qt::AlignHCenter);

    auto *listFrame = new QGroupBox(QStringLiteral("Patient List"), this);
    auto *listLayout = new QVBoxLayout(listFrame);
    grdTable = new FlexGrid(listFrame);
    grdTable->setSelectionMode(FlexGrid::SelectionByRow);
    listLayout->addWidget(grdTable);
    layout->addWidget(listFrame, 1);

    auto *searchFrame = new QGroupBox(this);
    auto *searchRow = new QHBoxLayout(searchFrame);
    auto *inner = new QHBoxLayout;
    inner->addWidget(new QLabel(QStringLiteral("Search by HospNum or  LastName"), searchFrame));
    txtSearch = new QLineEdit(searchFrame);
    txtSearch->setValidator(new ui::UpperCase(txtSearch));
    txtSearch->setMinimumWidth(FlexGrid::twipsToPixels(3000));
    inner->addWidget(txtSearch);
    searchRow->addStretch(1);
    searchRow->addLayout(inner);
    searchRow->addStretch(1);
    layout->addWidget(searchFrame);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    // Enter belongs to the search box, the code box and the grid, never to a default button.
    for (QPushButton *button : {cmdSearchRad, cmdSelect, cmdClose}) {
        button->setAutoDefault(false);
        if (button != cmdSearchRad)
            buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    txtSearch->installEventFilter(this);
    txtRadsCode->installEventFilter(this);
}

void frmRequestMaster::connectSignals()
{
    // clicked answers the user alone, so Form_Load can set the boxes without a search. textChanged
    // of the code box also answers changes made in code, which is why it is blocked in places.
    ui::connect(ChkAll, &QCheckBox::clicked, this, &frmRequestMaster::ChkAll_Click);
    ui::connect(chkVerified, &QCheckBox::clicked, this, &frmRequestMaster::SearchPatients);
    for (QRadioButton *type : {rbInOutpatients, rbInpatients, rbChargePatients})
        ui::connect(type, &QRadioButton::clicked, this, &frmRequestMaster::SearchPatients);
    ui::connect(txtRadsCode, &QLineEdit::textChanged, this, &frmRequestMaster::txtRadsCode_Change);
    ui::connect(cmdSearchRad, &QPushButton::clicked, this,
                [this] { OpenRadiologistPickList(txtRadsName->text().trimmed()); });
    ui::connect(m_departments, &QButtonGroup::idClicked, this, &frmRequestMaster::optDepartment_Click);
    ui::connect(cmdSelect, &QPushButton::clicked, this, &frmRequestMaster::cmdSelect_Click);
    // Valid is false from the load until a choice closes the window, so every way out but Select
    // (Close, Escape, the title bar) reads as no choice.
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    ui::connect(grdTable, &FlexGrid::DblClick, this, &frmRequestMaster::cmdSelect_Click);
    ui::connect(grdTable, &FlexGrid::KeyPress, this, [this](int *keyAscii) {
        if (*keyAscii == 13) {
            *keyAscii = 0;
            cmdSelect_Click();
        }
    });
}

void frmRequestMaster::Form_Load()
{
    // Pairs with done(), which saves the position under the same section.
    ModFunc::RestoreWindowPosition(*this, PositionSection);

    // Every opening starts from the design state of the filters; setting them runs no search.
    const QSignalBlocker blockCode(txtRadsCode);
    ChkAll->setChecked(true);
    chkVerified->setChecked(false);
    rbInOutpatients->setChecked(true);
    txtRadsCode->clear();
    txtRadsName->clear();
    txtRadsCode->setEnabled(false);
    txtRadsName->setEnabled(false);
    paintBox(txtRadsCode, ButtonFace);
    paintBox(txtRadsName, ButtonFace);

    // An exclusive group refuses to untick its checked button, so exclusivity is lifted while all
    // are cleared.
    m_departments->setExclusive(false);
    for (QRadioButton *option : optDepartment) {
        option->setChecked(false);
        option->hide();
    }
    m_departments->setExclusive(true);
    if (core::state().setup.SetupUnifiedSections) {
        // Index 0 counts as no department here, and optDepartment_Click refuses it too.
        if (const int index = lookups::showUserDepartments(optDepartment)) {
            // Ticking in code emits no idClicked, so the switch is made by the call below.
            optDepartment[size_t(index)]->setChecked(true);
            optDepartment_Click(index);
        }
    }

    // The first miss of LoadLoggedInRadiologist after an opening is silent and the notice comes
    // from the second on: unticking Show All Doctors twice without a match asks for a radiologist
    // only the second time.
    m_noticeDue = false;
    // Only placed in the box: the list stays empty until the user searches.
    txtSearch->setText(SearchCriteria);
    ResultCode.clear();
    Valid = false;
    showEmptyList();
    cmdSelect->setEnabled(true);
}

// Runs at every activation, so also when the window comes back from the pick list or a message; it
// therefore has to hold only steps that may be repeated.
void frmRequestMaster::Form_Activate()
{
    if (const auto scheme = security::ColorScheme::load(core::state().setup))
        scheme->applyBack({this, ChkAll, chkVerified, rbInOutpatients, rbInpatients, rbChargePatients, Label1});
    setColumnWidths();
    txtSearch->setFocus();
}

void frmRequestMaster::setColumnWidths()
{
    for (int col = 0; col < Columns && col < grdTable->Cols(); ++col)
        grdTable->setColWidth(col, ColumnWidths[col]);
}

// Also the answer to a search without result. The column count is put back to six because a bound
// result may have changed it, and clearing m_found makes hasChoice refuse the empty grid.
void frmRequestMaster::showEmptyList()
{
    m_found = false;
    grdTable->Clear();
    // The columns' captions over no line.
    grdTable->setRows(grdTable->FixedRows());
    grdTable->setCols(Columns);
    grdTable->setFormatString(QStringLiteral(" | Code | Lastname | Firstname | Middlename | Request Number"));
    setColumnWidths();
}

// SearchPatients calls this before each query, so the boxes follow Show All Doctors. Without a
// filter the code is emptied, and the query then names no doctor.
void frmRequestMaster::setRadiologistBoxes(bool filtering)
{
    // The name box is enabled and disabled only by "Show All Doctors" itself.
    const QSignalBlocker block(txtRadsCode);
    if (!filtering) {
        txtRadsCode->clear();
        txtRadsName->clear();
    }
    txtRadsCode->setEnabled(filtering);
    paintBox(txtRadsCode, filtering ? FilterBox : ButtonFace);
    paintBox(txtRadsName, filtering ? FilterBox : ButtonFace);
}

void frmRequestMaster::SearchPatients()
{
    const ui::Hourglass hourglass;
    const QString verified = chkVerified->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // The procedure gets 1 for inpatients, 2 for charge patients and an empty text for all.
    const QString patientType = rbInpatients->isChecked()      ? QStringLiteral("1")
                                : rbChargePatients->isChecked() ? QStringLiteral("2")
                                                                : QString();
    // Has to come before the call below, which reads the code box this may empty.
    setRadiologistBoxes(!ChkAll->isChecked());

    // The grid is still untouched here, so a failing call leaves the earlier rows and m_found as
    // they were.
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_RequestMaster_New"),
                                             {core::state().department.CurrentRevenueID, txtSearch->text().trimmed(),
                                              txtRadsCode->text(), verified, patientType});
    if (rs.empty()) {
        showEmptyList();
        return;
    }
    grdTable->setRedraw(false);
    grdTable->bindRecordset(rs);
    grdTable->setRedraw(true);
    m_found = true;
    cmdSelect->setEnabled(true);
    setColumnWidths();
}

void frmRequestMaster::ChkAll_Click()
{
    if (ChkAll->isChecked()) {
        txtRadsName->setEnabled(false);
        SearchPatients();
        return;
    }
    txtRadsCode->setEnabled(true);
    txtRadsName->setEnabled(true);
    LoadLoggedInRadiologist();
    // Needed when no radiologist was found: the code is then empty, and txtRadsCode_Change starts
    // no search for an empty code.
    SearchPatients();
}

// Looks for a radiologist whose user is the logged-in employee and puts him in the boxes; of
// several, the first by DoctorID is taken.
void frmRequestMaster::LoadLoggedInRadiologist()
{
    const db::Recordset rs = core::db().query(
        "SELECT b.DoctorID, b.LastName, b.FirstName FROM build_file.tbCoDoctor b "
        "LEFT JOIN password.tbPasswordMain p ON b.UserID = p.EmployeeID "
        "WHERE b.Radiologist = 'Y' AND p.EmployeeID = :employee ORDER BY b.DoctorID",
        {{":employee", core::state().session.CurrentUser.employeecode}});
    if (rs.empty()) {
        if (m_noticeDue) {
            ui::msgBox(QStringLiteral("No Logged In Radiologist detected. Kindly select a Radiologist to further filter search"),
                       ui::Information);
            txtRadsCode->setFocus();
        }
        txtRadsCode->clear();
        txtRadsName->clear();
        m_noticeDue = true;
        return;
    }
    txtRadsCode->setText(rs.text(0, "DoctorID"));
    const QString last = rs.text(0, "LastName");
    const QString first = rs.text(0, "FirstName");
    txtRadsName->setText(last.isEmpty() && first.isEmpty() ? QString() : last + QStringLiteral(", ") + first);
}

// Each change to a non-empty code searches at once, so typing three characters runs three
// searches. An empty code only clears the name and leaves the list.
void frmRequestMaster::txtRadsCode_Change()
{
    if (txtRadsCode->text().isEmpty())
        txtRadsName->clear();
    else
        SearchPatients();
}

void frmRequestMaster::OpenRadiologistPickList(const QString &searchText)
{
    auto &pickList = ui::form<frmSearchRadTechRMaster>();
    pickList.SearchText = searchText;
    ui::showModal(pickList);
}

void frmRequestMaster::optDepartment_Click(int index)
{
    if (index < 1 || index >= int(optDepartment.size()))
        return;
    // The department is switched first, as the setup is loaded for the CurrentRevenueID the state
    // holds afterwards. SearchPatients reads the same ID at its next run.
    StoredProcs::SetCurrentDepartment(lookups::departmentOf(*optDepartment[size_t(index)]));
    StoredProcs::LoadDepartmentSetup(core::state().department.CurrentRevenueID);
}

// True only for a data row of a found list. Row 0 is the captions, and a result of fewer than six
// columns has no request number to hand back.
bool frmRequestMaster::hasChoice() const
{
    const int row = grdTable->Row();
    return m_found && row >= 1 && row < grdTable->Rows() && grdTable->Cols() > RequestNumber;
}

void frmRequestMaster::cmdSelect_Click()
{
    // An emptied list holds no patient: choosing there would hand on a patient of no name.
    if (!hasChoice())
        return;
    const int row = grdTable->Row();
    Valid = true;
    ResultCode = grdTable->TextMatrix(row, Code);
    RecordName = lookups::recordName(*grdTable, row, LastName);
    RequestCode = grdTable->TextMatrix(row, RequestNumber).trimmed();
    // Empty while every doctor is listed, since the code box is cleared then.
    RadCode = txtRadsCode->text();
    accept();
}

// Select, Close, Escape and the title bar all end in done(), so the position is saved on each way
// out, before the base class hides the window.
void frmRequestMaster::done(int result)
{
    ModFunc::SaveWindowPosition(*this, PositionSection);
    QDialog::done(result);
}

bool frmRequestMaster::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        ui::guarded(this, [this] { Form_Activate(); });
    return QDialog::event(event);
}

bool frmRequestMaster::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || (watched != txtSearch && watched != txtRadsCode))
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Enter searches from this box but opens the pick list from the code box; returning true keeps
    // it from the dialog.
    if (watched == txtSearch && isEnter(key)) {
        ui::guarded(this, [this] { SearchPatients(); });
        return true;
    }
    if (watched == txtRadsCode && isEnter(key)) {
        ui::guarded(this, [this] { OpenRadiologistPickList(txtRadsCode->text().trimmed()); });
        return true;
    }
    if (key == Qt::Key_Down) {
        // From the search box Down also moves to the first patient; from the code box it only
        // moves the focus, and the current row stays.
        if (watched == txtSearch && grdTable->Rows() > 1)
            grdTable->setRow(1);
        grdTable->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
