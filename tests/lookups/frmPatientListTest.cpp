/*
 * Exercises the patient picker the way a caller uses it: properties are set on the form, the
 * window is shown modally, and the outcome is read from the same form after it closes. open()
 * carries out that sequence. Recorded database calls show what a search sent: the patient set, the
 * field and the text, in that order. Because the form outlives each showing, tests that loop
 * either reset what an earlier round left or leave it there on purpose to see the next opening
 * clear it.
 */
#include "lookups/frmPatientList.h"
#include "lookups/clsAssessInfo.h"
#include "sources/frmWalkIn.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include "core/State.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/FlexGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Admissions whose X-ray clearance reads -1, 1, 0, NULL, and one without a clearance row; an
// out-patient registration; a walk-in.
class DbPatientPicker : public DbSessionTest
{
protected:
    DbPatientPicker()
    {
        // The flag is a QVariant so that DELTA's clearance row can hold NULL, while ECHO has no
        // row at all. Neither case may be refused.
        const struct { const char *idNum, *hospNum, *last; QVariant xray; bool clearanceRow; } admissions[] = {
            {"A1", "H1", "ALPHA", -1, true}, {"A2", "H2", "BRAVO", 1, true}, {"A3", "H3", "CHARLIE", 0, true},
            {"A4", "H4", "DELTA", QVariant(), true}, {"A5", "H5", "ECHO", QVariant(), false},
        };
        for (const auto &a : admissions) {
            rows::addPatient(db(), {.hospNum = a.hospNum, .lastName = a.last});
            rows::addAdmission(db(), {.idNum = a.idNum, .hospNum = a.hospNum});
            // OkeyNU is -1 in each row written here, whatever the X-ray flag. So A2 passes under
            // XRAY, where its flag is 1, and is refused under NUCLEAR.
            if (a.clearanceRow)
                insert("patient_data.tbPatient2", {{"IDNum", a.idNum}, {"OkeyXRay", a.xray}, {"OkeyNU", -1}});
        }
        rows::addPatient(db(), {.hospNum = "H6", .lastName = "FOXTROT"});
        rows::addOutPatient(db(), {.idNum = "O1", .hospNum = "H6"});
        core::state().department.CurrentDepartmentForm = QStringLiteral("XRAY");
        core::state().ris.RisCurrentRegistration = true;
        // The shared object outlives a test, so a fresh value keeps out what an earlier one
        // stored.
        clsAssessInfo::shared() = clsAssessInfo{};
        db().setRecordCalls(true);
    }
    ~DbPatientPicker() override { ui::windows().clear(); }

    // The properties must be in place before showModal, because the opening follows them.
    // SearchString and SearchField are not set here: a test that wants an opening search sets them
    // on the form first. The returned reference is the form itself, which still holds the results
    // after closing.
    frmPatientList &open(int listOption, const std::function<void(frmPatientList &)> &act, bool comboBoxEnable = true)
    {
        auto &picker = ui::form<frmPatientList>();
        picker.ListOption = listOption;
        picker.ComboBoxEnable = comboBoxEnable;
        frame().windows.onShow<frmPatientList>(act);
        ui::showModal(picker);
        return picker;
    }
    // A list of one row, as a search would give it.
    static void oneRow(frmPatientList &picker, const QString &number, const QString &hospNum)
    {
        // Row 0 is the heading, so two rows make one patient, with the number in column 0 and the
        // hospital number in column 1. Row 1 is made current because Select acts on the current
        // row.
        picker.flexMSHList->setCols(5);
        picker.flexMSHList->setRows(2);
        picker.flexMSHList->setTextMatrix(1, 0, number);
        picker.flexMSHList->setTextMatrix(1, 1, hospNum);
        picker.flexMSHList->setRow(1);
    }
};

TEST_F(DbPatientPicker, CaptionsAndPatientSetsFollowTheTypeAndCurrentRegistration)
{
    // The last value is the set the search sends, and it replaces the ListOption the window was
    // opened with. Each case opens with 3, yet current out-patients send 4, and with the box
    // unchecked in-patients send 6 and out-patients 5.
    const struct { int type; bool current; const char *caption; int set; } cases[] = {
        // Two blanks before the hyphen of the in-patient caption, one in the out-patient's.
        {0, true, "InPatient List  - (Currently Registered/Admitted) ", 3},
        {1, true, "OutPatient List - (Currently Registered/Admitted) ", 4},
        {0, false, "InPatient List ", 6},
        {1, false, "OutPatient List", 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        open(3, [&](frmPatientList &picker) {
            picker.cmbPatientCode->setCurrentIndex(c.type);
            // A click toggles the box, so it is made only when the box differs from the wanted
            // state, which carries over from the case before.
            if (picker.chkCurrentt->isChecked() != c.current)
                picker.chkCurrentt->click();
            EXPECT_EQ(picker.Label6->text(), c.caption);
            // Dropping earlier calls leaves just the one made by the search below.
            db().clearCalls();
            picker.cmdSearch_Click();
            EXPECT_EQ(picker.ListOption, c.set);
            ASSERT_EQ(db().calls().size(), 1u);
            EXPECT_EQ(db().calls()[0].arguments.at(0), QString::number(c.set));
            picker.cmdCancel->click();
        });
        open(3, [](frmPatientList &picker) { picker.cmdCancel->click(); });   // the box stays as left
        EXPECT_EQ(ui::form<frmPatientList>().chkCurrentt->isChecked(), c.current);
    }
    // The last case left the box unchecked, and that state has been stored as 0.
    EXPECT_EQ(settings::GetSetting("RURUVORIRUZERAD", "CURRENTREGSETTINGS", "ISENABLED"), "0");
}

TEST_F(DbPatientPicker, TheOpeningFollowsTheCallersProperties)
{
    // Options 1 and 4 open on out-patients (index 1), 3 and 7 on in-patients (index 0). Of these
    // four, only 1 enables the walk-in button.
    const struct { int listOption; int type; bool walkIn; } cases[] = {{1, 1, true}, {4, 1, false}, {3, 0, false}, {7, 0, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.listOption);
        open(c.listOption, [&](frmPatientList &picker) {
            EXPECT_EQ(picker.cmbPatientCode->currentIndex(), c.type);
            EXPECT_EQ(picker.cmdAddWalkIn->isEnabled(), c.walkIn);
            // The box is locked because open() gets false for ComboBoxEnable at the end of this
            // call.
            EXPECT_FALSE(picker.cmbPatientCode->isEnabled());
            // Only the heading is there: with no text from the caller, the opening lists nobody.
            EXPECT_EQ(picker.flexMSHList->Rows(), 1);
            picker.cmdCancel->click();
        }, false);
    }
}

// Typed letters go in upper case, and the search sends them so.
TEST_F(DbPatientPicker, TheSearchTextIsUpperCase)
{
    open(6, [this](frmPatientList &picker) {
        picker.optLastName->setChecked(true);
        QTest::keyClicks(picker.txtSearch, QStringLiteral("de"));
        EXPECT_EQ(picker.txtSearch->text(), "DE");
        db().clearCalls();
        QTest::keyClick(picker.txtSearch, Qt::Key_Return);
        ASSERT_EQ(db().calls().size(), 1u);
        EXPECT_EQ(db().calls()[0].arguments.at(2), "DE");
        EXPECT_EQ(picker.SearchString, "DE");
        EXPECT_EQ(picker.flexMSHList->Rows(), 2);
        // DE matches DELTA alone among the admissions, hence one patient row with number A4.
        EXPECT_EQ(picker.flexMSHList->TextMatrix(1, 0), "A4");
        picker.cmdCancel->click();
    });
}

// A list opened on the caller's text shows its numbers and names at its first showing, as a search
// pressed later shows them.
TEST_F(DbPatientPicker, AListOpenedOnATypedNameShowsItsColumnsAtOnce)
{
    ui::form<frmPatientList>().SearchString = QStringLiteral("ALPHA");
    ui::form<frmPatientList>().SearchField = 3;
    open(6, [](frmPatientList &picker) {
        // Two rows show that the opening search has already run, so the widths read next belong to
        // a filled list.
        ASSERT_EQ(picker.flexMSHList->Rows(), 2);
        QList<int> opened;
        for (int col = 0; col <= 4; ++col)
            opened << picker.flexMSHList->ColWidth(col);
        // Searching again for the same text gives the widths to compare with, so the test needs no
        // fixed numbers.
        picker.cmdSearch_Click();
        for (int col = 0; col <= 4; ++col) {
            EXPECT_GT(opened.at(col), 0) << "column " << col;
            EXPECT_EQ(opened.at(col), picker.flexMSHList->ColWidth(col)) << "column " << col;
        }
        picker.cmdCancel->click();
    });
}

// The opening search on the caller's text searches by the option the caller's field selected, as
// Search does: a field other than 1 or 2 (0 from a caller that sets none, as Scheduling) is the last
// name. No message: the list shows whom the text finds, or nobody.
TEST_F(DbPatientPicker, TheOpeningSearchReadsAnyOtherFieldAsTheLastName)
{
    // The third value is the field that reaches the database: 1 is the hospital number, 2 the
    // patient's number, 3 the last name. ECH under field 7 is sent as 3 and finds ECHO, which
    // makes two rows with the heading.
    const struct { int field; const char *text; int sent; int rows; } cases[] = {
        {0, "ECH", 3, 2}, {7, "ECH", 3, 2}, {3, "ECH", 3, 2},
        {2, "A5", 2, 2},
        {1, "H5", 1, 2},
        {0, "A5", 3, 1},    // a number read as a last name finds nobody
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.text);
        auto &picker = ui::form<frmPatientList>();
        picker.SearchString = QString::fromLatin1(c.text);
        // Set anew for each case, since the window writes the field it used back here: after an
        // opening with 0 it holds 3.
        picker.SearchField = c.field;
        // Cleared before the opening and not after it, because the opening's own search is the
        // call being checked.
        db().clearCalls();
        open(6, [&](frmPatientList &w) {
            ASSERT_EQ(db().calls().size(), 1u);
            EXPECT_EQ(db().calls()[0].arguments.at(1), QString::number(c.sent));
            EXPECT_EQ(w.SearchField, c.sent);
            EXPECT_EQ(w.flexMSHList->Rows(), c.rows);
            w.cmdCancel->click();
        });
    }
}

// Select: a walk-in takes its hospital number for both numbers; an admission is refused only when
// its current section's clearance reads -1.
TEST_F(DbPatientPicker, SelectChecksTheClearanceOfTheCurrentSection)
{
    // The last two members are the numbers the form must hold after closing, both empty for a
    // refusal.
    struct Case
    {
        const char *name;
        const char *number, *hospNum;
        const char *section;
        bool refused;
        const char *idnumber, *hospNumber;
    };
    // The section decides which flag is read: A1, with -1 for X-ray, is refused under XRAY but
    // passes under PHARMACY. O1 and X9 pass because neither is an admission. CASH in the number
    // column marks a walk-in, so H9 comes back as both numbers.
    const Case cases[] = {
        {"walk-in", "CASH", "H9", "XRAY", false, "H9", "H9"},
        {"flag -1", "A1", "H1", "XRAY", true, "", ""},
        {"flag 1", "A2", "H2", "XRAY", false, "A2", "H2"},
        {"flag 0", "A3", "H3", "XRAY", false, "A3", "H3"},
        {"flag NULL", "A4", "H4", "XRAY", false, "A4", "H4"},
        {"no clearance row", "A5", "H5", "XRAY", false, "A5", "H5"},
        {"nuclear medicine's flag", "A2", "H2", "NUCLEAR", true, "", ""},
        {"a section outside the seven", "A1", "H1", "PHARMACY", false, "A1", "H1"},
        {"out-patient", "O1", "H6", "NUCLEAR", false, "O1", "H6"},
        {"in neither register", "X9", "H7", "XRAY", false, "X9", "H7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core::state().department.CurrentDepartmentForm = QString::fromLatin1(c.section);
        auto &picker = ui::form<frmPatientList>();
        // Emptied so that a number found after the showing was put there by this case's Select.
        picker.HospNumber.clear();
        picker.Idnumber.clear();
        picker.SearchNow = false;
        open(3, [&](frmPatientList &picker) {
            // Filling the grid directly lets a case offer a row that the seeded tables do not
            // hold, such as CASH or X9.
            oneRow(picker, c.number, c.hospNum);
            if (c.refused) {
                // The message has to be announced before the click that raises it.
                frame().messages.expect("Patient is not Under Cash Basis. Use Post Charges Option.");
                picker.cmdOK->click();
                frame().messages.verify();
                EXPECT_EQ(frame().messages.shown().back().title, "Message Alert");
                EXPECT_EQ(frame().messages.shown().back().icon(), ui::Information);
                // A refusal leaves the window open for another choice, so this branch must cancel.
                // An accepted Select closes the window without help.
                EXPECT_TRUE(picker.isVisible());
                picker.cmdCancel->click();
            } else {
                picker.cmdOK->click();
            }
        });
        EXPECT_EQ(picker.Idnumber, c.idnumber);
        EXPECT_EQ(picker.HospNumber, c.hospNumber);
        EXPECT_EQ(picker.isCancel, c.refused);
        EXPECT_EQ(picker.SearchNow, !c.refused);
        if (!c.refused) {
            EXPECT_EQ(picker.SearchOption1, "3");
        }
    }
}

TEST_F(DbPatientPicker, SelectOnAnEmptyListDoesNothing)
{
    open(3, [](frmPatientList &picker) {
        // The handler is called directly because click() does nothing on a disabled button and
        // might never reach it.
        picker.cmdOK_Click();
        EXPECT_TRUE(picker.isVisible());
        picker.cmdCancel->click();
    });
}

// Every way out but Select says cancelled and hands back nobody, whoever an earlier showing
// chose; DrugID is emptied.
TEST_F(DbPatientPicker, ClosingWithoutSelectIsCancel)
{
    core::state().setup.SetupWalkIn = true;
    auto &picker = ui::form<frmPatientList>();
    // The third way closes only the walk-in window. The picker gets no close of its own there, so
    // it must leave, cancelled, once that window is gone.
    const std::function<void(frmPatientList &)> ways[] = {
        [](frmPatientList &p) { QTest::keyClick(&p, Qt::Key_Escape); },
        [](frmPatientList &p) { p.close(); },
        [](frmPatientList &p) {
            // Registered inside the picker's own handler, ahead of the click that opens the
            // walk-in window.
            frame().windows.onShow<frmWalkIn>([](frmWalkIn &walkIn) {
                EXPECT_TRUE(walkIn.FromAssessment);
                walkIn.close();
            });
            p.cmdAddWalkIn->click();
        },
    };
    for (const auto &way : ways) {
        // A real Select first leaves A2 and H2 in the form. Without it, the empty numbers checked
        // below could simply never have been filled.
        open(3, [](frmPatientList &p) {
            oneRow(p, QStringLiteral("A2"), QStringLiteral("H2"));
            p.cmdOK->click();
        });
        ASSERT_EQ(picker.Idnumber, "A2");
        picker.DrugID = QStringLiteral("X");
        // Opened with option 1 because that enables the walk-in button, which the third way has to
        // click.
        open(1, way);
        EXPECT_TRUE(picker.isCancel);
        EXPECT_FALSE(picker.SearchNow);
        EXPECT_EQ(picker.Idnumber, "");
        EXPECT_EQ(picker.HospNumber, "");
        EXPECT_EQ(picker.SearchOption1, "");
        EXPECT_EQ(picker.DrugID, "");
    }
}

} // namespace
