/*
 * Checks the searcher that fronts several search classes, first with recording classes and then
 * with the program's own. SearchListing and PatientListing pick the class by type number, hand it
 * the filters that apply and ask for its verdict. A match is loaded through FillUpProperty and
 * delivered into a record of the searcher; without one, a list window may offer the records, and
 * its choice is loaded instead. Initialize_Classes has to run before a search, since it creates
 * the classes.
 */
#include "lookups/clsVodorAzivoz.h"
#include "lookups/Lookupra.h"
#include "lookups/frmPatientListOPD.h"
#include "lookups/frmSearch.h"
#include "platform/ui/FlexGrid.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include "core/State.h"
#include "platform/components/Error.h"

#include <QPushButton>
#include <map>

namespace {

using Findora::clsFindora;

// A class of the component that records what reached it. Its lists are real ones over the
// fixture's sections (code searches) and registrations (patient searches).
class RecordingClass final : public Lookupra::SearchClass
{
public:
    explicit RecordingClass(int type) : m_type(type) {}

    // The answer of Validate and ValidatePatient. Left false, it sends the search on to the list
    // when windows are allowed.
    bool verdict = false;
    QString listRevenue = QStringLiteral("XR");   // the sections the count and list read
    // Unset means that the filter did not arrive, which the tests compare with an unset
    // expectation.
    std::optional<QString> revenueSeen;
    std::optional<QString> sectionSeen;
    // The code given to FillUpProperty; unset as long as nothing was loaded.
    std::optional<QString> filled;

    bool Validate(QString &criteria) override { return seen(criteria); }
    bool ValidatePatient(QString &criteria) override { return seen(criteria); }
    void FillUpProperty(const QString &code) override { filled = code; }
    QString SearchCaption() const override { return QStringLiteral("Caption %1").arg(m_type); }
    // Writes the loaded code into the section record whatever the type is, so a single field shows
    // that delivery took place.
    void deliver(Findora::clsFindora &searcher) const override { searcher.Section.SectionID = filled.value_or(QString()); }

protected:
    QString procedure() const override
    {
        return isPatientClass() ? QStringLiteral("radiology.spLookupra_Outpatients") : QStringLiteral("radiology.spLookupra_Sections");
    }
    std::vector<QVariant> leading() const override
    {
        // The sections procedure needs the department first, while the outpatients one takes no
        // leading value.
        return isPatientClass() ? std::vector<QVariant>{} : std::vector<QVariant>{listRevenue};
    }
    // Types from Outpatients upward count as patient classes, which here selects both the
    // procedure and its leading values.
    bool isPatientClass() const override { return m_type >= clsFindora::Outpatients; }
    // Nothing to load, because FillUpProperty is replaced above and just notes the code.
    void load(const db::Recordset &) override {}

private:
    bool seen(QString &criteria)
    {
        m_criteria = criteria;
        // An empty filter is treated as not handed over. The values are noted at the time of the
        // search, so a filter set later would not show.
        if (!RevenueID.isEmpty())
            revenueSeen = RevenueID;
        if (!SectionID.isEmpty())
            sectionSeen = SectionID;
        return verdict;
    }
    int m_type;
};

class RecordingSearcher final : public clsVodorAzivoz
{
public:
    // Borrowed pointers by type. The searcher owns the classes, so after another
    // Initialize_Classes a pointer must be fetched here again.
    std::map<int, RecordingClass *> classes;

protected:
    std::unique_ptr<Lookupra::SearchClass> createClass(int type) override
    {
        auto made = std::make_unique<RecordingClass>(type);
        classes[type] = made.get();
        return made;
    }
};

class DbDepartmentSearcher : public DbSessionTest
{
protected:
    DbDepartmentSearcher()
    {
        insert("radiology.tbRadioExamSection", {{"SectionID", "01"}, {"SectionName", "GENERAL"}, {"RevenueID", "XR"}});
        insert("radiology.tbRadioExamSection", {{"SectionID", "04"}, {"SectionName", "FILMS"}, {"RevenueID", "XR"}});
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "DELA CRUZ"});
        rows::addOutPatient(db(), {.idNum = "24001OP", .hospNum = "H1"});
        // Called from the body, when the searcher is fully built, so that its own createClass
        // makes the classes.
        searcher.Initialize_Classes();
        searcher.RevenueID = "XR";
        searcher.SectionID = "01";
    }
    // Clears the windows while the searcher still exists, since members are destroyed after this
    // body.
    ~DbDepartmentSearcher() override { ui::windows().clear(); }

    bool search(bool patient, int type, const QString &criteria, bool viewMode)
    {
        return patient ? searcher.PatientListing(criteria, type, viewMode) : searcher.SearchListing(criteria, type, viewMode);
    }

    RecordingSearcher searcher;
};

// Which filters reach the class, and a single match found without a window.
TEST_F(DbDepartmentSearcher, EachSearchHandsItsClassItsFiltersAndFillsTheTypedRecord)
{
    // An unset revenue or section means that the class must not receive that filter.
    struct Case { bool patient; int type; std::optional<QString> revenue; std::optional<QString> section; };
    const Case cases[] = {
        {false, clsFindora::Interpretations, "XR", "01"},
        {false, clsFindora::Sections, "XR", {}},
        {false, clsFindora::Employees, {}, {}},      // employees are the hospital's, not a department's
        {false, clsFindora::Outpatients, "XR", {}},
        {false, clsFindora::FileNumbers, "XR", {}},
        {true, clsFindora::Outpatients, {}, {}},     // a patient search filters no patient class...
        {true, clsFindora::Inpatients, {}, {}},
        {true, clsFindora::FileNumbers, "XR", {}},   // ...but the department's file numbers
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.patient ? "patient" : "code").arg(c.type).toStdString());
        // New classes for each case, because the noted filters would otherwise stay from the
        // previous one.
        searcher.Initialize_Classes();
        RecordingClass &cls = *searcher.classes.at(c.type);
        // With a true verdict the search ends without a window, although the last argument of the
        // search allows one.
        cls.verdict = true;
        // Program-wide state, cleared so that a code search can be seen to leave it empty.
        core::state().handover.PatientListRevenueID.clear();
        EXPECT_TRUE(search(c.patient, c.type, "CODE1", true));
        EXPECT_EQ(cls.revenueSeen, c.revenue);
        EXPECT_EQ(cls.sectionSeen, c.section);
        EXPECT_EQ(cls.filled, "CODE1");
        EXPECT_EQ(searcher.Section.SectionID, "CODE1");
        // The patient list colours by the searcher's department even when the class gets none.
        EXPECT_EQ(core::state().handover.PatientListRevenueID, c.patient ? "XR" : "");
    }
    EXPECT_TRUE(frame().windows.shown().isEmpty());
}

// No single match: the list offers the records, and its choice (not the typed text) is loaded.
TEST_F(DbDepartmentSearcher, AChoiceInTheListIsTheCodeLoaded)
{
    frame().windows.onShow<frmSearch>([](frmSearch &list) {
        EXPECT_EQ(list.SearchCaption, "Caption 202");
        // The heading plus two sections. They come ordered by name, so FILMS with the code 04
        // stands in row 1, ahead of GENERAL with 01.
        EXPECT_EQ(list.grdDispWindow->Rows(), 3);   // FILMS 04, GENERAL 01
        list.grdDispWindow->setRow(1);
        list.cmdSelect_Click();
    });
    EXPECT_TRUE(searcher.SearchListing("", clsFindora::Sections, true));
    EXPECT_EQ(searcher.classes.at(clsFindora::Sections)->filled, "04");

    frame().windows.onShow<frmPatientListOPD>([](frmPatientListOPD &list) {
        EXPECT_EQ(list.windowTitle(), "Caption 204");
        ASSERT_EQ(list.grdTable->Rows(), 2);
        list.grdTable->setRow(1);
        list.cmdSelect_Click();
    });
    EXPECT_TRUE(searcher.PatientListing("DELA", clsFindora::Outpatients, true));
    EXPECT_EQ(searcher.classes.at(clsFindora::Outpatients)->filled, "24001OP");
}

TEST_F(DbDepartmentSearcher, NothingFoundCancelledOrNoWindowAllowedAnswersFalseAndLoadsNothing)
{
    // Nothing to list: no list and no message, the caller words its own refusal.
    searcher.classes.at(clsFindora::Sections)->listRevenue = "CT";
    // The fixture has no sections under CT, so there is nothing to list and no window may open.
    EXPECT_FALSE(searcher.SearchListing("ZZ", clsFindora::Sections, true));
    searcher.classes.at(clsFindora::Sections)->listRevenue = "XR";

    // No window allowed: the class's own verdict.
    EXPECT_FALSE(searcher.SearchListing("", clsFindora::Sections, false));
    EXPECT_FALSE(searcher.PatientListing("", clsFindora::Outpatients, false));
    EXPECT_TRUE(frame().windows.shown().isEmpty());

    // A list closed without a choice.
    frame().windows.onShow<frmSearch>([](frmSearch &list) { list.cmdCancel->click(); });
    EXPECT_FALSE(searcher.SearchListing("", clsFindora::Sections, true));
    frame().windows.onShow<frmPatientListOPD>([](frmPatientListOPD &list) { list.cmdClose->click(); });
    EXPECT_FALSE(searcher.PatientListing("", clsFindora::Outpatients, true));

    // Looked at once at the end, this covers each refused search above.
    for (const int type : {int(clsFindora::Sections), int(clsFindora::Outpatients)})
        EXPECT_FALSE(searcher.classes.at(type)->filled.has_value());
}

TEST_F(DbDepartmentSearcher, AnUnknownSearchTypeIsTheCallersError)
{
    // 207 and 200 are not types the called method knows, and that raises an error instead of
    // answering false, which would read as nothing found.
    EXPECT_THROW(searcher.SearchListing("X", 207, true), components::Error);
    EXPECT_THROW(searcher.PatientListing("X", 200, true), components::Error);
    // Sections is a known type, but without Initialize_Classes there is no class behind it.
    RecordingSearcher fresh;
    EXPECT_THROW(fresh.SearchListing("X", clsFindora::Sections, true), components::Error);
}

// The program's own classes on a small fixture.
class DbDepartmentClasses : public DbSessionTest
{
protected:
    DbDepartmentClasses()
    {
        searcher.Initialize_Classes();
        core::state().department.CurrentRevenueID = "XR";
    }
    clsVodorAzivoz searcher;
};

TEST_F(DbDepartmentClasses, FileNumFoundSearchesTheCurrentDepartmentAndKeepsTheRecord)
{
    insert("radiology.tbRadioFileNumbers", {{"RevenueID", "XR"}, {"FileNum", "X-1"}, {"HospNum", "H1"}, {"LastName", "ROSS"},
                                            {"ControlNum", 1}});
    insert("radiology.tbRadioFileNumbers", {{"RevenueID", "CT"}, {"FileNum", "C-7"}, {"HospNum", "H2"}});
    // The searcher is set to the other department, yet FileNumFound goes by core::state(), where
    // XR is current, so X-1 is found all the same.
    searcher.RevenueID = "CT";
    EXPECT_TRUE(searcher.FileNumFound("X-1"));
    EXPECT_EQ(searcher.FileNum.HospNum, "H1");
    EXPECT_EQ(searcher.FileNum.LastName, "ROSS");
    EXPECT_EQ(searcher.FileNum.ControlNum, 1);
    // C-7 exists under CT, the searcher's own department, and is still missed. The miss also
    // empties the record left by X-1.
    EXPECT_FALSE(searcher.FileNumFound("C-7"));
    EXPECT_EQ(searcher.FileNum.FileNum, "");
}

TEST_F(DbDepartmentClasses, ClassesLoadTheFieldsTheirCallersRead)
{
    insert("radiology.tbRadioExamSection", {{"SectionID", "01"}, {"SectionName", "GENERAL"}, {"RevenueID", "XR"}});
    // The interpretation stores just the section code 01; its name GENERAL is read from the
    // section row above.
    insert("radiology.tbRadInterpretations", {{"RevenueID", "XR"}, {"Code", "CXN"}, {"Description", "CHEST NORMAL"},
                                              {"SectionID", "01"}, {"Interpretation", "Clear lungs."}, {"Normal", "1"}});
    rows::addEmployee(db(), {.code = "E7", .lastName = "REYES", .firstName = "ANA"});
    rows::addPatient(db(), {.hospNum = "H1", .lastName = "DELA CRUZ", .firstName = "JUAN", .birthDate = QDate(1990, 1, 1),
                            .more = {{"Sex", "M"}, {"Town", "PASIG"}}});
    // The account number C1 leads to the company row below, from which ACME and the class P are
    // read.
    rows::addOutPatient(db(), {.idNum = "24001OP", .hospNum = "H1", .accountNum = "C1",
                               .more = {{"BillingDate", QDateTime(QDate(2024, 3, 2), QTime(9, 0))}}});
    insert("build_file.tbCoCompany", {{"CompanyID", "C1"}, {"Company", "ACME"}, {"CompanyClassID", "P"}});
    insert("build_file.tbCoRoom", {{"RoomID", "R1"}, {"RoomClassID", "C"}});
    rows::addDoctor(db(), {.doctorId = "D1", .lastName = "SANTOS", .firstName = "MARIA"});
    rows::addAdmission(db(), {.idNum = "2400009", .hospNum = "H1", .roomId = "R1",
                              .admDate = QDateTime(QDate(2024, 5, 6), QTime(8, 0)), .attendingDoctor = "D1"});
    searcher.RevenueID = "XR";
    searcher.SectionID = "01";

    // No window is allowed in these searches, so each one has to succeed by the class's own match.
    ASSERT_TRUE(searcher.SearchListing("CXN", clsFindora::Interpretations, false));
    EXPECT_EQ(searcher.Interpretation.Description, "CHEST NORMAL");
    EXPECT_EQ(searcher.Interpretation.SectionName, "GENERAL");
    EXPECT_EQ(searcher.Interpretation.Normal, "1");
    ASSERT_TRUE(searcher.SearchListing("01", clsFindora::Sections, false));
    EXPECT_EQ(searcher.Section.SectionName, "GENERAL");
    ASSERT_TRUE(searcher.SearchListing("E7", clsFindora::Employees, false));
    EXPECT_EQ(searcher.Employee.LastName, "REYES");

    ASSERT_TRUE(searcher.PatientListing("24001OP", clsFindora::Outpatients, false));
    EXPECT_EQ(searcher.Outpatient.HospitalNumber, "H1");
    // The stored time of 09:00 is dropped and the date is written month first.
    EXPECT_EQ(searcher.Outpatient.BillingDate, "03/02/2024");
    EXPECT_EQ(searcher.Outpatient.BirthDate, "01/01/1990");
    EXPECT_FALSE(searcher.Outpatient.Age.isEmpty());
    EXPECT_EQ(searcher.Outpatient.company, "ACME");
    EXPECT_EQ(searcher.Outpatient.CompanyClassID, "P");

    ASSERT_TRUE(searcher.PatientListing("2400009", clsFindora::Inpatients, false));
    EXPECT_EQ(searcher.Inpatient.RoomClassID, "C");
    EXPECT_EQ(searcher.Inpatient.AdmDate, "05/06/2024");
    EXPECT_EQ(searcher.Inpatient.AttendingDrID, "D1");
    // Last name first, put together from the doctor row that D1 points to.
    EXPECT_EQ(searcher.Inpatient.AttendingDr, "SANTOS, MARIA");
    EXPECT_EQ(searcher.Inpatient.Town, "PASIG");
}

} // namespace
