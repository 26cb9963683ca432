#pragma once

namespace errors {

// The program's end from inside its event loop, by exit() rather than by leaving main: the
// window system's connection ends the program so when its display goes away (a remote session
// dropped, the display server restarted). Once watched, such an end writes one line to the
// diagnostic log (the exit code and the last warning Qt gave, which names the cause) and ends
// the process at once with that exit code. The static objects that still hold windows are not
// destroyed then: nothing may be drawn or torn down on a display that is gone.
void watchAbruptEnd();
// main is leaving in order (the windows already closed): its end runs as usual.
void endingInOrder();

} // namespace errors
