// The main window's "&Walk-in Master File" on the demo: walk-ins found by last name (SALAZAR,
// SANTIAGO) or by hospital number (T98); "Edit" loads SALAZAR, leaving the birth date offers the
// age worked out again, the zip code's town is looked up from the box by Enter, and Save writes
// the corrections with their audit record and lists again.

#include "sources/frmWalkInUpdate.h"
#include "sources/WalkInRegistration.h"

#include "core/WorkstationClock.h"
#include "shell/MainPanels.h"
#include "support/windows/DemoProgram.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

class DbWalkInMasterFileRoad : public DbDemoProgram
{
protected:
    static QStringList listed(frmWalkInUpdate &w)
    {
        QStringList out;
        for (int r = w.grdTable->FixedRows(); r < w.grdTable->Rows(); ++r)
            if (!w.grdTable->TextMatrix(r, 1).isEmpty())
                out << w.grdTable->TextMatrix(r, 1) + " " + w.grdTable->TextMatrix(r, 2);
        return out;
    }
    static void search(frmWalkInUpdate &w, int by, const char *text)
    {
        w.cmbSearchBy->setCurrentIndex(by);
        typeInto(w.txtSearch, QString::fromLatin1(text));
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
    }
};

TEST_F(DbWalkInMasterFileRoad, AWalkInFoundEditedAndListedAgain)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    frame().windows.onShow<frmWalkInUpdate>([](frmWalkInUpdate &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        EXPECT_EQ(w.windowTitle(), "Walk-In Master File");
        search(w, 0, "SALAZAR");
        EXPECT_EQ(listed(w), QStringList{"T98 SALAZAR"});
        search(w, 0, "SANTIAGO");
        EXPECT_EQ(listed(w), QStringList{"T100 SANTIAGO"});
        search(w, 1, "T98");
        ASSERT_EQ(listed(w), QStringList{"T98 SALAZAR"});

        clickRow(*w.grdTable, 1);
        press(w.cmdEdit);
        ASSERT_EQ(w.ssWalkIn->currentIndex(), 1);
        EXPECT_EQ(w.txtHospNum->text(), "T98");
        EXPECT_EQ(w.txtLastName->text(), "SALAZAR");
        EXPECT_EQ(w.txtAge->text(), "57");
        // Leaving the birth date: the age on today's date, offered when it differs.
        const int age = walkin::ageOn(QDate(1969, 2, 14), core::workstationToday());
        if (age != 57)
            frame().messages.expect(QStringLiteral("The patient's age will be updated to %1.").arg(age));
        w.dtpBirthDate->setFocus();
        w.txtAddress1->setFocus();
        frame().messages.verify();
        EXPECT_EQ(w.txtAge->text(), QString::number(age));
        // The street corrected, the town looked up by its zip code and Enter.
        typeInto(w.txtAddress1, QStringLiteral("47 RIZAL ST."));
        typeInto(w.txtZipCode, QStringLiteral("4023"));
        QTest::keyClick(w.txtZipCode, Qt::Key_Return);
        EXPECT_EQ(w.txtZipCode->text(), "4023");
        EXPECT_EQ(w.txtAddress3->text(), "SAN PEDRO, LAGUNA");
        frame().messages.expect("Patient's information has been updated.");
        press(w.cmdSave);
        EXPECT_EQ(w.ssWalkIn->currentIndex(), 0);
        EXPECT_EQ(listed(w), QStringList{"T98 SALAZAR"}) << "listed again";
        press(w.cmdClose);
    });
    press(ui::form<frmMain>().Panels->cmdWalkInUpdate);
    frame().windows.verify();
    const db::Recordset rs =
        db().query("SELECT Address1, ZipCode FROM patient_data.tbCashPatient WHERE HospNum = 'T98'");
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs.text(0, "Address1"), "47 RIZAL ST.");
    EXPECT_EQ(rs.text(0, "ZipCode"), "4023");
    EXPECT_EQ(lastAudit(), "SAVE EDITED WALK-IN DATA; WALKINNUM:T98");
}

} // namespace
