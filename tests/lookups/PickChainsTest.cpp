/*
 * Checks the chains that show a list of patients, then the requests or results of the chosen one,
 * and answer the picked code or an empty text. Some tests stand in for the user by setting the
 * form's result fields and closing it; others type and click through rows seeded for one patient.
 * What happens in a window is queued in the order the windows open, before the call that opens
 * them, as that call returns only when the chain is over.
 */
#include "lookups/PickChains.h"
#include "lookups/frmRequestFile.h"
#include "lookups/frmRequestMaster.h"
#include "lookups/frmResultsFile.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include "core/State.h"
#include "films/frmFilmsUsedEntry.h"
#include "platform/ui/FlexGrid.h"
#include "shell/frmMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The chains through the real pick lists: RAMOS has the X-ray requests R1 (verified) and R2
// (no result yet).
class DbPickChains : public DbSessionTest
{
protected:
    DbPickChains()
    {
        rows::addDepartment(db(), {.gtype = 1, .revenueId = "XR", .form = "XRAY", .sectionName = "X-RAY"});
        for (const auto &[request, status] : {std::pair{"R1", "V"}, {"R2", "X"}})
            rows::addRequestLine(db(), {.requestNum = request, .hospNum = "H1", .status = status,
                                        .more = {{"LastName", "RAMOS"}, {"FirstName", "JOSEFINA"}, {"MiddleName", "CRUZ"}}});
        core::state().department.CurrentRevenueID = QStringLiteral("XR");
        core::state().department.CurrentDepartmentGtype = QStringLiteral("1");
    }
    ~DbPickChains() override { ui::windows().clear(); }

    // The user types the name, lists the patient and chooses the first line.
    static void pickRamos(frmRequestMaster &w)
    {
        // Enter fills the list from the typed beginning of the name; row 1 has to be there before
        // Select is clicked.
        QTest::keyClicks(w.txtSearch, QStringLiteral("RAM"));
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        w.grdTable->setRow(1);
        w.cmdSelect->click();
    }
};

// What the user does in the patient pick list: choose a patient, or close it.
void choosePatient(frmRequestMaster &w)
{
    // Valid is what tells a choice from a mere close. In the patient list ResultCode carries the
    // hospital number: "H1" arrives as HospNum in the second window.
    w.Valid = true;
    w.ResultCode = "H1";
    w.RecordName = "DELA CRUZ, JUAN S";
    w.RadCode = "D1";
    w.close();
}

template <class W> void choose(W &w, const QString &code)
{
    // In the second window ResultCode is the code the whole chain answers with.
    w.Valid = true;
    w.ResultCode = code;
    w.close();
}

// Closes without touching Valid, so the outcome depends on the form starting each showing without
// an earlier choice.
template <class W> void giveUp(W &w)
{
    w.close();
}

TEST_F(DbPickChains, ResultFileIsPickedForTheChosenPatient)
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

TEST_F(DbPickChains, RequestFileIsPickedForTheChosenPatient)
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

TEST_F(DbPickChains, GivingUpAtEitherStepAnswersEmpty)
{
    frame().windows.onShow<frmRequestMaster>(giveUp<frmRequestMaster>);
    EXPECT_EQ(ModFunc::PickResultFile(""), "");
    frame().windows.onShow<frmRequestMaster>(giveUp<frmRequestMaster>);
    EXPECT_EQ(ModFunc::PickRequestFile(), "");
    // Two patient lists and nothing else: giving up at the first step must not open the second
    // window.
    EXPECT_EQ(frame().windows.shown(), QStringList({"frmRequestMaster", "frmRequestMaster"}));

    frame().windows.onShow<frmRequestMaster>(choosePatient);
    frame().windows.onShow<frmResultsFile>(giveUp<frmResultsFile>);
    EXPECT_EQ(ModFunc::PickResultFile(""), "");
    frame().windows.onShow<frmRequestMaster>(choosePatient);
    frame().windows.onShow<frmRequestFile>(giveUp<frmRequestFile>);
    EXPECT_EQ(ModFunc::PickRequestFile(), "");
}

TEST_F(DbPickChains, AnEarlierChoiceDoesNotAnswerForALaterPick)
{
    frame().windows.onShow<frmRequestMaster>(choosePatient);
    frame().windows.onShow<frmRequestFile>([](frmRequestFile &w) { choose(w, "R0007"); });
    ASSERT_EQ(ModFunc::PickRequestFile(), "R0007");

    // The forms went through a successful pick just before, so a leftover Valid or ResultCode
    // would answer "R0007" here, at the first step or, below, at the second.
    frame().windows.onShow<frmRequestMaster>(giveUp<frmRequestMaster>);
    EXPECT_EQ(ModFunc::PickRequestFile(), "");
    frame().windows.onShow<frmRequestMaster>(choosePatient);
    frame().windows.onShow<frmRequestFile>(giveUp<frmRequestFile>);
    EXPECT_EQ(ModFunc::PickRequestFile(), "");
}

TEST_F(DbPickChains, FilmAdjustmentAsksAboutTheChosenRequest)
{
    frame().windows.onShow<frmRequestMaster>(pickRamos);
    frame().windows.onShow<frmRequestFile>([](frmRequestFile &w) {
        EXPECT_EQ(w.lblName->text(), "RAMOS, JOSEFINA CRUZ");
        // The heading and the two requests; row 2 is R2, the number the film window must receive.
        EXPECT_EQ(w.grdTable->Rows(), 3);
        w.grdTable->setRow(2);
        w.cmdSelect->click();
    });
    frame().messages.expect("Adjust Films Used?", ui::Answer::Yes);
    frame().windows.onShow<frmFilmsUsedEntry>([](frmFilmsUsedEntry &w) {
        EXPECT_EQ(w.RequestNum, "R2");
        w.close();
    });
    auto &main = ui::form<frmMain>();
    main.FilmAdjustOrWaste = 1;
    main.AdjustFilms();
}

TEST_F(DbPickChains, TheResultPickStartsFromTheSearchText)
{
    frame().windows.onShow<frmRequestMaster>([](frmRequestMaster &w) {
        // The search text given to the chain is already in the box, so the test only presses Enter
        // to list the patients.
        EXPECT_EQ(w.txtSearch->text(), "RAM");
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        w.grdTable->setRow(1);
        w.cmdSelect->click();
    });
    frame().windows.onShow<frmResultsFile>([](frmResultsFile &w) {
        EXPECT_EQ(w.grdTable->TextMatrix(1, frmResultsFile::StatusColumn), "2");   // verified
        // No row is set first: the window must open with its last line current, which is why the
        // chain answers R2 and not the verified R1 in row 1.
        w.cmdSelect->click();                                                        // the last line
    });
    EXPECT_EQ(ModFunc::PickResultFile(QStringLiteral("RAM")), "R2");
}

} // namespace
