#pragma once
#include <QDateTime>
#include <QString>
#include <stdexcept>

namespace db { class Connection; }

// The moves of a request line, and of a ward's request line, from one state to another, and the
// states each move starts from. Every writer of a move calls guardMove in its own transaction
// before it writes anything: the line is held until that transaction ends (a second workstation
// moving the same line waits, then reads what the first one left), its state is read, and a state
// the move does not start from refuses the move with what happened to the line, who did it and
// when, where the line records them. A refusal throws; the caller's transaction then writes
// nothing.
namespace linemoves {

enum class Move {
    Draft,            // a result saved as a draft, the first one or over a draft
    Verify,           // a result verified (Verify, Verify & Print, F2, the finger panel)
    Cancel,           // the line's cancellation, per item or per charge slip
    Withdraw,         // the withdrawal of the line's stored result
    Release,          // the result released to the patient (printed or e-mailed)
    SendForPayment,   // a ward line sent to the cashier as a cash assessment
    ProcessWard,      // a ward line taken up by the department's request save
};

enum class State {
    Missing,       // no such line
    Pending,       // no result yet
    Drafted,
    Verified,
    Released,
    Cancelled,
    WardOpen,      // waiting in the department's ward queue
    WardTaken,     // taken up by a request save
    WardSent,      // sent for payment
    WardRevoked,   // cancelled from the ward queue
};

// Whether a move may start from a state: the table of every path.
bool startsFrom(Move move, State state);

// What the guard found of the line: its state and who brought it there and when, where the
// line keeps them (empty or invalid where it does not); a ward line sent for payment names its
// assessment.
struct Found
{
    State state = State::Missing;
    QString by;
    QDateTime at;
    QString assessment;
};

// A move refused: what() says in the program's words what happened to the line.
class Refused : public std::runtime_error
{
public:
    Refused(Move move, const Found &found);
    Move move() const { return m_move; }
    const Found &found() const { return m_found; }
    QString message() const { return QString::fromStdString(what()); }

private:
    Move m_move;
    Found m_found;
};

// What a refusal says of a line found in that state, e.g. "This request line was cancelled by
// CRUZ, ANA on 12/16/2026 04:20 PM."
QString describe(Move move, const Found &found);

// A department's request line by its request number; with an item only that item's line, else
// every line of the request. An empty revenue code looks the request up in every section's table,
// or in those whose result table is resultTable ("tbXRResult") when one is given.
struct RequestLine
{
    QString revenue;
    QString request;
    QString item;
    QString resultTable;
};

// A ward's request line: the admission's (or visit's) line of the item in the ward request.
struct WardLine
{
    QString idNum;
    QString item;
    QString request;
};

// Holds the line until the caller's transaction ends and reads its state; throws Refused when the
// move does not start from it. Call inside the transaction that writes the move.
Found guardMove(db::Connection &c, Move move, const RequestLine &line);
Found guardMove(db::Connection &c, Move move, const WardLine &line);

// The same reads without holding or refusing.
Found stateOf(db::Connection &c, const RequestLine &line);
Found stateOf(db::Connection &c, const WardLine &line);

} // namespace linemoves
