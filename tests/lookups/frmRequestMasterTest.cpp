/*
 * Each test opens the request search window modally and works it from a callback, the way a user
 * would, through its controls and keys. When the window closes, open() returns and the test reads
 * the choice left in the window's fields. What the window asked of the database is seen through
 * the recorded procedure calls, which searches() narrows to the request search. The window, its
 * radiologist pick list and the department buttons also read the global core::state(), so a test
 * sets the user or department there before it opens the window.
 */
#include "lookups/frmRequestMaster.h"
#include "lookups/frmSearchRadTechRMaster.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include "core/State.h"
#include "platform/ui/FlexGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The radiologist look-up and the department set-up can run procedures too, so searches() picks
// out its calls by this name.
const QString MasterSearch = QStringLiteral("radiology.spRadio_RequestMaster_New");

// X-ray lines: R1 of RAMOS (admitted, verified, read by D1), R2 of DIAZ (out-patient, draft, read
// by D2, no middle name), R3 of O'NEIL (walk-in, no result), R4 of " H4" with blanks around its
// request number. D1 is the radiologist record of employee E1; employee E2 has none.
class DbRequestMaster : public DbSessionTest
{
protected:
    DbRequestMaster()
    {
        rows::addDepartment(db(), {.gtype = 1, .revenueId = "XR", .form = "XRAY", .sectionName = "X-RAY"});
        const struct { const char *request, *hospNum, *idNum, *last, *first, *middle, *status, *rad; } lines[] = {
            {"R1", "H1", "A1", "RAMOS", "JOSEFINA", "CRUZ", "V", "D1"},
            {"R2", "H2", "O2", "DIAZ", "MARISOL", "", "Y", "D2"},
            {"R3", "H3", "CASH", "O'NEIL", "PAT", "LEE", "X", ""},
            {"R4 ", " H4", "CASH", "ZAMORA", "LUIS", "", "X", ""},
        };
        // An empty rad becomes a null RadCode, not an empty string, so R3 and R4 are lines without
        // a radiologist.
        for (const auto &l : lines)
            rows::addRequestLine(db(), {.requestNum = l.request, .hospNum = l.hospNum, .idNum = l.idNum, .status = l.status,
                                        .more = {{"LastName", l.last}, {"FirstName", l.first}, {"MiddleName", l.middle},
                                                 {"RadCode", *l.rad ? QVariant(l.rad) : QVariant()}}});
        rows::addAdmission(db(), {.idNum = "A1", .hospNum = "H1"});
        rows::addOutPatient(db(), {.idNum = "O2", .hospNum = "H2"});
        rows::addDoctor(db(), {.doctorId = "D1", .lastName = "VILLANUEVA", .firstName = "RAMON",
                               .more = {{"Radiologist", "Y"}, {"UserID", "E1"}}});
        rows::addDoctor(db(), {.doctorId = "D2", .lastName = "CASTILLO", .firstName = "TERESA", .middleName = "M",
                               .more = {{"Radiologist", "Y"}}});
        for (const char *employee : {"E1", "E2"})
            insert("password.tbPasswordMain", {{"EmployeeID", employee}, {"OriginalDepartment", "IMG"}});
        core::State &s = core::state();
        // E2 is the default user, so unticking "Show All Doctors" finds no radiologist record
        // unless a test switches to E1 first.
        s.session.CurrentUser.employeecode = QStringLiteral("E2");
        s.department.CurrentRevenueID = QStringLiteral("XR");
        s.department.CurrentDepartmentGtype = QStringLiteral("1");
        // Recording starts once the rows are in, so the recorded calls come from what a test does
        // and not from this set-up.
        db().setRecordCalls(true);
    }
    // Dropping the windows here keeps a choice or control state from one test out of the next,
    // since ui::form hands out a window that outlives its showing.
    ~DbRequestMaster() override { ui::windows().clear(); }

    // Shows the window with criteria already in place and runs act while it is up. The callback
    // must be registered before showModal, which returns only when the window has closed, so act
    // has to end by closing it or choosing a row. The returned reference stays usable afterwards
    // for reading Valid and the result fields.
    frmRequestMaster &open(const std::function<void(frmRequestMaster &)> &act, const QString &criteria = {})
    {
        auto &master = ui::form<frmRequestMaster>();
        master.SearchCriteria = criteria;
        frame().windows.onShow<frmRequestMaster>(act);
        ui::showModal(master);
        return master;
    }
    // Returns copies in the order of the calls, so back() is the latest search and an entry
    // already taken survives clearCalls(). The const_cast is there because db() is not callable on
    // a const fixture.
    std::vector<db::ProcedureCall> searches() const
    {
        std::vector<db::ProcedureCall> found;
        for (const db::ProcedureCall &call : const_cast<DbRequestMaster *>(this)->db().calls())
            if (call.name == MasterSearch)
                found.push_back(call);
        return found;
    }
    // Turns the bound values into text so that a test can compare them whatever their variant
    // type. The order is revenue id, search text, radiologist code, verified flag, patient type,
    // which is why tests read index 2 for the radiologist.
    static QStringList texts(const db::ProcedureCall &call)
    {
        QStringList values;
        for (const QVariant &v : call.arguments)
            values << v.toString();
        return values;
    }
    // Row 0 holds the captions, so the lines start at 1; column 5 is the request number, given
    // exactly as the grid holds it, with blanks.
    static QStringList listed(const frmRequestMaster &w)
    {
        QStringList requests;
        for (int row = 1; row < w.grdTable->Rows(); ++row)
            requests << w.grdTable->TextMatrix(row, 5);
        return requests;
    }
    // The match is exact, so the fourth line is found as "R4 " and not as "R4". A request that is
    // not listed gives -1.
    static int rowOf(const frmRequestMaster &w, const QString &request)
    {
        for (int row = 1; row < w.grdTable->Rows(); ++row)
            if (w.grdTable->TextMatrix(row, 5) == request)
                return row;
        return -1;
    }
};

// The criteria land in the search box, but the user still has to start the search. The radiologist
// code is locked because "Show All Doctors" starts ticked.
TEST_F(DbRequestMaster, OpeningFillsTheSearchBoxAndSearchesNothing)
{
    open([this](frmRequestMaster &w) {
        EXPECT_EQ(w.txtSearch->text(), "RAM");
        EXPECT_TRUE(w.ChkAll->isChecked());
        EXPECT_TRUE(w.rbInOutpatients->isChecked());
        EXPECT_FALSE(w.txtRadsCode->isEnabled());
        EXPECT_TRUE(searches().empty());
        EXPECT_EQ(w.grdTable->TextMatrix(0, 5).trimmed(), "Request Number");
        w.cmdClose->click();
    }, "RAM");
    // Leaving by Close must read as no choice to the caller.
    EXPECT_FALSE(ui::form<frmRequestMaster>().Valid);
}

// The search sends what the controls hold: the text without its surrounding blanks, the
// radiologist code only while a doctor filters, the verified flag and the patient type. Every
// value is bound, so an apostrophe finds its patient.
TEST_F(DbRequestMaster, TheSearchSendsTheControlsStates)
{
    // Picks the radio button for a case; the procedure gets an empty string for All, "1" for In
    // and "2" for Charge.
    enum Type { All, In, Charge };
    struct Case
    {
        const char *text;
        bool allDoctors;
        const char *radCode;
        bool verified;
        Type type;
        QStringList arguments;
        QStringList requests;
    };
    // The expected requests are in order of last name: an empty text gives DIAZ, O'NEIL, RAMOS,
    // ZAMORA, hence R2, R3, R1, "R4 ". The text may match a name or a hospital number, as "H2"
    // finds R2. R3 and R4 have neither an admission nor an out-patient record, so they drop out
    // under both patient types.
    const Case cases[] = {
        {"  RAM ", true, "", false, All, {"XR", "RAM", "", "0", ""}, {"R1"}},
        {"", true, "D1", false, All, {"XR", "", "", "0", ""}, {"R2", "R3", "R1", "R4 "}},   // every doctor: no code
        {"", false, "D2", false, All, {"XR", "", "D2", "0", ""}, {"R2"}},
        {"", true, "", true, All, {"XR", "", "", "1", ""}, {"R1"}},
        {"", true, "", false, In, {"XR", "", "", "0", "1"}, {"R1"}},
        {"", true, "", false, Charge, {"XR", "", "", "0", "2"}, {"R2"}},
        {"H2", true, "", false, All, {"XR", "H2", "", "0", ""}, {"R2"}},
        {"O'NE", true, "", false, All, {"XR", "O'NE", "", "0", ""}, {"R3"}},
    };
    open([&](frmRequestMaster &w) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.text) + "/" + c.radCode);
            w.txtSearch->setText(QString::fromLatin1(c.text));
            w.ChkAll->setChecked(c.allDoctors);
            w.chkVerified->setChecked(c.verified);
            (c.type == In ? w.rbInpatients : c.type == Charge ? w.rbChargePatients : w.rbInOutpatients)->setChecked(true);
            {
                // The code is set with signals blocked, so that nothing connected to the box
                // reacts and the case starts from exactly these control states.
                const QSignalBlocker block(w.txtRadsCode);
                w.txtRadsCode->setText(QString::fromLatin1(c.radCode));
            }
            // Changing the controls above can start searches of its own, so the record is emptied
            // here and the single call counted below is the one from SearchPatients.
            db().clearCalls();
            w.SearchPatients();
            ASSERT_EQ(searches().size(), 1u);
            EXPECT_EQ(texts(searches()[0]), c.arguments);
            EXPECT_EQ(listed(w), c.requests);
            // The code box is open for input only while a doctor filters, whatever text it holds.
            EXPECT_EQ(w.txtRadsCode->isEnabled(), !c.allDoctors);
        }
        w.cmdClose->click();
    });
}

TEST_F(DbRequestMaster, EnterAndThePatientTypesSearch)
{
    open([this](frmRequestMaster &w) {
        // Real key events are used because the box turns typed letters into capitals: "ra" becomes
        // "RA".
        QTest::keyClicks(w.txtSearch, QStringLiteral("ra"));
        EXPECT_EQ(w.txtSearch->text(), "RA");
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        // Exactly one search shows that typing the two letters started none; only Enter did.
        ASSERT_EQ(searches().size(), 1u);
        EXPECT_EQ(listed(w), QStringList{"R1"});
        w.rbInpatients->click();
        w.chkVerified->click();
        // The in-patient button and the verified box each search at once: one from Enter plus two
        // clicks makes three.
        EXPECT_EQ(searches().size(), 3u);
        w.cmdClose->click();
    });
}

// Unticking "Show All Doctors" takes the user's own radiologist record; a user without one is
// passed over silently the first time in an opening and told from the second time on.
TEST_F(DbRequestMaster, UntickingShowAllDoctorsTakesTheUsersRadiologist)
{
    // Employee E1 owns doctor record D1, so the untick can fill the filter by itself.
    core::state().session.CurrentUser.employeecode = QStringLiteral("E1");
    open([this](frmRequestMaster &w) {
        w.ChkAll->click();
        EXPECT_EQ(w.txtRadsCode->text(), "D1");
        EXPECT_EQ(w.txtRadsName->text(), "VILLANUEVA, RAMON");
        EXPECT_TRUE(w.txtRadsName->isEnabled());
        EXPECT_FALSE(w.ChkAll->isChecked());
        // Guards the back() calls that follow, which would be undefined on an empty vector. The
        // number of searches is left open; only the last one has to carry D1.
        ASSERT_FALSE(searches().empty());
        EXPECT_EQ(texts(searches().back())[2], "D1");
        EXPECT_EQ(listed(w), QStringList{"R1"});
        w.cmdClose->click();
    });
}

TEST_F(DbRequestMaster, AUserWithoutARadiologistRecordIsToldTheSecondTime)
{
    const auto untickTwice = [this](frmRequestMaster &w) {
        // The list of shown messages keeps growing across openings, so each opening compares with
        // its own starting count and not with zero.
        const size_t before = frame().messages.shown().size();
        w.ChkAll->click();                       // silent
        EXPECT_EQ(frame().messages.shown().size(), before);
        EXPECT_EQ(w.txtRadsCode->text(), "");
        // With no record to take, the search still runs and sends an empty code, so no doctor is
        // filtered.
        EXPECT_EQ(texts(searches().back())[2], "");
        w.ChkAll->click();
        // The click before this one ticks the box again; the next is the second untick. The
        // message has to be expected beforehand, because it appears while that click is still
        // being handled.
        frame().messages.expect("No Logged In Radiologist detected. Kindly select a Radiologist to further filter search");
        w.ChkAll->click();
        EXPECT_EQ(frame().messages.shown().size(), before + 1);
        EXPECT_EQ(w.txtRadsName->text(), "");
        w.cmdClose->click();
    };
    open(untickTwice);
    // A new opening starts silent again.
    open(untickTwice);
}

TEST_F(DbRequestMaster, TheRadiologistPickListFillsTheFilter)
{
    open([this](frmRequestMaster &w) {
        w.ChkAll->click();   // no record of her own: the boxes open empty
        // The pick list opens modally inside the key press further down, so its callback must be
        // waiting before that. When keyClick returns, the pick is made and the request list has
        // been searched again.
        frame().windows.onShow<frmSearchRadTechRMaster>([this, &w](frmSearchRadTechRMaster &pick) {
            ASSERT_FALSE(db().calls().empty());
            // The box held " CAS ", so the pick list gets the text trimmed and has already
            // searched with it on opening.
            EXPECT_EQ(db().calls().back().arguments, (std::vector<QVariant>{"3", "CAS"}));
            EXPECT_EQ(pick.lblTotal->text(), "Total Records Listed :  1");
            EXPECT_EQ(pick.grdSelect->TextMatrix(1, 1), "CASTILLO, TERESA M");
            // Each key searches the text it leaves; a miss keeps the count.
            QTest::keyClicks(pick.txtSearch, QStringLiteral("Z"));
            EXPECT_EQ(db().calls().back().arguments, (std::vector<QVariant>{"3", "CASZ"}));
            EXPECT_EQ(pick.grdSelect->TextMatrix(0, 1).trimmed(), "Code");
            EXPECT_EQ(pick.grdSelect->TextMatrix(1, 1), "");
            EXPECT_EQ(pick.lblTotal->text(), "Total Records Listed :  1");
            // Takes the "Z" away again, so the list is back to "CAS" and row 1 holds CASTILLO for
            // the selection.
            QTest::keyClick(pick.txtSearch, Qt::Key_Backspace);
            pick.grdSelect->setRow(1);
            // Leaves only what Select causes, so the count below shows that one pick starts one
            // request search, with D2 as its code.
            db().clearCalls();
            pick.cmdSelect->click();
            EXPECT_EQ(w.txtRadsName->text(), "CASTILLO, TERESA M");
            EXPECT_EQ(w.txtRadsCode->text(), "D2");
            ASSERT_EQ(searches().size(), 1u);
            EXPECT_EQ(texts(searches()[0])[2], "D2");
        });
        w.txtRadsCode->setText(QStringLiteral(" CAS "));
        QTest::keyClick(w.txtRadsCode, Qt::Key_Return);
        EXPECT_EQ(listed(w), QStringList{"R2"});

        // The second visit is closed without a pick, and the filter must keep the radiologist
        // chosen before.
        frame().windows.onShow<frmSearchRadTechRMaster>([](frmSearchRadTechRMaster &pick) { pick.cmdClose->click(); });
        w.cmdSearchRad->click();
        EXPECT_EQ(w.txtRadsCode->text(), "D2");
        EXPECT_EQ(w.txtRadsName->text(), "CASTILLO, TERESA M");
        w.cmdClose->click();
    });
}

TEST_F(DbRequestMaster, SelectHandsBackTheChosenRow)
{
    // R1 covers a full name, R2 a missing middle name, and the fourth line blanks: its result code
    // keeps the leading blank as " H4", while its request code comes back as "R4".
    const struct { const char *request; const char *resultCode, *recordName, *requestCode; } cases[] = {
        {"R1", "H1", "RAMOS, JOSEFINA CRUZ", "R1"},
        {"R2", "H2", "DIAZ, MARISOL", "R2"},          // no middle name: no trailing blank
        {"R4 ", " H4", "ZAMORA, LUIS", "R4"},         // the code as shown, the request trimmed
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.request);
        auto &master = open([&](frmRequestMaster &w) {
            // Opening searches nothing, so the list must be filled before a row can be found in
            // it.
            w.SearchPatients();
            w.grdTable->setRow(rowOf(w, c.request));
            w.cmdSelect->click();
        });
        EXPECT_TRUE(master.Valid);
        EXPECT_EQ(master.ResultCode, c.resultCode);
        EXPECT_EQ(master.RecordName, c.recordName);
        EXPECT_EQ(master.RequestCode, c.requestCode);
        // R1 was read by D1, yet RadCode is empty: it hands back the doctor filter, which is off
        // here, and not the radiologist of the chosen line.
        EXPECT_EQ(master.RadCode, "");
    }
    // With E1 the untick filters by D1 and lists only R1, so row 1 is that line, and D1 comes back
    // as RadCode.
    core::state().session.CurrentUser.employeecode = QStringLiteral("E1");
    auto &master = open([&](frmRequestMaster &w) {
        w.ChkAll->click();
        w.grdTable->setRow(1);
        // The key goes to the grid's focus proxy, the widget that takes its keyboard input. Enter
        // there chooses the row just as the Select button does.
        QTest::keyClick(w.grdTable->focusProxy(), Qt::Key_Return);
    });
    EXPECT_TRUE(master.Valid);
    EXPECT_EQ(master.RadCode, "D1");
}

TEST_F(DbRequestMaster, SelectOnAnEmptiedListDoesNothing)
{
    auto &master = open([](frmRequestMaster &w) {
        // Select stays enabled with no lines, here and after a search that finds nobody, so the
        // click itself has to be harmless: the window stays open and nothing is chosen.
        w.cmdSelect->click();                     // nothing searched yet
        EXPECT_TRUE(w.isVisible());
        w.txtSearch->setText(QStringLiteral("NOBODY"));
        w.SearchPatients();
        EXPECT_EQ(w.grdTable->TextMatrix(0, 1).trimmed(), "Code");
        // No rows beyond the fixed ones means that the miss emptied the list, and the captions in
        // row 0 are still there.
        EXPECT_EQ(w.grdTable->Rows(), w.grdTable->FixedRows()) << "the captions over no line";
        EXPECT_TRUE(w.cmdSelect->isEnabled());
        w.cmdSelect->click();
        QTest::keyClick(w.grdTable->focusProxy(), Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        w.close();
    });
    EXPECT_FALSE(master.Valid);
    EXPECT_EQ(master.ResultCode, "");
}

TEST_F(DbRequestMaster, TheWindowKeepsItsPlace)
{
    open([](frmRequestMaster &w) {
        w.resize(900, 640);
        w.cmdClose->click();
    });
    // Drops the window between the two openings, so that the size must come from what was kept on
    // closing and not from the same window still being around.
    ui::windows().clear();
    open([](frmRequestMaster &w) {
        EXPECT_EQ(w.size(), QSize(900, 640));
        w.cmdClose->click();
    });
}

// With unified sections the user's first ten departments are buttons; the current one is chosen
// and switched to, and one beyond the tenth chooses none and stays current.
TEST_F(DbRequestMaster, DepartmentButtonsShowTheFirstTenDepartments)
{
    core::state().setup.SetupUnifiedSections = true;
    core::state().session.CurrentUser.employeecode = QStringLiteral("E1");
    // These ten departments and XR from the fixture make eleven, one more than there are buttons,
    // so D11 is the one left out.
    for (int gtype = 2; gtype <= 11; ++gtype)
        rows::addDepartment(db(), {.gtype = gtype, .revenueId = QStringLiteral("D%1").arg(gtype),
                                   .form = QStringLiteral("F%1").arg(gtype), .sectionName = QStringLiteral("S%1").arg(gtype)});
    // A chosen value of 0 means that no button is checked. Type 3 has a button, so opening moves
    // the current revenue id from XR to D3; type 11 has none, so XR stays.
    const struct { const char *gtype; int chosen; const char *current; } cases[] = {
        {"3", 3, "D3"},
        {"11", 0, "XR"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.gtype);
        core::state().setup.SetupUnifiedSections = true;   // the switch to D3 read D3's setup
        core::state().department.CurrentDepartmentGtype = QString::fromLatin1(c.gtype);
        // The first round leaves D3 as current, so XR is put back, or the second round could not
        // show that it is left alone.
        core::state().department.CurrentRevenueID = QStringLiteral("XR");
        open([&](frmRequestMaster &w) {
            QStringList shown;
            int chosen = 0;
            // The buttons count from 1, which leaves 0 free to mean none. isHidden() asks whether
            // the button itself was hidden, not whether it can be seen on screen.
            for (size_t i = 1; i < w.optDepartment.size(); ++i) {
                if (!w.optDepartment[i]->isHidden())
                    shown << w.optDepartment[i]->text();
                if (w.optDepartment[i]->isChecked())
                    chosen = int(i);
            }
            EXPECT_EQ(shown, (QStringList{"XR", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9", "D10"}));
            EXPECT_EQ(chosen, c.chosen);
            EXPECT_EQ(core::state().department.CurrentRevenueID, c.current);
            w.cmdClose->click();
        });
    }
}

} // namespace
