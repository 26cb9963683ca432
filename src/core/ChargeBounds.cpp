#include "core/ChargeBounds.h"

#include "platform/db/Connection.h"

namespace core {

namespace {

QString placeOf(int line, const QString &cell)
{
    return QStringLiteral("Line %1, %2: ").arg(line).arg(cell);
}

} // namespace

int largestQuantity(db::Connection &c)
{
    const db::Recordset rs = c.query("SELECT SettingValue FROM radiology.tbRisSettings WHERE SettingID = 52");
    if (rs.empty())
        return DefaultLargestQuantity;
    const std::optional<Money> value = Money::parse(rs.text(0, "SettingValue").trimmed());
    if (!value || value->raw() % Money::Scale != 0 || *value < Money::fromCents(100)
        || *value > Money::fromCents(qint64(1'000'000'000) * 100))
        return DefaultLargestQuantity;
    return int(value->raw() / Money::Scale);
}

std::optional<QString> quantityRefusal(int line, const QString &cell, const QString &text, int largest)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    const std::optional<Money> value = Money::parse(typed);
    const bool whole = value && value->raw() % Money::Scale == 0;
    if (whole && *value >= Money::fromCents(100) && *value <= Money::fromCents(qint64(largest) * 100))
        return std::nullopt;
    return placeOf(line, cell) + QStringLiteral("the quantity must be a whole number from 1 to %1.").arg(largest);
}

std::optional<QString> amountRefusal(int line, const QString &cell, const QString &text, bool credit)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    const std::optional<Money> value = Money::parse(typed);
    if (!value)
        return placeOf(line, cell) + QStringLiteral("\"%1\" is not an amount that can be charged.").arg(typed);
    if (*value < Money() && !credit)
        return placeOf(line, cell) + QStringLiteral("an amount cannot be below 0.");
    if (*value > LargestChargeAmount || *value < -LargestChargeAmount)
        return placeOf(line, cell) + QStringLiteral("%1 is more than a charge can hold.").arg(typed);
    return std::nullopt;
}

} // namespace core
