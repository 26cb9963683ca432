#include "films/FilmRecords.h"

#include "platform/db/Connection.h"
#include "platform/types/Convert.h"

namespace films {

void saveInventory(db::Connection &c, const InventoryEntry &entry)
{
    std::vector<QVariant> used{entry.gtype, entry.requestNum};
    for (const qint16 count : entry.used)
        used.push_back(signPlaceText(count));
    // The eighth spoiled count goes last, after the done time, where the procedure expects it.
    std::vector<QVariant> spoiled{entry.gtype, entry.requestNum, entry.code};
    for (std::size_t i = 0; i < 7; ++i)
        spoiled.push_back(signPlaceText(entry.spoiled[i]));
    spoiled.insert(spoiled.end(), {entry.remarks, entry.actingUser, entry.location, entry.radTech, entry.xrayDateTime,
                                   signPlaceText(entry.spoiled[7])});

    db::Transaction tx(c);
    c.call(QStringLiteral("radiology.spRadio_UpdateFilmsUsed"), db::Arguments(std::move(used)));
    c.call(QStringLiteral("radiology.spRadio_UpdateFilmsUsed_Waste"), db::Arguments(std::move(spoiled)));
    tx.commit();
}

void saveRelease(db::Connection &c, const Release &release)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    QString receivedBy = release.receivedBy;
    receivedBy.replace(QLatin1Char('\''), QLatin1Char('`'));
    c.call(QStringLiteral("radiology.spRadio_UpdateFilmsReleased"),
           {release.gtype, release.requestNum, rt::GeneralDate(release.when), release.releasedBy, receivedBy,
            flag(release.filmOnly), flag(release.resultOnly), flag(release.filmResult)});
}

} // namespace films
