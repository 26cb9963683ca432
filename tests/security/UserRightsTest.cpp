/*
 * Saves a rights list such as "|1|4" for an employee, runs the loader and checks what came of it
 * in two shared places: the command registry, which keeps enabled, visible and caption under each
 * command name, and core::state().rights, which keeps the flags and the section list.
 * LoadUserRights takes the employee code and the workstation switches from core::state(), so a
 * test sets these and saves the list before it loads. Tests that load more than once also check
 * that nothing of an earlier load remains. DisableAllCommands, GetUserSectionID and GetPRights are
 * tested against the same saved rows.
 */
#include "security/UserRights.h"

#include "core/State.h"
#include "database/demo/UserRights.h"
#include "platform/ui/CommandRegistry.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/RowsInPlace.h"

#include <QPushButton>
#include <gtest/gtest.h>
#include <map>

namespace {

// Every command a right governs, as the main window, the report browser and the spell-check word
// dialog name them.
const char *const Governed[] = {
    "frmMain.cmdMain(0)", "frmMain.cmdMain(1)", "frmMain.btnAssessment", "frmMain.btnInRequest", "frmMain.btnBorrow",
    "frmMain.cmdCharge", "frmMain.btnFilms", "frmMain.btnExam", "frmMain.btnInterpretation", "frmMain.btnDefault",
    "frmMain.btnCancellation", "frmMain.btnAdjust", "frmMain.btnWaste", "frmMain.btnAssessmentStatus",
    "frmMain.btnRequestStatus", "frmMain.btnRequestStat", "frmMain.cmdPrepaid", "frmMain.cmdWalkInUpdate",
    "frmMain.cmdDuplicate", "frmMain.cmdSlip", "frmMain.cmdLedger", "frmMain.cmdFileNumbers", "frmMain.cmdCensus",
    "frmMain.cmdPendingReq", "frmMain.btnPHRequest", "frmMain.btnCSRequest", "frmMain.cmdReceivableEntry",
    "frmMain.btnBorrowedFilmsStatus", "frmMain.mnuPendingRequest", "frmMain.mnuTat", "frmMain.mnuCancelResult",
    "frmMain.mnuAssessment", "frmMain.mnuOutPatient", "frmMain.mnuInPatient", "frmMain.mnuPharmacyRequest",
    "frmMain.mnuCSRRequest", "frmMain.mnuResultEntry", "frmMain.mnuRequestCancellation", "frmMain.mnuRequestForm",
    "frmMain.mnuPatientLedger", "frmMain.cmdAppointment", "frmMain.cmdUserlogs", "frmMain.lblRequest",
    "frmMain.btnDischargePatient", "frmMain.DoctorPF", "frmMain.cmdPF", "frmMain.DoctorPFReport", "frmMain.inv",
    "frmMain.cmdInventory", "frmMain.cmbModifyRP", "frmMain.cmbCathAdd",
    "frmReportBrowser.btnMenu1(0)", "frmReportBrowser.btnMenu1(1)", "frmReportBrowser.btnMenu1(2)",
    "frmReportBrowser.btnMenu1(3)", "frmReportBrowser.btnMenu1(4)", "frmReportBrowser.cmdRadReport(0)",
    "frmReportBrowser.cmdRadReport(2)", "frmReportBrowser.cmdRadReport(3)", "frmReportBrowser.cmdRadReport(4)",
    "frmReportBrowser.cmdRadReport(5)", "frmReportBrowser.cmdRadReport(6)", "frmReportBrowser.cmdRadReport(7)",
    "frmReportBrowser.cmdRadReport(11)", "frmReportBrowser.mnuCen", "frmReportBrowser.mnuCenSec",
    "frmReportBrowser.mnuCensusDaily", "frmReportBrowser.mnuTopDoctorsHMO",
    "frmSpellCheckWord.cmdAdd", "frmSpellCheckWord.cmdOptions",
};

// Asks the registry about the names in Governed and nothing else, so a command that is missing
// there can be enabled without a comparison noticing it. frmMain.btnRequestEntry is such a
// command, which is why its test asks for it by name. The result is sorted because the lists are
// compared element by element.
QStringList enabledCommands()
{
    QStringList enabled;
    for (const char *command : Governed)
        if (ui::commands().isEnabled(QLatin1String(command)))
            enabled << QLatin1String(command);
    enabled.sort();
    return enabled;
}

// Gives the names of the flags that are on, so that a failed comparison prints which rights
// differ. A flag added to core::Rights has to be added to this table too, or the tests that
// compare the whole set will not see it. UserRadioSectionID is a text and is checked separately.
QStringList flagsSet()
{
    const core::Rights &r = core::state().rights;
    const std::pair<const char *, bool> flags[] = {
        {"RightVerifyResult", r.RightVerifyResult},       {"RightPreviousResults", r.RightPreviousResults},
        {"RightPrintWorklist", r.RightPrintWorklist},     {"RightPrintResult", r.RightPrintResult},
        {"RightEmailResults", r.RightEmailResults},       {"RightPrintRequestForm", r.RightPrintRequestForm},
        {"RightInventory", r.RightInventory},             {"RightSpellDictionary", r.RightSpellDictionary},
        {"RightRequestEntry", r.RightRequestEntry},
    };
    QStringList set;
    for (const auto &[name, on] : flags)
        if (on)
            set << QLatin1String(name);
    set.sort();
    return set;
}

// Works on a copy, so an expected list can be written in the order of its rights and still compare
// equal to the sorted results.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

class DbUserRights : public DbSessionTest
{
protected:
    DbUserRights()
    {
        core::State &s = core::state();
        // The rows are saved under "E1" without blanks, so the tests that keep this code find
        // their rights only if the loader trims it.
        s.session.CurrentUser.employeecode = QStringLiteral(" E1 ");
        // With both switches on, the workstation holds back no charging or result right. The table
        // test below sets them for each case instead.
        s.workstation.WorkstationCharging = true;
        s.workstation.WorkstationResultEntry = true;
    }
    // Replaces the employee's row, so a test can save one list after another and the loader finds
    // just the last. Sections left out are passed on as a null QVariant.
    void saveRights(const QString &employee, const QVariant &rights, const QVariant &sections = {})
    {
        putInPlace(db(), "DELETE FROM radiology.tbRadioUserRights WHERE EmployeeID = :employee", {{":employee", employee}});
        insert("radiology.tbRadioUserRights", {{"EmployeeID", employee}, {"EmployeeRights", rights}, {"RadioSectionID", sections}});
    }
    static bool visible(const char *command) { return ui::commands().isVisible(QLatin1String(command)); }
    static QString caption(const char *command) { return ui::commands().caption(QLatin1String(command)); }
};

TEST_F(DbUserRights, EachStoredListEnablesWhatItsRightsAndTheWorkstationAllow)
{
    struct Case
    {
        const char *name;
        QVariant rights;
        // Goes to WorkstationCharging. With it "|2|3|28" enables five commands; without it
        // "|1|2|3|28" enables none of the governed ones, though RightRequestEntry is still set.
        bool charging;
        // Goes to WorkstationResultEntry. While it is false, right 4 alone enables nothing.
        bool resultEntry;
        // The complete expected set, not a selection: a command too many fails the case just as a
        // missing one does.
        QStringList enabled;
        QStringList flags;
        QString requestCaption;
        QString resultsCaption;
    };
    const QStringList none;
    // A piece counts by its number after blanks are trimmed, and only when it is written plainly.
    // In "| 6 |06||" the first piece gives right 6 and sets RightVerifyResult, while "06" and the
    // empty pieces add nothing. In the next case "35x" and "+7" are dropped whole and not read as
    // 35 and 7.
    const Case cases[] = {
        {"request and results", "|1|4", true, true,
         {"frmMain.cmdMain(1)", "frmMain.btnAssessment", "frmMain.mnuAssessment", "frmMain.cmdMain(0)",
          "frmMain.mnuResultEntry"},
         {"RightRequestEntry"}, "Request", "Results"},
        // Right 1 still opens the professional-fee reports where the workstation may not charge.
        {"charging rights without charging", "|1|2|3|28", false, true, none, {"RightRequestEntry"}, "Request", "Results"},
        {"charging rights with charging", "|2|3|28", true, false,
         {"frmMain.cmdCharge", "frmMain.mnuOutPatient", "frmMain.btnInRequest", "frmMain.mnuInPatient",
          "frmMain.cmdReceivableEntry"},
         none, "Request", "Results"},
        {"results without result entry", "|4", true, false, none, none, "Request", "Results"},
        {"blanks around a right count, a leading zero and empty pieces do not", "| 6 |06||", true, true, none,
         {"RightVerifyResult"}, "Request", "Results"},
        {"numbers outside 1 to 51 and texts are nothing", "|0|52|35x|+7|-1|abc", true, true, none, none, "Request", "Results"},
        {"two rights for one button", "|34", true, true, {"frmMain.btnDefault"}, none, "Request", "Results"},
        {"report browser", "|9|10|31|49", true, true,
         {"frmReportBrowser.btnMenu1(1)", "frmReportBrowser.mnuCen", "frmReportBrowser.mnuCenSec",
          "frmReportBrowser.mnuCensusDaily", "frmReportBrowser.btnMenu1(0)", "frmReportBrowser.btnMenu1(2)",
          "frmReportBrowser.cmdRadReport(0)", "frmReportBrowser.cmdRadReport(2)", "frmReportBrowser.cmdRadReport(3)",
          "frmReportBrowser.cmdRadReport(4)", "frmReportBrowser.cmdRadReport(5)", "frmReportBrowser.cmdRadReport(7)",
          "frmReportBrowser.cmdRadReport(11)", "frmReportBrowser.btnMenu1(3)", "frmReportBrowser.btnMenu1(4)"},
         none, "Request", "Results"},
        {"flags and their commands", "|36|38|39|41|44|46|50", true, true,
         {"frmMain.inv", "frmMain.cmdInventory", "frmSpellCheckWord.cmdAdd", "frmSpellCheckWord.cmdOptions"},
         {"RightPreviousResults", "RightPrintWorklist", "RightPrintResult", "RightEmailResults", "RightPrintRequestForm",
          "RightInventory", "RightSpellDictionary"},
         "Request", "Results"},
        {"professional fees", "|45", true, true, {"frmMain.DoctorPF", "frmMain.cmdPF", "frmMain.DoctorPFReport"}, none,
         "Request", "Results"},
        {"no rights", "", true, true, none, none, "Request", "Results"},
        {"a null list", QVariant(), true, true, none, none, "Request", "Results"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The reset comes first because it would undo the lines that follow. The connection, the
        // employee code and the switches which the fixture set have to be given again before the
        // load.
        core::resetState();
        core::state().session.CurrentUser.SQLConnection = &db();
        core::state().session.CurrentUser.employeecode = QStringLiteral("E1");
        core::state().workstation.WorkstationCharging = c.charging;
        core::state().workstation.WorkstationResultEntry = c.resultEntry;
        // Without this, commands enabled by the case before could be counted for this one.
        ui::commands().clear();
        saveRights("E1", c.rights);

        ModFunc::LoadUserRights();

        EXPECT_EQ(enabledCommands(), sorted(c.enabled));
        EXPECT_EQ(flagsSet(), sorted(c.flags));
        EXPECT_EQ(caption("frmMain.cmdMain(1)"), c.requestCaption);
        EXPECT_EQ(caption("frmMain.cmdMain(0)"), c.resultsCaption);
    }
}

// The same saved list is loaded twice, and between the loads only RisManualPosting and SiteCode
// change. Any difference in what is visible therefore comes from those two and not from the
// rights.
TEST_F(DbUserRights, ManualPostingAndTheDoctorTitleFollowTheSettingAndTheSite)
{
    saveRights("E1", "|43|51");
    ModFunc::LoadUserRights();
    // Without manual posting the button is enabled but out of sight, and a log-off leaves it so.
    EXPECT_TRUE(ui::commands().isEnabled("frmMain.btnRequestEntry"));
    EXPECT_FALSE(visible("frmMain.btnRequestEntry"));
    EXPECT_FALSE(visible("frmMain.Label1(11)"));
    EXPECT_FALSE(visible("frmMain.cmbDp"));
    ModFunc::DisableAllCommands();
    EXPECT_TRUE(ui::commands().isEnabled("frmMain.btnRequestEntry"));

    core::state().ris.RisManualPosting = true;
    // The doctor title box cmbDp was hidden after the first load and is expected to be visible
    // with this site code and the setting above.
    core::state().hospital.SiteCode = QStringLiteral("QOVA");
    ModFunc::LoadUserRights();
    EXPECT_TRUE(ui::commands().isEnabled("frmMain.btnRequestEntry"));
    EXPECT_TRUE(visible("frmMain.btnRequestEntry"));
    EXPECT_TRUE(visible("frmMain.Label1(11)"));
    EXPECT_EQ(caption("frmMain.Label1(11)"), "Manual Posting");
    EXPECT_TRUE(visible("frmMain.cmbDp"));

    // This time the call does disable the button, because manual posting is on; the same call
    // further up left it enabled.
    ModFunc::DisableAllCommands();
    EXPECT_FALSE(ui::commands().isEnabled("frmMain.btnRequestEntry"));
    EXPECT_FALSE(visible("frmMain.cmbDp"));
}

TEST_F(DbUserRights, ARightTakenAwayIsGoneAtTheNextLoad)
{
    saveRights("E1", "|15|6", "|01");
    ModFunc::LoadUserRights();
    // Asserted, because the checks after the second load prove nothing unless the first load
    // really gave these rights.
    ASSERT_TRUE(ui::commands().isEnabled("frmMain.btnCancellation"));
    ASSERT_TRUE(core::state().rights.RightVerifyResult);
    EXPECT_EQ(core::state().rights.UserRadioSectionID, "|01");

    // No sections are passed this time, so the "|01" of the first load must give way to an empty
    // text. The list has one piece where the first had two, so a count of 1 in the dump table
    // shows that the earlier rows are gone as well.
    saveRights("E1", "|21");
    ModFunc::LoadUserRights();
    EXPECT_EQ(enabledCommands(), sorted({"frmMain.cmdLedger", "frmMain.mnuPatientLedger"}));
    EXPECT_EQ(flagsSet(), QStringList());
    EXPECT_EQ(core::state().rights.UserRadioSectionID, "");
    // The copy holds the new list only.
    EXPECT_EQ(db().query("SELECT RightsID FROM radiology.tbRadioDumpUserRights WHERE EmployeeID = 'E1'").count(), 1);
}

TEST_F(DbUserRights, DisablingSwitchesOffWhatTheRightsGaveAndRemovesTheUnusedReports)
{
    saveRights("E1", "|1|2|3|4|6|7|9|10|15|45|46|50");
    ModFunc::LoadUserRights();
    // The row was saved without sections, so the value is set by hand to give DisableAllCommands
    // something to empty.
    core::state().rights.UserRadioSectionID = QStringLiteral("|01");
    // A window built afterwards takes the state the registry holds.
    ModFunc::DisableAllCommands();
    // A new QPushButton starts enabled. If it is disabled after bind, that state can only have
    // come from the registry, which was told before the button existed.
    QPushButton add(QStringLiteral("&Add to Dictionary"));
    ui::commands().bind(QStringLiteral("frmSpellCheckWord.cmdAdd"), &add);

    EXPECT_EQ(enabledCommands(), QStringList());
    EXPECT_EQ(flagsSet(), QStringList());
    EXPECT_EQ(core::state().rights.UserRadioSectionID, "");
    EXPECT_FALSE(add.isEnabled());
    EXPECT_EQ(caption("frmMain.cmdMain(0)"), "Results");   // greyed, not blank
    EXPECT_EQ(caption("frmMain.cmdMain(1)"), "Request");
    // These two lose their caption as well as their visibility, unlike the main window buttons
    // above, which keep their text while disabled.
    for (const char *report : {"frmReportBrowser.cmdRadReport(6)", "frmReportBrowser.cmdRadReport(11)"}) {
        EXPECT_FALSE(visible(report));
        EXPECT_EQ(caption(report), "");
    }
    // Right 10 enables the weekly report again, but it stays out of sight.
    ModFunc::LoadUserRights();
    EXPECT_TRUE(ui::commands().isEnabled("frmReportBrowser.cmdRadReport(11)"));
    EXPECT_FALSE(visible("frmReportBrowser.cmdRadReport(11)"));
    // Commands no right governs are left as the window has them.
    EXPECT_TRUE(ui::commands().isEnabled("frmMain.cmdUserRights"));
    EXPECT_TRUE(ui::commands().isEnabled("frmMain.cmdMain(2)"));
}

// GetUserSectionID trims the code it is given, so " E1 " finds the row of E1. A row with null
// sections (E2) and an employee without a row (E3) both give an empty text, so a caller cannot
// tell them apart.
TEST_F(DbUserRights, SectionsAreTheSavedListOfTheTrimmedCode)
{
    saveRights("E1", "|1", "|01|03");
    saveRights("E2", "|1", QVariant());
    EXPECT_EQ(ModFunc::GetUserSectionID(" E1 "), "|01|03");
    EXPECT_EQ(ModFunc::GetUserSectionID("E2"), "");
    EXPECT_EQ(ModFunc::GetUserSectionID("E3"), "");
}

TEST_F(DbUserRights, Right35IsOnePieceBetweenBarsExactly)
{
    // The text is cut at the bars, and a bar at either end is optional: "35|1" holds the right as
    // well as "|35|". Unlike the loader, which accepts "| 6 |", this check does not trim, so "|
    // 35" fails. "|3|5" shows that the pieces are not joined, and "|350" that a mere beginning is
    // not enough.
    const struct { QVariant rights; bool holds; } cases[] = {
        {"|1|35", true}, {"35|1", true}, {"|35|", true}, {"|350", false}, {"| 35", false}, {"|35 ", false},
        {"|3|5", false}, {"", false}, {QVariant(), false},
    };
    for (const auto &c : cases) {
        // A null QVariant turns into an empty string, so the last two cases leave the same trace
        // when they fail.
        SCOPED_TRACE(c.rights.toString().toStdString());
        saveRights("E1", c.rights);
        EXPECT_EQ(security::GetPRights("E1"), c.holds);
    }
    // The loop ended on a null list. With a passing list saved again, the two refusals below are
    // due to the code that is asked for and not to the list.
    saveRights("E1", "|35");
    EXPECT_FALSE(security::GetPRights("E9"));
    EXPECT_FALSE(security::GetPRights(" E1"));   // the code as given, blanks and all
}

TEST_F(DbUserRights, DemoStaffHaveTheirRights)
{
    demo::userRights(db());
    // A null hasNot skips the second check; employee 1001 is only asked for commands that must be
    // there.
    const struct { const char *employee; const char *has; const char *hasNot; } cases[] = {
        {"1001", "frmMain.cmdMain(0)", nullptr},
        {"1001", "frmMain.cmdCharge", nullptr},
        {"1002", "frmMain.cmdCharge", "frmMain.cmdMain(0)"},
        {"1003", "frmMain.cmdMain(0)", "frmMain.cmdCharge"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.employee);
        // State and registry are not cleared between employees. Command frmMain.cmdMain(0) is
        // enabled for 1001 and must be off for 1002, so each load also has to take away what the
        // one before gave.
        core::state().session.CurrentUser.employeecode = QLatin1String(c.employee);
        ModFunc::LoadUserRights();
        EXPECT_TRUE(ui::commands().isEnabled(QLatin1String(c.has)));
        if (c.hasNot) {
            EXPECT_FALSE(ui::commands().isEnabled(QLatin1String(c.hasNot)));
        }
    }
    core::state().session.CurrentUser.employeecode = QStringLiteral("1001");
    ModFunc::LoadUserRights();
    // The cast makes both sides unsigned, since Qt sizes are signed and std::size is not. A name
    // added to Governed that employee 1001 has no right to breaks this count.
    EXPECT_EQ(std::size_t(enabledCommands().size()), std::size(Governed) - 2);   // the two reports nothing offers
    EXPECT_TRUE(security::GetPRights("1003"));
    EXPECT_FALSE(security::GetPRights("1002"));
}

} // namespace
