#include "masters/frmRevenueSetting.h"
#include "core/DepartmentSwitch.h"
#include "core/State.h"
#include "core/UserDepartments.h"
#include "database/Database.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/FlexGrid.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"
#include "support/RowsInPlace.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// X-ray (type 1) and CT (type 2) of the imaging department (IMG), whose employee E1 is logged
// in. The hospital bills bone densitometry (BD) and a children's X-ray room (KX, its name kept
// with a backtick) that are no departments yet, and has retired a code (ZB).
class DbRevenueSetting : public DbSessionTest
{
protected:
    DbRevenueSetting()
    {
        staff::addDepartment(db(), {1, "XR", "XRAY", "X-RAY"});
        staff::addDepartment(db(), {2, "CT", "CTSCAN", "CT SCAN"});
        staff::addEmployee(db(), "E1", "pw", "IMG");
        const struct { const char *code, *name, *location, *status; } codes[] = {
            {"XR", "X-RAY", "RAD", "A"}, {"CT", "CT SCAN", "RAD", "A"}, {"BD", "BONE DENSITOMETRY", "L7", "A"},
            {"KX", "CHILDREN`S X-RAY", "L8", "A"}, {"ZB", "BONE SCAN (RETIRED)", "L9", "I"}};
        for (const auto &c : codes)
            rows::addRevenueCode(db(), {.revenueId = c.code, .name = c.name,
                                        .more = {{"LocationID", c.location}, {"RecordStatus", c.status},
                                                 {"risactive", "1"}}});
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
    }
    ~DbRevenueSetting() override { ui::windows().clear(); }

    frmRevenueSetting &window()
    {
        frmRevenueSetting &w = ui::form<frmRevenueSetting>();
        w.Form_Load();
        return w;
    }
    static QStringList column(const FlexGrid &grid, int col)
    {
        QStringList texts;
        for (int row = 1; row < grid.Rows(); ++row)
            texts << grid.TextMatrix(row, col);
        return texts;
    }
    static void editRow(frmRevenueSetting &w, const QString &revenue)
    {
        const int row = int(column(*w.grdRevenues, 4).indexOf(revenue)) + 1;
        ASSERT_GT(row, 0) << revenue.toStdString();
        w.grdRevenues->setRow(row);
        w.grdRevenues_DblClick();
    }
    static void fill(frmRevenueSetting &w, const QStringList &texts)
    {
        QLineEdit *boxes[] = {w.txtTypeID, w.txtDescription, w.txtRevenueID, w.txtForm,
                              w.txtSysDeptID, w.txtSectionName, w.txtSuffix, w.txtLocationID};
        for (int i = 0; i < texts.size(); ++i)
            boxes[i]->setText(texts[i]);
    }
    static bool idle(const frmRevenueSetting &w)
    {
        return w.cmdAdd->isEnabled() && !w.cmdSave->isEnabled() && !w.cmdCancel->isEnabled();
    }
    static bool editing(const frmRevenueSetting &w)
    {
        return !w.cmdAdd->isEnabled() && w.cmdSave->isEnabled() && w.cmdCancel->isEnabled();
    }
    QString stored(const QString &revenue)
    {
        const db::Recordset rs = db().query("SELECT Gtype, Description, Form, DeptNum, SectionName, RefNumSuffix, "
                                            "Active, Common, LocationID FROM radiology.tbRadiologyRevenues "
                                            "WHERE RevenueID = :r",
                                            {{":r", revenue}});
        if (rs.empty())
            return "(none)";
        QStringList cells;
        for (int col = 0; col < 9; ++col)
            cells << rs.text(0, col);
        return cells.join('|');
    }
    QString departmentCode(const QString &revenue)
    {
        return db().query("SELECT DepartmentCode FROM build_file.tbCoRevenueCode WHERE RevenueID = :r", {{":r", revenue}})
            .text(0, 0);
    }
    // The revenue codes of the logged-in user's department slots, as the log-in fills them.
    static QStringList slots(bool activeOnly)
    {
        ModFunc::LoadUserDepartments(activeOnly);
        QStringList codes;
        for (const QString &code : core::state().department.UserRevenueIDs)
            if (!code.isEmpty())
                codes << code;
        return codes;
    }
};

} // namespace

// The list in its eleven columns after the hidden one, idle, the code panel out of sight.
TEST_F(DbRevenueSetting, OpensOnTheDepartmentListIdle)
{
    frmRevenueSetting &w = window();
    EXPECT_EQ(w.windowTitle(), " DAV Modality Setting Form");
    EXPECT_EQ(w.lblDescription->text(), "Add a Revenue Code");
    EXPECT_EQ(column(*w.grdRevenues, 1), (QStringList{"1", "2"}));
    EXPECT_EQ(column(*w.grdRevenues, 3), (QStringList{"XRAY", "CTSCAN"}));
    EXPECT_EQ(column(*w.grdRevenues, 4), (QStringList{"XR", "CT"}));
    EXPECT_EQ(column(*w.grdRevenues, 8), (QStringList{"X", "C"}));
    EXPECT_EQ(column(*w.grdRevenues, 9), (QStringList{"1", "1"}));
    const int widths[] = {0, 500, 2000, 800, 800, 800, 2000, 800, 800, 800, 800, 800};
    for (int col = 0; col < 12; ++col)
        EXPECT_EQ(w.grdRevenues->ColWidth(col), widths[col]) << col;
    EXPECT_TRUE(idle(w));
    EXPECT_FALSE(w.IsNewRevenue);
    EXPECT_FALSE(w.pctAddRevenueList->isVisibleTo(&w));
    EXPECT_FALSE(w.chkDepartmenCode->isChecked());
}

// A department made in the window is one the log-in gives its employees and a department switch
// can make current: its revenue code picked from the hospital's, the codes typed in lower case
// stored in upper case, the other texts as typed.
TEST_F(DbRevenueSetting, ANewDepartmentIsWhatTheLogInAndTheSwitchSee)
{
    frmRevenueSetting &w = window();
    w.cmdAdd->click();
    EXPECT_EQ(w.txtTypeID->text(), "3");
    EXPECT_TRUE(editing(w));
    EXPECT_TRUE(w.IsNewRevenue);

    w.txtDescription->setText("bone");
    QTest::keyClick(w.txtDescription, Qt::Key_Return);
    EXPECT_TRUE(w.pctAddRevenueList->isVisibleTo(&w));
    EXPECT_FALSE(w.pctAddRevenues->isVisibleTo(&w));
    EXPECT_EQ(w.txtRevenueSearch->text(), "bone");
    EXPECT_EQ(column(*w.grdAddRevenue, 1), QStringList{"BD"}) << "the retired code is not offered";
    const int widths[] = {100, 1000, 3000, 1000};
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(w.grdAddRevenue->ColWidth(col), widths[col]) << col;
    w.grdAddRevenue->setRow(1);
    w.grdAddRevenue_DblClick();
    EXPECT_FALSE(w.pctAddRevenueList->isVisibleTo(&w));
    EXPECT_TRUE(w.pctAddRevenues->isVisibleTo(&w));
    EXPECT_EQ(w.txtDescription->text(), "BONE DENSITOMETRY");
    EXPECT_EQ(w.txtRevenueID->text(), "BD");
    EXPECT_EQ(w.txtLocationID->text(), "L7");

    w.txtForm->setText("dexa");
    w.txtSysDeptID->setText("IMG");
    w.txtSectionName->setText("Bone Density ");
    w.txtSuffix->setText("b");
    w.chkCommon->setChecked(true);
    w.cmdSave->click();
    EXPECT_EQ(stored("BD"), "3|BONE DENSITOMETRY|DEXA|IMG|Bone Density |B|1|1|L7");
    EXPECT_EQ(column(*w.grdRevenues, 4), (QStringList{"XR", "CT", "BD"}));
    EXPECT_TRUE(idle(w));
    for (QLineEdit *box : {w.txtTypeID, w.txtDescription, w.txtRevenueID, w.txtForm, w.txtSysDeptID,
                           w.txtSectionName, w.txtSuffix})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    EXPECT_EQ(w.txtLocationID->text(), "L7") << "the location stays for the next department";
    EXPECT_TRUE(w.chkActive->isChecked());
    EXPECT_FALSE(w.chkCommon->isChecked());

    EXPECT_EQ(slots(true), (QStringList{"XR", "CT", "BD"}));
    StoredProcs::SetCurrentDepartment("BD");
    const core::Department &d = core::state().department;
    EXPECT_EQ(d.CurrentRevenueID, "BD");
    EXPECT_EQ(d.CurrentDepartmentForm, "DEXA");
    EXPECT_EQ(d.CurrentDepartmentGtype, "3");
    EXPECT_EQ(d.CurrentRequestTableName, "tbRequestMaster");
}

// The revenue code search: by name anywhere or by the beginning of the code, an apostrophe
// searched as the backtick the names are kept with, retired codes left out; it follows the box.
TEST_F(DbRevenueSetting, TheRevenueCodeSearchFollowsTheSearchBox)
{
    struct Case
    {
        const char *typed;
        QStringList codes;
    };
    const Case cases[] = {
        {"x-ray", {"KX", "XR"}},
        {"k", {"KX"}},
        {"children's", {"KX"}},
        {"BONE", {"BD"}},
        {"%", {}},
        {"", {"BD", "CT", "KX", "XR"}},
    };
    frmRevenueSetting &w = window();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        w.txtRevenueSearch->setText(c.typed);
        EXPECT_EQ(column(*w.grdAddRevenue, 1), c.codes);
    }
}

// Blank required fields are refused with one message and the focus on the first of them in the
// window's order; nothing is saved. An empty type number is no refusal.
TEST_F(DbRevenueSetting, SaveRefusesABlankRequiredField)
{
    struct Case
    {
        QStringList fields;      // type, description, revenue, form, dept, section, suffix
        QLineEdit *frmRevenueSetting::*focus;
    };
    const Case cases[] = {
        {{"3", "  ", "BD", "DEXA", "", "", "B"}, &frmRevenueSetting::txtDescription},
        {{"3", "Bone", " ", "", "", "", "B"}, &frmRevenueSetting::txtRevenueID},
        {{"3", "Bone", "BD", "  ", "", "", ""}, &frmRevenueSetting::txtForm},
        {{"3", "Bone", "BD", "DEXA", "", "", " "}, &frmRevenueSetting::txtSuffix},
    };
    frmRevenueSetting &w = window();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fields.join('|').toStdString());
        w.cmdAdd->click();
        fill(w, c.fields);
        frame().messages.expect("Fields: Description, Revenue ID, Form, and Suffix are required to save data.");
        w.cmdSave->click();
        EXPECT_EQ(frame().messages.shown().back().title, "Radiology");
        EXPECT_EQ(w.focusWidget(), w.*c.focus);
        EXPECT_TRUE(editing(w));
        EXPECT_EQ(w.txtDescription->text(), c.fields[1]);
        EXPECT_EQ(stored("BD"), "(none)");
        w.cmdCancel->click();
    }
    w.cmdAdd->click();
    fill(w, {"", "Bone", "BD", "DEXA", "IMG", "BONE", "B"});
    w.cmdSave->click();
    EXPECT_EQ(stored("BD"), "|Bone|DEXA|IMG|BONE|B|1|0|");
}

// Only a new department is tested against the list; a listed one that takes another's code is
// refused by the list itself, and the window stays on the entry.
TEST_F(DbRevenueSetting, OnlyANewDepartmentIsTestedAgainstTheList)
{
    frmRevenueSetting &w = window();
    w.cmdAdd->click();
    fill(w, {"3", "Second CT", "CT ", "CTSCAN", "IMG", "CT 2", "T"});
    frame().messages.expect("CT is already added in the Revenue List.");
    w.cmdSave->click();
    EXPECT_EQ(frame().messages.shown().back().style, ui::Ok | ui::Information);
    EXPECT_EQ(stored("CT"), "2||CTSCAN|IMG|CT SCAN|C|1||");
    EXPECT_TRUE(editing(w));

    editRow(w, "XR");
    EXPECT_FALSE(w.IsNewRevenue);
    w.txtDescription->setText("X-Ray");
    w.txtRevenueID->setText("CT");
    frame().messages.expect("CT is already the Revenue ID of another department. Please enter another one.");
    w.cmdSave->click();
    frame().messages.verify();
    EXPECT_EQ(frame().messages.shown().back().style, ui::Ok | ui::Information);
    EXPECT_EQ(stored("XR"), "1||XRAY|IMG|X-RAY|X|1||");
    EXPECT_TRUE(editing(w));
    EXPECT_EQ(w.txtRevenueID->text(), "CT");
}

// A listed department opens in the fields; Active and Common are ticked only by exactly "1".
// Made inactive, it is no longer given at log-in, though a switch still finds it among all.
TEST_F(DbRevenueSetting, AListedDepartmentIsChangedInPlace)
{
    putInPlace(db(), "UPDATE radiology.tbRadiologyRevenues SET Description = 'CT Scan', Common = 'Y', LocationID = 'L3' "
                 "WHERE RevenueID = 'CT'");
    frmRevenueSetting &w = window();
    editRow(w, "CT");
    EXPECT_TRUE(editing(w));
    EXPECT_EQ(w.txtTypeID->text(), "2");
    EXPECT_EQ(w.txtDescription->text(), "CT Scan");
    EXPECT_EQ(w.txtForm->text(), "CTSCAN");
    EXPECT_EQ(w.txtRevenueID->text(), "CT");
    EXPECT_EQ(w.txtSysDeptID->text(), "IMG");
    EXPECT_EQ(w.txtSectionName->text(), "CT SCAN");
    EXPECT_EQ(w.txtSuffix->text(), "C");
    EXPECT_EQ(w.txtLocationID->text(), "L3");
    EXPECT_TRUE(w.chkActive->isChecked());
    EXPECT_FALSE(w.chkCommon->isChecked()) << "\"Y\" is not \"1\"";

    w.chkActive->setChecked(false);
    w.txtSectionName->setText("CT-SCAN");
    w.cmdSave->click();
    EXPECT_EQ(stored("CT"), "2|CT Scan|CTSCAN|IMG|CT-SCAN|C|0|0|L3");
    EXPECT_EQ(column(*w.grdRevenues, 9), (QStringList{"1", "0"}));
    EXPECT_EQ(slots(true), QStringList{"XR"});
    EXPECT_EQ(slots(false), (QStringList{"XR", "CT"}));
}

// Requests take charge slips from the list's counter while the window shows it: that is no change
// of the list, so the save goes on; a description changed meanwhile is.
TEST_F(DbRevenueSetting, AChargeSlipTakenMeanwhileDoesNotRefuseTheSave)
{
    frmRevenueSetting &w = window();
    editRow(w, "CT");
    ASSERT_TRUE(db().takeCounter("radiology.tbRadiologyRevenues", "ChargeSlipNum", "RevenueID = :revenue",
                                 {{":revenue", "CT"}}));
    w.txtDescription->setText("CT Scan");
    w.txtSectionName->setText("CT-SCAN");
    w.cmdSave->click();
    EXPECT_EQ(stored("CT"), "2|CT Scan|CTSCAN|IMG|CT-SCAN|C|1|0|");

    editRow(w, "CT");
    putInPlace(db(), "UPDATE radiology.tbRadiologyRevenues SET Description = 'CT Scans' WHERE RevenueID = 'CT'");
    w.txtDescription->setText("CT Scan");
    w.txtSectionName->setText("CT SCAN 2");
    frame().messages.expect("Another workstation changed the department list, after this window loaded it.");
    w.cmdSave->click();
    frame().messages.verify();
    EXPECT_EQ(stored("CT"), "2|CT Scans|CTSCAN|IMG|CT-SCAN|C|1|0|");
}

// The department code option follows Active: offered unticked for an active department, gone
// for an inactive one. Ticked at the save, the hospital's code of the department is made its own
// department code; unticked, the code is left alone.
TEST_F(DbRevenueSetting, TheDepartmentCodeOptionFollowsActiveAndAssignsTheCode)
{
    frmRevenueSetting &w = window();
    EXPECT_TRUE(w.chkDepartmenCode->isEnabled());
    w.chkDepartmenCode->setChecked(true);
    w.chkActive->setChecked(false);
    EXPECT_FALSE(w.chkDepartmenCode->isChecked());
    EXPECT_FALSE(w.chkDepartmenCode->isEnabled());
    w.chkActive->setChecked(true);
    EXPECT_FALSE(w.chkDepartmenCode->isChecked());
    EXPECT_TRUE(w.chkDepartmenCode->isEnabled());

    struct Case
    {
        const char *revenue;
        bool option;
        const char *wanted;
    };
    const Case cases[] = {{"KX", false, ""}, {"BD", true, "BD"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.revenue);
        w.cmdAdd->click();
        fill(w, {w.txtTypeID->text(), "Room", QString(c.revenue).toLower(), "XRAY", "IMG", "ROOM", "R"});
        w.chkDepartmenCode->setChecked(c.option);
        w.cmdSave->click();
        EXPECT_NE(stored(c.revenue), "(none)");
        EXPECT_EQ(departmentCode(c.revenue), c.wanted);
    }
    EXPECT_EQ(ModFunc::GetSupplyMedsRevType("BD"), 4) << "the code now maps to its own department";
}

// Enter moves through the fields (from Section Name back to Description), leaving a code field
// raises it, and Down goes from the search box to the codes.
TEST_F(DbRevenueSetting, EnterMovesOnAndCodeFieldsAreRaisedOnLeaving)
{
    frame().windows.onShow<frmRevenueSetting>([](frmRevenueSetting &w) {
        // Leaving a box is seen only in the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        const std::pair<QLineEdit *, QWidget *> moves[] = {
            {w.txtTypeID, w.txtDescription}, {w.txtRevenueID, w.txtForm}, {w.txtForm, w.txtSysDeptID},
            {w.txtSysDeptID, w.txtSectionName}, {w.txtSectionName, w.txtDescription}, {w.txtSuffix, w.chkActive}};
        for (const auto &[from, to] : moves) {
            SCOPED_TRACE(from->objectName().toStdString());
            from->setFocus();
            QTest::keyClick(from, Qt::Key_Return);
            EXPECT_EQ(w.focusWidget(), to);
        }
        for (QLineEdit *raised : {w.txtRevenueID, w.txtForm, w.txtSuffix}) {
            raised->setText("ab c");
            raised->setFocus();
            w.txtSectionName->setFocus();
            EXPECT_EQ(raised->text(), "AB C");
        }
        w.txtSectionName->setText("as typed");
        w.txtSectionName->setFocus();
        w.txtTypeID->setFocus();
        EXPECT_EQ(w.txtSectionName->text(), "as typed");

        w.txtDescription->setText("x-ray");
        QTest::keyClick(w.txtDescription, Qt::Key_Return);
        QTest::keyClick(w.txtRevenueSearch, Qt::Key_Down);
        EXPECT_TRUE(w.grdAddRevenue->isAncestorOf(w.focusWidget()));
        w.close();
    });
    ui::showModal(ui::form<frmRevenueSetting>());
}

// With no department at all, the first is offered type 1 and is not tested against the empty
// list.
TEST_F(DbRevenueSetting, TheFirstDepartmentIsTypeOne)
{
    putInPlace(db(), "DELETE FROM radiology.tbRadiologyRevenues");
    frmRevenueSetting &w = window();
    w.cmdAdd->click();
    EXPECT_EQ(w.txtTypeID->text(), "1");
    fill(w, {"1", "X-Ray", "XR", "XRAY", "IMG", "X-RAY", "X"});
    w.cmdSave->click();
    EXPECT_EQ(stored("XR"), "1|X-Ray|XRAY|IMG|X-RAY|X|1|0|");
    EXPECT_EQ(column(*w.grdRevenues, 4), QStringList{"XR"});
}

// The demo's departments, and bone densitometry made one of them as the README's tour says: the
// administrator's next log-in has it, and the department switch lands on it.
class DbDemoRevenueSetting : public DbSessionTest
{
protected:
    DbDemoRevenueSetting()
        : DbSessionTest(TestDatabase::Contents::Demo)
    {
        core::state().session.CurrentUser.employeecode = "1001";
    }
    ~DbDemoRevenueSetting() override { ui::windows().clear(); }
};

TEST_F(DbDemoRevenueSetting, BoneDensitometryBecomesADepartment)
{
    frmRevenueSetting &w = ui::form<frmRevenueSetting>();
    w.Form_Load();
    ASSERT_EQ(w.grdRevenues->Rows(), 11);
    EXPECT_EQ(w.grdRevenues->TextMatrix(10, 4), "C1");
    w.cmdAdd->click();
    EXPECT_EQ(w.txtTypeID->text(), "11");
    w.txtDescription->setText("bone");
    QTest::keyClick(w.txtDescription, Qt::Key_Return);
    ASSERT_EQ(w.grdAddRevenue->Rows(), 2);
    EXPECT_EQ(w.grdAddRevenue->TextMatrix(1, 2), "BONE DENSITOMETRY");
    w.grdAddRevenue->setRow(1);
    w.grdAddRevenue_DblClick();
    w.txtForm->setText("DEXA");
    w.txtSysDeptID->setText("IMG");
    w.txtSectionName->setText("BONE DENSITOMETRY");
    w.txtSuffix->setText("D");
    w.chkDepartmenCode->setChecked(true);
    w.cmdSave->click();
    EXPECT_EQ(w.grdRevenues->TextMatrix(11, 4), "BD");

    ModFunc::LoadUserDepartments(true);
    EXPECT_EQ(core::state().department.UserRevenueIDs[11], "BD");
    StoredProcs::SetCurrentDepartment("BD");
    EXPECT_EQ(core::state().department.CurrentSectionName, "BONE DENSITOMETRY");
    EXPECT_EQ(ModFunc::GetSupplyMedsRevType("BD"), 11);
}

// A revenue code is compared and kept as the list keeps it, whatever blanks and case it is typed
// with: the cath lab (C1) never takes X-ray's code, a new department never repeats one, and the
// cath lab's own code typed loosely is saved as its code.
TEST_F(DbDemoRevenueSetting, ARevenueCodeIsOneCodeWhateverItsBlanksAndCase)
{
    frmRevenueSetting &w = ui::form<frmRevenueSetting>();
    w.Form_Load();
    const auto codes = [&w] {
        QStringList listed;
        for (int row = 1; row < w.grdRevenues->Rows(); ++row)
            listed << w.grdRevenues->TextMatrix(row, 4);
        return listed;
    };
    const QStringList before = codes();
    const auto edit = [&w](const QString &code) {
        for (int row = 1; row < w.grdRevenues->Rows(); ++row)
            if (w.grdRevenues->TextMatrix(row, 4) == code) {
                w.grdRevenues->setRow(row);
                w.grdRevenues_DblClick();
                return;
            }
        FAIL() << code.toStdString();
    };
    const struct Case
    {
        const char *typed;
        bool isNew;
        const char *refusal;
    } cases[] = {
        {"XR ", false, "XR is already the Revenue ID of another department. Please enter another one."},
        {" XR", false, "XR is already the Revenue ID of another department. Please enter another one."},
        {"xr", false, "XR is already the Revenue ID of another department. Please enter another one."},
        {" xR  ", false, "XR is already the Revenue ID of another department. Please enter another one."},
        {"XR ", true, "XR is already added in the Revenue List."},
        {"ct", true, "CT is already added in the Revenue List."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.isNew) {
            w.cmdCancel->click();
            w.cmdAdd->click();
            w.txtDescription->setText("SECOND");
            w.txtForm->setText("XRAY");
            w.txtSuffix->setText("Q");
        } else {
            edit("C1");
        }
        w.txtRevenueID->setText(QString::fromLatin1(c.typed));
        frame().messages.expect(QString::fromLatin1(c.refusal));
        w.cmdSave->click();
        frame().messages.verify();
        EXPECT_EQ(codes(), before);
    }

    // Its own code, typed with blanks and in small letters, is its code: saved in place.
    w.cmdCancel->click();
    edit("C1");
    w.txtRevenueID->setText(" c1 ");
    w.txtForm->setText(" cathlab ");
    w.cmdSave->click();
    EXPECT_EQ(codes(), before);
    EXPECT_EQ(db().query("SELECT Form FROM radiology.tbRadiologyRevenues WHERE RevenueID = 'C1'").text(0, 0),
              "CATHLAB");
    EXPECT_TRUE(db().query("SELECT RevenueID FROM radiology.tbRadiologyRevenues WHERE RevenueID <> TRIM(RevenueID)")
                    .empty());
}
