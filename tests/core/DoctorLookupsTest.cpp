/*
 * Checks the look-ups that turn a doctor's code into a title, a display name, an upper-case name
 * and a name with specialization. The fixture stores three doctors whose rows have different gaps,
 * and one test runs a table of codes through the look-ups. The other takes the session's
 * connection away to see which look-up absorbs the failure.
 */
#include "core/DoctorLookups.h"
#include "core/State.h"
#include "support/SessionDatabase.h"

#include <gtest/gtest.h>

namespace {

class DbDoctorLookups : public DbSessionTest
{
protected:
    DbDoctorLookups()
    {
        insert("build_file.tbCoDoctor", {{"DoctorID", "D1"}, {"Lastname", "Villanueva"}, {"Firstname", "Ramon"},
                                         {"Middlename", "Dizon"}, {"Title", "M.D., FPCR"}, {"Position", "Radiologist"}});
        // No middle name and no title on file.
        insert("build_file.tbCoDoctor", {{"DoctorID", "D2"}, {"Lastname", "Castillo"}, {"Firstname", "Teresa"}});
        // The accented letters test the upper-casing and the middle initial beyond ASCII, and the
        // empty title has to fall back to M.D. just as D2's absent one does.
        insert("build_file.tbCoDoctor", {{"DoctorID", "D3"}, {"Lastname", "Peña"}, {"Firstname", "Niño"},
                                         {"Middlename", "Ibáñez"}, {"Title", ""}, {"Position", "Sonologist"}});
    }
};

TEST_F(DbDoctorLookups, AnswerEachValueWithItsFallback)
{
    struct Case { const char *code; const char *title; const char *name; const char *upper; const char *specialization; };
    // D2's upper-case name ends in a blank, the separator before the middle name he lacks. A code
    // without a row still has the title M.D., but its specialization is empty without even the
    // '|'.
    const Case cases[] = {
        {"D1", "M.D., FPCR", "Ramon D. Villanueva", "VILLANUEVA, RAMON DIZON", "Ramon D. Villanueva, M.D., FPCR|Radiologist"},
        {"D2", "M.D.", "Teresa Castillo", "CASTILLO, TERESA ", "Teresa Castillo, M.D.|"},
        {"D3", "M.D.", "Niño I. Peña", "PEÑA, NIÑO IBÁÑEZ", "Niño I. Peña, M.D.|Sonologist"},
        {"NOPE", "M.D.", "", "", ""},
        {"", "M.D.", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromUtf8(c.code);
        EXPECT_EQ(ModFunc::GetDoctorTitle(code), QString::fromUtf8(c.title));
        EXPECT_EQ(ModFunc::GetDoctorName(code), QString::fromUtf8(c.name));
        EXPECT_EQ(ModFunc::GetDoctorFullNameUpper(code), QString::fromUtf8(c.upper));
        EXPECT_EQ(ModFunc::GetDoctorSpecialization(code), QString::fromUtf8(c.specialization));
        // The expected name doubles as the expected answer here: a code is a doctor's exactly
        // where the table has a name for it.
        EXPECT_EQ(ModFunc::IsDoctorCode(code), *c.name != '\0');
    }
}

TEST_F(DbDoctorLookups, TitleOfAFailedLookUpIsTheCommonTitle)
{
    core::state().session.CurrentUser.SQLConnection = nullptr;
    EXPECT_EQ(ModFunc::GetDoctorTitle("D1"), "M.D.");
    // The other look-ups leave a failure to their caller.
    EXPECT_THROW(ModFunc::GetDoctorName("D1"), std::exception);
}

} // namespace
