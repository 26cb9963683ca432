#pragma once
#include "core/LoadedRecord.h"

#include <QString>
#include <optional>

namespace audit { struct Actor; }
namespace db { class Connection; }

// Each department's default radiologist in radiology.tbRadDefaultRadiologist: one row per revenue
// code, the doctor's code and a copy of the names taken when the doctor was chosen. Should a
// department have two rows, the first one entered counts, for the log-in's loader as for this.
namespace defaultradiologist {

struct Doctor
{
    QString code;
    QString lastName;
    QString firstName;
    QString middleName;
};

// The department's row as stored (nulls as empty texts); nothing when it has none.
std::optional<Doctor> read(db::Connection &c, const QString &revenueId);

// The department's row as the window shows it, for records::LoadedRecord.
records::Record record(const QString &revenueId);

// Writes the doctor, as given, into the department's row, and the audit record "SAVE DEFAULT
// RADIOLOGIST", in one transaction. A department without a row gets one, so its default is
// read at the next log-in like any other.
void save(db::Connection &c, const QString &revenueId, const Doctor &doctor, const audit::Actor &actor);

// DefaultRadiologistCode and DefaultRadiologistName as a save leaves them: the code trimmed, and
// the first and last names trimmed and joined by one blank. The middle name comes back with the
// next log-in, whose loader joins all three.
QString savedCode(const Doctor &doctor);
QString savedName(const Doctor &doctor);

} // namespace defaultradiologist
