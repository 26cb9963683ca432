/*
 * Shows the imaging departments in a grid and edits one at a time in the entry panel below it,
 * reading and writing through departmentlist. New or a double-click in the grid fills the entry
 * and enables Save, which checks required fields, then duplicates, then writes and reloads the
 * grid. Enter in the description box swaps the entry panel for a search over the revenue codes,
 * and a double-click there brings the chosen code back. IsNewRevenue tells a new entry from a
 * listed one, and m_loaded, renewed with the grid, is the state a save is compared with.
 */
#include "masters/frmRevenueSetting.h"

#include "core/AuditLog.h"
#include "core/State.h"
#include "masters/DepartmentList.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/types/CodeKey.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Grid columns of the department list, after the hidden column 0.
enum ListColumn {
    // Cells are read by position, so this order has to follow the columns that
    // departmentlist::list returns and the width table in LoadRevenues. With TypeCol at 1,
    // LocationCol is 11, the last of the twelve widths.
    TypeCol = 1, DescriptionCol, FormCol, RevenueCol, DeptIdCol, SectionCol, ShownOnlyCol, SuffixCol, ActiveCol,
    CommonCol, LocationCol
};

} // namespace

frmRevenueSetting::frmRevenueSetting(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
    // Taken last, when the controls exist and hold their starting values, because Form_Load goes
    // back to this state.
    m_built.capture(*this);
}

void frmRevenueSetting::buildUi()
{
    setObjectName(QStringLiteral("frmRevenueSetting"));
    setWindowTitle(QStringLiteral(" DAV Modality Setting Form"));
    auto *layout = new QVBoxLayout(this);
    grdRevenues = new FlexGrid(this);
    grdRevenues->setSelectionMode(FlexGrid::SelectionByRow);
    layout->addWidget(grdRevenues, 1);

    pctAddRevenues = new QFrame(this);
    pctAddRevenues->setFrameShape(QFrame::StyledPanel);
    auto *entry = new QGridLayout(pctAddRevenues);
    lblDescription = new QLabel(QStringLiteral("List of Revenue Codes"), pctAddRevenues);
    QFont bold = lblDescription->font();
    bold.setBold(true);
    lblDescription->setFont(bold);
    entry->addWidget(lblDescription, 0, 0, 1, 4);
    // Puts the label in the given column and its box in the next one, so columns 0 and 2 make the
    // two pairs of a four-column grid.
    const auto field = [&](const char *label, int row, int col) {
        auto *box = new QLineEdit(pctAddRevenues);
        entry->addWidget(new QLabel(QLatin1String(label), pctAddRevenues), row, col);
        entry->addWidget(box, row, col + 1);
        return box;
    };
    txtTypeID = field("Type ID : ", 1, 0);
    // The department's key: Add gives a new one, the list the one edited; never typed over.
    txtTypeID->setReadOnly(true);
    txtDescription = field("Description : ", 2, 0);
    txtRevenueID = field("RevenueID : ", 3, 0);
    txtForm = field("Form : ", 4, 0);
    txtSysDeptID = field("U.M.DeptID : ", 5, 0);
    txtSectionName = field("Section Name : ", 1, 2);
    txtSuffix = field("Suffix : ", 2, 2);
    chkActive = new QCheckBox(QStringLiteral("Active"), pctAddRevenues);
    chkCommon = new QCheckBox(QStringLiteral("Common"), pctAddRevenues);
    entry->addWidget(chkActive, 3, 3);
    entry->addWidget(chkCommon, 4, 3);
    txtLocationID = field("Loc. ID :", 5, 2);
    chkDepartmenCode = new QCheckBox(QStringLiteral("Update tbcorevenuecode.DEPARTMENTCODE same as RevenueID"),
                                     pctAddRevenues);
    entry->addWidget(chkDepartmenCode, 6, 0, 1, 4);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdAdd = new QPushButton(QStringLiteral("New"), pctAddRevenues);
    cmdSave = new QPushButton(QStringLiteral("Save"), pctAddRevenues);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), pctAddRevenues);
    // A QDialog lets Enter press an auto-default button. Enter in txtLocationID, which the event
    // filter does not watch, would otherwise set one of these off.
    for (QPushButton *button : {cmdAdd, cmdSave, cmdCancel}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    entry->addLayout(buttons, 7, 0, 1, 4);
    layout->addWidget(pctAddRevenues);

    pctAddRevenueList = new QFrame(this);
    pctAddRevenueList->setFrameShape(QFrame::StyledPanel);
    auto *codes = new QVBoxLayout(pctAddRevenueList);
    auto *title = new QLabel(QStringLiteral("Revenues"), pctAddRevenueList);
    title->setFont(bold);
    codes->addWidget(title);
    txtRevenueSearch = new QLineEdit(pctAddRevenueList);
    codes->addWidget(txtRevenueSearch);
    grdAddRevenue = new FlexGrid(pctAddRevenueList);
    grdAddRevenue->setSelectionMode(FlexGrid::SelectionByRow);
    codes->addWidget(grdAddRevenue, 1);
    // The two panels take turns: whatever shows this one hides pctAddRevenues, and the other way
    // round.
    pctAddRevenueList->hide();
    layout->addWidget(pctAddRevenueList, 1);

    QWidget *order[] = {txtTypeID, txtDescription, txtRevenueID, txtForm, txtSysDeptID, txtSectionName, txtSuffix,
                        chkActive, chkCommon, txtLocationID, chkDepartmenCode, cmdAdd, cmdSave, cmdCancel};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The signals are not connected yet, so this tick does not run chkActive_Click.
    chkActive->setChecked(true);
    resize(FlexGrid::twipsToPixels(11000), FlexGrid::twipsToPixels(7500));
}

void frmRevenueSetting::connectSignals()
{
    ui::connect(cmdAdd, &QPushButton::clicked, this, &frmRevenueSetting::cmdAdd_Click);
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmRevenueSetting::cmdSave_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, &frmRevenueSetting::cmdCancel_Click);
    // Every change of Active runs its handler, whether the user or the window made it.
    ui::connect(chkActive, &QCheckBox::toggled, this, &frmRevenueSetting::chkActive_Click);
    ui::connect(grdRevenues, &FlexGrid::DblClick, this, &frmRevenueSetting::grdRevenues_DblClick);
    ui::connect(grdAddRevenue, &FlexGrid::DblClick, this, &frmRevenueSetting::grdAddRevenue_DblClick);
    ui::connect(txtRevenueSearch, &QLineEdit::textChanged, this, &frmRevenueSetting::SearchRevenueCodes);
    // The filter sees the events of these boxes before they do, which lets it take Enter for
    // moving on and put the code boxes in upper case as the focus leaves.
    for (QLineEdit *box : {txtTypeID, txtDescription, txtRevenueID, txtForm, txtSysDeptID, txtSectionName, txtSuffix,
                           txtRevenueSearch})
        box->installEventFilter(this);
}

// Each showing starts with an empty entry, as the window was designed.
void frmRevenueSetting::Form_Load()
{
    m_built.restore();
    for (QLineEdit *box : {txtTypeID, txtDescription, txtRevenueID, txtForm, txtSysDeptID, txtSectionName, txtSuffix,
                           txtLocationID})
        box->clear();
    chkActive->setChecked(true);
    chkCommon->setChecked(false);
    pctAddRevenueList->hide();
    pctAddRevenues->show();
    LoadRevenues();
    IsNewRevenue = false;
    setEditing(false);
    // Unticked here too, since toggled is emitted only when the tick really changes: if Active was
    // ticked already, setting it above did not run chkActive_Click.
    chkDepartmenCode->setChecked(false);
}

// New is enabled exactly when Save and Cancel are not, so a begun entry has to be saved or
// cancelled before New can give out another key.
void frmRevenueSetting::setEditing(bool editing)
{
    cmdSave->setEnabled(editing);
    cmdCancel->setEnabled(editing);
    cmdAdd->setEnabled(!editing);
}

// Resets the grid to a blank line before it reads the list. With no departments it returns before
// the bind and leaves that blank line, which IsAlreadyInList recognises by its empty type cell.
void frmRevenueSetting::LoadRevenues()
{
    lblDescription->setText(QStringLiteral("Add a Revenue Code"));
    const int widths[] = {0, 500, 2000, 800, 800, 800, 2000, 800, 800, 800, 800, 800};
    // Run before the bind for the blank grid and again after it for the bound columns; the test
    // against Cols() keeps it inside a result with fewer columns.
    const auto setWidths = [&] {
        for (int col = 0; col < int(std::size(widths)) && col < grdRevenues->Cols(); ++col)
            grdRevenues->setColWidth(col, widths[col]);
    };
    grdRevenues->setCols(int(std::size(widths)));
    grdRevenues->setRows(2);
    grdRevenues->Clear();
    setWidths();
    // The list as shown is what a save of one of its departments is compared with.
    m_loaded.load(core::db(), departmentlist::record());
    const db::Recordset rs = departmentlist::list(core::db());
    if (rs.empty())
        return;
    grdRevenues->bindRecordset(rs);
    setWidths();
}

// The key is fetched before anything else changes: if the query throws, neither IsNewRevenue nor
// the buttons have moved.
void frmRevenueSetting::cmdAdd_Click()
{
    txtTypeID->setText(departmentlist::nextTypeId(core::db()));
    IsNewRevenue = true;
    txtDescription->setFocus();
    setEditing(true);
}

// Runs on Enter in the description box, not on entering it, and starts the code search with what
// was typed there.
void frmRevenueSetting::txtDescription_Enter()
{
    const int widths[] = {100, 1000, 3000, 1000};
    for (int col = 0; col < int(std::size(widths)) && col < grdAddRevenue->Cols(); ++col)
        grdAddRevenue->setColWidth(col, widths[col]);
    pctAddRevenues->hide();
    pctAddRevenueList->show();
    const QString description = txtDescription->text();
    // Setting an equal text emits no textChanged. If the box still holds "CT" from the last search
    // and the description is "CT" again, only the direct call below refreshes the rows.
    if (txtRevenueSearch->text() != description)
        txtRevenueSearch->setText(description);       // searches as the text changes
    else
        SearchRevenueCodes();
    txtRevenueSearch->setFocus();
}

// Queries the database at each change of the search text and again on Enter. The widths are set
// after each bind, for the columns that grdAddRevenue_DblClick reads: code in 1, description in 2,
// location in 3.
void frmRevenueSetting::SearchRevenueCodes()
{
    grdAddRevenue->bindRecordset(departmentlist::searchRevenueCodes(core::db(), txtRevenueSearch->text()));
    const int widths[] = {100, 1000, 3000, 1000};
    for (int col = 0; col < int(std::size(widths)) && col < grdAddRevenue->Cols(); ++col)
        grdAddRevenue->setColWidth(col, widths[col]);
}

void frmRevenueSetting::grdAddRevenue_DblClick()
{
    const int row = grdAddRevenue->Row();
    // A double-click on the caption row or in an empty grid picks nothing, and with fewer than
    // four columns there would be no location in column 3 to read.
    if (row < grdAddRevenue->FixedRows() || row >= grdAddRevenue->Rows() || grdAddRevenue->Cols() < 4)
        return;
    // The picked code's own description replaces the typed one; Form, Suffix and the other boxes
    // keep what they hold.
    txtDescription->setText(grdAddRevenue->TextMatrix(row, 2));
    txtRevenueID->setText(grdAddRevenue->TextMatrix(row, 1));
    txtLocationID->setText(grdAddRevenue->TextMatrix(row, 3));
    pctAddRevenueList->hide();
    pctAddRevenues->show();
}

void frmRevenueSetting::grdRevenues_DblClick()
{
    const int row = grdRevenues->Row();
    if (row < grdRevenues->FixedRows() || row >= grdRevenues->Rows())
        return;
    // ShownOnlyCol has no box in the entry, so it is left out of the pairs.
    const std::pair<QLineEdit *, int> copied[] = {
        {txtTypeID, TypeCol},  {txtDescription, DescriptionCol}, {txtForm, FormCol},     {txtRevenueID, RevenueCol},
        {txtSysDeptID, DeptIdCol}, {txtSectionName, SectionCol}, {txtSuffix, SuffixCol}, {txtLocationID, LocationCol}};
    for (const auto &[box, col] : copied)
        box->setText(grdRevenues->TextMatrix(row, col));
    // Only the text "1" counts as ticked; an empty cell or another value unticks the box. A change
    // of Active also unticks the department code through chkActive_Click.
    chkActive->setChecked(grdRevenues->TextMatrix(row, ActiveCol) == QLatin1String("1"));
    chkCommon->setChecked(grdRevenues->TextMatrix(row, CommonCol) == QLatin1String("1"));
    // A listed department skips the duplicate test, which would otherwise find the department's
    // own row and refuse each save that keeps its code.
    IsNewRevenue = false;
    setEditing(true);
}

// Takes the boxes as they stand. Designated initialisers must keep the order in which Department
// declares its members, or this does not compile. The department code tick is no part of the
// record and goes to the save separately.
departmentlist::Department frmRevenueSetting::entry() const
{
    return {.typeId = txtTypeID->text(),
            .description = txtDescription->text(),
            .revenueId = txtRevenueID->text(),
            .form = txtForm->text(),
            .umDeptId = txtSysDeptID->text(),
            .sectionName = txtSectionName->text(),
            .suffix = txtSuffix->text(),
            .active = chkActive->isChecked(),
            .common = chkCommon->isChecked(),
            .locationId = txtLocationID->text()};
}

// Tells the user itself when it finds a duplicate, so the caller just stops. It searches the grid,
// not the database, and so knows only the departments that the last LoadRevenues brought.
bool frmRevenueSetting::IsAlreadyInList()
{
    if (!IsNewRevenue || grdRevenues->Rows() <= grdRevenues->FixedRows()
        || grdRevenues->TextMatrix(1, TypeCol).trimmed().isEmpty())
        return false;
    // The code as the save keeps it, against each listed code in the same form.
    const QString revenueId = codekey::upper(txtRevenueID->text());
    // Both sides are put in upper case, so "ct" typed as a new code is found against a listed
    // "CT".
    for (int row = grdRevenues->FixedRows(); row < grdRevenues->Rows(); ++row) {
        if (codekey::upper(grdRevenues->TextMatrix(row, RevenueCol)) == revenueId) {
            ui::msgBox(revenueId + QStringLiteral(" is already added in the Revenue List."),
                       ui::Ok | ui::Information);
            return true;
        }
    }
    return false;
}

void frmRevenueSetting::cmdSave_Click()
{
    // Read once, so that the checks, the write and the refusal message all speak of the same
    // values.
    const departmentlist::Department department = entry();
    if (const auto missing = departmentlist::firstMissing(department)) {
        ui::msgBox(QStringLiteral("Fields: Description, Revenue ID, Form, and Suffix are required to save data."),
                   ui::Ok | ui::Information);
        using F = departmentlist::Field;
        // Whatever is not one of the three named fields lands on txtSuffix, so a further required
        // field needs its own branch here.
        QLineEdit *const first = *missing == F::Description ? txtDescription
                                 : *missing == F::RevenueID ? txtRevenueID
                                 : *missing == F::Form      ? txtForm
                                                            : txtSuffix;
        first->setFocus();
        return;
    }
    if (IsAlreadyInList())
        return;
    try {
        // The write is handed over as a callback for m_loaded to run; calling departmentlist::save
        // directly would bypass the comparison with the loaded list.
        m_loaded.save(core::db(), audit::acting(),
                      [&] { departmentlist::save(core::db(), department, chkDepartmenCode->isChecked()); });
    } catch (const db::Error &e) {
        // Only a constraint failure is explained here; other database errors go on to the caller,
        // with the entry still filled.
        if (e.kind() != db::Error::Kind::Constraint)
            throw;
        // A listed department given the code of another one: the list refuses it.
        errors::logged(this, e);
        // The entry stays filled and Save enabled, so the user can correct the code and save
        // again.
        ui::msgBox(codekey::upper(department.revenueId)
                       + QStringLiteral(" is already the Revenue ID of another department. Please enter another one."),
                   ui::Ok | ui::Information);
        return;
    }
    ClearFields();
    // The reload also renews m_loaded; without it the next save would be compared with the list as
    // it was before this one.
    LoadRevenues();
    setEditing(false);
}

// IsNewRevenue is left alone, because New and the double-click in the list each set it before they
// enable Save.
void frmRevenueSetting::ClearFields()
{
    for (QLineEdit *box : {txtDescription, txtForm, txtRevenueID, txtSectionName, txtSuffix, txtSysDeptID, txtTypeID})
        box->clear();
    chkActive->setChecked(true);
    chkCommon->setChecked(false);
}

// Gives up the entry, not the window: nothing is written and the list stays open.
void frmRevenueSetting::cmdCancel_Click()
{
    ClearFields();
    setEditing(false);
}

// The department code is offered only for an active department, and never stays ticked across
// a change of Active.
void frmRevenueSetting::chkActive_Click()
{
    chkDepartmenCode->setChecked(false);
    chkDepartmenCode->setEnabled(chkActive->isChecked());
}

bool frmRevenueSetting::eventFilter(QObject *watched, QEvent *event)
{
    // The event is not swallowed after the change: it goes on to the base class below, and the box
    // still handles its loss of focus.
    if (event->type() == QEvent::FocusOut && (watched == txtRevenueID || watched == txtForm || watched == txtSuffix)) {
        // The box shows the code as the save keeps it.
        auto *box = static_cast<QLineEdit *>(watched);
        box->setText(codekey::upper(box->text()));
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == txtRevenueSearch) {
        // Leads from the search text into the rows found without the mouse.
        if (key == Qt::Key_Down) {
            grdAddRevenue->setFocus();
            return true;
        }
        if (enter) {
            // Qt does not support exceptions passing through its event delivery, so the calls that
            // query the database run inside ui::guarded.
            ui::guarded(this, [this] { SearchRevenueCodes(); });
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    if (!enter)
        return QDialog::eventFilter(watched, event);
    // Enter opens the code search from the description and jumps back to the description from the
    // section name. Elsewhere it follows the tab order, from Form to U.M.DeptID for example.
    if (watched == txtDescription)
        ui::guarded(this, [this] { txtDescription_Enter(); });
    else if (watched == txtSectionName)
        txtDescription->setFocus();
    else
        focusNextChild();
    // Swallowed, so that the dialog does not act on the same Enter as well.
    return true;
}
