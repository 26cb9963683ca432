#pragma once
#include "lookups/ListQuery.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace db { class Connection; }

namespace lookups {

// One look-up operation: a procedure called with the leading arguments, a mode, the text and the
// trailing arguments, in three modes (exact, count, list), and the pick list's caption.
struct Lookup
{
    QString procedure;
    QString exactMode;
    QString countMode;
    QString listMode;
    QString caption;
    // The mode of the call after a choice in the pick list: the exact mode unless it names another.
    QString afterChoiceMode{};
    std::vector<QVariant> leading{};  // before the mode (the department's revenue code)
    std::vector<QVariant> trailing{}; // after the text (the employee code)
    // The form the typed text is sent in (a look-up may replace apostrophes); the pick list and
    // the call after a choice get the text unchanged.
    QString (*typedForm)(const QString &) = nullptr;

    // The call of a mode with a text.
    db::Arguments arguments(const QString &mode, const QString &text) const;
    // The pick list's query, with the search text as its ListQuery::Criteria place.
    ListQuery listQuery() const;
};

// The look-up every look-up class makes: the exact call; exactly one row is the answer. Otherwise
// the count call: above zero the pick list "Search List" shows the list under the caption, and a
// choice is called again with its code; zero shows "Item does not exists.". The row found or
// chosen is the answer's first row; none when nothing was found, the list was closed without a
// choice, or the chosen code no longer finds a row (which also says "Item does not exists.").
// A failing call is not caught: it goes to the calling window's error boundary.
std::optional<db::Recordset> lookUp(db::Connection &connection, const Lookup &lookup, const QString &criteria);

// The four fields a doctor or staff look-up fills: empty at first, then the row of the last
// look-up that succeeded on the object.
struct PersonFields
{
    QString DoctorID;
    QString LastName;
    QString FirstName;
    QString MiddleName;

    // Looks the text up and, on success, copies the code column and the three names of the row.
    bool lookUp(const Lookup &lookup, const QString &criteria, const QString &codeColumn = QStringLiteral("DoctorID"));
};

// The text with every apostrophe turned into a backtick, as stored names carry them.
QString backticked(const QString &text);

} // namespace lookups
