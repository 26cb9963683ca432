#pragma once
#include <QString>

namespace report {

// Hears how far a long report has come and may stop it. The layout and the outputs call it
// every so often; when it answers false they stop, leave nothing half written, and throw
// Error (Cancelled).
class Progress
{
public:
    virtual ~Progress() = default;
    virtual bool advance(const QString &stage, int done, int total) = 0;
    // While false the work cannot be stopped (pages are already on their way to a printer
    // that could not take back half a job).
    virtual void setCancellable(bool cancellable) { (void)cancellable; }
};

} // namespace report
