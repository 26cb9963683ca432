#pragma once
#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace errors {

// The title of the program's error message.
inline constexpr char ErrorTitle[] = "Vezarorizi Ruzader Azaduz";
// What the error message says before the error's own description.
inline constexpr char ErrorText[] = "An error occurred and the action was not completed.";

// The error boundary's end: writes one line to the diagnostic log and shows the program's
// error message (critical icon, OK) with the error's description. A database error shows its
// message; its statement and the driver's words go to the log only. A lost server shows its
// own sentence alone, which says whether the action was a save that was not saved or a read
// that changed nothing (db::Error::lost). When an error message is already on screen
// (a timer failing again behind it), the new error is logged and not shown, so messages never
// pile up.
void report(QWidget *window, const std::exception &error);
void report(QWidget *window, const QString &description, const QString &details = {});

// The end of a save that failed, whichever of its statements met the failure (a read before its
// transaction as well as a write in it): one message in the save's words, `notSaved` ("The
// result was not saved. ..."), after what went wrong as the user can act on it (the server lost,
// another workstation saving, the database's own words), and one line in the diagnostic log with
// the driver's words and the statement. Nothing of the statement is shown.
void reportSave(QWidget *window, const std::exception &error, const QString &notSaved);

// For a handler that tells a failure in words of its own: writes the failure's one line to the
// diagnostic log (the statement and the driver's words with it) and gives back what the user
// reads of it, as description() does.
QString logged(QWidget *window, const std::exception &error);
// The same for a failure met outside a window (a look-up of the program's own, the start-up):
// `where` names the place in the log line.
QString logged(const QString &where, const std::exception &error);

// What the user reads of an error: a database error's message (its statement is for the log),
// any other error's text.
QString description(const std::exception &error);

// For failures the program passes over on purpose: logs them and shows nothing.
void logIgnored(const QString &where, const std::exception &error);
// Runs work; a failure is logged and passed over. True when the work finished.
bool ignoringFailure(const QString &where, const std::function<void()> &work);

} // namespace errors
