/*
 * Runs the stored procedures that list and save radiology departments against a database seeded
 * with three of them. The list is read back through its own procedure, while a saved department is
 * read straight from the table, so columns that the list leaves out are checked too. Saves go in
 * as ten texts in a fixed order, and the type number decides whether a row is changed or added.
 * The cases of the saving test share one database and build on each other; those of the refusal
 * test must each leave it unchanged.
 */
#include "support/Staff.h"
#include "support/TestDatabase.h"
#include "support/RowsInPlace.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <gtest/gtest.h>

namespace {

// X-ray (type 1) with its own tables, CT (type 3, listed before X-ray was made), and a legacy
// department without a type.
class DbDepartmentList : public DbTest
{
protected:
    DbDepartmentList()
    {
        staff::addDepartment(db(), {3, "CT", "CTSCAN", "CT SCAN"});
        staff::addDepartment(db(), {1, "XR", "XRAY", "X-RAY"});
        // Inserted directly and without Gtype, which is what makes it the department without a
        // type.
        db().execute("INSERT INTO radiology.tbRadiologyRevenues (RevenueID, Form, SectionName, Active) "
                     "VALUES ('OLD', 'OLDFORM', 'OLD SECTION', '0')");
    }
    // Type, description, revenue, form, department number, section, suffix, active, common,
    // location.
    void save(const QStringList &texts)
    {
        // The procedure takes its values by position, so a text out of place lands in another
        // column. All go as text, the type number and the flags too; an empty first text stands
        // for no type.
        std::vector<QVariant> arguments(texts.begin(), texts.end());
        db().call("radiology.Radiology_SaveRevenues", db::Arguments(std::move(arguments)));
    }
    QString row(const QString &revenue, const QString &columns)
    {
        // Column names cannot be bound as parameters, so they are put into the statement as text;
        // the revenue code is bound.
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT %1 FROM radiology.tbRadiologyRevenues WHERE RevenueID = :r").arg(columns),
            {{":r", revenue}});
        // Tells a missing row from a row whose cells are all empty, which would join to bare bars.
        if (rs.empty())
            return QStringLiteral("(none)");
        QStringList cells;
        for (int col = 0; col < int(rs.columns().size()); ++col)
            cells << rs.text(0, col);
        return cells.join(QLatin1Char('|'));
    }
    QStringList revenues()
    {
        const db::Recordset rs = db().call("radiology.Radiology_GetRevenues");
        QStringList codes;
        for (int i = 0; i < rs.count(); ++i)
            codes << rs.text(i, "RevenueID");
        return codes;
    }
};

} // namespace

// Eleven columns in the window's order, by type number: a department without a type first.
TEST_F(DbDepartmentList, ListsEveryDepartmentByTypeNumber)
{
    const db::Recordset rs = db().call("radiology.Radiology_GetRevenues");
    EXPECT_EQ(rs.columns(), (QStringList{"Gtype", "Description", "Form", "RevenueID", "DeptNum", "SectionName",
                                         "RequestTableName", "RefNumSuffix", "Active", "Common", "LocationID"}));
    // The rows went in as CT, XR, OLD, so a list in order of insertion would fail here.
    EXPECT_EQ(revenues(), (QStringList{"OLD", "XR", "CT"}));
}

// What a save changes or adds, by the type number it carries.
TEST_F(DbDepartmentList, ASaveChangesTheDepartmentOfItsTypeOrAddsOne)
{
    const AsItsWindowSaves saving(db());
    // The order of the cells in each wanted text. The last four columns are not among the ten
    // texts sent: the procedure fills or keeps them.
    const QString columns =
        QStringLiteral("Gtype, Description, Form, DeptNum, SectionName, RefNumSuffix, Active, Common, LocationID, "
                       "RequestTableName, resultTableName, HistoryTableName, ChargeSlipNum");
    struct Case
    {
        const char *why;
        QStringList sent;
        const char *revenue;
        const char *wanted;
    };
    // The order matters: the third case adds type 5 as BD, and the fourth sends type 5 again with
    // BMD, which must rename that row. The second case shares the form XRAY with type 1 and so
    // gets the tbXR tables, while DEXA matches no earlier form and gets the shared ones.
    const Case cases[] = {
        {"a listed type changes its department, tables kept",
         {"1", "X-Ray Main", "XR", "XRAY", "RAD", "X-RAY MAIN", "X", "0", "1", "L1"}, "XR",
         "1|X-Ray Main|XRAY|RAD|X-RAY MAIN|X|0|1|L1|tbXRRequest|tbXRResult|tbXRResultHistory|"},
        {"a new type of a known section files in that section's tables",
         {"4", "X-Ray Annex", "XA", "XRAY", "IMG", "ANNEX", "A", "1", "0", "L2"}, "XA",
         "4|X-Ray Annex|XRAY|IMG|ANNEX|A|1|0|L2|tbXRRequest|tbXRResult|tbXRResultHistory|1"},
        {"the first of a section type files in the shared tables",
         {"5", "Bone Densitometry", "BD", "DEXA", "IMG", "BONE", "B", "1", "0", "RAD"}, "BD",
         "5|Bone Densitometry|DEXA|IMG|BONE|B|1|0|RAD|tbRequestMaster|tbResultMaster|tbRadioResultHistory|1"},
        {"the type's department may take a new revenue code", {"5", "Bone Density", "BMD", "DEXA", "IMG", "BONE",
                                                                "B", "1", "0", "RAD"},
         "BMD", "5|Bone Density|DEXA|IMG|BONE|B|1|0|RAD|tbRequestMaster|tbResultMaster|tbRadioResultHistory|1"},
        {"a department without a type is found by its code", {"", "Old One", "OLD", "OLDFORM", "", "OLD", "O", "0",
                                                              "0", ""},
         "OLD", "|Old One|OLDFORM||OLD|O|0|0|||||"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        save(c.sent);
        EXPECT_EQ(row(c.revenue, columns), c.wanted);
    }
    EXPECT_EQ(row("BD", "RevenueID"), "(none)") << "the code was changed, not copied";
    // Types none, 1, 3, 4 and 5: five cases, yet only two more departments than the three seeded.
    EXPECT_EQ(revenues(), (QStringList{"OLD", "XR", "CT", "XA", "BMD"}));
}

// A code that another department has is refused, and so is a type that is no small whole
// number; nothing of the refused save is kept.
TEST_F(DbDepartmentList, RefusesAnotherDepartmentsCodeAndABadType)
{
    struct Case
    {
        const char *why;
        QStringList sent;
    };
    // Type 9 is not listed, so the first two cases would add a row, but CT belongs to type 3. The
    // third finds XR by type 1 and asks for the same taken code. 40000 is a whole number, refused
    // for its size alone.
    const Case cases[] = {
        {"a new department with a listed code", {"9", "Second CT", "CT", "CTSCAN", "IMG", "CT2", "C", "1", "0", ""}},
        {"a new department with a listed code in other case", {"9", "Second CT", "ct", "CTSCAN", "IMG", "CT2", "C",
                                                               "1", "0", ""}},
        {"a department given another's code", {"1", "X-Ray", "CT", "XRAY", "IMG", "X-RAY", "X", "1", "0", ""}},
        {"no number", {"A", "Other", "OT", "OTHER", "IMG", "OTHER", "T", "1", "0", ""}},
        {"beyond a department switch's types", {"40000", "Other", "OT", "OTHER", "IMG", "OTHER", "T", "1", "0", ""}},
    };
    // Taken once, before the loop, so a trace left by one case also fails the cases after it.
    const QStringList before = revenues();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_THROW(save(c.sent), db::Error);
        EXPECT_EQ(revenues(), before);
        // The codes alone would not show a row changed under its old code, so the type and section
        // of XR are read as well.
        EXPECT_EQ(row("XR", "Gtype, SectionName"), "1|X-RAY");
    }
}
