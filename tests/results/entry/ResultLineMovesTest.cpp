#include "results/entry/frmResultEntry.h"
#include "ResultWindowFixture.h"

#include "core/State.h"
#include "database/Database.h"
#include "platform/ui/RichTextBox.h"
#include "support/TestFrame.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class DbResultLineMoves : public DbResultWindow
{
protected:
    QString employee(const char *code)
    {
        return db().query("SELECT patient_data.fn_GetEmployeeName(:e) AS Name", {{":e", code}}).text(0, "Name");
    }
    QString lineState(const char *request)
    {
        const db::Recordset rs = db().query("SELECT Status, COALESCE(swfin, '') AS swfin FROM radiology.tbXRRequest "
                                            "WHERE RequestNum = :r",
                                            {{":r", request}});
        return rs.text(0, "Status") + "|" + rs.text(0, "swfin");
    }
    int count(const char *table, const char *request)
    {
        return int(db().query(QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE RequestNum = :r").arg(QLatin1String(table)),
                              {{":r", request}})
                       .integer(0, "N"));
    }
};

} // namespace

// A has RAMOS's pending chest PA (XR-240001) open for its result; on another workstation the
// clerk 1002 cancels the line ("Request Cancellation - Per Item"). A's Draft, and A's Verify, are
// refused with who cancelled the line and when (Verify before it asks for the password); the line stays cancelled without a result, its
// reversed charge alone, and A's text stays in A's window.
TEST_F(DbResultLineMoves, AResultIsRefusedOnALineCancelledElsewhere)
{
    for (const bool verify : {false, true}) {
        SCOPED_TRACE(verify ? "Verify" : "Draft");
        const std::unique_ptr<db::Connection> other = database().connectAgain();
        const QPointer<frmResultEntry> w = open("XR", "XR-240001", "X");
        ASSERT_TRUE(w);
        w->department.setup.SetupResultFormatted = false;
        type(*w, "Pneumothorax right.");
        // The cancellation on the other workstation, as its window sends it, before A's save.
        {
            const QString gtype =
                other->query("SELECT Gtype FROM radiology.tbRadiologyRevenues WHERE RevenueID = 'XR'").text(0, "Gtype");
            other->setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(12, 5)));
            db::Transaction cancel(*other);
            other->call("radiology.spRadio_InCancellation3",
                        {gtype, "XR-240001", "2410001", "XR001", "450.00", "C000201X", "1002", "XR"});
            other->call("radiology.spRadio_SaveRevokeCharges", {"XR", "XR-240001", "1002", "Wrong exam"});
            cancel.commit();
        }
        // Refused before anything is asked: no password for a line that takes no result.
        frame().messages.expect("This request line was cancelled by " + employee("1002")
                                + " on 03/10/2026 12:05 PM.\n\nNothing was saved. Your text is still in this window");
        if (verify)
            w->cmdSaveVerify_Click();
        else
            w->cmdSave_Click();
        frame().messages.verify();
        frame().windows.verify();
        EXPECT_EQ(lineState("XR-240001"), "X|C");
        EXPECT_EQ(count("radiology.tbRadiologyResults", "XR-240001"), 0);
        EXPECT_EQ(count("radiology.tbRadioDraftHistory", "XR-240001"), 0);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->txtInterpretation->Text().contains("Pneumothorax right."));
        w->close();
        // The next case cancels the demo's pending line again.
        db().execute("UPDATE radiology.tbXRRequest SET swfin = NULL WHERE RequestNum = 'XR-240001'");
        db().execute("DELETE FROM radiology.tbRadioRevokeCharges WHERE RequestNum = 'XR-240001'");
        db().execute("DELETE FROM billing.tbPatientCharges WHERE RefNum = 'C000201X' AND Amount < 0");
    }
}

// F2 (Direct Print/Verify) on MERCADO's chest film XR-240007, verified by the radiologist 1003:
// the administrator's own right password is told that the result is another reader's, once, and
// nothing is saved; the verifier's own password goes on.
TEST_F(DbResultLineMoves, F2SaysTheResultIsAnotherReaders)
{
    const QPointer<frmResultEntry> w = open("XR", "XR-240007", "V");
    ASSERT_TRUE(w);
    w->department.setup.SetupResultFormatted = false;
    w->department.setup.SetupVerifyByPassword = true;
    const qint64 edits = db().query("SELECT EditCount FROM radiology.tbRadiologyResults WHERE RequestNum = 'XR-240007'")
                             .integer(0, "EditCount");
    answerPassword("1001", "admin123");
    frame().messages.expect("This is another reader's result: it was verified by " + employee("1003"));
    w->cmdDirectPrintVerify_Click();
    frame().messages.verify();
    frame().windows.verify();
    for (const ui::Message &m : frame().messages.shown()) {
        EXPECT_FALSE(m.text.contains("ID Mismatched")) << m.text.toStdString();
        EXPECT_FALSE(m.text.contains("Password is not accepted")) << m.text.toStdString();
    }
    EXPECT_EQ(db().query("SELECT EditCount FROM radiology.tbRadiologyResults WHERE RequestNum = 'XR-240007'")
                  .integer(0, "EditCount"),
              edits);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    w->close();
}
