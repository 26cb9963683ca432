// The master windows of the demo as the administrator walks them: the per-user setting ticked in
// "Radiology Setup", "Exams/Charges" with CHEST PA's reader's fees set at 30 percent of its rates
// and its rate C changed and saved; the thyroid ultrasound's open quantity; GUEVARRA's title and
// extension in "Doctor's Title and Position", changed and saved. At each end, what the window
// shows and what the database holds.
#include "masters/frmBuildTAT.h"
#include "masters/frmBuildFilms.h"
#include "masters/frmChangeTitle.h"
#include "masters/frmDefaultRadio.h"
#include "security/frmAccess.h"
#include "masters/frmExamBuild.h"
#include "requests/inpatient/frmInPatient.h"
#include "shell/MainPanels.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/MenuClicks.h"
#include "support/windows/TabPages.h"

#include <QCheckBox>
#include <QFrame>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

class DbMasterWindowsRoad : public DbDemoProgram
{
protected:
    // F12, the setting's tab brought to the front and its box clicked: the setting is the user's.
    void allowExamPriceChanges()
    {
        frame().windows.onShow<frmSetup>([](frmSetup &w) {
            bringTabsToFront(w.chkEditProcPrice);
            ASSERT_TRUE(w.chkEditProcPrice->isVisible());
            ASSERT_FALSE(w.chkEditProcPrice->isChecked());
            clickBox(w.chkEditProcPrice);
            ASSERT_TRUE(w.chkEditProcPrice->isChecked());
            QTest::keyClick(&w, Qt::Key_Escape);
        });
        activate(ui::form<frmMain>());
        QTest::keyClick(&ui::form<frmMain>(), Qt::Key_F12);
        frame().windows.verify();
    }
    // The exam typed into the list's search box, and Enter on its line of the list.
    static void openListed(frmExamBuild &w, const QString &typed, const QString &code)
    {
        ASSERT_EQ(w.tabBuild->currentIndex(), frmExamBuild::Listings);
        typeInto(w.txtSearch, typed);
        const int row = rowOf(*w.grdTable, 1, code);
        ASSERT_GT(row, 0) << rowsShown(*w.grdTable);
        clickRow(*w.grdTable, row);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(w.tabBuild->currentIndex(), frmExamBuild::AddEdit);
        ASSERT_EQ(w.txtExamID->text(), code);
    }
    // F4, GARCIA's stay 2400004 (a room of class C) found by her surname, XR and CHEST PA typed
    // on the first line: the price the line shows. The window is closed without a save.
    QString chestPaPriceForGarcia()
    {
        QString price;
        pressAt<frmInPatient>(QDateTime(QDate(2026, 12, 16), QTime(10, 0)), Qt::Key_F4, [&](frmInPatient &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            typeInto(w.txtSname, QStringLiteral("GARCIA"));
            QTest::keyClick(w.txtSname, Qt::Key_Return);
            ASSERT_EQ(w.txtAdmNo->text(), "2400004");
            // Not cleared for X-ray charges: the department typed tells so, and CHEST PA is priced.
            frame().messages.expect(QStringLiteral("Patient has been placed under cash basis."));
            typeWhereFocused(QStringLiteral("XR"));
            frame().messages.verify();
            typeWhereFocused(QStringLiteral("XR001"));
            ASSERT_EQ(cell(w, 1, pricing::ChargeField::Code), "XR001") << rowsShown(*w.grdTable);
            price = cell(w, 1, pricing::ChargeField::Price);
            frame().messages.expect(QStringLiteral("Abandon current entry?"), ui::Answer::Yes);
            press(w.cmdClose);
        });
        return price;
    }
    // File > "Build Radiology Turn Around Time", the out-patient password typed and Enter.
    static void openTurnAroundTimes(const QString &password)
    {
        frame().windows.onShow<frmAccess>([password](frmAccess &gate) {
            ASSERT_NO_FATAL_FAILURE(activate(gate));
            typeInto(gate.txtPassword, password);
            QTest::keyClick(gate.txtPassword, Qt::Key_Return);
        });
        ASSERT_NO_FATAL_FAILURE(clickFileItem(ui::form<frmMain>().mnuTat));
    }
    // An item of the main window's File menu, clicked in the menu.
    static void clickFileItem(QAction *item)
    {
        frmMain &main = ui::form<frmMain>();
        clickMenuItem(main, main.mnuFileMaintanance, item);
    }
    // An exam code typed and Enter: "complicated|uncomplicated" as the boxes show them.
    static QString standardOf(frmBuildTAT &w, const QString &code)
    {
        typeInto(w.txtExamID, code);
        QTest::keyClick(w.txtExamID, Qt::Key_Return);
        return w.txtExam->text() + "|" + w.txtInHours->text() + ":" + w.txtInMinutes->text() + "|" + w.txtOutHours->text()
               + ":" + w.txtOutMinutes->text();
    }
    // The price list's rates A to N of an exam of X-ray.
    std::vector<double> rates(const char *code)
    {
        const db::Recordset rs = db().query("SELECT * FROM radiology.tbBillExamListing WHERE RevenueID = 'XR' AND ItemID = :code",
                                            {{":code", QLatin1String(code)}});
        std::vector<double> found;
        for (char letter = 'A'; letter < 'A' + frmExamBuild::RateLetters; ++letter)
            found.push_back(rs.money(0, QStringLiteral("Rate") + QLatin1Char(letter)).toDouble());
        return found;
    }
};

// "&ReaderFee", 30 and "%   Set RF": each box is 30 percent of the exam's rate of its letter.
// Then "&Exam", rate C typed over and "&Save": the price list holds the new rate C and nothing
// else of the exam changed, and CHEST PA typed for GARCIA's stay in a class-C room is priced at
// the new rate where it was priced at the old one.
TEST_F(DbMasterWindowsRoad, ReaderFeesAtAPercentageAndRateCChangedAndSaved)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    ASSERT_NO_FATAL_FAILURE(allowExamPriceChanges());
    const std::vector<double> before = rates("XR001");
    ASSERT_GT(before[2], 0.0);
    const double newRateC = before[2] + 35.5;
    EXPECT_EQ(chestPaPriceForGarcia().toStdString(), QString::number(before[2], 'f', 2).toStdString());

    frame().windows.onShow<frmExamBuild>([&](frmExamBuild &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        ASSERT_TRUE(w.cmdEdit->isEnabled());
        ASSERT_NO_FATAL_FAILURE(openListed(w, QStringLiteral("chest pa"), QStringLiteral("XR001")));
        EXPECT_EQ(w.txtExam->text(), "CHEST PA");
        EXPECT_EQ(w.txtSectionID->text(), "CHE");
        EXPECT_EQ(w.txtRate[3]->text().toDouble(), 520.0) << "Rate D";
        EXPECT_EQ(w.txtRate[4]->text().toDouble(), 540.0) << "Rate E";

        press(w.optClass[1]);
        ASSERT_FALSE(w.setRFpercentage->isHidden());
        typeInto(w.RFratepercentage, QStringLiteral("30"));
        press(w.setRFpercentage);
        EXPECT_EQ(w.txtRate[3]->text().toDouble(), 156.0) << "30 percent of Rate D";
        for (int letter = 0; letter < frmExamBuild::RateLetters; ++letter)
            EXPECT_NEAR(w.txtRate[size_t(letter)]->text().toDouble(), before[size_t(letter)] * 0.3, 0.005)
                << "Rate " << char('A' + letter) << ": " << w.txtRate[size_t(letter)]->text().toStdString();

        press(w.optClass[0]);
        EXPECT_NEAR(w.txtRate[2]->text().toDouble(), before[2], 0.005) << "the stored rate C";
        typeInto(w.txtRate[2], QString::number(newRateC, 'f', 2));
        frame().messages.expect(QStringLiteral("The entry has been saved."));
        press(w.cmdSave);
        press(w.cmdClose);
    });
    press(ui::form<frmMain>().Panels->btnExam);
    frame().windows.verify();
    frame().messages.verify();

    std::vector<double> expected = before;
    expected[2] = newRateC;
    const std::vector<double> after = rates("XR001");
    for (int letter = 0; letter < frmExamBuild::RateLetters; ++letter)
        EXPECT_NEAR(after[size_t(letter)], expected[size_t(letter)], 0.005) << "Rate " << char('A' + letter);
    // The next line of a class-C patient is priced at it.
    EXPECT_EQ(chestPaPriceForGarcia().toStdString(), QString::number(newRateC, 'f', 2).toStdString());
}

// The list narrows at each letter typed; "Show Inactive Exams" lists the retired CHEST
// APICOLORDOTIC VIEW (XR006) at the next letter.
TEST_F(DbMasterWindowsRoad, TheRetiredExamIsListedWithShowInactive)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    frame().windows.onShow<frmExamBuild>([](frmExamBuild &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        typeInto(w.txtSearch, QStringLiteral("CHES"));
        EXPECT_GT(rowOf(*w.grdTable, 1, QStringLiteral("XR001")), 0) << rowsShown(*w.grdTable);
        EXPECT_EQ(rowOf(*w.grdTable, 1, QStringLiteral("XR006")), -1) << rowsShown(*w.grdTable);
        clickBox(w.chkInActive);
        EXPECT_EQ(rowOf(*w.grdTable, 1, QStringLiteral("XR006")), -1) << "at the next letter only";
        QTest::keyClicks(w.txtSearch, QStringLiteral("T"));
        const int row = rowOf(*w.grdTable, 1, QStringLiteral("XR006"));
        ASSERT_GT(row, 0) << rowsShown(*w.grdTable);
        EXPECT_EQ(w.grdTable->TextMatrix(row, 2), "CHEST APICOLORDOTIC VIEW");
        press(w.cmdClose);
    });
    press(ui::form<frmMain>().Panels->btnExam);
    frame().windows.verify();
}

// In ultrasound, THYROID ULTRASOUND (US003) opens with "Open Quantity" ticked and at most 2.
TEST_F(DbMasterWindowsRoad, TheThyroidUltrasoundOpensWithItsOpenQuantity)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    ASSERT_NO_FATAL_FAILURE(allowExamPriceChanges());
    ASSERT_NO_FATAL_FAILURE(switchDepartment(QStringLiteral("US")));
    frame().windows.onShow<frmExamBuild>([&](frmExamBuild &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        ASSERT_NO_FATAL_FAILURE(openListed(w, QStringLiteral("thyroid"), QStringLiteral("US003")));
        EXPECT_EQ(w.txtExam->text(), "THYROID ULTRASOUND");
        EXPECT_TRUE(w.chkQuantity->isChecked());
        EXPECT_EQ(w.txtMaxQty->text(), "2");
        press(w.cmdClose);
    });
    press(ui::form<frmMain>().Panels->btnExam);
    frame().windows.verify();
}

// The menu bar's "Doctor Title" (shown at site QOVA to a user with right 51): GUEVARRA's code and
// Enter show his position and extension; both changed and "&Save" ("Done.") store them, with an
// audit record.
TEST_F(DbMasterWindowsRoad, ARadiologistsTitleShownChangedAndSaved)
{
    db().execute("UPDATE patient_data.tbHospitalInfo SET ClientName = 'QOVA'");
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    const qint64 audits = rowsIn("build_file.tbLogUserUpdate");
    frame().windows.onShow<frmChangeTitle>([&](frmChangeTitle &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        typeInto(w.txtDoctorID, QStringLiteral("D0302"));
        QTest::keyClick(w.txtDoctorID, Qt::Key_Return);
        EXPECT_TRUE(w.txtDoctor->text().contains(QStringLiteral("GUEVARRA"))) << w.txtDoctor->text().toStdString();
        EXPECT_EQ(w.txtTitle->text(), "Head, Children's Imaging");
        EXPECT_EQ(w.Text1->text(), "M.D., FPCR");
        typeInto(w.txtTitle, QStringLiteral("Chief, Children's Imaging"));
        typeInto(w.Text1, QStringLiteral("M.D., FPCR, FUSP"));
        frame().messages.expect(QStringLiteral("Done."));
        press(w.cmbSave);
        EXPECT_EQ(w.txtDoctorID->text(), "");
        // Looked up again, the window shows what was saved.
        typeInto(w.txtDoctorID, QStringLiteral("D0302"));
        QTest::keyClick(w.txtDoctorID, Qt::Key_Return);
        EXPECT_EQ(w.txtTitle->text(), "Chief, Children's Imaging");
        EXPECT_EQ(w.Text1->text(), "M.D., FPCR, FUSP");
        w.close();
    });
    frmMain &main = ui::form<frmMain>();
    ASSERT_NO_FATAL_FAILURE(activate(main));
    QMenuBar *bar = main.menuBar();
    ASSERT_TRUE(main.cmbDp->isVisible() && main.cmbDp->isEnabled());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(main.cmbDp).center());
    frame().windows.verify();
    frame().messages.verify();
    const db::Recordset stored = db().query("SELECT Position, Title FROM build_file.tbCoDoctor WHERE DoctorID = 'D0302'");
    EXPECT_EQ(stored.text(0, "Position").toStdString(), "Chief, Children`s Imaging");
    EXPECT_EQ(stored.text(0, "Title").toStdString(), "M.D., FPCR, FUSP");
    EXPECT_EQ(rowsIn("build_file.tbLogUserUpdate"), audits + 1);
}

// The turn-around standards behind the out-patient password and right A: X-ray's CHEST PA is
// due in 0:45 complicated and 1:00 uncomplicated, CT's CRANIAL CT SCAN PLAIN in 4:00 and 2:00, and
// an exam without a standard shows 0 in every box. A wrong password is refused; the clerk's rights
// leave the command off.
TEST_F(DbMasterWindowsRoad, TurnAroundStandardsBehindThePasswordAndRightA)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    frame().windows.onShow<frmBuildTAT>([](frmBuildTAT &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        EXPECT_EQ(w.lblTitle->text().trimmed(), "Build File - Radiology Turn Around Time");
        EXPECT_EQ(standardOf(w, QStringLiteral("XR001")).toStdString(), "CHEST PA|0:45|1:0");
        w.close();
    });
    ASSERT_NO_FATAL_FAILURE(openTurnAroundTimes(QStringLiteral("opd123")));
    frame().windows.verify();

    ASSERT_NO_FATAL_FAILURE(switchDepartment(QStringLiteral("CT")));
    frame().windows.onShow<frmBuildTAT>([](frmBuildTAT &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        EXPECT_EQ(standardOf(w, QStringLiteral("CT001")).toStdString(), "CRANIAL CT SCAN PLAIN|4:0|2:0");
        EXPECT_TRUE(standardOf(w, QStringLiteral("CT002")).endsWith(QStringLiteral("|0:0|0:0")));
        w.close();
    });
    ASSERT_NO_FATAL_FAILURE(openTurnAroundTimes(QStringLiteral("opd123")));
    frame().windows.verify();

    // A wrong password, and the clerk with the right one: "Access Denied!".
    frame().messages.expect(QStringLiteral("Access Denied!"));
    ASSERT_NO_FATAL_FAILURE(openTurnAroundTimes(QStringLiteral("OPD123")));
    frame().windows.verify();
    frame().messages.verify();
    // The clerk's rights leave the command off.
    ASSERT_NO_FATAL_FAILURE(logOffAndLogIn(QStringLiteral("1002"), QStringLiteral("clerk123")));
    EXPECT_FALSE(ui::form<frmMain>().mnuTat->isEnabled());
}

// "Films" (build-file panel): X-ray's six sizes, 14x14 inactive; "Add" proposes code 7, and a
// size described, made active and saved is listed at the next opening.
TEST_F(DbMasterWindowsRoad, AFilmSizeAddedIsListedAtTheNextOpening)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    const auto sizes = [](frmBuildFilms &w) {
        QStringList rows;
        for (int row = 1; row < w.grdFilms->Rows(); ++row)
            rows << w.grdFilms->TextMatrix(row, 1) + " " + w.grdFilms->TextMatrix(row, 2) + " " + w.grdFilms->TextMatrix(row, 3);
        return rows;
    };
    frame().windows.onShow<frmBuildFilms>([&](frmBuildFilms &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        EXPECT_EQ(w.Label6->text(), "Films Build File");
        const QStringList listed = sizes(w);
        EXPECT_EQ(listed.size(), 6) << listed.join(" | ").toStdString();
        EXPECT_EQ(listed.filter(QStringLiteral("14X14"), Qt::CaseInsensitive).value(0).right(2), " 0")
            << listed.join(" | ").toStdString();
        press(w.cmdAdd);
        EXPECT_EQ(w.txtCode->text(), "7");
        typeInto(w.txtDescription, QStringLiteral("5X7 DENTAL"));
        clickBox(w.chkActive);
        frame().messages.expect(QStringLiteral("Data Successfully Added."));
        press(w.cmdSave);
        press(w.cmdClose);
    });
    press(ui::form<frmMain>().Panels->btnFilms);
    frame().windows.verify();
    frame().messages.verify();
    frame().windows.onShow<frmBuildFilms>([&](frmBuildFilms &w) {
        EXPECT_TRUE(sizes(w).contains(QStringLiteral("7 5X7 DENTAL 1"))) << sizes(w).join(" | ").toStdString();
        press(w.cmdClose);
    });
    press(ui::form<frmMain>().Panels->btnFilms);
    frame().windows.verify();
}

// File > "Default Radiologist" opens on X-ray's default reader, VILLANUEVA (D0001).
TEST_F(DbMasterWindowsRoad, TheDefaultRadiologistOfXray)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    frame().windows.onShow<frmDefaultRadio>([](frmDefaultRadio &w) {
        EXPECT_EQ(w.txtCode->text(), "D0001");
        EXPECT_EQ(w.txtSname->text(), "VILLANUEVA");
        press(w.cmdClose);
    });
    ASSERT_NO_FATAL_FAILURE(clickFileItem(ui::form<frmMain>().mnuDefault));
    frame().windows.verify();
}

} // namespace
