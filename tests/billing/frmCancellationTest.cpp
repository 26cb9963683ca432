/*
 * Checks the cancellation window from loading to closing: what it shows for a whole charge slip or
 * for picked items, when its Save is enabled, and what a save or a close leaves behind. The inputs
 * travel through the shared core state (handover numbers, setup switches, department) and the
 * stored rows, so a test changes those first and loads the window afterwards. Expected messages
 * are queued before the action and verified after it. Tests that loop over cases empty the window
 * registry at the end of a case so that the next one loads a new window.
 */
#include "billing/CancellationFixture.h"

#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "security/ColorScheme.h"
#include "support/Contrast.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

TEST_F(DbCancellationWindow, PerChargeSlipShowsThePatientTheSlipsLinesAndTheExamsSupplies)
{
    frmCancellation &w = load();
    EXPECT_EQ(w.Label6->text(), "Request Cancellation - Per Chargeslip (S1)");
    EXPECT_TRUE(w.Label3->isHidden());
    EXPECT_TRUE(w.Image2->isHidden());
    // The age of 43 fits the transaction date: someone born on 05/20/1980 had not yet had the 2024
    // birthday on 03/09/2024.
    EXPECT_EQ(QStringList({w.txtSname->text(), w.txtFname->text(), w.txtMname->text(), w.txtHospNo->text(),
                           w.txtAdmNo->text(), w.txtCSlip->text(), w.txtTransNo->text(), w.txtTransDate->text(),
                           w.txtBirth->text(), w.txtAge->text(), w.txtHouse->text(), w.txtBarangay->text(),
                           w.txtTown->text()}),
              QStringList({"DELA CRUZ", "JUAN", "REYES", "H1", "24001OP", "S1", "R1", "03/09/2024", "05/20/1980", "43",
                           "12 Rizal St.", "Poblacion", "Naga, Camarines Sur"}));
    EXPECT_EQ(checked(w.optSex), 0);
    EXPECT_EQ(checked(w.optCivil), 2);
    // One slip gathers three requests, R1 to R3, of different departments, and the per-slip view
    // lists them all, whereas the per-item view narrows to the current department.
    EXPECT_EQ(grid(*w.grdExams, 9),
              QStringList({"CT002|WHOLE ABDOMEN CT WITH CONTRAST|12000.00|1||CT|R1||",
                           "D1|DOCTOR'S FEE|1500.00|1||MD|R2||",
                           "40001|SURGICAL GAUZE 4X4|28.00|2||CS|R3|21|CS"}));
    EXPECT_EQ(w.lineCount(), 3);
    // The exam's supplies carry its row; the fee and the supply have none set up.
    EXPECT_EQ(grid(*w.grdSupplies, 8), QStringList({"SP|10003|IOPAMIDOL 370|1|20|CS|CT002|1",
                                                    "SP|10001|SYRINGE 10CC|2|20|CS|CT002|1"}));
    EXPECT_EQ(w.suppliesRowCount(), 2);
    // Column 8 ties a supply to its exam: both supplies hold 1, the row of CT002 in the exam grid.
    // Column 5 has width 0, so its value, 20 here, is kept in the grid without being shown.
    EXPECT_EQ(w.grdSupplies->TextMatrix(0, 8), "Exam Row");
    EXPECT_EQ(w.grdSupplies->ColWidth(5), 0);
    EXPECT_EQ(w.grdSupplies->ColWidth(3), 3000);
    EXPECT_EQ(w.grdSupplies->Row(), 1) << "the first supply is current";
    // The supplies walk leaves the last line current.
    EXPECT_EQ(w.grdExams->Row(), 3);
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_FALSE(w.billed());
    // The first day of 1900 stands for no billing date; an account row that stores this very date
    // does not count as billed either.
    EXPECT_EQ(w.billingDate(), QDate(1900, 1, 1));
    EXPECT_TRUE(frame().messages.shown().empty());
    EXPECT_EQ(logText(), "Open Cancellation Form;");
}

// The user's dark band with a white title: the band takes the title, the body keeps its captions
// readable on the window's background, only its border in the band's colour.
TEST_F(DbCancellationWindow, UnderADarkBandEveryCaptionOfTheBodyReads)
{
    core::state().setup.SetupColorScheme = true;
    const QColor navy(0, 0, 128);
    security::storeColorValues(security::DefaultBackColor, security::fromColor(navy), security::fromColor(Qt::white));
    frmCancellation &w = load();
    EXPECT_EQ(w.Shape2->palette().color(QPalette::Window), navy);
    EXPECT_GE(contrast::ratio(w.Label6->palette().color(QPalette::WindowText), navy), contrast::Readable);
    EXPECT_EQ(w.Shape1->palette().color(QPalette::WindowText), navy);   // the body's border
    const QColor body = w.Shape1->palette().color(QPalette::Window);
    EXPECT_NE(body, navy);
    int captions = 0;
    for (QWidget *caption : w.Shape1->findChildren<QWidget *>()) {
        if (!qobject_cast<QLabel *>(caption) && !qobject_cast<QGroupBox *>(caption))
            continue;
        ++captions;
        EXPECT_GE(contrast::ratio(caption->palette().color(QPalette::WindowText), body), contrast::Readable)
            << caption->objectName().toStdString();
    }
    // Without this count the loop would also pass if it found no caption at all.
    EXPECT_GT(captions, 10);
}

TEST_F(DbCancellationWindow, PerItemShowsTheChosenLinesOfTheDepartmentAndInvitesAClick)
{
    core::State &s = core::state();
    s.setup.SetupCancelRequestBy = false;
    s.department.CurrentRevenueID = "XR";
    s.department.CurrentDepartmentGtype = "1";
    // The pick list's numbers, an empty piece among them; R1 is CT's and stays out.
    s.handover.CancelRefNum = "S2";
    // Split at the bars this gives R4, an empty piece and R1. With XR as the department just R4 is
    // left, so one exam line with its one supply is expected.
    s.handover.CancelRequestNums = "R4||R1";
    frmCancellation &w = load();
    EXPECT_EQ(w.Label6->text(), "Request Cancellation - Per Item");
    EXPECT_FALSE(w.Label3->isHidden());
    EXPECT_EQ(w.Label3->text(), "Click on the item you want to cancel.");
    EXPECT_EQ(grid(*w.grdExams, 9), QStringList({"XR001|CHEST PA|450.00|1||XR|R4||"}));
    EXPECT_EQ(grid(*w.grdSupplies, 8), QStringList({"SP|40002|FILM 14X17|1|20|CS|XR001|1"}));
    const auto calls = db().calls();
    const auto byItem = std::find_if(calls.begin(), calls.end(),
                                     [](const auto &c) { return c.name == "radiology.spRadio_LoadRequest_Byitem"; });
    ASSERT_NE(byItem, calls.end());
    // The procedure gets the numbers exactly as handed over, empty piece included, after the
    // department's Gtype.
    EXPECT_EQ(byItem->arguments, (std::vector<QVariant>{"1", "R4||R1"}));
}

TEST_F(DbCancellationWindow, AHeaderNotFoundOrNoLineLeavesProceedDisabledEvenWithTheRight)
{
    // With right 29 held, a disabled Save can come just from the missing header or lines.
    rights("|15|29");
    struct Case { const char *ref, *numbers; bool perSlip; const char *idNum; QString message; ui::Style style; };
    const Case cases[] = {
        {"S9", "R9", true, "", "Request 'R1' not found.", ui::Ok | ui::Information},
        // The header comes by request number; the X-ray line is no CT line.
        {"", "R4", false, "24001OP",
         "There was a problem loading request detail(s). (RADIOLOGY..spRadio_LoadRequest_Byitem '2','R4')",
         ui::Ok | ui::Critical},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ref);
        core::State &s = core::state();
        s.handover.CancelRefNum = c.ref;
        s.handover.CancelRequestNums = c.numbers;
        s.setup.SetupCancelRequestBy = c.perSlip;
        // Billed, so the right is asked: it may not enable what has nothing to cancel.
        db().execute("DELETE FROM patient_data.tbAccountBalance");
        // A row without a date counts as billed. The blank IDNum of the first case goes with a
        // header that is not found, so the billed message is expected in the second case alone.
        insert("patient_data.tbAccountBalance", {{"IDNum", c.idNum}, {"BillingDate", QVariant()}});
        if (c.idNum[0])
            frame().messages.expect("Cannot cancel request if patient is already billed.");
        frame().messages.expect(c.message);
        frmCancellation &w = load();
        frame().messages.verify();
        EXPECT_FALSE(w.cmdSave->isEnabled());
        EXPECT_EQ(w.lineCount(), 0);
        EXPECT_EQ(w.grdSupplies->Rows(), w.grdSupplies->FixedRows()) << "no supply, no line";
        EXPECT_EQ(frame().messages.shown().back().style, c.style);
        EXPECT_EQ(frame().messages.shown().back().title, "Vezarorizi Ruzader Azaduz");
        ui::windows().clear();
    }
}

TEST_F(DbCancellationWindow, TheBillingDateDecidesTheBilledRefusalAndTheClosedAccount)
{
    rights("|15|29");
    const QDate today = db().serverNow().date();
    // Two separate rules run through the table. An account is billed when it has a row whose date
    // is not 1/1/1900 and late charges are not open. It closes on focus when the date is today,
    // late charges or not: today at 8:00 with them open gives billed false but closing true.
    struct Case { QVariant date; bool openLate; bool billed; bool closesOnFocus; };
    const Case cases[] = {
        {QVariant(), false, false, false},          // no account row: open
        {QDateTime(QDate(1900, 1, 1), QTime()), false, false, false},
        {QDateTime(QDate(2024, 3, 1), QTime()), false, true, false},
        {QDateTime(QDate(2024, 3, 1), QTime()), true, false, false},
        {QDateTime(today, QTime(8, 0)), false, true, true},
        {QDateTime(today, QTime(8, 0)), true, false, true},
        {QString("NULL"), false, true, false},      // a row without a date counts as billed
        {QString("NULL"), true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date.toString().toStdString() + (c.openLate ? " open late" : ""));
        db().execute("DELETE FROM patient_data.tbAccountBalance");
        // No WHERE: every out-patient gets the flag, which also undoes the setting of the case
        // before.
        db().execute("UPDATE patient_data.tbOutPatient SET OpenLateCharge = :open", {{":open", c.openLate ? 1 : 0}});
        // An invalid variant means no account row at all, while the text NULL means a row whose
        // date is null; the two give opposite answers when late charges are not open.
        if (c.date.isValid())
            billed(c.date.toString() == "NULL" ? QVariant() : c.date, c.openLate);
        if (c.billed)
            frame().messages.expect("Cannot cancel request if patient is already billed.");
        frmCancellation &w = load();
        frame().messages.verify();
        EXPECT_EQ(w.billed(), c.billed);
        // A holder of right 29 may go on (after the confirmation of the cancellation).
        EXPECT_TRUE(w.cmdSave->isEnabled());
        if (c.closesOnFocus)
            frame().messages.expect("The patient's account was already closed. Please contact Billing Department");
        w.txtSname_GotFocus();
        frame().messages.verify();
        EXPECT_EQ(w.txtSname->text().isEmpty(), c.closesOnFocus);
        ui::windows().clear();
    }
}

TEST_F(DbCancellationWindow, AnOfficialReceiptNeverClosesOnFocusButTheBilledCheckStillReadsTheHeader)
{
    rights("|15|29");
    db().execute("UPDATE radiology.tbCTRequest SET RefNum = 'OR77'");
    core::state().handover.CancelRefNum = "OR77";
    billed(QDateTime(db().serverNow().date(), QTime(8, 0)), false);
    frame().messages.expect("Cannot cancel request if patient is already billed.");
    frmCancellation &w = load();
    EXPECT_TRUE(w.billed());
    // The two answers part here: the account is billed today, yet the window keeps the date that
    // stands for none, so the focus check finds nothing to close on. The same billing under slip
    // S1 would clear the patient.
    EXPECT_EQ(w.billingDate(), QDate(1900, 1, 1));
    w.txtSname_GotFocus();
    EXPECT_EQ(w.txtSname->text(), "DELA CRUZ");
}

TEST_F(DbCancellationWindow, SexAndCivilStatusSelectTheirOptionsAndABadStatusStopsTheLoad)
{
    // The option is not simply the stored digit: civil status 2 ticks option 2, but 6 ticks option
    // 3. An unknown sex such as X ticks nothing and the load goes on, whereas an unknown civil
    // status, X or 9, ends it.
    struct Case { const char *sex, *civil; int sexOption, civilOption; bool stops; };
    // A null civil status (no status stored) ticks no option, as a blank one does.
    const Case cases[] = {
        {"M", nullptr, 0, -1, false}, {"M", " ", 0, -1, false}, {"F", "6", 1, 3, false}, {"X", "2", -1, 2, false},
        {"M", "X", 0, -1, true}, {"M", "9", 0, -1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.sex) + "/" + (c.civil ? c.civil : "null"));
        db().execute("UPDATE patient_data.tbMaster SET Sex = :sex, CivilStatus = :civil",
                     {{":sex", c.sex}, {":civil", c.civil ? QVariant(c.civil) : QVariant()}});
        if (c.stops)
            frame().messages.expect(QStringLiteral("(Loading item request details)Civil status '%1'").arg(c.civil));
        frmCancellation &w = load();
        frame().messages.verify();
        EXPECT_EQ(checked(w.optSex), c.sexOption);
        EXPECT_EQ(checked(w.optCivil), c.civilOption);
        EXPECT_EQ(w.cmdSave->isEnabled(), !c.stops);
        // A stopped load has already ticked the sex but holds no line, so Save stays off with
        // nothing to cancel.
        EXPECT_EQ(w.lineCount(), c.stops ? 0 : 3);
        if (c.stops) {
            EXPECT_EQ(frame().messages.shown().back().title, "Radiology");
            EXPECT_EQ(frame().messages.shown().back().style, ui::Ok);
        }
        ui::windows().clear();
    }
}

// Right 15 only opens the window; cancelling needs right 29 whether or not the account is
// billed, and on a billed account the right lets the user go on (after the confirmation).
TEST_F(DbCancellationWindow, EveryOpeningAsksForTheCancelRight)
{
    // The stock the cancelled lines gave out goes back through the drug component.
    components::globals().DrugInfo = components::factory().createDrug();
    components::globals().DrugInfo->InitConnect(db());
    // The answer follows right 29 alone: a billed account adds a message but does not change
    // mayCancel, and right 15 neither helps nor harms. The piece " 29 " shows that blanks around a
    // number are ignored.
    struct Case { bool billedAccount; const char *rights; bool mayCancel; };
    const Case cases[] = {
        {false, "|15", false},  {false, "|29", true},  {false, "|15|29", true},  {false, "", false},
        {true, "|15", false},   {true, "|29", true},   {true, "|15| 29 ", true}, {true, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.billedAccount ? "billed, rights " : "open, rights ") + c.rights);
        rights(c.rights);
        db().execute("DELETE FROM patient_data.tbAccountBalance");
        // A completed save leaves negative charges behind. They are removed and swfin is put back
        // to null, so that a case starts from the same slip and counts just its own reversals.
        db().execute("DELETE FROM billing.tbPatientCharges WHERE Amount < 0");
        db().execute("UPDATE radiology.tbCTRequest SET swfin = NULL");
        // Earlier copies of the saved rights are replaced, not added to.
        insert("radiology.tbRadioDumpUserRights", {{"EmployeeID", "E1"}, {"RightsID", "29"}});
        if (c.billedAccount) {
            billed(QDateTime(QDate(2024, 3, 1), QTime()), false);
            frame().messages.expect("Cannot cancel request if patient is already billed.");
        }
        if (!c.mayCancel)
            frame().messages.expect("You do not have right to cancel request! Please notify IT Department.");
        frmCancellation &w = load();
        frame().messages.verify();
        EXPECT_EQ(w.cmdSave->isEnabled(), c.mayCancel);
        EXPECT_EQ(w.billed(), c.billedAccount);
        EXPECT_EQ(core::state().rights.UserRadioSectionID, "|01");
        if (!c.mayCancel) {
            EXPECT_EQ(frame().messages.shown().back().style, ui::Ok | ui::Critical);
            EXPECT_EQ(frame().messages.shown().back().title, "Vezarorizi Ruzader Azaduz");
        }

        // The save itself holds to the same answer, even when reached past the button.
        w.txtReason->setText("wrong exam");
        if (c.mayCancel) {
            if (c.billedAccount)
                frame().messages.expect("Are you sure you want to cancel charges? Patient is already billed?",
                                        ui::Answer::Yes);
            frame().messages.expect("Record Successfully Cancelled.");
        }
        w.cmdSave_Click();
        frame().messages.verify();
        // A reversal is stored as a charge with a negative amount; its presence, not the message,
        // proves that the cancellation was carried out.
        const int reversed = int(db().query("SELECT COUNT(*) AS n FROM billing.tbPatientCharges WHERE Amount < 0")
                                     .integer(0, "n"));
        EXPECT_EQ(reversed > 0, c.mayCancel);
        ui::windows().clear();
    }
}

TEST_F(DbCancellationWindow, TheReasonDropsTheApostrophe)
{
    frmCancellation &w = load();
    // Typed key by key, as a user would; the apostrophe alone is lost, so 12 keys leave 11
    // characters.
    QTest::keyClicks(w.txtReason, "pt's request");
    EXPECT_EQ(w.txtReason->text(), "pts request");
}

TEST_F(DbCancellationWindow, ClosingALoadedWindowAsksAndNoKeepsEverything)
{
    frmCancellation &w = load();
    // The loaded window is dropped at once and w must not be used after this; the test goes on
    // with the window that showModal opens.
    ui::windows().clear();
    frmCancellation &shown = ui::form<frmCancellation>();
    // Registered before showModal, which does not return until the window closes, so the whole
    // exchange runs inside the handler. The first answer keeps the window, patient and handover;
    // the second lets showModal return.
    frame().windows.onShow<frmCancellation>([](frmCancellation &win) {
        frame().messages.expect("Abandon current entry?", ui::Answer::No);
        win.cmdClose->click();
        frame().messages.verify();
        EXPECT_TRUE(win.isVisible());
        EXPECT_EQ(win.txtSname->text(), "DELA CRUZ");
        EXPECT_EQ(core::state().handover.CancelRefNum, "S1");
        frame().messages.expect("Abandon current entry?", ui::Answer::Yes);
        win.cmdClose->click();
    });
    (void)w;
    shown.RequestNum = "R1";
    ui::showModal(shown);
    frame().messages.verify();
    EXPECT_EQ(core::state().handover.CancelRefNum, "");
    EXPECT_EQ(core::state().handover.CancelRequestNums, "");
    // Open; Close twice (each writes it, and so does each unload attempt).
    EXPECT_EQ(logText().count("Exit Cancellation Form;"), 4);
}

TEST_F(DbCancellationWindow, AWindowWhosePatientWasClearedClosesWithoutAsking)
{
    // A blank surname means there is no entry to abandon, so the question is skipped; the handover
    // is emptied all the same.
    frame().windows.onShow<frmCancellation>([](frmCancellation &win) {
        win.txtSname->clear();
        win.cmdClose->click();
    });
    ui::showModal(ui::form<frmCancellation>());
    EXPECT_TRUE(frame().messages.shown().empty());
    EXPECT_EQ(core::state().handover.CancelRefNum, "");
}

} // namespace
