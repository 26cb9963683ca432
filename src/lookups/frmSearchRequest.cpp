/*
 * Finds requests by last name or charge slip number and hands back the ones the user marks,
 * limited to one reference at a time. Form_Load prepares the box, the department buttons and an
 * empty grid; rows appear only once the user searches. SearchRequests binds the result with its
 * lines unmarked, grdTable_Click toggles marks and fills txtRefnum and txtAccession, and
 * cmdSelect_Click turns boxes and marks into ResultCode and RequestNumbers. With unified sections
 * a department button also switches the current department, which the search then uses. Openers
 * should read Valid first, as the other results may be filled without it.
 */
#include "lookups/frmSearchRequest.h"
#include "lookups/DepartmentButtons.h"

#include "core/DepartmentSwitch.h"
#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/Convert.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "platform/ui/WindowCaption.h"
#include "security/ColorScheme.h"
#include "security/DepartmentSetup.h"
#include "shell/InterfaceUtilities.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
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
#include <QVBoxLayout>

const QString frmSearchRequest::SearchField = QStringLiteral("searchfield");
const QString frmSearchRequest::MarkedPicture = QStringLiteral("\u25A0");
const QString frmSearchRequest::UnmarkedPicture = QStringLiteral("\u25A1");

namespace {

// The list's columns: the request number, the reference, and what the user reads; the last holds
// the mark ("1" marked, "2" not).
enum Column { Mark = 0, RequestNumber, Reference, Admission, LastName, FirstName, MiddleName, ExamCode, Description,
              Date, MarkState, Columns };

// One entry per Column value, in the same order, eleven in all. Width 0 keeps the request number,
// exam code and mark state out of sight while their cells still hold text; marking and selecting
// read the first and the last of these.
const struct { const char *header; int width; } ListColumns[Columns] = {
    {"", 300}, {"", 0}, {"Slip #", 1000}, {"Adm #", 1000}, {"Last Name", 1750}, {"First Name", 1750},
    {"Middle Name", 1750}, {"Code", 0}, {"Description", 2700}, {"Date", 3000}, {"", 0},
};

// In &HFF0000 the blue byte comes first: FF blue, 00 green, 00 red, hence QColor(0, 0, 255).
const QColor Unmarked(0, 0, 255);   // the department's blue (&HFF0000)
const QColor Marked(0, 0, 0);

void information(const QString &text)
{
    ui::msgBox(text, ui::Information, QString::fromLatin1(errors::ErrorTitle));
}

} // namespace

frmSearchRequest::frmSearchRequest(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
}

void frmSearchRequest::buildUi()
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(FlexGrid::twipsToPixels(12840), FlexGrid::twipsToPixels(8880));
    auto *layout = new QVBoxLayout(this);

    Shape2 = new QFrame(this);
    Shape2->setFrameShape(QFrame::Box);
    Shape2->setAutoFillBackground(true);
    auto *band = new QHBoxLayout(Shape2);
    Label6 = new QLabel(QStringLiteral("List  "), Shape2);
    ui::setHeading(*this, *Label6);
    QFont large = Label6->font();
    large.setBold(true);
    large.setPointSize(large.pointSize() + 4);
    Label6->setFont(large);
    band->addWidget(Label6, 1);
    layout->addWidget(Shape2);

    auto *departments = new QHBoxLayout;
    m_departments = new QButtonGroup(this);
    // Each button's group id is its array index, so idClicked hands optDepartment_Click an index
    // it can use directly. The buttons stay hidden until loadDepartments has them shown.
    for (int i = 0; i < int(optDepartment.size()); ++i) {
        optDepartment[size_t(i)] = new QRadioButton(this);
        optDepartment[size_t(i)]->hide();
        optDepartment[size_t(i)]->setAutoFillBackground(true);
        m_departments->addButton(optDepartment[size_t(i)], i);
        departments->addWidget(optDepartment[size_t(i)]);
    }
    departments->addStretch(1);
    layout->addLayout(departments);

    auto *search = new QGroupBox(QStringLiteral("Search"), this);
    auto *searchRow = new QHBoxLayout(search);
    cmbSearch = new QComboBox(search);
    txtSearch = new QLineEdit(search);
    txtSearch->setValidator(new ui::UpperCase(txtSearch));
    cmdSearch = new QPushButton(search);
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    searchRow->addWidget(cmbSearch);
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cmdSearch);
    layout->addWidget(search);

    auto *list = new QGroupBox(this);
    auto *listLayout = new QVBoxLayout(list);
    grdTable = new FlexGrid(list);
    grdTable->setSelectionMode(FlexGrid::SelectionByRow);
    listLayout->addWidget(grdTable);
    layout->addWidget(list, 1);

    auto *bottom = new QHBoxLayout;
    auto *legend = new QGridLayout;
    legend->addWidget(new QLabel(QStringLiteral("LEGEND:"), this), 0, 0);
    legend->addWidget(new QLabel(MarkedPicture + QStringLiteral(" Selected Item"), this), 0, 1);
    legend->addWidget(new QLabel(UnmarkedPicture + QStringLiteral(" Unselected Item"), this), 0, 2);
    legend->addWidget(new QLabel(QStringLiteral("Guideline:"), this), 1, 0);
    legend->addWidget(new QLabel(QStringLiteral("Click on the Grid to select an item."), this), 1, 1, 1, 2);
    legend->addWidget(new QLabel(QStringLiteral("Click on the header/column to sort the list"), this), 2, 1, 1, 2);
    bottom->addLayout(legend, 1);

    auto *selected = new QGroupBox(QStringLiteral("Selected Request"), this);
    auto *selectedLayout = new QGridLayout(selected);
    // These two boxes carry state as well as showing it: grdTable_Click compares a clicked line
    // with txtRefnum, and cmdSelect_Click takes ResultCode from txtAccession.
    txtRefnum = new QLineEdit(selected);
    txtAccession = new QLineEdit(selected);
    selectedLayout->addWidget(new QLabel(QStringLiteral("Reference:"), selected), 0, 0);
    selectedLayout->addWidget(txtRefnum, 0, 1);
    selectedLayout->addWidget(new QLabel(QStringLiteral("Request/Accession:"), selected), 1, 0);
    selectedLayout->addWidget(txtAccession, 1, 1);
    bottom->addWidget(selected);

    auto *buttons = new QVBoxLayout;
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    for (QPushButton *button : {cmdSearch, cmdSelect, cmdClose}) {
        button->setAutoDefault(false);
        if (button != cmdSearch)
            buttons->addWidget(button);
    }
    bottom->addLayout(buttons);
    layout->addLayout(bottom);

    txtSearch->installEventFilter(this);
}

void frmSearchRequest::connectSignals()
{
    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmSearchRequest::cmdSearch_Click);
    ui::connect(cmdSelect, &QPushButton::clicked, this, &frmSearchRequest::cmdSelect_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    ui::connect(grdTable, &FlexGrid::Click, this, &frmSearchRequest::grdTable_Click);
    ui::connect(grdTable, &FlexGrid::MouseUp, this, &frmSearchRequest::grdTable_MouseUp);
    // idClicked comes from clicks and not from setChecked, which is why loadDepartments calls the
    // handler itself after checking a button.
    ui::connect(m_departments, &QButtonGroup::idClicked, this, &frmSearchRequest::optDepartment_Click);
}

void frmSearchRequest::Form_Load()
{
    // Only a choice made in this showing is handed back.
    Valid = false;
    ResultCode.clear();
    RequestNumbers.clear();
    strRevenueID.clear();
    clearBoxes();
    applyColorScheme();

    cmbSearch->clear();
    cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("ChargeSlip #")});
    cmbSearch->setCurrentIndex(0);
    const core::State &state = core::state();
    Label6->setText(state.department.CurrentDepartmentForm + QStringLiteral("   ") + FormTitle);

    txtSearch->setText(Criteria);
    // The test below leaves out the first two characters and the last: AB1234C gives 1234 and
    // picks ChargeSlip #, A1234C gives 234 and does too, SMITH gives IT and stays with Last Name.
    // Text of three characters or fewer is not tested.
    const QString key = txtSearch->text();
    // A charge-slip number is a letter or two, digits, and a letter.
    if (key.size() > 3 && rt::IsNumeric(key.mid(2, key.size() - 3)))
        cmbSearch->setCurrentIndex(1);

    // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
    // the buttons are reset.
    m_departments->setExclusive(false);
    for (QRadioButton *option : optDepartment) {
        option->setChecked(false);
        option->hide();
    }
    m_departments->setExclusive(true);
    if (state.setup.SetupUnifiedSections)
        loadDepartments();

    // Only the header row is left, so lines from an earlier showing are gone; no search runs here
    // even when Criteria filled the box.
    grdTable->setRows(1);
    InitRequestGrid();
    cmdSelect->setEnabled(true);
}

void frmSearchRequest::applyColorScheme()
{
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBand({Shape2, txtAccession, txtRefnum});
        for (size_t i = 1; i < optDepartment.size(); ++i)
            scheme->applyBand({optDepartment[i]});
        scheme->applyOther({Label6});
    }
}

void frmSearchRequest::loadDepartments()
{
    // A current department beyond the last button chooses none, and stays current.
    if (const int index = lookups::showUserDepartments(optDepartment)) {
        optDepartment[size_t(index)]->setChecked(true);
        optDepartment_Click(index);
    }
}

void frmSearchRequest::optDepartment_Click(int index)
{
    if (index < 1 || index >= int(optDepartment.size()))
        return;
    // The switch comes first because the caption, strRevenueID and the setup below are taken from
    // the state it changes. That state is shared by the program, and this dialog does not switch
    // it back when it closes.
    StoredProcs::SetCurrentDepartment(lookups::departmentOf(*optDepartment[size_t(index)]));
    const core::Department &d = core::state().department;
    Label6->setText(d.CurrentDepartmentForm + QStringLiteral("   ")
                    + (CancelMode ? FormTitle : QStringLiteral("CREDIT MEMO")));
    strRevenueID = d.CurrentRevenueID;
    StoredProcs::LoadDepartmentSetup(d.CurrentRevenueID);
}

// Runs again after each bind so that column count, captions and widths are those of ListColumns
// and not of the recordset.
void frmSearchRequest::InitRequestGrid()
{
    grdTable->setCols(Columns);
    grdTable->setFixedCols(1);
    for (int col = 0; col < Columns; ++col) {
        grdTable->setTextMatrix(0, col, QString::fromLatin1(ListColumns[col].header));
        grdTable->setColWidth(col, ListColumns[col].width);
    }
    ModFunc::ClearGridSort(*grdTable);
}

bool frmSearchRequest::hasDataRows() const
{
    return grdTable->Rows() > 1;
}

void frmSearchRequest::SearchRequests()
{
    const ui::Hourglass hourglass;
    const core::State &state = core::state();
    // The combo index is zero-based and the query counts from one: Last Name sends "1", ChargeSlip
    // # sends "2".
    const QString field = QString::number(cmbSearch->currentIndex() + 1);
    // With unified sections the arguments are the search field, the current department's revenue
    // ID and the text, in that order; the ID is fixed here, the other two are filled in by run.
    // Otherwise the member Query is used as it stands.
    const lookups::ListQuery query =
        state.setup.SetupUnifiedSections
            ? lookups::ListQuery(SP, {lookups::ListQuery::place(SearchField), QVariant(state.department.CurrentRevenueID),
                                      lookups::ListQuery::place(lookups::ListQuery::Criteria)})
            : Query;
    const db::Recordset rs =
        query.run(core::db(), {{SearchField, field}, {lookups::ListQuery::Criteria, txtSearch->text()}});

    // Drawing stops only after the query has returned, so a failing query leaves the grid with its
    // old lines and still drawing.
    grdTable->setRedraw(false);
    grdTable->bindRecordset(rs);
    InitRequestGrid();
    cmdSelect->setEnabled(hasDataRows());
    for (int row = 1; row < grdTable->Rows(); ++row) {
        grdTable->setRowHeight(row, 280);
        setMark(row, false);
    }
    grdTable->setRedraw(true);
}

// The state lives in the MarkState column as "1" or "2"; the picture and colour only show it.
// Colouring works on the current cell, so the method moves through the row and then restores Row
// and Col, which the click and select handlers depend on.
void frmSearchRequest::setMark(int row, bool marked)
{
    const int currentRow = grdTable->Row();
    const int currentCol = grdTable->Col();
    grdTable->setTextMatrix(row, MarkState, marked ? QStringLiteral("1") : QStringLiteral("2"));
    grdTable->setTextMatrix(row, Mark, marked ? MarkedPicture : UnmarkedPicture);
    grdTable->setRow(row);
    for (int col = RequestNumber; col < Columns; ++col) {
        grdTable->setCol(col);
        grdTable->setCellForeColor(marked ? Marked : Unmarked);
    }
    grdTable->setRow(currentRow);
    grdTable->setCol(currentCol);
}

void frmSearchRequest::cmdSearch_Click()
{
    if (txtSearch->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Invalid Search"));
        return;
    }
    SearchRequests();
    clearBoxes();
}

void frmSearchRequest::grdTable_Click()
{
    const int row = grdTable->Row();
    if (row < 1 || !hasDataRows())
        return;
    grdTable->setRedraw(false);
    // The boxes are rebuilt from the marks on each click; with several marked lines the lowest one
    // in the list supplies them.
    int lastMarked = 0;
    for (int r = 1; r < grdTable->Rows(); ++r)
        if (grdTable->TextMatrix(r, MarkState) == QLatin1String("1"))
            lastMarked = r;
    if (lastMarked > 0) {
        txtRefnum->setText(grdTable->TextMatrix(lastMarked, Reference));
        txtAccession->setText(grdTable->TextMatrix(lastMarked, RequestNumber));
    } else {
        clearBoxes();
    }
    const QString reference = grdTable->TextMatrix(row, Reference);
    if (reference == txtRefnum->text() || txtRefnum->text().isEmpty()) {
        txtRefnum->setText(reference);
        txtAccession->setText(grdTable->TextMatrix(row, RequestNumber));
    }
    if (txtRefnum->text() != reference.trimmed()) {
        // Drawing resumes before the message, as this path returns early and would otherwise leave
        // the grid frozen.
        grdTable->setRedraw(true);
        information(QStringLiteral("Cannot Process with different Chargeslip Number."));
        return;
    }
    setMark(row, grdTable->TextMatrix(row, MarkState) != QLatin1String("1"));
    grdTable->setRedraw(true);
}

void frmSearchRequest::grdTable_MouseUp(Qt::MouseButton)
{
    if (grdTable->MouseRow() == 0 && hasDataRows())
        ModFunc::SortGridByColumn(grdTable->MouseCol(), *grdTable);
}

void frmSearchRequest::cmdSelect_Click()
{
    // After a sort the header row is current until a line is clicked again.
    if (hasDataRows() && grdTable->Row() == 0)
        return;
    ResultCode = txtAccession->text();
    // On an empty grid the test above lets the click through, and an empty accession box ends it
    // here with the dialog still open.
    if (ResultCode.isEmpty()) {
        information(QStringLiteral("There was a problem loading Item/Exam RequestNumber."));
        txtSearch->setFocus();
        return;
    }
    QStringList marked;
    for (int row = 1; row < grdTable->Rows(); ++row)
        if (grdTable->TextMatrix(row, MarkState) == QLatin1String("1"))
            marked << grdTable->TextMatrix(row, RequestNumber);
    RequestNumbers = marked.join(QLatin1Char('|'));
    // A paid line's receipt number may have been typed in any case.
    if (CancelMode && txtRefnum->text().trimmed().startsWith(QLatin1String("OR"), Qt::CaseInsensitive)) {
        information(QStringLiteral("You are not allowed to cancel paid transactions. Please coordinate to cashier for "
                                   "the cancellation/adjustment of OR."));
        return;
    }
    // Set only after the checks have passed: a refusal of a paid line leaves ResultCode filled
    // while Valid is still false.
    Valid = true;
    clearBoxes();
    accept();
}

// The Close button, Esc and the title bar all arrive here, so a cancelled dialog reads as no
// choice.
void frmSearchRequest::reject()
{
    Valid = false;
    clearBoxes();
    QDialog::reject();
}

// An empty txtRefnum is what lets the next clicked line set the reference.
void frmSearchRequest::clearBoxes()
{
    txtRefnum->clear();
    txtAccession->clear();
}

bool frmSearchRequest::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        txtSearch->setFocus();
    return QDialog::event(event);
}

bool frmSearchRequest::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearch) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ui::guarded(this, [this] {
                    SearchRequests();
                    clearBoxes();
                });
                return true;
            }
            if (key == Qt::Key_Down) {
                grdTable->setFocus();
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            txtSearch->selectAll();
        }
    }
    return QDialog::eventFilter(watched, event);
}
