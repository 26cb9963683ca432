#pragma once
#include <QString>

namespace errors {

// The diagnostic log: a text file in the user's data directory where every error the program
// met is written with its details, whether the user was shown it or the program passed over it.
// Support reads it; the user is never shown its contents.

// Appends one entry: the time, where it happened and what happened (several lines allowed; an
// entry is cut at 64 KB). The log and its folder are made readable by the user alone.
// Writing the log never fails the caller: a log that cannot be written is left alone.
void log(const QString &where, const QString &what);
// Appends an entry of one line: the time and the text, whose line ends and runs of blanks
// become single blanks.
void logLine(const QString &text);

QString logPath();
// The log's folder (the user's data folder, where the program keeps his other files too), made
// where missing and made the user's alone, whoever made it first. Empty when it cannot be.
QString logFolder();
// Points the log at another file (tests); an empty path goes back to the user's data directory.
void setLogPath(const QString &path);

} // namespace errors
