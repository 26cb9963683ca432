#pragma once

class QSize;
class QWidget;

namespace ui {

// Where a window's controls stand, kept by the window frame (ui::show, ui::showModal) for every
// window it shows:
// - A control keeps its place while the window is open: a label that goes out of view leaves
//   its room as it was, and a label a layout places keeps the width of the longest text it
//   showed since the window opened, so the buttons beside it stay where the user saw them when
//   its text shortens. Each opening starts from the labels as built.
// - A tab bar shows every tab's caption whole, with no scroll arrows drawn over them: the window
//   is as wide as its tabs.
// - Its lists show their columns (ColumnFit.h): the window comes up as wide as its lists'
//   columns need, within its screen.
// - It opens at the same size every time: the size of its first opening, which its lists' columns
//   widened; later the columns scroll.
// - It opens inside its screen: one that would stand out past an edge (placed by its Form_Load
//   before it had its size, or widened for its lists) comes back in, as far as its size lets it.
//
// prepareLayout runs before the window's Form_Load; measureAfresh after it, so that what the
// Form_Load put in a page out of view (a tab not chosen) counts in the window's size at once, not
// from the first time the page is seen, and gives the window the size of its first opening,
// whatever its last opening or its Form_Load left; settleShown as the window comes on screen.
void prepareLayout(QWidget &window);
void measureAfresh(QWidget &window);
void settleShown(QWidget &window);
// Runs settleShown for the window each time it comes on screen (its Show event).
void settleWhenShown(QWidget &window);
// The room a window's frame (its borders and title bar) takes around it on its screen: as the
// platform tells it once the window has been shown, as the style draws one before.
QSize frameOf(const QWidget &window);
// Called from a window's Form_Load: the window comes up centred on its screen at the size it
// opens with, placed as it shows, once the frame has sized it.
void openCentred(QWidget &window);

} // namespace ui
