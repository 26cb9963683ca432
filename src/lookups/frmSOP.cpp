/*
 * Lists procedures as the user types and opens the chosen one in frmSOPDetails. Form_Load prepares
 * the grid before the first load; from then on each change of the search text runs Load_SOP again.
 * The grid is also the data store: hidden columns carry the number and description that
 * cmdSelect_Click copies into the details window. Once that window closes, its ClosesList flag
 * decides whether this list closes as well.
 */
#include "lookups/frmSOP.h"
#include "lookups/frmSOPDetails.h"
#include "lookups/ListWindowParts.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "security/ColorScheme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The order here indexes both Fields and Widths, so a new column needs an entry at the same place
// in each; Columns stays last because it is the count, now 6.
enum Column { Fixed = 0, Title, Code, Number, Description, Department, Columns };
const char *const Fields[Columns] = {"", "SOPTitle", "SOPCode", "QPNumber", "SOPDescription", "Department"};
// Width 0 hides a column while its text stays readable through TextMatrix.
const int Widths[Columns] = {0, 6000, 1800, 0, 0, 0};

} // namespace

frmSOP::frmSOP(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
    m_built.capture(*this);
}

void frmSOP::buildUi()
{
    setWindowTitle(QStringLiteral("Search Standard Operating Procedure"));
    resize(FlexGrid::twipsToPixels(8600), FlexGrid::twipsToPixels(6000));
    auto *layout = new QVBoxLayout(this);
    txtSearch = new QLineEdit(this);
    layout->addWidget(txtSearch);
    grid1 = new FlexGrid(this);
    grid1->setSelectionMode(FlexGrid::SelectionByRow);
    layout->addWidget(grid1, 1);
    const lookups::SelectClose buttons = lookups::addSelectClose(*this, *layout);
    cmdSelect = buttons.cmdSelect;
    cmdClose = buttons.cmdClose;
    txtSearch->installEventFilter(this);
}

void frmSOP::connectSignals()
{
    // textChanged fires for changes made by code as well as for typing, so setting the text from
    // elsewhere also runs a query.
    ui::connect(txtSearch, &QLineEdit::textChanged, this, &frmSOP::Load_SOP);
    ui::connect(cmdSelect, &QPushButton::clicked, this, &frmSOP::cmdSelect_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    ui::connect(grid1, &FlexGrid::DblClick, this, &frmSOP::cmdSelect_Click);
    ui::connect(grid1, &FlexGrid::KeyPress, this, [this](int *keyAscii) {
        if (*keyAscii == 13) {
            *keyAscii = 0;
            cmdSelect_Click();
        }
    });
}

void frmSOP::Form_Load()
{
    m_built.restore();
    if (const auto scheme = security::ColorScheme::load(core::state().setup))
        scheme->applyBack({this});
    // The grid must be set up first: Load_SOP writes up to the Department column, and it returns
    // without touching the grid when nothing is found, so the clearing of old rows has to happen
    // here.
    InitGrid();
    Load_SOP();
}

void frmSOP::InitGrid()
{
    grid1->Clear();
    grid1->setRows(1);
    grid1->setFormatString(QStringLiteral(" |^SOP Title |^SOP Code "));
    // The format string names only three columns; setting the count after it makes room for the
    // three hidden ones.
    grid1->setCols(Columns);
    grid1->setColAlignment(Title, Qt::AlignLeft | Qt::AlignVCenter);
    grid1->setColAlignment(Code, Qt::AlignLeft | Qt::AlignBottom);
    for (int col = 0; col < Columns; ++col)
        grid1->setColWidth(col, Widths[col]);
}

void frmSOP::Load_SOP()
{
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_LoadSOP"),
                                             {core::state().department.CurrentRevenueID2, txtSearch->text(),
                                              QStringLiteral("1")});
    // A text that finds nothing keeps the last list.
    if (rs.empty())
        return;
    // One row more than the records, for the heading: 3 procedures give 4 rows, and record 0 goes
    // to row 1.
    grid1->setRows(rs.count() + 1);
    for (int i = 0; i < rs.count(); ++i) {
        for (int col = Title; col < Columns; ++col)
            grid1->setTextMatrix(i + 1, col, rs.text(i, QLatin1String(Fields[col])));
        // Leaves the last procedure as the current line, so Select without a pick opens that one.
        grid1->setRow(i + 1);
    }
}

void frmSOP::cmdSelect_Click()
{
    const int row = grid1->Row();
    // Row 0 is the heading, so an empty list opens nothing.
    if (row < 1 || row >= grid1->Rows())
        return;
    auto &details = ui::form<frmSOPDetails>();
    // The boxes are filled before the window is shown; its Form_Load does not touch them, so the
    // texts survive the opening.
    details.txtSOPCode->setText(grid1->TextMatrix(row, Code));
    details.txtSOPNo->setText(grid1->TextMatrix(row, Number));
    details.txtTitle->setText(grid1->TextMatrix(row, Title));
    details.txtDescription->setPlainText(grid1->TextMatrix(row, Description));
    ui::showModal(details);
    if (details.ClosesList)
        accept();
}

bool frmSOP::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
        // Down leaves the search box for the first procedure, if there is one; returning true
        // keeps the key from the box.
        grid1->setFocus();
        if (grid1->Rows() > 1)
            grid1->setRow(1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
