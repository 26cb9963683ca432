/*
 * Reads a typed amount into Money and words the refusal when it cannot. The text is trimmed,
 * stripped of a minus and split at the first point; wholeDigits then checks the part before it.
 * The amount is built as whole cents in integers, and the field's rules on sign and zero are
 * applied last, so text that is malformed is reported as such whatever the rules say.
 */
#include "platform/types/TypedAmount.h"

#include <QList>

#include <limits>

namespace rt {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The whole part: plain digits, or groups of three after a first group of one to three that
// does not start with 0 ("1,500", "12,345,678"). Its digits without the commas, or none.
std::optional<QString> wholeDigits(QStringView whole)
{
    if (!whole.contains(QLatin1Char(','))) {
        for (const QChar c : whole)
            if (!isDigit(c))
                return std::nullopt;
        return whole.toString();
    }
    QString digits;
    const QList<QStringView> groups = whole.split(QLatin1Char(','));
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const QStringView group = groups[g];
        // A leading 0 is refused only in grouped text: "0,500" is no amount, while "0500" without
        // a comma passes and reads as 500.
        if (group.isEmpty() || group.size() > 3 || (g > 0 && group.size() != 3)
            || (g == 0 && group[0] == QLatin1Char('0')))
            return std::nullopt;
        for (const QChar c : group)
            if (!isDigit(c))
                return std::nullopt;
        digits += group;
    }
    return digits;
}

} // namespace

TypedAmount ReadTypedAmount(QStringView text, AmountRules rules)
{
    QStringView t = text.trimmed();
    if (t.isEmpty()) {
        // The zero rule is not consulted here: an empty cell reads as 0 even where a typed 0 is
        // refused.
        if (rules.emptyIsZero)
            return {Money(), AmountProblem::Empty};
        return {std::nullopt, AmountProblem::Empty};
    }
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative)
        t = t.mid(1);
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    const QStringView whole = point < 0 ? t : t.left(point);
    const QStringView fraction = point < 0 ? QStringView() : t.mid(point + 1);
    const std::optional<QString> digits = wholeDigits(whole);
    // One side of the point may be empty, so "5." is 5.00 and ".5" is 0.50, but "." or a lone "-"
    // is refused. A second point ends up in the fraction and fails the digit check below.
    if (!digits || fraction.size() > 2 || (digits->isEmpty() && fraction.isEmpty()))
        return {std::nullopt, AmountProblem::NotAmount};
    qint64 cents = 0;
    for (const QChar c : fraction) {
        if (!isDigit(c))
            return {std::nullopt, AmountProblem::NotAmount};
    }
    // Beyond Money's range (about 922 trillion) is no amount; the bounds of a charge lie far
    // below it.
    QString plain = *digits;
    // Leading zeros go before the length test, so that they do not count towards its 15 digits.
    while (plain.size() > 1 && plain.startsWith(QLatin1Char('0')))
        plain.remove(0, 1);
    // With at most 15 digits the cents stay below 10^17, so the arithmetic below cannot overflow.
    if (plain.size() > 15)
        return {std::nullopt, AmountProblem::NotAmount};
    for (const QChar c : plain)
        cents = cents * 10 + (c.unicode() - '0');
    cents *= 100;
    if (!fraction.isEmpty())
        cents += (fraction[0].unicode() - '0') * 10 + (fraction.size() > 1 ? fraction[1].unicode() - '0' : 0);
    // Dividing first gives 922337203685477 whole units, or 92233720368547700 cents; fromCents
    // multiplies by 100 once more, and up to this bound that still fits in 64 bits.
    if (cents > std::numeric_limits<qint64>::max() / Money::Scale * 100)
        return {std::nullopt, AmountProblem::NotAmount};
    if (negative && !rules.sign)
        return {std::nullopt, AmountProblem::Sign};
    if (cents == 0 && !rules.zero)
        return {std::nullopt, AmountProblem::Zero};
    // The problem means nothing beside a value, so callers test the value first.
    return {Money::fromCents(negative ? -cents : cents), AmountProblem::NotAmount};
}

QString TypedAmountRefusal(AmountProblem problem, QStringView typed)
{
    switch (problem) {
    case AmountProblem::Empty:
        return QStringLiteral("an amount is required.");
    case AmountProblem::Sign:
        return QStringLiteral("an amount cannot be below 0.");
    case AmountProblem::Zero:
        return QStringLiteral("the amount must be more than 0.");
    case AmountProblem::NotAmount:
        break;
    }
    return QStringLiteral("\"%1\" is not an amount that can be charged.").arg(typed.trimmed());
}

} // namespace rt
