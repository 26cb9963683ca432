#include "security/DepartmentSetup.h"

#include "core/State.h"
#include "shell/frmMain.h"
#include "support/SessionDatabase.h"
#include "support/SetupRows.h"
#include "support/TestFrame.h"

#include <QTimer>

namespace {

class DbDepartmentSetup : public DbSessionTest
{
protected:
    ~DbDepartmentSetup() override { ui::windows().clear(); }
    const core::DepartmentSetup &setup() const { return core::state().setup; }
};

// XR with most of its switches on; CT with the three switches only the department loader reads,
// and values that are no yes or no; US without a row.
TEST_F(DbDepartmentSetup, ASwitchLoadsTheDepartmentsRowOrKeepsThePreviousSwitchesWithoutOne)
{
    addSetupRow(db(), QStringLiteral("XR"),
                {{"Bonzi", "1"}, {"Merlin", "True"}, {"VerifyByPassword", "-1"}, {"LoginID", "1"}, {"WalkIn", "1"},
                 {"HMOFileNum", "H"}, {"ResultEdit", 3}, {"cancelRequestby", "1"}, {"CancelRequestByStatus", "2"},
                 {"PACSProvider", "URL"}, {"Pacs", "1"}, {"company", "1"}, {"AllowICURate", "1"},
                 {"AllowZeroOnHand", "1"}, {"AllowERRate", "1"}, {"SeparateRFCS", "1"}, {"SchedPerExam", "1"},
                 {"EvaluCashBaseIPD", "1"}});
    addSetupRow(db(), QStringLiteral("CT"),
                {{"Bonzi", "yes"}, {"Merlin", QVariant()}, {"Dictation", "1"}, {"ResultEdit", QVariant()},
                 {"Pacs", QVariant()}, {"LoginID", ""}, {"company", "4"}, {"SchedPerExam", "1"}});
    const frmMain &main = ui::form<frmMain>();
    ASSERT_FALSE(main.tmrAppointment->isActive());

    StoredProcs::LoadDepartmentSetup(QStringLiteral("XR"));
    EXPECT_TRUE(setup().SetupBonzi);
    EXPECT_TRUE(setup().SetupMerlin);
    EXPECT_TRUE(setup().SetupVerifyByPassword);
    EXPECT_TRUE(setup().SetupLoginID);
    EXPECT_TRUE(setup().SetupWalkIn);
    EXPECT_FALSE(setup().SetupFilm);
    EXPECT_EQ(setup().SetupHMOFileNum, QStringLiteral("H"));
    EXPECT_EQ(setup().SetupResultEdit, 3);
    EXPECT_TRUE(setup().SetupCancelRequestBy);
    EXPECT_EQ(setup().SetupCancelRequestByStatus, QStringLiteral("2"));
    EXPECT_EQ(setup().SetupPacsProvider, QStringLiteral("URL"));
    EXPECT_TRUE(setup().SetupEvaluCashBaseIPD);
    EXPECT_TRUE(setup().SetupPacs);
    EXPECT_EQ(setup().SetupCompany, QStringLiteral("1"));
    EXPECT_TRUE(setup().SetupAllowICURate);
    EXPECT_TRUE(setup().SetupAllowZeroOnHand);
    EXPECT_TRUE(setup().SetupAllowERRate);
    EXPECT_TRUE(setup().SetupSeparateRFCS);
    EXPECT_TRUE(setup().SetupSchedPerExam);
    EXPECT_TRUE(setup().SetupJustLoaded);
    EXPECT_TRUE(main.tmrAppointment->isActive());

    // A department without a row: only the company mode changes.
    core::state().setup.SetupJustLoaded = false;
    StoredProcs::LoadDepartmentSetup(QStringLiteral("US"));
    EXPECT_EQ(setup().SetupCompany, QStringLiteral("3"));
    EXPECT_TRUE(setup().SetupBonzi);
    EXPECT_TRUE(setup().SetupLoginID);
    EXPECT_TRUE(setup().SetupPacs);
    EXPECT_EQ(setup().SetupResultEdit, 3);
    EXPECT_EQ(setup().SetupPacsProvider, QStringLiteral("URL"));
    EXPECT_TRUE(setup().SetupJustLoaded);

    // What cannot be read is off and the rest loads; the log names the unreadable switches. An
    // empty Pacs is simply off. A guard of saves that cannot be read is on, and the user is told.
    frame().messages.expect(QStringLiteral("These settings of department CT could not be read: LoginID, Bonzi, Merlin, "
                                           "ResultEdit.\n\nUntil the department's setup is corrected, these count as on: LoginID."));
    StoredProcs::LoadDepartmentSetup(QStringLiteral("CT"));
    EXPECT_FALSE(setup().SetupBonzi);
    EXPECT_FALSE(setup().SetupMerlin);
    EXPECT_TRUE(setup().SetupDictation);
    EXPECT_TRUE(setup().SetupLoginID);
    EXPECT_EQ(setup().SetupResultEdit, 0);
    EXPECT_FALSE(setup().SetupPacs);
    EXPECT_EQ(setup().SetupCompany, QStringLiteral("4"));
    EXPECT_TRUE(setup().SetupSchedPerExam);
    EXPECT_FALSE(setup().SetupSeparateRFCS);
    EXPECT_EQ(frame().messages.shown().size(), 1u);
    const QString log = frame().diagnostics();
    EXPECT_TRUE(log.contains(QLatin1String("read as off: Bonzi, Merlin, ResultEdit"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QLatin1String("read as on: LoginID"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QLatin1String("Pacs")));
}

// Each guard of saves and results that cannot be read counts as on after a department switch;
// a readable off stays off, and every other switch that cannot be read is off.
TEST_F(DbDepartmentSetup, AGuardThatCannotBeReadCountsAsOn)
{
    struct Case { const char *column; bool core::DepartmentSetup::*flag; };
    const Case guards[] = {
        {"LoginID", &core::DepartmentSetup::SetupLoginID},
        {"VerifyByPassword", &core::DepartmentSetup::SetupVerifyByPassword},
        {"VerifyByFingerPrint", &core::DepartmentSetup::SetupVerifyByFingerPrint},
        {"ResultUpdateOnlyByRadiologist", &core::DepartmentSetup::SetupResultUpdateOnlyByRadiologist},
    };
    int department = 0;
    for (const Case &c : guards) {
        for (const QVariant &value : {QVariant(), QVariant(QStringLiteral("maybe")), QVariant(QStringLiteral("0"))}) {
            SCOPED_TRACE(testing::Message() << c.column << " " << value.toString().toStdString());
            const QString revenue = QStringLiteral("D%1").arg(++department);
            addSetupRow(db(), revenue, {{c.column, value}, {"WalkIn", value}});
            const bool readable = value.toString() == QLatin1String("0");
            if (!readable)
                frame().messages.expect(QStringLiteral("count as on: %1.").arg(QLatin1String(c.column)));
            StoredProcs::LoadDepartmentSetup(revenue);
            EXPECT_EQ(setup().*c.flag, !readable);
            EXPECT_FALSE(setup().SetupWalkIn);
        }
    }
}

} // namespace
