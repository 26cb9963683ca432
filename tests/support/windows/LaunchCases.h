#pragma once
#include "reports/DateRangeLaunch.h"

#include <gtest/gtest.h>
#include <string>

// A row table's expected launches: per code (as a caller sends it) and inputs, the launch the
// code's row must resolve to.
struct LaunchCase
{
    const char *code;
    reports::DateRangeInputs in;
    reports::LaunchKind kind;
    const char *templateName;
    const char *title;
    QVariantList values;
    bool viewer = false;
    reports::WhenMissing whenMissing = reports::WhenMissing::Message;
};

// Checks each case's resolved launch on "RADIOLOGY", without sub-reports.
template <size_t N> void expectLaunches(const LaunchCase (&cases)[N])
{
    for (const LaunchCase &c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.in.SiteCode.toStdString() + " " + c.in.ReportSubCode.toStdString());
        const reports::DateRangeRow *row = reports::findDateRangeRow(QLatin1String(c.code));
        if (!row) {
            ADD_FAILURE() << "no row for " << c.code;
            continue;
        }
        const reports::ReportLaunch l = row->launch(c.in);
        EXPECT_EQ(l.kind, c.kind);
        EXPECT_EQ(l.templateName, c.templateName);
        EXPECT_EQ(l.title, c.title);
        EXPECT_EQ(l.database, "RADIOLOGY");
        EXPECT_EQ(l.exportEnabled, c.viewer);
        EXPECT_EQ(l.whenMissing, c.whenMissing);
        EXPECT_EQ(l.values, c.values);
        EXPECT_TRUE(l.subreports.empty());
    }
}
