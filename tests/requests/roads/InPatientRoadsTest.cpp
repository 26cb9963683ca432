// The in-patient request as the demo clerk walks it: F4 on the main window, the patient found by
// surname, the exams typed where the window leaves the cursor, the boxes clicked and the buttons
// pressed; at the end, what the window showed and what the database holds.

#include "requests/inpatient/frmInPatient.h"

#include "lookups/frmPatientListOPD.h"

#include "platform/types/Money.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "pricing/ChargeLineLayout.h"
#include "pricing/PricingEngine.h"
#include "support/windows/DemoProgram.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using F = pricing::ChargeField;

namespace {

const QDateTime InPatientRoadMorning(QDate(2026, 12, 16), QTime(10, 0));

class DbInPatientRoads : public DbDemoProgram
{
protected:
    DbInPatientRoads()
    {
        m_demoCharges = rowsIn("billing.tbPatientCharges");
        m_demoRequests = rowsIn("radiology.tbXRRequest");
    }

    void expectNothingWritten()
    {
        EXPECT_EQ(rowsIn("billing.tbPatientCharges"), m_demoCharges);
        EXPECT_EQ(rowsIn("radiology.tbXRRequest"), m_demoRequests);
    }

    // The surname typed in its box and Enter: the admitted patient is shown and the cursor waits
    // on the first line of the grid.
    static void findVillanueva(frmInPatient &w)
    {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        w.txtSname->setFocus();
        QTest::keyClicks(w.txtSname, QStringLiteral("VILLANUEVA"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        ASSERT_EQ(w.txtAdmNo->text(), "2400501");
        ASSERT_EQ(w.grdTable->Row(), 1);
        ASSERT_FALSE(w.txtEntry->isHidden()) << "the editor waits on the first line";
        ASSERT_EQ(QApplication::focusWidget(), w.txtEntry)
            << QApplication::focusWidget()->metaObject()->className() << " "
            << QApplication::focusWidget()->objectName().toStdString();
    }
    void abandon(frmInPatient &w)
    {
        frame().messages.expect("Data is not saved. Abandon current entry?", ui::Answer::Yes);
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
    }

    qint64 m_demoCharges = 0;
    qint64 m_demoRequests = 0;
};

// Each wrong entry is told or refused where it is typed, and the window writes nothing.
TEST_F(DbInPatientRoads, BadInputOnTheWayIsToldAndNothingWritten)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());

    // A quote and a semicolon in the surname search find nobody and harm nothing: the list the
    // search opens is closed, the window says so, and Escape in the box closes it.
    pressAt<frmInPatient>(InPatientRoadMorning, Qt::Key_F4, [&](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        w.txtSname->setFocus();
        QTest::keyClicks(w.txtSname, QStringLiteral("VILLA'; DROP"));
        frame().windows.onShow<frmPatientListOPD>([](frmPatientListOPD &list) {
            QTest::mouseClick(list.cmdClose, Qt::LeftButton);
        });
        frame().messages.expect("Enter a Valid Patient!");
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        frame().messages.verify();
        EXPECT_TRUE(w.txtAdmNo->text().isEmpty());
        // With no line typed, Escape closes without asking and looks nobody up again.
        QTest::keyClick(w.txtSname, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    expectNothingWritten();

    // An unknown exam code is refused on the line, which stays unpriced: its Exam cell keeps the
    // department's name that "XR" put there, and the code stays typed for correction.
    pressAt<frmInPatient>(InPatientRoadMorning, Qt::Key_F4, [&](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(findVillanueva(w));
        typeWhereFocused(QStringLiteral("XR"));
        EXPECT_EQ(cell(w, 1, F::Description), "X-RAY");
        frame().messages.expect("Invalid Code");
        typeWhereFocused(QStringLiteral("XR999"));
        frame().messages.verify();
        EXPECT_EQ(cell(w, 1, F::Description), "X-RAY");
        EXPECT_EQ(cell(w, 1, F::Code), "XR999");
        EXPECT_TRUE(cell(w, 1, F::Price).isEmpty());
        EXPECT_TRUE(cell(w, 1, F::Amount).isEmpty());
        abandon(w);
    });
    expectNothingWritten();

    // Letters typed in the quantity do not reach the cell.
    pressAt<frmInPatient>(InPatientRoadMorning, Qt::Key_F4, [&](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(findVillanueva(w));
        typeWhereFocused(QStringLiteral("XR"));
        frame().messages.expect(QStringLiteral("Patient was already charged with (XR001) CHEST PA at "));
        typeWhereFocused(QStringLiteral("XR001"));
        frame().messages.verify();
        typeWhereFocused(QString());   // the price as found
        typeWhereFocused(QStringLiteral("ab"));
        EXPECT_EQ(cell(w, 1, F::Quantity), "1");
        EXPECT_EQ(cell(w, 1, F::Amount), "520.00");
        // Escape in mid-entry, answered Yes: the window closes and nothing is saved.
        frame().messages.expect("Data is not saved. Abandon current entry?", ui::Answer::Yes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        frame().messages.verify();
        EXPECT_FALSE(w.isVisible());
    });
    expectNothingWritten();

    // Save with no line.
    pressAt<frmInPatient>(InPatientRoadMorning, Qt::Key_F4, [&](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(findVillanueva(w));
        frame().messages.expect("There are no entries to be saved.");
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        frame().messages.verify();
        EXPECT_TRUE(w.isVisible()) << "the window stays for the entry";
        abandon(w);
    });
    expectNothingWritten();
}

// RAMOS's room is on the room table: her chest PA is priced at its class's rate, not refused
// for an unknown room class.
TEST_F(DbInPatientRoads, RamosRoomIsClassifiedAndHerExamPriced)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1001"), QStringLiteral("admin123")));
    pressAt<frmInPatient>(InPatientRoadMorning, Qt::Key_F4, [&](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        w.txtSname->setFocus();
        QTest::keyClicks(w.txtSname, QStringLiteral("RAMOS"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        ASSERT_EQ(w.txtAdmNo->text(), "2410001");
        // Her account's cash basis is told for the department, her earlier chest PA for the exam;
        // her room is not.
        frame().messages.expect(QStringLiteral("Patient has been placed under cash basis."));
        typeWhereFocused(QStringLiteral("XR"));
        frame().messages.verify();
        frame().messages.expect(QStringLiteral("Patient was already charged with (XR001) CHEST PA at "));
        typeWhereFocused(QStringLiteral("XR001"));
        frame().messages.verify();
        EXPECT_EQ(cell(w, 1, F::Code), "XR001");
        EXPECT_EQ(cell(w, 1, F::Price), "470.00");
        abandon(w);
    });
    expectNothingWritten();
}

} // namespace
