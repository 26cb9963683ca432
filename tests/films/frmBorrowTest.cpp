/*
 * Drives the window that lends a patient's films and takes them back, with the doctor search and
 * the users' list replaced by fakes. A request without an open loan opens for lending; one that is
 * out, alone or in a folder, opens for its return. open() runs a test's action while the window is
 * shown, and saves(), audits() and loans() then tell what was sent and what stayed in the tables.
 * The later tests let two windows load one loan and check that the second return is refused. A
 * smaller fixture at the end opens the demo's loans.
 */
#include "films/frmBorrow.h"
#include "core/State.h"
#include "database/Database.h"
#include "lookups/frmSearchRequest.h"
#include "platform/components/Components.h"
#include "platform/components/DeptUser.h"
#include "platform/components/clsFindora.h"
#include "platform/components/frmDeptUserLogin.h"
#include "platform/ui/FlexGrid.h"
#include "support/FakeCodeSearch.h"
#include "support/RecordedCalls.h"
#include "support/RefusedWrites.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include <QApplication>
#include <QCheckBox>
#include "platform/types/Convert.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace {

// The users' list, answering with one employee when it holds one.
class FakeSearcher final : public Findora::clsFindora
{
public:
    void Initialize_Classes() override {}
    // Notes each search as criteria:type:view mode, so ":203:1" is a search without criteria, of
    // type 203, in view mode. With no employee set it returns false and leaves Employee as it was.
    bool SearchListing(const QString &criteria, int searchType, bool viewMode) override
    {
        calls << QStringLiteral("%1:%2:%3").arg(criteria).arg(searchType).arg(int(viewMode));
        if (!employee)
            return false;
        Employee = *employee;
        return true;
    }
    bool PatientListing(const QString &, int, bool) override { return false; }
    bool FileNumFound(const QString &) override { return false; }

    std::optional<Findora::EmployeeRecord> employee;
    QStringList calls;
};

// X-ray (type 1): RAMOS (H1, admission 2400001, file number XR-0007) had R1, R2 and R3 on three
// days; MERCADO (H2) had R5. The logged-in user is E1; the server's time is 2/3/2024 10:15:30 AM.
class DbBorrow : public DbSessionTest
{
protected:
    DbBorrow()
    {
        rows::addDepartment(db(), {.gtype = 1, .revenueId = "XR", .form = "XRAY"});
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "RAMOS", .firstName = "ANA", .middleName = "CRUZ",
                                .more = {{"Sex", "F"}}});
        insert("radiology.tbRadioFileNumbers", {{"RevenueID", "XR"}, {"FileNum", "XR-0007"}, {"HospNum", "H1"}});
        // R5 shares the last name, admission and item of the others and differs from them in its
        // hospital number, H2. The tests want a grid of four rows for R1, the heading and R1 to
        // R3, so R5 must not be listed there.
        const struct { const char *request, *hospNum, *exam; int day; } lines[] = {
            {"R1", "H1", "CHEST PA", 1}, {"R2", "H1", "KNEE", 2}, {"R3", "H1", "SKULL", 3}, {"R5", "H2", "HAND", 1}};
        for (const auto &l : lines)
            rows::addRequestLine(db(), {.requestNum = l.request, .hospNum = l.hospNum, .idNum = "2400001",
                                        .itemId = "XR001", .transDate = QDateTime(QDate(2024, 2, l.day), QTime(14, 5)),
                                        .more = {{"Description", l.exam}, {"LastName", "RAMOS"}}});
        // The plain pointers are taken before ownership passes to components::globals(), which
        // holds both fakes from then on; they are valid for as long as it does.
        auto search = std::make_unique<FakeCodeSearch>();
        codeSearch = search.get();
        components::globals().CodeSearch = std::move(search);
        auto searcher = std::make_unique<FakeSearcher>();
        users = searcher.get();
        components::globals().Searcher = std::move(searcher);
        core::State &s = core::state();
        s.department.CurrentDepartmentGtype = "1";
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        db().setRecordCalls(true);
    }
    ~DbBorrow() override { ui::windows().clear(); }

    // Shows the loan window for a request and runs the action while it is open; the reference
    // returned can still be asked for result() after closing. The action has to end with Close or
    // with a save that succeeds, as showModal does not return before.
    frmBorrow &open(const QString &request, const std::function<void(frmBorrow &)> &act)
    {
        auto &w = ui::form<frmBorrow>();
        w.RequestNum = request;
        frame().windows.onShow<frmBorrow>(act);
        ui::showModal(w);
        return w;
    }
    // Stores a loan through the procedure the window itself uses. An empty list makes a loan of
    // one request, and a list such as R1|R3 makes a folder loan named by the request given. The
    // recorded calls are cleared so that saves() shows what the window sends and not this call.
    void lend(const QString &request, const QString &list)
    {
        db().call("radiology.spRadio_SaveBorrowedFilm1",
                  {"XR", "0", request, "DR. LIM", "WARD 2", "E1", "D7", list.isEmpty() ? "0" : "1", list});
        db().clearCalls();
    }
    static QString marks(const frmBorrow &w)
    {
        QString found;
        for (int row = 1; row < w.grdExams->Rows(); ++row)
            found += w.grdExams->TextMatrix(row, frmBorrow::ExamFlag) == QLatin1String("Y") ? QLatin1Char('Y') : QLatin1Char('.');
        return found;
    }
    // The picture has a column of its own beside the flag, so the tests read both to see that they
    // agree.
    static QString pictures(const frmBorrow &w)
    {
        QString found;
        for (int row = 1; row < w.grdExams->Rows(); ++row)
            found += w.grdExams->TextMatrix(row, frmBorrow::MarkPicture).isEmpty() ? QLatin1Char('.') : QLatin1Char('Y');
        return found;
    }
    // The row has to be set first because the click handler is called directly and works on the
    // grid's current row.
    static void click(frmBorrow &w, int row)
    {
        w.grdExams->setRow(row);
        w.grdExams_Click();
    }
    QStringList saves() { return recordedCalls(db(), "radiology.spRadio_SaveBorrowedFilm1"); }
    QStringList audits() { return recordedCalls(db(), "build_file.spBuild_LogUserUpdate"); }
    int loans() { return int(db().query("SELECT COUNT(*) AS n FROM radiology.tbRadioFilmLoans").integer(0, "n")); }

    FakeCodeSearch *codeSearch = nullptr;
    FakeSearcher *users = nullptr;
};

Searchlet::DoctorRecord doctor()
{
    Searchlet::DoctorRecord d;
    d.ResultCode = QStringLiteral("D1");
    d.LastName = QStringLiteral("SANTOS");
    d.FirstName = QStringLiteral("JOSE");
    d.MiddleName = QStringLiteral("REYES");
    return d;
}

} // namespace

TEST_F(DbBorrow, OpeningLendsOrTakesBackByTheRequestsOpenLoan)
{
    struct Case
    {
        const char *name;
        std::function<void()> loan;
        bool returning;
        const char *borrower, *borrowedDate, *borrowedTime;
        bool byFolder;
        const char *marks;
    };
    // Opening R1 finds the folder loan though it is named R3, because R1 is in its list. The marks
    // follow the folder flag and not the list: R2 is not in R1|R3, yet its row is marked with the
    // others.
    const Case cases[] = {
        {"no open loan", [] {}, false, "", "02/03/2024", "10:15 AM", false, "..."},
        {"one-request loan", [this] { lend("R1", ""); }, true, "DR. LIM", "02/03/2024", "10:15 AM", false, "..."},
        {"folder loan", [this] { lend("R3", "R1|R3"); }, true, "DR. LIM", "02/03/2024", "10:15 AM", true, "YYY"},
        {"no borrowed date",
         [this] {
             lend("R1", "");
             db().execute("UPDATE radiology.tbRadioFilmLoans SET BorrowedDate = NULL");
         },
         true, "DR. LIM", "", "", false, "..."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A loan left by the case before would open R1 for a return again. The items go before the
        // loans they belong to.
        db().execute("DELETE FROM radiology.tbRadioFilmLoanItems");
        db().execute("DELETE FROM radiology.tbRadioFilmLoans");
        c.loan();
        open("R1", [&](frmBorrow &w) {
            EXPECT_EQ(w.windowTitle(), "Borrowed Films");
            EXPECT_EQ(w.ReturnMode, c.returning);
            EXPECT_EQ(w.txtName->text(), "RAMOS, ANA CRUZ");
            EXPECT_EQ(w.lblFileNum->text(), "XRAY Num.");
            EXPECT_EQ(w.txtFileNum->text(), "XR-0007");
            EXPECT_EQ(w.txtIDNum->text(), "2400001");
            EXPECT_EQ(w.txtExam->text(), "CHEST PA");
            EXPECT_EQ(w.txtRequestDate->text(), "02/01/2024");
            EXPECT_EQ(w.txtRequestTime->text(), "02:05 PM");
            EXPECT_EQ(w.txtRequestNum->text(), "R1");
            EXPECT_EQ(w.txtBorrowedBy->text(), QLatin1String(c.borrower));
            EXPECT_EQ(w.txtLocation->text(), c.returning ? "WARD 2" : "");
            EXPECT_EQ(w.txtBorrowedDate->text(), QLatin1String(c.borrowedDate));
            EXPECT_EQ(w.txtBorrowedTime->text(), QLatin1String(c.borrowedTime));
            EXPECT_EQ(w.txtReturnedDate->text(), c.returning ? "02/03/2024" : "");
            // One frame is enabled at a time: the borrower's part is locked during a return, and
            // the returner's part while lending.
            EXPECT_EQ(w.fraBorrow->isEnabled(), !c.returning);
            EXPECT_EQ(w.fraReturn->isEnabled(), c.returning);
            EXPECT_EQ(w.chkAll->isChecked(), c.byFolder);
            EXPECT_EQ(w.grdExams->Rows(), 4);
            EXPECT_EQ(w.grdExams->TextMatrix(3, 3), "SKULL");
            const int widths[] = {500, 0, 0, 3000, 2000, 3000, 0};
            for (int col = 0; col < 7; ++col)
                EXPECT_EQ(w.grdExams->ColWidth(col), widths[col]);
            EXPECT_EQ(marks(w), QLatin1String(c.marks));
            EXPECT_EQ(pictures(w), QLatin1String(c.marks));
            // Called by hand, since this is where the focus is set: it goes to the name box of
            // whichever frame is enabled.
            w.Form_Activate();
            EXPECT_EQ(w.focusWidget(), c.returning ? w.txtReturnedBy : w.txtBorrowedBy);
            w.cmdClose->click();
        });
    }
    // The log runs over the four cases; these three lines come from the first opening, with the
    // exit written twice when Close is used.
    EXPECT_EQ(recordedCalls(db(), "radiology.sp_Radio_UpdateLogRemarks").mid(0, 3),
              (QStringList{"E1|Open Borrowed Films; |0", "E1|Exit Borrowed Films; |0", "E1|Exit Borrowed Films; |0"}));
}

// A click on an unmarked row clears the others before marking it, whereas a click on a marked row
// changes that row alone. Two rows out of three are therefore reached by ticking the box and
// taking one away, as in YYY to Y.Y.
TEST_F(DbBorrow, TickingMarksAllAndAClickMarksOrUnmarksItsRow)
{
    open("R1", [](frmBorrow &w) {
        click(w, 2);
        EXPECT_EQ(marks(w), ".Y.");
        click(w, 3);
        EXPECT_EQ(marks(w), "..Y");                       // an unmarked row is left the only one
        w.chkAll->setChecked(true);
        EXPECT_EQ(marks(w), "YYY");
        click(w, 2);
        EXPECT_EQ(marks(w), "Y.Y");                       // a marked row is unmarked alone
        EXPECT_EQ(pictures(w), "Y.Y");
        EXPECT_EQ(w.grdExams->TextMatrix(1, frmBorrow::MarkPicture), frmSearchRequest::MarkedPicture);
        w.chkAll->setChecked(false);
        EXPECT_EQ(marks(w), "...");
        EXPECT_EQ(pictures(w), "...");
        w.cmdClose->click();
    });
}

// What the loan, the return and their audit record receive.
TEST_F(DbBorrow, TheSavesArguments)
{
    struct Case
    {
        const char *name;
        std::function<void()> before;
        std::function<void(frmBorrow &)> act;
        QStringList save;
        const char *audit;
    };
    // These texts show what a save changes: an apostrophe is sent as a backquote, in the name and
    // in the location, and the blanks round the code are trimmed, so D1 goes out bare.
    const auto fill = [](frmBorrow &w) {
        w.txtBorrowedBy->setText("O'Hara");
        w.txtLocation->setText("St. Jude's");
        w.txtBorrowerCode->setText(" D1 ");
    };
    const Case cases[] = {
        {"one request, whatever the marks", [] {},
         [&](frmBorrow &w) {
             fill(w);
             // The mark on row 3 has no effect while chkAll is off: the folder flag goes out as 0,
             // the list stays empty and the request is the opened R1.
             click(w, 3);
         },
         {"XR|0|R1|O`Hara|St. Jude`s|E1|D1|0|"}, "E1|XRAY|SAVE BORROWED FILM; IDNUM:2400001"},
        {"a folder of three", [] {},
         [&](frmBorrow &w) {
             fill(w);
             // A folder loan is named by the last marked request, R3, and lists the marked ones
             // from top to bottom.
             w.chkAll->setChecked(true);
         },
         {"XR|0|R3|O`Hara|St. Jude`s|E1|D1|1|R1|R2|R3"}, "E1|XRAY|SAVE BORROWED FILM; IDNUM:2400001"},
        {"one marked row", [] {},
         [&](frmBorrow &w) {
             w.chkAll->setChecked(true);
             // From YYY the two clicks take away rows 1 and 3 and leave .Y., so R2 is both the
             // name and the whole list.
             click(w, 1);
             click(w, 3);
         },
         {"XR|0|R2|||E1||1|R2"}, "E1|XRAY|SAVE BORROWED FILM; IDNUM:2400001"},
        {"none marked", [] {},
         [&](frmBorrow &w) {
             w.chkAll->setChecked(true);
             // With chkAll on and no row marked the folder flag stays 1, the list is empty and the
             // loan falls back on the opened request, R1.
             for (int row = 1; row <= 3; ++row)
                 click(w, row);
         },
         {"XR|0|R1|||E1||1|"}, "E1|XRAY|SAVE BORROWED FILM; IDNUM:2400001"},
        {"a return", [this] { lend("R1", ""); },
         [](frmBorrow &w) {
             // A return sends the returner in the place of the borrower and leaves the location
             // empty, with 1 as the second value.
             w.txtReturnedBy->setText("D'Souza");
             w.txtReturnedByCode->setText(" N1 ");
         },
         {"XR|1|R1|D`Souza||E1|N1"}, "E1|XRAY|SAVE RETURNED FILM; IDNUM:2400001"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM radiology.tbRadioFilmLoanItems");
        db().execute("DELETE FROM radiology.tbRadioFilmLoans");
        c.before();
        db().clearCalls();
        const bool returning = c.save.value(0).startsWith("XR|1");
        const auto &w = open("R1", [&](frmBorrow &w) {
            c.act(w);
            frame().messages.expect(returning ? "SAVING RETURNED FILM COMPLETED." : "SAVING BORROWED FILM COMPLETED.");
            w.cmdSave->click();
            EXPECT_FALSE(w.isVisible());
        });
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_EQ(saves(), c.save);
        EXPECT_EQ(audits(), QStringList{QLatin1String(c.audit)});
        EXPECT_TRUE(recordedCalls(db(), "radiology.sp_Radio_UpdateLogRemarks").contains("E1|Click Save; |0"));
    }
}

TEST_F(DbBorrow, AnApprovingAdministratorIsTheActingUser)
{
    // A1 has a password and a right the login accepts; SetupLoginID below makes the save ask for
    // that login.
    staff::addEmployee(db(), "A1", "pw", "IMG");
    staff::grantRight(db(), "A1", "A");
    core::state().setup.SetupLoginID = true;
    components::globals().DeptUser = std::make_unique<components::DeptUser>();
    frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) {
        QTest::keyClicks(d.txtEmployeeCode, "A1");
        QTest::keyClicks(d.txtPassword, "pw");
        d.cmdOK->click();
    });
    open("R1", [](frmBorrow &w) {
        frame().messages.expect("SAVING BORROWED FILM COMPLETED.");
        w.cmdSave->click();
    });
    // Field 5 is the acting user. The loan and the audit record take A1, while the log of the
    // click below keeps E1, who is logged in.
    EXPECT_EQ(saves().value(0).split('|').value(5), "A1");
    EXPECT_EQ(audits(), QStringList{"A1|XRAY|SAVE BORROWED FILM; IDNUM:2400001"});
    EXPECT_TRUE(recordedCalls(db(), "radiology.sp_Radio_UpdateLogRemarks").contains("E1|Click Save; |0"));
}

// Nothing is written and the window stays for another try.
TEST_F(DbBorrow, RefusedSaves)
{
    struct Case { const char *name; const char *request; std::function<void()> expect; };
    const Case cases[] = {
        {"request not found", "R8",
         [] { frame().messages.expect("Request R8 was not found. Nothing was saved."); }},
        {"the audit record fails", "R1",
         [this] {
             // The loan and its audit record stand or fall together: when the audit insert is
             // refused, loans() must still be 0.
             refuseWrites(database(), "build_file", "tbLogUserUpdate", "INSERT");
             frame().messages.expect("refused");
         }},
        {"administrator refused", "R1",
         [] {
             // SetupLoginID stays on after this case, so it has to be the last.
             core::state().setup.SetupLoginID = true;
             components::globals().DeptUser = std::make_unique<components::DeptUser>();
             frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) { d.cmdCancel->click(); });
             frame().messages.expect("Access denied!");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A request that is not found brings up the request search, which needs a handler here;
        // rejecting it leaves the window empty, with the heading row alone in the grid.
        if (QLatin1String(c.request) == QLatin1String("R8"))
            frame().windows.onShow<frmSearchRequest>([](frmSearchRequest &d) { d.reject(); });
        open(QLatin1String(c.request), [&](frmBorrow &w) {
            if (QLatin1String(c.request) == QLatin1String("R8")) {
                EXPECT_EQ(w.txtName->text(), "");
                EXPECT_EQ(w.txtRequestNum->text(), "");
                EXPECT_EQ(w.grdExams->Rows(), 1);
            }
            w.txtBorrowedBy->setText("DR. LIM");
            c.expect();
            w.cmdSave->click();
            EXPECT_TRUE(w.isVisible());
            w.cmdClose->click();
        });
        EXPECT_EQ(loans(), 0);
    }
}

TEST_F(DbBorrow, BorrowerAndReturnerPicks)
{
    codeSearch->answers[{1, "D1"}] = {.fill = [](FakeCodeSearch &s) { s.DoctorRecord = doctor(); }};
    // Answers a search without a code, which is what F2 makes; the code box holds D9 by then, for
    // which there is no answer.
    codeSearch->answers[{1, ""}] = {.fill = [](FakeCodeSearch &s) { s.DoctorRecord = doctor(); }};
    open("R1", [this](frmBorrow &w) {
        // By code: the found doctor's code and titled name.
        QTest::keyClicks(w.txtBorrowerCode, " D1 ");
        w.cmdSearchA->click();
        // The borrower's code is trimmed before the search, and the box is rewritten with the code
        // found.
        EXPECT_EQ(codeSearch->calls.back().criteria, "D1");
        EXPECT_TRUE(codeSearch->SearchMode);
        EXPECT_EQ(w.txtBorrowerCode->text(), "D1");
        EXPECT_EQ(w.txtBorrowedBy->text(), "DR. SANTOS, JOSE");

        // Not found: the message, the boxes as they were.
        w.txtBorrowerCode->setText("D9");
        frame().messages.expect("Invalid Code.");
        w.cmdSearchA->click();
        EXPECT_EQ(w.txtBorrowerCode->text(), "D9");
        EXPECT_EQ(w.txtBorrowedBy->text(), "DR. SANTOS, JOSE");

        // F2: the doctor's full name, the code box unchanged, on to the location.
        QFocusEvent in(QEvent::FocusIn);
        // The focus events are sent directly, so the hint in the status bar does not depend on the
        // window having the real focus.
        QApplication::sendEvent(w.txtBorrowedBy, &in);
        EXPECT_EQ(w.sbar->currentMessage(),
                  "Press <F2> for list of doctors, <F3> for list of Tavemo Users, or type name.");
        QTest::keyClick(w.txtBorrowedBy, Qt::Key_F2);
        EXPECT_EQ(w.txtBorrowedBy->text(), "SANTOS, JOSE REYES");
        EXPECT_EQ(w.txtBorrowerCode->text(), "D9");
        EXPECT_EQ(w.focusWidget(), w.txtLocation);
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(w.txtBorrowedBy, &out);
        EXPECT_EQ(w.sbar->currentMessage(), "");

        // F3: a user of the system; none chosen changes nothing.
        users->employee = Findora::EmployeeRecord{"4001", "AQUINO", "RIA", "M"};
        QTest::keyClick(w.txtBorrowedBy, Qt::Key_F3);
        EXPECT_EQ(w.txtBorrowedBy->text(), "AQUINO, RIA M");
        EXPECT_EQ(users->calls, QStringList{":203:1"});
        // From here the users' list returns false, as when nobody is picked.
        users->employee.reset();
        QTest::keyClick(w.txtBorrowedBy, Qt::Key_F3);
        EXPECT_EQ(w.txtBorrowedBy->text(), "AQUINO, RIA M");

        // "0" and Enter: a name typed by hand.
        w.txtBorrowedBy->setReadOnly(true);
        w.txtBorrowerCode->setText("0");
        QTest::keyClick(w.txtBorrowerCode, Qt::Key_Return);
        EXPECT_FALSE(w.txtBorrowedBy->isReadOnly());
        EXPECT_EQ(w.focusWidget(), w.txtBorrowedBy);
        w.txtBorrowedBy->setReadOnly(true);
        // The code must be exactly 0 to open the name box for typing; 01 leaves it read-only.
        w.txtBorrowerCode->setText("01");
        QTest::keyClick(w.txtBorrowerCode, Qt::Key_Return);
        EXPECT_TRUE(w.txtBorrowedBy->isReadOnly());

        // The name box takes 50 characters at most.
        w.txtLocation->clear();
        QTest::keyClicks(w.txtLocation, QString(60, QLatin1Char('W')));
        EXPECT_EQ(w.txtLocation->text().size(), 50);
        w.cmdClose->click();
    });

    // With a loan open the window starts in return mode, where the returner's boxes are enabled.
    lend("R1", "");
    open("R1", [this](frmBorrow &w) {
        // The returner's code is searched as typed, on Enter; a miss says nothing.
        QTest::keyClicks(w.txtReturnedByCode, "D1");
        QTest::keyClick(w.txtReturnedByCode, Qt::Key_Return);
        EXPECT_EQ(w.txtReturnedBy->text(), "DR. SANTOS, JOSE");
        // The blank is kept, unlike with the borrower's code, so the search for " D1" misses. The
        // code box stays as it was and no message is expected.
        w.txtReturnedByCode->setText(" D1");
        w.cmdSearchB->click();
        EXPECT_EQ(codeSearch->calls.back().criteria, " D1");
        EXPECT_EQ(w.txtReturnedByCode->text(), " D1");
        QTest::keyClick(w.txtReturnedBy, Qt::Key_F2);
        EXPECT_EQ(w.txtReturnedBy->text(), "SANTOS, JOSE REYES");
        // Unlike F2 in the borrower's box, this one does not move on to the location, which is
        // filled when lending.
        EXPECT_NE(w.focusWidget(), w.txtLocation);
        w.cmdClose->click();
    });
}

// A folder lent, one of its requests brought back, on the fixture's database.
TEST_F(DbBorrow, AFolderGoesOutAndComesBack)
{
    open("R1", [](frmBorrow &w) {
        w.txtBorrowedBy->setText("DR. LIM");
        w.txtLocation->setText("OPD");
        w.chkAll->setChecked(true);
        frame().messages.expect("SAVING BORROWED FILM COMPLETED.");
        w.cmdSave->click();
    });
    // Opened by R2, the window finds the loan named R3, and the return it saves covers the whole
    // folder and not R2 alone.
    open("R2", [](frmBorrow &w) {
        EXPECT_TRUE(w.ReturnMode);
        EXPECT_EQ(w.txtBorrowedBy->text(), "DR. LIM");
        EXPECT_TRUE(w.chkAll->isChecked());
        EXPECT_EQ(marks(w), "YYY");
        w.txtReturnedBy->setText("NURSE CRUZ");
        frame().messages.expect("SAVING RETURNED FILM COMPLETED.");
        w.cmdSave->click();
    });
    open("R2", [](frmBorrow &w) {
        EXPECT_FALSE(w.ReturnMode);
        EXPECT_FALSE(w.chkAll->isChecked());
        EXPECT_EQ(marks(w), "...");
        w.cmdClose->click();
    });
    const db::Recordset log =
        db().query("SELECT Action FROM build_file.tbLogUserUpdate WHERE Action LIKE 'SAVE%' ORDER BY Action");
    ASSERT_EQ(log.count(), 2);
    EXPECT_EQ(log.text(0, "Action"), "SAVE BORROWED FILM; IDNUM:2400001");
    EXPECT_EQ(log.text(1, "Action"), "SAVE RETURNED FILM; IDNUM:2400001");
    const db::Recordset loan = db().query("SELECT RequestNum, ReturnedBy FROM radiology.tbRadioFilmLoans");
    // The return fills in the loan's own row, so one row remains, named by R3, the last marked
    // request.
    ASSERT_EQ(loan.count(), 1);
    EXPECT_EQ(loan.text(0, "RequestNum"), "R3");
    EXPECT_EQ(loan.text(0, "ReturnedBy"), "NURSE CRUZ");
}

// Two workstations open R2 while its folder (R1 to R3, named R3) is out. A returns it; B, whose
// window loaded the loan before, types a returner and saves: B is refused, for the request it
// opened, with who returned the films and when, and keeps what was typed; A's return stands.
TEST_F(DbBorrow, AReturnAnotherWorkstationMadeFirstIsRefusedSayingWhoAndWhen)
{
    lend("R3", "R1|R2|R3");
    // B is built directly, beside the window that open() takes from ui::form, and loads the loan
    // before A returns it.
    frmBorrow b;
    b.RequestNum = "R2";
    b.Form_Load();
    b.show();
    ASSERT_TRUE(b.ReturnMode);
    open("R2", [](frmBorrow &a) {
        QTest::keyClicks(a.txtReturnedBy, "NURSE O'BRIEN");
        frame().messages.expect("SAVING RETURNED FILM COMPLETED.");
        a.cmdSave->click();
    });
    // B saves as another user, so E1 in the refusal has to come from the stored return and not
    // from the session.
    core::state().session.CurrentUser.employeecode = "E2";
    core::state().session.UserEmployeeCode = "E2";
    db().clearCalls();
    QTest::keyClicks(b.txtReturnedBy, "DR. LIM");
    frame().messages.expect(QStringLiteral("The films of request R2 were returned by NURSE O'BRIEN on %1 (entered by "
                                           "E1), after this window loaded them. Nothing was saved.")
                                .arg(rt::GeneralDate(TestDatabase::FixedNow)));
    b.cmdSave->click();
    EXPECT_TRUE(frame().messages.shown().back().text.startsWith("The films of request R2 were returned"));
    EXPECT_TRUE(b.isVisible());
    EXPECT_EQ(b.txtReturnedBy->text(), "DR. LIM");
    EXPECT_EQ(marks(b), "YYY");
    EXPECT_TRUE(audits().isEmpty());
    // The name as stored, read under a label of no name.
    const db::Recordset loan =
        db().query("SELECT RequestNum, ReturnedBy AS raw, ReturnedUser FROM radiology.tbRadioFilmLoans");
    ASSERT_EQ(loan.count(), 1);
    // The apostrophe is stored as a backquote, while the refusal above shows it as an apostrophe
    // again. E1 as the user tells that B wrote nothing over A's return.
    EXPECT_EQ(loan.text(0, "RequestNum") + "|" + loan.text(0, "raw") + "|" + loan.text(0, "ReturnedUser"),
              "R3|NURSE O`BRIEN|E1");
    b.close();
}

// A return saved with "Returned by" left empty is stored as left (the window checks nothing
// before it saves); B, whose window loaded the loan before, types a returner and saves:
// refused, saying when the films came back and who entered it, with no returner's name made up
// for the empty one, and B keeps what was typed.
TEST_F(DbBorrow, AReturnLeftWithoutAReturnerIsToldElsewhereByWhenAndWhoEnteredIt)
{
    lend("R1", "");
    frmBorrow b;
    b.RequestNum = "R1";
    b.Form_Load();
    b.show();
    ASSERT_TRUE(b.ReturnMode);
    open("R1", [](frmBorrow &a) {
        frame().messages.expect("SAVING RETURNED FILM COMPLETED.");
        QTest::mouseClick(a.cmdSave, Qt::LeftButton);
    });
    const db::Recordset loan = db().query("SELECT ReturnedBy, ReturnedUser, ReturnedDate FROM radiology.tbRadioFilmLoans");
    ASSERT_EQ(loan.count(), 1);
    // The date is stored even though the name is left empty, and B's refusal names this date and
    // the user who entered it.
    ASSERT_FALSE(loan.isNull(0, "ReturnedDate"));
    EXPECT_EQ(loan.text(0, "ReturnedBy") + "|" + loan.text(0, "ReturnedUser"), "|E1");

    core::state().session.CurrentUser.employeecode = "E2";
    core::state().session.UserEmployeeCode = "E2";
    QTest::keyClicks(b.txtReturnedBy, "DR. LIM");
    // With no returner stored the words "by ..." are left out, and the date and the user who
    // entered the return remain.
    frame().messages.expect(QStringLiteral("The films of request R1 were returned on %1 (entered by E1), after this "
                                           "window loaded them. Nothing was saved.")
                                .arg(rt::GeneralDate(TestDatabase::FixedNow)));
    QTest::mouseClick(b.cmdSave, Qt::LeftButton);
    frame().messages.verify();
    EXPECT_TRUE(b.isVisible());
    EXPECT_EQ(b.txtReturnedBy->text(), "DR. LIM");
    // E1 is still there, so B's attempt as E2 changed nothing in the return.
    EXPECT_EQ(db().query("SELECT ReturnedUser FROM radiology.tbRadioFilmLoans").text(0, "ReturnedUser"), "E1");
    b.close();
}

// The demo's loans, as the tour in the README shows them.
class DbDemoBorrow : public DbSessionTest
{
protected:
    // Starts from the demo contents and adds no loans of its own. The two searches are fakes
    // without answers, so a borrower's name in the window comes from the stored loan.
    DbDemoBorrow()
        : DbSessionTest(TestDatabase::Contents::Demo)
    {
        components::globals().CodeSearch = std::make_unique<FakeCodeSearch>();
        components::globals().Searcher = std::make_unique<FakeSearcher>();
        core::State &s = core::state();
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.session.UserEmployeeCode = "1001";
    }
    ~DbDemoBorrow() override { ui::windows().clear(); }
};

TEST_F(DbDemoBorrow, TheDemosLoansOpenAsTheTourSays)
{
    struct Case { const char *request; bool returning; bool byFolder; const char *borrower; };
    // A folder loan, a loan of a single request, and a request that is not out, which opens for
    // lending with an empty borrower.
    const Case cases[] = {
        {"XR-240002", true, true, "DR. PASCUAL, LOURDES"},
        {"XR-240003", true, false, "DR. CASTILLO, TERESA"},
        {"XR-240004", false, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.request);
        auto &w = ui::form<frmBorrow>();
        w.RequestNum = QLatin1String(c.request);
        frame().windows.onShow<frmBorrow>([&](frmBorrow &w) {
            EXPECT_EQ(w.ReturnMode, c.returning);
            EXPECT_EQ(w.chkAll->isChecked(), c.byFolder);
            EXPECT_EQ(w.txtBorrowedBy->text(), QLatin1String(c.borrower));
            EXPECT_FALSE(w.txtName->text().isEmpty());
            if (c.byFolder) {
                EXPECT_GE(w.grdExams->Rows(), 4);
                for (int row = 1; row < w.grdExams->Rows(); ++row)
                    EXPECT_EQ(w.grdExams->TextMatrix(row, frmBorrow::ExamFlag), "Y") << row;
            }
            w.cmdClose->click();
        });
        ui::showModal(w);
    }
}
