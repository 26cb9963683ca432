// The in-patient request window's look-up as the demo clerk meets it: F4, part of a surname and
// Enter opens the pick list of the admitted patients it fits; VILLAREAL's account is closed, so
// the window says so and closes; VILLANUEVA's stay fills the header, her attending doctor and the
// clinical boxes; CASTILLO is on the executive package; and a supply the ward supply room has no
// stock of (the lead marker set) is refused on its line. In ultrasound, which excludes supplies'
// prices, gauze from the supply room under ultrasound's supply code is charged at no price.

#include "requests/inpatient/frmInPatient.h"

#include "lookups/frmPatientListOPD.h"
#include "platform/ui/FlexGrid.h"
#include "support/windows/DemoProgram.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTextEdit>
#include <gtest/gtest.h>

using F = pricing::ChargeField;

namespace {

const QDateTime LookUpMorning(QDate(2026, 12, 16), QTime(10, 0));

class DbInPatientLookUpRoad : public DbDemoProgram
{
protected:
    // The surnames the pick list shows, one per row.
    static QStringList surnamesListed(frmPatientListOPD &list)
    {
        QStringList names;
        for (int row = list.grdTable->FixedRows(); row < list.grdTable->Rows(); ++row)
            for (int col = 0; col < list.grdTable->Cols(); ++col) {
                const QString text = list.grdTable->TextMatrix(row, col);
                if (text.startsWith(QLatin1String("VILLA")))
                    names << text.section(QLatin1Char(','), 0, 0).trimmed();
            }
        names.sort();
        return names;
    }
};

TEST_F(DbInPatientLookUpRoad, ThePickListTheClosedAccountThePatientsBoxesAndAStocklessSupply)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    const qint64 charges = rowsIn("billing.tbPatientCharges");
    const qint64 lines = rowsIn("radiology.tbXRRequest");

    // VILLA: the admitted patients whose surname begins so; VILLAREAL, billed yesterday, is picked.
    pressAt<frmInPatient>(LookUpMorning, Qt::Key_F4, [&](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        typeInto(w.txtSname, QStringLiteral("VILLA"));
        QStringList listed;
        frame().windows.onShow<frmPatientListOPD>([&](frmPatientListOPD &list) {
            listed = surnamesListed(list);
            ASSERT_NO_FATAL_FAILURE(clickRowShowing(*list.grdTable, QStringLiteral("2400502")));
            press(list.cmdSelect);
        });
        frame().messages.expect(QStringLiteral("Cannot post charges. The patient's account has been already closed. "
                                               "Please contact billing for further instructions."));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        frame().windows.verify();
        frame().messages.verify();
        EXPECT_EQ(listed, (QStringList{"VILLAFLOR", "VILLANUEVA", "VILLAREAL"}));
        EXPECT_FALSE(w.isVisible()) << "the window closes on the closed account";
    });

    // VILLANUEVA: her stay, her attending doctor and the ward's clinical information.
    pressAt<frmInPatient>(LookUpMorning, Qt::Key_F4, [&](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        typeInto(w.txtSname, QStringLiteral("VILLANUEVA"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        EXPECT_EQ(w.txtAdmNo->text(), "2400501");
        EXPECT_EQ(w.txtHospNo->text(), "100501");
        EXPECT_EQ(w.txtRoomNo->text(), "S302");
        // His stored civil status ("2") by its name and its option, beside his sex's option; the
        // town and province of his address on one line.
        EXPECT_EQ(w.txtCivil->text(), "Married");
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(w.optCivil[i]->isChecked(), i == 2) << w.optCivil[i]->text().toStdString();
        EXPECT_TRUE(w.optSex[0]->isChecked());
        EXPECT_EQ(w.txtTown->text(), "MALOLOS, BULACAN");
        EXPECT_EQ(w.txtDoctorID->text(), "D0004");
        EXPECT_FALSE(w.txtDoctor->text().trimmed().isEmpty());
        EXPECT_EQ(w.txtDiagnosis->toPlainText(), "CEREBROVASCULAR DISEASE");
        EXPECT_TRUE(w.lblExecPackage->isHidden());
        ASSERT_EQ(QApplication::focusWidget(), w.txtEntry) << focusName();

        // The lead marker set from the ward supply room: X-ray tests stock, and there is none.
        typeWhereFocused(QStringLiteral("SP"));
        frame().messages.expect(QStringLiteral("LEAD MARKER SET has no stocks left. The system can't process the specified item."));
        typeWhereFocused(QStringLiteral("10004"));
        frame().messages.verify();
        EXPECT_TRUE(cell(w, 1, F::Amount).isEmpty()) << rowsShown(*w.grdTable);
        EXPECT_EQ(w.txtTotal->text().toDouble(), 0.0);
        frame().messages.expect("Data is not saved. Abandon current entry?", ui::Answer::Yes);
        press(w.cmdClose);
        frame().messages.verify();
        EXPECT_FALSE(w.isVisible());
    });

    // CASTILLO: her stay is on the executive package.
    pressAt<frmInPatient>(LookUpMorning, Qt::Key_F4, [&](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        typeInto(w.txtSname, QStringLiteral("CASTILLO"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        EXPECT_EQ(w.txtAdmNo->text(), "2400503");
        EXPECT_FALSE(w.lblExecPackage->isHidden());
        EXPECT_EQ(w.lblExecPackage->text(), "EXECUTIVE CHECK-UP PACKAGE");
        w.close();
    });

    EXPECT_EQ(rowsIn("billing.tbPatientCharges"), charges);
    EXPECT_EQ(rowsIn("radiology.tbXRRequest"), lines);
}

// F12, ultrasound, F4, VILLANUEVA: SU (ultrasound's supplies, from the ward supply room) and gauze
// (40001) give a line at no price, the cursor on its Quantity; two of them still add nothing.
TEST_F(DbInPatientLookUpRoad, InUltrasoundASupplyIsChargedAtNoPrice)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    ASSERT_NO_FATAL_FAILURE(switchDepartment(QStringLiteral("US")));
    pressAt<frmInPatient>(LookUpMorning, Qt::Key_F4, [&](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        typeInto(w.txtSname, QStringLiteral("VILLANUEVA"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        ASSERT_EQ(w.txtAdmNo->text(), "2400501");
        ASSERT_EQ(QApplication::focusWidget(), w.txtEntry) << focusName();

        typeWhereFocused(QStringLiteral("SU"));
        EXPECT_EQ(cell(w, 1, F::Department), "SU") << rowsShown(*w.grdTable);
        typeWhereFocused(QStringLiteral("40001"));
        EXPECT_EQ(cell(w, 1, F::Code), "40001") << rowsShown(*w.grdTable);
        EXPECT_EQ(cell(w, 1, F::Description), "SURGICAL GAUZE 4X4");
        EXPECT_EQ(cell(w, 1, F::Price), "0.00");
        ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Quantity)) << rowsShown(*w.grdTable);
        typeWhereFocused(QStringLiteral("2"));
        EXPECT_EQ(cell(w, 1, F::Quantity), "2");
        EXPECT_EQ(cell(w, 1, F::Amount), "0.00");
        EXPECT_EQ(w.txtTotal->text().toDouble(), 0.0);
        frame().messages.expect("Data is not saved. Abandon current entry?", ui::Answer::Yes);
        press(w.cmdClose);
        frame().messages.verify();
    });
}

} // namespace
