/*
 * Drives the previous-patient pick list through frmListPrevPatients::Pick, the function that
 * clsFunction::GetPatient is also given to choose with. The fixture seeds patients, their visits
 * and their requests for the XR section. pick() registers what to do in the window and returns the
 * number that Pick answers, so a test sees both the grid during the showing and the answer after
 * it. The shared clsFunction object is the other outcome: leaving by Cancel empties part of it,
 * and a completed search fills it.
 */
#include "lookups/frmListPrevPatients.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include "core/State.h"
#include "platform/ui/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Earlier X-ray in-patients: RAMOS (A1) and RAMIREZ (A2, whose number carries a trailing blank),
// and an out-patient visit of DIAZ (O3).
class DbPreviousPatients : public DbSessionTest
{
protected:
    DbPreviousPatients()
    {
        rows::addDepartment(db(), {.gtype = 1, .revenueId = "XR", .form = "XRAY", .sectionName = "X-RAY"});
        const struct { const char *hospNum, *last, *number; bool admitted; } patients[] = {
            {"H1", "RAMOS", "A1", true}, {"H2", "RAMIREZ", "A2 ", true}, {"H3", "DIAZ", "O3", false}};
        for (const auto &p : patients) {
            rows::addPatient(db(), {.hospNum = p.hospNum, .lastName = p.last, .firstName = "ANA"});
            if (p.admitted)
                rows::addAdmission(db(), {.idNum = p.number, .hospNum = p.hospNum, .roomId = "301"});
            else
                rows::addOutPatient(db(), {.idNum = p.number, .hospNum = p.hospNum});
            // Only the request number is trimmed. The IDNum keeps the blank of "A2 ", so the grid
            // has an untrimmed number to show and Select has something to trim.
            rows::addRequestLine(db(), {.requestNum = QString::fromLatin1(p.number).trimmed(), .hospNum = p.hospNum,
                                        .idNum = p.number});
        }
        core::state().department.CurrentRevenueID = QStringLiteral("XR");
        // Switched on last, so that the single call counted in the load test leaves out the
        // seeding.
        db().setRecordCalls(true);
    }
    ~DbPreviousPatients() override { ui::windows().clear(); }

    // The 1 reaches the database as the third argument, as the load test shows. The act must end
    // by choosing or leaving, because the answer comes only after the window has closed.
    QString pick(const QString &type, const QString &text, const std::function<void(frmListPrevPatients &)> &act)
    {
        frame().windows.onShow<frmListPrevPatients>(act);
        return frmListPrevPatients::Pick({type, 1, text});
    }
    // Row 0 holds the headings, so the numbers start at row 1. They are read from column 2 as the
    // grid has them, blanks included.
    static QStringList listed(const frmListPrevPatients &w)
    {
        QStringList numbers;
        for (int row = 1; row < w.gridList->Rows(); ++row)
            numbers << w.gridList->TextMatrix(row, 2);
        return numbers;
    }
};

TEST_F(DbPreviousPatients, TheOpenersTextIsSearchedAtLoad)
{
    pick("I", "ram", [this](frmListPrevPatients &w) {
        ASSERT_EQ(db().calls().size(), 1u);
        EXPECT_EQ(db().calls()[0].arguments, (std::vector<QVariant>{"XR", "I", "1", "ram"}));
        EXPECT_EQ(w.txtTextSearch->text(), "ram");            // as the opener wrote it
        // Lower-case "ram" finds both RAMIREZ and RAMOS, and not in the order they were inserted:
        // A2 is in row 1.
        EXPECT_EQ(listed(w), (QStringList{"A2 ", "A1"}));
        w.txtTextSearch->clear();
        // Key events are needed here, since text set by the program keeps its case, as the
        // opener's "ram" did.
        QTest::keyClicks(w.txtTextSearch, QStringLiteral("x"));
        EXPECT_EQ(w.txtTextSearch->text(), "X");              // typed letters go in upper case
        w.cmdCancel->click();
    });
}

TEST_F(DbPreviousPatients, TheCaptionFollowsThePatientType)
{
    // The type is compared with regard to case, so "i" gets the out-patient caption.
    const struct { const char *type, *caption; } cases[] = {
        {"I", "Inpatient List"}, {"i", "OutPatient/CashPatient List"}, {"O", "OutPatient/CashPatient List"}};
    for (const auto &c : cases)
        pick(c.type, "", [&](frmListPrevPatients &w) {
            EXPECT_EQ(w.windowTitle(), c.caption) << c.type;
            w.cmdCancel->click();
        });
}

TEST_F(DbPreviousPatients, SelectAnswersTheTrimmedNumber)
{
    // RAMI matches RAMIREZ alone, so row 1 is the one whose cell reads "A2 " with its blank.
    EXPECT_EQ(pick("I", "RAMI", [](frmListPrevPatients &w) {
                  w.gridList->setRow(1);
                  w.cmdSelect->click();
              }),
              "A2");
    // A double click on the row answers just as the Select button does.
    EXPECT_EQ(pick("O", "DIAZ", [](frmListPrevPatients &w) {
                  w.gridList->setRow(1);
                  Q_EMIT w.gridList->DblClick();
              }),
              "O3");
}

// Cancel forgets the patient of the shared utility object; the title bar's close box answers
// nobody too.
TEST_F(DbPreviousPatients, LeavingTheListAnswersNobody)
{
    // The fields are filled beforehand, so that an empty one afterwards was cleared by Cancel.
    // LastName is not among those cleared and keeps RAMOS.
    clsFunction &shared = core::SharedFunctions();
    shared.AccountNum = "C1";
    shared.HospNum = "H1";
    shared.IdNum = "A1";
    shared.RoomID = "301";
    shared.FullName = "RAMOS, ANA";
    shared.LastName = "RAMOS";
    EXPECT_EQ(pick("I", "RAM", [](frmListPrevPatients &w) { w.cmdCancel->click(); }), "");
    for (const QString *field : {&shared.AccountNum, &shared.HospNum, &shared.IdNum, &shared.RoomID, &shared.FullName})
        EXPECT_EQ(*field, "");
    EXPECT_EQ(shared.LastName, "RAMOS");

    // A current row is not yet a choice: closing the window with row 1 current still answers an
    // empty string.
    EXPECT_EQ(pick("I", "RAM", [](frmListPrevPatients &w) {
                  w.gridList->setRow(1);
                  w.close();
              }),
              "");
}

TEST_F(DbPreviousPatients, ASearchWithNoHitKeepsTheRows)
{
    pick("I", "RAM", [](frmListPrevPatients &w) {
        // The two rows found for RAM at load must outlast both fruitless searches, the one by
        // Return and the one by the toolbar button.
        w.txtTextSearch->setText(QStringLiteral("NOBODY"));
        QTest::keyClick(w.txtTextSearch, Qt::Key_Return);
        EXPECT_EQ(listed(w), (QStringList{"A2 ", "A1"}));
        w.txtTextSearch->setText(QStringLiteral("O'HARA"));   // bound: no error
        w.tlbbtnSearch->click();
        EXPECT_EQ(listed(w), (QStringList{"A2 ", "A1"}));
        w.cmdCancel->click();
    });
}

// The previous-patient search finds nobody by "RAMOS" as a number, so the list opens; the
// patient chosen there is looked up again by number.
TEST_F(DbPreviousPatients, ThePreviousPatientSearchGoesThroughTheList)
{
    // Registered ahead because GetPatient opens the window itself, through the Pick it is given.
    // RAMOS matches one patient, so row 1 is A1.
    frame().windows.onShow<frmListPrevPatients>([](frmListPrevPatients &w) {
        EXPECT_EQ(w.windowTitle(), "Inpatient List");
        w.gridList->setRow(1);
        w.cmdSelect->click();
    });
    clsFunction &shared = core::SharedFunctions();
    QString text = QStringLiteral("RAMOS");
    ASSERT_TRUE(shared.GetPatient("XR", "I", text, &frmListPrevPatients::Pick));
    // Pick answers only the number, so the hospital number and the room can come only from the
    // second lookup.
    EXPECT_EQ(shared.IdNum, "A1");
    EXPECT_EQ(shared.HospNum, "H1");
    EXPECT_EQ(shared.RoomID, "301");
}

} // namespace
