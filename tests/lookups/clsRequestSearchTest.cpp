/*
 * Drives the four request look-ups of clsRequestSearch, and the frmSearchRequest dialog they fall
 * back on, against request lines in two department tables. A look-up calls its procedure with the
 * key; when nothing is found the dialog opens, a line is picked there, and the look-up reads the
 * picked request number again before it fills its fields. CancelMode switches procedures and
 * titles. The dialog is a shared form that outlives a single search, so some tests check what it
 * passes on. The onShow handlers play the user and must be set before the look-up runs.
 */
#include "lookups/clsRequestSearch.h"
#include "lookups/frmSearchRequest.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include "core/State.h"
#include "platform/ui/FlexGrid.h"
#include "support/RowsInPlace.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// X-ray lines: R1 and R2 on the charge slip C100 (R2 paid later with the receipt OR500 as well,
// in its own line R3), and the CT line R9.
class DbRequestSearch : public DbSessionTest
{
protected:
    DbRequestSearch()
    {
        staff::addDepartment(db(), {.gtype = 1, .revenue = "XR", .form = "XRAY", .sectionName = "X-RAY"});
        staff::addDepartment(db(), {.gtype = 2, .revenue = "CT", .form = "CTSCAN", .sectionName = "CT SCAN"});
        putInPlace(db(), "UPDATE radiology.tbRadiologyRevenues SET RequestTableName = CASE RevenueID WHEN 'XR' "
                     "THEN 'tbXRRequest' ELSE 'tbCTRequest' END");
        // R1 alone carries C100 as its reference, and R2 and R3 share OR500. R1 is also the one
        // line with a transaction date.
        line("radiology.tbXRRequest", "R1", "C100", "E1", "CHEST PA", QDateTime(QDate(2024, 3, 5), QTime(14, 7)));
        line("radiology.tbXRRequest", "R2", "OR500", "E2", "SKULL AP", {});
        line("radiology.tbXRRequest", "R3", "OR500", "E3", "", {});
        line("radiology.tbCTRequest", "R9", "C900", "E9", "CT BRAIN", {});
        demo::insertRow(db(), "password.tbPasswordMain", {{"EmployeeID", "E1"}, {"OriginalDepartment", "IMG"}});
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = QStringLiteral("E1");
        s.department.CurrentRevenueID = QStringLiteral("XR");
        s.department.CurrentDepartmentGtype = QStringLiteral("1");
        s.department.CurrentDepartmentForm = QStringLiteral("XRAY");
        db().setRecordCalls(true);
    }
    void line(const QString &table, const char *request, const char *reference, const char *exam,
              const char *description, const QDateTime &when)
    {
        // An invalid date and an empty description are stored as NULL, so the tests also cover
        // reading missing values: R2 has no date, R3 no description.
        rows::addRequestLine(db(), {.table = table, .requestNum = request, .hospNum = "H1", .idNum = "24001OP",
                                    .itemId = exam, .status = "X", .transDate = when.isValid() ? QVariant(when) : QVariant(),
                                    .more = {{"RefNum", reference}, {"LastName", "RAMOS"},
                                             {"Description", *description ? QVariant(description) : QVariant()}}});
    }
    // In the dialog: lists the charge slip's lines and picks the line of the request number.
    static void pick(frmSearchRequest &dialog, const QString &slip, const QString &request)
    {
        // Index 1 makes the dialog search by reference number, and the search has to run before
        // the grid has rows to pick.
        dialog.cmbSearch->setCurrentIndex(1);
        dialog.txtSearch->setText(slip);
        dialog.SearchRequests();
        // Row 0 is the heading, so the loop starts at 1. Column 1 holds the request number.
        for (int row = 1; row < dialog.grdTable->Rows(); ++row)
            if (dialog.grdTable->TextMatrix(row, 1) == request) {
                // The row is set first because the click handler is called directly, with no mouse
                // event to move the current row.
                dialog.grdTable->setRow(row);
                dialog.grdTable_Click();
            }
        dialog.cmdSelect_Click();
    }
    QStringList call(size_t i)
    {
        // Puts the procedure name before its arguments as texts, so one comparison covers a whole
        // call: index 0 is the name, 1 the mode, 2 the department and 3 the key.
        QStringList texts;
        for (const QVariant &v : db().calls().at(i).arguments)
            texts << v.toString();
        return QStringList{db().calls().at(i).name} + texts;
    }
};

// Each look-up in both modes: the exact call, the dialog's title and list, and the call after
// the pick, in its repeat mode. The key "NONE" finds nothing, so the dialog opens.
TEST_F(DbRequestSearch, EachLookUpCallsItsProcedureOpensItsDialogAndRepeatsAfterAPick)
{
    using Validate = bool (clsRequestSearch::*)(const QString &);
    // One look-up in one mode. The exact field is the mode number of the first call, and repeat is
    // the mode number used when the picked request is read.
    struct Case
    {
        const char *name;
        Validate validate;
        bool cancel;
        const char *procedure;
        const char *exact;
        const char *title;
        const char *repeat;
    };
    // ValidateFileNum is the one look-up whose two modes differ: it asks with 1 for the typed file
    // number and with 0 for the picked R1, which is a request number. Cancelling uses one
    // procedure for all four look-ups, where result entry has a separate one for file numbers.
    const Case cases[] = {
        {"Validate", &clsRequestSearch::Validate, false, "radiology.spRadio_SearchRequest", "0", "Request for Result Entry", "0"},
        {"ValidateORNum", &clsRequestSearch::ValidateORNum, false, "radiology.spRadio_SearchRequest", "0",
         "Requests for Result Entry", "0"},
        {"ValidateFileNumOR", &clsRequestSearch::ValidateFileNumOR, false, "radiology.spRadio_SearchRequestFileNum", "3",
         "Requests for Result Entry", "3"},
        {"ValidateFileNum", &clsRequestSearch::ValidateFileNum, false, "radiology.spRadio_SearchRequestFileNum", "1",
         "Requests for Result Entry", "0"},
        {"Validate", &clsRequestSearch::Validate, true, "radiology.spRadio_SearchRequestCancel_New", "0",
         "Request Cancellation", "0"},
        {"ValidateORNum", &clsRequestSearch::ValidateORNum, true, "radiology.spRadio_SearchRequestCancel_New", "0",
         "Requests for Cancellation", "0"},
        {"ValidateFileNumOR", &clsRequestSearch::ValidateFileNumOR, true, "radiology.spRadio_SearchRequestCancel_New",
         "3", "Requests for Cancellation", "3"},
        {"ValidateFileNum", &clsRequestSearch::ValidateFileNum, true, "radiology.spRadio_SearchRequestCancel_New", "1",
         "Requests for Cancellation", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.cancel ? " cancel" : ""));
        db().clearCalls();
        clsRequestSearch search;
        search.RevenueID = QStringLiteral("XR");
        search.CancelMode = c.cancel;
        frame().windows.onShow<frmSearchRequest>([&](frmSearchRequest &dialog) {
            EXPECT_EQ(dialog.CancelMode, c.cancel);
            EXPECT_EQ(dialog.FormTitle, c.title);
            EXPECT_EQ(dialog.Criteria, "NONE");
            EXPECT_EQ(dialog.txtSearch->text(), "NONE");
            EXPECT_EQ(dialog.SP, c.procedure);
            // One row is the heading alone: the dialog opens with the key filled in but has not
            // searched yet.
            EXPECT_EQ(dialog.grdTable->Rows(), 1);
            pick(dialog, "C100", "R1");
        });
        ASSERT_TRUE((search.*c.validate)("NONE"));
        EXPECT_EQ(search.RequestNum, "R1");
        // The failed exact call, the dialog's own search for C100 in mode 2, and the read of the
        // picked R1.
        ASSERT_EQ(db().calls().size(), 3u);
        EXPECT_EQ(call(0), QStringList({c.procedure, c.exact, "XR", "NONE"}));
        EXPECT_EQ(call(1), QStringList({c.procedure, "2", "XR", "C100"}));
        EXPECT_EQ(call(2), QStringList({c.procedure, c.repeat, "XR", "R1"}));
    }
}

TEST_F(DbRequestSearch, TheJoiningLookUpsJoinEveryLineAndValidateTakesTheFirst)
{
    clsRequestSearch joined;
    joined.RevenueID = QStringLiteral("XR");
    ASSERT_TRUE(joined.ValidateORNum("OR500"));
    // The separators differ by field: a bare bar for request numbers, a spaced bar for exam codes,
    // a slash for descriptions. R3 has no description and still adds its slash, hence the open end
    // of the joined exam text.
    EXPECT_EQ(joined.RequestNum, "R2|R3");
    EXPECT_EQ(joined.examid, "E2 | E3");
    EXPECT_EQ(joined.Exam, "SKULL AP / ");
    EXPECT_EQ(joined.RefNum, "OR500");

    clsRequestSearch first;
    first.RevenueID = QStringLiteral("XR");
    ASSERT_TRUE(first.Validate("OR500"));
    EXPECT_EQ(first.RequestNum, "R2");
    EXPECT_EQ(first.Exam, "SKULL AP");
}

TEST_F(DbRequestSearch, TheTransactionDateAndTimeInTheirFixedForms)
{
    clsRequestSearch search;
    search.RevenueID = QStringLiteral("XR");
    ASSERT_TRUE(search.Validate("R1"));
    EXPECT_EQ(search.TransDate, "03/05/2024");
    EXPECT_EQ(search.TransTime, "02:07 PM");
    EXPECT_EQ(search.HospNum, "H1");
    EXPECT_EQ(search.IdNum, "24001OP");
    // The same object is used again: R2 has no date, and its blanks must replace the date of R1.
    ASSERT_TRUE(search.Validate("R2"));
    EXPECT_EQ(search.TransDate, "");
    EXPECT_EQ(search.TransTime, "");
}

// Without a department chosen in the dialog the pick is read in the object's department; with
// one (unified sections), Validate reads it there.
TEST_F(DbRequestSearch, ThePickIsReadInTheDepartmentChosenInTheDialog)
{
    clsRequestSearch search;
    search.RevenueID = QStringLiteral("XR");
    frame().windows.onShow<frmSearchRequest>([](frmSearchRequest &dialog) { pick(dialog, "C100", "R1"); });
    ASSERT_TRUE(search.Validate(""));
    EXPECT_TRUE(ui::form<frmSearchRequest>().strRevenueID.isEmpty());
    EXPECT_EQ(call(db().calls().size() - 1).at(3), "R1");

    core::state().setup.SetupUnifiedSections = true;
    frame().windows.onShow<frmSearchRequest>([](frmSearchRequest &dialog) {
        // Clicking the CT option moves the dialog to that department, so C900 is looked for among
        // the CT lines.
        for (QRadioButton *option : dialog.optDepartment)
            if (option->text() == QLatin1String("CT"))
                option->click();
        pick(dialog, "C900", "R9");
    });
    ASSERT_TRUE(search.Validate(""));
    // The dialog's choice wins over the XR in search.RevenueID, and the program's current
    // department is left at CT as well.
    EXPECT_EQ(ui::form<frmSearchRequest>().strRevenueID, "CT");
    EXPECT_EQ(search.RequestNum, "R9");
    EXPECT_EQ(call(db().calls().size() - 1), QStringList({"radiology.spRadio_SearchRequest", "0", "CT", "R9"}));
    EXPECT_EQ(core::state().department.CurrentRevenueID, "CT");
}

// The picked line may be gone by the time it is read again.
TEST_F(DbRequestSearch, APickThatNoLongerFindsItsLineIsNoPick)
{
    clsRequestSearch search;
    search.RevenueID = QStringLiteral("XR");
    search.CancelMode = true;
    frame().windows.onShow<frmSearchRequest>([this](frmSearchRequest &dialog) {
        dialog.cmbSearch->setCurrentIndex(1);
        dialog.txtSearch->setText(QStringLiteral("C100"));
        dialog.SearchRequests();
        dialog.grdTable->setRow(1);
        dialog.grdTable_Click();
        // The line changes after it was listed and before it is selected, so the grid still shows
        // R1 while the repeated read no longer finds it.
        db().execute("UPDATE radiology.tbXRRequest SET swfin = 'C' WHERE RequestNum = 'R1'");
        dialog.cmdSelect_Click();
    });
    EXPECT_FALSE(search.Validate(""));
    EXPECT_EQ(search.RequestNum, "");
}

// The lines marked are this search's: a request found at once, or a dialog closed without a
// pick, carries none of an earlier pick's into the cancellation.
TEST_F(DbRequestSearch, TheMarkedLinesAreThoseOfThisSearchOnly)
{
    clsRequestSearch search;
    search.RevenueID = QStringLiteral("XR");
    frame().windows.onShow<frmSearchRequest>([](frmSearchRequest &dialog) { pick(dialog, "C100", "R1"); });
    ASSERT_TRUE(search.Validate(""));
    EXPECT_EQ(search.RequestNumbers, "R1");
    // R2 is found at once without the dialog, so the R1 marked by the earlier pick has to be
    // emptied.
    ASSERT_TRUE(search.Validate("R2"));
    EXPECT_EQ(search.RequestNumbers, "");
    frame().windows.onShow<frmSearchRequest>([](frmSearchRequest &dialog) { pick(dialog, "C100", "R1"); });
    ASSERT_TRUE(search.Validate(""));
    frame().windows.onShow<frmSearchRequest>([](frmSearchRequest &dialog) { dialog.close(); });
    EXPECT_FALSE(search.Validate(""));
    EXPECT_EQ(search.RequestNumbers, "");
    // The form itself must be empty too, since the same instance serves the next search.
    EXPECT_EQ(ui::form<frmSearchRequest>().RequestNumbers, "");
}

TEST_F(DbRequestSearch, ClosingTheDialogIsNoPick)
{
    clsRequestSearch search;
    search.RevenueID = QStringLiteral("XR");
    frame().windows.onShow<frmSearchRequest>([](frmSearchRequest &dialog) {
        EXPECT_EQ(dialog.txtSearch->text(), "");
        dialog.close();
    });
    EXPECT_FALSE(search.Validate(""));
}

} // namespace
