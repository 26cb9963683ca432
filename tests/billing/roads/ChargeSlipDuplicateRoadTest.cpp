// The duplicate road on the demo: the administrator presses Ctrl+R, types VILLANUEVA, "Find"
// picks his admission from the patient list, "View Charges" lists his X-ray slips (one line
// charged at no cost), and the print buttons preview the chosen line's slip and request form. In
// CT the same admission lists its CT slip.
#include "billing/frmReprint.h"
#include "lookups/frmPatientList.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/RecordingReportSink.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class DbChargeSlipDuplicateRoad : public DbDemoProgram
{
protected:
    // Ctrl+R on the main window, the surname typed, "Find", the admission chosen from the list by
    // a click and Select, then "View Charges"; `script` runs on the window with its charges.
    void viewCharges(const QString &surname, const QString &number, const std::function<void(frmReprint &)> &script)
    {
        frame().windows.onShow<frmReprint>([&](frmReprint &w) {
            EXPECT_EQ(w.windowTitle(), "Charge and Request Slip Duplicate");
            frame().windows.onShow<frmPatientList>([&](frmPatientList &list) {
                const int row = rowOf(*list.flexMSHList, 0, number);
                ASSERT_GT(row, 0) << rowsShown(*list.flexMSHList);
                clickRow(*list.flexMSHList, row);
                press(list.cmdOK);
            });
            w.txtSearch->setFocus();
            QTest::keyClicks(w.txtSearch, surname);
            press(w.cmdSearch);
            frame().windows.verify();
            EXPECT_EQ(w.txtIDNum->text(), number);
            press(w.cmdViewCharges);
            script(w);
            w.close();
        });
        frmMain &main = ui::form<frmMain>();
        ASSERT_NO_FATAL_FAILURE(activate(main));
        QTest::keyClick(&main, Qt::Key_R, Qt::ControlModifier);
        frame().windows.verify();
    }
    // The charges listed: slip, code, quantity, amount.
    static QStringList charges(frmReprint &w)
    {
        QStringList out;
        for (int r = 1; r < w.grdTable->Rows(); ++r)
            if (!w.grdTable->TextMatrix(r, 1).isEmpty())
                out << QStringList{w.grdTable->TextMatrix(r, 1), w.grdTable->TextMatrix(r, 3), w.grdTable->TextMatrix(r, 5),
                                   w.grdTable->TextMatrix(r, 6)}
                           .join(' ')
                           .trimmed();
        out.sort();
        return out;
    }
};

TEST_F(DbChargeSlipDuplicateRoad, APatientsSlipsListedAndPrintedAgain)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1001"), QStringLiteral("admin123")));
    ASSERT_EQ(core::state().department.CurrentRevenueID, "XR");
    ASSERT_NO_FATAL_FAILURE(viewCharges("VILLANUEVA", "2400501", [&](frmReprint &w) {
        // Two X-ray slips; one line charged at no cost, the skull series charged and reversed.
        EXPECT_EQ(charges(w), QStringList({"C0000701X XR001 1 450.00", "C0000701X XR004", "C0000702X XR003 1 -700.00",
                                             "C0000702X XR003 1 700.00"}))
            << rowsShown(*w.grdTable);
        const int row = rowOf(*w.grdTable, 1, QStringLiteral("C0000702X"));
        ASSERT_GT(row, 0);
        clickCell(*w.grdTable, row, 3);
        {
            const RecordingReportSink sink;
            press(w.cmdPrint);
            ASSERT_EQ(sink.calls.size(), 1);
            EXPECT_TRUE(sink.calls.front().startsWith("preview ChargeSlip_NewFormat.rpt CHARGESLIP [C0000702X|2400501|XR|"))
                << sink.calls.front().toStdString();
        }
        {
            const RecordingReportSink sink;
            press(w.cmdRequestForm);
            ASSERT_FALSE(sink.calls.isEmpty());
            EXPECT_TRUE(sink.calls.front().startsWith("open RadioConsultationCharged.rpt RADIOLOGY [C0000702X|XR|"))
                << sink.calls.front().toStdString();
            EXPECT_EQ(sink.calls.back(), "show Radiology Request Form preview");
        }
    }));
    ASSERT_NO_FATAL_FAILURE(switchDepartment(QStringLiteral("CT")));
    ASSERT_NO_FATAL_FAILURE(viewCharges("VILLANUEVA", "2400501", [&](frmReprint &w) {
        EXPECT_EQ(charges(w), QStringList({"C0000703S CT001 1 4500.00"})) << rowsShown(*w.grdTable);
    }));
}

} // namespace
