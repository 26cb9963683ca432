/*
 * Checks stock-card lines and posts them through the drug-information component, and reads the
 * inventory tables directly for the link switch, the presence of an item and its quantity on hand.
 * A posting first passes checkStockLine, then takes the server's time, builds its positional
 * arguments with commonPositions, pads them and calls AppendStockCard. The component knows each
 * argument by its position, so the order and the padded lengths must not shift. SearchDrug turns
 * failures into false, while the posting functions let exceptions through so that the surrounding
 * save can fail.
 */
#include "core/Inventory.h"
#include "core/AuditLog.h"
#include "core/State.h"
#include "database/ChargeLimits.h"

#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"

#include <QLocale>
#include <cmath>
#include <limits>
#include <optional>

namespace {

using Medikor::Arguments;

const QString StockCardTime = QStringLiteral("MM/dd/yyyy HH:mm");

Medikor::DrugItem &drug()
{
    return components::required(components::globals().DrugInfo).Drug();
}

// The item code as the component's whole number: the integer part of its value.
std::optional<qint64> itemNumber(const QString &code)
{
    const std::optional<double> value = rt::ToNumber(code);
    // The bound lies below the largest qint64, about 9.22e18, so the cast further down cannot
    // overflow. NaN and infinity are refused here too.
    if (!value || !std::isfinite(*value) || std::abs(*value) >= 9.0e18)
        return std::nullopt;
    // The fraction is cut, not rounded: 12.9 gives 12 and -12.9 gives -12.
    return qint64(std::trunc(*value));
}

// The location as a 16-bit integer, rounded as the old runtime rounds (half to even).
std::optional<qint16> locationNumber(const QString &location)
{
    const std::optional<double> number = rt::ToNumber(location);
    if (!number)
        return std::nullopt;
    // Unlike the item code, a location is rounded: 2.5 becomes 2 and 3.5 becomes 4.
    return rt::TryCInt(*number);
}

QVariant shortZero()
{
    // The variant carries a 16-bit integer; a plain 0 would make it an int.
    return QVariant::fromValue(qint16(0));
}

// The positions the component is given after the last one passed are left out.
void leaveOutUpTo(Arguments &arguments, size_t positions)
{
    // The new length decides where the next appended value lands: after a resize to 21 it is the
    // 22nd argument. The gaps are nullopt, which is not the same as an empty text. A length below
    // the current one would cut off values already given.
    arguments.resize(positions, std::nullopt);
}

// Positions 1 to 18, common to both postings.
Arguments commonPositions(const QString &inventoryType, const QString &hospNum, const QString &patientNumber,
                          const QString &itemCode, const QString &when, const QString &refNum, qint64 quantity,
                          Money amount, const QString &user, const QString &requestedBy, const QString &location,
                          const QString &room, const QString &tag)
{
    // The order is the contract here. Position 7 and position 15 are 16-bit zeros, position 13 is
    // an empty text passed as a value, and the inventory type fills both 16 and 17. Inserting or
    // dropping an entry would also shift the padding that both postings count from 18.
    const QVariant values[] = {hospNum,     patientNumber, itemCode, when, refNum, quantity,
                               shortZero(), QVariant::fromValue(amount), user, QStringLiteral("PRN"), requestedBy, location,
                               QString(),   room,          shortZero(), inventoryType, inventoryType, tag};
    return Arguments(std::begin(values), std::end(values));
}

} // namespace

namespace ModFunc {

qint64 stockQuantity(const QString &text)
{
    return limits::wholeNumber(text).value_or(0);
}

void checkStockLine(qint64 quantity, Money amount, limits::Sign sign)
{
    // Quantity and amount are tested against the same stated sign, so a line that gives out 2
    // pieces with a negative amount is refused.
    limits::checkedQuantity(core::db(), QVariant(quantity), sign);
    limits::checkedAmount(QVariant::fromValue(amount), sign);
}

void checkStockedItem(const QString &itemCode, const QString &location)
{
    // COUNT returns one row even when nothing matches, so row 0 can be read without testing for an
    // empty result.
    const db::Recordset rs = core::db().query("SELECT COUNT(*) AS n FROM inventory.tbInvent WHERE ItemID = :item "
                                              "AND LocationID = :location",
                                              {{":item", itemCode.trimmed()}, {":location", location.trimmed()}});
    if (rs.integer(0, "n") == 0)
        throw limits::Refused(QStringLiteral("%1 is no item of the inventory at location %2: nothing is posted to "
                                             "stock for it.")
                                  .arg(itemCode.trimmed(), location.trimmed()));
}

bool GetInventorySwitch()
{
    const db::Recordset rs =
        core::db().query("SELECT COALESCE(KeyValue, '0') AS KeyValue FROM inventory.tbInvSwitch WHERE IDKey = '89'");
    // A switch value that is not a Boolean leaves the link off rather than stopping the start-up.
    return !rs.empty() && rs.boolean(0, "KeyValue").value_or(false);
}

bool SearchDrug(const QString &itemCode, const QString &location, const QString &patientNumber)
{
    // An item that cannot be looked up is an item not found: the callers show their own message.
    try {
        const std::optional<qint64> item = itemNumber(itemCode);
        const std::optional<qint16> where = locationNumber(location);
        if (!item || !where)
            return false;
        // Two arguments are passed without the inventory link. With it, the third is left out and
        // the patient number becomes the fourth.
        Arguments arguments{QVariant(*item), QVariant::fromValue(*where)};
        if (core::state().hospital.InventoryLinkEnabled) {
            arguments.emplace_back(std::nullopt);
            arguments.emplace_back(QVariant(patientNumber));
        }
        return drug().SearchDrug(arguments);
    } catch (...) {
        return false;
    }
}

void AppendOutpatientStockCard(const QString &inventoryType, const QString &hospNum, const QString &patientNumber,
                               const QString &itemCode, const QString &refNum, qint64 quantity, Money amount,
                               const QString &requestedBy, const QString &location, const QString &room,
                               limits::Sign sign)
{
    // The checks come before the component is called, so a refused line leaves no posting behind.
    // Only a charge must name a stocked item; a credit can still be posted when the inventory row
    // is gone.
    checkStockLine(quantity, amount, sign);
    if (sign == limits::Sign::Charge)
        checkStockedItem(itemCode, location);
    const QString user = audit::actingEmployee();
    const QString when = QLocale::c().toString(core::db().serverNow(), StockCardTime);
    Arguments arguments = commonPositions(inventoryType, hospNum, patientNumber, itemCode, when, refNum, quantity, amount,
                                          user, requestedBy, location, room, QString());
    // The 18 common positions grow to 21, which makes "O" the 22nd argument.
    leaveOutUpTo(arguments, 21);
    arguments.emplace_back(QVariant(QStringLiteral("O")));
    drug().AppendStockCard(arguments);
}

void AppendStockCardPRN(const QString &inventoryType, const QString &hospNum, const QString &patientNumber,
                        const QString &itemCode, const QString &refNum, qint64 quantity, Money amount,
                        const QString &requestedBy, const QString &location, const QString &room,
                        const QString &extraText, double extraNumber, const QString &user)
{
    // The sign is fixed to Credit, so callers pass a negative quantity, -2 to take back two
    // pieces.
    checkStockLine(quantity, amount, limits::Sign::Credit);
    const QString when = QLocale::c().toString(core::db().serverNow(), StockCardTime);
    Arguments arguments = commonPositions(inventoryType, hospNum, patientNumber, itemCode, when, refNum, quantity, amount,
                                          user, requestedBy, location, room, QStringLiteral("*"));
    // The extra text becomes the 22nd argument; the second padding to 30 makes the extra number,
    // sent as text, the 31st.
    leaveOutUpTo(arguments, 21);
    arguments.emplace_back(QVariant(extraText));
    leaveOutUpTo(arguments, 30);
    arguments.emplace_back(QVariant(rt::CStr(extraNumber)));
    drug().AppendStockCard(arguments);
}

} // namespace ModFunc

namespace StoredProcs {

void GetOnHandQuantity(const QString &itemCode, const QString &location)
{
    // The shared value is cleared before the query, so a missing row or a failing read leaves 0
    // and not the quantity of the item asked for before.
    double &onHand = core::state().handover.OnHandQty;
    onHand = 0;
    const db::Recordset rs = core::db().query("SELECT COALESCE(OnHand, 0) AS Onhand FROM inventory.tbInvent "
                                              "WHERE ItemID = :item AND LocationID = :location",
                                              {{":item", itemCode}, {":location", location}});
    if (!rs.empty())
        onHand = rs.number(0, "Onhand");
}

} // namespace StoredProcs
