// The main window's caption names the department the user works in: after F12 ("Radiology
// Setup") and a click on CT, the caption says CT's section, and X-ray's again after a click on
// X-ray.
#include "security/frmSetup.h"
#include "support/windows/DemoProgram.h"

#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

class DbDemoDepartmentSwitch : public DbDemoProgram
{
protected:
    QString sectionName(const char *revenue)
    {
        return db().query("SELECT SectionName FROM radiology.tbRadiologyRevenues WHERE RevenueID = :r", {{":r", revenue}})
            .text(0, "SectionName");
    }
    // F12, the department's option clicked, then the window closed.
    void switchTo(const QString &revenue)
    {
        frame().windows.onShow<frmSetup>([&](frmSetup &w) {
            QRadioButton *option = nullptr;
            for (QRadioButton *o : w.optDepartment)
                if (o && o->isVisible() && o->text() == revenue)
                    option = o;
            ASSERT_NE(option, nullptr) << revenue.toStdString();
            clickBox(option);
            if (w.isVisible())
                w.close();
        });
        frmMain &main = ui::form<frmMain>();
        ASSERT_NO_FATAL_FAILURE(activate(main));
        QTest::keyClick(&main, Qt::Key_F12);
        frame().windows.verify();
    }
};

} // namespace

TEST_F(DbDemoDepartmentSwitch, TheCaptionFollowsTheDepartmentSwitchedTo)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    frmMain &main = ui::form<frmMain>();
    ASSERT_TRUE(main.windowTitle().contains(QStringLiteral(" : X-RAY SECTION"))) << main.windowTitle().toStdString();
    ASSERT_NO_FATAL_FAILURE(switchTo(QStringLiteral("CT")));
    EXPECT_EQ(core::state().department.CurrentRevenueID, "CT");
    EXPECT_TRUE(main.windowTitle().contains(QStringLiteral(" : ") + sectionName("CT"))) << main.windowTitle().toStdString();
    EXPECT_FALSE(main.windowTitle().contains(QStringLiteral("X-RAY"))) << main.windowTitle().toStdString();
    ASSERT_NO_FATAL_FAILURE(switchTo(QStringLiteral("XR")));
    EXPECT_TRUE(main.windowTitle().contains(QStringLiteral(" : ") + sectionName("XR"))) << main.windowTitle().toStdString();
}
