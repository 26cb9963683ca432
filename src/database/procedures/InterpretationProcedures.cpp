#include "database/procedures/InterpretationProcedures.h"
#include "database/procedures/LikePattern.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

namespace procedures {

namespace {

constexpr int TableFields = 13;
constexpr int TableValues = 28;

db::Recordset affected(int rows)
{
    return db::Recordset::fromValues({QStringLiteral("Affected")}, {rows});
}

// In: revenue code, search text, (unused), the user's doctor code. Out: Code, Description,
// Classification, Exam, Reader of the department's templates whose code or description holds
// the text and that belong to that reader or to none; a user who is no doctor sees every
// reader's. By code.
db::Recordset spRadio_ViewInterpretation(db::Connection &c, const db::Arguments &in)
{
    const QString doctor = in.text(3).trimmed();
    return c.query(
        QStringLiteral(
            "SELECT i.Code, i.Description, "
            "CASE WHEN i.Normal = '1' THEN 'Normal' ELSE 'Complicated' END AS Classification, "
            "COALESCE(e.Description, '') AS Exam, "
            "CASE WHEN COALESCE(i.RadCode, '') = '' THEN '' ELSE radiology.fn_GetDoctorsName(i.RadCode) END AS Reader "
            "FROM radiology.tbRadInterpretations i "
            "LEFT JOIN radiology.tbBillExamListing e ON e.ItemID = i.ExamCode AND e.RevenueID = i.RevenueID "
            "WHERE i.RevenueID = :revenue "
            "AND (UPPER(i.Code) LIKE UPPER(:inside) ESCAPE '\\' OR UPPER(i.Description) LIKE UPPER(:inside) ESCAPE '\\') "
            "AND (:doctor = '' OR COALESCE(i.RadCode, '') = '' OR i.RadCode = :doctor) "
            "ORDER BY i.Code"),
        {{":revenue", in.text(0)},
         {":inside", QLatin1Char('%') + likeLiteral(in.text(1)) + QLatin1Char('%')},
         {":doctor", doctor}});
}

// In: revenue code, code. Out: Code, one row when the department has a template of that code.
db::Recordset spRadio_CheckExistInterpretation(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT Code FROM radiology.tbRadInterpretations WHERE RevenueID = :revenue AND Code = :code",
                   {{":revenue", in.text(0)}, {":code", in.text(1)}});
}

// In: revenue code, code, description, section, body, normal, exam code, reader, gender. A code
// the department already has fails on the table's key.
db::Recordset spRadio_InsertInterpret(db::Connection &c, const db::Arguments &in)
{
    c.execute("INSERT INTO radiology.tbRadInterpretations "
              "(RevenueID, Code, Description, SectionID, Interpretation, Normal, ExamCode, RadCode, Gender) "
              "VALUES (:revenue, :code, :description, :section, :body, :normal, :exam, :reader, :gender)",
              {{":revenue", in.text(0)}, {":code", in.text(1)}, {":description", in.text(2)}, {":section", in.text(3)},
               {":body", in.text(4)}, {":normal", in.text(5)}, {":exam", in.text(6)}, {":reader", in.text(7)},
               {":gender", in.text(8)}});
    return affected(1);
}

// In: revenue code, code, description, section, body, normal, exam code, exam code again
// (callers send it twice; the first is stored), reader, gender. Out: Affected, 0 when the
// template is gone.
db::Recordset spRadio_UpdateInterpret(db::Connection &c, const db::Arguments &in)
{
    return affected(c.execute(
        "UPDATE radiology.tbRadInterpretations SET Description = :description, SectionID = :section, "
        "Interpretation = :body, Normal = :normal, ExamCode = :exam, RadCode = :reader, Gender = :gender "
        "WHERE RevenueID = :revenue AND Code = :code",
        {{":revenue", in.text(0)}, {":code", in.text(1)}, {":description", in.text(2)}, {":section", in.text(3)},
         {":body", in.text(4)}, {":normal", in.text(5)}, {":exam", in.text(6)}, {":reader", in.text(8)},
         {":gender", in.text(9)}}));
}

// In: revenue code, code. Out: Affected, 0 when there was no such template. The template's exam
// links and measurement table go with it, so a later template of the code starts clean.
db::Recordset spRadio_DeleteInterpret(db::Connection &c, const db::Arguments &in)
{
    const db::Params key{{":revenue", in.text(0).trimmed()}, {":code", in.text(1).trimmed()}};
    c.execute("DELETE FROM radiology.tbBuildInterpretExamCode WHERE RevenueID = :revenue AND InterpretCode = :code",
              key);
    c.execute("DELETE FROM radiology.tbInterpretationTables WHERE RevenueID = :revenue AND Code = :code", key);
    return affected(
        c.execute("DELETE FROM radiology.tbRadInterpretations WHERE RevenueID = :revenue AND Code = :code", key));
}

// In: "1", code, revenue code: Out: the template's table, 45 columns: TableID, RevenueID, Code,
// FieldName1 to FieldName13, EncodedBy, then Value0 to Value27 (positions 17 to 44); no row
// when it has none.
// In: "0", code, revenue code, two headings, four sub-headings, seven row labels, 28 values, and
// optionally the employee writing it: the template's table becomes these texts.
db::Recordset Radio_InterpretationTable(db::Connection &c, const db::Arguments &in)
{
    QStringList fields;
    for (int field = 1; field <= TableFields; ++field)
        fields << QStringLiteral("FieldName%1").arg(field);
    QStringList values;
    for (int value = 0; value < TableValues; ++value)
        values << QStringLiteral("Value%1").arg(value);
    const db::Params key{{":code", in.text(1)}, {":revenue", in.text(2)}};
    if (in.text(0).trimmed() == QLatin1String("1"))
        return c.query(QStringLiteral("SELECT TableID, RevenueID, Code, %1, EncodedBy, %2 "
                                      "FROM radiology.tbInterpretationTables WHERE Code = :code AND RevenueID = :revenue")
                           .arg(fields.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
                       key);

    c.execute("DELETE FROM radiology.tbInterpretationTables WHERE Code = :code AND RevenueID = :revenue", key);
    db::Params params = key;
    QStringList markers;
    int argument = 3;
    for (const QString &column : fields + values) {
        markers << QLatin1Char(':') + column;
        params.emplace_back(markers.last(), in.text(argument++));
    }
    params.emplace_back(QStringLiteral(":by"), in.text(argument));
    c.execute(QStringLiteral("INSERT INTO radiology.tbInterpretationTables (Code, RevenueID, %1, EncodedBy) "
                             "VALUES (:code, :revenue, %2, :by)")
                  .arg((fields + values).join(QStringLiteral(", ")), markers.join(QStringLiteral(", "))),
              params);
    return {};
}

// In: revenue code, search text, exam code, reader code, sex letter. Out: Description, Code,
// Normal of the department's templates whose description holds the text, that fit the exam (as
// their own exam or one of their exam links; a template with neither fits every exam), that
// belong to the reader or to none, and whose sex is "N" or the letter. By description and code.
db::Recordset spRadio_ViewInterpretationByRAdio(db::Connection &c, const db::Arguments &in)
{
    return c.query(
        "SELECT i.Description, i.Code, i.Normal FROM radiology.tbRadInterpretations i "
        "WHERE i.RevenueID = :revenue AND COALESCE(i.Code, '') <> '' "
        "AND UPPER(COALESCE(i.Description, '')) LIKE UPPER(:inside) ESCAPE '\\' "
        "AND ((COALESCE(i.ExamCode, '') <> '' AND i.ExamCode = :exam) "
        "     OR EXISTS (SELECT 1 FROM radiology.tbBuildInterpretExamCode l WHERE l.RevenueID = i.RevenueID "
        "                AND l.InterpretCode = i.Code AND l.ItemID = :exam) "
        "     OR (COALESCE(i.ExamCode, '') = '' AND NOT EXISTS (SELECT 1 FROM radiology.tbBuildInterpretExamCode l "
        "         WHERE l.RevenueID = i.RevenueID AND l.InterpretCode = i.Code))) "
        "AND (COALESCE(i.RadCode, '') = '' OR i.RadCode = :reader) "
        "AND COALESCE(NULLIF(i.Gender, ''), 'N') IN ('N', :sex) "
        "ORDER BY i.Description, i.Code",
        {{":revenue", in.text(0)},
         {":inside", QLatin1Char('%') + likeLiteral(in.text(1).trimmed()) + QLatin1Char('%')},
         {":exam", in.text(2).trimmed()},
         {":reader", in.text(3).trimmed()},
         {":sex", in.text(4).trimmed()}});
}

} // namespace

void registerInterpretationProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_ViewInterpretation", spRadio_ViewInterpretation);
    catalog.procedure("radiology.spRadio_CheckExistInterpretation", spRadio_CheckExistInterpretation);
    catalog.procedure("radiology.spRadio_InsertInterpret", spRadio_InsertInterpret);
    catalog.procedure("radiology.spRadio_UpdateInterpret", spRadio_UpdateInterpret);
    catalog.procedure("radiology.spRadio_DeleteInterpret", spRadio_DeleteInterpret);
    catalog.procedure("radiology.Radio_InterpretationTable", Radio_InterpretationTable);
    catalog.procedure("radiology.spRadio_ViewInterpretationByRAdio", spRadio_ViewInterpretationByRAdio);
}

} // namespace procedures
