/*
 * Runs two password dialogs modally against a session database: frmDeletePassword, which checks an
 * employee's code, password and right to verify, and frmAccess, which checks typed text against
 * the hospital's out-patient password. Both leave their answer in public fields that are read
 * after showModal has returned. ui::form hands out the same dialog again, so an answer or a typed
 * password could survive into the next showing; several tests plant an old answer to show that it
 * does not. Expected messages are queued before the dialog is shown.
 */
#include "security/frmAccess.h"
#include "security/frmDeletePassword.h"

#include "core/State.h"
#include "platform/crypto/PasswordHash.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString InvalidText = QStringLiteral("User Name or Password may not be valid!");

// X-ray, the current department; V1 may verify its results, C1 may not. The logged-in user is V1.
class DbPasswordVerification : public DbSessionTest
{
protected:
    DbPasswordVerification()
    {
        staff::addDepartment(db(), {1, QStringLiteral("XR"), QStringLiteral("XRAY"), QStringLiteral("X-RAY")});
        staff::addEmployee(db(), QStringLiteral("V1"), QStringLiteral("pw 1"), QStringLiteral("IMG"));
        // C1 has the same password as V1, so when C1 is refused with "pw 1" the cause can only be
        // the rights: V1 holds 6, C1 only 1.
        staff::addEmployee(db(), QStringLiteral("C1"), QStringLiteral("pw 1"), QStringLiteral("IMG"));
        staff::saveRights(db(), QStringLiteral("V1"), QStringLiteral("|6"));
        staff::saveRights(db(), QStringLiteral("C1"), QStringLiteral("|1"));
        staff::setVerificationLists(db(), false);
        core::state().department.CurrentRevenueID2 = QStringLiteral("XR");
        core::state().session.CurrentUser.employeecode = QStringLiteral("V1");
    }

    // Shows the dialog, lets `act` work in it, and presses Escape if it is still open.
    frmDeletePassword &show(const std::function<void(frmDeletePassword &)> &act)
    {
        frmDeletePassword &dialog = ui::form<frmDeletePassword>();
        dialog.OKProceed = true;   // what an earlier showing may have left
        dialog.VerifyID = QStringLiteral("EARLIER");
        // The action is captured by copy and runs once the dialog is on screen. Without the
        // Escape, showModal would not return after tries that were all refused.
        frame().windows.onShow<frmDeletePassword>([act](frmDeletePassword &d) {
            act(d);
            if (d.isVisible())
                QTest::keyClick(d.txtPassword, Qt::Key_Escape);
        });
        ui::showModal(dialog);
        return dialog;
    }
    // Replaces the whole text, where key clicks would be added to the code the dialog has already
    // filled in. The text is read as UTF-8 for the case with a Greek letter.
    static void type(QLineEdit *box, const char *text)
    {
        box->setText(QString::fromUtf8(text));
    }
};

TEST_F(DbPasswordVerification, TriesUntilACodeAndPasswordPass)
{
    struct Try
    {
        const char *code;   // nullptr: as the dialog filled it in
        const char *password;
    };
    struct Case
    {
        const char *name;
        const char *loggedIn;
        std::vector<Try> tries;
        // The number of tries that end in InvalidText. A database error would show another message
        // and so fail the case.
        int refusals;
        const char *verifier;   // nullptr: not passed
    };
    // VerifyID is the code as typed with its blanks removed, not as stored: "  v1 " passes for
    // employee V1 and gives "v1". Escape without a try shows no message but still counts as not
    // passed.
    const Case cases[] = {
        {"the user's own code", "V1", {{nullptr, "pw 1"}}, 0, "V1"},
        {"no code of the user's", "", {{"V1", "pw 1"}}, 0, "V1"},
        {"blanks around code and password", "", {{"  v1 ", " pw 1  "}}, 0, "v1"},
        {"an apostrophe in the code", "V1", {{"V1'", "pw 1"}}, 1, nullptr},
        {"an empty password", "V1", {{nullptr, ""}}, 1, nullptr},
        {"a wrong password", "V1", {{nullptr, "pw 2"}}, 1, nullptr},
        {"an employee who may not verify", "V1", {{"C1", "pw 1"}}, 1, nullptr},
        {"a failed try, then a passing one", "V1", {{"C1", "pw 1"}, {"V1", "pw 1"}}, 1, "V1"},
        {"a character the cipher has no code for", "V1", {{nullptr, "pw \u03A9"}}, 1, nullptr},
        {"Escape at once", "V1", {}, 0, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core::state().session.CurrentUser.employeecode = QLatin1String(c.loggedIn);
        // One message is expected for each refused try, so the case with a failed and then a
        // passing try queues one.
        for (int i = 0; i < c.refusals; ++i)
            frame().messages.expect(InvalidText);
        const frmDeletePassword &dialog = show([&c](frmDeletePassword &d) {
            EXPECT_EQ(d.txtUserID->text(), QLatin1String(c.loggedIn));
            // The first character of an empty code is zero. Focus then starts in the code box;
            // with a code filled in, it starts in the password box.
            EXPECT_EQ(d.focusWidget(), *c.loggedIn ? d.txtPassword : d.txtUserID);
            for (const Try &t : c.tries) {
                if (t.code)
                    type(d.txtUserID, t.code);
                type(d.txtPassword, t.password);
                // The mask is one middle dot, character 183, for each typed character, and Qt's
                // default mask would fail here.
                EXPECT_EQ(d.txtPassword->displayText(), QString(d.txtPassword->text().size(), QChar(183)));
                QTest::keyClick(d.txtPassword, Qt::Key_Return);
                // A passing try closes the dialog, so only a refused one has a focus to check: it
                // must be back in the password box for the next try.
                if (d.isVisible()) {
                    EXPECT_EQ(d.focusWidget(), d.txtPassword);
                }
            }
        });
        frame().messages.verify();
        EXPECT_EQ(dialog.OKProceed, c.verifier != nullptr);
        // On failure this must be empty and not merely unchanged, since show put "EARLIER" there
        // beforehand.
        EXPECT_EQ(dialog.VerifyID, c.verifier ? QLatin1String(c.verifier) : QLatin1String(""));
        if (c.verifier) {
            EXPECT_EQ(dialog.VerifyName, QStringLiteral("Tess Tester"));
        }
        for (const ui::Message &refusal : frame().messages.shown()) {
            EXPECT_EQ(refusal.icon(), ui::Information);
            EXPECT_EQ(refusal.title, QStringLiteral("Radiology"));   // the program's title
        }
        // The dialog object lives on after the showing, so the typed password must not stay in its
        // box, whether the check passed or not.
        EXPECT_TRUE(dialog.txtPassword->text().isEmpty());
    }
}

TEST_F(DbPasswordVerification, EnterInTheCodeBoxMovesOnAndTheEnterButtonChecks)
{
    const frmDeletePassword &dialog = show([](frmDeletePassword &d) {
        type(d.txtUserID, "V1");
        QTest::keyClick(d.txtUserID, Qt::Key_Return);
        EXPECT_EQ(d.focusWidget(), d.txtPassword);
        type(d.txtPassword, "pw 1");
        QTest::mouseClick(d.cmdEnter, Qt::LeftButton);
    });
    EXPECT_TRUE(dialog.OKProceed);
}

// A caller's remark stands for one showing; the dialog's own is back afterwards.
TEST_F(DbPasswordVerification, TheCallersRemarkStandsForOneShowing)
{
    frmDeletePassword &dialog = ui::form<frmDeletePassword>();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Password Verification"));
    dialog.lblRemarks->setText(QStringLiteral("User Login Information needed."));
    QString remark;
    // The text is copied while the dialog is open, because the dialog's own remark is back by the
    // time show returns.
    show([&remark](frmDeletePassword &d) { remark = d.lblRemarks->text(); });
    EXPECT_EQ(remark, QStringLiteral("User Login Information needed."));
    EXPECT_EQ(dialog.lblRemarks->text(), QStringLiteral("Please input your Employee Code and Password."));
}

// Both sides read one key setting: the dialog enciphers with it and the procedure deciphers
// with it, so a site's own key works end to end.
TEST_F(DbPasswordVerification, ASitesOwnKeyIsUsedByTheDialogAndTheProcedure)
{
    // A copy, so changing the key here leaves the settings of the shared test database as they
    // are.
    db::Settings settings = database().settings();
    settings.cipherKey = QStringLiteral("OTHERKEY");
    db::Connection other(settings, db().catalog());
    core::state().session.CurrentUser.SQLConnection = &other;
    const frmDeletePassword &dialog = show([](frmDeletePassword &d) {
        type(d.txtPassword, "pw 1");
        QTest::keyClick(d.txtPassword, Qt::Key_Return);
    });
    // The session holds only the address of `other`, which is destroyed at the end of this test,
    // so the fixture's connection is put back.
    core::state().session.CurrentUser.SQLConnection = &db();
    EXPECT_TRUE(dialog.OKProceed);
}

// A check the database could not make has not passed; the user is told why and may try again.
TEST_F(DbPasswordVerification, ADatabaseErrorIsReportedAndCountsAsFailed)
{
    // Without the table the check cannot be made at all, so the error message is expected here and
    // not InvalidText.
    db().execute("DROP TABLE radiology.tbRadioUserRights");
    frame().messages.expect(QStringLiteral("An error occurred"));
    const frmDeletePassword &dialog = show([](frmDeletePassword &d) {
        type(d.txtPassword, "pw 1");
        QTest::keyClick(d.txtPassword, Qt::Key_Return);
        // The error must not close the dialog; the Escape in show ends it afterwards.
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_FALSE(dialog.OKProceed);
    EXPECT_TRUE(dialog.VerifyID.isEmpty());
}

// The hospital's out-patient password "Opd pass", kept as a hash.
class DbOutpatientPassword : public DbSessionTest
{
protected:
    void hospital(const std::optional<QString> &password)
    {
        // An empty optional is written as a typed null, so the row exists but has no password.
        // Otherwise only the hash is stored, made at the minimal cost because each case hashes
        // anew.
        db().execute("INSERT INTO patient_data.tbHospitalInfo (ClientName, OPDPassword) VALUES ('TEST', :password)",
                     {{":password", password ? QVariant(crypto::hashPassword(*password, crypto::HashCost::Minimal))
                                             : QVariant(QMetaType(QMetaType::QString))}});
    }
    // Gives the dialog's answer after one showing. No Escape follows, so Enter has to close the
    // dialog for a refused text as well, or showModal would not return.
    bool enter(const char *typed)
    {
        frmAccess &access = ui::form<frmAccess>();
        frame().windows.onShow<frmAccess>([typed](frmAccess &a) {
            EXPECT_EQ(a.windowTitle(), QStringLiteral("ENTER PASSWORD :"));
            QTest::keyClicks(a.txtPassword, QString::fromUtf8(typed));
            // This dialog masks with asterisks, not with the middle dots of the other one.
            EXPECT_EQ(a.txtPassword->displayText(), QString(a.txtPassword->text().size(), QLatin1Char('*')));
            QTest::keyClick(a.txtPassword, Qt::Key_Return);
        });
        ui::showModal(access);
        return access.CanAccess;
    }
};

TEST_F(DbOutpatientPassword, OnlyTheExactTextPasses)
{
    struct Case
    {
        const char *name;
        bool row;
        // Used only when `row` is true; nullopt then stores a NULL password.
        std::optional<QString> stored;
        const char *typed;
        bool passes;
    };
    // The blank in the middle of the password is part of it, and a blank at the end is not trimmed
    // off. The last case types nothing against a NULL password, and the two must not count as
    // equal.
    const Case cases[] = {
        {"exact text", true, QStringLiteral("Opd pass"), "Opd pass", true},
        {"a trailing blank", true, QStringLiteral("Opd pass"), "Opd pass ", false},
        {"other case", true, QStringLiteral("Opd pass"), "opd pass", false},
        {"nothing typed", true, QStringLiteral("Opd pass"), "", false},
        {"no hospital row", false, std::nullopt, "Opd pass", false},
        {"a NULL password", true, std::nullopt, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The helper only inserts, so without this the rows of earlier cases would pile up and one
        // of them could answer.
        db().execute("DELETE FROM patient_data.tbHospitalInfo");
        if (c.row)
            hospital(c.stored);
        EXPECT_EQ(enter(c.typed), c.passes);
        EXPECT_TRUE(frame().messages.shown().empty());   // the caller says what a refusal means
        EXPECT_TRUE(ui::form<frmAccess>().txtPassword->text().isEmpty());
    }
}

// One correct entry opens nothing at the next showing, closed without a password.
TEST_F(DbOutpatientPassword, AShowingClosedWithoutEnterNeverPasses)
{
    hospital(QStringLiteral("Opd pass"));
    // Leaves CanAccess true on the shared dialog, which is the old answer that the next showing
    // has to drop.
    ASSERT_TRUE(enter("Opd pass"));
    frmAccess &access = ui::form<frmAccess>();
    frame().windows.onShow<frmAccess>([](frmAccess &a) { a.close(); });
    ui::showModal(access);
    EXPECT_FALSE(access.CanAccess);

    // Typing takes back an answer even before Enter.
    access.CanAccess = true;
    frame().windows.onShow<frmAccess>([](frmAccess &a) {
        // Set again inside the showing, because the showing itself already clears the value given
        // before it. Only then can the single key typed next be what takes the answer back.
        a.CanAccess = true;
        QTest::keyClicks(a.txtPassword, QStringLiteral("x"));
        EXPECT_FALSE(a.CanAccess);
        a.close();
    });
    ui::showModal(access);
}

} // namespace
