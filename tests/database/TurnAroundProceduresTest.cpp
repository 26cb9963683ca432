#include "support/RowsInPlace.h"
#include "support/TestDatabase.h"

#include "database/demo/Rows.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <gtest/gtest.h>

namespace {

// Chest PA (XR001) has a standard in X-ray and none in CT.
class DbTurnAroundSave : public DbTest
{
protected:
    DbTurnAroundSave()
    {
        demo::insertRow(db(), "radiology.tbBuildTAT",
                        {{"itemid", "XR001"}, {"revenueid", "XR"}, {"InHours", 3}, {"InMinutes", 30}, {"OutHours", 1},
                         {"OutMinutes", 0}, {"Active", "1"}, {"UserID", "E0"}});
    }
    void save(const QStringList &texts)
    {
        std::vector<QVariant> arguments(texts.begin(), texts.end());
        db().call("radiology.Radio_Save_TAT", db::Arguments(std::move(arguments)));
    }
    // Every standard as "revenue|exam|inH|inM|outH|outM|active|user", NULL as "~".
    QStringList stored()
    {
        const db::Recordset rs = db().query("SELECT revenueid, itemid, InHours, InMinutes, OutHours, OutMinutes, "
                                            "Active, UserID FROM radiology.tbBuildTAT ORDER BY revenueid, itemid");
        QStringList rows;
        for (int i = 0; i < rs.count(); ++i) {
            QStringList cells;
            for (int col = 0; col < 8; ++col)
                cells << (rs.value(i, col).isNull() ? QStringLiteral("~") : rs.text(i, col));
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
};

} // namespace

// The save leaves one standard per exam and department: a first save adds it, a later one
// replaces every value, and an empty box is stored as no value.
TEST_F(DbTurnAroundSave, LeavesOneStandardPerExamAndDepartment)
{
    const AsItsWindowSaves saving(db());
    struct Case
    {
        const char *why;
        QStringList sent;
        QStringList wanted;
    };
    const Case cases[] = {
        {"the same exam in another department is a standard of its own",
         {"CT", "XR001", "4", "0", "2", "15", "1", "E1"},
         {"CT|XR001|4|0|2|15|1|E1", "XR|XR001|3|30|1|0|1|E0"}},
        {"a second save replaces the values, the flag and the user",
         {"XR", "XR001", "5", "45", "0", "99", "0", "E2"},
         {"CT|XR001|4|0|2|15|1|E1", "XR|XR001|5|45|0|99|0|E2"}},
        {"emptied boxes are stored empty", {"XR", "XR001", "", "10", "", "", "1", "E2"},
         {"CT|XR001|4|0|2|15|1|E1", "XR|XR001|~|10|~|~|1|E2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        save(c.sent);
        EXPECT_EQ(stored(), c.wanted);
    }
}

// A part that is no whole number is refused whole: nothing of the save is kept.
TEST_F(DbTurnAroundSave, RefusesAPartThatIsNoWholeNumber)
{
    const QStringList before = stored();
    for (const char *part : {"1.5", "-1", "ab", " 1", "9999999999"}) {
        SCOPED_TRACE(part);
        EXPECT_THROW(save({"XR", "XR001", "1", "0", part, "0", "1", "E1"}), db::Error);
        EXPECT_THROW(save({"XR", "XR002", "1", part, "1", "0", "1", "E1"}), db::Error);
        EXPECT_EQ(stored(), before);
    }
}
