/*
 * Checks which departments are offered to a user as radio buttons and what choosing one changes.
 * The fixture fills the database with two groups of departments and hands eleven buttons and a
 * counting callback to the options. logIn() merely writes the session state that rebuild() works
 * from, so it has to come first; the tests then read the buttons, the state and the counter.
 */
#include "shell/DepartmentOptions.h"

#include "core/State.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include <QRadioButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Twelve departments of the imaging home department and three of the wards', a user of each.
class DbDepartmentOptions : public DbSessionTest
{
protected:
    DbDepartmentOptions()
    {
        // The codes are padded to two digits, D01 to D12, one more than the eleven buttons made
        // below. The wards get the numbers 21 to 23 with the codes N1 to N3.
        for (int i = 1; i <= 12; ++i)
            staff::addDepartment(db(), {i, QStringLiteral("D%1").arg(i, 2, 10, QLatin1Char('0')), "XRAY",
                                        QStringLiteral("SECTION %1").arg(i)});
        for (int i = 1; i <= 3; ++i)
            staff::addDepartment(db(), {20 + i, QStringLiteral("N%1").arg(i), "WARD", QStringLiteral("WARD %1").arg(i),
                                        "NUR"});
        staff::addEmployee(db(), "1001", "admin123", "IMG", "Cruz", "Ana");
        staff::addEmployee(db(), "2001", "nurse123", "NUR", "Santos", "Carla");
        std::vector<QRadioButton *> buttons;
        for (int i = 0; i < 11; ++i)
            buttons.push_back(new QRadioButton(&window));
        options = std::make_unique<shell::DepartmentOptions>(buttons, [this] { ++switches; });
    }

    // The type is the department's number as text: "3" makes D03 current, "22" makes N2 current.
    void logIn(const QString &employee, const QString &gtype)
    {
        core::state().session.CurrentUser.employeecode = employee;
        core::state().session.UserEmployeeCode = employee;
        core::state().department.CurrentDepartmentGtype = gtype;
    }
    // The window is not shown, so isVisible() would be false for its buttons; isVisibleTo() tells
    // whether a button would appear with it. Slots count from 1.
    QStringList shown() const
    {
        QStringList texts;
        for (int slot = 1; slot <= options->count(); ++slot)
            if (options->option(slot)->isVisibleTo(&window))
                texts << options->option(slot)->text();
        return texts;
    }

    QWidget window;
    std::unique_ptr<shell::DepartmentOptions> options;
    int switches = 0;
};

TEST_F(DbDepartmentOptions, EachRebuildShowsTheUsersDepartmentsOnlyAndSwitchesOnTheCurrentOne)
{
    logIn("1001", "3");
    options->rebuild();
    EXPECT_EQ(shown(), QStringList({"D01", "D02", "D03", "D04", "D05", "D06", "D07", "D08", "D09", "D10", "D11"}));
    EXPECT_EQ(options->option(3)->toolTip(), "SECTION 3");
    EXPECT_TRUE(options->option(3)->isChecked());
    EXPECT_EQ(core::state().department.CurrentRevenueID, "D03");
    // Selecting the current department during the rebuild runs the callback once, as a click does.
    EXPECT_EQ(switches, 1);

    // The next user has three departments: the options of the first user's others are hidden.
    logIn("2001", "22");
    options->rebuild();
    EXPECT_EQ(shown(), QStringList({"N1", "N2", "N3"}));
    EXPECT_TRUE(options->option(2)->isChecked());
    EXPECT_EQ(core::state().department.CurrentRevenueID, "N2");
}

TEST_F(DbDepartmentOptions, AClickSwitchesTheDepartmentAndReloadsItsSetup)
{
    logIn("2001", "21");
    options->rebuild();
    // The rebuild has already made N1 current and run the callback, so the flag and the counter
    // are cleared to leave the click's own effect.
    core::state().setup.SetupJustLoaded = false;
    switches = 0;
    options->option(3)->click();
    EXPECT_EQ(core::state().department.CurrentRevenueID, "N3");
    EXPECT_EQ(core::state().department.CurrentSectionName, "WARD 3");
    EXPECT_TRUE(core::state().setup.SetupJustLoaded);
    EXPECT_EQ(switches, 1);
}

} // namespace
