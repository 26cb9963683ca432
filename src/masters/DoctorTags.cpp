/*
 * Finds a doctor and keeps two groups of columns in the doctor's row: the user ID with the
 * radiologist and resident marks, and the position and title texts. The title functions reach only
 * rows whose Radiologist is 'Y', so the mark stored by write decides whether they find the doctor
 * at all. A title change is audited in the same transaction; write does neither.
 */
#include "masters/DoctorTags.h"

#include "core/AuditLog.h"
#include "platform/components/Components.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/db/Connection.h"
#include "platform/rtf/StoredForm.h"

namespace doctortags {

namespace {

const QString Yes = QStringLiteral("Y");

QString flag(bool on)
{
    return on ? Yes : QStringLiteral("N");
}

} // namespace

std::optional<Searchlet::DoctorRecord> searchDoctor(const QString &criteria)
{
    Searchlet::clsCodeSearch &search = components::required(components::globals().CodeSearch);
    // The search object is shared through components::globals, so the mode is set before each
    // search instead of being taken as found. Nothing here sets it back.
    search.SearchMode = true;
    QString text = criteria;
    if (!search.SearchListing(text, Searchlet::clsCodeSearch::Doctors))
        return std::nullopt;
    // The record is copied out of the shared object, so the caller keeps this doctor when another
    // search follows.
    return search.DoctorRecord;
}

records::Record record(const QString &doctorId)
{
    return {QStringLiteral("doctor %1").arg(doctorId),
            {{QStringLiteral("build_file.tbCoDoctor"), QStringLiteral("DoctorID = :id"), {{":id", doctorId}}}}};
}

std::optional<Tags> read(db::Connection &c, const QString &doctorId)
{
    const db::Recordset rs = c.query("SELECT UserID, Radiologist, Resident FROM build_file.tbCoDoctor WHERE DoctorID = :id",
                                     {{":id", doctorId}});
    if (rs.empty())
        return std::nullopt;
    // Only an exact capital Y reads as set. An empty text or "y" gives false, and writing those
    // tags back stores N.
    return Tags{rs.text(0, "UserID"), rs.text(0, "Radiologist") == Yes, rs.text(0, "Resident") == Yes};
}

// Writes all three columns each time, so a caller changing one passes the others as read returned
// them. The result is false when no row has the ID.
bool write(db::Connection &c, const QString &doctorId, const Tags &tags)
{
    return c.execute("UPDATE build_file.tbCoDoctor SET Radiologist = :radiologist, UserID = :user, "
                     "Resident = :resident WHERE DoctorID = :id",
                     {{":radiologist", flag(tags.radiologist)},
                      {":user", tags.userId},
                      {":resident", flag(tags.resident)},
                      {":id", doctorId}})
           > 0;
}

std::optional<Title> readTitle(db::Connection &c, const QString &doctorId)
{
    const db::Recordset rs = c.query("SELECT Title, Position FROM build_file.tbCoDoctor "
                                     "WHERE Radiologist = 'Y' AND DoctorID = :id",
                                     {{":id", doctorId}});
    if (rs.empty())
        return std::nullopt;
    // The extension lives in the Title column, as in writeTitle. The values stand here in the
    // opposite order to the SELECT, so swapping them would exchange the two texts.
    return Title{rtf::fromStored(rs.text(0, "Position")), rtf::fromStored(rs.text(0, "Title"))};
}

bool writeTitle(db::Connection &c, const QString &doctorId, const QString &doctorName, const Title &old,
                const Title &changed, const audit::Actor &actor)
{
    db::Transaction tx(c);
    const int written = c.execute("UPDATE build_file.tbCoDoctor SET Position = :position, Title = :extension "
                                  "WHERE Radiologist = 'Y' AND DoctorID = :id",
                                  {{":position", rtf::toStored(changed.position)},
                                   {":extension", rtf::toStored(changed.extension)},
                                   {":id", doctorId}});
    // No row matches when the doctor is gone or no longer marked as radiologist. Returning before
    // the audit call leaves no record of a change that did not happen.
    if (written == 0)
        return false;
    // The old texts are those the caller passed, not read again here. All texts are audited in the
    // stored form that the columns receive.
    audit::write(c, actor,
                 audit::changeDoctorTitle(rtf::toStored(doctorName), rtf::toStored(old.position),
                                          rtf::toStored(changed.position), rtf::toStored(old.extension),
                                          rtf::toStored(changed.extension)));
    tx.commit();
    return true;
}

} // namespace doctortags
