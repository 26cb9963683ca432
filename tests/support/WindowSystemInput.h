#pragma once
#include "platform/ui/MessageBox.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>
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
// The same click pressed now and delivered at once.
void click(QWidget &control, QPoint at = QPoint(-1, -1));

// While this lives a window of its own holds the activation: the program's other windows are not
// active, as a display without a window manager leaves them once a box or a window over them
// closed. A click on one of them reaches it before the activation that click asks for.
class ActivationElsewhere
{
public:
    ActivationElsewhere();
    ~ActivationElsewhere();
    ActivationElsewhere(const ActivationElsewhere &) = delete;
    ActivationElsewhere &operator=(const ActivationElsewhere &) = delete;

private:
    QPointer<QWidget> m_holder;
};

// Message boxes as a desktop shows them: while this lives, each message is a window of its own
// that takes the activation from the window it is shown over for as long as it is answered (by
// the service installed before), as a box does. As it closes, the window under it is activated
// and loses the activation again at once (the toolkit gives it back, the display takes it away);
// the program goes on first, and the test activates the window afterwards, as the window manager
// does (activateAgain).
class BoxesTakeTheKeyboard final : public ui::MessageService
{
public:
    BoxesTakeTheKeyboard();
    ~BoxesTakeTheKeyboard() override;
    BoxesTakeTheKeyboard(const BoxesTakeTheKeyboard &) = delete;
    BoxesTakeTheKeyboard &operator=(const BoxesTakeTheKeyboard &) = delete;

    ui::Answer show(QWidget *parent, const ui::Message &message) override;
    int shown = 0;

private:
    ui::MessageService *m_previous;
    // What holds the activation between the box closed and the window activated again.
    QPointer<QWidget> m_between;
};

// The window manager activates the window the user worked in once the box or window over it
// closed: true when it is active.
bool activateAgain(QWidget &window);

} // namespace windowsystem
