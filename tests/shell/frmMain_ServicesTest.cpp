#include "core/State.h"
#include "platform/components/clsCurrentUser.h"
#include "security/frmSetup.h"
#include "shell/frmMain.h"
#include "support/SetupRows.h"
#include "support/Staff.h"
#include "support/TestDatabase.h"
#include "support/TestFrame.h"

namespace {

const QString ErrorTitle = QStringLiteral("Vezarorizi Ruzader Azaduz");
const QString NoSetupMessage = QStringLiteral("Please contact IT department.\nSettings for Revenue Code {XR} has not yet been set.");

// The start-up's department setup: X-ray is the department the start-up lands in; ADM may
// change the system settings, CLK may not.
class DbStartupSetup : public DbTest
{
protected:
    DbStartupSetup()
    {
        db().execute("INSERT INTO patient_data.tbHospitalInfo (ClientName, Company, Address1) VALUES ('', 'H', 'Main St')");
        staff::addDepartment(db(), {1, QStringLiteral("XR"), QStringLiteral("XRAY"), QStringLiteral("X-RAY")});
        staff::addEmployee(db(), QStringLiteral("ADM"), QStringLiteral("pw"), QStringLiteral("IMG"));
        staff::addEmployee(db(), QStringLiteral("CLK"), QStringLiteral("pw"), QStringLiteral("IMG"));
        staff::grantRight(db(), QStringLiteral("ADM"), QStringLiteral("A"));
        m_previous = clsCurrentUser::setConnector([this] { return database().connectAgain(); });
    }
    ~DbStartupSetup() override
    {
        ui::windows().clear();
        core::resetState();
        clsCurrentUser::setConnector(m_previous);
    }
    bool start(const QString &employee)
    {
        ui::windows().clear();
        core::resetState();
        staff::logInWith(employee, QStringLiteral("pw"));
        ui::show(ui::form<frmMain>());
        return ui::isLoaded<frmMain>();
    }
    const core::DepartmentSetup &setup() const { return core::state().setup; }

private:
    clsCurrentUser::Connector m_previous;
};

// With a row nobody is asked anything, whoever starts the program.
TEST_F(DbStartupSetup, TheDepartmentsRowIsLoadedWithItsOptions)
{
    addSetupRow(db(), QStringLiteral("XR"),
                {{"Bonzi", "1"}, {"LoginID", "1"}, {"ResultEdit", 2}, {"PACSProvider", "TAVEMO"}, {"Pacs", "1"},
                 {"SeparateRFCS", "1"}, {"company", "1"}, {"SchedPerExam", "1"}, {"AllowICURate", "1"}});
    db().execute("INSERT INTO radiology.tbRadioOptions (RevenueID, DischargeNotice, EnableRadioPF) VALUES ('XR', '1', '1')");
    for (const char *employee : {"ADM", "CLK"}) {
        SCOPED_TRACE(employee);
        ASSERT_TRUE(start(QLatin1String(employee)));
        EXPECT_TRUE(setup().SetupBonzi);
        EXPECT_TRUE(setup().SetupLoginID);
        EXPECT_EQ(setup().SetupResultEdit, 2);
        EXPECT_EQ(setup().SetupPacsProvider, QStringLiteral("TAVEMO"));
        EXPECT_TRUE(setup().SetupPacs);
        EXPECT_TRUE(setup().SetupSeparateRFCS);
        EXPECT_TRUE(setup().OptionEnableRadioPF);
        // What only a department switch reads stays as it was before any load.
        EXPECT_TRUE(setup().SetupCompany.isEmpty());
        EXPECT_FALSE(setup().SetupSchedPerExam);
        EXPECT_FALSE(setup().SetupAllowICURate);
    }
    EXPECT_TRUE(frame().messages.shown().empty());
    EXPECT_TRUE(frame().windows.shown().filter(QStringLiteral("frmSetup")).isEmpty());
}

// Without a row, someone who may change the settings is sent to the settings window and goes on;
// anyone else is refused and the program ends.
TEST_F(DbStartupSetup, WithoutARowTheSettingsWindowOpensOrTheProgramEnds)
{
    frame().messages.expect(NoSetupMessage);
    frame().windows.onShow<frmSetup>([](frmSetup &w) { w.close(); });
    ASSERT_TRUE(start(QStringLiteral("ADM")));
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Information);
    EXPECT_EQ(frame().messages.shown().back().title, QStringLiteral("Radiology"));
    EXPECT_FALSE(frame().quit.quitCalled());

    frame().messages.expect(NoSetupMessage);
    frame().messages.expect(QStringLiteral("System Settings Access Denied."));
    EXPECT_FALSE(start(QStringLiteral("CLK")));
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Critical);
    EXPECT_EQ(frame().messages.shown().back().title, ErrorTitle);
    EXPECT_TRUE(frame().quit.quitCalled());
    EXPECT_EQ(frame().windows.shown().filter(QStringLiteral("frmSetup")).size(), 1);
}

// A switch that is no yes or no stops the start-up at its column and ends the program.
TEST_F(DbStartupSetup, AnUnreadableSwitchEndsTheStartUp)
{
    addSetupRow(db(), QStringLiteral("XR"), {{"Bonzi", "1"}, {"Merlin", QVariant()}, {"Dictation", "1"}});
    frame().messages.expect(QStringLiteral("Merlin"));
    EXPECT_FALSE(start(QStringLiteral("CLK")));
    const ui::Message &shown = frame().messages.shown().back();
    EXPECT_TRUE(shown.text.endsWith(QLatin1String(" Program Settings. "))) << shown.text.toStdString();
    EXPECT_EQ(shown.title, ErrorTitle);
    EXPECT_EQ(frame().quit.exitCode(), 1);
    EXPECT_TRUE(setup().SetupBonzi);
    EXPECT_FALSE(setup().SetupDictation);
}

} // namespace
