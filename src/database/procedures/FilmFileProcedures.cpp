#include "database/procedures/FilmFileProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

namespace procedures {

namespace {

// In: revenue code. Out: FileNum, the department's last issued film file number (the highest
// counter); no row when none was issued.
db::Recordset spRadio_LastFileNum(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT FileNum FROM radiology.tbRadioFileNumbers WHERE RevenueID = :revenue "
                   "ORDER BY ControlNum DESC, ID DESC LIMIT 1",
                   {{":revenue", in.text(0)}});
}

// In: department type, display ("0" to "3"), search text. Out: FileNum, HospNum and Name ("LAST,
// FIRST MIDDLE") of the numbers issued by the departments of that type: "0" the 100 latest
// issuances, newest first; "1" every number by file number; "2" the numbers that begin with the
// text; "3" the numbers of patients whose last name begins with the text, or whose "LAST, FIRST"
// does when the text holds a comma. "0" and "1" ignore the text.
db::Recordset spRadio_ListFileNum(db::Connection &c, const db::Arguments &in)
{
    const QString name = QStringLiteral("TRIM(COALESCE(f.LastName, '') || ', ' || COALESCE(f.FirstName, '') || ' ' || "
                                        "COALESCE(f.MiddleName, ''))");
    const QString select =
        QStringLiteral("SELECT f.FileNum, f.HospNum, %1 AS Name FROM radiology.tbRadioFileNumbers f "
                       "WHERE f.RevenueID IN (SELECT RevenueID FROM radiology.tbRadiologyRevenues WHERE Gtype = :gtype) ")
            .arg(name);
    const QString text = in.text(2);
    db::Params params{{":gtype", in.integer(0)}, {":prefix", db::Connection::prefixPattern(text)}};
    const QString display = in.text(1).trimmed();
    if (display == QLatin1String("0"))
        return c.query(select + QStringLiteral("ORDER BY f.ControlNum DESC, f.ID DESC LIMIT 100"), params);
    if (display == QLatin1String("2"))
        return c.query(select + QStringLiteral("AND %1 ORDER BY f.FileNum, f.ID")
                                    .arg(c.startsWith(QStringLiteral("f.FileNum"), QStringLiteral(":prefix"))),
                       params);
    if (display == QLatin1String("3")) {
        // "LAST, FIRST": the last name whole, the first name's beginning.
        const qsizetype comma = text.indexOf(QLatin1Char(','));
        QString byName = c.startsWith(QStringLiteral("f.LastName"), QStringLiteral(":prefix"));
        if (comma >= 0) {
            params = {{":gtype", in.integer(0)},
                      {":last", text.left(comma).trimmed()},
                      {":first", db::Connection::prefixPattern(text.mid(comma + 1).trimmed())}};
            byName = QStringLiteral("f.LastName = :last AND %1")
                         .arg(c.startsWith(QStringLiteral("f.FirstName"), QStringLiteral(":first")));
        }
        return c.query(select + QStringLiteral("AND %1 ORDER BY f.LastName, f.FirstName, f.FileNum").arg(byName), params);
    }
    return c.query(select + QStringLiteral("ORDER BY f.FileNum, f.ID"), params);
}

} // namespace

void registerFilmFileProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_LastFileNum", spRadio_LastFileNum);
    catalog.procedure("radiology.spRadio_ListFileNum", spRadio_ListFileNum);
}

} // namespace procedures
