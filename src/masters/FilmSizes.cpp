/*
 * Keeps the film sizes of one department type: lists them, proposes the next code, checks typed
 * input and writes it. The checks return a message and the writers do not call them, so a caller
 * runs checkNew() and codeExists() before add(), and checkDescription() before update(). Typed
 * codes go through codekey::asTyped in the checks and the writes alike, so the code tested is the
 * code stored.
 */
#include "masters/FilmSizes.h"

#include "core/AuditLog.h"
#include "platform/db/Connection.h"
#include "platform/types/CodeKey.h"

#include <QRegularExpression>

#include <algorithm>

namespace filmsizes {

db::Recordset list(db::Connection &c, const QString &gtype)
{
    // A NULL Active is listed as "0", because the comparison with 1 does not hold for it.
    return c.query("SELECT Code, Description, CASE WHEN Active = 1 THEN '1' ELSE '0' END AS Active "
                   "FROM radiology.tbBuildFilms WHERE GType = :gtype ORDER BY Code",
                   {{":gtype", gtype}});
}

records::Record record(const QString &gtype)
{
    return {QStringLiteral("the film sizes of department type %1").arg(gtype),
            {{QStringLiteral("radiology.tbBuildFilms"), QStringLiteral("GType = :gtype"), {{":gtype", gtype}}}}};
}

namespace {

// A code as the numbering reads it: digits only, small enough to count on from.
std::optional<qint64> codeNumber(const QString &code)
{
    // Nine digits at most keep the conversion and the later plus one far within qint64. Signs,
    // decimals and an empty text do not match.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(code).hasMatch())
        return std::nullopt;
    return code.toLongLong();
}

} // namespace

QString nextCode(db::Connection &c, const QString &gtype)
{
    const db::Recordset rs =
        c.query("SELECT Code FROM radiology.tbBuildFilms WHERE GType = :gtype", {{":gtype", gtype}});
    // The largest is sought over numbers here and not by the database, since as text "9" sorts
    // after "10". Codes "9", "10" and "A5" give 11, and no usable code leaves 0, hence "1".
    qint64 largest = 0;
    for (int row = 0; row < rs.count(); ++row)
        if (const auto number = codeNumber(rs.text(row, 0).trimmed()))
            largest = std::max(largest, *number);
    return QString::number(largest + 1);
}

bool codeExists(db::Connection &c, const QString &gtype, const QString &code)
{
    return !c.query("SELECT Code FROM radiology.tbBuildFilms WHERE GType = :gtype AND Code = :code",
                    {{":gtype", gtype}, {":code", codekey::asTyped(code)}})
                .empty();
}

std::optional<QString> checkNew(const FilmSize &size)
{
    if (!codeNumber(codekey::asTyped(size.code)))
        return QStringLiteral("The film code must be a whole number.");
    return checkDescription(size);
}

// Apart from the code's test, so that a size stored under a code that is no number can still be
// checked for a change.
std::optional<QString> checkDescription(const FilmSize &size)
{
    if (size.description.trimmed().isEmpty())
        return QStringLiteral("Please enter the film description.");
    return std::nullopt;
}

void add(db::Connection &c, const QString &gtype, const QString &revenueId, const FilmSize &size)
{
    c.execute("INSERT INTO radiology.tbBuildFilms (GType, Code, Description, Active, revenue) "
              "VALUES (:gtype, :code, :description, :active, :revenue)",
              {{":gtype", gtype},
               {":code", codekey::asTyped(size.code)},
               {":description", size.description.trimmed()},
               {":active", size.active ? 1 : 0},
               {":revenue", revenueId}});
}

void update(db::Connection &c, const QString &gtype, const FilmSize &size, const audit::Actor &actor)
{
    // The change and its audit record are committed together, so neither stays without the other.
    // The code and department type only select the row and are not changed.
    db::Transaction tx(c);
    c.execute("UPDATE radiology.tbBuildFilms SET Description = :description, Active = :active "
              "WHERE Code = :code AND GType = :gtype",
              {{":description", size.description.trimmed()},
               {":active", size.active ? 1 : 0},
               {":code", codekey::asTyped(size.code)},
               {":gtype", gtype}});
    audit::write(c, actor, audit::saveFilm());
    tx.commit();
}

} // namespace filmsizes
