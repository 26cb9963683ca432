/*
 * Answers the current time from a replaceable clock, the system's while `pinned` is empty.
 */
#include "core/WorkstationClock.h"

namespace {

std::function<QDateTime()> pinned;

} // namespace

namespace core {

QDateTime workstationNow()
{
    return pinned ? pinned() : QDateTime::currentDateTime();
}

QDate workstationToday()
{
    return workstationNow().date();
}

std::function<QDateTime()> setWorkstationClock(std::function<QDateTime()> clock)
{
    // Swaps in one step, so the caller can put the old clock back.
    return std::exchange(pinned, std::move(clock));
}

} // namespace core
