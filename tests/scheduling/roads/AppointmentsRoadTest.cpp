// Ultrasound's appointment book on the demo: the main window's "Appoint- ments" button shows
// while the department has open appointments today and opens today's list (VILLANUEVA at 02:30
// PM), where "Present" marks her present; "List of Appointment" on the Request menu lists the open
// appointments of every day (GARCIA's from three days ago among them), finds by the name's
// beginning, and "Edit" corrects the chosen one in place.

#include "scheduling/frmAppointment.h"
#include "scheduling/frmEditAppointment.h"

#include "shell/MainPanels.h"
#include "support/windows/DemoProgram.h"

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

} // namespace
