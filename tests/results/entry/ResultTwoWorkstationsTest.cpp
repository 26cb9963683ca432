#include "results/entry/frmResultEntry.h"
#include "ResultWindowFixture.h"

#include "core/State.h"
#include "database/Database.h"
#include "platform/ui/RichTextBox.h"
#include "security/frmDeletePassword.h"
#include "support/TestFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

enum class Save { Draft, Verify, DirectPrintVerify };

// Two workstations on one demo database, each its own connection: the radiologist 1003 on the
// first, the administrator 1001 on the second, each with a result window of the same line.
class DbTwoWorkstations : public DbResultWindow
{
protected:
    ~DbTwoWorkstations() override { at(db(), "1003"); }

    static void at(db::Connection &c, const char *user)
    {
        core::State &s = core::state();
        s.session.CurrentUser.SQLConnection = &c;
        s.session.CurrentUser.employeecode = QLatin1String(user);
        s.session.UserEmployeeCode = QLatin1String(user);
    }


    // The password dialog answered by the user, after what happens meanwhile.
    static void answerAs(const char *user, const char *password, const std::function<void()> &meanwhile = {})
    {
        frame().windows.onShow<frmDeletePassword>([=](frmDeletePassword &d) {
            if (meanwhile)
                meanwhile();
            d.txtUserID->setText(QLatin1String(user));
            QTest::keyClicks(d.txtPassword, QLatin1String(password));
            QTest::keyClick(d.txtPassword, Qt::Key_Return);
            if (d.isVisible())
                QTest::keyClick(d.txtPassword, Qt::Key_Escape);
        });
    }

    static void run(frmResultEntry &w, Save save)
    {
        switch (save) {
        case Save::Draft: w.cmdSave_Click(); break;
        case Save::Verify: w.cmdSaveVerify_Click(); break;
        case Save::DirectPrintVerify: w.cmdDirectPrintVerify_Click(); break;
        }
    }
};

// Each pair: the first workstation saves, then (or while the second confirms his password) the
// second saves over what his window showed. The second is refused and told who saved and when,
// his text stays in his window, the table holds the first's result in one row, and the versions
// are the first's alone, keeping the text the table held before it.
TEST_F(DbTwoWorkstations, TheSecondSaveOfALineIsRefusedAndNothingTheFirstSavedIsLost)
{
    const QString drafted = QStringLiteral("was saved as a draft by Dela Cruz, Maria Lourdes on 03/10/2026 12:00 PM "
                                           "after this window opened it.");
    // The line keeps the day alone of a save over a stored result.
    const QString draftedThatDay =
        QStringLiteral("was saved as a draft by Dela Cruz, Maria Lourdes on 03/10/2026 after this window opened it.");
    const QString verified = QStringLiteral("was verified by Dela Cruz, Maria Lourdes on 03/10/2026 12:00 PM after "
                                            "this window opened it.");
    const struct
    {
        const char *name;
        const char *request, *status;
        Save first, second;
        bool during;            // the first saves while the second gives his password
        QString told;
        const char *verifier;   // of the stored result
        int versions;           // kept by the pair
        bool draftHistory = true;   // the drafts' history holds the first's draft
    } pairs[] = {
        {"draft, draft", "XR-240006", "Y", Save::Draft, Save::Draft, false, drafted, "", 0},
        {"draft, verify", "XR-240006", "Y", Save::Draft, Save::Verify, false, drafted, "", 0},
        {"verify, verify", "XR-240006", "Y", Save::Verify, Save::Verify, false, verified, "1003", 1},
        {"verify, verify at the same time", "XR-240006", "Y", Save::Verify, Save::Verify, true, verified, "1003", 1},
        {"verify, direct print and verify", "XR-240007", "V", Save::Verify, Save::DirectPrintVerify, false, verified,
         "1003", 1},
        {"new draft, new draft", "XR-240001", "X", Save::Draft, Save::Draft, false, drafted, "", 0},
        // A draft the history does not hold (one stored before the history was kept): the line
        // still names who saved it.
        {"draft, draft without its history", "XR-240006", "Y", Save::Draft, Save::Draft, false, draftedThatDay, "", 0,
         false},
        {"new draft, new verified without its history", "XR-240001", "X", Save::Draft, Save::Verify, false, drafted,
         "", 0, false},
        {"new verified, new verified", "XR-240001", "X", Save::Verify, Save::Verify, false, verified, "1003", 0},
        {"new verified, new verified at the same time", "XR-240001", "X", Save::Verify, Save::Verify, true, verified,
         "1003", 0},
        // F2 in a window that loaded the line pending: told who verified it, not that the result
        // it loaded had no verifier.
        {"new verified, direct print and verify", "XR-240001", "X", Save::Verify, Save::DirectPrintVerify, false,
         verified, "1003", 0},
    };
    for (const auto &p : pairs) {
        SCOPED_TRACE(p.name);
        TestDatabase database(database::catalog());
        db::Connection &first = database.db();
        first.setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
        demo::fill(first);
        const std::unique_ptr<db::Connection> second = database.connectAgain();
        second->setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(12, 1)));
        for (const char *user : {"1003", "1001"})
            demo::insertRow(first, "radiology.tbRadiology_UserLogin", {{"EmployeeID", user}, {"Remarks", ""}});
        const auto stored = [&] {
            return first.query("SELECT Interpretation, COALESCE(VerifyByID, '') AS VerifyByID FROM "
                               "radiology.tbRadiologyResults WHERE RequestNum = :request",
                               {{":request", p.request}});
        };
        const auto versions = [&] {
            return first.query("SELECT Interpretation FROM radiology.tbXrResultHistory WHERE RequestNum = :request "
                               "ORDER BY Version DESC",
                               {{":request", p.request}});
        };
        const QString textBefore = stored().empty() ? QString() : stored().text(0, "Interpretation");
        const int versionsBefore = versions().count();

        at(first, "1003");
        const QPointer<frmResultEntry> mine = open("XR", p.request, p.status);
        at(*second, "1001");
        const QPointer<frmResultEntry> theirs = open("XR", p.request, p.status);
        ASSERT_TRUE(mine && theirs);
        for (frmResultEntry *w : {mine.data(), theirs.data()})
            w->department.setup.SetupResultFormatted = false;
        type(*mine, "Pneumothorax right.");
        type(*theirs, "Normal chest.");

        // At the same time: her department verifies without a password here, so that hers is
        // saved while his password dialog is open.
        if (p.during)
            mine->department.setup.SetupVerifyByPassword = false;
        const auto firstSaves = [&] {
            at(first, "1003");
            if (p.first != Save::Draft && !p.during)
                answerAs("1003", "radio123");
            run(*mine, p.first);
            if (!p.draftHistory)
                first.execute("DELETE FROM radiology.tbRadioDraftHistory WHERE RequestNum = :request",
                              {{":request", p.request}});
            at(*second, "1001");
        };
        if (!p.during)
            firstSaves();
        at(*second, "1001");
        if (p.during)
            answerAs("1001", "admin123", firstSaves);
        frame().messages.expect(p.told);
        run(*theirs, p.second);
        frame().messages.verify();
        frame().windows.verify();
        at(first, "1003");

        // Hers verified or drafted and closed; his refused and open, his text in it.
        EXPECT_FALSE(mine && mine->isVisible());
        ASSERT_TRUE(theirs);
        EXPECT_TRUE(theirs->isVisible());
        EXPECT_TRUE(theirs->txtInterpretation->Text().contains("Normal chest."));
        const db::Recordset now = stored();
        ASSERT_EQ(now.count(), 1);
        EXPECT_TRUE(now.text(0, "Interpretation").contains("Pneumothorax right.")) << now.text(0, "Interpretation").toStdString();
        EXPECT_EQ(now.text(0, "VerifyByID"), p.verifier);
        EXPECT_EQ(first.query("SELECT COUNT(*) AS n FROM radiology.tbXRResult WHERE RequestNum = :request",
                              {{":request", p.request}})
                      .integer(0, "n"),
                  1);
        const db::Recordset kept = versions();
        EXPECT_EQ(kept.count(), versionsBefore + p.versions);
        if (p.versions > 0) {
            EXPECT_EQ(kept.text(0, "Interpretation"), textBefore);
        }
        theirs->close();
        at(db(), "1003");
    }
}

} // namespace
