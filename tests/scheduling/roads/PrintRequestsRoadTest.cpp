// The clinics' request queue on the demo: the administrator opens "Print Requests" from the
// Request menu in X-ray, sees the two requests whose form is not printed yet, asks for the printed
// one too, searches by name, and prints OPR-24102's form with its own charge slip; the request is
// then stored as printed and leaves the queue.
#include "scheduling/frmRequestPrinting.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/RecordingReportSink.h"

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

class DbPrintRequestsRoad : public DbDemoProgram
{
protected:
    DbPrintRequestsRoad() : m_previousPath(ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR))) {}
    ~DbPrintRequestsRoad() override { ModFunc::setAppPath(m_previousPath); }

    // A command of the main window's menu bar, clicked in its menu.
    static void clickMenu(QMenu *menu, QAction *command)
    {
        QMenuBar *bar = ui::form<frmMain>().menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(command).center());
    }
    // The lines the queue shows: request, visit's hospital number, exam; "printed" in its colour.
    static QStringList shown(frmRequestPrinting &w)
    {
        FlexGrid &g = *w.grdRequest;
        const int row = g.Row(), col = g.Col();
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r) {
            if (g.RowHeight(r) == 0 || g.TextMatrix(r, 10).isEmpty())
                continue;
            g.setRow(r);
            g.setCol(1);
            out << g.TextMatrix(r, 10) + " " + g.TextMatrix(r, 1) + " " + g.TextMatrix(r, 5)
                       + (g.CellBackColor() == frmRequestPrinting::PrintedColor ? " printed" : "");
        }
        g.setRow(row);
        g.setCol(col);
        return out;
    }
    QStringList printedRequests()
    {
        QStringList out;
        const db::Recordset rs = db().query("SELECT RequestNum, ItemID FROM patient_data.tbOPDCommunicationFile "
                                            "WHERE RevenueID = 'XR' AND Printed = 'Y' ORDER BY RequestNum, ItemID");
        for (int i = 0; i < rs.count(); ++i)
            out << rs.text(i, "RequestNum") + " " + rs.text(i, "ItemID");
        return out;
    }

    QString m_previousPath;
};

TEST_F(DbPrintRequestsRoad, TheClinicsRequestsPrintedFromTheQueue)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1001"), QStringLiteral("admin123")));
    ASSERT_EQ(core::state().department.CurrentRevenueID, "XR");
    ASSERT_EQ(printedRequests(), QStringList({"OPR-24090 XR001"}));
    frmMain &main = ui::form<frmMain>();
    ASSERT_NO_FATAL_FAILURE(activate(main));

    RecordingReportSink sink;
    frame().windows.onShow<frmRequestPrinting>([&](frmRequestPrinting &w) {
        EXPECT_EQ(w.windowTitle(), "Printing of Request");
        // The requests whose form is not printed yet: OPR-24101 of 24301OP (not charged) and
        // OPR-24102's two lines.
        EXPECT_EQ(shown(w), QStringList({"OPR-24101 100201 XR001", "OPR-24102 100202 XR002", "OPR-24102 100202 XR005"}));
        // The printed one joins them in its colour.
        clickBox(w.chkShow);
        EXPECT_EQ(shown(w), QStringList({"OPR-24101 100201 XR001", "OPR-24102 100202 XR002", "OPR-24102 100202 XR005",
                                         "OPR-24090 100203 XR001 printed"}))
            << rowsShown(*w.grdRequest);
        clickBox(w.chkShow);
        // A search by the last name's beginning.
        ASSERT_EQ(w.cboSearch->currentIndex(), 0);
        const QString surname = db().query("SELECT LastName FROM patient_data.tbMaster WHERE HospNum = '100202'")
                                    .text(0, "LastName");
        ASSERT_FALSE(surname.isEmpty());
        w.txtSearch->setFocus();
        QTest::keyClicks(w.txtSearch, surname.left(3));
        const QStringList found = shown(w);
        EXPECT_TRUE(found.contains("OPR-24102 100202 XR002")) << found.join('\n').toStdString();
        EXPECT_FALSE(found.contains("OPR-24090 100203 XR001 printed"));
        for (const QString &line : found)
            EXPECT_FALSE(line.endsWith(" printed")) << line.toStdString();
        // OPR-24102's line chosen and printed: its own slip OPC-24102 and the user who printed it.
        int row = -1;
        for (int r = 1; r < w.grdRequest->Rows() && row < 0; ++r)
            if (w.grdRequest->RowHeight(r) != 0 && w.grdRequest->TextMatrix(r, 10) == "OPR-24102")
                row = r;
        ASSERT_GT(row, 0) << rowsShown(*w.grdRequest);
        clickCell(*w.grdRequest, row, 3);
        press(w.cmdPrint);
        ASSERT_EQ(sink.calls.size(), 2) << sink.calls.join('\n').toStdString();
        EXPECT_TRUE(sink.calls.at(0).startsWith("open OPDRequestPrinting.rpt ")) << sink.calls.at(0).toStdString();
        EXPECT_TRUE(sink.calls.at(0).contains("|XR|OPR-24102|1001|")) << sink.calls.at(0).toStdString();
        EXPECT_TRUE(sink.calls.at(0).endsWith("|OPC-24102]")) << sink.calls.at(0).toStdString();
        EXPECT_EQ(sink.calls.at(1), "show Radiology Request Form preview");
        // Printed, the request leaves the queue and shows in the printed ones' colour.
        w.txtSearch->clear();
        clickBox(w.chkShow);
        EXPECT_EQ(shown(w).join('\n').toStdString(), "OPR-24101 100201 XR001\nOPR-24102 100202 XR002 printed\n"
                                        "OPR-24102 100202 XR005 printed\nOPR-24090 100203 XR001 printed");
        clickBox(w.chkShow);
        EXPECT_EQ(shown(w).join('\n').toStdString(), "OPR-24101 100201 XR001");
        press(w.cmdClose);
    });
    ASSERT_NO_FATAL_FAILURE(clickMenu(main.mnuCharging, main.mnuPrintRequests));
    frame().windows.verify();
    EXPECT_EQ(printedRequests(), QStringList({"OPR-24090 XR001", "OPR-24102 XR002", "OPR-24102 XR005"}));
}

} // namespace
