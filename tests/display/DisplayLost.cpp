// Loaded into the program (LD_PRELOAD) by display-lost-test where no display server can be
// started and stopped: once a window of the program is on screen, the display goes away as the
// window system's connection meets it (its warning, then exit(1) from inside the event loop).
// From then on a window torn down would talk to a display that is gone, which ends the process
// by a signal: here, any widget destroyed after that moment aborts the process, so a window torn
// down by a static destructor shows as the signal it would be.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

void loseDisplayOnceAWindowShows()
{
    bool shown = false;
    for (QWidget *w : QApplication::topLevelWidgets())
        shown = shown || w->isVisible();
    if (!shown) {
        QTimer::singleShot(100, qApp, loseDisplayOnceAWindowShows);
        return;
    }
    for (QWidget *w : QApplication::allWidgets())
        QObject::connect(w, &QObject::destroyed, [] { std::abort(); });
    qWarning("The X11 connection broke (error 1). Did the X11 server die?");
    std::exit(1);
}

struct LoseTheDisplay
{
    LoseTheDisplay()
    {
        std::thread([] {
            using namespace std::chrono_literals;
            while (!QCoreApplication::instance())
                std::this_thread::sleep_for(50ms);
            // The application object is being made: let it finish before anything is posted to it.
            std::this_thread::sleep_for(500ms);
            QMetaObject::invokeMethod(QCoreApplication::instance(), loseDisplayOnceAWindowShows, Qt::QueuedConnection);
        }).detach();
    }
} loseTheDisplay;

} // namespace
