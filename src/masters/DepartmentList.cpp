/*
 * Lists the departments, offers a number for a new one, finds revenue codes for it and saves it.
 * The list and the save go through stored procedures, while the other queries read their tables
 * directly. The save does not test for required fields, so its caller runs firstMissing
 * beforehand.
 */
#include "masters/DepartmentList.h"

#include "database/procedures/LikePattern.h"
#include "platform/db/Connection.h"
#include "platform/types/CodeKey.h"

namespace departmentlist {

std::optional<Field> firstMissing(const Department &department)
{
    // The order of this array decides which field is reported: with description and suffix both
    // blank, the answer is Description. The pointers refer to the caller's department and are used
    // only within this call.
    const std::pair<const QString *, Field> required[] = {{&department.description, Field::Description},
                                                          {&department.revenueId, Field::RevenueID},
                                                          {&department.form, Field::Form},
                                                          {&department.suffix, Field::Suffix}};
    for (const auto &[text, field] : required)
        if (text->trimmed().isEmpty())
            return field;
    return std::nullopt;
}

db::Recordset list(db::Connection &c)
{
    return c.call(QStringLiteral("radiology.Radiology_GetRevenues"));
}

QString nextTypeId(db::Connection &c)
{
    // With 12 as the highest Gtype this gives 13; on an empty table MAX is null, COALESCE makes it
    // 0 and the result is 1. The number is not reserved, so two windows that ask before either
    // saves are offered the same one.
    const db::Recordset rs =
        c.query("SELECT COALESCE(MAX(Gtype), 0) + 1 AS CountMax FROM radiology.tbRadiologyRevenues");
    return rs.count() == 1 ? rs.text(0, "CountMax") : QStringLiteral("1");
}

db::Recordset searchRevenueCodes(db::Connection &c, const QString &text)
{
    // Replaced before either pattern is built, so the name and the code are searched with the same
    // text.
    QString typed = text;
    typed.replace(QLatin1Char('\''), QLatin1Char('`'));
    // The percent signs are added after likeLiteral has treated the text, so they remain
    // wildcards. Both sides are put in upper case for the name: "ray" finds "X-RAY CHEST".
    return c.query(QStringLiteral("SELECT RevenueID, ItemName, LocationID FROM build_file.tbCoRevenueCode "
                                  "WHERE RecordStatus = 'A' AND (UPPER(ItemName) LIKE UPPER(:inside) ESCAPE '\\' "
                                  "OR %1) ORDER BY RevenueID")
                       .arg(c.startsWith(QStringLiteral("RevenueID"), QStringLiteral(":prefix"))),
                   {{":inside", QLatin1Char('%') + procedures::likeLiteral(typed) + QLatin1Char('%')},
                    {":prefix", db::Connection::prefixPattern(typed)}});
}

records::Record record()
{
    // The charge-slip counter moves with every charge slip a department takes; the list neither
    // shows nor writes it.
    return {QStringLiteral("the department list"),
            {{QStringLiteral("radiology.tbRadiologyRevenues"), QStringLiteral("1 = 1"), {}, {QStringLiteral("ChargeSlipNum")}}}};
}

void save(db::Connection &c, const Department &department, bool ownDepartmentCode)
{
    // Converted once and used for both the procedure and the update, so the update looks for the
    // very code that was saved.
    const QString revenueId = codekey::upper(department.revenueId);
    db::Transaction tx(c);
    // The values go to the procedure by position, so their order here has to stay in step with its
    // parameters.
    c.call(QStringLiteral("radiology.Radiology_SaveRevenues"),
           {department.typeId, department.description, revenueId, codekey::upper(department.form), department.umDeptId,
            department.sectionName, codekey::upper(department.suffix),
            department.active ? QStringLiteral("1") : QStringLiteral("0"),
            department.common ? QStringLiteral("1") : QStringLiteral("0"), department.locationId});
    // Revenue codes that are no active department of their own are mapped to their department
    // through this code (supplies and medicines, at every department switch).
    if (ownDepartmentCode)
        c.execute("UPDATE build_file.tbCoRevenueCode SET DepartmentCode = :code WHERE RevenueID = :code",
                  {{":code", revenueId}});
    tx.commit();
}

} // namespace departmentlist
