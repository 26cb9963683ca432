/*
 * Lists the quantitative measurement rows in a grid and lays an entry box over the data cell that
 * becomes current. The constructor builds the widgets and wires the cell signals, and Form_Load
 * fills and titles the grid. grdTable_EnterCell then brings the box to the cell, and leaving the
 * cell hides it again.
 */
#include "results/editor/frmResultTables.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "platform/ui/Guard.h"

#include <QVBoxLayout>

frmResultTables::frmResultTables(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmResultTables"));
    setWindowTitle(QStringLiteral("Result Value Tables"));
    auto *layout = new QVBoxLayout(this);
    grdTable = new FlexGrid(this);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    layout->addWidget(grdTable);
    txtEntry = new FlexGridEditor(grdTable);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setStyleSheet(QStringLiteral("background-color: #FFFFE1"));
    // The box writes each change into its cell itself; nothing goes back to the table.
    resize(FlexGrid::twipsToPixels(9000), FlexGrid::twipsToPixels(4500));
    ui::connect(grdTable, &FlexGrid::EnterCell, this, &frmResultTables::grdTable_EnterCell);
    // Clicking runs the same handler, so a click on the cell that is already current also brings
    // the box up.
    ui::connect(grdTable, &FlexGrid::Click, this, &frmResultTables::grdTable_EnterCell);
    ui::connect(grdTable, &FlexGrid::LeaveCell, this, [this] { txtEntry->hide(); });
}

void frmResultTables::Form_Load()
{
    txtEntry->hide();
    grdTable->bindRecordset(core::db().query("SELECT ResultCaption, Val, Normal, RESULtCAPTION2, Values2, Normal2 "
                                             "FROM radiology.tbResultQuantitativeMeasurements ORDER BY ID"));
    // The headings the department reads, two of each kind side by side.
    const char *const headings[] = {"", "Value", "Normal Values", "", "Value", "Normal Values"};
    // Titles start at column 1: headings[0] goes to column 1 and headings[5] to column 6. A grid
    // with fewer columns ends the loop early.
    for (int col = 0; col < 6 && col + 1 < grdTable->Cols(); ++col)
        grdTable->setTextMatrix(0, col + 1, QLatin1String(headings[col]));
}

void frmResultTables::grdTable_EnterCell()
{
    // The fixed rows and columns are headings, so the box is not placed over them.
    if (grdTable->Row() < grdTable->FixedRows() || grdTable->Col() < grdTable->FixedCols())
        return;
    txtEntry->placeOverCurrentCell();
    if (txtEntry->isVisible() && txtEntry->isEnabled())
        txtEntry->setFocus();
}
