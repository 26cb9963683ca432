// Send for Payment of one ward line from two workstations on the demo: BAUTISTA's ward request
// XR240601 (F7, the queue's line, "&Process") is open in the clerk's out-patient window on this
// workstation when another workstation sends the same line for payment, at the same moment or ten
// seconds before. The clerk's Send for Payment, or his Save of the line, is told who sent it,
// when and under which assessment; one ward line keeps one assessment and no charge.

#include "requests/outpatient/frmOutPatient.h"

#include "requests/shared/GridLines.h"
#include "requests/shared/SendForPayment.h"
#include "sources/WardRequestQueue.h"
#include "sources/frmNursingRequest.h"
#include "support/windows/WardQueueRoad.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class DbSendForPaymentRoad : public DbWardQueueRoad
{
protected:
    // The assessments of BAUTISTA's visit, each once.
    QStringList assessments()
    {
        QStringList found;
        const db::Recordset rs = db().query("SELECT DISTINCT RefNum FROM billing.tbCashAssessment WHERE IDNum = '24001OP' "
                                            "ORDER BY RefNum");
        for (int i = 0; i < rs.count(); ++i)
            found << rs.text(i, "RefNum");
        return found;
    }
};

} // namespace

TEST_F(DbSendForPaymentRoad, OneWardLineTakesOneAssessment)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1001"), QStringLiteral("admin123")));
    const QDateTime morning(db().serverNow().date(), QTime(10, 0));
    core::db().setFixedNow(morning);
    const QString clerk = db().query("SELECT patient_data.fn_GetEmployeeName('1002') AS Name").text(0, "Name");
    const qint64 counter = db().query("SELECT AssessmentNum FROM billing.tbAssessmentNum").integer(0, "AssessmentNum");
    const QString first = QStringLiteral("XR%1").arg(counter);
    const QStringList before = assessments();

    // Ten seconds before and at the same moment the clerk sends it too; then the clerk saves it
    // as a request instead, which takes up the ward's line: refused alike, nothing charged.
    const struct
    {
        int secondsBefore;
        bool save;
    } cases[] = {{10, false}, {0, false}, {0, true}};
    for (const auto &c : cases) {
        const int secondsBefore = c.secondsBefore;
        const bool save = c.save;
        SCOPED_TRACE(QStringLiteral("%1 s before, %2").arg(secondsBefore).arg(save ? "Save" : "Send for Payment").toStdString());
        const qint64 charges = db().query("SELECT COUNT(*) AS N FROM billing.tbPatientCharges").integer(0, "N");
        ASSERT_NO_FATAL_FAILURE(fromTheQueue([&, secondsBefore, save](frmOutPatient &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            ASSERT_TRUE(w.cmdSendPayment->isVisible());
            // The other workstation: the clerk 1002 sends the same line, as his window does.
            db().setFixedNow(morning.addSecs(-secondsBefore));
            const payment::Sent other =
                payment::sendForPayment(db(), w.paymentRequest(), linesForSave(*w.grdTable, w.engine()), "1002");
            ASSERT_FALSE(other.refusal) << other.refusal->text.toStdString();
            ASSERT_EQ(other.assessmentNum, first);

            const QString told = QStringLiteral("This ward request line was already sent for payment by %1 on %2 "
                                                "(assessment %3).\n\n")
                                     .arg(clerk, morning.addSecs(-secondsBefore).toString("MM/dd/yyyy hh:mm AP"), first);
            if (save) {
                if (w.txtDoctorID->text().isEmpty()) {
                    typeInto(w.txtDoctorID, QStringLiteral("0"));
                    typeInto(w.txtDoctor, QStringLiteral("DR. OUTSIDE"));
                }
                frame().messages.expect(told + "Nothing was saved.");
                press(w.cmdSave);
            } else {
                frame().messages.expect("Payment will be made first in the cashier", ui::Answer::Yes);
                frame().messages.expect(told + "No assessment was written.");
                press(w.cmdSendPayment);
            }
            frame().messages.verify();
            EXPECT_TRUE(w.isVisible()) << "the window stays, its lines in it";
            frame().messages.expect("Abandon", ui::Answer::Yes);
            press(w.cmdClose);
        }));
        frame().windows.verify();
        EXPECT_EQ(assessments(), before + QStringList{first});
        EXPECT_EQ(db().query("SELECT AssessmentNum FROM billing.tbAssessmentNum").integer(0, "AssessmentNum"), counter + 1)
            << "the refused send takes no number";
        EXPECT_EQ(db().query("SELECT COUNT(*) AS N FROM billing.tbPatientCharges").integer(0, "N"), charges);
        // The next case sends the demo's line again.
        db().execute("DELETE FROM billing.tbCashAssessment WHERE RefNum = :n", {{":n", first}});
        db().execute("UPDATE billing.tbAssessmentNum SET AssessmentNum = :c", {{":c", counter}});
        for (const char *table : {"station.tbNurseCommunicationFile", "station.tbNurseLogBook"})
            db().execute(QStringLiteral("UPDATE %1 SET RequestNum = 'XR240601', RecordStatus = '' WHERE RequestNum = :n")
                             .arg(QLatin1String(table)),
                         {{":n", first}});
    }
}
