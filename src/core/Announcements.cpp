/*
 * Holds the single announcer that the whole process shares.
 */
#include "core/Announcements.h"

namespace core {

Announcements &announcements()
{
    static Announcements shared;
    return shared;
}

} // namespace core
