#include "support/Rows.h"
#include "support/RowsInPlace.h"
#include "support/TestDatabase.h"

#include "database/demo/Rows.h"
#include "platform/db/Connection.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// X-ray's chest exam has the chest form; its skull exam none; CT lists an exam of the same code
// as X-ray's chest exam, without a form, and has a head form.
class DbFormFormatProcedures : public DbTest
{
protected:
    DbFormFormatProcedures()
    {
        demo::insertRow(db(), "radiology.tbRadioFormFormats",
                        {{"FormType", "XRCHEST"}, {"FormDescription", "CHEST FORM"}, {"Active", "1"},
                         {"DepartmentID", "XR"}});
        demo::insertRow(db(), "radiology.tbRadioFormFormats",
                        {{"FormType", "CTHEAD"}, {"FormDescription", "HEAD FORM"}, {"Active", "1"}, {"DepartmentID", "CT"}});
        rows::addExam(db(), {.itemId = "XR001", .description = "CHEST PA", .more = {{"FORMTYPE", "XRCHEST"}}});
        rows::addExam(db(), {.itemId = "XR002", .description = "SKULL APL", .more = {{"FORMTYPE", ""}}});
        rows::addExam(db(), {.revenueId = "CT", .itemId = "XR001", .description = "CT OF THE SAME CODE"});
    }
    // Each exam's format as "revenue|exam|format", by revenue and exam.
    QStringList formats()
    {
        const db::Recordset rs = db().query("SELECT RevenueID, ItemID, COALESCE(FORMTYPE, '') AS f "
                                            "FROM radiology.tbBillExamListing ORDER BY RevenueID, ItemID");
        QStringList found;
        for (int i = 0; i < rs.count(); ++i)
            found << QStringList{rs.text(i, 0), rs.text(i, 1), rs.text(i, 2)}.join(QLatin1Char('|'));
        return found;
    }
};

} // namespace

TEST_F(DbFormFormatProcedures, AnExamsFormatIsReadWithItsName)
{
    struct Case { const char *exam, *revenue; QStringList row; };
    const Case cases[] = {
        {"XR001", "XR", {"XRCHEST", "CHEST FORM"}},
        {" XR001 ", "XR", {"XRCHEST", "CHEST FORM"}},
        {"XR002", "XR", {}},           // stored empty: no format
        {"XR001", "CT", {}},           // the same code in another department
        {"XR009", "XR", {}},           // no such exam
        {"", "XR", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 of %2").arg(c.exam, c.revenue).toStdString());
        const db::Recordset rs = db().call("radiology.SpUltra_FormType", {c.exam, c.revenue});
        QStringList row;
        if (!rs.empty())
            row << rs.text(0, "FORMTYPE") << rs.text(0, "FormDescription");
        EXPECT_EQ(row, c.row);
        EXPECT_LE(rs.count(), 1);
    }
}

TEST_F(DbFormFormatProcedures, TheAssignmentChangesOnlyTheDepartmentsExam)
{
    const AsItsWindowSaves saving(db());
    struct Case { const char *revenue, *exam, *format; int updated; QStringList after; };
    const Case cases[] = {
        {"XR", "XR002", "XRCHEST", 1, {"CT|XR001|", "XR|XR001|XRCHEST", "XR|XR002|XRCHEST"}},
        {"XR", "XR001", "", 1, {"CT|XR001|", "XR|XR001|", "XR|XR002|"}},       // taken away
        {"CT", " XR001 ", " CTHEAD ", 1, {"CT|XR001|CTHEAD", "XR|XR001|XRCHEST", "XR|XR002|"}},
        {"XR", "XR009", "XRCHEST", 0, {"CT|XR001|", "XR|XR001|XRCHEST", "XR|XR002|"}},
        {"XR", "", "XRCHEST", 0, {"CT|XR001|", "XR|XR001|XRCHEST", "XR|XR002|"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.revenue, c.exam, c.format).toStdString());
        db::Transaction tx(db());
        const db::Recordset rs = db().call("radiology.spRadio_SaveExamFormFormats", {c.revenue, c.exam, c.format});
        EXPECT_EQ(rs.integer(0, "Updated"), c.updated);
        EXPECT_EQ(formats(), c.after);
        // Rolled back, so every case starts from the fixture.
    }
}

// A format code that names no format gives the exam nothing, whoever calls.
TEST_F(DbFormFormatProcedures, AnUnknownFormatIsRefused)
{
    const QStringList before = formats();
    EXPECT_THROW(db().call("radiology.spRadio_SaveExamFormFormats", {"XR", "XR002", "ZZZ"}), db::Error);
    EXPECT_EQ(formats(), before);
}

TEST_F(DbFormFormatProcedures, AnAddedFormatIsStoredTrimmedAndItsCodeOnlyOnce)
{
    db().call("radiology.spRadio_BuildExamFormat", {" USOB ", " OB FORM ", "US", "1"});
    db().call("radiology.spRadio_BuildExamFormat", {"USOLD", "OLD FORM", "US", "0"});
    const db::Recordset rs = db().query("SELECT FormType, FormDescription, Active, DepartmentID "
                                        "FROM radiology.tbRadioFormFormats WHERE DepartmentID = 'US' ORDER BY FormType");
    ASSERT_EQ(rs.count(), 2);
    EXPECT_EQ(QStringList({rs.text(0, 0), rs.text(0, 1), rs.text(0, 2), rs.text(0, 3)}),
              QStringList({"USOB", "OB FORM", "1", "US"}));
    EXPECT_EQ(rs.text(1, "Active"), "0");
    // One code is one format in every department.
    EXPECT_THROW(db().call("radiology.spRadio_BuildExamFormat", {"XRCHEST", "AGAIN", "US", "1"}), db::Error);
}

// Both statements that write an exam's format give it only a format the department offers (its
// own, active) or the one the exam has now, which a save of an exam whose format was retired
// since keeps. X-ray's XR003 has the retired bone form.
TEST_F(DbFormFormatProcedures, AnExamTakesItsDepartmentsActiveFormatsOrTheOneItHas)
{
    const AsItsWindowSaves saving(db());
    demo::insertRow(db(), "radiology.tbRadioFormFormats",
                    {{"FormType", "XRBONE"}, {"FormDescription", "BONE FORM"}, {"Active", "0"}, {"DepartmentID", "XR"}});
    demo::insertRow(db(), "radiology.tbRadioFormFormats",
                    {{"FormType", "CTOLD"}, {"FormDescription", "OLD FORM"}, {"Active", "0"}, {"DepartmentID", "CT"}});
    rows::addExam(db(), {.itemId = "XR003", .description = "FEMUR", .more = {{"FORMTYPE", "XRBONE"}}});
    // The format assignment, and the examination master's save of the exam with the format.
    const std::pair<const char *, std::function<void(const char *, const char *)>> writers[] = {
        {"assignment",
         [this](const char *exam, const char *format) {
             db().call("radiology.spRadio_SaveExamFormFormats", {"XR", exam, format});
         }},
        {"examination master", [this](const char *exam, const char *format) {
             std::vector<QVariant> values{"XR", exam, "NAME", "SEC"};
             values.insert(values.end(), 14, QStringLiteral("0"));
             values.insert(values.end(), {"A", "", format, ""});
             db().call("radiology.spRadio_SaveExamBuild", db::Arguments(values));
         }},
    };
    struct Case { const char *name, *exam, *format, *stored; };     // stored nullptr: refused
    const Case cases[] = {
        {"own, active", "XR002", "XRCHEST", "XRCHEST"},
        {"own, active, with blanks", "XR002", " XRCHEST ", "XRCHEST"},
        {"own, retired", "XR002", "XRBONE", nullptr},
        {"another department's, active", "XR002", "CTHEAD", nullptr},
        {"another department's, retired", "XR002", "CTOLD", nullptr},
        {"no such format", "XR002", "ZZZ", nullptr},
        {"the retired format the exam has", "XR003", "XRBONE", "XRBONE"},
        {"from the retired format to an active one", "XR003", "XRCHEST", "XRCHEST"},
        {"taken away", "XR001", "", ""},
    };
    for (const auto &[writer, write] : writers)
        for (const Case &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1: %2").arg(QLatin1String(writer), QLatin1String(c.name)).toStdString());
            db::Transaction tx(db());
            const QStringList before = formats();
            QStringList after = before;
            if (c.stored) {
                write(c.exam, c.format);
                const QString row = QStringLiteral("XR|%1|").arg(QLatin1String(c.exam));
                for (QString &line : after)
                    if (line.startsWith(row))
                        line = row + QLatin1String(c.stored);
            } else {
                EXPECT_THROW(write(c.exam, c.format), db::Error);
            }
            EXPECT_EQ(formats(), after);
            // Rolled back, so every case starts from the fixture.
        }
}

// The examination master's save changes an exam the department lists, or adds one under the
// department's next code: a code it does not list is no exam, and nothing is written for it.
TEST_F(DbFormFormatProcedures, TheExamSaveRefusesACodeTheDepartmentDoesNotList)
{
    std::vector<QVariant> values{"XR", "XR009", "NAME", "SEC"};
    values.insert(values.end(), 14, QStringLiteral("0"));
    values.insert(values.end(), {"A", "A", "", ""});
    const QStringList before = formats();
    EXPECT_THROW(db().call("radiology.spRadio_SaveExamBuild", db::Arguments(values)), db::Error);
    EXPECT_EQ(formats(), before);
    EXPECT_TRUE(db().query("SELECT XrayExamID FROM build_file.tbCoXrayExam WHERE XrayExamID = 'XR009'").empty());
}
