// The cash assessment (F6) on the demo as the README tells it: CASTILLO found by surname fills the
// header with her two e-mail addresses and her file number XR-0601, "..." beside the doctor's code
// offers the two GARCIAs for "GARCIA", and in CT, under film stock cards, the plain cranial CT
// (CT001) brings its film LASER FILM 14X17 as a supply line under CF.

#include "requests/assessment/frmAssess.h"

#include "lookups/frmPatientList.h"
#include "platform/components/CodeSearch.h"
#include "support/windows/DemoProgram.h"

#include <gtest/gtest.h>

using F = pricing::ChargeField;

namespace {

const QDateTime Morning(QDate(2026, 12, 16), QTime(10, 0));

class DbAssessmentHeaderRoad : public DbDemoProgram
{
protected:
    // The walk-in CASTILLO by surname, chosen from the list of walk-ins of that name.
    static void findCastillo(frmAssess &w)
    {
        clickBox(w.optWalkin);
        ASSERT_TRUE(w.optWalkin->isChecked());
        frame().windows.onShow<frmPatientList>([](frmPatientList &list) {
            const int row = rowOf(*list.flexMSHList, 1, QStringLiteral("100601"));
            ASSERT_GT(row, 0) << rowsShown(*list.flexMSHList);
            clickRow(*list.flexMSHList, row);
            press(list.cmdOK);
        });
        typeInto(w.txtSname, QStringLiteral("CASTILLO"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        frame().windows.verify();
        ASSERT_EQ(w.txtHospNum->text(), "100601");
    }
};

TEST_F(DbAssessmentHeaderRoad, CastillosHeaderTheTwoGarciasAndTheFilmOfACranialCt)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    pressAt<frmAssess>(Morning, Qt::Key_F6, [](frmAssess &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        ASSERT_NO_FATAL_FAILURE(findCastillo(w));
        EXPECT_EQ(w.txtFileNumber->text(), "XR-0601");
        EXPECT_FALSE(w.txtEmailAdd[0]->text().isEmpty());
        EXPECT_FALSE(w.txtEmailAdd[1]->text().isEmpty());
        EXPECT_TRUE(w.txtEmailAdd[2]->text().isEmpty());
        // "GARCIA" in the doctor's code and "...": the two doctors of that name listed.
        QStringList offered;
        frame().windows.onShow<Searchlet::CodePickList>([&](Searchlet::CodePickList &pick) {
            for (int r = 0; r < pick.grdList->rowCount(); ++r)
                offered << pick.grdList->item(r, 0)->text();
            pick.grdList->selectRow(0);
            press(pick.cmdSelect);
        });
        typeInto(w.txtDoctorID, QStringLiteral("GARCIA"));
        press(w.cmdDoctor);
        frame().windows.verify();
        EXPECT_EQ(offered.size(), 2) << offered.join('\n').toStdString();
        EXPECT_TRUE(offered.value(0).startsWith("D060")) << offered.join('\n').toStdString();
        EXPECT_EQ(w.txtDoctorID->text(), offered.value(0));
        EXPECT_TRUE(w.txtDoctor->text().contains("GARCIA")) << w.txtDoctor->text().toStdString();
        frame().messages.expect("Abandon current entry?", ui::Answer::Yes);
        w.close();
    });

    ASSERT_NO_FATAL_FAILURE(switchDepartment(QStringLiteral("CT")));
    pressAt<frmAssess>(Morning, Qt::Key_F6, [](frmAssess &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        ASSERT_NO_FATAL_FAILURE(findCastillo(w));
        w.grdTable->setRow(1);
        w.grdTable->setCol(w.engine().layout().column(F::Code));
        w.grdTable_EnterCell();
        type(w, QStringLiteral("CT001"));
        EXPECT_EQ(cell(w, 1, F::Code), "CT001") << rowsShown(*w.grdTable);
        ASSERT_GT(w.grdTable->Rows(), 2) << focusName() << "\n" << rowsShown(*w.grdTable);
        EXPECT_EQ(cell(w, 2, F::Department), "CF") << rowsShown(*w.grdTable);
        EXPECT_EQ(cell(w, 2, F::Description), "LASER FILM 14X17") << rowsShown(*w.grdTable);
        frame().messages.expect("Abandon current entry?", ui::Answer::Yes);
        w.close();
    });
}

} // namespace
