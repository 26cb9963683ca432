/*
 * Tests a modal template search dialog against a seeded database, and the header of a calcium
 * scoring sheet that is filled from a plain record set. The dialog tests go through open(), which
 * sets the form up, registers what to do once it is shown and then shows it, so their inner checks
 * run while the dialog is up and the checks after open() see what it left behind. Recorded
 * procedure calls let a test count searches or read the last one's arguments.
 */
#include "results/editor/frmCalciumScoring.h"
#include "results/editor/frmSearchInterpret.h"
#include "results/entry/frmResultEntry.h"
#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/RichTextBox.h"
#include "support/Interpretations.h"
#include "support/RecordedCalls.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// X-ray's templates 0012 (bold body) and 0013 for the reader D1, the current department's.
class DbSearchInterpret : public DbSessionTest
{
protected:
    // Recording is switched on after the rows are added, so the tests start from a list without
    // the seeding.
    DbSearchInterpret()
    {
        core::State &s = core::state();
        s.department.CurrentRevenueID = "XR";
        s.hospital.HospitalName = "General Hospital";
        rows::addInterpretation(db(), {.code = "0012", .description = "CHEST NORMAL",
                                       .body = "{\\rtf1\\ansi {\\b BOLD} it`s\\par}"});
        rows::addInterpretation(db(), {.code = "0013", .description = "CHEST OTHER", .radCode = "D1",
                                       .body = "{\\rtf1 other}"});
        // A decoy: as a number "0012" equals "12", so a lookup that lost the leading zeros would
        // bring the body "wrong".
        rows::addInterpretation(db(), {.code = "12", .description = "TWELVE", .body = "{\\rtf1 wrong}"});
        db().setRecordCalls(true);
    }
    // The forms are dropped after each test because the tests count on fresh ones, such as the
    // lblIndicator text "form indicator" after a test that set it to "frmRetrieve".
    ~DbSearchInterpret() override { ui::windows().clear(); }

    // Runs prepare before the form is shown and act once it is up. A form that act leaves visible
    // is closed here, as showModal would otherwise keep waiting.
    void open(const std::function<void(frmSearchInterpret &)> &prepare,
              const std::function<void(frmSearchInterpret &)> &act)
    {
        auto &w = ui::form<frmSearchInterpret>();
        w.SearchCaption = "Templates of the reader";
        prepare(w);
        // Must be registered before showModal, which does not come back until the form has closed.
        // The handler keeps its own copy of act.
        frame().windows.onShow<frmSearchInterpret>([act](frmSearchInterpret &shown) {
            act(shown);
            if (shown.isVisible())
                shown.close();
        });
        ui::showModal(w);
    }
    // Row 0 is skipped as the heading, and column 2 holds the code. Codes are compared as text, so
    // "12" does not hit "0012". Without a match the current row stays as it was.
    static void toRow(frmSearchInterpret &w, const QString &code)
    {
        for (int row = 1; row < w.grdDispWindow->Rows(); ++row)
            if (w.grdDispWindow->TextMatrix(row, 2) == code)
                w.grdDispWindow->setRow(row);
    }
    // Showing the form already runs a search, so a test takes this count first and compares later
    // counts with it.
    int searches() { return int(recordedCalls(db(), "radiology.spRadio_ViewInterpretationByRAdio").size()); }
};

TEST_F(DbSearchInterpret, SelectAppendsTheTemplateWithItsFormatAndWritesItsCodeAsText)
{
    frmResultEntry result;
    result.txtInterpretation->setPlainText("A");
    open(
        [&](frmSearchInterpret &w) {
            // The blanks around the reader's code are there to be trimmed: the recorded call below
            // carries "D1".
            w.txtRadioID->setText(" D1 ");
            w.lblGender->setText("F");
            w.lblExamID->setText("XR001");
            // This text is the mark that lets Select write into ResultWindow. The next test sets
            // the window but not the mark, and nothing is written.
            w.lblIndicator->setText("frmRetrieve");
            w.ResultWindow = &result;
        },
        [&](frmSearchInterpret &w) {
            EXPECT_EQ(w.windowTitle(), "Coded Interpretation");
            EXPECT_EQ(w.lblTitle->text(), "Templates of the reader");
            EXPECT_EQ(w.lblHospital->text(), "General Hospital");
            // No key has been pressed yet, so this call comes from opening the form.
            EXPECT_EQ(recordedCalls(db(), "radiology.spRadio_ViewInterpretationByRAdio").last(), "XR||XR001|D1|F");
            toRow(w, "0012");
            w.ShowPreview();
            // The backtick stored in the body is shown as an apostrophe: "it`s" becomes "it's".
            EXPECT_TRUE(w.lblPrevInter->text().startsWith("BOLD it's")) << w.lblPrevInter->text().toStdString();
            w.cmdSelect->click();
            EXPECT_FALSE(w.isVisible());
            EXPECT_FALSE(w.Valid());
        });
    const QString text = result.txtInterpretation->Text();
    // The text already there is kept: "A", three line breaks, then the template.
    EXPECT_TRUE(text.startsWith("A\r\n\r\n\r\nBOLD it's")) << text.toStdString();
    const QTextCursor bold = result.txtInterpretation->document()->find(QStringLiteral("BOLD"));
    ASSERT_FALSE(bold.isNull());
    // The character format is checked in the document itself, since the plain text would look the
    // same if the bold were lost.
    EXPECT_TRUE(bold.charFormat().font().bold());
    // Had the code passed through a number it would read "12", which is another template's code.
    EXPECT_EQ(result.txtInterpretationCode->text(), "0012");
}

TEST_F(DbSearchInterpret, WithoutTheTargetMarkSelectWritesNothingAndStillCloses)
{
    frmResultEntry result;
    open([&](frmSearchInterpret &w) { w.ResultWindow = &result; },
         [&](frmSearchInterpret &w) {
             // The form's own default text, which is not the mark that Select looks for.
             EXPECT_EQ(w.lblIndicator->text(), "form indicator");
             toRow(w, "0012");
             w.cmdSelect->click();
             EXPECT_FALSE(w.isVisible());
         });
    EXPECT_EQ(result.txtInterpretation->Text(), "");
    EXPECT_EQ(result.txtInterpretationCode->text(), "");
}

// Follows one search text through its states: typed "CH" with one search on Return, then "CHE"
// with one more by AutoSearch, then replaced by the row's description, after which Return selects.
TEST_F(DbSearchInterpret, TheSearchBoxKeys)
{
    open([](frmSearchInterpret &) {},
         [this](frmSearchInterpret &w) {
             const int before = searches();
             QTest::keyClicks(w.txtSearchStr, "ch");                 // AutoSearch off
             EXPECT_EQ(w.txtSearchStr->text(), "CH");
             EXPECT_EQ(w.storedCriteria(), "CH");
             EXPECT_EQ(w.Criteria(), "");
             EXPECT_EQ(searches(), before);
             QTest::keyClick(w.txtSearchStr, Qt::Key_Return);        // a changed text searches
             EXPECT_EQ(searches(), before + 1);
             EXPECT_TRUE(w.isVisible());
             w.chkAutoSearch->click();
             // One key with AutoSearch on makes one search, so the count goes from before + 1 to
             // before + 2.
             QTest::keyClicks(w.txtSearchStr, "E");
             EXPECT_EQ(searches(), before + 2);
             w.grdDispWindow->setRow(1);
             // The signal is raised by hand so that the cell handler runs. AutoSearch is still on
             // here, so the unchanged count shows that text put in from the grid does not start a
             // search.
             Q_EMIT w.grdDispWindow->EnterCell();                    // the row's text, no search
             EXPECT_EQ(w.txtSearchStr->text(), "CHEST NORMAL");
             EXPECT_EQ(searches(), before + 2);
             QTest::keyClick(w.txtSearchStr, Qt::Key_Return);        // the row's own text selects
             EXPECT_FALSE(w.isVisible());
         });
}

TEST_F(DbSearchInterpret, CancelAndAnEmptyList)
{
    // Set before the form is shown, so the opening search already uses it. It fits none of the
    // seeded descriptions and the list stays empty.
    open([](frmSearchInterpret &w) { w.txtSearchStr->setText("NOTHING"); },
         [](frmSearchInterpret &w) {
             // The message has to be announced before the click that raises it.
             frame().messages.expect("No selected data");
             w.cmdSelect->click();
             EXPECT_TRUE(w.isVisible());
             w.cmdCancel->click();
             EXPECT_FALSE(w.isVisible());
             EXPECT_FALSE(w.Valid());
             EXPECT_EQ(w.ResultCode(), "");
         });
}

TEST(CalciumScoring, TheHeaderByTheRequestsRow)
{
    struct Case
    {
        const char *name;
        QVariant sex, civil, birth, age;
        // Index into optSex: 0 for "M", 1 for "F".
        int sexOption;       // -1: none
        // Index into optCivil. Status "2" checks option 2, an empty status falls back to option 1,
        // and "7" lies beyond the six options and checks none.
        int civilOption;     // -1: none
        const char *birthText, *ageText;
    };
    const Case cases[] = {
        {"married man", "M", "2", QDateTime(QDate(1960, 5, 4), QTime()), "63", 0, 2, "05/04/1960", "63"},
        {"no status reads single", "F", "", QVariant(), QVariant(), 1, 1, "", ""},
        {"another sex, a status beyond the options", "X", "7", QVariant(), QVariant(), -1, -1, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new sheet for each case, so that no option stays checked from the case before.
        frmCalciumScoring w;
        w.fillHeader(db::Recordset({"LastName", "HospNum", "TransDate", "Sex", "CivilStatus", "BirthDate", "Age"},
                                   {{"RAMOS", "H1", QDateTime(QDate(2024, 2, 3), QTime(9, 0)), c.sex, c.civil, c.birth,
                                     c.age}}));
        EXPECT_EQ(w.txtSname->text(), "RAMOS");
        // The month comes first and the time is dropped: 3 February 2024, 9:00 reads 02/03/2024.
        EXPECT_EQ(w.txtTransDate->text(), "02/03/2024");
        EXPECT_EQ(w.txtBirth->text(), c.birthText);
        EXPECT_EQ(w.txtAge->text(), c.ageText);
        // An expected index of -1 equals no i, so these loops then require that no option is
        // checked.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(w.optSex[size_t(i)]->isChecked(), i == c.sexOption);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(w.optCivil[size_t(i)]->isChecked(), i == c.civilOption);
        // Filled a second time on the same sheet, so "RAMOS" has to be cleared and not merely left
        // unset.
        w.fillHeader(db::Recordset({"LastName"}, {}));     // no request: an empty sheet
        EXPECT_EQ(w.txtSname->text(), "");
    }
}

} // namespace
