#include "database/procedures/FormFormatProcedures.h"
#include "database/ExamFormats.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

namespace procedures {

namespace {

// In: format code, name, revenue code of the department adding it, Active ("1" or "0"). Adds
// the format; a code that exists already is refused by the table's key.
db::Recordset spRadio_BuildExamFormat(db::Connection &c, const db::Arguments &in)
{
    c.execute("INSERT INTO radiology.tbRadioFormFormats (FormType, FormDescription, DepartmentID, Active) "
              "VALUES (:code, :name, :revenue, :active)",
              {{":code", in.text(0).trimmed()},
               {":name", in.text(1).trimmed()},
               {":revenue", in.text(2)},
               {":active", in.text(3).trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0")}});
    return {};
}

// In: revenue code, exam code, format code. The exam's row in the department's price list gets
// the format (an empty code takes the format away, so the exam's results are written in the
// program's own result window again). Out: Updated, how many exams took it: 0 when the
// department lists no exam of that code. A format the exam may not have (database::
// examFormatRefusal) is refused.
db::Recordset spRadio_SaveExamFormFormats(db::Connection &c, const db::Arguments &in)
{
    const QString format = in.text(2).trimmed();
    if (const auto refusal = database::examFormatRefusal(c, in.text(0), in.text(1), format))
        throw db::Error(db::Error::Kind::Sql, *refusal);
    const int updated = c.execute("UPDATE radiology.tbBillExamListing SET FORMTYPE = :format "
                                  "WHERE RevenueID = :revenue AND ItemID = :exam",
                                  {{":format", format},
                                   {":revenue", in.text(0)},
                                   {":exam", in.text(1).trimmed()}});
    return db::Recordset::fromValues({QStringLiteral("Updated")}, {updated});
}

// In: exam code, revenue code. Out: at most one row, FORMTYPE and FormDescription, of an exam
// of the department that has a format; none for an exam without one.
db::Recordset SpUltra_FormType(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT e.FORMTYPE, f.FormDescription FROM radiology.tbBillExamListing e "
                   "LEFT JOIN radiology.tbRadioFormFormats f ON f.FormType = e.FORMTYPE "
                   "WHERE e.RevenueID = :revenue AND e.ItemID = :exam AND COALESCE(e.FORMTYPE, '') <> '' "
                   "LIMIT 1",
                   {{":revenue", in.text(1).trimmed()}, {":exam", in.text(0).trimmed()}});
}

} // namespace

void registerFormFormatProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_BuildExamFormat", spRadio_BuildExamFormat);
    catalog.procedure("radiology.spRadio_SaveExamFormFormats", spRadio_SaveExamFormFormats);
    catalog.procedure("radiology.SpUltra_FormType", SpUltra_FormType);
}

} // namespace procedures
