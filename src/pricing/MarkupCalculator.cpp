/*
 * Works out the surcharges of one grid line and folds them into its Amount. recompute drives the
 * rest: it resets Amount and the mark-up columns, lets the compute methods fill a column for each
 * condition that holds, and has ComputeAmountMarkup add them up and clear them. The grid's cells
 * are the only store between these steps, so their order matters. Settings, conditions and variant
 * are held by reference, so a change to them takes effect at the next recomputation, and they must
 * outlive the calculator.
 */
#include "pricing/MarkupCalculator.h"

#include "pricing/CellText.h"
#include "pricing/ChargeGrid.h"
#include "pricing/ChargeLine.h"
#include "pricing/ChargeLineLayout.h"
#include "pricing/MarkupVariant.h"
#include "pricing/PricingHost.h"

#include <limits>
#include <stdexcept>

namespace pricing {

using F = ChargeField;

const QString MarkupCalculator::UnknownOperatorMessage =
    QStringLiteral("Mark-up operator is not recognized. Check Radio Setup");

namespace {

// Each surcharge is worked out from Price and written to its own column, so this order does not
// change the amounts.
constexpr Condition InPatientOrder[] = {Condition::Stat, Condition::Beyond, Condition::ER, Condition::Holiday,
                                        Condition::Portable};
// The single limited surcharges follow the blocks in this order in every window.
constexpr Condition SinglesOrder[] = {Condition::Stat, Condition::Beyond, Condition::ER, Condition::Holiday,
                                      Condition::Portable};

constexpr F MarkupColumns[] = {F::PortablePrice, F::LimitMarkup, F::BeyondMarkup, F::CompanyMarkup,
                               F::StatMarkup, F::ERMarkup, F::HolidayMarkup};

F columnOf(Condition condition)
{
    switch (condition) {
    case Condition::Stat: return F::StatMarkup;
    case Condition::ER: return F::ERMarkup;
    case Condition::Holiday: return F::HolidayMarkup;
    case Condition::Portable: return F::PortablePrice;
    case Condition::Beyond: return F::BeyondMarkup;
    }
    return F::StatMarkup;
}

// A price divided by a mark-up value, both exact to a ten-thousandth: the true quotient rounded
// half away from zero to a ten-thousandth, as Money rounds.
Money dividedExactly(const Money &price, const Money &divisor)
{
    // The surcharge methods skip a value of 0, so a zero divisor gets here only through a direct
    // call of ComputeHMarkUpLimit with a "/" limit of 0.
    if (divisor == Money())
        throw std::domain_error("division by zero");
    // Both raw values carry the scale, which cancels in the division, so the numerator is scaled
    // once more. The product can exceed 64 bits, hence the wider type.
    __int128 n = __int128(price.raw()) * Money::Scale;
    __int128 d = divisor.raw();
    // The sign moves to the numerator so that the half added below always pushes away from zero.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // Integer division truncates, so half the divisor is added first. For 2 / 3 the raw values are
    // 20000 and 30000: (200000000 + 15000) / 30000 gives 6667, which is 0.6667.
    const __int128 q = (n + (n < 0 ? -d / 2 : d / 2)) / d;
    if (q > std::numeric_limits<qint64>::max() || q < std::numeric_limits<qint64>::min())
        throw std::overflow_error("amount out of range");
    return Money::fromRaw(qint64(q));
}

} // namespace

MarkupCalculator::MarkupCalculator(ChargeGrid &grid, const ChargeLineLayout &layout,
                                   const MarkupVariant &variant, const MarkupSettings &settings,
                                   const Conditions &conditions, PricingHost &host)
    : m_grid(grid), m_layout(layout), m_variant(variant), m_settings(settings), m_conditions(conditions),
      m_host(host)
{
}

ChargeLine MarkupCalculator::line(int row) const
{
    return ChargeLine(m_grid, m_layout, row);
}

// The line's own STAT flag can make STAT hold for that line alone while the window's box is
// unticked; the other conditions come from the window only.
bool MarkupCalculator::holds(const ChargeLine &line, Condition condition) const
{
    if (condition == Condition::Stat && m_variant.statFromLineFlag && line.text(F::StatFlag) == cell::Yes)
        return true;
    return m_conditions[condition];
}

bool MarkupCalculator::counted(const ChargeLine &line, Condition condition) const
{
    return holds(line, condition) && !m_settings.exempt.of(condition);
}

void MarkupCalculator::recompute(int row)
{
    ChargeLine l = line(row);
    if (!l.hasCode())
        return;
    // This has to come before Amount is set, because it may change the Price that Amount is built
    // from.
    if (m_variant.priceFollowsPortable)
        followPortable(l);
    // Amount restarts from Price x Quantity, so repeated recomputations do not pile surcharges on
    // top of each other.
    l.setAmount(F::Amount, l.money(F::Price) * l.quantity());
    ClearMarkUps(row);

    const bool limit = m_settings.HighestMarkUpLimit.value != Money();
    if (m_variant.blocks.empty()) {
        // With Price 100, Quantity 2, STAT "+" 20, ER "+" 10 and a limit of "+" 30, two conditions
        // hold and the limit column gets 30. If the singles are not multiplied by quantity and
        // nothing is exempt, the Amount ends at 200 + 30 = 230, and the 20 and 10 are not added.
        int holding = 0;
        for (const Condition c : InPatientOrder)
            holding += holds(l, c) ? 1 : 0;
        if (limit && holding >= 2)
            ComputeHMarkUpLimit(row);
        for (const Condition c : InPatientOrder) {
            if (holds(l, c))
                compute(row, c);
        }
    } else {
        // The limit is written only when the block's condition and at least one other hold and
        // neither is exempt. STAT with an exempt ER therefore brings no limit.
        for (const Condition c : m_variant.blocks) {
            bool othersCounted = false;
            for (const Condition other : InPatientOrder)
                othersCounted = othersCounted || (other != c && counted(l, other));
            const bool exempt = m_settings.exempt.of(c);
            // An exempt condition enters its block even when it stands alone, because the singles
            // loop below passes over exempt ones. If it does not hold, the block does nothing.
            if (!((holds(l, c) && othersCounted) || exempt))
                continue;
            if (limit && !exempt)
                ComputeHMarkUpLimit(row);
            if (holds(l, c))
                compute(row, c);
        }
        // This covers a condition that holds alone. One already computed in a block is simply
        // written again with the same value, since columns are overwritten and not added to.
        for (const Condition c : SinglesOrder) {
            if (counted(l, c))
                compute(row, c);
        }
    }
    // A supply line that is not folded keeps Amount at Price x Quantity, and its surcharges stay
    // visible in their columns.
    if (m_variant.foldEveryLine || !l.isSupplyLine())
        ComputeAmountMarkup(row);
}

void MarkupCalculator::followPortable(ChargeLine &line) const
{
    // A line priced while Portable was ticked would otherwise keep its portable price after the
    // box is unticked, and a line priced before the tick would never get it.
    if (line.text(F::RegularPrice).trimmed().isEmpty())
        return;
    const Money regular = line.money(F::RegularPrice);
    const Money portable = portableUnitPrice(regular);
    const Money price = line.money(F::Price);
    // A price that matches neither computed value counts as typed and is kept. With a regular
    // price of 100 the portable one is 150: 150 goes back to 100 once the box is unticked, while
    // 120 stays 120.
    if (price != regular && price != portable)
        return;
    line.setAmount(F::Price, m_conditions[Condition::Portable] ? portable : regular);
}

void MarkupCalculator::compute(int row, Condition condition)
{
    switch (condition) {
    case Condition::Stat: ComputeStatMarkUp(row); break;
    case Condition::ER: ComputeERPatientMarkUp(row); break;
    case Condition::Holiday: ComputeHolidayMarkUp(row); break;
    case Condition::Portable: ComputePortable(row); break;
    case Condition::Beyond: ComputeBeyondRegHrsMarkUp(row); break;
    }
}

void MarkupCalculator::ClearMarkUps(int row)
{
    ChargeLine l = line(row);
    for (const F field : MarkupColumns)
        l.setText(field, cell::ZeroAmount);
    // A line the user made a STAT line stays one: the save reads its type from this column.
    if (m_variant.writesRequestType && !m_conditions[Condition::Stat] && l.text(F::StatFlag) != cell::Yes)
        l.setText(F::RequestType, cell::Routine);
}

// Returns the surcharge, not the new price. For a price of 200, "+" 20 gives 20, "*" 0.1 gives 20,
// "-" 20 gives -20 and "/" 4 gives 50. An unknown operator prompts the user and gives nothing, so
// the caller leaves its column alone.
std::optional<Money> MarkupCalculator::operatorRule(const Markup &markup, const Money &price)
{
    if (markup.op == QLatin1String("+"))
        return markup.value;
    if (markup.op == QLatin1String("*"))
        return price * markup.value;
    if (markup.op == QLatin1String("-"))
        return -markup.value;
    if (markup.op == QLatin1String("/"))
        return dividedExactly(price, markup.value);
    m_host.ask(core::Prompt{UnknownOperatorMessage, core::Ok, {}});
    return std::nullopt;
}

// Starts from Price and never from Amount, so one surcharge is not charged on another.
void MarkupCalculator::single(int row, const Markup &markup, ChargeField field)
{
    ChargeLine l = line(row);
    Money price = l.money(F::Price);
    // With Price 100, PMarkUp 50 and a "*" of 0.2 the surcharge is 150 x 0.2 = 30 instead of 20.
    if (m_variant.starPricesWithPortable && markup.op == QLatin1String("*") && m_conditions[Condition::Portable])
        price += m_settings.Portable.value;
    std::optional<Money> surcharge = operatorRule(markup, price);
    if (!surcharge)
        return;
    if (m_variant.singlesTimesQuantity)
        *surcharge = *surcharge * l.money(F::Quantity);
    l.setPlain(field, *surcharge);
}

// There is no test for a value of 0 here; recompute makes that test before calling.
void MarkupCalculator::ComputeHMarkUpLimit(int row)
{
    single(row, m_settings.HighestMarkUpLimit, F::LimitMarkup);
}

void MarkupCalculator::ComputeBeyondRegHrsMarkUp(int row)
{
    // A value of 0 means the surcharge is off. Testing it here also keeps a "/" by 0 from
    // throwing; the ER, Holiday, STAT and Portable methods do the same.
    if (m_settings.BeyondRegHrsMarkUp.value != Money())
        single(row, m_settings.BeyondRegHrsMarkUp, F::BeyondMarkup);
}

void MarkupCalculator::ComputeERPatientMarkUp(int row)
{
    if (m_settings.ERPatient.value != Money())
        single(row, m_settings.ERPatient, F::ERMarkup);
}

void MarkupCalculator::ComputeHolidayMarkUp(int row)
{
    if (m_settings.Holiday.value != Money())
        single(row, m_settings.Holiday, F::HolidayMarkup);
}

void MarkupCalculator::ComputeStatMarkUp(int row)
{
    ChargeLine l = line(row);
    const Markup &stat = m_settings.Stat;
    if (stat.value == Money()) {
        if (m_variant.writesRequestType)
            l.setText(F::RequestType, cell::Routine);
        return;
    }
    single(row, stat, F::StatMarkup);
    // The type column shows the surcharge even when its operator was refused: any text other
    // than "Routine" saves the line as a STAT line.
    if (m_variant.writesRequestType)
        l.setText(F::RequestType, cell::requestType(stat.op, stat.value));
}

void MarkupCalculator::ComputePortable(int row)
{
    ChargeLine l = line(row);
    const Markup &portable = m_settings.Portable;
    if (portable.value == Money())
        return;
    // A doctor's fee is not carried to the patient's bedside: it keeps its price.
    if (l.isDoctorLine() && !m_variant.doctorLinesTakePortable)
        return;
    const Money price = l.money(F::Price);
    const Money quantity = l.money(F::Quantity);
    // For Price 100, a factor of 0.5 and Quantity 2, the column gets 50 x 2 = 100 when the variant
    // multiplies by quantity, otherwise the whole portable price, 150. Code that reads the column
    // has to know which form it holds.
    if (portable.op == QLatin1String("*")) {
        const Money surcharge = price * portable.value;
        l.setPlain(F::PortablePrice, m_variant.portableTimesQuantity ? surcharge * quantity : price + surcharge);
        return;
    }
    std::optional<Money> value = operatorRule(portable, price);
    if (!value)
        return;
    l.setPlain(F::PortablePrice, m_variant.portableTimesQuantity ? *value * quantity : *value);
}

// A column of 150 over a Price of 100 gives 50. A column of 0, as on a doctor's line that takes no
// portable, is returned as it is; subtracting Price would turn it into a deduction.
Money MarkupCalculator::exemptPortable(const ChargeLine &line) const
{
    const Money column = line.money(F::PortablePrice);
    // With "*" the column holds the whole portable price; only its surcharge goes on top of
    // the price the Amount already counts.
    if (m_settings.Portable.op == QLatin1String("*") && !m_variant.portableTimesQuantity && column != Money())
        return column - line.money(F::Price);
    return column;
}

// Expects Amount at Price x Quantity and freshly filled columns, and must run once per filling. It
// clears the columns at the end, so with Portable ticked a second run under the first two folds
// would sum zeros and set a non-doctor line's Amount to 0.
void MarkupCalculator::ComputeAmountMarkup(int row)
{
    ChargeLine l = line(row);
    const Money amount = l.money(F::Amount);
    const Money limit = l.money(F::LimitMarkup);
    const auto sum = [&](std::initializer_list<F> fields) {
        Money total;
        for (const F field : fields)
            total += l.money(field);
        return total;
    };
    const bool notDoctor = !l.isDoctorLine();
    const bool portable = m_conditions[Condition::Portable];
    Money total = amount;
    if (limit != Money()) {
        total += limit;
        for (const Condition c : SinglesOrder) {
            if (!m_settings.exempt.of(c) || !m_conditions[c])
                continue;
            total += c == Condition::Portable ? exemptPortable(l) : l.money(columnOf(c));
        }
    } else {
        // Without a limit the fold decides. In the first two, a ticked Portable leaves Amount out
        // of the sum because the portable column stands in for it, and doctor's lines keep their
        // plain Amount. The beyond-hours column is summed only by EveryColumn.
        switch (m_variant.fold) {
        case MarkupVariant::Fold::PortableOrStat:
            if (notDoctor && portable)
                total = sum({F::PortablePrice, F::CompanyMarkup, F::StatMarkup, F::ERMarkup, F::HolidayMarkup});
            else if (notDoctor && m_conditions[Condition::Stat])
                total = amount + sum({F::PortablePrice, F::CompanyMarkup, F::StatMarkup, F::ERMarkup,
                                      F::HolidayMarkup});
            break;
        case MarkupVariant::Fold::Assessment:
            if (notDoctor && portable)
                total = sum({F::PortablePrice, F::CompanyMarkup, F::StatMarkup, F::ERMarkup, F::HolidayMarkup});
            else if (notDoctor)
                total = amount + sum({F::PortablePrice, F::CompanyMarkup, F::StatMarkup, F::ERMarkup,
                                      F::HolidayMarkup});
            break;
        // With Amount 200, a portable surcharge of 100 and a STAT surcharge of 40 in their
        // columns, the total is 340.
        case MarkupVariant::Fold::EveryColumn:
            total = amount + sum({F::BeyondMarkup, F::PortablePrice, F::CompanyMarkup, F::StatMarkup, F::ERMarkup,
                                  F::HolidayMarkup});
            break;
        }
    }
    l.setAmount(F::Amount, total);
    ClearMarkUps(row);
}

} // namespace pricing
