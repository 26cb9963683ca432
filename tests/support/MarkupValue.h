#pragma once
#include "platform/types/Money.h"

// A mark-up value a test writes as a number literal (0.25, 200), as the exact decimal the
// settings hold.
inline Money markupValue(double value)
{
    return Money::fromDouble(value);
}
