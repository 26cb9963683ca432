/*
 * Checks the template panel of the result window against the demo database: which coded and normal
 * templates are listed, what a choice does to the editor, and which keys stay inside the panel.
 * The tests open the chest film through chestPA, which fixes the reader and sex the list is drawn
 * up for, then press one of the two list buttons and read the grid back through listed. The search
 * box lists again as it is typed in, so a test that wants the button alone to do the listing fills
 * the box with its signals blocked.
 */
#include "results/entry/ResultWindowFixture.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/RichTextBox.h"
#include "support/RecordedCalls.h"
#include "support/TestFrame.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// RAMOS's chest PA (XR001) in the demo: the X-ray templates XN01 (normal, any reader), XN02
// (normal, VILLANUEVA, the lateral film), XC01 (VILLANUEVA), XC02 (CASTILLO), XF01 (women), the
// spine's XL01 (linked to the lumbosacral film only) and the older CXRN and CXRP (no exam).
class DbResultTemplates : public DbResultWindow
{
protected:
    // Gives back a null pointer when the window doesn't open, which the tests catch with
    // ASSERT_TRUE. The reader's code goes in as passed, blanks included. A sex other than M or F
    // leaves both options unchecked.
    QPointer<frmResultEntry> chestPA(const QString &reader, const char *sex)
    {
        QPointer<frmResultEntry> w = open("XR", "XR-240001");
        if (!w)
            return w;
        w->txtRadioID->setText(reader);
        for (QRadioButton *option : w->optSex) {
            // Qt keeps the checked button of an exclusive group checked, so the exclusiveness is
            // lifted while the patient's own sex is cleared and put back afterwards. Without this
            // the window's sex would stay and a test could not ask for none.
            option->setAutoExclusive(false);
            option->setChecked(false);
            option->setAutoExclusive(true);
        }
        if (QLatin1String(sex) == QLatin1String("M"))
            w->optSex[0]->setChecked(true);
        else if (QLatin1String(sex) == QLatin1String("F"))
            w->optSex[1]->setChecked(true);
        // Recording is turned on after the window is open, so the calls made while opening it are
        // not among those a test looks through.
        db().setRecordCalls(true);
        return w;
    }
    // Row 0 is passed over as the heading and column 2 holds the code. A grid without data rows
    // gives an empty list.
    static QStringList listed(const frmResultEntry &w)
    {
        QStringList codes;
        for (int row = 1; row < w.grdInterpretations->Rows(); ++row)
            codes << w.grdInterpretations->TextMatrix(row, 2);
        return codes;
    }
    // A code that isn't listed leaves the current row as it was, and of two rows with the same
    // code the last one is taken.
    static void selectCode(frmResultEntry &w, const QString &code)
    {
        for (int row = 1; row < w.grdInterpretations->Rows(); ++row)
            if (w.grdInterpretations->TextMatrix(row, 2) == code)
                w.grdInterpretations->setRow(row);
    }
};

TEST_F(DbResultTemplates, TheCodedListFitsTheExamTheReaderAndTheSex)
{
    const QPointer<frmResultEntry> w = chestPA(" D0001 ", "");
    ASSERT_TRUE(w);
    // With its signals blocked the box doesn't list on the change of text, so the recorded call
    // comes from the button.
    w->txtInterpretSearch->blockSignals(true);
    w->txtInterpretSearch->setText("  ");
    w->txtInterpretSearch->blockSignals(false);
    w->cmdCodedTemp->click();
    // The blanks round the reader's code and the blank search do not reach the procedure, and with
    // neither sex option checked the last argument is still F. That is why the women's XF01 is
    // listed below.
    EXPECT_EQ(recordedCalls(db(), "radiology.spRadio_ViewInterpretationByRAdio").last(), "XR||XR001|D0001|F");
    // The order is compared as well as the codes. CASTILLO's XC02, the spine's XL01 and the
    // lateral film's XN02 stay out.
    EXPECT_EQ(listed(*w), (QStringList{"XF01", "CXRN", "XN01", "CXRP", "XC01"}));
    EXPECT_TRUE(w->pctInterpretations->isVisible());
    EXPECT_EQ(w->Label33->text(), "Coded Interpretations/Templates");
    EXPECT_EQ(w->grdInterpretations->ColWidth(1), 4500);
    EXPECT_EQ(w->grdInterpretations->ColWidth(2), 1000);
    EXPECT_EQ(w->grdInterpretations->Row(), 1);
    w->close();
}

TEST_F(DbResultTemplates, AChoiceReplacesTheTextWithTheTemplateOfTheSection)
{
    // Another section's template of the same code is never the one loaded.
    insert("radiology.tbRadInterpretations",
           {{"RevenueID", "US"}, {"Code", "XN01"}, {"Description", "CHEST PA - NORMAL"}, {"Normal", "1"},
            {"Interpretation", "{\\rtf1 the wrong section}"}});
    const QPointer<frmResultEntry> w = chestPA("D0001", "M");
    ASSERT_TRUE(w);
    const QString loaded = w->LoadedText;
    // No empty box stands among the buttons before a template brings its code.
    EXPECT_FALSE(w->txtInterpretationCode->isVisibleTo(w));
    w->cmdCodedTemp->click();
    selectCode(*w, "XN01");
    QTest::keyClick(w->grdInterpretations, Qt::Key_Return);
    const QString text = w->txtInterpretation->Text();
    // The apostrophes and the one-half sign must come out of the stored template as plain
    // characters, not as RTF escapes.
    EXPECT_TRUE(text.contains(QStringLiteral("isn't enlarged"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("less than \u00BD"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("don't repeat"))) << text.toStdString();
    EXPECT_FALSE(text.contains("wrong section"));
    EXPECT_EQ(w->txtInterpretationCode->text(), "XN01");
    EXPECT_TRUE(w->txtInterpretationCode->isVisibleTo(w));
    // A template chosen from the list changes the editor but not LoadedText, the text kept from
    // opening. The normal template loaded straight into the editor, in the next test, renews it.
    EXPECT_EQ(w->LoadedText, loaded);
    EXPECT_FALSE(w->pctInterpretations->isVisible());
    w->close();
}

TEST_F(DbResultTemplates, TheNormalListByHowManyFit)
{
    // The listed codes are compared only in the case that shows the panel; the other two leave
    // them empty.
    struct Case { const char *reader, *search; QStringList listed; bool panel; };
    const Case cases[] = {
        {"", "ZZZ", {}, false},                               // none: nothing happens
        {"D0001", "LATERAL", {}, false},                      // one: straight into the editor
        {"", "", {"CXRN", "XN01"}, true},                     // several: the list
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.search);
        const QPointer<frmResultEntry> w = chestPA(c.reader, "F");
        ASSERT_TRUE(w);
        // A mark to be found again: listing normal templates, or loading the only one that fits,
        // leaves the code box as it was.
        w->txtInterpretationCode->setText("OLD");
        const QString before = w->txtInterpretation->Text();
        {
            const QSignalBlocker quiet(w->txtInterpretSearch);
            w->txtInterpretSearch->setText(QLatin1String(c.search));
        }
        w->cmdNormalTemp->click();
        EXPECT_EQ(w->pctInterpretations->isVisible(), c.panel);
        EXPECT_EQ(w->txtInterpretationCode->text(), "OLD");
        if (QLatin1String(c.search) == QLatin1String("LATERAL")) {
            EXPECT_TRUE(w->txtInterpretation->Text().startsWith("CHEST PA/LATERAL"));
            // Loaded straight in, the template also becomes the loaded text and RTF, so the editor
            // and the loaded text agree afterwards.
            EXPECT_EQ(w->LoadedText, w->txtInterpretation->Text());
            EXPECT_EQ(w->LoadedRTF, w->txtInterpretation->TextRTF());
        } else if (!c.panel) {
            EXPECT_EQ(w->txtInterpretation->Text(), before);
        } else {
            EXPECT_EQ(listed(*w), c.listed);
            EXPECT_EQ(w->Label33->text(), "Coded Interpretations/Templates - NORMAL");
            EXPECT_EQ(w->grdInterpretations->ColWidth(3), 4500);
            // Typing then lists coded templates under the normal title.
            QTest::keyClicks(w->txtInterpretSearch, "BREAST");
            EXPECT_EQ(listed(*w), QStringList{"XF01"});
            EXPECT_EQ(w->Label33->text(), "Coded Interpretations/Templates - NORMAL");
        }
        w->close();
    }
}

TEST_F(DbResultTemplates, TheKeysOfThePanel)
{
    const QPointer<frmResultEntry> w = chestPA("D0001", "F");
    ASSERT_TRUE(w);
    w->cmdCodedTemp->click();
    w->grdInterpretations->setFocus();
    w->grdInterpretations->setRow(1);
    QTest::keyClick(w->grdInterpretations, Qt::Key_Down);          // previews the row it leaves
    EXPECT_TRUE(w->txtInterpretPreview->Text().contains("Breast shadows"));
    QTest::keyClick(w->grdInterpretations, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(w->focusWidget(), w->txtInterpretSearch);
    QTest::keyClick(w->txtInterpretSearch, Qt::Key_Down);
    // The focus may rest on the grid itself or on a widget inside it, so either is accepted.
    QWidget *focused = w->focusWidget();
    EXPECT_TRUE(focused == w->grdInterpretations || w->grdInterpretations->isAncestorOf(focused));
    QTest::keyClick(w->txtInterpretSearch, Qt::Key_Escape);
    EXPECT_FALSE(w->pctInterpretations->isVisible());
    EXPECT_TRUE(w->isVisible());
    w->close();
}

// The clerk's keys in the template list, the window active: Enter chooses the template and ends
// there, Escape closes the panel alone. The result window stays, with the text chosen, and no other
// window opens.
TEST_F(DbResultTemplates, EnterAndEscapeInTheListEndThere)
{
    const QPointer<frmResultEntry> w = chestPA("D0001", "F");
    ASSERT_TRUE(w);
    w->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, and the keys
    // below are sent to whatever it returns.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const qsizetype windowsShown = frame().windows.shown().size();
    // An ASSERT that fails inside a lambda leaves only the lambda, so the calls are wrapped in
    // ASSERT_NO_FATAL_FAILURE to end the test as well.
    const auto listed = [&w] {
        w->cmdCodedTemp->click();
        ASSERT_TRUE(w->pctInterpretations->isVisible());
        w->grdInterpretations->setFocus();
        w->grdInterpretations->setRow(1);
    };
    ASSERT_NO_FATAL_FAILURE(listed());
    const QString code = w->grdInterpretations->TextMatrix(1, 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w->txtInterpretationCode->text(), code);
    EXPECT_FALSE(w->pctInterpretations->isVisible());
    const QString chosen = w->txtInterpretation->Text();
    EXPECT_FALSE(chosen.trimmed().isEmpty());

    ASSERT_NO_FATAL_FAILURE(listed());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(w->pctInterpretations->isVisible());
    // The pointer turns null if the window was deleted, so this tells whether Escape went on from
    // the panel and closed the window too.
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtInterpretation->Text(), chosen);
    EXPECT_EQ(frame().windows.shown().size(), windowsShown) << frame().windows.shown().join(' ').toStdString();

    // The list shown and the keyboard left where the press put it (the button, or the editor):
    // Escape closes the list all the same, and the window and its text stay.
    for (QWidget *keyboard : {static_cast<QWidget *>(w->cmdCodedTemp), static_cast<QWidget *>(w->txtFname)}) {
        SCOPED_TRACE(keyboard->objectName().toStdString());
        w->cmdCodedTemp->click();
        ASSERT_TRUE(w->pctInterpretations->isVisible());
        keyboard->setFocus();
        QTest::keyClick(keyboard, Qt::Key_Escape);
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->pctInterpretations->isVisible());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->txtInterpretation->Text(), chosen);
    }
    w->close();
}

TEST_F(DbResultTemplates, ChoosingFromAnEmptyListSaysSo)
{
    const QPointer<frmResultEntry> w = chestPA("D0001", "F");
    ASSERT_TRUE(w);
    {
        const QSignalBlocker quiet(w->txtInterpretSearch);
        w->txtInterpretSearch->setText("NO SUCH 50%");
    }
    w->cmdCodedTemp->click();
    EXPECT_TRUE(listed(*w).isEmpty());
    frame().messages.expect("No selected data");
    // The signal is sent directly, since an empty list has no row to double-click. The handler
    // must cope with having no selected code, and the panel stays open for another search.
    Q_EMIT w->grdInterpretations->DblClick();
    EXPECT_EQ(frame().messages.shown().back().title, "Radiology");
    EXPECT_TRUE(w->pctInterpretations->isVisible());
    w->close();
}

} // namespace
