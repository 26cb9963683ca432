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
// ward line is sent for payment or taken up only while it waits in the queue.
const struct
{
    Move move;
    std::vector<State> from;
} Moves[] = {
    {Move::Draft, {State::Pending, State::Drafted}},
    {Move::Verify, {State::Pending, State::Drafted, State::Verified, State::Released}},
    {Move::Cancel, {State::Pending, State::Drafted}},
    {Move::Withdraw, {State::Drafted, State::Verified, State::Released}},
    {Move::Release, {State::Verified, State::Released}},
    {Move::SendForPayment, {State::WardOpen}},
    {Move::ProcessWard, {State::WardOpen}},
};

QString stamp(const QDateTime &at)
{
    return at.toString(at.time() == QTime(0, 0) ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("MM/dd/yyyy hh:mm AP"));
}

// " by NAME on DATE", as much of it as is known.
QString byAndWhen(const Found &f)
{
    QString text;
    if (!f.by.isEmpty())
        text += QStringLiteral(" by ") + f.by;
    if (f.at.isValid())
        text += QStringLiteral(" on ") + stamp(f.at);
    return text;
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
    const auto found = [&](const Section &s) { return holding ? hold(c, s, line) > 0 : present(c, s, line); };
    if (!line.revenue.trimmed().isEmpty()) {
        const QString table = database::requestTable(c, line.revenue.trimmed());
        const std::optional<Section> s = table.isEmpty() ? std::nullopt : sectionOfTable(c, table);
        if (s && found(*s))
            return s;
        return std::nullopt;
    }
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
        if (!rs.isNull(0, "SavedAt"))
            f.at = rs.dateTime(0, "SavedAt");
        return;
    }
    f.by = employeeName(c, rows.text(row, verified ? "verifiedby" : "transcribedby"));
    if (!rows.isNull(row, verified ? "verifydate" : "ResultDate"))
        f.at = rows.dateTime(row, verified ? "verifydate" : "ResultDate");
}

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
        if (rows.text(i, "Mark").trimmed() == QLatin1String("C")) {
            here = State::Cancelled;
        } else if (status == QLatin1String("V")) {
            const QString where = s.shared ? QStringLiteral(" AND RevenueID = :revenue") : QString();
            const db::Recordset released =
                c.query(QStringLiteral("SELECT isReleased FROM %1 WHERE RequestNum = :request").arg(s.results) + where
                            + QStringLiteral(" AND COALESCE(isReleased, '') NOT IN ('', '0')"),
                        {{":request", rows.text(i, "RequestNum")}, {":revenue", rows.text(i, "RevenueID")}});
            here = released.empty() ? State::Verified : State::Released;
        } else if (status == QLatin1String("Y")) {
            here = State::Drafted;
        }
        const bool refuses = move && !startsFrom(*move, here) && here != State::Cancelled;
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

Found requestLineState(db::Connection &c, const RequestLine &line, Move *move)
{
    const std::optional<Section> s = locate(c, line, move != nullptr);
    return s ? readRequestLine(c, *s, line, move) : Found{};
}

const QString WardLineFilter =
    QStringLiteral(" WHERE IDNum = :idnum AND ItemID = :item AND RequestNum = :request");

db::Params wardKey(const WardLine &line)
{
    return {{":idnum", line.idNum.trimmed()}, {":item", line.item.trimmed()}, {":request", line.request.trimmed()}};
}

Found wardLineState(db::Connection &c, const WardLine &line, bool holding)
{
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
        const QString status = rs.text(0, "RecordStatus").trimmed();
        if (status == QLatin1String("R")) {
            f.state = State::WardRevoked;
            f.by = employeeName(c, rs.text(0, "Revoke_UserID"));
        } else if (!rs.isNull(0, "ProcessDate")) {
            f.state = State::WardTaken;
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
    f.state = State::WardSent;
    f.assessment = sent.text(0, "RequestNum");
    f.by = employeeName(c, sent.text(0, "SentBy"));
    if (!sent.isNull(0, "TransDate"))
        f.at = sent.dateTime(0, "TransDate");
    return f;
}

} // namespace

bool startsFrom(Move move, State state)
{
    for (const auto &m : Moves)
        if (m.move == move)
            for (const State s : m.from)
                if (s == state)
                    return true;
    return false;
}

QString describe(Move move, const Found &f)
{
    const bool ward = move == Move::SendForPayment || move == Move::ProcessWard;
    const QString line = ward ? QStringLiteral("This ward request line") : QStringLiteral("This request line");
    switch (f.state) {
    case State::Missing:
        return ward ? QStringLiteral("This ward request line is no longer in the department's queue.")
                    : QStringLiteral("This request line is no longer on file.");
    case State::Pending:
        return move == Move::Release ? QStringLiteral("This request line has no verified result to release.")
                                     : QStringLiteral("This request line has no result.");
    case State::Drafted:
        return QStringLiteral("The result of this request line is a draft%1; it is not verified yet.").arg(byAndWhen(f));
    case State::Verified:
    case State::Released: {
        QString text = QStringLiteral("The result of this request line was verified%1").arg(byAndWhen(f));
        if (f.state == State::Released)
            text += QStringLiteral(" and released");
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
    }
    return {};
}

Refused::Refused(Move move, const Found &found)
    : std::runtime_error(describe(move, found).toStdString())
    , m_move(move)
    , m_found(found)
{
}

Found stateOf(db::Connection &c, const RequestLine &line)
{
    return requestLineState(c, line, nullptr);
}

Found stateOf(db::Connection &c, const WardLine &line)
{
    return wardLineState(c, line, false);
}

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

} // namespace linemoves
