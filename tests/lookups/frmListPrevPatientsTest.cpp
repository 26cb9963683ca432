#include "lookups/frmListPrevPatients.h"
#include "support/TestFrame.h"

#include <gtest/gtest.h>

namespace {

TEST(frmListPrevPatients, ThePickOpensTheListWithTheSearchAndAnswersTheChoice)
{
    frame().windows.onShow<frmListPrevPatients>([](frmListPrevPatients &list) {
        EXPECT_EQ(list.Patient_Type, "I");
        EXPECT_EQ(list.POption, 1);
        EXPECT_EQ(list.SearchString, "DELA");
        list.Idnumber = "1001";
        list.accept();
    });
    EXPECT_EQ(frmListPrevPatients::Pick({"I", 1, "DELA"}), "1001");
}

TEST(frmListPrevPatients, LeavingTheListAnswersNobody)
{
    frame().windows.onShow<frmListPrevPatients>([](frmListPrevPatients &list) { list.reject(); });
    EXPECT_EQ(frmListPrevPatients::Pick({"O", 1, "1001"}), "");
}

} // namespace
