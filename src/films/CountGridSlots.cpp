/*
 * Routes the events of a film window's count grid and its floating text box to one
 * CountGridEditor. attachCountGrid must run before the handlers are used, since it creates the box
 * and the editor they dereference; the handlers add no logic of their own.
 */
#include "films/CountGridSlots.h"

#include "films/CountGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "platform/ui/Guard.h"

namespace films {

CountGridSlots::CountGridSlots() = default;
// Defined here, where CountGridEditor is a complete type: the header only declares it, and
// unique_ptr cannot delete an incomplete type.
CountGridSlots::~CountGridSlots() = default;

void CountGridSlots::attachCountGrid(QWidget *window, FlexGrid *grid)
{
    grdTable = grid;
    txtEntry = new FlexGridEditor(grid);
    m_countEditor = std::make_unique<CountGridEditor>(*grdTable, *txtEntry);
    ui::connect(grdTable, &FlexGrid::Click, window, [this] { grdTable_Click(); });
    ui::connect(grdTable, &FlexGrid::EnterCell, window, [this] { grdTable_EnterCell(); });
    ui::connect(grdTable, &FlexGrid::LeaveCell, window, [this] { grdTable_LeaveCell(); });
    ui::connect(txtEntry, &FlexGridEditor::Change, window, [this] { txtEntry_Change(); });
    ui::connect(txtEntry, &FlexGridEditor::GotFocus, window, [this] { txtEntry_GotFocus(); });
    ui::connect(txtEntry, &FlexGridEditor::KeyDown, window,
                [this](int key, Qt::KeyboardModifiers) { txtEntry_KeyDown(key); });
    ui::connect(txtEntry, &FlexGridEditor::KeyPress, window, [this](int *key) { txtEntry_KeyPress(key); });
}

// Enters the cell again, so that a click can bring a hidden box back over the current cell.
void CountGridSlots::grdTable_Click()
{
    grdTable_EnterCell();
}

void CountGridSlots::grdTable_EnterCell()
{
    m_countEditor->enterCell();
}

void CountGridSlots::grdTable_LeaveCell()
{
    m_countEditor->leaveCell();
}

void CountGridSlots::txtEntry_GotFocus()
{
    m_countEditor->gotFocus();
}

void CountGridSlots::txtEntry_KeyDown(int key)
{
    m_countEditor->keyDown(key);
}

void CountGridSlots::txtEntry_KeyPress(int *keyAscii)
{
    m_countEditor->keyPress(keyAscii);
}

} // namespace films
