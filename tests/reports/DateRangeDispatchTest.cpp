/*
 * Runs rows through reports::dispatch against a temporary program folder and checks what comes
 * out: report text, messages, builder names or recorded openings. A test writes its templates
 * first, wraps a launch with row, and run dispatches it and returns the caption and text of the
 * window that opens. Expected messages must be registered before the run that raises them. The
 * fixture's fields outlive each run, so a test can read the path and selected code afterwards.
 */
#include "reports/DateRangeDispatch.h"

#include "core/State.h"
#include "platform/components/Components.h"
#include "reports/ReportLauncher.h"
#include "reports/frmReport.h"
#include "support/FakeCodeSearch.h"
#include "support/RecordingClasses.h"
#include "support/ReportText.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using reports::Ask;
using reports::DateRangeRow;
using reports::LaunchKind;
using reports::ReportLaunch;
using reports::WhenMissing;

// A program folder of the test's own, with reports/ and reports/customised/.
class DbDateRangeDispatch : public DbSessionTest
{
protected:
    // The application path is global, so the old value is kept for the destructor to put back. One
    // mkpath call makes both levels, since it creates missing parents.
    DbDateRangeDispatch()
    {
        QDir(folder.path()).mkpath(QStringLiteral("reports/customised"));
        previous = ModFunc::setAppPath(folder.path());
        core::state().hospital.HospitalName = "Saint Test Hospital";
    }
    // This body runs before the members are destroyed, so the path stops pointing at the temporary
    // folder before that folder is deleted.
    ~DbDateRangeDispatch() override { ModFunc::setAppPath(previous); }

    // The path is relative to reports/, and an existing file is overwritten. A failed ASSERT_TRUE
    // leaves only this helper, not the calling test. The file is flushed and closed when it goes
    // out of scope, so the template is complete before a later run reads it.
    void write(const QString &relative, const QString &xml)
    {
        QFile file(folder.filePath(QStringLiteral("reports/") + relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml.toUtf8());
    }

    // Runs the row and gives the lines of the report window it opens, with the window's caption
    // first; `opens` says whether one must open.
    QStringList run(const DateRangeRow &row, bool opens = true)
    {
        QStringList lines;
        // The handler holds lines by reference, so the window has to be shown before this method
        // returns.
        if (opens)
            frame().windows.onShow<frmReport>([&](frmReport &w) {
                lines << w.windowTitle();
                // Without a document the result is the caption alone, which is why callers check
                // the size before they index.
                if (w.document())
                    lines << reporttext::documentLines(*w.document());
                w.cmdClose->click();
            });
        reports::DateRangeInputs inputs;
        reports::dispatch(row, inputs, fields, builders);
        return lines;
    }

    // The launch is captured by value and copied again on each call, so one row can be dispatched
    // twice without its values piling up. A selected code goes last: "fees" with D07 becomes
    // "fees", "D07".
    static DateRangeRow row(ReportLaunch launch, Ask ask = Ask::Nothing)
    {
        return {"TEST", ask, {}, [launch](const reports::DateRangeInputs &in) {
                    ReportLaunch l = launch;
                    if (!in.SelectedCode.isEmpty())
                        l.values << in.SelectedCode;
                    return l;
                }};
    }

    QTemporaryDir folder;
    QString previous;
    reports::DateRangeFields fields;
    QStringList builderCalls;
    // Stands in for the real builders and only notes the name it is asked for.
    reports::BuilderRunner builders = [this](const QString &name) { builderCalls << name; };
};

// Takes the parameters, the title band's content and whatever follows the title, in that order.
// The three must go in one arg call, which replaces them in a single pass.
const QString Slip = QStringLiteral(
    "<report page=\"A6\"><parameters>%1</parameters><title height=\"30mm\">%2</title>%3</report>");

TEST_F(DbDateRangeDispatch, PositionalLaunchFillsTheTemplateAndEachSubreportInTurn)
{
    // Both sub-reports call their parameter N, so the printed 3 and 4 show that each received its
    // own values.
    write("Audit.rpt",
          Slip.arg("<parameter name=\"From\"/><parameter name=\"Section\"/>",
                   "<text height=\"5mm\">{?From} {?Section}</text>"
                   "<embed subreport=\"Late.rpt\" y=\"10mm\" height=\"5mm\"/>"
                   "<embed subreport=\"Early.rpt\" y=\"20mm\" height=\"5mm\"/>",
                   "<subreport name=\"Late.rpt\"><parameters><parameter name=\"N\"/></parameters>"
                   "<detail height=\"5mm\"><text>late {?N}</text></detail></subreport>"
                   "<subreport name=\"Early.rpt\"><parameters><parameter name=\"N\"/></parameters>"
                   "<detail height=\"5mm\"><text>early {?N}</text></detail></subreport>"));
    // Values meet parameters by position: the date fills From and X-RAY fills Section.
    ReportLaunch launch{.kind = LaunchKind::Positional, .templateName = "Audit.rpt",
                        .values = {"02/01/2024", "X-RAY"},
                        .subreports = {{"Late.rpt", {"3"}}, {"Early.rpt", {"4"}}}, .title = "Audit Report"};

    const QStringList lines = run(row(launch));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.mid(0, 4), QStringList({"Audit Report", "02/01/2024 X-RAY", "late 3", "early 4"}));
    // The reported path uses backslashes and a capital R, although the file was written under
    // reports/.
    EXPECT_EQ(fields.ReportPath, folder.path() + "\\Reports\\Audit.rpt");

    // A template that lacks a sub-report its row names fails before any window opens.
    launch.subreports.push_back({"Missing.rpt", {}});
    EXPECT_THROW(run(row(launch), false), std::exception);
    // The count covers the whole test, so 1 is the window of the first run.
    EXPECT_EQ(frame().windows.shown().size(), 1);
}

TEST_F(DbDateRangeDispatch, TypedLaunchGivesADateParameterADateAndTheHospitalAsTitle)
{
    // The date format applies because the parameter is declared a date: 02/01/2024 is read month
    // first and prints as February 1, 2024. The launch's title goes to the caption, while {#title}
    // prints the hospital's name.
    write("Range.rpt", Slip.arg("<parameter name=\"From\" kind=\"date\"/>",
                                "<text height=\"5mm\">{#title}: {?From:mmmm d, yyyy}</text>", ""));
    const ReportLaunch launch{.kind = LaunchKind::Typed, .templateName = "Range.rpt", .values = {"02/01/2024"},
                              .title = "Census"};
    const QStringList lines = run(row(launch));
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.mid(0, 2), QStringList({"Census", "Saint Test Hospital: February 1, 2024"}));
}

TEST_F(DbDateRangeDispatch, NamedLaunchRunsTheBuilderAndTestsItsTemplateOnlyWhenItNamesOne)
{
    run(row({.kind = LaunchKind::Named, .builder = "RunBMDAuditReport"}), false);
    EXPECT_EQ(builderCalls, QStringList({"RunBMDAuditReport"}));

    frame().messages.expect("BMDAudit.rpt does not exists");
    // This template was never written, so the message appears and the builder is not run; the
    // count stays at the one call made above.
    run(row({.kind = LaunchKind::Named, .templateName = "BMDAudit.rpt", .builder = "RunBMDAuditReport"}), false);
    EXPECT_EQ(builderCalls.size(), 1);
}

TEST_F(DbDateRangeDispatch, ClassesLaunchHandsThePathTitleAndValuesInOrderOnTheDefaultDatabase)
{
    write("PetCt.rpt", Slip.arg("", "", ""));
    // Installed before the run so that the dispatch finds it. The cast below is valid only because
    // this very object was just stored.
    components::globals().SharedClasses = std::make_unique<RecordingClasses>();
    auto &classes = static_cast<RecordingClasses &>(*components::globals().SharedClasses);

    run(row({.kind = LaunchKind::Classes, .templateName = "PetCt.rpt", .values = {"02/01/2024", 3, true},
             .title = "PET-CT"}),
        false);
    ASSERT_EQ(classes.openings.size(), 1u);
    const RecordingClasses::Opening &o = classes.openings[0];
    EXPECT_EQ(o.templatePath, folder.path() + "\\Reports\\PetCt.rpt");
    EXPECT_EQ(o.title, "PET-CT");
    // Text, number and boolean arrive with their own types, not all turned into text.
    EXPECT_EQ(o.values, QVariantList({"02/01/2024", 3, true}));
    EXPECT_TRUE(o.useDefaultDatabase);
}

TEST_F(DbDateRangeDispatch, TheTemplateTestLooksInReportsOnlyAndTheLauncherPrefersTheCustomisedCopy)
{
    struct Case
    {
        const char *name;
        bool inReports;
        bool customised;
        WhenMissing whenMissing;
        // Null means that neither a window nor a message is expected.
        const char *expected;       // the first report line, or the message
    };
    const Case cases[] = {
        {"both, customised shown", true, true, WhenMissing::Message, "customised"},
        {"reports only", true, false, WhenMissing::Message, "plain"},
        // Only the customised copy: the window's test does not see it.
        {"customised only", false, true, WhenMissing::Message, "does not exists. Please inform Technical Support."},
        {"customised only, quiet row", false, true, WhenMissing::Nothing, nullptr},
        // A row that tests nothing leaves it to the launcher, which opens the customised copy.
        {"customised only, no test", false, true, WhenMissing::NoTest, "customised"},
        {"none, no test", false, false, WhenMissing::NoTest, "not exists. Please contact IT Department."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so both copies go first; otherwise the customised file of
        // the first case would still be there for "reports only".
        QFile::remove(folder.filePath("reports/Census.rpt"));
        QFile::remove(folder.filePath("reports/customised/Census.rpt"));
        if (c.inReports)
            write("Census.rpt", Slip.arg("", "<text>plain</text>", ""));
        if (c.customised)
            write("customised/Census.rpt", Slip.arg("", "<text>customised</text>", ""));
        // The word "exists" tells a message from report text, as neither "plain" nor "customised"
        // contains it.
        const bool message = c.expected && QString(c.expected).contains("exists");
        if (message)
            frame().messages.expect(c.expected);
        const bool opens = c.expected && !message;
        // The name's extension is in capitals while the file's is not, so the look-up must cope
        // with the difference.
        const QStringList lines = run(row({.kind = LaunchKind::Typed, .templateName = "Census.RPT", .title = "T",
                                           .whenMissing = c.whenMissing}),
                                      opens);
        if (opens) {
            ASSERT_GE(lines.size(), 2);
            EXPECT_EQ(lines[1], c.expected);
        } else {
            EXPECT_TRUE(lines.isEmpty());
        }
        frame().messages.verify();
    }
    // The first two cases open reports, so the first message comes from "customised only".
    const ui::Message &missing = frame().messages.shown()[0];
    EXPECT_EQ(missing.text, "The file " + folder.path() + "/reports/Census.rpt does not exists. Please inform "
                            "Technical Support.");
    EXPECT_EQ(missing.icon(), ui::Critical);
    // Only the first two parts of the version are shown: 1.2.3 would give 1.2.
    EXPECT_EQ(missing.title, "Radiology " + QString(APP_VERSION).section('.', 0, 1));
}

TEST_F(DbDateRangeDispatch, ARowThatAsksADoctorLaunchesWithTheOneChosenAndNothingOnARefusal)
{
    write("Doctors.rpt", Slip.arg("<parameter name=\"A\"/><parameter name=\"Doctor\"/>",
                                  "<text>{?A} {?Doctor}</text>", ""));
    auto search = std::make_unique<FakeCodeSearch>();
    // Taken before the move, because ownership passes to the globals and the local pointer is
    // empty afterwards.
    FakeCodeSearch &codes = *search;
    components::globals().CodeSearch = std::move(search);
    const DateRangeRow asking = row({.kind = LaunchKind::Typed, .templateName = "Doctors.rpt", .values = {"fees"},
                                     .title = "Fees"}, Ask::Doctor);

    // The search has no answer prepared yet, so no code is chosen and the row stops before
    // launching.
    frame().messages.expect("Invalid Doctor Code.");
    EXPECT_TRUE(run(asking, false).isEmpty());
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Information);
    EXPECT_TRUE(fields.SelectedCode.isEmpty());

    // The same row now gets D07, which follows "fees" and so fills the second parameter, Doctor.
    codes.answers[{Searchlet::clsCodeSearch::Doctors, ""}] = {
        .fill = [](FakeCodeSearch &s) { s.DoctorRecord.ResultCode = "D07"; }};
    const QStringList lines = run(asking);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[1], "fees D07");
    EXPECT_EQ(fields.SelectedCode, "D07");
}

} // namespace
