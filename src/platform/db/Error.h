#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// A failing statement, typed by what the caller may do about it.
class Error : public std::runtime_error
{
public:
    enum class Kind {
        ConnectionLost,   // the server or file went away; nothing after this will work
        Constraint,       // a key, unique or not-null rule refused the row
        Serialization,    // deadlock or serialisation failure: the save was rolled back
        Busy,             // another workstation held the write lock for the whole wait: nothing was saved
        Sql,              // anything else: bad statement, unknown table, wrong argument
    };

    // driverText: the driver's own words, for the diagnostic log only.
    Error(Kind kind, const QString &message, const QString &statement = {}, const QString &driverText = {});

    // What the user reads when the database stayed busy.
    static QString busyText();
    // What the user reads when the server connection broke in the middle of a save.
    static QString lostText();
    // What the user reads when a read he asked for found the server gone.
    static QString unreachableText();
    // The error of a statement that found the server gone: the user's sentence, by whether the
    // statement belonged to a save or to a read, and the driver's words for the log. The one
    // place where a lost connection is told as a save not saved or as a read that changed
    // nothing.
    static Error lost(const Error &driver, bool saving);

    Kind kind() const { return m_kind; }
    const QString &message() const { return m_message; }
    // What went wrong, without the sentence for the user that his action was not saved: for
    // the log of a read nobody asked for (a timer's), where no action of the user's was lost.
    QString reason() const;
    const QString &statement() const { return m_statement; }
    const QString &driverText() const { return m_driverText; }

private:
    Kind m_kind;
    QString m_message;
    QString m_statement;
    QString m_driverText;
};

} // namespace db
