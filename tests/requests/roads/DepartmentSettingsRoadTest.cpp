// The same exam for the same patient is charged the same whatever the clerk opened before: the
// log-in loads every setting of the department, as a department switch does. The emergency visit
// in F5 straight after the log-in is charged the emergency rate, as after a switch; the HMO
// admission in F4 is charged the company mark-up whether the exam is typed straight into the code
// cell or after Enter on the line's department cell (which reads the department's settings again).

#include "support/windows/RequestRoads.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

#include <QApplication>
#include <gtest/gtest.h>

using F = pricing::ChargeField;

namespace {

class DbDepartmentSettingsRoad : public DbRequestRoads
{
public:
    qint64 lastCharge()
    {
        return db().query("SELECT COALESCE(MAX(ChargeID), 0) AS n FROM billing.tbPatientCharges").integer(0, "n");
    }
    // The amounts stored for the visit or stay since `last`, "item amount" each.
    QStringList chargedSince(qint64 last, const QString &idNum)
    {
        const db::Recordset rs = db().query("SELECT ItemID, Amount FROM billing.tbPatientCharges "
                                            "WHERE ChargeID > :last AND IDNum = :id ORDER BY ChargeID",
                                            {{":last", last}, {":id", idNum}});
        QStringList charged;
        for (int row = 0; row < rs.count(); ++row)
            charged << rs.text(row, "ItemID") + QLatin1Char(' ') + rs.money(row, "Amount").toString();
        return charged;
    }

    // F5 for TORRES's emergency visit 24004ER, XR / XR001 on the first line, an outside doctor, Save.
    // What the line showed as Save was pressed.
    QString emergencyExamSaved()
    {
        QString shown;
        frame().windows.onShow<frmPatientListOPD>([](frmPatientListOPD &list) {
            ASSERT_NO_FATAL_FAILURE(activate(list));
            typeInto(list.txtSearch, QStringLiteral("TORRES"));
            QTest::keyClick(list.txtSearch, Qt::Key_Return);
            ASSERT_NO_FATAL_FAILURE(clickRowShowing(*list.grdTable, QStringLiteral("24004ER")));
            press(list.cmdSelect);
        });
        pressAt<frmOutPatient>(clock, Qt::Key_F5, [&](frmOutPatient &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            ASSERT_EQ(w.txtOPDNo->text(), "24004ER");
            EXPECT_FALSE(w.ScheduleExam->isHidden()) << "X-ray books per exam";
            const int row = w.grdTable->Row();
            typeWhereFocused(QStringLiteral("XR"));
            typeWhereFocused(QStringLiteral("XR001"));
            typeWhereFocused(QString());   // the price as found
            ASSERT_EQ(cell(w, row, F::Code), "XR001") << rowsShown(*w.grdTable);
            typeInto(w.txtDoctorID, QStringLiteral("0"));
            typeInto(w.txtDoctor, QStringLiteral("DR. OUTSIDE"));
            shown = cell(w, row, F::Amount) + QLatin1Char('/') + w.txtTotal->text();
            press(w.cmdSave);
            EXPECT_FALSE(w.isVisible());
        });
        return shown;
    }
};

// Straight after the log-in, and again after a switch to X-ray: the emergency rate I, shown and
// stored.
TEST_F(DbDepartmentSettingsRoad, TheEmergencyVisitIsChargedItsRateStraightAfterTheLogIn)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    for (const bool switched : {false, true}) {
        SCOPED_TRACE(switched ? "after a switch" : "straight after the log-in");
        if (switched) {
            ASSERT_NO_FATAL_FAILURE(switchDepartment(QStringLiteral("XR")));
            frame().messages.expect(QStringLiteral("Patient was already charged with (XR001)"));
        }
        const qint64 last = lastCharge();
        EXPECT_EQ(emergencyExamSaved(), "534.57/534.57");
        EXPECT_EQ(chargedSince(last, QStringLiteral("24004ER")), QStringList{"XR001 534.57"});
    }
}

// The log-in after a log-off is a start as any: the user left CT, logs off (Alt+O) and in again;
// his first department, X-ray, is current with its settings and its caption, and the emergency
// visit is charged its rate as after the program's start.
TEST_F(DbDepartmentSettingsRoad, TheEmergencyVisitIsChargedItsRateAfterALogOffFromAnotherDepartment)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    ASSERT_NO_FATAL_FAILURE(switchDepartment(QStringLiteral("CT")));
    ASSERT_NO_FATAL_FAILURE(logOffAndLogIn());
    const frmMain &main = ui::form<frmMain>();
    EXPECT_TRUE(main.windowTitle().contains(QStringLiteral(" : X-RAY SECTION"))) << main.windowTitle().toStdString();
    const qint64 last = lastCharge();
    EXPECT_EQ(emergencyExamSaved(), "534.57/534.57");
    EXPECT_EQ(chargedSince(last, QStringLiteral("24004ER")), QStringList{"XR001 534.57"});
}

// F4 for VILLAFLOR's stay (an HMO patient of a company), twice: XR001 typed straight into the
// first line's code cell, and XR typed into its department cell with Enter (which reads the
// department's settings again) before XR001. Both are charged the company mark-up (+10 %).
TEST_F(DbDepartmentSettingsRoad, TheHMOAdmissionIsChargedTheSameBeforeAndAfterEnterOnTheDepartment)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    for (const bool department : {false, true}) {
        SCOPED_TRACE(department ? "after Enter on the department cell" : "typed straight into the code cell");
        const qint64 last = lastCharge();
        pressAt<frmInPatient>(clock, Qt::Key_F4, [&](frmInPatient &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            typeInto(w.txtSname, QStringLiteral("VILLAFLOR"));
            QTest::keyClick(w.txtSname, Qt::Key_Return);
            ASSERT_EQ(w.txtAdmNo->text(), "2400504");
            clickCell(*w.grdTable, 1, w.engine().layout().column(department ? F::Department : F::Code));
            QTest::mouseClick(w.txtEntry, Qt::LeftButton);
            if (department) {
                typeWhereFocused(QStringLiteral("XR"));
                ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Code)) << rowsShown(*w.grdTable);
                frame().messages.expect(QStringLiteral("Patient was already charged with (XR001)"));
            }
            typeWhereFocused(QStringLiteral("XR001"));
            ASSERT_EQ(cell(w, 1, F::Code), "XR001") << rowsShown(*w.grdTable);
            EXPECT_EQ(cell(w, 1, F::Department), "XR");
            EXPECT_EQ(cell(w, 1, F::Amount), "572.00");
            EXPECT_EQ(w.txtTotal->text(), "572.00");
            press(w.cmdSave);
            EXPECT_FALSE(w.isVisible());
        });
        EXPECT_EQ(chargedSince(last, QStringLiteral("2400504")), QStringList{"XR001 572.00"});
    }
}

// X-ray books per exam from the log-in on: F4 offers "Schedule Exam" and its doctor boxes take no
// key (the doctor stays the one the stay brought). After a switch to CT, which does not book per
// exam, the doctor's code is typed and looked up.
TEST_F(DbDepartmentSettingsRoad, XRayBooksPerExamFromTheLogInAndCTTakesTheDoctorTyped)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    for (const QString &department : {QStringLiteral("XR"), QStringLiteral("CT")}) {
        SCOPED_TRACE(department.toStdString());
        const bool xray = department == QLatin1String("XR");
        if (!xray) {
            ASSERT_NO_FATAL_FAILURE(switchDepartment(department));
        }
        pressAt<frmInPatient>(clock, Qt::Key_F4, [&](frmInPatient &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            typeInto(w.txtSname, QStringLiteral("VILLANUEVA"));
            QTest::keyClick(w.txtSname, Qt::Key_Return);
            ASSERT_EQ(w.txtAdmNo->text(), "2400501");
            EXPECT_EQ(!w.ScheduleExam->isHidden(), xray);
            const QString doctor = w.txtDoctorID->text();
            const QString name = w.txtDoctor->text();
            typeInto(w.txtDoctorID, QStringLiteral("D0005"));
            QTest::keyClick(w.txtDoctorID, Qt::Key_Return);
            if (xray) {
                EXPECT_EQ(w.txtDoctorID->text(), doctor);
                EXPECT_EQ(w.txtDoctor->text(), name);
            } else {
                EXPECT_EQ(w.txtDoctorID->text(), "D0005");
                EXPECT_FALSE(w.txtDoctor->text().trimmed().isEmpty());
                EXPECT_NE(w.txtDoctor->text(), name);
            }
            w.close();
            EXPECT_FALSE(w.isVisible());
        });
    }
}

} // namespace
