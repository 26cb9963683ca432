/*
 * Decides whether quantities and amounts lie within their bounds. The refusal functions return a
 * message for typed text, or nothing when it is accepted; the checked functions, for writers,
 * throw Refused with a message or return the value read. Text goes through rt::ReadTypedAmount in
 * both, so window and writer read it by the same rules. The largest quantity and price are read
 * from the settings table at each call, with a default for an unusable value, while
 * LargestChargeAmount is a fixed cap above them.
 */
#include "database/ChargeLimits.h"

#include "platform/db/Connection.h"
#include "platform/types/TypedAmount.h"

#include <algorithm>

namespace limits {

namespace {

// Keeps every accepted setting within an int, which largestQuantity returns (at most
// 2,147,483,647).
constexpr qint64 LargestQuantityAllowed = 1'000'000'000;

QString settingText(db::Connection &c, int id)
{
    const db::Recordset rs =
        c.query("SELECT SettingValue FROM radiology.tbRisSettings WHERE SettingID = :id", {{":id", id}});
    // A missing row reads as empty text, so the callers fall back on their defaults.
    return rs.empty() ? QString() : rs.text(0, "SettingValue").trimmed();
}

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

std::optional<qint64> wholeNumber(const QString &text)
{
    // Read as a typed amount is, a credit's minus allowed: "+3", "1e2", "1 5" or "1.5" is no
    // quantity, never 3, 100, 15 or 2.
    const rt::TypedAmount read = rt::ReadTypedAmount(text, {.sign = true});
    // The raw value counts units of 1/Scale: 5 is held as 5 times Scale and divides evenly, while
    // 1.5 leaves half of Scale as a remainder and is refused.
    if (!read || read.value->raw() % Money::Scale != 0)
        return std::nullopt;
    return read.value->raw() / Money::Scale;
}

bool isLargestQuantity(const QString &text)
{
    const std::optional<qint64> n = wholeNumber(text);
    return n && *n >= 1 && *n <= LargestQuantityAllowed;
}

bool isLargestPrice(const QString &text)
{
    // Zero is refused, because a largest price of 0 would leave no charge above 0 possible.
    const rt::TypedAmount m = rt::ReadTypedAmount(text, {.zero = false});
    return m && *m.value <= LargestChargeAmount;
}

int largestQuantity(db::Connection &c)
{
    const QString text = settingText(c, LargestQuantitySetting);
    // The text is dereferenced only after the test accepted it, and that test's upper bound makes
    // the cast to int fit.
    return isLargestQuantity(text) ? int(*wholeNumber(text)) : DefaultLargestQuantity;
}

Money largestPrice(db::Connection &c)
{
    const QString text = settingText(c, LargestPriceSetting);
    return isLargestPrice(text) ? *rt::ReadTypedAmount(text).value : DefaultLargestPrice;
}

std::optional<QString> quantityRefusal(const QString &place, const QString &text, int largest, Sign sign)
{
    const std::optional<qint64> n = wholeNumber(text);
    // Zero fits neither sign: with a largest of 100, a charge takes 1 to 100 and a credit -100 to
    // -1.
    if (sign == Sign::Charge) {
        if (n && *n >= 1 && *n <= largest)
            return std::nullopt;
        return place + QStringLiteral("the quantity must be a whole number from 1 to %1.").arg(largest);
    }
    if (n && *n <= -1 && *n >= -qint64(largest))
        return std::nullopt;
    return place + QStringLiteral("a credit's quantity must be a whole number from -%1 to -1.").arg(largest);
}

std::optional<QString> amountRefusal(const QString &place, const QString &text, Sign sign, Money largest)
{
    const QString typed = text.trimmed();
    // An amount left blank is accepted here; checkedMoney reads it as 0.
    if (typed.isEmpty())
        return std::nullopt;
    // A minus is readable only for a credit, so a negative charge already fails in the reading.
    // For a credit "-5" and "0" pass, and "5" is refused by the next test.
    const rt::TypedAmount read = rt::ReadTypedAmount(typed, {.sign = sign == Sign::Credit});
    if (!read)
        return place + rt::TypedAmountRefusal(read.problem, typed);
    const Money value = *read.value;
    if (value > Money() && sign == Sign::Credit)
        return place + QStringLiteral("a credit's amount cannot be above 0.");
    // The wording depends on which bound was given: the fixed cap, or the largest price of the
    // settings.
    if (value > largest || value < -largest)
        return place + (largest == LargestChargeAmount
                            ? QStringLiteral("%1 is more than a charge can hold.").arg(typed)
                            : QStringLiteral("%1 is more than the largest price or fee, %2.").arg(typed, largest.toString()));
    return std::nullopt;
}

std::optional<QString> priceRefusal(const QString &place, const QString &text, Money largest)
{
    return amountRefusal(place, text, Sign::Charge, largest);
}

std::optional<QString> paymentRefusal(const QString &place, const QString &text, Money largest)
{
    const QString typed = text.trimmed();
    // Stricter than amountRefusal: a blank text gets no early pass, and 0 is no payment.
    const rt::TypedAmount read = rt::ReadTypedAmount(typed, {.zero = false});
    if (!read) {
        return place + (read.problem == rt::AmountProblem::NotAmount ? QStringLiteral("\"%1\" is not an amount.").arg(typed)
                                                                     : rt::TypedAmountRefusal(read.problem, typed));
    }
    if (*read.value > largest)
        return place + QStringLiteral("%1 is more than the largest price or fee, %2.").arg(typed, largest.toString());
    return std::nullopt;
}

Money largestLineAmount(Money largestPrice, qint64 quantity)
{
    // A quantity below 1 cannot multiply the bound, so the bound for one unit holds.
    if (quantity < 1)
        return largestPrice;
    // Divides instead of multiplying first, so the product cannot overflow. With a cap of 1000 and
    // a price of 300, quantity 3 gives 333, not below 300, so the bound is 900; quantity 4 gives
    // 250, so the cap of 1000 holds instead of 1200.
    return largestPrice.raw() > LargestChargeAmount.raw() / quantity ? LargestChargeAmount : largestPrice * quantity;
}

std::optional<QString> lineAmountRefusal(const QString &place, const QString &text, qint64 quantity,
                                         Money largestPrice)
{
    // The reading and the fixed cap come first; the dereference below relies on that, since text
    // that got through is either blank or readable.
    if (auto refusal = amountRefusal(place, text))
        return refusal;
    const QString typed = text.trimmed();
    if (typed.isEmpty() || *rt::ReadTypedAmount(typed).value <= largestLineAmount(largestPrice, quantity))
        return std::nullopt;
    if (quantity <= 1)
        return place + QStringLiteral("%1 is more than the largest price or fee, %2.").arg(typed, largestPrice.toString());
    return place + QStringLiteral("%1 is more than %2 times the largest price or fee, %3.")
                       .arg(typed)
                       .arg(quantity)
                       .arg(largestPrice.toString());
}

qint64 checkedQuantity(db::Connection &c, const QVariant &value, Sign sign)
{
    const QString text = textOf(value);
    if (auto refusal = quantityRefusal(QStringLiteral("Quantity: "), text, largestQuantity(c), sign))
        throw Refused(*refusal);
    // quantityRefusal accepted this same text, so it surely holds a whole number.
    return *wholeNumber(text);
}

namespace {

// An amount handed as Money is tested exactly and named by its text in cents; any other value by
// its text.
Money checkedMoney(const QVariant &value, Sign sign, const QString &place, Money largest)
{
    // A writer is handed amounts as a Money, a number, or text as a cell holds it ("0.00",
    // "1,500.00"): read exactly, then bounded and signed as a Money is.
    Money m;
    if (value.metaType() == QMetaType::fromType<Money>()) {
        m = value.value<Money>();
    } else if (value.metaType() == QMetaType::fromType<double>() || value.metaType() == QMetaType::fromType<int>()
               || value.metaType() == QMetaType::fromType<qlonglong>()) {
        m = Money::fromDouble(value.toDouble());
    } else {
        const QString text = textOf(value).trimmed();
        // A null or blank value is 0 and returns before the sign test, as 0 suits a charge and a
        // credit alike.
        if (text.isEmpty())
            return Money();
        // Text is read as a typed amount is, whoever sent it: a path that skipped its window's
        // test is refused here, never read more loosely ("1e3", "+5", "12.3456").
        const rt::TypedAmount read = rt::ReadTypedAmount(text, {.sign = true});
        if (!read)
            throw Refused(place + rt::TypedAmountRefusal(rt::AmountProblem::NotAmount, text));
        m = *read.value;
    }
    // Zero passes for either sign; otherwise a charge must be positive and a credit negative.
    const bool signed_ = sign == Sign::Charge ? m >= Money() : m <= Money();
    // The refusal text is built from cents, so a value a fraction of a cent above a bound of
    // 100.00 may look acceptable to amountRefusal. It then returns nothing, and the fallback
    // message names the value through toDbText.
    if (!signed_ || m > largest || m < -largest) {
        // Text in cents may hide a fraction past the bound: the exact value decides.
        throw Refused(amountRefusal(place, m.toString(), sign, largest)
                          .value_or(place + QStringLiteral("%1 cannot be charged.").arg(m.toDbText())));
    }
    return m;
}

} // namespace

Money checkedAmount(const QVariant &value, Sign sign)
{
    return checkedMoney(value, sign, QStringLiteral("Amount: "), LargestChargeAmount);
}

Money checkedFee(db::Connection &c, const QVariant &value, Sign sign)
{
    // A fee is held to the largest price of the settings, whereas checkedAmount knows only the
    // fixed cap.
    return checkedMoney(value, sign, QStringLiteral("Fee: "), largestPrice(c));
}

Money checkedPayment(db::Connection &c, const QVariant &value)
{
    // A Money is turned into its text first, so it meets the same test as a typed payment, and the
    // returned value is read back from that text.
    const QString text = value.metaType() == QMetaType::fromType<Money>() ? value.value<Money>().toString() : textOf(value);
    if (const std::optional<QString> refusal = paymentRefusal(QStringLiteral("Amount Paid: "), text, largestPrice(c)))
        throw Refused(*refusal);
    return *rt::ReadTypedAmount(text).value;
}

Money checkedLineAmount(db::Connection &c, const QVariant &value, qint64 quantity)
{
    // First the fixed cap, then the bound that grows with the quantity: a largest price of 50 and
    // a quantity of 3 allow up to 150.
    const Money amount = checkedAmount(value);
    const Money largest = largestPrice(c);
    if (amount > largestLineAmount(largest, quantity))
        throw Refused(*lineAmountRefusal(QStringLiteral("Amount: "), amount.toString(), quantity, largest));
    return amount;
}

qint64 checkedReversedQuantity(const QVariant &value, qint64 quantity)
{
    const QString text = textOf(value);
    // The charge's own quantity is the limit, not the setting: a charge of 5 can be reversed by -5
    // to -1. It is capped before the cast so that it fits an int.
    if (auto refusal = quantityRefusal(QStringLiteral("Quantity: "), text, int(std::min<qint64>(quantity, LargestQuantityAllowed)),
                                       Sign::Credit))
        throw Refused(*refusal);
    return *wholeNumber(text);
}

Money checkedReversedAmount(const QVariant &value, Money amount)
{
    const Money credit = checkedAmount(value, Sign::Credit);
    // The credit is 0 or negative here, so its negation is its size: against a charge of 100.00,
    // -100.00 passes and -100.01 is refused.
    if (-credit > amount)
        throw Refused(QStringLiteral("Amount: %1 takes back more than the charge it reverses, %2.")
                          .arg(credit.toString(), amount.toString()));
    return credit;
}

} // namespace limits
