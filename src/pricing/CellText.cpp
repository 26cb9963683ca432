#include "pricing/CellText.h"

#include "platform/types/Convert.h"
#include "platform/types/Decimal.h"
#include "platform/types/TypedAmount.h"

namespace pricing::cell {

namespace {

// Beyond it a typed quantity is read as before; every bound refuses it long before.
constexpr qint64 LargestTypedQuantity = 1000000000;

} // namespace

Money money(QStringView text)
{
    // A cell a clerk typed reads as the save reads it ("1,500.00" is 1500, never 1); a text that is
    // no typed amount (a doctor's name, a surcharge's "+ 200", a price kept to four decimals) by the
    // number it begins with, as the old grids read every cell. The save refuses the typed texts
    // that are no amount before it charges anything.
    if (const rt::TypedAmount typed = rt::ReadTypedAmount(text, {.sign = true, .emptyIsZero = true}))
        return *typed.value;
    return rt::ValMoney(text);
}

Money quantity(QStringView text)
{
    // A whole number as a clerk types it reads as the bounds and the stock writer read it
    // ("1,000" is 1000, never 1); any other text by the number it begins with.
    if (const std::optional<Decimal> typed = Decimal::parseTyped(text.trimmed()); typed && typed->exponent >= 0)
        if (const std::optional<qint64> whole = typed->toScaled(0); whole && *whole <= LargestTypedQuantity)
            return Money::fromCents(*whole * 100);
    return rt::ValMoney(text);
}

bool isOne(QStringView text)
{
    return rt::ValMoney(text) == Money::fromCents(100);
}

QString amount(const Money &value)
{
    return value.toString();
}

QString plain(const Money &value)
{
    // Money keeps four decimals; the plain form drops the zeros a number would not show.
    QString text = value.toDbText();
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString requestType(const QString &op, const Money &value)
{
    // The old number-to-text form: a blank for the sign of a value not below 0, no zero before
    // the point (" 200", " .25", "-.5").
    const bool negative = value < Money();
    QString digits = plain(negative ? -value : value);
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    return op + (negative ? QLatin1Char('-') : QLatin1Char(' ')) + digits;
}

} // namespace pricing::cell
