// A save runs once: the clerk presses Escape, Alt+S or Save again while the save is still running
// (here: while the administrator's approval it asks for is on screen), and the request windows on
// the demo database write one entry, ask nothing about leaving it, and close.

#include "requests/assessment/frmAssess.h"
#include "requests/inpatient/frmInPatient.h"

#include "lookups/frmPatientList.h"
#include "platform/components/frmDeptUserLogin.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/RecordingReportSink.h"

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

using F = pricing::ChargeField;

namespace {

const QDateTime SaveOnceMorning(QDate(2026, 12, 16), QTime(10, 0));

class DbSaveOnceRoad : public DbDemoProgram
{
protected:
    // The department asks for the administrator at every save; A1 approves.
    void askTheAdministrator()
    {
        staff::addEmployee(db(), QStringLiteral("A1"), QStringLiteral("adminpw"), QStringLiteral("IMG"));
        staff::grantRight(db(), QStringLiteral("A1"), QStringLiteral("A"));
    }
    // While the approval is on screen, the clerk presses what a hurried hand presses on the
    // window behind it: Escape, Alt+S and Save itself; then A1 approves.
    static void approveAfterKeysOn(QDialog &window, QPushButton *save)
    {
        // Set as the save starts: the department's setup is read again as lines are typed.
        core::state().setup.SetupLoginID = true;
        frame().windows.onShow<frmDeptUserLogin>([&window, save](frmDeptUserLogin &login) {
            // Escape where no box takes it, so the window itself does.
            QTest::keyClick(&window, Qt::Key_Escape);
            QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, Qt::Key_S, Qt::AltModifier);
            QTest::mouseClick(save, Qt::LeftButton);
            QTest::keyClicks(login.txtEmployeeCode, QStringLiteral("A1"));
            QTest::keyClicks(login.txtPassword, QStringLiteral("adminpw"));
            login.cmdOK->click();
        });
    }
    qint64 count(const QString &sql, const db::Params &params = {})
    {
        return db().query(sql, params).integer(0, "n");
    }
};

TEST_F(DbSaveOnceRoad, TheAssessmentIsWrittenOnceWhateverIsPressedWhileItSaves)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    askTheAdministrator();
    RecordingReportSink sink;
    const qint64 lastLine = count("SELECT COALESCE(MAX(ID), 0) AS n FROM billing.tbCashAssessment");
    for (QPushButton *frmAssess::*command : {&frmAssess::cmdSave, &frmAssess::cmdPrint}) {
        SCOPED_TRACE(command == &frmAssess::cmdSave ? "Save" : "Save/Print");
        const qint64 before = count("SELECT COUNT(*) AS n FROM billing.tbCashAssessment");
        pressAt<frmAssess>(SaveOnceMorning, Qt::Key_F6, [&](frmAssess &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            pickListed<frmPatientList>(w.txtSname, QStringLiteral("NAVARRO"), QStringLiteral("24601OP"));
            ASSERT_NO_FATAL_FAILURE(activate(w));
            clickCell(*w.grdTable, 1, w.engine().layout().column(F::Code));
            typeWhereFocused(QStringLiteral("XR005"));
            ASSERT_EQ(cell(w, 1, F::Code), "XR005") << rowsShown(*w.grdTable);
            approveAfterKeysOn(w, w.*command);
            press(w.*command);
            frame().windows.verify();
            EXPECT_FALSE(w.isVisible());
        });
        // No "Abandon current entry?" was asked: the scripted messages take none.
        frame().messages.verify();
        EXPECT_EQ(count("SELECT COUNT(*) AS n FROM billing.tbCashAssessment"), before + 1);
    }
    EXPECT_EQ(count("SELECT COUNT(DISTINCT RefNum) AS n FROM billing.tbCashAssessment WHERE ID > :last",
                    {{":last", lastLine}}),
              2);
}

TEST_F(DbSaveOnceRoad, TheInPatientRequestIsChargedOnceWhateverIsPressedWhileItSaves)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    askTheAdministrator();
    const qint64 lastCharge = count("SELECT COALESCE(MAX(ChargeID), 0) AS n FROM billing.tbPatientCharges");
    pressAt<frmInPatient>(SaveOnceMorning, Qt::Key_F4, [&](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        typeInto(w.txtSname, QStringLiteral("VILLANUEVA"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        ASSERT_EQ(w.txtAdmNo->text(), "2400501");
        typeWhereFocused(QStringLiteral("XR"));
        typeWhereFocused(QStringLiteral("XR002"));
        ASSERT_EQ(cell(w, 1, F::Price), "750.00") << rowsShown(*w.grdTable);
        approveAfterKeysOn(w, w.cmdSave);
        press(w.cmdSave);
        frame().windows.verify();
        EXPECT_FALSE(w.isVisible());
    });
    frame().messages.verify();
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM billing.tbPatientCharges WHERE ChargeID > :last", {{":last", lastCharge}}), 1);
}

} // namespace
