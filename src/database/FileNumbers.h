#pragma once
#include <QString>
#include <optional>

namespace db { class Connection; }

// Film file numbers: one number, one patient, within a department. Every step below runs in the
// caller's transaction (or its own) and first locks the department's counter row, so two
// workstations storing numbers of one department take turns and each sees what the other stored.
// The unique key on department and number backs this up on databases whose rows allow it.
namespace database::fileNumbers {

// The patient a number is stored for.
struct Holder
{
    QString number;
    QString hospNum;
    QString lastName;
    QString firstName;
    QString middleName;
};

// Where a window puts the patient's codes (HMO, sponsored, cash) on a generated number.
enum class Codes { InFront, Behind };

// A number "*New" proposed and not yet taken: the codes it was made with, and where they go.
struct Proposal
{
    QString codes;
    Codes place = Codes::InFront;
};

// "The File Num. XR-0007 is assigned to ROSS, ANA M. (hospital number H1)."
QString assignedText(const Holder &holder);

// The patient other than `hospNum` who holds the number in the department, if any.
std::optional<Holder> otherHolder(db::Connection &connection, const QString &revenueID, const QString &number,
                                  const QString &hospNum);

// Stores the number for the patient. An empty number, or one the patient holds already, writes
// nothing; one that another patient holds throws db::Error (Constraint) with assignedText and
// writes nothing. A number of the counter's own form (its prefix and digits, codes around them)
// raises the counter to its value when the counter is behind it.
struct Stored
{
    bool added = false;         // a row was added
    bool counterMoved = false;  // the counter was brought up to the number
};
Stored store(db::Connection &connection, const QString &revenueID, const QString &number, const QString &hospNum,
           const QString &lastName, const QString &firstName, const QString &middleName);

// The counter value a number was made from: the department's prefix and digits, with only codes
// (no digits) around them. None for a number of another form (typed by hand, say).
std::optional<qint64> counterValue(const QString &number, const QString &prefix);

// Takes the department's next number and stores it for the patient in one step: the counter moves
// on past any value whose number another patient already holds. The number is the prefix and the
// value, with the codes in front or behind. None, with nothing written, when the department has no
// counter.
std::optional<QString> take(db::Connection &connection, const QString &revenueID, const QString &codes, Codes place,
                            const QString &hospNum, const QString &lastName, const QString &firstName,
                            const QString &middleName);

// The numbers that more than one row holds within a department, with each holder, in words for the
// user; empty when there are none. Such rows keep the unique key from being made.
QString sharedNumbers(db::Connection &connection);

} // namespace database::fileNumbers
