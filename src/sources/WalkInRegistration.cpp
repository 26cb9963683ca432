/*
 * Takes walk-in numbers from a counter row and writes walk-in patients to the database, each with
 * an audit record. registerPatient opens a transaction, draws a number through nextWalkInNumber,
 * brings the names to their stored form and commits last; updatePatient does the same for a
 * patient who already has his number. Every early return comes before the commit, so a refused
 * save keeps nothing.
 */
#include "sources/WalkInRegistration.h"

#include "core/AuditLog.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"
#include "platform/types/StoredName.h"

#include <algorithm>

namespace walkin {

namespace {

// How many numbers in use in a row the counter passes over before it gives up: far more than
// the walk-ins registered by hand beside the counter.
constexpr int MostNumbersInUse = 1000;

} // namespace

Patient stored(Patient patient)
{
    for (QString *name : {&patient.lastName, &patient.firstName, &patient.middleName})
        *name = names::stored(*name);
    return patient;
}

// Someone born on 31 December 2023 counts as 1 on 1 January 2024; a birth year after today's gives
// 0.
int ageOn(const QDate &born, const QDate &today)
{
    return std::max(0, today.year() - born.year());
}

std::optional<QString> ageRefused(const QString &typed)
{
    // Only a leading minus is refused: "-3" is, while an empty age passes.
    if (typed.trimmed().startsWith(QLatin1Char('-')))
        return QStringLiteral("The age cannot be negative.");
    return std::nullopt;
}

std::optional<QString> nextWalkInNumber(db::Connection &db)
{
    // Touching the row first takes its lock on the server (the embedded file is already the
    // transaction's alone), so no other workstation reads the counter until this one commits.
    db.execute("UPDATE patient_data.tbLastWalkInNum SET lastopd = lastopd");
    // The row with the lowest ID is the counter, and the update below goes to that row alone.
    const db::Recordset counter = db.query("SELECT ID, lastopd FROM patient_data.tbLastWalkInNum ORDER BY ID LIMIT 1");
    if (counter.empty() || counter.text(0, "lastopd").trimmed().isEmpty())
        return std::nullopt;
    const qint64 id = counter.integer(0, "ID");
    QString last = counter.text(0, "lastopd");
    for (int pass = 0; pass < MostNumbersInUse; ++pass) {
        // The first character is the prefix, the rest the number: "W00123" gives "W" and 123 + 1,
        // so the candidate is "W124".
        const QString prefix = last.left(1).trimmed();
        const QString digits = QString::number(qint64(rt::Val(QStringView(last).mid(1))) + 1);
        const QString candidate = prefix + digits;
        // The counter moves before the candidate is checked, so it also passes numbers in use and
        // the next registration need not walk over them again.
        db.execute("UPDATE patient_data.tbLastWalkInNum SET lastopd = :last, transnum = :digits WHERE ID = :id",
                   {{":last", candidate}, {":digits", digits}, {":id", id}});
        if (db.query("SELECT COUNT(*) AS RecCount FROM patient_data.tbCashPatient WHERE HospNum = :hosp",
                     {{":hosp", candidate}})
                .integer(0, "RecCount")
            == 0)
            return candidate;
        // With "W124" in use, the next pass tries "W125".
        last = candidate;
    }
    return std::nullopt;
}

std::optional<QString> registerPatient(db::Connection &db, Patient patient, const audit::Actor &actor)
{
    db::Transaction tx(db);
    const std::optional<QString> number = nextWalkInNumber(db);
    if (!number)
        return std::nullopt;
    patient.hospNum = *number;
    patient = stored(std::move(patient));
    db.call(QStringLiteral("radiology.spRadio_AddCashPatient"),
            {patient.hospNum, patient.lastName, patient.firstName, patient.middleName, patient.address1,
             patient.address2, patient.zipCode, patient.birthDate, patient.civilStatus, patient.age, patient.sex});
    // Written before the commit, so the patient and his audit record are kept together or not at
    // all.
    audit::write(db, actor, audit::saveWalkInMasterfile(patient.hospNum));
    tx.commit();
    return number;
}

bool updatePatient(db::Connection &db, const Patient &typed, const audit::Actor &actor)
{
    const Patient patient = stored(typed);
    db::Transaction tx(db);
    const db::Recordset changed = db.call(
        QStringLiteral("patient_data.spGlobal_UpdateWalkIn"),
        {patient.hospNum, patient.lastName, patient.firstName, patient.middleName,
         patient.birthDate.isValid() ? patient.birthDate.toString(QStringLiteral("MM/dd/yyyy")) : QString(),
         patient.age, patient.sex, patient.civilStatus, patient.address1, patient.address2, patient.zipCode});
    // No row changed means no such walk-in; leaving here keeps the audit log from recording an
    // edit that never happened.
    if (changed.empty() || changed.integer(0, "RowsAffected") == 0)
        return false;
    audit::write(db, actor, audit::saveEditedWalkInData(patient.hospNum));
    tx.commit();
    return true;
}

} // namespace walkin
