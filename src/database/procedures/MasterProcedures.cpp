#include "database/procedures/MasterProcedures.h"
#include "database/procedures/LikePattern.h"
#include "database/ExamFormats.h"
#include "database/ExamMasters.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/Money.h"
#include "platform/types/TypedAmount.h"

#include <QRegularExpression>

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
    const ExamListStatement statement = examList(c, in.text(0), in.text(1), in.text(2));
    return c.query(statement.sql, statement.params);
}

// In: section type, revenue code, exam code. Out: one row for an exam the department lists:
// OpenQuantity, MaxQuantity and isSupply of its row in the department's hospital exam master,
// FORMTYPE with its FormDescription, and its default film: FilmCode with FilmDesc, the name of
// the stock item for a department that keeps film stock cards, else the film size's description
// (the stock item's name for a code no film size has).
// The section type is not needed: the revenue code names the master.
db::Recordset spRadio_SearchExamSub(db::Connection &c, const db::Arguments &in)
{
    const database::ExamMaster master = database::ExamMaster::of(in.text(1));
    const QString masterJoin = master.otherRevenue
                                   ? QStringLiteral("m.%1 = e.ItemID AND m.OtherSectionID = e.RevenueID").arg(master.keyColumn)
                                   : QStringLiteral("m.%1 = e.ItemID").arg(master.keyColumn);
    return c.query(QStringLiteral("SELECT m.OpenQuantity, m.MaxQty AS MaxQuantity, m.isSupply, e.FORMTYPE, "
                                  "f.FormDescription, d.FilmCode, "
                                  "CASE WHEN s.FilmStockCard = '1' THEN i.ItemName ELSE COALESCE(b.Description, i.ItemName) END AS FilmDesc "
                                  "FROM radiology.tbBillExamListing e "
                                  "LEFT JOIN %1 m ON %2 "
                                  "LEFT JOIN radiology.tbRadioFormFormats f ON f.FormType = e.FORMTYPE "
                                  "LEFT JOIN radiology.tbInvDefaultFilm d ON d.ItemID = e.ItemID AND d.DepartmentID = e.RevenueID "
                                  "LEFT JOIN radiology.tbRadioSetup s ON s.Department = e.RevenueID "
                                  "LEFT JOIN radiology.tbBuildFilms b ON b.revenue = e.RevenueID AND b.Code = d.FilmCode "
                                  "LEFT JOIN inventory.tbInvMaster i ON i.ItemID = d.FilmCode "
                                  "WHERE e.RevenueID = :revenue AND e.ItemID = :code")
                       .arg(master.table, masterJoin),
                   {{":revenue", in.text(1)}, {":code", in.text(2)}});
}

// An amount the exam master sends: an empty text is 0; anything else must be an amount as typed.
QVariant amountOf(const QString &text, const char *procedure)
{
    // The rates are sent as typed: read as the master's window read them before its save.
    const rt::TypedAmount amount = rt::ReadTypedAmount(text, {.emptyIsZero = true});
    if (!amount)
        throw db::Error(db::Error::Kind::Sql,
                        QStringLiteral("%1: '%2' is not an amount.").arg(QLatin1String(procedure), text));
    return QVariant::fromValue(*amount.value);
}

// The department's next exam code: its revenue code and one above the highest number that
// follows it in its codes, three digits at least ("XR006").
QString nextExamCode(db::Connection &c, const QString &revenueID)
{
    const db::Recordset rs =
        c.query(QStringLiteral("SELECT ItemID FROM radiology.tbBillExamListing WHERE RevenueID = :revenue AND %1")
                    .arg(c.startsWith(QStringLiteral("ItemID"), QStringLiteral(":prefix"))),
                {{":revenue", revenueID}, {":prefix", db::Connection::prefixPattern(revenueID)}});
    const QRegularExpression digits(QStringLiteral("^\\d+$"));
    qint64 highest = 0;
    for (int row = 0; row < rs.count(); ++row) {
        const QString rest = rs.text(row, 0).mid(revenueID.size());
        if (digits.match(rest).hasMatch())
            highest = std::max(highest, rest.toLongLong());
    }
    return revenueID + QStringLiteral("%1").arg(highest + 1, 3, 10, QLatin1Char('0'));
}

// The build-type letter's family of price-list columns; empty for none.
QString familyOf(const QString &buildType)
{
    if (buildType == QLatin1String("A"))
        return QStringLiteral("Rate");
    if (buildType == QLatin1String("B"))
        return QStringLiteral("ReaderFee");
    if (buildType == QLatin1String("C"))
        return QStringLiteral("HMORate");
    if (buildType == QLatin1String("D"))
        return QStringLiteral("HMOReaderFee");
    return {};
}

// Sets `family`A onwards of the row `where` picks to the amounts given, one per letter.
void writeFamily(db::Connection &c, const QString &table, const QString &family, const QList<QVariant> &amounts,
                 const QString &where, db::Params params)
{
    QStringList sets;
    for (int letter = 0; letter < amounts.size(); ++letter) {
        const QString marker = QStringLiteral(":a%1").arg(letter);
        sets << QStringLiteral("%1%2 = %3").arg(family, QChar(char('A' + letter)), marker);
        params.emplace_back(marker, amounts[letter]);
    }
    c.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), where), params);
}

// In (22 values): revenue code, exam code ("NEW" for a new exam), name, section, amounts A to N,
// status, build type, format, film code; or (16 values, the site that keeps A to H): revenue,
// code, name, section, amounts A to E, status, build type, format, film code, amounts F to H.
// Writes the exam's price-list row (adding it for a new exam, which gets the department's next
// code) and its row of the hospital exam master; the build type's family gets the amounts, and
// for "A" and "C" the master's rates too. Out: ItemID, the exam's code. The film code is the
// default-film statement's to store. A format the exam may not have (database::
// examFormatRefusal) is refused, and so is a code other than "NEW" that the department does not
// list: a save changes an exam that is there or adds one under the department's next code.
db::Recordset spRadio_SaveExamBuild(db::Connection &c, const db::Arguments &in)
{
    const char *name = "spRadio_SaveExamBuild";
    const bool aToH = in.size() == 16;
    if (!aToH && in.size() != 22)
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("spRadio_SaveExamBuild: 22 or 16 values are expected."));
    const QString revenue = in.text(0);
    QString code = in.text(1);
    const QString description = in.text(2);
    const QString section = in.text(3);
    QList<QVariant> amounts;
    for (int letter = 0; letter < (aToH ? 5 : 14); ++letter)
        amounts << amountOf(in.text(4 + letter), name);
    if (aToH)
        for (int i = 13; i < 16; ++i)
            amounts << amountOf(in.text(i), name);
    const int tail = aToH ? 9 : 18;
    const QString status = in.text(tail);
    const QString family = familyOf(in.text(tail + 1).trimmed());
    const QString format = in.text(tail + 2).trimmed();

    const bool adding = code == QLatin1String("NEW");
    if (adding)
        code = nextExamCode(c, revenue);
    const db::Params key{{":revenue", revenue}, {":code", code}};
    const bool listed = !c.query("SELECT ItemID FROM radiology.tbBillExamListing WHERE RevenueID = :revenue "
                                 "AND ItemID = :code",
                                 key)
                             .empty();
    if (!adding && !listed)
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("This department has no exam %1.").arg(code));
    if (const auto refusal = database::examFormatRefusal(c, revenue, code, format))
        throw db::Error(db::Error::Kind::Sql, *refusal);
    const db::Params row{{":revenue", revenue}, {":code", code}, {":description", description},
                         {":section", section}, {":status", status}, {":format", format}};
    if (listed)
        c.execute("UPDATE radiology.tbBillExamListing SET Description = :description, SectionID = :section, "
                  "Status = :status, FORMTYPE = :format WHERE RevenueID = :revenue AND ItemID = :code",
                  row);
    else
        c.execute("INSERT INTO radiology.tbBillExamListing (RevenueID, ItemID, Description, SectionID, Status, FORMTYPE, "
                  "Classification, FixRate) VALUES (:revenue, :code, :description, :section, :status, :format, 'A', 'N')",
                  row);
    if (!family.isEmpty())
        writeFamily(c, QStringLiteral("radiology.tbBillExamListing"), family, amounts,
                    QStringLiteral("RevenueID = :revenue AND ItemID = :code"), key);

    // The master's name column is its key column without "ID" (XrayExamID, XrayExam).
    const database::ExamMaster master = database::ExamMaster::of(revenue);
    const QString nameColumn = master.keyColumn.chopped(2);
    db::Params masterKey{{":code", code}};
    if (master.otherRevenue)
        masterKey.emplace_back(":revenue", revenue);
    const bool kept = !c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(master.keyColumn, master.table, master.where()),
                               masterKey)
                           .empty();
    db::Params named = masterKey;
    named.emplace_back(":name", description);
    if (kept)
        c.execute(QStringLiteral("UPDATE %1 SET %2 = :name WHERE %3").arg(master.table, nameColumn, master.where()), named);
    else if (master.otherRevenue)
        c.execute(QStringLiteral("INSERT INTO %1 (OtherSectionID, %2, %3) VALUES (:revenue, :code, :name)")
                      .arg(master.table, master.keyColumn, nameColumn),
                  named);
    else
        c.execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:code, :name)").arg(master.table, master.keyColumn, nameColumn),
                  named);
    if (family == QLatin1String("Rate") || family == QLatin1String("HMORate"))
        writeFamily(c, master.table, family, amounts, master.where(), masterKey);
    return db::Recordset::fromValues({QStringLiteral("ItemID")}, {code});
}

// In: mode '2', film code, exam code, revenue code, the film's revenue code, inventory code,
// location. The exam's default film becomes the one given; an empty film code removes it.
db::Recordset Radiology_BuildInvDefaultFilm(db::Connection &c, const db::Arguments &in)
{
    if (in.text(0).trimmed() != QLatin1String("2"))
        throw db::Error(db::Error::Kind::Sql,
                        QStringLiteral("Radiology_BuildInvDefaultFilm: mode '%1' is not served.").arg(in.text(0)));
    const db::Params key{{":exam", in.text(2)}, {":department", in.text(3)}};
    c.execute("DELETE FROM radiology.tbInvDefaultFilm WHERE ItemID = :exam AND DepartmentID = :department", key);
    if (!in.text(1).trimmed().isEmpty())
        c.execute("INSERT INTO radiology.tbInvDefaultFilm (ItemID, DepartmentID, RevenueID, FilmCode, InventoryCode, Location) "
                  "VALUES (:exam, :department, :revenue, :film, :inventory, :location)",
                  {{":exam", in.text(2)}, {":department", in.text(3)}, {":revenue", in.text(4)},
                   {":film", in.text(1)}, {":inventory", in.text(5)}, {":location", in.text(6)}});
    return {};
}

} // namespace

ExamListStatement examList(const db::Connection &c, const QString &revenueID, const QString &status,
                           const QString &text)
{
    return {QStringLiteral("SELECT e.ItemID, e.Description, e.SectionID, e.Classification, e.RateA, e.RateB, "
                           "e.RateC, e.RateD FROM radiology.tbBillExamListing e WHERE e.RevenueID = :revenue "
                           "AND COALESCE(e.Status, 'A') = :status AND (%1 OR UPPER(e.Description) LIKE "
                           "UPPER(:inside) ESCAPE '\\') ORDER BY COALESCE(e.Description, ''), e.ItemID")
                .arg(c.startsWith(QStringLiteral("e.ItemID"), QStringLiteral(":prefix"))),
            {{":revenue", revenueID},
             {":status", status.trimmed() == QLatin1String("I") ? QStringLiteral("I") : QStringLiteral("A")},
             {":prefix", db::Connection::prefixPattern(text)},
             {":inside", inside(text)}}};
}

void registerMasterProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_SearchFormFormats", spRadio_SearchFormFormats);
    catalog.procedure("radiology.spRadio_SearchFilms", spRadio_SearchFilms);
    catalog.procedure("radiology.spRadio_ViewExams", spRadio_ViewExams);
    catalog.procedure("radiology.spRadio_SearchExamSub", spRadio_SearchExamSub);
    catalog.procedure("radiology.spRadio_SaveExamBuild", spRadio_SaveExamBuild);
    catalog.procedure("radiology.Radiology_BuildInvDefaultFilm", Radiology_BuildInvDefaultFilm);
}

} // namespace procedures
