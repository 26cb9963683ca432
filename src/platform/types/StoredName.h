#pragma once
#include <QString>

// A name (of a patient, a doctor, a company) is kept with every apostrophe as a backtick, so
// O'NEIL typed at registration and O'NEIL typed in any search meet. A name search matches the
// apostrophe in either form, so names kept before with an apostrophe are found too. The stored
// form and the search's pattern live here.
namespace names {

// The form kept and searched: blanks around it dropped, every apostrophe a backtick.
QString stored(const QString &typed);
// A LIKE pattern (ESCAPE '\') for "a name that begins with the text": its blanks kept ("DELA "
// is not "DELACRUZ"), "%", "_" and "\" plain characters; an apostrophe or a backtick matches one
// character of any kind there, so the name is found in either form.
QString prefixPattern(const QString &typed);

} // namespace names
