/*
 * Describes a request's stored film rows for the comparison a save makes, and sends used counts,
 * spoiled counts and releases to their stored procedures. The record functions share one filter on
 * Gtype and RequestNum and differ in table and wording. The two save functions begin and commit no
 * transaction themselves.
 */
#include "films/FilmRecords.h"

#include "platform/db/Connection.h"
#include "platform/types/Convert.h"

namespace films {

namespace {

// The text in what has a %1 that takes the trimmed request number; the filter gets the number as
// passed in.
records::Record filmsRecord(const QString &what, const QString &table, const QString &gtype, const QString &requestNum)
{
    return {what.arg(requestNum.trimmed()),
            {{table, QStringLiteral("Gtype = :gtype AND RequestNum = :request"),
              {{":gtype", gtype}, {":request", requestNum}}}}};
}

} // namespace

records::Record usedFilmsRecord(const QString &gtype, const QString &requestNum)
{
    return filmsRecord(QStringLiteral("the films used of request %1"), QStringLiteral("radiology.tbRadioFilmsUsed"), gtype,
                       requestNum);
}

records::Record wastedFilmsRecord(const QString &gtype, const QString &requestNum)
{
    return filmsRecord(QStringLiteral("the films wasted of request %1"), QStringLiteral("radiology.tbRadioFilmsWaste"),
                       gtype, requestNum);
}

records::Record spoiledFilmsRecord(const QString &gtype, const QString &requestNum)
{
    // Only the wording changes; table and key stay those of wastedFilmsRecord, so both
    // descriptions cover the same rows.
    records::Record record = wastedFilmsRecord(gtype, requestNum);
    record.shownAs = QStringLiteral("the films spoiled of request %1").arg(requestNum.trimmed());
    return record;
}

void saveInventory(db::Connection &c, const InventoryEntry &entry)
{
    // The order of the pushes is the order of the arguments: used ends with 10 values, spoiled
    // with 16 (three keys, seven counts, five details, the eighth count).
    std::vector<QVariant> used{entry.gtype, entry.requestNum};
    for (const qint16 count : entry.used)
        used.push_back(signPlaceText(count));
    // The eighth spoiled count goes last, after the done time, where the procedure expects it.
    std::vector<QVariant> spoiled{entry.gtype, entry.requestNum, entry.code};
    for (std::size_t i = 0; i < 7; ++i)
        spoiled.push_back(signPlaceText(entry.spoiled[i]));
    spoiled.insert(spoiled.end(), {entry.remarks, entry.actingUser, entry.location, entry.radTech, entry.xrayDateTime,
                                   signPlaceText(entry.spoiled[7])});

    c.call(QStringLiteral("radiology.spRadio_UpdateFilmsUsed"), db::Arguments(std::move(used)));
    c.call(QStringLiteral("radiology.spRadio_UpdateFilmsUsed_Waste"), db::Arguments(std::move(spoiled)));
}

void saveRelease(db::Connection &c, const Release &release)
{
    // Each flag goes out as text on its own: with only resultOnly set the call ends in "0", "1",
    // "0".
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    QString receivedBy = release.receivedBy;
    receivedBy.replace(QLatin1Char('\''), QLatin1Char('`'));
    c.call(QStringLiteral("radiology.spRadio_UpdateFilmsReleased"),
           {release.gtype, release.requestNum, rt::GeneralDate(release.when), release.releasedBy, receivedBy,
            flag(release.filmOnly), flag(release.resultOnly), flag(release.filmResult)});
}

} // namespace films
