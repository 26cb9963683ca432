// The main window's caption names the department the user works in: after F12 ("Radiology
// Setup") and a click on CT, the caption says CT's section, and X-ray's again after a click on
// X-ray, as the start wrote it.
#include "support/windows/DemoProgram.h"

#include <gtest/gtest.h>

namespace {

class DbDemoDepartmentSwitch : public DbDemoProgram
{
};

} // namespace

TEST_F(DbDemoDepartmentSwitch, TheCaptionFollowsTheDepartmentSwitchedTo)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    frmMain &main = ui::form<frmMain>();
    const QString started = main.windowTitle();
    ASSERT_TRUE(started.contains(QStringLiteral(" : X-RAY SECTION"))) << started.toStdString();
    ASSERT_NO_FATAL_FAILURE(switchDepartment(QStringLiteral("CT")));
    EXPECT_EQ(core::state().department.CurrentRevenueID, "CT");
    EXPECT_TRUE(main.windowTitle().contains(QStringLiteral(" : C.T. SCAN SECTION"))) << main.windowTitle().toStdString();
    EXPECT_FALSE(main.windowTitle().contains(QStringLiteral("X-RAY"))) << main.windowTitle().toStdString();
    // Back in X-ray, the caption of the start: one caption for a department, however it became current.
    ASSERT_NO_FATAL_FAILURE(switchDepartment(QStringLiteral("XR")));
    EXPECT_EQ(main.windowTitle(), started);
}
