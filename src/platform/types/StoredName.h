#pragma once
#include <QString>

// A name (of a patient, a doctor, a company) is kept with every apostrophe as a backtick, so
// O'NEIL typed at registration and O'NEIL typed in any search meet. A name search matches the
// apostrophe in either form, so names kept before with an apostrophe are found too. What is
// shown or printed reads the apostrophe that was typed. The stored form, the shown form and the
// search's pattern live here.
namespace names {

// The form kept and searched: blanks around it dropped, every apostrophe a backtick.
QString stored(const QString &typed);
// A stored text as it was typed, for the screen and the page: every backtick an apostrophe.
// The database connection gives every name column so (db::Catalog::names) and writes a
// value bound to one back in the stored form, so a window never converts a name by hand.
// The report runtime prints every value so and the grids show every cell so, for the other
// texts kept with backticks.
QString shown(const QString &stored);
// A LIKE pattern (ESCAPE '\') for "a name that begins with the text": its blanks kept ("DELA "
// is not "DELACRUZ"), "%", "_" and "\" plain characters; an apostrophe or a backtick matches one
// character of any kind there, so the name is found in either form.
QString prefixPattern(const QString &typed);

} // namespace names
