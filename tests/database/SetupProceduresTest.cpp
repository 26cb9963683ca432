#include "support/RowsInPlace.h"
#include "support/TestDatabase.h"
#include "support/TestFrame.h"

#include <map>

namespace {

class DbSetupProcedure : public DbTest
{
protected:
    // The settings window's write: mode '2', the department, then every argument "0" (times
    // empty, argument 4 empty, 83 to 85 the numbers 1, 0, 0) except the ones given by position.
    void write(const QString &department, const std::map<int, QString> &given = {})
    {
        std::vector<QVariant> arguments(87, QStringLiteral("0"));
        arguments[0] = QStringLiteral("2");
        arguments[1] = department;
        arguments[3] = arguments[21] = arguments[22] = QString();
        arguments[82] = 1;
        arguments[83] = arguments[84] = 0;
        for (const auto &[position, value] : given)
            arguments[std::size_t(position - 1)] = value;
        db().call("radiology.Sp_RadioSetup", db::Arguments(std::move(arguments)));
    }
    db::Recordset read(const QString &department)
    {
        return db().call("radiology.Sp_RadioSetup", {QStringLiteral("1"), department});
    }
};

// The positions around the write's irregular spots (the blank separators, the fixed numbers)
// and each kind of value, read back through mode '1'.
TEST_F(DbSetupProcedure, EachArgumentOfTheWriteIsReadBackFromItsColumn)
{
    struct Case
    {
        int position;
        const char *sent;
        const char *column;
        const char *stored;
    };
    const Case cases[] = {
        {3, "1", "CashBasis", "1"},           {5, "A1", "UpdatedBy", "A1"},
        {8, "*", "Operator", "*"},            {9, "1", "Pacs", "1"},
        {10, "5", "company", "5"},            {12, "", "FileNoSetup", ""},
        {13, "120", "FileNumber", "120"},     {14, "O'X", "FileNoPrefix", "O'X"},
        {22, "5:30 PM", "BeyondRegHrsFrom", "17:30:00"},
        {23, "12/30/1899 7:00:00 AM", "BeyondRegHrsTo", "07:00:00"},
        {24, "-", "MarkUpOperator", "-"},     {31, "1", "ResultDLL", "1"},
        {57, "1", "OutsideDoctors", "1"},     {63, "V", "VelmoraFileNum", "V"},
        {65, "1", "LoginID", "1"},            {66, "4", "ResultEdit", "4"},
        {76, "2", "CancelRequestByStatus", "2"}, {80, "URL", "PACSProvider", "URL"},
        {82, "1", "AllowPrepaidRequest", "1"}, {86, "1", "SeparateRFCS", "1"},
        {87, "1", "SchedPerExam", "1"},
    };
    std::map<int, QString> given{{6, QStringLiteral("25")}, {7, QStringLiteral("12.5")}, {11, QString()}};
    for (const Case &c : cases)
        given[c.position] = QLatin1String(c.sent);
    write(QStringLiteral("XR"), given);

    const db::Recordset row = read(QStringLiteral("XR"));
    ASSERT_EQ(row.count(), 1);
    for (const Case &c : cases)
        EXPECT_EQ(row.text(0, QLatin1String(c.column)), QLatin1String(c.stored)) << c.column;
    EXPECT_DOUBLE_EQ(row.number(0, "Markup"), 25);
    EXPECT_DOUBLE_EQ(row.number(0, "PMarkUp"), 12.5);
    EXPECT_DOUBLE_EQ(row.number(0, "CompanyMarkUp"), 0);   // an empty rate: no mark-up
    EXPECT_EQ(row.text(0, "ResultFormatted"), QStringLiteral("0"));
    EXPECT_EQ(row.dateTime(0, "UpdatedOn"), TestDatabase::FixedNow);
    EXPECT_TRUE(read(QStringLiteral("CT")).empty());
}

// A second write replaces the department's row; a value the row cannot hold refuses the whole
// write, so the row stays as it was.
TEST_F(DbSetupProcedure, AWriteReplacesTheRowOrIsRefusedWhole)
{
    const AsItsWindowSaves saving(db());
    write(QStringLiteral("XR"), {{65, QStringLiteral("1")}, {5, QStringLiteral("A1")}});
    write(QStringLiteral("CT"), {{65, QStringLiteral("1")}});
    write(QStringLiteral("XR"), {{65, QStringLiteral("0")}, {5, QStringLiteral("A2")}});
    ASSERT_EQ(read(QStringLiteral("XR")).count(), 1);
    EXPECT_EQ(read(QStringLiteral("XR")).text(0, "LoginID"), QStringLiteral("0"));
    EXPECT_EQ(read(QStringLiteral("XR")).text(0, "UpdatedBy"), QStringLiteral("A2"));
    EXPECT_EQ(read(QStringLiteral("CT")).text(0, "LoginID"), QStringLiteral("1"));

    const std::map<int, QString> refused[] = {
        {{6, QStringLiteral("ten")}},       // a rate
        {{22, QStringLiteral("25:99")}},    // a time of day
        {{66, QStringLiteral("40000")}},    // the number of result edits
        {{66, QString()}},
        {{2, QStringLiteral(" ")}},         // no department
    };
    for (const auto &given : refused) {
        SCOPED_TRACE(given.begin()->first);
        std::map<int, QString> values = given;
        values.emplace(65, QStringLiteral("1"));
        EXPECT_THROW(write(QStringLiteral("XR"), values), db::Error);
        EXPECT_EQ(read(QStringLiteral("XR")).text(0, "LoginID"), QStringLiteral("0"));
    }
    EXPECT_THROW(db().call("radiology.Sp_RadioSetup", {QStringLiteral("3"), QStringLiteral("XR")}), db::Error);
}

} // namespace
