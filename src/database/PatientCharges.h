#pragma once
#include "database/ChargeLimits.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace db { class Connection; }

// The one writer of billing's charges to a patient's account: every charge, fee and reversal
// the program posts passes here, and none is written past the bounds of a line.
namespace database {

struct PatientCharge
{
    enum class Kind {
        Line,   // an exam or item: its quantity and amount as the save computed them
        Fee,    // a reader's or doctor's fee, one at a time: bounded by the largest price or fee
    };
    QString idNum;
    QVariant hospNum;
    QString revenueId;
    QString itemId;
    QVariant quantity;   // as sent: a whole number (text or number)
    QVariant amount;     // as sent: an amount (text, number or Money)
    QString refNum;
    QString user;
    Kind kind = Kind::Line;
    limits::Sign sign = limits::Sign::Charge;
    // A credit taking back a charge that is stored is bounded by that charge (its quantity and
    // amount), not by today's settings; a credit with none by the settings.
    struct Reversed
    {
        qint64 quantity;
        Money amount;
    };
    std::optional<Reversed> reverses;
};

// Writes the charge stamped with the server's time; a quantity, amount or fee beyond its bounds
// (or of the wrong sign) throws limits::Refused and writes nothing. A line's amount is bounded by
// the largest price or fee for each of its quantity, as a fee by the largest price or fee.
void writePatientCharge(db::Connection &c, const PatientCharge &charge);

} // namespace database
