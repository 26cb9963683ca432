/*
 * Opens the pharmacy and supply request windows modally on a seeded database and checks how they
 * find a patient, save, delete and write their log text. A test's work runs in the callback given
 * to open(), while the window is shown, and dialogs and messages are announced before the action
 * that raises them. In-patients come from FakeSearcher, out-patients from the tables by way of
 * clsOutpatientSearch and the list in frmRegisteredOPD. Results are read back from the window,
 * from station.tbNurseLogbook and from the user's login row, whose Remarks gather the log text
 * over a whole test.
 */
#include "sources/SupplyRequestWindow.h"
#include "sources/clsOutpatientSearch.h"
#include "sources/frmCSEntry.h"
#include "sources/frmPHEntry.h"
#include "sources/frmRegisteredOPD.h"

#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/components/DeptUser.h"
#include "platform/components/frmDeptUserLogin.h"
#include "platform/components/clsFindora.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "support/RefusedWrites.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using G = SupplyRequestGrid;

namespace {

enum class Kind { Pharmacy, Supply };

const char *name(Kind kind)
{
    return kind == Kind::Pharmacy ? "pharmacy" : "supply";
}

// The in-patient search: the admission the test names, or nothing; each search is recorded.
class FakeSearcher final : public Findora::clsFindora
{
public:
    void Initialize_Classes() override {}
    bool SearchListing(const QString &, int, bool) override { return false; }
    bool PatientListing(const QString &criteria, int searchType, bool) override
    {
        // Noted before the answer is decided, so a search that finds nothing is recorded too. An
        // entry reads criteria, colon, search type, such as "NAVARRO:205".
        calls << QStringLiteral("%1:%2").arg(criteria).arg(searchType);
        if (!admission)
            return false;
        // Set only on a hit; after a miss it still holds what it held before, so the return value
        // has to be checked first.
        Inpatient = *admission;
        return true;
    }
    bool FileNumFound(const QString &) override { return false; }

    // Empty means the search finds nobody. Tests reset it at the start of a pass, because the
    // searcher outlives the windows.
    std::optional<Findora::InpatientRecord> admission;
    QStringList calls;
};

// Out-patients: SORIANO (26101OP, registered today at 14:05, civil status unknown), SORIANO's
// older visit 25901OP (closed last month), SANTOS (26102OP, revoked), MENDOZA (26103OP, bill
// closed yesterday), PASCUAL (26104OP, owing 480 on an older visit). Admissions 2610001 (open),
// 2610002 (cash basis) and 2610003 (pharmacy account closed).
class DbSupplyRequestWindow : public DbSessionTest
{
protected:
    DbSupplyRequestWindow()
    {
        // Dates are counted from the fixed test time, so "today" and "yesterday" do not depend on
        // the day the tests run.
        const QDate today = TestDatabase::FixedNow.date();
        // A null civil status is stored as NULL and not as an empty text; the look-up test relies
        // on that for SORIANO.
        const struct { const char *hospNum, *last, *civil; } people[] = {
            {"H1", "SORIANO", nullptr}, {"H2", "SANTOS", "2"}, {"H3", "MENDOZA", "1"}, {"H4", "PASCUAL", "1"}};
        for (const auto &p : people)
            insert("patient_data.tbMaster", {{"HospNum", p.hospNum}, {"LastName", p.last}, {"FirstName", "ANA"},
                                             {"MiddleName", "CRUZ"}, {"CivilStatus", p.civil ? QVariant(p.civil) : QVariant()}});
        // An empty {} is a null date and time, which leaves the billing date unset; that is what
        // makes a registration current.
        const struct { const char *idNum, *hospNum, *status; QDateTime admitted, billed; } visits[] = {
            {"26101OP", "H1", nullptr, QDateTime(today, QTime(14, 5)), {}},
            {"25901OP", "H1", nullptr, QDateTime(today.addDays(-30), QTime(9, 0)), QDateTime(today.addDays(-29), QTime(9, 0))},
            {"26102OP", "H2", "R", QDateTime(today, QTime(8, 0)), {}},
            {"26103OP", "H3", nullptr, QDateTime(today.addDays(-1), QTime(8, 0)), QDateTime(today.addDays(-1), QTime(17, 0))},
            {"26104OP", "H4", nullptr, QDateTime(today, QTime(9, 30)), {}},
        };
        for (const auto &v : visits)
            insert("patient_data.tbOutPatient", {{"IDNum", v.idNum}, {"HospNum", v.hospNum}, {"AdmDate", v.admitted},
                                                 {"BillingDate", v.billed},
                                                 {"OPDStatus", v.status ? QVariant(v.status) : QVariant()}});
        // The debt is on 25904OP, which has no row among the visits above. It shares only the
        // hospital number H4 with 26104OP, and that is enough for the warning when 26104OP is
        // picked.
        insert("patient_data.tbAccountBalance", {{"IDNum", "25904OP"}, {"HospNum", "H4"}, {"Balance", pesos(480)}});
        const struct { const char *idNum; int cashBasis, pharmacyOpen; } accounts[] = {
            {"2610001", 0, 1}, {"2610002", 1, 1}, {"2610003", 0, 0}};
        for (const auto &a : accounts)
            insert("patient_data.tbPatient2", {{"IDNum", a.idNum}, {"Askcashbasis", a.cashBasis}, {"OkeyPH", a.pharmacyOpen}});
        // Gives 2610001 an attending doctor; saved lines are expected to carry this D0004 as their
        // DoctorID.
        insert("patient_data.tbPatient", {{"IDNum", "2610001"}, {"HospNum", "H5"}, {"AttendingDR1", "D0004"}});
        // The windows add their log text to the Remarks of this row. It starts empty, so a test
        // can compare the text from its beginning.
        insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "E1"}, {"LogInDate", TestDatabase::FixedNow},
                                                   {"Remarks", ""}});
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        s.department.CurrentRevenueID = "XR";
        auto searcher = std::make_unique<FakeSearcher>();
        // The local variable hides the member of the same name, hence this->. The plain pointer is
        // taken before ownership moves to the globals.
        this->searcher = searcher.get();
        components::globals().Searcher = std::move(searcher);
    }

    static SupplyRequestWindow &window(Kind kind)
    {
        return kind == Kind::Pharmacy ? static_cast<SupplyRequestWindow &>(ui::form<frmPHEntry>())
                                      : ui::form<frmCSEntry>();
    }
    // Opens the window, lets `act` work on it, and says whether it was still open afterwards.
    bool open(Kind kind, const std::function<void(SupplyRequestWindow &)> &act)
    {
        // Set by the callback, which captures it by reference and runs inside showModal below, so
        // it holds its final value when that call returns.
        bool stayed = false;
        const auto run = [&](SupplyRequestWindow &w) {
            act(w);
            stayed = w.isVisible();
            // Closed here if the test left it open, because the modal call does not return while
            // the window is up.
            if (stayed)
                w.close();
        };
        if (kind == Kind::Pharmacy)
            frame().windows.onShow<frmPHEntry>(run);
        else
            frame().windows.onShow<frmCSEntry>(run);
        ui::showModal(window(kind));
        frame().windows.verify();
        return stayed;
    }
    static void type(SupplyRequestWindow &w, const QString &name)
    {
        w.txtPname->setText(name);
        QTest::keyClick(w.txtPname, Qt::Key_Return);
    }
    // A line typed straight into the grid, as the editor leaves a picked one: quantity 2 at the
    // unit price, its Amount cell left with a text the save never reads.
    static void line(SupplyRequestWindow &w, int row, const char *code, const char *unitPrice)
    {
        FlexGrid &g = *w.mshflexEntry;
        // Row 0 is the header, so a line at row n needs n + 1 rows.
        if (g.Rows() <= row)
            g.setRows(row + 1);
        // In column order from the line number to the unit price. With a unit price of "10" the
        // save must write 2 * 10 = 20; the 999 in the Amount cell would stand out at once if it
        // were stored.
        const QString cells[] = {QString::number(row), code, "ITEM " + QString(code), "TID", "2", "999", "AFTER MEALS",
                                 "0", unitPrice};
        for (int c = 0; c < 9; ++c)
            g.setTextMatrix(row, c, cells[c]);
    }
    QString logText() { return db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin").text(0, "Remarks"); }
    int logLines() { return db().query("SELECT COUNT(*) AS n FROM station.tbNurseLogbook").integer(0, "n"); }

    FakeSearcher *searcher = nullptr;
};

} // namespace

TEST_F(DbSupplyRequestWindow, TheLookUpTakesTheOneRegistrationOrTheOnePicked)
{
    struct Case
    {
        const char *why;
        const char *number;
        int list;               // -1 no list; 0 closed; else the row picked
        bool goneFirst;         // the picked registration is deleted before the pick
        bool found;
        const char *idNum;
    };
    // The list appears whenever the typed number does not settle on one registration: an empty
    // text, "261", which fits more than one, and "99999OP", which fits none. Closing it without a
    // pick fails the look-up and leaves Idnumber() empty.
    const Case cases[] = {
        {"one registration", "26101OP", -1, false, true, "26101OP"},
        {"none: picked", "", 1, false, true, "26101OP"},
        {"two: picked", "261", 1, false, true, "26101OP"},
        {"none: closed", "99999OP", 0, false, false, ""},
        {"picked, then gone", "", 1, true, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // The list is announced only for the rows that should open it; "26101OP" has to be found
        // without it.
        if (c.list >= 0) {
            frame().windows.onShow<frmRegisteredOPD>([&](frmRegisteredOPD &w) {
                if (c.list == 0) {
                    w.cmdClose->click();
                    return;
                }
                w.txtSearch->setText("SOR");
                w.chkCurrent->click();      // every registration: SORIANO's two, the latest first
                w.grdList->setRow(c.list);
                ASSERT_EQ(w.grdList->TextMatrix(c.list, 1), "26101OP");
                if (c.goneFirst) {
                    // The registration is renamed while the list still shows it, so the pick
                    // refers to a number that is no longer in the table. The message is expected
                    // here because the click below raises it.
                    db().execute("UPDATE patient_data.tbOutPatient SET IDNum = 'GONE' WHERE IDNum = '26101OP'");
                    frame().messages.expect("The registration chosen is no longer on file.");
                }
                w.cmdSelect->click();
            });
        }
        clsOutpatientSearch search;
        EXPECT_EQ(search.ValidatePatient(c.number), c.found);
        frame().windows.verify();
        frame().messages.verify();
        EXPECT_EQ(search.Idnumber(), c.idNum);
        // Puts the number back for the look-ups after the loop, which ask for 26101OP again.
        if (c.goneFirst)
            db().execute("UPDATE patient_data.tbOutPatient SET IDNum = '26101OP' WHERE IDNum = 'GONE'");
    }

    clsOutpatientSearch search;
    ASSERT_TRUE(search.ValidatePatient("26101OP"));
    EXPECT_EQ(search.HospitalNumber(), "H1");
    EXPECT_EQ(search.LastName(), "SORIANO");
    EXPECT_EQ(search.AdmDate(), TestDatabase::FixedNow.date().toString("MM/dd/yyyy"));
    // The stored 14:05 in twelve-hour form, with no space before PM, unlike the date column of the
    // pick list, which has one.
    EXPECT_EQ(search.AdmTime(), "02:05PM");
    EXPECT_EQ(search.DcrDate(), "");
    EXPECT_EQ(search.DcrTime(), "");
    EXPECT_EQ(search.BillingDate(), "");
    // SORIANO's civil status is stored as NULL and is read as "1".
    EXPECT_EQ(search.CivilStatus(), "1");
    ASSERT_TRUE(search.ValidatePatient("26103OP"));
    EXPECT_EQ(search.BillingDate(), TestDatabase::FixedNow.date().addDays(-1).toString("MM/dd/yyyy"));
}

TEST_F(DbSupplyRequestWindow, ThePickListSearchesCurrentRegistrationsByNameOrNumber)
{
    frmRegisteredOPD &w = ui::form<frmRegisteredOPD>();
    const auto listed = [&w] {
        QStringList numbers;
        // Starts below the header, so a list without registrations gives an empty text.
        for (int r = 1; r < w.grdList->Rows(); ++r)
            numbers << w.grdList->TextMatrix(r, 1);
        return numbers.join(',');
    };
    // Runs inside the showModal call further down, after PatientRecord has been set to "sor",
    // which the search box shows as "SOR".
    frame().windows.onShow<frmRegisteredOPD>([&](frmRegisteredOPD &) {
        EXPECT_TRUE(w.chkCurrent->isChecked());
        EXPECT_EQ(w.cmbSearch->currentText(), "Last Name");
        EXPECT_EQ(w.txtSearch->text(), "SOR");
        // SORIANO's other visit, 25901OP, has a billing date, so it stays out while only current
        // registrations are listed and joins in once the box is unticked.
        EXPECT_EQ(listed(), "26101OP") << "current registrations whose last name begins with the text";
        EXPECT_EQ(w.grdList->Cols(), 6);
        EXPECT_EQ(w.grdList->TextMatrix(0, 1), "Adm #");
        EXPECT_EQ(w.grdList->TextMatrix(0, 5), "Adm. Date");
        // The registration's date and time as the program's lists write them.
        EXPECT_EQ(w.grdList->TextMatrix(1, 5), TestDatabase::FixedNow.date().toString("MM/dd/yyyy") + " 02:05 PM");
        EXPECT_EQ(w.grdList->ColWidth(2), 2000);
        EXPECT_TRUE(w.cmdSelect->isEnabled());

        w.chkCurrent->click();
        EXPECT_EQ(listed(), "26101OP,25901OP");
        // Index 1 searches by registration number instead of last name.
        w.cmbSearch->setCurrentIndex(1);
        w.txtSearch->clear();
        QTest::keyClicks(w.txtSearch, "26104op");
        EXPECT_EQ(listed(), "26101OP,25901OP") << "a new key waits for Enter";
        // Enter runs the search, and the number typed in lower case finds 26104OP.
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        EXPECT_EQ(listed(), "26104OP");
        QTest::keyClick(w.txtSearch, Qt::Key_Down);
        EXPECT_EQ(w.grdList->Row(), 1);
        // The unpaid bill is a warning and not a refusal: the pick still goes through, as Valid
        // and ResultCode show below.
        frame().messages.expect("The patient has unpaid bill of 480");
        w.cmdSelect->click();
    });
    w.PatientRecord = "sor";
    w.PatientType = "I";   // accepted and ignored: still every out-patient's current registration
    ui::showModal(w);
    frame().windows.verify();
    EXPECT_TRUE(w.Valid);
    EXPECT_EQ(w.ResultCode, "26104OP");

    frame().windows.onShow<frmRegisteredOPD>([&](frmRegisteredOPD &) {
        EXPECT_EQ(listed(), "");
        EXPECT_FALSE(w.cmdSelect->isEnabled()) << "nothing to pick";
        // Enter on a list without rows must neither pick something nor close the window.
        QTest::keyClick(w.grdList, Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        w.cmdClose->click();
    });
    // The same form is shown a second time, so Valid and ResultCode still hold the first pick
    // unless this run clears them.
    w.PatientRecord = "NOBODY";
    ui::showModal(w);
    frame().windows.verify();
    EXPECT_FALSE(w.Valid);
    EXPECT_EQ(w.ResultCode, "");
}

TEST_F(DbSupplyRequestWindow, APatientIsAcceptedOrRefusedAsTheWindowChecksHim)
{
    // Which patient option is ticked when the name is entered; None unticks them all.
    enum class Search { Confined, Opd, None };
    struct Case
    {
        const char *why;
        Kind kind;
        Search search;
        const char *admission;       // the in-patient search's answer
        const char *typed;
        const char *pick;            // the registration picked in the list; empty: no list
        const char *refusal;         // empty: accepted
        // What the boxes show afterwards. A refused patient leaves number and room empty, and the
        // name box keeps the text as typed.
        const char *idNum, *room, *name;
    };
    // The windows check differently. Under cash basis 2610002 is accepted by the pharmacy and
    // refused by the supply. For an out-patient the pharmacy opens the list even when a full
    // number was typed, while the supply looks the number up directly.
    const Case cases[] = {
        {"confined", Kind::Pharmacy, Search::Confined, "2610001", " NAVARRO ", "", "", "2610001", "C", "NAVARRO, ELENA GO"},
        {"confined under cash basis", Kind::Pharmacy, Search::Confined, "2610002", "AQUINO", "", "", "2610002", "C", "NAVARRO, ELENA GO"},
        {"confined under cash basis", Kind::Supply, Search::Confined, "2610002", "AQUINO", "",
         "Patient's account has been placed under cash basis.", "", "", "AQUINO"},
        {"confined, account closed", Kind::Supply, Search::Confined, "2610003", "FLORES", "",
         "Patient's account has already been closed.", "", "", "FLORES"},
        {"confined, open account", Kind::Supply, Search::Confined, "2610001", " NAVARRO ", "", "", "2610001", "C", "NAVARRO, ELENA GO"},
        {"OPD, always the list", Kind::Pharmacy, Search::Opd, "", "26101OP", "26101OP", "", "26101OP", "OPD", "SORIANO , ANA CRUZ"},
        {"OPD by the typed number", Kind::Supply, Search::Opd, "", "26101OP", "", "", "26101OP", "OPD", "SORIANO , ANA CRUZ"},
        {"OPD, bill closed", Kind::Supply, Search::Opd, "", "26103OP", "", "Cannot post charges because the patient's account has already been closed.", "", "", "26103OP"},
        {"OPD, revoked", Kind::Pharmacy, Search::Opd, "", "", "26102OP", "Patient's Registration is Revoked.", "", "", ""},
        {"OPD under cash basis", Kind::Supply, Search::Opd, "", "26104OP", "", "Cannot post charges because the patient's account has been made under cash basis.", "", "", "26104OP"},
        // No search at all: the patient accepted before stays.
        {"no patient type", Kind::Supply, Search::None, "", "X", "", "Please select Patient Classification.", "2600009", "A", "X"},
    };
    // Gives 26104OP an account row whose Askcashbasis is NULL, and the supply window refuses him
    // as under cash basis. 26101OP has no account row at all and is accepted.
    insert("patient_data.tbPatient2", {{"IDNum", "26104OP"}, {"Askcashbasis", QVariant()}});
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.why << " " << name(c.kind));
        searcher->admission.reset();
        if (*c.admission)
            searcher->admission = Findora::InpatientRecord{{.Idnumber = c.admission, .HospitalNumber = "H5",
                                                            .LastName = "NAVARRO", .FirstName = "ELENA",
                                                            .MiddleName = "GO"},
                                                           "W202", "C"};
        if (*c.pick) {
            frame().windows.onShow<frmRegisteredOPD>([&](frmRegisteredOPD &l) {
                l.cmbSearch->setCurrentIndex(1);
                l.txtSearch->setText(c.pick);
                l.chkCurrent->click();      // unticked: every registration, the revoked one too
                l.cmdSelect->click();
            });
        }
        open(c.kind, [&](SupplyRequestWindow &w) {
            // Without a patient the grid and the Save button are disabled; accepting the earlier
            // patient below is what enables them.
            EXPECT_FALSE(w.mshflexEntry->isEnabled());
            EXPECT_FALSE(w.cmdMedOption[0]->isEnabled());
            // A patient accepted before, with no line typed for him yet.
            w.acceptPatient("H9", "2600009", "EARLIER", "A", false);
            if (c.search == Search::Opd)
                w.optType[1]->setChecked(true);
            if (c.search == Search::None) {
                // Qt ignores an attempt to untick the checked button of an exclusive group, so the
                // exclusiveness is lifted first. optType[2] is the option ticked when the window
                // opens.
                w.optType[2]->setAutoExclusive(false);
                w.optType[2]->setChecked(false);
            }
            if (*c.refusal)
                frame().messages.expect(c.refusal);
            type(w, c.typed);
            frame().messages.verify();
            EXPECT_EQ(w.txtIdNum->text(), c.idNum);
            EXPECT_EQ(w.txtRoomNo->text(), c.room);
            EXPECT_EQ(w.txtPname->text(), c.name);
            const bool accepted = !*c.refusal;
            // A refusal disables the grid and Save again, although the earlier patient had enabled
            // them. With no option ticked he stays, and so they stay enabled in spite of the
            // message.
            const bool enabled = accepted || c.search == Search::None;
            EXPECT_EQ(w.mshflexEntry->isEnabled(), enabled);
            EXPECT_EQ(w.cmdMedOption[0]->isEnabled(), enabled);
            EXPECT_EQ(w.OutPatient, accepted && c.search == Search::Opd);
        });
        if (c.search == Search::Confined) {
            // The pharmacy trims the name before it searches and the supply passes it on as typed:
            // " NAVARRO " is recorded without its spaces for the one and with them for the other.
            // value() gives an empty text if no search was made, so the check then fails instead
            // of reading outside the list.
            EXPECT_EQ(searcher->calls.value(searcher->calls.size() - 1),
                      QString(c.kind == Kind::Pharmacy ? QString(c.typed).trimmed() : QString(c.typed)) + ":205");
        }
    }
}

// The patient found shows his age and sex as stored, as the request windows show them; a name
// typed over him empties them with the numbers.
TEST_F(DbSupplyRequestWindow, TheAgeAndSexBoxShowsThePatientFoundAsStored)
{
    struct Case
    {
        const char *why;
        Kind kind;
        bool confined;
        QVariant sex, born;          // SORIANO's, stored
        const char *shown;
    };
    const QDate fortyYearsAgo = TestDatabase::FixedNow.date().addYears(-40);
    // The age is counted up to the fixed test time, so a birth date forty years earlier shows 40.
    // Without a birth date the part before the slash is empty, and with neither value the slash
    // goes too.
    const Case cases[] = {
        {"OPD, sex and birth date", Kind::Supply, false, "F", fortyYearsAgo, "40/Female"},
        {"OPD, sex only", Kind::Pharmacy, false, "F", QVariant(), "/Female"},
        {"OPD, neither", Kind::Supply, false, QVariant(), QVariant(), ""},
        {"confined", Kind::Pharmacy, true, QVariant(), QVariant(), "45/Male"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.why << " " << name(c.kind));
        // An invalid QVariant is written as NULL, so each pass also clears what the one before it
        // stored.
        db().execute("UPDATE patient_data.tbMaster SET Sex = :sex, BirthDate = :born WHERE HospNum = 'H1'",
                     {{":sex", c.sex}, {":born", c.born}});
        searcher->admission.reset();
        // The confined patient's age and sex come from this search record; H5 has no row in
        // tbMaster to read them from.
        if (c.confined)
            searcher->admission = Findora::InpatientRecord{{.Idnumber = "2610001", .HospitalNumber = "H5",
                                                            .LastName = "NAVARRO", .FirstName = "ELENA",
                                                            .MiddleName = "GO", .Age = "45", .Sex = "M"},
                                                           "W202", "C"};
        else if (c.kind == Kind::Pharmacy)
            frame().windows.onShow<frmRegisteredOPD>([](frmRegisteredOPD &l) {
                l.cmbSearch->setCurrentIndex(1);
                // The pharmacy opens the list for an out-patient, so the pick is made here; the
                // supply cases find the number typed below without it.
                l.txtSearch->setText("26101OP");
                QTest::keyClick(l.txtSearch, Qt::Key_Return);
                l.cmdSelect->click();
            });
        open(c.kind, [&](SupplyRequestWindow &w) {
            if (!c.confined)
                w.optType[1]->setChecked(true);
            type(w, c.confined ? "NAVARRO" : "26101OP");
            frame().windows.verify();
            EXPECT_EQ(w.txtIdNum->text(), c.confined ? "2610001" : "26101OP");
            EXPECT_EQ(w.txtAgeSex->text(), c.shown);
            QTest::keyClick(w.txtPname, Qt::Key_Backspace);
            EXPECT_EQ(w.txtAgeSex->text(), "");
        });
    }
}

TEST_F(DbSupplyRequestWindow, SaveWritesEveryCompleteLineWithOneStamp)
{
    for (Kind kind : {Kind::Pharmacy, Kind::Supply}) {
        SCOPED_TRACE(name(kind));
        // The log book is emptied between the windows, so that the count of two belongs to one
        // save; the login row's text is left to grow.
        db().execute("DELETE FROM station.tbNurseLogbook");
        // The supply's typed lines carry the out-patient price alone (the in-patient one comes
        // with a picked item): its patient is an out-patient.
        const bool outPatient = kind == Kind::Supply;
        const bool stayed = open(kind, [&](SupplyRequestWindow &w) {
            w.acceptPatient("H5", "2610001", "NAVARRO, ELENA GO", "C", outPatient);
            line(w, 1, "50001", "10");
            // The apostrophe has to reach the table unchanged, which it would not if the code were
            // pasted into the SQL text. Two at 3.75 are stored as 7.50, the 750 cents checked
            // below.
            line(w, 2, "O'BRIEN", "3.75");
            // This line has a dosage and a quantity but no code. It is passed over without a
            // message, which is why three lines give two rows.
            line(w, 3, "", "");
            w.optType[1]->setChecked(true);      // the option alone does not make him an out-patient
            w.cmdMedOption[0]->click();
        });
        EXPECT_FALSE(stayed);
        const db::Recordset rs = db().query(
            "SELECT HospNum, IDNum, PatientType, ItemID, Amount, Quantity, Dosage, RevenueID, RequestDate, "
            "InventoryType, DoctorID, ReferenceNum, UserID, Remarks, Description, RequestingRevenueID, Stat, ItemFlag, "
            "SentFlag1, SentFlag2, SentFlag3, SentNumber, RecordStatus FROM station.tbNurseLogbook ORDER BY ID");
        ASSERT_EQ(rs.count(), 2);
        const QString revenue = kind == Kind::Pharmacy ? "PH" : "CS";
        // In the order of the selected columns. E1 is the session's user, XR the department's own
        // revenue and D0004 the doctor of admission 2610001.
        const QStringList expected{"H5", "2610001", outPatient ? "O" : "I", "50001", "20.0000", "2", "TID", revenue,
                                   "", revenue, "D0004", "", "E1", "AFTER MEALS", "ITEM 50001", "XR", "N", "0",
                                   "0", "0", "0", "0", ""};
        for (int col = 0; col < int(expected.size()); ++col) {
            // Columns 4, 5 and 8 are Amount, Quantity and RequestDate. They are compared as values
            // below, and their texts in `expected` are not used.
            if (col == 4 || col == 5 || col == 8)
                continue;
            EXPECT_EQ(rs.text(0, col), expected[col]) << col;
        }
        EXPECT_EQ(rs.money(0, "Amount"), Money::fromCents(2000));
        EXPECT_EQ(rs.number(0, "Quantity"), 2);
        EXPECT_EQ(rs.dateTime(0, "RequestDate"), TestDatabase::FixedNow);
        // Both rows carry the same time, so the lines of one save can be recognised as belonging
        // together.
        EXPECT_EQ(rs.dateTime(1, "RequestDate"), TestDatabase::FixedNow);
        EXPECT_EQ(rs.text(1, "ItemID"), "O'BRIEN");
        EXPECT_EQ(rs.money(1, "Amount"), Money::fromCents(750));
        const QString save = kind == Kind::Pharmacy ? "Click Save; " : "Click Save CSS Resquest of NAVARRO, ELENA GO;";
        EXPECT_TRUE(logText().contains(save)) << logText().toStdString();
    }
    // The login row keeps the text of both passes in the order they ran. Only the beginning is
    // compared, because the supply's own save entry, checked in the loop, follows it.
    EXPECT_TRUE(logText().startsWith("Open Pharmacy Request Entry Form; Click Save; Exit Pharmacy Request Entry Form; "
                                     "Open CSS Request Entry Form; "));
}

TEST_F(DbSupplyRequestWindow, SaveRefusesWhatItCannotWriteWhole)
{
    staff::addEmployee(db(), "A1", "pw", "IMG");
    staff::grantRight(db(), "A1", "A");
    struct Case
    {
        const char *why;
        Kind kind;
        std::function<void(SupplyRequestWindow &)> arrange;
        const char *message;
        // Rows expected in the log book afterwards; 0 also means that the window stays open with
        // its lines.
        int written;
        const char *user;
    };
    // Turns on the login check and announces the login dialog, which then appears when Save is
    // clicked. Cancelling the dialog is what leads to "Access denied!".
    const auto administrator = [](bool approves) {
        core::state().setup.SetupLoginID = true;
        components::globals().DeptUser = std::make_unique<components::DeptUser>();
        // `approves` is captured by value because the handler runs later, when this function has
        // already returned.
        frame().windows.onShow<frmDeptUserLogin>([approves](frmDeptUserLogin &d) {
            if (!approves) {
                d.cmdCancel->click();
                return;
            }
            QTest::keyClicks(d.txtEmployeeCode, "A1");
            QTest::keyClicks(d.txtPassword, "pw");
            d.cmdOK->click();
        });
    };
    // Where a second line is at fault the first one is good, so 0 rows show that nothing is saved
    // in part. For the amount, 2 * 1000000.01 = 2000000.02 goes past the limit for two, 2 *
    // 1000000.00, by two cents.
    const Case cases[] = {
        {"no complete line", Kind::Pharmacy, [](SupplyRequestWindow &) {}, "There are no complete lines to be saved.", 0, ""},
        {"a coded line half typed", Kind::Supply,
         [](SupplyRequestWindow &w) { w.mshflexEntry->setRows(3); w.mshflexEntry->setTextMatrix(2, 1, "50002"); },
         "Line 2 is not complete", 0, ""},
        {"the second line's quantity is a fraction", Kind::Pharmacy,
         [](SupplyRequestWindow &w) {
             line(w, 2, "50002", "10.00");
             // Put straight into the grid, past the editor, which would refuse "1.5". The save has
             // to check the quantities again by itself.
             w.mshflexEntry->setTextMatrix(2, 4, "1.5");
         },
         "Line 2, Quantity: the quantity must be a whole number from 1 to 999.", 0, ""},
        {"the second line's quantity is beyond the largest", Kind::Supply,
         [](SupplyRequestWindow &w) {
             line(w, 2, "50002", "10.00");
             w.mshflexEntry->setTextMatrix(2, 4, "1000");
         },
         "Line 2, Quantity: the quantity must be a whole number from 1 to 999.", 0, ""},
        {"the second line's amount is past the largest price", Kind::Pharmacy,
         [](SupplyRequestWindow &w) { line(w, 2, "50002", "1000000.01"); },
         "Amount: 2000000.02 is more than 2 times the largest price or fee, 1000000.00.", 0, ""},
        {"administrator approves", Kind::Supply, [&](SupplyRequestWindow &) { administrator(true); }, "", 1, "A1"},
        {"administrator refused", Kind::Pharmacy, [&](SupplyRequestWindow &) { administrator(false); }, "Access denied!", 0, ""},
        // Last: the log book refuses every line from here on.
        {"the second line cannot be written", Kind::Pharmacy,
         [this](SupplyRequestWindow &w) {
             line(w, 2, "50002", "10.00");
             refuseWrites(database(), "station", "tbNurseLogbook", "INSERT");
         },
         "Error While Saving Pharmacy Requests  ", 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // Turned off again on each pass, since the administrator cases leave it on and the next
        // save would ask for a login.
        core::state().setup.SetupLoginID = false;
        db().execute("DELETE FROM station.tbNurseLogbook");
        const bool stayed = open(c.kind, [&](SupplyRequestWindow &w) {
            w.acceptPatient("H5", "2610001", "NAVARRO, ELENA GO", "C", false);
            // The text in `why` is more than a label: it decides here and in two places below what
            // the case does, so rewording it changes the test.
            if (QString(c.why) != "no complete line")
                line(w, 1, "50001", "20");
            c.arrange(w);
            // Announced after arrange() and before the click, so the only message awaited is the
            // one the save raises.
            if (*c.message)
                frame().messages.expect(c.message);
            w.cmdMedOption[0]->click();
            frame().messages.verify();
            if (c.written == 0) {
                EXPECT_TRUE(w.isVisible());
                EXPECT_EQ(w.mshflexEntry->TextMatrix(1, 1), QString(c.why) == "no complete line" ? "" : "50001");
            }
            // The cursor is put on the line that stopped the save, at its Code column, ready to be
            // finished.
            if (QString(c.why) == "a coded line half typed") {
                EXPECT_EQ(w.mshflexEntry->Row(), 2);
                EXPECT_EQ(w.mshflexEntry->Col(), 1);
            }
        });
        EXPECT_EQ(stayed, c.written == 0);
        EXPECT_EQ(logLines(), c.written);
        if (c.written) {
            // The line carries the approving administrator, A1, and not the session's user, E1.
            EXPECT_EQ(db().query("SELECT UserID FROM station.tbNurseLogbook").text(0, "UserID"), c.user);
        }
    }
    // Only the pharmacy writes exactly "Click Save; ". The one save that succeeded was the
    // supply's, whose entry goes on with "CSS" and the patient's name, so it does not disturb this
    // check.
    EXPECT_FALSE(logText().contains("Click Save; ")) << "the failed save's log line went with it";
}

TEST_F(DbSupplyRequestWindow, DeleteAsksThenRemovesTheLineAndNumbersAgain)
{
    struct Case
    {
        Kind kind;
        // How many lines are filled, and the row that is current when Delete is clicked.
        int lines, at;
        ui::Answer answer;
        const char *codesAfter;    // the codes of the lines, "|" between
    };
    // Deleting row 2 of three leaves A and C, numbered 1 and 2; answering No leaves all three with
    // their numbers. A line that is the only one is emptied and its row stays.
    const Case cases[] = {
        {Kind::Pharmacy, 3, 2, ui::Answer::Yes, "A|C"},
        {Kind::Supply, 3, 1, ui::Answer::Yes, "B|C"},
        {Kind::Pharmacy, 3, 2, ui::Answer::No, "A|B|C"},
        {Kind::Supply, 1, 1, ui::Answer::Yes, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << name(c.kind) << " " << c.lines << " " << c.at);
        open(c.kind, [&](SupplyRequestWindow &w) {
            w.acceptPatient("H5", "2610001", "NAVARRO, ELENA GO", "C", false);
            const char *codes[] = {"A", "B", "C"};
            for (int r = 1; r <= c.lines; ++r)
                line(w, r, codes[r - 1], "1");
            w.mshflexEntry->setRow(c.at);
            frame().messages.expect("Are you sure to delete the request?", c.answer);
            w.cmdMedOption[2]->click();
            frame().messages.verify();
            QStringList after, numbers;
            for (int r = 1; r < w.mshflexEntry->Rows(); ++r) {
                after << w.mshflexEntry->TextMatrix(r, 1);
                numbers << w.mshflexEntry->TextMatrix(r, 0);
            }
            EXPECT_EQ(after.join('|'), c.codesAfter);
            if (c.lines > 1) {
                EXPECT_EQ(numbers.join(','), c.answer == ui::Answer::Yes ? "1,2" : "1,2,3");
            } else {
                EXPECT_EQ(w.mshflexEntry->TextMatrix(1, 8), "") << "the only line is emptied whole";
            }

            // An empty line is refused before any question.
            for (int col = 0; col < 9; ++col)
                w.mshflexEntry->setTextMatrix(1, col, col == 0 ? "1" : "");
            // The emptied line is made current for the second click on Delete, which has to end in
            // a message and no question.
            w.mshflexEntry->setRow(1);
            frame().messages.expect("Row cannot be deleted because there are no entries yet.");
            w.cmdMedOption[2]->click();
            frame().messages.verify();
            // Button 1 leaves the window; 0 saves and 2 deletes.
            w.cmdMedOption[1]->click();
        });
        const QString deleted = c.kind == Kind::Pharmacy ? "Click Delete; " : "Click Delete CSS Resquest of NAVARRO, ELENA GO;";
        const QString exit = c.kind == Kind::Pharmacy ? "Exit Pharmacy Request Entry Form; " : "Exit CSS Request Entry Form; ";
        // The delete is logged even when the question was answered No, and the refused empty line
        // logs nothing after it. The exit entry comes twice, once from the Exit button and once
        // from the window closing.
        EXPECT_TRUE(logText().endsWith(deleted + exit + exit)) << logText().toStdString();
    }
}

TEST_F(DbSupplyRequestWindow, ARefusedAdministratorDeletesNothing)
{
    staff::addEmployee(db(), "A1", "pw", "IMG");
    for (Kind kind : {Kind::Pharmacy, Kind::Supply}) {
        SCOPED_TRACE(name(kind));
        core::state().setup.SetupLoginID = true;
        components::globals().DeptUser = std::make_unique<components::DeptUser>();
        open(kind, [&](SupplyRequestWindow &w) {
            w.acceptPatient("H5", "2610001", "NAVARRO, ELENA GO", "C", false);
            line(w, 1, "A", "1");
            // Announced before Delete is clicked and answered with Cancel, so no administrator
            // stands behind the deletion.
            frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) { d.cmdCancel->click(); });
            // The supply window asks for the administrator first, the pharmacy after Yes.
            if (kind == Kind::Pharmacy)
                frame().messages.expect("Are you sure to delete the request?", ui::Answer::Yes);
            // For the pharmacy this is the second message, after the question; for the supply it
            // is the only one, as the deletion ends before anything is asked.
            frame().messages.expect("Access denied!");
            w.cmdMedOption[2]->click();
            frame().messages.verify();
            EXPECT_EQ(w.mshflexEntry->TextMatrix(1, 1), "A");
        });
        // The delete entries of both windows begin with these words, so one check serves either of
        // them.
        EXPECT_FALSE(logText().contains("Click Delete"));
    }
}
