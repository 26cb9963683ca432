#pragma once

namespace ui {

// Ends the program. The real one leaves the event loop with the exit code (and, when the loop
// has not started yet, tells main not to start it); tests record the request instead, so a test
// can see that a path ends the program and still go on. The caller returns right after.
class QuitService
{
public:
    virtual ~QuitService() = default;
    virtual void quit(int exitCode) = 0;
};

void quit(int exitCode = 0);

// True once the program was asked to end; main reads it before it starts the event loop.
bool quitRequested();
int quitExitCode();

// Installs the service quit uses; nullptr goes back to the real one. Returns the one it
// replaces. The caller keeps ownership.
QuitService *setQuitService(QuitService *service);

} // namespace ui
