/*
 * Checks the procedures that search form formats, film sizes and exams, and the one that gathers a
 * single exam's details. The fixture's constructor fills the tables they share, each test adds
 * what it needs on top, and a table of cases then pairs arguments with the expected result.
 * Searches are compared as ordered lists, so a change in sorting fails a test just as a wrong row
 * does.
 */
#include "support/RowsInPlace.h"
#include "support/Staff.h"
#include "support/TestDatabase.h"

#include "database/demo/Rows.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

namespace {

// Formats of X-ray (one inactive, one with a name holding "CHEST" but another code) and of CT;
// film sizes of two X-ray rooms (types 1 and 3) and of CT.
class DbMasterProcedures : public DbTest
{
protected:
    // Runs anew for each test, after the base class, whose connection it uses. The number of a
    // department is the GType of its film sizes, and its third value is the form that searches ask
    // for: XRAY covers types 1 and 3, CTSCAN type 2.
    DbMasterProcedures()
    {
        staff::addDepartment(db(), {1, "XR", "XRAY", "X-RAY"});
        staff::addDepartment(db(), {3, "XR2", "XRAY", "X-RAY ANNEX"});
        staff::addDepartment(db(), {2, "CT", "CTSCAN", "CT SCAN"});
        const struct { const char *code, *name, *active, *department; } formats[] = {
            {"XRCHEST", "CHEST FORM", "1", "XR"}, {"XRBONE", "BONE FORM", "0", "XR"},
            {"PEDS", "PAEDIATRIC CHEST", "1", "XR"}, {"CTCHEST", "CHEST CT FORM", "1", "CT"},
            {"X_1", "UNDERSCORE FORM", "1", "XR"}};
        for (const auto &f : formats)
            demo::insertRow(db(), "radiology.tbRadioFormFormats",
                            {{"FormType", f.code}, {"FormDescription", f.name}, {"Active", f.active},
                             {"DepartmentID", f.department}});
        // XR001 is listed without a description; the exam search relies on that to show where a
        // nameless exam sorts, and FORMTYPE ties it to its format.
        demo::insertRow(db(), "radiology.tbBillExamListing",
                        {{"RevenueID", "XR"}, {"ItemID", "XR001"}, {"FORMTYPE", "XRCHEST"}});
        // Inserted out of order on purpose of the film test, which expects them back by type and
        // then by code.
        const struct { const char *gtype, *code, *description; int active; } sizes[] = {
            {"3", "1", "8X10", 1}, {"1", "2", "10X12", 1}, {"1", "1", "8X10", 1}, {"1", "3", "14X14", 0},
            {"2", "1", "DRYFILM", 1}};
        for (const auto &s : sizes)
            demo::insertRow(db(), "radiology.tbBuildFilms",
                            {{"GType", s.gtype}, {"Code", s.code}, {"Description", s.description}, {"Active", s.active}});
    }
    // Turns each row into one string, cells joined by "|" in column order, so the expected strings
    // fix the order of columns as well as of rows.
    static QStringList rows(const db::Recordset &rs)
    {
        QStringList found;
        for (int i = 0; i < rs.count(); ++i) {
            QStringList values;
            for (int k = 0; k < int(rs.columns().size()); ++k)
                values << rs.text(i, k);
            found << values.join(QLatin1Char('|'));
        }
        return found;
    }
};

} // namespace

// Matching ignores case: "chest" finds PEDS and XRCHEST by name, as neither code starts with it. A
// third argument of "0" lets inactive formats in and adds two columns. Rows come by code in the
// database's collation, with X_1 before XRCHEST; plain byte order would reverse them, since "_"
// sorts after "R" there.
TEST_F(DbMasterProcedures, FormatsOfTheDepartmentByCodeStartOrNameHeld)
{
    struct Case { std::vector<QVariant> arguments; QStringList found; };
    const Case cases[] = {
        {{"XR", ""}, {"XR|PEDS|PAEDIATRIC CHEST|1", "XR|X_1|UNDERSCORE FORM|1", "XR|XRCHEST|CHEST FORM|1"}},
        {{"XR", "chest"}, {"XR|PEDS|PAEDIATRIC CHEST|1", "XR|XRCHEST|CHEST FORM|1"}},
        {{"XR", "XRC"}, {"XR|XRCHEST|CHEST FORM|1"}},
        {{"XR", "X_"}, {"XR|X_1|UNDERSCORE FORM|1"}},         // "_" is a letter, not a wildcard
        {{"XR", "BONE"}, {}},                                 // inactive
        {{"XR", "BONE", "0"}, {"XR|XRBONE|BONE FORM|INACTIVE|0|0"}},
        {{"XR", "XRC", "0"}, {"XR|XRCHEST|CHEST FORM|ACTIVE|1|1"}},
        {{"CT", "CHEST"}, {"CT|CTCHEST|CHEST CT FORM|1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.arguments[1].toString() + (c.arguments.size() > 2 ? " with 0" : "")).toStdString());
        const db::Recordset rs = db().call("radiology.spRadio_SearchFormFormats", db::Arguments(c.arguments));
        EXPECT_EQ(rows(rs), c.found);
        // Checked apart from the rows because an empty result, as for BONE without the "0", must
        // still carry its columns.
        EXPECT_EQ(int(rs.columns().size()), c.arguments.size() > 2 ? 6 : 4);
    }
}

// With "1", type 1 code 1 and type 3 code 1 match by code and 10X12 by name, while 14X14 would
// match by name too but is inactive. No department has the form MRI, so that search finds nothing.
TEST_F(DbMasterProcedures, FilmsOfTheSectionTypesDepartmentsActiveOnly)
{
    struct Case { const char *form, *text; QStringList found; };
    const Case cases[] = {
        {"XRAY", "", {"1|1|8X10|1", "1|2|10X12|1", "3|1|8X10|1"}},
        {"XRAY", "10x", {"1|2|10X12|1"}},
        {"XRAY", "1", {"1|1|8X10|1", "1|2|10X12|1", "3|1|8X10|1"}},    // code "1", or "1" in the name
        {"CTSCAN", "", {"2|1|DRYFILM|1"}},
        {"MRI", "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.form, c.text).toStdString());
        const db::Recordset rs = db().call("radiology.spRadio_SearchFilms", {c.form, c.text});
        EXPECT_EQ(rows(rs), c.found);
        EXPECT_EQ(int(rs.columns().size()), 4);
    }
}

// Rows are ordered by name, not code: XR001 without one comes first, then CHEST LATERAL, PELVIS
// 50% and SKULL APL, which gives XR001, XR003, XR_9, XR002.
TEST_F(DbMasterProcedures, ExamsOfTheDepartmentByStatusCodeStartOrNameHeld)
{
    const struct { const char *revenue, *code, *name, *status; } exams[] = {
        {"XR", "XR002", "SKULL APL", "A"},   {"XR", "XR003", "CHEST LATERAL", nullptr}, {"XR", "XR010", "OLD CHEST", "I"},
        {"XR", "XR_9", "PELVIS 50%", "A"},  {"CT", "CT001", "CHEST CT", "A"}};
    // XR003 goes in with a null status and is still expected among the "A" exams, so no status
    // counts as active.
    for (const auto &e : exams)
        demo::insertRow(db(), "radiology.tbBillExamListing",
                        {{"RevenueID", e.revenue}, {"ItemID", e.code}, {"Description", e.name}, {"SectionID", "GEN"},
                         {"Classification", "A"}, {"RateA", 100}, {"Status", e.status ? QVariant(e.status) : QVariant()}});
    struct Case { std::vector<QVariant> arguments; QStringList codes; };
    const Case cases[] = {
        {{"XR", "A", ""}, {"XR001", "XR003", "XR_9", "XR002"}},     // XR001 has no name
        {{"XR", "A", "chest"}, {"XR003"}},
        {{"XR", "A", "xr00"}, {"XR001", "XR003", "XR002"}},
        {{"XR", "A", "%"}, {"XR_9"}},                 // "%" is a letter, not a wildcard
        {{"XR", "I", "CHEST"}, {"XR010"}},
        {{"XR", "I", "SKULL"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments[1].toString().toStdString() + " " + c.arguments[2].toString().toStdString());
        const db::Recordset rs = db().call("radiology.spRadio_ViewExams", db::Arguments(c.arguments));
        QStringList codes;
        for (int i = 0; i < rs.count(); ++i)
            codes << rs.text(i, 0);
        EXPECT_EQ(codes, c.codes);
        if (!rs.empty()) {
            EXPECT_EQ(rs.columns().size(), 8u);
        }
    }
}

// The exam's flags come from the master its revenue code names (CT's own, the other-revenue
// master by section and code); the film's name from the film sizes, or the stock item for a
// department of film stock cards, or for a code no film size has.
TEST_F(DbMasterProcedures, ExamDetailsFromTheMasterThePriceListAndTheDefaultFilm)
{
    demo::insertRow(db(), "radiology.tbBillExamListing", {{"RevenueID", "CT"}, {"ItemID", "CT001"}, {"FORMTYPE", "CTCHEST"}});
    demo::insertRow(db(), "radiology.tbBillExamListing", {{"RevenueID", "RI"}, {"ItemID", "RI001"}});
    demo::insertRow(db(), "radiology.tbBillExamListing", {{"RevenueID", "XR"}, {"ItemID", "XR002"}});
    // XR002 gets no such row: its flags must come back blank without the exam itself dropping out
    // of the result.
    demo::insertRow(db(), "build_file.tbCoXrayExam",
                    {{"XrayExamID", "XR001"}, {"OpenQuantity", "1"}, {"MaxQty", 3}, {"isSupply", "0"}});
    demo::insertRow(db(), "build_file.tbCoCTExam", {{"CTExamID", "CT001"}, {"OpenQuantity", "0"}, {"isSupply", "1"}});
    // The other-revenue master: RI001 of MRI, and the same code under another section.
    demo::insertRow(db(), "build_file.tbCoOtherRevenue",
                    {{"OtherSectionID", "RI"}, {"OtherRevenueID", "RI001"}, {"OpenQuantity", "1"}, {"MaxQty", 2}});
    // Matching on the code alone could pick this row and give 0 and 9; the expected 1 and 2 show
    // that the section counts too.
    demo::insertRow(db(), "build_file.tbCoOtherRevenue",
                    {{"OtherSectionID", "MM"}, {"OtherRevenueID", "RI001"}, {"OpenQuantity", "0"}, {"MaxQty", 9}});
    demo::insertRow(db(), "radiology.tbInvDefaultFilm", {{"ItemID", "XR001"}, {"DepartmentID", "XR"}, {"FilmCode", "2"}});
    // No film size has the code 40002, so the name has to come from the stock item, although XR is
    // not set up for film stock cards.
    demo::insertRow(db(), "radiology.tbInvDefaultFilm", {{"ItemID", "XR002"}, {"DepartmentID", "XR"}, {"FilmCode", "40002"}});
    demo::insertRow(db(), "radiology.tbInvDefaultFilm", {{"ItemID", "CT001"}, {"DepartmentID", "CT"}, {"FilmCode", "40003"}});
    putInPlace(db(), "UPDATE radiology.tbBuildFilms SET revenue = 'XR' WHERE GType = '1'");
    // Shares its code with a stock item, so the two sources compete: CT001 must show LASER FILM,
    // not CT SIZE, because CT keeps film stock cards.
    demo::insertRow(db(), "radiology.tbBuildFilms",
                    {{"GType", "2"}, {"Code", "40003"}, {"Description", "CT SIZE"}, {"Active", 1}, {"revenue", "CT"}});
    for (const auto &[item, name] : {std::pair{"40002", "X-RAY FILM 14X17"}, {"40003", "LASER FILM"}})
        demo::insertRow(db(), "inventory.tbInvMaster", {{"ItemID", item}, {"ItemName", name}});
    demo::insertRow(db(), "radiology.tbRadioSetup", {{"Department", "CT"}, {"FilmStockCard", "1"}});

    // A null row means that no exam may be found.
    struct Case { const char *form, *revenue, *code, *row; };
    // Blank cells stand for values that have no source, such as CT001's maximum quantity or
    // RI001's form and film. The last code holds quotes and must be compared as plain text; read
    // as SQL, its OR would match other exams.
    const Case cases[] = {
        {"XRAY", "XR", "XR001", "1|3|0|XRCHEST|CHEST FORM|2|10X12"},
        {"XRAY", "XR", "XR002", "|||||40002|X-RAY FILM 14X17"},
        {"CTSCAN", "CT", "CT001", "0||1|CTCHEST|CHEST CT FORM|40003|LASER FILM"},
        {"MRI", "RI", "RI001", "1|2|||||"},
        {"XRAY", "XR", "XR009", nullptr},
        {"XRAY", "XR", "XR001' OR '1'='1", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const db::Recordset rs = db().call("radiology.spRadio_SearchExamSub", {c.form, c.revenue, c.code});
        if (!c.row) {
            EXPECT_TRUE(rs.empty());
            continue;
        }
        ASSERT_EQ(rs.count(), 1);
        QStringList cells;
        // Cells are fetched by name, so here, unlike in the searches, the order of the procedure's
        // columns does not matter.
        for (const char *column : {"OpenQuantity", "MaxQuantity", "isSupply", "FORMTYPE", "FormDescription", "FilmCode",
                                   "FilmDesc"})
            cells << rs.text(0, column);
        EXPECT_EQ(cells.join(QLatin1Char('|')), QLatin1String(c.row));
    }
}
