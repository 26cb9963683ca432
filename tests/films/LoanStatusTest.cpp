#include "films/LoanStatus.h"

#include <gtest/gtest.h>

TEST(LoanStatus, TheIconFollowsTheDaysOut)
{
    struct Case { QVariant due; QString icon; };
    const Case cases[] = {
        {QStringLiteral("R"), films::ReturnedIcon},
        {QStringLiteral("r"), films::ReturnedIcon},
        {3, films::DueIcon},
        {QStringLiteral("3"), films::DueIcon},           // the procedure's text as much as a number
        {40, films::DueIcon},
        {2, films::UnReturnedIcon},                       // two days are not yet due
        {1, films::UnReturnedIcon},
        {0, films::UnReturnedIcon},
        {QStringLiteral("2.5"), films::DueIcon},
        {QStringLiteral("late"), films::UnReturnedIcon},  // no number counts as no days
        {QVariant(), films::UnReturnedIcon},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.due.toString().toStdString());
        EXPECT_EQ(films::loanIconKey(c.due), c.icon);
    }
}

TEST(LoanStatus, TheSearchKindFollowsTheChoice)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Borrower", "2"}, {"PatientName", "3"}, {"RequestNum", "4"},
        {"", "1"}, {"Exam", "1"}, {"borrower", "1"},      // the choices are taken as listed
    };
    for (const auto &[choice, kind] : cases) {
        SCOPED_TRACE(choice);
        EXPECT_EQ(films::searchKind(QLatin1String(choice)), QLatin1String(kind));
    }
}
