/*
 * Runs pairs of reason and history texts through the clinical checks, with the department's
 * enforcement on and off, and compares the messages that come back and whether the examinations
 * open. The checks return their messages as values, so no message box has to be answered here.
 */
#include "requests/shared/ClinicalTexts.h"
#include "support/TestFrame.h"

#include <gtest/gtest.h>

namespace {

TEST(ClinicalTexts, ReasonAndHistoryTestsAskOnlyForAnEmptyBoxWhileTheDepartmentEnforcesIt)
{
    struct Case { bool enforce; const char *reason; const char *history; bool reasonMessage; int historyMessages; bool open; };
    const Case cases[] = {
        {true, "", "", true, 2, false},
        {true, "", "NONE", true, 1, false},
        {true, "COUGH", "", false, 1, false},
        {true, "COUGH", "NONE", false, 0, true},
        {true, "  ", " ", false, 0, true},      // blanks are text here; the saves trim
        {false, "", "", false, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 '%2' '%3'").arg(c.enforce).arg(c.reason, c.history).toStdString());
        const auto reason = clinical::reasonTest(c.enforce, c.reason);
        EXPECT_EQ(reason.has_value(), c.reasonMessage);
        if (reason) {
            EXPECT_EQ(reason->title, "MESSAGE");
            EXPECT_EQ(reason->style, core::Ok | core::Information);
        }
        // The history test looks at the reason as well: with both boxes empty it gives two
        // messages, with COUGH and an empty history one.
        const auto messages = clinical::historyTest(c.enforce, c.reason, c.history);
        EXPECT_EQ(int(messages.size()), c.historyMessages);
        EXPECT_EQ(clinical::examinationsOpen(c.enforce, c.reason, c.history), c.open);
    }
    // The message on the complaint comes first, the one on the history second; the size is
    // asserted before either is indexed.
    const auto both = clinical::historyTest(true, "", "");
    ASSERT_EQ(both.size(), 2u);
    EXPECT_TRUE(both[0].text.startsWith("No chief complaint or purpose of request is indicated.  Interpretations"));
    EXPECT_TRUE(both[1].text.endsWith("If no surgical history, type-in NONE."));
    EXPECT_EQ(both[1].style, core::Ok | core::Critical);
}

} // namespace
