#pragma once
#include <QPoint>

class QFrame;
class QGroupBox;
class QString;
class QWidget;

// Panels a window lays over its own controls (a grid, a picture) and shows on demand.
namespace ui {

// The panel hides what lies under it: it fills its own background, colour scheme or not.
void makeOverlay(QWidget &panel);

// Moves the panel to `wanted` (a place in its parent), or as near to it as keeps the whole panel
// inside its parent: a panel never runs past the window's edge.
void placeInside(QWidget &panel, QPoint wanted);

// A panel a command shows over `under` (a control of the panel's window), out of the window's
// layout: nothing else in the window moves when it shows or hides, and the window keeps its size.
// It paints its background; each time it shows it takes its own size (no larger than its parent)
// and lies from `under`'s top left corner as near as keeps it inside its parent, above the
// controls there. Its controls go in the box returned, which carries `caption`.
QGroupBox &showsOver(QFrame &panel, QWidget &under, const QString &caption);

// A list or panel lying over a window on view (a window shown through show or showModal, see
// Windows.h) takes the window's Escape, the frame alone sees to it: the Escape the panel's own
// controls leave and the one the window's body leaves close the panel (the one made last) and
// nothing else; the window and what was typed in it stay.

// A panel that waits for its answer (a verifier's password): while it is on view Escape does
// nothing in its window, wherever it is pressed, and the panel stays.
void ignoresEscape(QWidget &panel);

} // namespace ui
