/*
 * Finds outpatient registrations by text and checks their order, their fields and the choice made
 * through the searcher. The fixture stores a patient and a registration in separate tables linked
 * by hospital number, with registration and billing times counted from one fixed moment, so ages
 * and order do not depend on the day of the run. Two tests call the search function directly. The
 * last goes through the searcher, which takes a lone match at once and otherwise lets the user
 * choose in a list, if the caller allows one.
 */
#include "platform/components/OutpatientListing.h"

#include "database/demo/Rows.h"
#include "platform/components/Components.h"
#include "platform/components/DefaultComponents.h"
#include "support/TestDatabase.h"
#include "support/TestFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Three registrations on the test's fixed day (3 Feb 2024): a company patient registered this
// morning whose birthday is today, a personal account billed today, and an older visit.
class DbOutpatientListing : public DbTest
{
protected:
    DbOutpatientListing()
    {
        const QDateTime now = TestDatabase::FixedNow;
        // The account C1 is the company inserted below, which makes this a company patient. The
        // empty last argument leaves the registration unbilled.
        add("H1", "DELA CRUZ", "JUAN", QDate(1970, 2, 3), "24003OP", "C1", now.addSecs(-3600), {});
        // The account is the patient's own hospital number, which marks a personal account. The
        // birthday falls one day after the fixed day, so the age is still 33 and not 34.
        add("H2", "DELOS SANTOS", "MARIA", QDate(1990, 2, 4), "24002OP", "H2", now.addSecs(-7200), now.addSecs(-60));
        // The null birth date is there to show that an unknown age comes back as empty text.
        add("H3", "REYES", "ANA", QDate(), "23001OP", "H3", now.addDays(-40), now.addDays(-39));
        demo::insertRow(db(), "build_file.tbCoCompany", {{"CompanyID", "C1"}, {"Company", "ACME CORP"}, {"CompanyClassID", "C"}});
    }

    void add(const char *hospNum, const char *last, const char *first, const QDate &born, const char *idNum,
             const char *account, const QDateTime &registered, const QDateTime &billed)
    {
        demo::insertRow(db(), "patient_data.tbMaster",
                        {{"HospNum", hospNum}, {"LastName", last}, {"FirstName", first}, {"Sex", "F"}, {"BirthDate", born},
                         {"CivilStatus", "1"}, {"HouseStreet", "1 Main St."}, {"Barangay", "Centro"}, {"Town", "Iba"},
                         {"Province", "Zambales"}});
        demo::insertRow(db(), "patient_data.tbOutPatient", {{"IDNum", idNum}, {"HospNum", hospNum}, {"AccountNum", account},
                                                            {"AdmDate", registered}, {"BillingDate", billed}});
    }

    // Keeps the order of the result, so comparing the lists checks the sorting as well as the
    // matches.
    static QStringList numbers(const std::vector<Findora::OutpatientRecord> &found)
    {
        QStringList ids;
        for (const Findora::OutpatientRecord &r : found)
            ids << r.Idnumber;
        return ids;
    }
};

TEST_F(DbOutpatientListing, FindsByRegistrationHospitalNumberOrLastName)
{
    struct Case
    {
        const char *criteria;
        QStringList found;
    };
    // The spaces around H3 are ignored, and del matches the beginnings of DELA CRUZ and DELOS
    // SANTOS whatever the case of the letters.
    const Case cases[] = {
        {"", {"24003OP", "24002OP", "23001OP"}},   // latest first
        {"24002OP", {"24002OP"}},
        {" H3 ", {"23001OP"}},
        {"del", {"24003OP", "24002OP"}},
        {"CRUZ", {}},                              // the name's beginning only
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.criteria);
        EXPECT_EQ(numbers(Findora::FindOutpatients(db(), c.criteria)), c.found);
    }
}

TEST_F(DbOutpatientListing, RecordCarriesWhatTheOutPatientGateReads)
{
    // at() throws on an empty result, so a registration that is not found fails the test instead
    // of being read past the end.
    const auto company = Findora::FindOutpatients(db(), "24003OP").at(0);
    EXPECT_EQ(company.HospitalNumber, "H1");
    EXPECT_EQ(company.AccountNum, "C1");
    EXPECT_EQ(company.company, "ACME CORP");
    EXPECT_EQ(company.CompanyClassID, "C");
    // A registration without a billing date gives empty text, not a placeholder date.
    EXPECT_EQ(company.BillingDate, "");
    // Dates are given as text with the month first: 3 February 1970 becomes 02/03/1970.
    EXPECT_EQ(company.BirthDate, "02/03/1970");
    EXPECT_EQ(company.Age, "54");                  // the birthday is today
    EXPECT_EQ(company.LastName, "DELA CRUZ");
    EXPECT_EQ(company.CivilStatus, "1");
    EXPECT_EQ(company.HouseStreet, "1 Main St.");
    EXPECT_EQ(company.Barangay, "Centro");
    EXPECT_EQ(company.Town, "Iba");
    EXPECT_EQ(company.Province, "Zambales");

    const auto personal = Findora::FindOutpatients(db(), "24002OP").at(0);
    // H2 matches no company row; the registration must still be found, only with an empty company
    // name.
    EXPECT_EQ(personal.company, "");
    EXPECT_EQ(personal.BillingDate, "02/03/2024");
    EXPECT_EQ(personal.Age, "33");                 // a day short of 34
    EXPECT_EQ(Findora::FindOutpatients(db(), "23001OP").at(0).Age, "");
}

TEST_F(DbOutpatientListing, SearcherPicksOneRegistrationOrAsksInItsList)
{
    const std::unique_ptr<Findora::clsFindora> searcher = components::defaultFactory().createFindora();
    // This fixture sets no current connection, so the searcher is handed the database directly
    // before its first search.
    searcher->InitConnection = &db();
    const int outpatients = Findora::clsFindora::Outpatients;

    // A registration number names one: no list.
    EXPECT_TRUE(searcher->PatientListing("24002OP", outpatients, true));
    EXPECT_EQ(searcher->Outpatient.Idnumber, "24002OP");

    // No criteria: the list, and the row chosen in it.
    frame().windows.onShow<Findora::OutpatientPickList>([](Findora::OutpatientPickList &list) {
        EXPECT_EQ(list.grdList->rowCount(), 3);
        // Rows count from 0 with the latest registration first, so row 2 is the oldest visit,
        // 23001OP.
        list.grdList->selectRow(2);
        list.cmdSelect->click();
    });
    EXPECT_TRUE(searcher->PatientListing("", outpatients, true));
    EXPECT_EQ(searcher->Outpatient.Idnumber, "23001OP");

    // Several match: the list opens on them; closed without a choice, nothing is picked.
    frame().windows.onShow<Findora::OutpatientPickList>([](Findora::OutpatientPickList &list) {
        // The list takes over the caller's text in its search box, so the user sees why these two
        // rows are offered.
        EXPECT_EQ(list.txtSearch->text(), "DEL");
        EXPECT_EQ(list.grdList->rowCount(), 2);
        list.cmdCancel->click();
    });
    EXPECT_FALSE(searcher->PatientListing("DEL", outpatients, true));

    // Without the list, or for another kind of search, nothing is found.
    EXPECT_FALSE(searcher->PatientListing("", outpatients, false));
    // The same number was found above as an outpatient; only the kind of search differs here.
    EXPECT_FALSE(searcher->PatientListing("24002OP", Findora::clsFindora::FileNumbers, true));
    // Only the empty text and DEL opened a list; the lone match and the two refused searches must
    // have shown none.
    EXPECT_EQ(frame().windows.shown().size(), 2);
    ui::windows().clear();
}

} // namespace
