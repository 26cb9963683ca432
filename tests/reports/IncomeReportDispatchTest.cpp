/*
 * Sends date-range report codes through reports::dispatch and checks what the user gets to see.
 * The fixture fills a small database and points the program at the source tree's templates; its
 * run() hooks the report window, collects the caption and the printed lines, and closes the window
 * again. The first test looks for the period, the total and the doctor in those lines. The second
 * test needs no database and expects a message in place of a window.
 */
#include "reports/IncomeReportRows.h"

#include "core/State.h"
#include "reports/DateRangeDispatch.h"
#include "reports/ReportLauncher.h"
#include "reports/frmReport.h"
#include "support/ReportText.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/windows/DateRangeFebruary.h"
#include "support/windows/TemplateFolder.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

reports::DateRangeInputs wholeFebruary()
{
    reports::DateRangeInputs in = testFebruary();
    in.CurrentSectionName = "X-RAY";
    in.employeeName = "SANTOS, JOSE";
    return in;
}

// The shipped templates on a small February: an out-patient's chest X-ray on the first and
// another on the last day, both referred by one doctor.
class DbIncomeReportDispatch : public DbSessionTest
{
protected:
    DbIncomeReportDispatch()
    {
        // setAppPath hands back the path it replaces. The destructor sets that path again, so that
        // later tests don't run on this fixture's folder.
        previous = ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR));
        core::state().hospital.HospitalName = "Saint Test Hospital";
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "LEAP", .firstName = "DAY", .middleName = "X"});
        rows::addOutPatient(db(), {.idNum = "24001OP", .hospNum = "H1", .accountNum = "H1"});
        rows::addDoctor(db(), {.doctorId = "D1", .lastName = "REFERRER", .firstName = "RITA"});
        rows::addExam(db(), {.itemId = "XR001", .description = "CHEST PA"});
        // The second charge is made at 17:30 on the last day. A period that stopped at the start
        // of that day would miss it and total 450.00, while the whole month gives 450 + 500 =
        // 950.00, the figure the test looks for.
        const struct { const char *request, *slip; QDateTime made; double amount; } lines[] = {
            {"R1", "OR-1", QDateTime(QDate(2024, 2, 1), QTime(8, 0)), 450},
            {"R2", "OR-2", QDateTime(QDate(2024, 2, 29), QTime(17, 30)), 500},
        };
        // Each charge is written as a request line and as a billing row, with the same RefNum,
        // item and time in both. Keep the two in step when changing the data.
        for (const auto &l : lines) {
            rows::addRequestLine(db(), {.requestNum = l.request, .hospNum = "H1", .idNum = "24001OP", .itemId = "XR001",
                                        .revenueId = "XR", .status = "V", .transDate = l.made, .doctor = "D1",
                                        .more = {{"RefNum", l.slip}, {"LastName", "LEAP"}, {"FirstName", "DAY"}}});
            insert("billing.tbPatientCharges",
                   {{"IDNum", "24001OP"}, {"HospNum", "H1"}, {"RevenueID", "XR"}, {"ItemID", "XR001"}, {"Quantity", 1.0},
                    {"Amount", pesos(l.amount)}, {"RefNum", l.slip}, {"DateCharge", l.made}, {"UserID", "1002"}});
        }
    }
    ~DbIncomeReportDispatch() override { ModFunc::setAppPath(previous); }

    // The code's report as its window shows it, the caption first.
    QStringList run(const QString &code, const reports::DateRangeInputs &inputs)
    {
        QStringList lines;
        // The hook is set before the dispatch, which is what opens the window. If no frmReport is
        // shown, the list stays empty.
        frame().windows.onShow<frmReport>([&](frmReport &w) {
            lines << w.windowTitle();
            if (w.document())
                lines << reporttext::documentLines(*w.document());
            w.cmdClose->click();
        });
        // dispatch may write into the inputs it is given, so it works on a copy and the caller's
        // stay unchanged.
        reports::DateRangeInputs in = inputs;
        reports::DateRangeFields fields;
        // The code must have a row: the look-up gives null for an unknown code, and its result is
        // dereferenced at once.
        reports::dispatch(*reports::findDateRangeRow(code), in, fields, [](const QString &) {});
        return lines;
    }

    QString previous;
};

// The two reports whose second date the window used to take from the beginning box: the period
// runs to its last day.
TEST_F(DbIncomeReportDispatch, TheOutPatientChargesAndTheContributionRunToTheLastDayOfThePeriod)
{
    const QStringList charges = run("DAILYSUMMARY_OPD", wholeFebruary());
    const QString all = charges.join("\n");
    // An ASSERT, because first() below must not be called on an empty list; an EXPECT would carry
    // on to it.
    ASSERT_FALSE(charges.isEmpty());
    EXPECT_EQ(charges.first(), "List of Discharge Notices");
    EXPECT_TRUE(all.contains("February 1, 2024 to February 29, 2024")) << all.toStdString();
    EXPECT_TRUE(all.contains("02/29/2024")) << all.toStdString();
    EXPECT_TRUE(all.contains("950.00")) << all.toStdString();

    const QStringList contribution = run("DOCTORCONTRIBUTION", wholeFebruary());
    const QString both = contribution.join("\n");
    ASSERT_FALSE(contribution.isEmpty());
    EXPECT_EQ(contribution.first(), "Doctor's Contribution Report");
    EXPECT_TRUE(both.contains("REFERRER, RITA")) << both.toStdString();
    EXPECT_TRUE(both.contains("950.00")) << both.toStdString();
}

TEST(IncomeReportDispatch, GrossIncomeWithoutItsTemplateGetsTheLaunchersMessageAndNothingElse)
{
    TemplateFolder folder;
    reports::DateRangeInputs in = wholeFebruary();
    reports::DateRangeFields fields;
    frame().messages.expect("RadioGrossIncomeQOVA.rpt not exists. Please contact IT Department.");
    reports::dispatch(*reports::findDateRangeRow("GROSSINCOME"), in, fields, [](const QString &) {});
    frame().messages.verify();
    // The count and the empty window list together prove that the launch ended with this single
    // message.
    EXPECT_EQ(frame().messages.shown().size(), 1);
    EXPECT_EQ(frame().messages.shown()[0].title, "Vezarorizi Ruzader Azaduz");
    EXPECT_TRUE(frame().windows.shown().isEmpty());
}

} // namespace
