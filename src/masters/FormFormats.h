#pragma once
#include "core/LoadedRecord.h"

#include <QString>
#include <optional>

namespace db { class Connection; }

// The result form formats in radiology.tbRadioFormFormats. One code stands for one format in
// every department: the test for a code and the change of a format do not look at the
// department that added it.
namespace formformats {

struct Format
{
    QString code;
    QString name;
    bool active = false;
};

// The formats as the formats window lists them, and the exam's row its format is kept in, for
// records::LoadedRecord.
records::Record record();
records::Record examRecord(const QString &revenueId, const QString &examCode);

// Whether any department has a format of that code, blanks around it aside.
bool exists(db::Connection &c, const QString &code);

// Adds the format under the department's revenue code, code and name trimmed.
void add(db::Connection &c, const QString &revenueId, const Format &format);

// Changes the name and the active flag of the format of that code, whichever department added it.
void update(db::Connection &c, const Format &format);

// Gives the department's exam the format (an empty code takes it away). Nothing is given when
// the department lists no exam of that code, or the exam may not have that format: one of the
// department's own active formats, or the one it has now (database::examFormatRefusal, which
// says why).
struct Assignment
{
    enum Result { Given, NoSuchExam, FormatRefused } result = Given;
    QString refusal;          // why, for FormatRefused
};
Assignment assign(db::Connection &c, const QString &revenueId, const QString &examCode, const QString &formatCode);

// The exam's format in the department, code and name; nothing for an exam without one.
struct Assigned
{
    QString code;
    QString name;
};
std::optional<Assigned> formatOf(db::Connection &c, const QString &examCode, const QString &revenueId);

} // namespace formformats
