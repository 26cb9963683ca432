#include "platform/components/Components.h"
#include "support/TestFrame.h"

#include <gtest/gtest.h>

TEST(Components, MissingComponentRaisesAnErrorNamingIt)
{
    try {
        components::required(components::globals().Searcher);
        FAIL() << "no error";
    } catch (const components::Error &error) {
        EXPECT_TRUE(error.description().contains(QStringLiteral("Findora.clsFindora")));
    }
}

// The program's own components answer "nothing found" or "refused" where that is true, and
// raise an error instead of pretending to have done work they cannot do yet.
TEST(Components, ProgramsOwnComponentsNeverReportWorkTheyDidNotDo)
{
    components::Factory &factory = components::factory();

    const auto drugInfo = factory.createDrug();
    // Without a connection the drug search cannot look: it says so instead of finding nothing.
    EXPECT_THROW(drugInfo->Drug().SearchDrug({QVariant(1001), QVariant(20)}), components::Error);
    EXPECT_THROW(drugInfo->Drug().AppendStockCard({QStringLiteral("H1"), std::nullopt}), components::Error);

    EXPECT_THROW(factory.createInventory()->Adjust(), components::Error);
    EXPECT_THROW(factory.createResultEntry()->ShowResultEntry(), components::Error);
    QString sender, recipients, subject, body;
    EXPECT_THROW(factory.createClasses()->EMAIL(sender, recipients, subject, body), components::Error);
}
