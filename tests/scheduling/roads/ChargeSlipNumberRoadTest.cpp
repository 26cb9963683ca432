// The charge-slip number window and the batch exam picker on the demo. Neither has an opener in
// the program yet, so they are shown as an opener would show them: the number window refuses the
// demo's taken CS-000501 and CS-000502 and records a free one for X-ray; the picker lists
// NAVARRO's three exams under CS-000501 and hands back the ticked request numbers.

#include "scheduling/frmChargeSlip.h"
#include "scheduling/frmSelectExam.h"

#include "support/windows/DemoProgram.h"

#include <QCheckBox>
#include <gtest/gtest.h>

namespace {

class DbChargeSlipNumberRoad : public DbDemoProgram
{
};

TEST_F(DbChargeSlipNumberRoad, TakenNumbersAreRefusedAndTheBatchListsItsExams)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    for (const char *typed : {"CS-000501", "CS-000502", "CS-000503"}) {
        SCOPED_TRACE(typed);
        const bool free = QString::fromLatin1(typed) == "CS-000503";
        frame().windows.onShow<frmChargeSlip>([&](frmChargeSlip &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            typeInto(w.txtNewCSlip, QString::fromLatin1(typed));
            frame().messages.expect(free ? "New chargeslip number is saved." : "Chargeslip number already used.");
            press(w.cmdSave);
            frame().messages.verify();
            if (w.isVisible())
                w.reject();
        });
        ui::showModal(ui::form<frmChargeSlip>());
        frame().windows.verify();
    }
    const db::Recordset recorded =
        db().query("SELECT RevenueID, UserID FROM radiology.tbChargeSlipNumber WHERE RefNum = 'CS-000503'");
    ASSERT_EQ(recorded.count(), 1);
    EXPECT_EQ(recorded.text(0, "RevenueID"), "XR");
    EXPECT_EQ(recorded.text(0, "UserID"), "1001");

    frmSelectExam &picker = ui::form<frmSelectExam>();
    frame().windows.onShow<frmSelectExam>([&](frmSelectExam &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        QStringList listed;
        for (int r = 1; r < w.grdExams->Rows(); ++r)
            listed << w.grdExams->TextMatrix(r, 1);
        EXPECT_EQ(listed, QStringList({"XR-260501", "XR-260502", "XR-260503"})) << rowsShown(*w.grdExams);
        clickRow(*w.grdExams, 1);
        clickRow(*w.grdExams, 3);
        press(w.cmdSelect);
    });
    picker.RequestNum = QStringLiteral("XR-260502");
    ui::showModal(picker);
    frame().windows.verify();
    EXPECT_EQ(picker.RequestNumbers, "XR-260501|XR-260503");
}

} // namespace
