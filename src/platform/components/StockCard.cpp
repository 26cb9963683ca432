/*
 * Checks a list of positional arguments and writes it as one row of inventory.tbInvStockCard. The
 * length is checked first, then the date, then the quantity and amount while the parameters are
 * built. Any of these throws std::invalid_argument before execute is called, so a refused list
 * writes no row. Missing text is no error and is stored as NULL.
 */
#include "platform/components/StockCard.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

#include <stdexcept>
#include <string>

namespace Medikor {

namespace {

// The shortest list accepted. numberAt and moneyAt index without a bounds check and rely on it, so
// they may be used only up to this position; later ones, such as 21, 22 and 31, go through textAt,
// which copes with a shorter list.
constexpr int RequiredPositions = 18;

// The argument at a 1-based position as text; NULL when left out or beyond the list.
QVariant textAt(const Arguments &arguments, int position)
{
    const size_t i = size_t(position - 1);
    if (i >= arguments.size() || !arguments[i] || !arguments[i]->isValid())
        return QVariant(QMetaType::fromType<QString>());
    return arguments[i]->toString();
}

// An argument left out leaves ok false, so it is refused like text that is not a number, not read
// as 0.
double numberAt(const Arguments &arguments, int position)
{
    const Argument &argument = arguments[size_t(position - 1)];
    bool ok = false;
    const double value = argument ? argument->toDouble(&ok) : 0;
    if (!ok)
        throw std::invalid_argument("stock card: position " + std::to_string(position) + " is not a number");
    return value;
}

// A quantity is a whole number; a number with a fraction is refused rather than rounded.
qint64 wholeAt(const Arguments &arguments, int position)
{
    // For 2.5 the cast gives 2, which differs, so it throws; 3.0 passes as 3.
    const double value = numberAt(arguments, position);
    if (value != double(qint64(value)))
        throw std::invalid_argument("stock card: position " + std::to_string(position) + " is not a whole number");
    return qint64(value);
}

// An amount comes as Money from the program's postings; another caller of the component may
// still hand a number, which is read the way a stored double is.
Money moneyAt(const Arguments &arguments, int position)
{
    // Money is passed on as it is, since a detour through double could change the amount.
    const Argument &argument = arguments[size_t(position - 1)];
    if (argument && argument->metaType() == QMetaType::fromType<Money>())
        return argument->value<Money>();
    return Money::fromDouble(numberAt(arguments, position));
}

} // namespace

void WriteStockCardLine(db::Connection &connection, const Arguments &arguments)
{
    if (arguments.size() < size_t(RequiredPositions))
        throw std::invalid_argument("stock card: " + std::to_string(arguments.size()) + " arguments, at least "
                                    + std::to_string(RequiredPositions) + " expected");
    // A missing date becomes empty text, which does not parse and is refused below. The month
    // comes first: 03/04/2024 08:30 is 4 March.
    const QString when = textAt(arguments, 4).toString();
    const QDateTime transDate = QDateTime::fromString(when, QStringLiteral("MM/dd/yyyy HH:mm"));
    if (!transDate.isValid())
        throw std::invalid_argument("stock card: the date '" + when.toStdString() + "' is not MM/dd/yyyy HH:mm");

    // The numbers below are argument positions, not column numbers: Amount is the seventh column
    // but comes from position 8.
    connection.execute("INSERT INTO inventory.tbInvStockCard (HospNum, IDNum, ItemID, TransDate, RefNum, Quantity, "
                       "Amount, UserID, PostType, RequestedBy, LocationID, RoomID, InventoryType, SourceTag, "
                       "RequestNum, PatientType, ExtraValue) VALUES (:hospnum, :idnum, :item, :date, :ref, :quantity, "
                       ":amount, :user, :posttype, :requestedby, :location, :room, :invtype, :tag, :request, "
                       ":patienttype, :extra)",
                       {{":hospnum", textAt(arguments, 1)},
                        {":idnum", textAt(arguments, 2)},
                        {":item", textAt(arguments, 3)},
                        {":date", transDate},
                        {":ref", textAt(arguments, 5)},
                        {":quantity", wholeAt(arguments, 6)},
                        {":amount", QVariant::fromValue(moneyAt(arguments, 8))},
                        {":user", textAt(arguments, 9)},
                        {":posttype", textAt(arguments, 10)},
                        {":requestedby", textAt(arguments, 11)},
                        {":location", textAt(arguments, 12)},
                        {":room", textAt(arguments, 14)},
                        {":invtype", textAt(arguments, 16)},
                        {":tag", textAt(arguments, 18)},
                        {":request", textAt(arguments, 21)},
                        {":patienttype", textAt(arguments, 22)},
                        {":extra", textAt(arguments, 31)}});
}

} // namespace Medikor
