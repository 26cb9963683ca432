// The ward's medicine and supply requests on the demo, by F2 and F3: the confined patients
// accepted or refused by their accounts, and the items refused as the README names them: the
// inactive METOCLOPRAMIDE (50003), BUSCOPAN (50004) and ADHESIVE PLASTER (51003) without stock.

#include "sources/frmCSEntry.h"
#include "sources/frmPHEntry.h"
#include "sources/SupplyRequestGrid.h"

#include "lookups/frmPatientListOPD.h"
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

} // namespace
