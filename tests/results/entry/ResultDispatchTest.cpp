#include "results/entry/frmResultEntry.h"
#include "ResultWindowFixture.h"

#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/Windows.h"
#include "reports/ReportLauncher.h"
#include "reports/frmReport.h"
#include "results/printing/ResultClasses.h"
#include "results/printing/ResultPrintBoxes.h"
#include "results/printing/frmPreview.h"
#include "support/RecordingClasses.h"
#include "support/ReportText.h"
#include "support/TestFrame.h"
#include "support/windows/TemplateFolder.h"
#include "support/windows/RecordingReportSink.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

const char *const Verified = "XR-240007";   // MERCADO's verified chest film, admission 24101OP

using Boxes = printing::ResultPrintBoxes;

// The result window's Preview and version print on the demo, the radiologist 1003 at the desk,
// the program's templates being the repository's.
class DbResultDispatch : public DbResultWindow
{
protected:
    DbResultDispatch() : appPath(ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR)))
    {
        auto classes = std::make_unique<RecordingClasses>();
        recorded = classes.get();
        components::globals().SharedClasses = std::move(classes);
    }
    ~DbResultDispatch() override
    {
        ModFunc::setAppPath(appPath);
        components::globals().SharedClasses.reset();
    }

    QPointer<frmResultEntry> openVerified()
    {
        QPointer<frmResultEntry> w = open("XR", Verified, "V");
        if (w)
            w->department.setup.SetupResultFormatted = false;
        return w;
    }

    QStringList audits()
    {
        QStringList rows;
        const db::Recordset rs = db().query("SELECT EmployeeID, DepartmentCode, Action FROM build_file.tbLogUserUpdate "
                                            "ORDER BY LogID");
        for (int i = 0; i < rs.count(); ++i)
            rows << rs.text(i, "EmployeeID") + ' ' + rs.text(i, "DepartmentCode") + ' ' + rs.text(i, "Action");
        return rows;
    }

    db::Recordset copies()
    {
        return db().query("SELECT CTNum, Version, Interpretation, VersionInterpretation FROM radiology.tbRadioResult "
                          "WHERE UserID = '1003' ORDER BY ID");
    }

    // Every audit record fails from here on (the server's report views over the log go too).
    void dropAuditLog()
    {
        db().execute(database().onServer() ? "DROP TABLE build_file.tbLogUserUpdate CASCADE"
                                           : "DROP TABLE build_file.tbLogUserUpdate");
    }

    const QString appPath;
    RecordingClasses *recorded = nullptr;
};

} // namespace

// Preview in each print mode: the copy and its audit record, the preview's key boxes, then what
// the mode runs, and which blocks are built.
TEST_F(DbResultDispatch, PreviewRunsWhatThePrintModeSays)
{
    struct Case
    {
        qint16 mode;
        QStringList reports;     // what went to the report launcher
        bool classes;            // the site's template through the classes component
        bool preview;            // the page preview shown
        bool otherBlocks;        // header, patient, signatures, disclaimer and footer built
    };
    const QString result = QStringLiteral("open RadioResult.rpt RADIOLOGY [|||1003|24101OP|");
    const Case cases[] = {
        {0, {result, "show"}, false, false, false},
        {1, {result, "show"}, false, false, true},
        {2, {}, false, true, false},
        {3, {}, false, true, true},
        {4, {}, true, false, true},
        {5, {}, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        db::Transaction undo(db());
        core::state().ris.RisResultPrintMode = c.mode;
        recorded->openings.clear();
        const QPointer<frmResultEntry> w = openVerified();
        ASSERT_TRUE(w);
        const QStringList before = audits();
        RecordingReportSink reports;
        w->cmdPrint1_Click();
        frame().messages.verify();

        ASSERT_EQ(copies().count(), 1);
        EXPECT_EQ(audits().mid(before.size()),
                  QStringList{"1003 XRAY SAVE/PRINT EDITED RESULT{ACCNO:XR-240007}; HOSPNUM:100103 ;IDNUM:24101OP"});
        frmPreview &preview = ui::form<frmPreview>();
        EXPECT_EQ(preview.txtReqNum->text(), Verified);
        EXPECT_EQ(preview.txtHospNum->text(), "100103");
        EXPECT_EQ(preview.txtRevID->text(), "XR");
        EXPECT_EQ(preview.txtUserid->text(), "1003");
        EXPECT_EQ(preview.txtReqStat->text(), "V");

        QStringList calls = reports.calls;
        for (QString &call : calls)
            call = call.section(' ', 0, 0) == "show" ? QStringLiteral("show") : call.left(result.size());
        EXPECT_EQ(calls, c.reports);
        EXPECT_EQ(recorded->openings.size(), c.classes ? 1u : 0u);
        if (c.classes) {
            const RecordingClasses::Opening &o = recorded->openings[0];
            EXPECT_EQ(o.templatePath, ModFunc::AppPath() + "\\Reports\\customised\\RadioResult.rpt");
            EXPECT_EQ(o.title, "");
            EXPECT_TRUE(o.useDefaultDatabase);
            EXPECT_EQ(o.values, (QVariantList{"", "RADIOLOGY", core::state().hospital.HospitalName,
                                              core::state().hospital.HospitalAddress, "1003", "24101OP",
                                              w->txtAge->text()}));
        }
        EXPECT_EQ(preview.isVisible(), c.preview);
        preview.hide();
        // The request and end-of-report blocks always come from the copy; the others by mode.
        EXPECT_FALSE(w->PrintBoxes().rtf(Boxes::RichTextBox10).isEmpty());
        EXPECT_FALSE(w->PrintBoxes().rtf(Boxes::RichTextBox3).isEmpty());
        EXPECT_EQ(!w->PrintBoxes().rtf(Boxes::RichTextBox2).isEmpty(), c.otherBlocks);
        EXPECT_EQ(!w->PrintBoxes().rtf(Boxes::RichTextBox9).isEmpty(), c.otherBlocks);
        EXPECT_EQ(!w->PrintBoxes().rtf(Boxes::RichTextBox8).isEmpty(), c.otherBlocks);
        if (c.otherBlocks) {
            EXPECT_EQ(preview.windowTitle(), "MERCADO, ALMA REYES");
        }
        preview.setWindowTitle(QString());
        w->close();
    }
}

// Print mode 4 at a site that installed the site template: the program's classes component finds
// it in reports/customised and previews the copy just written.
TEST_F(DbResultDispatch, PrintModeFourPreviewsTheSiteTemplate)
{
    TemplateFolder folder;
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_SOURCE_DIR "/reports/site/RadioResult.rpt"),
                            folder.folder.filePath("reports/customised/RadioResult.rpt")));
    components::globals().SharedClasses =
        std::make_unique<TAVEMOClasses::ResultClasses>(&TAVEMOClasses::programMailSender);
    core::state().ris.RisResultPrintMode = 4;
    const QPointer<frmResultEntry> w = openVerified();
    ASSERT_TRUE(w);
    QStringList lines;
    frame().windows.onShow<frmReport>([&](frmReport &viewer) {
        lines = reporttext::documentLines(*viewer.document());
        viewer.close();
    });
    w->cmdPrint1_Click();
    frame().windows.verify();
    frame().messages.verify();
    const QString text = lines.join('\n');
    EXPECT_TRUE(text.contains("MERCADO, ALMA REYES")) << text.toStdString();
    EXPECT_TRUE(text.contains(core::state().hospital.HospitalName)) << text.toStdString();
    EXPECT_TRUE(text.contains("Age / Sex: | " + w->txtAge->text())) << text.toStdString();
    EXPECT_TRUE(text.contains(Verified)) << text.toStdString();
    w->close();
}

// With the narrative template the Preview only opens it: no copy, no audit record, the key
// boxes as they were.
TEST_F(DbResultDispatch, TheFormattedTemplateWritesNothing)
{
    const QPointer<frmResultEntry> w = openVerified();
    ASSERT_TRUE(w);
    w->department.setup.SetupResultFormatted = true;
    ui::form<frmPreview>().txtReqNum->setText("before");
    const QStringList before = audits();
    RecordingReportSink reports;
    w->cmdPrint1_Click();
    EXPECT_EQ(reports.calls.value(0).section(' ', 0, 1), "open RadioResult_Formatted.rpt");
    EXPECT_EQ(copies().count(), 0);
    EXPECT_EQ(audits(), before);
    EXPECT_EQ(ui::form<frmPreview>().txtReqNum->text(), "before");
}

// A failure in the dispatch is told with its reference, and the user's earlier copy stays.
TEST_F(DbResultDispatch, AFailedPreviewKeepsTheEarlierCopy)
{
    insert("radiology.tbRadioResult", {{"UserID", "1003"}, {"AdmNum", "24101OP"}, {"CTNum", "earlier"}});
    const QPointer<frmResultEntry> w = openVerified();
    ASSERT_TRUE(w);
    dropAuditLog();
    frame().messages.expect("@Ref_cmdPrint1_only. ");
    RecordingReportSink reports;
    w->cmdPrint1_Click();
    frame().messages.verify();
    EXPECT_EQ(frame().messages.shown().back().title, "Radiology");   // no title of its own
    EXPECT_TRUE(reports.calls.isEmpty());
    ASSERT_EQ(copies().count(), 1);
    EXPECT_EQ(copies().text(0, "CTNum"), "earlier");
}

// "Print Result" of the version panel: the copy names the version, its audit record, then the
// result template; no version chosen writes nothing; a failure keeps the earlier copy.
TEST_F(DbResultDispatch, PrintingAStoredVersion)
{
    const QPointer<frmResultEntry> w = openVerified();
    ASSERT_TRUE(w);
    // The button stays hidden, as it always has.
    EXPECT_TRUE(w->findChild<QPushButton *>("cmdPrintVersion")->isHidden());

    frame().messages.expect("No data selected.");
    w->cmdPrintVersion_Click();
    frame().messages.verify();
    EXPECT_EQ(copies().count(), 0);

    const QStringList before = audits();
    w->SelectedVersion = "2";
    RecordingReportSink reports;
    w->cmdPrintVersion_Click();
    ASSERT_EQ(copies().count(), 1);
    EXPECT_EQ(copies().text(0, "Version"), "2");
    EXPECT_TRUE(copies().text(0, "VersionInterpretation").contains("Right lower lobe opacity"));
    EXPECT_EQ(audits().mid(before.size()),
              QStringList{"1003 XRAY SAVE/PRINT EDITED RESULT; HOSPNUM:100103 ;IDNUM:24101OP"});
    EXPECT_TRUE(reports.calls.value(0).startsWith("open RadioResult.rpt RADIOLOGY ["));

    // The audit record fails after the copy was replaced: the earlier copy stays.
    w->SelectedVersion = "1";
    dropAuditLog();
    frame().messages.expect("@Ref_cmdPrintVersion. ");
    w->cmdPrintVersion_Click();
    frame().messages.verify();
    ASSERT_EQ(copies().count(), 1);
    EXPECT_EQ(copies().text(0, "Version"), "2");
}
