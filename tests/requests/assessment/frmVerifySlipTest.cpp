/*
 * Tests the window that looks up a charge slip by its number and lists the lines charged on it.
 * The fixture stores each line both as a request and as a patient charge under the same slip
 * number, and the tests then search by button or by Return and read the grid by column. The last
 * test covers the department options, which depend on a setup flag and change the shared
 * department state.
 */
#include "requests/assessment/frmVerifySlip.h"

#include "core/State.h"
#include "platform/ui/FlexGrid.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// X-ray (type 2) and CT (type 3) for employee E1. Slip C100X charges SANTOS's chest PA (450.00)
// and skull series (2 x 300.00); slip C200X is ABAD's, an apostrophe in its patient's name.
class DbVerifySlip : public DbSessionTest
{
protected:
    DbVerifySlip()
    {
        rows::addEmployee(db(), {.code = "E1"});
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR"});
        // The company value serves only the last test, where choosing CT must bring it into the
        // shared setup.
        rows::addDepartment(db(), {.gtype = 3, .revenueId = "CT", .form = "frmCT", .sectionName = "CT-SCAN",
                                   .setup = {{"company", "7"}}});
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentGtype = "2";
        // The amount is the total for the line: 2 skull films at 300.00 are stored as 600, and the
        // grid is expected to show 600.00.
        const struct { const char *request, *idNum, *item, *description, *refNum, *last; double quantity, amount; } lines[] = {
            {"R1", "2400001", "XR001", "CHEST PA", "C100X", "SANTOS", 1, 450},
            {"R2", "2400001", "XR002", "SKULL SERIES", "C100X", "SANTOS", 2, 600},
            {"R3", "2400002", "XR001", "CHEST PA", "C200X", "O'NEIL", 1, 450},
        };
        for (const auto &l : lines) {
            rows::addRequestLine(db(), {.requestNum = l.request, .hospNum = "H1", .idNum = l.idNum, .itemId = l.item,
                                        .revenueId = "XR", .status = "X",
                                        .transDate = QDateTime(QDate(2026, 3, 10), QTime(8, 0)),
                                        .more = {{"RefNum", l.refNum}, {"Description", l.description},
                                                 {"LastName", l.last}, {"FirstName", "ANA"}, {"MiddleName", "CRUZ"}}});
            insert("billing.tbPatientCharges", {{"IDNum", l.idNum}, {"HospNum", "H1"}, {"RevenueID", "XR"},
                                                {"ItemID", l.item}, {"Quantity", l.quantity}, {"Amount", pesos(l.amount)},
                                                {"RefNum", l.refNum}});
        }
    }
    ~DbVerifySlip() override { ui::windows().clear(); }

    // Row 0 holds the headings, so an emptied grid gives an empty list.
    QStringList column(int col) const
    {
        QStringList texts;
        for (int row = 1; row < w.grdSlip->Rows(); ++row)
            texts << w.grdSlip->TextMatrix(row, col);
        return texts;
    }

    frmVerifySlip &w = ui::form<frmVerifySlip>();
};

} // namespace

TEST_F(DbVerifySlip, ASlipListsItsChargedLinesAndAnUnknownOneIsSaid)
{
    w.Form_Load();
    w.txtRefNum->setText("C100X");
    w.cmdSearch->click();
    EXPECT_EQ(column(2), QStringList({"XR001", "XR002"}));
    EXPECT_EQ(column(3), QStringList({"CHEST PA", "SKULL SERIES"}));
    EXPECT_EQ(column(5), QStringList({"450.00", "600.00"}));
    EXPECT_EQ(column(8), QStringList({"SANTOS, ANA CRUZ", "SANTOS, ANA CRUZ"}));
    // The button must be usable again once a lookup has finished, or a second slip could not be
    // searched.
    EXPECT_TRUE(w.cmdSearch->isEnabled());

    // Enter in the box looks up as the button does; the apostrophe is a value.
    w.txtRefNum->setText("C200X");
    QTest::keyClick(w.txtRefNum, Qt::Key_Return);
    EXPECT_EQ(column(8), QStringList({"O'NEIL, ANA CRUZ"}));

    // The second number contains quotes. Bound as a value it matches no slip, but pasted into the
    // SQL text it would match every row.
    for (const char *unknown : {"C999X", "x' OR '1'='1"}) {
        frame().messages.expect(QStringLiteral("Charge Slip # %1 does not exists.").arg(QLatin1String(unknown)));
        w.txtRefNum->setText(unknown);
        QTest::keyClick(w.txtRefNum, Qt::Key_Return);
        // Verified inside the loop so that each message is tied to its own number. The grid still
        // held O'NEIL's line before the first pass, so the check below shows it was cleared.
        frame().messages.verify();
        EXPECT_EQ(column(2), QStringList()) << "the grid is emptied";
    }

    w.cmdReset->click();
    EXPECT_EQ(w.txtRefNum->text(), "");
    EXPECT_EQ(column(2), QStringList());
}

TEST_F(DbVerifySlip, AnEmptyNumberLooksNothingUp)
{
    w.Form_Load();
    // Recording starts after Form_Load, so the calls made while loading do not spoil the empty
    // list expected at the end.
    db().setRecordCalls(true);
    // Focus is moved away first. Otherwise it might already be in the number box, and the check
    // below would prove nothing.
    w.cmdReset->setFocus();
    w.cmdSearch->click();
    EXPECT_EQ(w.focusWidget(), w.txtRefNum);
    QTest::keyClick(w.txtRefNum, Qt::Key_Return);
    EXPECT_TRUE(db().calls().empty());
}

TEST_F(DbVerifySlip, OnlyUnifiedSectionsOfferTheDepartments)
{
    w.Form_Load();
    // isHidden is used because the window is never shown here, and isVisible would be false for
    // each option regardless.
    for (int i = 1; i <= 11; ++i)
        EXPECT_TRUE(w.optDepartment[size_t(i)]->isHidden()) << i;
    EXPECT_EQ(core::state().department.CurrentRevenueID, "XR");

    // This drops the first window, so the fixture's w must not be used from here on. The flag is
    // set before the new window loads, because loading decides which options appear.
    ui::windows().clear();
    core::state().setup.SetupUnifiedSections = true;
    frmVerifySlip &unified = ui::form<frmVerifySlip>();
    unified.Form_Load();
    EXPECT_EQ(unified.optDepartment[1]->text(), "XR");
    EXPECT_EQ(unified.optDepartment[2]->toolTip(), "CT-SCAN");
    // Two departments fill options 1 and 2, so the third has nothing to offer and stays hidden.
    EXPECT_TRUE(unified.optDepartment[3]->isHidden());
    EXPECT_TRUE(unified.optDepartment[1]->isChecked());
    // Choosing a department replaces the current revenue ID and brings in that department's own
    // setup, here CT's company 7.
    unified.optDepartment[2]->click();
    EXPECT_EQ(core::state().department.CurrentRevenueID, "CT");
    EXPECT_EQ(core::state().setup.SetupCompany, "7");
}
