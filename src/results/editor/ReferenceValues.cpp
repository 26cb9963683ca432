/*
 * Adds a reference value together with its audit record in one transaction, and lists an exam's
 * values by entry number.
 */
#include "results/editor/ReferenceValues.h"

#include "platform/db/Connection.h"

namespace referencevalues {

qint64 add(db::Connection &c, const Entry &entry, const audit::Actor &actor)
{
    // The trimmed copy feeds both the insert and the audit record, so the two hold the same texts.
    const Entry e{entry.examCode.trimmed(), entry.minValue.trimmed(), entry.maxValue.trimmed(),
                  entry.normalValue.trimmed(), entry.units.trimmed(), entry.gender.trimmed(), entry.guide.trimmed()};
    db::Transaction tx(c);
    // The guard row queues the workstations that add: the second reads the highest number only
    // after the first has committed its entry.
    c.execute("INSERT INTO radiology.tbNucBuildGuard (ID, Taken) VALUES (1, 0) ON CONFLICT (ID) DO NOTHING");
    // The update locks the guard row until the transaction ends, so it has to run before the
    // highest number is read.
    c.execute("UPDATE radiology.tbNucBuildGuard SET Taken = Taken + 1 WHERE ID = 1");
    // On an empty table MAX is null and null plus 1 stays null, so the first number is 0; after 7
    // comes 8.
    const qint64 number =
        c.query("SELECT COALESCE(MAX(NucCode) + 1, 0) AS Next FROM radiology.tbNucBuild").integer(0, "Next");
    c.execute("INSERT INTO radiology.tbNucBuild (NucCode, ItemID, MinValue, MaxValue, NormalValue, Units, Gender, Guide) "
              "VALUES (:number, :exam, :min, :max, :normal, :units, :gender, :guide)",
              {{":number", number}, {":exam", e.examCode}, {":min", e.minValue}, {":max", e.maxValue},
               {":normal", e.normalValue}, {":units", e.units}, {":gender", e.gender}, {":guide", e.guide}});
    audit::write(c, actor, audit::addReference({e.minValue, e.maxValue, e.normalValue, e.units, e.gender, e.guide}));
    tx.commit();
    return number;
}

db::Recordset list(db::Connection &c, const QString &examCode)
{
    return c.query("SELECT NormalValue, Guide, Gender FROM radiology.tbNucBuild WHERE ItemID = :exam ORDER BY NucCode",
                   {{":exam", examCode}});
}

} // namespace referencevalues
