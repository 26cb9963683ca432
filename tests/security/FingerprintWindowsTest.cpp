/*
 * Drives the fingerprint verification dialog and the enrolment window against a test database,
 * mostly with a simulated reader. The base fixture seeds staff, fingers and a password, and
 * installs the reader the windows use; the derived one adds helpers for enrolling. A test
 * registers an onShow callback and then calls ui::showModal: the callback types, clicks and places
 * fingers while the window is up, and has to leave it closed. Results are read afterwards from the
 * dialog, the recorded messages and the rows of tbFingerPrint. An expected message is registered
 * before the step that raises it.
 */
#include "security/frmFingerPrintScan.h"
#include "security/frmRegFingerPrint.h"

#include "core/State.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/fingerprint/Readers.h"
#include "platform/fingerprint/SimulatedReader.h"
#include "platform/ui/FlexGrid.h"
#include "support/FingerprintDevices.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using fingerprint::SimulatedReader;

// Compared in full with lblEvents, both for the simulated reader and for the libfprint run, so a
// change of wording in the dialog has to be made here too.
const QString Accepted = QStringLiteral("Fingerprint Accepted.");
const QString NotAccepted = QStringLiteral("Cannot continue to process your request. FINGERPRINT NOT ACCEPTED.");

// X-ray; the doctors D1 (three fingers enrolled) and D2 (none) of the imaging department; the
// hospital's out-patient password "Opd pass". The reader is a simulated one; D1 is logged in.
class DbFingerprintWindows : public DbSessionTest
{
protected:
    // Runs for each test, before any of its windows is asked for, so the windows find the rows,
    // the session values and the reader in place when they open.
    DbFingerprintWindows()
    {
        staff::addDepartment(db(), {1, QStringLiteral("XR"), QStringLiteral("XRAY"), QStringLiteral("X-RAY")});
        staff::addEmployee(db(), QStringLiteral("D1"), QStringLiteral("pw"), QStringLiteral("IMG"), QStringLiteral("Uno"));
        staff::addEmployee(db(), QStringLiteral("D2"), QStringLiteral("pw"), QStringLiteral("IMG"), QStringLiteral("Dos"));
        // The quote in both code and name is there for the search test, which types O' and must
        // get this one employee back.
        staff::addEmployee(db(), QStringLiteral("O'B"), QStringLiteral("pw"), QStringLiteral("IMG"), QStringLiteral("O'Brien"));
        // By key: LI, LM, LT; the second is the middle finger.
        for (const auto &[finger, code] : {std::pair{"d1 thumb", "LT"}, std::pair{"d1 index", "LI"},
                                           std::pair{"d1 middle", "LM"}})
            enrolled(QStringLiteral("D1"), QLatin1String(code), SimulatedReader::templateOf(QLatin1String(finger)));
        // Only the hash is stored, so the password test has to type the plain text exactly,
        // capitals included.
        db().execute("INSERT INTO patient_data.tbHospitalInfo (ClientName, OPDPassword) VALUES ('TEST', :hash)",
                     {{":hash", crypto::hashPassword(QStringLiteral("Opd pass"), crypto::HashCost::Minimal)}});
        // The department and the logged-in user come from the shared state. The scan dialog opens
        // with this employee code already in txtUserID, which is why several cases type no code at
        // all.
        core::state().department.CurrentRevenueID2 = QStringLiteral("XR");
        core::state().session.CurrentUser.employeecode = QStringLiteral("D1");
        fingerprint::setReader(&m_reader);
    }
    // The order matters: the windows are cleared while the reader is still installed and alive,
    // then the pointer is reset. m_reader is a member and dies only after this body, so no pointer
    // to a dead reader stays installed.
    ~DbFingerprintWindows() override
    {
        ui::windows().clear();
        fingerprint::setReader(nullptr);
    }

    // Writes the row directly, without the window, so a test can plant an older template and see
    // what a save does to it.
    void enrolled(const QString &employee, const QString &finger, const QByteArray &bytes)
    {
        db().execute("INSERT INTO radiology.tbFingerPrint (empnum, FingerPrint, Finger) VALUES (:e, :b, :f)",
                     {{":e", employee}, {":b", bytes}, {":f", finger}});
    }
    // Sorted by the finger code to give a stable order: the three rows seeded for D1 as LT, LI, LM
    // come back as LI, LM, LT.
    db::Recordset fingersOf(const QString &employee)
    {
        return db().query("SELECT Finger, FingerPrint FROM radiology.tbFingerPrint WHERE empnum = :e ORDER BY Finger",
                          {{":e", employee}});
    }

    // The code typed, Enter, and the first user the list shows picked.
    static void lookUp(frmRegFingerPrint &w, const QString &code)
    {
        // setText replaces whatever code was there in one go. Row 0 of the grid holds the
        // headings, so row 1 is the first user found; the pick is made by emitting the grid's
        // double-click signal. The window must be shown and the search must find someone.
        w.txtRadioID->setText(code);
        QTest::keyClick(w.txtRadioID, Qt::Key_Return);
        w.grdUsers->setRow(1);
        Q_EMIT w.grdUsers->DblClick();
    }

    // Tests that install another reader put this one back before theirs goes out of scope.
    SimulatedReader m_reader;
};

// Each case: what the user does in the dialog, and what it ends on.
TEST_F(DbFingerprintWindows, AScanIsAcceptedOnlyForTheCodesOwnFinger)
{
    struct Case
    {
        const char *name;
        // Runs while the dialog is shown; fingers are placed through the reader, not through the
        // dialog.
        std::function<void(frmFingerPrintScan &, SimulatedReader &)> act;
        QString events;
        bool accepted;
        bool stillOpen = false;   // left with Escape
    };
    // Builds an action that empties the field and then sends real key presses, so the dialog's key
    // handling takes part, which setText would bypass. With an empty code only the clearing
    // happens.
    const auto type = [](const char *code) {
        return [code](frmFingerPrintScan &d) {
            d.txtUserID->clear();
            QTest::keyClicks(d.txtUserID, QString::fromUtf8(code));
        };
    };
    // Puts the typing and the placing of fingers into one action. A null code leaves the field as
    // it opened, holding D1, while an empty string clears it; the cases "the second of three
    // fingers" and "no code" differ in just that. The inner lambda copies what it needs, because
    // it is called long after this one has returned.
    const auto typed = [&type](const char *code, std::vector<std::pair<const char *, int>> places) {
        return [code, places, type](frmFingerPrintScan &d, SimulatedReader &r) {
            if (code)
                type(code)(d);
            for (const auto &[finger, quality] : places)
                r.place(QLatin1String(finger), quality);
        };
    };
    // In each case acceptance closes the dialog and a refusal leaves it open for another try, so
    // accepted and stillOpen are opposites throughout. The blanks case types " D1 " and still has
    // to end with D1 as the verifier, so the code is trimmed before it is used.
    const Case cases[] = {
        {"the second of three fingers", typed(nullptr, {{"d1 middle", 0}}), Accepted, true},
        {"blanks around the code", typed(" D1 ", {{"d1 middle", 0}}), Accepted, true},
        {"a code with no finger enrolled", typed("D2", {{"d1 middle", 0}}), "No registered fingerprint found!", false, true},
        {"another employee's finger", typed(nullptr, {{"d2 index", 0}}), NotAccepted, false, true},
        {"no code", typed("", {{"d1 middle", 0}}), "Please input first the Doctor Code then scan fingerprint.", false, true},
        // The right finger placed under another code, then a scan that gives no features under
        // the right code: the earlier finger is never compared again.
        {"a failed scan after the right finger", [](frmFingerPrintScan &d, SimulatedReader &r) {
             d.txtUserID->setText(QStringLiteral("D2"));
             r.place(QStringLiteral("d1 middle"));
             d.txtUserID->setText(QStringLiteral("D1"));
             r.place(QStringLiteral("d1 middle"), fingerprint::TooNoisy);
         }, "Raw Sample Convert failed", false, true},
        {"no reader", [](frmFingerPrintScan &, SimulatedReader &r) {
             r.unplug();
             r.place(QStringLiteral("d1 middle"));
         }, "Device disconnected. Check connection.", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one reader and the last of them unplugs it; plugging it in first keeps
        // each case independent of the order of the table.
        m_reader.plug();
        QString events;
        bool closedByScan = false;
        frame().windows.onShow<frmFingerPrintScan>([&](frmFingerPrintScan &d) {
            EXPECT_EQ(d.txtUserID->text(), QStringLiteral("D1"));
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Biometric Verification"));
            c.act(d, m_reader);
            // Both values are taken before Escape is sent. Escape hides the dialog too, so
            // afterwards a refusal could no longer be told from a close caused by the scan.
            events = d.lblEvents->text();
            closedByScan = !d.isVisible();
            if (d.isVisible())
                QTest::keyClick(d.txtUserID, Qt::Key_Escape);
        });
        // The dialog is still readable after showModal returns, and the outcome is taken from it
        // here.
        frmFingerPrintScan &dialog = ui::form<frmFingerPrintScan>();
        ui::showModal(dialog);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(dialog.OkFingerPrint(), c.accepted);
        EXPECT_EQ(closedByScan, !c.stillOpen);
        if (c.accepted) {
            EXPECT_EQ(dialog.Verifier(), QStringLiteral("D1"));
        }
        EXPECT_FALSE(m_reader.running());   // closed, the reader is free
    }
}

// Shows one dialog three times to separate two results: OkFingerPrint speaks for the latest
// showing alone, while Verifier keeps the last accepted code. After the password and after a plain
// close the first is false although the second still says D1, so a caller must check OkFingerPrint
// before using Verifier.
TEST_F(DbFingerprintWindows, TheOutPatientPasswordClosesTheDialogUnaccepted)
{
    frmFingerPrintScan &dialog = ui::form<frmFingerPrintScan>();
    // An accepted finger first, so Verifier holds a code.
    frame().windows.onShow<frmFingerPrintScan>([this](frmFingerPrintScan &) { m_reader.place(QStringLiteral("d1 index")); });
    ui::showModal(dialog);
    ASSERT_TRUE(dialog.OkFingerPrint());

    frame().messages.expect(QStringLiteral("Invalid Password."));
    frame().windows.onShow<frmFingerPrintScan>([](frmFingerPrintScan &d) {
        // Differs from the stored password in the capital O only. It is refused with the one
        // expected message and the dialog stays open; the exact text then closes it.
        d.txtUserID->setText(QStringLiteral("opd pass"));
        QTest::keyClick(d.txtUserID, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        d.txtUserID->setText(QStringLiteral("Opd pass"));
        QTest::keyClick(d.txtUserID, Qt::Key_Return);
    });
    ui::showModal(dialog);
    EXPECT_FALSE(dialog.OkFingerPrint());
    EXPECT_EQ(dialog.Verifier(), QStringLiteral("D1"));
    // The latest message, here the refused password. It carries no icon, unlike the enrolment
    // window's errors, which are critical.
    const ui::Message &refused = frame().messages.shown().back();
    EXPECT_EQ(refused.icon(), ui::NoIcon);

    // Closed without a scan: still unaccepted, the last accepted code kept.
    frame().windows.onShow<frmFingerPrintScan>([](frmFingerPrintScan &d) { d.cmdClose->click(); });
    ui::showModal(dialog);
    EXPECT_FALSE(dialog.OkFingerPrint());
    EXPECT_EQ(dialog.Verifier(), QStringLiteral("D1"));
    EXPECT_FALSE(m_reader.running());
}

class DbFingerprintEnrolment : public DbFingerprintWindows
{
protected:
    // Shows the window and lets `act` work in it; closes it afterwards.
    frmRegFingerPrint &show(const std::function<void(frmRegFingerPrint &)> &act)
    {
        frame().windows.onShow<frmRegFingerPrint>([act](frmRegFingerPrint &w) {
            // An ASSERT that fails inside act returns from act alone, so the window is still
            // closed below and showModal can return. The visibility check is for an act that
            // closed the window itself.
            act(w);
            if (w.isVisible())
                w.close();
        });
        frmRegFingerPrint &window = ui::form<frmRegFingerPrint>();
        ui::showModal(window);
        return window;
    }
    // Takes a complete finger, up to the point where only Save is left. The employee comes first,
    // because a change of code drops what was taken. The option picks the finger's code: 6 puts RI
    // into txtFinger.
    static void enrol(frmRegFingerPrint &w, SimulatedReader &r, const QString &code, const char *finger, int option)
    {
        lookUp(w, code);
        w.cmdNew->click();
        // Four good samples make a template on the simulated reader; with three, Save would stay
        // disabled.
        for (int i = 0; i < 4; ++i)
            r.place(QLatin1String(finger));
        w.optFinger[size_t(option)]->click();
    }
    // The window marks a finger that is already enrolled by the colour of its option's text, so
    // the palette is what has to be read.
    static bool red(const QRadioButton *option) { return option->palette().color(QPalette::ButtonText) == QColor(255, 0, 0); }
};

// Each case takes D2's finger completely, spoils one condition and then clicks Save. D1 in the
// last case is a real employee, which shows that a valid code is not enough: it has to have been
// picked from the list.
TEST_F(DbFingerprintEnrolment, SaveRefusesWhatItCannotStore)
{
    struct Case
    {
        const char *name;
        std::function<void(frmRegFingerPrint &)> after;   // after D2's finger was taken
        const char *message;
    };
    const Case cases[] = {
        {"no finger picked", [](frmRegFingerPrint &w) { w.txtFinger->clear(); }, "Please select finger to register."},
        // The save is for the employee picked, never for a code typed over his.
        {"the code edited", [](frmRegFingerPrint &w) { QTest::keyClick(w.txtRadioID, Qt::Key_Backspace); }, "Please look the employee up first"},
        {"another code typed", [](frmRegFingerPrint &w) { w.txtRadioID->setText(QStringLiteral("D1")); }, "Please look the employee up first"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frame().messages.expect(QLatin1String(c.message));
        show([&c, this](frmRegFingerPrint &w) {
            enrol(w, m_reader, QStringLiteral("D2"), "d2 index", 6);
            c.after(w);
            w.cmdSave->setEnabled(true);   // reached all the same
            w.cmdSave->click();
        });
        // Checked inside the loop so that each case has to raise its own message; two of them
        // expect the same text.
        frame().messages.verify();
        EXPECT_EQ(frame().messages.shown().back().icon(), ui::Critical);
    }
    // Both employees are counted: a save under the code typed over D2's would show up as a change
    // in D1's three rows.
    EXPECT_TRUE(fingersOf(QStringLiteral("D2")).empty());
    EXPECT_EQ(fingersOf(QStringLiteral("D1")).count(), 3);
}

// A finger taken for one employee goes when the code changes: no one else's name gets it, even
// after he is looked up in turn. The next opening starts with no employee and nothing taken.
TEST_F(DbFingerprintEnrolment, AnotherEmployeeDropsTheFingerTaken)
{
    show([this](frmRegFingerPrint &w) {
        enrol(w, m_reader, QStringLiteral("D2"), "d2 index", 6);
        ASSERT_TRUE(w.holdsTemplate());
        ASSERT_TRUE(w.cmdSave->isEnabled());
        // "uno" is part of D1's name, not his code; picking the row found is what writes D1 into
        // the field.
        lookUp(w, QStringLiteral("uno"));
        EXPECT_EQ(w.txtRadioID->text(), QStringLiteral("D1"));
        EXPECT_FALSE(w.holdsTemplate());
        EXPECT_FALSE(w.cmdSave->isEnabled());
        // Option 6 is RI, a finger D1 has not enrolled, so a wrong save would raise his count from
        // 3 to 4 instead of replacing a row unnoticed.
        w.optFinger[6]->click();
        // Qt ignores click() on a disabled button, so nothing is saved and no message is expected.
        w.cmdSave->click();
    });
    EXPECT_EQ(fingersOf(QStringLiteral("D1")).count(), 3);
    show([](frmRegFingerPrint &w) {
        EXPECT_EQ(w.txtRadioID->text(), QString());
        EXPECT_EQ(w.txtRadio->text(), QString());
        EXPECT_EQ(w.txtFinger->text(), QString());
        EXPECT_FALSE(w.holdsTemplate());
        EXPECT_FALSE(w.cmdSave->isEnabled());
        // Option 0 is one of D1's enrolled fingers and is marked for him once he is picked, so a
        // mark left over from the previous showing would be seen here.
        EXPECT_FALSE(red(w.optFinger[0]));
        for (const QLabel *picture : w.picSample)
            EXPECT_TRUE(picture->pixmap().isNull());
    });
}

// Another employee looked up while an enrolment waits for samples starts it again: the first
// person's samples never complete the second's template.
TEST_F(DbFingerprintEnrolment, AnotherEmployeeDuringAnEnrolmentStartsItAgain)
{
    frame().messages.expect(QStringLiteral("Finger Print successfully saved!"));
    show([this](frmRegFingerPrint &w) {
        lookUp(w, QStringLiteral("D2"));
        w.cmdNew->click();
        m_reader.place(QStringLiteral("d2 index"));
        m_reader.place(QStringLiteral("d2 index"));
        ASSERT_EQ(w.samples(), 2);
        lookUp(w, QStringLiteral("uno"));
        ASSERT_EQ(w.txtRadioID->text(), QStringLiteral("D1"));
        EXPECT_EQ(w.samples(), 0);
        // The enrolment starts again by itself: New is not clicked a second time, yet the reader
        // still waits for fingers.
        EXPECT_TRUE(m_reader.running());
        for (const QLabel *picture : w.picSample)
            EXPECT_TRUE(picture->pixmap().isNull());
        m_reader.place(QStringLiteral("d1 ring"));
        m_reader.place(QStringLiteral("d1 ring"));
        EXPECT_FALSE(w.holdsTemplate()) << "two of his samples and two of D2's made a template";
        m_reader.place(QStringLiteral("d1 ring"));
        m_reader.place(QStringLiteral("d1 ring"));
        ASSERT_TRUE(w.holdsTemplate());
        w.optFinger[8]->click();
        w.cmdSave->click();
    });
    const db::Recordset rows = fingersOf(QStringLiteral("D1"));
    // The finger saved is none of LI, LM and LT, so it adds a row: 3 + 1 = 4.
    ASSERT_EQ(rows.count(), 4);
    QList<QByteArray> templates;
    for (int i = 0; i < rows.count(); ++i)
        templates << rows.value(i, "FingerPrint").toByteArray();
    // The simulated reader derives a template from the finger's name alone, so equal bytes show
    // whose finger was stored.
    EXPECT_TRUE(templates.contains(SimulatedReader::templateOf(QStringLiteral("d1 ring"))));
    EXPECT_FALSE(templates.contains(SimulatedReader::templateOf(QStringLiteral("d2 index"))));
}

TEST_F(DbFingerprintEnrolment, FourGoodSamplesAmongPoorOnesMakeTheTemplate)
{
    show([this](frmRegFingerPrint &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Finger Print Scanning"));
        EXPECT_FALSE(w.cmdSave->isEnabled());
        lookUp(w, QStringLiteral("D2"));
        w.cmdNew->click();
        EXPECT_EQ(w.lblMessages->text(), QStringLiteral("Put your finger on the sensor"));
        // Draws the four markers as text, "o" for a visible one and "." for a hidden one. A widget
        // counts as visible only while its window is shown, so this works only inside the
        // callback.
        const auto markers = [&w] {
            QString shown;
            for (const QFrame *dot : w.dot)
                shown += dot->isVisible() ? QLatin1Char('o') : QLatin1Char('.');
            return shown;
        };
        EXPECT_EQ(markers(), "o...");
        // The marker stands at the sample awaited next. A good sample raises the count and moves
        // the marker on; a poor one changes only the quality text. After two good samples it reads
        // "..o.", stays so through the two poor ones, becomes "...o" with the third and "...."
        // with the fourth, when nothing more is awaited.
        const struct
        {
            int quality;
            const char *text;
            int samples;
            const char *markers;
        } steps[] = {
            {fingerprint::NoCentralRegion, "No central region", 0, "o..."},
            {fingerprint::Good, "Good", 1, ".o.."},
            {fingerprint::Good, "Good", 2, "..o."},
            {fingerprint::NotEnoughFeatures, "Not enough features", 2, "..o."},
            {fingerprint::TooLight, "Too light", 2, "..o."},
            {fingerprint::Good, "Good", 3, "...o"},
            {fingerprint::Good, "Good", 4, "...."},
        };
        for (const auto &step : steps) {
            SCOPED_TRACE(step.text);
            // Checked before each placement, so Save is seen to be off up to the last sample, with
            // three good ones already in.
            EXPECT_FALSE(w.cmdSave->isEnabled());
            m_reader.place(QStringLiteral("d2 index"), step.quality);
            EXPECT_EQ(w.lblQuality->text(), QLatin1String(step.text));
            EXPECT_EQ(w.samples(), step.samples);
            EXPECT_EQ(markers(), QLatin1String(step.markers));
        }
        EXPECT_TRUE(w.cmdSave->isEnabled());
        EXPECT_EQ(w.lblEvents->text(), QStringLiteral("Done"));
        EXPECT_FALSE(w.lblTemplateID->text().isEmpty());
        EXPECT_FALSE(w.picSample[3]->pixmap().isNull());
    });
}

TEST_F(DbFingerprintEnrolment, SavingReplacesTheFingerAndMarksItRed)
{
    // An older template under RI, the code that option 6 stands for. It makes that option red as
    // soon as D2 is picked, and it is the row the save has to replace.
    enrolled(QStringLiteral("D2"), QStringLiteral("RI"), SimulatedReader::templateOf(QStringLiteral("old")));
    frame().messages.expect(QStringLiteral("Finger Print successfully saved!"));
    show([this](frmRegFingerPrint &w) {
        enrol(w, m_reader, QStringLiteral("D2"), "d2 index", 6);
        EXPECT_EQ(w.txtFinger->text(), QStringLiteral("RI"));
        EXPECT_TRUE(red(w.optFinger[6]));
        EXPECT_FALSE(red(w.optFinger[5]));
        w.cmdSave->click();
        EXPECT_TRUE(red(w.optFinger[6]));
        EXPECT_TRUE(m_reader.running());   // the next enrolment has started
        EXPECT_FALSE(w.holdsTemplate());
    });
    const db::Recordset rows = fingersOf(QStringLiteral("D2"));
    // One row, not two: the old finger was removed and not merely joined by the new one.
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows.value(0, "FingerPrint").toByteArray(), SimulatedReader::templateOf(QStringLiteral("d2 index")));
    EXPECT_FALSE(m_reader.running());   // closed, the reader stopped
}

// Starts again from a finished template instead of a half-done one. D2 had no finger enrolled, so
// any row at the end would come from the dropped template.
TEST_F(DbFingerprintEnrolment, NewDropsATemplateNobodySaved)
{
    show([this](frmRegFingerPrint &w) {
        enrol(w, m_reader, QStringLiteral("D2"), "d2 index", 6);
        ASSERT_TRUE(w.holdsTemplate());
        w.cmdNew->click();
        EXPECT_FALSE(w.holdsTemplate());
        EXPECT_FALSE(w.cmdSave->isEnabled());
        w.optFinger[6]->click();
        w.cmdSave->click();   // nothing to save, and nothing said
    });
    EXPECT_TRUE(fingersOf(QStringLiteral("D2")).empty());
}

// The delete and the insert stand or fall together.
TEST_F(DbFingerprintEnrolment, AFailedInsertKeepsTheFingerEnrolledBefore)
{
    // The trigger refuses only the insert, so the delete before it succeeds. The old template is
    // still there at the end only if that delete was rolled back.
    enrolled(QStringLiteral("D2"), QStringLiteral("RI"), SimulatedReader::templateOf(QStringLiteral("old")));
    // PostgreSQL needs a function behind the trigger, while SQLite takes the body in place. The
    // raw statements name the tables as each database holds them: a schema and a lower-case name
    // on the server, the schema joined to the name by two underscores otherwise.
    if (database().onServer()) {
        db().executeRaw("CREATE FUNCTION radiology.refuse_finger() RETURNS trigger LANGUAGE plpgsql AS "
                        "$$ BEGIN RAISE EXCEPTION 'refused'; END $$");
        db().executeRaw("CREATE TRIGGER refuse BEFORE INSERT ON radiology.tbfingerprint FOR EACH ROW "
                        "EXECUTE FUNCTION radiology.refuse_finger()");
    } else {
        db().executeRaw("CREATE TRIGGER refuse BEFORE INSERT ON radiology__tbFingerPrint "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    frame().messages.expect(
        QStringLiteral("Problem encountered while saving data. Please contact IT department for details."));
    show([this](frmRegFingerPrint &w) {
        enrol(w, m_reader, QStringLiteral("D2"), "d2 index", 6);
        w.cmdSave->click();
        // The user can click Save again without giving four new samples.
        EXPECT_TRUE(w.holdsTemplate());   // still there to try again
    });
    frame().messages.verify();
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Critical);
    const db::Recordset rows = fingersOf(QStringLiteral("D2"));
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows.value(0, "FingerPrint").toByteArray(), SimulatedReader::templateOf(QStringLiteral("old")));
}

// A reader that cannot start an enrolment.
class StuckReader final : public fingerprint::Reader
{
public:
    QByteArray kind() const override { return QByteArrayLiteral("STUCK"); }
    // Claims to be there, so the failure comes from the start of the enrolment and not from a
    // missing device.
    bool present() const override { return true; }
    int enrolmentSamples() const override { return 4; }
    void startMatching(const std::vector<QByteArray> &) override {}
    // This text has to appear in the brackets at the end of the window's message.
    void startEnrolment() override { throw std::runtime_error("the reader is held by another program"); }
    void stop() override {}
    bool running() const override { return false; }
    bool awaitingFinger() const override { return false; }
};

// The reader's and the database's failures are told in the window's own words, critical, and
// the window stays open for the next try.
TEST_F(DbFingerprintEnrolment, FailuresAreToldInTheWindowsWords)
{
    StuckReader stuck;
    fingerprint::setReader(&stuck);
    frame().messages.expect(QStringLiteral("Problem encountered while starting finger scanner.Please contact IT "
                                           "department for details. (the reader is held by another program)"));
    show([](frmRegFingerPrint &w) {
        // No employee has been looked up; New goes to the reader all the same, which is how the
        // failure is reached.
        w.cmdNew->click();
        EXPECT_TRUE(w.isVisible());
    });
    frame().messages.verify();
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Critical);
    // stuck is a local object, so the fixture's reader has to be installed again before this test
    // ends and the windows are cleared.
    fingerprint::setReader(&m_reader);

    // With the table gone the next look at the registered fingers fails, whichever database the
    // test runs on.
    db().executeRaw(database().onServer() ? "DROP TABLE radiology.tbfingerprint" : "DROP TABLE radiology__tbFingerPrint");
    frame().messages.expect(QStringLiteral(
        "There was a problem while retrieving registered finger. Please contact IT department for details."));
    show([](frmRegFingerPrint &w) {
        // One typed letter is enough: the window looks for registered fingers as the code changes,
        // without waiting for Enter.
        QTest::keyClicks(w.txtRadioID, QStringLiteral("D"));
        EXPECT_TRUE(w.isVisible());
    });
    frame().messages.verify();
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Critical);
}

TEST_F(DbFingerprintEnrolment, TheSearchListsTheDepartmentsUsersAndAPickShowsHisFingers)
{
    show([](frmRegFingerPrint &w) {
        w.txtRadioID->setText(QStringLiteral("O'"));
        QTest::keyClick(w.txtRadioID, Qt::Key_Return);
        EXPECT_TRUE(w.fmeUsers->isVisible());
        // The headings and one match.
        ASSERT_EQ(w.grdUsers->Rows(), 2);
        EXPECT_EQ(w.grdUsers->TextMatrix(1, 1), QStringLiteral("O'B"));

        w.txtRadioID->setText(QStringLiteral("uno"));   // a name holds it
        // The button runs the same search as Enter in the code field.
        w.cmdRadio->click();
        ASSERT_EQ(w.grdUsers->Rows(), 2);
        EXPECT_EQ(w.grdUsers->TextMatrix(0, 1).trimmed(), QStringLiteral("Employee Code"));
        w.grdUsers->setRow(1);
        Q_EMIT w.grdUsers->DblClick();
        EXPECT_EQ(w.txtRadioID->text(), QStringLiteral("D1"));
        EXPECT_FALSE(w.txtRadio->text().isEmpty());
        EXPECT_FALSE(w.fmeUsers->isVisible());
        // D1's thumb, index and middle finger of the seeded rows, LT, LI and LM, are options 0 to
        // 2. Option 6, RI, is not enrolled and stays unmarked.
        EXPECT_TRUE(red(w.optFinger[0]) && red(w.optFinger[1]) && red(w.optFinger[2]));
        EXPECT_FALSE(red(w.optFinger[6]));
    });
}

// End to end on libfprint's virtual image device: a finger enrolled in the window is accepted
// by the verification dialog for that code, and another finger is not.
TEST_F(DbFingerprintWindows, LibfprintEnrolsInTheWindowAndVerifiesInTheDialog)
{
    QString whyNot;
    // Null when the virtual device cannot be had, with the reason in whyNot. The test is then
    // skipped before the reader is exchanged, so there is nothing to put back.
    const std::unique_ptr<FingerDevice> device = FingerDevice::virtualImage(whyNot);
    if (!device)
        GTEST_SKIP() << whyNot.toStdString();
    fingerprint::setReader(&device->reader());
    frame().messages.expect(QStringLiteral("Finger Print successfully saved!"));
    frame().windows.onShow<frmRegFingerPrint>([&device](frmRegFingerPrint &w) {
        lookUp(w, QStringLiteral("D2"));
        w.cmdNew->click();
        // Samples arrive some time after the finger is placed, so each round waits up to five
        // seconds for the count to pass i: the first round for 1, the second for 2. The reader
        // says how many it needs, and the loop ends early once Save is enabled.
        for (int i = 0; i < device->reader().enrolmentSamples() && !w.cmdSave->isEnabled(); ++i) {
            device->place(QStringLiteral("d2 right index"));
            EXPECT_TRUE(QTest::qWaitFor([&w, i] { return w.samples() > i; }, 5000));
        }
        // The template may be finished only after the last sample was counted, so Save gets a wait
        // of its own.
        ASSERT_TRUE(QTest::qWaitFor([&w] { return w.cmdSave->isEnabled(); }, 5000));
        w.optFinger[6]->click();
        w.cmdSave->click();
        w.close();
    });
    ui::showModal(ui::form<frmRegFingerPrint>());
    ASSERT_EQ(fingersOf(QStringLiteral("D2")).count(), 1);

    // The dialog opens with the logged-in user's code, so D2 is checked without any typing.
    core::state().session.CurrentUser.employeecode = QStringLiteral("D2");
    // The stranger comes first and must be refused while D2's finger is already enrolled; the same
    // code is then accepted with the right finger.
    for (const auto &[finger, accepted] : {std::pair{"a stranger", false}, std::pair{"d2 right index", true}}) {
        SCOPED_TRACE(finger);
        frame().windows.onShow<frmFingerPrintScan>([&device, finger = QLatin1String(finger)](frmFingerPrintScan &d) {
            // Remembered before the finger is placed, because the answer comes later: the wait
            // ends when the dialog closes or its text differs from this one.
            const QString before = d.lblEvents->text();
            device->place(finger);
            EXPECT_TRUE(QTest::qWaitFor([&d, &before] { return !d.isVisible() || d.lblEvents->text() != before; }, 5000));
            if (d.isVisible())
                QTest::keyClick(d.txtUserID, Qt::Key_Escape);
        });
        frmFingerPrintScan &dialog = ui::form<frmFingerPrintScan>();
        ui::showModal(dialog);
        EXPECT_EQ(dialog.OkFingerPrint(), accepted);
        EXPECT_EQ(dialog.lblEvents->text(), accepted ? Accepted : NotAccepted);
    }
    // The device and its reader end with this test, so the fixture's reader is installed again
    // first.
    fingerprint::setReader(&m_reader);
}

} // namespace
