// Two programs on one demo file. Workstation B (the clerk 1002) loaded the ward queue (F7) and
// still lists VILLANUEVA's ward line XR240501 (SKULL APL). Workstation A (the administrator 1001)
// takes the line up from its own queue and saves the In-Patient Request Entry. B then presses
// "Cancel Request", "Process" or "Print Requestform" on the line its queue still shows: B is told
// the line was taken up, by whom and when; the ward line stays as A left it and A's request line
// and charge stand.

#include "requests/inpatient/frmInPatient.h"

#include "sources/WardRequestQueue.h"
#include "sources/frmNursingRequest.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/RecordingReportSink.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class DbWardLineTakenUpRoad : public DbDemoProgram
{
protected:
    // What the workstation does goes through its own connection, as its own user.
    void at(db::Connection &workstation, const QString &employee)
    {
        core::State &s = core::state();
        s.session.CurrentUser.SQLConnection = &workstation;
        s.session.CurrentUser.employeecode = employee;
        s.session.UserEmployeeCode = employee;
    }
    static void loadAll(frmNursingRequest &queue)
    {
        if (!core::state().session.AutoLoadPendingRequest)
            frame().messages.expect("You want to load all pending requests?", ui::Answer::Yes);
        press(queue.cmdFind);
        frame().messages.verify();
    }
    static int lineRow(frmNursingRequest &queue)
    {
        return rowOf(*queue.grdRequest, wardqueue::Col::RequestNum, QStringLiteral("XR240501"));
    }
    // The line clicked (it lies below the list's first screen).
    static void clickLine(frmNursingRequest &queue, int row)
    {
        queue.grdRequest->setRow(row);
        queue.grdRequest_Click();
    }
    QString wardLine()
    {
        const db::Recordset rs = db().query("SELECT COALESCE(RecordStatus, '') AS S, ProcessDate FROM "
                                            "station.tbNurseCommunicationFile WHERE RequestNum = 'XR240501'");
        return rs.empty() ? QStringLiteral("gone") : rs.text(0, "S") + (rs.isNull(0, "ProcessDate") ? "" : "|taken");
    }
    qint64 count(const char *sql) { return db().query(QString::fromLatin1(sql)).integer(0, "N"); }

    // B's queue loaded; then A takes the line up from its own queue and saves it.
    void takenUpAtAWhileBListsIt()
    {
        ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1001"), QStringLiteral("admin123")));
        const QDateTime morning(QDate(2026, 12, 16), QTime(10, 0));
        programA = &core::db();
        programA->setFixedNow(morning);
        programB = database().connectAgain();
        programB->setFixedNow(morning.addSecs(120));
        administrator = db().query("SELECT patient_data.fn_GetEmployeeName('1001') AS Name").text(0, "Name");
        ASSERT_FALSE(administrator.isEmpty());
        linesBefore = count(requestLines);
        chargesBefore = count(charges);

        // B's queue, loaded before A's move.
        at(*programB, QStringLiteral("1002"));
        queueB = std::make_unique<frmNursingRequest>();
        queueB->Form_Load();
        queueB->show();
        ASSERT_NO_FATAL_FAILURE(loadAll(*queueB));
        ASSERT_GT(lineRow(*queueB), 0) << rowsShown(*queueB->grdRequest);

        // A: F7, the line, "&Process", and Save in the In-Patient Request Entry.
        at(*programA, QStringLiteral("1001"));
        RecordingReportSink sink;
        frame().windows.onShow<frmNursingRequest>([&](frmNursingRequest &queue) {
            ASSERT_NO_FATAL_FAILURE(activate(queue));
            ASSERT_NO_FATAL_FAILURE(loadAll(queue));
            const int row = lineRow(queue);
            ASSERT_GT(row, 0) << rowsShown(*queue.grdRequest);
            clickLine(queue, row);
            frame().windows.onShow<frmInPatient>([&](frmInPatient &w) {
                ASSERT_NO_FATAL_FAILURE(activate(w));
                ASSERT_EQ(w.txtAdmNo->text(), "2400501");
                ASSERT_TRUE(w.cmdSave->isEnabled());
                press(w.cmdSave);
                EXPECT_FALSE(w.isVisible()) << "saved and closed";
            });
            press(queue.cmdProcess);
        });
        frmMain &main = ui::form<frmMain>();
        ASSERT_NO_FATAL_FAILURE(activate(main));
        QTest::keyClick(&main, Qt::Key_F7);
        frame().windows.verify();
        ASSERT_EQ(wardLine(), "|taken");
        ASSERT_EQ(count(requestLines), linesBefore + 1);
        ASSERT_EQ(count(charges), chargesBefore + 1);
    }

    static constexpr const char *requestLines =
        "SELECT COUNT(*) AS N FROM radiology.tbXRRequest WHERE IDNum = '2400501' AND ItemID = 'XR003'";
    static constexpr const char *charges =
        "SELECT COUNT(*) AS N FROM billing.tbPatientCharges WHERE IDNum = '2400501' AND ItemID = 'XR003'";
    db::Connection *programA = nullptr;
    std::unique_ptr<db::Connection> programB;
    QString administrator;
    qint64 linesBefore = 0, chargesBefore = 0;
    // B's window goes before its connection.
    std::unique_ptr<frmNursingRequest> queueB;
};

// A command B presses on the line its queue still shows, and what B is told.
struct StaleCommand
{
    const char *name;
    QPushButton *frmNursingRequest::*button;
    const char *question;   // asked first, answered Yes; nullptr: none
    const char *told;       // after who and when
};

const StaleCommand StaleCommands[] = {
    {"CancelRequest", &frmNursingRequest::cmdCancelRequest, "Do you want to cancel 'SKULL APL' of patient ",
     "\n\nThe request was not cancelled."},
    {"Process", &frmNursingRequest::cmdProcess, nullptr, ""},
    {"PrintRequestForm", &frmNursingRequest::cmdPrint, nullptr, ""},
};

class DbWardLineTakenUpElsewhere : public DbWardLineTakenUpRoad, public ::testing::WithParamInterface<StaleCommand>
{
};

} // namespace

// B presses a command on the line its queue still shows: told who took it up and when; the line
// is not cancelled, opened or marked printed, no window opens, and A's request line and charge
// stand.
TEST_P(DbWardLineTakenUpElsewhere, IsRefusedAndLeavesTheLineAsTakenUp)
{
    const StaleCommand &command = GetParam();
    ASSERT_NO_FATAL_FAILURE(takenUpAtAWhileBListsIt());

    at(*programB, QStringLiteral("1002"));
    const int row = lineRow(*queueB);
    ASSERT_GT(row, 0) << "B's queue was loaded before A's move";
    clickLine(*queueB, row);
    const qsizetype windowsBefore = frame().windows.shown().size();
    if (command.question)
        frame().messages.expect(QString::fromLatin1(command.question), ui::Answer::Yes);
    frame().messages.expect(QStringLiteral("This ward request line was already taken up by %1 on 12/16/2026 10:00 AM.")
                                .arg(administrator)
                            + QString::fromLatin1(command.told));
    press(queueB.get()->*command.button);
    frame().messages.verify();
    for (const ui::Message &m : frame().messages.shown())
        EXPECT_NE(m.text, "Nurse Request Cancelled.");
    EXPECT_EQ(frame().windows.shown().mid(windowsBefore), QStringList()) << "no window opens";
    EXPECT_EQ(wardLine(), "|taken") << "the ward line stays as A left it";
    EXPECT_EQ(count(requestLines), linesBefore + 1);
    EXPECT_EQ(count(charges), chargesBefore + 1);
    EXPECT_EQ(lineRow(*queueB), -1) << "B's queue is loaded again, without the line";
    queueB->close();
    queueB.reset();
    at(*programA, QStringLiteral("1001"));
}

INSTANTIATE_TEST_SUITE_P(EveryLineCommand, DbWardLineTakenUpElsewhere, ::testing::ValuesIn(StaleCommands),
                         [](const auto &info) { return std::string(info.param.name); });

// VILLANUEVA's STAT skull series from the ICU (ward line XR240501) as the clerk takes it up: F7,
// every pending line loaded, the line clicked and "&Process", which opens it in the in-patient
// window with the line loaded. A double click on the loaded line asks whether to cancel the
// request: No leaves it in the window and pending at the ward; Yes cancels it at the ward,
// closes the window, and the queue no longer lists it. No charge is written either way.

namespace {

class DbWardLineCancelRoad : public DbDemoProgram
{
protected:
    QString wardLine()
    {
        const db::Recordset rs = db().query(
            "SELECT COALESCE(RecordStatus, '') AS S FROM station.tbNurseCommunicationFile WHERE RequestNum = 'XR240501'");
        return rs.empty() ? QStringLiteral("gone") : rs.text(0, "S");
    }
    // F7, all pending lines loaded; `queue` runs with the ward line's row (0 when not listed).
    void inTheQueue(const std::function<void(frmNursingRequest &, int row)> &script)
    {
        frame().windows.onShow<frmNursingRequest>([&](frmNursingRequest &queue) {
            ASSERT_NO_FATAL_FAILURE(activate(queue));
            frame().messages.expect("You want to load all pending requests?", ui::Answer::Yes);
            press(queue.cmdFind);
            frame().messages.verify();
            script(queue, std::max(0, rowOf(*queue.grdRequest, wardqueue::Col::RequestNum, QStringLiteral("XR240501"))));
        });
        frmMain &main = ui::form<frmMain>();
        ASSERT_NO_FATAL_FAILURE(activate(main));
        QTest::keyClick(&main, Qt::Key_F7);
        frame().windows.verify();
    }
};

TEST_F(DbWardLineCancelRoad, ADoubleClickOnTheWardLineCancelsItAtTheWard)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    core::db().setFixedNow(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    ASSERT_EQ(wardLine(), "");
    const qint64 charges = rowsIn("billing.tbPatientCharges");
    bool closed = false;
    ASSERT_NO_FATAL_FAILURE(inTheQueue([&](frmNursingRequest &queue, int row) {
        ASSERT_GT(row, 0) << rowsShown(*queue.grdRequest);
        // The line lies below the list's first screen.
        queue.grdRequest->setRow(row);
        queue.grdRequest_Click();
        frame().windows.onShow<frmInPatient>([&](frmInPatient &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            EXPECT_EQ(w.txtAdmNo->text(), "2400501");
            const int line = rowOf(*w.grdTable, w.engine().layout().column(pricing::ChargeField::Code), QStringLiteral("XR003"));
            ASSERT_GT(line, 0) << rowsShown(*w.grdTable);
            frame().messages.expect("Do you want to cancel request?", ui::Answer::No);
            clickRow(*w.grdTable, line, true);
            frame().messages.verify();
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(cell(w, line, pricing::ChargeField::Code), "XR003");
            EXPECT_EQ(wardLine(), "");
            frame().messages.expect("Do you want to cancel request?", ui::Answer::Yes);
            clickRow(*w.grdTable, line, true);
            frame().messages.verify();
            closed = !w.isVisible();
        });
        press(queue.cmdProcess);
    }));
    EXPECT_TRUE(closed) << "the cancelled request's window closes";
    EXPECT_EQ(wardLine(), "R");
    EXPECT_EQ(rowsIn("billing.tbPatientCharges"), charges);
    // The queue lists it no longer.
    ASSERT_NO_FATAL_FAILURE(inTheQueue([](frmNursingRequest &queue, int row) {
        EXPECT_EQ(row, 0) << rowsShown(*queue.grdRequest);
        queue.close();
    }));
}

} // namespace
