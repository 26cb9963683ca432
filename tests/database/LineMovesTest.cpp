#include "database/LineMoves.h"

#include "database/DemoData.h"
#include "platform/db/Connection.h"
#include "support/SessionDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

using linemoves::Move;
using linemoves::State;

namespace {

// The demo's X-ray lines in each state of a request line: MERCADO's pending chest PA XR-240003,
// RAMOS's drafted abdomen XR-240006, MERCADO's verified chest film XR-240007, DIAZ's released
// chest PA XR-240008 and TOLENTINO's cancelled chest film XR-240005 (cancelled by the clerk 1002
// at 9:30); and the ward's lines in each state of a ward line, all of the out-patient 24001OP's
// XR001: the demo's open request XR240601, and W-TAKEN, W-SENT (sent as XR9999) and W-REVOKED
// made here.
class DbLineMoves : public DbSessionTest
{
protected:
    DbLineMoves()
    {
        demo::fill(db());
        insert("radiology.tbRadioRevokeCharges", {{"RevenueID", "XR"}, {"RequestNum", "XR-240005"}, {"UserID", "1002"},
                                                  {"Reason", "Wrong exam"}, {"RevokeDate", cancelledAt}});
        const auto ward = [&](const char *request, demo::Row more) {
            demo::Row row{{"RequestNum", request}, {"IDNum", "24001OP"}, {"ItemID", "XR001"}, {"RevenueID", "XR"}};
            row.insert(row.end(), more.begin(), more.end());
            insert("station.tbNurseCommunicationFile", row);
        };
        ward("W-TAKEN", {{"RecordStatus", ""}, {"ProcessDate", cancelledAt}});
        ward("XR9999", {{"RecordStatus", "X"}, {"Revoke_UserID", "1002"}});
        ward("W-REVOKED", {{"RecordStatus", "R"}, {"Revoke_UserID", "1002"}});
        insert("billing.tbCashAssessment", {{"AssessNum", "XR9999"}, {"RefNum", "XR9999"}, {"ItemID", "XR001"},
                                            {"RevenueID", "XR"}, {"IDNum", "24001OP"}, {"TransDate", cancelledAt},
                                            {"UserID", "1002"}});
    }

    QString name(const QString &employee)
    {
        return db().query("SELECT patient_data.fn_GetEmployeeName(:e) AS Name", {{":e", employee}}).text(0, "Name");
    }
    // The line as stored: its state, cancel mark, result rows and release mark.
    QString stored(const QString &request)
    {
        const db::Recordset line = db().query(
            "SELECT COALESCE(Status, '') AS Status, COALESCE(swfin, '') AS swfin FROM radiology.tbXRRequest "
            "WHERE RequestNum = :r",
            {{":r", request}});
        if (line.empty())
            return QStringLiteral("none");
        const db::Recordset results = db().query(
            "SELECT COUNT(*) AS N FROM radiology.tbRadiologyResults WHERE RequestNum = :r", {{":r", request}});
        const db::Recordset released = db().query(
            "SELECT COALESCE(isReleased, '') AS R FROM radiology.tbXRResult WHERE RequestNum = :r", {{":r", request}});
        return line.text(0, "Status") + "|" + line.text(0, "swfin") + "|" + QString::number(results.integer(0, "N")) + "|"
               + (released.empty() ? QString() : released.text(0, "R"));
    }
    QString wardStored(const QString &request)
    {
        const db::Recordset rs = db().query(
            "SELECT COALESCE(RecordStatus, '') AS S, ProcessDate FROM station.tbNurseCommunicationFile "
            "WHERE RequestNum = :r AND IDNum = '24001OP'",
            {{":r", request}});
        return rs.empty() ? QStringLiteral("gone") : rs.text(0, "S") + (rs.isNull(0, "ProcessDate") ? "" : "|taken");
    }

    const QDateTime cancelledAt = QDateTime(QDate(2026, 12, 16), QTime(9, 30));
};

struct LineCase
{
    const char *request;
    State state;
};

const LineCase RequestLines[] = {
    {"XR-240003", State::Pending},  {"XR-240006", State::Drafted},   {"XR-240007", State::Verified},
    {"XR-240008", State::Released}, {"XR-240005", State::Cancelled}, {"XR-000000", State::Missing},
};

const LineCase WardLines[] = {
    {"XR240601", State::WardOpen}, {"W-TAKEN", State::WardTaken},   {"W-SENT", State::WardSent},
    {"W-REVOKED", State::WardRevoked}, {"W-NONE", State::Missing},
};

} // namespace

// Every move against a line in every state: the moves of a request line start only from the
// states of the table, the ward's moves only from a line waiting in the queue; a refusal says
// what happened to the line (who and when, where the line keeps them) and leaves it as it was.
TEST_F(DbLineMoves, EachMoveStartsOnlyFromItsStates)
{
    const struct
    {
        Move move;
        std::vector<State> from;
    } moves[] = {
        {Move::Draft, {State::Pending, State::Drafted}},
        {Move::Verify, {State::Pending, State::Drafted, State::Verified, State::Released}},
        {Move::Cancel, {State::Pending, State::Drafted}},
        {Move::Withdraw, {State::Drafted, State::Verified, State::Released}},
        {Move::Release, {State::Verified, State::Released}},
        {Move::SendForPayment, {State::WardOpen}},
        {Move::ProcessWard, {State::WardOpen}},
    };
    const QString clerk = name("1002");
    ASSERT_FALSE(clerk.isEmpty());
    for (const auto &m : moves) {
        const bool ward = m.move == Move::SendForPayment || m.move == Move::ProcessWard;
        for (const LineCase &l : ward ? std::vector<LineCase>(std::begin(WardLines), std::end(WardLines))
                                      : std::vector<LineCase>(std::begin(RequestLines), std::end(RequestLines))) {
            SCOPED_TRACE(QStringLiteral("move %1, line %2").arg(int(m.move)).arg(QLatin1String(l.request)).toStdString());
            const bool allowed = std::find(m.from.begin(), m.from.end(), l.state) != m.from.end();
            const QString before = ward ? wardStored(l.request) : stored(l.request);
            std::optional<QString> said;
            linemoves::Found found;
            {
                db::Transaction tx(db());
                try {
                    // A ward line sent for payment is filed under its assessment; its sender knows
                    // it by the ward request's number, gone since.
                    const QString request = QLatin1String(l.request) == QLatin1String("W-SENT") ? "XR240699" : l.request;
                    // A line of no request of the patient's is of nobody's.
                    const QString idNum = l.state == State::Missing ? "00000OP" : "24001OP";
                    found = ward ? linemoves::guardMove(db(), m.move, linemoves::WardLine{idNum, "XR001", request})
                                 : linemoves::guardMove(db(), m.move, linemoves::RequestLine{"XR", l.request, {}, {}});
                } catch (const linemoves::Refused &refused) {
                    said = refused.message();
                    found = refused.found();
                }
            }
            EXPECT_EQ(found.state, l.state);
            EXPECT_EQ(linemoves::startsFrom(m.move, l.state), allowed);
            EXPECT_EQ(!said.has_value(), allowed) << said.value_or(QString()).toStdString();
            EXPECT_EQ(ward ? wardStored(l.request) : stored(l.request), before);
            if (!said)
                continue;
            EXPECT_FALSE(said->contains("sp")) << "no procedure's name: " << said->toStdString();
            switch (l.state) {
            case State::Cancelled:
                EXPECT_EQ(*said, "This request line was cancelled by " + clerk + " on 12/16/2026 09:30 AM.");
                break;
            case State::WardSent:
                EXPECT_EQ(*said, "This ward request line was already sent for payment by " + clerk
                                     + " on 12/16/2026 09:30 AM (assessment XR9999).");
                break;
            case State::WardTaken:
                EXPECT_EQ(*said, "This ward request line was already taken up on 12/16/2026 09:30 AM.");
                break;
            case State::Verified:
            case State::Released:
                EXPECT_TRUE(said->startsWith("The result of this request line was verified"))
                    << said->toStdString();
                if (m.move == Move::Cancel) {
                    EXPECT_TRUE(said->endsWith("Its result must be cancelled first before the line is cancelled."));
                }
                break;
            default:
                EXPECT_FALSE(said->isEmpty());
            }
        }
    }
}

// The writers of the database that move a line call the guard in their own transaction: the
// cancellation of a line (per item, per slip, a request-only line), the withdrawal of a result and
// the ward queue's taking up of a line. A refused writer stores nothing and says the guard's words.
TEST_F(DbLineMoves, TheWritersOfTheDatabaseRefuseWhatTheirMoveDoesNotStartFrom)
{
    const QString gtype =
        db().query("SELECT Gtype FROM radiology.tbRadiologyRevenues WHERE RevenueID = 'XR'").text(0, "Gtype");
    const struct
    {
        const char *name;
        std::function<void(const QString &request)> write;
        std::vector<State> from;
        std::function<QString(const QString &before)> after;   // the line as the move leaves it
    } writers[] = {
        {"per item, out-patient",
         [&](const QString &r) {
             const db::Recordset line =
                 db().query("SELECT ItemID, IDNum, RefNum FROM radiology.tbXRRequest WHERE RequestNum = :r", {{":r", r}});
             const auto field = [&](const char *f) { return line.empty() ? QStringLiteral("X") : line.text(0, f); };
             db().call("radiology.spRadio_OutCancellation3",
                       {gtype, r, field("IDNum"), field("ItemID"), "450", field("RefNum"), "1002", "XR"});
         },
         {State::Pending, State::Drafted},
         [](const QString &before) { return before.section('|', 0, 0) + "|C|" + before.section('|', 2); }},
        {"request-only line",
         [&](const QString &r) { db().call("radiology.spRadio_CancelRequestOnly", {"XR", r}); },
         {State::Pending, State::Drafted},
         [](const QString &before) { return before.section('|', 0, 0) + "|C|" + before.section('|', 2); }},
        {"withdrawal",
         [&](const QString &r) { db().call("radiology.Radio_DeleteWrongResult", {r, "XR", "", "1001", "Wrong film"}); },
         {State::Drafted, State::Verified, State::Released},
         [](const QString &) { return QStringLiteral("X|X|0|"); }},
    };
    for (const auto &w : writers) {
        for (const LineCase &l : RequestLines) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QLatin1String(w.name), QLatin1String(l.request)).toStdString());
            const bool allowed = std::find(w.from.begin(), w.from.end(), l.state) != w.from.end();
            const QString before = stored(l.request);
            db::Transaction undone(db());   // each case starts from the same rows
            std::optional<QString> said;
            try {
                w.write(l.request);
            } catch (const linemoves::Refused &refused) {
                said = refused.message();
            }
            EXPECT_EQ(!said.has_value(), allowed) << said.value_or(QString()).toStdString();
            EXPECT_EQ(stored(l.request), allowed ? w.after(before) : before);
        }
    }
    // The ward queue's taking up of a line, by its request.
    for (const LineCase &l : WardLines) {
        SCOPED_TRACE(l.request);
        const QString before = wardStored(l.request);
        db::Transaction undone(db());
        std::optional<QString> said;
        try {
            db().call("radiology.spRadio_InNurseUpdate", {"100007", "24001OP", "XR001", "XR", l.request});
        } catch (const linemoves::Refused &refused) {
            said = refused.message();
        }
        EXPECT_EQ(!said.has_value(), l.state == State::WardOpen) << said.value_or(QString()).toStdString();
        EXPECT_EQ(wardStored(l.request), l.state == State::WardOpen ? before + "|taken" : before);
    }
}

// A save that charged some of a visit's bookings takes up those alone, by their request numbers;
// one taken up, cancelled or gone since the window read it refuses the save and writes nothing.
TEST_F(DbLineMoves, ASaveTakesUpTheBookingsItChargedAndNoOther)
{
    const struct
    {
        const char *name;
        QStringList charged;
        bool refused;
        const char *after;   // SC1, SC2, SC3 (cancelled), SC4 (another visit's)
    } cases[] = {
        {"one of two open", {"SC1"}, false, "X||C|"},
        {"both open", {"SC1", "SC2"}, false, "X|X|C|"},
        {"none", {}, false, "||C|"},
        {"a cancelled one", {"SC1", "SC3"}, true, "||C|"},
        {"another visit's", {"SC4"}, true, "||C|"},
        {"one no longer there", {"SC9"}, true, "||C|"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM radiology.tbRadioSchedule");
        for (const auto &[idNum, request, status] : {std::tuple{"24001OP", "SC1", ""}, {"24001OP", "SC2", ""},
                                                     {"24001OP", "SC3", "C"}, {"24002OP", "SC4", ""}})
            insert("radiology.tbRadioSchedule",
                   {{"RevenueID", "XR"}, {"IDNum", idNum}, {"RequestNum", request}, {"Status", status}});
        bool refused = false;
        try {
            db::Transaction tx(db());
            linemoves::takeUpBookings(db(), QStringLiteral("24001OP"), c.charged);
            tx.commit();
        } catch (const linemoves::Refused &) {
            refused = true;
        }
        EXPECT_EQ(refused, c.refused);
        QStringList after;
        const db::Recordset rs =
            db().query("SELECT COALESCE(Status, '') AS s FROM radiology.tbRadioSchedule ORDER BY RequestNum");
        for (int r = 0; r < rs.count(); ++r)
            after << rs.text(r, "s");
        EXPECT_EQ(after.join('|'), c.after);
    }
}

// Two workstations move one line at the same moment: the second waits on the first's hold of the
// line and then reads what the first one left. A cancellation holding the pending line makes the
// draft that waits on it refused with who cancelled it; a draft holding it first lets the
// cancellation that waits go ahead (a draft may still be cancelled), and a verification holding
// it refuses it. A ward line being sent for payment makes the second sending refused with the
// first one's assessment; a credit memo being issued for an item of a receipt makes the second
// memo for it refused with who issued the first, and a save taking up a booking makes the second
// save of it refused.
TEST_F(DbLineMoves, TheSecondOfTwoWorkstationsWaitsAndReadsWhatTheFirstLeft)
{
    const std::unique_ptr<db::Connection> other = database().connectAgain();
    const QString clerk = name("1002");
    const linemoves::RequestLine pending{"XR", "XR-240003", {}, {}};
    // BAUTISTA's open booking; the receipt OR500 paid her chest PA.
    insert("radiology.tbRadioSchedule", {{"RevenueID", "XR"}, {"IDNum", "24001OP"}, {"Status", ""}});
    insert("billing.tbCashAssessment", {{"AssessNum", "XR7777"}, {"RefNum", "XR7777"}, {"ItemID", "XR001"},
                                        {"RevenueID", "XR"}, {"IDNum", "24001OP"}, {"Quantity", 1},
                                        {"Amount", pesos(520)}, {"ORNumber", "OR500"}, {"RecordStatus", "1"}});
    const linemoves::WardLine ward{"24001OP", "XR001", "XR240601"};
    const auto moving = [](Move move, auto line) {
        return [move, line](db::Connection &c) { linemoves::guardMove(c, move, line); };
    };
    const struct
    {
        const char *name;
        std::function<void(db::Connection &)> first;    // on this workstation, in its transaction
        std::function<void(db::Connection &)> second;   // on the other, waiting
        std::optional<QString> said;                     // the other's refusal
    } cases[] = {
        {"a cancellation, then a draft",
         [&](db::Connection &c) {
             c.call("radiology.spRadio_CancelRequestOnly", {"XR", "XR-240003"});
             c.call("radiology.spRadio_SaveRevokeCharges", {"XR", "XR-240003", "1002", "Wrong exam"});
         },
         moving(Move::Draft, pending), QStringLiteral("This request line was cancelled by %1")},
        {"a draft, then a cancellation",
         [&](db::Connection &c) {
             linemoves::guardMove(c, Move::Draft, pending);
             c.execute("UPDATE radiology.tbXRRequest SET Status = 'Y', swfin = 'Y' WHERE RequestNum = 'XR-240003'");
         },
         moving(Move::Cancel, pending), std::nullopt},
        {"a verification, then a cancellation",
         [&](db::Connection &c) {
             linemoves::guardMove(c, Move::Verify, pending);
             c.execute("UPDATE radiology.tbXRRequest SET Status = 'V', swfin = 'Y', verifiedby = '1002', "
                       "verifydate = :at WHERE RequestNum = 'XR-240003'",
                       {{":at", cancelledAt}});
         },
         moving(Move::Cancel, pending), QStringLiteral("The result of this request line was verified by %1")},
        {"a sending for payment, then another",
         [&](db::Connection &c) {
             linemoves::guardMove(c, Move::SendForPayment, ward);
             c.execute("UPDATE station.tbNurseCommunicationFile SET RequestNum = 'XR8888', RecordStatus = 'X', "
                       "Revoke_UserID = '1002' WHERE RequestNum = 'XR240601'");
             c.execute("INSERT INTO billing.tbCashAssessment (AssessNum, RefNum, ItemID, RevenueID, IDNum, TransDate, "
                       "UserID) VALUES ('XR8888', 'XR8888', 'XR001', 'XR', '24001OP', :at, '1002')",
                       {{":at", cancelledAt.addDays(1)}});
         },
         moving(Move::SendForPayment, ward),
         QStringLiteral("This ward request line was already sent for payment by %1 on 12/17/2026 09:30 AM "
                        "(assessment XR8888).")},
        {"a credit memo for an item of a receipt, then another",
         [&](db::Connection &c) {
             c.call("billing.spCash_SaveCMAdvise",
                    {"XR", "XR71", "OR500", "BAUTISTA, ANA", "XR001", "520.00", "1", "520.00", "1002"});
         },
         [](db::Connection &c) {
             c.call("billing.spCash_SaveCMAdvise",
                    {"XR", "XR72", "OR500", "BAUTISTA, ANA", "XR001", "520.00", "1", "520.00", "1003"});
         },
         QStringLiteral("A credit memo for this item of the receipt was already issued by %1 on ")},
        {"a save taking up the visit's booking, then another",
         [](db::Connection &c) { linemoves::takeUpBookings(c, "24001OP", "XR"); },
         [](db::Connection &c) { linemoves::takeUpBookings(c, "24001OP", "XR"); },
         QStringLiteral("This booking was already taken up by a request.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<QString> said;
        bool waited = false;
        {
            db::Transaction first(db());
            c.first(db());
            std::atomic<bool> committed = false;
            std::thread workstation([&] {
                db::Transaction second(*other);
                try {
                    c.second(*other);
                } catch (const linemoves::Refused &refused) {
                    said = refused.message();
                }
                waited = committed;
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            committed = true;
            first.commit();
            workstation.join();
        }
        EXPECT_TRUE(waited) << "the second workstation read before the first committed";
        if (c.said) {
            ASSERT_TRUE(said);
            EXPECT_TRUE(said->startsWith(c.said->contains("%1") ? c.said->arg(clerk) : *c.said)) << said->toStdString();
        } else {
            EXPECT_EQ(said, std::nullopt);
        }
        // The next case starts from the pending line again.
        db().execute("UPDATE radiology.tbXRRequest SET Status = 'X', swfin = NULL, verifiedby = NULL, verifydate = NULL "
                     "WHERE RequestNum = 'XR-240003'");
        db().execute("DELETE FROM radiology.tbRadioRevokeCharges WHERE RequestNum = 'XR-240003'");
    }
}

namespace {

// The line each move is made on, in every state it may find: the request lines above, the ward
// lines above (the one sent for payment still under its ward request's number), three bookings
// of the X-ray department, the lines of five cash assessments of the out-patient's chest PA, each
// paid under its own receipt, and two of those receipts' items, one with a credit memo, made here.
struct Target
{
    const char *name;
    State state;
    std::function<linemoves::Found(db::Connection &, Move)> move;
    std::function<linemoves::Found(db::Connection &)> read;   // what a window opening it reads
};

// The moves of an assessment made with a request line's own move, which guards it: the charging of
// a receipt's item finds its lines and charges them (a receipt with no line of the item charges
// none), a cancellation cancels the lines of the receipt's item it may start from and passes over
// the rest. They refuse no line they pass over, and write nothing on it.
bool passesOver(Move move, State state)
{
    return move == Move::CancelAssessment || (move == Move::ChargeAssessment && state == State::Missing);
}

} // namespace

// Every move against a line in every state, written by the one writer, on two workstations: the
// second one's window was opened (the line read) before the first one's move. The first move
// writes its state only from the states of the table; the second, made from what its window showed, is
// judged by what the first one left, and a refusal says the same words to both and writes nothing.
TEST_F(DbLineMoves, EveryMoveFromEveryStateOnTwoWorkstations)
{
    for (const char *status : {"", "X", "C"})
        insert("radiology.tbRadioSchedule", {{"RevenueID", "XR"}, {"IDNum", "24001OP"}, {"HospNum", "100103"},
                                             {"ExamCode", "XR001"}, {"UserID", "1002"}, {"Status", status}});
    const db::Recordset bookings = db().query("SELECT SequenceNum FROM radiology.tbRadioSchedule WHERE IDNum = '24001OP' "
                                              "ORDER BY SequenceNum");
    ASSERT_EQ(bookings.count(), 3);
    db().execute("UPDATE station.tbNurseCommunicationFile SET RequestNum = 'W-SENT' WHERE RequestNum = 'XR9999'");
    const struct
    {
        const char *number;
        std::optional<const char *> recordStatus, status;
    } assessed[] = {{"XR7001", std::nullopt, std::nullopt},
                    {"XR7002", "R", "R"},
                    {"XR7003", "1", std::nullopt},
                    {"XR7004", "X", "X"},
                    {"XR7005", "C", std::nullopt}};
    for (const auto &a : assessed)
        insert("billing.tbCashAssessment",
               {{"AssessNum", a.number}, {"RefNum", a.number}, {"ORNumber", QStringLiteral("OR%1").arg(a.number + 2)},
                {"ItemID", "XR001"}, {"RevenueID", "XR"}, {"IDNum", "24001OP"}, {"Quantity", 1}, {"Amount", pesos(520)},
                {"RecordStatus", a.recordStatus ? QVariant(*a.recordStatus) : QVariant()},
                {"Status", a.status ? QVariant(*a.status) : QVariant()}, {"TransDate", cancelledAt}, {"UserID", "1002"}});
    insert("billing.tbCashCreditAdvise", {{"RevenueID", "XR"}, {"AdviseNo", "XR7104"}, {"ORNumber", "OR7004"},
                                          {"PatientName", "MERCADO, JOSE"}, {"ItemID", "XR001"}, {"Quantity", 1},
                                          {"Amount", pesos(520)}, {"UserID", "1002"}, {"AdviseDate", cancelledAt}});
    const std::unique_ptr<db::Connection> other = database().connectAgain();
    const auto snapshot = [this] {
        QStringList rows;
        for (const char *sql :
             {"SELECT RequestNum, COALESCE(Status, ''), COALESCE(swfin, ''), ExamStart, ExamEnd FROM radiology.tbXRRequest "
              "ORDER BY RequestNum",
              "SELECT RequestNum, COALESCE(isReleased, '') FROM radiology.tbXRResult ORDER BY RequestNum",
              "SELECT RequestNum, COALESCE(RecordStatus, ''), ProcessDate, COALESCE(Revoke_UserID, '') "
              "FROM station.tbNurseCommunicationFile ORDER BY ID",
              "SELECT SequenceNum, COALESCE(Status, '') FROM radiology.tbRadioSchedule ORDER BY SequenceNum",
              "SELECT AssessNum, COALESCE(Status, ''), COALESCE(RecordStatus, '') FROM billing.tbCashAssessment ORDER BY ID",
              "SELECT ORNumber, ItemID, AdviseNo, UserID FROM billing.tbCashCreditAdvise ORDER BY ID"}) {
            const db::Recordset rs = db().query(QString::fromLatin1(sql));
            for (int r = 0; r < rs.count(); ++r) {
                QStringList cells;
                for (int k = 0; k < int(rs.columns().size()); ++k)
                    cells << rs.text(r, k);
                rows << cells.join('|');
            }
        }
        return rows;
    };
    const QStringList fresh = snapshot();
    // The rows the moves write, as they are, to be put back after each move's cases.
    const db::Recordset lines = db().query("SELECT RequestNum, Status, swfin, ExamStart, ExamEnd FROM radiology.tbXRRequest");
    const db::Recordset results = db().query("SELECT RequestNum, isReleased FROM radiology.tbXRResult");
    const db::Recordset wardLines =
        db().query("SELECT ID, RecordStatus, ProcessDate, Revoke_UserID FROM station.tbNurseCommunicationFile");
    const db::Recordset logged = db().query("SELECT ID, RecordStatus, ProcessBy FROM station.tbNurseLogbook");
    const db::Recordset booked = db().query("SELECT SequenceNum, Status FROM radiology.tbRadioSchedule");
    const db::Recordset assessments = db().query("SELECT ID, Status, RecordStatus FROM billing.tbCashAssessment");
    const qint64 lastAdvice =
        db().query("SELECT COALESCE(MAX(ID), 0) AS Last FROM billing.tbCashCreditAdvise").integer(0, "Last");
    const auto restore = [&] {
        db::Transaction tx(db());
        for (int r = 0; r < lines.count(); ++r)
            db().execute("UPDATE radiology.tbXRRequest SET Status = :s, swfin = :m, ExamStart = :a, ExamEnd = :b "
                         "WHERE RequestNum = :r",
                         {{":s", lines.value(r, "Status")}, {":m", lines.value(r, "swfin")},
                          {":a", lines.value(r, "ExamStart")}, {":b", lines.value(r, "ExamEnd")},
                          {":r", lines.value(r, "RequestNum")}});
        for (int r = 0; r < results.count(); ++r)
            db().execute("UPDATE radiology.tbXRResult SET isReleased = :x WHERE RequestNum = :r",
                         {{":x", results.value(r, "isReleased")}, {":r", results.value(r, "RequestNum")}});
        for (int r = 0; r < wardLines.count(); ++r)
            db().execute("UPDATE station.tbNurseCommunicationFile SET RecordStatus = :s, ProcessDate = :p, "
                         "Revoke_UserID = :u WHERE ID = :id",
                         {{":s", wardLines.value(r, "RecordStatus")}, {":p", wardLines.value(r, "ProcessDate")},
                          {":u", wardLines.value(r, "Revoke_UserID")}, {":id", wardLines.value(r, "ID")}});
        for (int r = 0; r < logged.count(); ++r)
            db().execute("UPDATE station.tbNurseLogbook SET RecordStatus = :s, ProcessBy = :u WHERE ID = :id",
                         {{":s", logged.value(r, "RecordStatus")}, {":u", logged.value(r, "ProcessBy")},
                          {":id", logged.value(r, "ID")}});
        for (int r = 0; r < booked.count(); ++r)
            db().execute("UPDATE radiology.tbRadioSchedule SET Status = :s WHERE SequenceNum = :n",
                         {{":s", booked.value(r, "Status")}, {":n", booked.value(r, "SequenceNum")}});
        for (int r = 0; r < assessments.count(); ++r)
            db().execute("UPDATE billing.tbCashAssessment SET Status = :s, RecordStatus = :x WHERE ID = :id",
                         {{":s", assessments.value(r, "Status")}, {":x", assessments.value(r, "RecordStatus")},
                          {":id", assessments.value(r, "ID")}});
        db().execute("DELETE FROM billing.tbCashCreditAdvise WHERE ID > :last", {{":last", lastAdvice}});
        tx.commit();
    };
    const auto request = [](const char *name, State state, const char *number) {
        const linemoves::RequestLine line{"XR", number, {}, {}};
        return Target{name, state, [line](db::Connection &c, Move m) { return linemoves::move(c, m, line); },
                      [line](db::Connection &c) { return linemoves::stateOf(c, line); }};
    };
    const auto ward = [](const char *name, State state, const char *number, const char *idNum = "24001OP") {
        const linemoves::WardLine line{idNum, "XR001", number};
        return Target{name, state, [line](db::Connection &c, Move m) { return linemoves::move(c, m, line, {"1003"}); },
                      [line](db::Connection &c) { return linemoves::stateOf(c, line); }};
    };
    const auto booking = [](const char *name, State state, const QString &number) {
        const linemoves::Booking b{number, "XR"};
        return Target{name, state, [b](db::Connection &c, Move m) { return linemoves::move(c, m, b); },
                      [b](db::Connection &c) { return linemoves::stateOf(c, b); }};
    };
    const std::vector<Target> requestTargets{
        request("pending", State::Pending, "XR-240003"),     request("drafted", State::Drafted, "XR-240006"),
        request("verified", State::Verified, "XR-240007"),   request("released", State::Released, "XR-240008"),
        request("cancelled", State::Cancelled, "XR-240005"), request("missing", State::Missing, "XR-000000")};
    const std::vector<Target> wardTargets{
        ward("open", State::WardOpen, "XR240601"),     ward("taken", State::WardTaken, "W-TAKEN"),
        ward("sent", State::WardSent, "W-SENT"),       ward("revoked", State::WardRevoked, "W-REVOKED"),
        ward("missing", State::Missing, "W-NONE", "00000OP")};
    const std::vector<Target> bookingTargets{booking("open", State::BookingOpen, bookings.text(0, "SequenceNum")),
                                             booking("taken", State::BookingTaken, bookings.text(1, "SequenceNum")),
                                             booking("revoked", State::BookingRevoked, bookings.text(2, "SequenceNum")),
                                             booking("missing", State::Missing, "999999")};
    // An assessment's line by its number; the moves find it as their paths do: a revocation by the
    // assessment, a receipt written by hand by the charge slip, a charging and a cancellation by the
    // receipt and item. A move refused by them writes no line.
    const auto assessment = [](const char *name, State state, const QString &number) {
        const QString receipt = QStringLiteral("OR") + number.mid(2);
        return Target{name, state,
                      [number, receipt](db::Connection &c, Move m) {
                          linemoves::Found f;
                          switch (m) {
                          case Move::RevokeAssessment: f.written = linemoves::revokeAssessment(c, number); break;
                          case Move::PayAssessment: f.written = linemoves::payAssessment(c, number); break;
                          case Move::ChargeAssessment:
                              f.written = linemoves::chargeAssessment(c, receipt, "XR001", "XR");
                              break;
                          case Move::CancelAssessment: f.written = linemoves::cancelAssessment(c, receipt, "XR001"); break;
                          default: ADD_FAILURE() << "not a move of an assessment";
                          }
                          return f;
                      },
                      [number](db::Connection &c) { return linemoves::assessmentStateOf(c, number); }};
    };
    // A receipt's item, its memo issued by the cashier's save.
    const auto receiptItem = [](const char *name, State state, const QString &receipt) {
        return Target{name, state,
                      [receipt](db::Connection &c, Move) {
                          const auto advices = [&] {
                              return c.query("SELECT COUNT(*) AS N FROM billing.tbCashCreditAdvise WHERE ORNumber = :or",
                                             {{":or", receipt}})
                                  .integer(0, "N");
                          };
                          const qint64 before = advices();
                          c.call("billing.spCash_SaveCMAdvise",
                                 {"XR", "XR7199", receipt, "MERCADO, JOSE", "XR001", "520.00", "1", "520.00", "1003"});
                          linemoves::Found f;
                          f.written = advices() - before;
                          return f;
                      },
                      [receipt](db::Connection &c) { return linemoves::creditMemoStateOf(c, receipt, "XR001"); }};
    };
    const std::vector<Target> assessmentTargets{
        assessment("open", State::AssessOpen, "XR7001"),       assessment("revoked", State::AssessRevoked, "XR7002"),
        assessment("paid", State::AssessPaid, "XR7003"),       assessment("charged", State::AssessCharged, "XR7004"),
        assessment("cancelled", State::AssessCancelled, "XR7005"), assessment("missing", State::Missing, "XR7000")};
    const std::vector<Target> receiptItems{receiptItem("without a memo", State::NoCreditMemo, "OR7003"),
                                           receiptItem("with a memo", State::CreditMemoIssued, "OR7004")};
    // The lines each move is made on, and where it leaves them. Every move of the owner's table is
    // made here: one added to it has to be given its lines.
    const auto targetsOf = [&](Move m) -> const std::vector<Target> & {
        switch (m) {
        case Move::Draft:
        case Move::Verify:
        case Move::Cancel:
        case Move::Withdraw:
        case Move::Release:
        case Move::ExamStart:
        case Move::ExamEnd: return requestTargets;
        case Move::SendForPayment:
        case Move::ProcessWard:
        case Move::RevokeWard: return wardTargets;
        case Move::TakeUpBooking:
        case Move::RevokeBooking: return bookingTargets;
        case Move::RevokeAssessment:
        case Move::PayAssessment:
        case Move::ChargeAssessment:
        case Move::CancelAssessment: return assessmentTargets;
        case Move::IssueCreditMemo: return receiptItems;
        }
        static const std::vector<Target> none;
        return none;
    };
    const auto after = [](Move m, State from) {
        switch (m) {
        case Move::Draft: return State::Drafted;
        case Move::Verify: return from == State::Released ? State::Released : State::Verified;   // released stays so
        case Move::Cancel: return State::Cancelled;
        case Move::Withdraw: return State::Pending;
        case Move::Release: return State::Released;
        case Move::SendForPayment: return State::WardSent;
        case Move::ProcessWard: return State::WardTaken;
        case Move::RevokeWard: return State::WardRevoked;
        case Move::TakeUpBooking: return State::BookingTaken;
        case Move::RevokeBooking: return State::BookingRevoked;
        case Move::ExamStart:
        case Move::ExamEnd: return from;
        case Move::RevokeAssessment: return State::AssessRevoked;
        case Move::PayAssessment: return State::AssessPaid;
        case Move::ChargeAssessment: return State::AssessCharged;
        case Move::CancelAssessment: return State::AssessCancelled;
        case Move::IssueCreditMemo: return State::CreditMemoIssued;
        }
        return from;
    };
    struct Attempt
    {
        std::optional<QString> said;   // the refusal
        qint64 written = 0;
    };
    const auto attempt = [](db::Connection &c, const Target &t, Move m) {
        db::Transaction tx(c);
        try {
            const linemoves::Found found = t.move(c, m);
            tx.commit();
            return Attempt{std::nullopt, found.written};
        } catch (const linemoves::Refused &refused) {
            return Attempt{refused.message(), 0};
        }
    };
    const std::vector<Move> moves = linemoves::everyMove();
    for (std::size_t i = 0; i < moves.size(); ++i)
        EXPECT_EQ(int(moves[i]), int(i)) << "the table holds every move once, in the enum's order";
    for (const Move m : moves) {
        const std::vector<Target> &targets = targetsOf(m);
        EXPECT_TRUE(std::any_of(targets.begin(), targets.end(), [m](const Target &t) { return linemoves::startsFrom(m, t.state); }))
            << "move " << int(m) << " is made from a state it starts from";
        for (const Target &t : targets) {
            SCOPED_TRACE(QStringLiteral("move %1 on the %2 line").arg(int(m)).arg(QLatin1String(t.name)).toStdString());
            // The second workstation's window opens on the line as it is now.
            EXPECT_EQ(t.read(*other).state, t.state);
            const QStringList before = snapshot();
            const Attempt first = attempt(db(), t, m);
            const bool allowed = linemoves::startsFrom(m, t.state);
            EXPECT_EQ(first.said.has_value(), !allowed && !passesOver(m, t.state)) << first.said.value_or(QString()).toStdString();
            const QStringList between = snapshot();
            if (allowed) {
                EXPECT_GT(first.written, 0);
                EXPECT_EQ(t.read(db()).state, after(m, t.state)) << "the move's state is written";
            } else {
                EXPECT_EQ(first.written, 0);
                EXPECT_EQ(between, before) << "a move not made writes nothing";
            }
            const Attempt second = attempt(*other, t, m);
            const State left = allowed ? after(m, t.state) : t.state;
            EXPECT_EQ(second.said.has_value(), !linemoves::startsFrom(m, left) && !passesOver(m, left))
                << second.said.value_or(QString()).toStdString();
            if (linemoves::startsFrom(m, left))
                continue;
            EXPECT_EQ(second.written, 0);
            if (second.said) {
                EXPECT_FALSE(second.said->isEmpty());
                if (first.said) {
                    EXPECT_EQ(*second.said, *first.said) << "both workstations are told alike";
                }
            }
            EXPECT_EQ(snapshot(), between) << "a move not made writes nothing";
        }
        // The next move starts from the same lines.
        restore();
        ASSERT_EQ(snapshot(), fresh) << "the lines are back as they were";
    }
}
