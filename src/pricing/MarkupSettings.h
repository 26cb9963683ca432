#pragma once
#include "platform/types/Money.h"

#include <QString>
#include <QTime>
#include <array>
#include <cstddef>

namespace pricing {

// One surcharge of the department: a value and its operator ("+", "*", "-", "/"). A value of 0
// turns it off. The value is an exact decimal of four places: an amount for "+" and "-", a
// factor or divisor for "*" and "/".
struct Markup
{
    Money value;
    QString op;
};

// The surcharge conditions: the four boxes of a request window and the beyond-regular-hours flag.
enum class Condition { Stat, ER, Holiday, Portable, Beyond };
inline constexpr std::size_t ConditionCount = 5;

// A condition that is exempt is added on top of the highest mark-up limit instead of being
// replaced by it, and never counts towards the limit.
struct Exemptions
{
    bool stat = false;       // SetupExStat
    bool portable = false;   // SetupExPortable
    bool beyond = false;     // SetupExBeyond
    bool er = false;         // SetupExER
    bool holiday = false;    // SetupExHoliday

    bool of(Condition condition) const;
};

// The department's surcharge settings as a request window holds them: empty at every opening,
// filled from the department's setup row.
struct MarkupSettings
{
    Markup HighestMarkUpLimit;
    Markup BeyondRegHrsMarkUp;
    Markup Stat;               // Markup, MarkUpOperator
    Markup Portable;           // PMarkUp, Operator
    Markup ERPatient;          // ERPatientMarkUp, ERPatientOperator
    Markup Holiday;            // HolidayMarkUp, HolidayOperator
    // The regular hours; a bound that could not be read is null.
    QTime BeyondRegHrsFrom;
    QTime BeyondRegHrsTo;
    Money CompanyMarkUp;       // a percentage
    QString CompanyMode;       // the setup record's SetupCompany, as a number
    // The department's option mark-up (its row of the mark-up options).
    Money MarkUpOptionValue;
    QString MarkUpOptionOperator;
    Exemptions exempt;

    const Markup &of(Condition condition) const;
};

// Which conditions hold: the boxes as ticked, and BeyondRegHrsActive.
struct Conditions
{
    std::array<bool, ConditionCount> on{};

    bool operator[](Condition condition) const { return on[std::size_t(condition)]; }
    bool &operator[](Condition condition) { return on[std::size_t(condition)]; }
};

} // namespace pricing
