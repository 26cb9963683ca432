// The cash assessment as the administrator walks it: F6, a walk-in who is not on file registered
// from the patient list, a chest PA assessed and saved; the cashier's hand-written receipt posted
// through "Manual Posting"; then F6 again for another patient, with nothing of the first shown.

#include "requests/assessment/frmAssess.h"

#include "billing/frmBackLog.h"
#include "lookups/frmPatientList.h"
#include "platform/components/CodeSearch.h"
#include "platform/types/Money.h"
#include "shell/MainPanels.h"
#include "sources/frmWalkIn.h"
#include "support/windows/DemoProgram.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using F = pricing::ChargeField;

namespace {

const QDateTime AssessmentRoadMorning(QDate(2026, 12, 16), QTime(10, 0));

class DbAssessmentRoad : public DbDemoProgram
{
protected:
    // From the patient list that the unknown surname opens, "Add Walkin": the clerk types the
    // name and birth date, picks the town with "..." and saves.
    static void registerWalkIn(frmPatientList &list) { registerNamed(list, QStringLiteral("DELGADO")); }
    static void registerNamed(frmPatientList &list, const QString &surname)
    {
        frame().windows.onShow<frmWalkIn>([surname](frmWalkIn &walkIn) {
            ASSERT_NO_FATAL_FAILURE(activate(walkIn));
            typeInto(walkIn.txtSname, surname);
            typeInto(walkIn.txtFname, QStringLiteral("CARMEN"));
            typeInto(walkIn.txtMname, QStringLiteral("REYES"));
            typeInto(walkIn.txtBirth, QStringLiteral("03/11/1990"));
            QTest::keyClick(walkIn.txtBirth, Qt::Key_Return);
            EXPECT_EQ(walkIn.txtAge->text(), "36");
            frame().windows.onShow<Searchlet::CodePickList>([](Searchlet::CodePickList &pick) {
                pick.grdList->selectRow(0);
                press(pick.cmdSelect);
            });
            press(walkIn.cmdAddress);
            EXPECT_FALSE(walkIn.txtTown->text().isEmpty());
            press(walkIn.cmdSave);
            EXPECT_FALSE(walkIn.isVisible());
        });
        press(list.cmdAddWalkIn);
    }
};

// What an opening shows of the patient, the doctor, the options and the lines.
std::string assessmentShows(frmAssess &w)
{
    QStringList shown{w.txtSname->text(),    w.txtFname->text(),   w.txtMname->text(),  w.txtHospNum->text(),
                      w.txtIDNum->text(),    w.txtDoctorID->text(), w.txtDoctor->text(), w.txtGross->text(),
                      w.txtReason->text(),   QString::number(w.optWalkin->isChecked()),
                      QString::number(w.optReg->isChecked()), QString::number(w.grdTable->Rows())};
    for (int col = 0; col < w.grdTable->Cols(); ++col)
        shown << w.grdTable->TextMatrix(1, col);
    return shown.join(QLatin1Char('|')).toStdString();
}

TEST_F(DbAssessmentRoad, AWalkInIsRegisteredAssessedAndPaidAndTheNextOpeningIsClean)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    const qint64 lastLine = db().query("SELECT COALESCE(MAX(ID), 0) AS n FROM billing.tbCashAssessment").integer(0, "n");
    std::string firstOpening;
    pressAt<frmAssess>(AssessmentRoadMorning, Qt::Key_F6, [&](frmAssess &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        firstOpening = assessmentShows(w);
        clickBox(w.optWalkin);
        ASSERT_TRUE(w.optWalkin->isChecked());
        typeInto(w.txtSname, QStringLiteral("DELGADO"));
        frame().windows.onShow<frmPatientList>(&DbAssessmentRoad::registerWalkIn);
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        frame().windows.verify();
        // Back in the assessment, which searched the new number.
        ASSERT_NO_FATAL_FAILURE(activate(w));
        ASSERT_EQ(w.txtHospNum->text(), "T101");
        EXPECT_EQ(w.txtSname->text(), "DELGADO");
        EXPECT_EQ(w.txtFname->text(), "CARMEN");

        clickCell(*w.grdTable, 1, w.engine().layout().column(F::Code));
        ASSERT_EQ(QApplication::focusWidget(), w.txtEntry) << focusName();
        EXPECT_EQ(cell(w, 1, F::Department), "XR");
        typeWhereFocused(QStringLiteral("XR001"));
        // A walk-in pays the exam's rate G.
        EXPECT_EQ(cell(w, 1, F::Amount), "590.00");
        EXPECT_EQ(w.txtGross->text(), "590.00");
        // An outside doctor: code 0 and his name.
        typeInto(w.txtDoctorID, QStringLiteral("0"));
        typeInto(w.txtDoctor, QStringLiteral("DR. OUTSIDE"));
        press(w.cmdSave);
        EXPECT_FALSE(w.isVisible());
    });
    // One open line under the department's next assessment number, the counter moved on.
    const db::Recordset lines = db().query(
        "SELECT RefNum, HospNum, PatientName, ItemID, Amount, ORNumber, RecordStatus FROM billing.tbCashAssessment "
        "WHERE ID > :last",
        {{":last", lastLine}});
    ASSERT_EQ(lines.count(), 1);
    EXPECT_EQ(lines.text(0, "RefNum"), "XR1234");
    EXPECT_EQ(lines.text(0, "HospNum"), "T101");
    EXPECT_EQ(lines.text(0, "PatientName"), "DELGADO, CARMEN REYES");
    EXPECT_EQ(lines.text(0, "ItemID"), "XR001");
    EXPECT_EQ(lines.money(0, "Amount"), Money::fromCents(59000));
    EXPECT_EQ(lines.text(0, "ORNumber"), "");
    EXPECT_EQ(lastAudit(), "ASSESSMENT ENTRY; HOSPNUM:T101");
    EXPECT_EQ(db().query("SELECT AssessmentNum FROM billing.tbAssessmentNum").integer(0, "AssessmentNum"), 1235);
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM build_file.tbLogUserUpdate WHERE Action = 'SAVE WALK-IN MASTERFILE; WALKINNUM:T101'")
                  .integer(0, "n"),
              1);

    // The cashier's receipt written by hand, posted on the assessment.
    frame().windows.onShow<frmBackLog>([](frmBackLog &backLog) {
        ASSERT_NO_FATAL_FAILURE(activate(backLog));
        typeInto(backLog.txtChargeSlip, QStringLiteral("XR1234"));
        QTest::keyClick(backLog.txtChargeSlip, Qt::Key_Tab);
        EXPECT_EQ(backLog.grdDetails->TextMatrix(1, 2), "T101") << rowsShown(*backLog.grdDetails);
        typeInto(backLog.txtORNum, QStringLiteral("OR-77001"));
        frame().messages.expect("Done.");
        press(backLog.cmdSave);
        frame().messages.verify();
        EXPECT_FALSE(backLog.isVisible());
    });
    press(ui::form<frmMain>().Panels->btnRequestEntry);
    frame().windows.verify();
    const db::Recordset paid = db().query(
        "SELECT ORNumber, RecordStatus FROM billing.tbCashAssessment WHERE ID > :last", {{":last", lastLine}});
    EXPECT_EQ(paid.text(0, "ORNumber"), "OR-77001");
    EXPECT_EQ(paid.text(0, "RecordStatus"), "1");
    EXPECT_EQ(lastAudit(), "Back Log entry. Chargeslip : XR1234");

    // F6 again: the window shows what its first opening showed, and serves the out-patient
    // NAVARRO (24601OP) at his own rate.
    pressAt<frmAssess>(AssessmentRoadMorning, Qt::Key_F6, [&](frmAssess &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        EXPECT_EQ(assessmentShows(w), firstOpening);
        pickListed<frmPatientList>(w.txtSname, QStringLiteral("NAVARRO"), QStringLiteral("24601OP"));
        ASSERT_NO_FATAL_FAILURE(activate(w));
        EXPECT_EQ(w.txtHospNum->text(), "100602");
        EXPECT_EQ(w.txtIDNum->text(), "24601OP");
        clickCell(*w.grdTable, 1, w.engine().layout().column(F::Code));
        typeWhereFocused(QStringLiteral("XR001"));
        EXPECT_EQ(cell(w, 1, F::Amount), "450.00");
        EXPECT_EQ(w.txtGross->text(), "450.00");
        frame().messages.expect("Abandon current entry?", ui::Answer::Yes);
        press(w.cmdClose);
    });
}

// A walk-in registered with an apostrophe in his name is found the next time by the same typing:
// O'NEIL lists him beside the demo's O'NEIL PATRICK (kept as O`NEIL), and his own name's start
// takes him at once; no second registration is needed.
TEST_F(DbAssessmentRoad, AWalkInNamedWithAnApostropheIsFoundByTheSameTyping)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    pressAt<frmAssess>(AssessmentRoadMorning, Qt::Key_F6, [&](frmAssess &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        clickBox(w.optWalkin);
        typeInto(w.txtSname, QStringLiteral("O'NEIL-P"));
        frame().windows.onShow<frmPatientList>(
            [](frmPatientList &list) { registerNamed(list, QStringLiteral("O'NEIL-PEÑA")); });
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        frame().windows.verify();
        ASSERT_NO_FATAL_FAILURE(activate(w));
        ASSERT_EQ(w.txtHospNum->text(), "T101");
        frame().messages.expect("Abandon current entry?", ui::Answer::Yes);
        press(w.cmdClose);
    });
    EXPECT_EQ(db().query("SELECT LastName AS raw FROM patient_data.tbCashPatient WHERE HospNum = 'T101'").text(0, 0),
              QStringLiteral("O`NEIL-PEÑA"));

    pressAt<frmAssess>(AssessmentRoadMorning, Qt::Key_F6, [&](frmAssess &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        clickBox(w.optWalkin);
        pickListed<frmPatientList>(w.txtSname, QStringLiteral("O'NEIL"), QStringLiteral("T101"));
        frame().windows.verify();
        ASSERT_NO_FATAL_FAILURE(activate(w));
        EXPECT_EQ(w.txtHospNum->text(), "T101");
        EXPECT_EQ(w.txtFname->text(), "CARMEN");
        frame().messages.expect("Abandon current entry?", ui::Answer::Yes);
        press(w.cmdClose);
    });
    pressAt<frmAssess>(AssessmentRoadMorning, Qt::Key_F6, [&](frmAssess &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        clickBox(w.optWalkin);
        typeInto(w.txtSname, QStringLiteral("o'neil-p"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        EXPECT_EQ(w.txtHospNum->text(), "T101");
        frame().messages.expect("Abandon current entry?", ui::Answer::Yes);
        press(w.cmdClose);
    });
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM patient_data.tbCashPatient WHERE LastName LIKE '%NEIL-%'").integer(0, "n"),
              1);
}

} // namespace
