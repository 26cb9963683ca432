/*
 * Drives TAVEMOClasses::ResultClasses along two paths: opening a report template by its path, and
 * mailing a result with attachments. The report test writes small templates, lets OpenMainReport
 * find one and reads the window's document or the expected message. The mail test swaps the mail
 * server for a recorder, so it can refuse a message and see that the follow-up statement stays
 * undone. Window and message expectations are set before the call that triggers them.
 */
#include "results/printing/ResultClasses.h"

#include "platform/mail/MailSender.h"
#include "platform/ui/Windows.h"
#include "reports/DateRangeDispatch.h"
#include "reports/frmReport.h"
#include "results/entry/ResultWindowFixture.h"
#include "support/ReportText.h"
#include "support/TestFrame.h"
#include "support/windows/TemplateFolder.h"

#include <gtest/gtest.h>

namespace {

// Keeps messages in memory instead of sending them. A refusal throws before the message is stored,
// so sent holds accepted messages alone.
class RecordingSender final : public mail::MailSender
{
public:
    void send(const mail::MailMessage &message) override
    {
        if (refuse)
            throw mail::Error("The mail server m:465 refused the message: 554");
        sent.push_back(message);
    }
    QString lastAnswer() const override { return QStringLiteral("250 queued"); }
    std::vector<mail::MailMessage> sent;
    bool refuse = false;
};

class DbResultClasses : public DbResultWindow
{
protected:
    // ResultClasses asks for a sender through this factory and owns what it gets. It is handed a
    // thin Forward, so the record stays in the fixture after that object is gone.
    DbResultClasses() : classes([this] { return std::unique_ptr<mail::MailSender>(new Forward(sender)); }) {}

    struct Forward final : mail::MailSender
    {
        explicit Forward(RecordingSender &to) : to(to) {}
        void send(const mail::MailMessage &m) override { to.send(m); }
        QString lastAnswer() const override { return to.lastAnswer(); }
        RecordingSender &to;
    };

    // Declared before classes and so destroyed after it, because the factory inside classes refers
    // to this member.
    RecordingSender sender;
    TAVEMOClasses::ResultClasses classes;
};

} // namespace

// The component finds a template as every opener of a template does: by the paths the program
// builds ("\Reports\" with its capital, the folder being reports/), the customised copy before
// the department's; a template in neither is told as the launcher tells it.
TEST_F(DbResultClasses, OpenMainReportFindsTheTemplateByThePathTheProgramBuilds)
{
    struct Case
    {
        const char *name;
        bool siteTemplate;          // print mode 4's path, else the date-range window's
        QStringList written;        // under reports/
        const char *shown;          // the copy shown; none: nothing opens
        const char *message;
    };
    const Case cases[] = {
        {"print mode 4's site template", true, {"customised/RadioResult.rpt"}, "customised", nullptr},
        {"the date-range window's template, customised first", false,
         {"ProcedureReportPet.rpt", "customised/ProcedureReportPet.rpt"}, "customised", nullptr},
        {"the date-range window's template from reports", false, {"ProcedureReportPet.rpt"}, "reports", nullptr},
        {"a template in neither", false, {"RadioResult.rpt"}, nullptr,
         "ProcedureReportPet.rpt not exists. Please contact IT Department."},
        {"print mode 4 without a site template", true, {"RadioResult.rpt"}, nullptr,
         "customised\\RadioResult.rpt not exists. Please contact IT Department."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TemplateFolder folder;
        // The template prints the name of its own folder and then its parameter A, so the first
        // two lines of the document show which copy was opened and what value reached it.
        for (const QString &file : c.written)
            folder.write(file, QStringLiteral("<report page=\"A4\"><parameters><parameter name=\"A\"/></parameters>"
                                              "<title><text height=\"5mm\">%1</text><text y=\"5mm\" height=\"5mm\">"
                                              "A={?A}</text></title></report>")
                                   .arg(QLatin1String(file.startsWith("customised/") ? "customised" : "reports")));
        QString path = c.siteTemplate ? ModFunc::AppPath() + "\\Reports\\customised\\RadioResult.rpt"
                                      : reports::reportPath("ProcedureReportPet.rpt");
        QStringList shown;
        // The handler copies the text while the window exists and then closes it; afterwards the
        // test has nothing but this copy to compare.
        if (c.shown)
            frame().windows.onShow<frmReport>([&](frmReport &w) {
                shown = reporttext::documentLines(*w.document());
                w.close();
            });
        if (c.message)
            frame().messages.expect(c.message);
        classes.UseDefaultDatabase = true;
        // The value carries no parameter name, so it is matched by position: RADIOLOGY goes to A,
        // the first parameter of the template.
        classes.OpenMainReport(path, QString(), {"RADIOLOGY"});
        // Checked inside the loop, so an expectation left over is reported under its own case and
        // does not spill into the next.
        frame().messages.verify();
        frame().windows.verify();
        if (c.shown) {
            EXPECT_EQ(shown.mid(0, 2), (QStringList{c.shown, "A=RADIOLOGY"}));
        }
    }
}

// EMAIL sends to each address of the list with the attachments added, then runs what follows the
// sending; a refused message runs nothing.
TEST_F(DbResultClasses, EmailRunsTheStatementOnlyAfterTheMessageWent)
{
    // The list ends with a semicolon, and two recipients are expected from it, not a third empty
    // one.
    QString pdf = "/tmp/x.pdf", sender_ = "radiology@demo-hospital.example", to = "a@x.org;b@y.org;",
            subject = "Result", body = "Body";
    classes.AfterEmailSent = [this] {
        db().execute("UPDATE radiology.tbXRResult SET isReleased = '2' WHERE RequestNum = 'XR-240007'");
    };
    classes.Remarks = "|REQ,ID,HN,DE,UID|XR-240007|24101OP|100103|XR";
    sender.refuse = true;
    classes.AddAttachement(pdf);
    EXPECT_THROW(classes.EMAIL(sender_, to, subject, body), mail::Error);
    // Queries the database at each call, so the same check serves before and after the successful
    // message.
    const auto mark = [this] {
        return db().query("SELECT isReleased FROM radiology.tbXRResult WHERE RequestNum = 'XR-240007'").text(0, "isReleased");
    };
    EXPECT_NE(mark(), "2");

    sender.refuse = false;
    // The file is added again after the refused attempt, and the accepted message must still carry
    // it just once.
    classes.AddAttachement(pdf);
    classes.EMAIL(sender_, to, subject, body);
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].recipients, (QStringList{"a@x.org", "b@y.org"}));
    EXPECT_EQ(sender.sent[0].attachments, QStringList{pdf});
    EXPECT_EQ(mark(), "2");
}
