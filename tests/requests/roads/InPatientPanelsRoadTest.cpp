// The panels every request window carries, as the demo clerk works them in F4 for the HMO patient
// VILLAFLOR (2400504): the doctor boxes closed to typing (the demo's X-ray schedules per exam),
// the "&E-Mail" boxes refusing what is no address, and the file-number frame: "*New" proposes X-ray's next number with the HMO mark,
// "Save" stores it and moves the counter on, and a number of another patient (VILLANUEVA's
// XR-1199) typed over it asks whether to use a generated one. In CT, which does not schedule per
// exam, the requesting doctor is found by his code or by a part of his name from a pick list.

#include "requests/inpatient/frmInPatient.h"

#include "platform/components/CodeSearch.h"
#include "support/windows/DemoProgram.h"

#include <QApplication>
#include <QGroupBox>
#include <gtest/gtest.h>

namespace {

const QDateTime PanelsMorning(QDate(2026, 12, 16), QTime(10, 0));

class DbInPatientPanelsRoad : public DbDemoProgram
{
protected:
    QStringList numbersOf(const char *hospNum)
    {
        const db::Recordset rs = db().query(
            "SELECT FileNum FROM radiology.tbRadioFileNumbers WHERE RevenueID = 'XR' AND HospNum = :h ORDER BY ID",
            {{":h", hospNum}});
        QStringList numbers;
        for (int row = 0; row < rs.count(); ++row)
            numbers << rs.text(row, "FileNum");
        return numbers;
    }
    QString counter()
    {
        return db().query("SELECT FileNumber FROM radiology.tbRadioSetup WHERE Department = 'XR'").text(0, "FileNumber");
    }
};

TEST_F(DbInPatientPanelsRoad, TheDoctorTheAddressesAndTheFileNumberOfAnHmoPatient)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    ASSERT_EQ(counter(), "1200");
    pressAt<frmInPatient>(PanelsMorning, Qt::Key_F4, [&](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        typeInto(w.txtSname, QStringLiteral("VILLAFLOR"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        ASSERT_EQ(w.txtAdmNo->text(), "2400504");

        // The demo's X-ray schedules per exam: the doctor boxes take no keys here.
        const QString attending = w.txtDoctorID->text();
        typeInto(w.txtDoctorID, QStringLiteral("0"));
        QTest::keyClick(w.txtDoctorID, Qt::Key_Return);
        EXPECT_EQ(w.txtDoctorID->text(), attending);
        EXPECT_TRUE(w.txtDoctor->isReadOnly());

        // "&E-Mail": three address boxes; what is no address is refused and emptied.
        ASSERT_TRUE(w.cmdEmailDetails->isVisible());
        press(w.cmdEmailDetails);
        ASSERT_TRUE(w.fraEmail->isVisible());
        for (QLineEdit *box : w.txtEmailAdd)
            EXPECT_TRUE(box->isVisible());
        typeInto(w.txtEmailAdd[0], QStringLiteral("villaflor at mail"));
        frame().messages.expect("Invalid Email address");
        QTest::keyClick(w.txtEmailAdd[0], Qt::Key_Return);
        frame().messages.verify();
        EXPECT_TRUE(w.txtEmailAdd[0]->text().isEmpty());

        // "*New": X-ray's next number, "H" behind it for the HMO patient; Save stores it.
        press(w.CmdNewFileNo);
        EXPECT_EQ(w.txtFileNumber->text(), "XR-1201H");
        frame().messages.expect("File Number Saved!");
        press(w.cmdSaveFileNum);
        frame().messages.verify();

        // Another patient's number typed over it and left: the window asks, No empties the box.
        typeInto(w.txtFileNumber, QStringLiteral("XR-1199"));
        frame().messages.expect(QStringLiteral("The File Num. XR-1199 is assigned to VILLANUEVA, ROBERTO DIZON. "
                                               "Do you want to use a computer generated number?"),
                                ui::Answer::No);
        QTest::keyClick(w.txtFileNumber, Qt::Key_Tab);
        frame().messages.verify();
        EXPECT_TRUE(w.txtFileNumber->text().isEmpty()) << w.txtFileNumber->text().toStdString();
        w.close();
    });
    EXPECT_EQ(numbersOf("100504"), QStringList{"XR-1201H"});
    EXPECT_EQ(numbersOf("100501"), QStringList{"XR-1199"});
    EXPECT_EQ(counter(), "1201");
}

// F12, CT (no booking per exam, so F4's doctor boxes take typing), F4, VILLANUEVA: a doctor's code
// and Enter writes him "LAST, FIRST MIDDLE"; a part of a name and Enter lists the doctors it fits,
// and the one picked is written with his code.
TEST_F(DbInPatientPanelsRoad, TheRequestingDoctorByCodeAndByAPartOfHisName)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    ASSERT_NO_FATAL_FAILURE(switchDepartment(QStringLiteral("CT")));
    pressAt<frmInPatient>(PanelsMorning, Qt::Key_F4, [&](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        typeInto(w.txtSname, QStringLiteral("VILLANUEVA"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        ASSERT_EQ(w.txtAdmNo->text(), "2400501");
        EXPECT_EQ(w.txtDoctorID->text(), "D0004");

        typeInto(w.txtDoctorID, QStringLiteral("D0602"));
        QTest::keyClick(w.txtDoctorID, Qt::Key_Return);
        EXPECT_EQ(w.txtDoctorID->text(), "D0602");
        EXPECT_EQ(w.txtDoctor->text(), "GARCIA, BEATRIZ SY");

        QStringList listed;
        frame().windows.onShow<Searchlet::CodePickList>([&](Searchlet::CodePickList &pick) {
            int chosen = -1;
            for (int row = 0; row < pick.grdList->rowCount(); ++row) {
                listed << pick.grdList->item(row, 0)->text();
                if (listed.last() == QLatin1String("D0601"))
                    chosen = row;
            }
            ASSERT_GE(chosen, 0);
            const QRect at = pick.grdList->visualItemRect(pick.grdList->item(chosen, 0));
            QTest::mouseClick(pick.grdList->viewport(), Qt::LeftButton, {}, at.center());
            press(pick.cmdSelect);
        });
        typeInto(w.txtDoctorID, QStringLiteral("GARC"));
        QTest::keyClick(w.txtDoctorID, Qt::Key_Return);
        frame().windows.verify();
        listed.sort();
        EXPECT_EQ(listed, (QStringList{"D0601", "D0602"}));
        EXPECT_EQ(w.txtDoctorID->text(), "D0601");
        EXPECT_EQ(w.txtDoctor->text(), "GARCIA, ANTONIO LIM");
        EXPECT_TRUE(w.txtDoctor->isReadOnly());
        w.close();
    });
}

} // namespace
