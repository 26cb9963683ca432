#include "platform/errors/ErrorReport.h"

#include "platform/db/Error.h"
#include "platform/db/RecordChanged.h"
#include "platform/errors/DiagnosticLog.h"
#include "platform/ui/MessageBox.h"

#include <QWidget>

namespace errors {

namespace {

bool showing = false;

void showReport(QWidget *window, const QString &description, const QString &details, bool preamble);

QString kindName(db::Error::Kind kind)
{
    switch (kind) {
    case db::Error::Kind::ConnectionLost: return QStringLiteral("connection lost");
    case db::Error::Kind::Constraint: return QStringLiteral("constraint");
    case db::Error::Kind::Serialization: return QStringLiteral("serialisation");
    case db::Error::Kind::Busy: return QStringLiteral("busy");
    case db::Error::Kind::Sql: return QStringLiteral("SQL");
    }
    return {};
}

// What the user reads, and what the log keeps besides.
std::pair<QString, QString> describe(const std::exception &error)
{
    // A save refused because its record changed after the window loaded it is no failure of the
    // database: the user is told whose change stopped it, and the log keeps it as that refusal.
    if (const auto *changed = dynamic_cast<const db::RecordChanged *>(&error))
        return {changed->message(), QStringLiteral("(A save refused as told: the record changed after the window loaded it.)")};
    if (const auto *dbError = dynamic_cast<const db::Error *>(&error)) {
        QString details = QStringLiteral("Database error (%1).").arg(kindName(dbError->kind()));
        // The driver's own words (a lost server's "connection refused") are for the log.
        if (!dbError->driverText().isEmpty())
            details += QLatin1String(" Driver: ") + dbError->driverText();
        if (!dbError->statement().isEmpty())
            details += QLatin1String(" Statement: ") + dbError->statement();
        return {dbError->message(), details};
    }
    return {QString::fromUtf8(error.what()), {}};
}

QString placeOf(const QWidget *window)
{
    if (!window)
        return QStringLiteral("program");
    const QString title = window->windowTitle();
    const QString name = QString::fromLatin1(window->metaObject()->className());
    return title.isEmpty() ? name : name + QLatin1String(" \"") + title + QLatin1Char('"');
}

} // namespace

QString description(const std::exception &error)
{
    return describe(error).first;
}

void report(QWidget *window, const std::exception &error)
{
    const auto [description, details] = describe(error);
    // A lost server is told in its own sentence, which says whether anything was saved.
    const auto *dbError = dynamic_cast<const db::Error *>(&error);
    // A record changed since the form showed it: its message says who, when and that nothing was saved.
    const bool ownSentence = dbError
                             && (dbError->kind() == db::Error::Kind::ConnectionLost
                                 || dynamic_cast<const db::RecordChanged *>(&error));
    showReport(window, description, details, !ownSentence);
}

void report(QWidget *window, const QString &description, const QString &details)
{
    showReport(window, description, details, true);
}

QString logged(const QString &where, const std::exception &error)
{
    const auto [description, details] = describe(error);
    logLine(where + QLatin1String(": ") + description + (details.isEmpty() ? QString() : QLatin1Char(' ') + details));
    return description;
}

QString logged(QWidget *window, const std::exception &error)
{
    return logged(placeOf(window), error);
}

void reportSave(QWidget *window, const std::exception &error, const QString &notSaved)
{
    const auto [description, details] = describe(error);
    const auto *dbError = dynamic_cast<const db::Error *>(&error);
    QString text;
    if (dbError && dbError->kind() == db::Error::Kind::ConnectionLost)
        // Whether the server went away before the save began or in its middle, nothing of it
        // was kept: the read's "nothing was changed" and the save's own sentence say one thing.
        text = QStringLiteral("The connection to the database server was lost. ") + notSaved;
    else if (dynamic_cast<const db::RecordChanged *>(&error))
        text = description;
    else if (dbError && dbError->kind() == db::Error::Kind::Busy)
        text = QStringLiteral("Another workstation was saving, and this save waited for it in vain. ") + notSaved;
    else
        text = notSaved + QLatin1String("\n\n") + description;
    showReport(window, text, details, false);
}

namespace {

void showReport(QWidget *window, const QString &description, const QString &details, bool preamble)
{
    // One line a failure: the log is read by date and place, and an entry of many lines (a
    // statement's) splits one failure into several lines that look like several failures.
    QString entry = description;
    if (!details.isEmpty())
        entry += QLatin1Char(' ') + details;
    if (showing) {
        logLine(placeOf(window) + QLatin1String(", not shown (another error message was open): ") + entry);
        return;
    }
    logLine(placeOf(window) + QLatin1String(": ") + entry);
    showing = true;
    struct Reset { ~Reset() { showing = false; } } reset;
    ui::msgBox(preamble ? QString::fromLatin1(ErrorText) + QLatin1String("\n\n") + description : description,
               ui::Ok | ui::Critical, QString::fromLatin1(ErrorTitle));
}

} // namespace

void logIgnored(const QString &where, const std::exception &error)
{
    const auto [description, details] = describe(error);
    log(where + QLatin1String(", passed over"), details.isEmpty() ? description : description + QLatin1Char('\n') + details);
}

bool ignoringFailure(const QString &where, const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const std::exception &e) {
        logIgnored(where, e);
    } catch (...) {
        log(where + QLatin1String(", passed over"), QStringLiteral("unknown error"));
    }
    return false;
}

} // namespace errors
