#pragma once
#include <QPoint>
#include <QtGlobal>

class QWidget;

// Input as the window system hands it to the program: stamped when it is pressed, on the frame's
// input clock (ui::inputNow), and delivered to the window (its QWindow, where the platform hands
// it over: a key's shortcut first, then the key) when the event loop next runs, or at once. A
// test that holds a command queues what the user pressed meanwhile and lets the loop run after.
namespace windowsystem {

// A pointer move over the window, delivered at once: the prompt input by which the frame matches
// the window system's clock with its own.
void moveOver(QWidget &window);

// A key's press and release, for whatever holds the focus in the window, pressed at `stamp`.
void queueKey(QWidget &window, int key, qint64 stamp);
// A left click at `at` of the control (its centre when none), pressed at `stamp`.
void queueClick(QWidget &control, qint64 stamp, QPoint at = QPoint(-1, -1));

} // namespace windowsystem
