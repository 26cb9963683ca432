/*
 * Tests the cells of a charge line against the shared charge limits. Each check turns the line and
 * cell into a place text and passes it on with the typed value, so the rules themselves stay in
 * the limits namespace. An empty result means the cell is accepted.
 */
#include "core/ChargeBounds.h"

#include "platform/types/TypedAmount.h"

namespace core {

namespace {

QString placeOf(int line, const QString &cell)
{
    return QStringLiteral("Line %1, %2: ").arg(line).arg(cell);
}

} // namespace

std::optional<QString> quantityRefusal(int line, const QString &cell, const QString &text, int largest)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return limits::quantityRefusal(placeOf(line, cell), text, largest);
}

std::optional<QString> amountRefusal(int line, const QString &cell, const QString &text, bool credit)
{
    const QString typed = text.trimmed();
    // A credit's cell may hold either sign: the credit window writes it negated.
    const rt::TypedAmount value = rt::ReadTypedAmount(typed, {.sign = true});
    // Only a negative value on a credit line is held to the credit bounds: -50 is, while 50 on the
    // same line is tested as a charge.
    const bool below = credit && value && *value.value < Money();
    return limits::amountRefusal(placeOf(line, cell), text, below ? limits::Sign::Credit : limits::Sign::Charge);
}

std::optional<QString> priceRefusal(int line, const QString &cell, const QString &text, Money largest)
{
    return limits::priceRefusal(placeOf(line, cell), text, largest);
}

std::optional<QString> lineAmountRefusal(int line, const QString &cell, const QString &text, qint64 quantity,
                                         Money largestPrice)
{
    return limits::lineAmountRefusal(placeOf(line, cell), text, quantity, largestPrice);
}

} // namespace core
