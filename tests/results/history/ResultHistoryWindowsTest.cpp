#include "results/entry/ResultWindowFixture.h"
#include "results/history/frmPrevious.h"
#include "results/history/frmResultHistory.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/RichTextBox.h"
#include "support/RowsInPlace.h"
#include "support/TestFrame.h"
#include "support/windows/GridCaptions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The request numbers of a list, top down (column 10 of the previous results).
QStringList listed(const FlexGrid &grid, int column)
{
    QStringList out;
    for (int row = 1; row < grid.Rows(); ++row)
        out << grid.TextMatrix(row, column);
    return out;
}

int rowOf(const FlexGrid &grid, int column, const QString &text)
{
    for (int row = 1; row < grid.Rows(); ++row)
        if (grid.TextMatrix(row, column) == text)
            return row;
    return -1;
}

QRadioButton *optionOf(const results::ResultListWindow &w, const QString &revenue)
{
    for (size_t i = 1; i < w.optDepartment.size(); ++i)
        if (w.optDepartment[i]->isVisibleTo(&w) && w.optDepartment[i]->text() == revenue)
            return w.optDepartment[i];
    return nullptr;
}

void doubleClick(FlexGrid &grid, int row)
{
    grid.setRow(row);
    Q_EMIT grid.DblClick();
}

using DbPreviousResults = DbResultWindow;

// MERCADO's results of X-ray, ultrasound and mammography, newest first (her verified ones of the
// reports' months among them, last month's ultrasound last); the double-clicked one's text shows
// with its apostrophes, in Tahoma 12.
TEST_F(DbPreviousResults, ThePatientsResultsOfEverySectionAreListed)
{
    const QPointer<frmResultEntry> w = open("XR", "XR-240003", "X");
    ASSERT_TRUE(w);
    w->cmdPreviousresult->click();
    auto &previous = ui::form<frmPrevious>();
    ASSERT_TRUE(previous.isVisible());
    EXPECT_EQ(previous.windowTitle(), "Previous Results ( " + w->txtPatientName->text() + " )");
    EXPECT_EQ(previous.DepartmentFilter, "");
    for (size_t i = 1; i < previous.optDepartment.size(); ++i)
        EXPECT_FALSE(previous.optDepartment[i]->isVisibleTo(&previous));
    FlexGrid &grid = *previous.grdList;
    EXPECT_EQ(listed(grid, 10), QStringList({"XR-240007", "US-240217", "XR-239005", "US-239003", "XR-239004",
                                             "US-240212", "MM-240001", "US-240202", "US-240101"}));
    for (int col = 0; col < grid.Cols(); ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(grid.ColWidth(col) > 0, QList<int>({1, 2, 3, 4, 5, 10, 17}).contains(col));
    }
    const int chest = rowOf(grid, 10, "XR-239004");
    EXPECT_EQ(grid.TextMatrix(chest, 5), "Verified");
    EXPECT_EQ(grid.TextMatrix(chest, 20), "D0007");
    EXPECT_TRUE(previous.txtInterpretation->Locked());
    EXPECT_TRUE(previous.txtInterpretation->Text().isEmpty());

    doubleClick(grid, chest);
    EXPECT_TRUE(previous.txtInterpretation->Text().contains("the changes don't need a follow-up film"));
    EXPECT_EQ(previous.txtInterpretation->font().family(), "Tahoma");
    EXPECT_EQ(previous.txtInterpretation->font().pointSize(), 12);
    // A row whose key names no result leaves the text that was shown.
    grid.setTextMatrix(chest, 18, "XR|NO-SUCH");
    doubleClick(grid, chest);
    EXPECT_TRUE(previous.txtInterpretation->Text().contains("don't"));
}

// With unified sections the options are the user's departments, the result window's chosen; an
// option lists its section only.
TEST_F(DbPreviousResults, AnOptionListsItsSectionOnly)
{
    const QPointer<frmResultEntry> w = open("XR", "XR-240003", "X");
    ASSERT_TRUE(w);
    // Unified sections stored for X-ray: the window reads its department's settings through the loader.
    putInPlace(db(), "UPDATE radiology.tbRadioSetup SET UnifiedSections = '1' WHERE Department = 'XR'");
    w->cmdPreviousresult->click();
    auto &previous = ui::form<frmPrevious>();
    QRadioButton *xray = optionOf(previous, "XR");
    QRadioButton *ultrasound = optionOf(previous, "US");
    ASSERT_TRUE(xray && ultrasound);
    EXPECT_TRUE(xray->isChecked());
    EXPECT_EQ(previous.DepartmentFilter, "XR");
    EXPECT_EQ(listed(*previous.grdList, 10), QStringList({"XR-240007", "XR-239005", "XR-239004"}));
    ultrasound->click();
    EXPECT_EQ(listed(*previous.grdList, 10),
              QStringList({"US-240217", "US-239003", "US-240212", "US-240202", "US-240101"}));
    // The program's department is not switched by a filter.
    EXPECT_EQ(core::state().department.CurrentRevenueID, "US");
}

// A patient without results gets an empty list of two rows; a second patient's window shows the
// second patient in the window already open.
TEST_F(DbPreviousResults, EachResultWindowShowsItsOwnPatient)
{
    const QPointer<frmResultEntry> first = open("XR", "XR-240003", "X");
    ASSERT_TRUE(first);
    first->cmdPreviousresult->click();
    auto &previous = ui::form<frmPrevious>();
    ASSERT_EQ(previous.grdList->Rows(), 10);

    const QPointer<frmResultEntry> second = open("XR", "XR-240001", "X");
    ASSERT_TRUE(second);
    second->cmdPreviousresult->click();
    EXPECT_TRUE(previous.isVisible());
    EXPECT_EQ(previous.windowTitle(), "Previous Results ( " + second->txtPatientName->text() + " )");
    EXPECT_TRUE(listed(*previous.grdList, 10).contains("XR-240006"));
    EXPECT_FALSE(listed(*previous.grdList, 10).contains("XR-239004"));

    const QStringList captions = shownCaptions(*previous.grdList);
    EXPECT_FALSE(captions.contains(QString()));
    second->txtHospNo->setText("999999");
    second->cmdPreviousresult->click();
    EXPECT_EQ(previous.grdList->Rows(), 2);
    // No previous result: the columns keep their captions over the empty line.
    EXPECT_EQ(shownCaptions(*previous.grdList), captions);
    EXPECT_EQ(listed(*previous.grdList, 10), QStringList({""}));
    EXPECT_LT(previous.grdList->Row(), previous.grdList->FixedRows()) << "the empty line is no result to pick";
    EXPECT_TRUE(previous.txtInterpretation->Text().isEmpty());
}

using DbDraftHistory = DbResultWindow;

// Two drafts and a verification of a new result: the two drafts are listed, each opens its text,
// Esc closes the window.
TEST_F(DbDraftHistory, TheDraftsOfTheRequestAreListed)
{
    const QPointer<frmResultEntry> w = open("XR", "XR-240001", "X");
    ASSERT_TRUE(w);
    w->txtInterpretation->setTextRTF("{\\rtf1\\ansi First draft of the patient's chest.\\par}");
    ASSERT_TRUE(w->SaveResult("1003"));
    w->txtInterpretation->setTextRTF("{\\rtf1\\ansi Second draft.\\par}");
    ASSERT_TRUE(w->SaveExistingResult("1003"));
    w->VerifyByID = "1003";
    w->txtInterpretation->setTextRTF("{\\rtf1\\ansi Verified.\\par}");
    ASSERT_TRUE(w->SaveExistingResult("1003"));

    bool shown = false;
    frame().windows.onShow<frmResultHistory>([&](frmResultHistory &h) {
        shown = true;
        EXPECT_EQ(h.windowTitle(), "Draft  Result History ( " + w->txtPatientName->text() + " )");
        EXPECT_EQ(h.lblViewResult->text(), "Draft  Result History ");
        FlexGrid &grid = *h.grdList;
        ASSERT_EQ(grid.Rows(), 3);
        EXPECT_EQ(listed(grid, 12), QStringList({"XR-240001", "XR-240001"}));
        EXPECT_FALSE(grid.TextMatrix(1, 5).isEmpty());   // who saved it
        doubleClick(grid, 1);
        EXPECT_TRUE(h.txtInterpretation->Text().contains("First draft of the patient's chest."));
        doubleClick(grid, 2);
        EXPECT_TRUE(h.txtInterpretation->Text().contains("Second draft."));
        // Keys that name no draft leave the text.
        grid.setTextMatrix(2, 2, "0");
        doubleClick(grid, 2);
        EXPECT_TRUE(h.txtInterpretation->Text().contains("Second draft."));
        QTest::keyClick(&h, Qt::Key_Escape);
        EXPECT_FALSE(h.isVisible());
    });
    w->cmdDraftHistory->setEnabled(true);
    w->cmdDraftHistory->click();
    EXPECT_TRUE(shown);
}

// The window starts in the result window's department; an option makes its department the
// program's current one, with its setup, and lists the request's drafts there.
TEST_F(DbDraftHistory, AnOptionSwitchesTheDepartmentWithItsSetup)
{
    const QPointer<frmResultEntry> w = open("XR", "XR-240006", "Y");
    ASSERT_TRUE(w);
    // Unified sections stored for X-ray: the window reads its department's settings through the loader.
    putInPlace(db(), "UPDATE radiology.tbRadioSetup SET UnifiedSections = '1' WHERE Department = 'XR'");
    frame().windows.onShow<frmResultHistory>([&](frmResultHistory &h) {
        QRadioButton *xray = optionOf(h, "XR");
        QRadioButton *ct = optionOf(h, "CT");
        ASSERT_TRUE(xray && ct);
        EXPECT_TRUE(xray->isChecked());
        EXPECT_EQ(h.grdList->Rows(), 3);   // the demo's two drafts
        const QStringList captions = shownCaptions(*h.grdList);
        EXPECT_FALSE(captions.contains(QString()));
        EXPECT_EQ(core::state().department.CurrentRevenueID, "US");
        ct->click();
        EXPECT_EQ(core::state().department.CurrentRevenueID, "CT");
        EXPECT_EQ(core::state().setup.SetupPacsProvider, "TAVEMO");   // CT's own setup
        EXPECT_EQ(h.grdList->Rows(), 1);
        EXPECT_EQ(shownCaptions(*h.grdList), captions);   // no draft: the captions alone
        h.close();
    });
    w->cmdDraftHistory->setEnabled(true);
    w->cmdDraftHistory->click();
}

} // namespace
