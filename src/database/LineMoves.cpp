/*
 * Guards the states of request lines, ward queue lines, bookings and cash assessment lines. A
 * guarded change first holds the rows with an update that alters nothing, reads their state, asks
 * startsFrom, and then either throws Refused with a sentence from describe or writes the new
 * marks. markWardPrinted and takeUpReceipt write without that check. Nothing here opens a
 * transaction, so callers need one around a move and whatever they write with it; otherwise the
 * hold ends before the write, and a refusal midway leaves earlier lines changed.
 */
#include "database/LineMoves.h"

#include "database/RequestTables.h"
#include "database/schema/RequestSections.h"
#include "platform/db/Connection.h"

#include <optional>
#include <vector>

namespace linemoves {

namespace {

// The states each move starts from. A cancelled line takes no result and is not cancelled
// again; a verified or released result is withdrawn before its line is cancelled; a draft is not
// saved over a verified result (verifying it again is); a result is released once verified; a
// ward line is sent for payment, taken up or cancelled from the queue only while it waits there; a
// cancelled line takes no exam times; a booking is taken up or cancelled only while it is open.
const struct
{
    Move move;
    // A move starts from exactly the states listed here. State::Missing is in no list, so a move
    // on rows that are not found is refused.
    std::vector<State> from;
} Moves[] = {
    {Move::Draft, {State::Pending, State::Drafted}},
    {Move::Verify, {State::Pending, State::Drafted, State::Verified, State::Released}},
    {Move::Cancel, {State::Pending, State::Drafted}},
    {Move::Withdraw, {State::Drafted, State::Verified, State::Released}},
    {Move::Release, {State::Verified, State::Released}},
    {Move::SendForPayment, {State::WardOpen}},
    {Move::ProcessWard, {State::WardOpen}},
    {Move::RevokeWard, {State::WardOpen}},
    {Move::ExamStart, {State::Pending, State::Drafted, State::Verified, State::Released}},
    {Move::ExamEnd, {State::Pending, State::Drafted, State::Verified, State::Released}},
    {Move::TakeUpBooking, {State::BookingOpen}},
    {Move::RevokeBooking, {State::BookingOpen}},
    {Move::RevokeAssessment, {State::AssessOpen}},
    {Move::PayAssessment, {State::AssessOpen}},
    {Move::ChargeAssessment, {State::AssessPaid}},
    {Move::CancelAssessment, {State::AssessPaid, State::AssessCharged, State::AssessOpen}},
    {Move::IssueCreditMemo, {State::NoCreditMemo}},
};

// The kind of move tells describe which sentences fit: a missing line is worded differently for a
// ward line, a booking and an assessment.
bool wardMove(Move move)
{
    return move == Move::SendForPayment || move == Move::ProcessWard || move == Move::RevokeWard;
}

bool bookingMove(Move move)
{
    return move == Move::TakeUpBooking || move == Move::RevokeBooking;
}

// IssueCreditMemo is left out because describe answers it before asking this.
bool assessmentMove(Move move)
{
    return move == Move::RevokeAssessment || move == Move::PayAssessment || move == Move::ChargeAssessment
           || move == Move::CancelAssessment;
}

QString stamp(const QDateTime &at)
{
    // A time of exactly midnight is taken as a date without a time and shown as the date alone;
    // 14:30 shows as 02:30 PM.
    return at.toString(at.time() == QTime(0, 0) ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("MM/dd/yyyy hh:mm AP"));
}

// The employee's name for his code; the code when he has none.
QString employeeName(db::Connection &c, const QString &code)
{
    const QString who = code.trimmed();
    if (who.isEmpty())
        return {};
    const db::Recordset rs = c.query("SELECT patient_data.fn_GetEmployeeName(:who) AS Name", {{":who", who}});
    const QString name = rs.empty() ? QString() : rs.text(0, "Name").trimmed();
    return name.isEmpty() ? who : name;
}

// Where a department's request line lives: its section's table, the cancel mark's column, the
// section's result table and whether the table holds several departments' lines.
struct Section
{
    QString table, mark, results;
    bool shared = false;
};

// Looks the table up in the schema's list without regard to letter case; a name outside the list
// gives none. The names that later go into SQL text come from that list, not from the argument.
std::optional<Section> sectionOfTable(const db::Connection &c, const QString &table)
{
    for (const schema::RequestSection &s : schema::requestSections) {
        const QString name = QStringLiteral("radiology.") + QLatin1String(s.table);
        if (table.compare(name, Qt::CaseInsensitive) == 0)
            return Section{c.checkedTable(name), QLatin1String(s.cancelMark),
                           c.checkedTable(QStringLiteral("radiology.") + QLatin1String(s.resultTable)), s.shared};
    }
    return std::nullopt;
}

// A blank item widens the filter to every line of the request, which is how a whole request is
// moved at once. The department is added only for a table that several departments share. lineKey
// binds all three names whichever of them the filter uses.
QString lineFilter(const Section &s, const RequestLine &line)
{
    QString where = QStringLiteral(" WHERE RequestNum = :request");
    if (!line.item.trimmed().isEmpty())
        where += QStringLiteral(" AND ItemID = :item");
    if (s.shared && !line.revenue.trimmed().isEmpty())
        where += QStringLiteral(" AND RevenueID = :revenue");
    return where;
}

db::Params lineKey(const RequestLine &line)
{
    return {{":request", line.request.trimmed()}, {":item", line.item.trimmed()}, {":revenue", line.revenue.trimmed()}};
}

// Holds the line's rows (touching them makes another writer wait until this transaction ends);
// the number of rows held.
int hold(db::Connection &c, const Section &s, const RequestLine &line)
{
    return c.execute(QStringLiteral("UPDATE %1 SET %2 = %2").arg(s.table, s.mark) + lineFilter(s, line), lineKey(line));
}

// The reading counterpart of hold: tells whether the line exists without writing to it.
bool present(db::Connection &c, const Section &s, const RequestLine &line)
{
    return !c.query(QStringLiteral("SELECT RequestNum FROM %1").arg(s.table) + lineFilter(s, line)
                        + QStringLiteral(" LIMIT 1"),
                    lineKey(line))
                .empty();
}

// The section of the line: the department's, or the first section's table that has the line.
// With hold, the line's rows are held as they are found.
std::optional<Section> locate(db::Connection &c, const RequestLine &line, bool holding)
{
    // One test serves both ways: hold returns the number of rows it touched, so finding and
    // holding are a single step with no gap between them.
    const auto found = [&](const Section &s) { return holding ? hold(c, s, line) > 0 : present(c, s, line); };
    // With a department given, only its own table is tried; a line that is not there counts as
    // missing and is not looked for elsewhere.
    if (!line.revenue.trimmed().isEmpty()) {
        const QString table = database::requestTable(c, line.revenue.trimmed());
        const std::optional<Section> s = table.isEmpty() ? std::nullopt : sectionOfTable(c, table);
        if (s && found(*s))
            return s;
        return std::nullopt;
    }
    // Only the part after the last dot is compared, so a result table matches with or without its
    // schema name. A blank one excludes nothing, and the sections are then tried in list order
    // until one has the line.
    const QString results = line.resultTable.trimmed().section(QLatin1Char('.'), -1);
    for (const schema::RequestSection &r : schema::requestSections) {
        if (!results.isEmpty() && results.compare(QLatin1String(r.resultTable), Qt::CaseInsensitive) != 0)
            continue;
        const std::optional<Section> s = sectionOfTable(c, QStringLiteral("radiology.") + QLatin1String(r.table));
        if (s && found(*s))
            return s;
    }
    return std::nullopt;
}

// Who verified or drafted a request's result and when; the line's own writer and result date
// when no result row or draft history names one.
void resultSaver(db::Connection &c, const QString &request, const QString &revenue, bool verified,
                 const db::Recordset &rows, int row, Found &f)
{
    const db::Params key{{":request", request}, {":revenue", revenue}};
    // A verified result is looked up by its signer, a draft by the newest entry of its history,
    // where DraftID decides between drafts of the same time.
    db::Recordset rs = verified ? c.query("SELECT VerifyByID AS Who, verifydate AS SavedAt FROM radiology.tbRadiologyResults "
                                          "WHERE RequestNum = :request AND RevenueID = :revenue "
                                          "AND COALESCE(VerifyByID, '') <> ''",
                                          key)
                                : c.query("SELECT UserID AS Who, DraftDate AS SavedAt FROM radiology.tbRadioDraftHistory "
                                          "WHERE RequestNum = :request AND RevenueID = :revenue "
                                          "ORDER BY DraftDate DESC, DraftID DESC LIMIT 1",
                                          key);
    if (!rs.empty()) {
        f.by = employeeName(c, rs.text(0, "Who"));
        // With no date stored, f.at stays unset and byAndWhen leaves the date out of the sentence.
        if (!rs.isNull(0, "SavedAt"))
            f.at = rs.dateTime(0, "SavedAt");
        return;
    }
    f.by = employeeName(c, rows.text(row, verified ? "verifiedby" : "transcribedby"));
    if (!rows.isNull(row, verified ? "verifydate" : "ResultDate"))
        f.at = rows.dateTime(row, verified ? "verifydate" : "ResultDate");
}

// Works out the state from the marks in the line's own table and, for a verified line, from the
// release mark in the result table. move is null for a plain look; when a move is given,
// requestLineState has already held the rows, and a line that would refuse the move takes
// precedence.
Found readRequestLine(db::Connection &c, const Section &s, const RequestLine &line, Move *move)
{
    const db::Recordset rows = c.query(
        QStringLiteral("SELECT RequestNum, RevenueID, COALESCE(Status, '') AS Status, COALESCE(%1, '') AS Mark, "
                       "transcribedby, verifiedby, ResultDate, verifydate FROM %2")
                .arg(s.mark, s.table)
            + lineFilter(s, line) + QStringLiteral(" ORDER BY ItemID"),
        lineKey(line));
    // Of several lines (a request cancelled by its number alone) the one a move cannot start
    // from speaks, a cancelled one only when all of them are.
    int chosen = -1;
    State state = State::Missing;
    for (int i = 0; i < rows.count(); ++i) {
        State here = State::Pending;
        const QString status = rows.text(i, "Status").trimmed();
        // The cancel mark is tested first, so a cancelled line that still has a result reads as
        // cancelled. Statuses other than V and Y, the X that Withdraw writes included, stay
        // Pending, so a withdrawn line can take a new result.
        if (rows.text(i, "Mark").trimmed() == QLatin1String("C")) {
            here = State::Cancelled;
        } else if (status == QLatin1String("V")) {
            const QString where = s.shared ? QStringLiteral(" AND RevenueID = :revenue") : QString();
            // The release mark is kept with the results, and any value but blank or 0 counts as
            // released. Where departments share the table, the row's own department narrows the
            // search.
            const db::Recordset released =
                c.query(QStringLiteral("SELECT isReleased FROM %1 WHERE RequestNum = :request").arg(s.results) + where
                            + QStringLiteral(" AND COALESCE(isReleased, '') NOT IN ('', '0')"),
                        {{":request", rows.text(i, "RequestNum")}, {":revenue", rows.text(i, "RevenueID")}});
            here = released.empty() ? State::Verified : State::Released;
        } else if (status == QLatin1String("Y")) {
            here = State::Drafted;
        }
        // A cancelled line does not count as refusing here, so cancelling a request with some
        // lines already cancelled can go on with the others.
        const bool refuses = move && !startsFrom(*move, here) && here != State::Cancelled;
        // Cancelling a request with the lines cancelled, pending, verified picks the first,
        // replaces it with the pending one, then picks the verified one, which refuses and ends
        // the loop. Without the verified line the state is Pending and the move goes ahead. Only
        // when all lines are cancelled does the state stay Cancelled.
        if (chosen < 0 || refuses || (state == State::Cancelled && here != State::Cancelled)) {
            chosen = i;
            state = here;
        }
        if (refuses)
            break;
    }
    Found f;
    f.state = state;
    if (chosen < 0)
        return f;
    const QString request = rows.text(chosen, "RequestNum");
    const QString revenue = rows.text(chosen, "RevenueID");
    switch (state) {
    case State::Cancelled: {
        // The newest revocation of the request tells who and when; it is found by the request
        // number alone, without the item. With no such row the name and date stay empty.
        const db::Recordset revoked = c.query("SELECT UserID, RevokeDate FROM radiology.tbRadioRevokeCharges "
                                              "WHERE RequestNum = :request ORDER BY RevokeDate DESC, ID DESC LIMIT 1",
                                              {{":request", request}});
        if (!revoked.empty()) {
            f.by = employeeName(c, revoked.text(0, "UserID"));
            if (!revoked.isNull(0, "RevokeDate"))
                f.at = revoked.dateTime(0, "RevokeDate");
        }
        break;
    }
    case State::Drafted:
        resultSaver(c, request, revenue, false, rows, chosen, f);
        break;
    case State::Verified:
    case State::Released:
        resultSaver(c, request, revenue, true, rows, chosen, f);
        break;
    default:
        break;
    }
    return f;
}

Found requestLineState(db::Connection &c, const RequestLine &line, Move *move, std::optional<Section> *where = nullptr)
{
    // Given a move, the line is held while it is located, so the state read next cannot change
    // before the caller writes.
    const std::optional<Section> s = locate(c, line, move != nullptr);
    // Handed back so that move writes to the very table whose rows were held.
    if (where)
        *where = s;
    return s ? readRequestLine(c, *s, line, move) : Found{};
}

// Used on both the queue's file and the ward's log book, so both tables must keep these three
// columns.
const QString WardLineFilter =
    QStringLiteral(" WHERE IDNum = :idnum AND ItemID = :item AND RequestNum = :request");

db::Params wardKey(const WardLine &line)
{
    return {{":idnum", line.idNum.trimmed()}, {":item", line.item.trimmed()}, {":request", line.request.trimmed()}};
}

Found wardLineState(db::Connection &c, const WardLine &line, bool holding)
{
    // Has to precede the read: a second writer waits here and then sees the state the first one
    // left.
    if (holding)
        c.execute(QStringLiteral("UPDATE station.tbNurseCommunicationFile SET RecordStatus = RecordStatus")
                      + WardLineFilter,
                  wardKey(line));
    Found f;
    const db::Recordset rs = c.query(QStringLiteral("SELECT COALESCE(RecordStatus, '') AS RecordStatus, ProcessDate, "
                                                    "Revoke_UserID FROM station.tbNurseCommunicationFile")
                                         + WardLineFilter + QStringLiteral(" ORDER BY ID LIMIT 1"),
                                     wardKey(line));
    if (!rs.empty()) {
        // The order of the tests matters: revoked, then taken up by ProcessDate, then sent. What
        // remains, the P of markWardPrinted included, is open, so a printed line can still be
        // processed, sent or revoked.
        const QString status = rs.text(0, "RecordStatus").trimmed();
        if (status == QLatin1String("R")) {
            f.state = State::WardRevoked;
            f.by = employeeName(c, rs.text(0, "Revoke_UserID"));
        } else if (!rs.isNull(0, "ProcessDate")) {
            // Revoke_UserID names whoever moved the line out of the queue: the one who took it up.
            f.state = State::WardTaken;
            f.by = employeeName(c, rs.text(0, "Revoke_UserID"));
            f.at = rs.dateTime(0, "ProcessDate");
        } else {
            f.state = status == QLatin1String("X") ? State::WardSent : State::WardOpen;
        }
        return f;
    }
    // Sending a line for payment files it under the assessment's number: a line of the admission
    // and item sent so is found through its assessment, the latest first, with who sent it.
    const db::Recordset sent = c.query(
        "SELECT n.RequestNum, COALESCE(a.UserID, n.Revoke_UserID) AS SentBy, a.TransDate "
        "FROM station.tbNurseCommunicationFile n "
        "JOIN billing.tbCashAssessment a ON a.RefNum = n.RequestNum AND a.ItemID = n.ItemID "
        "WHERE n.IDNum = :idnum AND n.ItemID = :item AND n.RecordStatus = 'X' ORDER BY a.TransDate DESC, a.ID DESC LIMIT 1",
        wardKey(line));
    if (sent.empty())
        return f;
    // A line found this way carries the assessment's number, the sender and the date; one found
    // above by its own request number with status X carries none of them.
    f.state = State::WardSent;
    f.assessment = sent.text(0, "RequestNum");
    f.by = employeeName(c, sent.text(0, "SentBy"));
    if (!sent.isNull(0, "TransDate"))
        f.at = sent.dateTime(0, "TransDate");
    return f;
}

const QString BookingFilter = QStringLiteral(" WHERE SequenceNum = :number AND RevenueID = :revenue");

db::Params bookingKey(const Booking &b)
{
    bool numeric = false;
    // Text that is not a number binds null, and a comparison with null matches no row, so 12a
    // finds no booking.
    const qint64 number = b.sequenceNum.trimmed().toLongLong(&numeric);
    return {{":number", numeric ? QVariant(number) : QVariant()}, {":revenue", b.revenue.trimmed()}};
}

Found bookingState(db::Connection &c, const Booking &b, bool holding)
{
    if (holding)
        c.execute(QStringLiteral("UPDATE radiology.tbRadioSchedule SET Status = Status") + BookingFilter, bookingKey(b));
    Found f;
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT COALESCE(Status, '') AS Status FROM radiology.tbRadioSchedule") + BookingFilter,
        bookingKey(b));
    if (rs.empty())
        return f;
    const QString status = rs.text(0, "Status").trimmed();
    // X and C are the marks that the booking version of move writes; any other status, blank
    // included, counts as open.
    f.state = status == QLatin1String("X")   ? State::BookingTaken
              : status == QLatin1String("C") ? State::BookingRevoked
                                             : State::BookingOpen;
    return f;
}

// The ward line's rows, in the queue's file and in the ward's log book.
void writeWardState(db::Connection &c, const WardLine &line, const QString &status, const QString &by)
{
    // move calls this with X for a line sent for payment and R for a revoked one. Taking a line up
    // sets ProcessDate instead and leaves the log book alone.
    db::Params key = wardKey(line);
    key.push_back({":status", status});
    key.push_back({":by", by.trimmed()});
    c.execute(QStringLiteral("UPDATE station.tbNurseCommunicationFile SET RecordStatus = :status, "
                             "Revoke_UserID = :by")
                  + WardLineFilter,
              key);
    c.execute(QStringLiteral("UPDATE station.tbNurseLogbook SET RecordStatus = :status, ProcessBy = :by") + WardLineFilter,
              key);
}

State assessmentState(const QString &status, const QString &recordStatus)
{
    // An R in either column wins over everything else; beyond that only RecordStatus decides. A
    // line with RecordStatus 1 and the Status X that takeUpReceipt writes is therefore still
    // AssessPaid.
    const QString r = recordStatus.trimmed();
    if (r == QLatin1String("R") || status.trimmed() == QLatin1String("R"))
        return State::AssessRevoked;
    if (r == QLatin1String("1"))
        return State::AssessPaid;
    if (r == QLatin1String("X"))
        return State::AssessCharged;
    if (r == QLatin1String("C"))
        return State::AssessCancelled;
    return State::AssessOpen;
}

// The assessment lines the filter finds, held until the transaction ends, with their states.
struct AssessmentLine
{
    qint64 id = 0;
    Found found;
    QString status;   // the Status column as stored
};
struct AssessmentLines
{
    std::vector<AssessmentLine> lines;
};

AssessmentLines holdAssessment(db::Connection &c, const QString &filter, const db::Params &key)
{
    // This update and the query below use the same filter and key, so the rows asked for are the
    // rows held. filter becomes part of the statement, so callers pass fixed conditions and bind
    // their values through key.
    c.execute(QStringLiteral("UPDATE billing.tbCashAssessment SET RecordStatus = RecordStatus WHERE ") + filter, key);
    const db::Recordset rs =
        c.query(QStringLiteral("SELECT ID, COALESCE(Status, '') AS Status, COALESCE(RecordStatus, '') AS RecordStatus, "
                               "UserID, TransDate, COALESCE(ORNumber, '') AS ORNumber, AssessNum "
                               "FROM billing.tbCashAssessment WHERE ")
                    + filter + QStringLiteral(" ORDER BY ID"),
                key);
    AssessmentLines held;
    for (int i = 0; i < rs.count(); ++i) {
        Found f;
        f.state = assessmentState(rs.text(i, "Status"), rs.text(i, "RecordStatus"));
        f.assessment = rs.text(i, "AssessNum").trimmed();
        // For these two states describe prints by after the words "under receipt", so it holds the
        // receipt number and not a person.
        if (f.state == State::AssessPaid || f.state == State::AssessCharged)
            f.by = rs.text(i, "ORNumber").trimmed();   // the receipt, said as such
        held.lines.push_back({rs.integer(i, "ID"), f, rs.text(i, "Status").trimmed()});
    }
    return held;
}

void writeAssessment(db::Connection &c, qint64 id, const QString &recordStatus, bool status)
{
    // With status true both columns are written, as revoking does; paying, charging and cancelling
    // change RecordStatus alone.
    c.execute(status ? QStringLiteral("UPDATE billing.tbCashAssessment SET Status = :s, RecordStatus = :s WHERE ID = :id")
                     : QStringLiteral("UPDATE billing.tbCashAssessment SET RecordStatus = :s WHERE ID = :id"),
              {{":s", recordStatus}, {":id", id}});
}

} // namespace

// Each part starts with a blank, so the result can be appended straight to a word: "verified"
// becomes "verified by" someone "on" a date, or stays as it is when neither is known.
QString byAndWhen(const Found &f)
{
    QString text;
    if (!f.by.isEmpty())
        text += QStringLiteral(" by ") + f.by;
    if (f.at.isValid())
        text += QStringLiteral(" on ") + stamp(f.at);
    return text;
}

// Taken from the table itself, so a move added there is listed here without further change.
std::vector<Move> everyMove()
{
    std::vector<Move> moves;
    for (const auto &m : Moves)
        moves.push_back(m.move);
    return moves;
}

// The one question behind the guards. A move without a row in the table starts from no state.
bool startsFrom(Move move, State state)
{
    for (const auto &m : Moves)
        if (m.move == move)
            for (const State s : m.from)
                if (s == state)
                    return true;
    return false;
}

// Chooses the words by the kind of move first and by the state second. For assessments and
// bookings, a state that does not belong to the kind gives the sentence that the thing is no
// longer on file or on the schedule.
QString describe(Move move, const Found &f)
{
    const bool ward = wardMove(move);
    // For credit memos f.assessment carries the advice number, as creditMemoStateOf fills it.
    if (move == Move::IssueCreditMemo)
        return f.state == State::CreditMemoIssued
                   ? QStringLiteral("A credit memo for this item of the receipt was already issued%1 (advice %2).")
                         .arg(byAndWhen(f), f.assessment)
                   : QStringLiteral("This item of the receipt has no credit memo yet.");
    if (assessmentMove(move)) {
        const QString line = f.assessment.isEmpty() ? QStringLiteral("This assessment line")
                                                    : QStringLiteral("This line of assessment %1").arg(f.assessment);
        switch (f.state) {
        case State::AssessOpen:
            return QStringLiteral("%1 is not paid yet.").arg(line);
        case State::AssessRevoked:
            return QStringLiteral("%1 was revoked.").arg(line);
        case State::AssessPaid:
            return QStringLiteral("%1 was already paid under receipt %2.").arg(line, f.by);
        case State::AssessCharged:
            return QStringLiteral("%1 was already taken up by a request under receipt %2.").arg(line, f.by);
        case State::AssessCancelled:
            return QStringLiteral("%1 was cancelled.").arg(line);
        default:
            return QStringLiteral("This assessment is no longer on file.");
        }
    }
    if (bookingMove(move)) {
        switch (f.state) {
        case State::BookingTaken:
            return QStringLiteral("This booking was already taken up by a request.");
        case State::BookingRevoked:
            return QStringLiteral("This booking was cancelled.");
        case State::BookingOpen:
            return QStringLiteral("This booking is still open.");
        default:
            return QStringLiteral("This booking is no longer on the schedule.");
        }
    }
    // From here on the move concerns a ward line or a request line; line opens the sentences that
    // can serve both.
    const QString line = ward ? QStringLiteral("This ward request line") : QStringLiteral("This request line");
    switch (f.state) {
    case State::Missing:
        return ward ? QStringLiteral("This ward request line is no longer in the department's queue.")
                    : QStringLiteral("This request line is no longer on file.");
    case State::Pending:
        // Release needs a verified result, so its refusal says that; for others, such as Withdraw,
        // having no result at all is the reason.
        return move == Move::Release ? QStringLiteral("This request line has no verified result to release.")
                                     : QStringLiteral("This request line has no result.");
    case State::Drafted:
        return QStringLiteral("The result of this request line is a draft%1; it is not verified yet.").arg(byAndWhen(f));
    case State::Verified:
    case State::Released: {
        QString text = QStringLiteral("The result of this request line was verified%1").arg(byAndWhen(f));
        if (f.state == State::Released)
            text += QStringLiteral(" and released");
        // Cancel starts only from Pending or Drafted. Withdraw brings the line back to Pending,
        // after which Cancel passes, so the user is told to take that step first.
        if (move == Move::Cancel)
            return text + QStringLiteral(". Its result must be cancelled first before the line is cancelled.");
        return text + QLatin1Char('.');
    }
    case State::Cancelled:
        return QStringLiteral("%1 was cancelled%2.").arg(line, byAndWhen(f));
    case State::WardOpen:
        return QStringLiteral("%1 is still waiting in the department's queue.").arg(line);
    case State::WardTaken:
        return QStringLiteral("%1 was already taken up%2.").arg(line, byAndWhen(f));
    case State::WardSent:
        return QStringLiteral("%1 was already sent for payment%2%3.")
            .arg(line, byAndWhen(f),
                 f.assessment.isEmpty() ? QString() : QStringLiteral(" (assessment %1)").arg(f.assessment));
    case State::WardRevoked:
        return QStringLiteral("%1 was cancelled from the queue%2.").arg(line, byAndWhen(f));
    // These states are worded above for the moves they belong to; together with a request or ward
    // move they give an empty sentence.
    case State::BookingOpen:
    case State::BookingTaken:
    case State::BookingRevoked:
    case State::AssessOpen:
    case State::AssessRevoked:
    case State::AssessPaid:
    case State::AssessCharged:
    case State::AssessCancelled:
    case State::NoCreditMemo:
    case State::CreditMemoIssued:
        break;
    }
    return {};
}

// The exception text is the finished sentence from describe, while the move and the state found
// are kept beside it.
Refused::Refused(Move move, const Found &found)
    : std::runtime_error(describe(move, found).toStdString())
    , m_move(move)
    , m_found(found)
{
}

// A plain look that holds nothing: another workstation can change the line right afterwards, so a
// write needs guardMove or move instead.
Found stateOf(db::Connection &c, const RequestLine &line)
{
    return requestLineState(c, line, nullptr);
}

Found stateOf(db::Connection &c, const WardLine &line)
{
    return wardLineState(c, line, false);
}

Found stateOf(db::Connection &c, const Booking &booking)
{
    return bookingState(c, booking, false);
}

// For callers that write rows of their own along with the move: it holds the line and checks the
// move but changes no value, and the answer stays true until the transaction ends.
Found guardMove(db::Connection &c, Move move, const RequestLine &line)
{
    const Found found = requestLineState(c, line, &move);
    if (!startsFrom(move, found.state))
        throw Refused(move, found);
    return found;
}

Found guardMove(db::Connection &c, Move move, const WardLine &line)
{
    const Found found = wardLineState(c, line, true);
    if (!startsFrom(move, found.state))
        throw Refused(move, found);
    return found;
}

Found guardMove(db::Connection &c, Move move, const Booking &booking)
{
    const Found found = bookingState(c, booking, true);
    if (!startsFrom(move, found.state))
        throw Refused(move, found);
    return found;
}

// Makes the same check as guardMove without calling it, because it also needs the section that was
// found to know which table to write. The Found returned describes the line before the move, with
// written set to the number of rows changed.
Found move(db::Connection &c, Move move, const RequestLine &line, const Details &details)
{
    std::optional<Section> s;
    Found found = requestLineState(c, line, &move, &s);
    // No section means the line was not found. Testing s as well keeps the dereferences below
    // valid.
    if (!startsFrom(move, found.state) || !s)
        throw Refused(move, found);
    const QString filter = lineFilter(*s, line);
    const db::Params key = lineKey(line);
    switch (move) {
    // The two moves differ only in the status letter, V or Y, which readRequestLine reads back as
    // verified or drafted.
    case Move::Draft:
    case Move::Verify: {
        db::Params params = key;
        params.push_back({":status", move == Move::Verify ? QStringLiteral("V") : QStringLiteral("Y")});
        found.written = c.execute(QStringLiteral("UPDATE %1 SET Status = :status, %2 = 'Y'").arg(s->table, s->mark) + filter,
                                  params);
        break;
    }
    // Lines cancelled earlier are left out, so written counts only the new ones: a request of
    // three lines with one already cancelled gives 2.
    case Move::Cancel:
        found.written = c.execute(QStringLiteral("UPDATE %1 SET %2 = 'C'").arg(s->table, s->mark) + filter
                                      + QStringLiteral(" AND COALESCE(%1, '') <> 'C'").arg(s->mark),
                                  key);
        break;
    // X is neither V nor Y as a status nor C as a mark, so the line reads as Pending again and may
    // be drafted, verified or cancelled.
    case Move::Withdraw:
        found.written = c.execute(QStringLiteral("UPDATE %1 SET Status = 'X', %2 = 'X'").arg(s->table, s->mark) + filter, key);
        break;
    // Written to the result table, by request and not by item. releaseMark must be neither blank
    // nor 0, or readRequestLine would go on reading the result as verified only.
    case Move::Release: {
        db::Params params = key;
        params.push_back({":mark", details.releaseMark});
        found.written = c.execute(QStringLiteral("UPDATE %1 SET isReleased = :mark WHERE RequestNum = :request").arg(s->results)
                                      + (s->shared && !line.revenue.trimmed().isEmpty()
                                             ? QStringLiteral(" AND RevenueID = :revenue")
                                             : QString()),
                                  params);
        break;
    }
    // Only the time is stamped. Status and mark stay as they are, so the line keeps its state and
    // a second call overwrites the first time.
    case Move::ExamStart:
    case Move::ExamEnd: {
        db::Params params = key;
        params.push_back({":now", c.serverNow()});
        found.written = c.execute(QStringLiteral("UPDATE %1 SET %2 = :now")
                                          .arg(s->table, move == Move::ExamStart ? QStringLiteral("ExamStart")
                                                                                 : QStringLiteral("ExamEnd"))
                                      + filter,
                                  params);
        break;
    }
    // Moves of other kinds are refused above, since none of their starting states is one a request
    // line can have. This is reached only if the table gains a request move that has no case here.
    default:
        throw std::logic_error("not a move of a request line");
    }
    return found;
}

Found move(db::Connection &c, Move move, const WardLine &line, const Details &details)
{
    // The guard holds the line first, so of two workstations working the same queue one moves it
    // and the other is refused with what the first one did.
    Found found = guardMove(c, move, line);
    switch (move) {
    // Taking up is marked by ProcessDate and not by a status letter: wardLineState reads a set
    // date as WardTaken and names the person from Revoke_UserID.
    case Move::ProcessWard: {
        db::Params params = wardKey(line);
        params.push_back({":now", c.serverNow()});
        params.push_back({":by", details.by.trimmed()});
        found.written = c.execute(QStringLiteral("UPDATE station.tbNurseCommunicationFile SET ProcessDate = :now, "
                                                 "Revoke_UserID = :by")
                                      + WardLineFilter,
                                  params);
        break;
    }
    // writeWardState reports no row count, so written is a fixed 1 here and for RevokeWard.
    case Move::SendForPayment:
        writeWardState(c, line, QStringLiteral("X"), details.by);
        found.written = 1;
        break;
    case Move::RevokeWard:
        writeWardState(c, line, QStringLiteral("R"), details.by);
        found.written = 1;
        break;
    default:
        throw std::logic_error("not a move of a ward line");
    }
    return found;
}

Found move(db::Connection &c, Move move, const Booking &booking)
{
    // A move of another kind starts from no booking state, so this guard refuses it before the
    // check below is reached.
    Found found = guardMove(c, move, booking);
    if (!bookingMove(move))
        throw std::logic_error("not a move of a booking");
    db::Params params = bookingKey(booking);
    // bookingState reads these letters back as taken and cancelled, which closes the booking to
    // both moves.
    params.push_back({":status", move == Move::TakeUpBooking ? QStringLiteral("X") : QStringLiteral("C")});
    found.written =
        c.execute(QStringLiteral("UPDATE radiology.tbRadioSchedule SET Status = :status") + BookingFilter, params);
    return found;
}

void cancelSlip(db::Connection &c, const QString &table, const QString &refNum, const QString &revenue, bool byRevenue)
{
    // A table outside the request sections is a mistake in the calling code and not a state of the
    // data, hence logic_error and not Refused.
    const std::optional<Section> s = sectionOfTable(c, table);
    if (!s)
        throw std::logic_error("not a request table");
    // Lines already cancelled are not fetched, so a slip with none left does nothing. With
    // byRevenue false the slip's lines of every department in the table are taken.
    const db::Recordset lines = c.query(
        QStringLiteral("SELECT RequestNum, ItemID, RevenueID FROM %1 WHERE RefNum = :ref AND COALESCE(%2, '') <> 'C'")
                .arg(s->table, s->mark)
            + (byRevenue ? QStringLiteral(" AND RevenueID = :revenue") : QString())
            + QStringLiteral(" ORDER BY RequestNum, ItemID"),
        {{":ref", refNum}, {":revenue", revenue}});
    // Each line passes the full guard. One with a verified result throws Refused and ends the loop
    // with the earlier lines already cancelled, so the caller must roll back to keep the slip
    // whole.
    for (int i = 0; i < lines.count(); ++i)
        linemoves::move(c, Move::Cancel,
                        RequestLine{lines.text(i, "RevenueID"), lines.text(i, "RequestNum"), lines.text(i, "ItemID"), {}});
}

void revokeOpenWardLines(db::Connection &c, const QString &revenue, const QString &item, const QString &idNum,
                         const QString &by)
{
    // Takes lines with a blank status and no ProcessDate. Printed lines, marked P, are not among
    // them although wardLineState reads them as open. Finding none is no error.
    const db::Recordset lines = c.query("SELECT RequestNum FROM station.tbNurseCommunicationFile "
                                        "WHERE RevenueID = :revenue AND ItemID = :item AND IDNum = :idnum "
                                        "AND COALESCE(RecordStatus, '') = '' AND ProcessDate IS NULL ORDER BY ID",
                                        {{":revenue", revenue}, {":item", item}, {":idnum", idNum}});
    for (int i = 0; i < lines.count(); ++i)
        linemoves::move(c, Move::RevokeWard, WardLine{idNum, item, lines.text(i, "RequestNum")}, {by});
}

// Only untouched lines are marked, so printing a line that was sent, revoked or taken up does not
// overwrite its state. P does not close a line: wardLineState still reads it as open.
void markWardPrinted(db::Connection &c, const QString &requestNum)
{
    c.execute("UPDATE station.tbNurseCommunicationFile SET RecordStatus = 'P' WHERE RequestNum = :request "
              "AND COALESCE(RecordStatus, '') = '' AND ProcessDate IS NULL",
              {{":request", requestNum}});
}

void takeUpBookings(db::Connection &c, const QString &idNum, const QString &revenue)
{
    // A blank revenue takes up the admission's bookings in all departments.
    const QString mine = revenue.trimmed().isEmpty() ? QString() : QStringLiteral(" AND RevenueID = :revenue");
    const db::Params key{{":idnum", idNum}, {":revenue", revenue.trimmed()}};
    // Every booking of the admission held first: a second save waits here and then finds them taken.
    c.execute(QStringLiteral("UPDATE radiology.tbRadioSchedule SET Status = Status WHERE IDNum = :idnum") + mine, key);
    const db::Recordset bookings = c.query(QStringLiteral("SELECT SequenceNum, RevenueID, COALESCE(Status, '') AS Status "
                                                          "FROM radiology.tbRadioSchedule WHERE IDNum = :idnum")
                                               + mine + QStringLiteral(" ORDER BY SequenceNum DESC"),
                                           key);
    bool taken = false;
    for (int i = 0; i < bookings.count(); ++i) {
        // Bookings that have a status are passed over and not refused, so one open booking among
        // taken ones is enough for the call to succeed.
        if (!bookings.text(i, "Status").trimmed().isEmpty())
            continue;
        linemoves::move(c, Move::TakeUpBooking, Booking{bookings.text(i, "SequenceNum"), bookings.text(i, "RevenueID")});
        taken = true;
    }
    // With nothing open, the refusal speaks for the first booking of the list, the one with the
    // highest sequence number, or says that there is none.
    if (!taken)
        throw Refused(Move::TakeUpBooking,
                      bookings.empty() ? Found{}
                                       : bookingState(c, Booking{bookings.text(0, "SequenceNum"),
                                                                 bookings.text(0, "RevenueID")},
                                                      false));
}

// Stricter than the version by department: each request number must have a booking, and every
// booking found must be open, or Refused is thrown. Bookings taken up before the throw stay
// written until the caller's transaction is rolled back. An empty list does nothing.
void takeUpBookings(db::Connection &c, const QString &idNum, const QStringList &requestNums)
{
    for (const QString &requestNum : requestNums) {
        const db::Recordset booking =
            c.query("SELECT SequenceNum, RevenueID FROM radiology.tbRadioSchedule WHERE IDNum = :idnum "
                    "AND RequestNum = :request ORDER BY SequenceNum",
                    {{":idnum", idNum}, {":request", requestNum}});
        if (booking.empty())
            throw Refused(Move::TakeUpBooking, Found{});
        for (int i = 0; i < booking.count(); ++i)
            linemoves::move(c, Move::TakeUpBooking, Booking{booking.text(i, "SequenceNum"), booking.text(i, "RevenueID")});
    }
}

// Revokes the open lines and leaves the others: of one paid and two open lines it revokes two and
// returns 2. It refuses only when no line could be revoked, giving the state of the line with the
// lowest ID.
qint64 revokeAssessment(db::Connection &c, const QString &assessNum)
{
    const AssessmentLines held = holdAssessment(c, QStringLiteral("AssessNum = :assess"), {{":assess", assessNum}});
    qint64 revoked = 0;
    for (const AssessmentLine &l : held.lines) {
        // A paid, cancelled or otherwise marked line keeps its state.
        if (!startsFrom(Move::RevokeAssessment, l.found.state) || !l.status.isEmpty())
            continue;
        // R goes into both columns; assessmentState takes either one as revoked.
        writeAssessment(c, l.id, QStringLiteral("R"), true);
        ++revoked;
    }
    if (revoked == 0)
        throw Refused(Move::RevokeAssessment, held.lines.empty() ? Found{} : held.lines.front().found);
    return revoked;
}

// All or nothing: every line of the slip is checked before the first is written, so a single
// revoked line refuses the payment with nothing changed. A slip without lines is refused as well.
// The lines are found by RefNum here, not by AssessNum as in revokeAssessment.
qint64 payAssessment(db::Connection &c, const QString &refNum)
{
    const AssessmentLines held = holdAssessment(c, QStringLiteral("RefNum = :slip"), {{":slip", refNum}});
    if (held.lines.empty())
        throw Refused(Move::PayAssessment, Found{});
    for (const AssessmentLine &l : held.lines)
        if (!startsFrom(Move::PayAssessment, l.found.state))
            throw Refused(Move::PayAssessment, l.found);
    // 1 in RecordStatus makes the line AssessPaid, the one state from which chargeAssessment
    // starts.
    for (const AssessmentLine &l : held.lines)
        writeAssessment(c, l.id, QStringLiteral("1"), false);
    return qint64(held.lines.size());
}

// Takes the receipt's lines for one item and department from paid to charged; a second request on
// the same receipt then finds X and is refused. When no line matches, nothing is thrown and 0 is
// returned, so a caller that needs a line has to look at the count.
qint64 chargeAssessment(db::Connection &c, const QString &orNumber, const QString &item, const QString &revenue)
{
    const AssessmentLines held =
        holdAssessment(c, QStringLiteral("ORNumber = :or AND ItemID = :item AND RevenueID = :revenue"),
                       {{":or", orNumber}, {":item", item}, {":revenue", revenue}});
    for (const AssessmentLine &l : held.lines)
        if (!startsFrom(Move::ChargeAssessment, l.found.state))
            throw Refused(Move::ChargeAssessment, l.found);
    for (const AssessmentLine &l : held.lines)
        writeAssessment(c, l.id, QStringLiteral("X"), false);
    return qint64(held.lines.size());
}

// Cancels the lines that can be cancelled and passes over those already cancelled or revoked, so a
// repeated call returns 0 and does not throw Refused.
qint64 cancelAssessment(db::Connection &c, const QString &orNumber, const QString &item)
{
    const AssessmentLines held = holdAssessment(c, QStringLiteral("ORNumber = :or AND ItemID = :item"),
                                                {{":or", orNumber}, {":item", item}});
    qint64 cancelled = 0;
    for (const AssessmentLine &l : held.lines)
        if (startsFrom(Move::CancelAssessment, l.found.state)) {
            writeAssessment(c, l.id, QStringLiteral("C"), false);
            ++cancelled;
        }
    return cancelled;
}

Found assessmentStateOf(db::Connection &c, const QString &assessNum)
{
    // The line with the lowest ID speaks for the whole assessment, though later lines may be in
    // another state. Nothing is held, so the answer can be out of date by the time of a write.
    const db::Recordset rs = c.query("SELECT COALESCE(Status, '') AS Status, COALESCE(RecordStatus, '') AS RecordStatus, "
                                     "COALESCE(ORNumber, '') AS ORNumber, AssessNum FROM billing.tbCashAssessment "
                                     "WHERE AssessNum = :assess ORDER BY ID LIMIT 1",
                                     {{":assess", assessNum.trimmed()}});
    Found f;
    if (rs.empty())
        return f;
    f.state = assessmentState(rs.text(0, "Status"), rs.text(0, "RecordStatus"));
    f.assessment = rs.text(0, "AssessNum").trimmed();
    // As in holdAssessment, by carries the receipt number that describe prints.
    if (f.state == State::AssessPaid || f.state == State::AssessCharged)
        f.by = rs.text(0, "ORNumber").trimmed();
    return f;
}

// Writes Status without asking for the state first. RecordStatus, which decides between paid and
// charged, is left alone, but the filled Status makes revokeAssessment pass the line over.
void takeUpReceipt(db::Connection &c, const QString &orNumber, const QString &revenue)
{
    c.execute("UPDATE billing.tbCashAssessment SET Status = 'X' WHERE ORNumber = :or AND RevenueID = :revenue",
              {{":or", orNumber}, {":revenue", revenue}});
}

Found creditMemoStateOf(db::Connection &c, const QString &orNumber, const QString &item)
{
    const db::Params key{{":or", orNumber.trimmed()}, {":item", item.trimmed()}};
    // The memo with the lowest ID counts when there are several; its advice number goes into
    // assessment, where describe looks for it.
    const db::Recordset issued = c.query("SELECT AdviseNo, UserID, AdviseDate FROM billing.tbCashCreditAdvise "
                                         "WHERE ORNumber = :or AND ItemID = :item ORDER BY ID LIMIT 1",
                                         key);
    Found f;
    f.state = issued.empty() ? State::NoCreditMemo : State::CreditMemoIssued;
    if (!issued.empty()) {
        f.assessment = issued.text(0, "AdviseNo").trimmed();
        f.by = employeeName(c, issued.text(0, "UserID"));
        if (!issued.isNull(0, "AdviseDate"))
            f.at = issued.dateTime(0, "AdviseDate");
    }
    return f;
}

Found guardCreditMemo(db::Connection &c, const QString &orNumber, const QString &item)
{
    // A memo that does not exist yet has no row to hold, so the receipt's assessment lines for the
    // item are held in its place. A second workstation waits here and then finds the first one's
    // memo, provided the caller stores it in the same transaction.
    c.execute("UPDATE billing.tbCashAssessment SET RecordStatus = RecordStatus WHERE ORNumber = :or AND ItemID = :item",
              {{":or", orNumber.trimmed()}, {":item", item.trimmed()}});
    const Found f = creditMemoStateOf(c, orNumber, item);
    if (!startsFrom(Move::IssueCreditMemo, f.state))
        throw Refused(Move::IssueCreditMemo, f);
    return f;
}

} // namespace linemoves
