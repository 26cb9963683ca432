#pragma once
#include <QDate>
#include <QDateTime>
#include <functional>

// The workstation's own clock, for what the user sees proposed on a window (a report's month),
// never for what is stored: records take the server's clock (ServerClock.h). Tests pin it, so a
// window's defaults do not depend on the day the tests run.
namespace core {

QDateTime workstationNow();
QDate workstationToday();

// Installs the clock; an empty one goes back to the system's. Returns the one it replaces.
std::function<QDateTime()> setWorkstationClock(std::function<QDateTime()> clock);

} // namespace core
