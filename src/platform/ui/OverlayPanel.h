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

// A list or panel lying over a window on view (a window shown through show or showModal, see
// Windows.h) takes the window's Escape, the frame alone sees to it: the Escape the panel's own
// controls leave and the one the window's body leaves close the panel (the one made last) and
// nothing else; the window and what was typed in it stay.

// A panel that waits for its answer (a verifier's password): while it is on view Escape does
// nothing in its window, wherever it is pressed, and the panel stays.
void ignoresEscape(QWidget &panel);

} // namespace ui
