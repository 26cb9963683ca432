#pragma once
#include "platform/types/Money.h"

#include <QString>
#include <QStringView>
#include <optional>

// The one reading of an amount a user types into a cell or a box (a price, a fee, an amount, a
// payment, a credit): the digits 0-9 with an optional point and at most two decimals, commas
// only between groups of three digits before the point ("1,500.00" and "1,500" are 1500; "1,50"
// and "1,5000" are none), blanks around it ignored. Anything else is refused: currency signs,
// letters, brackets, a trailing or inner minus, a comma for the point ("1.500,00"), a third
// decimal, inner blanks ("1 500"), digits other than 0-9 (full-width ones included), and the
// empty text where an amount is required. The leading-number reading of rt::ValMoney is for
// cells the program wrote itself, never for what a user typed.
namespace rt {

// What a field takes beyond an amount from 0 up; each caller says so where it does.
struct AmountRules
{
    // A leading minus ("-1,500.00"): a credit's or a reversal's amount. Without it any minus is
    // refused, "-0" included.
    bool sign = false;
    // The empty text reads as 0 (a cell that may be left empty); without it an amount is required.
    bool emptyIsZero = false;
    // 0 itself ("0", "0.00"); without it the amount must be above 0 (below it, with a sign).
    bool zero = true;
};

enum class AmountProblem {
    Empty,       // nothing typed where an amount is required
    NotAmount,   // characters, grouping or decimals an amount does not have, or beyond Money
    Sign,        // a minus where the field takes no sign
    Zero,        // 0 where the field takes none
};

struct TypedAmount
{
    std::optional<Money> value;
    AmountProblem problem = AmountProblem::NotAmount;   // when there is no value

    explicit operator bool() const { return value.has_value(); }
};

TypedAmount ReadTypedAmount(QStringView text, AmountRules rules = {});

// The refusal of a typed amount in the program's words, for a message that names the line and
// the cell before it ("Line 1, Price: " + ...); `typed` is the text as the user typed it.
QString TypedAmountRefusal(AmountProblem problem, QStringView typed);

} // namespace rt
