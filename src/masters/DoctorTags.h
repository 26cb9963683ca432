#pragma once
#include "core/LoadedRecord.h"
#include "platform/components/clsCodeSearch.h"

#include <QString>
#include <optional>

namespace audit { struct Actor; }
namespace db { class Connection; }

// What the department adds to the hospital's doctor master build_file.tbCoDoctor: whether a
// doctor is tagged as radiologist or as resident ("Y" or "N" each), the employee code the doctor
// logs in with, and a radiologist's position and extension name ("M.D."). The log-in reads the
// tags to know a user as a doctor and as a radiologist.
namespace doctortags {

// Looks the text up among the doctors; when it names no one doctor the search offers its pick
// list. Nothing when no doctor was found or picked.
std::optional<Searchlet::DoctorRecord> searchDoctor(const QString &criteria);

// The doctor's row of the doctor master as the department's windows show it, for
// records::LoadedRecord.
records::Record record(const QString &doctorId);

struct Tags
{
    QString userId;
    bool radiologist = false;
    bool resident = false;
};

// The doctor's tags (a null log-in ID as an empty text); nothing when no doctor has the code.
std::optional<Tags> read(db::Connection &c, const QString &doctorId);

// Writes both flags and the log-in ID as given. False when no doctor has the code.
bool write(db::Connection &c, const QString &doctorId, const Tags &tags);

struct Title
{
    QString position;
    QString extension;
};

// The position and extension name of a doctor tagged as radiologist, as the user reads them:
// stored names carry a backtick for each apostrophe. Nothing for a doctor not so tagged.
std::optional<Title> readTitle(db::Connection &c, const QString &doctorId);

// Stores the new position and extension name of a doctor tagged as radiologist (apostrophes as
// backticks) with the audit record of the change from the old ones, in one transaction. False,
// with nothing written, when the doctor is not (or no longer) tagged as radiologist.
bool writeTitle(db::Connection &c, const QString &doctorId, const QString &doctorName, const Title &old,
                const Title &changed, const audit::Actor &actor);

} // namespace doctortags
