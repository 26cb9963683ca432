/*
 * Checks the gate that asks for another employee's log-in before a result may be cancelled. The
 * fixture seeds three employees' rights and logs a clerk in; each test then has the gate answered
 * by some employee code and looks at the returned code, the message shown and the log entry. Every
 * test but the last passes in its own log callback, while the last leaves it out and reads the
 * log-in table. The clerk's session must come through the gate unchanged.
 */
#include "security/CancelResultGate.h"

#include "core/State.h"
#include "platform/ui/CommandRegistry.h"
#include "security/UserRights.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

class DbCancelResultGate : public DbSessionTest
{
protected:
    DbCancelResultGate()
    {
        // The rights are numbers set apart by bars. TECH holds 350 and not 35, so a check that
        // searched the text for "|35" would let him pass wrongly.
        insert("radiology.tbRadioUserRights", {{"EmployeeID", "CLERK"}, {"EmployeeRights", "|1|2|15"}});
        insert("radiology.tbRadioUserRights", {{"EmployeeID", "RAD"}, {"EmployeeRights", "|4|35"}});
        insert("radiology.tbRadioUserRights", {{"EmployeeID", "TECH"}, {"EmployeeRights", "|4|350"}});
        core::State &s = core::state();
        s.workstation.WorkstationCharging = true;
        s.session.CurrentUser.employeecode = QStringLiteral("CLERK");
        s.session.CurrentUser.Connected = true;
        s.session.UserEmployeeCode = QStringLiteral("CLERK");
        // Comes last, once the rows and the clerk's session are in place, because
        // expectClerkUntouched compares against the rights and commands it leaves.
        ModFunc::LoadUserRights();
    }

    // The gate with a log-in that answers `who` and a log that records what it is given.
    std::optional<QString> pass(const QString &who)
    {
        return security::cancelResultGate([who] { return who; },
                                          [this](const QString &employee, const QString &text) {
                                              logged.emplace_back(employee, text);
                                          });
    }

    // What the logged-in clerk's log-in left: his session and his commands.
    void expectClerkUntouched()
    {
        const core::State &s = core::state();
        EXPECT_EQ(s.session.CurrentUser.employeecode, "CLERK");
        EXPECT_TRUE(s.session.CurrentUser.Connected);
        EXPECT_EQ(s.session.CurrentUser.SQLConnection, &db());
        EXPECT_EQ(s.session.UserEmployeeCode, "CLERK");
        EXPECT_TRUE(s.rights.RightRequestEntry);
        EXPECT_TRUE(ui::commands().isEnabled("frmMain.btnCancellation"));
        EXPECT_FALSE(ui::commands().isEnabled("frmMain.cmdMain(0)"));
        EXPECT_FALSE(ui::commands().isEnabled("frmMain.mnuCancelResult"));
    }

    // Employee code and text of each entry, in the order the gate logged them.
    std::vector<std::pair<QString, QString>> logged;
};

TEST_F(DbCancelResultGate, AnEmployeeWithRight35PassesAndTheSessionStays)
{
    EXPECT_EQ(pass("RAD"), QString("RAD"));
    EXPECT_TRUE(frame().messages.shown().empty());
    EXPECT_TRUE(logged.empty());
    expectClerkUntouched();
}

TEST_F(DbCancelResultGate, AnyoneElseIsRefusedAndLoggedUnderHisOwnCode)
{
    for (const char *who : {"TECH", "CLERK", "NOBODY"}) {
        SCOPED_TRACE(who);
        // The loop shares one fixture, so the entries of the previous employee must go before the
        // count of one can hold.
        logged.clear();
        frame().messages.expect("Access Denied!");
        EXPECT_EQ(pass(QLatin1String(who)), std::nullopt);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].first, who);
        EXPECT_EQ(logged[0].second, "Tried opening cancel result.; ");
        expectClerkUntouched();
    }
    const ui::Message &refusal = frame().messages.shown().back();
    EXPECT_EQ(refusal.text, "Access Denied!");
    EXPECT_EQ(refusal.style, ui::Ok | ui::Exclamation);
    EXPECT_EQ(refusal.title, "Vezarorizi Ruzader Azaduz");
}

TEST_F(DbCancelResultGate, ACancelledLogInIsRefusedWithNothingLogged)
{
    frame().messages.expect("Access Denied!");
    // A null code stands for the cancelled log-in: refused with the same message, but there is no
    // employee to log it under.
    EXPECT_EQ(pass(QString()), std::nullopt);
    EXPECT_TRUE(logged.empty());
    expectClerkUntouched();
}

TEST_F(DbCancelResultGate, TheRefusalGoesToTheRefusedEmployeesOwnLog)
{
    insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "TECH"}, {"Remarks", "LogIn:"}});
    insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "CLERK"}, {"Remarks", "LogIn:"}});
    frame().messages.expect("Access Denied!");
    EXPECT_EQ(security::cancelResultGate([] { return QStringLiteral("TECH"); }), std::nullopt);
    // Sorted by employee, CLERK is row 0 and TECH row 1: the text is appended to TECH's existing
    // remarks and the clerk's stay as they were.
    const db::Recordset rows =
        db().query("SELECT EmployeeID, Remarks FROM radiology.tbRadiology_UserLogin ORDER BY EmployeeID");
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.text(0, "Remarks"), "LogIn:");
    EXPECT_EQ(rows.text(1, "Remarks"), "LogIn:Tried opening cancel result.; ");
}

} // namespace
