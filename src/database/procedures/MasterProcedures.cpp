#include "database/procedures/MasterProcedures.h"
#include "database/procedures/LikePattern.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

namespace procedures {

namespace {

// "Holds the text" as a LIKE pattern (with ESCAPE '\'); an empty text holds in every value.
QString inside(const QString &text)
{
    return QLatin1Char('%') + likeLiteral(text) + QLatin1Char('%');
}

// In: revenue code, search text, and optionally "0". Out: DepartmentID, FormType,
// FormDescription, Active of the department's active formats whose code begins with the text or
// whose name holds it, by code. With "0" the inactive formats come too, in six columns as the
// result formats window lays them out: DepartmentID, FormType, FormDescription, Status ("ACTIVE"
// or "INACTIVE"), Active, and Exams (how many of the department's exams use the format).
db::Recordset spRadio_SearchFormFormats(db::Connection &c, const db::Arguments &in)
{
    const bool everyFormat = in.size() > 2 && in.text(2) == QLatin1String("0");
    const QString matching =
        QStringLiteral(" FROM radiology.tbRadioFormFormats f WHERE f.DepartmentID = :revenue AND (%1 "
                       "OR UPPER(f.FormDescription) LIKE UPPER(:inside) ESCAPE '\\')")
            .arg(c.startsWith(QStringLiteral("f.FormType"), QStringLiteral(":prefix")));
    const db::Params params{{":revenue", in.text(0)},
                            {":prefix", db::Connection::prefixPattern(in.text(1))},
                            {":inside", inside(in.text(1))}};
    if (!everyFormat)
        return c.query(QStringLiteral("SELECT f.DepartmentID, f.FormType, f.FormDescription, f.Active") + matching
                           + QStringLiteral(" AND f.Active = '1' ORDER BY f.FormType"),
                       params);
    return c.query(QStringLiteral("SELECT f.DepartmentID, f.FormType, f.FormDescription, "
                                  "CASE WHEN f.Active = '1' THEN 'ACTIVE' ELSE 'INACTIVE' END AS Status, f.Active, "
                                  "(SELECT COUNT(*) FROM radiology.tbBillExamListing e "
                                  "WHERE e.RevenueID = f.DepartmentID AND e.FORMTYPE = f.FormType) AS Exams")
                       + matching + QStringLiteral(" ORDER BY f.FormType"),
                   params);
}

// In: section type, search text. Out: GType, Code, Description, Active of the active film sizes
// of the departments of that section type whose code begins with the text or whose description
// holds it, by department and code.
db::Recordset spRadio_SearchFilms(db::Connection &c, const db::Arguments &in)
{
    // The department types are numbers in the department list and texts beside the film sizes,
    // so they are read first and bound one by one.
    const db::Recordset departments = c.query(
        "SELECT Gtype FROM radiology.tbRadiologyRevenues WHERE Form = :form AND Gtype IS NOT NULL ORDER BY Gtype",
        {{":form", in.text(0)}});
    db::Params params{{":prefix", db::Connection::prefixPattern(in.text(1))}, {":inside", inside(in.text(1))}};
    QStringList markers;
    for (int row = 0; row < departments.count(); ++row) {
        markers << QStringLiteral(":g%1").arg(row);
        params.push_back({markers.last(), departments.text(row, 0)});
    }
    if (markers.isEmpty())
        return c.query("SELECT GType, Code, Description, Active FROM radiology.tbBuildFilms WHERE 1 = 0");
    return c.query(QStringLiteral("SELECT GType, Code, Description, Active FROM radiology.tbBuildFilms "
                                  "WHERE GType IN (%1) AND Active = 1 "
                                  "AND (%2 OR UPPER(Description) LIKE UPPER(:inside) ESCAPE '\\') "
                                  "ORDER BY GType, Code")
                       .arg(markers.join(QLatin1String(", ")),
                            c.startsWith(QStringLiteral("Code"), QStringLiteral(":prefix"))),
                   params);
}

// In: revenue code, "A" (active) or "I" (inactive), search text. Out: the department's exams
// of that status, as the examination master lists them: ItemID, Description, SectionID,
// Classification and RateA to RateD, of the exams whose code begins with the text or whose name
// holds it, by name. An exam without a status counts as active.
db::Recordset spRadio_ViewExams(db::Connection &c, const db::Arguments &in)
{
    return c.query(QStringLiteral("SELECT e.ItemID, e.Description, e.SectionID, e.Classification, e.RateA, e.RateB, "
                                  "e.RateC, e.RateD FROM radiology.tbBillExamListing e WHERE e.RevenueID = :revenue "
                                  "AND COALESCE(e.Status, 'A') = :status AND (%1 OR UPPER(e.Description) LIKE "
                                  "UPPER(:inside) ESCAPE '\\') ORDER BY COALESCE(e.Description, ''), e.ItemID")
                       .arg(c.startsWith(QStringLiteral("e.ItemID"), QStringLiteral(":prefix"))),
                   {{":revenue", in.text(0)},
                    {":status", in.text(1).trimmed() == QLatin1String("I") ? QStringLiteral("I") : QStringLiteral("A")},
                    {":prefix", db::Connection::prefixPattern(in.text(2))},
                    {":inside", inside(in.text(2))}});
}

} // namespace

void registerMasterProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_SearchFormFormats", spRadio_SearchFormFormats);
    catalog.procedure("radiology.spRadio_SearchFilms", spRadio_SearchFilms);
    catalog.procedure("radiology.spRadio_ViewExams", spRadio_ViewExams);
}

} // namespace procedures
