#pragma once
#include "platform/db/Error.h"
#include "platform/types/Money.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace db { class Connection; }

// The bounds of what one charge line or one stock-card line may carry. The windows test a line
// against them before a save (naming the line and the cell); the writers of billing's charges,
// the cash assessments, the credit-memo advices and the stock cards test every value they are
// handed again and refuse the whole save with the same words, so that no path writes past them.
namespace limits {

// The largest amount a charge may carry: fifteen significant digits with the cents, which both
// backends keep to the cent (the embedded file stores an amount as a binary double, the server
// as numeric(19,4)), and far below the range of `Money` itself, so that a slip's sum cannot
// overflow it.
inline constexpr Money LargestChargeAmount = Money::fromCents(999'999'999'999'999);

// The feature settings that bound a line, and their values when a site has set none.
inline constexpr int LargestQuantitySetting = 52;
inline constexpr int LargestPriceSetting = 53;
inline constexpr int DefaultLargestQuantity = 999;
inline constexpr Money DefaultLargestPrice = Money::fromCents(100'000'000);

// The largest quantity of one line: the setting when it holds a whole number of at least 1 (and
// at most a billion), else DefaultLargestQuantity.
int largestQuantity(db::Connection &connection);
// The largest price or fee typed on one line: the setting when it holds an amount above 0 and
// within LargestChargeAmount, else DefaultLargestPrice.
Money largestPrice(db::Connection &connection);

// Whether a setting's text is a value the bound can take (what Setup lets a user store).
bool isLargestQuantity(const QString &text);
bool isLargestPrice(const QString &text);

// A charge is written above 0; a credit (a cancellation's reversal, a credit memo) below.
enum class Sign { Charge, Credit };

// The one reading of a typed quantity, for the cell, the window's check and the writer alike: a
// whole number read as rt::ReadTypedAmount reads an amount ("12", " 12 ", "2.00", "1,000"), with
// a leading minus for a credit; none for a fraction, a plus, an exponent, inner blanks, letters
// or digits other than 0-9.
std::optional<qint64> wholeNumber(const QString &text);

// `place` names the line and the cell ("Line 1, Quantity: ", or "Quantity: " at a writer). A
// quantity is a whole number from 1 to `largest` (from -largest to -1 for a credit).
std::optional<QString> quantityRefusal(const QString &place, const QString &text, int largest, Sign sign = Sign::Charge);
// An amount is a number, not below 0 for a charge and not above it for a credit, and within
// `largest` either way.
std::optional<QString> amountRefusal(const QString &place, const QString &text, Sign sign = Sign::Charge,
                                     Money largest = LargestChargeAmount);
// A typed price or fee is an amount not beyond the largest price the settings allow.
std::optional<QString> priceRefusal(const QString &place, const QString &text, Money largest);
// A payment of a reader's or doctor's fee, as typed: an amount above 0 and not beyond the
// largest price or fee. The window tests the box with it and the writer the text it is sent.
std::optional<QString> paymentRefusal(const QString &place, const QString &text, Money largest);
// The most a charge line of `quantity` may carry: the largest price or fee for each, within
// LargestChargeAmount.
Money largestLineAmount(Money largestPrice, qint64 quantity);
// A line's amount (typed on a line whose amount can be edited, or handed to a writer) is an
// amount not beyond largestLineAmount.
std::optional<QString> lineAmountRefusal(const QString &place, const QString &text, qint64 quantity,
                                         Money largestPrice);

// A writer's refusal: nothing of the save is written (the save's transaction rolls back), and
// the user reads the refusal as it stands.
class Refused : public db::Error
{
public:
    explicit Refused(const QString &text) : db::Error(db::Error::Kind::Constraint, text) {}
};

// The writers' tests of the values they are handed; each throws Refused.
qint64 checkedQuantity(db::Connection &connection, const QVariant &value, Sign sign = Sign::Charge);
Money checkedAmount(const QVariant &value, Sign sign = Sign::Charge);
// A fee charged on its own (a reader's, a doctor's): an amount not beyond the largest price.
Money checkedFee(db::Connection &connection, const QVariant &value, Sign sign = Sign::Charge);
// A fee payment's amount as typed (paymentRefusal with the settings' largest price or fee).
Money checkedPayment(db::Connection &connection, const QVariant &value);
// A charge line's amount: not beyond the largest price or fee for each of its `quantity`.
Money checkedLineAmount(db::Connection &connection, const QVariant &value, qint64 quantity);
// A credit taking back a charge: a quantity from -`quantity` to -1 and an amount from -`amount`
// to 0, whatever the settings say today.
qint64 checkedReversedQuantity(const QVariant &value, qint64 quantity);
Money checkedReversedAmount(const QVariant &value, Money amount);

} // namespace limits
