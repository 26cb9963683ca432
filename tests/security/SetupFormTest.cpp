/*
 * Checks how a stored column text becomes a tick under each of the three Shown rules, by running
 * one table of rule, text and expected answer through shownTicked.
 */
#include "security/SetupForm.h"

#include <gtest/gtest.h>

using security::Shown;

TEST(SetupForm, ACheckBoxShowsItsColumnByItsRule)
{
    struct Case
    {
        Shown shown;
        const char *value;
        // Empty means that the text has no tick state under the rule, which is not the same as
        // false: Number1 gives false for "2" but nothing for "abc".
        std::optional<bool> ticked;
    };
    const Case cases[] = {
        {Shown::Text1, "1", true},        {Shown::Text1, "True", false},   // only the text "1"
        {Shown::Text1, "", false},        {Shown::Text1, "abc", false},
        {Shown::Number1, "1", true},      {Shown::Number1, " 1.0", true},  // the number one
        {Shown::Number1, "2", false},     {Shown::Number1, "0", false},
        {Shown::Number1, "abc", std::nullopt},   // a word where a number is compared
        {Shown::Number1, "", std::nullopt},
        {Shown::Truth, "1", true},        {Shown::Truth, "True", true},    {Shown::Truth, "-1", true},
        {Shown::Truth, "0", false},       {Shown::Truth, "false", false},
        {Shown::Truth, "yes", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.value) + " as " + std::to_string(int(c.shown)));
        EXPECT_EQ(security::shownTicked(c.shown, QLatin1String(c.value)), c.ticked);
    }
}
