/*
 * Runs the department settings window against a test database by clicking and typing in its
 * controls, then checks what reached the tables, the stored user options, the program's state and
 * the messages. The fixture seeds two departments and a user; a test adds its own set-up rows,
 * queues the messages, file dialogs and further windows it expects, and only then calls open(),
 * which runs the test's actions while the window is up and closes it afterwards. The window is
 * kept between openings, so a test that needs a first load clears the windows before it opens
 * again. Database results are read back through column() or a direct query, stored options through
 * option(). The picture tests build on the same fixture with a folder for their files.
 */
#include "security/frmSetup.h"
#include "security/SetupForm.h"

#include "core/AuditLog.h"
#include "core/State.h"
#include "database/ChargeLimits.h"
#include "masters/frmRevenueSetting.h"
#include "platform/components/Components.h"
#include "platform/components/DeptUser.h"
#include "platform/components/frmDeptUserLogin.h"
#include "platform/db/Connection.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/types/Convert.h"
#include "support/Pictures.h"
#include "support/RefusedWrites.h"
#include "support/RowsInPlace.h"
#include "support/SessionDatabase.h"
#include "support/SetupRows.h"
#include "support/Staff.h"
#include "support/TestFrame.h"
#include "worklists/frmRequestNumEntry.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include <map>

namespace {

// The administrator ADM of the imaging department, whose departments are X-ray and CT; X-ray is
// current.
class DbSettingsWindow : public DbSessionTest
{
protected:
    // Gives every test two departments and one employee but no set-up row; each test adds those
    // itself, because several of them depend on a department having none.
    DbSettingsWindow()
    {
        // The number is the button's slot, so XR is optDepartment[1] and CT is optDepartment[2].
        // The second value is the code the button shows and the set-up rows are found by; the
        // third is the button's tool tip.
        staff::addDepartment(db(), {1, QStringLiteral("XR"), QStringLiteral("XRAY"), QStringLiteral("X-RAY")});
        staff::addDepartment(db(), {2, QStringLiteral("CT"), QStringLiteral("CTSCAN"), QStringLiteral("CT SCAN")});
        staff::addEmployee(db(), QStringLiteral("ADM"), QStringLiteral("pw"), QStringLiteral("IMG"));
        // Both user codes name ADM, so the ADM expected later as the acting user holds whichever
        // of the two the code under test reads.
        core::Session &s = core::state().session;
        s.CurrentUser.employeecode = QStringLiteral("ADM");
        s.UserEmployeeCode = QStringLiteral("ADM");
        // No log-in runs here, so the current department is set by hand. The section name is plain
        // on purpose: TheFallbackDepartmentIsNoted adds the default-department marker to it to get
        // the notice.
        core::state().department.CurrentRevenueID = QStringLiteral("XR");
        core::state().department.CurrentSectionName = QStringLiteral("X-RAY");
    }

    // Opens the window, runs the user's actions on it and closes it when they left it open.
    void open(const std::function<void(frmSetup &)> &act)
    {
        // The handler has to be registered before the window is shown, as showModal returns only
        // once the window has closed. It can take act by reference because it runs inside this
        // call.
        frame().windows.onShow<frmSetup>([&](frmSetup &w) {
            act(w);
            // Some actions close the window themselves, as Escape does in the first test.
            // Otherwise Command2 is clicked here, as the modal call would not come back while the
            // window stays open.
            if (w.isVisible())
                w.Command2->click();
        });
        // The form is kept after it closes and a second open() gets the same one. Call
        // ui::windows().clear() first when a test needs the window as it is on a first load.
        ui::showModal(ui::form<frmSetup>());
    }
    // The administrator's log-in answered as A1 with the password (a wrong one: given up).
    static void answerAdministrator(const char *password)
    {
        // This only registers the answer; the dialog is filled in later, when a save brings it up.
        // The password is held as a bare pointer until then, so callers must pass text that lives
        // that long, as the literals in the case tables do.
        frame().windows.onShow<frmDeptUserLogin>([password](frmDeptUserLogin &dialog) {
            QTest::keyClicks(dialog.txtEmployeeCode, QStringLiteral("A1"));
            QTest::keyClicks(dialog.txtPassword, QLatin1String(password));
            QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
            // The right password closes the dialog by itself. After a wrong one it is still up and
            // has to be cancelled, which is what leads the save to its "Access denied!" message.
            if (dialog.isVisible())
                dialog.cmdCancel->click();
        });
    }
    // Reads one column of one department's set-up row as text, so numbers and switches are
    // compared as strings such as "1".
    QString column(const QString &department, const char *name)
    {
        // A column name cannot be bound as a parameter, so it is put into the statement itself and
        // must be a fixed name from the test. The department is bound.
        return db().query(QStringLiteral("SELECT %1 AS v FROM radiology.tbRadioSetup WHERE Department = :d").arg(QLatin1String(name)),
                          {{":d", department}})
            .text(0, QStringLiteral("v"));
    }
};

// X-ray is the current department, yet opening picks no button: the tabs, SAVE and the save
// picture stay hidden until a click. The click alone moves the program to CT and loads its
// switches, and leaving with Escape keeps that choice.
TEST_F(DbSettingsWindow, OnlyTheDepartmentsShowUntilOneIsClickedAndItStaysCurrent)
{
    addSetupRow(db(), QStringLiteral("XR"));
    // Only CT has Bonzi on, so a ticked box after the click shows that CT's row was loaded and not
    // X-ray's.
    addSetupRow(db(), QStringLiteral("CT"), {{"Bonzi", "1"}});
    open([](frmSetup &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Settings"));
        EXPECT_TRUE(w.optDepartment[1]->isVisible());
        EXPECT_EQ(w.optDepartment[2]->text(), QStringLiteral("CT"));
        // Two departments are seeded, so the third slot is empty and its button stays hidden.
        EXPECT_FALSE(w.optDepartment[3]->isVisible());
        EXPECT_TRUE(w.Command2->isVisible());
        EXPECT_TRUE(w.lblCaption->isVisible());
        // The three controls are of different classes. The casts give them the one common pointer
        // type that the braced list needs.
        for (const QWidget *hidden : {static_cast<QWidget *>(w.SSTab1), static_cast<QWidget *>(w.Command1),
                                      static_cast<QWidget *>(w.imgSave)})
            EXPECT_FALSE(hidden->isVisible());

        w.optDepartment[2]->click();
        EXPECT_TRUE(w.SSTab1->isVisible());
        EXPECT_TRUE(w.Command1->isVisible());
        EXPECT_TRUE(w.imgSave->isVisible());
        EXPECT_TRUE(w.chkBonzi->isChecked());
        // Escape closes the window within the actions, so open() finds it no longer visible and
        // skips its own closing click.
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    // Both values are read after the window has gone: the chosen department and its Bonzi switch
    // belong to the program's state and outlast the window.
    EXPECT_EQ(core::state().department.CurrentRevenueID, QStringLiteral("CT"));
    EXPECT_TRUE(core::state().setup.SetupBonzi);
    EXPECT_EQ(column(QStringLiteral("CT"), "UpdatedBy"), QStringLiteral("0"));   // nothing saved
}

// The load, as a table of stored values against what the window shows. Each case is a first
// load of X-ray with only the given columns away from "0".
TEST_F(DbSettingsWindow, TheLoadShowsEachColumnByItsRule)
{
    // One stored row and what the window must show for it. The stored values override a row of "0"
    // columns, and check runs inside the open window; a new rule needs only a new entry in the
    // table.
    struct Case
    {
        const char *what;
        demo::Row stored;
        std::function<void(frmSetup &)> check;
    };
    // The checks click no department: opening already loads the current one, X-ray, behind the
    // hidden tabs. They therefore ask whether a control is checked or enabled, not whether it is
    // visible. The first four entries pin the company rule: 3, 6 and an empty value tick
    // rbtnRateH, while 5 ticks optHmoRates.
    const Case cases[] = {
        {"company 3", {{"company", "3"}}, [](frmSetup &w) { EXPECT_TRUE(w.rbtnRateH->isChecked()); }},
        {"company 6", {{"company", "6"}}, [](frmSetup &w) { EXPECT_TRUE(w.rbtnRateH->isChecked()); }},
        {"company empty", {{"company", ""}}, [](frmSetup &w) { EXPECT_TRUE(w.rbtnRateH->isChecked()); }},
        {"company 5", {{"company", "5"}}, [](frmSetup &w) { EXPECT_TRUE(w.optHmoRates->isChecked()); }},
        {"CashBasis 4 on a first load",
         {{"CashBasis", "4"}},
         [](frmSetup &w) {
             // A stored 4 matches none of the three buttons, and none is ticked in its place. That
             // differs from a department without a row, which shows rbtnOPDRate.
             for (const QRadioButton *b : {w.rbtnCashRate, w.rbtnOPDRate, w.rbtnSocRate})
                 EXPECT_FALSE(b->isChecked());
         }},
        {"both verifications",
         {{"VerifyByFingerPrint", "1"}, {"VerifyByPassword", "1"}},
         [](frmSetup &w) {
             // With both columns set the password wins and the thumb print is shown as off, so the
             // window does not show the two together.
             EXPECT_FALSE(w.chkThumbPrint->isChecked());
             EXPECT_TRUE(w.chkPassword->isChecked());
         }},
        {"the three formats",
         {{"ResultFormatted", "1"}, {"MultipleFormat", "1"}, {"SelectFormat", "1"}},
         [](frmSetup &w) {
             // With all three columns set only the selectable format is shown; the other two boxes
             // stay clear.
             EXPECT_FALSE(w.chkNarrative->isChecked());
             EXPECT_FALSE(w.chkFormatted->isChecked());
             EXPECT_TRUE(w.chkSelectFormat->isChecked());
         }},
        {"stock card without films",
         {{"Film", "0"}, {"FilmStockCard", "1"}},
         [](frmSetup &w) {
             // Film at 0 greys the stock card box but does not clear it: the tick still follows
             // its own column.
             EXPECT_TRUE(w.chkFilmStockCard->isChecked());
             EXPECT_FALSE(w.chkFilmStockCard->isEnabled());
         }},
        {"nurse requests",
         {{"AddNurseRequests", "1"}, {"SchedPerExam", "1"}},
         [](frmSetup &w) {
             // Nurse requests lock the scheduling box in the same way, and its stored 1 still
             // shows.
             EXPECT_FALSE(w.ChkSchedPerExam->isEnabled());
             EXPECT_TRUE(w.ChkSchedPerExam->isChecked());
         }},
        {"empty beyond-hours start",
         {{"BeyondRegHrsFrom", ""}, {"BeyondRegHrsTo", "07:30:00"}},
         [](frmSetup &w) {
             // An empty start shows the current time, which the test database holds fixed so that
             // it can be compared exactly. A department with no row at all shows midnight instead.
             // The end time has a value and is read as it stands.
             EXPECT_EQ(w.dtRegFrom->time(), TestDatabase::FixedNow.time());
             EXPECT_EQ(w.dtRegTo->time(), QTime(7, 30));
         }},
        {"empty result edits",
         {{"ResultEdit", QVariant()}},
         [](frmSetup &w) {
             // The empty QVariant is stored as NULL. The load takes it as 0 both in the box and in
             // the program's value, whereas a save with an emptied box is refused.
             EXPECT_EQ(w.txtResultEdit->text(), QStringLiteral("0"));
             EXPECT_EQ(core::state().setup.SetupResultEdit, 0);
         }},
        {"file numbers per section as True", {{"FileNoSetup", "True"}}, [](frmSetup &w) { EXPECT_TRUE(w.optPerSection->isChecked()); }},
        {"file numbers per section as saved", {{"FileNoSetup", "1"}}, [](frmSetup &w) { EXPECT_TRUE(w.optPerSection->isChecked()); }},
        {"file numbers for all sections", {{"FileNoSetup", "0"}}, [](frmSetup &w) { EXPECT_TRUE(w.OptAll->isChecked()); }},
        {"an unreadable guard and an unreadable switch",
         {{"LoginID", "abc"}, {"ExStat", "abc"}},
         [](frmSetup &w) {
             // The two unreadable values go opposite ways. LoginID, which makes a save ask for the
             // administrator, counts as on; ExStat, an ordinary switch, counts as off and its
             // column name goes into the diagnostics.
             EXPECT_TRUE(w.chkLoginID->isChecked());
             EXPECT_FALSE(w.chkExStat->isChecked());
             EXPECT_TRUE(frame().diagnostics().contains(QLatin1String("ExStat")));
         }},
        {"texts and numbers",
         {{"FileNumber", "120"}, {"FileNoPrefix", "X-"}, {"Markup", 1.5}, {"MarkUpOperator", "*"},
          {"HMOFileNum", "H"}, {"ResultEdit", 2}, {"PACSProvider", "TAVEMO"}, {"Pacs", "1"},
          {"CancelRequestByStatus", "1"}, {"BGImage", "1"}},
         [](frmSetup &w) {
             // Here the values are mixed text, numbers and switches. A number is shown without
             // padding: the stored 1.5 appears as "1.5" and the stored 2 as "2".
             EXPECT_EQ(w.txtFileNo->text(), QStringLiteral("120"));
             EXPECT_EQ(w.txtPrefix->text(), QStringLiteral("X-"));
             EXPECT_EQ(w.txtMarkupRate->text(), QStringLiteral("1.5"));
             // MarkUpOperator is shown in txtStatOperator. The box called txtOperator is a
             // different one, so the control names are no guide to the column.
             EXPECT_EQ(w.txtStatOperator->text(), QStringLiteral("*"));
             EXPECT_EQ(w.txtHMOFileNum->text(), QStringLiteral("H"));
             EXPECT_EQ(w.txtResultEdit->text(), QStringLiteral("2"));
             EXPECT_TRUE(w.optTavemo->isChecked());
             EXPECT_TRUE(w.chkEnablePACS->isChecked());
             EXPECT_TRUE(w.optCancelStatusPending->isChecked());
             EXPECT_TRUE(w.chkBGImage->isChecked());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the window kept from the previous case. Without this the load would run over
        // controls the last row had set, and the case would no longer be a first load.
        ui::windows().clear();
        // The previous case's row has to go before the next is added, so that X-ray has just one
        // set-up row.
        putInPlace(db(), "DELETE FROM radiology.tbRadioSetup");
        addSetupRow(db(), QStringLiteral("XR"), c.stored);
        open([&](frmSetup &w) { c.check(w); });
    }
}

// Switching from a department with films to one without clears the stock card before its own
// column is applied.
TEST_F(DbSettingsWindow, ASwitchToADepartmentWithoutFilmsClearsTheStockCard)
{
    addSetupRow(db(), QStringLiteral("XR"), {{"Film", "1"}, {"FilmStockCard", "1"}});
    // The rows differ only in Film, so the change in the box's enabled state after the switch
    // comes from Film, while its tick comes from FilmStockCard.
    addSetupRow(db(), QStringLiteral("CT"), {{"Film", "0"}, {"FilmStockCard", "1"}});
    open([](frmSetup &w) {
        // X-ray is shown first so that the box is really enabled before the switch; the greyed box
        // under CT is then a change and not just its starting state.
        w.optDepartment[1]->click();
        EXPECT_TRUE(w.chkFilmStockCard->isEnabled());
        w.optDepartment[2]->click();
        EXPECT_FALSE(w.chkFilmStockCard->isEnabled());
        EXPECT_TRUE(w.chkFilmStockCard->isChecked());   // its own column, set after films went off
    });
}

// A department without a setup row shows the start-up defaults, never the department shown
// before it, and SAVE writes those into its new row; the next opening has no department picked.
TEST_F(DbSettingsWindow, ADepartmentWithoutASetupShowsAndSavesTheDefaults)
{
    // CT gets no row on purpose. X-ray's values all differ from the defaults, so anything left
    // over from it would show: its Markup of 10, for example, must turn into 0 once CT is clicked.
    addSetupRow(db(), QStringLiteral("XR"), {{"Bonzi", "1"}, {"ExStat", "1"}, {"Film", "1"}, {"HMOFileNum", "HMO-XR"},
                                             {"Markup", "10"}, {"CashBasis", "3"},
                                             {"BeyondRegHrsFrom", "17:00:00"}, {"BeyondRegHrsTo", "07:30:00"}});
    frame().messages.expect(QStringLiteral("Record has been successfully saved."));
    open([](frmSetup &w) {
        w.optDepartment[1]->click();
        // These make sure X-ray's values were on screen before the switch, as the checks on CT
        // would prove little otherwise. A failed ASSERT leaves only this lambda, so open() still
        // closes the window.
        ASSERT_TRUE(w.chkBonzi->isChecked());
        ASSERT_EQ(w.txtHMOFileNum->text(), QStringLiteral("HMO-XR"));
        ASSERT_EQ(w.dtRegFrom->time(), QTime(17, 0));
        w.optDepartment[2]->click();
        for (const QCheckBox *off : {w.chkBonzi, w.chkExStat, w.chkFilm})
            EXPECT_FALSE(off->isChecked()) << off->text().toStdString();
        EXPECT_FALSE(w.chkFilmStockCard->isEnabled());
        EXPECT_EQ(w.txtHMOFileNum->text(), QString());
        EXPECT_EQ(w.txtMarkupRate->text(), QStringLiteral("0"));
        // X-ray has CashBasis 3. The default is the button that is stored as 2, as the saved row
        // shows below.
        EXPECT_TRUE(w.rbtnOPDRate->isChecked());
        EXPECT_EQ(w.dtRegFrom->time(), QTime(0, 0));
        EXPECT_EQ(w.dtRegTo->time(), QTime(0, 0));
        // CT has no row yet, so this save has to create one and not just change one.
        w.Command1->click();
    });
    // The stored form of what the window showed: the midnight in the time boxes is written as
    // "00:00:00", and the rbtnOPDRate button as "2".
    const std::pair<const char *, const char *> defaults[] = {
        {"Bonzi", "0"}, {"ExStat", "0"}, {"HMOFileNum", ""}, {"Markup", "0"}, {"CashBasis", "2"},
        {"BeyondRegHrsFrom", "00:00:00"}, {"BeyondRegHrsTo", "00:00:00"}};
    for (const auto &[name, value] : defaults)
        EXPECT_EQ(column(QStringLiteral("CT"), name), QLatin1String(value)) << name;
    // The save must touch only the picked department, so X-ray's row keeps its own text.
    EXPECT_EQ(column(QStringLiteral("XR"), "HMOFileNum"), QStringLiteral("HMO-XR"));
    // The windows are not cleared here: the window just used with CT picked is opened again and
    // must start with no department chosen.
    open([](frmSetup &w) {
        EXPECT_FALSE(w.Command1->isVisible());
        EXPECT_FALSE(w.SSTab1->isVisible());
    });
}

// Every control away from its default survives a save and a new opening, and the write gets the
// arguments in their order.
TEST_F(DbSettingsWindow, WhatIsSavedReadsBackAndTheWriteGetsItsArgumentsInOrder)
{
    addSetupRow(db(), QStringLiteral("XR"));
    addSetupRow(db(), QStringLiteral("CT"));
    QStringList before;
    // Lists the state of every check box, option, text box and time box the window holds. Finding
    // them by type means a newly added control is compared too, without a change here. Names and
    // texts go into the entries so that a difference can be traced to its control.
    const auto snapshot = [](frmSetup &w) {
        QStringList state;
        for (QCheckBox *c : w.findChildren<QCheckBox *>())
            state << c->objectName() + c->text() + (c->isChecked() ? QStringLiteral("=1") : QStringLiteral("=0"));
        // The department buttons share a parent and are left out by it, since they choose what is
        // shown and are not a saved setting. The first half of the test keeps index 1 from being
        // read while there are no buttons.
        for (QRadioButton *r : w.findChildren<QRadioButton *>())
            if (!w.optDepartment.empty() && r->parentWidget() != w.optDepartment[1]->parentWidget())
                state << r->text() + (r->isChecked() ? QStringLiteral("=1") : QStringLiteral("=0"));
        for (QLineEdit *e : w.findChildren<QLineEdit *>())
            state << e->text();
        for (QTimeEdit *t : w.findChildren<QTimeEdit *>())
            state << t->time().toString();
        return state;
    };
    // Recording has to be on before the save, as the argument check further down searches the
    // recorded calls.
    db().setRecordCalls(true);
    frame().messages.expect(QStringLiteral("Record has been successfully saved."));
    open([&](frmSetup &w) {
        w.optDepartment[1]->click();
        // Boxes that rule each other out cannot all be here. chkPassword is left out because,
        // stored beside the thumb print, it would win on the next load; chkByDepartment because
        // chkUnifiedSection clears it. Either would make the second snapshot differ for a reason
        // that has nothing to do with saving.
        for (QCheckBox *c : {w.chkBonzi, w.chkMerlin, w.chkDictation, w.chkLoginID, w.chkColorScheme, w.chkBGImage,
                             w.chkExStat, w.chkExPortable, w.chkExHoliday, w.chkExER, w.chkExBeyond, w.chkEROut,
                             w.chkERIn, w.chkERCash, w.chkVelmoraOut, w.chkVelmoraIn, w.chkVelmoraCash,
                             w.ChkSchedPerExam, w.chkAllowZeroOnHand, w.chkFilm, w.chkFilmStockCard,
                             w.chkAutoPrintForms, w.chkIPDRequestForm, w.chkCashRequestForm, w.chkOPDRequestForm,
                             w.chkCompanyRates, w.chkAddNurseRequests, w.chkOutsideDoctors, w.chkSupplyNoPrice,
                             w.chkWalkIn, w.chkClientForm, w.chkSuppliesZero, w.chkItemPF, w.chkItemReaderFee,
                             w.chkCancelRequestBy, w.chkOPDRequesting, w.chkPrepaidRequests, w.ChkSeparateCSforRF,
                             w.chkReason, w.chkSignature, w.chkResultDLL, w.chkResultsUpdateByRad, w.chkFormatted,
                             w.chkReasonEdit, w.chkThumbPrint, w.chkEditSameUser, w.chkDraftBySameUser,
                             w.chkEnablePACS, w.chkUnifiedSection, w.ChkCashBaseByPxType[0],
                             w.ChkCashBaseByPxType[1], w.ChkCashBaseByPxType[2]})
            c->setChecked(true);
        w.rbtnSocRate->setChecked(true);
        w.rbtnSocialized->setChecked(true);
        w.optPerSection->setChecked(true);
        w.optCancelStatusPending->setChecked(true);
        w.optSiemens->setChecked(true);
        // The numbers are all different, so two arguments that changed places would be noticed.
        // The operators are drawn from + - * / and have to repeat.
        const std::pair<QLineEdit *, const char *> texts[] = {
            {w.txtMarkupRate, "10"}, {w.txtMrkupRate, "2.5"}, {w.txtOperator, "*"}, {w.txtCompanyMarkup, "7"},
            {w.txtFileNo, "99"}, {w.txtPrefix, "XR-"}, {w.txtMarkUpLimit, "50"}, {w.txtMarkUpLimitOperator, "-"},
            {w.txtBRegHrsRate, "20"}, {w.txtBRegHrsOperator, "/"}, {w.txtStatOperator, "+"}, {w.txtERPatient, "30"},
            {w.txtEROperator, "*"}, {w.txtHoliday, "40"}, {w.txtHolidayOperator, "+"}, {w.txtHMOFileNum, "HMO"},
            {w.txtCashFileNum, "CASH"}, {w.txtVelmoraFileNum, "VEL"}, {w.txtResultEdit, "5"},
        };
        for (const auto &[edit, text] : texts)
            edit->setText(QLatin1String(text));
        // These two times are checked again as arguments 22 and 23, in the form "18:00:00" and
        // "06:30:00".
        w.dtRegFrom->setTime(QTime(18, 0));
        w.dtRegTo->setTime(QTime(6, 30));
        // Taken once every control is set and before SAVE, so it holds what the user saw and not
        // what the save might have changed in the window.
        before = snapshot(w);
        w.Command1->click();
    });
    // The department has to be clicked again, as an opening starts with none picked. The click
    // loads X-ray from its row, and every entry must match the snapshot taken before the save.
    open([&](frmSetup &w) {
        w.optDepartment[1]->click();
        EXPECT_EQ(snapshot(w), before);
    });

    // The name is matched loosely, as a part and in either case, and the count of 87 arguments
    // picks out the write itself from any other call of that name.
    const auto call = std::find_if(db().calls().begin(), db().calls().end(), [](const db::ProcedureCall &c) {
        return c.name.contains(QLatin1String("Sp_RadioSetup"), Qt::CaseInsensitive) && c.arguments.size() == 87;
    });
    // Has to stop the test here, as the loop below reads through call.
    ASSERT_NE(call, db().calls().end());
    // Positions count from 1, as the procedure's parameters do. Positions that are not listed,
    // such as 16 and 17, are not compared. When a parameter is added or moved, every later
    // position here moves with it, and so does the count of 87.
    const std::pair<int, QVariant> expected[] = {
        {1, "2"},   {2, "XR"},  {3, "3"},      {4, ""},     {5, "ADM"},   {6, "10"},    {7, "2.5"},  {8, "*"},
        {9, "1"},   {10, "4"},  {11, "7"},     {12, "1"},   {13, "99"},   {14, "XR-"},  {15, "1"},   {18, "50"},
        {19, "-"},  {20, "20"}, {21, "/"},     {22, "18:00:00"}, {23, "06:30:00"}, {24, "+"}, {25, "30"},
        {26, "*"},  {27, "40"}, {28, "+"},     {29, "1"},   {30, "1"},    {32, "0"},    {38, "1"},   {45, "1"},
        {48, "0"},  {50, "1"},  {59, "HMO"},   {60, "CASH"}, {61, "1"},   {63, "VEL"},  {65, "1"},   {66, "5"},
        {67, "1"},  {72, "0"},  {76, "1"},     {80, "URL"}, {81, "1"},    {82, "1"},    {83, 1},     {84, 0},
        {85, 0},    {86, "1"},  {87, "1"},
    };
    // The list in the call counts from 0, so position 66, the result edits of "5", is read at
    // index 65. Both sides are compared as text, which lets the number 1 match a "1".
    for (const auto &[position, value] : expected)
        EXPECT_EQ(call->arguments[size_t(position - 1)].toString(), value.toString()) << "argument " << position;
}

// What SAVE does beside the row: unified sections on every department, zero on hand on the
// saved one, the chosen slot's number for the workstation, the switches at once, the message.
TEST_F(DbSettingsWindow, SaveSetsTheSharedSwitchesTheSlotAndTheMessage)
{
    // A third department shows that unified sections reach every set-up row and not just the saved
    // department and the current one.
    staff::addDepartment(db(), {3, QStringLiteral("US"), QStringLiteral("ULTRA"), QStringLiteral("ULTRASOUND")});
    for (const char *department : {"XR", "CT", "US"})
        addSetupRow(db(), QLatin1String(department));
    frame().messages.expect(QStringLiteral("Record has been successfully saved. Press OK to continue."));
    open([](frmSetup &w) {
        // CT is saved while X-ray was the current department, so a write that went to the wrong
        // row would show in the AllowZeroOnHand checks below.
        w.optDepartment[2]->click();
        w.chkByDepartment->setChecked(true);
        // Slot 3 is chosen while its frame is still enabled. Ticking unified sections afterwards
        // disables the frame, yet the save must still store this slot.
        w.optByDepartment[3]->setChecked(true);
        w.chkUnifiedSection->setChecked(true);   // clears "By Modality Enabilities"; the choice stays
        EXPECT_FALSE(w.fraByDepartment->isEnabled());
        w.chkAllowZeroOnHand->setChecked(true);
        w.chkBonzi->setChecked(true);
        w.Command1->click();
        EXPECT_TRUE(w.isVisible());   // the window stays open
    });
    // This message carries no icon, unlike the notice about registering the workstation, which
    // uses ui::Information.
    const ui::Message &shown = frame().messages.shown().back();
    EXPECT_EQ(shown.title, QStringLiteral("Radiology"));
    EXPECT_EQ(shown.icon(), ui::Style(0));
    for (const char *department : {"XR", "CT", "US"})
        EXPECT_EQ(column(QLatin1String(department), "UnifiedSections"), QStringLiteral("1")) << department;
    EXPECT_EQ(column(QStringLiteral("CT"), "AllowZeroOnHand"), QStringLiteral("1"));
    EXPECT_EQ(column(QStringLiteral("XR"), "AllowZeroOnHand"), QStringLiteral("0"));
    // The slot is stored in the workstation's own settings and not in the database. It is the
    // number of the chosen button, 3, although the department that was saved is CT in slot 2.
    EXPECT_EQ(settings::GetSetting(QStringLiteral("RURUVORIRUZERAD"), QStringLiteral("LOGINSETTINGS"),
                                   QStringLiteral("RadiologyDepartment")),
              QStringLiteral("3"));
    // The program's switches follow the save at once, without a new log-in or a new opening of the
    // window.
    EXPECT_TRUE(core::state().setup.SetupBonzi);
    EXPECT_TRUE(core::state().setup.SetupAllowZeroOnHand);
}

// Two workstations show X-ray's set-up and the feature settings. The first saves both; the
// second's saves, over what it no longer shows, are refused naming the first's user and the time,
// its boxes keep what was typed, and nothing of it is stored.
TEST_F(DbSettingsWindow, ASaveOverSettingsChangedSinceTheWindowShowedThemIsRefused)
{
    for (const char *department : {"XR", "CT"})
        addSetupRow(db(), QLatin1String(department));
    db().execute("INSERT INTO radiology.tbRisSettings (SettingID, SettingName, SettingValue) VALUES "
                 "(18, 'Email sender', 'old@hospital.example')");
    // Stands for the second workstation. It is built directly because open() uses the one kept
    // form and two windows are needed at once; its load is therefore called by hand.
    frmSetup second;
    second.Form_Load();
    second.show();
    // The second window must read the set-up and the feature settings before the first one saves.
    // What it loads here is the state its later saves are held against.
    second.optDepartment[1]->click();
    second.grdFeatures->setRow(1);
    // Setting the row does not count as the user's click, so the signal is sent by hand; the click
    // is what puts the setting into the edit box.
    Q_EMIT second.grdFeatures->Click();

    frame().messages.expect(QStringLiteral("Record has been successfully saved. Press OK to continue."));
    // The first workstation saves the set-up and then a feature setting. One message is queued for
    // both, because a feature setting that is saved shows none.
    open([](frmSetup &w) {
        w.optDepartment[1]->click();
        w.chkBonzi->setChecked(true);
        w.Command1->click();
        w.grdFeatures->setRow(1);
        Q_EMIT w.grdFeatures->Click();
        w.txtSet->setText(QStringLiteral("first@hospital.example"));
        w.cmdSaveFeature->click();
    });
    // Builds the full refusal text. It can be exact because the database's clock is fixed and both
    // windows run as ADM; only the name of the record differs between the two refusals.
    const auto refusal = [](const char *record) {
        return QStringLiteral("ADM changed the %1 on %2, after this window loaded it. Nothing was saved; what you "
                              "typed is still in the window. Open the record again to see the change, then make yours.")
            .arg(QLatin1String(record), rt::GeneralDate(TestDatabase::FixedNow));
    };
    // The second window changes a different box from the one the first changed, and is refused all
    // the same: the check covers the whole set-up and not single fields.
    second.chkAllowZeroOnHand->setChecked(true);
    frame().messages.expect(refusal("department set-up of XR"));
    second.Command1->click();
    EXPECT_TRUE(second.chkAllowZeroOnHand->isChecked());
    EXPECT_EQ(column(QStringLiteral("XR"), "AllowZeroOnHand"), QStringLiteral("0"));

    // The same rule for the feature settings: the typed text stays in the box, and the table keeps
    // what the first window stored.
    second.txtSet->setText(QStringLiteral("second@hospital.example"));
    frame().messages.expect(refusal("feature settings"));
    second.cmdSaveFeature->click();
    EXPECT_EQ(second.txtSet->text(), QStringLiteral("second@hospital.example"));
    EXPECT_EQ(db().query("SELECT SettingValue FROM radiology.tbRisSettings WHERE SettingID = 18").text(0, 0),
              QStringLiteral("first@hospital.example"));
}

// Bad input names its box, brings it forward with the focus in it and writes nothing; a half is
// rounded to even. (The box of result edits takes three characters, so a number beyond the range
// cannot be typed.)
TEST_F(DbSettingsWindow, RefusedInputWritesNothing)
{
    addSetupRow(db(), QStringLiteral("XR"));
    // refusal is only a part of the expected message, and stored is checked only for cases that
    // save. A case without a refusal expects the message of a successful save.
    struct Case
    {
        const char *edits;
        const char *rate;
        const char *refusal;   // nullptr: saved
        const char *stored;
    };
    // The two boxes treat empty text differently: empty result edits are refused, an empty rate is
    // saved. For the rounding, 2.5 becomes 2 and 3.5 becomes 4; rounding halves up would give 3
    // for the first.
    const Case cases[] = {
        {"abc", "0", "No. of Result Edits:", nullptr},
        {"", "0", "No. of Result Edits:", nullptr},
        {"1", "1.2.", "Portable Mark-up", nullptr},
        {"2.5", "", nullptr, "2"},
        {"3.5", "1", nullptr, "4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.edits) + " / " + c.rate);
        ui::windows().clear();
        frame().messages.expect(QLatin1String(c.refusal ? c.refusal : "successfully saved"));
        open([&](frmSetup &w) {
            w.optDepartment[1]->click();
            // Setting the text sends no key presses, so a filter on typed keys cannot hold these
            // values back and the save itself has to judge them.
            w.txtResultEdit->setText(QLatin1String(c.edits));
            w.txtMrkupRate->setText(QLatin1String(c.rate));
            // Bonzi serves as the marker for a write: the row has it at 0, so a 1 afterwards means
            // that the save went through.
            w.chkBonzi->setChecked(true);
            w.Command1->click();
            if (c.refusal) {
                // Only the case with "1.2." fails on the rate; the other refusals concern the
                // result edits. A visible box shows that its page was brought forward, since a box
                // on a covered page is not visible.
                QLineEdit *refused = c.rate == std::string("1.2.") ? w.txtMrkupRate : w.txtResultEdit;
                EXPECT_TRUE(refused->isVisible());
                EXPECT_EQ(w.focusWidget(), refused);
            }
        });
        // Checked within the loop so that a message that did not come is reported under the case
        // that expected it.
        frame().messages.verify();
        EXPECT_EQ(column(QStringLiteral("XR"), "Bonzi"), QLatin1String(c.refusal ? "0" : "1"));
        if (c.stored) {
            EXPECT_EQ(column(QStringLiteral("XR"), "ResultEdit"), QLatin1String(c.stored));
        }
        // The row is kept from case to case, so the marker has to go back to 0 or a refused case
        // would look as if it had been written.
        putInPlace(db(), "UPDATE radiology.tbRadioSetup SET Bonzi = '0'");
    }
}

// A write that fails leaves the row, the switches and the workstation's key as they were.
TEST_F(DbSettingsWindow, AFailedWriteChangesNothing)
{
    addSetupRow(db(), QStringLiteral("XR"));
    frame().messages.expect(QString());   // the program's error message, saying what failed
    open([this](frmSetup &w) {
        w.optDepartment[1]->click();
        w.chkBonzi->setChecked(true);
        // A slot is picked as well, since a save that worked would store its number; the absent
        // key below therefore means something.
        w.chkByDepartment->setChecked(true);
        w.optByDepartment[1]->setChecked(true);
        // The table goes only after the department has been loaded, so the load works and it is
        // the save that fails. From here on column() has no table to read, and the test looks at
        // the program's state and the workstation's key instead.
        db().execute("DROP TABLE radiology.tbRadioSetup");
        w.Command1->click();
    });
    EXPECT_FALSE(core::state().setup.SetupBonzi);
    EXPECT_TRUE(settings::GetSetting(QStringLiteral("RURUVORIRUZERAD"), QStringLiteral("LOGINSETTINGS"),
                                     QStringLiteral("RadiologyDepartment"))
                    .isEmpty());
}

// The administrator check on "Login ID on Saving Item." as it stood before the save, and the
// acting user sent as argument 5.
TEST_F(DbSettingsWindow, TheGateAndTheActingUser)
{
    // A1 is the administrator whom answerAdministrator() logs in as. ADM, who works in the window,
    // is not given that right.
    staff::addEmployee(db(), QStringLiteral("A1"), QStringLiteral("pw"), QStringLiteral("IMG"));
    staff::grantRight(db(), QStringLiteral("A1"), QStringLiteral("A"));
    // Set up for the tests in which the administrator's log-in comes up; the others do without it.
    components::globals().DeptUser = std::make_unique<components::DeptUser>();
    struct Case
    {
        const char *stored;   // LoginID before the save
        bool ticked;          // "Login ID on Saving Item." at the save
        const char *password; // the administrator's answer; nullptr: no check expected
        bool written;
        const char *acting;
    };
    // The stored LoginID decides, not the box. In the third case it is 1 and the box is cleared,
    // so the log-in still comes up and the write names A1 in place of ADM. In the last case the
    // wrong password stops the save, so there is no acting user to compare.
    const Case cases[] = {
        {"0", true, nullptr, true, "ADM"},   // ticking it does not ask for this save
        {"0", false, nullptr, true, "ADM"},
        {"1", false, "pw", true, "A1"},      // clearing it still asks for this save
        {"1", true, "wrong", false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.ticked ? " ticked" : " cleared"));
        ui::windows().clear();
        // Each case needs its own LoginID in the row, and an earlier case may have saved a
        // different one.
        putInPlace(db(), "DELETE FROM radiology.tbRadioSetup");
        addSetupRow(db(), QStringLiteral("XR"), {{"LoginID", c.stored}});
        // Calls recorded for the previous case are dropped, or the search below could find an
        // earlier write and take it for this one.
        db().clearCalls();
        db().setRecordCalls(true);
        // The answer has to be waiting before the window opens, as the log-in comes up in the
        // middle of the click on SAVE. No answer is registered where none should be asked for.
        if (c.password)
            answerAdministrator(c.password);
        frame().messages.expect(QLatin1String(c.written ? "successfully saved" : "Access denied!"));
        open([&](frmSetup &w) {
            w.optDepartment[1]->click();
            w.chkLoginID->setChecked(c.ticked);
            w.chkBonzi->setChecked(true);
            w.Command1->click();
        });
        frame().messages.verify();
        frame().windows.verify();
        EXPECT_EQ(column(QStringLiteral("XR"), "Bonzi"), QLatin1String(c.written ? "1" : "0"));
        const auto call = std::find_if(db().calls().begin(), db().calls().end(), [](const db::ProcedureCall &p) {
            return p.arguments.size() == 87;
        });
        // Works in both directions: a case that saves must have made the call, and a refused one
        // must not have made it.
        ASSERT_EQ(call != db().calls().end(), c.written);
        if (c.written) {
            // Index 4 is argument 5, the acting user.
            EXPECT_EQ(call->arguments[4].toString(), QLatin1String(c.acting));
        }
        // The administrator's code must be gone after each case, refused or not, so that one
        // approval does not carry over to the next save.
        EXPECT_TRUE(core::state().session.AdminEmployeeCode.isEmpty());
    }
}

// Types real keys into each box, because the filters act on key presses and text set by the
// program would pass them by.
TEST_F(DbSettingsWindow, TheRateOperatorAndCounterBoxesTakeOnlyTheirKeys)
{
    addSetupRow(db(), QStringLiteral("XR"));
    open([](frmSetup &w) {
        struct Case
        {
            QLineEdit *box;
            const char *typed;
            const char *shown;
        };
        const Case cases[] = {
            {w.txtStatOperator, "a+1-*/", "+-*/"},
            {w.txtOperator, "x*", "*"},
            {w.txtMarkupRate, "1a.2", "1.2"},       // the point passes, letters do not
            {w.txtMrkupRate, "1.2.", "1.2."},       // several points pass: the save refuses them
            {w.txtCompanyMarkup, "7 %", "7"},
            {w.txtFileNo, "A12", "12"},
            {w.txtPrefix, "XR-", "XR-"},            // no filter
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.typed);
            c.box->clear();
            QTest::keyClicks(c.box, QLatin1String(c.typed));
            EXPECT_EQ(c.box->text(), QLatin1String(c.shown));
        }
        // The box still holds "1.2" from its case above. Backspace must pass the filter although
        // it is no digit, and takes off the 2.
        QTest::keyClick(w.txtMarkupRate, Qt::Key_Backspace);
        EXPECT_EQ(w.txtMarkupRate->text(), QStringLiteral("1."));
        bool entered = false;
        QObject handlerScope;   // the window outlives the flag; the handler must not
        QObject::connect(w.txtMarkupRate, &QLineEdit::returnPressed, &handlerScope, [&entered] { entered = true; });
        QTest::keyClick(w.txtMarkupRate, Qt::Key_Return);
        // The Return key is held back in this box, so the line edit does not report it.
        EXPECT_FALSE(entered);
    });
}

// Twelve department buttons and eleven by-modality ones at most; both stop at an empty slot.
TEST_F(DbSettingsWindow, TheButtonsStopAtTheirCountOrAtTheFirstEmptySlot)
{
    // Adds slots 3 to 13 to the fixture's two, which makes thirteen departments, one more than
    // there are buttons. The codes are padded to two digits, D03 to D13, so slot 12 shows D12.
    for (int i = 3; i <= 13; ++i)
        staff::addDepartment(db(), {i, QStringLiteral("D%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("F%1").arg(i),
                                    QStringLiteral("SECTION %1").arg(i)});
    addSetupRow(db(), QStringLiteral("XR"));
    open([](frmSetup &w) {
        // isHidden() asks only about the button itself. isVisible() would be false for the
        // by-modality buttons in any case, as the tabs they are on stay hidden until a department
        // is clicked.
        EXPECT_FALSE(w.optDepartment[12]->isHidden());
        EXPECT_EQ(w.optDepartment[12]->text(), QStringLiteral("D12"));
        EXPECT_EQ(w.optDepartment[2]->toolTip(), QStringLiteral("CTSCAN"));
        EXPECT_FALSE(w.optByDepartment[11]->isHidden());
    });
    ui::windows().clear();
    // Only the code of slot 4 is emptied, and slots 5 to 13 stay filled. The buttons must end at
    // slot 3 and not skip over the gap.
    putInPlace(db(), "UPDATE radiology.tbRadiologyRevenues SET RevenueID = '' WHERE RevenueID = 'D04'");
    open([](frmSetup &w) {
        EXPECT_FALSE(w.optDepartment[3]->isHidden());
        EXPECT_TRUE(w.optDepartment[4]->isHidden());
        EXPECT_TRUE(w.optByDepartment[4]->isHidden());
    });
}

// The notice hangs on the marker in the current section's name and comes up while the window
// opens.
TEST_F(DbSettingsWindow, TheFallbackDepartmentIsNoted)
{
    addSetupRow(db(), QStringLiteral("XR"));
    core::state().department.CurrentSectionName = QStringLiteral("X-RAY - [Default Department]");
    frame().messages.expect(QStringLiteral("There is no department added to your account.\nPlease Contact IT Department "
                                           "to add department.[UserManager]\n\nDefault department activated."));
    // No action is needed: opening the window is enough to bring the message.
    open([](frmSetup &) {});
    EXPECT_EQ(frame().messages.shown().back().title, QStringLiteral("Vezarorizi Ruzader Azaduz"));
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Information);
}

// --- The tabs that act at once ---

QString option(const char *section, const char *key)
{
    return settings::GetSetting(QStringLiteral("RURUVORIRUZERAD"), QLatin1String(section), QLatin1String(key),
                                QStringLiteral("<none>"));
}

// Each option box stores its key as the user clicks it (and the program's value with it); the
// load shows the stored value, or what the program takes an absent key for, and stores nothing.
TEST_F(DbSettingsWindow, TheUsersOptionsAreStoredAsTheyAreClicked)
{
    addSetupRow(db(), QStringLiteral("XR"));
    open([](frmSetup &w) {
        // on and off are the exact texts stored for a ticked and a cleared box. They differ from
        // key to key, "1" and "0" for some and "True" and "False" for others.
        struct Case
        {
            QCheckBox *box;
            const char *section;
            const char *key;
            const char *on;
            const char *off;
        };
        const Case cases[] = {
            {w.chkServer, "MAINFORM", "SHOWSERVERNAME", "1", "0"},
            {w.chkDisAbleNotice, "DISABLENOTICEMERLINBONZI", "ISENABLED", "1", "0"},
            {w.chkPatientList, "REPORTING", "EXPORTENABLE", "True", "False"},
            {w.chkLineBreak, "RESULTENTRY", "LINEBREAK", "True", "False"},
            {w.chkResultDirectPrint, "RESULTENTRY", "DIRECTRESULTPRINTING", "1", "0"},
            {w.chkAutoClose, "FRMRESULTENTRY", "AUTOCLOSEPACS", "1", "0"},
            {w.chkPendingRequest, "PENDINGNURSEREQUEST", "AUTOLOADPENDINGREQUEST", "1", "0"},
            {w.chkAllDateSearchRequest, "FRMSTATUSPATIENTLIST", "SEARCHALLDATE", "1", "0"},
            {w.chkExcludeTaggedSupply, "FRMSTATUSPATIENTLIST", "EXCLUDETAGGEDSUPPLY", "1", "0"},
            {w.chkEditProcPrice, "UPDATEPROCPRICE", "ISENABLED", "1", "0"},
            {w.chkRequestStatus, "ENABLEALLDATESEARCHREQUEST", "ISENABLED", "1", "0"},
        };
        // Nothing is stored by the load; an absent key shows as the program reads it.
        for (const Case &c : cases)
            EXPECT_EQ(option(c.section, c.key), QStringLiteral("<none>")) << c.key;
        // An absent key does not mean off for every option: the pending requests start cleared,
        // the search over all dates starts ticked.
        EXPECT_FALSE(w.chkPendingRequest->isChecked());
        EXPECT_TRUE(w.chkAllDateSearchRequest->isChecked());
        EXPECT_FALSE(w.chkAutoPacs->isChecked());

        core::Session &s = core::state().session;
        for (const Case &c : cases) {
            SCOPED_TRACE(c.key);
            // The starting state differs between the boxes, so the expected text depends on it.
            // The search over all dates starts ticked: its first click stores "0" and its second
            // "1". click() is used because setChecked() would not send the clicked signal of a
            // user's click.
            const bool wasOn = c.box->isChecked();
            c.box->click();
            EXPECT_EQ(option(c.section, c.key), QLatin1String(wasOn ? c.off : c.on));
            c.box->click();
            EXPECT_EQ(option(c.section, c.key), QLatin1String(wasOn ? c.on : c.off));
        }
        // The loop clicked each box twice and so left it as it began; one more click turns the
        // pending requests on and the search over all dates off.
        w.chkPendingRequest->click();   // on
        EXPECT_TRUE(s.AutoLoadPendingRequest);
        w.chkAllDateSearchRequest->click();   // off
        EXPECT_FALSE(s.SearchAllDate);
        w.chkAutoClose->click();   // on
        EXPECT_EQ(s.AutoClosePacs, QStringLiteral("1"));
        w.chkAutoPacs->click();   // read, never stored
        EXPECT_EQ(option("TAVEMOSETUP", "AUTOSHOWPACS"), QStringLiteral("<none>"));
    });
    // A new opening shows what was stored.
    ui::windows().clear();
    // Written past the window: its own box stores only True or False here, and the 5 shows how
    // other stored numbers are read. The key for the automatic display has to be written this way
    // too, as its box stores nothing.
    settings::SaveSetting(QStringLiteral("RURUVORIRUZERAD"), QStringLiteral("RESULTENTRY"), QStringLiteral("LINEBREAK"),
                          QStringLiteral("5"));
    settings::SaveSetting(QStringLiteral("RURUVORIRUZERAD"), QStringLiteral("TAVEMOSETUP"), QStringLiteral("AUTOSHOWPACS"),
                          QStringLiteral("1"));
    open([](frmSetup &w) {
        // These two states come from the single clicks made in the first window, stored then and
        // read back now.
        EXPECT_TRUE(w.chkPendingRequest->isChecked());
        EXPECT_FALSE(w.chkAllDateSearchRequest->isChecked());
        EXPECT_TRUE(w.chkLineBreak->isChecked());   // a non-zero number means true
        EXPECT_TRUE(w.chkAutoPacs->isChecked());
        EXPECT_FALSE(w.chkPatientList->isChecked());   // never loaded
    });
}

// The two boxes look alike but follow different rules on Enter: the print copies are trimmed and
// must be a number, while the line breaks are stored as typed.
TEST_F(DbSettingsWindow, PrintCopiesAndLineBreaksAreStoredOnEnter)
{
    addSetupRow(db(), QStringLiteral("XR"));
    // One message is queued although "abc" is entered twice, since only the print copies refuse
    // it.
    frame().messages.expect(QStringLiteral("Invalid Entry."));
    open([](frmSetup &w) {
        // Neither key is stored yet, so the boxes show the program's own values for them.
        EXPECT_EQ(w.txtPrintCopies->text(), QStringLiteral("1"));
        EXPECT_EQ(w.txtTotalLineBreaks->text(), QStringLiteral("43"));
        // The spaces are taken off, so " 2 " is stored as "2". The "abc" after it is refused and
        // leaves that 2 in place.
        w.txtPrintCopies->setText(QStringLiteral(" 2 "));
        QTest::keyClick(w.txtPrintCopies, Qt::Key_Return);
        EXPECT_EQ(option("RESULTENTRY", "RESULTPRINTCOPIES"), QStringLiteral("2"));
        w.txtPrintCopies->setText(QStringLiteral("abc"));
        QTest::keyClick(w.txtPrintCopies, Qt::Key_Return);
        EXPECT_EQ(option("RESULTENTRY", "RESULTPRINTCOPIES"), QStringLiteral("2"));
        w.txtTotalLineBreaks->setText(QStringLiteral("abc"));
        QTest::keyClick(w.txtTotalLineBreaks, Qt::Key_Return);
        EXPECT_EQ(option("RESULTENTRY", "TOTALLINEBREAKSPERPAGE"), QStringLiteral("abc"));

        // The mail texts do not go by Enter: the button stores the sender, the subject and the
        // body together, and the body is the built-in one because the test does not touch it.
        w.txtSender->setText(QStringLiteral("xray@hospital.example"));
        w.cmdSMSEmailUpdate->click();
        EXPECT_EQ(option("SMSEMAIL", "EMAILSENDER"), QStringLiteral("xray@hospital.example"));
        EXPECT_EQ(option("SMSEMAIL", "DEFAULTSUBJECT"), QString());
        // The built-in body says the result comes as a PDF, and sends nobody elsewhere.
        const QString body = option("SMSEMAIL", "DEFAULTBODY");
        EXPECT_TRUE(body.contains(QLatin1String("result of your examination as a PDF file"))) << body.toStdString();
        EXPECT_FALSE(body.contains(QLatin1String("http"), Qt::CaseInsensitive)) << body.toStdString();
        EXPECT_FALSE(body.contains(QLatin1String("download"), Qt::CaseInsensitive)) << body.toStdString();
    });
    const ui::Message &invalid = frame().messages.shown().back();
    EXPECT_EQ(invalid.title, QStringLiteral("Vezarorizi Ruzader Azaduz"));
    EXPECT_EQ(invalid.icon(), ui::Information);
}

TEST_F(DbSettingsWindow, RegisteringTheWorkstationStoresItsAccessAndSetsItAtOnce)
{
    addSetupRow(db(), QStringLiteral("XR"));
    core::state().workstation.WorkstationName = QStringLiteral("WS1");
    // The order matters. The first pass, all cleared, adds the workstation's row; the second, all
    // ticked, must change that same row, and the count of 1 would fail if it added another.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "all ticked" : "all cleared");
        ui::windows().clear();
        frame().messages.expect(QStringLiteral("Computer was registered to database."));
        open([on](frmSetup &w) {
            for (QCheckBox *c : {w.chkResultEntry, w.chkCharging, w.chkPrevResults})
                c->setChecked(on);
            w.cmdRegister->click();
        });
        const QString flag = on ? QStringLiteral("1") : QStringLiteral("0");
        const db::Recordset row = db().query("SELECT ResultEntry, Charging, PrevResults FROM radiology.tbRadioWorkstationAccess "
                                             "WHERE WorkstationName = 'WS1'");
        // A second row for WS1 would be caught here, and reading row 0 below needs one to be
        // there.
        ASSERT_EQ(row.count(), 1);
        for (const char *name : {"ResultEntry", "Charging", "PrevResults"})
            EXPECT_EQ(row.text(0, QLatin1String(name)), flag) << name;
        // The running program takes over the new access straight after the registration; it does
        // not wait for the next start.
        const core::WorkstationAccess &access = core::state().workstation;
        EXPECT_EQ(access.WorkstationResultEntry, on);
        EXPECT_EQ(access.WorkstationCharging, on);
        EXPECT_EQ(access.WorkstationPrevResults, on);
        EXPECT_EQ(frame().messages.shown().back().icon(), ui::Information);
        EXPECT_EQ(frame().messages.shown().back().title, QStringLiteral("Radiology"));
    }
    // A new opening shows the stored registration.
    ui::windows().clear();
    // The last pass ticked all three boxes, so the stored row must show charging as ticked.
    open([](frmSetup &w) { EXPECT_TRUE(w.chkCharging->isChecked()); });
}

// The access of the running program may change only after the write has succeeded; otherwise the
// session would act on rights the table does not hold.
TEST_F(DbSettingsWindow, AFailedRegistrationLeavesTheSessionsAccessAsItWas)
{
    addSetupRow(db(), QStringLiteral("XR"));
    core::WorkstationAccess &access = core::state().workstation;
    access.WorkstationName = QStringLiteral("WS2");
    // All three start as false and all three boxes are then ticked, so a value taken over too
    // early would turn true.
    access.WorkstationResultEntry = false;
    access.WorkstationCharging = false;
    access.WorkstationPrevResults = false;
    // WS2 has no row yet, so registering it needs an insert, and that is what is made to fail.
    refuseWrites(database(), QStringLiteral("radiology"), QStringLiteral("tbRadioWorkstationAccess"),
                 QStringLiteral("INSERT"));
    frame().messages.expect(QStringLiteral("refused"));
    open([](frmSetup &w) {
        for (QCheckBox *c : {w.chkResultEntry, w.chkCharging, w.chkPrevResults})
            c->setChecked(true);
        w.cmdRegister->click();
    });
    frame().messages.verify();
    // Looks through all the messages shown and not just the last, so a success notice before or
    // after the error would be found.
    for (const ui::Message &m : frame().messages.shown())
        EXPECT_FALSE(m.text.contains(QLatin1String("Computer was registered"))) << m.text.toStdString();
    EXPECT_TRUE(db().query("SELECT WorkstationName FROM radiology.tbRadioWorkstationAccess").empty());
    EXPECT_FALSE(access.WorkstationResultEntry);
    EXPECT_FALSE(access.WorkstationCharging);
    EXPECT_FALSE(access.WorkstationPrevResults);
}

// Saving a feature setting changes the table and the grid, but the value the program already works
// with stays until something else loads it.
TEST_F(DbSettingsWindow, AFeatureSettingIsStoredAndShownButTheProgramKeepsItsValue)
{
    addSetupRow(db(), QStringLiteral("XR"));
    // The second setting is there to show that the save changes only the chosen row.
    db().execute("INSERT INTO radiology.tbRisSettings (SettingID, SettingName, SettingValue) VALUES "
                 "(18, 'Email sender', 'old@hospital.example'), (34, 'Current registration', '0')");
    core::state().ris.RisEmailSender = QStringLiteral("old@hospital.example");
    frame().messages.expect(QStringLiteral("Choose a setting"));
    open([](frmSetup &w) {
        EXPECT_EQ(w.grdFeatures->TextMatrix(1, 0), QStringLiteral("18"));
        EXPECT_EQ(w.grdFeatures->ColWidth(1), 4000);
        w.cmdSaveFeature->click();   // nothing chosen yet

        // Row 0 holds the grid's headings, so setting 18 is in row 1. Column 0 is its number and
        // column 2 its value; the click puts its name in the caption and its value in the box.
        w.grdFeatures->setRow(1);
        Q_EMIT w.grdFeatures->Click();
        EXPECT_EQ(w.lblCaption->text(), QStringLiteral("Email sender"));
        EXPECT_EQ(w.txtSet->text(), QStringLiteral("old@hospital.example"));
        // The apostrophe would end a text literal in SQL, so the value arrives whole only if the
        // save does not paste it into the statement as it is.
        w.txtSet->setText(QStringLiteral("o'brien@hospital.example"));
        w.cmdSaveFeature->click();
        EXPECT_EQ(w.grdFeatures->TextMatrix(1, 2), QStringLiteral("o'brien@hospital.example"));
        // After a save the box and the caption are emptied, while the grid shows the new value
        // without being opened again.
        EXPECT_TRUE(w.txtSet->text().isEmpty());
        EXPECT_TRUE(w.lblCaption->text().isEmpty());
    });
    EXPECT_EQ(db().query("SELECT SettingValue FROM radiology.tbRisSettings WHERE SettingID = 18").text(0, "SettingValue"),
              QStringLiteral("o'brien@hospital.example"));
    EXPECT_EQ(db().query("SELECT SettingValue FROM radiology.tbRisSettings WHERE SettingID = 34").text(0, "SettingValue"),
              QStringLiteral("0"));
    EXPECT_EQ(core::state().ris.RisEmailSender, QStringLiteral("old@hospital.example"));
}

// A feature setting's Save asks for the administrator as the window's SAVE does, takes only a
// value of the setting's kind, and writes the value with its audit record; a refused value or a
// refused administrator stores nothing.
TEST_F(DbSettingsWindow, AFeatureSettingIsCheckedByItsKindAndSavedByTheAdministratorWithItsRecord)
{
    staff::addEmployee(db(), QStringLiteral("A1"), QStringLiteral("pw"), QStringLiteral("IMG"));
    staff::grantRight(db(), QStringLiteral("A1"), QStringLiteral("A"));
    components::globals().DeptUser = std::make_unique<components::DeptUser>();
    // The order of these rows is the order in the grid, which the row numbers in the cases rely
    // on.
    db().execute("INSERT INTO radiology.tbRisSettings (SettingID, SettingName, SettingValue) VALUES "
                 "(35, 'Send for payment', '1'), (38, 'Result print mode', '0'), (52, 'Largest quantity', '999'), "
                 "(53, 'Largest price or fee', '1000000.00')");
    struct Case
    {
        const char *name;
        int row;                 // 1: setting 35, 2: 38, 3: 52, 4: 53
        const char *typed;
        bool loginId;
        const char *password;    // the administrator's answer; nullptr: none asked
        const char *message;     // nullptr: none
        const char *stored;      // the setting's value afterwards
        const char *acting;      // who the audit record names; nullptr: no record
    };
    // The cases run in order on the same settings and nothing is put back between them. The last
    // one therefore expects 500, stored three cases earlier, and not the 999 it began with.
    const Case cases[] = {
        {"a quantity in letters", 3, "abc", false, nullptr,
         "The largest quantity must be a whole number from 1 to 1000000000.", "999", nullptr},
        {"a quantity of 0", 3, "0", false, nullptr, "The largest quantity must be a whole number from 1 to 1000000000.",
         "999", nullptr},
        {"a fraction of a quantity", 3, "2.5", false, nullptr,
         "The largest quantity must be a whole number from 1 to 1000000000.", "999", nullptr},
        {"a price in letters", 4, "much", false, nullptr,
         "The largest price or fee must be an amount above 0 and not above 9999999999999.99.", "1000000.00", nullptr},
        {"a switch that is no switch", 1, "yes", false, nullptr, "This setting is a switch: enter 1 (on) or 0 (off).",
         "1", nullptr},
        {"a print mode in letters", 2, "two", false, nullptr, "The result print mode must be a whole number.", "0",
         nullptr},
        {"a quantity, by the user", 3, "500", false, nullptr, nullptr, "500", "ADM"},
        {"a price, by the user", 4, "25000.50", false, nullptr, nullptr, "25000.50", "ADM"},
        {"a switch, by the administrator", 1, "0", true, "pw", nullptr, "0", "A1"},
        {"the administrator refused", 3, "700", true, "wrong", "Access denied!", "500", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set straight in the program's state, since this test adds no set-up row that it could be
        // loaded from. It decides whether the save asks for the administrator.
        core::state().setup.SetupLoginID = c.loginId;
        // Turns the grid row into its setting's number and has to match the rows inserted above.
        const int id = c.row == 1 ? 35 : c.row == 2 ? 38 : c.row == 3 ? 52 : 53;
        const auto setting = [&] {
            return db().query("SELECT SettingName, SettingValue FROM radiology.tbRisSettings WHERE SettingID = :id",
                              {{":id", id}});
        };
        // Read before the save, because the audit record is expected to name the old value.
        const db::Recordset old = setting();
        // The records of earlier cases stay in the table, so each case compares with the count
        // just before it and not with a fixed number.
        const qint64 records = db().query("SELECT COUNT(*) AS n FROM build_file.tbLogUserUpdate").integer(0, "n");
        if (c.password)
            answerAdministrator(c.password);
        if (c.message)
            frame().messages.expect(QLatin1String(c.message));
        open([&](frmSetup &w) {
            w.grdFeatures->setRow(c.row);
            Q_EMIT w.grdFeatures->Click();
            w.txtSet->setText(QLatin1String(c.typed));
            w.cmdSaveFeature->click();
        });
        frame().messages.verify();
        frame().windows.verify();
        EXPECT_EQ(setting().text(0, "SettingValue"), QLatin1String(c.stored));
        const qint64 now = db().query("SELECT COUNT(*) AS n FROM build_file.tbLogUserUpdate").integer(0, "n");
        if (c.acting) {
            EXPECT_EQ(now, records + 1);
            // For the first case that saves this gives "Change Feature Setting 52 Largest quantity
            // From 999 To 500". The three texts go in with one arg() call, so a percent sign in
            // one of them could not be taken for a place to fill.
            const QString action = QStringLiteral("Change Feature Setting %1 %2 From %3 To %4")
                                       .arg(id)
                                       .arg(old.text(0, "SettingName"), old.text(0, "SettingValue"), QLatin1String(c.stored));
            EXPECT_EQ(db().query("SELECT EmployeeID FROM build_file.tbLogUserUpdate WHERE Action = :action",
                                 {{":action", action}})
                          .text(0, "EmployeeID"),
                      QLatin1String(c.acting))
                << action.toStdString();
        } else {
            // A refused value or a refused administrator must leave no audit record either.
            EXPECT_EQ(now, records);
        }
    }
}

// A setting a later version added, whose row a database lacks, reads as its default and is saved
// like any other: its row is made, and the record names the default it replaced.
TEST_F(DbSettingsWindow, AnAddedSettingWithoutItsRowIsSavedFromItsDefault)
{
    // Calls the write directly, without the window, on a settings table to which this test has
    // added no rows.
    security::writeFeatureSetting(db(), 53, QStringLiteral("5000.00"), {QStringLiteral("ADM"), QStringLiteral("XRAY")});
    EXPECT_EQ(db().query("SELECT SettingName, SettingValue FROM radiology.tbRisSettings WHERE SettingID = 53")
                  .text(0, "SettingValue"),
              "5000.00");
    EXPECT_EQ(db().query("SELECT Action FROM build_file.tbLogUserUpdate").text(0, "Action"),
              "Change Feature Setting 53 Largest price or fee From 1000000.00 To 5000.00");
    // Setting 35 is not one that gets its row made for it: without a row it is refused by number.
    // The ADD_FAILURE is reached only when nothing was thrown, and an exception of another type
    // would leave the test and fail it.
    try {
        security::writeFeatureSetting(db(), 35, QStringLiteral("1"), {QStringLiteral("ADM"), QStringLiteral("XRAY")});
        ADD_FAILURE() << "a setting of no version was made";
    } catch (const limits::Refused &refused) {
        EXPECT_EQ(refused.message(), "Feature setting 35 is not in the settings table.");
    }
}

// Adds picture files to the settings fixture: writeFile() puts them in a folder of the test's own,
// and pictures() reads back what the window stored.
class DbSettingsPicture : public DbSettingsWindow
{
protected:
    // The file is closed when the function returns, so its bytes are on disk before a dialog hands
    // out the path. The check is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    QString writeFile(const char *name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The order by BGID makes row 0 the first picture stored, which is the row later saves must
    // change.
    db::Recordset pictures() { return db().query("SELECT userid, BGImage FROM radiology.tbRadBG ORDER BY BGID"); }

    // The folder and its files are removed along with the fixture, so the paths hold for the whole
    // test.
    QTemporaryDir m_dir;
};

TEST_F(DbSettingsPicture, AChosenPictureIsPreviewedAndStoredAsTheFirstRowsPicture)
{
    addSetupRow(db(), QStringLiteral("XR"), {{"BGImage", "1"}});
    const QByteArray red = jpegOf(Qt::red), blue = jpegOf(Qt::blue);
    const QString redPath = writeFile("red.jpg", red), bluePath = writeFile("blue.jpg", blue);
    // Has the ending of a picture but holds text, so it gets past the dialog's filter and must be
    // refused for its content.
    const QString textPath = writeFile("notes.jpg", "not a picture");
    // The four answers are used up in this order by the four clicks on cmdAddPicture: red,
    // cancelled, the text file, blue.
    frame().dialogs.expectOpenFile(redPath);
    frame().dialogs.expectOpenFile(std::nullopt);   // cancelled: the earlier choice again
    frame().dialogs.expectOpenFile(textPath);
    frame().messages.expect(QStringLiteral("ERROR: "));
    frame().dialogs.expectOpenFile(bluePath);
    open([&](frmSetup &w) {
        w.optDepartment[1]->click();
        EXPECT_TRUE(w.cmdAddPicture->isEnabled());
        w.cmdAddPicture->click();
        EXPECT_TRUE(w.pctPreview->isVisible());
        EXPECT_FALSE(w.imgPhoto->pixmap().isNull());
        w.Image1->click();   // into an empty table: a new row made by the user
        w.Image7->click();
        EXPECT_FALSE(w.pctPreview->isVisible());

        w.cmdAddPicture->click();
        // The dialog was cancelled this time, so the red picture chosen before must come back into
        // the preview.
        EXPECT_FALSE(w.imgPhoto->pixmap().isNull());
        w.cmdAddPicture->click();   // a text file: refused, the red picture stays chosen
        // Saves once more after the refused file. One row that still holds the red bytes shows
        // that the text file did not take the place of the choice.
        w.Image1->click();
        ASSERT_EQ(pictures().count(), 1);
        EXPECT_EQ(pictures().value(0, "BGImage").toByteArray(), red);

        // Another user makes the next save, so that the check on userid can tell whether the row's
        // owner is rewritten along with its picture.
        core::state().session.CurrentUser.employeecode = QStringLiteral("OTHER");
        w.cmdAddPicture->click();
        w.Image1->click();   // into the row there: only the picture changes
    });
    EXPECT_EQ(frame().dialogs.filesAsked().front().filter, QStringLiteral("JPEG Files (*.jpg)"));
    const db::Recordset rows = pictures();
    ASSERT_EQ(rows.count(), 1);
    // The picture is now OTHER's blue one, but the row keeps ADM, who created it.
    EXPECT_EQ(rows.text(0, "userid"), QStringLiteral("ADM"));
    EXPECT_EQ(rows.value(0, "BGImage").toByteArray(), blue);
}

// With no picture chosen there is nothing to store: the click brings a message and must not leave
// a row behind.
TEST_F(DbSettingsPicture, SavingBeforeAnyPictureWasChosenIsRefused)
{
    addSetupRow(db(), QStringLiteral("XR"));
    frame().messages.expect(QStringLiteral("Choose a picture first"));
    open([](frmSetup &w) { w.Image1->click(); });
    EXPECT_EQ(pictures().count(), 0);
}

// Where every control the window shows lies, in the window's own coordinates.
std::map<const QWidget *, QRect> placesOf(const QWidget &window)
{
    // Keyed by the control itself, so two calls can be matched control by control. Positions are
    // converted to the window's coordinates, because a control's own position is relative to its
    // parent and would hide a parent that moved.
    std::map<const QWidget *, QRect> places;
    for (const QWidget *control : window.findChildren<QWidget *>())
        if (control->isVisible())
            places[control] = QRect(control->mapTo(&window, QPoint(0, 0)), control->size());
    return places;
}

// A click on an option of the window (those it opens with, a department among them, then each
// option of each page) fills or empties its controls, never moves one nor resizes the window:
// each control shown before and after lies where it was.
TEST_F(DbSettingsWindow, AClickOnAnOptionMovesNoControl)
{
    addSetupRow(db(), QStringLiteral("XR"));
    // CT's values differ from X-ray's, so clicking between the departments really changes what the
    // controls show.
    addSetupRow(db(), QStringLiteral("CT"), {{"Bonzi", "1"}, {"CashBasis", "3"}});
    open([](frmSetup &w) {
        // Clicks the options found under within but measures the whole window each time, since an
        // option could move controls outside its own page.
        const auto clickEach = [&w](const QWidget &within, const char *where) {
            for (QRadioButton *option : within.findChildren<QRadioButton *>()) {
                // Asked for each option just before its click and not once at the start, because
                // an earlier click may have shown, hidden or greyed it.
                if (!option->isVisible() || !option->isEnabled())
                    continue;
                SCOPED_TRACE(where);
                SCOPED_TRACE(option->text().toStdString());
                const QSize size = w.size();
                // Measured again before each click, so a control that moved is reported under the
                // option that moved it.
                const std::map<const QWidget *, QRect> before = placesOf(w);
                QTest::mouseClick(option, Qt::LeftButton);
                // Qt carries out layout changes through posted events, so they are let run before
                // the places are read.
                QApplication::processEvents();
                EXPECT_EQ(w.size(), size);
                for (const auto &[control, place] : placesOf(w)) {
                    const auto was = before.find(control);
                    // A control that the click has just shown has no earlier place and is passed
                    // over, and one it has hidden is not in the new list.
                    if (was != before.end())
                        EXPECT_EQ(place, was->second) << control->metaObject()->className() << ' '
                                                      << control->objectName().toStdString();
                }
            }
        };
        // This has to come first: it clicks the department buttons too, and only then are the tabs
        // visible, so that the options on their pages can be clicked.
        clickEach(w, "at opening");
        // Each page brought into view, the pages holding it with it.
        for (QTabWidget *tabs : w.findChildren<QTabWidget *>())
            for (int page = 0; page < tabs->count(); ++page) {
                // Climbs from the page to the window and turns each tab widget on the way to the
                // page that holds this one, as a page in a nested tab is visible only if the outer
                // one is too. Qt puts a stacked widget between a page and its tab widget, hence
                // the two steps up; indexOf() makes sure child is a page of it.
                for (QWidget *child = tabs->widget(page); child && child->parentWidget(); child = child->parentWidget())
                    if (auto *holder = qobject_cast<QTabWidget *>(child->parentWidget()->parentWidget());
                        holder && holder->indexOf(child) >= 0)
                        holder->setCurrentWidget(child);
                QApplication::processEvents();
                // The tab's text is a temporary, but it lives until the call has ended, so the
                // trace can use its characters throughout.
                clickEach(*tabs->widget(page), tabs->tabText(page).toStdString().c_str());
            }
    });
}

TEST_F(DbSettingsWindow, TheCancellationAndDepartmentListOpenTheirWindows)
{
    addSetupRow(db(), QStringLiteral("XR"));
    frame().messages.expect(QStringLiteral("You are about to cancel doctor's reading!"));
    // Each handler closes the window it is given, so the click that opened it is not left waiting.
    // Both are registered before the settings window opens.
    frame().windows.onShow<frmRequestNumEntry>([](frmRequestNumEntry &w) { w.close(); });
    frame().windows.onShow<frmRevenueSetting>([](frmRevenueSetting &w) {
        EXPECT_EQ(w.lblDescription->text(), "Add a Revenue Code");
        w.close();
    });
    open([](frmSetup &w) {
        w.cmdDeleteResult->click();
        // Despite its name chkAddRevenue works as a button here: the click opens the department
        // list.
        w.chkAddRevenue->click();
    });
    // The last message is still the warning about the cancellation, which shows that opening the
    // department list brought none of its own.
    EXPECT_EQ(frame().messages.shown().back().title, QStringLiteral("ADMINISTRATOR RIGHT!"));
    EXPECT_TRUE(frame().windows.shown().contains(QStringLiteral("frmRequestNumEntry")));
    EXPECT_TRUE(frame().windows.shown().contains(QStringLiteral("frmRevenueSetting")));
}

} // namespace
