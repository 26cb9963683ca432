/*
 * Shows one patient's lines in a grid and returns the code of the chosen one. The constructor
 * builds the window; Form_Load() resets the result and fills the grid from the subclass's lines()
 * and columnWidths(). Select and the grid's own choosing end the dialog with Valid true, Close
 * with Valid false.
 */
#include "lookups/PatientFileList.h"
#include "lookups/ListWindowParts.h"

#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lookups {

PatientFileList::PatientFileList(const QString &caption, const QString &listCaption, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    resize(FlexGrid::twipsToPixels(11000), FlexGrid::twipsToPixels(6000));
    auto *layout = new QVBoxLayout(this);
    // Added first and left empty, so a subclass can still put a title band above parts that are
    // already laid out.
    m_top = new QVBoxLayout;
    layout->addLayout(m_top);

    auto *nameFrame = new QGroupBox(this);
    auto *nameLayout = new QHBoxLayout(nameFrame);
    lblName = new QLabel(nameFrame);
    QFont bold = lblName->font();
    bold.setBold(true);
    lblName->setFont(bold);
    nameLayout->addWidget(lblName);
    layout->addWidget(nameFrame);

    auto *list = new QGroupBox(listCaption, this);
    auto *listLayout = new QVBoxLayout(list);
    grdTable = new FlexGrid(list);
    grdTable->setSelectionMode(FlexGrid::SelectionByRow);
    listLayout->addWidget(grdTable);
    layout->addWidget(list, 1);

    const lookups::SelectClose buttons = lookups::addSelectClose(*this, *layout);
    cmdSelect = buttons.cmdSelect;
    cmdClose = buttons.cmdClose;

    ui::connect(cmdSelect, &QPushButton::clicked, this, &PatientFileList::cmdSelect_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] {
        Valid = false;
        reject();
    });
    lookups::chooseFromGrid(*this, *grdTable, *cmdSelect);
}

void PatientFileList::Form_Load()
{
    // Reset before the query, so if lines() throws, the caller reads no old choice.
    Valid = false;
    ResultCode.clear();
    applyColorScheme();
    lblName->setText(PatientName);
    grdTable->Clear();
    grdTable->setRows(1);
    const db::Recordset rs = lines();
    grdTable->bindRecordset(rs);
    const std::vector<int> widths = columnWidths();
    // Stops at the shorter of the two: six widths on a four-column grid set four.
    for (int col = 0; col < int(widths.size()) && col < grdTable->Cols(); ++col)
        grdTable->setColWidth(col, widths[size_t(col)]);
    // Row 0 is the heading, so a list with lines has at least two rows.
    cmdSelect->setEnabled(grdTable->Rows() > 1);
    if (grdTable->Rows() > 1)
        grdTable->setRow(1);
    afterLoad();
}

void PatientFileList::cmdSelect_Click()
{
    // Checked again here, since the slot is public: the heading is no choice, and the code needs
    // column 1 to exist.
    const int row = grdTable->Row();
    if (row < 1 || row >= grdTable->Rows() || grdTable->Cols() < 2)
        return;
    ResultCode = grdTable->TextMatrix(row, 1);
    // Set before accept(), because the caller reads both results once the modal loop ends.
    Valid = true;
    accept();
}

} // namespace lookups
