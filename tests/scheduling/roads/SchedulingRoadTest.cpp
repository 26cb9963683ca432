// X-ray's bookings on the demo, as the clerk walks them: "Scheduling" on the main window lists
// today's open bookings; "Add New" books VILLANUEVA's admission through the patient picker;
// "Search" lists a range of days, "Print Grid" previews it, "&Cancel Exam" cancels a booking, and
// "&Process" opens the in-patient request under the header the admission's own look-up gives. The
// in-patient window's "Schedule Exam" books the exam it holds.

#include "scheduling/frmScheduling.h"

#include "lookups/frmPatientList.h"
#include "reports/frmReport.h"
#include "requests/inpatient/frmInPatient.h"
#include "shell/MainPanels.h"
#include "support/ReportText.h"
#include "support/windows/DemoProgram.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace {

class DbSchedulingRoad : public DbDemoProgram
{
protected:
    DbSchedulingRoad() : m_previousPath(ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR))) {}
    ~DbSchedulingRoad() override { ModFunc::setAppPath(m_previousPath); }

    // The bookings listed: admission or visit, last name, exam code.
    static QStringList listed(frmScheduling &w)
    {
        QStringList out;
        FlexGrid &g = *w.grdSchedule;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            if (!g.TextMatrix(r, 4).isEmpty())
                out << g.TextMatrix(r, 4) + " " + g.TextMatrix(r, 12) + " " + g.TextMatrix(r, 8);
        out.sort();
        return out;
    }
    // The in-patient header's boxes as shown.
    static QStringList header(frmInPatient &w)
    {
        QStringList boxes;
        for (const QLineEdit *box : {w.txtAdmNo, w.txtHospNo, w.txtSname, w.txtFname, w.txtMname, w.txtRoomNo,
                                     w.txtAdmDate, w.txtBirth, w.txtAge, w.txtCivil, w.txtGender, w.txtHouse,
                                     w.txtBarangay, w.txtTown, w.txtAccountName, w.txtPhilhealth})
            boxes << box->text();
        return boxes;
    }
    static void openScheduling(const std::function<void(frmScheduling &)> &script)
    {
        frame().windows.onShow<frmScheduling>([&](frmScheduling &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            script(w);
            if (w.isVisible())
                w.close();
        });
        press(ui::form<frmMain>().Panels->cmdAppointment);
        frame().windows.verify();
    }
    static void clickTab(QTabWidget &tabs, int index)
    {
        QTabBar *bar = tabs.tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        ASSERT_EQ(tabs.currentIndex(), index);
    }
    // VILLANUEVA found in F4 by his surname: the header his admission's look-up gives.
    QStringList villanuevaInF4(const QDateTime &now)
    {
        QStringList shown;
        pressAt<frmInPatient>(now, Qt::Key_F4, [&](frmInPatient &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            w.txtSname->setFocus();
            QTest::keyClicks(w.txtSname, QStringLiteral("VILLANUEVA"));
            QTest::keyClick(w.txtSname, Qt::Key_Return);
            shown = header(w);
            w.close();
        });
        return shown;
    }
    QStringList bookings(const QString &idNum)
    {
        QStringList out;
        const db::Recordset rs = db().query(
            "SELECT ExamCode, COALESCE(Status, '') AS s, DoctorID FROM radiology.tbRadioSchedule "
            "WHERE IDNum = :id AND RevenueID = 'XR' ORDER BY ExamCode",
            {{":id", idNum}});
        for (int i = 0; i < rs.count(); ++i)
            out << rs.text(i, "ExamCode") + ":" + rs.text(i, "s") + ":" + rs.text(i, "DoctorID");
        return out;
    }

    QString m_previousPath;
};

TEST_F(DbSchedulingRoad, TodaysBookingsABookingAddedSearchedPrintedCancelledAndProcessed)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1002"), QStringLiteral("clerk123")));
    const QDateTime morning(db().serverNow().date(), QTime(10, 0));
    const QDate today = morning.date();
    const QStringList registered = villanuevaInF4(morning);
    ASSERT_EQ(registered.value(0), "2400501");
    EXPECT_EQ(registered.value(9), "Married");
    EXPECT_EQ(registered.value(10), "Male");
    core::db().setFixedNow(morning);

    openScheduling([&](frmScheduling &w) {
        EXPECT_EQ(w.windowTitle(), "Patient Scheduling");
        // Today's open bookings: DELA CRUZ's admission, the walk-in SALAZAR, TOLENTINO's visit.
        EXPECT_EQ(listed(w), QStringList({"2400001 DELA CRUZ XR001", "24301OP TOLENTINO XR001", "TEMP SALAZAR XR002"}))
            << rowsShown(*w.grdSchedule);

        // "Add New": VILLANUEVA's admission number is no open out-patient registration, so the
        // picker opens with the number; "Confined Patients", "AdmNo." and Search list him.
        ASSERT_NO_FATAL_FAILURE(clickTab(*w.SSTab1, 1));
        ASSERT_EQ(QApplication::focusWidget(), w.txtIdNum) << focusName();
        frame().windows.onShow<frmPatientList>([](frmPatientList &list) {
            ASSERT_NO_FATAL_FAILURE(activate(list));
            EXPECT_EQ(list.txtSearch->text(), "2400501");
            EXPECT_TRUE(list.optLastName->isChecked());
            list.cmbPatientCode->setCurrentIndex(list.cmbPatientCode->findText(QStringLiteral("Confined Patients")));
            clickBox(list.optAdm);
            press(list.cmdSearch);
            const int row = rowOf(*list.flexMSHList, 0, QStringLiteral("2400501"));
            ASSERT_GT(row, 0) << rowsShown(*list.flexMSHList);
            EXPECT_EQ(list.flexMSHList->TextMatrix(row, 2), "VILLANUEVA");
            clickRow(*list.flexMSHList, row);
            press(list.cmdOK);
        });
        typeInto(w.txtIdNum, QStringLiteral("2400501"));
        QTest::keyClick(w.txtIdNum, Qt::Key_Return);
        frame().windows.verify();
        EXPECT_EQ(w.txtIdNum->text(), "2400501");
        EXPECT_EQ(w.txtLastname->text(), "VILLANUEVA");
        EXPECT_EQ(w.txtFirstname->text(), "ROBERTO");
        EXPECT_EQ(w.txtHospNum->text(), "100501");
        EXPECT_EQ(w.txtDoctorID->text(), "D0004") << "his attending doctor";
        // The exam by its code, today at two in the afternoon.
        typeInto(w.txtExamID, QStringLiteral("XR002"));
        QTest::keyClick(w.txtExamID, Qt::Key_Return);
        const QString examName = w.txtExam->text();
        EXPECT_FALSE(examName.isEmpty());
        w.dtSchedDate->setDate(today);
        w.dtSchedTime->setTime(QTime(14, 0));
        press(w.cmdAddGrid);
        EXPECT_EQ(w.grdExams->TextMatrix(1, 0), "XR002");
        EXPECT_EQ(w.grdExams->TextMatrix(1, 1), examName);
        EXPECT_EQ(w.grdExams->TextMatrix(1, 3), "2:00:00 PM") << rowsShown(*w.grdExams);
        frame().messages.expect("Record Successfully Saved.");
        press(w.cmdSave);
        EXPECT_EQ(listed(w), QStringList({"2400001 DELA CRUZ XR001", "2400501 VILLANUEVA XR002", "24301OP TOLENTINO XR001",
                                          "TEMP SALAZAR XR002"}))
            << rowsShown(*w.grdSchedule);

        // "Search" over the next three days: tomorrow's bookings and TOLENTINO's XR005 join.
        ASSERT_NO_FATAL_FAILURE(clickTab(*w.SSTab1, 0));
        w.dtEnd->setDate(today.addDays(3));
        press(w.cmdGo);
        const QStringList found = listed(w);
        EXPECT_EQ(found.size(), 7) << found.join('\n').toStdString();
        EXPECT_TRUE(found.contains("24301OP TOLENTINO XR005")) << found.join('\n').toStdString();

        // "Print Grid" previews the bookings listed.
        QString printed;
        frame().windows.onShow<frmReport>([&](frmReport &report) {
            EXPECT_EQ(report.windowTitle(), "SCHEDULE");
            if (report.document())
                printed = reporttext::documentLines(*report.document()).join('\n');
            report.cmdClose->click();
        });
        press(w.cmdViewReport);
        frame().windows.verify();
        EXPECT_TRUE(printed.contains("VILLANUEVA")) << printed.toStdString();
        EXPECT_TRUE(printed.contains("TOLENTINO")) << printed.toStdString();
        EXPECT_TRUE(printed.contains("Number of bookings: 7")) << printed.toStdString();

        // "&Cancel Exam" on TOLENTINO's booking three days on.
        int row = -1;
        for (int r = 1; r < w.grdSchedule->Rows() && row < 0; ++r)
            if (w.grdSchedule->TextMatrix(r, 4) == "24301OP" && w.grdSchedule->TextMatrix(r, 8) == "XR005")
                row = r;
        ASSERT_GT(row, 0) << rowsShown(*w.grdSchedule);
        clickRow(*w.grdSchedule, row);
        ASSERT_TRUE(w.cmdRevoke->isEnabled());
        frame().messages.expect("Record Successfully Cancelled.");
        press(w.cmdRevoke);
        EXPECT_FALSE(listed(w).contains("24301OP TOLENTINO XR005"));
        EXPECT_EQ(listed(w).size(), 6);

        // "&Process" on VILLANUEVA's booking: the in-patient request with his admission's header.
        clickRow(*w.grdSchedule, rowOf(*w.grdSchedule, 4, QStringLiteral("2400501")));
        frame().windows.onShow<frmInPatient>([&](frmInPatient &entry) {
            ASSERT_NO_FATAL_FAILURE(activate(entry));
            EXPECT_EQ(entry.windowTitle(), "In-Patient Request Entry");
            EXPECT_EQ(header(entry), registered);
            EXPECT_EQ(entry.txtDoctorID->text(), "D0004");
            entry.close();
        });
        press(w.cmdProcess);
        frame().windows.verify();
    });
    EXPECT_EQ(bookings(QStringLiteral("2400501")), QStringList({"XR002::D0004"}));
    EXPECT_EQ(db().query("SELECT Status FROM radiology.tbRadioSchedule WHERE RequestNum = 'SC240104'").text(0, "Status"),
              "C");
}

// F4 with VILLANUEVA and a chest PA/lateral typed: "Schedule Exam" opens the bookings in pending mode on
// "Add New" with the patient and that exam; Add to Grid and Save book it.
TEST_F(DbSchedulingRoad, TheInPatientWindowBooksItsFirstExam)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1002"), QStringLiteral("clerk123")));
    const QDateTime morning(db().serverNow().date(), QTime(10, 0));
    pressAt<frmInPatient>(morning, Qt::Key_F4, [&](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        ASSERT_FALSE(w.ScheduleExam->isHidden()) << "X-ray books per exam";
        w.txtSname->setFocus();
        QTest::keyClicks(w.txtSname, QStringLiteral("VILLANUEVA"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        ASSERT_EQ(w.txtAdmNo->text(), "2400501");
        typeWhereFocused(QStringLiteral("XR"));
        typeWhereFocused(QStringLiteral("XR002"));
        ASSERT_EQ(cell(w, 1, pricing::ChargeField::Code), "XR002") << focusName();
        frame().windows.onShow<frmScheduling>([&](frmScheduling &s) {
            ASSERT_NO_FATAL_FAILURE(activate(s));
            EXPECT_EQ(s.SSTab1->currentIndex(), 1);
            EXPECT_FALSE(s.SSTab1->isTabVisible(0)) << "pending mode: that exam only";
            EXPECT_EQ(s.txtIdNum->text(), "2400501");
            EXPECT_EQ(s.txtLastname->text(), "VILLANUEVA");
            EXPECT_EQ(s.txtExamID->text(), "XR002");
            EXPECT_EQ(s.txtExam->text(), "CHEST PA/LATERAL");
            s.dtSchedDate->setDate(morning.date().addDays(1));
            press(s.cmdAddGrid);
            EXPECT_FALSE(s.cmdAddGrid->isEnabled());
            frame().messages.expect("Record Successfully Saved.");
            press(s.cmdSave);
            s.close();
        });
        press(w.ScheduleExam);
        frame().windows.verify();
        frame().messages.expect("Data is not saved. Abandon current entry?", ui::Answer::Yes);
        press(w.cmdClose);
    });
    EXPECT_EQ(bookings(QStringLiteral("2400501")), QStringList({"XR002::D0004"}));
}

} // namespace
