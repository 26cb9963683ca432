/*
 * Types separators into the address boxes, where they are refused, and into the charge slip box,
 * where they stay.
 */
#include "results/email/frmEMAIL.h"

#include "support/TestFrame.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

// ";" and "," are refused in every address box with the message; other keys are kept.
TEST(frmEMAIL, SeparatorsAreRefusedInTheAddressBoxes)
{
    frmEMAIL w;
    for (QLineEdit *box : w.txtEmailAdd) {
        SCOPED_TRACE(box->objectName().toStdString());
        // Announced twice because the typed text holds one ";" and one ",", and each refused key
        // raises its own message.
        frame().messages.expect("Comma (,) and semecolon (;) are not allowed in email addresses.");
        frame().messages.expect("Comma (,) and semecolon (;) are not allowed in email addresses.");
        QTest::keyClicks(box, "ana;@x,.org");
        frame().messages.verify();
        EXPECT_EQ(box->text(), "ana@x.org");
        EXPECT_EQ(frame().messages.shown().back().title, "Validate Email Address");
    }
    QTest::keyClicks(w.txtEmailChargeSlip, "C-1;2");
    EXPECT_EQ(w.txtEmailChargeSlip->text(), "C-1;2");
}
