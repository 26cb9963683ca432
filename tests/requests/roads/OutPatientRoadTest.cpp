// The out-patient request as the demo clerk reaches it twice: from the queue of the requests the
// clinics and wards sent ("Pending Requests", F7), and from the day's bookings of "Scheduling"
// ("&Process"). Each opening comes with its patient; the clerk completes the request and saves,
// and the line or the booking it came from is taken up.

#include "requests/outpatient/frmOutPatient.h"

#include "requests/inpatient/frmInPatient.h"
#include "lookups/frmPatientListOPD.h"

#include "platform/types/Money.h"
#include "scheduling/frmScheduling.h"
#include "shell/MainPanels.h"
#include "sources/WardRequestQueue.h"
#include "sources/frmCashList.h"
#include "sources/frmCashPatient.h"
#include "sources/frmNursingRequest.h"
#include "support/windows/WardQueueRoad.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QTest>
#include <QPushButton>
#include <gtest/gtest.h>

using F = pricing::ChargeField;

namespace {

class DbOutPatientRoad : public DbWardQueueRoad
{
public:
    // "Scheduling", the visit's booking clicked and "&Process"; the list is closed afterwards.
    void fromTheBookings(const std::function<void(frmOutPatient &)> &entry) { processBooking(QStringLiteral("24301OP"), entry); }
    // The booking of the admission or visit clicked and "&Process": the request window it opens.
    template <class Entry> void processBooking(const QString &idNum, const std::function<void(Entry &)> &entry)
    {
        frame().windows.onShow<frmScheduling>([&](frmScheduling &book) {
            ASSERT_NO_FATAL_FAILURE(activate(book));
            const int row = rowOf(*book.grdSchedule, 4, idNum);
            ASSERT_GT(row, 0) << rowsShown(*book.grdSchedule);
            clickRow(*book.grdSchedule, row);
            frame().windows.onShow<Entry>(entry);
            press(book.cmdProcess);
            if (book.isVisible())
                press(book.cmdClose);
        });
        press(ui::form<frmMain>().Panels->cmdAppointment);
    }
};

TEST_F(DbOutPatientRoad, TheQueuesLineAndTheBookingAreChargedAndTakenUp)
{
    struct Case
    {
        const char *name;
        void (DbOutPatientRoad::*open)(const std::function<void(frmOutPatient &)> &);
        const char *idNum, *hospNum;
        const char *caption;
        bool gridOpen;     // the cursor waits on the first line
        const char *doctor; // shown at the opening; empty: the clerk names an outside one, O'BRIEN
        const char *amount, *total;
        const char *slip;
        const char *takenUp;   // the source's state afterwards
        const char *state;
    };
    const Case cases[] = {
        {"the queue's line", &DbOutPatientRoad::fromTheQueue, "24001OP", "100007", "Out-Patient Request Entry", true, "", "450.00", "450.00", "C1X",
         "SELECT CASE WHEN ProcessDate IS NULL THEN 'open' ELSE 'processed' END AS s FROM station.tbNurseCommunicationFile "
         "WHERE RequestNum = 'XR240601'",
         "processed"},
        {"the booking", &DbOutPatientRoad::fromTheBookings, "24301OP", "100201",
         "VELMORA PATIENT",   // a sponsored visit
         // the booked exam is loaded and priced; the demo's X-ray adds no line to a booking
         false, "D0004", "450.00",
         // the exam's reader's fee (90.00) and professional fee (112.50) name no doctor on the
         // line: not charged, they stay out of the total
         "450.00", "C2X", "SELECT COALESCE(Status, '') AS s FROM radiology.tbRadioSchedule WHERE RequestNum = 'SC240103'",
         "X"},
    };
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1002"), QStringLiteral("clerk123")));
    // The demo's day at ten: its bookings are today's.
    core::db().setFixedNow(QDateTime(db().serverNow().date(), QTime(10, 0)));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 lastCharge =
            db().query("SELECT COALESCE(MAX(ChargeID), 0) AS n FROM billing.tbPatientCharges").integer(0, "n");
        (this->*c.open)([&](frmOutPatient &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            EXPECT_EQ(w.windowTitle(), c.caption);
            EXPECT_EQ(w.txtOPDNo->text(), c.idNum);
            EXPECT_EQ(w.txtHospNo->text(), c.hospNum);
            EXPECT_EQ(w.txtDoctorID->text(), c.doctor);
            if (c.gridOpen) {
                ASSERT_EQ(QApplication::focusWidget(), w.txtEntry) << focusName();
            } else {
                EXPECT_FALSE(w.grdTable->isEnabled());
            }
            EXPECT_EQ(cell(w, 1, F::Code), "XR001");
            EXPECT_EQ(cell(w, 1, F::Amount), c.amount);
            EXPECT_EQ(w.txtTotal->text(), c.total);
            if (!*c.doctor) {
                // X-ray allows outside doctors: "0" and Enter open the name box, whose name
                // shows as it is typed, apostrophe and all.
                typeInto(w.txtDoctorID, QStringLiteral("0"));
                QTest::keyClick(w.txtDoctorID, Qt::Key_Return);
                EXPECT_FALSE(w.txtDoctor->isReadOnly());
                EXPECT_EQ(QApplication::focusWidget(), w.txtDoctor) << focusName();
                typeInto(w.txtDoctor, QStringLiteral("O'BRIEN, KEVIN"));
                EXPECT_EQ(w.txtDoctor->text(), QStringLiteral("O'BRIEN, KEVIN"));
            }
            // Another visit's numbers typed over the header change nothing: the visit is the
            // one the opening brought.
            typeInto(w.txtOPDNo, QStringLiteral("24601OP"));
            typeInto(w.txtHospNo, QStringLiteral("100301"));
            EXPECT_EQ(w.txtOPDNo->text() + QLatin1Char('|') + w.txtHospNo->text(),
                      QString::fromLatin1(c.idNum) + QLatin1Char('|') + QString::fromLatin1(c.hospNum));
            press(w.cmdSave);
            EXPECT_FALSE(w.isVisible());
        });
        frame().windows.verify();
        const db::Recordset charges = db().query(
            "SELECT IDNum, HospNum, ItemID, Amount, RefNum FROM billing.tbPatientCharges WHERE ChargeID > :last AND RevenueID = 'XR' "
            "ORDER BY ChargeID",
            {{":last", lastCharge}});
        ASSERT_EQ(charges.count(), 1);
        EXPECT_EQ(charges.text(0, "IDNum"), c.idNum);
        EXPECT_EQ(charges.text(0, "HospNum"), c.hospNum);
        EXPECT_EQ(charges.text(0, "ItemID"), "XR001");
        EXPECT_EQ(charges.money(0, "Amount"), *Money::parse(QString::fromLatin1(c.amount)));
        EXPECT_EQ(charges.text(0, "RefNum"), c.slip);
        EXPECT_EQ(lastAudit(), QStringLiteral("SAVE OPD REQUEST; HOSPNUM:%1; IDNUM:%2").arg(c.hospNum, c.idNum));
        EXPECT_EQ(db().query(c.takenUp).text(0, "s"), c.state);
        const db::Recordset lines =
            db().query("SELECT ItemID, DoctorName AS kept FROM radiology.tbXRRequest WHERE IDNum = :id AND RefNum = :slip",
                       {{":id", QString::fromLatin1(c.idNum)}, {":slip", QString::fromLatin1(c.slip)}});
        ASSERT_EQ(lines.count(), 1);
        EXPECT_EQ(lines.text(0, "ItemID"), "XR001");
        if (!*c.doctor)   // kept in the form names are stored in (the label keeps it unread)
            EXPECT_EQ(lines.text(0, "kept"), QStringLiteral("O`BRIEN, KEVIN"));
    }
}

// TOLENTINO's booking of today processed: the out-patient window opens with the booked chest PA
// priced for the visit (its reader's 90.00 and doctor's 112.50 held unseen: the demo's X-ray
// shows no fee column) and the header the registration gives, the very boxes F5's "Registered
// Outpatients" fills for the visit. Save charges the exam alone and takes up this booking only:
// the one three days on stays booked.
TEST_F(DbOutPatientRoad, TheBookingOpensPricedUnderTheRegistrationsHeader)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1002"), QStringLiteral("clerk123")));
    const QDateTime morning(db().serverNow().date(), QTime(10, 0));
    const auto header = [](frmOutPatient &w) {
        QStringList boxes;
        for (const QLineEdit *box : {w.txtOPDNo, w.txtHospNo, w.txtBirth, w.txtAge, w.txtGender, w.txtAgeSex, w.txtCivil,
                                     w.txtHouse, w.txtBarangay, w.txtTown, w.txtAddress, w.txtAccount, w.txtFileNumber})
            boxes << box->text();
        for (const QTextEdit *box : {w.txtDiagnosis, w.txtReason, w.txtBriefHistory})
            boxes << box->toPlainText();
        boxes << (w.optSex[0]->isChecked() ? QStringLiteral("male option") : QStringLiteral("female option"));
        QStringList civil;
        for (const QRadioButton *option : w.optCivil)
            if (option->isChecked())
                civil << option->text();
        return boxes << civil.join(QLatin1Char('+')) + QStringLiteral(" option");
    };
    QStringList registered;
    frame().windows.onShow<frmPatientListOPD>([](frmPatientListOPD &list) {
        QTest::keyClicks(list.txtSearch, QStringLiteral("TOLENTINO"));
        QTest::keyClick(list.txtSearch, Qt::Key_Return);
        list.grdTable->setRow(rowOf(*list.grdTable, 1, QStringLiteral("24301OP")));
        press(list.cmdSelect);
    });
    pressAt<frmOutPatient>(morning, Qt::Key_F5, [&](frmOutPatient &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        ASSERT_EQ(w.txtOPDNo->text(), "24301OP");
        registered = header(w);
        // The first line holds the department the window proposes.
        frame().messages.expect("Data is not saved. Abandon current entry?", ui::Answer::Yes);
        press(w.cmdClose);
    });
    // Born 02/14/1971: his age on the demo's day.
    const QDate born(1971, 2, 14), today = morning.date();
    const int age = today.year() - born.year() - (today < QDate(today.year(), born.month(), born.day()) ? 1 : 0);
    EXPECT_EQ(registered.mid(2, 5), (QStringList{"02/14/1971", QString::number(age), "Male",
                                                  QString::number(age) + QStringLiteral("/Male"), "Married"}));
    EXPECT_EQ(registered.mid(registered.size() - 2), (QStringList{"male option", "Married option"}));
    // The visit's diagnosis comes with its header, on either road.
    EXPECT_EQ(registered.at(registered.size() - 5), "Cough for two weeks");

    const qint64 lastCharge =
        db().query("SELECT COALESCE(MAX(ChargeID), 0) AS n FROM billing.tbPatientCharges").integer(0, "n");
    core::db().setFixedNow(morning);
    fromTheBookings([&](frmOutPatient &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        EXPECT_EQ(header(w), registered);
        EXPECT_EQ(w.txtDoctorID->text(), "D0004");
        int coded = 0;
        for (int row = 1; row < w.grdTable->Rows(); ++row)
            coded += cell(w, row, F::Code).isEmpty() ? 0 : 1;
        EXPECT_EQ(coded, 1) << rowsShown(*w.grdTable);
        EXPECT_EQ(cell(w, 1, F::Department), "XR");
        EXPECT_EQ(cell(w, 1, F::Code), "XR001");
        EXPECT_EQ(cell(w, 1, F::Description), "CHEST PA");
        EXPECT_EQ(cell(w, 1, F::Price), "450.00");
        EXPECT_EQ(cell(w, 1, F::Quantity), "1");
        EXPECT_EQ(cell(w, 1, F::Amount), "450.00");
        EXPECT_EQ(cell(w, 1, F::ReaderFee), "90.00");
        EXPECT_EQ(cell(w, 1, F::PFFee), "112.50");
        EXPECT_EQ(w.txtTotal->text(), "450.00");
        press(w.cmdSave);
        EXPECT_FALSE(w.isVisible());
    });
    frame().windows.verify();
    const db::Recordset charges = db().query(
        "SELECT IDNum, ItemID, Amount FROM billing.tbPatientCharges WHERE ChargeID > :last ORDER BY ChargeID",
        {{":last", lastCharge}});
    ASSERT_EQ(charges.count(), 1);
    EXPECT_EQ(charges.text(0, "IDNum"), "24301OP");
    EXPECT_EQ(charges.text(0, "ItemID"), "XR001");
    EXPECT_EQ(charges.money(0, "Amount"), Money::fromCents(45000));
    const db::Recordset bookings = db().query(
        "SELECT RequestNum, COALESCE(Status, '') AS s FROM radiology.tbRadioSchedule WHERE IDNum = '24301OP' "
        "ORDER BY RequestNum");
    ASSERT_EQ(bookings.count(), 2);
    EXPECT_EQ(bookings.text(0, "RequestNum") + ':' + bookings.text(0, "s"), "SC240103:X");
    EXPECT_EQ(bookings.text(1, "RequestNum") + ':' + bookings.text(1, "s"), "SC240104:");
}

// The cash patient list's O.R.: SALAZAR paid 1400.01 for two skull series (a price of 700.005
// a film, shown rounded as 700.01); the request saved under the O.R. charges what was paid and
// shown, never the rounded price times two.
TEST_F(DbOutPatientRoad, TheReceiptsLinesAreChargedAsPaid)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    db().execute("UPDATE billing.tbCashAssessment SET Amount = :amount WHERE ORNumber = 'OR-0051201' AND ItemID = 'XR003'",
                 {{":amount", QVariant::fromValue(Money::fromCents(140001))}});
    const qint64 lastCharge =
        db().query("SELECT COALESCE(MAX(ChargeID), 0) AS n FROM billing.tbPatientCharges").integer(0, "n");
    frame().windows.onShow<frmCashList>([](frmCashList &list) {
        ASSERT_NO_FATAL_FAILURE(activate(list));
        typeInto(list.txtSearch, QStringLiteral("OR-0051201"));
        QTest::keyClick(list.txtSearch, Qt::Key_Return);
        int row = -1;
        for (int col = 0; col < list.grdResult->Cols() && row < 0; ++col)
            row = rowOf(*list.grdResult, col, QStringLiteral("XR003"));
        ASSERT_GT(row, 0) << rowsShown(*list.grdResult);
        frame().windows.onShow<frmCashPatient>([](frmCashPatient &cash) {
            ASSERT_NO_FATAL_FAILURE(activate(cash));
            ASSERT_GT(cash.grdOutPatient->Rows(), cash.grdOutPatient->FixedRows()) << rowsShown(*cash.grdOutPatient);
            clickRow(*cash.grdOutPatient, cash.grdOutPatient->FixedRows());
            frame().windows.onShow<frmOutPatient>([](frmOutPatient &w) {
                ASSERT_NO_FATAL_FAILURE(activate(w));
                const int row = rowOf(*w.grdTable, w.engine().layout().column(F::Code), QStringLiteral("XR003"));
                ASSERT_GT(row, 0) << rowsShown(*w.grdTable);
                EXPECT_EQ(cell(w, row, F::Quantity), "2");
                EXPECT_EQ(cell(w, row, F::Amount), "1400.01");
                // A walk-in without a doctor on file: an outside one.
                typeInto(w.txtDoctorID, QStringLiteral("0"));
                typeInto(w.txtDoctor, QStringLiteral("DR. OUTSIDE"));
                press(w.cmdSave);
                EXPECT_FALSE(w.isVisible());
                EXPECT_EQ(cell(w, row, F::Amount), "1400.01");
            });
            press(cash.cmdDisplay);
        });
        clickRow(*list.grdResult, row, true);
    });
    ui::form<frmMain>().mnuCashList->trigger();
    frame().windows.verify();
    const db::Recordset charged = db().query(
        "SELECT Amount FROM billing.tbPatientCharges WHERE ChargeID > :last AND ItemID = 'XR003'", {{":last", lastCharge}});
    ASSERT_EQ(charged.count(), 1);
    EXPECT_EQ(charged.money(0, "Amount"), Money::fromCents(140001));
}

} // namespace

// The admitted patient's booking processed: the in-patient window shows the booking's doctor by
// his code and his name, and its save stores the booked exam under him and takes the booking up.
TEST_F(DbOutPatientRoad, TheAdmissionsBookingIsSavedUnderItsDoctor)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1002"), QStringLiteral("clerk123")));
    core::db().setFixedNow(QDateTime(db().serverNow().date(), QTime(10, 0)));
    processBooking<frmInPatient>(QStringLiteral("2400001"), [](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        EXPECT_EQ(w.txtAdmNo->text(), "2400001");
        EXPECT_EQ(w.txtDoctorID->text(), "D0004");
        EXPECT_EQ(w.txtDoctor->text(), "LOURDES R. PASCUAL");
        // The clerk types the booked exam on the first line: its department, its code, the price
        // as found and the quantity as proposed.
        clickCell(*w.grdTable, 1, w.engine().layout().column(F::Department));
        typeWhereFocused(QStringLiteral("XR"));
        typeWhereFocused(QStringLiteral("XR001"));
        typeWhereFocused(QString());
        typeWhereFocused(QString());
        EXPECT_EQ(cell(w, 1, F::Code), "XR001") << focusName();
        press(w.cmdSave);
        EXPECT_FALSE(w.isVisible());
    });
    frame().windows.verify();
    const db::Recordset lines = db().query("SELECT ItemID, RequestDoctorCode FROM radiology.tbXRRequest WHERE IDNum = '2400001' "
                                           "AND ItemID = 'XR001' AND RequestDoctorCode = 'D0004'");
    EXPECT_EQ(lines.count(), 1);
    EXPECT_EQ(db().query("SELECT COALESCE(Status, '') AS s FROM radiology.tbRadioSchedule WHERE RequestNum = 'SC240101'")
                  .text(0, "s"),
              "X");
}
