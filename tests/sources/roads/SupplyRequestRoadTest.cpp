// The ward's medicine and supply requests on the demo, by F2 and F3: the confined patients
// accepted or refused by their accounts, and the items refused as the README names them: the
// inactive METOCLOPRAMIDE (50003), BUSCOPAN (50004) and ADHESIVE PLASTER (51003) without stock.

#include "sources/frmCSEntry.h"
#include "sources/frmPHEntry.h"
#include "sources/SupplyRequestGrid.h"

#include "lookups/frmPatientListOPD.h"
#include "sources/frmRegisteredOPD.h"
#include "support/windows/DemoProgram.h"

#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

const char *const NoStock = "Available stockOnhand for this item is : (0) \n Please enter quantity not greater than the stock onhand";

class DbSupplyRequestRoad : public DbDemoProgram
{
protected:
    // A surname typed in the patient box and Enter: the admission is picked from the list of the
    // confined patients it opens.
    template <class W> static void find(W &w, const char *surname, const char *admission)
    {
        frame().windows.onShow<frmPatientListOPD>([&](frmPatientListOPD &list) {
            ASSERT_NO_FATAL_FAILURE(activate(list));
            int row = -1;
            for (int col = 0; col < list.grdTable->Cols() && row < 0; ++col)
                row = rowOf(*list.grdTable, col, QString::fromLatin1(admission));
            ASSERT_GT(row, 0) << rowsShown(*list.grdTable);
            list.grdTable->setRow(row);
            press(list.cmdSelect);
        });
        typeInto(w.txtPname, QString::fromLatin1(surname));
        QTest::keyClick(w.txtPname, Qt::Key_Return);
        frame().windows.verify();
    }
    // Typed into the grid's editor where the cursor stands, and Enter.
    template <class W> static void enter(W &w, const char *text)
    {
        ASSERT_FALSE(w.txtEntry->isHidden()) << rowsShown(*w.mshflexEntry);
        w.txtEntry->selectAll();
        QTest::keyClicks(w.txtEntry, QString::fromLatin1(text));
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }
    template <class W> static QString code(W &w) { return w.mshflexEntry->TextMatrix(1, SupplyRequestGrid::Code); }
};

TEST_F(DbSupplyRequestRoad, TheMedicinesAndSuppliesTheDemoRefuses)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1002"), QStringLiteral("clerk123")));
    const QDateTime now = db().serverNow();
    pressAt<frmPHEntry>(now, Qt::Key_F2, [&](frmPHEntry &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        EXPECT_EQ(w.windowTitle(), "Pharmacy Request Entry");
        ASSERT_TRUE(w.optType[2]->isChecked()) << "Confined Patients";
        find(w, "NAVARRO", "2610001");
        ASSERT_EQ(w.txtIdNum->text(), "2610001");
        frame().messages.expect("Record is inactive...please reenter...");
        ASSERT_NO_FATAL_FAILURE(enter(w, "50003"));
        frame().messages.verify();
        EXPECT_EQ(code(w), "") << rowsShown(*w.mshflexEntry);
        ASSERT_NO_FATAL_FAILURE(enter(w, "50004"));
        EXPECT_EQ(code(w), "50004") << rowsShown(*w.mshflexEntry);
        ASSERT_NO_FATAL_FAILURE(enter(w, "OD"));
        frame().messages.expect(NoStock);
        ASSERT_NO_FATAL_FAILURE(enter(w, "1"));
        frame().messages.verify();
        press(w.cmdMedOption[1]);
    });
    pressAt<frmCSEntry>(now, Qt::Key_F3, [&](frmCSEntry &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        EXPECT_EQ(w.windowTitle(), "CSS Request Entry");
        frame().messages.expect("Patient's account has been placed under cash basis.");
        find(w, "AQUINO", "2610002");
        frame().messages.verify();
        EXPECT_EQ(w.txtIdNum->text(), "");
        frame().messages.expect("Patient's account has already been closed.");
        find(w, "FLORES", "2610003");
        frame().messages.verify();
        EXPECT_EQ(w.txtIdNum->text(), "");
        find(w, "NAVARRO", "2610001");
        ASSERT_EQ(w.txtIdNum->text(), "2610001");
        ASSERT_NO_FATAL_FAILURE(enter(w, "51003"));
        EXPECT_EQ(code(w), "51003") << rowsShown(*w.mshflexEntry);
        frame().messages.expect(NoStock);
        ASSERT_NO_FATAL_FAILURE(enter(w, "1"));
        frame().messages.verify();
        press(w.cmdMedOption[1]);
    });
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM station.tbNurseLogbook WHERE IDNum = '2610001'").integer(0, "n"), 0);
}

// "&OPD Patients" in the pharmacy window: a surname and Enter open "Registered Outpatients",
// where the clerk picks the visit. BAUTISTA's revoked registration and MENDOZA's closed bill are
// refused, each leaving the patient boxes empty and the grid locked; picking PASCUAL tells of his
// unpaid older bill and takes him; SORIANO's current visit is taken and a paracetamol line typed.
TEST_F(DbSupplyRequestRoad, TheOutPatientsTheListOffersAreTakenOrRefused)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1002"), QStringLiteral("clerk123")));
    struct Case
    {
        const char *surname, *visit;
        const char *told;   // what picking the visit says, or nullptr
        bool taken;
    };
    const Case cases[] = {
        {"BAUTISTA", "26102OP", "Patient's Registration is Revoked.", false},
        {"MENDOZA", "26103OP", "Cannot post charges because the patient's account has already been closed.", false},
        {"PASCUAL", "26104OP", "The patient has unpaid bill of 480", true},
        {"SORIANO", "26101OP", nullptr, true},
    };
    pressAt<frmPHEntry>(db().serverNow(), Qt::Key_F2, [&](frmPHEntry &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        clickBox(w.optType[1]);
        ASSERT_TRUE(w.optType[1]->isChecked()) << "OPD Patients";
        for (const Case &c : cases) {
            SCOPED_TRACE(c.surname);
            frame().windows.onShow<frmRegisteredOPD>([&](frmRegisteredOPD &list) {
                ASSERT_NO_FATAL_FAILURE(activate(list));
                typeInto(list.txtSearch, QString::fromLatin1(c.surname));
                QTest::keyClick(list.txtSearch, Qt::Key_Return);
                int row = rowOf(*list.grdList, 1, QString::fromLatin1(c.visit));
                if (row < 0) {
                    // Not a current registration: every registration shown.
                    clickBox(list.chkCurrent);
                    row = rowOf(*list.grdList, 1, QString::fromLatin1(c.visit));
                }
                ASSERT_GT(row, 0) << rowsShown(*list.grdList);
                list.grdList->setRow(row);
                if (c.told)
                    frame().messages.expect(QString::fromLatin1(c.told));
                press(list.cmdSelect);
            });
            typeInto(w.txtPname, QString::fromLatin1(c.surname));
            QTest::keyClick(w.txtPname, Qt::Key_Return);
            frame().windows.verify();
            frame().messages.verify();
            EXPECT_EQ(w.txtIdNum->text(), c.taken ? QString::fromLatin1(c.visit) : QString());
            EXPECT_EQ(w.txtHospNum->text().isEmpty(), !c.taken);
            EXPECT_EQ(w.mshflexEntry->isEnabled(), c.taken);
        }
        EXPECT_EQ(w.txtRoomNo->text(), "OPD");
        ASSERT_NO_FATAL_FAILURE(enter(w, "50001"));
        EXPECT_EQ(code(w), "50001") << rowsShown(*w.mshflexEntry);
        press(w.cmdMedOption[1]);
    });
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM station.tbNurseLogbook WHERE IDNum IN ('26102OP', '26103OP')").integer(0, "n"), 0);
}

} // namespace
