// The ward request queue on the demo as the clerk (1002) meets it: F7, the search button with
// the box empty ("You want to load all pending requests?": Yes), the lines in their colours, a
// click that fills "PATIENT INFORMATION", and VILLAREAL's lumbosacral series (XR240604) taken into
// the in-patient request with its header locked, its line priced and the nurse's remarks as the
// reason.

#include "sources/frmNursingRequest.h"
#include "sources/WardRequestQueue.h"

#include "requests/inpatient/frmInPatient.h"
#include "support/windows/DemoProgram.h"

#include <QLabel>
#include <QTextEdit>
#include <gtest/gtest.h>

using F = pricing::ChargeField;
namespace Col = wardqueue::Col;

namespace {

class DbWardQueueLinesRoad : public DbDemoProgram
{
protected:
    // The line's first cell and another cell's colours.
    static QString colours(FlexGrid &g, int row)
    {
        const int r = g.Row(), c = g.Col();
        g.setRow(row);
        g.setCol(0);
        const QString first = g.CellBackColor().name();
        g.setCol(Col::Procedure);
        const QString rest = g.CellBackColor().name();
        g.setRow(r);
        g.setCol(c);
        return first + " " + rest;
    }
};

TEST_F(DbWardQueueLinesRoad, TheQueuesLinesAndAnAdmittedPatientsLineTakenIntoRequestEntry)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1002"), QStringLiteral("clerk123")));
    frame().windows.onShow<frmNursingRequest>([&](frmNursingRequest &queue) {
        ASSERT_NO_FATAL_FAILURE(activate(queue));
        FlexGrid &g = *queue.grdRequest;
        // Nothing loaded yet, and a name nobody has: the captions over no line.
        EXPECT_EQ(g.Rows(), g.FixedRows()) << rowsShown(g);
        EXPECT_EQ(g.TextMatrix(0, Col::LastName).trimmed(), "LastName");
        QTest::keyClicks(queue.txtName, "ZZQ");
        press(queue.cmdFind);
        EXPECT_EQ(g.Rows(), g.FixedRows()) << rowsShown(g);
        EXPECT_EQ(g.TextMatrix(0, Col::LastName).trimmed(), "LastName");
        queue.txtName->clear();
        frame().messages.expect("You want to load all pending requests?", ui::Answer::Yes);
        press(queue.cmdFind);
        const auto row = [&](const char *request) { return rowOf(g, Col::RequestNum, QString::fromLatin1(request)); };
        for (const char *request : {"XR240601", "XR240602", "XR240603", "XR240604", "XR240605"})
            ASSERT_GT(row(request), 0) << request << "\n" << rowsShown(g);
        const QString confined = QApplication::palette().color(QPalette::ToolTipBase).name();
        // STAT light red (an admitted patient's in its first column only); printed green in its
        // first column; admitted patients in the tool-tip colour.
        EXPECT_EQ(colours(g, row("XR240605")), "#ffc0c0 " + confined);
        EXPECT_EQ(colours(g, row("XR240603")), "#c0ffc0 " + confined);
        EXPECT_EQ(colours(g, row("XR240604")).section(' ', 1), confined);

        // A click fills the panel: the ER line shows its ER number beside the admission.
        clickRow(g, row("XR240605"));
        EXPECT_TRUE(queue.lblAdmNo->text().contains("2400002")) << queue.lblAdmNo->text().toStdString();
        EXPECT_TRUE((queue.lblAdmNo->text() + queue.lblERNum->text()).contains("ER24-0117"));
        EXPECT_EQ(queue.lblReason->text(), "Chest pain on arrival; r/o pneumothorax");
        clickRow(g, row("XR240604"));
        EXPECT_EQ(queue.lblRequestNum->text(), "XR240604");
        EXPECT_EQ(queue.lblReason->text(), "") << "XR240604 has no reason";
        EXPECT_EQ(queue.lblRemarks->text(), "Low back pain since admission");

        frame().windows.onShow<frmInPatient>([](frmInPatient &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            EXPECT_EQ(w.windowTitle(), "In-Patient Request Entry");
            EXPECT_EQ(w.txtAdmNo->text(), "2400502");
            EXPECT_EQ(w.txtSname->text(), "VILLAREAL");
            EXPECT_EQ(w.txtCivil->text(), "Single");
            EXPECT_EQ(w.txtGender->text(), "Female");
            for (const QLineEdit *box : {w.txtAdmNo, w.txtHospNo, w.txtSname, w.txtRoomNo})
                EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
            EXPECT_EQ(cell(w, 1, F::Code), "XR005");
            EXPECT_EQ(cell(w, 1, F::Description), "LUMBOSACRAL SPINE APL");
            EXPECT_FALSE(cell(w, 1, F::Amount).isEmpty());
            EXPECT_EQ(w.txtTotal->text(), cell(w, 1, F::Amount));
            EXPECT_EQ(w.txtPReason->toPlainText(), "Low back pain since admission");
            // An HMO patient of class "P": no "Send for Payment".
            EXPECT_TRUE(w.cmdSendPayment->isHidden());
            frame().messages.expect("Data is not saved. Abandon current entry?", ui::Answer::Yes);
            press(w.cmdClose);
        });
        press(queue.cmdProcess);
        EXPECT_FALSE(queue.isVisible()) << "the queue closes";
    });
    frmMain &main = ui::form<frmMain>();
    ASSERT_NO_FATAL_FAILURE(activate(main));
    QTest::keyClick(&main, Qt::Key_F7);
    frame().windows.verify();
}

} // namespace
