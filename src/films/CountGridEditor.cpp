#include "films/CountGridEditor.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"

namespace films {

CountGridEditor::CountGridEditor(FlexGrid &grid, FlexGridEditor &box)
    : m_grid(grid), m_box(box)
{
    // Counts are typed as they come: letters and signs stay in the cell and count by its text.
    m_box.setKeyFilter({});
}

void CountGridEditor::enterCell()
{
    if (m_grid.Row() < m_grid.FixedRows() || m_grid.Col() < m_grid.FixedCols())
        return;
    m_box.placeOverCurrentCell();
    if (m_box.isVisible()) {
        m_box.setFocus();
        // The box may have kept the focus through the move, and then no focus event selects.
        gotFocus();
    }
}

void CountGridEditor::leaveCell()
{
    m_box.hide();
}

void CountGridEditor::gotFocus()
{
    m_box.selectAll();
}

void CountGridEditor::keyDown(int key)
{
    const int row = m_grid.Row();
    if (key == Qt::Key_Up && row > 1)
        moveTo(row - 1);
    else if (key == Qt::Key_Down && row < m_grid.Rows() - 1)
        moveTo(row + 1);
}

void CountGridEditor::keyPress(int *keyAscii)
{
    if (*keyAscii == 13)
        keyDown(Qt::Key_Down);
}

void CountGridEditor::moveTo(int row)
{
    leaveCell();
    m_grid.setRow(row);
    enterCell();
}

} // namespace films
