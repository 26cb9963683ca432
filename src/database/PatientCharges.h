#pragma once
#include "database/ChargeLimits.h"

#include <QString>
#include <QVariant>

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
};

// Writes the charge stamped with the server's time; a quantity, amount or fee beyond its bounds
// (or of the wrong sign) throws limits::Refused and writes nothing.
void writePatientCharge(db::Connection &c, const PatientCharge &charge);

} // namespace database
