#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace db { class Connection; }

// The moves of a request line, of a ward's request line and of a booking, from one state to
// another, and the states each move starts from. This is the one writer of the lines' states: the
// request tables' result state (Status), cancel mark and exam times, the ward lines' record state
// and taking up, the results' release mark and a booking's state. Every path that moves a line
// calls move() in its own transaction: the line is held until that transaction ends (a second
// workstation moving the same line waits, then reads what the first one left), its state is read,
// a state the move does not start from refuses the move with what happened to the line, who did
// it and when, where the line records them, and else the move's state is written. The other
// columns a save writes stay with their writers. A refusal throws; the caller's transaction then
// writes nothing.
namespace linemoves {

enum class Move {
    Draft,            // a result saved as a draft, the first one or over a draft
    Verify,           // a result verified (Verify, Verify & Print, F2, the finger panel)
    Cancel,           // the line's cancellation, per item or per charge slip
    Withdraw,         // the withdrawal of the line's stored result
    Release,          // the result released to the patient (printed or e-mailed)
    SendForPayment,   // a ward line sent to the cashier as a cash assessment
    ProcessWard,      // a ward line taken up by the department's request save
    RevokeWard,       // a ward line cancelled from the department's queue
    ExamStart,        // the exam's start stamped on the line
    ExamEnd,          // the exam's end stamped on the line
    TakeUpBooking,    // a booking taken up by the department's request save
    RevokeBooking,    // a booking cancelled from the schedule
    RevokeAssessment, // an assessment's unpaid lines revoked
    PayAssessment,    // an assessment's lines paid under a receipt written by hand
    ChargeAssessment, // a paid assessment line charged by the department's request save
    CancelAssessment, // a paid assessment line cancelled with its request line
    IssueCreditMemo,  // a credit memo issued for an item of a receipt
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
    BookingOpen,
    BookingTaken,
    BookingRevoked,
    AssessOpen,        // an assessment line not paid yet
    AssessRevoked,
    AssessPaid,        // paid under a receipt ("1")
    AssessCharged,     // its receipt taken up by a request save ("X")
    AssessCancelled,
    NoCreditMemo,      // no credit memo for the receipt's item yet
    CreditMemoIssued,
};

// Whether a move may start from a state: the table of every path.
bool startsFrom(Move move, State state);

// Every move of that table, in the order of the enum.
std::vector<Move> everyMove();

// What the guard found of the line: its state and who brought it there and when, where the
// line keeps them (empty or invalid where it does not); a ward line sent for payment names its
// assessment.
struct Found
{
    State state = State::Missing;
    QString by;
    QDateTime at;
    QString assessment;
    qint64 written = 0;   // the rows a move wrote its state on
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

// " by NAME on DATE" of what was found, as much of it as the line records.
QString byAndWhen(const Found &found);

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

// A booking of the schedule: its number in the department.
struct Booking
{
    QString sequenceNum;
    QString revenue;
};

// Holds the line until the caller's transaction ends and reads its state; throws Refused when the
// move does not start from it. Call inside the transaction that writes the move.
Found guardMove(db::Connection &c, Move move, const RequestLine &line);
Found guardMove(db::Connection &c, Move move, const WardLine &line);
Found guardMove(db::Connection &c, Move move, const Booking &booking);

// What a move writes besides its state: who moves the line (a ward line records him), and the
// release mark a release writes ("1" released with its charge, "2" without one).
struct Details
{
    QString by;
    QString releaseMark = QStringLiteral("1");
};

// Guards the move (guardMove) and writes its state: a draft "Y", a verification "V" (with the
// cancel mark "Y"), a cancellation the cancel mark "C", a withdrawal "X" again, a release the
// result's release mark, the exam's start or end the server's time. On a ward line the taking up
// stamps the server's time, a sending for payment "X" and a cancellation "R", with who did it.
// Call inside the transaction that writes the rest of the move.
Found move(db::Connection &c, Move move, const RequestLine &line, const Details &details = {});
Found move(db::Connection &c, Move move, const WardLine &line, const Details &details = {});
Found move(db::Connection &c, Move move, const Booking &booking);

// The lines a whole charge slip cancels: every line of the slip in the table that is not cancelled
// yet, each moved as one (a line the cancellation does not start from refuses the whole slip).
// The shared table's lines only of the revenue code when byRevenue.
void cancelSlip(db::Connection &c, const QString &table, const QString &refNum, const QString &revenue, bool byRevenue);

// The admission's ward lines of an item still waiting unprinted in the department's queue, each
// cancelled from it as move() does.
void revokeOpenWardLines(db::Connection &c, const QString &revenue, const QString &item, const QString &idNum,
                         const QString &by);

// Every line of the ward request still waiting unprinted reads printed ("P"); a line taken up,
// revoked or sent on keeps its state. The printed mark is no move: the line stays where it is.
void markWardPrinted(db::Connection &c, const QString &requestNum);

// The admission's open bookings (of the department, when revenue is given) taken up by a request
// save, each as one move; none open left refuses, so two saves of one booking take it up once.
void takeUpBookings(db::Connection &c, const QString &idNum, const QString &revenue);
// The admission's bookings named by their request numbers taken up by a request save that charged
// them, each as one move; one taken up or cancelled elsewhere meanwhile (or no longer there)
// refuses, so a booking is charged once. Other bookings of the admission stay open.
void takeUpBookings(db::Connection &c, const QString &idNum, const QStringList &requestNums);

// The lines of a cash assessment (billing.tbCashAssessment), each held and moved as one: their
// state is RecordStatus (and Status, "R" on a revoked line; "X" once the department took up the
// receipt). An assessment is revoked whole, its unpaid lines "R": one with no unpaid line left
// refuses. A receipt written by hand pays every line of the charge slip ("1"): a revoked line
// refuses. A paid line of a receipt is charged by the request save ("X"): a line charged or
// cancelled meanwhile refuses, so one receipt is not taken up twice; a receipt with no line of
// the item charges none. A line cancelled with its request line reads "C" (cancelled once).
// Each returns the lines it wrote.
qint64 revokeAssessment(db::Connection &c, const QString &assessNum);
qint64 payAssessment(db::Connection &c, const QString &refNum);
qint64 chargeAssessment(db::Connection &c, const QString &orNumber, const QString &item, const QString &revenue);
qint64 cancelAssessment(db::Connection &c, const QString &orNumber, const QString &item);
// The department's lines of the receipt leave the cashier's list (Status "X").
void takeUpReceipt(db::Connection &c, const QString &orNumber, const QString &revenue);

// A credit memo's state is its advice (billing.tbCashCreditAdvise): an item of a receipt has one
// or none. Holds the receipt's item (its paid assessment lines; on a file database the whole
// file) and refuses with who issued the memo, when and its number when one was issued: call it in
// the transaction that writes the advice.
Found guardCreditMemo(db::Connection &c, const QString &orNumber, const QString &item);

// The same reads without holding or refusing.
Found stateOf(db::Connection &c, const RequestLine &line);
Found stateOf(db::Connection &c, const WardLine &line);
Found stateOf(db::Connection &c, const Booking &booking);
// An assessment's first line; a receipt's item's credit memo.
Found assessmentStateOf(db::Connection &c, const QString &assessNum);
Found creditMemoStateOf(db::Connection &c, const QString &orNumber, const QString &item);

} // namespace linemoves
