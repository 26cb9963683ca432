/*
 * Drives the window that records when a request's films were handed out, by whom and to whom. The
 * fixture stores one request without a release and one with a release, and sets the department and
 * the logged-in user in the shared core state. open() passes the request number and runs a
 * callback while the window is shown. The tests then read the recorded calls to see what a save
 * sent, both for a first release and for one already on record.
 */
#include "films/frmFilmsReleased.h"
#include "core/State.h"
#include "support/RecordedCalls.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace {

// X-ray (type 1): RAMOS's R1, not released yet, and R2, whose films went to ANA on 2/2/2024
// 9:40 AM, released by T1 AQUINO. The logged-in user is E1 ELENA CRUZ; the server's time is
// 2/3/2024 10:15:30 AM.
class DbFilmsReleased : public DbSessionTest
{
protected:
    DbFilmsReleased()
    {
        rows::addDepartment(db(), {.gtype = 1, .revenueId = "XR", .form = "XRAY"});
        staff::addEmployee(db(), "T1", "pw", "IMG", "AQUINO", "RAMIL");
        for (const char *request : {"R1", "R2"})
            rows::addRequestLine(db(), {.requestNum = request, .hospNum = "H1", .idNum = "2400001", .itemId = "XR001",
                                        .revenueId = "XR",
                                        .more = {{"RefNum", "XR-9"}, {"LastName", "RAMOS"}, {"FirstName", "ANA"}}});
        // This row is what makes R2 a recorded release: the window takes its time and releaser
        // from it and locks the time.
        insert("radiology.tbRadioFilmsReleased",
               {{"Gtype", "1"}, {"RequestNum", "R2"}, {"FilmsReleased", QDateTime(QDate(2024, 2, 2), QTime(9, 40))},
                {"FilmsUserCode", "T1"}, {"FilmsReceivedBy", "ANA"}, {"FilmOnly", "1"}, {"ResultOnly", "0"},
                {"FilmResult", "0"}});
        core::State &s = core::state();
        s.department.CurrentDepartmentGtype = "1";
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.session.CurrentUser.employeecode = "E1";
        // A first release shows this session name as it stands, "ELENA CRUZ", whereas a recorded
        // releaser is shown last name first, as "AQUINO, RAMIL".
        s.session.CurrentUser.employeename = "ELENA CRUZ";
        s.session.UserEmployeeCode = "E1";
        db().setRecordCalls(true);
    }
    ~DbFilmsReleased() override { ui::windows().clear(); }

    void open(const QString &request, const std::function<void(frmFilmsReleased &)> &act)
    {
        auto &w = ui::form<frmFilmsReleased>();
        w.RequestNum = request;
        frame().windows.onShow<frmFilmsReleased>(act);
        ui::showModal(w);
    }
    // Joins the date and time editors into one value, so that a single comparison covers both.
    static QDateTime shown(const frmFilmsReleased &w) { return QDateTime(w.dtFilmsDate->date(), w.dtFilmsTime->time()); }
    QStringList calls(const QString &procedure) { return recordedCalls(db(), procedure); }
    // The arguments are type, request, release time, releaser's code, receiver and the three flags
    // in the order film only, result only, FilmResult.
    QStringList releases() { return calls("radiology.spRadio_UpdateFilmsReleased"); }
};

} // namespace

TEST_F(DbFilmsReleased, AFirstReleaseIsRecordedAndLocksItsTime)
{
    open("R1", [](frmFilmsReleased &w) {
        EXPECT_EQ(w.windowTitle(), "Film Inventory ");
        EXPECT_EQ(w.Label6->text(), "Films Released");
        EXPECT_EQ(w.lblLastName->text(), "RAMOS");
        EXPECT_EQ(w.lblChargeSlip->text(), "XR-9");
        EXPECT_EQ(shown(w), TestDatabase::FixedNow);             // nothing recorded yet
        EXPECT_EQ(w.txtRadCode->text(), "E1");
        EXPECT_EQ(w.lblRadTech->text(), "ELENA CRUZ");
        EXPECT_TRUE(w.dtFilmsDate->isEnabled());
        w.txtRadCode->setText(" T1 ");
        // The apostrophe goes out as a backquote, O`Neil, and is turned back when the window loads
        // the record again.
        w.txtReceivedBy->setText("O'Neil");
        w.chkFilmOnly->setChecked(true);
        w.cmdSave->click();
    });
    // The code with its blanks; the receiver in the stored form.
    EXPECT_EQ(releases(), QStringList{"1|R1|2/3/2024 10:15:30 AM| T1 |O`Neil|1|0|0"});
    EXPECT_EQ(calls("radiology.sp_Radio_UpdateLogRemarks"),
              (QStringList{"E1|Open Film Released Form; |0", "E1|Click Save and Exit Film Released Form; |0",
                           "E1|Exit Film Released Form; |0"}));

    // Without this the second opening's checks would also find the release call and log lines of
    // the first.
    db().clearCalls();
    open("R1", [](frmFilmsReleased &w) {
        EXPECT_EQ(shown(w), TestDatabase::FixedNow);
        // The save above stored a release, so its time can no longer be edited.
        EXPECT_FALSE(w.dtFilmsDate->isEnabled());
        EXPECT_FALSE(w.dtFilmsTime->isEnabled());
        EXPECT_EQ(w.txtReceivedBy->text(), "O'Neil");    // as typed, though kept stored
        EXPECT_TRUE(w.chkFilmOnly->isChecked());
        EXPECT_FALSE(w.chkResultOnly->isChecked());
        w.cmdClose->click();
    });
    EXPECT_TRUE(releases().isEmpty());
    // Leaving by the Close button logs the exit twice, while leaving through Save logged it once.
    EXPECT_EQ(calls("radiology.sp_Radio_UpdateLogRemarks"),
              (QStringList{"E1|Open Film Released Form; |0", "E1|Exit Film Released Form; |0",
                           "E1|Exit Film Released Form; |0"}));
}

TEST_F(DbFilmsReleased, ARecordedReleaseKeepsItsTimeAtTheNextSave)
{
    open("R2", [](frmFilmsReleased &w) {
        EXPECT_EQ(shown(w), QDateTime(QDate(2024, 2, 2), QTime(9, 40)));
        EXPECT_FALSE(w.dtFilmsDate->isEnabled());
        EXPECT_EQ(w.txtRadCode->text(), "T1");
        EXPECT_EQ(w.lblRadTech->text(), "AQUINO, RAMIL");
        EXPECT_TRUE(w.chkFilmOnly->isChecked());
        // Changing one flag makes the save send something new, while the time and the releaser T1
        // must stay as recorded and not become the current time and E1.
        w.chkFilmOnly->setChecked(false);
        w.cmdSave->click();
    });
    EXPECT_EQ(releases(), QStringList{"1|R2|2/2/2024 9:40:00 AM|T1|ANA|0|0|0"});
}

TEST_F(DbFilmsReleased, WithoutTheRequestsRowNothingIsFilledOrSaved)
{
    struct Case { const char *name; const char *request; const char *section; const char *releaser; bool refused; };
    // R1 exists, but its row is not found under the section ULTRA, so the window opens with the
    // same captions as for R9. Only R9 is refused; the save of R1 goes through and sends one
    // release call.
    const Case cases[] = {
        {"unknown request", "R9", "XRAY", "E1", true},
        {"another department's section", "R1", "ULTRA", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().clearCalls();
        core::state().department.CurrentDepartmentForm = QLatin1String(c.section);
        open(QLatin1String(c.request), [&](frmFilmsReleased &w) {
            EXPECT_EQ(w.lblLastName->text(), "LAST NAME");
            EXPECT_EQ(w.lblRequest->text(), "99999");
            EXPECT_EQ(w.txtRadCode->text(), QLatin1String(c.releaser));
            EXPECT_EQ(shown(w), TestDatabase::FixedNow);
            if (c.refused)
                frame().messages.expect("Request R9 was not found. Nothing was saved.");
            w.cmdSave->click();
            // An accepted save has already closed the window, so only the refused case still needs
            // the click on Close.
            EXPECT_EQ(w.isVisible(), c.refused);
            if (c.refused)
                w.cmdClose->click();
        });
        EXPECT_EQ(releases().size(), c.refused ? 0 : 1);
    }
}
