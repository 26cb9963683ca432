#include "lookups/PickChains.h"
#include "lookups/frmRequestFile.h"
#include "lookups/frmRequestMaster.h"
#include "lookups/frmResultsFile.h"
#include "support/TestFrame.h"

#include <gtest/gtest.h>

namespace {

// What the user does in the patient pick list: choose a patient, or close it.
void choosePatient(frmRequestMaster &w)
{
    w.Valid = true;
    w.ResultCode = "H1";
    w.RecordName = "DELA CRUZ, JUAN S";
    w.RadCode = "D1";
    w.close();
}

template <class W> void choose(W &w, const QString &code)
{
    w.Valid = true;
    w.ResultCode = code;
    w.close();
}

template <class W> void giveUp(W &w)
{
    w.close();
}

TEST(PickChains, ResultFileIsPickedForTheChosenPatient)
{
    frame().windows.onShow<frmRequestMaster>([](frmRequestMaster &w) {
        EXPECT_EQ(w.SearchCriteria, "DELA");
        choosePatient(w);
    });
    frame().windows.onShow<frmResultsFile>([](frmResultsFile &w) {
        EXPECT_EQ(w.HospNum, "H1");
        EXPECT_EQ(w.PatientName, "DELA CRUZ, JUAN S");
        EXPECT_EQ(w.RadCode, "D1");
        choose(w, "R0042");
    });
    EXPECT_EQ(ModFunc::PickResultFile("DELA"), "R0042");
}

TEST(PickChains, RequestFileIsPickedForTheChosenPatient)
{
    frame().windows.onShow<frmRequestMaster>([](frmRequestMaster &w) {
        EXPECT_EQ(w.SearchCriteria, "");
        choosePatient(w);
    });
    frame().windows.onShow<frmRequestFile>([](frmRequestFile &w) {
        EXPECT_EQ(w.HospNum, "H1");
        EXPECT_EQ(w.PatientName, "DELA CRUZ, JUAN S");
        choose(w, "R0007");
    });
    EXPECT_EQ(ModFunc::PickRequestFile(), "R0007");
}

TEST(PickChains, GivingUpAtEitherStepAnswersEmpty)
{
    frame().windows.onShow<frmRequestMaster>(giveUp<frmRequestMaster>);
    EXPECT_EQ(ModFunc::PickResultFile(""), "");
    frame().windows.onShow<frmRequestMaster>(giveUp<frmRequestMaster>);
    EXPECT_EQ(ModFunc::PickRequestFile(), "");
    EXPECT_EQ(frame().windows.shown(), QStringList({"frmRequestMaster", "frmRequestMaster"}));

    frame().windows.onShow<frmRequestMaster>(choosePatient);
    frame().windows.onShow<frmResultsFile>(giveUp<frmResultsFile>);
    EXPECT_EQ(ModFunc::PickResultFile(""), "");
    frame().windows.onShow<frmRequestMaster>(choosePatient);
    frame().windows.onShow<frmRequestFile>(giveUp<frmRequestFile>);
    EXPECT_EQ(ModFunc::PickRequestFile(), "");
}

TEST(PickChains, AnEarlierChoiceDoesNotAnswerForALaterPick)
{
    frame().windows.onShow<frmRequestMaster>(choosePatient);
    frame().windows.onShow<frmRequestFile>([](frmRequestFile &w) { choose(w, "R0007"); });
    ASSERT_EQ(ModFunc::PickRequestFile(), "R0007");

    frame().windows.onShow<frmRequestMaster>(giveUp<frmRequestMaster>);
    EXPECT_EQ(ModFunc::PickRequestFile(), "");
    frame().windows.onShow<frmRequestMaster>(choosePatient);
    frame().windows.onShow<frmRequestFile>(giveUp<frmRequestFile>);
    EXPECT_EQ(ModFunc::PickRequestFile(), "");
}

} // namespace
