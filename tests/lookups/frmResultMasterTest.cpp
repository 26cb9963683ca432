/*
 * The patient search window is opened modally, worked from a callback and then read for the code
 * and name it hands back. The rows set up cover two departments, so the tests can show that a
 * search stays within the current one, taken from core::state(). Recorded procedure calls show
 * what a search sends, and the grid shows what came of it.
 */
#include "lookups/frmResultMaster.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include "core/State.h"
#include "platform/ui/FlexGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// X-ray lines of RAMOS (admission A1, file number X-1) and of DIAZ (no middle name, no file
// number), and a CT line of CRUZ that the X-ray list never shows.
class DbResultInquiry : public DbSessionTest
{
protected:
    DbResultInquiry()
    {
        rows::addDepartment(db(), {.gtype = 1, .revenueId = "XR", .form = "XRAY", .sectionName = "X-RAY"});
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "CT", .form = "CTSCAN", .sectionName = "CT"});
        // RAMOS has two request lines, R1 and R2, but counts as one patient, so a search for her
        // must give H1 once.
        const struct { const char *table, *request, *hospNum, *idNum, *last, *first, *middle; } lines[] = {
            {"radiology.tbXRRequest", "R1", "H1", "A1", "RAMOS", "JOSEFINA", "CRUZ"},
            {"radiology.tbXRRequest", "R2", "H1", "A1", "RAMOS", "JOSEFINA", "CRUZ"},
            {"radiology.tbXRRequest", "R3", "H2", "O2", "DIAZ", "MARISOL", ""},
            {"radiology.tbCTRequest", "R9", "H3", "A3", "CRUZ", "ANA", "LIM"},
        };
        for (const auto &l : lines)
            rows::addRequestLine(db(), {.table = l.table, .requestNum = l.request, .hospNum = l.hospNum, .idNum = l.idNum,
                                        .more = {{"LastName", l.last}, {"FirstName", l.first}, {"MiddleName", l.middle}}});
        insert("radiology.tbRadioFileNumbers", {{"RevenueID", "XR"}, {"FileNum", "X-1"}, {"HospNum", "H1"}});
        core::state().department.CurrentRevenueID = QStringLiteral("XR");
        // Switched on last, so that the record holds only calls made by the tests.
        db().setRecordCalls(true);
    }
    ~DbResultInquiry() override { ui::windows().clear(); }

    // The callback must be set before showModal, which blocks until act closes the window. The
    // window is returned so that its result fields can be read after that.
    frmResultMaster &open(const std::function<void(frmResultMaster &)> &act)
    {
        auto &w = ui::form<frmResultMaster>();
        frame().windows.onShow<frmResultMaster>(act);
        ui::showModal(w);
        return w;
    }
};

TEST_F(DbResultInquiry, EachSearchKindFindsItsPatients)
{
    // The kind is the index in the combo box and also the first argument sent: 0 looks for the
    // admission number, 1 for the name, 2 for the hospital number, 3 for the file number. An empty
    // name lists DIAZ before RAMOS, hence H2 before H1.
    const struct { int kind; const char *text; QStringList codes; } cases[] = {
        {0, "A1", {"H1"}},
        {1, "r", {"H1"}},          // typed in lower case, sent in upper case
        {1, "", {"H2", "H1"}},
        {2, "H2", {"H2"}},
        {3, "X-1", {"H1"}},
        {2, "H3", {}},             // another department's patient
    };
    open([&](frmResultMaster &w) {
        EXPECT_EQ(w.cmbSearch->currentIndex(), 1);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.text);
            w.cmbSearch->setCurrentIndex(c.kind);
            // Key clicks add to what is there, so the text of the previous case has to go first.
            w.txtSearch->clear();
            QTest::keyClicks(w.txtSearch, QString::fromLatin1(c.text));
            // Emptied after the kind and text are set, so the one call counted belongs to Enter.
            db().clearCalls();
            QTest::keyClick(w.txtSearch, Qt::Key_Return);
            ASSERT_EQ(db().calls().size(), 1u);
            EXPECT_EQ(db().calls()[0].arguments,
                      (std::vector<QVariant>{QString::number(c.kind), "XR", QString::fromLatin1(c.text).toUpper()}));
            if (c.codes.isEmpty())
                continue;   // a miss keeps the list
            QStringList codes;
            for (int row = 1; row < w.grdTable->Rows(); ++row)
                codes << w.grdTable->TextMatrix(row, 1);
            EXPECT_EQ(codes, c.codes);
        }
        // The last case finds nobody and leaves the list alone, so row 1 is still H1 from the file
        // number search before it, with X-1 in column 5.
        EXPECT_EQ(w.grdTable->TextMatrix(1, 5), "X-1");
        w.cmdClose->click();
    });
}

TEST_F(DbResultInquiry, SelectGivesTheCodeAndTheName)
{
    const struct { const char *hospNum; const char *name; } cases[] = {
        {"H1", "RAMOS, JOSEFINA CRUZ"},
        {"H2", "DIAZ, MARISOL"},
    };
    for (const auto &c : cases) {
        // Inside the callback w is the parameter, which hides the outer reference of the same
        // name; that one is bound only when open() returns.
        auto &w = open([&](frmResultMaster &w) {
            w.cmbSearch->setCurrentIndex(2);
            w.txtSearch->setText(QString::fromLatin1(c.hospNum));
            w.SearchPatients();
            w.grdTable->setRow(1);
            // Enter on the grid chooses the row and closes the window, which lets open() return.
            // For DIAZ the name must end without a blank where the middle name would be.
            QTest::keyClick(w.grdTable->focusProxy(), Qt::Key_Return);
        });
        EXPECT_TRUE(w.Valid);
        EXPECT_EQ(w.ResultCode, c.hospNum);
        EXPECT_EQ(w.RecordName, c.name);
    }
}

TEST_F(DbResultInquiry, NothingIsChosenBeforeASearchFindsSomeone)
{
    auto &w = open([](frmResultMaster &w) {
        EXPECT_EQ(w.grdTable->TextMatrix(0, 2), "Last Name");
        // Select is off until a search finds someone, and a miss on the still empty list does not
        // turn it on.
        EXPECT_FALSE(w.cmdSelect->isEnabled());
        w.grdTable->setRow(1);
        // Enter does not go through the button, so it has to be refused separately; the window
        // staying open shows that it was.
        QTest::keyClick(w.grdTable->focusProxy(), Qt::Key_Return);
        w.txtSearch->setText(QStringLiteral("NOBODY"));
        w.SearchPatients();
        EXPECT_FALSE(w.cmdSelect->isEnabled());
        EXPECT_TRUE(w.isVisible());
        w.cmdClose->click();
    });
    EXPECT_FALSE(w.Valid);
    EXPECT_EQ(w.ResultCode, "");
}

} // namespace
