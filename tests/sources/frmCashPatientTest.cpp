/*
 * Drives the paid-items list, the cash patient window and the hand-over to the out-patient request
 * window against a seeded database. The fixture fills the tables, installs a searcher whose
 * answers a test can set and puts the session in the X-ray department. The tests then act on a
 * window's controls and compare grid cells, boxes, log text or recorded procedure calls. Callbacks
 * for windows and expected messages are registered before the click that brings them up, because
 * the click runs them.
 */
#include "sources/frmCashList.h"
#include "sources/frmCashPatient.h"

#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/components/clsFindora.h"
#include "platform/ui/FlexGrid.h"
#include "requests/outpatient/frmOutPatient.h"
#include "sources/frmWalkIn.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it stands in the global namespace with
// QString and not in the anonymous one below; a failed comparison then prints readable text.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// A searcher whose pick list the test answers: the registration or admission it returns, or none.
class FakeSearcher final : public Findora::clsFindora
{
public:
    void Initialize_Classes() override {}
    bool SearchListing(const QString &, int, bool) override { return false; }
    // Keeps the criteria and type of the last call, then copies the prepared record into the
    // inherited Outpatient or Inpatient member. An unset optional answers false and leaves that
    // member as it was.
    bool PatientListing(const QString &criteria, int searchType, bool) override
    {
        asked = {criteria, searchType};
        if (searchType == Outpatients && outpatient)
            Outpatient = *outpatient;
        if (searchType == Inpatients && inpatient)
            Inpatient = *inpatient;
        return searchType == Outpatients ? bool(outpatient) : bool(inpatient);
    }
    bool FileNumFound(const QString &) override { return false; }

    // Both start unset, so a search finds nobody until a test assigns a record.
    std::optional<Findora::OutpatientRecord> outpatient;
    std::optional<Findora::InpatientRecord> inpatient;
    std::pair<QString, int> asked;
};

// X-ray (type 2). Paid: O.R. OR1, the walk-in T98 SALAZAR's chest PA and an exam the catalogue
// no longer lists, with a reader's fee; OR2, the out-patient 24001OP's skull; OR9, a CT line.
// Not listed: an unpaid X-ray line and one paid but revoked.
class DbCashPatient : public DbSessionTest
{
protected:
    DbCashPatient()
    {
        rows::addEmployee(db(), {.code = "E1"});
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY"});
        rows::addDepartment(db(), {.gtype = 3, .revenueId = "CT", .form = "CTSCAN", .sectionName = "CT-SCAN"});
        rows::addExam(db(), {.itemId = "XR001", .description = "CHEST PA", .more = {{"Classification", "B"}}});
        rows::addExam(db(), {.itemId = "XR003", .description = "SKULL APL"});
        rows::addDoctor(db(), {.doctorId = "D1", .lastName = "REYES", .firstName = "ANA"});
        insert("patient_data.tbCashPatient",
               {{"HospNum", "T98"}, {"LastName", "SALAZAR"}, {"FirstName", "MARIO"}, {"MiddleName", "DIAZ"},
                {"BirthDate", QDate(1969, 2, 14)}, {"Age", "57"}, {"Sex", "M"}, {"CivilStatusId", "2"},
                {"Address1", "45 RIZAL ST."}, {"Address2", "POBLACION"}});
        insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "E1"}, {"Remarks", ""}});
        paid("OR1", "2", "XR001", "SALAZAR, MARIO DIAZ", "CASH", 1, 450, "1");
        paid("OR1", "2", "XR999", "SALAZAR, MARIO DIAZ", "CASH", 2, 300, "1");
        // The reader's fee shares receipt OR1 with the exams, but paid() gives it the revenue code
        // "MD", and the item lists expected below leave it out.
        paid("OR1", "2", "MD", "SALAZAR, MARIO DIAZ", "CASH", 1, 200, "1", "MD");
        paid("OR2", "2", "XR003", "O'BRIEN, JOHN LEE", "24001OP", 1, 700, "1");
        paid("OR9", "3", "CT001", "SALAZAR, MARIO DIAZ", "CASH", 1, 4500, "1");
        paid("", "2", "XR001", "SANTOS, ANA", "2400001", 1, 450, "");
        paid("OR3", "2", "XR001", "SANTOS, ANA", "2400001", 1, 450, "R");

        // The plain pointer is taken before the move, because globals() owns the searcher
        // afterwards; tests use it to set the answers and to read what was asked.
        auto searcher = std::make_unique<FakeSearcher>();
        this->searcher = searcher.get();
        components::globals().Searcher = std::move(searcher);
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.department.CurrentDepartmentGtype = "2";
        s.department.CurrentSectionName = "X-RAY";
        // Turned on after the seeding, so callsOf() counts nothing from the lines above.
        db().setRecordCalls(true);
    }
    // A derived destructor runs before its base's, so the shared windows are dropped while the
    // session fixture is still whole.
    ~DbCashPatient() override { ui::windows().clear(); }

    // A feeKind both fills FeeKind and switches the revenue code from "XR" to "MD". The code does
    // not follow gtype: the CT line OR9 is also stored under "XR" and is told from the X-ray lines
    // by its Gtype of 3.
    void paid(const char *orNumber, const char *gtype, const char *item, const char *name, const char *idNum,
              int quantity, double amount, const char *status, const char *feeKind = "")
    {
        insert("billing.tbCashAssessment",
               {{"AssessNum", "A1"}, {"RefNum", "A1"}, {"Gtype", gtype}, {"RevenueID", feeKind[0] ? "MD" : "XR"},
                {"ItemID", item}, {"PatientName", name}, {"IDNum", idNum}, {"Quantity", quantity},
                {"Amount", pesos(amount)}, {"ORNumber", orNumber}, {"RecordStatus", status}, {"FeeKind", feeKind}});
    }
    // Starts below the fixed heading rows, so a grid without lines gives an empty list.
    QStringList column(const FlexGrid &grid, int col) const
    {
        QStringList texts;
        for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
            texts << grid.TextMatrix(row, col);
        return texts;
    }
    QString logText() { return db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin").text(0, "Remarks"); }
    // Counts over the whole recording, so a caller compares with a count taken earlier and not
    // with zero.
    int callsOf(const QString &procedure)
    {
        int calls = 0;
        for (const auto &call : db().calls())
            calls += call.name == procedure ? 1 : 0;
        return calls;
    }
    // The cash patient window as the list opens it on an O.R. number.
    frmCashPatient &openCash(const QString &name, const QString &orNumber)
    {
        // PatientName has to be set before Form_Load, which derives the search text from it and
        // runs the opening search. The receipt number is filled in afterwards.
        auto &w = ui::form<frmCashPatient>();
        w.PatientName = name;
        w.Form_Load();
        w.txtAssessNum->setText(orNumber);
        return w;
    }

    FakeSearcher *searcher = nullptr;
};

TEST_F(DbCashPatient, TheListShowsTheDepartmentsPaidItemsAndSearchesByNameOrReceipt)
{
    frmCashList list;
    list.Form_Load();
    EXPECT_EQ(logText(), "Open Cash List Form;");
    EXPECT_EQ(list.grdResult->TextMatrix(0, 1), "ORNumber");
    EXPECT_EQ(column(*list.grdResult, 3), QStringList({"XR001", "XR999", "XR003"}));
    // XR999 has no catalogue entry, yet its paid line must stay listed with an empty description;
    // a join that drops unmatched exams would lose it.
    EXPECT_EQ(column(*list.grdResult, 4), QStringList({"CHEST PA", "", "SKULL APL"}));

    // "  o'b " has to find O'BRIEN's XR003 despite the blanks, the lower case and the apostrophe,
    // while "OR1" is matched as a receipt number and not as a name.
    const struct
    {
        const char *typed;
        QStringList items;
    } searches[] = {{"  o'b ", {"XR003"}}, {"OR1", {"XR001", "XR999"}}, {"SAL", {"XR001", "XR999"}}, {"ZZ", {}}};
    for (const auto &s : searches) {
        SCOPED_TRACE(s.typed);
        list.txtSearch->setText(s.typed);
        QTest::keyClick(list.txtSearch, Qt::Key_Return);
        // The one heading row is taken off, so the search for "ZZ" must leave Rows() at 1.
        EXPECT_EQ(list.grdResult->Rows() - 1, s.items.size());
        if (!s.items.isEmpty()) {
            EXPECT_EQ(column(*list.grdResult, 3), s.items);
        }
    }
    // Typing lands in upper case.
    list.txtSearch->clear();
    QTest::keyClicks(list.txtSearch, "sal");
    EXPECT_EQ(list.txtSearch->text(), "SAL");
}

TEST_F(DbCashPatient, ADoubleClickHandsTheRowToTheCashPatientWindow)
{
    frmCashList list;
    // The callbacks nest: showing the list runs this one, and its double click opens the cash
    // patient window, which runs the next. Row 2 is the second paid line, XR999 on receipt OR1.
    frame().windows.onShow<frmCashList>([&](frmCashList &l) {
        l.grdResult->setRow(2);
        l.grdResult_DblClick();
    });
    frame().windows.onShow<frmCashPatient>([&](frmCashPatient &w) {
        EXPECT_FALSE(list.isVisible());
        EXPECT_EQ(w.lblPatientName->text(), "SALAZAR, MARIO DIAZ");
        EXPECT_EQ(w.txtName->text(), "SALAZAR");
        EXPECT_EQ(w.cboSearchBy->currentText(), "Walk In");
        EXPECT_TRUE(w.cmdAddNew->isEnabled());
        EXPECT_EQ(w.grdOutPatient->TextMatrix(1, 1), "T98");   // the opening search found him
        EXPECT_EQ(w.txtAssessNum->text() + "|" + w.txtItemID->text() + "|" + w.txtAmount->text(), "OR1|XR999|300.00");
        w.cmdClose->click();
    });
    ui::showModal(list);
    // Without this, checks inside a callback that never ran would be skipped unnoticed.
    frame().windows.verify();
    // The cash patient window loads (and searches) before the list closes.
    EXPECT_EQ(logText().toStdString(), "Open Cash List Form;Open Cash Patient Listing; Click Display;Exit Cash List Form;"
                                       "Exit Cash Patient Listing; Exit Cash Patient Listing; ");
}

TEST_F(DbCashPatient, TheSearchTextIsTheNameBeforeTheCommaElseItsFirstWord)
{
    // The comma keeps a surname of two words whole: "DELA CRUZ, JUAN" gives "DELA CRUZ", while
    // "SANTOS JUAN" without a comma is cut at the blank.
    const std::pair<const char *, const char *> cases[] = {
        {"DELA CRUZ, JUAN", "DELA CRUZ"}, {"SANTOS", "SANTOS"}, {"SANTOS JUAN", "SANTOS"}, {"", ""}};
    for (const auto &[name, text] : cases) {
        SCOPED_TRACE(name);
        frmCashPatient &w = openCash(name, "");
        EXPECT_EQ(w.txtName->text(), text);
        w.reject();
    }
}

// The three hand-overs write the same fields from their sources; the walk-in's O.R. lines come
// with their prices, and an exam the catalogue does not list is of class "A".
TEST_F(DbCashPatient, EachHandOverFillsTheOutPatientWindowWithThePaidExams)
{
    Findora::OutpatientRecord out;
    out.Idnumber = "24001OP";
    out.HospitalNumber = "H2";
    out.LastName = "O'BRIEN";
    out.FirstName = "JOHN";
    // The lower-case "m" and the unknown civil status "X" are deliberate inputs: the out-patient
    // cases expect "Female" and "Single" from them, while the walk-in's stored "M" and "2" give
    // "Male" and "Married".
    out.Sex = "m";
    out.CivilStatus = "X";
    out.Town = "MALOLOS";
    out.Province = "BULACAN";
    out.BirthDate = "01/02/1980";
    Findora::InpatientRecord in;
    in.Idnumber = "2400001";
    in.HospitalNumber = "H1";
    in.LastName = "SANTOS";
    in.Sex = "F";
    in.RoomID = "R201";
    in.AttendingDr = "REYES, ANA";
    in.AttendingDrID = "D1";
    searcher->outpatient = out;
    searcher->inpatient = in;

    struct Case
    {
        const char *choice, *orNumber;
        const char *idNum, *room, *gender, *civil, *caption, *doctorId;
        QStringList codes;
        bool cashRequest;
    };
    // CashRequest depends on the receipt having lines: OR2 brings XR003 and sets it, while OR7 has
    // no paid line and the in-patient case no receipt number, so both expect false.
    const Case cases[] = {
        {"Walk In", "OR1", "CASH", "OPD", "Male", "Married", "Out-Patient Request Entry", "0", {"XR001", "XR999"}, true},
        {"Out-Patient", "OR2", "24001OP", "OPD", "Female", "Single", "Out-Patient Request Entry", "0", {"XR003"}, true},
        {"Out-Patient", "OR7", "24001OP", "OPD", "Female", "Single", "Out-Patient Request Entry", "0", {}, false},
        {"In-Patient", "", "2400001", "R201", "Female", "", "In-Patient Cash Request Entry", "D1", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.choice) + " " + c.orNumber);
        frmCashPatient &w = openCash("SALAZAR, MARIO", c.orNumber);
        w.cboSearchBy->setCurrentText(c.choice);
        w.cboSearchBy_Click();
        EXPECT_EQ(w.cmdAddNew->isEnabled(), QString(c.choice) == "Walk In");
        frame().windows.onShow<frmOutPatient>([&](frmOutPatient &o) {
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(o.IdNum, c.idNum);
            EXPECT_EQ(o.txtOPDNo->text(), c.idNum);
            EXPECT_EQ(o.txtRoomNo->text(), c.room);
            EXPECT_EQ(o.txtGender->text(), c.gender);
            EXPECT_EQ(o.txtCivil->text(), c.civil);
            // Sex and civil status are separate choices: both stay ticked.
            EXPECT_TRUE(o.optSex[QString(c.gender) == "Male" ? 0 : 1]->isChecked());
            EXPECT_EQ(o.optCivil[2]->isChecked(), QString(c.civil) == "Married");
            EXPECT_EQ(o.lblRequestCaption->text(), c.caption);
            EXPECT_EQ(o.txtDoctorID->text(), c.doctorId);
            EXPECT_EQ(o.txtORNo->text(), c.orNumber);
            EXPECT_EQ(o.CashRequest, c.cashRequest);
            EXPECT_FALSE(o.NursingRequest);
            QStringList codes;
            for (int row = 1; row < o.grdTable->Rows(); ++row)
                codes << o.grdTable->TextMatrix(row, 2);
            // The in-patient case has no receipt, so its exam rows are not compared.
            if (*c.orNumber) {
                EXPECT_EQ(codes, c.codes);
            }
            o.close();
        });
        // A walk-in is handed over from a picked row of the grid that the opening search filled,
        // so it needs the row and Display. The other two kinds go straight from the searcher's
        // answer to the hand-over.
        if (QString(c.choice) == "Walk In") {
            w.grdOutPatient->setRow(1);
            w.cmdDisplay->click();
        } else {
            w.cmdSearch->click();
        }
        frame().windows.verify();
    }
}

TEST_F(DbCashPatient, TheWalkInLinesCarryTheirPricesAndClasses)
{
    frmCashPatient &w = openCash("SALAZAR, MARIO", "OR1");
    frmCashPatient::Particulars p;
    p.key = "CASH";
    p.civilStatus = "";
    ASSERT_TRUE(w.handOver(p, frmCashPatient::Source::WalkIn));
    const frmOutPatient &o = ui::form<frmOutPatient>();
    // The heading plus XR001 and XR999; the reader's fee on the same receipt adds no row.
    ASSERT_EQ(o.grdTable->Rows(), 3);
    // Columns 1 to 7 of the second exam. The 300.00 paid for a quantity of 2 gives the price
    // 150.00.
    const QStringList cells{"XR", "XR999", "", "150.00", "2", "300.00", "A"};
    for (int col = 1; col <= 7; ++col)
        EXPECT_EQ(o.grdTable->TextMatrix(2, col), cells[col - 1]) << col;
    EXPECT_EQ(o.grdTable->TextMatrix(1, 7), "B");
    EXPECT_TRUE(o.optCivil[1]->isChecked());   // none on file: Single, the box left as it was
    EXPECT_TRUE(o.txtCivil->text().isEmpty());
}

TEST_F(DbCashPatient, AWalkInReceiptWithoutLinesOrARowLeavesTheOutPatientWindowAlone)
{
    frmCashPatient &w = openCash("SALAZAR, MARIO", "OR7");
    w.grdOutPatient->setRow(1);
    w.cmdDisplay->click();
    // That no window was shown would not reveal boxes filled before the hand-over stopped, so the
    // fields of the out-patient window are read as well.
    EXPECT_TRUE(frame().windows.shown().isEmpty());
    EXPECT_TRUE(ui::form<frmOutPatient>().txtOPDNo->text().isEmpty());
    EXPECT_TRUE(ui::form<frmOutPatient>().IdNum.isEmpty());

    // An out-patient search that finds nobody keeps the walk-ins listed; nothing shows.
    w.cboSearchBy->setCurrentText("Out-Patient");
    // No record is set on the searcher in this test, so it answers false; the pair it kept shows
    // that it was still asked, with the surname cut from "SALAZAR, MARIO".
    w.cmdSearch->click();
    const std::pair<QString, int> asked{"SALAZAR", Findora::clsFindora::Outpatients};
    EXPECT_EQ(searcher->asked, asked);
    EXPECT_EQ(w.grdOutPatient->TextMatrix(1, 1), "T98");

    frmCashPatient &empty = openCash("NOBODY", "OR1");
    empty.reject();
    frmCashPatient &none = openCash("NOBODY", "OR1");
    // Nobody found: the designed headings over no line, none of them picked.
    EXPECT_EQ(none.grdOutPatient->TextMatrix(0, 1), "Hosp. No.");
    EXPECT_EQ(none.grdOutPatient->Rows(), none.grdOutPatient->FixedRows());
    frame().messages.expect("Select a name first!");
    none.cmdDisplay->click();
    EXPECT_EQ(frame().messages.shown().back().title, "Outpatient Listing");
    EXPECT_TRUE(frame().windows.shown().isEmpty());
}

TEST_F(DbCashPatient, AddingAWalkInSearchesAgainOnlyAfterASave)
{
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved);
        frmCashPatient &w = openCash("SALAZAR, MARIO", "");
        // Opening the window has already searched once, so the count is taken here and only the
        // difference matters.
        const int before = callsOf("radiology.spRadio_CashPatient");
        frame().windows.onShow<frmWalkIn>([&](frmWalkIn &walkIn) {
            // NewEntry is set after close(), so the value read by the window that opened the entry
            // is the test's own, whatever closing does to it.
            walkIn.close();
            walkIn.NewEntry = saved;
        });
        w.cmdAddNew->click();
        frame().windows.verify();
        EXPECT_EQ(callsOf("radiology.spRadio_CashPatient"), before + (saved ? 1 : 0));
        EXPECT_TRUE(logText().contains("Click Add Walk-In Patient; "));
        w.reject();
    }
}

TEST_F(DbCashPatient, ADatabaseFailureIsToldAndTheListsStayAsTheyWere)
{
    // Both windows are filled before the tables go, so each has lines that the failed search must
    // leave in place.
    frmCashList list;
    list.Form_Load();
    frmCashPatient &w = openCash("SALAZAR, MARIO", "");
    // The assessments' report view reads the table: the server drops it along.
    db().execute(database().onServer() ? "DROP TABLE billing.tbCashAssessment CASCADE"
                                       : "DROP TABLE billing.tbCashAssessment");
    db().execute("DROP TABLE patient_data.tbCashPatient");
    // An empty expected text accepts whatever message comes. The wording is the database's own, so
    // only the table name in it is checked afterwards.
    frame().messages.expect("");
    list.cmdSearch->click();
    EXPECT_TRUE(frame().messages.shown().back().text.contains("tbCashAssessment", Qt::CaseInsensitive));
    EXPECT_EQ(column(*list.grdResult, 3), QStringList({"XR001", "XR999", "XR003"}));
    frame().messages.expect("");
    w.cmdSearch->click();
    EXPECT_TRUE(frame().messages.shown().back().text.contains("tbCashPatient", Qt::CaseInsensitive));
    EXPECT_EQ(w.grdOutPatient->TextMatrix(1, 1), "T98");
}

} // namespace
