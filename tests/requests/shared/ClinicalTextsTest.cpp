#include "requests/shared/ClinicalTexts.h"
#include "support/TestFrame.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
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
        const auto messages = clinical::historyTest(c.enforce, c.reason, c.history);
        EXPECT_EQ(int(messages.size()), c.historyMessages);
        EXPECT_EQ(clinical::examinationsOpen(c.enforce, c.reason, c.history), c.open);
    }
    const auto both = clinical::historyTest(true, "", "");
    ASSERT_EQ(both.size(), 2u);
    EXPECT_TRUE(both[0].text.startsWith("No chief complaint or purpose of request is indicated.  Interpretations"));
    EXPECT_TRUE(both[1].text.endsWith("If no surgical history, type-in NONE."));
    EXPECT_EQ(both[1].style, core::Ok | core::Critical);
}

TEST(ClinicalTexts, AnApostropheTypedOrPastedBecomesABacktick)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new QLineEdit(&window);
    auto *name = new QLineEdit(&window);
    layout->addWidget(box);
    layout->addWidget(name);
    clinical::filterApostrophes(window);
    clinical::keepsTypedName(*name);    // marked after the filter is laid, as a panel built later does

    QTest::keyClicks(box, "O'BRIEN");
    EXPECT_EQ(box->text(), "O`BRIEN");
    // A name box keeps what the clerk typed.
    QTest::keyClicks(name, "O'BRIEN");
    EXPECT_EQ(name->text(), "O'BRIEN");
    box->clear();
    QApplication::clipboard()->setText("D'ANGELO'S");
    box->paste();
    EXPECT_EQ(box->text(), "D`ANGELO`S");
    // Text the program puts in is left as it is.
    box->setText("O'NEIL");
    EXPECT_EQ(box->text(), "O'NEIL");
}

} // namespace
