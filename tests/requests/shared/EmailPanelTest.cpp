/*
 * Calls the e-mail panel's handlers directly on a small host window and checks the boxes, the
 * focus and the frame's visibility for the in-patient, out-patient and assessment variants.
 * Message boxes are scripted: an expected message must be announced before the handler that raises
 * it runs. The last part needs the database, because the out-patient window looks up a charge slip
 * there to see whether its request already carries the e-mail fee.
 */
#include "requests/shared/EmailPanel.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The panel on a shown window, its frame open.
struct EmailHost
{
    // buildControls fills c with the controls inside the frame; the button and the frame itself
    // are set by hand. The panel is built last, when c is complete.
    explicit EmailHost(const EmailPanelVariant &variant)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        layout->addWidget(frame);
        EmailPanel::buildControls(frame, c);
        c.cmdEmailDetails = button;
        c.fraEmail = frame;
        window.show();
        panel = std::make_unique<EmailPanel>(variant, c);
    }
    // Counts from 0, as does the index given to txtEmailAdd_KeyPress.
    QLineEdit *box(int i) const { return c.txtEmailAdd[size_t(i)]; }

    QWidget window;
    QPushButton *button = new QPushButton(&window);
    QGroupBox *frame = new QGroupBox(&window);
    EmailPanel::Controls c;
    std::unique_ptr<EmailPanel> panel;
};

} // namespace

// The handler returns whether it took the key. For "ana@" and Tab both windows give the message
// and empty the box, but in-patient returns false, so Tab still moves on, and out-patient returns
// true, which holds the focus.
TEST(EmailPanel, EnterOrTabTestsTheAddressPerWindow)
{
    struct Case
    {
        const char *why;
        bool outPatient;
        const char *address;
        int key;
        bool invalid;
        bool taken;          // the box keeps the key from its own handling
    };
    const Case cases[] = {
        {"an empty box is no address", false, "", Qt::Key_Return, true, true},
        {"a valid address passes", false, "ana@example.com", Qt::Key_Return, false, false},
        {"in-patient: Tab moves on from the emptied box", false, "ana@", Qt::Key_Tab, true, false},
        {"out-patient: the emptied box keeps the focus", true, "ana@", Qt::Key_Tab, true, true},
        {"another key is the box's own", true, "ana@", Qt::Key_A, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        EmailHost host(c.outPatient ? EmailPanelVariant::outPatient() : EmailPanelVariant::inPatient());
        host.box(1)->setText(QLatin1String(c.address));
        if (c.invalid)
            frame().messages.expect("Invalid Email address");
        EXPECT_EQ(host.panel->txtEmailAdd_KeyPress(1, c.key), c.taken);
        // A refused address is wiped, an accepted or untested one stays: "ana@" survives the key
        // A.
        EXPECT_EQ(host.box(1)->text(), c.invalid ? QString() : QLatin1String(c.address));
        // Verified inside the loop, so a message that did not come is reported under its own case.
        frame().messages.verify();
    }
}

// The host starts with the frame open, so it is hidden first. The first click opens it with the
// focus in the first box; the second closes it for in-patient and leaves it open for the
// assessment.
TEST(EmailPanel, TheButtonOpensThePanelAndClosesItOutsideTheAssessment)
{
    for (const auto &[variant, closes] : {std::pair{&EmailPanelVariant::inPatient(), true},
                                          {&EmailPanelVariant::assessment(), false}}) {
        SCOPED_TRACE(closes);
        EmailHost host(*variant);
        host.frame->hide();
        host.panel->cmdEmailDetails_Click();
        EXPECT_TRUE(host.frame->isVisible());
        EXPECT_EQ(host.window.focusWidget(), host.box(0));
        host.panel->cmdEmailDetails_Click();
        EXPECT_EQ(host.frame->isVisible(), !closes);
    }
}

// Three bad addresses and an open frame give either button something to act on; both the frame and
// the text stay as they were.
TEST(EmailPanel, InPatientOkAndCancelDoNothing)
{
    EmailHost host(EmailPanelVariant::inPatient());
    for (int i = 0; i < 3; ++i)
        host.box(i)->setText("not an address");
    host.panel->cmdOkEmailAdds_Click();
    host.panel->cmdCancelOK_Click();
    EXPECT_TRUE(host.frame->isVisible());
    EXPECT_EQ(host.box(2)->text(), "not an address");
}

// One message is expected because only the third box is wrong: the empty second box is passed
// over. OK empties the wrong box and still closes the frame.
TEST(EmailPanel, OutPatientOkTestsEveryFilledBoxAndCancelKeepsTheFirst)
{
    EmailHost host(EmailPanelVariant::outPatient());
    host.box(0)->setText("ana@example.com");
    host.box(2)->setText("wrong");
    frame().messages.expect("Invalid Email Address");
    host.panel->cmdOkEmailAdds_Click();
    EXPECT_FALSE(host.frame->isVisible());
    EXPECT_EQ(host.box(0)->text(), "ana@example.com");
    EXPECT_EQ(host.box(2)->text(), "");

    // Cancel drops the second and third address although both are valid, and keeps the first.
    host.frame->show();
    host.box(1)->setText("ben@example.com");
    host.box(2)->setText("cy@example.com");
    host.panel->cmdCancelOK_Click();
    EXPECT_FALSE(host.frame->isVisible());
    EXPECT_EQ(host.box(0)->text(), "ana@example.com");
    EXPECT_EQ(host.box(1)->text(), "");
    EXPECT_EQ(host.box(2)->text(), "");
}

namespace {

// X-ray (reference suffix "X") with request 100X of three lines, two of them of an exam that
// carries the e-mail fee.
class DbEmailChargeSlip : public DbSessionTest
{
protected:
    DbEmailChargeSlip()
    {
        // The fee hangs on the exam, not on the request line: E1 carries it and P1 does not.
        // Request 100X therefore counts two lines with the fee, and 200X, whose one line is P1,
        // counts none.
        insert("radiology.tbRadiologyRevenues", {{"RevenueID", "XR"}, {"RefNumSuffix", "X"}});
        insert("radiology.tbBillExamListing", {{"RevenueID", "XR"}, {"ItemID", "E1"}, {"isEmailCharge", "1"}});
        insert("radiology.tbBillExamListing", {{"RevenueID", "XR"}, {"ItemID", "P1"}, {"isEmailCharge", "0"}});
        int n = 0;
        for (const char *item : {"E1", "P1", "E1"})
            insert("radiology.tbXRRequest", {{"RequestNum", QString::number(++n)}, {"RevenueID", "XR"}, {"RefNum", "100X"},
                                             {"ItemID", item}});
        insert("radiology.tbXRRequest", {{"RequestNum", "9"}, {"RevenueID", "XR"}, {"RefNum", "200X"}, {"ItemID", "P1"}});
    }
};

} // namespace

TEST_F(DbEmailChargeSlip, UseChargeSlipIsTestedOnlyByTheOutPatientWindow)
{
    // Zero and nullopt differ: 200X exists without a fee, 999X is not on file at all.
    EXPECT_EQ(requestEmail::feesCharged(db(), "100X"), 2);
    EXPECT_EQ(requestEmail::feesCharged(db(), "200X"), 0);
    EXPECT_EQ(requestEmail::feesCharged(db(), "999X"), std::nullopt);

    EmailHost out(EmailPanelVariant::outPatient());
    // The blanks around the number do not hinder the look-up. The message is expected twice,
    // matching the two lines of 100X that carry the fee; then the slip is emptied and the focus
    // goes to the first address.
    out.c.txtEmailChargeSlip->setText(" 100X ");
    frame().messages.expect("Request has already charged with e-mail service fee.");
    frame().messages.expect("Request has already charged with e-mail service fee.");
    out.panel->txtEmailChargeSlip_Validate();
    EXPECT_EQ(out.c.txtEmailChargeSlip->text(), "");
    EXPECT_EQ(out.window.focusWidget(), out.box(0));

    // For an unknown slip the box is emptied too, but the focus stays on it for another try.
    out.c.txtEmailChargeSlip->setText("999X");
    frame().messages.expect("Chargeslip not found!");
    out.panel->txtEmailChargeSlip_Validate();
    EXPECT_EQ(out.c.txtEmailChargeSlip->text(), "");
    EXPECT_EQ(out.window.focusWidget(), out.c.txtEmailChargeSlip);

    // The in-patient variant does not test the slip: the same unknown number stays in the box.
    EmailHost in(EmailPanelVariant::inPatient());
    in.c.txtEmailChargeSlip->setText("999X");
    in.panel->txtEmailChargeSlip_Validate();
    EXPECT_EQ(in.c.txtEmailChargeSlip->text(), "999X");
}
