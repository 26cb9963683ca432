#include "worklists/frmStatusPatientList.h"
#include "worklists/WorklistColours.h"
#include "worklists/WorklistSearch.h"

#include "core/State.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/FlexGrid.h"
#include "security/ColorScheme.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

using worklist::Col::Count;

QStringList cells(std::initializer_list<std::pair<int, const char *>> set)
{
    QStringList row;
    for (int i = 0; i < Count; ++i)
        row << QString();
    for (const auto &[col, text] : set)
        row[col] = QString::fromUtf8(text);
    return row;
}

// The look of a row from its cells: caption, " + PACS" only with image colouring, "ONGOING",
// and which row colour wins.
TEST(WorklistRowLook, FollowsTheCodeTheImageFlagAndTheEmailMark)
{
    const worklist::RowColouring none;
    worklist::RowColouring both;
    both.email = true;
    both.image = true;
    both.emailColour = 111;
    both.imageColour = 222;
    struct Case
    {
        const char *note;
        QStringList row;
        const worklist::RowColouring *colouring;
        std::optional<QString> caption;
        std::optional<quint32> status, rowColour;
    };
    const Case cases[] = {
        {"pending", cells({{1, "X"}, {2, "X"}}), &none, "Pending", 0x00FFC0C0, {}},
        {"code with blanks", cells({{1, " V "}, {2, "V"}}), &none, "Verified", 0x0080FF80, {}},
        {"images without image colouring", cells({{1, "Y"}, {2, "True"}}), &none, "Draft", 0x00FF80FF, {}},
        {"images", cells({{1, "X"}, {2, "1"}}), &both, "Pending + PACS", 0x00FFC0C0, 222},
        {"images and e-mail: the image colour", cells({{1, "Re"}, {2, "True"}, {27, "2"}, {29, "1"}}), &both,
         "Released + PACS", 0x00FFFF00, 222},
        {"e-mail only", cells({{1, "V"}, {2, "0"}, {29, "1"}}), &both, "Verified", 0x0080FF80, 111},
        {"released without its mark", cells({{1, "Re"}, {2, "Re"}}), &none, {}, {}, {}},
        {"held", cells({{1, "ONGOING"}, {2, "ONGOING"}}), &none, "ONGOING", {}, {}},
        {"held, with images", cells({{1, "ONGOING"}, {2, "True"}}), &both, "ONGOING + PACS", {}, 222},
        {"unknown code", cells({{1, "Q"}, {2, "Q"}}), &none, {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        const worklist::RowLook look = worklist::rowLook(c.row, *c.colouring);
        EXPECT_EQ(look.caption, c.caption);
        EXPECT_EQ(look.statusColour, c.status);
        EXPECT_EQ(look.rowColour, c.rowColour);
    }
}

// The X-ray department's lines of today: a pending one, a verified one, a draft one and an older
// pending one.
class DbWorklistWindow : public DbSessionTest
{
protected:
    DbWorklistWindow()
    {
        db().setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(15, 0)));
        core::State &s = core::state();
        s.department.CurrentRevenueID = "XR";
        s.department.UserRevenueIDs[1] = "XR";
        s.department.UserRevenueIDs[2] = "CT";
        s.rights.RightPreviousResults = true;
        const QDateTime today(QDate(2026, 3, 10), QTime(8, 0));
        rows::addRequestLine(db(), {.requestNum = "P1", .status = "X", .transDate = today.addSecs(3600),
                                    .more = {{"LastName", "ZAMORA"}, {"FirstName", "A"}, {"Description", "CHEST PA"}}});
        rows::addRequestLine(db(), {.requestNum = "V1", .status = "V", .transDate = today,
                                    .more = {{"LastName", "ABAD"}, {"FirstName", "B"}, {"verifydate", today.addSecs(60)}}});
        rows::addRequestLine(db(), {.requestNum = "Y1", .status = "Y", .transDate = today.addSecs(7200),
                                    .more = {{"LastName", "MORALES"}, {"FirstName", "C"}}});
        rows::addRequestLine(db(), {.requestNum = "P0", .status = "X", .transDate = today.addDays(-1),
                                    .more = {{"LastName", "OLD"}}});
        // The tests tick the poll themselves.
        settings::SaveSetting("RADIOLOGY", "RADIOLOGYMONITORINGCOLUMNS", "checkBoxPendingReq", "0");
        window.Form_Load();
    }
    ~DbWorklistWindow() override { core::state().session.CurrentUser.SQLConnection = nullptr; }

    QStringList column(int col) const
    {
        QStringList texts;
        for (int row = 1; row < window.grdRequest->Rows(); ++row)
            texts << window.grdRequest->TextMatrix(row, col);
        return texts;
    }

    frmStatusPatientList window;
};

TEST_F(DbWorklistWindow, SearchListsTodaysPendingLinesOfTheDepartment)
{
    EXPECT_EQ(window.windowTitle(), "Patients Requests Monitoring ");
    EXPECT_EQ(window.grdRequest->Cols(), 30);
    EXPECT_EQ(window.grdRequest->TextMatrix(0, worklist::Col::TransDate), "Trans Date");
    window.Search();
    EXPECT_EQ(column(worklist::Col::RequestNum), QStringList({"P1"}));
    EXPECT_EQ(column(worklist::Col::Caption), QStringList({"Pending"}));
    EXPECT_EQ(window.grdRequest->TextMatrix(1, worklist::Col::PatientName), "ZAMORA, A ");
    EXPECT_TRUE(window.cmdSearchPatients->isEnabled());
    EXPECT_FALSE(window.cmdStop->isVisible());
}

// Every state, captioned in its colour, sorted by transaction date descending or by name.
TEST_F(DbWorklistWindow, AllStatesAreCaptionedColouredAndSorted)
{
    window.chkAllExams->setChecked(true);
    window.optOrderBy[1]->setChecked(true);
    window.Search();
    EXPECT_EQ(column(worklist::Col::RequestNum), QStringList({"Y1", "P1", "V1"}));
    EXPECT_EQ(column(worklist::Col::Caption), QStringList({"Draft", "Pending", "Verified"}));
    window.grdRequest->setRow(3);
    window.grdRequest->setCol(worklist::Col::Caption);
    EXPECT_EQ(window.grdRequest->CellBackColor(), security::toColor(0x0080FF80));

    window.optOrderByFieldName[1]->setChecked(true);
    window.optOrderBy[0]->setChecked(true);
    window.Search();
    EXPECT_EQ(column(worklist::Col::RequestNum), QStringList({"V1", "Y1", "P1"}));
}

// A failing search says so with the error's text; the window stays usable and a search after
// it runs.
TEST_F(DbWorklistWindow, AFailingSearchSaysSoAndLeavesTheWindowUsable)
{
    db().execute("DROP VIEW radiology.tbRadiologyRequests");
    frame().messages.expect("Query for result.");
    window.Search();
    EXPECT_EQ(window.grdRequest->Rows(), 1);
    EXPECT_TRUE(window.cmdSearchPatients->isEnabled());
    EXPECT_TRUE(window.grdRequest->isVisibleTo(&window));
}

// A search asked for while one fills the grid (a key let through between two rows) does
// nothing.
TEST_F(DbWorklistWindow, ASecondSearchDuringOneDoesNothing)
{
    window.chkAllExams->setChecked(true);
    int nested = 0;
    QTimer::singleShot(0, &window, [&] {
        ++nested;
        window.txtAccession->setText("V1");
        window.Search();
    });
    window.Search();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(column(worklist::Col::RequestNum).size(), 3);
}

// The poll: pending ward requests show the blinking button; none hide it and reset its
// colour; a failing count changes nothing.
TEST_F(DbWorklistWindow, PollShowsBlinksAndHidesTheNewRequestButton)
{
    for (const char *request : {"N1", "N2", "N3"})
        demo::insertRow(db(), "station.tbNurseCommunicationFile",
                        {{"RequestNum", request}, {"RevenueID", "XR"}, {"RecordStatus", ""}});
    const auto back = [&] { return window.cmdResultEntryPR->palette().color(QPalette::Button); };
    window.Timer1_Timer();
    EXPECT_TRUE(window.cmdResultEntryPR->isVisibleTo(&window));
    EXPECT_TRUE(window.Timer2->isActive());
    window.Timer2_Timer();
    const QColor first = back();
    window.Timer2_Timer();
    EXPECT_NE(back(), first);
    EXPECT_TRUE(back() == security::toColor(worklist::PendingBlue) || back() == security::toColor(worklist::PendingBlueLight));
    window.Timer2_Timer();
    EXPECT_EQ(back(), first);

    db().execute("DROP TABLE station.tbNurseCommunicationFile");
    window.Timer1_Timer();
    EXPECT_TRUE(window.cmdResultEntryPR->isVisibleTo(&window));
    EXPECT_TRUE(window.Timer2->isActive());
    EXPECT_TRUE(frame().diagnostics().contains("frmStatusPatientList.Timer1"));
}

// The poll runs from the opening unless the user unticked "Pending Req".
TEST_F(DbWorklistWindow, OpeningStartsThePollUnlessPendingReqIsUnticked)
{
    EXPECT_FALSE(window.Timer1->isActive());
    settings::DeleteSetting("RADIOLOGY", "RADIOLOGYMONITORINGCOLUMNS", "checkBoxPendingReq");
    window.Form_Load();
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_EQ(window.Timer1->interval(), 1000);
}

TEST_F(DbWorklistWindow, NoPendingRequestHidesTheButtonInItsDarkerBlue)
{
    window.cmdResultEntryPR->setVisible(true);
    window.Timer2->start();
    window.Timer1_Timer();
    EXPECT_FALSE(window.cmdResultEntryPR->isVisibleTo(&window));
    EXPECT_FALSE(window.Timer2->isActive());
    EXPECT_EQ(window.cmdResultEntryPR->palette().color(QPalette::Button), security::toColor(worklist::PendingBlue));
}

} // namespace
