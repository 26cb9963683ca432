/*
 * Loads one patient by hospital number and checks what the clsPatientInfo getters then answer.
 * Search brings in the personal particulars together with the file numbers of the imaging
 * departments, and a search that finds nobody leaves the earlier values standing. getHospNum is a
 * separate look-up from an admission number to a hospital number and needs no Search before it.
 */
#include "lookups/clsPatientInfo.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include "platform/db/Connection.h"

namespace {

class DbPatientInfo : public DbSessionTest
{
protected:
    DbPatientInfo()
    {
        // File numbers are stored per RevenueID: those of XR come back through XRayNum and those
        // of US through UltraNum. No CT department or number is stored, so CTNum stays empty.
        staff::addDepartment(db(), {.gtype = 1, .revenue = "XR", .form = "XRAY", .sectionName = "X-RAY"});
        staff::addDepartment(db(), {.gtype = 3, .revenue = "US", .form = "ULTRA", .sectionName = "ULTRASOUND"});
        insert("build_file.tbCoCivilStatus", {{"civilStatusId", "2"}, {"civilStatus", "Married"}});
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "dela Cruz", .firstName = "Ana", .middleName = "Reyes",
                                .birthDate = QDate(1980, 6, 1),
                                .more = {{"Sex", "F"}, {"CivilStatus", "2"}, {"Town", "quezon city"},
                                         {"Province", "Metro Manila"}, {"HouseStreet", "12 Rizal St."}}});
        insert("radiology.tbRadioFileNumbers", {{"RevenueID", "XR"}, {"FileNum", "X-0001"}, {"HospNum", "H1"}});
        insert("radiology.tbRadioFileNumbers", {{"RevenueID", "US"}, {"FileNum", "U-0042"}, {"HospNum", "H1"}});
        // Saved again later in X-ray: the latest counts. Another patient's numbers are not his.
        insert("radiology.tbRadioFileNumbers", {{"RevenueID", "XR"}, {"FileNum", "X-0002"}, {"HospNum", "H1"}});
        insert("radiology.tbRadioFileNumbers", {{"RevenueID", "XR"}, {"FileNum", "X-0003"}, {"HospNum", "H2"}});
        rows::addAdmission(db(), {.idNum = "2400001", .hospNum = "H1"});
        db().setRecordCalls(true);
    }
};

TEST_F(DbPatientInfo, SearchFillsTheParticularsAndTheFileNumbers)
{
    clsPatientInfo info;
    ASSERT_TRUE(info.Search("H1", "", "", ""));
    // The criteria left blank still travel, so the procedure gets four arguments with the hospital
    // number first.
    EXPECT_EQ(db().calls().back().arguments,
              (std::vector<QVariant>{QStringLiteral("H1"), QString(), QString(), QString()}));
    EXPECT_EQ(info.HospNum(), "H1");
    EXPECT_EQ(info.LastName(), "dela Cruz");           // as stored
    EXPECT_EQ(info.Town(), "QUEZON CITY");             // read in upper case
    EXPECT_EQ(info.Province(), "METRO MANILA");
    EXPECT_EQ(info.CivilStatus(), "2");                 // the code, which its readers name
    EXPECT_EQ(info.BirthDate(), "06/01/1980");
    // The age moves with the current date, so the test asks just for a value.
    EXPECT_FALSE(info.Age().isEmpty());
    EXPECT_EQ(info.XRayNum(), "X-0002");
    EXPECT_EQ(info.UltraNum(), "U-0042");
    EXPECT_EQ(info.CTNum(), "");
    EXPECT_EQ(info.TelNum(), "");
    EXPECT_EQ(info.ZipCode(), "");
}

TEST_F(DbPatientInfo, AnUnknownPatientKeepsTheFields)
{
    clsPatientInfo info;
    // A miss on a new object leaves its fields blank; the second miss below comes after H1 was
    // loaded and shows that her values survive, the file number included.
    EXPECT_FALSE(info.Search("NOBODY", "", "", ""));
    EXPECT_EQ(info.LastName(), "");
    ASSERT_TRUE(info.Search("H1", "", "", ""));
    EXPECT_FALSE(info.Search("NOBODY", "", "", ""));
    EXPECT_EQ(info.LastName(), "dela Cruz");
    EXPECT_EQ(info.XRayNum(), "X-0002");
}

TEST_F(DbPatientInfo, TheHospitalNumberOfAnAdmissionOrCash)
{
    const clsPatientInfo info;
    EXPECT_EQ(info.getHospNum("2400001"), "H1");
    // A number that matches no admission answers the word CASH, not an empty text.
    EXPECT_EQ(info.getHospNum("NONE"), "CASH");
}

} // namespace
