#include "platform/ui/Quit.h"

#include <QCoreApplication>

namespace ui {

namespace {

class ApplicationQuit final : public QuitService
{
public:
    void quit(int exitCode) override
    {
        requested = true;
        code = exitCode;
        // Leaves every running event loop; does nothing before the first one starts, which is
        // why main asks quitRequested() first.
        QCoreApplication::exit(exitCode);
    }
    bool requested = false;
    int code = 0;
};

ApplicationQuit real;
QuitService *installedQuit = nullptr;

} // namespace

void quit(int exitCode)
{
    (installedQuit ? *installedQuit : real).quit(exitCode);
}

bool quitRequested()
{
    return real.requested;
}

int quitExitCode()
{
    return real.code;
}

QuitService *setQuitService(QuitService *service)
{
    QuitService *previous = installedQuit;
    installedQuit = service;
    return previous;
}

} // namespace ui
