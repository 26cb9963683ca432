/*
 * Writes the demo's rows, for the other demo sources to build on. insertRow turns column and value
 * pairs into one bound INSERT, and chargeLine and insertVerifiedResult go through it with fixed
 * column sets. copyPatientNames instead updates a row that is already there, so it comes after
 * that row's insert.
 */
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

#include <algorithm>

namespace demo {

QDateTime earlierToday(const QDateTime &now, qint64 secondsAgo)
{
    const QDateTime midnight(now.date(), QTime(0, 0));
    const qint64 sinceMidnight = midnight.secsTo(now);
    // Negative values count as now and anything over five hours as five hours, so the scaling
    // below cannot leave the day.
    const qint64 ago = std::clamp<qint64>(secondsAgo, 0, TodaySpanSeconds);
    if (sinceMidnight >= TodaySpanSeconds)
        return now.addSecs(-ago);
    // At 02:30, 9000 seconds have passed; an hour ago gives 9000 * (18000 - 3600) / 18000 = 7200,
    // which is 02:00.
    return midnight.addSecs(sinceMidnight * (TodaySpanSeconds - ago) / TodaySpanSeconds);
}

void insertRow(db::Connection &c, const QString &table, const Row &row)
{
    QStringList columns;
    QStringList values;
    db::Params params;
    for (const auto &[column, value] : row) {
        columns << column;
        // The size is read before the pair is added, so the placeholders run :p0, :p1 and so on,
        // in column order.
        values << QStringLiteral(":p%1").arg(params.size());
        params.emplace_back(values.back(), value);
    }
    c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(c.checkedTable(table), columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
              params);
}

void copyPatientNames(db::Connection &c, const QString &table, const QString &hospNum, const QString &request)
{
    // Without a master row for the patient the subqueries give NULL and clear the names, so the
    // master comes first.
    c.execute(QStringLiteral("UPDATE %1 SET LastName = (SELECT m.LastName FROM patient_data.tbMaster m WHERE "
                             "m.HospNum = :hospNum), FirstName = (SELECT m.FirstName FROM patient_data.tbMaster m "
                             "WHERE m.HospNum = :hospNum), MiddleName = (SELECT m.MiddleName FROM "
                             "patient_data.tbMaster m WHERE m.HospNum = :hospNum) WHERE RequestNum = :request")
                  .arg(c.checkedTable(table)),
              {{":hospNum", hospNum}, {":request", request}});
}

void chargeLine(db::Connection &c, const QString &idNum, const QString &hospNum, const QString &revenueId,
                const QString &itemId, int pesos, const QString &refNum, const QVariant &when)
{
    // Pesos are widened to 64 bits before scaling, so the product is not formed in int.
    insertRow(c, QStringLiteral("billing.tbPatientCharges"),
              {{"IDNum", idNum}, {"HospNum", hospNum}, {"RevenueID", revenueId}, {"ItemID", itemId}, {"Quantity", 1},
               {"Amount", QVariant::fromValue(Money::fromRaw(qint64(pesos) * Money::Scale))}, {"RefNum", refNum},
               {"DateCharge", when}, {"UserID", "1002"}});
}

void insertVerifiedResult(db::Connection &c, const VerifiedResult &r)
{
    insertRow(c, QStringLiteral("radiology.tbRadiologyResults"),
              {{"RequestNum", r.request}, {"RevenueID", r.revenueId}, {"HospNum", r.hospNum},
               {"Interpretation", r.text}, {"EditCount", 0}, {"RadCode", r.reader}, {"RadCode2", r.secondReader},
               {"ResultDate", r.resulted}, {"verifydate", r.verified}, {"VerifyByID", DemoVerifier}});
}

} // namespace demo
