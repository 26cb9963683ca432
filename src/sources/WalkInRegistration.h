#pragma once
#include <QDate>
#include <QString>

#include <optional>

namespace audit { struct Actor; }
namespace db { class Connection; }

// Walk-in (cash) patients apart from their windows: the walk-in number, the registration and the
// master file's update, each one transaction with its audit record.
namespace walkin {

// A walk-in patient as the windows send him. Codes: sex "M" or "F"; civil status "0" child,
// "1" single, "2" married, "3" widow/er, "4" separated, "5" divorced (or empty).
struct Patient
{
    QString hospNum;       // the walk-in number; the registration gives it
    QString lastName;
    QString firstName;
    QString middleName;
    QDate birthDate;       // none: no birth date on file
    QString age;           // as typed
    QString sex;
    QString civilStatus;
    QString address1;      // house number and street
    QString address2;      // barangay
    QString zipCode;       // the address master's code
};

// The age the windows offer: the years between the birth year and `today`'s, day and month not
// counted, never below 0.
int ageOn(const QDate &born, const QDate &today);
// Why a typed age cannot be saved (a negative one), or none.
std::optional<QString> ageRefused(const QString &typed);

// The patient with his names in the form names are kept and searched in (no blanks around them,
// backticks for apostrophes): both writers store this.
Patient stored(Patient patient);

// The next free walk-in number, inside the caller's transaction: the counter row's prefix and
// its digits' number plus one, without leading zeros, passing over numbers already registered.
// The counter row is locked for the transaction, so two workstations never get one number, and
// a save that fails gives the number back. None when the counter is empty or a thousand numbers
// in a row are in use.
std::optional<QString> nextWalkInNumber(db::Connection &db);

// Registers the patient under the next walk-in number with its audit record, in one
// transaction; the number, or none when no number could be taken (nothing written).
std::optional<QString> registerPatient(db::Connection &db, Patient patient, const audit::Actor &actor);

// Writes the master file's corrections and the audit record in one transaction. False when the
// walk-in is no longer on file: nothing is written.
bool updatePatient(db::Connection &db, const Patient &patient, const audit::Actor &actor);

} // namespace walkin
