// A coded template of the demo's X-ray edited as a clerk does: Maintenance > "Interpretation",
// the code typed in the search box and Enter, Enter on the list's line, a change, Save. The
// template opens with its section's name beside the code, as the section look-up names it, so
// the first Save stores the change.

#include "results/editor/frmInterpretBuild.h"

#include "shell/MainPanels.h"
#include "support/windows/DemoProgram.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class DbInterpretationRoad : public DbDemoProgram
{
};

TEST_F(DbInterpretationRoad, AStoredTemplateEditedSavesOnTheFirstSave)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    const auto stored = [this] {
        const db::Recordset rs = db().query(
            "SELECT Description, SectionID, ExamCode FROM radiology.tbRadInterpretations "
            "WHERE RevenueID = 'XR' AND Code = 'XN01'");
        return rs.empty() ? QString()
                          : rs.text(0, "Description") + '|' + rs.text(0, "SectionID") + '|' + rs.text(0, "ExamCode");
    };
    ASSERT_EQ(stored(), "CHEST PA - NORMAL|CHE|XR001");
    frame().windows.onShow<frmInterpretBuild>([](frmInterpretBuild &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        w.txtSearch->setFocus();
        QTest::keyClicks(w.txtSearch, QStringLiteral("xn01"));
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        QWidget *focused = QApplication::focusWidget();
        ASSERT_TRUE(focused == w.grdTable || w.grdTable->isAncestorOf(focused))
            << (focused ? focused->objectName().toStdString() : std::string("nothing"));
        ASSERT_EQ(w.grdTable->TextMatrix(w.grdTable->Row(), 1), "XN01");
        QTest::keyClick(focused, Qt::Key_Return);
        ASSERT_EQ(w.tabBuild->currentIndex(), frmInterpretBuild::AddEdit);
        EXPECT_EQ(w.txtCode->text(), "XN01");
        EXPECT_EQ(w.txtSectionID->text(), "CHE");
        EXPECT_EQ(w.txtSection->text(), "CHEST") << "the section's name as the section look-up gives it";
        EXPECT_EQ(w.txtExamName->text(), "CHEST PA");
        QTest::mouseClick(w.txtDescription, Qt::LeftButton);
        QTest::keyClick(w.txtDescription, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.txtDescription, QStringLiteral("CHEST PA - NORMAL ADULT"));
        frame().messages.expect("The entry has been saved.");
        press(w.cmdSave);
        EXPECT_EQ(w.tabBuild->currentIndex(), frmInterpretBuild::Listing);
        press(w.cmdClose);
    });
    press(ui::form<frmMain>().Panels->btnInterpretation);
    frame().windows.verify();
    frame().messages.verify();
    EXPECT_EQ(stored(), "CHEST PA - NORMAL ADULT|CHE|XR001");
}

} // namespace
