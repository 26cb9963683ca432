// The cash assessments' lists on the demo, in X-ray. "Patient`s Assessment Status" (the main
// window's button): a surname's beginning and Enter list today's lines (NAVARRO's XR1193, one line paid under OR-55503,
// and CASTILLO's open XR1201); a surname with "&Show Previous Assessments" lists every day, with
// the paid, cancelled and expired ones, and PADILLA's revoked XR1192 in red. "Slip &Verification":
// RAMOS's C000101X lists his chest PA; an unknown number is said.
#include "requests/assessment/frmAssessStatus.h"
#include "requests/assessment/frmVerifySlip.h"
#include "shell/MainPanels.h"
#include "support/windows/DemoProgram.h"

#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Both tests read a grid as lines of text through rowTexts() and narrow them with having(), so
// they do not depend on column numbers or on the order of the rows.
class DbAssessmentListsRoad : public DbDemoProgram
{
protected:
    // Each row's cells joined by "|", and " red" when its text is red.
    static QStringList rowTexts(FlexGrid &g)
    {
        QStringList out;
        // The colour can only be read at the current cell, so the loop has to move it. The
        // position is kept here and put back at the end, leaving the window as it was.
        const int row = g.Row(), col = g.Col();
        for (int r = g.FixedRows(); r < g.Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g.Cols(); ++c)
                cells << g.TextMatrix(r, c).trimmed();
            // remove() changes the string itself, so the text is joined again after the test for
            // emptiness. A row of blank cells gives only bars, becomes empty and is skipped.
            QString text = cells.join('|');
            if (text.remove('|').isEmpty())
                continue;
            text = cells.join('|');
            g.setRow(r);
            // The last column's colour speaks for the whole row.
            g.setCol(g.Cols() - 1);
            if (g.CellForeColor() == QColor(Qt::red))
                text += " red";
            out << text;
        }
        g.setRow(row);
        g.setCol(col);
        return out;
    }
    // The match is a case-sensitive part of the line. Nested calls narrow further: a line must
    // contain both texts.
    static QStringList having(const QStringList &rows, const QString &text) { return rows.filter(text); }
};

TEST_F(DbAssessmentListsRoad, TodaysAndPreviousAssessmentsWithTheirStates)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1001"), QStringLiteral("admin123")));
    ASSERT_EQ(core::state().department.CurrentRevenueID, "XR");
    frmMain &main = ui::form<frmMain>();
    // The program's server clock is the demo's.
    core::db().setFixedNow(db().serverNow());
    // The handler is registered first and runs when the button at the end of the test opens the
    // window.
    frame().windows.onShow<frmAssessStatus>([&](frmAssessStatus &w) {
        EXPECT_EQ(w.windowTitle().trimmed(), "Patient`s Assessment Status");
        w.txtLastname->setFocus();
        // Today is taken from the program's own connection, whose clock was just fixed, and not
        // from the machine's date.
        const QString today = core::db().serverNow().date().toString("MM/dd/yyyy");
        QTest::keyClicks(w.txtLastname, QStringLiteral("NAV"));
        QTest::keyClick(w.txtLastname, Qt::Key_Return);
        QStringList rows = rowTexts(*w.grdTable);
        // Both lines belong to XR1193, but the receipt number and today's date are each found in
        // just one of them.
        EXPECT_EQ(rows.size(), 2) << rows.join('\n').toStdString();
        EXPECT_EQ(having(rows, "XR1193").size(), 2) << rows.join('\n').toStdString();
        EXPECT_EQ(having(having(rows, "XR1193"), "OR-55503").size(), 1) << rows.join('\n').toStdString();
        EXPECT_EQ(having(having(rows, "XR1193"), today).size(), 1) << rows.join('\n').toStdString();

        // Selecting the old text lets the typed name replace it instead of being added to it.
        w.txtLastname->selectAll();
        QTest::keyClicks(w.txtLastname, QStringLiteral("CASTILLO"));
        QTest::keyClick(w.txtLastname, Qt::Key_Return);
        rows = rowTexts(*w.grdTable);
        EXPECT_EQ(rows.size(), 1) << rows.join('\n').toStdString();
        EXPECT_EQ(having(having(rows, "XR1201"), today).size(), 1) << rows.join('\n').toStdString();
        // Ticking the box lists again by itself; Return is not pressed. The surname still applies,
        // which is why NAVARRO must be absent below.
        clickBox(w.chkShowPrevious);
        rows = rowTexts(*w.grdTable);
        EXPECT_EQ(having(having(rows, "XR1190"), "OR-55501").size(), 3) << rows.join('\n').toStdString();
        EXPECT_EQ(having(having(rows, "XR1194"), "CANCELLED").size(), 1) << rows.join('\n').toStdString();
        EXPECT_EQ(having(having(rows, "XR1195"), "EXPIRED").size(), 1) << rows.join('\n').toStdString();
        EXPECT_EQ(having(rows, "XR1201").size(), 1) << rows.join('\n').toStdString();
        EXPECT_TRUE(having(rows, "NAVARRO").isEmpty()) << rows.join('\n').toStdString();

        // The box stays ticked, so PADILLA is searched over every day.
        w.txtLastname->selectAll();
        QTest::keyClicks(w.txtLastname, QStringLiteral("PADILLA"));
        QTest::keyClick(w.txtLastname, Qt::Key_Return);
        rows = rowTexts(*w.grdTable);
        // Comparing the two lists works both ways: each XR1192 line is revoked and red, and no
        // other line is. Two empty lists would be equal too, so the count after it is needed.
        EXPECT_EQ(having(rows, "XR1192"), having(having(rows, "REVOKED"), " red")) << rows.join('\n').toStdString();
        EXPECT_EQ(having(rows, "XR1192").size(), 1) << rows.join('\n').toStdString();
        press(w.cmdClose);
    });
    ASSERT_NO_FATAL_FAILURE(activate(main));
    press(main.Panels->btnAssessmentStatus);
    // The checks above sit in the handler and would not run if the window never opened, so the
    // windows are verified after the press.
    frame().windows.verify();
}

TEST_F(DbAssessmentListsRoad, ASlipVerifiedByItsNumber)
{
    // A fatal failure in a helper leaves only that helper; the macro stops the test here instead
    // of going on without a login.
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1001"), QStringLiteral("admin123")));
    frmMain &main = ui::form<frmMain>();
    frame().windows.onShow<frmVerifySlip>([&](frmVerifySlip &w) {
        EXPECT_EQ(w.windowTitle(), "Charge Slip Verification");
        w.txtRefNum->setFocus();
        QTest::keyClicks(w.txtRefNum, QStringLiteral("C000101X"));
        QTest::keyClick(w.txtRefNum, Qt::Key_Return);
        const QStringList rows = rowTexts(*w.grdSlip);
        EXPECT_EQ(rows.size(), 1) << rows.join('\n').toStdString();
        EXPECT_EQ(having(having(rows, "RAMOS"), "CHEST PA").size(), 1) << rows.join('\n').toStdString();

        // The message appears while Return is handled, so it is expected before the number is
        // typed.
        frame().messages.expect(QStringLiteral("Charge Slip # C999999X does not exists."));
        w.txtRefNum->selectAll();
        QTest::keyClicks(w.txtRefNum, QStringLiteral("C999999X"));
        QTest::keyClick(w.txtRefNum, Qt::Key_Return);
        frame().messages.verify();
        // An unknown number also empties the grid, so the line of the slip found before cannot be
        // taken for the answer.
        EXPECT_TRUE(rowTexts(*w.grdSlip).isEmpty());
        press(w.cmdClose);
    });
    ASSERT_NO_FATAL_FAILURE(activate(main));
    press(main.Panels->cmdSlip);
    frame().windows.verify();
}

} // namespace
