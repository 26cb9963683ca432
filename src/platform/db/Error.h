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

    Error(Kind kind, const QString &message, const QString &statement = {});

    // What the user reads when the database stayed busy.
    static QString busyText();
    // What the user reads when the server connection broke in the middle of an action.
    static QString lostText();

    Kind kind() const { return m_kind; }
    const QString &message() const { return m_message; }
    // What went wrong, without the sentence for the user that his action was not saved: for
    // the log of a read nobody asked for (a timer's), where no action of the user's was lost.
    QString reason() const;
    const QString &statement() const { return m_statement; }

private:
    Kind m_kind;
    QString m_message;
    QString m_statement;
};

} // namespace db
