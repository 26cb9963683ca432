#include "support/Rows.h"
#include "support/Staff.h"
#include "support/TestDatabase.h"

#include <vector>

namespace {

// Three people of every kind the searches tell apart (two sharing the start of their last name),
// one of no kind, and the revenue codes of X-ray (its own and its supplies) and of CT.
class DbSearchProcedures : public DbTest
{
protected:
    DbSearchProcedures()
    {
        const demo::Row everyKind{{"Radiologist", "Y"}, {"Resident", "Y"}, {"Cardio", "Y"},
                                  {"Vascular", "Y"}, {"Sonologist", "Y"}, {"NuclearMedicine", "Y"}};
        rows::addDoctor(db(), {.doctorId = "D1", .lastName = "SOLO", .firstName = "ANA", .more = everyKind});
        rows::addDoctor(db(), {.doctorId = "D2", .lastName = "TWIN", .firstName = "BEA", .middleName = "O'HARA",
                               .more = everyKind});
        rows::addDoctor(db(), {.doctorId = "D3", .lastName = "TWINE", .firstName = "CARL", .more = everyKind});
        rows::addDoctor(db(), {.doctorId = "D4", .lastName = "TWIST", .firstName = "DAN"});
        const struct { const char *code, *last, *tech; } employees[] = {
            {"E1", "SOLO", "Y"}, {"E2", "TWIN", "Y"}, {"E3", "TWINE", "Y"}, {"E4", "TWIST", "N"}};
        for (const auto &e : employees)
            demo::insertRow(db(), "password.tbPasswordMain", {{"EmployeeID", e.code}, {"LastName", e.last},
                                                              {"FirstName", "X"}, {"OriginalDepartment", "IMG"},
                                                              {"NucMedTech", e.tech}});
        staff::addDepartment(db(), {.gtype = 2, .revenue = "XR", .form = "frmXray", .sectionName = "X-RAY"});
        staff::addDepartment(db(), {.gtype = 3, .revenue = "CT", .form = "frmCT", .sectionName = "CT SCAN"});
        rows::addRevenueCode(db(), {.revenueId = "XR", .name = "X-RAY", .departmentCode = "XR"});
        rows::addRevenueCode(db(), {.revenueId = "RS", .name = "RADIOLOGY SUPPLIES", .departmentCode = "XR"});
        rows::addRevenueCode(db(), {.revenueId = "CT", .name = "CT SCAN", .departmentCode = "CT"});
    }

    db::Recordset call(const QString &procedure, const std::vector<QVariant> &leading, const QString &mode,
                       const QString &text, const std::vector<QVariant> &trailing)
    {
        std::vector<QVariant> arguments = leading;
        arguments.push_back(mode);
        arguments.push_back(text);
        arguments.insert(arguments.end(), trailing.begin(), trailing.end());
        return db().call(procedure, db::Arguments(std::move(arguments)));
    }
};

// What every look-up relies on, for every search: the count is the number of list rows, an empty
// text lists every candidate, and each listed code (column 2) is found by the exact mode, which
// gives that row's code. Texts that are only text in a LIKE ("%", "_", "'") find nothing.
TEST_F(DbSearchProcedures, CountListAndExactModesAgree)
{
    struct Search
    {
        const char *procedure;
        std::vector<QVariant> leading;
        const char *exact, *count, *list;
        std::vector<QVariant> trailing;
        const char *codeColumn;
        int all;
    };
    const Search searches[] = {
        {"radiology.spRadio_SearchRadiologists", {}, "1", "2", "0", {}, "DoctorID", 3},
        {"radiology.spRadio_SearchRadiologists", {}, "1", "2", "3", {}, "DoctorID", 3},   // the request master's list
        {"radiology.spRadio_SearchRadiologists", {}, "4", "6", "5", {}, "DoctorID", 3},
        {"radiology.spRadio_SearchRadiologists", {}, "8", "9", "7", {}, "DoctorID", 3},
        {"radiology.spRadio_SearchRadiologists", {}, "11", "12", "10", {}, "DoctorID", 3},
        {"radiology.spRadio_SearchResidentDoctor", {}, "1", "2", "0", {}, "DoctorID", 3},
        {"radiology.spRadio_SearchSonologists", {}, "1", "2", "0", {}, "DoctorID", 3},
        {"radiology.spRadio_SearchNucMed", {}, "1", "2", "0", {}, "DoctorID", 3},
        {"radiology.spRadio_SearchNucMed", {}, "8", "7", "9", {}, "Employeeid", 3},
        {"radiology.spRadio_SearchRevenueCodes", {"XR"}, "1", "2", "0", {}, "RevenueID", 2},
        // The employee's home department holds CT as well.
        {"radiology.spRadio_SearchRevenueCodes_AllSecs", {"XR"}, "1", "2", "0", {"E1"}, "RevenueID", 3},
    };
    for (const Search &s : searches) {
        SCOPED_TRACE(QStringLiteral("%1 list mode %2").arg(s.procedure, s.list).toStdString());
        for (const char *text : {"", "TW", "SOLO", "R", "%", "_", "'", "ZZ"}) {
            SCOPED_TRACE(text);
            const db::Recordset list = call(s.procedure, s.leading, s.list, text, s.trailing);
            const db::Recordset count = call(s.procedure, s.leading, s.count, text, s.trailing);
            ASSERT_EQ(count.count(), 1);
            EXPECT_EQ(count.integer(0, "RecCount"), list.count());
            if (!*text) {
                EXPECT_EQ(list.count(), s.all);
            }
            if (QLatin1String(text) == QLatin1String("%") || QLatin1String(text) == QLatin1String("_")) {
                EXPECT_EQ(list.count(), 0);
            }
            for (int row = 0; row < list.count(); ++row) {
                const QString code = list.text(row, 1);
                const db::Recordset exact = call(s.procedure, s.leading, s.exact, code, s.trailing);
                ASSERT_EQ(exact.count(), 1) << code.toStdString();
                EXPECT_EQ(exact.text(0, s.codeColumn), code);
            }
        }
    }
}

TEST_F(DbSearchProcedures, ListsGiveTheNameFirstAndTheCodeSecondInNameOrder)
{
    const db::Recordset list = call("radiology.spRadio_SearchRadiologists", {}, "0", "TW", {});
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.text(0, 0), "TWIN, BEA O'HARA");
    EXPECT_EQ(list.text(0, 1), "D2");
    EXPECT_EQ(list.text(1, 0), "TWINE, CARL");
    EXPECT_EQ(list.text(1, 1), "D3");
}

TEST_F(DbSearchProcedures, TheResidentListCalledWithACodeGivesThatResidentFirstWithHisColumns)
{
    const db::Recordset rs = call("radiology.spRadio_SearchRadiologists", {}, "5", "D3", {});
    ASSERT_FALSE(rs.empty());
    EXPECT_EQ(rs.text(0, "DoctorID"), "D3");
    EXPECT_EQ(rs.text(0, "LastName"), "TWINE");
    EXPECT_EQ(rs.text(0, "FirstName"), "CARL");
    EXPECT_EQ(rs.text(0, "MiddleName"), "");
}

TEST_F(DbSearchProcedures, TheExactRevenueModeCopiesTheChargeLineColumns)
{
    db().execute("UPDATE build_file.tbCoRevenueCode SET LocationID = 'RAD', InvCode = 'SUP-1', SearchInventory = '1' "
                 "WHERE RevenueID = 'RS'");
    const db::Recordset rs = call("radiology.spRadio_SearchRevenueCodes", {"XR"}, "1", "rs", {});
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs.text(0, "RevenueID"), "RS");
    EXPECT_EQ(rs.text(0, "Revenue"), "RADIOLOGY SUPPLIES");
    EXPECT_EQ(rs.text(0, "LocationID"), "RAD");
    EXPECT_EQ(rs.text(0, "InvCode"), "SUP-1");
    EXPECT_EQ(rs.boolean(0, "SearchInventory"), true);
    EXPECT_TRUE(rs.isNull(0, "CashCommunication"));
    // Another department's code is not X-ray's.
    EXPECT_TRUE(call("radiology.spRadio_SearchRevenueCodes", {"XR"}, "1", "CT", {}).empty());
    EXPECT_EQ(call("radiology.spCash_SearchRevenueCodes", {"XR"}, "1", "RS", {}).text(0, "InvCode"), "SUP-1");
}

TEST_F(DbSearchProcedures, AnUnknownModeIsAnError)
{
    EXPECT_THROW(call("radiology.spRadio_SearchRadiologists", {}, "13", "", {}), db::Error);
    EXPECT_THROW(call("radiology.spRadio_SearchNucMed", {}, "5", "", {}), db::Error);
    EXPECT_THROW(call("radiology.spRadio_SearchRevenueCodes", {"XR"}, "9", "", {}), db::Error);
}

// The patient look-ups' mode "1" finds an admission or registration by its own number, by its
// patient's hospital number or by his whole last name in any case; a part of a name or a number
// finds nothing. Each way is an index look-up of its own, so the same account found twice is
// listed once, in the order of the numbers.
TEST_F(DbSearchProcedures, AnAccountIsFoundByItsNumberItsPatientsNumberOrHisWholeLastName)
{
    for (const auto &[hospNum, last] : {std::pair{"100", "SANTOS"}, std::pair{"101", "SANTOSO"}})
        demo::insertRow(db(), "patient_data.tbMaster", {{"HospNum", hospNum}, {"LastName", last}, {"FirstName", "X"}});
    for (const auto &[idNum, hospNum] : {std::pair{"A2", "100"}, std::pair{"A1", "100"}, std::pair{"A3", "101"}})
        demo::insertRow(db(), "patient_data.tbPatient", {{"IDNum", idNum}, {"HospNum", hospNum}});
    for (const auto &[idNum, hospNum] : {std::pair{"100", "100"}, std::pair{"R2", "101"}})
        demo::insertRow(db(), "patient_data.tbOutPatient", {{"IDNum", idNum}, {"HospNum", hospNum}});
    const struct
    {
        const char *procedure, *text, *found;
    } cases[] = {
        {"radiology.spLookupra_Inpatients", "A2", "A2"},
        {"radiology.spLookupra_Inpatients", "100", "A1 A2"},
        {"radiology.spLookupra_Inpatients", "santos", "A1 A2"},
        {"radiology.spLookupra_Inpatients", "SANTOSO", "A3"},
        {"radiology.spLookupra_Inpatients", "SANT", ""},
        {"radiology.spLookupra_Inpatients", "A", ""},
        {"radiology.spLookupra_Outpatients", "r2", "R2"},
        {"radiology.spLookupra_Outpatients", "100", "100"},   // its own number and its patient's
        {"radiology.spLookupra_Outpatients", "Santos", "100"},
        {"radiology.spLookupra_Outpatients", "10", ""},
    };
    for (const auto &c : cases) {
        const db::Recordset rs = db().call(c.procedure, db::Arguments(std::vector<QVariant>{"1", "", "", c.text}));
        QStringList found;
        for (int r = 0; r < rs.count(); ++r)
            found << rs.text(r, "Idnumber");
        EXPECT_EQ(found.join(' '), c.found) << c.procedure << " " << c.text;
    }
}

// Both lists of registrations give up to 500 newest first, those without a date last, and those of
// one day by their numbers. By name they list the registrations of the patients whose last name
// begins with the text in any case ("%" is only a character), all of them for no text; by number
// those whose number begins with it. Current ones are open or were closed on the server's day.
TEST_F(DbSearchProcedures, TheListsOfRegistrationsGiveTheNewestFirst)
{
    for (const auto &[hospNum, last] : {std::pair{"100", "SANTOS"}, std::pair{"101", "santoso"},
                                        std::pair{"102", "REYES"}, std::pair{"103", "SAN%TOS"}})
        demo::insertRow(db(), "patient_data.tbMaster", {{"HospNum", hospNum}, {"LastName", last}, {"FirstName", "X"}});
    const QDateTime today = TestDatabase::FixedNow;
    const struct
    {
        const char *idNum, *hospNum;
        QVariant registered, closed;
    } registrations[] = {
        {"R1", "100", today.addMonths(-1), {}},
        {"R3", "100", {}, {}},
        {"R4", "102", today.addDays(-2), {}},
        {"R2", "101", today.addDays(-2), today.addSecs(-3600)},
        {"R6", "103", today.addYears(-1), {}},
        {"Q7", "102", today.addDays(-1), today.addDays(-1)},
    };
    for (const auto &r : registrations)
        demo::insertRow(db(), "patient_data.tbOutPatient",
                        {{"IDNum", r.idNum}, {"HospNum", r.hospNum}, {"AdmDate", r.registered}, {"BillingDate", r.closed}});
    const struct
    {
        const char *current, *byNumber, *text, *found;
    } cases[] = {
        {"0", "0", "", "Q7 R2 R4 R1 R6 R3"},
        {"0", "0", "sant", "R2 R1 R3"},
        {"0", "0", "SAN%", "R6"},
        {"0", "0", "SANTOSO", "R2"},
        {"0", "0", "X", ""},
        {"1", "0", "", "R2 R4 R1 R6 R3"},
        {"0", "1", "r", "R2 R4 R1 R6 R3"},
        {"0", "1", "Q7", "Q7"},
        {"1", "1", "Q", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.current) + " " + c.byNumber + " " + c.text);
        const db::Recordset list =
            db().call("radiology.spLookupra_Outpatients", db::Arguments(std::vector<QVariant>{"0", c.current, c.byNumber, c.text}));
        const db::Recordset registered =
            db().call("radiology.spGlobal_RegisteredOPD", db::Arguments(std::vector<QVariant>{c.current, c.byNumber, c.text}));
        QStringList listed, shown;
        for (int r = 0; r < list.count(); ++r)
            listed << list.text(r, "RegistrationNo");
        for (int r = 0; r < registered.count(); ++r)
            shown << registered.text(r, "IdNum");
        EXPECT_EQ(listed.join(' '), c.found);
        EXPECT_EQ(shown.join(' '), c.found);
    }
}

} // namespace
