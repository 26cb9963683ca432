// The demo clerk's in-patient request from F4 to the printed slip: the admitted patient found by
// surname, two exams and a supply typed where the window leaves the cursor, STAT ticked, and
// Save&Print; then what was shown, printed and written, and the lines the worklist lists.

#include "requests/inpatient/frmInPatient.h"

#include "films/frmFilms.h"
#include "platform/components/CodeSearch.h"
#include "platform/types/Money.h"
#include "platform/ui/FlexGrid.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/RecordingReportSink.h"
#include "worklists/WorklistSearch.h"

#include <QApplication>
#include <gtest/gtest.h>

using F = pricing::ChargeField;

namespace {

const QDateTime InPatientSaveRoadMorning(QDate(2026, 12, 16), QTime(10, 0));

class DbInPatientSaveRoad : public DbDemoProgram
{
protected:
    // The cursor stands on the film button of an exam line: Enter opens "Films Entry", which is
    // closed without counts; the cursor goes on to the next line's department.
    static void passTheFilms(frmInPatient &w)
    {
        ASSERT_FALSE(w.cmdFilm->isHidden());
        ASSERT_EQ(QApplication::focusWidget(), w.cmdFilm) << focusName();
        frame().windows.onShow<frmFilms>([](frmFilms &films) { press(films.cmdClose); });
        QTest::keyClick(w.cmdFilm, Qt::Key_Return);
        frame().windows.verify();
        ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Department)) << focusName();
    }
    // An exam typed on the line the cursor is on: the department, the code, the price as found
    // and the quantity as proposed.
    static void typeExam(frmInPatient &w, const QString &code)
    {
        typeWhereFocused(QStringLiteral("XR"));
        typeWhereFocused(code);
        ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Price)) << rowsShown(*w.grdTable);
        typeWhereFocused(QString());
        typeWhereFocused(QString());
        ASSERT_NO_FATAL_FAILURE(passTheFilms(w));
    }
};

TEST_F(DbInPatientSaveRoad, TheClerksStatRequestIsChargedPrintedAndListed)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1002"), QStringLiteral("clerk123")));
    const qint64 lastCharge = db().query("SELECT COALESCE(MAX(ChargeID), 0) AS n FROM billing.tbPatientCharges").integer(0, "n");
    RecordingReportSink sink;
    pressAt<frmInPatient>(InPatientSaveRoadMorning, Qt::Key_F4, [&](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        typeInto(w.txtSname, QStringLiteral("VILLANUEVA"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        ASSERT_EQ(w.txtAdmNo->text(), "2400501");
        ASSERT_EQ(w.grdTable->Row(), 1);
        ASSERT_EQ(QApplication::focusWidget(), w.txtEntry) << focusName();

        // A chest PA (charged before, which the window tells), a chest PA/lateral, then gauze
        // from the ward supply room at the socialized price of her room's class (D).
        frame().messages.expect(QStringLiteral("Patient was already charged with (XR001) CHEST PA at "));
        ASSERT_NO_FATAL_FAILURE(typeExam(w, QStringLiteral("XR001")));
        frame().messages.verify();
        ASSERT_NO_FATAL_FAILURE(typeExam(w, QStringLiteral("XR002")));
        typeWhereFocused(QStringLiteral("SP"));
        typeWhereFocused(QStringLiteral("40001"));
        EXPECT_EQ(cell(w, 3, F::Description), "SURGICAL GAUZE 4X4");
        EXPECT_EQ(cell(w, 3, F::Price), "13.75");
        if (w.grdTable->Col() == w.engine().layout().column(F::Price))
            typeWhereFocused(QString());
        ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Quantity)) << rowsShown(*w.grdTable);
        typeWhereFocused(QStringLiteral("2"));
        EXPECT_EQ(cell(w, 3, F::Amount), "27.50");
        EXPECT_EQ(w.txtTotal->text(), "1297.50");

        // STAT: each exam takes the department's surcharge (+200), the supply none.
        clickBox(w.chkStat);
        EXPECT_EQ(cell(w, 1, F::Amount), "720.00");
        EXPECT_EQ(cell(w, 2, F::Amount), "950.00");
        EXPECT_EQ(cell(w, 3, F::Amount), "27.50");
        EXPECT_EQ(w.txtTotal->text(), "1697.50");
        press(w.cmdPrint);
        EXPECT_FALSE(w.isVisible());
    });

    // The request form and the charge slip, previewed under the slip's number.
    ASSERT_EQ(sink.calls.size(), 4);
    EXPECT_TRUE(sink.calls[0].startsWith("open RadioConsultationCharged.rpt RADIOLOGY [C1X|XR|")) << sink.calls[0].toStdString();
    EXPECT_TRUE(sink.calls[0].contains("|Jose Santos|100501|")) << sink.calls[0].toStdString();
    EXPECT_TRUE(sink.calls[2].startsWith("open ChargeSlip_NewFormat.rpt RADIOLOGY [C1X|2400501|XR|")) << sink.calls[2].toStdString();
    EXPECT_EQ(sink.calls[3], "show Radiology Request Form preview");

    // The exams are charged to the admission under the slip; the supply goes to her stock card.
    const db::Recordset charges = db().query(
        "SELECT IDNum, ItemID, Amount, RefNum FROM billing.tbPatientCharges WHERE ChargeID > :last ORDER BY ChargeID",
        {{":last", lastCharge}});
    ASSERT_EQ(charges.count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(charges.text(i, "IDNum"), "2400501");
        EXPECT_EQ(charges.text(i, "RefNum"), "C1X");
    }
    EXPECT_EQ(charges.text(0, "ItemID"), "XR001");
    EXPECT_EQ(charges.money(0, "Amount"), Money::fromCents(72000));
    EXPECT_EQ(charges.text(1, "ItemID"), "XR002");
    EXPECT_EQ(charges.money(1, "Amount"), Money::fromCents(95000));
    const db::Recordset typedSupply = db().query(
        "SELECT Quantity, Amount FROM inventory.tbInvStockCard WHERE RefNum = 'C1X' AND IDNum = '2400501' "
        "AND ItemID = '40001' AND Amount = :amount",
        {{":amount", QVariant::fromValue(Money::fromCents(2750))}});
    ASSERT_EQ(typedSupply.count(), 1);
    EXPECT_EQ(typedSupply.integer(0, "Quantity"), 2);
    EXPECT_EQ(lastAudit(), "SAVE/PRINT IPD REQUEST; HOSPNUM:100501; IDNUM:2400501");

    // The worklist's pending search of the day finds her three STAT lines under the slip.
    worklist::WorklistQuery q;
    q.serverDate = InPatientSaveRoadMorning.date();
    q.startDate = q.endDate = InPatientSaveRoadMorning.date();
    q.currentRevenueId = QStringLiteral("XR");
    q.patient = QStringLiteral("VILLANUEVA");
    q.pending = true;
    QStringList listed;
    for (const QStringList &row : worklist::search(db(), q))
        listed << row[worklist::Col::ItemCode] + QLatin1Char(' ') + row[worklist::Col::HospNum] + QLatin1Char(' ')
                      + row[15];   // the charge slip
    EXPECT_EQ(listed, (QStringList{"XR001 100501 C1X", "XR002 100501 C1X", "40001 100501 C1X"}));
    const db::Recordset lines = db().query(
        "SELECT ItemID, isStat, issupply FROM radiology.tbXRRequest WHERE RefNum = 'C1X' ORDER BY RequestNum");
    ASSERT_EQ(lines.count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lines.text(i, "isStat"), "1") << lines.text(i, "ItemID").toStdString();
    EXPECT_EQ(lines.text(2, "issupply"), "1");
}

// "Films Entry" from an X-ray exam line of F4: X-ray's film sizes by code, 14x14 no longer
// stocked but keeping its row; a count typed for the 11x14 and "&OK" write it into the line, the
// keyboard is back on the grid's next line, and the save stores the films with the request line.
TEST_F(DbInPatientSaveRoad, TheFilmsEnteredAreStoredWithTheLine)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1002"), QStringLiteral("clerk123")));
    QStringList sizes;
    pressAt<frmInPatient>(InPatientSaveRoadMorning, Qt::Key_F4, [&](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        typeInto(w.txtSname, QStringLiteral("VILLANUEVA"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        ASSERT_EQ(w.txtAdmNo->text(), "2400501");
        typeWhereFocused(QStringLiteral("XR"));
        typeWhereFocused(QStringLiteral("XR002"));
        typeWhereFocused(QString());
        typeWhereFocused(QString());
        ASSERT_EQ(QApplication::focusWidget(), w.cmdFilm) << focusName();
        frame().windows.onShow<frmFilms>([&](frmFilms &films) {
            for (int row = 1; row < films.grdTable->Rows(); ++row)
                sizes << films.grdTable->TextMatrix(row, 1);
            clickCell(*films.grdTable, 3, 2);
            ASSERT_TRUE(films.txtEntry->isVisible());
            QTest::keyClicks(films.txtEntry, QStringLiteral("2"));
            QTest::keyClick(films.txtEntry, Qt::Key_Return);
            EXPECT_EQ(films.grdTable->TextMatrix(3, 2), "2");
            press(films.cmdSave);
        });
        QTest::keyClick(w.cmdFilm, Qt::Key_Return);
        frame().windows.verify();
        EXPECT_EQ(w.grdTable->Row(), 2) << focusName();
        EXPECT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Department)) << focusName();
        press(w.cmdSave);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(sizes.mid(0, 6), (QStringList{"8x10", "10x12", "11x14", "14x14", "14x17", "15x30"}));
    const db::Recordset films = db().query(
        "SELECT f.Film1, f.Film3, f.Film4 FROM radiology.tbRadioFilmsUsed f JOIN radiology.tbXRRequest r "
        "ON r.RequestNum = f.RequestNum WHERE r.IDNum = '2400501' AND r.ItemID = 'XR002' AND r.RefNum = 'C1X'");
    ASSERT_EQ(films.count(), 1);
    EXPECT_EQ(films.integer(0, "Film3"), 2);
    EXPECT_EQ(films.integer(0, "Film1"), 0);
}

// DELA CRUZ's admission names no attending doctor ("0", no name) and X-ray schedules per exam, so
// neither doctor box takes typing: Save asks for the doctor, "..." lists the doctors, one is
// picked and the request saves under him.
TEST_F(DbInPatientSaveRoad, AnAdmissionWithoutADoctorSavesUnderTheDoctorLookedUp)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1001"), QStringLiteral("admin123")));
    QString picked;
    pressAt<frmInPatient>(InPatientSaveRoadMorning, Qt::Key_F4, [&](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        typeInto(w.txtSname, QStringLiteral("DELA CRUZ"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        ASSERT_EQ(w.txtAdmNo->text(), "2400001");
        EXPECT_EQ(w.txtDoctorID->text(), "0");
        EXPECT_EQ(w.txtDoctor->text(), "");
        typeWhereFocused(QStringLiteral("XR"));
        typeWhereFocused(QStringLiteral("XR001"));
        EXPECT_EQ(cell(w, 1, F::Price), "450.00");
        frame().messages.expect(QStringLiteral("Pls verify the doctor name."));
        press(w.cmdSave);
        frame().messages.verify();
        ASSERT_TRUE(w.isVisible());

        frame().windows.onShow<Searchlet::CodePickList>([&](Searchlet::CodePickList &pick) {
            ASSERT_GT(pick.grdList->rowCount(), 1);
            pick.grdList->selectRow(0);
            picked = pick.grdList->item(0, 0)->text();
            press(pick.cmdSelect);
        });
        press(w.cmdDoctor);
        frame().windows.verify();
        EXPECT_EQ(w.txtDoctorID->text(), picked);
        EXPECT_FALSE(w.txtDoctor->text().trimmed().isEmpty());
        press(w.cmdSave);
        EXPECT_FALSE(w.isVisible());
    });
    const db::Recordset saved = db().query("SELECT RequestDoctorCode FROM radiology.tbXRRequest WHERE IDNum = '2400001' "
                                           "AND ItemID = 'XR001' AND RefNum = 'C1X'");
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.text(0, "RequestDoctorCode"), picked);
}

} // namespace
