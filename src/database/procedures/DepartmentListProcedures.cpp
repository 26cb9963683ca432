#include "database/procedures/DepartmentListProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QRegularExpression>

namespace procedures {

namespace {

// Out, one row per department, by type number and then in the order they were made: Gtype,
// Description, Form, RevenueID, DeptNum, SectionName, RequestTableName, RefNumSuffix, Active,
// Common, LocationID.
db::Recordset Radiology_GetRevenues(db::Connection &c, const db::Arguments &)
{
    return c.query("SELECT Gtype, Description, Form, RevenueID, DeptNum, SectionName, RequestTableName, RefNumSuffix, "
                   "Active, Common, LocationID FROM radiology.tbRadiologyRevenues "
                   "ORDER BY COALESCE(Gtype, 0), ListOrder");
}

// A department's type number as the list keeps it: NULL for an empty text, else a whole number
// small enough for the department switch, which carries types as 16-bit numbers.
QVariant departmentType(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    if (text.isEmpty())
        return {};
    if (!digits.match(text).hasMatch())
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("'%1' is not a department type number.").arg(text));
    return text.toInt();
}

// The revenue code of the department row the save changes: the first made of that type, or
// without a type the row of the code itself. Empty when the save makes a new department.
QString changedDepartment(db::Connection &c, const QVariant &type, const QString &revenueID)
{
    const db::Recordset rs =
        type.isNull() ? c.query("SELECT RevenueID FROM radiology.tbRadiologyRevenues WHERE RevenueID = :revenue "
                                "AND Gtype IS NULL",
                                {{":revenue", revenueID}})
                      : c.query("SELECT RevenueID FROM radiology.tbRadiologyRevenues WHERE Gtype = :type "
                                "ORDER BY ListOrder LIMIT 1",
                                {{":type", type}});
    return rs.empty() ? QString() : rs.text(0, 0);
}

// The request, result and history tables of a new department: those of the departments of its
// section type, or the shared tables when it is the first of its type.
db::Recordset sectionTables(db::Connection &c, const QString &form)
{
    const db::Recordset same = c.query("SELECT RequestTableName, resultTableName, HistoryTableName "
                                       "FROM radiology.tbRadiologyRevenues WHERE Form = :form "
                                       "AND RequestTableName IS NOT NULL ORDER BY ListOrder LIMIT 1",
                                       {{":form", form}});
    if (!same.empty())
        return same;
    return db::Recordset({"RequestTableName", "resultTableName", "HistoryTableName"},
                         {{QStringLiteral("tbRequestMaster"), QStringLiteral("tbResultMaster"),
                           QStringLiteral("tbRadioResultHistory")}});
}

// In: type number, description, revenue code, section type, department number (matched to the
// employees' home departments at log-in), section name, reference suffix, active ("1"), common
// ("1"), inventory location. Changes the department of that type number, or adds it when the
// list has none; a new department files its work in the tables of its section type and numbers
// its charge slips from 1. A revenue code that another department has already is refused.
db::Recordset Radiology_SaveRevenues(db::Connection &c, const db::Arguments &in)
{
    const QVariant type = departmentType(in.text(0));
    const QString revenueID = in.text(2);
    db::Params values{{":type", type},          {":description", in.text(1)}, {":revenue", revenueID},
                      {":form", in.text(3)},    {":deptNum", in.text(4)},     {":section", in.text(5)},
                      {":suffix", in.text(6)},  {":active", in.text(7)},      {":common", in.text(8)},
                      {":location", in.text(9)}};
    db::Transaction tx(c);
    const QString changed = changedDepartment(c, type, revenueID);
    const db::Recordset owner = c.query("SELECT RevenueID FROM radiology.tbRadiologyRevenues WHERE RevenueID = :revenue",
                                        {{":revenue", revenueID}});
    if (!owner.empty() && (changed.isEmpty() || owner.text(0, 0).compare(changed, Qt::CaseInsensitive) != 0))
        throw db::Error(db::Error::Kind::Constraint,
                        QStringLiteral("The revenue code '%1' belongs to another department already.").arg(revenueID));
    if (!changed.isEmpty()) {
        values.push_back({":changed", changed});
        c.execute("UPDATE radiology.tbRadiologyRevenues SET Gtype = :type, Description = :description, "
                  "RevenueID = :revenue, Form = :form, DeptNum = :deptNum, SectionName = :section, "
                  "RefNumSuffix = :suffix, Active = :active, Common = :common, LocationID = :location "
                  "WHERE RevenueID = :changed",
                  values);
    } else {
        const db::Recordset tables = sectionTables(c, in.text(3));
        values.push_back({":request", tables.value(0, 0)});
        values.push_back({":result", tables.value(0, 1)});
        values.push_back({":history", tables.value(0, 2)});
        c.execute("INSERT INTO radiology.tbRadiologyRevenues (Gtype, Description, RevenueID, Form, DeptNum, "
                  "SectionName, RefNumSuffix, Active, Common, LocationID, RequestTableName, resultTableName, "
                  "HistoryTableName, ChargeSlipNum) VALUES (:type, :description, :revenue, :form, :deptNum, :section, "
                  ":suffix, :active, :common, :location, :request, :result, :history, 1)",
                  values);
    }
    tx.commit();
    return {};
}

} // namespace

void registerDepartmentListProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.Radiology_GetRevenues", Radiology_GetRevenues);
    catalog.procedure("radiology.Radiology_SaveRevenues", Radiology_SaveRevenues);
}

} // namespace procedures
