/*
 * Passes the pricing engine's calls on cells, cursor, new lines and redraw straight to a FlexGrid
 * held by reference, so the grid must outlive the adapter. The two static functions shape such a
 * grid: both take column count, headings and widths from the layout and keep the headings in row
 * 0.
 */
#include "requests/shared/FlexChargeGrid.h"

#include "pricing/ChargeLineLayout.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"

int FlexChargeGrid::rows() const { return m_grid.Rows(); }
int FlexChargeGrid::cols() const { return m_grid.Cols(); }
QString FlexChargeGrid::text(int row, int col) const { return m_grid.TextMatrix(row, col); }
void FlexChargeGrid::setText(int row, int col, const QString &text) { m_grid.setTextMatrix(row, col, text); }
int FlexChargeGrid::row() const { return m_grid.Row(); }
int FlexChargeGrid::col() const { return m_grid.Col(); }

void FlexChargeGrid::setCurrent(int row, int col)
{
    m_grid.setRow(row);
    m_grid.setCol(col);
}

void FlexChargeGrid::appendLine()
{
    m_grid.AddItem(QString());
}

void FlexChargeGrid::setRedraw(bool redraw)
{
    m_grid.setRedraw(redraw);
}

void FlexChargeGrid::applyLayout(FlexGrid &grid, const pricing::ChargeLineLayout &layout)
{
    // Cutting back to the heading row drops the lines that were there; setRows(2) below then adds
    // row 1, and the loop blanks its cells.
    grid.setRows(1);
    grid.setCols(layout.cols());
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setRows(2);
    for (int col = 0; col < layout.cols(); ++col) {
        grid.setTextMatrix(0, col, layout.plan(col).header);
        grid.setColWidth(col, layout.plan(col).width);
        grid.setTextMatrix(1, col, QString());
    }
    // Shrinking to the header row first left the cursor there; the clerk starts on the first
    // line's department.
    grid.setRow(1);
    // Column 0 is fixed, so a department column below 1 leaves the cursor's column alone.
    if (const int department = layout.column(pricing::ChargeField::Department); department >= grid.FixedCols())
        grid.setCol(department);
}

void FlexChargeGrid::bindLines(FlexGrid &grid, const pricing::ChargeLineLayout &layout, const db::Recordset &lines)
{
    grid.bindRecordset(lines, 1);
    // Comes after the bind, so the layout's columns, headings and widths stand whatever the
    // recordset brought.
    grid.setCols(layout.cols());
    for (int col = 0; col < layout.cols(); ++col) {
        grid.setTextMatrix(0, col, layout.plan(col).header);
        grid.setColWidth(col, layout.plan(col).width);
    }
}
