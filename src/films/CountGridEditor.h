#pragma once

class FlexGrid;
class FlexGridEditor;

// The count editing of the film windows: the text box floats over the current count cell, every
// keystroke lands in the cell at once, and Up, Down and Enter walk the column. Any character may
// be typed; the window reads the count from the text when it takes the counts. The fixed code
// and size columns are never entered. Each window calls these from its own grid and box events.
namespace films {

class CountGridEditor
{
public:
    CountGridEditor(FlexGrid &grid, FlexGridEditor &box);

    // Covers the current cell with the box, holding the cell's text, and gives it the focus.
    void enterCell();
    void leaveCell();
    // The whole text is selected, so that typing replaces the count.
    void gotFocus();
    void keyDown(int key);
    void keyPress(int *keyAscii);

private:
    void moveTo(int row);

    FlexGrid &m_grid;
    FlexGridEditor &m_box;
};

} // namespace films
