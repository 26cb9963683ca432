/*
 * Shows one consignment list in a grid and adds items to it; the table, the labels and the column
 * widths come from the Design. The constructor builds the controls and captures them, and each
 * Form_Load restores that capture before it fills the grid. A save passes the blank check, the
 * duplicate check and the approval in that order, and the grid is read again only after the insert
 * succeeded.
 */
#include "masters/ConsignmentWindow.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "security/AdministratorCheck.h"
#include "platform/errors/ErrorReport.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ConsignmentWindow::ConsignmentWindow(Design design, QWidget *parent)
    : QDialog(parent)
    , m_design(std::move(design))
{
    buildUi();
    ui::connect(cmdSave, &QPushButton::clicked, this, &ConsignmentWindow::cmdSave_Click);
    // Comes after buildUi, because Form_Load restores from this capture and it has to hold the
    // finished controls.
    m_built.capture(*this);
}

void ConsignmentWindow::buildUi()
{
    setObjectName(m_design.name);
    setWindowTitle(m_design.caption);
    auto *layout = new QVBoxLayout(this);
    auto *entry = new QGridLayout;
    Text1 = new QLineEdit(this);
    Text2 = new QLineEdit(this);
    entry->addWidget(new QLabel(QStringLiteral("Item Code:"), this), 0, 0);
    entry->addWidget(Text1, 0, 1);
    entry->addWidget(new QLabel(m_design.secondLabel, this), 1, 0);
    entry->addWidget(Text2, 1, 1);
    cmdSave = new QPushButton(QStringLiteral("ADD ITEM"), this);
    // A QDialog makes its push buttons auto-default, so without this Enter in a text box would
    // press the button and start an add.
    cmdSave->setAutoDefault(false);
    entry->addWidget(cmdSave, 0, 2, 2, 1);
    layout->addLayout(entry);
    layout->addWidget(new QLabel(QStringLiteral("Inventory Consignment List:"), this));
    grdDetails = new FlexGrid(this);
    grdDetails->setSelectionMode(FlexGrid::SelectionByRow);
    layout->addWidget(grdDetails, 1);
    // The window is as wide as its columns plus 1500 twips: columns of 2000 and 4000 twips give
    // 7500, converted to pixels after the sum.
    int width = 0;
    for (const int twips : m_design.widths)
        width += twips;
    resize(FlexGrid::twipsToPixels(width + 1500), FlexGrid::twipsToPixels(5500));
}

void ConsignmentWindow::Form_Load()
{
    m_built.restore();
    LoadConsignmentList();
}

void ConsignmentWindow::LoadConsignmentList()
{
    // Emptied before the query, since an empty result returns early and would otherwise leave the
    // rows of the previous load on display.
    grdDetails->setRows(1);
    grdDetails->Clear();
    const db::Recordset rs = consignment::items(core::db(), m_design.list);
    if (rs.empty())
        return;
    grdDetails->bindRecordset(rs);
    for (int col = 0; col < int(m_design.widths.size()); ++col)
        grdDetails->setColWidth(col, m_design.widths[size_t(col)]);
}

bool ConsignmentWindow::ItemCodeExists() const
{
    return consignment::holds(core::db(), m_design.list, Text1->text());
}

void ConsignmentWindow::cmdSave_Click()
{
    // A code of blanks alone ends the click without a message. Text2 is not checked and may be
    // empty.
    if (Text1->text().trimmed().isEmpty())
        return;
    try {
        // Comes before the approval, so a code already listed ends here without one.
        if (ItemCodeExists()) {
            ui::msgBox(QStringLiteral("Format Already Exist."), ui::Ok | ui::Information, QStringLiteral("MESSAGE"));
            return;
        }
        const security::ActingUser acting;
        if (!acting.approved())
            return;
        // The laboratory's list names the logged-in employee, also when an administrator approved.
        consignment::add(core::db(), m_design.list, {Text1->text(), Text2->text()},
                         core::state().session.CurrentUser.employeecode);
    } catch (const std::exception &e) {
        // Both boxes keep their texts after a failure, so the user can try again without retyping.
        errors::reportSave(this, e, QStringLiteral("The entry was not added."));
        return;
    }
    ui::msgBox(QStringLiteral("Data Successfully Added."), ui::Ok | ui::Information, QStringLiteral("Message"));
    if (m_design.emptyAfterAdd) {
        Text1->clear();
        Text2->clear();
    }
    // The item is stored by now. The reload stands outside the try block, so its failure is not
    // reported as an entry that was not added.
    LoadConsignmentList();
}
