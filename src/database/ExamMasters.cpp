/*
 * Maps a revenue code to the table and key column of its exam master and builds the query that
 * reads one exam from it.
 */
#include "database/ExamMasters.h"

#include "platform/db/Connection.h"

namespace database {

ExamMaster ExamMaster::of(const QString &revenueID)
{
    if (revenueID == QLatin1String("CT"))
        return {QStringLiteral("build_file.tbCoCTExam"), QStringLiteral("CTExamID")};
    if (revenueID == QLatin1String("XR"))
        return {QStringLiteral("build_file.tbCoXrayExam"), QStringLiteral("XrayExamID")};
    if (revenueID == QLatin1String("US"))
        return {QStringLiteral("build_file.tbCoUltraExam"), QStringLiteral("UltraExamID")};
    if (revenueID == QLatin1String("NU"))
        return {QStringLiteral("build_file.tbCoNucExam"), QStringLiteral("NucExamID")};
    // The third value sets otherRevenue, which makes where() and row() use the department as well
    // as the code.
    return {QStringLiteral("build_file.tbCoOtherRevenue"), QStringLiteral("OtherRevenueID"), true};
}

QString ExamMaster::where() const
{
    return otherRevenue ? QStringLiteral("%1 = :code AND OtherSectionID = :revenue").arg(keyColumn)
                        : QStringLiteral("%1 = :code").arg(keyColumn);
}

db::Recordset ExamMaster::row(db::Connection &c, const QString &revenueID, const QString &examCode) const
{
    // The parameters must match the names where() puts in the clause, so :revenue is bound only
    // for the other-revenue master. Table and column names come from of().
    db::Params params{{":code", examCode}};
    if (otherRevenue)
        params.emplace_back(":revenue", revenueID);
    return c.query(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, where()), params);
}

} // namespace database
