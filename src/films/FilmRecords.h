#pragma once
#include "core/LoadedRecord.h"
#include "films/FilmCounts.h"

#include <QDateTime>
#include <QString>

namespace db { class Connection; }

// What the film inventory and the films released windows record for one request, as plain
// values, and the statements that record them.
namespace films {

// A request's films used and its spoilage record, as the film windows load them: their saves
// compare them with what the window loaded, and name the request to the user.
records::Record usedFilmsRecord(const QString &gtype, const QString &requestNum);
records::Record wastedFilmsRecord(const QString &gtype, const QString &requestNum);
// The same spoilage record as the film inventory words it ("Used/Spoiled").
records::Record spoiledFilmsRecord(const QString &gtype, const QString &requestNum);

// The films a request used and spoiled per film-size row, with the spoilage details.
struct InventoryEntry
{
    QString gtype;
    QString requestNum;
    QString code;                  // the examination
    FilmCounts used{};
    FilmCounts spoiled{};
    QString remarks;               // the cause of the spoilage
    QString actingUser;
    QString location;
    QString radTech;
    QString xrayDateTime;          // when the examination was done, as the window wrote it
};

// The used counts and the spoilage record of the request; inside the transaction of the save
// that compared both records.
void saveInventory(db::Connection &c, const InventoryEntry &entry);

// A release of a request's films or result to the patient.
struct Release
{
    QString gtype;
    QString requestNum;
    QDateTime when;
    QString releasedBy;            // an employee code, sent as typed
    QString receivedBy;
    bool filmOnly = false;
    bool resultOnly = false;
    bool filmResult = false;
};

// The request's release becomes this one. The receiver is stored with every apostrophe turned
// into a backtick, the form other systems read the name in.
void saveRelease(db::Connection &c, const Release &release);

} // namespace films
