// Ultrasound's appointment book on the demo: the main window's "Appoint- ments" button shows
// while the department has open appointments today and opens today's list (VILLANUEVA at 02:30
// PM), where "Present" marks her present; "List of Appointment" on the Request menu lists the open
// appointments of every day (GARCIA's from three days ago among them), finds by the name's
// beginning, and "Edit" corrects the chosen one in place.

#include "scheduling/frmAppointment.h"
#include "scheduling/frmEditAppointment.h"

#include "core/WorkstationClock.h"

#include "shell/MainPanels.h"
#include "support/windows/DemoProgram.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class DbAppointmentsRoad : public DbDemoProgram
{
protected:
    static QStringList names(const QTreeWidget &list)
    {
        QStringList cells;
        for (int r = 0; r < list.topLevelItemCount(); ++r)
            cells << list.topLevelItem(r)->text(1);
        return cells;
    }
    static void choose(frmEditAppointment &w, const char *name)
    {
        const QList<QTreeWidgetItem *> found = w.lstAppointment->findItems(QString::fromLatin1(name), Qt::MatchExactly, 1);
        ASSERT_FALSE(found.isEmpty()) << name << "\n" << names(*w.lstAppointment).join('\n').toStdString();
        QTreeWidget &list = *w.lstAppointment;
        list.scrollToItem(found.first());
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.first()).center());
        ASSERT_EQ(list.currentItem(), found.first());
    }
    QStringList book()
    {
        const db::Recordset rs = db().query(
            "SELECT PatientName, AppointmentDate, Time, ContactNo, COALESCE(AppointmentState, '') AS s "
            "FROM radiology.tbUltraAppointment WHERE RevenueID = 'US' ORDER BY PatientNo");
        QStringList rows;
        for (int r = 0; r < rs.count(); ++r)
            rows << rs.text(r, "PatientName") + "|" + rs.date(r, "AppointmentDate").toString(Qt::ISODate) + "|"
                        + rs.text(r, "Time") + "|" + rs.text(r, "ContactNo") + "|" + rs.text(r, "s");
        return rows;
    }
};

TEST_F(DbAppointmentsRoad, TodaysAppointmentsAndTheBookOfEveryDay)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    ASSERT_NO_FATAL_FAILURE(switchDepartment(QStringLiteral("US")));
    core::db().setFixedNow(db().serverNow());    // the demo's day
    frmMain &main = ui::form<frmMain>();
    const QDate today = db().serverNow().date();
    QStringList expected = book();

    // "List of Appointment": every day's open appointments; LIM's revoked one is not among them.
    frame().windows.onShow<frmEditAppointment>([&](frmEditAppointment &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        const QStringList listed = names(*w.lstAppointment);
        EXPECT_TRUE(listed.contains("GARCIA, LEONOR T.")) << listed.join('\n').toStdString();
        EXPECT_TRUE(listed.contains("VILLANUEVA, TERESA M.")) << listed.join('\n').toStdString();
        EXPECT_TRUE(listed.contains("DIZON, RAMON P.")) << listed.join('\n').toStdString();
        EXPECT_FALSE(listed.contains("LIM, ARTURO C.")) << listed.join('\n').toStdString();
        // A heading click sorts by the name.
        QHeaderView *header = w.lstAppointment->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2));
        QStringList sorted = names(*w.lstAppointment);
        QStringList ascending = sorted;
        std::sort(ascending.begin(), ascending.end());
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        EXPECT_TRUE(sorted == ascending || sorted == descending) << sorted.join('\n').toStdString();
        // "Search" by the name's beginning.
        typeInto(w.txtName, QStringLiteral("GAR"));
        press(w.Command1);
        ASSERT_EQ(names(*w.lstAppointment), QStringList{"GARCIA, LEONOR T."});
        ASSERT_NO_FATAL_FAILURE(choose(w, "GARCIA, LEONOR T."));
        frame().windows.onShow<frmAppointment>([&](frmAppointment &e) {
            ASSERT_NO_FATAL_FAILURE(activate(e));
            EXPECT_EQ(e.txtPatientName->text(), "GARCIA, LEONOR T.");
            EXPECT_EQ(e.txtProcedure->text(), "THYROID ULTRASOUND");
            EXPECT_EQ(e.dtpDate->date(), today.addDays(-3));
            EXPECT_EQ(e.txtTime->text(), "10:30 AM");
            typeInto(e.txtContact, QStringLiteral("0919 555 0999"));
            frame().messages.expect("New Record has been added");
            press(e.cmdSave);
            e.close();
        });
        press(w.cmdEdit);
        frame().windows.verify();
        w.close();
    });
    main.mnuListAppointment->trigger();
    frame().windows.verify();
    // Corrected in place: the same appointments, GARCIA's with the new number.
    for (QString &row : expected)
        if (row.startsWith("GARCIA"))
            row.replace("0919 555 0110", "0919 555 0999");
    EXPECT_EQ(book(), expected);

    // The poll shows "Appoint- ments": today's list, VILLANUEVA marked present.
    main.tmrAppointment_Timer();
    ASSERT_FALSE(main.Panels->cmdAppoint->isHidden());
    frame().windows.onShow<frmEditAppointment>([&](frmEditAppointment &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        EXPECT_EQ(names(*w.lstAppointment), QStringList{"VILLANUEVA, TERESA M."});
        ASSERT_NO_FATAL_FAILURE(choose(w, "VILLANUEVA, TERESA M."));
        frame().messages.expect("Are you sure this Patient is present?", ui::Answer::Ok);
        press(w.cmdPresent);
        EXPECT_FALSE(w.isVisible());
    });
    press(main.Panels->cmdAppoint);
    frame().windows.verify();
    EXPECT_EQ(db().query("SELECT AppointmentState FROM radiology.tbUltraAppointment WHERE PatientName = "
                         "'VILLANUEVA, TERESA M.' AND RevenueID = 'US'")
                  .text(0, "AppointmentState"),
              "P");
}

// "New Appointment" in ultrasound: "&New" starts one on today's date at the time of day; a time
// that cannot be is said as soon as the box is left by Tab, the box keeping the cursor, and
// refused again, once, at "&Save" clicked from the box, with nothing booked; Cancel closes the window over one without a
// word; a time that can be is booked as typed.
TEST_F(DbAppointmentsRoad, ANewAppointmentTakesOnlyATimeThatCanBe)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    ASSERT_NO_FATAL_FAILURE(switchDepartment(QStringLiteral("US")));
    const QDateTime now = db().serverNow();
    core::db().setFixedNow(now);
    frmMain &main = ui::form<frmMain>();
    const QStringList before = book();
    const char *const impossible[][2] = {{"2599PM", "25:99 PM"}, {"1260PM", "12:60 PM"}, {"1300PM", "13:00 PM"}, {"0030AM", "00:30 AM"}};
    const auto typeTime = [](frmAppointment &e, const char *keys) {
        QTest::mouseClick(e.txtTime, Qt::LeftButton);
        e.txtTime->selectAll();
        QTest::keyClicks(e.txtTime, QString::fromLatin1(keys));
    };
    frame().windows.onShow<frmAppointment>([&](frmAppointment &e) {
        ASSERT_NO_FATAL_FAILURE(activate(e));
        press(e.cmdNew);
        EXPECT_EQ(e.dtpDate->date(), core::workstationNow().date());
        EXPECT_FALSE(e.txtTime->text().trimmed().isEmpty());
        typeInto(e.txtPatientName, QStringLiteral("SANTOS, MARIA L."));
        typeInto(e.txtProcedure, QStringLiteral("PELVIC ULTRASOUND"));
        typeInto(e.txtDoctor, QStringLiteral("DOMINGO"));
        typeInto(e.txtContact, QStringLiteral("0917 555 0123"));
        for (const auto &[keys, shown] : impossible) {
            SCOPED_TRACE(shown);
            typeTime(e, keys);
            ASSERT_EQ(e.txtTime->text(), QLatin1String(shown));
            const QString refusal = QLatin1String(shown) + " is not a time. Please enter the time as hh:mm AM or hh:mm PM.";
            frame().messages.expect(refusal);
            QTest::keyClick(e.txtTime, Qt::Key_Tab);
            frame().messages.verify();
            EXPECT_EQ(QApplication::focusWidget(), e.txtTime) << focusName();
            frame().messages.expect(refusal);
            press(e.cmdSave);
            frame().messages.verify();
            EXPECT_EQ(book(), before);
        }
        typeTime(e, "0915AM");
        frame().messages.expect("New Record has been added");
        press(e.cmdSave);
        frame().messages.verify();
        // Another started, its time impossible: Cancel closes without a word.
        press(e.cmdNew);
        typeInto(e.txtPatientName, QStringLiteral("REYES, ANA B."));
        typeTime(e, "2599PM");
        press(e.cmdCancel);
        EXPECT_FALSE(e.isVisible());
    });
    main.mnuNewAppointment->trigger();
    frame().windows.verify();
    frame().messages.verify();
    const db::Recordset booked = db().query(
        "SELECT AppointmentDate, Time, ContactNo, COALESCE(AppointmentState, '') AS s FROM radiology.tbUltraAppointment "
        "WHERE PatientName = 'SANTOS, MARIA L.' AND RevenueID = 'US'");
    ASSERT_EQ(booked.count(), 1);
    EXPECT_EQ(booked.date(0, "AppointmentDate"), core::workstationNow().date());
    EXPECT_EQ(booked.text(0, "Time"), "09:15 AM");
    EXPECT_EQ(booked.text(0, "ContactNo"), "0917 555 0123");
    EXPECT_EQ(book().size(), before.size() + 1);
}

} // namespace
