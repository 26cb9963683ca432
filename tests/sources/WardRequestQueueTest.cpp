/*
 * Checks two table-driven rules of the ward queue that need neither a database nor a window: the
 * colours a line gets from its STAT mark, printed mark and patient number, and the column widths
 * chosen by site code.
 */
#include "sources/WardRequestQueue.h"

#include <gtest/gtest.h>

namespace {

TEST(WardRequestQueue, EachLineTakesTheColoursOfItsStateInOrder)
{
    const QColor confined(255, 255, 225);
    // A default-constructed QColor is invalid and stands here for a cell that gets no colour.
    const QColor none;
    struct Case
    {
        const char *note, *stat, *status, *idNum;
        QColor first, rest;
    };
    // The printed mark wins over STAT in column 0, and " Y " still counts as STAT despite its
    // blanks.
    const Case cases[] = {
        {"plain out-patient", "N", "", "24001OP", none, none},
        {"STAT out-patient", " Y ", "", "24001OP", wardqueue::statColour(), wardqueue::statColour()},
        {"printed out-patient", "N", "P", "24001OP", wardqueue::printedColour(), none},
        // an admitted patient's STAT line keeps the STAT colour in column 0 only
        {"STAT admitted", "Y", "", "2400001", wardqueue::statColour(), confined},
        {"printed STAT admitted", "Y", "P", "2400001", wardqueue::printedColour(), confined},
        {"admitted", "", "", "2400001", none, confined},
        {"no number", "", "p", "", none, none},   // "p" is no printed mark
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        const wardqueue::LineColours colours = wardqueue::lineColours(c.stat, c.status, c.idNum, confined);
        EXPECT_EQ(colours.first, c.first);
        EXPECT_EQ(colours.rest, c.rest);
    }
}

TEST(WardRequestQueue, TheDateColumnIsNarrowerAtTwoSites)
{
    // Site codes are matched by case: "jq" expects the ordinary 2000, not the 1600 of "JQ".
    for (const char *site : {"JQ", "QOVA", "DEMO", "jq"}) {
        SCOPED_TRACE(site);
        const std::vector<int> widths = wardqueue::columnWidths(35, QLatin1String(site));
        const bool narrow = QLatin1String(site) == QLatin1String("JQ") || QLatin1String(site) == QLatin1String("QOVA");
        EXPECT_EQ(widths[wardqueue::Col::RequestDate], narrow ? 1600 : 2000);
        EXPECT_EQ(widths[0], 400);
        EXPECT_EQ(widths[wardqueue::Col::Remarks], 3000);
        EXPECT_EQ(widths[wardqueue::Col::RevenueId], 800);
        EXPECT_EQ(widths[wardqueue::Col::RequestNum], 0);
        EXPECT_EQ(widths[wardqueue::Col::Status], 0);
    }
}

} // namespace
