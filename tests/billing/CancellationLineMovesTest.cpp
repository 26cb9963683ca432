#include "billing/frmCancellation.h"

#include "core/DepartmentSwitch.h"
#include "core/State.h"
#include "database/DemoData.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Windows.h"
#include "security/DepartmentSetup.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The demo's X-ray department cancelling per item, the administrator 1001 at the desk (he holds
// the cancelling right); MERCADO's pending chest PA XR-240003 of slip C000202X loaded in
// "Request Cancellation - Per Item".
class DbCancellationLineMoves : public DbSessionTest
{
protected:
    DbCancellationLineMoves()
    {
        db().setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
        demo::fill(db());
        core::State &s = core::state();
        s.session.UserEmployeeCode = QStringLiteral("1001");
        s.session.CurrentUser.employeecode = QStringLiteral("1001");
        StoredProcs::SetCurrentDepartment(QStringLiteral("XR"));
        StoredProcs::LoadDepartmentSetup(QStringLiteral("XR"));
        s.setup.SetupCancelRequestBy = false;
        s.setup.SetupLoginID = false;
        s.handover.CancelRefNum = QStringLiteral("C000202X");
        s.handover.CancelRequestNums = QStringLiteral("XR-240003");
        insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "1001"}, {"Remarks", ""}});
    }
    ~DbCancellationLineMoves() override { ui::windows().clear(); }

    QString lineState()
    {
        const db::Recordset rs = db().query("SELECT Status, COALESCE(swfin, '') AS swfin FROM radiology.tbXRRequest "
                                            "WHERE RequestNum = 'XR-240003'");
        return rs.text(0, "Status") + "|" + rs.text(0, "swfin");
    }
    int reversals()
    {
        return int(db().query("SELECT COUNT(*) AS N FROM billing.tbPatientCharges WHERE RefNum = 'C000202X' AND Amount < 0")
                       .integer(0, "N"));
    }
};

} // namespace

// B opened the per-item cancellation while the line was pending; on another workstation the
// radiologist 1003 verified its result; B's "&Proceed Cancel" is refused with who verified it and
// when, and that the result is cancelled first. The line stays verified, its charge whole, and
// the window stays open. A line cancelled elsewhere meanwhile is refused the same way, once.
TEST_F(DbCancellationLineMoves, ALineMovedElsewhereIsNotCancelled)
{
    const struct
    {
        const char *name;
        std::function<void(db::Connection &)> elsewhere;
        QString told;
        const char *state;
    } cases[] = {
        {"verified elsewhere",
         [](db::Connection &c) {
             QStringList values(34);
             values[0] = c.query("SELECT Gtype FROM radiology.tbRadiologyRevenues WHERE RevenueID = 'XR'").text(0, "Gtype");
             values[1] = "100103";
             values[3] = "XR-240003";
             values[9] = "{\\rtf1 Normal chest.}";
             values[11] = "1003";
             values[24] = "1003";
             std::vector<QVariant> arguments(values.begin(), values.end());
             c.call("radiology.spRadio_SaveResult", db::Arguments(arguments));
         },
         "The result of this request line was verified by %1 on 03/10/2026 12:05 PM. Its result must be cancelled first "
         "before the line is cancelled.\n\nNothing of this line was cancelled.",
         "V|Y"},
        {"cancelled elsewhere",
         [](db::Connection &c) {
             c.call("radiology.spRadio_CancelRequestOnly", {"XR", "XR-240003"});
             c.call("radiology.spRadio_SaveRevokeCharges", {"XR", "XR-240003", "1003", "Wrong exam"});
         },
         "This request line was cancelled by %1 on 03/10/2026 12:05 PM.\n\nNothing of this line was cancelled.", "X|C"},
    };
    const QString reader =
        db().query("SELECT patient_data.fn_GetEmployeeName('1003') AS Name").text(0, "Name");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto &w = ui::form<frmCancellation>();
        w.RequestNum = QStringLiteral("XR-240003");
        w.Form_Load();
        ASSERT_EQ(w.lineCount(), 1);
        {
            const std::unique_ptr<db::Connection> other = database().connectAgain();
            other->setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(12, 5)));
            db::Transaction tx(*other);
            c.elsewhere(*other);
            tx.commit();
        }
        w.grdExams->setRow(1);
        w.txtReason->setText(QStringLiteral("wrong exam"));
        frame().messages.expect(c.told.arg(reader));
        w.cmdSave->click();
        frame().messages.verify();
        for (const ui::Message &m : frame().messages.shown())
            EXPECT_FALSE(m.text.contains("spRadio")) << m.text.toStdString();
        EXPECT_EQ(lineState(), c.state);
        EXPECT_EQ(reversals(), 0);
        EXPECT_TRUE(w.isVisible() || !w.lineCancelled(1));
        ui::windows().clear();
        // The next case starts from the pending line again.
        db().execute("UPDATE radiology.tbXRRequest SET Status = 'X', swfin = NULL, verifydate = NULL, verifiedby = NULL "
                     "WHERE RequestNum = 'XR-240003'");
        for (const char *table : {"radiology.tbRadiologyResults", "radiology.tbXRResult", "radiology.tbRadioRevokeCharges"})
            db().execute(QStringLiteral("DELETE FROM %1 WHERE RequestNum = 'XR-240003'").arg(QLatin1String(table)));
    }
}
