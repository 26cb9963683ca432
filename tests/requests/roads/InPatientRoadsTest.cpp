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
        m_demoCharges = countOf("billing.tbPatientCharges");
        m_demoRequests = countOf("radiology.tbXRRequest");
    }

    qint64 countOf(const char *table)
    {
        return db().query(QStringLiteral("SELECT COUNT(*) AS n FROM ") + QLatin1String(table)).integer(0, "n");
    }
    void expectNothingWritten()
    {
        EXPECT_EQ(countOf("billing.tbPatientCharges"), m_demoCharges);
        EXPECT_EQ(countOf("radiology.tbXRRequest"), m_demoRequests);
    }

    static QString roadCell(frmInPatient &w, int row, F field)
    {
        return w.grdTable->TextMatrix(row, w.engine().layout().column(field));
    }
    // The clerk types in whatever box holds the focus and presses Enter.
    static void typeWhereFocused(const QString &text)
    {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        if (auto *box = qobject_cast<QLineEdit *>(focused))
            box->selectAll();
        QTest::keyClicks(focused, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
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
    // The window as the user meets it: active, with the keyboard.
    static void activate(frmInPatient &w)
    {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    static void clickBox(QCheckBox *box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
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

    // An unknown exam code is refused on the line; the line stays empty.
    pressAt<frmInPatient>(InPatientRoadMorning, Qt::Key_F4, [&](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(findVillanueva(w));
        typeWhereFocused(QStringLiteral("XR"));
        frame().messages.expect("Invalid Code");
        typeWhereFocused(QStringLiteral("XR999"));
        frame().messages.verify();
        EXPECT_TRUE(roadCell(w, 1, F::Amount).isEmpty());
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
        EXPECT_EQ(roadCell(w, 1, F::Quantity), "1");
        EXPECT_EQ(roadCell(w, 1, F::Amount), "520.00");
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

} // namespace
