/*
 * Follows a report code from its table row through the dispatch to the window or component that
 * opens, and checks what the user would then see. The fixture seeds two readers' fees and points
 * the program at the shipped templates; its helper registers a handler, dispatches, and copies the
 * window's state before closing it. The recording test instead replaces the classes component and
 * compares the path, title and values it receives. Handlers and expected messages have to be
 * registered before the dispatch, since the windows and messages appear while it runs.
 */
#include "reports/ProcedureReportRows.h"

#include "core/State.h"
#include "lookups/frmSearch.h"
#include "platform/components/Components.h"
#include "platform/ui/FlexGrid.h"
#include "reports/DateRangeDispatch.h"
#include "reports/ReportLauncher.h"
#include "reports/frmReport.h"
#include "results/printing/ResultClasses.h"
#include "support/RecordingClasses.h"
#include "support/ReportText.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/windows/DateRangeFebruary.h"
#include "support/windows/TemplateFolder.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The site matters because some rows choose another report for it. The default takes the ordinary
// path, and the fee report test passes BIRNOX.
reports::DateRangeInputs wholeFebruary(const char *site = "QOVA")
{
    reports::DateRangeInputs in = testFebruary();
    in.CurrentSectionName = "X-RAY";
    in.SiteCode = site;
    return in;
}

// The shipped templates over two radiologists' readings of February: SOLO's chest film and
// TWIN's skull series.
class DbProcedureReportDispatch : public DbSessionTest
{
protected:
    DbProcedureReportDispatch()
    {
        // The path is global to the program, so the old one is kept for the destructor to put
        // back.
        previous = ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR));
        core::state().hospital.HospitalName = "Saint Test Hospital";
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "PATIENT", .firstName = "PAT"});
        rows::addOutPatient(db(), {.idNum = "24001OP", .hospNum = "H1", .accountNum = "H1"});
        // Both doctors carry the radiologist mark, as the fee report test picks one of them from
        // the search list.
        const demo::Row radiologist{{"Radiologist", "Y"}};
        rows::addDoctor(db(), {.doctorId = "D1", .lastName = "SOLO", .firstName = "ANA", .more = radiologist});
        rows::addDoctor(db(), {.doctorId = "D2", .lastName = "TWIN", .firstName = "BEA", .more = radiologist});
        // The two fees share no doctor, request, item or amount, so a line of one reader cannot
        // pass for the other's.
        const struct { const char *doctor, *request, *item; double fee; } fees[] = {
            {"D1", "R1", "XR001", 90}, {"D2", "R2", "XR003", 140}};
        // Both fees are charged on 02/10/2024, inside the range that the tests ask for.
        for (const auto &f : fees)
            insert("billing.tbProfessionalFees",
                   {{"DoctorID", f.doctor}, {"RevenueID", "XR"}, {"RequestNum", f.request}, {"IDNum", "24001OP"},
                    {"HospNum", "H1"}, {"ItemID", f.item}, {"Amount", pesos(f.fee)},
                    {"DateCharge", QDateTime(QDate(2024, 2, 10), QTime(9, 0))}});
    }
    ~DbProcedureReportDispatch() override { ModFunc::setAppPath(previous); }

    // A copy of what the window showed, because the window itself is closed before the helper
    // returns.
    struct Shown
    {
        QString caption;
        QStringList lines;
        bool exportShown = false;
        bool addConsignmentShown = false;
    };

    // The code's report window as it shows, or nothing when none opens.
    std::optional<Shown> run(const QString &code, const reports::DateRangeInputs &inputs)
    {
        std::optional<Shown> shown;
        // The handler runs during the dispatch below and reads everything before it clicks Close.
        // A window without a document gives an empty list of lines, which is not the same as no
        // window at all.
        frame().windows.onShow<frmReport>([&](frmReport &w) {
            shown = Shown{w.windowTitle(), w.document() ? reporttext::documentLines(*w.document()) : QStringList(),
                          !w.cmdExport->isHidden(), !w.cmdCathAddCon->isHidden()};
            w.cmdClose->click();
        });
        in = inputs;
        // The row is dereferenced directly, so the code must be one that the table knows. The
        // dispatch gets the member copy of the inputs, which lets a test look at them afterwards.
        reports::dispatch(*reports::findDateRangeRow(code), in, fields, [](const QString &) {});
        return shown;
    }

    QString previous;
    // Kept in the fixture so that they outlive a run: tests read the chosen code and the report
    // path from them. The inputs are overwritten at each run, but the fields carry over from one
    // run to the next.
    reports::DateRangeInputs in;
    reports::DateRangeFields fields;
};

TEST_F(DbProcedureReportDispatch, TheLaunchersListsGiveTheExportAndTheConsignmentButtons)
{
    struct Case
    {
        const char *code;
        bool exportShown;
        bool addConsignmentShown;
    };
    // Four of the codes offer the export, and CATHNONCONS alone offers to add a consignment.
    // CATHCONSIGN is its counterpart, listed to show that the button does not come with the other
    // catheterisation report.
    const Case cases[] = {
        {"ALLPROCEDUREREPORT", true, false}, {"PROCEDUREREPORTDETAILED", true, false}, {"TURNAROUNDTIME", true, false},
        {"OUTPATIENTLIST", true, false},     {"PERCONSULTANT", false, false},          {"INVENTORYSUMMARY", false, false},
        {"CATHCONSIGN", false, false},       {"CATHNONCONS", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const std::optional<Shown> shown = run(c.code, wholeFebruary());
        // Stops here when no window opened, since the lines below read the captured state.
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->exportShown, c.exportShown);
        EXPECT_EQ(shown->addConsignmentShown, c.addConsignmentShown);
    }
}

// The yearly income is the site's own copy: the window finds it under reports/customised.
TEST_F(DbProcedureReportDispatch, TheYearlyIncomeIsFoundUnderTheCustomisedFolder)
{
    const std::optional<Shown> shown = run("INCOMESUMMARYYEARLY", wholeFebruary());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->caption, "Income  Report");
    // The path is built with backslashes on every platform, and the template must still be found
    // through it.
    EXPECT_EQ(fields.ReportPath,
              QStringLiteral(TEST_SOURCE_DIR) + "\\Reports\\customised\\IncomeReport_Summary_Yearly.rpt");
    // The heading comes from the printed document, so the template was really loaded and not only
    // named.
    EXPECT_TRUE(shown->lines.join("\n").contains("INCOME REPORT SUMMARY"));
}

// At BIRNOX the list is a radiologist's fees: the one picked, or every reader's when the pick is
// cancelled.
TEST_F(DbProcedureReportDispatch, AtBirnoxTheRadiologistPickedOrEveryReaderGetsTheFeeReport)
{
    // Stands in for the user in the search list: the second row is TWIN's, which is why D2 is
    // expected below.
    frame().windows.onShow<frmSearch>([](frmSearch &list) {
        list.grdDispWindow->setRow(2);
        list.cmdSelect_Click();
    });
    std::optional<Shown> shown = run("OUTPATIENTLIST", wholeFebruary("BIRNOX"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->caption, "Professional Fee");
    EXPECT_TRUE(shown->exportShown);
    EXPECT_EQ(fields.SelectedCode, "D2");
    QString all = shown->lines.join("\n");
    EXPECT_TRUE(all.contains("TWIN, BEA")) << all.toStdString();
    EXPECT_FALSE(all.contains("SOLO, ANA")) << all.toStdString();

    // The second run answers the same list with Cancel, so no reader is chosen.
    frame().windows.onShow<frmSearch>([](frmSearch &list) { list.cmdCancel->click(); });
    shown = run("OUTPATIENTLIST", wholeFebruary("BIRNOX"));
    ASSERT_TRUE(shown);
    // The fields still hold D2 from the first run, so this also shows that a cancelled pick clears
    // the earlier one.
    EXPECT_EQ(fields.SelectedCode, "");
    EXPECT_EQ(in.SelectedCode, "");
    all = shown->lines.join("\n");
    EXPECT_TRUE(all.contains("TWIN, BEA") && all.contains("SOLO, ANA")) << all.toStdString();
}

// The two reports of the classes component: the inventory's template is tested first, the
// PET-CT's is the component's to find.
TEST(ProcedureReportDispatch, TheClassesComponentGetsThePathTitleAndValuesInOrder)
{
    // The folder starts without the inventory template, so the first dispatch meets a missing
    // file.
    TemplateFolder folder;
    components::globals().SharedClasses = std::make_unique<RecordingClasses>();
    // The cast holds because the line above has just put a recorder there. The component owns it,
    // and the reference is good until it is replaced.
    auto &classes = static_cast<RecordingClasses &>(*components::globals().SharedClasses);
    reports::DateRangeInputs in = wholeFebruary();
    reports::DateRangeFields fields;
    const auto dispatch = [&](const char *code) {
        reports::dispatch(*reports::findDateRangeRow(code), in, fields, [](const QString &) {});
    };

    // The inventory report stops with this message when its template is missing, and the component
    // is not called.
    frame().messages.expect("InventoryReportWithPName.rpt does not exists. Please inform Technical Support.");
    dispatch("INVENTORYDETAILED");
    EXPECT_TRUE(classes.openings.empty());

    // No template was written for this one either, yet the call goes through: the path is handed
    // on without a test.
    dispatch("PETCTSCANREPORT");
    ASSERT_EQ(classes.openings.size(), 1u);
    EXPECT_EQ(classes.openings[0].templatePath, folder.folder.path() + "\\Reports\\ProcedureReportPet.rpt");
    EXPECT_EQ(classes.openings[0].title, "");
    EXPECT_EQ(classes.openings[0].values, QVariantList({"RADIOLOGY", "02/01/2024", "02/29/2024", "XR"}));
    EXPECT_TRUE(classes.openings[0].useDefaultDatabase);

    // The file's presence is all that changes between the two inventory dispatches, so the second
    // opening is due to it alone.
    folder.write("InventoryReportWithPName.rpt", "<report/>");
    dispatch("INVENTORYDETAILED");
    ASSERT_EQ(classes.openings.size(), 2u);
    EXPECT_EQ(classes.openings[1].templatePath, folder.folder.path() + "\\Reports\\InventoryReportWithPName.rpt");
    EXPECT_EQ(classes.openings[1].title, "Inventory Report");
    // The inventory report takes a leading false before the usual six values, and the section's
    // code comes twice among them.
    EXPECT_EQ(classes.openings[1].values, QVariantList({false, "Saint Test Hospital", "1 Test Road", "XR", "02/01/2024",
                                                        "02/29/2024", "XR"}));
    frame().messages.verify();
}

// The PET-CT report end to end through the program's classes component, which finds the shipped
// template by the path the dispatch builds.
TEST_F(DbProcedureReportDispatch, ThePetCtReportOpensInTheProgramsClassesComponent)
{
    // The line's section P4 and its date of 02/12/2024 must agree with the inputs set below, or
    // the report would have nothing to list.
    rows::addRequestLine(db(), {.requestNum = "P1", .hospNum = "H1", .idNum = "24001OP", .itemId = "P4001",
                                .revenueId = "P4", .status = "V", .transDate = QDateTime(QDate(2024, 2, 12), QTime(9, 0)),
                                .more = {{"Description", "PET-CT WHOLE BODY"}, {"LastName", "PATIENT"}, {"FirstName", "PAT"}}});
    components::globals().SharedClasses =
        std::make_unique<TAVEMOClasses::ResultClasses>(&TAVEMOClasses::programMailSender);
    QStringList lines;
    frame().windows.onShow<frmReport>([&](frmReport &viewer) {
        if (viewer.document())
            lines = reporttext::documentLines(*viewer.document());
        viewer.close();
    });
    in = wholeFebruary();
    // The shared inputs are for X-ray, so the section has to be switched to the one the request
    // line was filed under.
    in.CurrentRevenueID = "P4";
    reports::dispatch(*reports::findDateRangeRow("PETCTSCANREPORT"), in, fields, [](const QString &) {});
    // Confirms that the viewer was shown before its captured lines are judged.
    frame().windows.verify();
    const QString all = lines.join("\n");
    EXPECT_TRUE(all.contains("PET-CT PROCEDURE REPORT")) << all.toStdString();
    EXPECT_TRUE(all.contains("PET-CT WHOLE BODY")) << all.toStdString();
    EXPECT_TRUE(all.contains("PET-CT procedures: 1")) << all.toStdString();
}

} // namespace
