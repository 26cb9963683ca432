#pragma once
#include <QString>

class QLockFile;

// The program's entry procedure, after the application object exists.
namespace shell {

// Where the lock of the running copy lives: the user's runtime directory, so each user session
// on a workstation runs one copy of its own.
QString instanceLockPath();

// Refuses to run beside another copy that holds the lock (it says so and returns false, having
// shown no window); otherwise keeps the lock, makes the message boxes core's prompter, shows the
// main window, whose load handler runs the start-up and the log-in, and returns true when the
// program goes on into its event loop. The lock goes with the process: a copy that crashed
// leaves a lock that the next start takes over.
bool Main(QLockFile &instanceLock);

} // namespace shell
