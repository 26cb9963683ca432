#pragma once
#include <QString>
#include <optional>

namespace db { class Connection; }

namespace database {

// Why the department's exam may not be given that result form format, or nothing when it may.
// Both statements that write an exam's format ask here, so no window can store a format the
// department does not offer: the format is one of the department's own active formats (what the
// pick list offers), or the one the exam has now, so that an exam whose format was retired since
// is saved again unchanged. An empty code takes the format away; the windows ask the user before
// they send one. Codes are compared without the blanks around them.
std::optional<QString> examFormatRefusal(db::Connection &c, const QString &revenueID, const QString &examCode,
                                         const QString &formatCode);

} // namespace database
