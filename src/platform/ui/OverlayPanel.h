#pragma once
#include <QPoint>

class QWidget;

// Panels a window lays over its own controls (a grid, a picture) and shows on demand.
namespace ui {

// The panel hides what lies under it: it fills its own background, colour scheme or not.
void makeOverlay(QWidget &panel);

// Moves the panel to `wanted` (a place in its parent), or as near to it as keeps the whole panel
// inside its parent: a panel never runs past the window's edge.
void placeInside(QWidget &panel, QPoint wanted);

// An Escape the window's body leaves while a list or panel lies over the window on view (a window
// shown through show or showModal, see Windows.h): the panel shown last is closed, as its own
// Escape would, and true; false when none is on view, the Escape then being the window's own.
bool closePanelOnView(QWidget &window);

} // namespace ui
