#pragma once
#include <memory>

class FlexGrid;
class FlexGridEditor;
class QWidget;

namespace films {

class CountGridEditor;

// The count-grid editor's event handlers, under the names every film window gives them: a film
// window derives from this beside its dialog class and attaches its grid once.
class CountGridSlots
{
public:
    void grdTable_Click();
    void grdTable_EnterCell();
    void grdTable_LeaveCell();
    void txtEntry_Change() {}      // the box writes every change into the cell itself
    void txtEntry_GotFocus();
    void txtEntry_KeyDown(int key);
    void txtEntry_KeyPress(int *keyAscii);

    FlexGrid *grdTable = nullptr;
    FlexGridEditor *txtEntry = nullptr;

protected:
    CountGridSlots();
    ~CountGridSlots();
    // Makes the box over the grid and connects both to the handlers, through the window's guard.
    void attachCountGrid(QWidget *window, FlexGrid *grid);

private:
    std::unique_ptr<CountGridEditor> m_countEditor;
};

} // namespace films
