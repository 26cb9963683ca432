/*
 * Checks how a page's measures and a record of adjustment fields become the rectangles of a
 * printed result, and which table row supplies that record. The pure tests build both inputs by
 * hand, starting from an A4 page and a record of zeros, so a moved edge can be traced to the one
 * field or offset that was set. The database tests insert alignment rows and read them back by
 * mode and revenue code, using the top margin as the mark that tells the rows apart.
 */
#include "results/printing/PageLayout.h"

#include "database/demo/Rows.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using printing::LayoutBlock;
using printing::PageLayout;
using printing::TwipRect;

const int A4Width = 11906, A4Height = 16838;
const int LetterWidth = 12240, LetterHeight = 15840;

QVariantMap zeros(const std::map<QString, QVariant> &set = {})
{
    QVariantMap record;
    for (const QString &name : printing::layoutFieldNames())
        record.insert(name, 0);
    // Inserting under a name that is already there replaces its 0, so the record stays complete
    // and differs from zero just in the given fields.
    for (const auto &[name, value] : set)
        record.insert(name, value);
    return record;
}

printing::PageMeasures a4(bool printing = false, const QString &site = {}, int offsetX = 0, int offsetY = 0)
{
    // The values are positional, so their order must follow the members of PageMeasures. The
    // printable size loses the offset on both sides: offsets 100 and 80 give 11706 by 16678.
    return {1400, 1400, 1400, 1400, A4Width, A4Height, A4Width - 2.0 * offsetX, A4Height - 2.0 * offsetY,
            offsetX, offsetY, printing, site};
}

TEST(PageLayout, RectanglesFollowTheRecordMarginsAndMode)
{
    // The A4 page less its 1400 margins: 11906 - 1400 = 10506 and 16838 - 1400 = 15438.
    const TwipRect inner{1400, 1400, 10506, 15438};
    struct Case
    {
        const char *name;
        printing::PageMeasures page;
        QVariantMap record;
        TwipRect frame, body;
        LayoutBlock block;
        TwipRect blockRect;
    };
    // A left margin field is subtracted (1400 - 500 = 900), except in a ZIVE print, where 1000 is
    // itself the left edge. DTopMargin 300 lowers frame and body alike to 1700, while block H
    // stays at 1400. BodyRightMargin changes its sign with the mode: 10506 - 200 in the preview,
    // 10506 + 200 in print.
    const Case cases[] = {
        {"all zeros", a4(), zeros(), inner, inner, LayoutBlock::F6, inner},
        {"all zeros, every block the frame", a4(), zeros(), inner, inner, LayoutBlock::HPL1, inner},
        {"left margin moves every left edge", a4(), zeros({{"DLeftMargin", 500}}), {900, 1400, 10506, 15438},
         {900, 1400, 10506, 15438}, LayoutBlock::HP2, {900, 1400, 10506, 15438}},
        // Block tops are measured from the top margin, not from the frame.
        {"top margin moves the body only", a4(), zeros({{"DTopMargin", 300}}), {1400, 1700, 10506, 15438},
         {1400, 1700, 10506, 15438}, LayoutBlock::H, inner},
        {"body right margin narrows the preview", a4(), zeros({{"BodyRightMargin", 200}}), inner,
         {1400, 1400, 10306, 15438}, LayoutBlock::F1, inner},
        {"body right margin widens the print", a4(true), zeros({{"BodyRightMargin", 200}}), inner,
         {1400, 1400, 10706, 15438}, LayoutBlock::F1, inner},
        {"offsets move the print", a4(true, "DEMO", 100, 80), zeros(), {1300, 1320, 10406, 15358},
         {1300, 1320, 10406, 15358}, LayoutBlock::F5, {1300, 1320, 10406, 15358}},
        {"ZIVE prints from its left margin field", a4(true, "ZIVE", 100, 0), zeros({{"DLeftMargin", 1000}}),
         {1000, 1400, 10406, 15438}, {1000, 1400, 10406, 15438}, LayoutBlock::H, {1000, 1400, 10406, 15438}},
        {"ZIVE's preview keeps the margin", a4(false, "ZIVE"), zeros({{"DLeftMargin", 1000}}),
         {400, 1400, 10506, 15438}, {400, 1400, 10506, 15438}, LayoutBlock::H, {400, 1400, 10506, 15438}},
        {"F4 may reach below the bottom line", a4(), zeros({{"F4Bottom", 300}}), inner, inner, LayoutBlock::F4,
         {1400, 1400, 10506, 15738}},
        {"F1 stops above it", a4(), zeros({{"F1bottom", 300}}), inner, inner, LayoutBlock::F1, {1400, 1400, 10506, 15138}},
        {"halves round to even", a4(), zeros({{"HTop", 0.5}, {"HP1Top", 1.5}}), inner, inner, LayoutBlock::H, inner},
        {"a NULL field leaves its value 0", a4(), zeros({{"DRightMargin", QVariant()}}), {1400, 1400, 0, 15438},
         {1400, 1400, 0, 15438}, LayoutBlock::F2, {1400, 1400, 0, 15438}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PageLayout l = printing::computeLayout(c.page, c.record);
        EXPECT_EQ((TwipRect{l.FrameLeft, l.FrameTop, l.FrameRight, l.FrameBottom}), c.frame);
        EXPECT_EQ(l.BodyRect, c.body);
        EXPECT_EQ(l.block(c.block), c.blockRect);
        EXPECT_EQ(l.PageRect, (TwipRect{0, 0, int(c.page.printableWidth), int(c.page.printableHeight)}));
    }
    // Both 1.5 and 2.5 round to 2, so both tops are 1400 + 2; rounding halves up would give 1403
    // for the second.
    EXPECT_EQ(printing::computeLayout(a4(), zeros({{"HP1Top", 1.5}})).block(LayoutBlock::HP1).top, 1402);
    EXPECT_EQ(printing::computeLayout(a4(), zeros({{"HP1Top", 2.5}})).block(LayoutBlock::HP1).top, 1402);
    // The NULL field does not stop the computation: the right edge stays 0 and one error names the
    // field.
    const PageLayout broken = printing::computeLayout(a4(), zeros({{"DRightMargin", QVariant()}}));
    ASSERT_EQ(broken.errors.size(), 1);
    EXPECT_TRUE(broken.errors[0].contains("DRightMargin"));
}

class DbPageLayout : public DbTest
{
protected:
    void addRow(const char *mode, const char *revenue, int topMargin)
    {
        demo::Row row = {{"Mode", mode}, {"RevenueID", revenue}};
        // The top margin is the one value that differs between rows, so it shows which row was
        // read.
        for (const QString &name : printing::layoutFieldNames())
            row.push_back({name, name == "DTopMargin" ? topMargin : 0});
        demo::insertRow(db(), "radiology.tbPrintResultAlignment", row);
    }
};

TEST_F(DbPageLayout, TheDepartmentsRowElseTheModesDefaultElseNone)
{
    EXPECT_FALSE(printing::readLayoutRecord(db(), false, "XR", "R1").has_value());
    addRow("0", "", 10);
    addRow("0", "NU", 20);
    addRow("1", "", 30);
    struct Case { bool forPrint; const char *revenue; int top; };
    // Print mode has no row of its own for NU, so it falls back to the print default 30 and does
    // not borrow the preview's NU row with 20.
    for (const Case &c : {Case{false, "NU", 20}, Case{false, "XR", 10}, Case{true, "NU", 30}, Case{true, "XR", 30}}) {
        SCOPED_TRACE(std::string(c.revenue) + (c.forPrint ? " print" : " preview"));
        const auto record = printing::readLayoutRecord(db(), c.forPrint, c.revenue, "R1");
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->value("DTopMargin").toInt(), c.top);
        EXPECT_EQ(record->size(), 31);
    }
}

} // namespace
