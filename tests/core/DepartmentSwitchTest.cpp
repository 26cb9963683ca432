#include "core/DepartmentSwitch.h"
#include "core/State.h"
#include "core/UserDepartments.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

namespace {

// The imaging department's X-ray (XR), an X-ray annex of the same type that is closed (XT), CT
// and ultrasound, in that slot order for its employee E1. The supplies' revenue code RS belongs
// to CT; LB is a code the hospital assigns to a department this program does not have.
class DbDepartmentSwitch : public DbSessionTest
{
protected:
    DbDepartmentSwitch()
    {
        staff::addDepartment(db(), {1, QStringLiteral("XR"), QStringLiteral("XRAY"), QStringLiteral("X-RAY")});
        staff::addDepartment(db(), {1, QStringLiteral("XT"), QStringLiteral("XRAY"), QStringLiteral("X-RAY ANNEX"),
                                    QStringLiteral("IMG"), QStringLiteral("0")});
        staff::addDepartment(db(), {2, QStringLiteral("CT"), QStringLiteral("CTSCAN"), QStringLiteral("CT SCAN")});
        staff::addDepartment(db(), {3, QStringLiteral("US"), QStringLiteral("ULTRA"), QStringLiteral("ULTRASOUND")});
        for (const auto &[revenue, owner] : {std::pair{"RS", "CT"}, std::pair{"LB", "LAB"}})
            insert("build_file.tbCoRevenueCode", {{"RevenueID", revenue}, {"RecordStatus", "A"}, {"risactive", "1"},
                                                  {"DepartmentCode", owner}});
        staff::addEmployee(db(), QStringLiteral("E1"), QStringLiteral("pw"), QStringLiteral("IMG"));
        staff::addEmployee(db(), QStringLiteral("N1"), QStringLiteral("pw"), QStringLiteral("NUR"));
    }
    // The log-in's context: the employee's first active department, then a site's code in place
    // of the department's own.
    void logIn(const QString &employee)
    {
        core::state().session.CurrentUser.employeecode = employee;
        ModFunc::LoadUserDepartments(true);
        core::useDepartmentSlot(1);
        core::state().department.CurrentRevenueID = QStringLiteral("MS");
    }
};

TEST_F(DbDepartmentSwitch, SwitchLandsOnTheEmployeesLastDepartmentOfTheCodesType)
{
    struct Case
    {
        const char *employee;
        const char *revenue;
        const char *message;        // "" for none
        qint16 deptIndex;
        const char *current;        // CurrentRevenueID afterwards
        const char *sectionName;
    };
    const Case cases[] = {
        {"E1", "CT", "", 3, "CT", "CT SCAN"},
        {"E1", "RS", "", 3, "CT", "CT SCAN"},   // supplies: the department that owns the code
        // Two departments of one type: the later one, although it is closed.
        {"E1", "XR", "", 2, "XT", "X-RAY ANNEX"},
        // A closed department's own code has no type: nothing changes.
        {"E1", "XT", "There is no assigned DepartmentCode for revenue 'XT' at build.", 1, "MS", "X-RAY"},
        {"E1", "ZZ", "There is no assigned DepartmentCode for revenue 'ZZ' at build.", 1, "MS", "X-RAY"},
        {"E1", "LB", "", 1, "MS", "X-RAY"},     // assigned to a department that is not ours
        // Without departments of his own the employee stays in the stand-in department.
        {"N1", "CT", "", 1, "XR", "X-RAY - [Default Department]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.employee) + " " + c.revenue);
        logIn(QLatin1String(c.employee));
        if (*c.message)
            frame().messages.expect(QLatin1String(c.message));

        StoredProcs::SetCurrentDepartment(QLatin1String(c.revenue));

        if (*c.message) {
            EXPECT_EQ(frame().messages.shown().back().title, QStringLiteral("Radiology"));
            EXPECT_EQ(frame().messages.shown().back().icon(), ui::NoIcon);
        }
        const core::Department &d = core::state().department;
        EXPECT_EQ(d.DeptIndex, c.deptIndex);
        EXPECT_EQ(d.CurrentRevenueID, QLatin1String(c.current));
        EXPECT_EQ(d.CurrentSectionName, QLatin1String(c.sectionName));
        // The slots now hold the closed department as well.
        EXPECT_EQ(d.UserRevenueIDs[2], QLatin1String(c.employee) == QLatin1String("E1") ? "XT" : "");
    }
    // Every value of the context comes from the slot, the site's code included.
    logIn(QStringLiteral("E1"));
    const core::Department &d = core::state().department;
    StoredProcs::SetCurrentDepartment(QStringLiteral("US"));
    EXPECT_EQ(d.CurrentRevenueID, QStringLiteral("US"));
    EXPECT_EQ(d.CurrentRevenueID2, QStringLiteral("US"));
    EXPECT_EQ(d.CurrentDepartmentForm, QStringLiteral("ULTRA"));
    EXPECT_EQ(d.CurrentDepartmentGtype, QStringLiteral("3"));
    EXPECT_EQ(d.CurrentRefNumSuffix, QStringLiteral("U"));
    EXPECT_EQ(d.CurrentRequestTableName, QStringLiteral("tbUSRequest"));
    EXPECT_EQ(d.CurrentResultTableName, QStringLiteral("tbUSResult"));
    EXPECT_EQ(d.CurrentHistoryTableName, QStringLiteral("tbUSResultHistory"));
}

// Only twenty departments have a slot: a match beyond them changes nothing.
TEST_F(DbDepartmentSwitch, AMatchBeyondTheTwentiethSlotLeavesTheContextAsItWas)
{
    for (int gtype = 4; gtype <= 21; ++gtype)
        staff::addDepartment(db(), {gtype, QStringLiteral("D%1").arg(gtype, 2, 10, QLatin1Char('0')),
                                    QStringLiteral("XRAY"), QStringLiteral("MORE")});
    logIn(QStringLiteral("E1"));
    StoredProcs::SetCurrentDepartment(QStringLiteral("D21"));
    EXPECT_EQ(core::state().department.DeptIndex, 22);
    EXPECT_EQ(core::state().department.CurrentRevenueID, QStringLiteral("MS"));

    StoredProcs::SetCurrentDepartment(QStringLiteral("D19"));   // slot 20
    EXPECT_EQ(core::state().department.CurrentRevenueID, QStringLiteral("D19"));
}

TEST_F(DbDepartmentSwitch, AFailingLookUpIsReportedAndTheContextStays)
{
    logIn(QStringLiteral("E1"));
    db().execute("DROP TABLE build_file.tbCoRevenueCode");
    frame().messages.expect(QString());
    StoredProcs::SetCurrentDepartment(QStringLiteral("RS"));
    const ui::Message &shown = frame().messages.shown().back();
    EXPECT_TRUE(shown.text.startsWith(QLatin1String("There was a problem loading sub. (ModFunc.GetSupplyMedsRevType) ")))
        << shown.text.toStdString();
    EXPECT_GT(shown.text.size(), 62);   // the error's description follows
    EXPECT_EQ(shown.icon(), ui::Critical);
    EXPECT_EQ(shown.title, QStringLiteral("Vezarorizi Ruzader Azaduz"));
    EXPECT_EQ(core::state().department.CurrentRevenueID, QStringLiteral("MS"));
}

} // namespace
