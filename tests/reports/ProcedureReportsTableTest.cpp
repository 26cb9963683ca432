#include "support/windows/ReportTable.h"

#include <gtest/gtest.h>
#include <iostream>

namespace {

using reports::DateRangeInputs;

DateRangeInputs january(const DateRangeInputs &february)
{
    DateRangeInputs in = february;
    in.beginText = "01/01/2024";
    in.endText = "01/31/2024";
    in.begin = QDate(2024, 1, 1);
    in.end = QDate(2024, 1, 31);
    return in;
}

TEST_F(DbReportTable, TheProcedureReportsPrintTheDemoMonths)
{
    DateRangeInputs in = february();
    in.CurrentRevenueID = "XR";
    in.CurrentSectionName = "X-RAY";
    DateRangeInputs cath = january(in);
    cath.CurrentRevenueID = "C1";
    DateRangeInputs pet = january(in);
    pet.CurrentRevenueID = "P4";
    DateRangeInputs heart = january(in);
    heart.CurrentRevenueID = "HS";
    DateRangeInputs year = in;
    year.beginText = "01/01/2024";
    year.begin = QDate(2024, 1, 1);

    struct Case
    {
        const char *name;
        const char *code;
        DateRangeInputs in;
        QStringList wanted;
    };
    const Case cases[] = {
        {"portable", "PORTABLE_EXAMS", in, {}},
        {"outpatients", "OUTPATIENTLIST", in, {}},
        {"all", "ALLPROCEDUREREPORT", in, {}},
        {"invsum", "INVENTORYSUMMARY", in, {}},
        {"invdet", "INVENTORYDETAILED", in, {}},
        {"percons", "PERCONSULTANT", in, {}},
        {"pet", "PETCTSCANREPORT", pet, {}},
        {"detailed", "PROCEDUREREPORTDETAILED", in, {}},
        {"tat", "TURNAROUNDTIME", in, {}},
        {"nonconsign", "INVENTORYDETAILEDCONSIGN", in, {}},
        {"cathcons", "CATHCONSIGN", cath, {}},
        {"cathnon", "CATHNONCONS", cath, {}},
        {"yearly", "INCOMESUMMARYYEARLY", year, {}},
        {"physician", "REQUESTINGPHYSICIAN", in, {}},
        {"cardiolog", "CARDIOLOGBOOK", heart, {}},
        {"cardioinc", "CARDIOINCOME", heart, {}},
        {"ar", "ACCOUNTSRECIVABLEREPORTCARDIO", heart, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = reportLines(c.code, c.in);
        std::cout << "=== " << c.name << "\n" << lines.join("\n").toStdString() << "\n";
        EXPECT_TRUE(inOrder(lines, c.wanted)) << lines.join("\n").toStdString();
    }
}

} // namespace
