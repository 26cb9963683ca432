#pragma once
#include "core/LoadedRecord.h"

#include <QString>
#include <optional>

namespace db { class Connection; }

// The turn-around standards of a department's exams (radiology.tbBuildTAT) as the turn-around
// time master reads and saves them.
namespace turnaround {

// How soon an exam's result is due: hours and minutes of a complicated case ("In") and of an
// uncomplicated one ("Out"), as the boxes show them; a part stored empty is an empty text.
struct Standard
{
    QString inHours;
    QString inMinutes;
    QString outHours;
    QString outMinutes;
};

// The exam's standard in the department; nothing while it has none.
std::optional<Standard> find(db::Connection &c, const QString &revenueID, const QString &examID);

// The exam's standard as the master's form shows it, for records::LoadedRecord.
records::Record record(const QString &revenueID, const QString &examID);

struct Save
{
    QString revenueID;
    QString examID;
    Standard times;
    bool active = true;
    QString employeeCode;      // the acting user
};

// Leaves the exam's one standard in the department with these values, through the department's
// own save procedure. A part that is no whole number is refused there and nothing is written.
void save(db::Connection &c, const Save &standard);

} // namespace turnaround
